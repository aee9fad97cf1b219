#pragma once
#include <cstdint>
#include <string>

namespace zd {

// The player's small persistent settings: 32-bit integers under text keys. Every write is
// kept at once; there is no flush to call.
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace zd
