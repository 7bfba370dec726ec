// Conversion between the program's 1252 bytes and Qt's strings, and file names as bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// One 1252 byte as a character.
QChar FromAnsiChar(unsigned char b);
// The 1252 byte of a character, or -1 when 1252 has none.
int ToAnsiChar(QChar c);
QString FromAnsi(std::string_view bytes);
// A message that joins texts of both kinds: the program's words in UTF-8 (translated), rows and
// typed texts in 1252. Each valid UTF-8 sequence is read as UTF-8, every other byte as 1252.
QString FromMixedText(std::string_view bytes);
// Characters that 1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);
// File names are the platform's (UTF-8 here) and kept as bytes.
QString FromFileName(const std::string& name);
std::string ToFileName(const QString& name);
