// Whole-file reading and crash-safe file replacement, with the errors the user is shown, and a
// fault switch that lets tests make any step of a write fail.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fylo {

// An error while a file is read or written; what() is the text shown to the user (it names the
// file and the system's reason).
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool FileExists(const std::string& path);
// The whole content of a regular file. Throws FileError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
// Replaces the file with the bytes: they are written to a temporary file in the same folder,
// flushed to disk and renamed over the old file, which keeps its permissions. If anything fails,
// the old file is untouched, the temporary file is removed and FileError is thrown. Where the
// folder allows no new file but the file itself is writable, the file is rewritten in place. A
// file without write permission (for root too: no write bit at all) is refused, never replaced.
void WriteFileAtomic(const std::string& path, std::string_view bytes);
// Replaces several files as one: every new content is written to its temporary file first, then
// the files are put in place in order. If any step fails, every file keeps its old content.
void WriteFilesAtomic(const std::vector<std::pair<std::string, std::string_view>>& files);

// Test hook: writes fail at this step with this error number, until cleared; the first `skip`
// times the step is taken still succeed (so the second file of a save can be made to fail).
enum class FileFault { Create, Write, Rename };
void SetFileFault(std::optional<FileFault> fault, int errorNumber = 28 /* ENOSPC */, int skip = 0);

}  // namespace fylo
