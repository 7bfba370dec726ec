// Files another program may change while this one holds them: what a file was when it was read
// (its identity, and the file itself held open), and the advisory lock that two writers of one
// catalog take around their read-change-write.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace fylo {

// What a file is on the disk: which file (device and inode), how big, when last written.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSec = 0, modifiedNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file a path names (its links followed); exists is false when there is none.
FileIdentity IdentityOf(const std::string& path);

// A file held open as it was read: a replacement of the file by rename (as every save of this
// program and of fylo-cli does) leaves the held file as it was, so it can be read again later.
class HeldFile {
public:
    HeldFile() = default;
    // Opens the file the path names now; a missing or unreadable one is held as "none".
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    const FileIdentity& Identity() const { return identity_; }
    // True while the held file's content is still what it was when opened: it was not rewritten
    // in place since (a missing file stays as it was).
    bool Unchanged() const;
    // The held file's bytes; throws FileError.
    std::string Read() const;

private:
    int fd_ = -1;
    FileIdentity identity_;
};

// The advisory lock of a file: an exclusive flock on the side file ".<name>.fylo-lock" beside
// the file its links lead to, removed when the lock is given up. Locks of one path nest within
// a process. Where the folder takes no lock file (read only), nothing is locked.
class FileLock {
public:
    // Waits up to waitMs for the lock; throws FileError when another program holds it longer.
    FileLock(const std::string& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    std::string lockPath_;
};

// Removes the lock file of a file when no program holds it (one that was killed holding it left
// it behind; the lock itself went with the program).
void RemoveStaleLockFile(const std::string& path);

// How long a writer waits for another program's lock before it gives up.
inline constexpr int LockWaitMs = 10000;

}  // namespace fylo
