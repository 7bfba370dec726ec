// The one sorted list: order, stability, duplicate dropping, and bulk loads that agree with
// adding the same texts one by one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/rows/sortedlist.h"
#include "core/rows/text.h"

using namespace fylo;

namespace {
// Checks the sorted list through the rows it ends up holding: a test fills a list, by Add or by
// handing a TextBatch to Assign, then looks at its copied-out contents, its count or single rows.
// The mode given at construction, Keep or Drop, decides what becomes of texts equal apart from
// case. Adding one by one serves as the model for the bulk load, so a change to the order must
// reach both ways in.
std::vector<std::string> Contents(const SortedTextList& list) { return list.ToVector(); }
}  // namespace

TEST(SortedTextList, OrdersWithoutCaseAndKeepsEqualTextsInAddedOrder) {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    for (const char* t : {"beta", "ALPHA", "Beta", "alpha", "_x", "a"}) list.Add(t);
    // Letters compare as capitals, so '_' (95) falls behind them and "_x" comes last. Within a tie
    // the earlier added spelling leads: "ALPHA" before "alpha", yet "beta" before "Beta".
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "ALPHA", "alpha", "beta", "Beta", "_x"}));
    EXPECT_EQ(list.IndexOf("BETA"), 3) << "the first equal text";
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    // No row equals "b", so this is the place of the first row not below it, after "a", "ALPHA"
    // and "alpha".
    EXPECT_EQ(list.LowerBound("b"), 3u);
}

TEST(SortedTextList, DropsTextsEqualApartFromCase) {
    SortedTextList list(SortedTextList::Duplicates::Drop);
    EXPECT_EQ(list.Add("abc"), 0);
    // Add gives the new row's index, or -1 for a dropped text; the spelling that came first stays.
    EXPECT_EQ(list.Add("ABC"), -1);
    EXPECT_EQ(list.Add("abd"), 1);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"abc", "abd"}));
}

TEST(SortedTextList, CutsTextsAt255Bytes) {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    list.Add(std::string(300, 'x'));
    EXPECT_EQ(list[0].size(), 255u);
}

TEST(SortedTextList, BulkAssignEqualsAddingOneByOne) {
    std::mt19937 rng(7);
    // A braced list gets no terminator, so sizeof is exactly 8 and the one NUL here is drawn on
    // purpose.
    const char alphabet[] = {'a', 'A', 'b', 'B', ' ', '_', '\0', '\xE9'};
    for (const auto mode : {SortedTextList::Duplicates::Keep, SortedTextList::Duplicates::Drop}) {
        for (int round = 0; round < 20; ++round) {
            SortedTextList oneByOne(mode), bulk(mode);
            TextBatch batch;
            for (int i = 0; i < 300; ++i) {
                std::string t;
                const int len = static_cast<int>(rng() % 12);
                for (int k = 0; k < len; ++k) t.push_back(alphabet[rng() % sizeof alphabet]);
                oneByOne.Add(t);
                batch.Add(t);
            }
            bulk.Assign(std::move(batch));
            ASSERT_EQ(Contents(bulk), Contents(oneByOne));
        }
    }
}

TEST(SortedTextList, BatchReferencesIntoItsPool) {
    TextBatch batch(TextPool("zeta\r\nAlpha\r\n"));
    // Each reference is an offset and a length: "zeta" fills bytes 0 to 3, the line end 4 and 5,
    // so "Alpha" starts at 6.
    batch.AddRef(0, 4);
    batch.AddRef(6, 5);
    SortedTextList list(SortedTextList::Duplicates::Keep);
    list.Assign(std::move(batch));
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"Alpha", "zeta"}));
}

TEST(SortedTextList, DeletingManyRowsKeepsTheRest) {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    // Counting from 10000 keeps the numbers at five digits, so text order is number order and the
    // rows left are 14900 to 14999.
    for (int i = 0; i < 5000; ++i) list.Add(std::string(40, 'a') + std::to_string(10000 + i));
    for (int i = 0; i < 4900; ++i) list.Delete(0);  // enough garbage to compact the pool
    ASSERT_EQ(list.Count(), 100u);
    EXPECT_EQ(list[0], std::string(40, 'a') + "14900");
    EXPECT_EQ(list[99], std::string(40, 'a') + "14999");
    list.Add(std::string(40, 'a') + "00000");
    EXPECT_EQ(list[0], std::string(40, 'a') + "00000");
    list.Delete(1000);  // out of range: nothing happens
    EXPECT_EQ(list.Count(), 101u);
}
