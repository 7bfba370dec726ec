// The catalog document's bulk paths (one sort per load, order switches derived from the other
// order, merges of ordered runs, rows rotated where they lie) against the plain reading of the
// rules: every row added one by one to a list kept in order by one stable sort. Rows are awkward
// on purpose: short, empty, longer than the layout, equal apart from letter case, sharing long
// prefixes, with bytes below the blank and above 127.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/catalog/viewrows.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// The straightforward list: texts in order of CompareTextNoCase, equal ones as they came.
V Sorted(V rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    return rows;
}

V DropRepeats(const V& rows) {
    V out;
    for (const std::string& r : rows)
        if (out.empty() || CompareTextNoCase(out.back(), r) != 0) out.push_back(r);
    return out;
}

std::string Lines(const V& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + "\r\n";
    return out;
}

// Bytes that sort awkwardly: both cases, blanks and bytes below them, bytes above 127.
const std::string AwkwardBytes = std::string("aAbBzZ09 ._~@[`{\t\x01\x7F\xE1\xC1");

std::string RandomText(std::mt19937& rng, const std::string& from, std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += from[rng() % from.size()];
    return t;
}

// Which rows a case holds: awkward ones of every length, or rows that all hold their whole
// layout (as the program makes them) with awkward bytes in their fields, or such rows in more
// groups than a pass that orders rows by their group keeps apart.
enum class RowSet { Awkward, Full, ManyGroups };

V FullRows(CatalogKind kind, std::size_t count, std::uint32_t seed, bool manyGroups) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(kind);
    std::mt19937 rng(seed);
    const std::string& alphabet = AwkwardBytes;
    const auto text = [&](const std::string& from, std::size_t n) { return RandomText(rng, from, n); };
    std::string wide;
    for (int c = '!'; c <= '~'; ++c) wide += static_cast<char>(c);
    const char* prefixes[] = {"IMG_20230814_12", "Track 01 - ", "report-2024-Q1-", "DSC0", "a", "A", ""};
    V rows;
    while (rows.size() < count) {
        const unsigned pick = rng() % 9;
        std::string row;
        if (pick == 0 && !rows.empty()) {
            row = rows[rng() % rows.size()];  // equal apart from case
            for (char& c : row) c = (rng() % 2) ? UpperChar(c) : LowerChar(c);
        } else if (pick == 1 && !rows.empty()) {
            row = rows[rng() % rows.size()] + text(alphabet, 1 + rng() % 6);  // longer than the layout
        } else if (pick == 2 && !rows.empty()) {
            row = rows[rng() % rows.size()];  // the same row twice
        } else if (pick == 3 && !rows.empty()) {
            row = rows[rng() % rows.size()];  // not a blank in front of the group
            row[FullRowLength(ColumnsOf(kind, false)) - 4] = alphabet[rng() % alphabet.size()];
        } else {
            const std::string name = std::string(prefixes[rng() % 7]) + text(alphabet, rng() % 12);
            const std::string group = manyGroups ? text(wide, 3) : text(alphabet, rng() % 4);
            row = layout.ComposeRow(name, text(alphabet, rng() % 4), group);
        }
        rows.push_back(row.substr(0, 255));
    }
    return rows;
}

V AwkwardRows(CatalogKind kind, std::size_t count, std::uint32_t seed) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(kind);
    std::mt19937 rng(seed);
    const auto text = [&](std::size_t n) { return RandomText(rng, AwkwardBytes, n); };
    const char* prefixes[] = {"IMG_20230814_12", "Track 01 - ", "report-2024-Q1-", "DSC0", "a", "A"};
    V rows;
    while (rows.size() < count) {
        const unsigned pick = rng() % 10;
        std::string row;
        if (pick == 0) {
            row = "";  // empty lines
        } else if (pick == 1 && !rows.empty()) {
            row = rows[rng() % rows.size()];  // equal apart from case
            for (char& c : row) c = (rng() % 2) ? UpperChar(c) : LowerChar(c);
        } else if (pick == 2) {
            row = text(rng() % 20);  // any length, mostly shorter than the layout
        } else if (pick == 3 && !rows.empty()) {
            row = rows[rng() % rows.size()];  // longer than the layout
            row += text(1 + rng() % 6);
        } else {
            std::string name = std::string(prefixes[rng() % 6]) + text(rng() % 8);
            row = layout.ComposeRow(name, text(rng() % 4), text(rng() % 4));
            if (rng() % 4 == 0) row.resize(rng() % (row.size() + 1));  // trailing part cut
        }
        rows.push_back(row);
    }
    return rows;
}

class Differential : public ::testing::TestWithParam<std::tuple<CatalogKind, std::size_t, RowSet>>,
                     protected DocumentUnderTest<QuietDocumentHost> {
protected:
    void Load(bool byGroup) {
        settings.FileName = path;
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(kind);
        ASSERT_TRUE(doc.LoadCatalog());
    }
    V ToGroup(const V& rows) const {
        V out;
        for (const std::string& r : rows) out.push_back(layout.RowToGroupOrder(r));
        return out;
    }
    V ToName(const V& rows) const {
        V out;
        for (const std::string& r : rows) out.push_back(layout.RowToNameOrder(r));
        return out;
    }

    CatalogKind kind = std::get<0>(GetParam());
    std::size_t count = std::get<1>(GetParam());
    RowSet rowSet = std::get<2>(GetParam());
    TempDir dir;
    std::string path = dir / (kind == ckLong ? "cat.fye" : "cat.fya");
};

TEST_P(Differential, LoadSwitchSaveAndConvert) {
    const std::uint32_t seed = static_cast<std::uint32_t>(count) * 3 + kind;
    const V lines = rowSet == RowSet::Awkward ? AwkwardRows(kind, count, seed)
                                              : FullRows(kind, count, seed, rowSet == RowSet::ManyGroups);
    // The same rows as a file that is in order already, the way a saved catalog is.
    for (const V& file : {lines, Sorted(lines)}) {
        WriteBytes(path, Lines(file));
        for (const bool byGroup : {false, true}) {
            SCOPED_TRACE(byGroup ? "loaded in group order" : "loaded in file-name order");
            Load(byGroup);
            const V byName = Sorted(file);
            V expected = byGroup ? Sorted(ToGroup(byName)) : byName;
            ASSERT_EQ(Rows(), expected);

            // Switches both ways, each rebuilt from the other order as the rules say.
            const auto switchTimes = [&](int times) {
                for (int i = 0; i < times; ++i) {
                    const bool to = !settings.ByGroup;
                    doc.SwitchViewOrder(to);
                    expected = to ? Sorted(ToGroup(Sorted(expected))) : Sorted(ToName(expected));
                    ASSERT_EQ(Rows(), expected) << "switch " << i;
                }
            };
            switchTimes(3);

            // An edit in between: the next switch cannot reuse what the last one knew.
            const std::string added = settings.ByGroup ? layout.RowToGroupOrder(file[file.size() / 2]) : file[0];
            doc.InsertRow(added);
            expected.insert(std::upper_bound(
                                expected.begin(), expected.end(), added,
                                [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }),
                            added);
            ASSERT_EQ(Rows(), expected);
            switchTimes(2);

            // Saving writes the rows in file-name order, in either order shown.
            const V written = settings.ByGroup ? Sorted(ToName(expected)) : expected;
            ASSERT_TRUE(doc.WriteCatalog());
            ASSERT_EQ(ReadBytes(path), Lines(written));
            WriteBytes(path, Lines(file));

            // Conversion to the other kind merges the rows it makes equal apart from case, the first
            // in the order shown staying (in group order, rows that lose their trailing blanks
            // when rotated are not in the order of file-name order).
            const CatalogKind target = kind == ckDos ? ckLong : ckDos;
            doc.ConvertListToScratch(target);
            V converted;
            for (const std::string& r : expected)
                converted.push_back(ConvertRowKind(settings.ByGroup ? layout.RowToNameOrder(r) : r, target));
            ASSERT_EQ(doc.Scratch().ToVector(), DropRepeats(Sorted(converted)));
            layout.SetCatalogKind(target);
            doc.FillListFromScratch();
            const V convertedRows = DropRepeats(Sorted(converted));
            ASSERT_EQ(Rows(), settings.ByGroup ? Sorted(ToGroup(convertedRows)) : convertedRows);
            ASSERT_TRUE(doc.Scratch().Empty());
            layout.SetCatalogKind(kind);
        }
    }
}

// Rows in file-name order as a batch whose bytes lie as given: one behind the other in list
// order, or backwards with a byte no row holds between each two.
TextBatch NameOrderBatch(const SortedTextList& list, bool backwards) {
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> at(list.Count());
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const std::size_t i = backwards ? list.Count() - 1 - k : k;
        at[i] = {bytes.size(), list[i].size()};
        bytes += list[i];
        if (backwards) bytes += '\x01';
    }
    TextBatch batch{TextPool(bytes)};
    for (const auto& [offset, length] : at) batch.AddRef(offset, length);
    return batch;
}

V Texts(const TextBatch& batch) {
    V out;
    for (std::size_t i = 0; i < batch.Count(); ++i) out.emplace_back(batch[i]);
    return out;
}

// Rows brought into group order by a pass that consumes them (rotated where they lie when every
// row holds its layout, else copied while the read bytes are given back) come out as those of a
// pass that keeps them, with the same way back, and go back to file-name order unchanged; bytes
// no row holds stay as they were. Groups of every size, one thread and several (two: each part
// spans whole pages of memory).
TEST(GroupOrderRows, RowsConsumedComeOutAsRowsKept) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    const auto row = [&](std::size_t i, const std::string& group, const std::string& ext = "jpg") {
        return layout.ComposeRow("IMG_" + std::to_string(i * 7919 % 300007), ext, group);
    };
    std::string wide;
    for (int c = '!'; c <= '~'; ++c) wide += static_cast<char>(c);
    struct Case {
        const char* name;
        std::size_t rows;
        std::function<std::string(std::size_t)> make;
        bool full;
        ColumnLayout cols = ColumnsOf(ckLong, true);
    };
    // Widths of no kind: the rows are longer than their layout, and its separating byte and
    // group fall among the digits of the names.
    ColumnLayout otherWidths = ColumnsOf(ckLong, true);
    otherWidths.NameWidth = 4;
    const Case cases[] = {
        {"one group holds every row", 20000, [&](std::size_t i) { return row(i, "ABC"); }, true},
        {"as many groups as one pass keeps apart, one row each", 4096,
         [&](std::size_t i) {
             return row(i, std::string{wide[i % 64], wide[i / 64 % 64], wide[i / 4096]});
         },
         true},
        {"rows longer than the layout among them", 20000,
         [&](std::size_t i) { return row(i, std::string(1, "ABC"[i % 3])) + (i % 5 == 0 ? "~~x" : ""); }, true},
        {"three groups over pages of memory", 150000,
         [&](std::size_t i) { return row(i, std::string(1, "ABC"[i % 3]) + "x" + std::string(1, "abc"[i / 3 % 3])); },
         true},
        {"a short row among them", 150000,
         [&](std::size_t i) { return i == 1234 ? std::string("IMG") : row(i, std::string(1, "ABC"[i % 3])); }, false},
        {"rows one byte short of the layout among them, in both orders", 20000,
         [&](std::size_t i) {
             const std::string r = row(i, std::string(1, "ABC"[i % 3]) + "B", i % 100 == 7 ? "jp" : "jpg");
             return i % 100 == 7 ? r.substr(0, r.size() - 1) : r;
         },
         false},
        {"a layout of other widths", 20000, [&](std::size_t i) { return row(i, std::string(1, "ABC"[i % 3])); }, true,
         otherWidths},
    };
    const unsigned threads = BulkThreadLimit().load();
    for (const Case& c : cases)
        for (const unsigned limit : {1u, 2u, 0u})
            for (const bool backwards : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (backwards ? ", bytes backwards" : "") + ", threads " +
                             std::to_string(limit));
                BulkThreadLimit() = limit;
                const ColumnLayout& cols = c.cols;
                const auto rotated = [&](std::string_view r, bool toGroupOrder) {
                    RowBuffer out;
                    return std::string(RotateRow(out, r, cols, toGroupOrder));
                };
                SortedTextList list(SortedTextList::Duplicates::Keep);
                TextBatch made;
                for (std::size_t i = 0; i < c.rows; ++i) made.Add(c.make(i));
                list.Assign(std::move(made));
                const V names(list.begin(), list.end());
                TextBatch kept = NameOrderBatch(list, backwards);
                const std::optional<GroupOrderRows> expected = ToGroupOrder(kept, cols, false);
                ASSERT_TRUE(expected);
                EXPECT_EQ(Texts(kept), names) << "rows not consumed stay as they are";
                EXPECT_EQ(expected->fullRows, c.full);
                for (std::size_t i = 0; i < names.size(); ++i)
                    ASSERT_EQ(expected->rows[expected->wayBack[i]], rotated(names[i], true)) << i;

                TextBatch consumed = NameOrderBatch(list, backwards);
                std::optional<GroupOrderRows> got = ToGroupOrder(consumed, cols, true);
                ASSERT_TRUE(got);
                EXPECT_EQ(Texts(got->rows), Texts(expected->rows));
                EXPECT_EQ(got->wayBack, expected->wayBack);
                EXPECT_EQ(got->fullRows, c.full);
                if (backwards && c.full) {
                    std::size_t size = 0;
                    for (const std::string& name : names) size += name.size() + 1;
                    const std::string_view bytes(got->rows.PoolData(), size);
                    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x01'), static_cast<long>(names.size()))
                        << "bytes no row holds stay";
                }
                V back;
                for (std::size_t i = 0; i < names.size(); ++i)
                    back.push_back(rotated(got->rows[got->wayBack[i]], false));
                EXPECT_EQ(Texts(ToNameOrder(std::move(got->rows), got->wayBack, cols)), back);
                if (c.full) {
                    EXPECT_EQ(back, names);
                }
            }
    BulkThreadLimit() = threads;
}

// Rows in more groups than one pass keeps apart are left as they were, consumed or not, for the
// caller to order them step by step: whether one part of the rows meets too many groups or only
// all the parts together do (each group's rows next to each other in file-name order).
TEST(GroupOrderRows, TooManyGroupsLeaveTheRowsAsTheyWere) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    std::string wide;
    for (int c = '!'; c <= '~'; ++c) wide += static_cast<char>(c);
    const unsigned threads = BulkThreadLimit().load();
    for (const unsigned limit : {1u, 0u}) {
        BulkThreadLimit() = limit;
        SortedTextList list(SortedTextList::Duplicates::Keep);
        TextBatch made;
        constexpr std::size_t Rows = 45000, Groups = 4500;
        for (std::size_t i = 0; i < Rows; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "n%06zu", i);
            const std::size_t g = i * Groups / Rows;
            made.Add(layout.ComposeRow(name, "x", std::string{wide[g % 64], wide[g / 64 % 64], wide[g / 4096]}));
        }
        list.Assign(std::move(made));
        const V names(list.begin(), list.end());
        for (const bool consume : {false, true}) {
            TextBatch rows = NameOrderBatch(list, false);
            EXPECT_FALSE(ToGroupOrder(rows, ColumnsOf(ckLong, true), consume));
            EXPECT_EQ(Texts(rows), names) << "consumed " << consume << ", threads " << limit;
        }
    }
    BulkThreadLimit() = threads;
}

// Few rows, above a thousand the sizes where the bulk paths take over, and enough rows for the
// bulk paths to be cut into parts on threads (ties across the parts' borders).
INSTANTIATE_TEST_SUITE_P(AwkwardRows, Differential,
                         ::testing::Combine(::testing::Values(ckDos, ckLong),
                                            ::testing::Values(std::size_t{12}, std::size_t{300}, std::size_t{5000},
                                                              std::size_t{100000}),
                                            ::testing::Values(RowSet::Awkward, RowSet::Full, RowSet::ManyGroups)));

}  // namespace
