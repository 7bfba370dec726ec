// Line files: every line-end rule of reading, CR LF on writing, and errors that name the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/fileio.h"
#include "core/linefile.h"

using namespace fylo;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

// The tests feed byte strings to ParseLines, and write and read back real files in a temporary
// directory, comparing exact bytes or whole vectors of lines. Lines copies a TextBatch into
// strings so that one comparison covers both count and content. The last test turns on a
// process-wide write fault, which has to be cleared before anything else writes.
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
    // The literals with byte 26 are split because a hex escape takes in every hex digit after it,
    // so an A or C written straight on would become part of the number. The NUL case gives its
    // length, 5, since a string built from a bare literal would stop at the NUL.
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
    for (const Case& c : cases) EXPECT_EQ(Lines(ParseLines(c.bytes)), c.lines) << c.what;
}

TEST(LineFile, ManyLinesOfOneLineEndKind) {
    // Lone CRs only: each line end is found without rescanning the rest of the text.
    std::string bytes;
    // With no LF anywhere, a search for one at each line would run to the end of the text 20000
    // times.
    for (int i = 0; i < 20000; ++i) bytes += "row" + std::to_string(i) + "\r";
    const TextBatch batch = ParseLines(bytes);
    // An assertion that stops the test, because the next line indexes the last row.
    ASSERT_EQ(batch.Count(), 20000u);
    EXPECT_EQ(batch[19999], "row19999");
}

TEST(LineFile, WriteEndsEveryLineWithCrLfAndReplacesTheFile) {
    TempDir dir;
    const std::string path = dir / "out.fye";
    // Longer than the new content, so bytes left over from the old file would show in the
    // comparison.
    WriteBytes(path, "old content that is longer than the new one\r\n");
    WriteLineFile(path, V{"B", "", "a"});
    EXPECT_EQ(ReadBytes(path), "B\r\n\r\na\r\n");
    WriteLineFile(path, V{});
    EXPECT_EQ(ReadBytes(path), "") << "an empty list gives a file of 0 bytes";

    // Added as b, then A, so the expected bytes prove that the list's sorted order is written, not
    // the order of adding.
    SortedTextList list(SortedTextList::Duplicates::Keep);
    list.Add("b");
    list.Add("A");
    WriteLineFile(path, list);
    EXPECT_EQ(ReadBytes(path), "A\r\nb\r\n") << "in list order";
    EXPECT_EQ(Lines(ReadLineFile(path)), (V{"A", "b"}));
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
    // From here each write step fails with error 28, whose system text is the "No space left"
    // looked for below.
    SetFileFault(FileFault::Write);
    try {
        WriteLineFile(path, V{"NEW"});
        // Only records the failure, where FAIL would return from the test and leave the fault set
        // for later tests.
        ADD_FAILURE() << "a failing write must throw";
    } catch (const FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(path), std::string::npos) << what;
        EXPECT_NE(what.find("No space left"), std::string::npos) << what;
    }
    SetFileFault(std::nullopt);
    // The failed write must leave the old content whole.
    EXPECT_EQ(ReadBytes(path), "KEEP\r\n");
}
