// What the window shows of places: the filter line's "in:" over a small catalog with places in
// Latin, Cyrillic and Greek folders (both view orders, rows typed by hand), the letter case of
// paths, the details pane's lines and where Open containing folder goes on a real folder tree,
// and the bytes per group and per extension.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FilterCheck.h"
#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"
#include "core/catalog/folderfilter.h"
#include "core/catalog/placedetails.h"
#include "core/catalog/places.h"
#include "core/catalog/quiethost.h"
#include "core/catalog/statistics.h"
#include "core/rows/parallel.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;

namespace {

struct FilePlace {
    const char* name;  // row: name, extension, group
    const char* ext;
    const char* group;
    const char* folder;  // below the group's root
    const char* realName;
    std::uint64_t size;
};

// Two disks read from folders, and one row typed by hand (no places). README is one row with
// places in two folders of B07; Cyrillic "Фото" and Greek "Έγγραφα" folders in C01.
const std::vector<FilePlace> kFiles = {
    {"README", "", "B07", "docs", "README", 100},
    {"README", "", "B07", "src/lib", "README", 120},
    {"IMG_20230814_120312_HDR_p", "jpg", "B07", "DCIM/Camera", "IMG_20230814_120312_HDR_portrait.jpg", 4000},
    {"_____", "jpg", "C01", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE", "\xD0\xBB\xD0\xB5\xD1\x81.jpg", 3000},
    {"________", "txt", "C01", "\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1", "notes.txt", 50},
    {"setup", "exe", "C01", "", "setup.exe", 700},
};

class PlacesView : public ::testing::Test, protected DocumentUnderTest<QuietDocumentHost> {
protected:
    void SetUp() override { Load(false); }

    void Load(bool byGroup) {
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        places.Clear();
        settings.ByGroup = false;
        layout.SetCatalogKind(ckLong);
        for (const FilePlace& f : kFiles) {
            const std::string key = layout.ComposeRow(f.name, f.ext, f.group);
            places.Add(key, f.group, f.folder, f.realName, f.size, 1'700'000'000'000'000'000);
        }
        places.SetScan({"B07", "/media/user/BACKUP7", "BACKUP7", "", 0, 3, 4220, 3});
        places.SetScan({"C01", "/mnt/c01", "", "1234-ABCD", 0, 3, 3750, 3});
        settings.ByGroup = byGroup;
        std::vector<std::string> rows;
        for (const FilePlace& f : kFiles) rows.push_back(layout.ComposeRow(f.name, f.ext, f.group));
        rows.push_back(layout.ComposeRow("typed", "doc", "B07"));  // by hand: no places
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (const std::string& row : rows) doc.InsertRow(row);
    }

    // The names of the rows a typed folder filter shows, sorted.
    std::vector<std::string> Shown(const std::string& typed) {
        const RowFilter filter = RowFilter::FromTyped(typed);
        EXPECT_EQ(filter.Kind(), MatchKind::Folder) << typed;
        return ShownNames(doc, layout, filter.WithFolderRows(RowsInFolders(places, filter.FolderText())));
    }

    PlaceSet places;
};

}  // namespace

TEST_F(PlacesView, FolderFilterShowsTheRowsWithAPlaceThereInBothOrders) {
    struct Case {
        const char* typed;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"in:docs", {"README"}},
        {"in:SRC/LIB", {"README"}},                                           // letter case does not count
        {"in:dcim", {"IMG_20230814_120312_HDR_p"}},                           // the real name is longer than the row
        {"in:\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE", {"_____"}},                   // фото finds Фото
        {"in:\xCE\xAD\xCE\xB3\xCE\xB3", {"________"}},                        // έγγ finds Έγγ
        {"in:/media/user/backup7", {"IMG_20230814_120312_HDR_p", "README"}},  // the root counts
        {"in:/mnt/c01", {"_____", "________", "setup"}},                      // the root folder itself too
        {"in:", {"IMG_20230814_120312_HDR_p", "README", "_____", "________", "setup"}},  // every row with places
        {"in:typed", {}},  // a row typed by hand has no place anywhere
        {"in:nowhere", {}},
    };
    for (const bool byGroup : {false, true}) {
        Load(byGroup);
        for (const Case& c : cases) {
            std::vector<std::string> expected = c.names;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Shown(c.typed), expected) << c.typed << (byGroup ? " in group order" : "");
        }
    }
}

// A folder text typed on from the last one looks only at the rows the last one showed, and shows
// what the walk over every row gives; any other change of the text looks at every row again.
TEST_F(PlacesView, AFolderTextTypedOnNarrowsTheLastResultToWhatTheWholeListGives) {
    const std::vector<NarrowingCase> cases = {
        {"in:", "in:d", true},
        {"in:d", "in:docs", true},
        {"in:DO", "in:src/lib", false},
        {"in:/media", "in:/MEDIA/user", true},         // letter case folded on both sides
        {"in:\xD0\xA4", "in:\xD1\x84\xD0\xBE", true},  // Ф, then фо
        {"in:docs", "in:d", false},
        {"docs", "in:docs", false},
        {"in:docs", "docs", false},
        {"group:B07 in:s", "group:B07 in:src", true},
        {"in:s", "group:B07 in:src", true},
        {"group:B07 in:s", "in:src", false},
    };
    const auto bound = [&](const char* typed) {
        const RowFilter f = RowFilter::FromTyped(typed);
        return f.Kind() == MatchKind::Folder ? f.WithFolderRows(RowsInFolders(places, f.FolderText())) : f;
    };
    for (const bool byGroup : {false, true}) {
        Load(byGroup);
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        ExpectNarrowings(doc, layout, cases, bound);
    }
    // A folder filter not yet given its rows passes nothing, so nothing narrows from it.
    EXPECT_FALSE(bound("in:docs").Narrows(RowFilter::FromTyped("in:d")));
}

TEST_F(PlacesView, AFolderFilterWithoutItsRowsShowsNothing) {
    // The window gives the filter its rows; until then it lets nothing through, never everything.
    const RowFilter unbound = RowFilter::FromTyped("in:docs");
    EXPECT_TRUE(unbound.Active());
    const FilterResult r = FilterRows(doc.Rows(), layout.Columns(), GroupDescriptions(doc.Groups()), unbound);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.shown.Count(), 0u);
}

TEST(PathCase, CapitalsOfLatinGreekAndCyrillicFoldAndOtherBytesStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Docs/SRC", "docs/src"},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // Été
        {"\xC3\x97", "\xC3\x97"},                    // × is no letter
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},                                             // Łódź
        {"\xC5\xB8", "\xC3\xBF"},                                  // Ÿ
        {"\xCE\xA3\xCE\xB1", "\xCF\x83\xCE\xB1"},                  // Σα
        {"\xD0\xAF\xD0\x81", "\xD1\x8F\xD1\x91"},                  // ЯЁ
        {"\xE5\x86\x99\xE7\x9C\x9F", "\xE5\x86\x99\xE7\x9C\x9F"},  // 写真 has no case
        {"a\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},                         // bytes that are no UTF-8 stay
        {"\xE0\x80\x80", "\xE0\x80\x80"},  // nor an overlong form
    };
    for (const Case& c : cases) EXPECT_EQ(FoldPathCase(c.in), c.out) << c.in;
}

// The rows of the folders are gathered in parts on several threads: the same rows as on one.
TEST(RowKeys, FolderRowsFoundOnManyThreadsAreThoseFoundOnOne) {
    PlaceSet places;
    for (int i = 0; i < 60000; ++i) {
        const std::string row = "ROW" + std::to_string(i / 3);  // three places a row
        places.Add(row, "B07", (i % 7 == 0 ? "photos/" : "docs/") + std::to_string(i % 50), "f", 1, 0);
    }
    places.SetScan({"B07", "/media/d", "", "", 0, 60000, 60000, 100});
    const unsigned before = BulkThreadLimit().load();
    BulkThreadLimit() = 1;
    const auto one = RowsInFolders(places, "photos/");
    BulkThreadLimit() = 0;
    const auto many = RowsInFolders(places, "photos/");
    BulkThreadLimit() = before;
    EXPECT_EQ(one->Count(), many->Count());
    std::size_t in = 0;
    for (int r = 0; r < 20000; ++r) {
        const std::string row = "ROW" + std::to_string(r);
        // A row is in when one of its three places is in a photos folder.
        const bool expected = (3 * r) % 7 == 0 || (3 * r + 1) % 7 == 0 || (3 * r + 2) % 7 == 0;
        EXPECT_EQ(many->Contains(row), expected) << row;
        EXPECT_EQ(one->Contains(row), expected) << row;
        in += expected;
    }
    EXPECT_EQ(many->Count(), in);
}

TEST(RowKeys, EveryKeyAddedIsFoundAndNoOther) {
    RowKeySet set;
    for (int i = 0; i < 20000; i += 2) set.Add("ROW" + std::to_string(i));
    set.Add("ROW0");  // once only
    EXPECT_EQ(set.Count(), 10000u);
    for (int i = 0; i < 20000; ++i) EXPECT_EQ(set.Contains("ROW" + std::to_string(i)), i % 2 == 0) << i;
    EXPECT_FALSE(RowKeySet().Contains("ROW0"));
}

TEST(PathsOnDisk, RootFolderAndNameJoinedByOneSlash) {
    struct Case {
        const char *root, *folder, *name, *path;
    };
    const Case cases[] = {
        {"/media/d", "a/b", "", "/media/d/a/b"},
        {"/media/d/", "a", "", "/media/d/a"},
        {"/media/d//", "", "", "/media/d"},
        {"/media/d", "", "x.txt", "/media/d/x.txt"},
        {"/media/d", "a", "x.txt", "/media/d/a/x.txt"},
        {"/", "etc", "", "/etc"},
        {"/", "", "", "/"},
        {"/", "", "x", "/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathOnDisk(c.root, c.folder, c.name), c.path) << c.root << " " << c.folder;
    // The details pane's folder and the export's and fylo-cli's paths are the same join.
    PlaceSet places;
    places.Add("ROW", "B07", "a/b", "x.txt", 1, 0);
    places.Add("ROW", "C01", "a", "y.txt", 1, 0);
    places.SetScan({"B07", "/media/d/", "", "", 0, 1, 1, 1});
    const std::vector<Place> of = places.PlacesOf("ROW");
    ASSERT_EQ(of.size(), 2u);
    EXPECT_EQ(PathOfPlace(places, of[0]), "/media/d/a/b/x.txt");
    EXPECT_EQ(PathOfPlace(places, of[0], false), ContainingFolderOf(PlaceLinesOf(places, "ROW")[0]));
    EXPECT_EQ(PathOfPlace(places, of[1]), "");  // C01 was never scanned here
}

TEST_F(PlacesView, LinesOfARowCarryTheDiskOfTheirGroup) {
    const std::vector<PlaceLine> lines = PlaceLinesOf(places, layout.ComposeRow("README", "", "B07"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].folder, "docs");
    EXPECT_EQ(lines[1].folder, "src/lib");
    EXPECT_EQ(lines[1].size, 120u);
    EXPECT_EQ(lines[0].disk, "BACKUP7");
    EXPECT_EQ(ContainingFolderOf(lines[1]), "/media/user/BACKUP7/src/lib");
    // Without a label the UUID names the volume; a row typed by hand has no lines.
    EXPECT_EQ(PlaceLinesOf(places, layout.ComposeRow("setup", "exe", "C01")).at(0).disk, "1234-ABCD");
    EXPECT_TRUE(PlaceLinesOf(places, layout.ComposeRow("typed", "doc", "B07")).empty());
}

TEST(OpenFolder, WhatTheDiskHoldsNowDecidesAndTheMessageNamesTheDisk) {
    char pattern[] = "/tmp/fylo-reach-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    std::filesystem::create_directories(root + "/photos/2023");
    std::ofstream(root + "/notes") << "a file where a folder was";
    std::filesystem::create_directory_symlink(root + "/photos", root + "/linked");

    struct Case {
        std::string root, folder;
        FolderReach reach;
    };
    const Case cases[] = {
        {root, "photos/2023", FolderReach::Reachable},
        {root, "", FolderReach::Reachable},
        {root, "linked", FolderReach::Reachable},  // a link to a folder is that folder
        {root, "photos/2022", FolderReach::Gone},
        {root, "notes", FolderReach::Gone},  // a file is never opened as a folder
        {root + "/unplugged", "photos", FolderReach::Absent},
        {"", "photos", FolderReach::Unknown},
    };
    for (const Case& c : cases) {
        PlaceLine line;
        line.group = "B07";
        line.root = c.root;
        line.folder = c.folder;
        line.disk = "BACKUP7";
        EXPECT_EQ(ReachOf(line), c.reach) << c.root << " " << c.folder;
        const std::string message = UnreachableFolderMessage(line, c.reach, "Backup 7 \xE9t\xE9");
        if (c.reach == FolderReach::Reachable) {
            EXPECT_EQ(message, "");
        } else {
            // The group's description (1252 turned UTF-8) and the label name the disk to attach.
            EXPECT_NE(message.find("\"B07 Backup 7 \xC3\xA9t\xC3\xA9 (label BACKUP7)\""), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(root);
}

TEST_F(PlacesView, BytesPerGroupAndExtensionAddTheSizesOfThePlaces) {
    const ByteStatistics bytes = ComputeByteStatistics(places, ckLong, doc.Groups());
    EXPECT_EQ(bytes.places, kFiles.size());
    EXPECT_EQ(bytes.bytes, 7970u);
    ASSERT_EQ(bytes.groups.size(), 2u);
    EXPECT_EQ(bytes.groups[0], (StatisticsBar{"B07", "", 4220, false}));
    EXPECT_EQ(bytes.groups[1], (StatisticsBar{"C01", "", 3750, false}));
    // Extensions as the rows have them, letter case not counting; README's two places add up.
    ASSERT_EQ(bytes.extensions.size(), 4u);
    EXPECT_EQ(bytes.extensions[0], (StatisticsBar{"JPG", "", 7000, false}));
    EXPECT_EQ(bytes.extensions[1], (StatisticsBar{"EXE", "", 700, false}));
    EXPECT_EQ(bytes.extensions[2], (StatisticsBar{"", "", 220, false}));
    EXPECT_EQ(bytes.extensions[3], (StatisticsBar{"TXT", "", 50, false}));
    EXPECT_EQ(ComputeByteStatistics(PlaceSet(), ckLong, doc.Groups()).places, 0u);
}

TEST_F(PlacesView, TheLargestFoldersCountEverythingBelowThemAndLeaveTheRootsOut) {
    // Equal bytes go by group, then by path: a folder before the one below it.
    EXPECT_EQ(LargestFolderBars(places, 4),
              (std::vector<FolderBar>{{"B07", "DCIM", 1, 4000},
                                      {"B07", "DCIM/Camera", 1, 4000},
                                      {"C01", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE", 1, 3000},
                                      {"B07", "src", 1, 120}}));
    EXPECT_EQ(LargestFolderBars(places).size(), 7u);  // C01's setup.exe lies in its root
    // Folders of empty files take no room: they are not among the largest.
    PlaceSet some;
    some.Add("EMPTY", "B07", "e", "empty", 0, 0);
    some.Add("FULL", "B07", "f", "full", 5, 0);
    EXPECT_EQ(LargestFolderBars(some), (std::vector<FolderBar>{{"B07", "f", 1, 5}}));
    EXPECT_TRUE(LargestFolderBars(PlaceSet()).empty());
}
