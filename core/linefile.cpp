// Line files: one pass over the bytes to find the lines, one buffer and one atomic replace to
// write them.
#include "core/linefile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/fileio.h"
#include "core/text.h"

namespace fylo {

TextBatch ParseLines(std::string bytes) {
    // The text ends at the first end-of-file mark.
    const std::size_t size = std::min(bytes.size(), bytes.find(EndOfFileMark));
    const char* const base = bytes.data();
    std::vector<std::uint64_t> lines;
    lines.reserve(size / 30 + 16);  // rows of catalogs take 18 or 39 bytes
    AdviseHugePages(lines.data(), lines.capacity() * sizeof(std::uint64_t));
    // The next CR and the next LF at or after pos, each searched again only once passed, so a
    // file with one kind of line end is still scanned once.
    auto find = [&](char c, std::size_t from) {
        const void* hit = std::memchr(base + from, c, size - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : size;
    };
    std::size_t nextCr = find('\r', 0), nextLf = find('\n', 0), pos = 0;
    while (pos < size) {
        if (nextCr < pos) nextCr = find('\r', pos);
        if (nextLf < pos) nextLf = find('\n', pos);
        const std::size_t end = std::min(nextCr, nextLf);
        lines.push_back(TextBatch::Pack(pos, std::min(end - pos, MaxTextLength)));
        pos = end;
        if (pos < size) pos += (base[pos] == '\r' && pos + 1 < size && base[pos + 1] == '\n') ? 2 : 1;
    }
    // The batch takes over the bytes; its lines point into them.
    TextBatch batch(std::move(bytes));
    batch.Reserve(lines.size());
    for (const std::uint64_t ref : lines) batch.AddRef(static_cast<std::size_t>(ref >> 8), ref & 0xFF);
    return batch;
}

TextBatch ReadLineFile(const std::string& path) { return ParseLines(ReadWholeFile(path)); }

void WriteLineFile(const std::string& path, const SortedTextList& lines) { WriteFileAtomic(path, FormatLines(lines)); }

void WriteLineFile(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomic(path, FormatLines(lines));
}

}  // namespace fylo

namespace fylo {

bool LooksLikeLineFile(std::string_view bytes) {
    bytes = bytes.substr(0, std::min(bytes.size(), bytes.find(EndOfFileMark)));
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) return false;
    // Lines end at LF, CR or both; a stretch between two LFs longer than a line is looked at
    // byte by byte.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const void* hit = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        const std::size_t end =
            hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : bytes.size();
        if (end - pos > MaxTextLength) {
            std::size_t run = 0;
            for (std::size_t i = pos; i < end; ++i) {
                run = bytes[i] == '\r' ? 0 : run + 1;
                if (run > MaxTextLength) return false;
            }
        }
        pos = end + 1;
    }
    return true;
}

}  // namespace fylo
