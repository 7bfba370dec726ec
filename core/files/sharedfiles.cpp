// File identities, held files and advisory locks, through the POSIX calls.
#include "core/files/sharedfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "core/files/fileio.h"
#include "core/files/sidefiles.h"

namespace fylo {

namespace {

FileIdentity IdentityOfStat(const struct stat& st) {
    FileIdentity id;
    id.exists = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    id.modifiedSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.modifiedNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

// The locks this process holds, by lock file: a lock taken again by the same process nests.
struct HeldLock {
    int fd = -1;
    int depth = 0;
    pid_t owner = 0;  // a child made by fork holds none of its parent's locks
};
std::mutex g_locksGuard;
std::map<std::string, HeldLock> g_locks;

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return IdentityOfStat(st);
}

HeldFile::HeldFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) identity_ = IdentityOfStat(st);
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), identity_(std::exchange(other.identity_, {})) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        identity_ = std::exchange(other.identity_, {});
    }
    return *this;
}

bool HeldFile::Unchanged() const {
    if (fd_ < 0) return true;
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && IdentityOfStat(st) == identity_;
}

std::string HeldFile::Read() const {
    std::string bytes;
    if (fd_ < 0) return bytes;
    bytes.resize(static_cast<std::size_t>(identity_.size));
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("Cannot read file", "(the catalog as it was opened)", std::strerror(errno));
        if (n == 0) break;
        at += static_cast<std::size_t>(n);
    }
    bytes.resize(at);
    return bytes;
}

FileLock::FileLock(const std::string& path, int waitMs) {
    const std::string lockPath = SideFileName(ResolvedPath(path), "lock");
    const std::lock_guard<std::mutex> guard(g_locksGuard);
    if (HeldLock& held = g_locks[lockPath]; held.depth > 0 && held.owner == ::getpid()) {
        ++held.depth;
        lockPath_ = lockPath;
        return;
    }
    g_locks.erase(lockPath);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // No link is followed; a lock file another user made is opened to read, which flock takes.
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0 && (errno == EACCES || errno == EPERM))
            fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            // A folder that takes no file cannot be written by a save either (but in place, alone).
            if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT) return;
            throw FileError("Cannot lock file", path, std::strerror(errno));
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw FileError("Cannot lock file", path, "Its lock file is not a regular file");
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the lock file as it let go: this lock is of a file that is
            // gone, and the next writer would make a new one. Take that one instead.
            struct stat now {};
            if (::lstat(lockPath.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
                g_locks[lockPath] = {fd, 1, ::getpid()};
                lockPath_ = lockPath;
                return;
            }
            ::close(fd);
            continue;
        }
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) throw FileError("Cannot lock file", path, std::strerror(err));
        if (std::chrono::steady_clock::now() >= deadline)
            throw FileError("Cannot write file", path,
                            "Another program is changing it (it holds the lock " + BaseNameOf(lockPath) +
                                "); try again in a moment");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void RemoveStaleLockFile(const std::string& path) {
    const std::string lockPath = SideFileName(ResolvedPath(path), "lock");
    const std::lock_guard<std::mutex> guard(g_locksGuard);
    if (const auto it = g_locks.find(lockPath); it != g_locks.end() && it->second.owner == ::getpid()) return;
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {
    }, now{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        ::lstat(lockPath.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        (void)::unlink(lockPath.c_str());
    ::close(fd);
}

FileLock::~FileLock() {
    if (lockPath_.empty()) return;
    const std::lock_guard<std::mutex> guard(g_locksGuard);
    const auto it = g_locks.find(lockPath_);
    if (it == g_locks.end() || it->second.owner != ::getpid() || --it->second.depth > 0) return;
    // Removed while still held, so that nothing is left beside the file; a waiter that opened
    // this one sees that it is gone and makes a new one.
    (void)::unlink(lockPath_.c_str());
    ::close(it->second.fd);
    g_locks.erase(it);
}

}  // namespace fylo
