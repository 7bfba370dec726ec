// Two programs writing one catalog: a save checks that the files are still as this document
// read them, asks when another program saved since, and merges: rows and group rows are sets,
// and what the other program added or deleted since the load is applied beside this
// document's own changes. The advisory lock keeps two read-change-writes apart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/files/sharedfiles.h"
#include "core/files/sidefiles.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::InChild;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// One window on the catalog: its own settings, layout, host and document.
struct Window : DocumentUnderTest<> {
    explicit Window(const std::string& path) {
        settings.FileName = path;
        doc.LoadCatalog();
    }
    void Add(const std::string& row) {
        EditScope step(doc, "add");
        doc.InsertRow(row);
        doc.MarkModified();
    }
    void Delete(const std::string& row) {
        EditScope step(doc, "delete");
        doc.DeleteRow(static_cast<int>(doc.ExactIndexOf(row)));
        doc.MarkModified();
    }
};

const std::string A = "AAA      TXT G  ", B = "BBB      TXT G  ", C = "CCC      TXT G  ";
const std::string X1 = "XXX      TXT H  ", X2 = "XXX      TXT I  ", X3 = "XXX      TXT J  ";

std::string Lines(const V& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

class TwoWriters : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(path, Lines({A, B, X1}));
        WriteBytes(dir / "cat.fyg", Lines({"G   Games", "H   Home"}));
    }
    TempDir dir;
    const std::string path = dir / "cat.fya";
};

TEST_F(TwoWriters, ASaveAfterAnotherWindowsSaveAsksAndMergesBothSidesChanges) {
    struct Case {
        const char* what;
        std::function<void(Window&)> here, there;
        V rows;  // after the merge, in list order
        const char* summary;
    };
    const Case cases[] = {
        {"added there, added here",
         [](Window& w) { w.Add(C); },
         [](Window& w) { w.Add("DDD      TXT G  "); },
         {A, B, C, "DDD      TXT G  ", X1},
         "1 row added, 0 rows deleted"},
        {"deleted there, deleted here",
         [](Window& w) { w.Delete(A); },
         [](Window& w) { w.Delete(B); },
         {X1},
         "0 rows added, 1 row deleted"},
        {"the same row deleted on both sides",
         [](Window& w) { w.Delete(A); },
         [](Window& w) { w.Delete(A); },
         {B, X1},
         "0 rows deleted, 0 group rows changed; 1 change made on both sides"},
        {"the same row added on both sides",
         [](Window& w) { w.Add(C); },
         [](Window& w) { w.Add(C); },
         {A, B, C, X1},
         "1 change made on both sides"},
        {"one entry changed on both sides: both new rows stay",
         [](Window& w) {
             w.Delete(X1);
             w.Add(X2);
         },
         [](Window& w) {
             w.Delete(X1);
             w.Add(X3);
         },
         {A, B, X2, X3},
         "1 row added, 0 rows deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Window here(path), there(path);
        c.here(here);
        c.there(there);
        ASSERT_TRUE(there.doc.WriteCatalog());
        here.host.answers = {Answer::Yes, Answer::Ok};
        ASSERT_TRUE(here.doc.WriteCatalog());
        ASSERT_EQ(here.host.messages.size(), 2u);
        EXPECT_EQ(here.host.messages[0].buttons, MsgButtons::MergeOverwriteCancel);
        EXPECT_NE(here.host.messages[0].text.find("was changed by another program"), std::string::npos);
        EXPECT_NE(here.host.messages[1].text.find(c.summary), std::string::npos) << here.host.messages[1].text;
        EXPECT_EQ(here.Rows(), c.rows);
        EXPECT_EQ(ReadBytes(path), Lines(c.rows)) << "the merge is what was saved";
        EXPECT_FALSE(here.doc.Modified());
        // Undo takes the merge back as one step.
        here.doc.Undo();
        Window fresh(path);
        EXPECT_EQ(fresh.Rows(), c.rows);
    }
}

// Another program that writes only the places file (a scan of another tool, a copy put back) is
// another writer as well: noticed at the save, its places merged or dropped as the user says.
TEST_F(TwoWriters, APlacesFileChangedByAnotherProgramIsNoticedAndMerged) {
    PlaceSet before;
    before.Add(A, "G", "", "a.txt", 1, 0);
    before.Add(B, "G", "", "b.txt", 2, 0);
    const std::string placesFile = PlacesFileName(path);
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        SetUp();
        WriteBytes(placesFile, PlacesText(before));
        Window here(path);
        PlaceSet mine;
        mine.Add(A, "G", "", "mine.txt", 3, 0);
        {
            EditScope step(here.doc, "add places");
            here.doc.AddPlaces(mine);
        }
        // The other writer drops b.txt and adds a place and a scan, replacing the file.
        PlaceSet theirs;
        theirs.Add(A, "G", "", "a.txt", 1, 0);
        theirs.Add(X1, "H", "", "x.txt", 4, 0);
        theirs.SetScan({"H", "/media/h", "", "", 5, 1, 4, 0});
        WriteBytes(dir / "new-places", PlacesText(theirs));
        ASSERT_EQ(std::rename((dir / "new-places").c_str(), placesFile.c_str()), 0);

        here.host.answers = {answer, Answer::Ok};
        EXPECT_EQ(here.doc.WriteCatalog(), answer != Answer::Cancel);
        ASSERT_FALSE(here.host.messages.empty());
        EXPECT_EQ(here.host.messages[0].buttons, MsgButtons::MergeOverwriteCancel);
        PlaceSet expected;
        if (answer == Answer::Yes) {
            expected = theirs;
            expected.Merge(mine);
        } else {
            expected = before;
            expected.Merge(mine);
        }
        EXPECT_EQ(here.doc.Places(), expected);
        if (answer == Answer::Cancel) {
            EXPECT_EQ(ParsePlaces(ReadBytes(placesFile), placesFile).places, theirs) << "theirs stays on the disk";
            continue;
        }
        EXPECT_EQ(ParsePlaces(ReadBytes(placesFile), placesFile).places, expected) << "what was saved";
        if (answer == Answer::Yes) {
            // Undo takes the merge back as one step.
            here.doc.Undo();
            PlaceSet undone = before;
            undone.Merge(mine);
            EXPECT_EQ(here.doc.Places(), undone);
        }
    }
}

TEST_F(TwoWriters, GroupRowsMergeAndOverwriteOrCancelKeepTheirWord) {
    Window here(path), there(path);
    here.Add(C);
    there.doc.ReplaceGroups({"G   Games", "H   Home", "K   Kitchen"});
    there.Delete(B);
    ASSERT_TRUE(there.doc.WriteCatalog());
    const std::string theirs = ReadBytes(path);

    here.host.answers = {Answer::Cancel};
    EXPECT_FALSE(here.doc.WriteCatalog());
    EXPECT_EQ(ReadBytes(path), theirs) << "Cancel saves nothing";
    EXPECT_TRUE(here.doc.Modified());

    here.host.answers = {Answer::Yes, Answer::Ok};
    ASSERT_TRUE(here.doc.WriteCatalog());
    EXPECT_EQ(here.doc.Groups().ToVector(), (V{"G   Games", "H   Home", "K   Kitchen"}));
    EXPECT_EQ(here.Rows(), (V{A, C, X1}));

    // A later save of the other window asks it in turn; Overwrite keeps only its rows.
    there.Add("EEE      TXT G  ");
    there.host.answers = {Answer::No};
    ASSERT_TRUE(there.doc.WriteCatalog());
    EXPECT_EQ(ReadBytes(path), Lines({A, "EEE      TXT G  ", X1}));
    // Once saved, a window's next save asks nothing while nobody else wrote.
    there.Add(B);
    EXPECT_TRUE(there.doc.WriteCatalog());
}

TEST_F(TwoWriters, ACatalogRewrittenInPlaceCannotBeMergedAndSaysSo) {
    Window here(path);
    here.Add(C);
    ::usleep(30000);  // past the file system's clock tick, so the write shows in its time
    {
        // Another program that writes into the file itself, so the file as read is gone.
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_TRUE(f);
        std::fputs(Lines({B, A}).c_str(), f);
        std::fclose(f);
    }
    here.host.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_FALSE(here.doc.WriteCatalog());
    ASSERT_EQ(here.host.messages.size(), 2u);
    EXPECT_NE(here.host.messages[1].text.find("cannot be merged"), std::string::npos);
    here.host.answers = {Answer::Yes, Answer::Ok};
    EXPECT_TRUE(here.doc.WriteCatalog()) << "Overwrite after all";
    EXPECT_EQ(ReadBytes(path), Lines({A, B, C, X1}));
}

TEST(FileLockTest, AnotherProcessWaitsForTheLockAndGivesUpWithAClearError) {
    TempDir dir;
    const std::string path = dir / "cat.fya";
    WriteBytes(path, "");
    const std::string lockFile = SideFileName(path, "lock");
    {
        FileLock held(path, 0);
        FileLock nested(path, 0);  // the same process again: nests
        EXPECT_TRUE(std::filesystem::exists(lockFile));
        const int other = InChild([&] {
            try {
                FileLock waiting(path, 50);
                return 1;
            } catch (const FileError& e) {
                return std::string(e.what()).find("Another program is changing it") != std::string::npos ? 0 : 2;
            }
        });
        EXPECT_EQ(other, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "nothing left beside the catalog";
    EXPECT_EQ(InChild([&] {
                  FileLock free(path, 0);
                  return 0;
              }),
              0);
}

}  // namespace
