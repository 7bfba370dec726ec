// Whether a colour of text reads on a background: the contrast ratio of their luminances, and
// the rule that tells when the desktop's palette, not a chosen colour, made text unreadable.
#pragma once

#include <cstdint>

namespace fylo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);
// Below this, text is hard to read (large and bold text included).
inline constexpr double MinReadableContrast = 3.0;
bool Reads(Rgb text, Rgb background);
// True when the text does not read on the background it has now but did read on the background
// the program was designed with: the palette made it unreadable, and the program puts it right.
// A colour that reads on neither (a choice of the user's) is left as it is.
bool PaletteMakesUnreadable(Rgb text, Rgb background, Rgb designedBackground);

// Whether the list's text takes the desktop's colours: a stored colour that is a system colour
// (negative) or the list font's designed black, which every settings file holds until the user
// chooses another colour with Font. A colour chosen there stays, over the designed background
// where the desktop's would hide it.
inline constexpr std::int32_t DesignedListColor = 0;
inline constexpr bool ListFollowsPalette(std::int32_t storedColor) {
    return storedColor < 0 || storedColor == DesignedListColor;
}

}  // namespace fylo
