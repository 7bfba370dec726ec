// The one way the core's messages reach the user's language: the window program installs a
// translator; without one every text is the English it is written in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fylo {

// Gives the text of source in the user's language (UTF-8), or source itself when it has none.
// count is -1 for a text without a number, else the number the text's forms are chosen by.
using Translator =
    std::function<std::string(const char* context, const char* source, const char* singular, std::int64_t count)>;

// Installs the translator (an empty one takes it away again). Set once at start, before any
// thread may ask.
void SetTranslator(Translator translator);

// A text of the core in the user's language.
std::string Translate(const char* context, const char* source);

// Marks a text kept in a constant to be translated where it is shown (Translate(context, text));
// it gives the text itself.
constexpr const char* TranslateLater(const char* /*context*/, const char* text) { return text; }

// A text about a number of things: plural is the English text for any count but one, singular
// the one for exactly one; "%n" in either stands for the count. Without a translation the
// English form is chosen by the English rule; a language with other forms has its own.
std::string TranslateCount(const char* context, const char* plural, const char* singular, std::int64_t count);

// A number as a person reads it in the user's language (digit groups, the locale's digits);
// files and CSV never use it. Plain digits without a translator.
std::string ShownNumber(std::int64_t number);

// Installs how numbers are shown (from the user's locale); empty gives plain digits.
void SetNumberFormat(std::function<std::string(std::int64_t)> format);

// Puts text in place of the first "%1", "%2", ... in order: Arg(Translate(...), a, b).
std::string Arg(std::string pattern, const std::string& first);
std::string Arg(std::string pattern, const std::string& first, const std::string& second);

}  // namespace fylo
