// The short-text operations against the table of cases they must meet.
#include <gtest/gtest.h>

#include "core/rows/compose.h"
#include "core/rows/text.h"

using namespace fylo;

namespace {
// Pins down the text helpers by input and expected result: splitting at a separator, padding,
// cutting, trimming, changing case, searching, comparing, and composing a letter with an accent.
// The tests share no state and can run in any order. Where many cases have one shape they sit in a
// local table walked by a loop; its checks are EXPECTs that print the input, so one failing row is
// identified and the rows after it still run.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
}  // namespace

TEST(Text, AfterAndBeforeSplitAtTheFirstSeparator) {
    struct Case {
        const char* text;
        const char* sep;
        const char* after;
        const char* before;
    };
    // With no separator in the text, or an empty one, the whole text counts as before and nothing
    // as after. A separator at either end leaves that side empty.
    const Case cases[] = {
        {"name.ext", ".", "ext", "name"}, {".fya", ".", "fya", ""}, {"abc", ".", "", "abc"},
        {"abc.", ".", "", "abc"},         {"abc", "", "", "abc"},   {"a.b.c", ".", "b.c", "a"},
        {".abc", ".", "abc", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAfter(c.text, c.sep), c.after) << c.text;
        EXPECT_EQ(TextBefore(c.text, c.sep), c.before) << c.text;
    }
}

TEST(Text, PadCopyAndLeftKeepWithinTheTextAnd255Bytes) {
    EXPECT_EQ(PadRight("AB", ' ', 5), "AB" + Blanks(3));
    // The width is a minimum: a longer text comes back whole, not cut to 3.
    EXPECT_EQ(PadRight("ABCDEF", ' ', 3), "ABCDEF");
    EXPECT_EQ(PadRight("", '*', 0), "");
    EXPECT_EQ(PadRight("", ' ', 255), Blanks(255));
    EXPECT_EQ(PadRight("", ' ', 300), Blanks(255)) << "never more than 255 characters";
    // Places count from 1, and a start of 0 gives the same two characters as a start of 1 would. A
    // count past the end stops at the last character, and a start past the end gives an empty
    // text.
    EXPECT_EQ(CopyText("ABCDE", 0, 2), "AB");
    EXPECT_EQ(CopyText("ABCDE", 5, 10), "E");
    EXPECT_EQ(CopyText("ABCDE", 6, 1), "");
    EXPECT_EQ(CopyText("ABCDE", 2, 0), "");
    EXPECT_EQ(LeftText("ABC", 0), "");
    EXPECT_EQ(LeftText("ABC", 200), "ABC");
}

// The five are space, tab, line feed, vertical tab and form feed. Trimming one side leaves the
// blanks inside the text and at its other end.
TEST(Text, TrimOnlyTheFiveWhiteSpaceCharacters) {
    EXPECT_EQ(TrimRightText("AB\t "), "AB");
    EXPECT_EQ(TrimRightText("AB\r"), "AB\r") << "carriage return is not white space";
    EXPECT_EQ(TrimRightText("   "), "");
    EXPECT_EQ(TrimLeftText(" \fA B "), "A B ");
    EXPECT_EQ(TrimLeftText("\n\v\tX"), "X");
    EXPECT_EQ(TrimLeftText("\rX"), "\rX");
}

TEST(Text, CaseTouchesAsciiLettersOnly) {
    // The literals are split because a hex escape takes in every hex digit that follows: the 1
    // would join \xE9, and below, the B and C would join \xC0.
    EXPECT_EQ(UpperText("abc-\xE9"
                        "1z"),
              "ABC-\xE9"
              "1Z");
    EXPECT_EQ(LowerText("\xC0"
                        "BC"),
              "\xC0"
              "bc");
}

TEST(Text, FindGivesTheOneBasedPlaceOfTheFirstMatchOrZero) {
    struct Case {
        const char* text;
        const char* pattern;
        std::size_t exact;
        std::size_t noCase;
    };
    // An empty pattern is not found, unlike std::string::find, which would match it at the start.
    // In "README" the M is the fifth character, hence 5.
    const Case cases[] = {
        {"README", "ME", 5, 5}, {"README", "me", 0, 5}, {"", "A", 0, 0},
        {"A", "", 0, 0},        {"AB", "ABC", 0, 0},    {"ABAB", "AB", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.text, c.pattern), c.exact) << c.text << "/" << c.pattern;
        EXPECT_EQ(FindTextNoCase(c.text, c.pattern), c.noCase) << c.text << "/" << c.pattern;
    }
}

TEST(Text, CompareNoCaseFoldsAsciiOnlyAndComparesBytesUnsigned) {
    EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
    // When one text is the beginning of the other, the shorter comes first.
    EXPECT_LT(CompareTextNoCase("ab", "abc"), 0);
    EXPECT_GT(CompareTextNoCase("abd", "ABC"), 0);
    EXPECT_EQ(CompareTextNoCase("", ""), 0);
    EXPECT_GT(CompareTextNoCase("\xC9", "A"), 0) << "bytes above 127 compare by their unsigned code";
    EXPECT_GT(CompareTextNoCase("_", "a"), 0) << "'a' counts as 'A' (65), below '_' (95)";
    EXPECT_LT(CompareTextBytes("B", "a"), 0) << "byte order: 'B' (66) before 'a' (97)";
    EXPECT_LT(CompareTextBytes("ab", "abc"), 0);
}

// A letter and one combining accent, composed by the table; pairs that have no precomposed
// letter, and what is no accent, give nothing.
TEST(ComposePair, LettersAndAccentsOfTheLatinGreekAndCyrillicScripts) {
    struct Case {
        // A composed value of 0 stands for a pair that gives no letter.
        char32_t base, mark, composed;
    };
    // Marks are applied one at a time, so a result can be the next base: 0x3B9 with 0x308 gives
    // 0x3CA, which with 0x301 gives 0x390. An accented letter need not take another mark: 0xE9
    // with 0x301 gives 0.
    const Case cases[] = {
        {U'e', 0x301, 0xE9},   {U'A', 0x30A, 0xC5},     {U'u', 0x308, 0xFC},   {U'S', 0x30C, 0x160},
        {U'y', 0x308, 0xFF},   {U'Y', 0x308, 0x178},    {U'n', 0x303, 0xF1},   {U'c', 0x327, 0xE7},
        {0x3B9, 0x308, 0x3CA}, {0x3CA, 0x301, 0x390},   {0x3B1, 0x301, 0x3AC}, {0x438, 0x306, 0x439},
        {0x415, 0x308, 0x401}, {0x1EB9, 0x302, 0x1EC7}, {U'x', 0x301, 0},      {U'e', U'a', 0},
        {0xE9, 0x301, 0},      {0x10000, 0x301, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposePair(c.base, c.mark), c.composed)
            << std::hex << static_cast<unsigned>(c.base) << " " << static_cast<unsigned>(c.mark);
}
