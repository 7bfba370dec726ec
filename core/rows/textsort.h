// The bulk work of the sorted text list on references (offset << 8 | length) into a pool of
// bytes: finding the ordered runs, the stable sort by CompareTextNoCase and copying the texts
// into a new pool in list order. Large lists are cut into parts that run on threads of their
// own while the calling thread reports how far they have come (see core/progress.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rows/textpool.h"

namespace fylo {

// The first eight bytes of a text, upper-cased, as a big-endian number (missing bytes count as
// 0): a smaller key always means a text that sorts before (CompareTextNoCase); equal keys leave
// the order to the bytes that follow.
std::uint64_t PrefixKey(std::string_view text);

// How far the bulk steps of one list operation have come, in rows: each step adds what it has
// done, and the total is the sum of the steps' rows.
struct BulkProgress {
    std::atomic<std::size_t> done{0};
    std::size_t total = 0;
    void Add(std::size_t rows) { done.fetch_add(rows, std::memory_order_relaxed); }
};

// How many parts a bulk step over this many rows is worth on this machine (1: no threads).
std::size_t BulkParts(std::size_t rows);

// Where the ordered runs of the texts begin (the first at 0), or nothing when there are more
// than maxRuns of them. Cut into the given number of parts (0 for BulkParts). Adds refs.size()
// to the progress.
std::optional<std::vector<std::size_t>> FindOrderedRuns(const TextPool& pool, const std::vector<std::uint64_t>& refs,
                                                        std::size_t maxRuns, BulkProgress& progress,
                                                        std::size_t parts = 0);

// Sorts the references by their texts (CompareTextNoCase), keeping the order of equal texts:
// the same order as inserting them one by one behind their equals. The work is cut into the
// given number of parts (each sorted alone, then all merged), 0 for BulkParts. Adds
// 2 * refs.size() to the progress.
void SortTextRefs(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress,
                  std::size_t parts = 0);

// Merges ordered runs of texts that begin at the given places (the first at 0) into one
// order, a tie going to the earlier run: the order SortTextRefs gives. Cut into the given
// number of parts (0 for BulkParts). Adds 2 * refs.size() to the progress.
void MergeTextRuns(const TextPool& pool, std::vector<std::uint64_t>& refs, const std::vector<std::size_t>& starts,
                   BulkProgress& progress, std::size_t parts = 0);

// Brings the texts into the order of their first bytes (see TextBatch::OrderByLeadingBytes).
// Adds 4 * refs.size() to the progress.
std::vector<std::uint32_t> OrderByLeadingBytes(const TextPool& pool, std::vector<std::uint64_t>& refs,
                                               std::size_t count, BulkProgress& progress);
// Reorders the references: the i-th becomes the one that was at places[i].
void GatherRefs(std::vector<std::uint64_t>& refs, const std::vector<std::uint32_t>& places);

// A pool holding the referenced texts one after the other in the references' order, the
// references pointed at it; bytes no text references stay behind. Adds refs.size() to the
// progress. Cut into the given number of parts (0 for BulkParts).
TextPool PackTexts(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress,
                   std::size_t parts = 0);

// How the copy of a pool that goes afterwards cuts its work: the old pool is read in chunks of
// about chunkBytes, the new one is put together in pieces of about pieceBytes, each small
// enough to stay in a core's cache while its texts are brought into order.
struct PackShape {
    std::size_t chunkBytes = std::size_t(256) << 10;
    std::size_t pieceBytes = std::size_t(256) << 10;
    std::size_t bandBytes = std::size_t(256) << 10;  // consecutive chunks one thread reads
};

// PackTexts from a pool that is not needed afterwards (it is left empty). The pool is read
// once from front to back, each text going to the piece of the new pool that holds its place,
// and each piece is then brought into order on its own; the pages of the old pool are given
// back as they have been read, so the two pools hardly take memory at once.
TextPool PackTexts(TextPool&& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress, std::size_t parts = 0,
                   const PackShape& shape = {});

// How the sort that copies as it goes (SortAndPackTexts) cuts its work: the texts are dealt
// into buckets of about bucketBytes, small enough for a core's cache, and read in bands of about
// bandBytes that the threads take in turn.
struct SortShape {
    std::size_t bucketBytes = std::size_t(128) << 10;
    std::size_t bandBytes = std::size_t(256) << 10;
};

// SortTextRefs and then PackTexts from a pool that goes, in one: texts sampled from all split
// the list into buckets of consecutive texts in list order; the pool is read once, front to
// back, each text copied into its bucket's bytes of the new pool (the old pool's pages given
// back behind the threads when the texts lie in it in their order); then each bucket is sorted
// alone and its bytes put into list order. The same order and pool as the two steps give; the
// pool is left empty. Cut into the given number of parts (0 for BulkParts). Adds 3 *
// refs.size() to the progress.
TextPool SortAndPackTexts(TextPool&& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress,
                          std::size_t parts = 0, const SortShape& shape = {});

}  // namespace fylo
