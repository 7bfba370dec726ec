// Bulk Assign of the sorted text list gives exactly the list that adding the texts one by one
// gives (stable, same duplicates dropped), for small and large batches full of ties.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/rows/sortedlist.h"

using namespace fylo;

namespace {

std::vector<std::string> RandomTexts(std::size_t count, std::uint32_t seed, std::size_t maxLength = 12) {
    // Few distinct bytes and short texts: many texts equal apart from case, many sharing their
    // first eight bytes, NUL bytes included.
    // The neighbours of the letters (@ [ ` {) and bytes above 127 whose low bits are letters
    // (\xE1, \xFA) check the case-blind order at its edges.
    const std::string alphabet = std::string("aAbBzZ ~@[`{\xE1\xFA") + '\0';
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string t;
        // Above twelve bytes, a run of q and Q of any length comes first.
        if (maxLength > 12)
            for (std::size_t k = rng() % (maxLength - 11); k > 0; --k) t += (rng() % 2) ? 'q' : 'Q';
        const std::size_t len = rng() % 13;
        for (std::size_t k = 0; k < len; ++k) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    return texts;
}

}  // namespace

TEST(SortedListAssign, EqualsAddingOneByOne) {
    // Long texts from few bytes share prefixes of every length: their ties are sorted eight
    // bytes at a time, many levels deep.
    for (const std::size_t count : {0u, 1u, 7u, 255u, 256u, 5000u, 5001u}) {
        for (const auto dup : {SortedTextList::Duplicates::Keep, SortedTextList::Duplicates::Drop}) {
            const std::vector<std::string> texts =
                RandomTexts(count, static_cast<std::uint32_t>(count) + 7, count == 5001 ? 48 : 12);
            SortedTextList oneByOne(dup), bulk(dup);
            TextBatch batch;
            for (const std::string& t : texts) {
                oneByOne.Add(t);
                batch.Add(t);
            }
            bulk.Assign(std::move(batch));
            ASSERT_EQ(bulk.ToVector(), oneByOne.ToVector()) << count << (dup == SortedTextList::Duplicates::Drop);

            // The list goes on working after a bulk load.
            if (count > 0) {
                bulk.Delete(0);
                oneByOne.Delete(0);
            }
            EXPECT_EQ(bulk.Add("aB"), oneByOne.Add("aB"));
            EXPECT_EQ(bulk.IndexOf("ab"), oneByOne.IndexOf("ab"));
            EXPECT_EQ(bulk.ToVector(), oneByOne.ToVector());
        }
    }
}

TEST(SortedListAssign, TextsInsideAPoolAndLongLines) {
    // References into a pool with bytes between the texts, as the line-file reader makes them.
    TextBatch batch(TextPool(std::string("zz\r\nYY\r\nyy\r\n") + std::string(255, 'q')));
    batch.AddRef(0, 2);
    batch.AddRef(4, 2);
    batch.AddRef(8, 2);
    batch.AddRef(12, 255);
    SortedTextList drop(SortedTextList::Duplicates::Drop);
    drop.Assign(std::move(batch));
    EXPECT_EQ(drop.ToVector(), (std::vector<std::string>{std::string(255, 'q'), "YY", "zz"}));
}
