#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// target's folder, is synced, then renamed over the target, so a crash or a full disk leaves
// either the old file or the new one, never a torn mix. A target that is a symbolic link is
// written through: the file it points to is replaced, in its own folder, and the link stays.
class AtomicFile {
  public:
    // Two game processes may share one data folder. A save holds this advisory lock on the
    // folder from its re-read to its rename, and start-up clean-up holds it too, so neither
    // sees another's save half done. It is taken again freely by the process that holds it, is
    // let go with the last holder, and goes with a killed process. Where the platform has no
    // lock (one page's file system) it is held at once; where the lock file cannot be made,
    // or another process keeps it past a few seconds, it is not held (logged) and the caller
    // decides.
    class FolderLock {
      public:
        // Locks the folder that holds `path`.
        explicit FolderLock(const std::string& path);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        bool Held() const { return held; }

      private:
        std::string folder;
        bool held = false;
    };
    static constexpr const char* LOCK_FILE = ".zd-saves.lock";

    // Generous for any file the game reads whole; the player-data stores pass their own,
    // much smaller, bound.
    static constexpr size_t DEFAULT_MAX_BYTES = size_t{64} << 20;

    struct ReadResult {
        enum class Status {
            OK,
            MISSING,     // nothing by that name: the only case that means "no data yet"
            TOO_LARGE,   // a regular file longer than the bound; nothing of it was read
            UNREADABLE,  // there but not readable now (permissions, an I/O error, not a file)
        };
        Status status = Status::MISSING;
        std::vector<uint8_t> bytes;  // only with OK
        std::string error;           // why, for TOO_LARGE and UNREADABLE
        // Tells this version of the file from any other (its inode, size and modification time), for
        // OK and TOO_LARGE: a file replaced or rewritten since has another.
        std::string version;
    };

    // False (with a logged error) if the new content could not be put in place; the old file
    // is then untouched and no temporary file is left.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes);
    static bool Write(const std::string& path, std::string_view text);

    // Opens only regular files, and decides that without blocking (a FIFO or a device in the
    // file's place is refused, not opened for reading). Logs nothing: the caller knows what
    // the file is for.
    static ReadResult Load(const std::string& path, size_t maxBytes = DEFAULT_MAX_BYTES);

    // Nothing if the file is missing (silently) or cannot be read (logged).
    static std::optional<std::vector<uint8_t>> Read(const std::string& path,
                                                    size_t maxBytes = DEFAULT_MAX_BYTES);

    // Keeps the file's current content under a new name beside it, "<name>.bad-<UTC time>"
    // (with "-2", "-3"... when that is taken), so no later copy ever replaces an earlier one.
    // The copy is on disk before this returns; for a symbolic link it is a copy of the bytes
    // behind the link. Returns its path, or nothing (logged) when no copy could be made; the
    // file itself is never changed.
    static std::optional<std::string> KeepCopy(const std::string& path);

    // Removes the temporary files that a crash between create and rename left for `path` (and
    // for the file it links to): only names of the exact form this class makes, only regular
    // files, and only under the folder lock, so another process's save in progress is never
    // touched. Returns how many were removed (each one is logged).
    static int RemoveLeftovers(const std::string& path);

    // Where a write of `path` lands: the path itself, or the end of its chain of symbolic links
    // (a relative link read from its own folder). Nothing (with `error` set) for a loop or a
    // chain too long to follow.
    static std::optional<std::string> WriteTarget(const std::string& path, std::string* error = nullptr);
    // Called after every file this class (or FileSystem) put in place or removed, on the
    // thread that did it: where files live in memory first (the browser), the platform flushes
    // them to its lasting storage from here. One hook; nullptr for none.
    using ChangeHook = void (*)();
    static void SetOnChanged(ChangeHook hook);
    static void NotifyChanged();
};

}  // namespace zd
