// An INI file held in memory with the profile semantics: names match without case, a written key
// is updated where it stands or added at the end of its section, every other line stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fylo {

// The integer forms a profile value may take: an optional sign, then decimal digits, or hexadecimal
// digits behind "0x", "0X" or "$". Anything else, trailing characters included ("12abc"), and
// decimal numbers outside 32 bits are no number. Hexadecimal takes up to 8 digits, as the 32-bit
// pattern ("$FFFFFFFF" is -1).
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

class IniFile {
public:
    // A file's bytes as they stand: CR LF, LF or CR line ends, no re-encoding.
    static IniFile Parse(std::string_view bytes);
    // The file at path; a missing file is an empty one. Throws FileError when it exists but
    // cannot be read.
    static IniFile Load(const std::string& path);

    // The bytes of the file: unchanged lines exactly as they were read.
    std::string Text() const;
    // Replaces the file at path with Text() in one atomic write. Throws FileError.
    void Save(const std::string& path) const;

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    // Reads take the first section and the first key of a name; a value loses the white space
    // around it and is cut to 255 characters.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // A line holds one value, so a value is cut at its first line break.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    // Where a key stands, or where it would go, found by one pass over the lines.
    struct Place {
        bool sectionFound = false;
        bool keyFound = false;
        std::size_t valueBegin = 0, valueEnd = 0;  // the trimmed value of the key found
        std::size_t insertAt = 0;                  // behind the last key line, or the section line
        bool insertNeedsLineEnd = false;           // that line is the last one and has no line end
    };
    Place Locate(std::string_view section, std::string_view key) const;
    std::optional<std::string_view> RawValue(std::string_view section, std::string_view key) const;

    // The file's bytes as read, with the edits made since. Every look-up walks the lines again,
    // so memory stays at the size of the file whatever its lines look like.
    std::string text_;
    std::string newLineEnd_ = "\r\n";  // the file's own line end, for the lines added to it
};

}  // namespace fylo
