#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/Log.h"

namespace zd {
namespace {

// Every temporary name starts with this after the target's name; a crash leftover is
// recognised by it (names from older builds carried a process id after it).
constexpr std::string_view TEMPORARY_MARK = ".tmp";
constexpr int CREATE_ATTEMPTS = 16;

std::string Reason(int error) {
    return std::strerror(error);
}

void LogFailure(std::string_view what, const std::string& path, int error) {
    Log::Error(std::string("AtomicFile: cannot ") + std::string(what) + " '" + path + "': " + Reason(error));
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A random part rather than the process id: ids repeat across runs, and a leftover with a
// reused id would make every later save of that run fail.
std::string RandomSuffix() {
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device() ^ static_cast<uint64_t>(getpid());
    }()};
    static constexpr char DIGITS[] = "0123456789abcdef";
    uint64_t value = generator();
    std::string text(12, '0');
    for (char& c : text) {
        c = DIGITS[value & 15];
        value >>= 4;
    }
    return text;
}

// Creates a new temporary file beside `path`; O_EXCL makes a collision a retry, never a
// shared file.
int CreateTemporary(const std::string& path, std::string& temp, mode_t mode) {
    int error = EEXIST;
    for (int attempt = 0; attempt < CREATE_ATTEMPTS && error == EEXIST; ++attempt) {
        temp = path + std::string(TEMPORARY_MARK) + "-" + RandomSuffix();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        error = errno;
    }
    errno = error;
    return -1;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void SyncFolder(const std::string& path) {
    std::string folder = FolderOf(path);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure("open folder of", path, errno);
        return;
    }
    // Some file systems cannot sync a folder at all; the data is in place regardless.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) LogFailure("sync folder of", path, errno);
    ::close(fd);
}

std::string Describe(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

// Opens a regular file for reading, refusing anything else before it could block.
int OpenRegular(const std::string& path, AtomicFile::ReadResult& result, struct stat& info) {
    using Status = AtomicFile::ReadResult::Status;
    auto fail = [&](Status status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        return -1;
    };
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return fail(Status::MISSING, {});
        return fail(Status::UNREADABLE, Reason(errno));
    }
    if (!S_ISREG(info.st_mode)) return fail(Status::UNREADABLE, Describe(info.st_mode));
    // Non-blocking in case something else took the name since the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return fail(Status::MISSING, {});
        return fail(Status::UNREADABLE, Reason(errno));
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        return fail(Status::UNREADABLE, S_ISREG(info.st_mode) ? Reason(error) : Describe(info.st_mode));
    }
    return fd;
}

std::string TooLarge(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// A copy through a temporary file, for file systems without hard links.
bool CopyInto(const std::string& from, const std::string& to) {
    AtomicFile::ReadResult ignored;
    struct stat info {};
    int in = OpenRegular(from, ignored, info);
    if (in < 0) {
        Log::Error("AtomicFile: cannot copy '" + from + "': " + ignored.error);
        return false;
    }
    std::string temp;
    int out = CreateTemporary(to, temp, 0600);
    if (out < 0) {
        LogFailure("create temporary file for", to, errno);
        ::close(in);
        return false;
    }
    uint8_t buffer[16384];
    bool ok = true;
    int error = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) ok = false, error = errno;
            break;
        }
        if (!WriteFully(out, buffer, static_cast<size_t>(n))) {
            ok = false, error = errno;
            break;
        }
    }
    ::close(in);
    if (ok && ::fsync(out) != 0) ok = false, error = errno;
    if (::close(out) != 0 && ok) ok = false, error = errno;
    if (ok && Exists(to)) ok = false, error = EEXIST;
    if (ok && std::rename(temp.c_str(), to.c_str()) != 0) ok = false, error = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        LogFailure("copy into", to, error);
    }
    return ok;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        Log::Error("AtomicFile: cannot write a file with an empty path");
        return false;
    }
    std::string temp;
    int fd = CreateTemporary(path, temp, 0666);
    if (fd < 0) {
        LogFailure("create temporary file for", path, errno);
        return false;
    }
    auto fail = [&](std::string_view what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        LogFailure(what, path, error);
        return false;
    };
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (!WriteFully(fd, bytes.data(), bytes.size())) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close", errno);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("replace", errno);
    // The new content is visible from here on, so the write counts as done even if the
    // folder sync below complains.
    SyncFolder(path);
    NotifyChanged();
    return true;
}

namespace {
std::atomic<AtomicFile::ChangeHook> changeHook{nullptr};
}

void AtomicFile::SetOnChanged(ChangeHook hook) {
    changeHook = hook;
}

void AtomicFile::NotifyChanged() {
    if (ChangeHook hook = changeHook.load()) hook();
}

bool AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

AtomicFile::ReadResult AtomicFile::Load(const std::string& path, size_t maxBytes) {
    ReadResult result;
    struct stat info {};
    int fd = OpenRegular(path, result, info);
    if (fd < 0) return result;
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.status = ReadResult::Status::TOO_LARGE;
        result.error = TooLarge(maxBytes);
        return result;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t used = 0;
    for (;;) {
        // The file may have grown since fstat: read on, but never past the bound.
        if (used == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 16384));
        }
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            result.status = ReadResult::Status::UNREADABLE;
            result.error = Reason(error);
            return result;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) {
        result.status = ReadResult::Status::TOO_LARGE;
        result.error = TooLarge(maxBytes);
        return result;
    }
    bytes.resize(used);
    result.status = ReadResult::Status::OK;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::string& path, size_t maxBytes) {
    ReadResult result = Load(path, maxBytes);
    if (result.status == ReadResult::Status::OK) return std::move(result.bytes);
    if (result.status != ReadResult::Status::MISSING)
        Log::Error("AtomicFile: cannot read '" + path + "': " + result.error);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::KeepCopy(const std::string& path) {
    const std::string base = path + ".bad-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = n == 1 ? base : base + "-" + std::to_string(n);
        // A second name for the same bytes: nothing is copied, and it cannot replace a file.
        if (::link(path.c_str(), copy.c_str()) == 0) {
            SyncFolder(copy);
            NotifyChanged();
            return copy;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) {
            LogFailure("keep a copy of", path, errno);
            return std::nullopt;
        }
        if (Exists(copy)) continue;
        if (!CopyInto(path, copy)) return std::nullopt;
        SyncFolder(copy);
        NotifyChanged();
        return copy;
    }
    LogFailure("keep a copy of", path, EEXIST);
    return std::nullopt;
}

int AtomicFile::RemoveLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = NameOf(path) + std::string(TEMPORARY_MARK);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name.size() > prefix.size() && name.starts_with(prefix)) leftovers.emplace_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : leftovers) {
        const std::string leftover = folder + "/" + name;
        struct stat info {};
        if (::lstat(leftover.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(leftover.c_str()) == 0) {
            ++removed;
            Log::Info("AtomicFile: removed '" + leftover + "', left by an interrupted save");
        } else {
            LogFailure("remove the leftover", leftover, errno);
        }
    }
    return removed;
}

}  // namespace zd
