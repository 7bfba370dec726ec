// Line files: one pass over the bytes to find the lines, one buffer and one atomic replace to
// write them.
#include "core/files/linefile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "core/files/fileio.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// Where the text is cut into parts for threads of their own: behind LF bytes, where a line always
// begins, about a mebibyte apart at least. The parts are [from[p], from[p + 1]).
std::vector<std::size_t> CutBehindLineFeeds(std::string_view text) {
    constexpr std::size_t BytesPerPart = std::size_t(1) << 20;
    const std::size_t size = text.size();
    const std::size_t parts = std::clamp<std::size_t>(size / BytesPerPart, 1, BulkThreads());
    std::vector<std::size_t> from(parts + 1, size);
    from[0] = 0;
    for (std::size_t p = 1; p < parts; ++p) {
        const std::size_t lf = text.find('\n', std::max(from[p - 1], size * p / parts));
        from[p] = lf == std::string_view::npos ? size : lf + 1;
    }
    return from;
}

}  // namespace

TextBatch ParseLines(TextPool bytes) {
    bool fit = false;
    return ParseLines(std::move(bytes), fit);
}

namespace {

// The bytes of a word equal to c, each marked by its high bit (exactly: no other byte is marked).
inline std::uint64_t BytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t v = word ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ~(((v & Low7) + Low7) | v | Low7);
}

// How many lines begin in [from, to) of the text (from being a line start, to the text's size or
// just behind an LF): one per line end (a CR LF is one), and the last line of the text without
// one. Eight bytes at a time, without looking at the lines one by one.
std::size_t LinesIn(std::string_view text, std::size_t from, std::size_t to) {
    const char* const base = text.data();
    std::size_t ends = 0, pos = from;
    bool afterCr = false;  // the byte before pos is a CR (of this part)
    for (; pos + 8 <= to; pos += 8) {
        std::uint64_t w;
        std::memcpy(&w, base + pos, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        const std::uint64_t cr = BytesEqual(w, '\r');
        // An LF right behind a CR ends no line of its own; byte i is bits 8i..8i+7.
        std::uint64_t marks = cr | (BytesEqual(w, '\n') & ~(cr << 8) & ~(afterCr ? 0x80ull : 0));
        for (; marks != 0; marks &= marks - 1) ++ends;
        afterCr = (cr >> 63) != 0;
    }
    for (; pos < to; ++pos) {
        const char c = base[pos];
        if (c == '\r' || (c == '\n' && !afterCr)) ++ends;
        afterCr = c == '\r';
    }
    const bool unended = to == text.size() && to > from && base[to - 1] != '\r' && base[to - 1] != '\n';
    return ends + (unended ? 1 : 0);
}

}  // namespace

TextBatch ParseLines(TextPool bytes, bool& looksLikeLineFile) {
    const std::size_t size = LineFileText(bytes).size();
    // The batch takes over the bytes; its lines point into them.
    TextBatch batch(std::move(bytes));
    const std::string_view text(batch.PoolData(), size);
    // Each part is split on a thread of its own: its lines counted first, so that each knows
    // where its references go, then written. A line file has no NUL byte and no line longer
    // than a text.
    const std::vector<std::size_t> from = CutBehindLineFeeds(text);
    const std::size_t parts = from.size() - 1;
    std::vector<std::size_t> lines(parts + 1, 0);
    std::vector<char> fit(parts, 0);
    RunParts(parts, [&](std::size_t p) {
        lines[p + 1] = LinesIn(text, from[p], from[p + 1]);
        fit[p] = std::memchr(text.data() + from[p], '\0', from[p + 1] - from[p]) == nullptr;
    });
    for (std::size_t p = 0; p < parts; ++p) lines[p + 1] += lines[p];
    std::uint64_t* refs = batch.ResizeRefs(lines[parts]);
    RunParts(parts, [&](std::size_t p) {
        std::uint64_t* out = refs + lines[p];
        std::uint64_t* const last = refs + lines[p + 1];
        bool fits = fit[p] != 0;
        ForEachWholeLine(text, from[p], from[p + 1], [&](std::size_t offset, std::size_t length) {
            fits = fits && length <= MaxTextLength;
            if (out < last) *out++ = TextBatch::Pack(offset, std::min(length, MaxTextLength));
        });
        fit[p] = fits;
    });
    looksLikeLineFile = std::all_of(fit.begin(), fit.end(), [](char f) { return f != 0; });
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

namespace {

// Where the whole lines of a piece of text end: behind its last line end whose meaning is
// settled (a CR as the last byte may be the first half of CR LF); 0 when there is none.
std::size_t WholeLinesEnd(std::string_view text) {
    for (std::size_t e = text.size(); e-- > 0;) {
        if (text[e] == '\n') return e + 1;
        if (text[e] == '\r' && e + 1 < text.size()) return e + 1;
    }
    return 0;
}

}  // namespace

bool LineFilePieces::Next(LinePiece& piece, std::size_t pieceSize) {
    const auto room = [&](std::size_t bytes) {
        if (piece.capacity_ >= bytes) return;
        std::unique_ptr<char[]> data(new char[bytes]);
        std::copy(piece.data_.get(), piece.data_.get() + piece.size_, data.get());
        piece.data_ = std::move(data);
        piece.capacity_ = bytes;
    };
    // Room for the carried start of a line and a piece, so that a buffer used again is not
    // allocated again; a line longer than that makes it grow.
    room(std::max(2 * pieceSize, carry_.size() + pieceSize));
    std::copy(carry_.begin(), carry_.end(), piece.data_.get());
    piece.size_ = carry_.size();
    carry_.clear();
    while (!ended_) {
        if (piece.capacity_ - piece.size_ < pieceSize / 4) room(2 * piece.capacity_);
        const std::size_t old = piece.size_;
        const std::size_t n = file_.Read(piece.data_.get() + old, std::min(pieceSize, piece.capacity_ - old));
        if (n == 0) {
            ended_ = true;
            break;
        }
        piece.size_ += n;
        const std::string_view text = piece.Text();
        const std::size_t mark = text.find(EndOfFileMark, old);
        if (mark != std::string_view::npos) {
            piece.size_ = mark;
            ended_ = true;
            break;
        }
        const std::size_t end = WholeLinesEnd(text);
        if (end > 0) {
            carry_.assign(text.substr(end));
            piece.size_ = end;
            return true;
        }
    }
    return piece.size_ > 0;
}

LinePiece* LinePieceQueue::Free() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || givenUp_; });
    if (givenUp_) return nullptr;
    LinePiece* piece = free_.back();
    free_.pop_back();
    return piece;
}

void LinePieceQueue::Push(LinePiece* piece, TextBatch* result) {
    {
        const std::lock_guard lock(mutex_);
        filled_.emplace_back(piece, result);
    }
    changed_.notify_all();
}

bool LinePieceQueue::Pop(LinePiece*& piece, TextBatch*& result) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !filled_.empty() || closed_ || givenUp_; });
    if (filled_.empty() || givenUp_) return false;
    std::tie(piece, result) = filled_.front();
    filled_.pop_front();
    return true;
}

void LinePieceQueue::Release(LinePiece* piece) {
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(piece);
    }
    changed_.notify_all();
}

void LinePieceQueue::Close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

void LinePieceQueue::GiveUp() {
    {
        const std::lock_guard lock(mutex_);
        givenUp_ = true;
    }
    changed_.notify_all();
}

TextBatch ReadLineFile(const std::string& path) { return ParseLines(ReadWholeFileIntoPool(path)); }

void WriteLineFile(const std::string& path, const SortedTextList& lines) { WriteFileAtomic(path, FormatLines(lines)); }

void WriteLineFile(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomic(path, FormatLines(lines));
}

}  // namespace fylo

namespace fylo {

namespace {

// Whether lines that begin at the start of the bytes are all short enough (see LooksLikeLineFile).
bool LinesFit(std::string_view bytes) {
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) return false;
    // Lines end at LF, CR or both; a stretch between two LFs longer than a line is looked at
    // byte by byte. Where the next line's worth of bytes holds an LF, every stretch up to the
    // last of them is short enough.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t window = std::min(bytes.size() - pos, MaxTextLength + 1);
        if (const void* last = ::memrchr(bytes.data() + pos, '\n', window)) {
            pos = static_cast<std::size_t>(static_cast<const char*>(last) - bytes.data()) + 1;
            continue;
        }
        if (window <= MaxTextLength) break;
        const void* hit = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        const std::size_t end =
            hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : bytes.size();
        std::size_t run = 0;
        for (std::size_t i = pos; i < end; ++i) {
            run = bytes[i] == '\r' ? 0 : run + 1;
            if (run > MaxTextLength) return false;
        }
        pos = end + 1;
    }
    return true;
}

}  // namespace

bool LooksLikeLineFile(std::string_view bytes) {
    bytes = LineFileText(bytes);
    // Looked at in parts on threads of their own, each beginning behind an LF.
    const std::vector<std::size_t> from = CutBehindLineFeeds(bytes);
    const std::size_t parts = from.size() - 1;
    std::vector<char> fit(parts, 0);
    RunParts(parts, [&](std::size_t p) { fit[p] = LinesFit(bytes.substr(from[p], from[p + 1] - from[p])); });
    return std::all_of(fit.begin(), fit.end(), [](char f) { return f != 0; });
}

}  // namespace fylo
