// The INI file's profile semantics: where written keys land, what stays untouched, how values read.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/fileio.h"
#include "core/files/inifile.h"

using namespace fylo;

namespace {

// Parses, edits and serialises in one step, so a test can compare whole files byte for byte. The
// edit is a plain function pointer, so only lambdas without captures convert to it; every name and
// value must be written inside the lambda.
std::string Written(std::string_view before, void (*edit)(IniFile&)) {
    IniFile ini = IniFile::Parse(before);
    edit(ini);
    return ini.Text();
}

}  // namespace

TEST(IniFile, UnchangedFileKeepsEveryByte) {
    // The sample with NUL bytes passes its length, 18, because a std::string built from a bare
    // literal would end at the first NUL.
    const std::string samples[] = {
        "",
        "\n",
        "[Data]",
        "[Data]\r\nFileName=a.fya\r\n",
        "; comment\n\n  [ Data ]  trailing\nKey = value  \n[broken\nno equals sign here\n",
        "mixed\r\nline\rends\nhere\r\r\n\n\r",
        std::string("nul\0byte=\0\n[Se\0c]\n", 18),
        "=empty key\n[]\n;[Data]\nFileName=x",
    };
    for (const std::string& s : samples) EXPECT_EQ(IniFile::Parse(s).Text(), s);
}

// Only the value between the blanks is swapped: the space after the equals sign and the three
// before the line end survive. The FileName under [Other] shows that the search stays within the
// named section.
TEST(IniFile, ExistingKeyIsUpdatedWhereItStands) {
    const std::string before =
        "; settings\r\n"
        "[Data]\r\n"
        "FileName = old.fya   \r\n"
        "; keep this\r\n"
        "CatType=0\r\n"
        "\r\n"
        "[Other]\r\n"
        "FileName=other\r\n";
    const std::string after = Written(before, [](IniFile& ini) {
        ini.WriteString("Data", "FileName", "/home/u/new.fye");
        ini.WriteInteger("Data", "CatType", 1);
    });
    EXPECT_EQ(after,
              "; settings\r\n"
              "[Data]\r\n"
              "FileName = /home/u/new.fye   \r\n"
              "; keep this\r\n"
              "CatType=1\r\n"
              "\r\n"
              "[Other]\r\n"
              "FileName=other\r\n");
}

// The stored value reads as 1 once its blanks are trimmed, which equals what WriteBool writes for
// true, so even the uneven spacing stays.
TEST(IniFile, SameValueLeavesTheLineAlone) {
    const std::string before = "[Options]\nToolbar =   1   \n";
    EXPECT_EQ(Written(before, [](IniFile& ini) { ini.WriteBool("Options", "Toolbar", true); }), before);
}

// A key with nothing behind its equals sign still counts as present, so the write fills that line
// instead of adding one. Of the two matching keys only the first is filled.
TEST(IniFile, EmptyValueIsFilledIn) {
    EXPECT_EQ(Written("[Data]\nFileName=\nFileName  =   \n",
                      [](IniFile& ini) { ini.WriteString("Data", "filename", "x.fya"); }),
              "[Data]\nFileName=x.fya\nFileName  =   \n");
}

// The new key follows Header=1, the last key, rather than the last line before [Position].
// Otherwise it would land below the blank line and the comment that introduces the next section.
TEST(IniFile, MissingKeyGoesBehindTheLastKeyOfItsSection) {
    const std::string before =
        "[Options]\n"
        "ByGroup=0\n"
        "; about the tool bar\n"
        "Header=1\n"
        "\n"
        "; the next section\n"
        "[Position]\n"
        "Top=3\n";
    EXPECT_EQ(Written(before, [](IniFile& ini) { ini.WriteBool("Options", "Toolbar", false); }),
              "[Options]\n"
              "ByGroup=0\n"
              "; about the tool bar\n"
              "Header=1\n"
              "Toolbar=0\n"
              "\n"
              "; the next section\n"
              "[Position]\n"
              "Top=3\n");
}

// With no key to follow, the section line itself is the anchor, so the new key comes before the
// comment and the blank line.
TEST(IniFile, KeyInASectionWithoutKeysGoesUnderTheSectionLine) {
    EXPECT_EQ(
        Written("[Data]\n; nothing yet\n\n[Options]\n", [](IniFile& ini) { ini.WriteInteger("data", "CatType", 0); }),
        "[Data]\nCatType=0\n; nothing yet\n\n[Options]\n");
}

TEST(IniFile, MissingSectionGoesAtTheEndOfTheFile) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The new lines take the line end the file already uses, and CR LF where it has none. A blank
    // line is put before the new section unless the file is empty or already ends with one, as the
    // CR case does. A last line without a line end is ended first, so "[Data]" gains two line ends
    // before [Position].
    const Case cases[] = {
        {"", "[Position]\r\nTop=-5\r\n"},
        {"[Data]\nFileName=a", "[Data]\nFileName=a\n\n[Position]\nTop=-5\n"},
        {"[Data]\rCatType=1\r\r", "[Data]\rCatType=1\r\r[Position]\rTop=-5\r"},
        {"; only a comment", "; only a comment\r\n\r\n[Position]\r\nTop=-5\r\n"},
        {"[Data]", "[Data]\r\n\r\n[Position]\r\nTop=-5\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.before, [](IniFile& ini) { ini.WriteInteger("Position", "Top", -5); }), c.after)
            << c.before;
}

// The open last line must be ended before the key is added, or the text would run on as
// "FileName=aCatType=1". The added line gets its own CR LF.
TEST(IniFile, KeyAtTheEndOfAFileWithoutLineEnd) {
    EXPECT_EQ(Written("[Data]\r\nFileName=a", [](IniFile& ini) { ini.WriteInteger("Data", "CatType", 1); }),
              "[Data]\r\nFileName=a\r\nCatType=1\r\n");
}

TEST(IniFile, NamesMatchWithoutCase) {
    IniFile ini = IniFile::Parse("[oPTIONS]\nTOOLBAR=0\n");
    EXPECT_TRUE(ini.HasSection("Options"));
    EXPECT_TRUE(ini.HasKey("options", "Toolbar"));
    // The default is the opposite of the stored 0, so a failed name match would show up as true.
    EXPECT_FALSE(ini.ReadBool("Options", "toolbar", true));
    ini.WriteBool("OPTIONS", "ToolBar", true);
    EXPECT_EQ(ini.Text(), "[oPTIONS]\nTOOLBAR=1\n") << "the line keeps its own spelling";
}

TEST(IniFile, DoubledSectionsAndKeysUseTheFirst) {
    const std::string before = "[Data]\nCatType=1\ncattype=0\n[DATA]\nCatType=7\nFileName=second\n";
    IniFile ini = IniFile::Parse(before);
    // The default 9 differs from all three stored numbers, so the result 1 can only come from the
    // first key of the first section.
    EXPECT_EQ(ini.ReadInteger("Data", "CatType", 9), 1);
    EXPECT_EQ(ini.ReadString("Data", "FileName", "none"), "none") << "the second section is not searched";
    ini.WriteInteger("Data", "CatType", 2);
    // Writing follows the same rule as reading: the FileName under [DATA] is not seen, so a new
    // key goes behind cattype=0, the last key of the first section.
    ini.WriteString("Data", "FileName", "f");
    EXPECT_EQ(ini.Text(), "[Data]\nCatType=2\ncattype=0\nFileName=f\n[DATA]\nCatType=7\nFileName=second\n");
}

TEST(IniFile, LinesThatAreNotKeys) {
    IniFile ini = IniFile::Parse(
        "Top=1\n"      // before any section
        "[Position\n"  // no closing bracket: not a section line
        "Left=2\n"
        "[Position] x\n"  // text behind the bracket is ignored
        ";Top=3\n"        // a comment
        "Top\n"           // no equals sign
        "  Top  =  4  \n");
    EXPECT_TRUE(ini.HasSection("Position"));
    // Guards against a section name that runs past the line end in search of its closing bracket.
    EXPECT_FALSE(ini.HasSection("Position\n"));
    // Four lines mention Top, but the first precedes any section, the second is a comment and the
    // third has no equals sign. Only the last one counts, with the blanks around its name and
    // value trimmed.
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), 0) << "Left stands under the broken section line";
}

TEST(IniFile, ValuesLoseSurroundingWhiteSpaceAndStopAt255) {
    const std::string longValue(300, 'v');
    IniFile ini = IniFile::Parse("[S]\nA=\t spaced out \t\nB=" + longValue + "\nC=\nD = \"quoted\" ; tail\n");
    EXPECT_EQ(ini.ReadString("S", "A", "-"), "spaced out");
    EXPECT_EQ(ini.ReadString("S", "B", "-"), std::string(255, 'v'));
    EXPECT_EQ(ini.ReadString("S", "C", "-"), "") << "a key with an empty value is present";
    EXPECT_EQ(ini.ReadString("S", "D", "-"), "\"quoted\" ; tail") << "taken literally";
    EXPECT_EQ(ini.ReadString("S", "E", "default"), "default");

    // A cut that ends inside a run of blanks leaves none at the end, so the value reads back the
    // same after it has been written.
    IniFile cut = IniFile::Parse("[S]\nF=m" + std::string(260, ' ') + "x\n");
    const std::string read = cut.ReadString("S", "F", "-");
    EXPECT_EQ(read, "m");
    cut.WriteString("S", "F", read);
    EXPECT_EQ(IniFile::Parse(cut.Text()).ReadString("S", "F", "-"), read);
}

TEST(IniFile, IntegersAreSignedDecimalOrHexThatFitIn32Bits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Hex digits give a 32-bit pattern, so $FFFFFFFF is -1, while decimal text must lie in the
    // signed range and 2147483648 is refused. The sign comes before the hex prefix, and one stray
    // character rejects the whole text. The lowest value is spelled -2147483647 - 1 because
    // 2147483648 does not fit in an int before it is negated.
    const Case cases[] = {
        {"0", 0},
        {"32", 32},
        {"-32", -32},
        {"+7", 7},
        {"0x20", 32},
        {"0X20", 32},
        {"$20", 32},
        {"$ff", 255},
        {"-$10", -16},
        {"0x7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"007", 7},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"$123456789", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(IniFile, IntegersAndBooleans) {
    IniFile ini = IniFile::Parse("[S]\nHex = 0x20 \nBad=12abc\nFive=5\nZero=0\nNeg=-1\nWord=yes\n");
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 32);
    // Text that starts with digits is not read as far as it goes: 12abc gives the default 77, not
    // 12.
    EXPECT_EQ(ini.ReadInteger("S", "Bad", 77), 77);
    EXPECT_EQ(ini.ReadInteger("S", "Missing", -3), -3);
    EXPECT_TRUE(ini.ReadBool("S", "Five", false));
    EXPECT_TRUE(ini.ReadBool("S", "Neg", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    // Word is read with both defaults, since a single read could not tell a passed-through default
    // from a fixed answer.
    EXPECT_TRUE(ini.ReadBool("S", "Word", true)) << "not a number: the default";
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));

    ini.WriteInteger("S", "Neg", -2147483647 - 1);
    ini.WriteBool("S", "Five", false);
    EXPECT_EQ(ini.ReadString("S", "Neg", ""), "-2147483648");
    EXPECT_EQ(ini.ReadString("S", "Five", ""), "0");
}

TEST(IniFile, WrittenValueStopsAtALineBreak) {
    // A value with a line break must not become lines (and keys) of its own.
    IniFile ini = IniFile::Parse("[Data]\n");
    // Everything from the first line break on is dropped, not escaped; the next write shows that a
    // lone CR counts as a break too.
    ini.WriteString("Data", "FileName", "a.fya\n[Options]\nToolbar=0");
    ini.WriteString("Data", "Other", "b\rc");
    EXPECT_EQ(ini.Text(), "[Data]\nFileName=a.fya\nOther=b\n");
    EXPECT_FALSE(ini.HasSection("Options"));
}

TEST(IniFile, HostileInputNeitherCrashesNorHangs) {
    const std::string tenMegabytes(10 << 20, 'x');
    const std::string inputs[] = {
        tenMegabytes,
        "[Data]\nFileName=" + tenMegabytes + "\n",
        "[" + tenMegabytes,
        std::string(10 << 20, '\n'),
        std::string(1 << 20, '\r') + std::string(1 << 20, '='),
        "[S]\nK=" + std::string(10000, '9') + "\n",
        std::string("[S\0]\nK\0=1\n", 10),
    };
    for (const std::string& input : inputs) {
        IniFile ini = IniFile::Parse(input);
        EXPECT_EQ(ini.Text(), input);
        // No input holds a usable K in section S: it is absent, or its 10000 digits overflow, or a
        // NUL is part of the names, so that "S\0" is not "S". Each read therefore gives the
        // default 5, and the write below must then make the key readable as 1, by replacing or
        // adding it.
        EXPECT_EQ(ini.ReadInteger("S", "K", 5), 5);
        EXPECT_LE(ini.ReadString("Data", "FileName", "").size(), 255u);
        ini.WriteInteger("S", "K", 1);
        EXPECT_EQ(ini.ReadInteger("S", "K", 5), 1);
    }
    IniFile nul = IniFile::Parse(std::string("[S]\nK=a\0b\n", 10));
    EXPECT_EQ(nul.ReadString("S", "K", ""), std::string("a\0b", 3));
}

// Gives each test a new folder of its own, removed with all its contents afterwards, so no test
// sees a file another one saved.
class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and is copied into dir_ only after the call.
        char pattern[] = "/tmp/fylo-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(IniFileOnDisk, MissingFileReadsAsEmptyAndSaveCreatesIt) {
    const std::string path = dir_ + "/fylo.INI";
    IniFile ini = IniFile::Load(path);
    EXPECT_EQ(ini.Text(), "");
    ini.WriteString("Data", "FileName", "x");
    ini.Save(path);
    EXPECT_EQ(ReadWholeFile(path), "[Data]\r\nFileName=x\r\n");
    EXPECT_EQ(IniFile::Load(path).ReadString("data", "filename", ""), "x");
    // A missing parent folder is treated like a missing file: loading gives an empty text and does
    // not throw.
    EXPECT_EQ(IniFile::Load(dir_ + "/no/such/folder.INI").Text(), "");
}

// Only absence reads as empty. A path that exists but is a folder throws, so the caller can tell
// it from a first start without settings.
TEST_F(IniFileOnDisk, FolderInPlaceOfTheFileIsAnError) { EXPECT_THROW(IniFile::Load(dir_), FileError); }
