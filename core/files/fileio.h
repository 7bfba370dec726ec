// Whole-file reading and crash-safe file replacement, with the errors the user is shown, and a
// seam through which tests make any step of a write fail.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/rows/textpool.h"

namespace fylo {

// An error while a file is read or written; what() is the text shown to the user (it names the
// file and the system's reason). Path() and Detail() give the two apart, for a front end that
// names the file in its own way; both are empty for an error that names no single file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // what() reads: action "path". reason
    FileError(const std::string& action, const std::string& path, const std::string& reason)
        : std::runtime_error(action + " \"" + path + "\". " + reason), path_(path), detail_(action + ": " + reason) {}
    const std::string& Path() const { return path_; }
    // The error without the file name: "action: reason".
    const std::string& Detail() const { return detail_; }

private:
    std::string path_;
    std::string detail_;
};

bool FileExists(const std::string& path);
// Writes all bytes to an open descriptor (standard output, a pipe: it may take them in parts),
// going on when a signal interrupts it; false with errno set when they could not all go out.
bool WriteAll(int fd, std::string_view bytes);
// The whole content of a regular file. Throws FileError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
// The same, read straight into a text pool (for a batch of its lines).
TextPool ReadWholeFileIntoPool(const std::string& path);
// The file a path names once every symbolic link on its last part is followed (the path itself
// when it is no link, or when the link points at nothing yet).
std::string ResolvedPath(const std::string& path);
// The same for a file about to be written: a link that belongs to another user than this one
// or root is refused with FileError (in a shared folder, another user chose where it points).
std::string WritablePath(const std::string& path);

// A regular file read from its start to its end a piece at a time, for a walk that need not
// hold the whole file. A folder, a pipe or a device is refused, as by ReadWholeFile.
class FileReader {
public:
    // Throws FileError when the file cannot be opened or is not a regular file.
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size when it was opened.
    std::size_t Size() const { return size_; }
    // Reads up to max bytes into the buffer and returns how many; 0 at the end of the file.
    // Throws FileError.
    std::size_t Read(char* buf, std::size_t max);
    // The same, appended to a string.
    std::size_t Read(std::string& buf, std::size_t max);
    // Reads up to max bytes from the offset on, without moving the place Read reads from; any
    // thread may call it. Throws FileError.
    std::size_t ReadAt(char* buf, std::size_t max, std::size_t offset);

private:
    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};
// Replaces the file with the bytes: they are written to a temporary file in the same folder,
// flushed to disk and renamed over the old file, which keeps its permissions. If anything fails,
// the old file is untouched, the temporary file is removed and FileError is thrown. A symbolic
// link stays: the file it points to is replaced, when the link is this user's or root's (else
// FileError, see WritablePath). Only regular files are replaced; a file
// without write permission (for root too: no write bit at all) is refused. Where the folder
// allows no new file but the file itself is writable, the file is rewritten in place: the space
// for the new content is reserved first, and if the write fails the old bytes are put back.
// A file that does not exist yet is made with newFileMode (less the umask).
void WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned newFileMode = 0666);

// WriteFileAtomic for a file the program keeps beside another (a recovery copy): a symbolic
// link, or a file of another user, in its place is refused with FileError, never followed.
void WriteSideFileAtomic(const std::string& path, std::string_view bytes, unsigned newFileMode = 0600);

// Where the content of a file is put a piece at a time, in order.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws FileError when the bytes cannot be written.
    virtual void Write(std::string_view bytes) = 0;
};
// WriteFileAtomic for content made while it is written: produce puts the bytes into the sink
// in order, and they go to the disk as they come (a large file need not be held whole). Every
// guarantee of WriteFileAtomic holds; if produce throws, the old file is untouched and nothing
// is left beside it. Where the file must be rewritten in place, the content is made first.
void WriteFileAtomicFrom(const std::string& path, const std::function<void(ByteSink&)>& produce,
                         unsigned newFileMode = 0666);
// Replaces several files as one: every new content is written to its temporary file first, then
// the files are put in place in order. If any step fails, every file keeps its old content; if
// the program is killed midway, FinishInterruptedWrites brings them to one state later.
void WriteFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files, unsigned newFileMode = 0666);
// One file of WriteFilesAtomicFrom: its bytes, or the producer that makes them while they are
// written (as for WriteFileAtomicFrom).
struct FileContent {
    std::string path;
    std::string_view bytes;
    std::function<void(ByteSink&)> produce;  // when set, bytes are not used
};
// WriteFilesAtomic for files whose content may be made while it is written; the same
// guarantees, and a producer that throws leaves every file as it was.
void WriteFilesAtomicFrom(const std::vector<FileContent>& files, unsigned newFileMode = 0666);

// What FinishInterruptedWrites found of a write that never ended (a killed program).
enum class InterruptedWrite {
    None,        // nothing
    Cleaned,     // only temporary files, removed; the files were as before the write
    Completed,   // the write had put everything in place but one step: finished, all files new
    RolledBack,  // the write had begun to put files in place: undone, all files as before
};
// Finds the temporary files that writes of these files (given together, as to WriteFilesAtomic)
// left when their process died, brings the files to one state and removes the leftovers.
// Temporary files of a process that still runs are left alone.
InterruptedWrite FinishInterruptedWrites(const std::vector<std::string>& paths);

// The steps of a write that a test can make fail, in the order a write takes them.
enum class FileFault {
    NoNewFile,  // the folder takes no new file (the temporary file cannot be created there)
    Create,     // creating a file
    Reserve,    // reserving the space of a file rewritten in place
    Write,      // writing the bytes (the fault strikes after half of them)
    Commit,     // the step after which a write of several files goes on to the end
    Rename,     // putting one file in place
};
// Test seam: a write asks it before each step. The program installs none.
class FileFaultSeam {
public:
    virtual ~FileFaultSeam() = default;
    // The error number the step fails with, or 0 when it goes ahead.
    virtual int ErrorAt(FileFault step) = 0;
};
// Installs the seam (nullptr: none) and returns the one it replaces.
FileFaultSeam* SetFileFaultSeam(FileFaultSeam* seam);

}  // namespace fylo
