// Catalog text (Windows-1252 bytes) shown on a terminal or in machine-readable output as UTF-8,
// and command-line text (UTF-8) taken into a catalog as 1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fylo::cli {

// Appends the 1252 bytes as UTF-8 for a person to read. Control characters (but tab) and the
// five bytes 1252 leaves undefined cannot do anything to a terminal: each shows as U+FFFD.
void AppendDisplayText(std::string& out, std::string_view bytes1252);
std::string DisplayText(std::string_view bytes1252);
// Appends the 1252 bytes as the inside of a JSON string: UTF-8, with quote, backslash and
// every control character escaped, so that each byte can be told back exactly.
void AppendJsonText(std::string& out, std::string_view bytes1252);

// A command-line argument (UTF-8) as 1252 bytes, or nothing when it is not UTF-8 or holds a
// character that 1252 cannot hold.
std::optional<std::string> ArgumentTo1252(std::string_view utf8);

}  // namespace fylo::cli
