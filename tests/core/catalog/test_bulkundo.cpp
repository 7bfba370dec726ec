// Undo and Redo of steps over many rows take rows out and put them back with one ordered pass;
// checked against the plain reading: each row taken out removes the first row with its bytes
// still in the list, then the rows that stay and the rows put back are sorted once, stably.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;

namespace {

using V = std::vector<std::string>;

bool Before(const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }

V Replaced(const V& list, const V& out, const V& in) {
    std::unordered_map<std::string, std::size_t> toRemove;
    for (const std::string& r : out) ++toRemove[r];
    V rows;
    for (const std::string& r : list) {
        std::size_t& left = toRemove[r];
        if (left > 0)
            --left;
        else
            rows.push_back(r);
    }
    rows.insert(rows.end(), in.begin(), in.end());
    std::stable_sort(rows.begin(), rows.end(), Before);
    return rows;
}

// Case twins, the same row many times, the empty row (first of all) and rows of bytes above
// 127 (last of all).
std::string AwkwardRow(std::mt19937& rng) {
    static const char* const parts[] = {"a", "A", "b", "B", "ab", "AB", "aB", "", "\xE1", "\xC1", "zz", "ZZ", "x"};
    std::string row;
    for (std::size_t n = rng() % 4; n > 0; --n) row += parts[rng() % std::size(parts)];
    return row;
}

V AwkwardRows(std::mt19937& rng, std::size_t count) {
    V rows;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(AwkwardRow(rng));
    return rows;
}

SortedTextList::TextAt At(const V& rows) {
    return [&rows](std::size_t i) { return std::string_view(rows[i]); };
}

}  // namespace

TEST(BulkReplace, OnePassGivesWhatTakingOutAndOneSortGive) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        SortedTextList list(SortedTextList::Duplicates::Keep);
        V held = AwkwardRows(rng, 5 + rng() % 300);
        // A long run of one row, taken out many times: matched through a table.
        if (seed % 5 == 0) held.insert(held.end(), 60, std::string("x"));
        for (const std::string& r : held) list.Add(r);
        const V before = list.ToVector();
        // Rows taken out: most held ones, some held only in another letter case, some not at all.
        V out;
        for (const std::string& r : before)
            if (rng() % 3 != 0) out.push_back(rng() % 8 == 0 ? UpperText(r) : r);
        for (const std::string& r : AwkwardRows(rng, rng() % 20)) out.push_back(r);
        if (seed % 5 == 0) out.insert(out.end(), 50, std::string(seed % 2 ? "x" : "X"));
        std::shuffle(out.begin(), out.end(), rng);
        std::stable_sort(out.begin(), out.end(), Before);  // in list order, twins in any order
        V in = AwkwardRows(rng, rng() % 200);
        std::stable_sort(in.begin(), in.end(), Before);
        list.ReplaceInOrder(out.size(), At(out), in.size(), At(in));
        ASSERT_EQ(list.ToVector(), Replaced(before, out, in));
        // The list goes on as any other.
        list.Add("ab");
        V expected = Replaced(before, out, in);
        expected.insert(std::upper_bound(expected.begin(), expected.end(), std::string("ab"), Before), "ab");
        ASSERT_EQ(list.ToVector(), expected);
    }
}

// A step over more rows than go one by one, in a catalog of case twins and equal rows: Undo and
// Redo leave the rows and the selection that the plain reading gives, whether the step's rows
// came in list order (as Add folder records them) or not.
TEST(BulkReplace, UndoAndRedoOfABigStep) {
    for (const bool inOrder : {true, false}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (inOrder ? ", rows in list order" : ""));
            std::mt19937 rng(seed);
            DocumentUnderTest<QuietDocumentHost> under(ckLong);
            CatalogDocument& doc = under.doc;
            for (const std::string& r : AwkwardRows(rng, 400)) doc.InsertRow(r);
            const auto rows = [&] { return doc.Rows().ToVector(); };
            const auto selectedRow = [&] {
                return doc.Selected() < 0 ? std::string() : rows()[static_cast<std::size_t>(doc.Selected())];
            };
            // The first row with the bytes of the one selected; the history keeps an empty row
            // selected as no selection.
            const auto firstExact = [](const V& list, const std::string& row) {
                if (row.empty()) return -1;
                const auto it = std::find(list.begin(), list.end(), row);
                return it == list.end() ? -1 : static_cast<int>(it - list.begin());
            };
            doc.Select(static_cast<int>(rng() % doc.Rows().Count()));
            const std::string selectedBefore = selectedRow();
            V removed, added;
            {
                EditScope step(doc, "many rows");
                // The first and the last row among those taken out.
                std::vector<std::size_t> at = {0, doc.Rows().Count() - 1};
                for (std::size_t i = 1; i + 1 < doc.Rows().Count(); ++i)
                    if (rng() % 4 == 0) at.push_back(i);
                std::sort(at.begin(), at.end());
                if (!inOrder) std::shuffle(at.begin(), at.end(), rng);
                const V list = rows();
                std::vector<bool> gone(list.size(), false);
                for (const std::size_t i : at) {
                    // Where the row is now, with the rows before it that went.
                    const auto now = i - static_cast<std::size_t>(std::count(gone.begin(), gone.begin() + i, true));
                    doc.DeleteRow(static_cast<int>(now));
                    gone[i] = true;
                    removed.push_back(list[i]);
                }
                added = AwkwardRows(rng, 150);
                added.push_back("");
                added.push_back("\xE1\xE1\xE1");
                if (inOrder) std::stable_sort(added.begin(), added.end(), Before);
                for (const std::string& r : added) doc.InsertRow(r);
                doc.Select(static_cast<int>(rng() % doc.Rows().Count()));
            }
            const V after = rows();
            const std::string selectedAfter = selectedRow();

            ASSERT_TRUE(doc.Undo());
            const V undone = Replaced(after, added, removed);
            ASSERT_EQ(rows(), undone);
            EXPECT_EQ(doc.Selected(), firstExact(undone, selectedBefore));
            ASSERT_TRUE(doc.Redo());
            const V redone = Replaced(undone, removed, added);
            ASSERT_EQ(rows(), redone);
            EXPECT_EQ(doc.Selected(), firstExact(redone, selectedAfter));
        }
    }
}
