// File access through the POSIX calls: one read or one write a file, closed at once.
#include "core/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core/memhint.h"

namespace fylo {

namespace {

std::optional<FileFault> g_fault;
int g_faultErrno = ENOSPC;
int g_faultSkip = 0;

std::string Reason(int err) { return std::strerror(err); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " \"" + path + "\". " + Reason(err));
}

// True when the test hook makes this step fail; each step asks once.
bool Faulty(FileFault step) {
    if (!g_fault || *g_fault != step) return false;
    if (g_faultSkip > 0) {
        --g_faultSkip;
        return false;
    }
    return true;
}

// Writes all bytes to an open descriptor; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    if (Faulty(FileFault::Write)) {
        // Fail midway, after part of the data has gone out.
        const std::size_t half = bytes.size() / 2;
        if (half > 0 && ::write(fd, bytes.data(), half) < 0) return false;
        errno = g_faultErrno;
        return false;
    }
    // Large files go out in slices, and the disk is told to start on each slice at once, so the
    // final flush has little left to wait for.
    constexpr std::size_t Slice = std::size_t(4) << 20;
    std::size_t written = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), Slice));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
#if defined(SYNC_FILE_RANGE_WRITE)
        (void)::sync_file_range(fd, static_cast<off_t>(written), n, SYNC_FILE_RANGE_WRITE);
#endif
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string SiblingName(const std::string& path, const char* suffix) {
    static std::mt19937 rng{std::random_device{}()};
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(rng() % 1000000) + suffix;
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

// One file of a replacement: its new content waits in a temporary file beside it.
struct Pending {
    std::string path;
    std::string temp;
    std::string backup;  // a second name of the old file while the new one is put in place
    bool existed = false;
    bool replaced = false;
};

// Creates and fills the temporary file; false when the folder takes no new file although the
// existing file is writable (the caller then writes in place).
bool Stage(Pending& p, std::string_view bytes) {
    struct stat old {};
    p.existed = ::stat(p.path.c_str(), &old) == 0;
    if (p.existed && S_ISDIR(old.st_mode)) Fail("Cannot create file", p.path, EISDIR);
    // A file marked read-only, or one this user may not write, is not replaced: the rename below
    // would put the new content in place whatever the old file's permissions say.
    if (p.existed) {
        const int err = ::access(p.path.c_str(), W_OK) != 0 ? errno : (old.st_mode & 0222) == 0 ? EACCES : 0;
        if (err != 0) Fail("Cannot write file", p.path, err);
    }
    const mode_t mode = p.existed ? (old.st_mode & 07777) : 0666;
    p.temp = SiblingName(p.path, ".tmp");
    const bool fault = Faulty(FileFault::Create);
    const int fd = fault ? -1 : ::open(p.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int err = fault ? g_faultErrno : errno;
        p.temp.clear();
        if (p.existed && (err == EACCES || err == EPERM || err == EROFS) && ::access(p.path.c_str(), W_OK) == 0 &&
            ::access(FolderOf(p.path).c_str(), W_OK) != 0)
            return false;
        Fail("Cannot create file", p.path, err);
    }
    if (p.existed) (void)::fchmod(fd, mode);  // the umask must not narrow the old permissions
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        Fail("Cannot write file", p.path, err);
    }
    if (::close(fd) != 0) Fail("Cannot write file", p.path, errno);
    return true;
}

// Undoes a replacement that failed midway: files already put in place get their old content
// back (or go, when they are new), and every temporary name is removed.
void RollBack(std::vector<Pending>& files) {
    for (Pending& p : files) {
        if (p.replaced) {
            if (!p.backup.empty())
                (void)::rename(p.backup.c_str(), p.path.c_str());
            else if (!p.existed)
                (void)::unlink(p.path.c_str());
        } else if (!p.backup.empty()) {
            (void)::unlink(p.backup.c_str());
        }
        if (!p.temp.empty()) (void)::unlink(p.temp.c_str());
    }
}

}  // namespace

void SetFileFault(std::optional<FileFault> fault, int errorNumber, int skip) {
    g_fault = fault;
    g_faultErrno = errorNumber;
    g_faultSkip = skip;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string ReadWholeFile(const std::string& path) {
    // O_NONBLOCK: opening a pipe chosen by mistake must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    // Devices and pipes never end or never answer: only regular files are read.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError("Cannot open file \"" + path + "\". Not a regular file");
    }
    std::string data;
    if (st.st_size > 0) {
        data.reserve(static_cast<std::size_t>(st.st_size));
        AdviseHugePages(data.data(), data.capacity());
    }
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

void WriteFileAtomic(const std::string& path, std::string_view bytes) { WriteFilesAtomic({{path, bytes}}); }

void WriteFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files) {
    std::vector<Pending> pending(files.size());
    try {
        bool inPlace = false;
        for (std::size_t i = 0; i < files.size(); ++i) {
            pending[i].path = files[i].first;
            if (!Stage(pending[i], files[i].second)) inPlace = true;
        }
        if (inPlace) {
            // A folder that takes no new file: rewrite the files where they stand.
            RollBack(pending);
            for (const auto& [path, bytes] : files) WriteInPlace(path, bytes);
            return;
        }
        for (Pending& p : pending) {
            // Keep the old file under a second name until every new file is in place.
            if (p.existed) {
                p.backup = SiblingName(p.path, ".bak");
                if (::link(p.path.c_str(), p.backup.c_str()) != 0) p.backup.clear();
            }
            if (Faulty(FileFault::Rename)) Fail("Cannot write file", p.path, g_faultErrno);
            if (::rename(p.temp.c_str(), p.path.c_str()) != 0) Fail("Cannot write file", p.path, errno);
            p.temp.clear();
            p.replaced = true;
        }
    } catch (...) {
        RollBack(pending);
        throw;
    }
    for (Pending& p : pending)
        if (!p.backup.empty()) (void)::unlink(p.backup.c_str());
}

}  // namespace fylo
