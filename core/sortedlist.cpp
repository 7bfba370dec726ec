// Sorted text list: binary-search insertion for single texts, one stable sort for bulk loads.
#include "core/sortedlist.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/memhint.h"
#include "core/text.h"

namespace fylo {

namespace {

// The first eight bytes, upper-cased, as a big-endian number (missing bytes count as 0):
// comparing two prefixes orders most pairs of texts with one integer comparison; equal prefixes
// fall back to the texts. The eight bytes are upper-cased at once: a byte changes only when it
// is an ASCII letter from 'a' to 'z'.
std::uint64_t PrefixKey(std::string_view t) {
    if (t.size() >= 8 && std::endian::native == std::endian::little) {
        std::uint64_t v;
        std::memcpy(&v, t.data(), 8);
        return UpperEightBytes(__builtin_bswap64(v));
    }
    unsigned char bytes[8] = {};
    if (!t.empty()) std::memcpy(bytes, t.data(), std::min<std::size_t>(t.size(), 8));
    std::uint64_t k = 0;
    for (int i = 0; i < 8; ++i) k = (k << 8) | bytes[i];
    return UpperEightBytes(k);
}

struct KeyedRef {
    std::uint64_t key;
    std::uint64_t ref;
};

// Stable LSD radix sort by key, 11 bits at a time (six passes); a digit that all keys share
// costs no pass.
void RadixSortByKey(std::vector<KeyedRef>& items) {
    const std::size_t n = items.size();
    if (n < 1024) {
        std::stable_sort(items.begin(), items.end(),
                         [](const KeyedRef& a, const KeyedRef& b) { return a.key < b.key; });
        return;
    }
    constexpr int Bits = 11, Passes = 6;
    constexpr std::uint64_t Mask = (1u << Bits) - 1;
    std::vector<std::size_t> counts(std::size_t(Passes) << Bits);
    for (const KeyedRef& it : items)
        for (int p = 0; p < Passes; ++p) ++counts[(std::size_t(p) << Bits) + ((it.key >> (Bits * p)) & Mask)];
    std::vector<KeyedRef> other;
    other.reserve(n);
    AdviseHugePages(other.data(), n * sizeof(KeyedRef));
    other.resize(n);
    for (int p = 0; p < Passes; ++p) {
        std::size_t* count = counts.data() + (std::size_t(p) << Bits);
        const int shift = Bits * p;
        if (count[(items[0].key >> shift) & Mask] == n) continue;
        std::size_t sum = 0;
        for (std::size_t v = 0; v <= Mask; ++v) {
            const std::size_t c = count[v];
            count[v] = sum;
            sum += c;
        }
        for (const KeyedRef& it : items) other[count[(it.key >> shift) & Mask]++] = it;
        items.swap(other);
    }
}

// How many bytes of a text lie at or behind the offset, counted up to 9 ("more than eight").
inline std::size_t BytesFrom(std::uint64_t ref, std::size_t offset) {
    const std::size_t length = ref & 0xFF;
    return length > offset ? std::min<std::size_t>(length - offset, 9) : 0;
}

// Items [from, to) hold texts that agree in their first `offset` bytes (case ignored) and have
// more bytes than that, keyed by the eight bytes at the offset (missing bytes count as 0).
// Sorted stably by the key and then by how many bytes are left, which orders all texts whose
// difference lies in those eight bytes; runs that still agree and go on are sorted by the next
// eight bytes the same way. Every text is read once per eight bytes it shares with another,
// instead of once per comparison.
void SortTies(const std::string& pool, std::vector<KeyedRef>& items, std::size_t from, std::size_t to,
              std::size_t offset) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(to);
    std::stable_sort(first, last, [offset](const KeyedRef& a, const KeyedRef& b) {
        if (a.key != b.key) return a.key < b.key;
        return BytesFrom(a.ref, offset) < BytesFrom(b.ref, offset);
    });
    for (std::size_t i = from; i < to;) {
        std::size_t j = i + 1;
        while (j < to && items[j].key == items[i].key &&
               BytesFrom(items[j].ref, offset) == BytesFrom(items[i].ref, offset))
            ++j;
        if (j - i > 1 && BytesFrom(items[i].ref, offset) > 8) {
            for (std::size_t k = i; k < j; ++k)
                items[k].key = PrefixKey(PooledText(pool, items[k].ref).substr(offset + 8));
            SortTies(pool, items, i, j, offset + 8);
        }
        i = j;
    }
}

}  // namespace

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
    // memory in sequence; bytes no longer referenced stay behind.
    std::size_t used = 0;
    for (const std::uint64_t ref : refs_) used += ref & 0xFF;
    std::string pool;
    pool.reserve(used);
    AdviseHugePages(pool.data(), pool.capacity());
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        PrefetchText(pool_, refs_, i + PrefetchAhead);
        const std::string_view t = View(refs_[i]);
        const std::size_t off = pool.size();
        pool.append(t);
        refs_[i] = TextBatch::Pack(off, t.size());
    }
    pool_ = std::move(pool);
    garbage_ = 0;
}

bool SortedTextList::PoolInListOrder() const {
    for (std::size_t i = 1; i < refs_.size(); ++i)
        if ((refs_[i] >> 8) < (refs_[i - 1] >> 8)) return false;
    return true;
}

std::vector<std::uint32_t> TextBatch::OrderByLeadingBytes(std::size_t count) {
    const std::size_t n = refs_.size();
    count = std::min<std::size_t>(count, 4);
    // The leading bytes upper-cased as a big-endian number (missing bytes count as 0), then two
    // stable passes of 16 bits each over (key, former place); a digit that all keys share costs
    // no pass.
    std::vector<std::uint32_t> keys(n), from(n);
    for (std::size_t i = 0; i < n; ++i) {
        PrefetchText(pool_, refs_, i + PrefetchAhead);
        const std::string_view t = View(refs_[i]);
        std::uint32_t k = 0;
        for (std::size_t b = 0; b < 4; ++b)
            k = (k << 8) | (b < count && b < t.size() ? static_cast<unsigned char>(UpperChar(t[b])) : 0u);
        keys[i] = k;
        from[i] = static_cast<std::uint32_t>(i);
    }
    if (n > 1) {
        std::vector<std::uint32_t> otherKeys(n), otherFrom(n);
        std::vector<std::size_t> slot(std::size_t(1) << 16);
        for (const int shift : {0, 16}) {
            std::fill(slot.begin(), slot.end(), 0);
            for (const std::uint32_t k : keys) ++slot[(k >> shift) & 0xFFFF];
            if (slot[(keys[0] >> shift) & 0xFFFF] == n) continue;
            std::size_t sum = 0;
            for (std::size_t& c : slot) sum += std::exchange(c, sum);
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t to = slot[(keys[i] >> shift) & 0xFFFF]++;
                otherKeys[to] = keys[i];
                otherFrom[to] = from[i];
            }
            keys.swap(otherKeys);
            from.swap(otherFrom);
        }
    }
    keys.clear();
    keys.shrink_to_fit();
    std::vector<std::uint64_t> ordered(n);
    std::vector<std::uint32_t> placeOf(n);
    for (std::size_t j = 0; j < n; ++j) {
        ordered[j] = refs_[from[j]];
        placeOf[from[j]] = static_cast<std::uint32_t>(j);
    }
    refs_.swap(ordered);
    return placeOf;
}

void TextBatch::Gather(const std::vector<std::uint32_t>& places) {
    std::vector<std::uint64_t> ordered(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) ordered[i] = refs_[places[i]];
    refs_.swap(ordered);
}

bool SortedTextList::Assign(TextBatch batch) {
    Clear();
    pool_ = std::move(batch.pool_);
    refs_ = std::move(batch.refs_);
    // Texts reordered without their bytes (rows grouped for group order) are first copied into
    // list order, so that the check for order below reads memory in sequence.
    if (!PoolInListOrder()) Repack();
    const bool sorted = SortRefs();
    if (sorted) Repack();
    if (dropDuplicates_) DropRepeats();
    std::size_t used = 0;
    for (const std::uint64_t ref : refs_) used += ref & 0xFF;
    garbage_ = pool_.size() - used;
    CompactIfWasteful();
    return !sorted;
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

bool SortedTextList::SortRefs() {
    if (refs_.size() < 2) return false;
    switch (MergeRuns()) {
        case Runs::InOrder:
            return false;
        case Runs::Merged:
            return true;
        case Runs::TooMany:
            break;
    }
    RadixSortRefs();
    return true;
}

// Texts that are in order already, or made of a few runs in order (rows of each group after a
// switch back to file-name order, a catalog with some rows appended), are merged: a linear walk
// finds the runs, and a heap of the runs' first texts merges them, a tie going to the earlier
// run. Changes nothing when the runs are too many for that to pay.
SortedTextList::Runs SortedTextList::MergeRuns() {
    const std::size_t n = refs_.size();
    const std::size_t maxRuns = std::max<std::size_t>(2, n / 32);
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < n; ++i) {
        PrefetchText(pool_, refs_, i + PrefetchAhead);
        if (CompareTextNoCase(View(refs_[i - 1]), View(refs_[i])) <= 0) continue;
        if (starts.size() >= maxRuns) return Runs::TooMany;
        starts.push_back(i);
    }
    if (starts.size() == 1) return Runs::InOrder;
    starts.push_back(n);

    struct Head {
        std::uint64_t key;
        std::uint32_t run;
    };
    const std::size_t runs = starts.size() - 1;
    std::vector<std::size_t> pos(starts.begin(), starts.end() - 1);
    std::vector<Head> heap;
    heap.reserve(runs);
    const auto before = [this, &pos](const Head& a, const Head& b) {
        if (a.key != b.key) return a.key < b.key;
        const int c = CompareTextNoCase(View(refs_[pos[a.run]]), View(refs_[pos[b.run]]));
        return c != 0 ? c < 0 : a.run < b.run;
    };
    const auto siftDown = [&](std::size_t i) {
        const std::size_t size = heap.size();
        const Head item = heap[i];
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= size) break;
            if (child + 1 < size && before(heap[child + 1], heap[child])) ++child;
            if (!before(heap[child], item)) break;
            heap[i] = heap[child];
            i = child;
        }
        heap[i] = item;
    };
    for (std::size_t r = 0; r < runs; ++r)
        heap.push_back({PrefixKey(View(refs_[starts[r]])), static_cast<std::uint32_t>(r)});
    for (std::size_t i = runs / 2; i-- > 0;) siftDown(i);

    std::vector<std::uint64_t> out;
    out.reserve(n);
    AdviseHugePages(out.data(), n * sizeof(std::uint64_t));
    while (!heap.empty()) {
        Head& top = heap[0];
        std::size_t& p = pos[top.run];
        out.push_back(refs_[p]);
        if (++p < starts[top.run + 1]) {
            top.key = PrefixKey(View(refs_[p]));
        } else {
            heap[0] = heap.back();
            heap.pop_back();
            if (heap.empty()) break;
        }
        siftDown(0);
    }
    refs_.swap(out);
    return Runs::Merged;
}

// Sorted by the prefix keys first (stable radix sort), then each run of equal keys by the bytes
// that follow (stable): the order of one stable sort by CompareTextNoCase, since a smaller key
// always means a smaller text.
void SortedTextList::RadixSortRefs() {
    std::vector<KeyedRef> items;
    items.reserve(refs_.size());
    AdviseHugePages(items.data(), items.capacity() * sizeof(KeyedRef));
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        PrefetchText(pool_, refs_, i + PrefetchAhead);
        items.push_back({PrefixKey(View(refs_[i])), refs_[i]});
    }
    refs_.clear();
    refs_.shrink_to_fit();
    RadixSortByKey(items);
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].key == items[i].key) ++j;
        if (j - i > 1) SortTies(pool_, items, i, j, 0);
        i = j;
    }
    refs_.reserve(items.size());
    AdviseHugePages(refs_.data(), refs_.capacity() * sizeof(std::uint64_t));
    for (const KeyedRef& it : items) refs_.push_back(it.ref);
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
