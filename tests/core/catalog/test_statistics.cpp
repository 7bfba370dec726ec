// The statistics of a catalog: totals and bars over a small table of rows that holds each case
// the counts must tell apart.
#include <gtest/gtest.h>

#include "core/catalog/appsettings.h"
#include "core/catalog/filter.h"
#include "core/catalog/layout.h"
#include "core/catalog/statistics.h"

using namespace fylo;

namespace {

// A catalog held in memory, so a test can feed rows straight to ComputeStatistics. Members are
// built in the order they are declared, so settings must stay above layout, which is built from
// it. The rows list keeps duplicates because the counts include exact twins, while the group table
// drops them.
struct Catalog {
    AppSettings settings;
    RowLayout layout{settings};
    SortedTextList rows{SortedTextList::Duplicates::Keep};
    SortedTextList groups{SortedTextList::Duplicates::Drop};
    Catalog(CatalogKind kind, std::vector<std::string> rowTexts, std::vector<std::string> groupRows) {
        // Row texts are added verbatim, not composed by the layout, so a test can put in rows that
        // do not fit it. They must be written with their columns where this kind expects them.
        layout.SetCatalogKind(kind);
        for (const std::string& r : rowTexts) rows.Add(r);
        for (const std::string& g : groupRows) groups.Add(g);
    }
    // Columns are asked for at each call, so a view order set after construction still takes
    // effect. The rows must then be in that same order.
    CatalogStatistics Stats() const { return ComputeStatistics(rows, layout.Columns(), groups); }
};

}  // namespace

TEST(Statistics, TotalsOfASmallCatalog) {
    const Catalog c(ckDos,
                    {
                        "AUTOEXEC BAT SYS", "COMMAND  COM SYS",
                        "Command  COM SYS",  // differs from the row above in letter case only
                        "COMMAND  COM SYS",  // an exact twin of the first COMMAND: counts with them
                        "GAME     EXE GAM",
                        "GAME     EXE GAM",  // exact twins alone differ in nothing
                        "NOTES        DOC",  // no extension
                        "ZIP      EXE XXX",  // a group the table lacks
                        "SHORT    TXT",      // no group: too short for the layout
                        "BAD-ROW-EXE-SYS!",  // the right length but no blanks between the fields
                    },
                    {"SYS System files", "GAM Games", "DOC Documents", "OLD Never used"});
    const CatalogStatistics s = c.Stats();
    // Twins and misfit rows count as entries too, so all ten rows are here.
    EXPECT_EQ(s.entries, 10u);
    EXPECT_EQ(s.groupsInTable, 4u);
    // SYS, GAM, DOC, XXX, the empty group of the short row, and "YS!" of the bad one.
    EXPECT_EQ(s.groupsUsed, 6u);
    // Rows are counted here, not groups: one each for XXX, the empty group and "YS!". DOC is in
    // the table, and OLD, which no row uses, adds nothing.
    EXPECT_EQ(s.unknownGroupEntries, 3u);
    EXPECT_EQ(s.misfitRows, 2u);
    // Counts rows rather than pairs: one spelling that differs brings in all three COMMAND rows,
    // and the two GAME rows stay out.
    EXPECT_EQ(s.caseTwinRows, 3u);

    // ASSERT rather than EXPECT, because indexing past the end of a shorter vector would be
    // undefined behaviour.
    ASSERT_GE(s.groups.size(), 3u);
    EXPECT_EQ(s.groups[0], (StatisticsBar{"SYS", "System files", 4}));
    EXPECT_EQ(s.groups[1], (StatisticsBar{"GAM", "Games", 2}));
    // Equal counts in the order of their identifiers; unknown groups have no description.
    EXPECT_EQ(s.groups[2], (StatisticsBar{"", "", 1}));
    EXPECT_EQ(s.groups.back(), (StatisticsBar{"YS!", "", 1}));
    ASSERT_GE(s.extensions.size(), 3u);
    // Three COMMAND rows against two GAME rows and ZIP: a tie at 3, so COM stands before EXE by
    // its key.
    EXPECT_EQ(s.extensions[0], (StatisticsBar{"COM", "", 3}));
    EXPECT_EQ(s.extensions[1], (StatisticsBar{"EXE", "", 3}));
    EXPECT_NE(std::find(s.extensions.begin(), s.extensions.end(), StatisticsBar{"", "", 1}), s.extensions.end())
        << "the row without an extension has a bar of its own";
}

TEST(Statistics, GroupOrderAndLongNamesHaveTheirOwnShape) {
    Catalog byName(ckLong, {}, {});
    // The two rows spell the extension in different case, and the bar below gathers both under the
    // upper-case key.
    byName.rows.Add(byName.layout.ComposeRow("A long file name.txt", "txt", "DOC"));
    byName.rows.Add(byName.layout.ComposeRow("short", "TXT", "DOC"));
    EXPECT_EQ(byName.Stats().misfitRows, 0u);
    EXPECT_EQ(byName.Stats().extensions.front(), (StatisticsBar{"TXT", "", 2})) << "extensions without case";
    Catalog byGroup(ckDos, {}, {"SYS System"});
    byGroup.layout.SetViewOrder(true);
    byGroup.rows.Add("SYS AUTOEXEC BAT");
    // Ends before the extension column, so it is a misfit. Its group comes first in this order and
    // can still be read, which is why SYS counts 2 and no entry has an unknown group.
    byGroup.rows.Add("SYS AUTOEXEC");
    const CatalogStatistics s = byGroup.Stats();
    EXPECT_EQ(s.misfitRows, 1u);
    EXPECT_EQ(s.groups.front(), (StatisticsBar{"SYS", "System", 2}));
    EXPECT_EQ(s.unknownGroupEntries, 0u);
}

TEST(Statistics, PastTheTopTwentyTheRestIsOther) {
    std::vector<std::string> rows;
    // Group G00 has 25 entries, G01 24, ... G24 one: 25 groups, five past the top twenty.
    for (int g = 0; g < 25; ++g)
        for (int n = 0; n < 25 - g; ++n) {
            char row[32];
            // The name is F, two digits and five digits, eight characters in all, so extension and
            // group land in their columns and each row is a different one. With the closing null
            // the text takes 17 bytes of the buffer.
            std::snprintf(row, sizeof row, "F%02d%05d EXE G%02d", g, n, g);
            rows.push_back(row);
        }
    const CatalogStatistics s = Catalog(ckDos, rows, {}).Stats();
    ASSERT_EQ(s.groups.size(), StatisticsTopBars + 1);
    EXPECT_EQ(s.groups[0].key, "G00");
    EXPECT_EQ(s.groups[19], (StatisticsBar{"G19", "", 6}));
    // The folded bar has an empty key, just as a bar for rows without a group has; only the last
    // field, true, tells them apart. It sums G20 to G24.
    EXPECT_EQ(s.groups[20], (StatisticsBar{"", "", 5 + 4 + 3 + 2 + 1, true}));
    EXPECT_EQ(s.extensions.size(), 1u) << "one extension: nothing to fold";
}

TEST(Statistics, TheFilterOfABarShowsItsRowsInEitherOrder) {
    for (const bool byGroup : {false, true}) {
        Catalog c(ckDos, {}, {"SYS System files", "S.Y Dotted"});
        c.layout.SetViewOrder(byGroup);
        // The rows are near misses of one another: SYS as a group, as an extension and in lower
        // case, and S.Y, which as a pattern would also match SYS and SYX.
        for (const char* row : {"AUTOEXEC BAT SYS", "COMMAND  com SYS", "SYSTEM   SYS sys", "DOTS     EXE S.Y",
                                "NOEXT        SYS", "SY       BAT SYX"})
            c.rows.Add(byGroup ? c.layout.RowToGroupOrder(row) : std::string(row));
        const GroupDescriptions descriptions(c.groups);
        // Takes the whole way from a bar's key through the filter text and its parser to the
        // number of rows shown. EXPECT is used since a gtest ASSERT cannot stand in a function
        // that returns a value.
        const auto shown = [&](bool group, const std::string& key) {
            const RowFilter filter = RowFilter::FromTyped(BarFilterText(group, key));
            EXPECT_TRUE(filter.Valid()) << filter.Error();
            return FilterRows(c.rows, c.layout.Columns(), descriptions, filter).shown.Count();
        };
        EXPECT_EQ(shown(true, "SYS"), 3u) << "not sys, not SYX; order " << byGroup;
        EXPECT_EQ(shown(true, "S.Y"), 1u) << "a dot is no wildcard";
        EXPECT_EQ(shown(false, "COM"), 1u) << "extensions without case";
        EXPECT_EQ(shown(false, "SYS"), 1u) << "the extension's column only";
        EXPECT_EQ(shown(false, ""), 1u) << "no extension";
    }
}

TEST(Statistics, EveryBarFiltersAsManyRowsAsItCountsInEitherOrder) {
    // Rows too long and too short for their layout, blanks inside a group, letter case.
    const std::vector<std::string> rows = {
        "AUTOEXEC BAT SYS", "OVERLONG TXT SYSTEM", "OVERLONG TXT SYS X", "SHORT    TXT",    "SHORT",
        "LOWER    txt sys", "BLANKS   DOC A 1",    "QUOTE    DOC A\"B",  "NOEXT        SYS"};
    // Nine rows cannot make more than nine bars, so none is folded into the rest, whose empty key
    // would filter for something else than it counts.
    for (const bool byGroup : {false, true}) {
        Catalog c(ckDos, {}, {"SYS System files"});
        c.layout.SetViewOrder(byGroup);
        for (const std::string& row : rows) c.rows.Add(byGroup ? c.layout.RowToGroupOrder(row) : row);
        const GroupDescriptions descriptions(c.groups);
        const CatalogStatistics s = c.Stats();
        for (const bool group : {true, false})
            for (const StatisticsBar& bar : group ? s.groups : s.extensions) {
                // The key must survive being written as text and parsed again, including the blank
                // in "A 1" and the quote in A"B. Equal counts then show that statistics and filter
                // cut the fields of odd rows alike.
                const std::string text = BarFilterText(group, bar.key);
                const RowFilter filter = RowFilter::FromTyped(text);
                EXPECT_EQ(FilterRows(c.rows, c.layout.Columns(), descriptions, filter).shown.Count(), bar.count)
                    << text << " in " << (byGroup ? "group" : "name") << " order";
            }
    }
    EXPECT_EQ(BarFilterText(true, "F04"), "group:F04");
    EXPECT_EQ(BarFilterText(false, "TXT"), "ext:TXT");
    // An empty key is written as a pair of quotes, so the filter still has a value to compare
    // with.
    EXPECT_EQ(BarFilterText(false, ""), "ext:\"\"");
}

TEST(Statistics, FirstRowOfABar) {
    const Catalog c(ckDos, {"A        exe GAM", "B        COM SYS", "C        EXE SYS"}, {});
    const ColumnLayout& cols = c.layout.Columns();
    // The result is an index into the sorted list, counted from 0: B is the first row in SYS, A
    // the first with EXE. Without a match it is -1, so a caller must check before using it as a
    // row.
    EXPECT_EQ(FirstRowOf(c.rows, cols, true, "SYS"), 1);
    EXPECT_EQ(FirstRowOf(c.rows, cols, false, "EXE"), 0) << "extensions without case";
    EXPECT_EQ(FirstRowOf(c.rows, cols, true, "sys"), -1) << "group identifiers with case";
}
