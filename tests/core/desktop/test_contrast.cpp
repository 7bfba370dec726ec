// Readable colours: the contrast ratio's ends and the rule for colours a dark palette hides.
#include <gtest/gtest.h>

#include "core/desktop/contrast.h"

using namespace fylo;

namespace {
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kNavy{0, 0, 128}, kYellow{255, 255, 0};
constexpr Rgb kDarkBase{42, 42, 42}, kLightWindow{240, 240, 240}, kLightGrey{220, 220, 220};
}  // namespace

// The order of the two colours does not matter. With luminances 1 and 0 the usual formula gives (1
// + 0.05) / (0 + 0.05) = 21.
TEST(Contrast, RatioRunsFromOneForEqualColoursTo21ForBlackOnWhite) {
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kNavy, kNavy), 1.0, 1e-9);
}

// The answer is true only where the text reads badly on the actual background but well on the
// designed one. Black on the dark base, designed for white, qualifies. Yellow on white does not:
// it was as hard to read in the design, so the palette is not the cause.
TEST(Contrast, WhatThePaletteMadeUnreadable) {
    struct Case {
        const char* what;
        Rgb text, background, designed;
        bool adapt;
    };
    const Case cases[] = {
        {"black list on a dark base", kBlack, kDarkBase, kWhite, true},
        {"navy label on a dark window", kNavy, kDarkBase, kLightWindow, true},
        {"black on the designed light look", kBlack, kWhite, kWhite, false},
        {"white text chosen for a dark desktop", kWhite, kDarkBase, kWhite, false},
        {"yellow chosen on white reads on neither", kYellow, kWhite, kWhite, false},
        {"light grey on a light window", kLightGrey, kLightWindow, kLightWindow, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PaletteMakesUnreadable(c.text, c.background, c.designed), c.adapt) << c.what;
}
