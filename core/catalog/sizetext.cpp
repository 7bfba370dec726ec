// The texts of sizes, computed in integers so that every size has one text on every machine.
#include "core/catalog/sizetext.h"

namespace fylo {

std::string ReadableSize(std::uint64_t bytes) {
    static const char* const units[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024) return std::to_string(bytes) + " B";
    std::size_t unit = 0;
    std::uint64_t scale = 1;
    // The unit where the size is below 1024 once rounded to its shown digits.
    while (unit + 1 < std::size(units)) {
        ++unit;
        scale *= 1024;
        const std::uint64_t whole = bytes / scale;
        if (whole < 10) {
            // One decimal, rounded half up (the remainder times ten stays below 2^64).
            const std::uint64_t tenths = whole * 10 + ((bytes % scale) * 10 + scale / 2) / scale;
            if (tenths < 100)
                return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + units[unit];
            return "10 " + std::string(units[unit]);
        }
        const std::uint64_t rounded = whole + ((bytes % scale) * 2 >= scale ? 1 : 0);
        if (rounded < 1024 || unit + 1 == std::size(units)) return std::to_string(rounded) + " " + units[unit];
    }
    return std::to_string(bytes) + " B";
}

std::string GroupedDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace fylo
