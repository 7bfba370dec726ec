// A table of the UTF-8 form of every 1252 byte, built once, so that a row converts with one
// look-up per byte and a row of plain ASCII is copied as it stands.
#include "cli/TerminalText.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/rows/codepage.h"

namespace fylo::cli {

namespace {

struct Utf8Char {
    char bytes[6];
    std::uint8_t size;
};

void Encode(Utf8Char& out, char32_t u) {
    char* b = out.bytes;
    if (u < 0x80) {
        b[0] = static_cast<char>(u);
        out.size = 1;
    } else if (u < 0x800) {
        b[0] = static_cast<char>(0xC0 | (u >> 6));
        b[1] = static_cast<char>(0x80 | (u & 0x3F));
        out.size = 2;
    } else {
        b[0] = static_cast<char>(0xE0 | (u >> 12));
        b[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        b[2] = static_cast<char>(0x80 | (u & 0x3F));
        out.size = 3;
    }
}

bool IsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

struct Tables {
    std::array<Utf8Char, 256> display{};
    std::array<Utf8Char, 256> json{};
    Tables() {
        static const char hex[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            const char32_t u = CodePoint1252(static_cast<unsigned char>(b));
            Encode(display[b], IsControl(u) ? char32_t(0xFFFD) : u);
            Utf8Char& j = json[b];
            if (u == '"' || u == '\\') {
                j.bytes[0] = '\\';
                j.bytes[1] = static_cast<char>(u);
                j.size = 2;
            } else if (u == '\t') {
                j.bytes[0] = '\\';
                j.bytes[1] = 't';
                j.size = 2;
            } else if (IsControl(u)) {
                const char esc[6] = {'\\', 'u', '0', '0', hex[(u >> 4) & 0xF], hex[u & 0xF]};
                for (int k = 0; k < 6; ++k) j.bytes[k] = esc[k];
                j.size = 6;
            } else {
                Encode(j, u);
            }
        }
    }
};

const Tables& Table() {
    static const Tables tables;
    return tables;
}

// True when every byte is printable ASCII, which the tables leave as it stands; eight bytes at
// a time, since nearly every row is.
bool PlainAscii(std::string_view bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        const std::uint64_t del = w ^ (Ones * 0x7F);
        // A byte of 0x80 or more; below 0x20 (exact once none is 0x80 or more); equal to 0x7F.
        if ((w & Highs) != 0 || ((w - Ones * 0x20) & ~w & Highs) != 0 || ((del - Ones) & ~del & Highs) != 0)
            return false;
    }
    for (; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 || b >= 0x7F) return false;
    }
    return true;
}

void AppendWith(std::string& out, std::string_view bytes, const std::array<Utf8Char, 256>& table) {
    for (const char c : bytes) {
        const Utf8Char& u = table[static_cast<unsigned char>(c)];
        out.append(u.bytes, u.size);
    }
}

}  // namespace

void AppendDisplayText(std::string& out, std::string_view bytes1252) {
    if (PlainAscii(bytes1252))
        out.append(bytes1252);
    else
        AppendWith(out, bytes1252, Table().display);
}

std::string DisplayText(std::string_view bytes1252) {
    std::string out;
    AppendDisplayText(out, bytes1252);
    return out;
}

void AppendJsonText(std::string& out, std::string_view bytes1252) {
    if (PlainAscii(bytes1252) && bytes1252.find_first_of("\"\\") == std::string_view::npos)
        out.append(bytes1252);
    else
        AppendWith(out, bytes1252, Table().json);
}

namespace {

// U+0080 to U+009F, encoded as C2 80 to C2 9F, begins at i.
bool IsC1At(std::string_view utf8, std::size_t i) {
    if (static_cast<unsigned char>(utf8[i]) != 0xC2 || i + 1 >= utf8.size()) return false;
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    return next >= 0x80 && next < 0xA0;
}

}  // namespace

void AppendJsonUtf8(std::string& out, std::string_view utf8) {
    static const char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        unsigned code = b;
        if (IsC1At(utf8, i)) {
            code = static_cast<unsigned char>(utf8[++i]);
        } else if (b >= 0x80) {
            // A byte of a longer character: 80 to 9F here are continuation bytes, no controls.
            out += utf8[i];
            continue;
        }
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\t') {
            out += "\\t";
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 0xF];
        } else {
            out += utf8[i];
        }
    }
}

std::string CsvField(std::string_view utf8) {
    const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t'));
    if (!quoted) return std::string(utf8);
    std::string field = "\"";
    for (const char c : utf8) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

std::string TerminalSafeText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F) {
            out += ReplacementCharacter;
        } else if (IsC1At(utf8, i)) {
            out += ReplacementCharacter;  // U+0080 to U+009F
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

bool HoldsControlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 || b == 0x7F) return true;
        if (IsC1At(utf8, i)) return true;
    }
    return false;
}

std::optional<std::string> ArgumentTo1252(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return std::nullopt;
    const std::string bytes = Utf8To1252(utf8);
    // Utf8To1252 writes '?' for a character it cannot hold: any '?' beyond the argument's own
    // question marks is one.
    std::size_t own = 0, out = 0;
    for (const char c : utf8) own += c == '?';
    for (const char c : bytes) out += c == '?';
    if (own != out) return std::nullopt;
    return bytes;
}

}  // namespace fylo::cli
