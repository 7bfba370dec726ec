// The translation hook of the core's messages and the way numbers are shown to a person.
#include "core/rows/translate.h"

#include <utility>

namespace fylo {

namespace {

Translator& Installed() {
    static Translator translator;
    return translator;
}

std::function<std::string(std::int64_t)>& NumberFormat() {
    static std::function<std::string(std::int64_t)> format;
    return format;
}

void PutCount(std::string& text, const std::string& number) {
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
}

}  // namespace

void SetTranslator(Translator translator) { Installed() = std::move(translator); }

void SetNumberFormat(std::function<std::string(std::int64_t)> format) { NumberFormat() = std::move(format); }

std::string Translate(const char* context, const char* source) {
    if (!Installed()) return source;
    return Installed()(context, source, nullptr, -1);
}

std::string TranslateCount(const char* context, const char* plural, const char* singular, std::int64_t count) {
    std::string text;
    if (Installed()) text = Installed()(context, plural, singular, count);
    // A translator that knows no such text gives the source back: the English rule then chooses.
    if (text.empty() || text == plural) text = count == 1 ? singular : plural;
    PutCount(text, ShownNumber(count));
    return text;
}

std::string ShownNumber(std::int64_t number) {
    if (NumberFormat()) return NumberFormat()(number);
    return std::to_string(number);
}

std::string Arg(std::string pattern, const std::string& first) {
    const std::size_t at = pattern.find("%1");
    if (at != std::string::npos) pattern.replace(at, 2, first);
    return pattern;
}

std::string Arg(std::string pattern, const std::string& first, const std::string& second) {
    // Both places are found before either is filled, the later one filled first, so a value
    // holding "%2" stays as it is and a language may put the two in either order.
    const std::size_t at1 = pattern.find("%1"), at2 = pattern.find("%2");
    const bool both = at1 != std::string::npos && at2 != std::string::npos;
    if (both && at1 > at2) {
        pattern.replace(at1, 2, first);
        pattern.replace(at2, 2, second);
        return pattern;
    }
    if (at2 != std::string::npos) pattern.replace(at2, 2, second);
    if (at1 != std::string::npos) pattern.replace(at1, 2, first);
    return pattern;
}

}  // namespace fylo
