// The short-text operations that rows, group rows and user input are cut and compared with.
#include "core/rows/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace fylo {

namespace {
// Counts and positions are 8-bit numbers: anything above 255 counts as 255.
std::size_t Byte(std::size_t n) { return std::min<std::size_t>(n, MaxTextLength); }
// Only the view is narrowed here, nothing is copied, so the result lives no longer than the text
// passed in.
std::string_view Short(std::string_view t) { return t.substr(0, std::min(t.size(), MaxTextLength)); }
}  // namespace

std::string ShortText(std::string_view text) { return std::string(Short(text)); }

// Only the first 255 characters are searched, but the tail is taken from the whole text and then
// cut itself. "key=val" with "=" is found at 4, so the tail starts at index 3 + 1 and gives "val".
// No match, or an empty separator, gives an empty text.
std::string TextAfter(std::string_view text, std::string_view separator) {
    const std::size_t p = FindText(text, separator);
    if (p == 0) return {};
    return ShortText(text.substr(p - 1 + separator.size()));
}

std::string TextBefore(std::string_view text, std::string_view separator) {
    const std::size_t p = FindText(text, separator);
    // Unlike TextAfter, a missing separator gives the text itself, cut to 255.
    if (p == 0) return ShortText(text);
    return ShortText(text.substr(0, p - 1));
}

std::string PadRight(std::string_view text, char fill, std::size_t length) {
    std::string r = ShortText(text);
    // Capping the length keeps the padded text within the limit. A text already longer than the
    // length is returned unshortened.
    length = Byte(length);
    if (r.size() < length) r.append(length - r.size(), fill);
    return r;
}

std::string LowerText(std::string_view text) {
    std::string r = ShortText(text);
    for (char& c : r) c = LowerChar(c);
    return r;
}

std::string UpperText(std::string_view text) {
    std::string r = ShortText(text);
    for (char& c : r) c = UpperChar(c);
    return r;
}

std::string TrimLeftText(std::string_view text) {
    text = Short(text);
    std::size_t i = 0;
    while (i < text.size() && IsBlankChar(text[i])) ++i;
    // For an all-blank text i equals the size, which substr accepts and answers with an empty
    // view.
    return std::string(text.substr(i));
}

std::string TrimRightText(std::string_view text) {
    text = Short(text);
    std::size_t n = text.size();
    while (n > 0 && IsBlankChar(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

std::string CopyText(std::string_view text, std::size_t start, std::size_t count) {
    return std::string(CopyTextView(text, start, count));
}

std::string LeftText(std::string_view text, std::size_t count) { return CopyText(text, 1, count); }

std::size_t FindText(std::string_view text, std::string_view pattern) {
    text = Short(text);
    pattern = Short(pattern);
    // Without this test an empty pattern would be found at index 0 and reported as position 1.
    if (text.empty() || pattern.empty() || pattern.size() > text.size()) return 0;
    const std::size_t p = text.find(pattern);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t FindTextNoCase(std::string_view text, std::string_view pattern) {
    // Upper-casing changes no lengths, so a position in the copies is also right for the original
    // text.
    return FindText(UpperText(text), UpperText(pattern));
}

namespace {

inline std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    // Copied rather than read through a cast pointer, since p may have any alignment; eight bytes
    // must be readable there.
    std::memcpy(&v, p, 8);
    return v;
}

// Where two words of eight bytes first differ, as a byte index in memory order.
inline std::size_t FirstDifference(std::uint64_t x, std::uint64_t y) {
    // The words must differ: equal ones give 64 / 8 = 8, an index past the word.
    const std::uint64_t d = x ^ y;
    // On little-endian machines the first byte in memory is the lowest, so a lowest differing bit
    // of 21 means byte 2.
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(d)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(d)) / 8;
}

constexpr bool WordAtATime = std::endian::native == std::endian::little || std::endian::native == std::endian::big;

}  // namespace

// Both comparisons read eight bytes at a time while the texts agree, then give the difference of
// the first bytes that differ (as a byte-at-a-time loop would), or of the lengths.
int CompareTextNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    if constexpr (WordAtATime) {
        // Neither load passes the shorter text's end. With n = 11 one word is compared and bytes 8
        // to 10 are left to the loop below.
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t x = Load8(a.data() + i), y = Load8(b.data() + i);
            if (x == y) continue;
            const std::uint64_t ux = UpperEightBytes(x), uy = UpperEightBytes(y);
            // Words that differ only in letter case count as equal, so the scan goes on.
            if (ux == uy) continue;
            const std::size_t at = i + FirstDifference(ux, uy);
            // Unsigned, so that bytes from 0x80 up sort after ASCII where char is signed.
            return static_cast<unsigned char>(UpperChar(a[at])) - static_cast<unsigned char>(UpperChar(b[at]));
        }
    }
    for (; i < n; ++i) {
        const int ca = static_cast<unsigned char>(UpperChar(a[i]));
        const int cb = static_cast<unsigned char>(UpperChar(b[i]));
        if (ca != cb) return ca - cb;
    }
    // With one text a beginning of the other, the shorter sorts first: "abc" against "ABCDE" gives
    // -2. MergeInOrder takes zero to mean that the list already holds the text.
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Zero means identical bytes. Case counts here: "a" against "B" gives 97 - 66 = 31, where
// CompareTextNoCase gives -1.
int CompareTextBytes(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    if constexpr (WordAtATime) {
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t x = Load8(a.data() + i), y = Load8(b.data() + i);
            if (x == y) continue;
            const std::size_t at = i + FirstDifference(x, y);
            return static_cast<unsigned char>(a[at]) - static_cast<unsigned char>(b[at]);
        }
    }
    for (; i < n; ++i) {
        const int ca = static_cast<unsigned char>(a[i]);
        const int cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca - cb;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace fylo
