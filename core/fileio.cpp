// File access through the POSIX calls: one read or one write a file, closed at once.
#include "core/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace fylo {

namespace {

std::optional<FileFault> g_fault;
int g_faultErrno = ENOSPC;

std::string Reason(int err) { return std::strerror(err); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " \"" + path + "\". " + Reason(err));
}

bool Faulty(FileFault step) { return g_fault && *g_fault == step; }

// Writes all bytes to an open descriptor; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    if (Faulty(FileFault::Write)) {
        // Fail midway, after part of the data has gone out.
        const std::size_t half = bytes.size() / 2;
        if (half > 0 && ::write(fd, bytes.data(), half) < 0) return false;
        errno = g_faultErrno;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string TempNameFor(const std::string& path) {
    static std::mt19937 rng{std::random_device{}()};
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(rng() % 1000000) + ".tmp";
}

void WriteInPlace(const std::string& path, std::string_view bytes) {
    if (Faulty(FileFault::Create)) Fail("Cannot create file", path, g_faultErrno);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail("Cannot create file", path, errno);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        Fail("Cannot write file", path, err);
    }
    if (::close(fd) != 0) Fail("Cannot write file", path, errno);
}

}  // namespace

void SetFileFault(std::optional<FileFault> fault, int errorNumber) {
    g_fault = fault;
    g_faultErrno = errorNumber;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open file", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        Fail("Cannot open file", path, err);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        Fail("Cannot open file", path, EISDIR);
    }
    std::string data;
    if (S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            Fail("Cannot read file", path, err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) Fail("Cannot create file", path, EISDIR);
    const mode_t mode = existed ? (old.st_mode & 07777) : 0666;

    const std::string temp = TempNameFor(path);
    int fd = -1;
    if (!Faulty(FileFault::Create)) fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int err = Faulty(FileFault::Create) ? g_faultErrno : errno;
        // A folder that takes no new file: rewrite a writable existing file where it stands.
        if (existed && (err == EACCES || err == EPERM || err == EROFS) && ::access(path.c_str(), W_OK) == 0 &&
            ::access(FolderOf(path).c_str(), W_OK) != 0) {
            WriteInPlace(path, bytes);
            return;
        }
        Fail("Cannot create file", path, err);
    }
    if (existed) (void)::fchmod(fd, mode);  // the umask must not narrow the old permissions
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("Cannot write file", path, err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Fail("Cannot write file", path, err);
    }
    if (Faulty(FileFault::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = Faulty(FileFault::Rename) ? g_faultErrno : errno;
        ::unlink(temp.c_str());
        Fail("Cannot write file", path, err);
    }
}

}  // namespace fylo
