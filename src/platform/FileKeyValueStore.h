#pragma once
#include <map>
#include <string>

#include "platform/KeyValueStore.h"

namespace zd {

// A store kept in one JSON file (an object of key to integer). The file is read once when the
// store is opened and replaced atomically after every change, so a crash never loses more
// than the change in progress. Temporary files that an earlier crash left are removed then.
//
// No player data is lost to a bad file:
// - A file that is there but cannot be read (permissions, an I/O error, not a regular file)
//   is left alone: the run goes on with the defaults and never writes it, so the player's
//   values are back once the cause is gone.
// - A damaged file (broken JSON, values that are not integers, too large) is kept beside it
//   under a name no later copy reuses, every value that can still be read is kept, and the
//   file is rewritten with them. If the copy cannot be made, the file is left alone as above.
class FileKeyValueStore : public IKeyValueStore {
  public:
    explicit FileKeyValueStore(std::string path);

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& Path() const { return path; }
    // False when this run keeps changes in memory only, because the file could not be read
    // or a damaged one could not be kept.
    bool IsWritable() const { return writable; }

  private:
    void Load();
    void KeepDamagedFile(const std::string& why);
    // Values stay in memory when the file cannot be written, so the run goes on and the next
    // change tries again.
    void Save() const;

    std::string path;
    std::map<std::string, int32_t> values;
    bool writable = true;
};

}  // namespace zd
