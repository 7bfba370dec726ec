// 1252 letter case and the conversions between 1252 bytes and UTF-8.
#include "core/rows/codepage.h"

namespace fylo {

namespace {

// A code point of the code page (below U+10000) as UTF-8; returns the bytes written.
std::size_t PutCodePoint(char* out, char32_t u) {
    if (u < 0x80) {
        out[0] = static_cast<char>(u);
        return 1;
    }
    if (u < 0x800) {
        out[0] = static_cast<char>(0xC0 | (u >> 6));
        out[1] = static_cast<char>(0x80 | (u & 0x3F));
        return 2;
    }
    // Three bytes are enough for the code page: byte 0x80 is U+20AC, which becomes E2 82 AC.
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    return 3;
}

// The code point of the sequence at text[i], moving i past it; -1 for a malformed sequence
// (then i moves by one byte).
long DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return ++i, lead;
    std::size_t length = 0;
    char32_t u = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, u = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, u = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, u = lead & 0x07, least = 0x10000;
    } else {
        return ++i, -1;
    }
    // The length is checked before any following byte is read, so a sequence cut off by the end of
    // the text is malformed rather than read past it.
    if (i + length > text.size()) return ++i, -1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return ++i, -1;
        u = (u << 6) | (byte(i + k) & 0x3F);
    }
    // least refuses a code point written in more bytes than it needs: C0 80 decodes to 0, below
    // 0x80. Surrogates and values above U+10FFFF are refused too.
    if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return ++i, -1;
    i += length;
    return static_cast<long>(u);
}

}  // namespace

std::string FoldText1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldCase1252(c);
    return out;
}

std::size_t WriteUtf8(char* out, std::string_view bytes1252) {
    std::size_t n = 0;
    for (const char c : bytes1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out[n++] = c;
        else
            n += PutCodePoint(out + n, CodePoint1252(b));
    }
    return n;
}

std::string UpperText1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperCase1252(c);
    return out;
}

void AppendUtf8(std::string& out, std::string_view bytes1252) {
    const std::size_t at = out.size();
    // Grown to the worst case of three bytes per byte, then cut to what was written. bytes1252
    // must not point into out, since the resize may move its buffer.
    out.resize(at + 3 * bytes1252.size());
    out.resize(at + WriteUtf8(out.data() + at, bytes1252));
}

std::string Utf8From1252(std::string_view bytes1252) {
    std::string out;
    out.reserve(bytes1252.size());
    AppendUtf8(out, bytes1252);
    return out;
}

int Byte1252Of(char32_t u) {
    // These bytes equal their code points. The rest go through the table, so U+0081 gives 0x81,
    // but U+0080 gives -1 because byte 0x80 stands for U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (detail::High1252[i] == u) return 0x80 + i;
    return -1;
}

std::string Utf8To1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const long u = DecodeUtf8(utf8, i);
        // A malformed sequence costs one '?' for each byte skipped: E2 82 at the end of the text
        // gives two. A valid character outside the code page gives one, whatever its length.
        const int b = u < 0 ? -1 : Byte1252Of(static_cast<char32_t>(u));
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    // DecodeUtf8 moves i by at least one byte, so the loop ends; an empty text is valid.
    for (std::size_t i = 0; i < bytes.size();)
        if (DecodeUtf8(bytes, i) < 0) return false;
    return true;
}

}  // namespace fylo
