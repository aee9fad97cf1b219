/*
 * Serves reads from a map in memory and writes the whole map out again after each change. Load
 * fills the map once at construction and settles whether this run may touch the file at all. Once
 * writable is false it stays so, and Save does nothing from then on.
 */
#include "platform/FileKeyValueStore.h"

#include "platform/AtomicFile.h"
#include "platform/KeyValueFileCodec.h"
#include "platform/Log.h"

namespace zd {
namespace {
constexpr std::string_view LOG_PREFIX = "Preferences: ";

void Error(const std::string& line) {
    Log::Error(std::string(LOG_PREFIX) + line);
}
}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string path) : path(std::move(path)) {
    Load();
}

int32_t FileKeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second : defaultValue;
}

void FileKeyValueStore::SetInt(const std::string& key, int32_t value) {
    values[key] = value;
    Save();
}

bool FileKeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void FileKeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
    Save();
}

void FileKeyValueStore::DeleteAll() {
    values.clear();
    Save();
}

void FileKeyValueStore::Load() {
    AtomicFile::RemoveLeftovers(path);
    AtomicFile::ReadResult file = AtomicFile::Load(path, KeyValueFileCodec::MAX_BYTES);
    using Status = AtomicFile::ReadResult::Status;
    switch (file.status) {
        case Status::MISSING:
            return;  // a fresh installation
        case Status::UNREADABLE:
            // Set before any setter can run, so no later change replaces a file whose contents
            // were never seen.
            writable = false;
            Error("cannot read '" + path + "' (" + file.error +
                  "); running on the defaults, and this run leaves the file as it is");
            return;
        case Status::TOO_LARGE:
            // Nothing was decoded, so the map is still empty and the rewritten file starts without
            // values.
            KeepDamagedFile(file.error);
            return;
        case Status::OK:
            break;
    }
    if (file.bytes.empty()) {
        // Nothing in it to keep or recover.
        Error("'" + path + "' is empty; starting with no saved values");
        // Returns without saving: the file stays empty until the first change, and writable stays
        // true.
        return;
    }
    KeyValueFileCodec::Decoded decoded = KeyValueFileCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    // Must come before KeepDamagedFile, which saves this map over the original. Values recovered
    // from a damaged file would otherwise be missing from the rewritten one.
    values = std::move(decoded.values);
    if (decoded.intact) return;
    for (const std::string& problem : decoded.problems) Error("'" + path + "': " + problem);
    if (decoded.moreProblems > 0)
        Error("'" + path + "': " + std::to_string(decoded.moreProblems) + " more problems");
    KeepDamagedFile(std::to_string(values.size()) + " values recovered");
}

void FileKeyValueStore::KeepDamagedFile(const std::string& why) {
    // The copy comes first because Save replaces the original. Without a copy, the damaged file is
    // the only record of the old values, so writing is turned off.
    std::optional<std::string> copy = AtomicFile::KeepCopy(path);
    if (!copy) {
        writable = false;
        Error("'" + path + "' is damaged (" + why +
              ") and could not be kept; this run leaves it as it is and keeps changes in memory only");
        return;
    }
    Error("'" + path + "' is damaged (" + why + "); it is kept as '" + *copy + "' and rewritten");
    Save();
}

void FileKeyValueStore::Save() const {
    if (!writable) return;  // said once, when the file was opened
    AtomicFile::Write(path, KeyValueFileCodec::Encode(values));
}

}  // namespace zd
