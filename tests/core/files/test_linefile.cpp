// Line files: every line-end rule of reading, CR LF on writing, and errors that name the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"

using namespace fylo;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

std::vector<std::string> Lines(const TextBatch& batch) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < batch.Count(); ++i) out.emplace_back(batch[i]);
    return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(LineFile, ReadingRules) {
    const std::string long300(300, 'x');
    struct Case {
        std::string bytes;
        V lines;
        const char* what;
    };
    const Case cases[] = {
        {"", {}, "an empty file has no lines"},
        {"A\r\n", {"A"}, "CR LF ends a line; nothing follows it"},
        {"A\r\nB\r\n", {"A", "B"}, "CR LF"},
        {"A\nB\n", {"A", "B"}, "lone LF"},
        {"A\rB\r", {"A", "B"}, "lone CR"},
        {"A\r\nB\nC\rD", {"A", "B", "C", "D"}, "mixed line ends, last line without one"},
        {"A\n\rB", {"A", "", "B"}, "LF CR is two line ends"},
        {"A\r\r\nB", {"A", "", "B"}, "CR then CR LF"},
        {"\r\n\r\n", {"", ""}, "empty lines are kept"},
        {"\n", {""}, "one empty line"},
        {"A\r\nB\x1A"
         "C\r\nD\r\n",
         {"A", "B"},
         "byte 26 ends the text inside a line"},
        {"A\r\n\x1A", {"A"}, "byte 26 after the last line end"},
        {"\x1A"
         "A\r\n",
         {},
         "byte 26 first: no lines"},
        {"A\r\x1A\n", {"A"}, "byte 26 between CR and LF"},
        {long300 + "\r\nB", {std::string(255, 'x'), "B"}, "bytes after the 255th are dropped"},
        {std::string(255, 'y'), {std::string(255, 'y')}, "a line of exactly 255 bytes"},
        {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}, "a NUL byte is an ordinary byte"},
        {"  lead\ttab  \r\n", {"  lead\ttab  "}, "lines are taken as they stand"},
    };
    TempDir dir;
    const std::string file = dir / "rules.fya";
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(ParseLines(TextPool(c.bytes))), c.lines) << c.what;
        // Read a piece at a time, the file gives the same lines.
        WriteBytes(file, c.bytes);
        EXPECT_EQ(Lines(ReadLineFileWhere(file, [](std::string_view) { return true; })), c.lines) << c.what;
    }
}

namespace {

// The line rules restated byte by byte, to hold the split and piecewise readers against.
V ReferenceLines(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\x1A'));
    V lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line.substr(0, 255));
        line.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line.substr(0, 255));
    return lines;
}

// Some megabytes of lines of every length (some much longer than 255 bytes, one longer than a
// piece) with every kind of line end, a CR LF split across the first piece's end, and an
// end-of-file mark near the end.
std::string MixedText(unsigned seed) {
    std::string bytes;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    while (bytes.size() < (std::size_t(9) << 20)) {
        const std::size_t length = next() % 50 == 0 ? next() % 2000 : next() % 60;
        bytes.append(length, static_cast<char>('a' + next() % 26));
        const char* ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
        bytes += ends[next() % 5];
        if (bytes.size() > (std::size_t(3) << 20) && bytes.size() < (std::size_t(3) << 20) + 100)
            bytes.append(std::size_t(700) << 10, 'L');
    }
    bytes[(std::size_t(512) << 10) - 1] = '\r';
    bytes[std::size_t(512) << 10] = '\n';
    bytes[bytes.size() - 1000] = '\x1A';
    return bytes;
}

}  // namespace

TEST(LineFile, LineEndsAtEveryPlaceOfAWord) {
    // Six bytes of every mix of CR, LF and a letter, put at every place of texts of up to three
    // words: line ends at, across and around the places where eight bytes are looked at at once.
    for (const std::size_t length : {6u, 9u, 16u, 17u, 24u})
        for (std::size_t at = 0; at + 6 <= length; ++at)
            for (std::size_t code = 0; code < 729; ++code) {
                std::string bytes(length, 'x');
                for (std::size_t c = code, i = 0; i < 6; ++i, c /= 3) bytes[at + i] = "x\r\n"[c % 3];
                ASSERT_EQ(Lines(ParseLines(TextPool(bytes))), ReferenceLines(bytes))
                    << length << ":" << at << ":" << code;
            }
}

TEST(LineFile, LargeTextsSplitOnSeveralThreadsGiveTheSameLines) {
    TempDir dir;
    const std::string file = dir / "big.fye";
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string bytes = MixedText(seed);
        const V expected = ReferenceLines(bytes);
        EXPECT_EQ(Lines(ParseLines(TextPool(bytes))), expected) << seed;
        WriteBytes(file, bytes);
        V kept;
        for (const std::string& line : expected)
            if (line.size() % 3 == 0) kept.push_back(line);
        EXPECT_EQ(Lines(ReadLineFileWhere(file, [](std::string_view line) { return line.size() % 3 == 0; })), kept)
            << seed;
    }
}

TEST(LineFile, WhatLooksLikeALineFile) {
    // Against the rule said plainly: before the end-of-file mark no NUL byte and no stretch of
    // more than 255 bytes without a CR or LF. Large texts are looked at in parts, so the faults
    // are put at and around the places where the parts begin too.
    const auto reference = [](std::string_view bytes) {
        bytes = bytes.substr(0, bytes.find('\x1A'));
        std::size_t run = 0;
        for (const char c : bytes) {
            if (c == '\0') return false;
            run = c == '\r' || c == '\n' ? 0 : run + 1;
            if (run > 255) return false;
        }
        return true;
    };
    std::string big;
    for (std::size_t i = 0; big.size() < (std::size_t(5) << 20); ++i)
        big += std::string(i % 250, 'a') + (i % 7 ? "\r\n" : "\n");
    const std::size_t places[] = {0,
                                  1,
                                  std::size_t(1) << 20,
                                  (std::size_t(1) << 20) + 1,
                                  std::size_t(5) << 19,
                                  (std::size_t(5) << 20) - 300,
                                  big.size() - 1};
    std::vector<std::string> cases = {"",
                                      "abc",
                                      std::string(255, 'x'),
                                      std::string(256, 'x'),
                                      std::string(255, 'x') + "\r" + std::string(255, 'x'),
                                      std::string(200, 'x') + "\r" + std::string(200, 'x') + "\n",
                                      std::string(256, 'x') + "\r",
                                      "a\nb\0c",
                                      "a\x1A\0" + std::string(300, 'x'),
                                      std::string(1000, '\r'),
                                      std::string(400, '\n'),
                                      big};
    for (const std::size_t at : places) {
        std::string nul = big, longRun = big, longRunWithCr = big, afterMark = big;
        nul[at] = '\0';
        longRun.replace(at, 0, std::string(256, 'y'));
        longRunWithCr.replace(at, 0, std::string(200, 'y') + "\r" + std::string(200, 'y'));
        afterMark.replace(at, 0, "\x1A" + std::string(600, 'z'));
        cases.insert(cases.end(), {nul, longRun, longRunWithCr, afterMark});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(LooksLikeLineFile(cases[i]), reference(cases[i])) << i;
        // Told while the bytes are split into lines too.
        bool fits = !reference(cases[i]);
        (void)ParseLines(TextPool(cases[i]), fits);
        EXPECT_EQ(fits, reference(cases[i])) << i;
    }
}

TEST(LineFile, ManyLinesOfOneLineEndKind) {
    // Lone CRs only: each line end is found without rescanning the rest of the text.
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "row" + std::to_string(i) + "\r";
    const TextBatch batch = ParseLines(TextPool(bytes));
    ASSERT_EQ(batch.Count(), 20000u);
    EXPECT_EQ(batch[19999], "row19999");
}

TEST(LineFile, WriteEndsEveryLineWithCrLfAndReplacesTheFile) {
    TempDir dir;
    const std::string path = dir / "out.fye";
    WriteBytes(path, "old content that is longer than the new one\r\n");
    WriteLineFile(path, V{"B", "", "a"});
    EXPECT_EQ(ReadBytes(path), "B\r\n\r\na\r\n");
    WriteLineFile(path, V{});
    EXPECT_EQ(ReadBytes(path), "") << "an empty list gives a file of 0 bytes";

    SortedTextList list(SortedTextList::Duplicates::Keep);
    list.Add("b");
    list.Add("A");
    WriteLineFile(path, list);
    EXPECT_EQ(ReadBytes(path), "A\r\nb\r\n") << "in list order";
    EXPECT_EQ(Lines(ReadLineFile(path)), (V{"A", "b"}));
}

// The lines put into a file a block at a time are the bytes FormatLines makes: lists that fit
// one block, fill it exactly, spill into the next, and a line longer than a block.
TEST(LineFile, LinesPutInBlocksAreTheFormattedBytes) {
    struct Pieces : ByteSink {
        std::string all;
        std::size_t writes = 0;
        void Write(std::string_view bytes) override {
            all += bytes;
            ++writes;
        }
    };
    const std::size_t block = std::size_t(1) << 20;
    const std::vector<V> lists = {
        V{},
        V{"", "a"},
        V(block / 8, std::string(6, 'x')),      // one block, to its last byte
        V(block / 8 + 1, std::string(6, 'y')),  // one line more
        V{"first", std::string(block + 5, 'z'), "last"},
    };
    for (const V& lines : lists) {
        Pieces pieces;
        PutLines(lines, pieces);
        EXPECT_EQ(pieces.all, std::string_view(FormatLines(lines))) << lines.size() << " lines";
        EXPECT_GE(pieces.writes, 1u);
    }
}

// A list long enough to be laid out in parts on threads gives the bytes of one pass over it:
// empty lines and lines of every length on the parts' borders too.
TEST(LineFile, ALongListIsFormattedAsOnePassWould) {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    std::string expected;
    for (std::size_t i = 0; i < 200000; ++i) {
        const std::string line = std::string(i % 7 == 0 ? 0 : 1 + i % 40, static_cast<char>('a' + i % 26));
        batch.Add(line);
    }
    list.Assign(std::move(batch));
    for (std::string_view line : list) expected.append(line).append("\r\n");
    EXPECT_EQ(std::string_view(FormatLines(list)), expected);
}

TEST(LineFile, ErrorsNameTheFileAndTheReason) {
    TempDir dir;
    const std::string missing = dir / "missing.fya";
    try {
        ReadLineFile(missing);
        FAIL() << "reading a missing file must throw";
    } catch (const FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(missing), std::string::npos) << what;
        EXPECT_NE(what.find("No such file"), std::string::npos) << what;
    }

    const std::string path = dir / "keep.fya";
    WriteBytes(path, "KEEP\r\n");
    SetFileFault(FileFault::Write);
    try {
        WriteLineFile(path, V{"NEW"});
        ADD_FAILURE() << "a failing write must throw";
    } catch (const FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(path), std::string::npos) << what;
        EXPECT_NE(what.find("No space left"), std::string::npos) << what;
    }
    SetFileFault(std::nullopt);
    EXPECT_EQ(ReadBytes(path), "KEEP\r\n");
}
