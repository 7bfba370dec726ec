// The recent catalogs: the list's order and limit, its section of the settings file beside
// foreign lines, the shortened menu paths, and choosing an entry from the File menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/recent.h"
#include "core/commands/filecommands.h"
#include "core/desktop/settings.h"
#include "core/files/fileio.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// With a limit of eight, ten adds push /c/1.fya and /c/2.fya off the end, so the list runs from
// /c/10.fya down to /c/3.fya.
TEST(RecentFiles, MostRecentFirstWithoutRepeatsAndAtMostEight) {
    RecentFiles r;
    for (int i = 1; i <= 10; ++i) r.Add("/c/" + std::to_string(i) + ".fya");
    ASSERT_EQ(r.Files().size(), RecentFiles::MaxFiles);
    EXPECT_EQ(r.Files().front(), "/c/10.fya");
    EXPECT_EQ(r.Files().back(), "/c/3.fya");
    // This path is already in the full list, so it moves to the front and nothing falls off the
    // end.
    r.Add("/c/5.fya");
    EXPECT_EQ(r.Files().front(), "/c/5.fya");
    EXPECT_EQ(r.Files().size(), RecentFiles::MaxFiles) << "a repeated path moves, it is not doubled";
    // Paths are compared byte for byte, so this counts as a ninth entry: it takes the front,
    // /c/5.fya slips to index 1 and /c/3.fya drops off.
    r.Add("/c/5.FYA");
    EXPECT_EQ(r.Files()[1], "/c/5.fya") << "names differing in case are two files here";
    r.Remove("/c/5.fya");
    EXPECT_EQ(r.Files().front(), "/c/5.FYA");
    EXPECT_EQ(std::count(r.Files().begin(), r.Files().end(), "/c/5.fya"), 0);
}

TEST(RecentFiles, TheSettingsFileKeepsTheListAndEveryForeignLine) {
    TempDir dir;
    const std::string ini = dir / "fylo.INI";
    // File2 is empty, File3 repeats File1 and File9 lies past the eighth entry, so two paths are
    // read and the gaps between them close up.
    WriteBytes(ini,
               "[Recent]\r\nMine=keep\r\nFile1=/a.fya\r\nFile2=\r\nFile3=/a.fya\r\nFile4=/b.fye\r\n"
               "File9=/ignored.fya\r\n[Other]\r\nx=1\r\n");
    AppSettings s;
    FontRecord f1, f2;
    RecentFiles r;
    ASSERT_TRUE(ReadSettings(ini, s, f1, f2, &r));
    EXPECT_EQ(r.Files(), (V{"/a.fya", "/b.fye"})) << "empty and repeated entries are passed over";

    // The list is written renumbered from File1, which moves /b.fye from File4 to File3. File4
    // must then be written empty, or its old value would stand in the file as a second /b.fye.
    r.Add("/new.fya");
    WriteSettings(ini, s, f1, f2, &r);
    const std::string text = ReadBytes(ini);
    EXPECT_NE(text.find("Mine=keep\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Other]\r\nx=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("File1=/new.fya\r\nFile2=/a.fya\r\nFile3=/b.fye\r\nFile4=\r\n"), std::string::npos) << text;
    RecentFiles back;
    ASSERT_TRUE(ReadSettings(ini, s, f1, f2, &back));
    EXPECT_EQ(back.Files(), r.Files());

    // A settings file that does not exist still counts as read and leaves the list empty.
    RecentFiles none;
    ASSERT_TRUE(ReadSettings(dir / "missing.INI", s, f1, f2, &none));
    EXPECT_TRUE(none.Files().empty());
}

TEST(RecentFiles, LongPathsAreShortenedInTheMiddle) {
    struct Case {
        std::string path;
        std::size_t max;
        std::string expected;
    };
    // The limit counts characters, not bytes. The second path becomes 7 + 3 dots + 20 = 30; the
    // third becomes 4 + 3 + 13 = 20 characters although it takes 22 bytes, and no two-byte letter
    // is cut in half.
    const std::vector<Case> cases = {
        {"/short/cat.fya", 40, "/short/cat.fya"},
        {"/home/user/catalogs/music/collection/disk-one.fya", 30, "/home/u...lection/disk-one.fya"},
        {"/home/ü/ü/ü/ü/ü/ü/ü/ü/ü/ü/ü/last.fye", 20, "/hom.../ü/ü/last.fye"},
    };
    for (const Case& c : cases) {
        const std::string shortened = ShortenPathMiddle(c.path, c.max);
        EXPECT_EQ(shortened, c.expected) << c.path;
    }
}

// Runs the File menu commands against a fake host: host.files holds the names the file dialogs
// give back, host.answers the replies to questions.
class RecentMenuTest : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void TearDown() override { host.ExpectSettled(); }
    TempDir dir;
};

TEST_F(RecentMenuTest, LoadsAndWritesPutTheirFileFirst) {
    const std::string a = dir / "a.fya", b = dir / "b.fye";
    WriteBytes(a, "ONE      TXT A12\r\n");
    host.files.push_back(a);
    file.Open();
    host.files.push_back(b);
    file.SaveAs();
    EXPECT_EQ(doc.Recent().Files(), (V{b, a}));
    host.files.push_back(dir / "gone.fya");
    EXPECT_THROW(file.Open(), FileError);  // a failed load leaves the list alone
    EXPECT_EQ(doc.Recent().Files(), (V{b, a}));
}

TEST_F(RecentMenuTest, ChoosingAnEntryRunsOpenAndAGoneFileMayBeTakenOff) {
    const std::string a = dir / "a.fya", gone = dir / "gone.fya";
    WriteBytes(a, "ONE      TXT A12\r\n");
    // Added straight to the list without a load, since gone.fya is never created on disk.
    doc.Recent().Add(gone);
    doc.Recent().Add(a);
    doc.MarkModified();
    host.answers = {Answer::Cancel};  // Save changes?
    file.OpenRecent(a);
    EXPECT_TRUE(doc.Rows().Empty()) << "Cancel at the save question keeps the catalog";
    host.answers = {Answer::No};
    file.OpenRecent(a);
    EXPECT_EQ(settings.FileName, a);
    EXPECT_EQ(doc.Rows().Count(), 1u);

    // The catalog was just loaded and is unmodified, so no save question comes first and the next
    // answer goes to the question about removing the entry.
    host.Forget();
    host.answers = {Answer::Cancel};
    file.OpenRecent(gone);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "FYLO: Cannot find the catalog\r" + gone + "\rRemove it from the list of recent catalogs?");
    EXPECT_EQ(doc.Recent().Files().size(), 2u);
    host.answers = {Answer::Ok};
    file.OpenRecent(gone);
    EXPECT_EQ(doc.Recent().Files(), V{a});
    EXPECT_EQ(settings.FileName, a) << "the open catalog stays";
}

}  // namespace
