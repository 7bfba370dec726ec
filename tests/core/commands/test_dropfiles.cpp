// Files dropped on the window: which paths become entries, the rows they give in both kinds, the
// rows skipped as duplicates, and the one undoable step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/commands/dropfiles.h"
#include "core/commands/filecommands.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// Checks how dropped paths turn into catalog rows, using real files in a temporary folder. SetUp
// lays out one of each sort of path, Paths turns bare names into full paths, and the tests hand
// these to DroppedFiles or AddDroppedFiles and compare the rows, the report and the undo history.
class DropFilesTest : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void SetUp() override {
        // The first two names differ in letter case alone, so the folder must be on a
        // case-sensitive file system to hold both.
        for (const char* name : {"song.mp3", "Song.MP3", "readme", ".profile", "a.long.name.txt"})
            WriteBytes(dir / name, "x");
        std::filesystem::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        std::filesystem::create_symlink(dir / "readme", dir / "link-to-readme");
    }
    V Paths(const V& names) const {
        V paths;
        for (const std::string& n : names) paths.push_back(dir / n);
        return paths;
    }

    TempDir dir;
};

TEST_F(DropFilesTest, OnlyRegularFilesBecomeEntries) {
    // The result keeps the order of the drop, and the link passes under its own path, not that of
    // its target.
    EXPECT_EQ(DroppedFiles(Paths({"song.mp3", "folder", "pipe", "link-to-readme", "missing", "readme"})),
              Paths({"song.mp3", "link-to-readme", "readme"}));
}

TEST_F(DropFilesTest, RowsFollowTheKindAndSkipDuplicates) {
    struct Case {
        CatalogKind kind;
        V expected;
    };
    const std::vector<Case> cases = {
        {ckDos, {".PROFILE     B01", "A.LONG.N TXT B01", "LINK-TO-     B01", "README       B01", "SONG     MP3 B01"}},
        {ckLong,
         {".profile                          B01", "a.long.name                   txt B01",
          "link-to-readme                    B01", "readme                            B01",
          "song                          mp3 B01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        file.New(c.kind);
        // The group text has a leading blank, lower case and a title; the rows below show it
        // reduced to B01.
        const AddFolderReport report = AddDroppedFiles(
            doc, Paths({"song.mp3", "Song.MP3", "readme", ".profile", "a.long.name.txt", "folder", "link-to-readme"}),
            " b01 Box one");
        EXPECT_EQ(Rows(), c.expected);
        EXPECT_EQ(report.added, 5u) << "a link is named as it was dropped";
        EXPECT_EQ(report.duplicates, 1u) << "the case twin";
        // "a.long.name" becomes A.LONG.N and "link-to-readme" becomes LINK-TO-, while ".profile"
        // fits the eight characters exactly.
        EXPECT_EQ(report.shortened, c.kind == ckDos ? 2u : 0u);
        EXPECT_TRUE(doc.Modified());
        ASSERT_GE(doc.Selected(), 0);
        EXPECT_EQ(doc.History().StepCount(), 1u);
        // The label counts the files taken, 5 added plus 1 duplicate; the folder is left out.
        EXPECT_EQ(doc.History().NextUndo().label, "add 6 dropped files");
        // Dropped again: every row is there already.
        EXPECT_EQ(AddDroppedFiles(doc, Paths({"readme"}), "B01").added, 0u);
        // One undo must empty the list, so the second drop, which added nothing, may not have
        // recorded a step of its own.
        ASSERT_TRUE(doc.Undo());
        EXPECT_TRUE(Rows().empty());
        EXPECT_FALSE(doc.Modified());
    }
}

// A blank group and a drop without files both end early: no row, no modified flag and no empty
// undo step.
TEST_F(DropFilesTest, NoGroupOrNoFileAddsNothing) {
    EXPECT_EQ(AddDroppedFiles(doc, Paths({"readme"}), "  ").added, 0u);
    EXPECT_EQ(AddDroppedFiles(doc, Paths({"folder", "pipe"}), "B01").added, 0u);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.History().CanUndo());
}

}  // namespace
