#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "platform/Log.h"

namespace zd {
namespace {

// Every temporary name starts with this after the target's name; a crash leftover is
// recognised by it (names from older builds carried a process id after it).
constexpr std::string_view TEMPORARY_MARK = ".tmp";
constexpr size_t RANDOM_DIGITS = 12;
constexpr int CREATE_ATTEMPTS = 16;
// Links followed before a chain counts as a loop, as the kernel does.
constexpr int MAX_LINKS = 40;
// A save holds the lock for milliseconds; a holder this slow is stuck, and the game goes on.
constexpr auto LOCK_PATIENCE = std::chrono::seconds(3);

std::string Reason(int error) {
    return std::strerror(error);
}

void LogFailure(std::string_view what, const std::string& path, int error) {
    Log::Error(std::string("AtomicFile: cannot ") + std::string(what) + " '" + path + "': " + Reason(error));
}

// The part before the last slash: "a/save" gives "a", "/save" gives "/" and a bare "save" gives
// ".", so the result can be opened as a folder.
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
    std::string text(RANDOM_DIGITS, '0');
    for (char& c : text) {
        c = DIGITS[value & 15];
        value >>= 4;
    }
    return text;
}

// Creates a new temporary file beside `path`; O_EXCL makes a collision a retry, never a
// shared file.
int CreateTemporary(const std::string& path, std::string& temp, mode_t mode) {
    // Starts as EEXIST so that the loop runs at all; after that, any other error, such as a
    // missing folder, ends it at once.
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

// write may take fewer bytes than asked, so this goes on from where it stopped: if 4 of 10 are
// taken, 6 remain from data + 4. On false, errno holds the reason and part of the data may already
// be in the file.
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
    // Checks the opened file itself, since the name may lead elsewhere by now; errno is saved
    // before close can change it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        // A regular mode here means that fstat itself failed, so errno explains it; another mode
        // tells what was found instead.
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

// Uses lstat, so a dangling symbolic link counts as existing. Errors other than ENOENT count too:
// in doubt, the name is treated as taken.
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
    // The temporary sits beside the target because rename cannot cross file systems. Mode 0600
    // gives access to the copy's owner alone.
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
    // The data must be on disk before the rename gives it its final name. close can report a late
    // write error, so it is checked too, without hiding an earlier one.
    if (ok && ::fsync(out) != 0) ok = false, error = errno;
    if (::close(out) != 0 && ok) ok = false, error = errno;
    // rename would silently replace a file of this name, so a taken name is turned into an EEXIST
    // failure first.
    if (ok && Exists(to)) ok = false, error = EEXIST;
    if (ok && std::rename(temp.c_str(), to.c_str()) != 0) ok = false, error = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        LogFailure("copy into", to, error);
    }
    return ok;
}

bool AllOf(std::string_view text, const char* set) {
    return !text.empty() && text.find_first_not_of(set) == std::string_view::npos;
}

// Only the exact names this class makes for `base`: "<base>.tmp-" and twelve hex digits, or
// an older build's "<base>.tmp<pid>.<counter>". A player's "<base>.tmpl" is not one.
bool IsOwnTemporary(std::string_view name, std::string_view base) {
    if (!name.starts_with(base)) return false;
    name.remove_prefix(base.size());
    if (!name.starts_with(TEMPORARY_MARK)) return false;
    name.remove_prefix(TEMPORARY_MARK.size());
    if (name.starts_with('-')) {
        name.remove_prefix(1);
        return name.size() == RANDOM_DIGITS && AllOf(name, "0123456789abcdef");
    }
    const size_t dot = name.find('.');
    return dot != std::string_view::npos && AllOf(name.substr(0, dot), "0123456789") &&
           AllOf(name.substr(dot + 1), "0123456789");
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int RemoveLeftoversOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string base = NameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (IsOwnTemporary(name, base)) leftovers.emplace_back(name);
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

// The lock is per process: a second holder in the same process shares the first one's.
struct HeldLock {
    int fd = -1;
    int holders = 0;
};
std::mutex& LocksMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, HeldLock>& Locks() {
    static std::map<std::string, HeldLock> locks;
    return locks;
}

}  // namespace

AtomicFile::FolderLock::FolderLock(const std::string& path) : folder(FolderOf(path)) {
#ifdef __EMSCRIPTEN__
    // One page owns its file system; there is no other process to wait for.
    held = true;
#else
    std::lock_guard<std::mutex> guard(LocksMutex());
    if (auto it = Locks().find(folder); it != Locks().end()) {
        ++it->second.holders;
        held = true;
        return;
    }
    const std::string lockPath = folder + "/" + LOCK_FILE;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        // A folder the game cannot add a file to (or that is not there) is said once: its saves
        // then report for themselves.
        const int error = errno;
        static std::set<std::string> told;
        if (told.insert(folder).second)
            Log::Info("AtomicFile: saves in '" + folder +
                      "' go without a lock against other games: cannot open '" + lockPath +
                      "': " + Reason(error));
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + LOCK_PATIENCE;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
            Log::Error("AtomicFile: cannot lock '" + lockPath +
                       "': " + (error == EWOULDBLOCK ? std::string("another game keeps it") : Reason(error)));
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Locks()[folder] = HeldLock{fd, 1};
    held = true;
#endif
}

AtomicFile::FolderLock::~FolderLock() {
#ifndef __EMSCRIPTEN__
    if (!held) return;
    std::lock_guard<std::mutex> guard(LocksMutex());
    auto it = Locks().find(folder);
    if (it == Locks().end() || --it->second.holders > 0) return;
    // Closing the only descriptor lets the lock go.
    ::close(it->second.fd);
    Locks().erase(it);
#endif
}

std::optional<std::string> AtomicFile::WriteTarget(const std::string& path, std::string* error) {
    std::string at = path;
    for (int hop = 0; hop <= MAX_LINKS; ++hop) {
        if (!IsSymbolicLink(at)) return at;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) {
            if (error) *error = "its link cannot be read: " + Reason(n < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.resize(static_cast<size_t>(n));
        at = target.starts_with('/') ? target : FolderOf(at) + "/" + target;
    }
    if (error) *error = "its symbolic links go round in a loop or are too many to follow";
    return std::nullopt;
}

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        Log::Error("AtomicFile: cannot write a file with an empty path");
        return false;
    }
    // Through a symbolic link the file it points to is replaced, beside itself: a rename over
    // the link would turn it into a regular file and leave the player's real file behind.
    std::string why;
    const std::optional<std::string> resolved = WriteTarget(path, &why);
    if (!resolved) {
        Log::Error("AtomicFile: will not write '" + path + "': " + why + "; the file is left as it is");
        return false;
    }
    const std::string& target = *resolved;
    std::string temp;
    int fd = CreateTemporary(target, temp, 0666);
    if (fd < 0) {
        LogFailure("create temporary file for", target, errno);
        return false;
    }
    auto fail = [&](std::string_view what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        LogFailure(what, target, error);
        return false;
    };
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (!WriteFully(fd, bytes.data(), bytes.size())) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close", errno);
    if (std::rename(temp.c_str(), target.c_str()) != 0) return fail("replace", errno);
    // The new content is visible from here on, so the write counts as done even if the
    // folder sync below complains.
    SyncFolder(target);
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
    result.version = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
                     std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
                     std::to_string(info.st_mtim.tv_nsec);
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.status = ReadResult::Status::TOO_LARGE;
        result.error = TooLarge(maxBytes);
        return result;
    }
    // One byte beyond the size, so that reading to the end takes no second, larger buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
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
    // A hard link to a symbolic link would keep the link, not the damaged bytes behind it.
    const bool throughLink = IsSymbolicLink(path);
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = n == 1 ? base : base + "-" + std::to_string(n);
        if (throughLink) {
            if (Exists(copy)) continue;
            if (!CopyInto(path, copy)) return std::nullopt;
            SyncFolder(copy);
            NotifyChanged();
            return copy;
        }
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
    FolderLock lock(path);
    if (!lock.Held()) {
        Log::Info("AtomicFile: leftovers beside '" + path + "' wait for a start that can lock the folder");
        return 0;
    }
    int removed = RemoveLeftoversOf(path);
    if (std::optional<std::string> target = WriteTarget(path); target && *target != path)
        removed += RemoveLeftoversOf(*target);
    return removed;
}

}  // namespace zd
