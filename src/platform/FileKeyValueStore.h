#pragma once
#include <map>
#include <string>

#include "platform/KeyValueStore.h"

namespace zd {

// A store kept in one JSON file (an object of key to integer). The file is read once when the
// store is opened and replaced atomically after every change, so a crash never loses more
// than the change in progress. A file that cannot be understood is logged and read as empty
// (its valid entries kept), and the next change rewrites it.
class FileKeyValueStore : public IKeyValueStore {
  public:
    explicit FileKeyValueStore(std::string path);

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& Path() const { return path; }

  private:
    void Load();
    // Values stay in memory when the file cannot be written, so the run goes on and the next
    // change tries again.
    void Save() const;

    std::string path;
    std::map<std::string, int32_t> values;
};

}  // namespace zd
