#pragma once
#include <map>

#include "platform/KeyValueStore.h"

namespace zd {

// A store that forgets everything with the process; for tests and tools.
class MemoryKeyValueStore : public IKeyValueStore {
  public:
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::map<std::string, int32_t>& Values() const { return values; }

  private:
    std::map<std::string, int32_t> values;
};

}  // namespace zd
