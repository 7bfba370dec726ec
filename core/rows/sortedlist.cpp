// Sorted text list: binary-search insertion for single texts, one stable sort for bulk loads.
#include "core/rows/sortedlist.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "core/rows/memhint.h"
#include "core/rows/progress.h"
#include "core/rows/text.h"
#include "core/rows/textsort.h"

namespace fylo {

void TextBatch::Add(std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxTextLength));
    const std::size_t off = pool_.size();
    pool_.append(text);
    AddRef(off, text.size());
}

long SortedTextList::Add(std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxTextLength));
    const std::size_t at = UpperBound(text);
    if (dropDuplicates_ && at > 0 && CompareTextNoCase((*this)[at - 1], text) == 0) return -1;
    // The pool may move when it grows, so take the offset before appending.
    const std::size_t off = pool_.size();
    pool_.append(text);
    refs_.insert(refs_.begin() + static_cast<std::ptrdiff_t>(at), TextBatch::Pack(off, text.size()));
    return static_cast<long>(at);
}

void SortedTextList::Delete(std::size_t index) {
    if (index >= refs_.size()) return;
    garbage_ += refs_[index] & 0xFF;
    refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(index));
    CompactIfWasteful();
}

void SortedTextList::Clear() {
    refs_.clear();
    refs_.shrink_to_fit();
    pool_.clear();
    pool_.shrink_to_fit();
    garbage_ = 0;
}

void SortedTextList::CompactIfWasteful() {
    if (garbage_ >= 65536 && garbage_ * 2 >= pool_.size()) Repack();
}

void SortedTextList::Repack() {
    // The texts copied into a new pool in list order, so that walking the list later reads
    // memory in sequence; bytes no longer referenced stay behind. Done aside: while it runs the
    // list is empty to anyone who reads it.
    TextPool pool = std::move(pool_);
    std::vector<std::uint64_t> refs = std::move(refs_);
    BulkProgress progress;
    progress.total = refs.size();
    try {
        pool_ = PackTexts(pool, refs, progress);
    } catch (const std::bad_alloc&) {
        // No room for the copy (it fails before it touches a reference): the list stays as it
        // is, its unused bytes with it.
        pool_ = std::move(pool);
        refs_ = std::move(refs);
        return;
    }
    refs_ = std::move(refs);
    garbage_ = 0;
}

namespace {

bool PoolInListOrder(const std::vector<std::uint64_t>& refs) {
    for (std::size_t i = 1; i < refs.size(); ++i)
        if ((refs[i] >> 8) < (refs[i - 1] >> 8)) return false;
    return true;
}

}  // namespace

std::vector<std::uint32_t> TextBatch::OrderByLeadingBytes(std::size_t count) {
    BulkProgress progress;
    progress.total = 4 * refs_.size();
    return fylo::OrderByLeadingBytes(pool_, refs_, count, progress);
}

TextBatch TextBatch::Concatenate(std::vector<TextBatch> batches) {
    if (batches.size() == 1) return std::move(batches[0]);
    const std::size_t parts = batches.size();
    std::vector<std::size_t> bytes(parts + 1, 0), rows(parts + 1, 0);
    for (std::size_t p = 0; p < parts; ++p) {
        bytes[p + 1] = bytes[p] + batches[p].pool_.size();
        rows[p + 1] = rows[p] + batches[p].refs_.size();
    }
    TextPool pool;
    pool.reserve(bytes[parts]);
    pool.resize_for_overwrite(bytes[parts]);
    TextBatch all(std::move(pool));
    std::uint64_t* refs = all.ResizeRefs(rows[parts]);
    BulkProgress progress;
    progress.total = parts;
    ForEachPart(parts, parts, progress.done, progress.total, [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            TextBatch& batch = batches[p];
            if (!batch.pool_.empty()) std::memcpy(all.pool_.data() + bytes[p], batch.pool_.data(), batch.pool_.size());
            const std::uint64_t shift = static_cast<std::uint64_t>(bytes[p]) << 8;
            for (std::size_t i = 0; i < batch.refs_.size(); ++i) refs[rows[p] + i] = batch.refs_[i] + shift;
            batch = TextBatch();
            progress.Add(1);
        }
    });
    return all;
}

void TextBatch::Gather(const std::vector<std::uint32_t>& places) { GatherRefs(refs_, places); }

bool SortedTextList::Assign(TextBatch batch) {
    Clear();
    // Worked on aside, also by other threads: until it is done the list is empty to anyone who
    // reads it (a window painted while the work reports its progress).
    TextPool pool = std::move(batch.pool_);
    std::vector<std::uint64_t> refs = std::move(batch.refs_);
    const std::size_t n = refs.size();
    // Texts reordered without their bytes (rows grouped for group order) are first copied into
    // list order, so that the check for order below reads memory in sequence.
    const bool scattered = !PoolInListOrder(refs);
    BulkProgress progress;
    progress.total = (scattered ? 5 : 4) * n;  // copy, check, sort (two steps), copy
    // Reported before each step too, whether its parts run on threads or not.
    const auto report = [&] { ReportProgress(progress.done.load(), progress.total); };
    report();
    if (scattered) pool = PackTexts(std::move(pool), refs, progress);
    report();
    // Rows in order stay where they are; a few runs in order are merged; others are sorted,
    // each copied into list order as it goes.
    bool sorted = false;
    if (n > 1) switch (MergeRuns(pool, refs, progress)) {
            case Runs::InOrder:
                break;
            case Runs::Merged:
                report();
                pool = PackTexts(std::move(pool), refs, progress);
                sorted = true;
                break;
            case Runs::TooMany:
                report();
                pool = SortAndPackTexts(std::move(pool), refs, progress);
                sorted = true;
                break;
        }
    pool_ = std::move(pool);
    refs_ = std::move(refs);
    if (dropDuplicates_) DropRepeats();
    CountGarbage();
    return !sorted;
}

void SortedTextList::AssignInOrder(TextBatch batch) {
    Clear();
    pool_ = std::move(batch.pool_);
    refs_ = std::move(batch.refs_);
    CountGarbage();
}

void SortedTextList::CountGarbage() {
    std::size_t used = 0;
    for (const std::uint64_t ref : refs_) used += ref & 0xFF;
    garbage_ = pool_.size() - used;
    CompactIfWasteful();
}

TextBatch SortedTextList::Sorted(TextBatch batch) {
    BulkProgress progress;
    progress.total = 3 * batch.refs_.size();  // check, sort (two steps)
    ReportProgress(0, progress.total);
    SortRefs(batch.pool_, batch.refs_, progress);
    return batch;
}

TextBatch SortedTextList::Release() {
    TextBatch batch(std::move(pool_));
    batch.refs_ = std::move(refs_);
    Clear();
    return batch;
}

void SortedTextList::DropRepeats() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        PrefetchText(pool_, refs_, i + PrefetchAhead);
        if (kept > 0 && CompareTextNoCase(View(refs_[kept - 1]), View(refs_[i])) == 0) {
            garbage_ += refs_[i] & 0xFF;
            continue;
        }
        refs_[kept++] = refs_[i];
    }
    refs_.resize(kept);
    CompactIfWasteful();
}

bool SortedTextList::SortRefs(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress) {
    if (refs.size() < 2) return false;
    switch (MergeRuns(pool, refs, progress)) {
        case Runs::InOrder:
            return false;
        case Runs::Merged:
            return true;
        case Runs::TooMany:
            break;
    }
    SortTextRefs(pool, refs, progress);
    return true;
}

// Texts that are in order already, or made of a few runs in order (rows of each group after a
// switch back to file-name order, a catalog with some rows appended), are merged: a walk finds
// the runs, and they are merged, a tie going to the earlier run. Changes nothing when the runs
// are too many for that to pay.
SortedTextList::Runs SortedTextList::MergeRuns(const TextPool& pool, std::vector<std::uint64_t>& refs,
                                               BulkProgress& progress) {
    const std::size_t maxRuns = std::max<std::size_t>(2, refs.size() / 32);
    // Rows out of order every few rows at the start are sorted without a walk over all of them:
    // however the others lie, sorting gives the order merging their runs would.
    constexpr std::size_t Start = 4096;
    if (refs.size() >= 16 * Start) {
        std::size_t descents = 0;
        for (std::size_t i = 1; i < Start; ++i)
            if (CompareTextNoCase(PooledText(pool, refs[i - 1]), PooledText(pool, refs[i])) > 0) ++descents;
        if (descents >= Start / 8) {
            progress.Add(refs.size());
            return Runs::TooMany;
        }
    }
    const std::optional<std::vector<std::size_t>> starts = FindOrderedRuns(pool, refs, maxRuns, progress);
    if (!starts) return Runs::TooMany;
    if (starts->size() == 1) return Runs::InOrder;
    MergeTextRuns(pool, refs, *starts, progress);
    return Runs::Merged;
}

long SortedTextList::IndexOf(std::string_view text) const {
    const std::size_t at = LowerBound(text);
    if (at < refs_.size() && CompareTextNoCase((*this)[at], text) == 0) return static_cast<long>(at);
    return -1;
}

std::size_t SortedTextList::LowerBound(std::string_view text) const {
    std::size_t lo = 0, hi = refs_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (CompareTextNoCase((*this)[mid], text) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::size_t SortedTextList::UpperBound(std::string_view text) const {
    std::size_t lo = 0, hi = refs_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (CompareTextNoCase((*this)[mid], text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::vector<std::string> SortedTextList::ToVector() const {
    std::vector<std::string> out;
    out.reserve(refs_.size());
    for (std::string_view t : *this) out.emplace_back(t);
    return out;
}

}  // namespace fylo
