/*
 * Loads a JSON list of answers once, at construction, serves lookups from memory and rewrites the
 * whole file at a Store. Entries are checked one by one on loading, so a bad one costs only
 * itself. Stamp and age are judged in Find, so outdated entries do get loaded.
 */
#include "platform/RendererProbeCache.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace zd {
namespace {
// Written into the file and compared on loading; a file with another number counts as damaged and
// gives no entries.
constexpr int kFormat = 1;
}

RendererProbeCache::RendererProbeCache(std::string path) : path(std::move(path)) {
    AtomicFile::ReadResult file = AtomicFile::Load(this->path, kMaxBytes);
    using Status = AtomicFile::ReadResult::Status;
    if (file.status == Status::MISSING) return;
    if (file.status != Status::OK) {
        Log::Error("Renderer cache: cannot read '" + this->path + "' (" + file.error + "); asking again");
        return;
    }
    // The final false turns parse exceptions off: bad JSON gives a discarded value, which is no
    // object and so leaves `list` null.
    const nlohmann::json doc = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    const nlohmann::json* list = nullptr;
    if (doc.is_object() && doc.value("format", 0) == kFormat && doc.contains("entries") &&
        doc["entries"].is_array())
        list = &doc["entries"];
    bool damaged = list == nullptr;
    if (list) {
        for (const nlohmann::json& e : *list) {
            if (!e.is_object() || !e.contains("key") || !e["key"].is_string() || !e.contains("stamp") ||
                !e["stamp"].is_string() || !e.contains("answer") || !e["answer"].is_string() ||
                !e.contains("when") || !e["when"].is_number_integer()) {
                damaged = true;
                continue;
            }
            entries.push_back({e["key"].get<std::string>(), e["stamp"].get<std::string>(),
                               e["answer"].get<std::string>(), e["when"].get<int64_t>()});
        }
    }
    if (damaged)
        Log::Error("Renderer cache: '" + this->path + "' is damaged; what cannot be read is asked again");
}

std::optional<std::string> RendererProbeCache::Find(const std::string& key, const std::string& stamp,
                                                    int64_t now) const {
    for (const Entry& e : entries)
        if (e.key == key) {
            // A time in the future, as after the clock was set back, counts as stale. An age of
            // exactly 604800 seconds still passes.
            if (e.stamp != stamp || e.when > now || now - e.when > kMaxAgeSeconds) return std::nullopt;
            return e.answer;
        }
    return std::nullopt;
}

bool RendererProbeCache::Store(const std::string& key, const std::string& stamp, const std::string& answer,
                               int64_t now) {
    // Dropping the old entry first keeps one entry per key, so Find may stop at its first match.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; }),
        entries.end());
    entries.push_back({key, stamp, answer, now});
    // Newest first, so that the resize cuts from the old end: of 17 entries, the one sorted last
    // goes.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.when > b.when; });
    if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries)
        list.push_back({{"key", e.key}, {"stamp", e.stamp}, {"answer", e.answer}, {"when", e.when}});
    const nlohmann::json doc = {{"format", kFormat}, {"entries", list}};
    // Replacement characters for any invalid UTF-8 that an environment variable brought in.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The constructor hands the same limit to Load. An answer refused here is still in memory, so
    // Find gives it for the rest of the run.
    if (text.size() > kMaxBytes) return false;
    return AtomicFile::Write(path, text);
}

}  // namespace zd
