// Line files: one pass over the bytes to find the lines, one buffer and one atomic replace to
// write them.
#include "core/linefile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/fileio.h"
#include "core/text.h"

namespace fylo {

TextBatch ParseLines(std::string bytes) {
    // The text ends at the first end-of-file mark.
    const std::size_t size = std::min(bytes.size(), bytes.find(EndOfFileMark));
    // The batch takes over the bytes; its lines point into them.
    TextBatch batch(std::move(bytes));
    const char* const base = batch.PoolData();
    // As many references as line ends of the more frequent kind: exact for files with one kind
    // of line end (CR LF counts once), so the references are never moved while they grow.
    const auto ends = [&](char c) { return static_cast<std::size_t>(std::count(base, base + size, c)); };
    batch.Reserve(std::max(ends('\r'), ends('\n')) + 1);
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
        batch.AddRef(pos, std::min(end - pos, MaxTextLength));
        pos = end;
        if (pos < size) pos += (base[pos] == '\r' && pos + 1 < size && base[pos + 1] == '\n') ? 2 : 1;
    }
    batch.ShrinkToFit();
    return batch;
}

std::size_t CountLines(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::size_t lines = 0;
    bool inLine = false, afterCr = false;
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (c == EndOfFileMark) {
                std::fclose(f);
                return lines + (inLine ? 1 : 0);
            }
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                ++lines;
                inLine = false;
            } else {
                inLine = true;
            }
        }
    }
    std::fclose(f);
    return lines + (inLine ? 1 : 0);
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
