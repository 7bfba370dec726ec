// The INI file: lines kept as read, sections looked up by name without case, values set in place.
#include "core/files/inifile.h"

#include <limits>

#include "core/files/fileio.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// Every read and write goes through Locate, which walks the text from its first byte and returns
// byte offsets into it, so no index has to be kept in step with edits. Reads take the view
// RawValue cuts at those offsets, shorten it and turn it into a string, a number or a flag. All
// writes end in WriteString, which replaces a value, inserts a key line or appends a section.
// Offsets and views hold only until the next write, and edits stay in memory until Save.
bool EqualNoCase(std::string_view a, std::string_view b) { return CompareTextNoCase(a, b) == 0; }

std::size_t SkipBlanks(std::string_view text, std::size_t from, std::size_t to) {
    while (from < to && IsBlankChar(text[from])) ++from;
    return from;
}

// Stops at from, so a stretch of nothing but blanks gives from back and the range is empty, not
// reversed.
std::size_t BackOverBlanks(std::string_view text, std::size_t from, std::size_t to) {
    while (to > from && IsBlankChar(text[to - 1])) --to;
    return to;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t b = SkipBlanks(text, 0, text.size());
    return text.substr(b, BackOverBlanks(text, b, text.size()) - b);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The section name of a section line ("[name]", anything behind the bracket ignored).
std::optional<std::string_view> SectionName(std::string_view text) {
    const std::string_view t = Trimmed(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    // A "[" without "]" opens no section, and since KeyOf refuses such a line too, Locate passes
    // over it.
    if (close == std::string_view::npos) return std::nullopt;
    return Trimmed(t.substr(1, close - 1));
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    // A sign alone is no number, and a second sign fails below as a non-digit.
    if (rest.empty()) return std::nullopt;

    if (rest.front() == '$' || (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))) {
        const std::string_view digits = rest.substr(rest.front() == '$' ? 1 : 2);
        // Eight digits fill exactly 32 bits, so the loop below cannot lose high bits.
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        // Unsigned negation wraps modulo 2^32: "-$1" becomes 0xFFFFFFFF, which is -1.
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);  // the 32-bit pattern
    }

    long long value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than the maximum may pass here because "-2147483648" needs it. Testing after
        // each digit also keeps value from overflowing however long the text is.
        if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Catches 2147483648 without a minus, which the loop let through.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

namespace {

struct LineSpan {
    std::size_t begin = 0, textEnd = 0, end = 0;  // end: behind the line end
};

// For "a\r\nb" from 0, textEnd is 1 and end is 3. A last line without a line end has end equal to
// textEnd. With pos inside the bytes, end is always greater than pos, so a walk that goes on from
// end makes progress.
LineSpan LineAt(std::string_view bytes, std::size_t pos) {
    LineSpan line{pos, bytes.find_first_of("\r\n", pos), 0};
    if (line.textEnd == std::string_view::npos) line.textEnd = bytes.size();
    line.end = line.textEnd;
    if (line.end < bytes.size())
        line.end += (bytes[line.end] == '\r' && line.end + 1 < bytes.size() && bytes[line.end + 1] == '\n') ? 2 : 1;
    return line;
}

struct KeySpan {
    std::size_t keyBegin = 0, keyEnd = 0, valueBegin = 0, valueEnd = 0;  // within the line
};

// A value line: a key, "=", the value. Blank lines, comments (";") and lines that start with "["
// are no value lines, nor is a line without "=".
std::optional<KeySpan> KeyOf(std::string_view t) {
    const std::size_t first = SkipBlanks(t, 0, t.size());
    if (first == t.size() || t[first] == ';' || t[first] == '[') return std::nullopt;
    // The first "=" divides the line, so the value may hold more of them.
    const std::size_t eq = t.find('=', first);
    if (eq == std::string_view::npos) return std::nullopt;
    KeySpan k;
    k.keyBegin = first;
    k.keyEnd = BackOverBlanks(t, first, eq);
    k.valueBegin = SkipBlanks(t, eq + 1, t.size());
    k.valueEnd = BackOverBlanks(t, k.valueBegin, t.size());
    // An empty value is placed right behind "=", not behind the blanks: in "k=  " both offsets
    // become 2, and writing "v" gives "k=v  ".
    if (k.valueBegin == k.valueEnd) k.valueBegin = k.valueEnd = eq + 1;
    return k;
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    ini.text_ = std::string(bytes);
    const std::size_t stop = bytes.find_first_of("\r\n");
    // The first line end in the bytes sets the one used for added lines; without any, the CR LF
    // default stays.
    if (stop != std::string_view::npos)
        ini.newLineEnd_ = std::string(bytes.substr(stop, LineAt(bytes, stop).end - stop));
    return ini;
}

IniFile IniFile::Load(const std::string& path) {
    if (!FileExists(path)) return IniFile{};
    return Parse(ReadWholeFile(path));
}

std::string IniFile::Text() const { return text_; }

void IniFile::Save(const std::string& path) const { WriteFileAtomic(path, text_); }

IniFile::Place IniFile::Locate(std::string_view section, std::string_view key) const {
    const std::string_view bytes = text_;
    Place place;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const LineSpan line = LineAt(bytes, pos);
        // Advanced before any branch, since the continues below would otherwise read the same line
        // forever.
        pos = line.end;
        const std::string_view text = bytes.substr(line.begin, line.textEnd - line.begin);
        if (const auto name = SectionName(text)) {
            if (place.sectionFound) break;  // the first section of the name is the one
            if (!EqualNoCase(*name, section)) continue;
            place.sectionFound = true;
        } else if (!place.sectionFound) {
            continue;
        } else if (const auto k = KeyOf(text)) {
            if (EqualNoCase(text.substr(k->keyBegin, k->keyEnd - k->keyBegin), key)) {
                place.keyFound = true;
                place.valueBegin = line.begin + k->valueBegin;
                place.valueEnd = line.begin + k->valueEnd;
                return place;
            }
        } else {
            continue;  // blank, comment or foreign line: new keys do not go behind it
        }
        // Reached by the section line and by each key line that does not match, so insertAt ends
        // behind the last of them. In "[a]\nx=1\n\n[b]\n" a new key of a goes to offset 8, ahead
        // of the blank line.
        place.insertAt = line.end;
        place.insertNeedsLineEnd = line.end == line.textEnd;
    }
    return place;
}

// The view points into text_, so it must be used before the next write.
std::optional<std::string_view> IniFile::RawValue(std::string_view section, std::string_view key) const {
    const Place place = Locate(section, key);
    if (!place.keyFound) return std::nullopt;
    return std::string_view(text_).substr(place.valueBegin, place.valueEnd - place.valueBegin);
}

// The empty key does not affect the answer: sectionFound is set before any key is compared.
bool IniFile::HasSection(std::string_view section) const { return Locate(section, {}).sectionFound; }

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return RawValue(section, key).has_value();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const auto value = RawValue(section, key);
    // White space that the cut brings to the end goes too: a value never ends in white space,
    // so what is read can be written and read back the same.
    return value ? std::string(Trimmed(ShortText(*value))) : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    const auto value = RawValue(section, key);
    if (!value) return defaultValue;
    // A value that is present but no number gives the default as well.
    return ParseProfileInteger(ShortText(*value)).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Any number but 0 is true; "yes" is no number and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    const Place place = Locate(section, key);
    if (place.keyFound) {
        // Only the value's bytes change: "Key = old" becomes "Key = new", with the key's spelling
        // and the blanks kept.
        if (std::string_view(text_).substr(place.valueBegin, place.valueEnd - place.valueBegin) != value)
            text_.replace(place.valueBegin, place.valueEnd - place.valueBegin, value);
        return;
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value) + newLineEnd_;
    if (place.sectionFound) {
        // Behind the last key of the section, or right under the section line.
        std::string insert = place.insertNeedsLineEnd ? newLineEnd_ + keyLine : keyLine;
        // For a text of just "[a]", the line end put in front keeps the key off the section line:
        // "[a]\r\nk=v\r\n".
        text_.insert(place.insertAt, insert);
        return;
    }
    // A new section goes at the end of the file, set off by a blank line from what stands there.
    if (!text_.empty()) {
        const char last = text_.back();
        // Closes an unended last line, so that the steps below can count on a line end at the
        // back.
        if (last != '\r' && last != '\n') text_ += newLineEnd_;
        std::size_t lineEnd = text_.size() - 1;
        // Steps back to the CR of a CR LF, so that lineEnd is where the last line's text stops.
        if (lineEnd > 0 && text_[lineEnd] == '\n' && text_[lineEnd - 1] == '\r') --lineEnd;
        // With lineEnd 0 the text is a lone line end, and lineEnd - 1 would wrap around.
        const std::size_t before = lineEnd == 0 ? std::string::npos : text_.find_last_of("\r\n", lineEnd - 1);
        const std::size_t lineBegin = before == std::string::npos ? 0 : before + 1;
        // After "x=1\r\n" the last line is "x=1" and a blank line is added; after "x=1\n\n" it is
        // already empty and nothing is.
        if (!Trimmed(std::string_view(text_).substr(lineBegin, lineEnd - lineBegin)).empty()) text_ += newLineEnd_;
    }
    text_ += '[';
    text_ += section;
    text_ += ']';
    text_ += newLineEnd_;
    text_ += keyLine;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace fylo
