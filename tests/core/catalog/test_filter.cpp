// The list filter: the three kinds of match over one small catalog (letter case with the 1252
// letters, blanks, wildcards at the ends and inside, regular expressions and their errors),
// the shown-rows index kept in step with adds and deletes, and an order switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "FilterCheck.h"
#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"
#include "core/catalog/quiethost.h"
#include "core/commands/search.h"
#include "core/rows/codepage.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;

namespace {

struct Entry {
    const char* name;
    const char* ext;
    const char* group;
};

// 1252 bytes: \xE9 é, \xC9 É, \xDF ß, \x8A Š, \x9A š.
const std::vector<Entry> kEntries = {
    {"Annual report 1998", "doc", "DOC"},
    {"Caf\xE9 menu", "TXT", "DOC"},
    {"CAF\xC9 MENU", "txt", "IMG"},
    {"disk", "iso", "ISO"},
    {"img_2023_01", "jpg", "IMG"},
    {"readme", "", "DOC"},
    {"stra\xDF"
     "e",
     "doc", "DOC"},
    {" lead", "iso", "ISO"},
    {"\x8A"
     "koda",
     "pdf", "ZZZ"},
};

const std::vector<std::string> kGroups = {"DOC Documents", "IMG Images \xE9t\xE9", "ISO Disc images"};

class FilterTest : public ::testing::Test, protected DocumentUnderTest<QuietDocumentHost> {
protected:
    void SetUp() override { Load(false); }

    void Load(bool byGroup) {
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(ckLong);
        for (const Entry& e : kEntries) doc.InsertRow(layout.ComposeRow(e.name, e.ext, e.group));
        doc.ReplaceGroups(kGroups);
    }

    // The names of the rows the typed text shows, sorted.
    std::vector<std::string> Shown(const std::string& typed) {
        const RowFilter filter = RowFilter::FromTyped(typed);
        EXPECT_TRUE(filter.Valid()) << typed << ": " << filter.Error();
        return ShownNames(doc, layout, filter);
    }
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

const std::vector<std::string> kAllNames =
    Sorted({"Annual report 1998", "Caf\xE9 menu", "CAF\xC9 MENU", "disk", "img_2023_01", "readme",
            "stra\xDF"
            "e",
            " lead",
            "\x8A"
            "koda"});

struct Case {
    const char* typed;
    MatchKind kind;
    std::vector<std::string> names;
};

const std::vector<Case> kCases = {
    // Substrings of the whole displayed row, letter case folded with the 1252 letters.
    {"report", MatchKind::Substring, {"Annual report 1998"}},
    {"REPORT 19", MatchKind::Substring, {"Annual report 1998"}},
    {"caf\xE9", MatchKind::Substring, {"CAF\xC9 MENU", "Caf\xE9 menu"}},
    {"CAF\xC9", MatchKind::Substring, {"CAF\xC9 MENU", "Caf\xE9 menu"}},
    {"\x9A"
     "KODA",
     MatchKind::Substring,
     {"\x8A"
      "koda"}},
    {"STRASSE", MatchKind::Substring, {}},  // ß is only itself
    {"STRA\xDF",
     MatchKind::Substring,
     {"stra\xDF"
      "e"}},
    // The description belongs to the row, also across the blank before it.
    {"\xC9T\xC9", MatchKind::Substring, {"CAF\xC9 MENU", "img_2023_01"}},
    {"images", MatchKind::Substring, {" lead", "CAF\xC9 MENU", "disk", "img_2023_01"}},
    {"iso disc", MatchKind::Substring, {" lead", "disk"}},
    // Blanks count: the leading blank of a name, the blanks that fill the columns.
    {" lead", MatchKind::Substring, {" lead"}},
    {"readme  ", MatchKind::Substring, {"readme"}},
    {"zzz",
     MatchKind::Substring,
     {"\x8A"
      "koda"}},
    {"nothing like it", MatchKind::Substring, {}},
    // A file name as a user writes it: name.ext or name ext, without the blanks of the columns.
    {"disk.iso", MatchKind::Substring, {"disk"}},
    {"DISK ISO", MatchKind::Substring, {"disk"}},
    {"sk.is", MatchKind::Substring, {"disk"}},
    {"caf\xC9 menu.txt", MatchKind::Substring, {"CAF\xC9 MENU", "Caf\xE9 menu"}},
    {"readme.", MatchKind::Substring, {}},  // no extension, no dot
    // Prefix terms: the group's and the extension's columns, each term to hold.
    {"group:DOC",
     MatchKind::Substring,
     {"Annual report 1998", "Caf\xE9 menu", "readme",
      "stra\xDF"
      "e"}},
    {"group:doc", MatchKind::Substring, {}},  // identifiers keep their letter case
    {"group:DO", MatchKind::Substring, {}},   // the whole field
    {"ext:ISO", MatchKind::Substring, {" lead", "disk"}},
    {"ext:\"\"", MatchKind::Substring, {"readme"}},
    {"group:ISO ext:iso  lead", MatchKind::Substring, {" lead"}},
    {"group:IMG *.jpg", MatchKind::Wildcard, {"img_2023_01"}},
    {"group:IMG re:\\bcaf", MatchKind::Regex, {"CAF\xC9 MENU"}},
    {"group:", MatchKind::Substring, kAllNames},  // nothing typed behind the prefix yet
    {"groups", MatchKind::Substring, {}},         // no prefix: plain text
    // Wildcards over name.ext, the whole of it.
    {"*.iso", MatchKind::Wildcard, {" lead", "disk"}},
    {"*.ISO", MatchKind::Wildcard, {" lead", "disk"}},
    {"img_2023*", MatchKind::Wildcard, {"img_2023_01"}},
    {"*2023*", MatchKind::Wildcard, {"img_2023_01"}},
    {"?isk.iso", MatchKind::Wildcard, {"disk"}},
    {"disk.is?", MatchKind::Wildcard, {"disk"}},
    {"d*k.*", MatchKind::Wildcard, {"disk"}},
    {"?lead.*", MatchKind::Wildcard, {" lead"}},
    {"*report", MatchKind::Wildcard, {}},  // the name goes on after it
    {"*report*", MatchKind::Wildcard, {"Annual report 1998"}},
    {"readme*", MatchKind::Wildcard, {"readme"}},
    {"readme.?", MatchKind::Wildcard, {}},
    {"caf\xC9*.txt", MatchKind::Wildcard, {"CAF\xC9 MENU", "Caf\xE9 menu"}},
    {"*.*", MatchKind::Wildcard, kAllNames},  // a name without extension too
    {"*", MatchKind::Wildcard, kAllNames},
    {"??????", MatchKind::Wildcard, {"readme"}},  // "disk.iso" is longer
    // Regular expressions over the displayed row, letter case folded too.
    {"re:\\bannual", MatchKind::Regex, {"Annual report 1998"}},
    {"re:\\d{4}", MatchKind::Regex, {"Annual report 1998", "img_2023_01"}},
    {"re:caf\xC9", MatchKind::Regex, {"CAF\xC9 MENU", "Caf\xE9 menu"}},
    {"re:(?-i)CAF\xC9", MatchKind::Regex, {"CAF\xC9 MENU"}},
    {"re:images$", MatchKind::Regex, {" lead", "disk"}},
    {"re:\\blead", MatchKind::Regex, {" lead"}},
    {"re:\\w+\xDF",
     MatchKind::Regex,
     {"stra\xDF"
      "e"}},
    {"re:", MatchKind::Regex, kAllNames},
};

TEST_F(FilterTest, EachKindShowsTheMatchingRowsInBothOrders) {
    for (const bool byGroup : {false, true}) {
        Load(byGroup);
        for (const Case& c : kCases) {
            EXPECT_EQ(RowFilter::FromTyped(c.typed).Kind(), c.kind) << c.typed;
            EXPECT_EQ(Shown(c.typed), Sorted(c.names))
                << "\"" << c.typed << "\" in " << (byGroup ? "group" : "name") << " order";
        }
    }
}

TEST(FilterTextTest, PrefixTermsAreTakenApartAndWrittenBack) {
    struct ParseCase {
        const char* typed;
        std::vector<FilterTerm> terms;
        const char* restPrefix;
        const char* rest;
    };
    const std::vector<ParseCase> cases = {
        {"plain text", {}, "", "plain text"},
        {"group:F04", {{"group:", "F04"}}, "", ""},
        {"group:\"A 1\" ext:TXT  two words", {{"group:", "A 1"}, {"ext:", "TXT"}}, "", "two words"},
        {"ext:\"\"", {{"ext:", ""}}, "", ""},
        {"group:\"say \"\"hi\"\"\"", {{"group:", "say \"hi\""}}, "", ""},
        {"group:\"A 1", {{"group:", "A 1"}}, "", ""},  // still being typed
        {"ext:DOC re:a b", {{"ext:", "DOC"}}, "re:", "a b"},
        {"text group:F04", {}, "", "text group:F04"},  // terms stand at the start only
        {" group:F04", {}, "", " group:F04"},
        {"group:F04 in:My photos/2023", {{"group:", "F04"}}, "in:", "My photos/2023"},
    };
    for (const ParseCase& c : cases) {
        const ParsedFilterText p = ParseFilterText(c.typed);
        EXPECT_EQ(p.terms, c.terms) << c.typed;
        EXPECT_EQ(p.restPrefix, c.restPrefix) << c.typed;
        EXPECT_EQ(p.rest, c.rest) << c.typed;
    }
    // What a term writes reads back as the same value.
    for (const char* value : {"F04", "", "A 1", "a\"b", "\""}) {
        const ParsedFilterText p = ParseFilterText(FilterTermText("group:", value) + " rest");
        ASSERT_EQ(p.terms.size(), 1u) << value;
        EXPECT_EQ(p.terms[0].value, value);
        EXPECT_EQ(p.rest, "rest") << value;
    }
}

TEST_F(FilterTest, AnEmptyTextIsNoFilterAndShowsEveryRow) {
    for (const char* typed : {"", "*", "re:"}) {
        const RowFilter filter = RowFilter::FromTyped(typed);
        EXPECT_EQ(filter.Active(), *typed != 0) << typed;
        EXPECT_EQ(Shown(typed), kAllNames) << typed;
    }
}

TEST_F(FilterTest, AnInvalidExpressionSaysWhereAndShowsNothing) {
    const RowFilter filter = RowFilter::FromTyped("re:caf\xE9(");
    ASSERT_FALSE(filter.Valid());
    EXPECT_NE(filter.Error().find("at character 6"), std::string::npos) << filter.Error();
    EXPECT_NE(filter.Error().find("parenthesis"), std::string::npos) << filter.Error();
    const FilterResult r = FilterRows(doc.Rows(), layout.Columns(), GroupDescriptions(doc.Groups()), filter);
    EXPECT_EQ(r.error, filter.Error());
    EXPECT_TRUE(r.shown.Empty());
    for (const char* bad : {"re:[a-", "re:*x", "re:a{2,1}", "re:\\"})
        EXPECT_FALSE(RowFilter::FromTyped(bad).Valid()) << bad;
    // Ordinary text needs no escaping: the same characters outside an expression are just text.
    EXPECT_TRUE(RowFilter::FromTyped("caf\xE9(").Valid());
    EXPECT_TRUE(Shown("(a-").empty());
}

TEST_F(FilterTest, AnExpressionThatNeverEndsIsReportedNotHung) {
    // Nested repeats that backtrack without end on a row that almost matches.
    doc.InsertRow(layout.ComposeRow("aaaaaaaaaaaaaaaaaaaaaaaaaaaa", "x", "DOC"));
    const FilterResult r = FilterRows(doc.Rows(), layout.Columns(), GroupDescriptions(doc.Groups()),
                                      RowFilter::FromTyped("re:^(a|aa|a?a)*$"), {1, nullptr});
    EXPECT_NE(r.error.find("too complex"), std::string::npos) << r.error;
}

TEST_F(FilterTest, TheShownRowsKeepTheListOrder) {
    const FilterResult r =
        FilterRows(doc.Rows(), layout.Columns(), GroupDescriptions(doc.Groups()), RowFilter::FromTyped("*.*"));
    ASSERT_EQ(r.shown.Count(), doc.Rows().Count());
    for (std::size_t i = 0; i < r.shown.Count(); ++i) EXPECT_EQ(r.shown.RealIndex(i), i);
}

TEST_F(FilterTest, TheDisplayedRowIsTheRowABlankAndTheDescription) {
    const GroupDescriptions groups(doc.Groups());
    for (std::size_t i = 0; i < doc.Rows().Count(); ++i) {
        const std::string_view row = doc.Rows()[i];
        const std::string expected = LeftText(
            std::string(row) + " " + GroupRowDescription(LookupGroupRow(layout.RowGroup(row), doc.Groups())), 255);
        EXPECT_EQ(DisplayedRowText(row, layout.Columns(), groups), expected);
    }
    // The first group row of an identifier counts; identifiers compare with case.
    const GroupDescriptions twice(std::vector<std::string>{"A01 First", "A01 Second", "a01 Small"});
    EXPECT_EQ(twice.Describe("A01"), "First");
    EXPECT_EQ(twice.Describe("a01"), "Small");
    EXPECT_EQ(twice.Describe("B01"), "");
    EXPECT_EQ(twice.Describe("A01X"), "");
}

// ---- the shown-rows index ----

// The shown rows of a filter over the document, recomputed from nothing.
ShownRows Fresh(const CatalogDocument& doc, const RowLayout& layout, const RowFilter& filter) {
    return FilterRows(doc.Rows(), layout.Columns(), GroupDescriptions(doc.Groups()), filter).shown;
}

std::vector<std::size_t> Indexes(const ShownRows& shown) {
    std::vector<std::size_t> v;
    for (std::size_t i = 0; i < shown.Count(); ++i) v.push_back(shown.RealIndex(i));
    return v;
}

// A text typed on from the last one (it holds the last one's text) looks only at the rows the
// last one kept, and shows what a walk over every row would; any other change of the text is
// no narrowing. A row so long that the list cuts its description shows only what is left of it.
TEST_F(FilterTest, ATextTypedOnNarrowsTheLastResultToWhatTheWholeListGives) {
    const std::string longRow = layout.ComposeRow("long", "iso", "ISO");
    doc.InsertRow(longRow + std::string(252 - longRow.size(), 'y'));
    ExpectNarrowings(doc, layout,
                     {
                         {"i", "images", true},
                         {"mag", "images", true},
                         {"images", "im", false},
                         {"d", "iso disc", true},
                         {"y", "y di", true},
                         {"y", "y disc", true},
                         {"caf", "cafÉ", true},
                         {"CAF", "af", false},
                         {"*.is", "*.iso", false},
                         {"re:a", "re:ab", false},
                         {"a", "re:a", false},
                         {"", "a", false},
                         {"a", "*a*", false},
                         // Prefix terms: a narrowing keeps every term of the wider text.
                         {"disk", "disk.iso", true},
                         {"d", "group:ISO d", true},
                         {"group:ISO d", "d", false},
                         {"group:ISO d", "group:IMG d", false},
                         {"group:ISO d", "group:ISO di", true},
                         {"ext:iso i", "group:ISO ext:iso is", true},
                     },
                     [](const char* typed) { return RowFilter::FromTyped(typed); });
    std::size_t at = 0;
    while (at < doc.Rows().Count() && doc.Rows()[at].substr(0, 4) != "long") ++at;
    ASSERT_LT(at, doc.Rows().Count());
    const auto shows = [&](const char* typed) {
        return Fresh(doc, layout, RowFilter::FromTyped(typed)).ShownIndex(at) >= 0;
    };
    EXPECT_TRUE(shows("y di"));
    EXPECT_FALSE(shows("y disc"));
    EXPECT_FALSE(shows("images"));
}

TEST_F(FilterTest, AddsAndDeletesKeepTheIndexAsARecomputationWouldGiveIt) {
    const RowFilter filter = RowFilter::FromTyped("*.iso");
    ShownRows shown = Fresh(doc, layout, filter);
    const GroupDescriptions groups(doc.Groups());
    std::mt19937 rng(7);
    const std::vector<std::string> names = {"aaa", "disk2", "Zebra", "mmm", "b", "DISK"};
    const std::vector<std::string> exts = {"iso", "txt", "ISO", ""};
    for (int step = 0; step < 200; ++step) {
        if (doc.Rows().Count() > 3 && rng() % 3 == 0) {
            const std::size_t real = rng() % doc.Rows().Count();
            const bool wasShown = shown.ShownIndex(real) >= 0;
            const long at = shown.RowRemoved(real);
            EXPECT_EQ(at >= 0, wasShown);
            doc.DeleteRow(static_cast<int>(real));
        } else {
            const std::string row =
                layout.ComposeRow(names[rng() % names.size()] + std::to_string(step), exts[rng() % exts.size()], "ISO");
            const int real = doc.InsertRow(row);
            const long at =
                shown.RowInserted(static_cast<std::size_t>(real), filter.Matches(row, layout.Columns(), groups));
            if (at >= 0) {
                EXPECT_EQ(shown.RealIndex(static_cast<std::size_t>(at)), static_cast<std::size_t>(real));
            }
        }
        ASSERT_EQ(Indexes(shown), Indexes(Fresh(doc, layout, filter))) << "after step " << step;
        ASSERT_LE(shown.MemoryBytes(), 4 * shown.Count() + 4 * 16) << "after step " << step;
    }
}

TEST_F(FilterTest, ShownAndRealIndexesMapBothWays) {
    const ShownRows shown(std::vector<std::uint32_t>{2, 5, 9});
    EXPECT_EQ(shown.ShownIndex(5), 1);
    EXPECT_EQ(shown.ShownIndex(4), -1);
    EXPECT_EQ(shown.LowerBound(3), 1u);
    EXPECT_EQ(shown.LowerBound(10), 3u);
    ShownRows edited = shown;
    EXPECT_EQ(edited.RowInserted(5, true), 1);  // before the old 5, which moves to 6
    EXPECT_EQ(Indexes(edited), (std::vector<std::size_t>{2, 5, 6, 10}));
    EXPECT_EQ(edited.RowRemoved(0), -1);
    EXPECT_EQ(Indexes(edited), (std::vector<std::size_t>{1, 4, 5, 9}));
    EXPECT_EQ(edited.RowRemoved(9), 3);
    EXPECT_EQ(Indexes(edited), (std::vector<std::size_t>{1, 4, 5}));
}

TEST_F(FilterTest, AfterAnOrderSwitchTheSameEntriesAreShownInTheNewOrder) {
    const RowFilter filter = RowFilter::FromTyped("*a*");
    const auto entries = [&](const ShownRows& shown) {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < shown.Count(); ++i) {
            const std::string_view row = doc.Rows()[shown.RealIndex(i)];
            v.push_back(layout.RowName(row) + "." + layout.RowExt(row) + " " + layout.RowGroup(row));
        }
        return v;
    };
    const std::vector<std::string> byName = entries(Fresh(doc, layout, filter));
    doc.SwitchViewOrder(true);
    const std::vector<std::string> byGroup = entries(Fresh(doc, layout, filter));
    EXPECT_EQ(Sorted(byName), Sorted(byGroup));
    EXPECT_NE(byName, byGroup);  // " lead" (ISO) now comes after the DOC rows
    doc.SwitchViewOrder(false);
    EXPECT_EQ(entries(Fresh(doc, layout, filter)), byName);
}

// ---- the walk ----

TEST(FilterRowsTest, ThreadsGiveTheSameRowsAsOneAndCanBeCancelled) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    std::mt19937 rng(3);
    for (int i = 0; i < 100000; ++i)
        batch.Add(layout.ComposeRow("file" + std::to_string(rng() % 100000), i % 7 ? "txt" : "iso", "A01"));
    rows.Assign(std::move(batch));
    const GroupDescriptions groups(std::vector<std::string>{"A01 All files"});
    for (const char* typed : {"99", "*.iso", "re:7$|^file1"}) {
        const RowFilter filter = RowFilter::FromTyped(typed);
        const FilterResult one = FilterRows(rows, layout.Columns(), groups, filter, {1, nullptr});
        const FilterResult many = FilterRows(rows, layout.Columns(), groups, filter, {6, nullptr});
        EXPECT_GT(one.shown.Count(), 0u) << typed;
        EXPECT_EQ(Indexes(one.shown), Indexes(many.shown)) << typed;
        EXPECT_EQ(many.shown.MemoryBytes(), 4 * many.shown.Count()) << typed;
    }
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(FilterRows(rows, layout.Columns(), groups, RowFilter::FromTyped("9"), {4, &cancel}).cancelled);
}

// The substring search looks at many bytes at once: against a search of the folded texts, over
// names of every length (matches at each place of a row, across the words it is read in) with
// the 1252 letters that have capitals and those that have none.
TEST(FilterRowsTest, SubstringsAgreeWithAFoldedSearchOnRandomRows) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    const GroupDescriptions groups;
    std::mt19937 rng(5);
    const std::string letters = "abAB\xE9\xC9\x9A\x8A\xDF\xFF\x9F_";  // é É š Š ß ÿ Ÿ
    const auto random = [&](std::size_t most) {
        std::string s;
        for (std::size_t n = rng() % (most + 1); n > 0; --n) s += letters[rng() % letters.size()];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string name = random(29), needle = random(4);
        if (name.empty() || needle.empty()) continue;
        const std::string row = layout.ComposeRow(name, "x", "G");
        const RowFilter filter = RowFilter::Make(MatchKind::Substring, needle);
        const bool expected = FoldText1252(row).find(FoldText1252(needle)) != std::string::npos;
        ASSERT_EQ(filter.Matches(row, layout.Columns(), groups), expected) << name << " / " << needle;
    }
}

TEST(WildcardTest, StarsAndMarksAnywhere) {
    struct W {
        const char* pattern;
        const char* text;
        bool match;
    };
    const W cases[] = {
        {"*", "", true},         {"?", "", false},     {"a*b*c", "abc", true}, {"a*b*c", "aXbYc", true},
        {"a*b*c", "acb", false}, {"*a", "bbba", true}, {"*a", "ab", false},    {"a?c", "abc", true},
        {"a?c", "ac", false},    {"**a**", "a", true}, {"*.*", "a.b", true},   {"*.*", "ab", false},
    };
    for (const W& w : cases) EXPECT_EQ(WildcardMatch(w.pattern, w.text), w.match) << w.pattern << " / " << w.text;
}

// The plain backtracking match, to check the faster one against.
bool Backtracking(std::string_view p, std::string_view t) {
    if (p.empty()) return t.empty();
    if (p[0] == '*') return Backtracking(p.substr(1), t) || (!t.empty() && Backtracking(p, t.substr(1)));
    return !t.empty() && (p[0] == '?' || FoldCase1252(p[0]) == FoldCase1252(t[0])) &&
           Backtracking(p.substr(1), t.substr(1));
}

TEST(WildcardTest, AgreesWithPlainBacktrackingOnRandomPatterns) {
    std::mt19937 rng(11);
    const std::string pieces = "abAB*?.";
    for (int i = 0; i < 20000; ++i) {
        std::string p, t;
        for (std::size_t n = rng() % 7; n > 0; --n) p += pieces[rng() % pieces.size()];
        for (std::size_t n = rng() % 9; n > 0; --n) t += pieces[rng() % 5 == 4 ? 6 : rng() % 4];
        ASSERT_EQ(WildcardMatch(p, t), Backtracking(p, t)) << p << " / " << t;
    }
}

}  // namespace

// ---- searches over the shown rows ----

TEST(FilteredSearchTest, FindsOnlyShownRowsFromTheStartOn) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckDos);
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    for (const char* name : {"ALPHA", "BETA", "MANGO", "MANTA", "ZULU"})
        rows.Add(layout.ComposeRow(name, "TXT", "A01"));
    const ShownRows shown(std::vector<std::uint32_t>{1, 3, 4});  // BETA, MANTA, ZULU
    const ColumnLayout& cols = layout.Columns();
    struct S {
        MatchRule rule;
        const char* text;
        std::size_t start;
        long found;
    };
    const S cases[] = {
        {MatchRule::NameAtOrAfterNoCase, "A", 0, 1},     // ALPHA is hidden: BETA
        {MatchRule::NameAtOrAfterNoCase, "MANG", 0, 3},  // MANGO is hidden: the next shown name
        {MatchRule::NameAtOrAfterNoCase, "B", 2, 3},     // from the third row on
        {MatchRule::NameAtOrAfterNoCase, "ZZ", 0, -1},  {MatchRule::NameBeginsNoCase, "man", 0, 3},
        {MatchRule::NameBeginsNoCase, "man", 4, -1},    {MatchRule::NameBeginsNoCase, "alp", 0, -1},
        {MatchRule::GroupBegins, "A0", 2, 3},
    };
    for (const S& c : cases)
        EXPECT_EQ(FindShownRow(rows, shown, cols, c.rule, c.text, c.start), c.found) << c.text << " from " << c.start;
    SearchState state;
    state.kind = skFile;
    state.fileText = "X";
    EXPECT_FALSE(CanFindAgain(state, ShownRows().Count()));
    EXPECT_TRUE(CanFindAgain(state, shown.Count()));
}
