// Hostile files and failing disks: whatever a file holds, loading ends with sorted rows of at
// most 255 bytes or a clear error; whatever step of a save fails, the old catalog and group
// files stay byte for byte, no temporary file is left and the changes stay marked as unsaved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/desktop/settings.h"
#include "core/files/fileio.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

// googletest builds a new fixture for each TEST_F, so every test starts with its own document,
// settings and folder. Passes of a loop inside one test share them and carry state over.
class Reliability : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void TearDown() override {
        // The fault switch is not part of the fixture, so it is cleared here first: a test left
        // early by an ASSERT or an exception would otherwise hand its fault to the next one.
        SetFileFault(std::nullopt);
        EXPECT_EQ(host.waitDepth, 0) << "hourglass left on";
        EXPECT_EQ(host.hiddenDepth, 0) << "list left hidden";
        EXPECT_TRUE(doc.Scratch().Empty());
    }
    std::vector<std::string> FolderNames(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        // directory_iterator promises no order, so the names are sorted; without that, two
        // listings of an unchanged folder could compare as different.
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectSortedShortRows() const {
        // Neighbours that compare as equal are allowed, since a catalog may hold the same row
        // twice. An ASSERT here leaves only this helper, so one bad row gives one message and the
        // calling test goes on.
        for (std::size_t i = 0; i < doc.Rows().Count(); ++i) {
            ASSERT_LE(doc.Rows()[i].size(), 255u);
            if (i > 0) {
                ASSERT_LE(CompareTextNoCase(doc.Rows()[i - 1], doc.Rows()[i]), 0);
            }
        }
    }
    // Loads the file as the catalog in the given kind and order.
    void Load(const std::string& path, CatalogKind kind, bool byGroup) {
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(kind);
        settings.FileName = path;
        doc.LoadCatalog();
    }

    TempDir dir;
};

// A fixed seed makes mt19937 give the same bytes on each run, so a failure can be repeated. The
// cast keeps the low 8 bits, so NUL, CR and LF turn up among them.
std::string Junk(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

}  // namespace

TEST_F(Reliability, HostileCatalogFilesLoadInEveryKindAndOrder) {
    struct Case {
        const char* name;
        std::string bytes;
        // The row count expected in file-name order; 0 means it is not checked.
        std::size_t rows;
    };
    // CR LF, a lone LF and a lone CR each end a row: "\r\n\n\r\r\n" splits into CR LF, LF, CR, CR
    // LF and gives 4 empty rows. A line end at the close of the file starts no further row. A line
    // that is too long is cut, not split, so 10 MB of x is still 1 row.
    const Case cases[] = {
        {"empty", "", 0},
        {"NUL bytes", std::string(1000, '\0'), 1},
        {"one line of 10 MB", std::string(10 << 20, 'x'), 1},
        {"binary junk", Junk(200000, 1), 0},
        {"short and long rows", "A\r\n" + std::string(300, 'L') + "\r\nREADME   TXT DOC extra text\r\n\r\n", 4},
        {"only line ends", "\r\n\n\r\r\n", 4},
    };
    for (const Case& c : cases) {
        for (const CatalogKind kind : {ckDos, ckLong}) {
            for (const bool byGroup : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (kind == ckDos ? " dos" : " long") + (byGroup ? " by group" : ""));
                const std::string path = dir / (kind == ckDos ? "cat.fya" : "cat.fye");
                WriteBytes(path, c.bytes);
                WriteBytes(GroupFileName(path), c.bytes);
                Load(path, kind, byGroup);
                ExpectSortedShortRows();
                if (c.rows > 0 && !byGroup) {
                    EXPECT_EQ(doc.Rows().Count(), c.rows);
                }
                // Both files hold the same bytes and the group table merges twins, so it cannot
                // outgrow the rows by more than the one entry allowed here.
                EXPECT_LE(doc.Groups().Count(), doc.Rows().Count() + 1);
                for (std::string_view g : doc.Groups()) EXPECT_LE(g.size(), 255u);
                EXPECT_FALSE(doc.Modified());
                // What was read can be written back.
                settings.FileName = dir / (kind == ckDos ? "out.fya" : "out.fye");
                // The output name is reused for both orders, so the first pass of a kind creates
                // the file and the second replaces it.
                EXPECT_TRUE(doc.WriteCatalog());
            }
        }
    }
}

TEST_F(Reliability, GroupFileOfOneCharacterLines) {
    const std::string path = dir / "cat.fya";
    WriteBytes(path, "README   TXT X  \r\n");
    WriteBytes(dir / "cat.fyg", "X\r\nY\r\nx\r\n");
    Load(path, ckDos, false);
    EXPECT_EQ(doc.Groups().ToVector(), (std::vector<std::string>{"X", "Y"})) << "x merges with X";
    EXPECT_EQ(LookupGroupRow("X", doc.Groups()), "X");
    // The row ends right after its identifier, so the description has to come out empty.
    EXPECT_EQ(GroupRowDescription(LookupGroupRow("X", doc.Groups())), "");
}

TEST_F(Reliability, ThingsThatAreNoCatalogFileGiveAClearError) {
    const std::string folder = dir / "folder.fya";
    std::filesystem::create_directory(folder);
    const std::string fifo = dir / "pipe.fya";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here: a load
    // that just opened the path would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = dir / "missing.fya";
    for (const std::string& path : {folder, fifo, missing}) {
        SCOPED_TRACE(path);
        // Set beforehand, so that a load clearing the flag before it fails would be noticed.
        doc.MarkModified();
        settings.FileName = path;
        try {
            doc.LoadCatalog();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << "the message names the file";
        }
        EXPECT_TRUE(doc.Modified()) << "a failed load changes no flag";
        EXPECT_EQ(doc.Rows().Count(), 0u);
        EXPECT_EQ(settings.FileName, path);
    }
}

TEST_F(Reliability, UnreadableCatalogFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const std::string path = dir / "secret.fya";
    WriteBytes(path, "README   TXT DOC\r\n");
    ::chmod(path.c_str(), 0);
    settings.FileName = path;
    EXPECT_THROW(doc.LoadCatalog(), FileError);
}

// The twelve failing saves run on one document without a reload, so each also shows that the
// failure before it left the document fit for another try.
TEST_F(Reliability, ASaveFailingAtAnyStepOfEitherFileChangesNothing) {
    const std::string path = dir / "cat.fya";
    WriteBytes(path, "OLD      TXT G  \r\n");
    WriteBytes(dir / "cat.fyg", "G   Games\r\n");
    Load(path, ckDos, false);
    doc.InsertRow("NEW      TXT G  ");
    doc.ReplaceGroups({"G   Changed", "H   Added"});
    const std::string oldCatalog = ReadBytes(path), oldGroups = ReadBytes(dir / "cat.fyg");
    const std::vector<std::string> oldNames = FolderNames(dir.Path());
    for (const FileFault fault : {FileFault::Create, FileFault::Write, FileFault::Rename}) {
        // The group file goes first, so skip 1 lets its step pass and strikes the same step of the
        // catalog. With Rename the new group file is then already in place and has to be undone.
        for (const int skip : {0, 1}) {  // 0: the group file fails, 1: the catalog fails
            for (const bool byGroup : {false, true}) {
                SCOPED_TRACE("step " + std::to_string(int(fault)) + (skip ? " catalog" : " group file") +
                             (byGroup ? " by group" : ""));
                doc.SwitchViewOrder(byGroup);
                SetFileFault(fault, 28, skip);
                EXPECT_THROW(doc.WriteCatalog(), FileError);
                SetFileFault(std::nullopt);
                EXPECT_EQ(ReadBytes(path), oldCatalog);
                EXPECT_EQ(ReadBytes(dir / "cat.fyg"), oldGroups);
                EXPECT_EQ(FolderNames(dir.Path()), oldNames) << "no temporary or backup file left";
                EXPECT_TRUE(doc.Modified());
            }
        }
    }
    // With the fault gone the same save goes through.
    EXPECT_TRUE(doc.WriteCatalog());
    EXPECT_FALSE(doc.Modified());
    // The edits made before the twelve failures are still in the document and reach the disk now.
    EXPECT_EQ(ReadBytes(dir / "cat.fyg"), "G   Changed\r\nH   Added\r\n");
}

// A catalog or group file marked read-only is refused, not replaced behind the user's back.
TEST_F(Reliability, AReadOnlyFileIsNotReplaced) {
    const std::string path = dir / "cat.fya";
    const std::string groups = dir / "cat.fyg";
    for (const std::string& readOnly : {path, groups}) {
        SCOPED_TRACE(readOnly);
        WriteBytes(path, "OLD      TXT G  \r\n");
        WriteBytes(groups, "G   Games\r\n");
        Load(path, ckDos, false);
        doc.InsertRow("NEW      TXT G  ");
        doc.MarkModified();
        const std::vector<std::string> oldNames = FolderNames(dir.Path());
        // Renaming a new file over this one needs write permission on the folder only, so the mode
        // would not stop the save by itself: it has to be checked. Root gets no skip here and must
        // be refused as well.
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
        try {
            doc.WriteCatalog();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + readOnly + "\". Permission denied");
        }
        // Both files are compared in both passes: the writable one must not be saved alone.
        EXPECT_EQ(ReadBytes(path), "OLD      TXT G  \r\n");
        EXPECT_EQ(ReadBytes(groups), "G   Games\r\n");
        EXPECT_EQ(FolderNames(dir.Path()), oldNames) << "no temporary or backup file left";
        EXPECT_TRUE(doc.Modified());
        // The next pass writes both files afresh, which a user other than root could not do with
        // the mode still at 0444.
        ASSERT_EQ(::chmod(readOnly.c_str(), 0644), 0);
    }
}

// There are no old files here, so undoing means removing the new group file, not restoring one.
TEST_F(Reliability, AFailedFirstSaveLeavesNoFileBehind) {
    settings.FileName = dir / "new.fya";
    doc.InsertRow("NEW      TXT G  ");
    doc.MarkModified();
    SetFileFault(FileFault::Rename, 28, 1);
    EXPECT_THROW(doc.WriteCatalog(), FileError);
    SetFileFault(std::nullopt);
    EXPECT_TRUE(FolderNames(dir.Path()).empty()) << "the group file put in place first is taken back";
}

// A real disk that runs full: a tiny memory file system, mounted when the test may do so.
TEST_F(Reliability, AFullDiskKeepsTheOldFiles) {
    const std::string mnt = dir / "disk";
    const fylo::testing::SmallDisk disk(mnt, "64k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";

    const std::string path = mnt + "/cat.fya";
    WriteBytes(path, "OLD      TXT G  \r\n");
    WriteBytes(mnt + "/cat.fyg", "G   Games\r\n");
    Load(path, ckDos, false);
    // Each row is 9 + 7 = 16 bytes, 18 with its CR LF, so 6000 rows need 108,000 bytes where the
    // disk has 65,536.
    for (int i = 0; i < 6000; ++i) doc.InsertRow(PadRight("N" + std::to_string(i), ' ', 9) + "TXT G  ");
    doc.MarkModified();
    const std::vector<std::string> oldNames = FolderNames(mnt);
    try {
        doc.WriteCatalog();
        ADD_FAILURE() << "96 KB fitted on a 64 KB disk";
    } catch (const FileError& e) {
        // The system's own wording is looked up, as it can differ between C libraries and locales.
        EXPECT_NE(std::string(e.what()).find(strerror(ENOSPC)), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(path), "OLD      TXT G  \r\n");
    EXPECT_EQ(ReadBytes(mnt + "/cat.fyg"), "G   Games\r\n");
    EXPECT_EQ(FolderNames(mnt), oldNames);
    EXPECT_TRUE(doc.Modified());
}

TEST(ReliabilitySettings, HostileSettingsFilesGiveDefaultsOrTheirValues) {
    TempDir dir;
    struct Case {
        const char* name;
        // The case with a NUL passes its length, since a string built from the bare literal would
        // end at the first NUL. Its value "0", NUL, "junk" is no number, so Toolbar stays at its
        // default, true.
        std::string text;
        bool toolbar;
        // Of doubled keys the first counts: Top=7 before Top=9 gives 7. 99999999999 does not fit
        // 16 bits and gives 0, not its low 16 bits, which would be -6145.
        std::int16_t top;
        // -1 is taken and wraps to 255 in the unsigned byte, while "=1", left of "CatType==1"
        // after the first equals sign, is no number and gives 0.
        std::uint8_t kind;
    };
    const Case cases[] = {
        {"missing sections", "", true, 0, 0},
        {"doubled sections and keys", "[Options]\nToolbar=0\n[Options]\nToolbar=1\n[Position]\nTop=7\nTop=9\n", false,
         7, 0},
        {"malformed lines", "[Options\nToolbar=0\n]\n=5\n[Position]]\nTop\n[Data]\nCatType==1\n", true, 0, 0},
        {"long values",
         "[Options]\nToolbar=" + std::string(10000, '1') + "\n[Data]\nFileName=" + std::string(10000, 'f') + "\n", true,
         0, 0},
        {"out of range", "[Position]\nTop=99999999999\n[Data]\nCatType=-1\n", true, 0, 255},
        {"NUL bytes", std::string("[Options]\nToolbar=0\0junk\n", 26), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "fylo.INI";
        WriteBytes(path, c.text);
        // New in each pass, so no value read from the file before can pass for a default.
        AppSettings s;
        FontRecord list, group;
        EXPECT_TRUE(ReadSettings(path, s, list, group));
        EXPECT_EQ(s.Toolbar, c.toolbar);
        EXPECT_EQ(s.Top, c.top);
        EXPECT_EQ(s.CatType, c.kind);
        EXPECT_LE(s.FileName.size(), 255u);
        EXPECT_LE(list.Name.size(), 31u);
        WriteSettings(path, s, list, group);  // and what was read can be written
    }
}
