/*
 * Carries out file and folder operations through std::filesystem and AtomicFile, turning errors
 * into return values. Whole-file reads and writes go to AtomicFile, while queries, deletion and
 * listing use the error_code overloads. The object's only state is its two folder paths, and the
 * operations do not resolve their arguments against them. Resolve is the startup path: it chooses
 * the folders, makes them absolute, creates them and returns the object.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace zd {
namespace fs = std::filesystem;
namespace {

// Stops at one character so the root "/" survives; "/a//" becomes "/a".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An unset variable and one set to nothing look the same to the caller.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Fixes a relative path to the current directory at the time of the call, so a later change of
// directory does not move it. On an error the path is returned as given.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.string();
}

void LogFailure(std::string_view what, const std::string& path, const std::error_code& ec) {
    Log::Error("FileSystem: cannot " + std::string(what) + " '" + path + "': " + ec.message());
}

}  // namespace

FileSystem::FileSystem(std::string persistentDataPath, std::string applicationDataPath)
    : persistentDataPath(WithoutTrailingSlash(std::move(persistentDataPath))),
      applicationDataPath(WithoutTrailingSlash(std::move(applicationDataPath))) {}

bool FileSystem::FileExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::CreateDirectory(const std::string& path) const {
    if (path.empty()) {
        Log::Error("FileSystem: cannot create a folder with an empty path");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by whether the folder exists, because create_directories also returns
    // false when it was already there.
    if (DirectoryExists(path)) return true;
    // Gives the log a real reason if the call reported no error but the path is still not a
    // folder.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    LogFailure("create folder", path, ec);
    return false;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path) const {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        LogFailure("read", path, std::make_error_code(std::errc::no_such_file_or_directory));
        return std::nullopt;
    }
    return AtomicFile::Read(path);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) const {
    auto bytes = ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged, with no conversion of encoding or line endings.
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) const {
    return AtomicFile::Write(path, bytes);
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text) const {
    return AtomicFile::Write(path, text);
}

bool FileSystem::DeleteFile(const std::string& path) const {
    std::error_code ec;
    fs::path target(path);
    // Folders are refused first because fs::remove would delete an empty one.
    if (DirectoryExists(path)) {
        LogFailure("delete", path, std::make_error_code(std::errc::is_a_directory));
        return false;
    }
    if (fs::remove(target, ec)) {
        AtomicFile::NotifyChanged();
        return true;
    }
    // fs::remove returns false both on failure and when nothing was there; only the error code
    // tells them apart.
    if (ec) {
        LogFailure("delete", path, ec);
        return false;
    }
    // Nothing was there: fine if the folder itself exists.
    fs::path parent = target.parent_path();
    // A bare file name has an empty parent, which stands for the current directory.
    if (parent.empty() || DirectoryExists(parent.string())) return true;
    LogFailure("delete", path, std::make_error_code(std::errc::no_such_file_or_directory));
    return false;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        LogFailure("list", dir, ec);
        return names;
    }
    for (fs::directory_iterator end; it != end;) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
        // The error_code form is used because the plain ++ of a range loop would throw. On an
        // error the names gathered so far are still sorted and returned.
        it.increment(ec);
        if (ec) {
            LogFailure("list", dir, ec);
            break;
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileSystem FileSystem::Resolve(const std::string& dataDirArg, const std::string& defaultPersistent,
                               const std::string& defaultAppData) {
    std::string persistent = defaultPersistent;
    std::string appData = defaultAppData;
    if (!dataDirArg.empty()) {
        persistent = appData = dataDirArg;
    } else {
        if (std::string dir = EnvOrEmpty("ZD_DATA_DIR"); !dir.empty()) persistent = appData = dir;
        // Comes second so it can override: ZD_DATA_DIR=/a with ZD_APP_DATA_DIR=/b gives /a for
        // persistent data and /b for application data.
        if (std::string dir = EnvOrEmpty("ZD_APP_DATA_DIR"); !dir.empty()) appData = dir;
    }
    FileSystem files(Absolute(persistent), Absolute(appData));
    files.CreateDirectory(files.PersistentDataPath());
    // Compares the stored paths, which have already lost their trailing slashes, so a shared
    // folder is created once.
    if (files.ApplicationDataPath() != files.PersistentDataPath())
        files.CreateDirectory(files.ApplicationDataPath());
    return files;
}

}  // namespace zd
