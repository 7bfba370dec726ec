// The folder tree: every path gets its parents, totals own and below add up, files are found
// by folder, and the largest folders come first.
#include <gtest/gtest.h>

#include "PlaceTable.h"
#include "core/catalog/foldertree.h"

using fylo::FolderNode;
using fylo::FolderTotals;
using fylo::FolderTree;

namespace {

std::string PathOf(const FolderTree& tree, std::uint32_t node) { return tree.Node(node).path; }

}  // namespace

TEST(FolderTree, TotalsOwnAndBelowForEveryFolder) {
    const PlaceTable places = BackupDisks();
    const FolderTree tree = FolderTree::Build(places);
    ASSERT_EQ(tree.Groups().size(), 3u);
    EXPECT_EQ(tree.Groups()[0].id, "A01");
    EXPECT_EQ(tree.Groups()[1].id, "B07");
    EXPECT_EQ(tree.Groups()[2].id, "C02");

    struct Case {
        std::string group, path;
        FolderTotals own, below;
    };
    const Case cases[] = {
        {"A01", "", {2, 20}, {4, 5020}},
        {"A01", "backup", {0, 0}, {2, 5000}},  // made only as the parent of its sub-folders
        {"A01", "backup/photos", {1, 5000}, {1, 5000}},
        {"B07", "", {0, 0}, {4, 14030}},
        {"B07", "photos", {2, 5000}, {2, 5000}},  // "photos/" is the same folder
        {"B07", "/docs/", {2, 9030}, {2, 9030}},
        {"C02", "", {1, 1}, {2, 5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group + ":" + c.path);
        const auto node = tree.FindFolder(static_cast<std::uint32_t>(tree.FindGroup(c.group)), c.path);
        ASSERT_NE(node, FolderNode::None);
        EXPECT_EQ(tree.Node(node).own, c.own);
        EXPECT_EQ(tree.Node(node).below, c.below);
    }
    EXPECT_EQ(tree.FindFolder(1, "photos/missing"), FolderNode::None);
    EXPECT_EQ(tree.FindFolder(7, ""), FolderNode::None);
    EXPECT_EQ(tree.FindGroup("b07"), -1);  // identifiers keep their letter case
}

TEST(FolderTree, ChildrenAndFilesByNameWithoutCase) {
    const PlaceTable places = BackupDisks();
    const FolderTree tree = FolderTree::Build(places);
    const auto backup = tree.FindFolder(0, "backup");
    std::vector<std::string> children;
    for (const auto child : tree.Node(backup).children) children.push_back(std::string(tree.Node(child).Name()));
    EXPECT_EQ(children, (std::vector<std::string>{"photos", "X"}));
    EXPECT_EQ(tree.Node(tree.Node(backup).children[0]).parent, backup);

    const auto docs = tree.FindFolder(1, "docs");
    std::vector<std::string> names;
    for (const auto place : tree.SortedFilesOf(docs, places)) names.push_back(places.NameOf(place));
    EXPECT_EQ(names, (std::vector<std::string>{"readme", "Report.pdf"}));
    for (const auto place : tree.FilesOf(docs)) EXPECT_EQ(tree.FolderOfPlace(place), docs);

    // Names equal but for letter case keep one order: upper case first, as the bytes go.
    names.clear();
    for (const auto place : tree.SortedFilesOf(tree.Groups()[0].root, places)) names.push_back(places.NameOf(place));
    EXPECT_EQ(names, (std::vector<std::string>{"README", "readme"}));
}

TEST(FolderTree, LargestFoldersLeaveTheRootsOut) {
    const PlaceTable places = BackupDisks();
    const FolderTree tree = FolderTree::Build(places);
    std::vector<std::string> largest;
    for (const auto node : tree.LargestFolders(3)) largest.push_back(PathOf(tree, node));
    // Equal bytes by group, then by path.
    EXPECT_EQ(largest, (std::vector<std::string>{"docs", "backup", "backup/photos"}));
    EXPECT_EQ(tree.LargestFolders(100).size(), 6u);
}

TEST(FolderTree, NoPlacesMakeNoGroupsAndNoLargestFolders) {
    const PlaceTable none;
    const FolderTree tree = FolderTree::Build(none);
    EXPECT_TRUE(tree.Groups().empty());
    EXPECT_TRUE(tree.LargestFolders(10).empty());
}

TEST(FolderTree, OverTheCatalogsPlaces) {
    // The places of a catalog, added out of order and held by row: each folder is one node.
    fylo::PlaceSet set;
    set.Add("README          B07", "B07", "docs/en", "README", 10, 0);
    set.Add("ALPHA    TXT    B07", "B07", "docs", "alpha.txt", 5, 0);
    set.Add("README          B07", "B07", "src", "README", 7, 0);
    set.Add("README          A01", "A01", "", "README", 1, 0);
    set.Add("BETA     TXT    B07", "B07", "docs/en", "beta.txt", 100, 0);
    const fylo::PlaceSetSource places(set);
    const FolderTree tree = FolderTree::Build(places);
    ASSERT_EQ(tree.Groups().size(), 2u);
    const auto docs = tree.FindFolder(1, "docs");
    EXPECT_EQ(tree.Node(docs).own, (FolderTotals{1, 5}));
    EXPECT_EQ(tree.Node(docs).below, (FolderTotals{3, 115}));
    EXPECT_EQ(tree.Node(tree.Groups()[1].root).below, (FolderTotals{4, 122}));
    std::vector<std::string> names;
    for (const auto place : tree.SortedFilesOf(tree.FindFolder(1, "docs/en"), places))
        names.push_back(std::string(places.At(place).name));
    EXPECT_EQ(names, (std::vector<std::string>{"beta.txt", "README"}));
}
