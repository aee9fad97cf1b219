/*
 * Finds the resource folder and reads text files below it. FindRoot picks the folder that a caller
 * can hand to the constructor; LoadText then checks the resource path, builds the file name and
 * reads it. Failures are logged and give an empty optional rather than an exception of this class.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace zd {
namespace {

// The error_code overload reports a failed lookup as false instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// Resource paths are relative, '/'-separated and stay inside the root.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks whole parts: "a/../b" is refused at its second part, while "a..b" passes. A path
    // ending in '/' has an empty last part, which the `<=` still visits.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Trailing slashes go because LoadText adds its own: "data//" becomes "data". A lone "/" is kept.
Resources::Resources(std::string root) : root(std::move(root)) {
    while (this->root.size() > 1 && this->root.back() == '/') this->root.pop_back();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Error("Resources: refusing resource path '" + std::string(resourcePath) + "'");
        return std::nullopt;
    }
    if (root.empty()) {
        Log::Error("Resources: no resource folder, cannot load '" + std::string(resourcePath) + "'");
        return std::nullopt;
    }
    std::string file = root + "/" + std::string(resourcePath) + ".txt";
    auto bytes = AtomicFile::Read(file);
    if (!bytes) {
        Log::Error("Resources: cannot load resource '" + std::string(resourcePath) + "' from '" + file + "'");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string Resources::FindRoot(const std::string& exeDir) {
    const char* fromEnv = std::getenv("ZD_RESOURCE_DIR");
    if (fromEnv != nullptr && *fromEnv != '\0') {
        if (IsFolder(fromEnv)) return fromEnv;
        Log::Error(std::string("Resources: ZD_RESOURCE_DIR '") + fromEnv + "' is not a folder; ignored");
    }
    std::vector<std::string> candidates;
    if (!exeDir.empty()) {
        candidates.push_back(exeDir + "/../share/zorizu-duvazuv/Resources");
        candidates.push_back(exeDir + "/Resources");
    }
    // This path is fixed at build time and pushed unconditionally, so `candidates.back()` below is
    // valid even when `exeDir` is empty.
    candidates.push_back(ZD_RESOURCE_DIR);
    for (const auto& candidate : candidates)
        if (IsFolder(candidate)) return candidate;
    Log::Error("Resources: no resource folder found (last tried '" + candidates.back() + "')");
    return candidates.back();
}

}  // namespace zd
