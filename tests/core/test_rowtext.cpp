// The text the main list shows for a row: the row, a blank, its group's description, at most
// 255 bytes, in both kinds and both orders.
#include <gtest/gtest.h>

#include "core/rowtext.h"

using namespace fylo;

TEST(DisplayedRow, TheRowABlankAndTheGroupsDescription) {
    SortedTextList groups{SortedTextList::Duplicates::Drop};
    groups.Add("SYS System files");
    groups.Add("GAM Games");
    groups.Add("sys lower-case twin");  // dropped: equal apart from case to SYS
    groups.Add(std::string("LNG ") + std::string(300, 'd'));
    const std::string longName = std::string("NAME") + std::string(25, ' ') + " TXT LNG";
    struct Case {
        CatalogKind kind;
        bool byGroup;
        std::string row;
        std::string shown;
    };
    const Case cases[] = {
        {ckDos, false, "AUTOEXEC BAT SYS", "AUTOEXEC BAT SYS System files"},
        {ckDos, false, "ZIP      EXE XXX", "ZIP      EXE XXX "},  // a group the table lacks: the blank only
        {ckDos, false, "GAME     EXE gam", "GAME     EXE gam "},  // identifiers match exactly, case counts
        {ckDos, true, "GAM GAME     EXE", "GAM GAME     EXE Games"},
        {ckDos, false, "", " "},
        {ckLong, false, longName, (longName + " " + std::string(300, 'd')).substr(0, 255)},
    };
    for (const Case& c : cases) {
        AppSettings settings;
        settings.ByGroup = c.byGroup;
        RowLayout layout{settings};
        layout.SetCatalogKind(c.kind);
        EXPECT_EQ(DisplayedRow(c.row, layout, groups), c.shown) << c.row;
    }
}

TEST(DisplayedRow, WidestRowCountsTheLongestRowAndDescription) {
    SortedTextList rows{SortedTextList::Duplicates::Keep}, groups{SortedTextList::Duplicates::Drop};
    EXPECT_EQ(WidestDisplayedRow(rows, groups), 0u) << "no rows";
    rows.Add("AUTOEXEC BAT SYS");
    rows.Add("LONGER ROW FROM A FILE");
    EXPECT_EQ(WidestDisplayedRow(rows, groups), 23u) << "the longest row and the blank";
    groups.Add("SYS System files");
    EXPECT_EQ(WidestDisplayedRow(rows, groups), 23u + 12u);
    // One row measured alone, as a row added is: the same as all of them with it.
    const std::string added(40, 'r');
    EXPECT_EQ(WidestDisplayedRow(added, groups), 41u + 12u);
    rows.Add(added);
    EXPECT_EQ(WidestDisplayedRow(rows, groups), WidestDisplayedRow(added, groups));
    groups.Add("GAM " + std::string(300, 'd'));
    EXPECT_EQ(WidestDisplayedRow(rows, groups), 255u) << "no more than a row holds";
}
