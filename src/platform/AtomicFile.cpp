#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

namespace zd {
namespace {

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

// Unique per process and per call, so two writers never share a temporary file.
std::string TemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(static_cast<long>(getpid())) + "." + std::to_string(counter++);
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

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        Log::Error("AtomicFile: cannot write a file with an empty path");
        return false;
    }
    const std::string temp = TemporaryPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    return true;
}

bool AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogFailure("open", path, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        LogFailure("read", path, error);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Error("AtomicFile: cannot read '" + path + "': not a regular file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            LogFailure("read", path, error);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace zd
