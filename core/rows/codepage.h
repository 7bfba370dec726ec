// The 1252 code page beyond ASCII, for the filter and the exports: letter case of all its
// letters (not only A to Z) and the conversion of its bytes to UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fylo {

namespace detail {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
    // Capitals with a small letter beside them in the code page: À..Þ (not the sign ×), Š, Œ, Ž, Ÿ.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 32);
    t[0x8A] = 0x9A;
    t[0x8C] = 0x9C;
    t[0x8E] = 0x9E;
    t[0x9F] = 0xFF;
    return t;
}

inline constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

// The other way: every small letter with a capital beside it becomes that capital.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 256; ++i)
        if (FoldTable[i] != i) t[FoldTable[i]] = static_cast<unsigned char>(i);
    return t;
}

inline constexpr std::array<unsigned char, 256> UpperTable = MakeUpperTable();

// The code points of the bytes 0x80 to 0x9F; the five bytes the code page leaves free stand for
// the control characters of the same number, as the window shows them.
inline constexpr char16_t High1252[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                          0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

}  // namespace detail

// A byte with its letter case folded: every capital of the code page that has a small letter in
// it becomes that small letter (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ). Letters without a partner (ß, ª,
// º, µ, ƒ) and every other byte stay as they are.
constexpr unsigned char FoldCase1252(unsigned char c) { return detail::FoldTable[c]; }
constexpr char FoldCase1252(char c) { return static_cast<char>(detail::FoldTable[static_cast<unsigned char>(c)]); }
std::string FoldText1252(std::string_view text);

// A byte in upper case as the DOS-name entry fields turn what is typed into them: every small
// letter of the code page with a capital in it becomes that capital (a-z, à-þ but ÷, š, œ, ž,
// ÿ); ß, µ, ª, º, ƒ and every other byte stay as they are.
constexpr char UpperCase1252(char c) { return static_cast<char>(detail::UpperTable[static_cast<unsigned char>(c)]); }
std::string UpperText1252(std::string_view text);

// The Unicode code point of a 1252 byte.
constexpr char32_t CodePoint1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? detail::High1252[b - 0x80] : char32_t(b);
}

// Writes the 1252 bytes as UTF-8 to out, which has room for three bytes per byte; returns the
// number of bytes written.
std::size_t WriteUtf8(char* out, std::string_view bytes1252);
// Appends the 1252 bytes as UTF-8.
void AppendUtf8(std::string& out, std::string_view bytes1252);
std::string Utf8From1252(std::string_view bytes1252);
// The 1252 byte of a code point, or -1 when the code page has none.
int Byte1252Of(char32_t codePoint);
// UTF-8 text as 1252 bytes; a character the code page cannot hold, or a malformed sequence,
// becomes '?'.
std::string Utf8To1252(std::string_view utf8);
// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace fylo
