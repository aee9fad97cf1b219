#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The game's two data folders and whole-file operations on absolute paths. Every failure is
// a logged error and a false or empty result; nothing here throws.
class FileSystem {
  public:
    // Trailing slashes are dropped from both folders.
    FileSystem(std::string persistentDataPath, std::string applicationDataPath);

    // Where player data lives (preferences, the survival save).
    const std::string& PersistentDataPath() const { return persistentDataPath; }
    // Where the level editor saves its images.
    const std::string& ApplicationDataPath() const { return applicationDataPath; }

    bool FileExists(const std::string& path) const;
    bool DirectoryExists(const std::string& path) const;
    // Creates the folder and any missing parents; true if the folder exists afterwards.
    bool CreateDirectory(const std::string& path) const;
    std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path) const;
    std::optional<std::string> ReadAllText(const std::string& path) const;
    // Replaces the file atomically; the folder must exist.
    bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) const;
    bool WriteAllText(const std::string& path, std::string_view text) const;
    // True if the file is gone afterwards; a file that was never there in an existing folder
    // is not an error.
    bool DeleteFile(const std::string& path) const;
    // Names (not paths) of the regular files in `dir`, sorted.
    std::vector<std::string> ListFiles(const std::string& dir) const;

    // Picks the folders: a non-empty `dataDirArg` (from --data-dir) holds both; otherwise the
    // environment variable ZD_DATA_DIR holds both, and ZD_APP_DATA_DIR, if set, moves the
    // application data folder alone; otherwise the defaults. Missing folders are created.
    static FileSystem Resolve(const std::string& dataDirArg, const std::string& defaultPersistent,
                              const std::string& defaultAppData);

  private:
    std::string persistentDataPath;
    std::string applicationDataPath;
};

}  // namespace zd
