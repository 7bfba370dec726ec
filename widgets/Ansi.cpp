// 1252 <-> Unicode through a table (faster than a codec per row, and the same for all 256 bytes).
#include "widgets/Ansi.h"

#include <QFile>

namespace {
// Single characters are converted by range: bytes 0x80 to 0x9F go through this table, and all
// others equal their code point. The string functions apply that byte by byte or character by
// character, and FromMixedText tries UTF-8 first. Five entries hold their own byte value, such as
// 0x81, so every byte survives a trip to Unicode and back.
const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
                          0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                          0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
}

QChar FromAnsiChar(unsigned char b) { return QChar(b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : char16_t(b)); }

int ToAnsiChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return u;
    // U+20AC is found at index 0 and gives 0x80, while U+0080 is not in the table and gives -1.
    for (int i = 0; i < 32; ++i)
        if (k80[i] == u) return 0x80 + i;
    return -1;
}

QString FromAnsi(std::string_view bytes) {
    QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = s.data();
    for (const char b : bytes) *out++ = FromAnsiChar(static_cast<unsigned char>(b));
    return s;
}

QString FromMixedText(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The length of the UTF-8 sequence this byte would start, and its smallest value.
        const std::size_t length = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
        // A sequence cut off by the end of the text fails the length test, so its bytes are read
        // singly.
        if (b >= 0x80 && length > 1 && i + length <= bytes.size()) {
            const QString decoded = QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
            // A failed decode uses up one byte only: 0xE9 before plain letters becomes one
            // character, and the letters are then read on their own.
            if (!decoded.contains(QChar::ReplacementCharacter)) {
                s += decoded;
                i += length;
                continue;
            }
        }
        s += FromAnsiChar(b);
        ++i;
    }
    return s;
}

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const int b = ToAnsiChar(c);
        // A character outside the 16-bit range is two QChars, so it becomes two question marks.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }
