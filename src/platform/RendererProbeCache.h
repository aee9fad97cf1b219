#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zd {

// Remembers, in one small file, which OpenGL rasterizer a machine answered with, so a later
// start need not ask again. An answer is kept per key (what it depends on: the display, the
// video driver, the OpenGL overrides of the environment) with a stamp (what would change it:
// the game's and the system libraries' versions); it is used only under the same key and stamp
// and while younger than kMaxAgeSeconds. A damaged or foreign file is logged, ignored and
// replaced at the next Store.
class RendererProbeCache {
  public:
    static constexpr int64_t kMaxAgeSeconds = 7 * 24 * 3600;
    static constexpr size_t kMaxEntries = 16;  // the oldest go first
    static constexpr size_t kMaxBytes = 64 * 1024;

    explicit RendererProbeCache(std::string path);

    // The answer kept for `key`, if it was stored with this `stamp` no longer than
    // kMaxAgeSeconds before `now` (Unix seconds).
    std::optional<std::string> Find(const std::string& key, const std::string& stamp, int64_t now) const;
    // Keeps `answer` for `key` and writes the file (atomically). False (logged) when it cannot
    // be written; the run goes on.
    bool Store(const std::string& key, const std::string& stamp, const std::string& answer, int64_t now);

    const std::string& Path() const { return path; }

  private:
    struct Entry {
        std::string key, stamp, answer;
        int64_t when = 0;
    };
    std::string path;
    std::vector<Entry> entries;
};

}  // namespace zd
