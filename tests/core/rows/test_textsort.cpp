// The bulk steps of the sorted text list give the same result however many parts they are cut
// into: the order of one stable sort by CompareTextNoCase, equal texts in their first order also
// when they lie in different parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/rows/progress.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"
#include "core/rows/textsort.h"

using namespace fylo;

namespace {

struct Texts {
    TextPool pool;
    std::vector<std::uint64_t> refs;
    void Add(const std::string& t) {
        refs.push_back(TextBatch::Pack(pool.size(), t.size()));
        pool.append(t);
    }
};

// Texts full of ties: few distinct bytes (case twins, NUL, bytes next to the letters and above
// 127), prefixes shared for 0 to 40 bytes, empty texts; each text is unique by where it lies,
// so a wrong order of equal texts shows.
Texts AwkwardTexts(std::size_t count, std::uint32_t seed) {
    const std::string alphabet = std::string("aAbBzZ ~@[`{\xE1\xFA") + '\0';
    const std::string prefixes[] = {"", "IMG_2023", "img_20230814_12", "Track 01 - The ", "report-2024-Q1-draft-"};
    std::mt19937 rng(seed);
    Texts texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string t = prefixes[rng() % std::size(prefixes)];
        for (std::size_t k = rng() % 6; k > 0; --k) t += alphabet[rng() % alphabet.size()];
        texts.Add(t);
    }
    return texts;
}

std::vector<std::uint64_t> StableSorted(const Texts& texts) {
    std::vector<std::uint64_t> refs = texts.refs;
    std::stable_sort(refs.begin(), refs.end(), [&](std::uint64_t a, std::uint64_t b) {
        return CompareTextNoCase(PooledText(texts.pool, a), PooledText(texts.pool, b)) < 0;
    });
    return refs;
}

}  // namespace

TEST(TextSort, SameOrderForAnyNumberOfParts) {
    // Part counts that leave parts of one text, parts without any splitter and more parts than
    // distinct texts.
    for (const std::size_t count : {2u, 5u, 1000u, 20011u})
        for (const std::size_t parts : {1u, 2u, 3u, 7u, 16u}) {
            const Texts texts = AwkwardTexts(count, static_cast<std::uint32_t>(count * 31 + parts));
            std::vector<std::uint64_t> refs = texts.refs;
            BulkProgress progress;
            SortTextRefs(texts.pool, refs, progress, parts);
            ASSERT_EQ(refs, StableSorted(texts)) << count << " rows in " << parts << " parts";
            EXPECT_EQ(progress.done.load(), 2 * count);
        }
}

TEST(TextSort, OneTextEverywhere) {
    // Every text equal apart from case: every part's splitter is the same text.
    Texts texts;
    for (std::size_t i = 0; i < 3000; ++i) texts.Add(i % 2 ? "Same Name Here" : "same name here");
    std::vector<std::uint64_t> refs = texts.refs;
    BulkProgress progress;
    SortTextRefs(texts.pool, refs, progress, 7);
    EXPECT_EQ(refs, texts.refs);
}

TEST(TextSort, RunsFoundAcrossPartBorders) {
    // Sorted texts with descents placed at the borders of three parts and inside them.
    Texts sorted = AwkwardTexts(300, 5);
    sorted.refs = StableSorted(sorted);
    struct Case {
        std::vector<std::size_t> descents;  // where a run begins (besides 0)
        std::size_t maxRuns;
        bool tooMany;
    };
    const Case cases[] = {{{}, 10, false},
                          {{100}, 10, false},
                          {{99, 100, 101, 200}, 10, false},
                          {{1, 150, 299}, 10, false},
                          {{50, 100, 150, 200}, 3, true}};
    for (const Case& c : cases) {
        Texts texts;
        texts.pool = sorted.pool;
        // Each run is a slice of the sorted texts, the runs in falling order: every start is a
        // descent unless the slices' texts are equal.
        std::vector<std::size_t> bounds{0};
        bounds.insert(bounds.end(), c.descents.begin(), c.descents.end());
        bounds.push_back(300);
        for (std::size_t r = bounds.size() - 1; r-- > 0;)
            texts.refs.insert(texts.refs.end(), sorted.refs.begin() + static_cast<std::ptrdiff_t>(bounds[r]),
                              sorted.refs.begin() + static_cast<std::ptrdiff_t>(bounds[r + 1]));
        std::vector<std::size_t> expected{0};
        for (std::size_t i = 1; i < texts.refs.size(); ++i)
            if (CompareTextNoCase(PooledText(texts.pool, texts.refs[i - 1]), PooledText(texts.pool, texts.refs[i])) > 0)
                expected.push_back(i);
        BulkProgress progress;
        const auto found = FindOrderedRuns(texts.pool, texts.refs, c.maxRuns, progress, 3);
        ASSERT_EQ(!found, c.tooMany) << c.descents.size();
        if (found) {
            EXPECT_EQ(*found, expected);
        }
    }
}

TEST(TextSort, PackKeepsEveryText) {
    Texts texts = AwkwardTexts(5000, 9);
    texts.refs = StableSorted(texts);
    texts.pool.append("bytes no text references");
    std::vector<std::string> before;
    for (const std::uint64_t ref : texts.refs) before.emplace_back(PooledText(texts.pool, ref));
    for (const std::size_t parts : {1u, 4u, 13u}) {
        std::vector<std::uint64_t> refs = texts.refs;
        BulkProgress progress;
        const TextPool packed = PackTexts(texts.pool, refs, progress, parts);
        std::vector<std::string> after;
        std::size_t expectedOffset = 0;
        for (const std::uint64_t ref : refs) {
            EXPECT_EQ(ref >> 8, expectedOffset);
            expectedOffset += ref & 0xFF;
            after.emplace_back(PooledText(packed, ref));
        }
        EXPECT_EQ(after, before) << parts;
        EXPECT_EQ(packed.size(), expectedOffset);
    }
}

TEST(TextSort, PackFromAPoolThatGoesGivesTheSameTexts) {
    // The copy that reads the old pool once, front to back, must give what the plain copy gives:
    // the same bytes and references, for references in any order, with texts that lie across
    // chunk borders, empty and 255-byte texts, bytes no text references, and in big enough a
    // pool, pages given back behind the threads (read too early, they would read as zeros).
    struct Shape {
        std::size_t rows, chunk, piece, band, parts;
    };
    const Shape shapes[] = {{3000, 64, 512, 64, 1},
                            {3000, 64, 512, 256, 3},
                            {20000, 1024, 4096, 4096, 5},
                            {20000, 256, 1 << 20, 1024, 16},
                            {200000, 64 << 10, 64 << 10, 256 << 10, 7}};
    for (const Shape& shape : shapes)
        for (const int order : {0, 1, 2}) {
            Texts texts = AwkwardTexts(shape.rows, static_cast<std::uint32_t>(shape.rows + order));
            for (std::size_t i = 0; i < shape.rows; i += 97) texts.Add(i % 2 ? std::string(255, 'Z') : std::string());
            texts.pool.append("bytes no text references");
            std::vector<std::uint64_t> refs = texts.refs;
            if (order == 0) refs = StableSorted(texts);
            if (order == 1) std::shuffle(refs.begin(), refs.end(), std::mt19937(order));
            if (order == 2) std::reverse(refs.begin(), refs.end());
            std::vector<std::uint64_t> expectedRefs = refs;
            BulkProgress plain;
            const TextPool expected = PackTexts(texts.pool, expectedRefs, plain, 1);
            BulkProgress progress;
            TextPool pool = texts.pool;
            const TextPool packed = PackTexts(std::move(pool), refs, progress, shape.parts,
                                              PackShape{shape.chunk, shape.piece, shape.band});
            ASSERT_EQ(refs, expectedRefs) << shape.rows << " rows, chunk " << shape.chunk << ", order " << order;
            EXPECT_EQ(std::string_view(packed), std::string_view(expected));
            EXPECT_EQ(progress.done.load(), refs.size());
            EXPECT_TRUE(pool.empty());
        }
}

namespace {

// Names as catalogs hold them, in runs: 1-3 character names of few letters (many case twins),
// runs of one name repeated, runs that share 20 bytes and more, empty and 255-byte names.
Texts NamesInRuns(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Texts texts;
    while (texts.refs.size() < count) {
        const std::size_t run = 1 + rng() % 60;
        switch (rng() % 5) {
            case 0:
                for (std::size_t i = 0; i < run; ++i) texts.Add(std::string(1 + rng() % 3, "aAbB"[rng() % 4]));
                break;
            case 1: {
                const std::string same = "Track " + std::to_string(rng() % 7);
                for (std::size_t i = 0; i < run; ++i) texts.Add(i % 3 ? same : "TRACK " + same.substr(6));
                break;
            }
            case 2: {
                const std::string prefix = "IMG_20230814_1203" + std::string(rng() % 9, 'x');
                for (std::size_t i = 0; i < run; ++i) texts.Add(prefix + std::to_string(rng() % 50));
                break;
            }
            case 3:
                for (std::size_t i = 0; i < run; ++i)
                    texts.Add(i % 2 ? std::string() : std::string(255, "yY"[i % 4 / 2]));
                break;
            default:
                for (std::size_t i = 0; i < run; ++i) {
                    std::string t;
                    for (std::size_t k = rng() % 12; k > 0; --k) t += static_cast<char>('A' + rng() % 58);
                    texts.Add(t);
                }
        }
    }
    return texts;
}

}  // namespace

TEST(TextSort, SortThatCopiesAsItGoesGivesWhatSortAndCopyGive) {
    // The same references and bytes as the sort followed by the plain copy, for buckets and bands
    // of any size (many buckets of one key, texts equal to a splitter, bands cutting runs of
    // equal texts), any number of threads, texts in pool order (whose pages go as they are read:
    // read too early they would read as zeros) or not.
    struct Shape {
        std::size_t rows, bucket, band, parts;
    };
    const Shape shapes[] = {{1000, 96 << 10, 256 << 10, 1}, {5000, 64, 64, 1},
                            {5000, 512, 2048, 3},           {20000, 4096, 256, 16},
                            {20000, 1 << 20, 1 << 20, 4},   {300000, 96 << 10, 256 << 10, 7},
                            {50000, 16 << 10, 64 << 10, 1}};
    for (const Shape& shape : shapes)
        for (const bool awkward : {true, false})
            for (const bool shuffled : {false, true}) {
                const std::uint32_t seed = static_cast<std::uint32_t>(shape.rows + shape.parts);
                Texts texts = awkward ? AwkwardTexts(shape.rows, seed) : NamesInRuns(shape.rows, seed);
                texts.pool.append("bytes no text references");
                if (shuffled) std::shuffle(texts.refs.begin(), texts.refs.end(), std::mt19937(seed));
                std::vector<std::uint64_t> expectedRefs = StableSorted(texts);
                BulkProgress plain;
                const TextPool expected = PackTexts(texts.pool, expectedRefs, plain, 1);
                std::vector<std::uint64_t> refs = texts.refs;
                TextPool pool = texts.pool;
                BulkProgress progress;
                const TextPool packed =
                    SortAndPackTexts(std::move(pool), refs, progress, shape.parts, SortShape{shape.bucket, shape.band});
                ASSERT_EQ(refs, expectedRefs)
                    << shape.rows << " rows, bucket " << shape.bucket << ", band " << shape.band << ", " << shape.parts
                    << " parts, awkward " << awkward << ", shuffled " << shuffled;
                EXPECT_EQ(std::string_view(packed), std::string_view(expected));
                EXPECT_EQ(progress.done.load(), 3 * refs.size());
                EXPECT_TRUE(pool.empty());
            }
}

namespace {

// Records what a long Assign reports, and what the list being assigned holds meanwhile.
struct RecordingSink : ProgressSink {
    explicit RecordingSink(const SortedTextList& list) : list(list) {}
    void Progress(std::size_t done, std::size_t total) override {
        reports.push_back({done, total});
        if (list.Count() != 0) ++listNotEmpty;
    }
    const SortedTextList& list;
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    int listNotEmpty = 0;
};

}  // namespace

TEST(TextSort, LongAssignReportsAndKeepsTheListEmptyMeanwhile) {
    // Enough rows for the work to be cut into parts on threads: a window painted at a report
    // reads the list, which must not be the rows the threads are moving.
    const Texts texts = AwkwardTexts(200000, 3);
    TextBatch batch;
    for (const std::uint64_t ref : texts.refs) batch.Add(PooledText(texts.pool, ref));
    SortedTextList list(SortedTextList::Duplicates::Keep);
    list.Add("an old row");
    RecordingSink sink(list);
    {
        ProgressScope scope(sink);
        list.Assign(std::move(batch));
    }
    ASSERT_GE(sink.reports.size(), 3u);
    EXPECT_EQ(sink.listNotEmpty, 0);
    for (std::size_t i = 0; i < sink.reports.size(); ++i) {
        EXPECT_EQ(sink.reports[i].second, 4 * texts.refs.size());
        EXPECT_LE(sink.reports[i].first, sink.reports[i].second);
        if (i > 0) {
            EXPECT_GE(sink.reports[i].first, sink.reports[i - 1].first);
        }
    }
    ASSERT_EQ(list.Count(), texts.refs.size());
    const std::vector<std::uint64_t> expected = StableSorted(texts);
    for (std::size_t i = 0; i < list.Count(); i += 997) EXPECT_EQ(list[i], PooledText(texts.pool, expected[i])) << i;
}

TEST(TextSort, StepsReportedAsSharesMakeOneRisingScale) {
    // A load in group order runs steps that each count from nothing (the sort, the rows put in
    // group order, the check); the bar they drive must not fall back between them, nor when a
    // step says it is under way without a measure.
    struct Sink : ProgressSink {
        void Progress(std::size_t done, std::size_t total) override { seen.push_back(double(done) / double(total)); }
        std::vector<double> seen;
    } sink;
    {
        const ProgressScope scope(sink);
        const std::size_t steps[][3] = {{0, 6, 3000}, {6, 3, 2000}, {9, 1, 5000}};  // from, share, rows
        for (const auto& step : steps) {
            const ProgressShare share(step[0], step[1], 10);
            for (std::size_t done = 0; done <= step[2]; done += 250) {
                ReportProgress(done, step[2]);
                if (done == 1000) ReportProgress(0, 0);
            }
        }
    }
    ASSERT_EQ(sink.seen.size(), 14u + 10u + 22u);
    EXPECT_DOUBLE_EQ(sink.seen.front(), 0.0);
    EXPECT_DOUBLE_EQ(sink.seen[13], 0.6);
    EXPECT_DOUBLE_EQ(sink.seen.back(), 1.0);
    for (std::size_t i = 1; i < sink.seen.size(); ++i) EXPECT_GE(sink.seen[i], sink.seen[i - 1]) << i;
}

TEST(TextSort, RunsMergedAsSorted) {
    // Ordered runs of awkward texts (equal texts in several runs), merged in any number of parts.
    for (const std::size_t parts : {1u, 3u, 8u}) {
        Texts texts = AwkwardTexts(4000, static_cast<std::uint32_t>(parts));
        std::vector<std::size_t> starts{0};
        for (std::size_t from = 0; from < texts.refs.size();) {
            const std::size_t to = std::min(texts.refs.size(), from + 1 + from % 700);
            std::stable_sort(texts.refs.begin() + static_cast<std::ptrdiff_t>(from),
                             texts.refs.begin() + static_cast<std::ptrdiff_t>(to),
                             [&](std::uint64_t a, std::uint64_t b) {
                                 return CompareTextNoCase(PooledText(texts.pool, a), PooledText(texts.pool, b)) < 0;
                             });
            if (to < texts.refs.size()) starts.push_back(to);
            from = to;
        }
        std::vector<std::uint64_t> refs = texts.refs;
        BulkProgress progress;
        MergeTextRuns(texts.pool, refs, starts, progress, parts);
        EXPECT_EQ(refs, StableSorted(texts)) << parts;
    }
}

TEST(TextSort, BatchStepsInPartsKeepEveryRowInPlace) {
    // Enough rows for parts on threads: grouping by the leading bytes is stable across the parts,
    // the way back restores the order, and texts that grow when rewritten are appended in order.
    const Texts texts = AwkwardTexts(200000, 11);
    TextBatch batch;
    std::vector<std::string> rows;
    for (const std::uint64_t ref : texts.refs) {
        rows.emplace_back(PooledText(texts.pool, ref));
        batch.Add(rows.back());
    }
    struct Scratch {
        std::string text;
    };
    // Texts of odd length grow by a mark in front, the others lose their first byte.
    const auto rewrite = [](const std::string& t) {
        return t.size() % 2 ? "#" + t : t.substr(std::min<std::size_t>(1, t.size()));
    };
    batch.RewriteEach<Scratch>([&](std::string_view t, Scratch& s) -> std::string_view {
        s.text = rewrite(std::string(t));
        return s.text;
    });
    for (std::string& row : rows) row = rewrite(row);
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(batch[i], rows[i]) << i;

    std::vector<std::size_t> expected(rows.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    const auto key = [&](std::size_t i) {
        std::string k = rows[i].substr(0, 3);
        k.resize(3, '\0');  // a missing byte counts as 0
        for (char& c : k) c = UpperChar(c);
        return k;
    };
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    const std::vector<std::uint32_t> placeOf = batch.OrderByLeadingBytes(3);
    for (std::size_t j = 0; j < expected.size(); ++j) {
        ASSERT_EQ(batch[j], rows[expected[j]]) << j;
        ASSERT_EQ(placeOf[expected[j]], j);
    }
    batch.Gather(placeOf);
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(batch[i], rows[i]) << i;
}
