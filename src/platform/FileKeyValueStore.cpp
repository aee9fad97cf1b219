/*
 * Holds integer values in memory and writes each change through to one file by a three-way merge.
 * `synced` is the base, `values` is this run's side and the file just read is the other side,
 * while `changed` and `clearedAll` mark which edits are this run's own. A setter or delete edits
 * `values`, notes the key and calls Save, which locks the folder, reads the file again, merges and
 * writes. Lookups use memory alone, so another process's edits become visible only after a save
 * here.
 */
#include "platform/FileKeyValueStore.h"

#include <algorithm>
#include <limits>

#include "platform/AtomicFile.h"
#include "platform/KeyValueFileCodec.h"
#include "platform/Log.h"

namespace zd {
namespace {
constexpr std::string_view LOG_PREFIX = "Preferences: ";

void Error(const std::string& line) {
    Log::Error(std::string(LOG_PREFIX) + line);
}

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string path) : path(std::move(path)) {
    // Held over the clean-up and the first read, so neither meets another game's save half done.
    AtomicFile::FolderLock lock(this->path);
    AtomicFile::RemoveLeftovers(this->path);
    switch (ReadFile(values)) {
        case Read::OK:
            synced = values;
            break;
        case Read::DAMAGED:
            // Everything recovered is this run's to write back, in place of the damaged file
            // (already kept aside, so not read again).
            for (const auto& [key, value] : values) changed.insert(key);
            // With this flag Merge starts from nothing and consults no rules, so exactly the
            // recovered keys are written. If the write fails, flag and keys stay pending.
            clearedAll = true;
            Write(Merge({}), {});
            break;
        case Read::HOLD:
            // Values recovered from a damaged file that could not be copied still stay in memory
            // for lookups.
            writable = false;
            break;
    }
}

int32_t FileKeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second : defaultValue;
}

void FileKeyValueStore::SetInt(const std::string& key, int32_t value) {
    values[key] = value;
    // Noted even when the value is the same as before, so under LATEST a repeated set still wins
    // over another process's edit.
    changed.insert(key);
    Save();
}

bool FileKeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void FileKeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // A key in `changed` but not in `values` is how Merge recognises a deletion; without this the
    // next save would bring it back from the file.
    changed.insert(key);
    Save();
}

void FileKeyValueStore::DeleteAll() {
    values.clear();
    // Earlier pending keys are covered by the flag; keys set later are added on top of the emptied
    // map.
    changed.clear();
    clearedAll = true;
    Save();
}

void FileKeyValueStore::SetMergeRule(const std::string& keyPrefix, MergeRule rule) {
    rules[keyPrefix] = rule;
}

FileKeyValueStore::Read FileKeyValueStore::ReadFile(std::map<std::string, int32_t>& out) {
    out.clear();
    AtomicFile::ReadResult file = AtomicFile::Load(path, KeyValueFileCodec::MAX_BYTES);
    using Status = AtomicFile::ReadResult::Status;
    switch (file.status) {
        case Status::MISSING:
            return Read::OK;  // a fresh installation
        case Status::UNREADABLE:
            Error("cannot read '" + path + "' (" + file.error +
                  "); running on the values this run has, and this run leaves the file as it is");
            return Read::HOLD;
        case Status::TOO_LARGE:
            return KeepDamagedFile(file.error) ? Read::DAMAGED : Read::HOLD;
        case Status::OK:
            break;
    }
    if (file.bytes.empty()) {
        // Nothing in it to keep or recover.
        Error("'" + path + "' is empty; starting with no saved values");
        return Read::OK;
    }
    KeyValueFileCodec::Decoded decoded = KeyValueFileCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    out = std::move(decoded.values);
    if (decoded.intact) return Read::OK;
    for (const std::string& problem : decoded.problems) Error("'" + path + "': " + problem);
    if (decoded.moreProblems > 0)
        Error("'" + path + "': " + std::to_string(decoded.moreProblems) + " more problems");
    return KeepDamagedFile(std::to_string(out.size()) + " values recovered") ? Read::DAMAGED : Read::HOLD;
}

// True only once a copy exists, which is what lets ReadFile answer DAMAGED and its caller
// overwrite the original.
bool FileKeyValueStore::KeepDamagedFile(const std::string& why) {
    std::optional<std::string> copy = AtomicFile::KeepCopy(path);
    if (!copy) {
        Error("'" + path + "' is damaged (" + why +
              ") and could not be kept; this run leaves it as it is and keeps changes in memory only");
        return false;
    }
    Error("'" + path + "' is damaged (" + why + "); it is kept as '" + *copy + "' and rewritten");
    return true;
}

IKeyValueStore::MergeRule FileKeyValueStore::RuleFor(const std::string& key) const {
    MergeRule rule = MergeRule::LATEST;
    size_t longest = 0;
    // The longest matching prefix wins: with rules for "a" and "ab", key "abc" takes the one for
    // "ab". The >= lets an empty prefix match too, as a general default.
    for (const auto& [prefix, prefixRule] : rules)
        if (key.starts_with(prefix) && prefix.size() >= longest) {
            longest = prefix.size();
            rule = prefixRule;
        }
    return rule;
}

std::map<std::string, int32_t> FileKeyValueStore::Merge(const std::map<std::string, int32_t>& file) const {
    std::map<std::string, int32_t> merged = clearedAll ? std::map<std::string, int32_t>{} : file;
    for (const std::string& key : changed) {
        const auto mine = values.find(key);
        if (mine == values.end()) {
            merged.erase(key);
            continue;
        }
        const auto base = synced.find(key), theirs = file.find(key);
        const bool baseThere = base != synced.end(), theirsThere = theirs != file.end();
        // The other side touched the key if its presence or its value differs from the base.
        const bool theyChanged = baseThere != theirsThere || (baseThere && base->second != theirs->second);
        if (!theyChanged || !theirsThere || clearedAll) {
            merged[key] = mine->second;
            continue;
        }
        switch (RuleFor(key)) {
            case MergeRule::LATEST:
                merged[key] = mine->second;
                break;
            case MergeRule::HIGHEST:
                merged[key] = std::max(mine->second, theirs->second);
                break;
            case MergeRule::COUNT: {
                // Adds this run's difference to the other's total: base 10, mine 13, theirs 12
                // gives 12 + 3 = 15. Both steps use 64 bits because they can leave the 32-bit
                // range.
                const int64_t added = int64_t{mine->second} - (baseThere ? base->second : 0);
                merged[key] = Saturated(int64_t{theirs->second} + added);
                break;
            }
        }
    }
    return merged;
}

void FileKeyValueStore::Save() {
    if (!writable) return;  // said once, when the file was opened
    // Without the lock (logged) the save still goes ahead: losing a race is better than losing
    // the change.
    AtomicFile::FolderLock lock(path);
    std::map<std::string, int32_t> file;
    if (ReadFile(file) == Read::HOLD) return;  // the change stays pending for the next one
    std::map<std::string, int32_t> merged = Merge(file);
    Write(std::move(merged), std::move(file));
}

void FileKeyValueStore::Write(std::map<std::string, int32_t> merged, std::map<std::string, int32_t> file) {
    const std::string text = KeyValueFileCodec::Encode(merged);
    bool written = false;
    if (text.size() > KeyValueFileCodec::MAX_BYTES)
        Error("'" + path + "' would be " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(KeyValueFileCodec::MAX_BYTES) +
              " the game reads back; the file keeps its values and this change is kept for this run only");
    else
        written = AtomicFile::Write(path, text);
    values = std::move(merged);
    if (!written) {
        // `values` now includes the other side's edits, so the base must move to the file as read
        // even though nothing was written. In the example of base 10, mine 13 and theirs 12, the
        // retry computes 15 - 12 = 3 again; the old base would give 5 and count their 2 twice.
        synced = std::move(file);
        return;
    }
    synced = values;
    changed.clear();
    clearedAll = false;
}

}  // namespace zd
