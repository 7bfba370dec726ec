// Line files, the format of catalog and group files: reading with every line-end rule (CR LF,
// lone CR, lone LF, byte 26 ends the text, 255-byte lines) and writing with CR LF after each line.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/memhint.h"
#include "core/sortedlist.h"

namespace fylo {

inline constexpr char EndOfFileMark = 26;

// Splits the bytes into lines without copying them: the batch takes the bytes as its pool and
// refers to each line inside it. A line ends at CR LF, a lone CR or a lone LF; a byte 26 ends
// the text; a last line without a line end counts; bytes of a line after the 255th are dropped;
// empty lines are kept. An empty text has no lines.
TextBatch ParseLines(std::string bytes);

// The number of lines ParseLines finds in a file, read in small pieces (for a report when the
// whole file does not fit in memory). 0 when the file cannot be read.
std::size_t CountLines(const std::string& path);

// Reads a whole line file. Throws FileError (naming the file and the system's reason).
TextBatch ReadLineFile(const std::string& path);

// The bytes of a line file holding the texts in order, each followed by CR LF.
template <class List>
std::string FormatLines(const List& lines) {
    std::size_t total = 0;
    for (std::string_view line : lines) total += line.size() + 2;
    std::string out;
    out.reserve(total);
    AdviseHugePages(out.data(), out.capacity());
    out.resize(total);
    char* p = out.data();
    std::size_t i = 0;
    for (std::string_view line : lines) {
        if constexpr (requires { lines.Prefetch(i); }) lines.Prefetch(i + PrefetchAhead);
        ++i;
        p = std::copy(line.begin(), line.end(), p);
        *p++ = '\r';
        *p++ = '\n';
    }
    return out;
}

// Replaces the file with the texts, each followed by CR LF (temporary file, then rename). Throws
// FileError; the old file is then left as it was.
void WriteLineFile(const std::string& path, const SortedTextList& lines);
void WriteLineFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace fylo

namespace fylo {

// False when the bytes hold a NUL byte or a line longer than 255 bytes before the end-of-file
// mark: loading such a file cuts it, so writing the loaded lines back would change it.
bool LooksLikeLineFile(std::string_view bytes);

}  // namespace fylo
