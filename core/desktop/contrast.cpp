// Contrast of two colours as the relative luminance of the screen's sRGB values gives it.
#include "core/desktop/contrast.h"

#include <algorithm>
#include <cmath>

namespace fylo {

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Reads(Rgb text, Rgb background) { return ContrastRatio(text, background) >= MinReadableContrast; }

bool PaletteMakesUnreadable(Rgb text, Rgb background, Rgb designedBackground) {
    return !Reads(text, background) && Reads(text, designedBackground);
}

}  // namespace fylo
