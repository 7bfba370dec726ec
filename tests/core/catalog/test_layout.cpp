// Row layouts of both kinds in both orders, their rotations and conversions, and group rows.
#include <gtest/gtest.h>

#include <vector>

#include "core/catalog/layout.h"

using namespace fylo;

namespace {
// The count must not be negative: the cast to size_t would ask for an enormous string.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// settings is declared before layout because members are built in that order, and the layout works
// on these very settings: SetCatalogKind writes CatType into them.
struct LayoutFixture : ::testing::Test {
    AppSettings settings;
    RowLayout layout{settings};
    // ByGroup is set first, so that SetCatalogKind lays out the columns for the order the test
    // wants.
    void Use(CatalogKind kind, bool byGroup) {
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(kind);
    }
};
}  // namespace

TEST_F(LayoutFixture, ColumnsAndHeadersOfEachKindAndOrder) {
    struct Case {
        CatalogKind kind;
        bool byGroup;
        int nameCol, extCol, groupCol, nameWidth;
        const char* ext;
        int filter;
    };
    // Columns count from 1, with one separating column between fields. For ckDos by name: name 1
    // to 8, extension 10 to 12, group 14 to 16. In group order the group moves to 1 to 3, so the
    // name starts at 5 and the extension at 5 + 8 + 1 = 14, or 5 + 29 + 1 = 35 for ckLong.
    const Case cases[] = {
        {ckDos, false, 1, 10, 14, 8, "fya", 1},
        {ckDos, true, 5, 14, 1, 8, "fya", 1},
        {ckLong, false, 1, 31, 35, 29, "fye", 2},
        {ckLong, true, 5, 35, 1, 29, "fye", 2},
    };
    for (const Case& c : cases) {
        Use(c.kind, c.byGroup);
        const ColumnLayout& cols = layout.Columns();
        EXPECT_EQ(cols.NameCol, c.nameCol);
        EXPECT_EQ(cols.ExtCol, c.extCol);
        EXPECT_EQ(cols.GroupCol, c.groupCol);
        EXPECT_EQ(cols.NameWidth, c.nameWidth);
        EXPECT_EQ(layout.DefaultExt(), c.ext);
        EXPECT_EQ(layout.FilterIndex(), c.filter);
        EXPECT_EQ(settings.CatType, c.kind);
        EXPECT_EQ(layout.HeaderCaption(), c.byGroup ? layout.HeaderByGroup() : layout.HeaderByName());
    }
    Use(ckDos, false);
    EXPECT_EQ(layout.HeaderByName(), "Filename Ext Grp Group description");
    EXPECT_EQ(layout.HeaderByGroup(), "Grp Filename Ext Group description");
    Use(ckLong, false);
    // 29 for the name, 3 + 3 for extension and group, 17 for "Group description" and three
    // separating blanks make 55. The find() results below count from 0, so they are one less than
    // the column.
    EXPECT_EQ(layout.HeaderByName().size(), 55u);
    EXPECT_EQ(layout.HeaderByName().find("Ext"), 30u) << "Ext stands above column 31";
    EXPECT_EQ(layout.HeaderByName().find("Grp"), 34u);
    EXPECT_EQ(layout.HeaderByGroup().find("Ext"), 34u);
}

TEST_F(LayoutFixture, AnUnknownKindIsRecordedButChangesNoLayout) {
    Use(ckLong, true);
    // Only CatType takes the 7; columns and extension stay those of the last known kind, here
    // ckLong.
    layout.SetCatalogKind(7);
    EXPECT_EQ(settings.CatType, 7);
    EXPECT_EQ(layout.Columns().NameWidth, 29);
    EXPECT_EQ(layout.DefaultExt(), "fye");
}

TEST_F(LayoutFixture, KindChangeInGroupOrderFollowsTheOrder) {
    Use(ckDos, true);
    // Called without Use(), so ByGroup stays as it was. The extension must land in column 35 of
    // the group order, not in 31 of the name order.
    layout.SetCatalogKind(ckLong);
    EXPECT_EQ(layout.Columns().NameCol, 5);
    EXPECT_EQ(layout.Columns().ExtCol, 35);
    EXPECT_EQ(layout.Columns().GroupCol, 1);
    EXPECT_EQ(layout.HeaderCaption(), layout.HeaderByGroup());
}

TEST_F(LayoutFixture, ComposeAndSplit) {
    Use(ckDos, false);
    const std::string byName = layout.ComposeRow("README", "TXT", "DOC");
    EXPECT_EQ(byName, "README" + B(3) + "TXT DOC");
    EXPECT_EQ(layout.RowName(byName), "README");
    EXPECT_EQ(layout.RowExt(byName), "TXT");
    EXPECT_EQ(layout.RowGroup(byName), "DOC");
    Use(ckDos, true);
    EXPECT_EQ(layout.ComposeRow("README", "TXT", "DOC"), "DOC README" + B(3) + "TXT");

    Use(ckLong, false);
    // Fields are cut as well as padded: 40 letters become 29, and "D" becomes "D  ", so the row is
    // always 29 + 1 + 3 + 1 + 3 = 37 long.
    const std::string longRow = layout.ComposeRow(std::string(40, 'n'), "txt", "D");
    EXPECT_EQ(longRow.size(), 37u);
    EXPECT_EQ(longRow.substr(0, 30), std::string(29, 'n') + " ");
    EXPECT_EQ(longRow.substr(34), "D  ");

    // An empty name still takes its 29 columns and the separator, which keeps the extension at
    // offset 30.
    const std::string noName = layout.ComposeRow("", "TXT", "A01");
    EXPECT_EQ(noName.substr(0, 30), B(30));
    EXPECT_EQ(layout.RowName(noName), "");
    EXPECT_EQ(layout.RowName(" lead" + B(25) + "txt A01"), " lead") << "leading blanks stay";
    EXPECT_EQ(layout.RowGroup("short"), "") << "a row that ends early gives an empty field";
}

TEST_F(LayoutFixture, RotationsAreInverseForFullRows) {
    for (CatalogKind kind : {ckDos, ckLong}) {
        Use(kind, false);
        // The rows are composed in name order because Use() was given false. Composing pads each
        // to full width, so here they must come back exactly, without trimming.
        const std::vector<std::string> rows = {layout.ComposeRow("README", "TXT", "DOC"),
                                               layout.ComposeRow("A", "", ""), layout.ComposeRow("x y", "c", "   ")};
        for (const std::string& row : rows) EXPECT_EQ(layout.RowToNameOrder(layout.RowToGroupOrder(row)), row) << row;
    }
}

// Rows of any length come back byte for byte (trailing blanks aside) from the other order: the
// short ones that hand-edited files hold too, and bytes below the blank.
TEST_F(LayoutFixture, RotationsGiveBackRowsOfAnyLength) {
    Use(ckDos, false);
    // The row ends after one of the group's three columns. Moving the group to the front has to
    // fill it to "D  ", or the name would shift, and that fill comes back as the two extra blanks
    // at the end.
    const std::string trimmed = "README" + B(3) + "TXT D";
    const std::string rotated = layout.RowToGroupOrder(trimmed);
    EXPECT_EQ(rotated, "D  " + B(1) + "README" + B(3) + "TXT");
    EXPECT_EQ(layout.RowToNameOrder(rotated), trimmed + B(2));
    layout.SetViewOrder(true);
    EXPECT_EQ(layout.RowGroup(rotated), "D") << "the group keeps its columns";
    EXPECT_EQ(layout.RowName(rotated), "README");

    // Rotating a short row may add blanks at its end, so the comparisons below ignore trailing
    // blanks and nothing else.
    const auto trimRight = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    for (CatalogKind kind : {ckDos, ckLong}) {
        Use(kind, false);
        // The last literal is in two parts because the hex escape would otherwise take the d, e
        // and f that follow as further digits.
        std::vector<std::string> rows = {"",
                                         " ",
                                         "x",
                                         "README",
                                         "a\tb",
                                         std::string(255, 'w'),
                                         "abc\x01"
                                         "def"};
        const std::string full = layout.ComposeRow("Name.part", "ext", "GRP");
        // Cuts the full row at every length from 0 up, so that it ends inside each field and each
        // separator in turn; past its full length it gets "xyz" behind the layout.
        for (std::size_t n = 0; n <= full.size() + 3; ++n)
            rows.push_back(full.substr(0, n) + (n > full.size() ? "xyz" : ""));
        std::string noBlanks = full;
        for (char& c : noBlanks) c = c == ' ' ? '#' : c;  // no blank where the layout has one
        rows.push_back(noBlanks);
        for (const std::string& row : rows) {
            const std::string group = layout.RowToGroupOrder(row);
            EXPECT_EQ(trimRight(layout.RowToNameOrder(group)), trimRight(row)) << int(kind) << " [" << row << "]";
            // The other direction: a row in group order must also survive the way to name order
            // and back.
            EXPECT_EQ(trimRight(layout.RowToGroupOrder(layout.RowToNameOrder(group))), trimRight(group)) << row;
        }
        EXPECT_EQ(layout.RowToGroupOrder(""), "") << "an empty row stays empty";
        // A row that holds its whole layout moves its bytes, separators and what follows too.
        const std::size_t name = kind == ckLong ? 29 : 8;
        // The "#" before the group travels with it and ends up behind it, while "\x01" stays
        // between name and extension and "rest" stays at the end.
        const std::string whole = std::string(name, 'n') + "\x01" + "ext" + "#" + "G\xE1p" + "rest";
        const std::string rotated = "G\xE1p#" + std::string(name, 'n') + "\x01" + "ext" + "rest";
        EXPECT_EQ(layout.RowToGroupOrder(whole), rotated);
        layout.SetViewOrder(true);
        EXPECT_EQ(layout.RowToNameOrder(rotated), whole);
        // Back to name order, which the remaining check and the next kind start from.
        layout.SetViewOrder(false);
        EXPECT_EQ(layout.RowToNameOrder(B(3)), B(3)) << "blanks stay as many as they were";
    }
}

TEST(ConvertRowKind, BetweenTheKinds) {
    const std::string longRow = "Annual report" + B(17) + "doc fin";
    ASSERT_EQ(longRow.size(), 37u);
    // The name is cut to its first 8 bytes, "Annual r". Name and extension become upper case for
    // ckDos, but the group "fin" keeps its letters.
    EXPECT_EQ(ConvertRowKind(longRow, ckDos), "ANNUAL R DOC fin");
    // Going to ckLong changes widths only: 23 blanks fill the name to 29 and one more separates
    // it, and the case stays.
    EXPECT_EQ(ConvertRowKind("README" + B(3) + "TXT DOC", ckLong), "README" + B(24) + "TXT DOC");
    // The group has one column here, and the result ends after it as well: no blanks are added
    // behind "g".
    EXPECT_EQ(ConvertRowKind("Ab" + B(28) + "x   g", ckDos), "AB       X   g") << "short names bring their blanks";
}

// Rows that hold every field, whatever stands in their separating columns or behind them: the
// fields alone are taken, in both directions, and only letters change case.
TEST(ConvertRowKind, RowsThatHoldEveryField) {
    // Separators come out as blanks and whatever follows the group is dropped. Bytes outside the
    // ASCII letters, such as "\xe1" and "\x01", pass unchanged when they fall inside a field.
    const struct {
        std::string row;
        CatalogKind target;
        std::string converted;
    } cases[] = {
        {"annual~report\xE1" + std::string(15, '#') + "#doc#fin", ckDos, "ANNUAL~R DOC fin"},
        {"IMG_20230814_1203.jpg" + B(9) + "jpg PHO and more", ckDos, "IMG_2023 JPG PHO"},
        {"a\x01"
         "b" +
             B(26) + " \xe1x\t Gr\x7F",
         ckDos,
         "A\x01"
         "B      \xe1X\t Gr\x7F"},
        {"readme.t#txt#DOCextra", ckLong, "readme.t" + B(21) + " txt DOC"},
        {"ABCDEFGH\x01T\x01T\x01G\x01G", ckLong, "ABCDEFGH" + B(21) + " T\x01T G\x01G"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertRowKind(c.row, c.target), c.converted) << c.row;
}

TEST(GroupRows, ComposeSplitLookup) {
    const std::string ab = ComposeGroupRow("AB", "Letters");
    EXPECT_EQ(ab, "AB  Letters");
    EXPECT_EQ(GroupRowId(ab), "AB");
    EXPECT_EQ(GroupRowDescription(ab), "Letters");
    EXPECT_EQ(ComposeGroupRow("ABCD", "x"), "ABC x");
    // A group row is at most 255 long: 3 for the identifier, 1 blank and 251 left for the
    // description. MaxGroupDescriptionLength has to fit in that, as the next check shows.
    EXPECT_EQ(ComposeGroupRow("A01", std::string(300, 'd')).size(), 255u);
    const std::string longest(MaxGroupDescriptionLength, 'd');
    EXPECT_EQ(GroupRowDescription(ComposeGroupRow("A01", longest)), longest) << "the longest description is kept whole";
    EXPECT_EQ(GroupRowId("X"), "X");
    EXPECT_EQ(GroupRowDescription("X"), "");
    // Only the one separating blank after the identifier is skipped; trailing blanks are removed.
    EXPECT_EQ(GroupRowDescription("A01   spaced "), "  spaced") << "leading blanks of a description stay";

    const std::vector<std::string> groups = {"ABC Accounts", "ABC Second", "B01 Books"};
    EXPECT_EQ(LookupGroupRow("ABC", groups), "ABC Accounts") << "the first of two equal identifiers";
    // When no row matches, the identifier itself comes back. It is a row too short to hold a
    // description, so callers can split it like any other and get an empty text.
    EXPECT_EQ(LookupGroupRow("abc", groups), "abc") << "case counts";
    EXPECT_EQ(GroupRowDescription(LookupGroupRow("abc", groups)), "");
    EXPECT_EQ(LookupGroupRow("Z99", groups), "Z99");
    EXPECT_EQ(LookupGroupRow("A01", std::vector<std::string>{}), "A01");
}
