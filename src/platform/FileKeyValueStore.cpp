#include "platform/FileKeyValueStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace zd {
namespace {

std::optional<int32_t> AsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    }
    return std::nullopt;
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
    auto bytes = AtomicFile::Read(path);
    if (!bytes) return;  // a fresh installation, or already logged
    nlohmann::json document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("FileKeyValueStore: '" + path + "' is not a JSON object; starting with no saved values");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (auto number = AsInt32(value)) {
            values[key] = *number;
        } else {
            std::string shown = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
            if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
            Log::Error("FileKeyValueStore: '" + path + "': value of \"" + key +
                       "\" is not a 32-bit integer (" + shown + "); ignored");
        }
    }
}

void FileKeyValueStore::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Keys are the game's own ASCII names; a malformed one is written with replacement
    // characters rather than failing the whole file.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    AtomicFile::Write(path, text);
}

}  // namespace zd
