// The text the main list shows for a row: the row, a blank, its group's description, at most
// 255 bytes, in both kinds and both orders.
#include <gtest/gtest.h>

#include "core/catalog/rowtext.h"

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

TEST(DisplayedRow, WidestRowOfALongListMeasuredInParts) {
    // Long enough to be measured in parts; the longest row first, in the middle or last.
    constexpr std::size_t Rows = 700'000;
    const SortedTextList groups{SortedTextList::Duplicates::Drop};
    for (const std::size_t at : {std::size_t(0), Rows / 2, Rows - 1}) {
        TextBatch batch;
        batch.Reserve(Rows);
        for (std::size_t i = 0; i < Rows; ++i) {
            std::string row = std::to_string(1'000'000 + i);  // in list order: the row's place is i
            batch.Add(row + std::string(i == at ? 70 : 2, 'r'));
        }
        SortedTextList rows{SortedTextList::Duplicates::Keep};
        rows.Assign(std::move(batch));
        ASSERT_EQ(rows.Count(), Rows);
        EXPECT_EQ(WidestDisplayedRow(rows, groups), 7u + 70u + 1u) << "longest row at " << at;
    }
}
