// Line files, the format of catalog and group files: reading with every line-end rule (CR LF,
// lone CR, lone LF, byte 26 ends the text, 255-byte lines) and writing with CR LF after each line.
#pragma once

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/fileio.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"

namespace fylo {

inline constexpr char EndOfFileMark = 26;

// Splits the bytes into lines without copying them: the batch takes the bytes as its pool and
// refers to each line inside it. A line ends at CR LF, a lone CR or a lone LF; a byte 26 ends
// the text; a last line without a line end counts; bytes of a line after the 255th are dropped;
// empty lines are kept. An empty text has no lines.
TextBatch ParseLines(TextPool bytes);
// The same, and whether the bytes look like a line file (LooksLikeLineFile), found in the same
// pass over them.
TextBatch ParseLines(TextPool bytes, bool& looksLikeLineFile);

// The number of lines ParseLines finds in a file, read in small pieces (for a report when the
// whole file does not fit in memory). 0 when the file cannot be read.
std::size_t CountLines(const std::string& path);

// Reads a whole line file. Throws FileError (naming the file and the system's reason).
TextBatch ReadLineFile(const std::string& path);

// Reads a line file and keeps only the lines that pass the test, in file order: the lines of
// ReadLineFile less the others, without holding the whole file. The test runs on several
// threads at once.
template <class Keep>
TextBatch ReadLineFileWhere(const std::string& path, const Keep& keep);

// ---- the line rules on their own, for the functions above ----

// The part of a line file's bytes that holds lines: up to the first end-of-file mark.
inline std::string_view LineFileText(std::string_view bytes) { return bytes.substr(0, bytes.find(EndOfFileMark)); }
// Calls each(offset, length) for every line that begins in [from, to) of the text (from being a
// line start), in order; the last of them may end behind to. The one place of the line rules.
template <class Each>
void ForEachLine(std::string_view text, std::size_t from, std::size_t to, Each&& each);

// The first CR or LF at or after pos, or size: eight bytes at a time (catalog rows are short,
// so one pass for both beats a search for each).
inline std::size_t NextLineEnd(const char* base, std::size_t pos, std::size_t size) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
    constexpr std::uint64_t Cr = Ones * '\r', Lf = Ones * '\n';
    for (; pos + 8 <= size; pos += 8) {
        std::uint64_t w;
        std::memcpy(&w, base + pos, 8);
        const std::uint64_t a = w ^ Cr, b = w ^ Lf;
        // The lowest marked byte is always a CR or LF (only bytes above one can be marked falsely).
        const std::uint64_t hits = (((a - Ones) & ~a) | ((b - Ones) & ~b)) & Highs;
        if (hits != 0) return pos + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
    while (pos < size && base[pos] != '\r' && base[pos] != '\n') ++pos;
    return pos;
}

// ForEachLine with each line's whole length, which may be more than a text holds.
template <class Each>
void ForEachWholeLine(std::string_view text, std::size_t from, std::size_t to, Each&& each) {
    const char* const base = text.data();
    const std::size_t size = text.size();
    for (std::size_t pos = from; pos < to;) {
        const std::size_t end = NextLineEnd(base, pos, size);
        each(pos, end - pos);
        pos = end;
        if (pos < size) pos += (base[pos] == '\r' && pos + 1 < size && base[pos + 1] == '\n') ? 2 : 1;
    }
}

template <class Each>
void ForEachLine(std::string_view text, std::size_t from, std::size_t to, Each&& each) {
    ForEachWholeLine(text, from, to,
                     [&](std::size_t offset, std::size_t length) { each(offset, std::min(length, MaxTextLength)); });
}

// A buffer of whole lines of a file, filled by LineFilePieces.
class LinePiece {
public:
    std::string_view Text() const { return {data_.get(), size_}; }

private:
    friend class LineFilePieces;
    std::unique_ptr<char[]> data_;  // not cleared before it is filled: it is used again
    std::size_t size_ = 0, capacity_ = 0;
};

// A line file read a piece at a time, each piece whole lines (the last one the rest of the
// text up to the end-of-file mark), so that each piece can be split into lines on its own and
// the pieces' lines, one after the other, are the file's.
class LineFilePieces {
public:
    explicit LineFilePieces(const std::string& path) : file_(path) {}
    std::size_t FileSize() const { return file_.Size(); }
    // Replaces the piece with the next lines, about pieceSize bytes of them (more when one line
    // is longer); false when the text has no more. Throws FileError.
    bool Next(LinePiece& piece, std::size_t pieceSize);

private:
    FileReader file_;
    std::string carry_;  // the start of a line that the last piece did not end
    bool ended_ = false;
};

// The pieces of a file on their way from the thread that reads them to the threads that split
// them: a fixed number of buffers, each either free, waiting to be split or being split.
class LinePieceQueue {
public:
    explicit LinePieceQueue(std::size_t buffers) : pieces_(buffers) {
        for (LinePiece& p : pieces_) free_.push_back(&p);
    }
    // A buffer to fill; waits until one is free. Null once a splitter gave up.
    LinePiece* Free();
    // A filled buffer for the splitters, with where its result goes.
    void Push(LinePiece* piece, TextBatch* result);
    // The next filled buffer and its result; false once the queue is closed and empty.
    bool Pop(LinePiece*& piece, TextBatch*& result);
    // A buffer split, free to be filled again.
    void Release(LinePiece* piece);
    // No more pieces come: Pop gives false once the rest is taken.
    void Close();
    // A splitter failed: no more pieces are read or split.
    void GiveUp();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<LinePiece> pieces_;
    std::vector<LinePiece*> free_;
    std::deque<std::pair<LinePiece*, TextBatch*>> filled_;
    bool closed_ = false;
    bool givenUp_ = false;
};

template <class Keep>
TextBatch ReadLineFileWhere(const std::string& path, const Keep& keep) {
    // This thread reads the file a piece at a time into a few buffers used again and again;
    // other threads split each piece and test its lines, each piece's result kept apart, in the
    // order of the pieces. The whole file is never held, and no thread waits for another but
    // for a free buffer or a piece to split.
    constexpr std::size_t PieceSize = std::size_t(256) << 10;
    LineFilePieces file(path);
    const std::size_t splitters = PartsFor(file.FileSize(), PieceSize);
    const auto split = [&](const LinePiece& piece, TextBatch& kept) {
        const std::string_view text = piece.Text();
        ForEachLine(text, 0, text.size(), [&](std::size_t offset, std::size_t length) {
            const std::string_view line = text.substr(offset, length);
            if (keep(line)) kept.Add(line);
        });
    };
    std::deque<TextBatch> results;  // grows at the back only: the splitters' results stay put
    if (splitters <= 1) {
        LinePiece piece;
        while (file.Next(piece, PieceSize)) split(piece, results.emplace_back());
    } else {
        LinePieceQueue queue(2 * splitters);
        PartsInBackground workers;
        workers.Start(splitters, [&](std::size_t) {
            LinePiece* piece = nullptr;
            TextBatch* kept = nullptr;
            while (queue.Pop(piece, kept)) {
                try {
                    split(*piece, *kept);
                } catch (...) {
                    queue.GiveUp();
                    throw;  // Wait below throws it again
                }
                queue.Release(piece);
            }
        });
        try {
            for (LinePiece* piece = queue.Free(); piece && file.Next(*piece, PieceSize); piece = queue.Free())
                queue.Push(piece, &results.emplace_back());
        } catch (...) {
            queue.Close();
            throw;  // the workers are joined as they go out of scope
        }
        queue.Close();
        workers.Wait();
    }
    TextBatch out;
    for (const TextBatch& kept : results)
        for (std::size_t i = 0; i < kept.Count(); ++i) out.Add(kept[i]);
    return out;
}

// The bytes of a line file holding the texts in order, each followed by CR LF.
template <class List>
TextPool FormatLines(const List& lines) {
    TextPool out;
    if constexpr (requires {
                      lines.Count();
                      lines.Prefetch(0);
                  }) {
        // A long list is laid out in parts on threads at once, each part where its bytes go. The
        // room is not cleared first: each part takes its own pages from the system as it writes
        // them, every byte written once.
        const std::size_t n = lines.Count(), parts = BulkParts(n);
        if (parts > 1) {
            std::vector<std::size_t> start(parts + 1, 0);
            RunParts(parts, [&](std::size_t p) {
                const std::size_t from = n * p / parts, to = n * (p + 1) / parts;
                std::size_t bytes = 2 * (to - from);
                for (std::size_t i = from; i < to; ++i) bytes += lines[i].size();
                start[p + 1] = bytes;
            });
            for (std::size_t p = 0; p < parts; ++p) start[p + 1] += start[p];
            out.reserve_lazily(start[parts]);
            out.resize_for_overwrite(start[parts]);
            BulkProgress progress;
            progress.total = n;
            ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
                char* at = out.data() + start[p];
                for (std::size_t i = from; i < to; ++i) {
                    if (i + PrefetchAhead < to) lines.Prefetch(i + PrefetchAhead);
                    const std::string_view line = lines[i];
                    at = std::copy(line.begin(), line.end(), at);
                    *at++ = '\r';
                    *at++ = '\n';
                }
                progress.Add(to - from);
            });
            return out;
        }
    }
    std::size_t total = 0;
    for (std::string_view line : lines) total += line.size() + 2;
    out.reserve(total);
    out.resize_for_overwrite(total);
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

// The same bytes as FormatLines, put into the sink a block at a time (a file written as its
// lines are laid out needs no copy of the whole file).
template <class List>
void PutLines(const List& lines, ByteSink& sink) {
    std::vector<char> block(std::size_t(1) << 20);
    std::size_t used = 0;
    std::size_t i = 0;
    for (std::string_view line : lines) {
        if constexpr (requires { lines.Prefetch(i); }) lines.Prefetch(i + PrefetchAhead);
        ++i;
        const std::size_t need = line.size() + 2;
        if (used + need > block.size()) {
            sink.Write(std::string_view(block.data(), used));
            used = 0;
            if (need > block.size()) block.resize(need);
        }
        char* p = std::copy(line.begin(), line.end(), block.data() + used);
        p[0] = '\r';
        p[1] = '\n';
        used += need;
    }
    sink.Write(std::string_view(block.data(), used));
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
