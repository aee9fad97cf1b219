#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// target's folder, is synced, then renamed over the target, so a crash or a full disk leaves
// either the old file or the new one, never a torn mix.
class AtomicFile {
  public:
    // False (with a logged error) if the new content could not be put in place; the old file
    // is then untouched.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes);
    static bool Write(const std::string& path, std::string_view text);

    // Nothing if the file is missing (silently) or cannot be read (logged).
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
};

}  // namespace zd
