// File access through the POSIX calls: one read or one write a file, closed at once.
//
// A write of several files (the catalog and its group file) goes in three phases, so that a kill
// at any instant leaves something FinishInterruptedWrites can bring to one state:
//   1. each new content goes to "<file>.fylo-<id>.part" beside its file, flushed; each old file
//      gets a second name "<file>.fylo-<id>.old" (a hard link);
//   2. the last file's ".part" is renamed to ".new": from here on the write goes forward;
//   3. the files are renamed into place in order, then the ".old" names are removed.
// Found later, a ".new" means "finish it"; a ".part" without a ".new" means "undo it" (each file
// whose ".old" is no longer the file in place gets it back); ".old" names alone are left over
// from a write that had ended either way.
#include "core/files/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/sidefiles.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

std::atomic<FileFaultSeam*> g_seam{nullptr};

// The error the test seam makes this step fail with; 0 in the program.
int FaultAt(FileFault step) {
    FileFaultSeam* seam = g_seam.load();
    return seam ? seam->ErrorAt(step) : 0;
}

// A raw descriptor, closed when it goes out of scope unless Close() took it first.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now; the error number of a failed close (a write the disk refused late), else 0.
    int Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

std::string Reason(int err) { return std::strerror(err); }

// What the errors of this file say was attempted, in the user's language where they are shown.
[[maybe_unused]] constexpr const char* kActions[] = {
    TranslateLater("FileError", "Cannot open file"), TranslateLater("FileError", "Cannot read file"),
    TranslateLater("FileError", "Cannot create file"), TranslateLater("FileError", "Cannot write file")};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    const std::string reason = Reason(err);
    throw FileError(Translate("FileError", what.c_str()), path, reason);
}

[[noreturn]] void FailNotRegular(const std::string& what, const std::string& path) {
    throw FileError(Translate("FileError", what.c_str()), path, Translate("FileError", "Not a regular file"));
}

// A file bigger than the process may write must end in an error, not in SIGXFSZ killing the
// program halfway through a save.
void IgnoreFileSizeSignal() { (void)std::signal(SIGXFSZ, SIG_IGN); }

// The test seam's write fault: true when it strikes, after half of the bytes went out, with
// errno set.
bool WriteFaultStrikes(int fd, std::string_view bytes) {
    const int err = FaultAt(FileFault::Write);
    if (err == 0) return false;
    const std::size_t half = bytes.size() / 2;
    if (half == 0 || ::write(fd, bytes.data(), half) >= 0) errno = err;
    return true;
}

// Writes all bytes to an open descriptor at its offset at (-1: unknown), which moves past them;
// false with errno set. Large files go out in slices, and the disk is told to start on each
// slice at once, so the final flush has little left to wait for.
bool PutBytes(int fd, std::string_view bytes, off_t& at) {
    constexpr std::size_t Slice = std::size_t(4) << 20;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), Slice));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (at < 0) continue;
#if defined(SYNC_FILE_RANGE_WRITE)
        (void)::sync_file_range(fd, at, n, SYNC_FILE_RANGE_WRITE);
#endif
        at += n;
    }
    return true;
}

// Writes all bytes to an open file from its current offset; false with errno set.
bool WriteFileBytes(int fd, std::string_view bytes) {
    if (WriteFaultStrikes(fd, bytes)) return false;
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    return PutBytes(fd, bytes, at);
}

// A temporary file filled by a producer, each piece written as it comes.
class FileSink final : public ByteSink {
public:
    FileSink(int fd, const std::string& path) : fd_(fd), path_(path), at_(::lseek(fd, 0, SEEK_CUR)) {}
    void Write(std::string_view bytes) override {
        if (!faultAsked_) {
            faultAsked_ = true;
            if (WriteFaultStrikes(fd_, bytes)) Fail("Cannot write file", path_, errno);
        }
        if (!PutBytes(fd_, bytes, at_)) Fail("Cannot write file", path_, errno);
    }
    // The end of the content; the write fault strikes an empty content too.
    void Finish() {
        if (!faultAsked_) Write({});
    }

private:
    int fd_;
    const std::string& path_;
    off_t at_;
    bool faultAsked_ = false;
};

class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    void Write(std::string_view bytes) override { text_ += bytes; }

private:
    std::string& text_;
};

// The content of one file of a write: its bytes, or the producer that makes them.
struct Content {
    std::string_view bytes;
    const std::function<void(ByteSink&)>* produce = nullptr;

    // The whole content, made into made when a producer makes it.
    std::string_view Whole(std::string& made) const {
        if (!produce) return bytes;
        StringSink sink(made);
        (*produce)(sink);
        return made;
    }
};

// Flushes a folder, so that the renames in it are on the disk too.
void SyncFolderNamed(const std::string& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) (void)::fsync(dir.Get());
}

void SyncFolder(const std::string& path) { SyncFolderNamed(FolderOf(path)); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// One file of a replacement: its new content waits in a temporary file beside it.
struct Pending {
    std::string path;    // as the caller named it (the messages use it)
    std::string target;  // the file that is replaced: the path with its symbolic links followed
    std::string part;    // the new content, until it is put in place
    std::string fresh;   // the last file's new content once the write goes forward (".new")
    std::string backup;  // a second name of the old file while the new ones are put in place
    mode_t newMode = 0666;
    bool followLinks = true;  // false: a side file of ours, where a link is never followed
    bool existed = false;
    bool replaced = false;
    off_t oldSize = 0;
    UniqueFd partFile;  // the temporary file, open from Stage until Flush
    UniqueFd oldFile;   // the old file, held across its replacement (HoldOldFile)
};

// Flushes each folder the files are in once.
void SyncFolders(const std::vector<Pending>& files) {
    std::vector<std::string> folders;
    for (const Pending& p : files) {
        std::string folder = FolderOf(p.target);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        SyncFolderNamed(folder);
        folders.push_back(std::move(folder));
    }
}

// A replaced file's space is given back when its last reference goes, which for a large file
// takes a while (its cached pages and its blocks are freed). Held open across the rename, the
// old file costs the rename nothing; ReleaseOldFiles lets it go once the write is done, on a
// thread of its own, so that the caller does not wait for it.
void HoldOldFile(Pending& p) {
    constexpr off_t Large = off_t(1) << 20;
    if (p.existed && p.oldSize >= Large && !p.oldFile.Valid())
        p.oldFile = UniqueFd(::open(p.target.c_str(), O_PATH | O_CLOEXEC));
}

void ReleaseOldFiles(std::vector<Pending>& files) {
    std::vector<int> held;
    for (Pending& p : files)
        if (p.oldFile.Valid()) held.push_back(p.oldFile.Release());
    if (held.empty()) return;
    const auto release = [held] {
        for (const int fd : held) (void)::close(fd);
    };
    try {
        std::thread(release).detach();
    } catch (const std::system_error&) {
        release();  // no thread to be had: the caller waits after all
    }
}

// Refuses a target that must not be replaced; true when the file exists.
bool CheckTarget(const Pending& p, struct stat& old) {
    if ((p.followLinks ? ::stat(p.target.c_str(), &old) : ::lstat(p.target.c_str(), &old)) != 0) {
        if (errno == ENOENT) return false;
        Fail("Cannot write file", p.path, errno);
    }
    if (S_ISDIR(old.st_mode)) Fail("Cannot create file", p.path, EISDIR);
    // A side file of ours is never reached through a link, nor taken over from another user.
    if (!p.followLinks && S_ISLNK(old.st_mode)) throw FileError("Cannot write file", p.path, "It is a symbolic link");
    if (!p.followLinks && old.st_uid != ::geteuid())
        throw FileError("Cannot write file", p.path, "It belongs to another user");
    // A device or a pipe named as the file would be replaced by a regular file.
    if (!S_ISREG(old.st_mode)) FailNotRegular("Cannot write file", p.path);
    // A file marked read-only, or one this user may not write, is not replaced: the rename below
    // would put the new content in place whatever the old file's permissions say.
    const int err = ::access(p.target.c_str(), W_OK) != 0 ? errno : (old.st_mode & 0222) == 0 ? EACCES : 0;
    if (err != 0) Fail("Cannot write file", p.path, err);
    return true;
}

// Creates and fills the temporary file, left open for Flush; false when the folder takes no new
// file although the existing file is writable (the caller then writes in place).
bool Stage(Pending& p, const Content& content, const std::string& id) {
    struct stat old {};
    p.existed = CheckTarget(p, old);
    p.oldSize = p.existed ? old.st_size : 0;
    const mode_t mode = p.existed ? (old.st_mode & 07777) : p.newMode;
    int err = FaultAt(FileFault::NoNewFile);
    const bool folderRefuses = err != 0;
    const std::string part = SideFileName(p.target, id + ".part");
    UniqueFd fd;
    if (err == 0 && (err = FaultAt(FileFault::Create)) == 0) {
        fd = UniqueFd(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd.Valid()) err = errno;
    }
    if (!fd.Valid()) {
        if (p.existed && (err == EACCES || err == EPERM || err == EROFS) && ::access(p.target.c_str(), W_OK) == 0 &&
            (folderRefuses || ::access(FolderOf(p.target).c_str(), W_OK) != 0))
            return false;
        Fail("Cannot create file", p.path, err);
    }
    p.part = part;
    if (p.existed) (void)::fchmod(fd.Get(), mode);  // the umask must not narrow the old permissions
    if (content.produce) {
        FileSink sink(fd.Get(), p.path);
        (*content.produce)(sink);
        sink.Finish();
    } else if (!WriteFileBytes(fd.Get(), content.bytes)) {
        Fail("Cannot write file", p.path, errno);
    }
    p.partFile = std::move(fd);
    return true;
}

// Puts every temporary file on the disk. Each was told to go to the disk as it was written; the
// flushes run side by side, so that the file system can serve them with one commit instead of
// one after the other.
void Flush(std::vector<Pending>& files) {
    std::vector<int> errors(files.size(), 0);
    const auto flush = [&](std::size_t i) {
        if (::fsync(files[i].partFile.Get()) != 0) errors[i] = errno;
    };
    std::vector<std::thread> others;
    try {
        for (std::size_t i = 0; i + 1 < files.size(); ++i) others.emplace_back(flush, i);
    } catch (const std::system_error&) {
        // no thread to be had: the rest are flushed here
    }
    for (std::size_t i = others.size(); i < files.size(); ++i) flush(i);
    for (std::thread& t : others) t.join();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (errors[i] != 0) Fail("Cannot write file", files[i].path, errors[i]);
        if (const int err = files[i].partFile.Close()) Fail("Cannot write file", files[i].path, err);
    }
}

// Undoes a replacement that failed midway: the write stops going forward, files already put in
// place get their old content back (or go, when they are new), and every temporary name goes.
// The order keeps what a kill during the undo leaves readable for FinishInterruptedWrites.
void RollBack(std::vector<Pending>& files) {
    for (Pending& p : files)
        if (!p.fresh.empty() && ::rename(p.fresh.c_str(), p.part.c_str()) == 0) p.fresh.clear();
    for (Pending& p : files) {
        if (!p.replaced) continue;
        if (!p.backup.empty()) {
            if (::rename(p.backup.c_str(), p.target.c_str()) == 0) p.backup.clear();
        } else if (!p.existed) {
            (void)::unlink(p.target.c_str());
        }
    }
    for (Pending& p : files)
        for (const std::string* name : {&p.fresh, &p.part})
            if (!name->empty()) (void)::unlink(name->c_str());
    for (Pending& p : files)
        if (!p.backup.empty()) (void)::unlink(p.backup.c_str());
}

// A file rewritten where it stands, with its old bytes kept to put back.
struct InPlace {
    const Pending* file = nullptr;
    UniqueFd fd;
    std::string oldBytes;
    bool reserved = false;  // grown to the new size
    bool touched = false;   // its first bytes may have changed
};

// Makes room for the new content before any old byte changes: the file grows to the new size
// with its old bytes as they are (a full disk refuses here, not halfway through the rewrite).
int Reserve(InPlace& f, std::size_t newSize) {
    if (const int err = FaultAt(FileFault::Reserve)) return err;
    const off_t oldSize = static_cast<off_t>(f.oldBytes.size());
    if (static_cast<off_t>(newSize) <= oldSize) return 0;
    f.reserved = true;
    int err = ::fallocate(f.fd.Get(), 0, 0, static_cast<off_t>(newSize)) == 0 ? 0 : errno;
    if (err == EOPNOTSUPP || err == ENOSYS) {
        // A file system without fallocate: blanks are written past the old end instead.
        const std::string zeros(std::min<std::size_t>(newSize - f.oldBytes.size(), std::size_t(1) << 20), '\0');
        err = 0;
        for (off_t at = oldSize; err == 0 && at < static_cast<off_t>(newSize);) {
            const std::size_t n = std::min(zeros.size(), newSize - static_cast<std::size_t>(at));
            const ssize_t done = ::pwrite(f.fd.Get(), zeros.data(), n, at);
            if (done < 0 && errno != EINTR) err = errno;
            if (done > 0) at += done;
        }
    }
    if (err == 0 && ::fsync(f.fd.Get()) != 0) err = errno;
    return err;
}

// Gives a file rewritten in place its old bytes back.
void Restore(InPlace& f) {
    if (f.touched && ::lseek(f.fd.Get(), 0, SEEK_SET) == 0) {
        std::string_view rest = f.oldBytes;
        for (off_t at = 0; !rest.empty();) {
            const ssize_t n = ::pwrite(f.fd.Get(), rest.data(), rest.size(), at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
            at += n;
        }
    }
    if (f.touched || f.reserved) {
        (void)::ftruncate(f.fd.Get(), static_cast<off_t>(f.oldBytes.size()));
        (void)::fsync(f.fd.Get());
    }
}

// A folder that takes no new file: the files are rewritten where they stand, all or none.
void WriteInPlace(const std::vector<Pending>& files, const std::vector<std::string_view>& contents) {
    std::vector<InPlace> open(files.size());
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            InPlace& f = open[i];
            f.file = &files[i];
            if (const int err = FaultAt(FileFault::Create)) Fail("Cannot create file", f.file->path, err);
            f.fd = UniqueFd(::open(f.file->target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
            if (!f.fd.Valid()) Fail("Cannot create file", f.file->path, errno);
            f.oldBytes = ReadWholeFile(f.file->target);
            if (const int err = Reserve(f, contents[i].size())) Fail("Cannot write file", f.file->path, err);
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            InPlace& f = open[i];
            const std::string_view bytes = contents[i];
            f.touched = true;
            if (::lseek(f.fd.Get(), 0, SEEK_SET) != 0 || !WriteFileBytes(f.fd.Get(), bytes) ||
                ::ftruncate(f.fd.Get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(f.fd.Get()) != 0)
                Fail("Cannot write file", f.file->path, errno);
        }
        for (InPlace& f : open)
            if (const int err = f.fd.Close()) Fail("Cannot write file", f.file->path, err);
    } catch (...) {
        for (InPlace& f : open)
            if (f.fd.Valid()) Restore(f);
        throw;
    }
}

void PutInPlace(Pending& p, const std::string& from) {
    if (const int err = FaultAt(FileFault::Rename)) Fail("Cannot write file", p.path, err);
    if (::rename(from.c_str(), p.target.c_str()) != 0) Fail("Cannot write file", p.path, errno);
    p.replaced = true;
}

bool Exists(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    off_t unknown = -1;  // no disk hints: a pipe or terminal has no offset to hint at
    return PutBytes(fd, bytes, unknown);
}

FileFaultSeam* SetFileFaultSeam(FileFaultSeam* seam) { return g_seam.exchange(seam); }

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

namespace {

// Follows the links on the last part of the path; with refuseForeign, a link that belongs to
// neither this user nor root is refused, as the kernel refuses one in a sticky folder: another
// user who may put files into a shared folder must not choose the file a write replaces.
std::string FollowLinks(const std::string& path, bool refuseForeign) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        if (refuseForeign && st.st_uid != ::geteuid() && st.st_uid != 0)
            throw FileError(
                "Cannot write file", path,
                "It is a symbolic link of another user (" + std::to_string(st.st_uid) + "), which is not followed");
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return current;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is read from the folder the link is in.
        current = link.front() == '/' || current.find('/') == std::string::npos ? link : FolderOf(current) + "/" + link;
    }
    return current;  // a loop of links: the open or the rename gives the error
}

}  // namespace

std::string ResolvedPath(const std::string& path) { return FollowLinks(path, false); }

std::string WritablePath(const std::string& path) { return FollowLinks(path, true); }

FileReader::FileReader(const std::string& path) : path_(path) {
    // O_NONBLOCK: opening a pipe chosen by mistake must not wait for a writer.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) Fail("Cannot open file", path, errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Fail("Cannot open file", path, errno);
    if (S_ISDIR(st.st_mode)) Fail("Cannot open file", path, EISDIR);
    // Devices and pipes never end or never answer: only regular files are read.
    if (!S_ISREG(st.st_mode)) FailNotRegular("Cannot open file", path);
    size_ = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    fd_ = fd.Release();
}

FileReader::~FileReader() { UniqueFd owner(fd_); }

std::size_t FileReader::Read(char* buf, std::size_t max) {
    for (;;) {
        const ssize_t n = ::read(fd_, buf, max);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail("Cannot read file", path_, errno);
    }
}

std::size_t FileReader::Read(std::string& buf, std::size_t max) {
    const std::size_t old = buf.size();
    buf.resize(old + max);
    std::size_t n = 0;
    try {
        n = Read(buf.data() + old, max);
    } catch (...) {
        buf.resize(old);
        throw;
    }
    buf.resize(old + n);
    return n;
}

std::size_t FileReader::ReadAt(char* buf, std::size_t max, std::size_t offset) {
    for (;;) {
        const ssize_t n = ::pread(fd_, buf, max, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail("Cannot read file", path_, errno);
    }
}

namespace {

// A large file read by several threads at once, each its own slice (copying from the page cache
// is most of the work): false when a slice came short (the file shrank), and data is as before.
void Lengthen(std::string& data, std::size_t size) { data.resize(size); }
void Lengthen(TextPool& data, std::size_t size) { data.resize_for_overwrite(size); }

void MakeRoom(std::string& data, std::size_t size) {
    data.reserve(size);
    AdviseHugePages(data.data(), data.capacity());
}
// The pool a catalog is read into lives only until its rows are sorted out of it, and is given
// back as they are: in small pages, which the readers fault in at once, rather than huge pages
// that the system may first have to make room for (compacting memory while the read waits).
void MakeRoom(TextPool& data, std::size_t size) {
    data.reserve_lazily(size);
    data.resize_unbacked(data.size());
}

template <class Buffer>
bool ReadInParts(FileReader& file, Buffer& data) {
    constexpr std::size_t BytesPerPart = std::size_t(4) << 20;
    const std::size_t size = file.Size();
    const std::size_t parts = std::min(size / BytesPerPart, BulkThreads());
    if (parts < 2) return false;
    Lengthen(data, size);
    std::atomic<bool> whole{true};
    PartsInBackground readers;
    readers.Start(parts, [&](std::size_t p) {
        std::size_t at = size * p / parts;
        const std::size_t end = size * (p + 1) / parts;
        while (at < end) {
            const std::size_t n = file.ReadAt(data.data() + at, end - at, at);
            if (n == 0) {
                whole = false;
                return;
            }
            at += n;
        }
    });
    readers.Wait();
    if (!whole) data.clear();
    return whole;
}

template <class Buffer>
Buffer ReadWhole(const std::string& path) {
    FileReader file(path);
    Buffer data;
    if (file.Size() > 0) MakeRoom(data, file.Size());
    std::string more(1 << 16, '\0');
    if (ReadInParts(file, data)) {
        // Read on from behind the slices, should the file have grown since it was opened.
        for (std::size_t n; (n = file.ReadAt(more.data(), more.size(), data.size())) > 0;)
            data.append(std::string_view(more.data(), n));
        return data;
    }
    // Slices small enough to stay in the cache between being cleared and being filled.
    constexpr std::size_t Slice = std::size_t(1) << 20;
    while (data.size() < file.Size()) {
        const std::size_t old = data.size(), max = std::min(Slice, file.Size() - old);
        Lengthen(data, old + max);
        std::size_t n = 0;
        try {
            n = file.Read(data.data() + old, max);
        } catch (...) {
            Lengthen(data, old);
            throw;
        }
        Lengthen(data, old + n);
        if (n == 0) break;
    }
    // The file may have grown since it was opened: read on to its end.
    for (std::size_t n; (n = file.Read(more.data(), more.size())) > 0;) data.append(std::string_view(more.data(), n));
    return data;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) { return ReadWhole<std::string>(path); }

TextPool ReadWholeFileIntoPool(const std::string& path) {
    TextPool bytes = ReadWhole<TextPool>(path);
    // Read in small pages; where the bytes stay as the list's own, the system may join them
    // into huge pages later, in the background.
    bytes.PreferHugePages();
    return bytes;
}

namespace {

void WriteAtomic(const std::vector<std::pair<std::string, Content>>& files, unsigned newFileMode,
                 bool followLinks = true) {
    IgnoreFileSizeSignal();
    std::vector<Pending> pending(files.size());
    std::vector<std::string> targets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        pending[i].path = files[i].first;
        pending[i].followLinks = followLinks;
        pending[i].target = followLinks ? WritablePath(files[i].first) : files[i].first;
        pending[i].newMode = static_cast<mode_t>(newFileMode & 07777);
        targets.push_back(pending[i].target);
    }
    // What killed writes of these files left behind goes first.
    (void)FinishInterruptedWrites(targets);
    const std::string id = NewWriteId();
    try {
        bool inPlace = false;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!Stage(pending[i], files[i].second, id)) inPlace = true;
        if (inPlace) {
            for (Pending& p : pending) (void)p.partFile.Close();
            RollBack(pending);
            std::vector<std::string> made(files.size());
            std::vector<std::string_view> contents;
            for (std::size_t i = 0; i < files.size(); ++i) contents.push_back(files[i].second.Whole(made[i]));
            WriteInPlace(pending, contents);
            return;
        }
        Flush(pending);
        if (pending.size() == 1) {
            HoldOldFile(pending[0]);
            PutInPlace(pending[0], pending[0].part);
            pending[0].part.clear();
            SyncFolder(pending[0].target);
            ReleaseOldFiles(pending);
            return;
        }
        // Keep each old file under a second name until every new file is in place.
        for (Pending& p : pending) {
            if (!p.existed) continue;
            p.backup = SideFileName(p.target, id + ".old");
            if (::link(p.target.c_str(), p.backup.c_str()) != 0) p.backup.clear();
        }
        Pending& last = pending.back();
        if (const int err = FaultAt(FileFault::Commit)) Fail("Cannot write file", last.path, err);
        const std::string fresh = SideFileName(last.target, id + ".new");
        if (::rename(last.part.c_str(), fresh.c_str()) != 0) Fail("Cannot write file", last.path, errno);
        last.fresh = fresh;
        last.part = SideFileName(last.target, id + ".part");
        SyncFolders(pending);
        for (Pending& p : pending) {
            HoldOldFile(p);
            std::string& from = p.fresh.empty() ? p.part : p.fresh;
            PutInPlace(p, from);
            from.clear();
            if (&p == &last) p.part.clear();
        }
    } catch (...) {
        RollBack(pending);
        throw;
    }
    SyncFolders(pending);
    for (const Pending& p : pending)
        if (!p.backup.empty()) (void)::unlink(p.backup.c_str());
    ReleaseOldFiles(pending);
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned newFileMode) {
    WriteAtomic({{path, Content{bytes}}}, newFileMode);
}

void WriteSideFileAtomic(const std::string& path, std::string_view bytes, unsigned newFileMode) {
    WriteAtomic({{path, Content{bytes}}}, newFileMode, false);
}

void WriteFileAtomicFrom(const std::string& path, const std::function<void(ByteSink&)>& produce, unsigned newFileMode) {
    WriteAtomic({{path, Content{{}, &produce}}}, newFileMode);
}

void WriteFilesAtomicFrom(const std::vector<FileContent>& files, unsigned newFileMode) {
    std::vector<std::pair<std::string, Content>> contents;
    contents.reserve(files.size());
    for (const FileContent& f : files) contents.push_back({f.path, Content{f.bytes, f.produce ? &f.produce : nullptr}});
    WriteAtomic(contents, newFileMode);
}

void WriteFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files, unsigned newFileMode) {
    std::vector<std::pair<std::string, Content>> contents;
    contents.reserve(files.size());
    for (const auto& [path, bytes] : files) contents.push_back({path, Content{bytes}});
    WriteAtomic(contents, newFileMode);
}

InterruptedWrite FinishInterruptedWrites(const std::vector<std::string>& paths) {
    // The leftovers of each dead write, by the write they belong to and the file they were for.
    std::map<std::string, std::map<std::size_t, std::map<std::string, std::string>>> writes;
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (const WriteLeftover& l : WriteLeftovers(ResolvedPath(paths[i])))
            if (!WriterRuns(l)) writes[l.id][i][l.stage] = l.path;
    InterruptedWrite result = InterruptedWrite::None;
    for (auto& [id, byFile] : writes) {
        bool forward = false, undo = false;
        for (auto& [file, stages] : byFile) {
            forward = forward || stages.count("new") > 0;
            undo = undo || stages.count("part") > 0;
        }
        InterruptedWrite done = InterruptedWrite::Cleaned;
        for (auto& [file, stages] : byFile) {
            const std::string target = ResolvedPath(paths[file]);
            if (forward) {
                for (const char* stage : {"part", "new"})
                    if (stages.count(stage) && ::rename(stages[stage].c_str(), target.c_str()) == 0) {
                        stages.erase(stage);
                        done = InterruptedWrite::Completed;
                    }
            } else if (undo && stages.count("old")) {
                struct stat inPlace {
                }, old{};
                if (Exists(stages["old"], old) && (!Exists(target, inPlace) || !SameFile(inPlace, old)) &&
                    ::rename(stages["old"].c_str(), target.c_str()) == 0) {
                    stages.erase("old");
                    done = InterruptedWrite::RolledBack;
                }
            }
        }
        for (auto& [file, stages] : byFile) {
            for (const char* stage : {"part", "new", "old"})
                if (stages.count(stage)) (void)::unlink(stages[stage].c_str());
            SyncFolder(ResolvedPath(paths[file]));
        }
        if (done != InterruptedWrite::Cleaned || result == InterruptedWrite::None) result = done;
    }
    return result;
}

}  // namespace fylo
