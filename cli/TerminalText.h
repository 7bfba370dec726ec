// Catalog text (Windows-1252 bytes) shown on a terminal or in machine-readable output as UTF-8,
// and command-line text (UTF-8) taken into a catalog as 1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fylo::cli {

// Appends the 1252 bytes as UTF-8 for a person to read. Control characters (tab too: it would
// shift the columns) and the five bytes 1252 leaves undefined cannot do anything to a terminal:
// each shows as U+FFFD.
void AppendDisplayText(std::string& out, std::string_view bytes1252);
std::string DisplayText(std::string_view bytes1252);
// Appends the 1252 bytes as the inside of a JSON string: UTF-8, with quote, backslash and
// every control character escaped, so that each byte can be told back exactly.
void AppendJsonText(std::string& out, std::string_view bytes1252);

// Appends UTF-8 text as the inside of a JSON string: quote, backslash and every control
// character (C1 too) escaped.
void AppendJsonUtf8(std::string& out, std::string_view utf8);
// UTF-8 text as one CSV field (RFC 4180): in double quotes, doubled inside, when it holds a
// comma, a double quote or a line end, or begins with a blank or a tab.
std::string CsvField(std::string_view utf8);

// UTF-8 text made safe for a terminal: every control character but the line ends (C0, DEL, and
// the C1 characters U+0080 to U+009F) becomes U+FFFD; everything else stays as it is.
std::string TerminalSafeText(std::string_view utf8);

// True when the UTF-8 text holds a control character (C0 tab and line ends included, DEL, C1):
// no catalog row or group row can hold one, so no argument meant for one may.
bool HoldsControlCharacter(std::string_view utf8);

// A command-line argument (UTF-8) as 1252 bytes, or nothing when it is not UTF-8 or holds a
// character that 1252 cannot hold.
std::optional<std::string> ArgumentTo1252(std::string_view utf8);

}  // namespace fylo::cli
