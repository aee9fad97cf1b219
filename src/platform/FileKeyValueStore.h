#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/KeyValueStore.h"

namespace zd {

// A store kept in one JSON file (an object of key to integer). The file is read when the store
// is opened and replaced atomically after every change, so a crash never loses more than the
// change in progress. Temporary files that an earlier crash left are removed then.
//
// Another game process may use the same file. Every save holds the folder lock, reads the file
// again, and applies to it only the keys this process changed since it last read or wrote it,
// each by its merge rule where the other process changed that key too; the other process's
// keys are taken into this one's values. So two games never undo each other's progress.
//
// No player data is lost to a bad file:
// - A file that is there but cannot be read (permissions, an I/O error, not a regular file)
//   is left alone: the run goes on with the defaults and never writes it, so the player's
//   values are back once the cause is gone.
// - A damaged file (broken JSON, values that are not integers, a key given twice, too large)
//   is kept beside it under a name no later copy reuses, every value that can still be read is
//   kept, and the file is rewritten with them. If the copy cannot be made, the file is left
//   alone as above.
// - A change that would make the file larger than the game reads back is not written (logged);
//   the file keeps the values it had.
class FileKeyValueStore : public IKeyValueStore {
  public:
    explicit FileKeyValueStore(std::string path);

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void SetMergeRule(const std::string& keyPrefix, MergeRule rule) override;

    const std::string& Path() const { return path; }
    // False when this run keeps changes in memory only, because the file could not be read
    // or a damaged one could not be kept.
    bool IsWritable() const { return writable; }

  private:
    enum class Read { OK, DAMAGED, HOLD };
    // The file as it is now, into `out`. DAMAGED: it was kept aside and `out` holds what could
    // be recovered; HOLD: it must not be written (logged).
    Read ReadFile(std::map<std::string, int32_t>& out);
    bool KeepDamagedFile(const std::string& why);
    MergeRule RuleFor(const std::string& key) const;
    std::map<std::string, int32_t> Merge(const std::map<std::string, int32_t>& file) const;
    // Values stay in memory when the file cannot be written, so the run goes on and the next
    // change tries again.
    void Save();
    // Puts `merged` in place of `file` (as just read); the lock is held.
    void Write(std::map<std::string, int32_t> merged, std::map<std::string, int32_t> file);

    std::string path;
    std::map<std::string, int32_t> values;
    // The file as this process last read or wrote it, and what it changed since.
    std::map<std::string, int32_t> synced;
    std::set<std::string> changed;
    bool clearedAll = false;
    std::map<std::string, MergeRule> rules;
    bool writable = true;
};

}  // namespace zd
