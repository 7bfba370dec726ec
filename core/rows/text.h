// Short-text operations: texts of at most 255 single-byte characters, positions from 1,
// ASCII-only letter case, and the five white-space characters tab, LF, VT, FF and blank.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fylo {

inline constexpr std::size_t MaxTextLength = 255;

// Cuts a text to the 255 characters a short text can hold.
std::string ShortText(std::string_view text);

inline constexpr char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
inline constexpr char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
// Eight bytes upper-cased at once, in any byte order: a byte changes only when it is an ASCII
// letter from 'a' to 'z', and no byte carries into another.
inline constexpr std::uint64_t UpperEightBytes(std::uint64_t k) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, High = 0x8080808080808080ull;
    const std::uint64_t low7 = k & ~High;
    const std::uint64_t aboveZ = low7 + Ones * (0x7F - 'z');   // high bit: low 7 bits above 'z'
    const std::uint64_t fromA = low7 + Ones * (0x80 - 'a');    // high bit: low 7 bits from 'a'
    const std::uint64_t lower = (fromA ^ aboveZ) & ~k & High;  // ASCII bytes from 'a' to 'z'
    return k - (lower >> 2);                                   // 0x80 >> 2 == 'a' - 'A'
}
inline constexpr bool IsBlankChar(char c) { return c == ' ' || (c >= 9 && c <= 12); }

std::string TextAfter(std::string_view text, std::string_view separator);
std::string TextBefore(std::string_view text, std::string_view separator);
std::string PadRight(std::string_view text, char fill, std::size_t length);
std::string LowerText(std::string_view text);
std::string UpperText(std::string_view text);
std::string TrimLeftText(std::string_view text);
std::string TrimRightText(std::string_view text);
std::string CopyText(std::string_view text, std::size_t start, std::size_t count);
// CopyText as a view into the text, for the loops over every row that must not allocate.
inline std::string_view CopyTextView(std::string_view text, std::size_t start, std::size_t count) {
    text = text.substr(0, std::min(text.size(), MaxTextLength));
    start = std::min(start, MaxTextLength);
    count = std::min(count, MaxTextLength);
    if (start == 0) start = 1;
    if (start > text.size()) return {};
    return text.substr(start - 1, count);
}
// CopyText and then TrimRightText, as a view: a field of a fixed-column row, without allocating.
inline std::string_view FieldTextView(std::string_view text, std::size_t start, std::size_t count) {
    std::string_view f = CopyTextView(text, start, count);
    while (!f.empty() && IsBlankChar(f.back())) f.remove_suffix(1);
    return f;
}
std::string LeftText(std::string_view text, std::size_t count);
// Position (from 1) of the first occurrence of pattern in text, 0 when there is none.
std::size_t FindText(std::string_view text, std::string_view pattern);
std::size_t FindTextNoCase(std::string_view text, std::string_view pattern);
// Negative, zero or positive; ASCII letters compare without case, other bytes by their code.
int CompareTextNoCase(std::string_view a, std::string_view b);
// Byte order: unsigned codes, case counts, a proper beginning sorts first.
int CompareTextBytes(std::string_view a, std::string_view b);

}  // namespace fylo
