// Bulk steps of the sorted text list: each cut into parts that run at once, each part on its
// own rows, with results that do not depend on how many parts there are.
#include "core/rows/textsort.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// Rows below this many per part are not worth a thread of their own.
constexpr std::size_t RowsPerPart = 32768;
// Progress is added in steps of this many rows.
constexpr std::size_t ProgressStep = 16384;

struct KeyedRef {
    std::uint64_t key;
    std::uint64_t ref;
};

// The arrays of a bulk step, mapped for it alone and given back to the system as soon as they
// go: freed memory that the allocator keeps would add to the peak of the next step's larger
// buffers.
struct Unmap {
    std::size_t bytes;
    void operator()(void* p) const { ::munmap(p, bytes); }
};
template <class T>
using FreshPtr = std::unique_ptr<T[], Unmap>;

// An array of n items (of a type without constructors), its pages made present at once.
template <class T>
FreshPtr<T> FreshArray(std::size_t n) {
    const std::size_t bytes = std::max<std::size_t>(n * sizeof(T), 1);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    AdviseHugePages(p, bytes);
    return FreshPtr<T>(static_cast<T*>(p), Unmap{bytes});
}

// The same, its pages taken only as they are first written, in small pages: for an array
// filled all over at once that should hold memory as it fills, not before.
template <class T>
FreshPtr<T> UnbackedArray(std::size_t n) {
    const std::size_t bytes = std::max<std::size_t>(n * sizeof(T), 1);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_NOHUGEPAGE)
    (void)::madvise(p, bytes, MADV_NOHUGEPAGE);
#endif
    return FreshPtr<T>(static_cast<T*>(p), Unmap{bytes});
}

template <class Work>
void ForEachPart(std::size_t parts, std::size_t n, BulkProgress& progress, const Work& work) {
    fylo::ForEachPart(parts, n, progress.done, progress.total, work);
}

// Stable LSD radix sort by key, Bits bits at a time, using other (n items) as room; digits that
// all keys share cost no pass and are not counted. The result is in items.
template <int Bits, class Count>
void RadixPasses(KeyedRef* items, KeyedRef* other, std::size_t n, Count* counts) {
    constexpr int Passes = (64 + Bits - 1) / Bits;
    constexpr std::uint64_t Mask = (std::uint64_t(1) << Bits) - 1;
    std::uint64_t differ = 0;
    for (std::size_t i = 1; i < n; ++i) differ |= items[i].key ^ items[0].key;
    int shifts[Passes];
    int passes = 0;
    for (int p = 0; p < Passes; ++p)
        if ((differ >> (Bits * p)) & Mask) shifts[passes++] = Bits * p;
    if (passes == 0) return;
    std::fill(counts, counts + (std::size_t(passes) << Bits), Count(0));
    for (std::size_t i = 0; i < n; ++i)
        for (int p = 0; p < passes; ++p) ++counts[(std::size_t(p) << Bits) + ((items[i].key >> shifts[p]) & Mask)];
    KeyedRef* from = items;
    KeyedRef* to = other;
    for (int p = 0; p < passes; ++p) {
        Count* count = counts + (std::size_t(p) << Bits);
        const int shift = shifts[p];
        Count sum = 0;
        for (std::size_t v = 0; v <= Mask; ++v) sum += std::exchange(count[v], sum);
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i].key >> shift) & Mask]++] = from[i];
        std::swap(from, to);
    }
    if (from != items) std::memcpy(items, from, n * sizeof(KeyedRef));
}

// Stable insertion sort, for a few items.
template <class Less>
void InsertionSort(KeyedRef* items, std::size_t n, const Less& less) {
    for (std::size_t i = 1; i < n; ++i) {
        const KeyedRef item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

constexpr std::size_t FewItems = 32;

// Stable merge sort by key, using other (n items) as room: runs of a few items sorted by
// insertion, then merged in pairs.
void MergeSortByKey(KeyedRef* items, KeyedRef* other, std::size_t n) {
    const auto less = [](const KeyedRef& a, const KeyedRef& b) { return a.key < b.key; };
    constexpr std::size_t Run = 16;
    for (std::size_t i = 0; i < n; i += Run) InsertionSort(items + i, std::min(Run, n - i), less);
    KeyedRef* from = items;
    KeyedRef* to = other;
    for (std::size_t width = Run; width < n; width *= 2) {
        for (std::size_t i = 0; i < n; i += 2 * width) {
            const std::size_t mid = std::min(n, i + width), end = std::min(n, i + 2 * width);
            std::merge(from + i, from + mid, from + mid, from + end, to + i, less);
        }
        std::swap(from, to);
    }
    if (from != items) std::memcpy(items, from, n * sizeof(KeyedRef));
}

// Stable sort by key, using other (n items) as room: eleven bits a pass for many items, eight
// (smaller tables) for fewer, by merging or insertion for fewer still.
void RadixSortByKey(KeyedRef* items, KeyedRef* other, std::size_t n) {
    if (n <= FewItems) {
        InsertionSort(items, n, [](const KeyedRef& a, const KeyedRef& b) { return a.key < b.key; });
    } else if (n < 384) {
        MergeSortByKey(items, other, n);
    } else if (n < 65536) {
        std::uint32_t counts[8 << 8];
        RadixPasses<8>(items, other, n, counts);
    } else {
        std::vector<std::size_t> counts(std::size_t(6) << 11);
        RadixPasses<11>(items, other, n, counts.data());
    }
}

// How many bytes of a text lie at or behind the offset, counted up to 9 ("more than eight").
inline std::size_t BytesFrom(std::uint64_t ref, std::size_t offset) {
    const std::size_t length = ref & 0xFF;
    return length > offset ? std::min<std::size_t>(length - offset, 9) : 0;
}

// Items [first, last) hold texts that agree in their first `offset` bytes (case ignored) and in
// their keys, the eight bytes at the offset (missing bytes count as 0). Sorted stably by how
// many bytes are left, which orders all texts whose difference lies in those eight bytes;
// runs that go on are keyed by the next eight bytes and sorted by them, and the runs that still
// agree the same way, each getting its key back after. Every text is read once per eight bytes
// it shares with another, instead of once per comparison; room holds as many items.
void SortTies(const char* pool, KeyedRef* first, KeyedRef* last, KeyedRef* room, std::size_t offset) {
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n <= FewItems) {
        InsertionSort(first, n, [offset](const KeyedRef& a, const KeyedRef& b) {
            return BytesFrom(a.ref, offset) < BytesFrom(b.ref, offset);
        });
    } else {
        // One stable counting pass over the ten possible counts.
        std::size_t at[11] = {};
        for (KeyedRef* i = first; i < last; ++i) ++at[BytesFrom(i->ref, offset) + 1];
        if (at[BytesFrom(first->ref, offset) + 1] != n) {
            for (std::size_t v = 1; v < 11; ++v) at[v] += at[v - 1];
            for (KeyedRef* i = first; i < last; ++i) room[at[BytesFrom(i->ref, offset)]++] = *i;
            std::memcpy(first, room, n * sizeof(KeyedRef));
        }
    }
    // Texts with more than eight bytes left come last.
    KeyedRef* longer = last;
    while (longer > first && BytesFrom((longer - 1)->ref, offset) > 8) --longer;
    const std::size_t count = static_cast<std::size_t>(last - longer);
    if (count < 2) return;
    const std::uint64_t key = longer->key;
    for (KeyedRef* k = longer; k < last; ++k) k->key = PrefixKey(PooledText(pool, k->ref).substr(offset + 8));
    RadixSortByKey(longer, room, count);
    for (KeyedRef* i = longer; i < last;) {
        KeyedRef* j = i + 1;
        while (j < last && j->key == i->key) ++j;
        if (j - i > 1) SortTies(pool, i, j, room, offset + 8);
        i = j;
    }
    for (KeyedRef* k = longer; k < last; ++k) k->key = key;
}

// One part of the sort, its items keyed: sorted by key, ties sorted by the bytes behind.
void SortPart(const char* pool, KeyedRef* items, KeyedRef* room, std::size_t n, BulkProgress& progress) {
    RadixSortByKey(items, room, n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && items[j].key == items[i].key) ++j;
        if (j - i > 1) SortTies(pool, items + i, items + j, room, 0);
        i = j;
    }
    progress.Add(n);
}

// Whether a sorts before b (whole texts, ASCII case ignored).
inline bool Before(const TextPool& pool, const KeyedRef& a, const KeyedRef& b) {
    if (a.key != b.key) return a.key < b.key;
    return CompareTextNoCase(PooledText(pool, a.ref), PooledText(pool, b.ref)) < 0;
}

// Merges sorted runs (pieces of runs) into out, a tie going to the earlier run: with runs that
// were consecutive parts of the input, the order of one stable sort.
void MergeRuns(const TextPool& pool, std::vector<const KeyedRef*> pos, const std::vector<const KeyedRef*>& end,
               std::uint64_t* out, BulkProgress& progress) {
    std::vector<std::uint32_t> heap;
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const KeyedRef& x = *pos[a];
        const KeyedRef& y = *pos[b];
        if (x.key != y.key) return x.key < y.key;
        const int c = CompareTextNoCase(PooledText(pool, x.ref), PooledText(pool, y.ref));
        return c != 0 ? c < 0 : a < b;
    };
    const auto siftDown = [&](std::size_t i) {
        const std::size_t size = heap.size();
        const std::uint32_t item = heap[i];
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= size) break;
            if (child + 1 < size && less(heap[child + 1], heap[child])) ++child;
            if (!less(heap[child], item)) break;
            heap[i] = heap[child];
            i = child;
        }
        heap[i] = item;
    };
    for (std::uint32_t r = 0; r < pos.size(); ++r)
        if (pos[r] < end[r]) heap.push_back(r);
    for (std::size_t i = heap.size() / 2; i-- > 0;) siftDown(i);
    std::size_t written = 0;
    while (!heap.empty()) {
        const std::uint32_t r = heap[0];
        *out++ = pos[r]->ref;
        if (++written % ProgressStep == 0) progress.Add(ProgressStep);
        if (++pos[r] == end[r]) {
            heap[0] = heap.back();
            heap.pop_back();
            if (heap.empty()) break;
        }
        siftDown(0);
    }
    progress.Add(written % ProgressStep);
}

// The sorted parts [bounds[r], bounds[r + 1]) of items merged into refs, by `parts` threads:
// texts sampled from every part split the texts into as many pieces (a piece holds every text
// equal to one of its own), each piece is merged alone and put where it belongs.
void MergeParts(const TextPool& pool, const KeyedRef* items, const std::vector<std::size_t>& bounds,
                std::vector<std::uint64_t>& refs, std::size_t parts, BulkProgress& progress) {
    const std::size_t runs = bounds.size() - 1;
    constexpr std::size_t SamplesPerRun = 64;
    std::vector<KeyedRef> samples;
    for (std::size_t r = 0; r < runs; ++r) {
        const std::size_t size = bounds[r + 1] - bounds[r];
        for (std::size_t s = 1; s <= SamplesPerRun && size > 0; ++s)
            samples.push_back(items[bounds[r] + size * s / (SamplesPerRun + 1)]);
    }
    std::sort(samples.begin(), samples.end(), [&](const KeyedRef& a, const KeyedRef& b) { return Before(pool, a, b); });
    // cuts[k][r]: where piece k begins in run r; a piece ends behind the texts equal to its
    // splitter.
    std::vector<std::vector<const KeyedRef*>> cuts(parts + 1, std::vector<const KeyedRef*>(runs));
    for (std::size_t r = 0; r < runs; ++r) {
        cuts[0][r] = items + bounds[r];
        cuts[parts][r] = items + bounds[r + 1];
    }
    for (std::size_t k = 1; k < parts; ++k) {
        const KeyedRef& splitter = samples[samples.size() * k / parts];
        for (std::size_t r = 0; r < runs; ++r)
            cuts[k][r] =
                std::max(cuts[k - 1][r],
                         std::upper_bound(items + bounds[r], items + bounds[r + 1], splitter,
                                          [&](const KeyedRef& s, const KeyedRef& it) { return Before(pool, s, it); }));
    }
    std::vector<std::size_t> starts(parts + 1, 0);
    for (std::size_t k = 0; k < parts; ++k) {
        starts[k + 1] = starts[k];
        for (std::size_t r = 0; r < runs; ++r) starts[k + 1] += static_cast<std::size_t>(cuts[k + 1][r] - cuts[k][r]);
    }
    const auto merge = [&](std::size_t k) { MergeRuns(pool, cuts[k], cuts[k + 1], refs.data() + starts[k], progress); };
    if (parts == 1)
        merge(0);
    else
        RunPartsReporting(parts, merge, progress.done, progress.total);
}

}  // namespace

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

std::size_t BulkParts(std::size_t rows) { return std::clamp<std::size_t>(rows / RowsPerPart, 1, BulkThreads()); }

namespace {
// The parts a bulk step over n rows is cut into: as asked (0 for BulkParts), one to n.
std::size_t StepParts(std::size_t parts, std::size_t n) {
    return std::clamp<std::size_t>(parts == 0 ? BulkParts(n) : parts, 1, std::max<std::size_t>(n, 1));
}
}  // namespace

std::optional<std::vector<std::size_t>> FindOrderedRuns(const TextPool& pool, const std::vector<std::uint64_t>& refs,
                                                        std::size_t maxRuns, BulkProgress& progress,
                                                        std::size_t parts) {
    const std::size_t n = refs.size();
    parts = StepParts(parts, n);
    std::vector<std::vector<std::size_t>> found(parts);
    std::atomic<std::size_t> count{1};
    ForEachPart(parts, n, progress, [&](std::size_t p, std::size_t from, std::size_t to) {
        std::vector<std::size_t>& starts = found[p];
        for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
            if (i + PrefetchAhead < to) PrefetchText(pool, refs, i + PrefetchAhead);
            if (CompareTextNoCase(PooledText(pool, refs[i - 1]), PooledText(pool, refs[i])) <= 0) continue;
            starts.push_back(i);
            if (count.fetch_add(1, std::memory_order_relaxed) + 1 > maxRuns) break;
        }
        progress.Add(to - from);
    });
    if (count.load() > maxRuns) return std::nullopt;
    std::vector<std::size_t> starts{0};
    for (const std::vector<std::size_t>& part : found) starts.insert(starts.end(), part.begin(), part.end());
    return starts;
}

void SortTextRefs(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress, std::size_t parts) {
    const std::size_t n = refs.size();
    if (n < 2) {
        progress.Add(2 * n);
        return;
    }
    parts = StepParts(parts, n);
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) bounds[p] = n * p / parts;
    FreshPtr<KeyedRef> items = FreshArray<KeyedRef>(n);
    ForEachPart(parts, n, progress, [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (i + PrefetchAhead < to) PrefetchText(pool, refs, i + PrefetchAhead);
            items[i] = {PrefixKey(PooledText(pool, refs[i])), refs[i]};
        }
    });
    // The items hold the references now: room for the sort instead of them meanwhile.
    refs.clear();
    refs.shrink_to_fit();
    {
        FreshPtr<KeyedRef> room = FreshArray<KeyedRef>(n);
        ForEachPart(parts, n, progress, [&](std::size_t, std::size_t from, std::size_t to) {
            SortPart(pool.data(), items.get() + from, room.get() + from, to - from, progress);
        });
    }
    refs.reserve(n);
    AdviseHugePages(refs.data(), n * sizeof(std::uint64_t));
    refs.resize(n);
    if (parts == 1) {
        for (std::size_t i = 0; i < n; ++i) refs[i] = items[i].ref;
        progress.Add(n);
        return;
    }
    MergeParts(pool, items.get(), bounds, refs, parts, progress);
}

void MergeTextRuns(const TextPool& pool, std::vector<std::uint64_t>& refs, const std::vector<std::size_t>& starts,
                   BulkProgress& progress, std::size_t parts) {
    const std::size_t n = refs.size();
    parts = StepParts(parts, n);
    FreshPtr<KeyedRef> items = FreshArray<KeyedRef>(n);
    ForEachPart(parts, n, progress, [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (i + PrefetchAhead < to) PrefetchText(pool, refs, i + PrefetchAhead);
            items[i] = {PrefixKey(PooledText(pool, refs[i])), refs[i]};
        }
        progress.Add(to - from);
    });
    std::vector<std::size_t> bounds = starts;
    bounds.push_back(n);
    MergeParts(pool, items.get(), bounds, refs, parts, progress);
}

std::vector<std::uint32_t> OrderByLeadingBytes(const TextPool& pool, std::vector<std::uint64_t>& refs,
                                               std::size_t count, BulkProgress& progress) {
    const std::size_t n = refs.size();
    const std::size_t parts = BulkParts(n);
    count = std::min<std::size_t>(count, 4);
    // The leading bytes upper-cased as a big-endian number (missing bytes count as 0), then two
    // stable passes of 16 bits each over (key, former place); a digit that all keys share costs
    // no pass. Each part counts its own digits, and its texts go behind those of the parts
    // before it with the same digit: the order one pass over all gives.
    FreshPtr<std::uint32_t> keys = FreshArray<std::uint32_t>(n), from = FreshArray<std::uint32_t>(n);
    ForEachPart(parts, n, progress, [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            if (i + PrefetchAhead < last) PrefetchText(pool, refs, i + PrefetchAhead);
            const std::string_view t = PooledText(pool, refs[i]);
            std::uint32_t k = 0;
            for (std::size_t b = 0; b < 4; ++b)
                k = (k << 8) | (b < count && b < t.size() ? static_cast<unsigned char>(UpperChar(t[b])) : 0u);
            keys[i] = k;
            from[i] = static_cast<std::uint32_t>(i);
        }
        progress.Add(last - first);
    });
    if (n > 1) {
        FreshPtr<std::uint32_t> otherKeys = FreshArray<std::uint32_t>(n), otherFrom = FreshArray<std::uint32_t>(n);
        constexpr std::size_t Digits = std::size_t(1) << 16;
        std::vector<std::uint32_t> slots(parts * Digits);
        for (const int shift : {0, 16}) {
            ForEachPart(parts, n, progress, [&](std::size_t p, std::size_t first, std::size_t last) {
                std::uint32_t* slot = slots.data() + p * Digits;
                std::fill(slot, slot + Digits, 0u);
                for (std::size_t i = first; i < last; ++i) ++slot[(keys[i] >> shift) & 0xFFFF];
            });
            const std::size_t digit = (keys[0] >> shift) & 0xFFFF;
            std::size_t same = 0;
            for (std::size_t p = 0; p < parts; ++p) same += slots[p * Digits + digit];
            if (same == n) {
                progress.Add(n);
                continue;
            }
            std::size_t sum = 0;
            for (std::size_t v = 0; v < Digits; ++v)
                for (std::size_t p = 0; p < parts; ++p)
                    sum += std::exchange(slots[p * Digits + v], static_cast<std::uint32_t>(sum));
            ForEachPart(parts, n, progress, [&](std::size_t p, std::size_t first, std::size_t last) {
                std::uint32_t* slot = slots.data() + p * Digits;
                for (std::size_t i = first; i < last; ++i) {
                    const std::size_t to = slot[(keys[i] >> shift) & 0xFFFF]++;
                    otherKeys[to] = keys[i];
                    otherFrom[to] = from[i];
                }
                progress.Add(last - first);
            });
            keys.swap(otherKeys);
            from.swap(otherFrom);
        }
    } else {
        progress.Add(2 * n);
    }
    keys.reset();
    std::vector<std::uint64_t> ordered(n);
    std::vector<std::uint32_t> placeOf(n);
    ForEachPart(parts, n, progress, [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t j = first; j < last; ++j) {
            ordered[j] = refs[from[j]];
            placeOf[from[j]] = static_cast<std::uint32_t>(j);
        }
        progress.Add(last - first);
    });
    refs.swap(ordered);
    return placeOf;
}

void GatherRefs(std::vector<std::uint64_t>& refs, const std::vector<std::uint32_t>& places) {
    const std::size_t n = places.size();
    std::vector<std::uint64_t> ordered(n);
    BulkProgress progress;
    progress.total = n;
    ForEachPart(BulkParts(n), n, progress, [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) ordered[i] = refs[places[i]];
        progress.Add(last - first);
    });
    refs.swap(ordered);
}

TextPool PackTexts(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress, std::size_t parts) {
    const std::size_t n = refs.size();
    parts = StepParts(parts, n);
    std::vector<std::size_t> offsets(parts + 1, 0);
    for (std::size_t p = 0; p < parts; ++p) {
        std::size_t bytes = 0;
        for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i) bytes += refs[i] & 0xFF;
        offsets[p + 1] = offsets[p] + bytes;
    }
    TextPool packed;
    packed.reserve(offsets[parts]);
    packed.resize_for_overwrite(offsets[parts]);
    ForEachPart(parts, n, progress, [&](std::size_t p, std::size_t from, std::size_t to) {
        std::size_t at = offsets[p];
        for (std::size_t i = from; i < to; ++i) {
            // Not past the part: the references behind it are another part's to rewrite.
            if (i + PrefetchAhead < to) PrefetchText(pool, refs, i + PrefetchAhead);
            const std::size_t length = refs[i] & 0xFF;
            if (length > 0) std::memcpy(packed.data() + at, pool.data() + (refs[i] >> 8), length);
            refs[i] = TextBatch::Pack(at, length);
            at += length;
            if ((i - from) % ProgressStep == ProgressStep - 1) progress.Add(ProgressStep);
        }
        progress.Add((to - from) % ProgressStep);
    });
    return packed;
}

}  // namespace fylo

namespace fylo {

namespace {

// The pieces of a new pool in list order: runs of 2^shift consecutive rows (the last may be
// shorter), whose bytes lie one after the other.
struct Pieces {
    int shift = 0;
    std::vector<std::size_t> first;  // each piece's first row, and the row count behind the last
    std::vector<std::size_t> start;  // where each piece begins in the new pool, and its size behind

    Pieces(std::size_t rows, int rowShift) : shift(rowShift) {
        for (std::size_t j = 0; j < rows; j += std::size_t(1) << shift) first.push_back(j);
        first.push_back(rows);
        start.assign(first.size(), 0);
    }
    std::size_t Count() const { return first.size() - 1; }
    std::size_t Rows(std::size_t k) const { return first[k + 1] - first[k]; }
    std::size_t Bytes(std::size_t k) const { return start[k + 1] - start[k]; }
};

inline void Prefetch(const char* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Copies a text of up to 255 bytes in blocks of 16, which may write up to 15 bytes behind it.
inline void CopyInBlocks(char* to, const char* from, std::size_t length) {
    for (std::size_t i = 0; i < length; i += 16) std::memcpy(to + i, from + i, 16);
}
inline std::size_t InBlocks(std::size_t length) { return (length + 15) & ~std::size_t(15); }
// Copies a text, in whole blocks where the room behind both of its places allows it.
inline void CopyText(char* to, const char* from, std::size_t length, bool blocksFit) {
    if (blocksFit)
        CopyInBlocks(to, from, length);
    else if (length > 0)
        std::memcpy(to, from, length);
}

// Bands of a pool read by several threads, each band by one: the threads take the bands in turn,
// so the bands below the first one not yet read are few behind the threads, and none runs more
// than aheadLimit bands ahead of it (what lies between stays in memory). Below the first unread
// band every text has been read: after each band, release(firstUnread) gives back what lies there.
class BandsReadInTurn {
public:
    BandsReadInTurn(std::size_t bands, std::size_t aheadLimit) : read_(bands, 0), aheadLimit_(aheadLimit) {}

    template <class ReadBand, class Release>
    void Run(std::size_t threads, BulkProgress& progress, const ReadBand& readBand, const Release& release) {
        const std::size_t bands = read_.size();
        ForEachPart(threads, threads, progress, [&](std::size_t, std::size_t, std::size_t) {
            for (std::size_t b; (b = next_.fetch_add(1)) < bands;) {
                // Not too far ahead of a thread that is held up.
                while (b > firstUnread_.load(std::memory_order_relaxed) + aheadLimit_) std::this_thread::yield();
                readBand(b);
                Read(b, release);
            }
        });
    }

private:
    template <class Release>
    void Read(std::size_t b, const Release& release) {
        const std::lock_guard lock(releasing_);
        read_[b] = 1;
        while (unread_ < read_.size() && read_[unread_]) ++unread_;
        firstUnread_.store(unread_, std::memory_order_relaxed);
        release(unread_);
    }

    std::vector<char> read_;
    const std::size_t aheadLimit_;
    std::mutex releasing_;
    std::size_t unread_ = 0;
    std::atomic<std::size_t> firstUnread_{0}, next_{0};
};

// The old pool cut into chunks (read in order, by one thread each), and consecutive chunks into
// bands; both counted from the huge page the pool begins in.
struct ChunkGeometry {
    int chunkShift = 0, bandShift = 0, chunksPerBandShift = 0;
    std::size_t skew = 0, chunks = 0, bands = 0;

    ChunkGeometry(const char* pool, std::size_t poolSize, const PackShape& shape) {
        const auto shiftOf = [](std::size_t bytes) {
            return static_cast<int>(std::bit_width(std::max<std::size_t>(bytes, 1))) - 1;
        };
        // A row as read: (piece << 44 | row in the piece << 28 | offset in its chunk << 8 | length).
        chunkShift = std::clamp(shiftOf(shape.chunkBytes), 0, 20);
        // Bands are no more than 256.
        bandShift = std::max({chunkShift, shiftOf(shape.bandBytes), shiftOf(poolSize / 256) + 1});
        skew = reinterpret_cast<std::uintptr_t>(pool) & ((std::size_t(2) << 20) - 1);
        chunks = ((poolSize + skew) >> chunkShift) + 1;
        bands = ((poolSize + skew) >> bandShift) + 1;
        chunksPerBandShift = bandShift - chunkShift;
    }
    std::size_t ChunkOf(std::uint64_t ref) const { return static_cast<std::size_t>(((ref >> 8) + skew) >> chunkShift); }
    std::size_t ChunkBegins(std::size_t c) const { return std::max(c << chunkShift, skew) - skew; }
    std::size_t BandOf(std::size_t chunk) const { return chunk >> chunksPerBandShift; }
};

// Where the texts go on their way: per (dealer, chunk) its rows, then where they go next in the
// reads; per chunk where its reads begin; per (band, piece) where the band's texts and rows of
// the piece go next, and where its stretch of the piece's bytes ends.
struct ScatterPlan {
    std::size_t dealers = 0;
    std::vector<std::size_t> rowsIn, chunkBegin;
    std::vector<std::size_t> textAt, textEnd, rowAt;
};

// Rows per (dealer, chunk); rows and bytes per (piece, band), and so where each piece begins in
// the new pool; the reads dealt out in chunk order, and the band stretches laid out.
FreshPtr<std::uint64_t> DealReads(const std::uint64_t* refs, Pieces& pieces, const ChunkGeometry& g, ScatterPlan& plan,
                                  BulkProgress& progress) {
    const std::size_t n = pieces.first.back(), pieceCount = pieces.Count(), chunks = g.chunks, bands = g.bands;
    plan.rowsIn.assign(plan.dealers * chunks, 0);
    std::vector<std::size_t> rowsFrom(pieceCount * bands, 0), bytesFrom(pieceCount * bands, 0);
    ForEachPart(plan.dealers, pieceCount, progress, [&](std::size_t u, std::size_t fromPiece, std::size_t toPiece) {
        std::size_t* rows = plan.rowsIn.data() + u * chunks;
        for (std::size_t k = fromPiece; k < toPiece; ++k) {
            std::size_t* pieceRows = rowsFrom.data() + k * bands;
            std::size_t* pieceBytes = bytesFrom.data() + k * bands;
            for (std::size_t j = pieces.first[k]; j < pieces.first[k + 1]; ++j) {
                const std::size_t c = g.ChunkOf(refs[j]);
                ++rows[c];
                ++pieceRows[g.BandOf(c)];
                pieceBytes[g.BandOf(c)] += refs[j] & 0xFF;
            }
        }
    });
    for (std::size_t k = 0; k < pieceCount; ++k) {
        std::size_t bytes = 0;
        for (std::size_t b = 0; b < bands; ++b) bytes += bytesFrom[k * bands + b];
        pieces.start[k + 1] = pieces.start[k] + bytes;
    }
    // The rows of each chunk, dealt out in row order: where each dealer's rows of a chunk go.
    plan.chunkBegin.assign(chunks + 1, 0);
    std::size_t at = 0;
    for (std::size_t c = 0; c < chunks; ++c) {
        plan.chunkBegin[c] = at;
        for (std::size_t u = 0; u < plan.dealers; ++u) at += std::exchange(plan.rowsIn[u * chunks + c], at);
    }
    plan.chunkBegin[chunks] = at;
    FreshPtr<std::uint64_t> reads = FreshArray<std::uint64_t>(n);
    ForEachPart(plan.dealers, pieceCount, progress, [&](std::size_t u, std::size_t fromPiece, std::size_t toPiece) {
        std::size_t* slot = plan.rowsIn.data() + u * chunks;
        for (std::size_t k = fromPiece; k < toPiece; ++k)
            for (std::size_t j = pieces.first[k]; j < pieces.first[k + 1]; ++j) {
                const std::size_t c = g.ChunkOf(refs[j]);
                const std::uint64_t inChunk = (refs[j] >> 8) + g.skew - (std::uint64_t(c) << g.chunkShift);
                reads[slot[c]++] = (std::uint64_t(k) << 44) | (std::uint64_t(j - pieces.first[k]) << 28) |
                                   (inChunk << 8) | (refs[j] & 0xFF);
            }
    });
    plan.rowsIn = {};
    // Where each band's texts and rows go next in each piece, and where its stretch ends.
    plan.textAt.resize(bands * pieceCount);
    plan.textEnd.resize(bands * pieceCount);
    plan.rowAt.resize(bands * pieceCount);
    for (std::size_t k = 0; k < pieceCount; ++k) {
        std::size_t bytes = pieces.start[k], rows = pieces.first[k];
        for (std::size_t b = 0; b < bands; ++b) {
            plan.textAt[b * pieceCount + k] = bytes;
            plan.rowAt[b * pieceCount + k] = rows;
            bytes += bytesFrom[k * bands + b];
            rows += rowsFrom[k * bands + b];
            plan.textEnd[b * pieceCount + k] = bytes;
        }
    }
    return reads;
}

// The old pool read band by band, every text appended to its piece of the new pool (out) and its
// row to the piece's arrivals. Below the first band not yet read every text has been read: the
// pool's pages go, and the reads' too.
void CopyBands(const char* pool, std::size_t poolSize, FreshPtr<std::uint64_t>& reads, const ChunkGeometry& g,
               ScatterPlan& plan, std::size_t pieceCount, char* out, std::uint16_t* arrivals, std::size_t parts,
               BulkProgress& progress) {
    const std::size_t chunks = g.chunks, bands = g.bands;
    const char* released = pool;
    const char* readsReleased = reinterpret_cast<const char*>(reads.get());
    const auto release = [&](std::size_t unread) {
        const std::size_t chunk = std::min(chunks, unread << g.chunksPerBandShift);
        released = ReleaseReadPages(released, pool + std::min(poolSize, g.ChunkBegins(chunk)));
        readsReleased =
            ReleaseReadPages(readsReleased, reinterpret_cast<const char*>(reads.get() + plan.chunkBegin[chunk]));
    };
    const auto readBand = [&](std::size_t b) {
        std::size_t* nextText = plan.textAt.data() + b * pieceCount;
        const std::size_t* endText = plan.textEnd.data() + b * pieceCount;
        std::size_t* nextRow = plan.rowAt.data() + b * pieceCount;
        const std::size_t lastChunk = std::min(chunks, (b + 1) << g.chunksPerBandShift);
        for (std::size_t c = b << g.chunksPerBandShift; c < lastChunk; ++c) {
            const std::size_t chunkAt = (c << g.chunkShift) - g.skew;  // may lie before the pool: no text is there
            // The chunk is read out of order: the next one is asked for meanwhile, in order.
            const char* ahead = pool + std::min(poolSize, g.ChunkBegins(c + 1));
            const char* const aheadEnd = pool + std::min(poolSize, g.ChunkBegins(c + 2));
            for (std::size_t i = plan.chunkBegin[c]; i < plan.chunkBegin[c + 1]; ++i) {
                if (ahead < aheadEnd) {
                    Prefetch(ahead);
                    ahead += 64;
                }
                const std::uint64_t read = reads[i];
                const std::size_t k = static_cast<std::size_t>(read >> 44);
                const std::size_t length = read & 0xFF;
                const std::size_t from = chunkAt + ((read >> 8) & 0xFFFFF);
                std::size_t& at = nextText[k];
                // Whole blocks where they stay inside both the pool and this band's stretch.
                CopyText(out + at, pool + from, length,
                         at + InBlocks(length) <= endText[k] && from + InBlocks(length) <= poolSize);
                at += length;
                arrivals[nextRow[k]++] = static_cast<std::uint16_t>(read >> 28);
            }
            progress.Add(plan.chunkBegin[c + 1] - plan.chunkBegin[c]);
        }
    };
    BandsReadInTurn(bands, 3 * parts + 4).Run(std::min(parts, bands), progress, readBand, release);
}

// Each piece holds its own texts, in the order they arrived: into list order within the cache,
// the references written again.
void OrderPieces(const Pieces& pieces, const std::uint16_t* arrivals, char* out, std::uint64_t* refs,
                 std::size_t dealers, BulkProgress& progress) {
    const std::size_t pieceCount = pieces.Count();
    std::size_t largest = 0, mostRows = 0;
    for (std::size_t k = 0; k < pieceCount; ++k) {
        largest = std::max(largest, pieces.Bytes(k));
        mostRows = std::max(mostRows, pieces.Rows(k));
    }
    ForEachPart(dealers, pieceCount, progress, [&](std::size_t, std::size_t fromPiece, std::size_t toPiece) {
        // Room behind the bytes for reading them in whole blocks.
        std::vector<char> arrived(largest + 16);
        std::vector<std::uint32_t> arrivedAt(mostRows);
        for (std::size_t k = fromPiece; k < toPiece; ++k) {
            const std::size_t begin = pieces.start[k], end = pieces.start[k + 1], first = pieces.first[k];
            if (end > begin) std::memcpy(arrived.data(), out + begin, end - begin);
            std::uint32_t at = 0;
            for (std::size_t a = first; a < pieces.first[k + 1]; ++a) {
                const std::size_t r = arrivals[a];
                arrivedAt[r] = at;
                at += static_cast<std::uint32_t>(refs[first + r] & 0xFF);
            }
            std::size_t to = begin;
            for (std::size_t r = 0; r < pieces.Rows(k); ++r) {
                const std::size_t length = refs[first + r] & 0xFF;
                CopyText(out + to, arrived.data() + arrivedAt[r], length, to + InBlocks(length) <= end);
                refs[first + r] = TextBatch::Pack(to, length);
                to += length;
            }
        }
    });
}

// The copy into list order: the reads dealt out by chunk, the old pool read band by band into
// the pieces of the new one (the pages of the old pool go as soon as every text in them has
// been read), then each piece brought into list order within the cache.
void ScatterTexts(char* pool, std::size_t poolSize, std::uint64_t* refs, TextPool& packed, Pieces& pieces,
                  std::size_t parts, const PackShape& shape, BulkProgress& progress) {
    const std::size_t n = pieces.first.back();
    const ChunkGeometry geometry(pool, poolSize, shape);
    ScatterPlan plan;
    plan.dealers = std::min(parts, pieces.Count());
    FreshPtr<std::uint64_t> reads = DealReads(refs, pieces, geometry, plan, progress);
    packed.resize_unbacked(pieces.start.back());
    FreshPtr<std::uint16_t> arrivals = FreshArray<std::uint16_t>(n);
    CopyBands(pool, poolSize, reads, geometry, plan, pieces.Count(), packed.data(), arrivals.get(), parts, progress);
    reads.reset();
    OrderPieces(pieces, arrivals.get(), packed.data(), refs, plan.dealers, progress);
}

}  // namespace

TextPool PackTexts(TextPool&& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress, std::size_t parts,
                   const PackShape& shape) {
    const std::size_t n = refs.size();
    parts = StepParts(parts, n);
    // Pieces of about the piece size (or of a thousandth of the pool), 256 to 65536 rows each.
    const std::size_t pieceBytes = std::max(shape.pieceBytes, pool.size() / 1024);
    const int rowShift = std::clamp(
        static_cast<int>(
            std::bit_width(pieceBytes / std::max<std::size_t>(pool.size() / std::max<std::size_t>(n, 1), 1))) -
            1,
        8, 16);
    // Small pools are copied at once; pieces are numbered in 20 bits.
    if (pool.size() <= shape.chunkBytes || (n >> rowShift) >= (std::size_t(1) << 20)) {
        TextPool packed = PackTexts(std::as_const(pool), refs, progress, parts);
        pool = TextPool();
        return packed;
    }
    Pieces pieces(n, rowShift);
    TextPool packed;
    ScatterTexts(pool.data(), pool.size(), refs.data(), packed, pieces, parts, shape, progress);
    pool = TextPool();
    packed.PreferHugePages();
    return packed;
}

}  // namespace fylo

namespace fylo {

namespace {

// Texts sampled from the whole list cut it into buckets of consecutive texts in list order: a
// text goes behind every splitter that is not after it, so equal texts share a bucket.
class Splitters {
public:
    Splitters(const char* pool, const std::vector<std::uint64_t>& refs, std::size_t buckets) {
        const std::size_t n = refs.size();
        const std::size_t count = std::min(n, buckets * 8);
        std::vector<KeyedRef> samples(count);
        for (std::size_t j = 0; j < count; ++j) {
            const std::uint64_t ref = refs[(2 * j + 1) * n / (2 * count)];
            samples[j] = {PrefixKey(PooledText(pool, ref)), ref};
        }
        std::sort(samples.begin(), samples.end(), [&](const KeyedRef& a, const KeyedRef& b) {
            if (a.key != b.key) return a.key < b.key;
            return CompareTextNoCase(PooledText(pool, a.ref), PooledText(pool, b.ref)) < 0;
        });
        for (std::size_t k = 1; k < buckets; ++k) {
            const KeyedRef& s = samples[k * count / buckets];
            keys_.push_back(s.key);
            texts_.emplace_back(PooledText(pool, s.ref));
            nextKeys_.push_back(NextKey(texts_.back()));
        }
        // Where the run of splitters with the same key as each ends.
        runEnd_.resize(keys_.size());
        for (std::size_t i = keys_.size(); i-- > 0;)
            runEnd_[i] = i + 1 < keys_.size() && keys_[i + 1] == keys_[i] ? runEnd_[i + 1] : i + 1;
    }
    std::size_t Buckets() const { return keys_.size() + 1; }

    // The bucket of a text with this key.
    std::size_t Of(std::uint64_t key, std::string_view text) const {
        const std::size_t count = keys_.size();
        if (count == 0) return 0;
        // The splitters whose keys are smaller (found without branches), then those with the
        // same key, which the bytes behind it decide: the next eight first.
        const std::uint64_t* base = keys_.data();
        for (std::size_t len = count; len > 1;) {
            const std::size_t half = len / 2;
            base = base[half] < key ? base + half : base;
            len -= half;
        }
        const std::size_t lo = static_cast<std::size_t>(base - keys_.data()) + (*base < key ? 1 : 0);
        if (lo == count || keys_[lo] != key) return lo;
        const std::uint64_t next = NextKey(text);
        std::size_t from = lo, to = runEnd_[lo];
        while (from < to) {
            const std::size_t mid = from + (to - from) / 2;
            const bool before =
                next != nextKeys_[mid] ? next < nextKeys_[mid] : CompareTextNoCase(text, texts_[mid]) < 0;
            if (before)
                to = mid;
            else
                from = mid + 1;
        }
        return from;
    }

private:
    // The eight bytes behind the first eight: among texts with the same key, a smaller one
    // always sorts before.
    static std::uint64_t NextKey(std::string_view text) {
        return PrefixKey(text.size() > 8 ? text.substr(8) : std::string_view());
    }

    std::vector<std::uint64_t> keys_, nextKeys_;
    std::vector<std::string> texts_;
    std::vector<std::size_t> runEnd_;
};

// How the rows of a pool are dealt into buckets: which bucket each text goes to, and band by
// band (bands: runs of consecutive rows, each read by one thread) where each band's rows and
// bytes of each bucket go in the new pool.
struct BucketPlan {
    std::size_t rows = 0, buckets = 0, bandRows = 0, bands = 0;
    // Per (band, bucket): rows and bytes the band gives the bucket, then where they go next;
    // where the band's stretch of the bucket's bytes ends.
    std::vector<std::size_t> rowAt, byteAt, byteEnd;
    // Per bucket: its first row and its first byte in the new pool, and the totals behind.
    std::vector<std::size_t> bucketRow, bucketByte;
    // The texts lie in the pool in their order: the pool's pages can go as they are read.
    bool inOrder = true;

    std::size_t BandFirst(std::size_t b) const { return std::min(rows, b * bandRows); }
};

// While the texts are dealt, each reference carries its text's bucket in its top bits (there
// are no more than 2048 buckets, and a pool that sorts this way is smaller than 2^45 bytes), so
// that no array of buckets is held beside the references.
constexpr int BucketShift = 53;
constexpr std::size_t MaxBucketedPool = std::size_t(1) << (BucketShift - 8);
inline std::uint64_t WithoutBucket(std::uint64_t ref) { return ref & ((std::uint64_t(1) << BucketShift) - 1); }
inline std::size_t BucketOfRef(std::uint64_t ref) { return static_cast<std::size_t>(ref >> BucketShift); }
void DropBuckets(std::vector<std::uint64_t>& refs) {
    for (std::uint64_t& ref : refs) ref = WithoutBucket(ref);
}

// Each text's bucket (into its reference), and the rows and bytes each band gives each bucket.
void CountBuckets(const char* pool, std::vector<std::uint64_t>& refs, const Splitters& splitters, BucketPlan& plan,
                  std::size_t parts, BulkProgress& progress) {
    const std::size_t B = plan.buckets, bands = plan.bands;
    plan.rowAt.assign(bands * B, 0);
    plan.byteAt.assign(bands * B, 0);
    std::vector<char> bandInOrder(bands, 1);
    ForEachPart(std::min(parts, bands), bands, progress, [&](std::size_t, std::size_t fromBand, std::size_t toBand) {
        for (std::size_t b = fromBand; b < toBand; ++b) {
            std::size_t* rows = plan.rowAt.data() + b * B;
            std::size_t* bytes = plan.byteAt.data() + b * B;
            std::uint64_t lastOffset = 0;
            bool inOrder = true;
            for (std::size_t i = plan.BandFirst(b); i < plan.BandFirst(b + 1); ++i) {
                const std::uint64_t ref = refs[i];
                const std::string_view t = PooledText(pool, ref);
                const std::size_t k = splitters.Of(PrefixKey(t), t);
                refs[i] = ref | (std::uint64_t(k) << BucketShift);
                ++rows[k];
                bytes[k] += ref & 0xFF;
                inOrder = inOrder && (ref >> 8) >= lastOffset;
                lastOffset = ref >> 8;
            }
            bandInOrder[b] = inOrder;
            progress.Add(plan.BandFirst(b + 1) - plan.BandFirst(b));
        }
    });
    plan.inOrder = std::all_of(bandInOrder.begin(), bandInOrder.end(), [](char c) { return c != 0; });
    for (std::size_t b = 1; b < bands && plan.inOrder; ++b)
        plan.inOrder =
            (WithoutBucket(refs[plan.BandFirst(b)]) >> 8) >= (WithoutBucket(refs[plan.BandFirst(b) - 1]) >> 8);
}

// Bucket by bucket, band by band: where each band's rows and bytes of each bucket begin.
void LayOutBuckets(BucketPlan& plan) {
    const std::size_t B = plan.buckets, bands = plan.bands;
    plan.bucketRow.assign(B + 1, 0);
    plan.bucketByte.assign(B + 1, 0);
    plan.byteEnd.resize(bands * B);
    std::size_t row = 0, byte = 0;
    for (std::size_t k = 0; k < B; ++k) {
        plan.bucketRow[k] = row;
        plan.bucketByte[k] = byte;
        for (std::size_t b = 0; b < bands; ++b) {
            row += std::exchange(plan.rowAt[b * B + k], row);
            byte += std::exchange(plan.byteAt[b * B + k], byte);
            plan.byteEnd[b * B + k] = byte;
        }
    }
    plan.bucketRow[B] = row;
    plan.bucketByte[B] = byte;
}

// The texts dealt into their buckets' bytes of the new pool (out), in the order they come, and
// their lengths noted in the bucket's rows (dealt): a bucket's rows and its bytes are laid out
// in the same order, band by band, so each text lies right behind the one in the row before and
// a byte a row says where. The pool's pages, the references and the buckets read go behind the
// threads: the references are written again, from the first to the last, once the buckets are
// sorted.
void DealTexts(const char* pool, std::size_t poolBytes, std::vector<std::uint64_t>& refs, BucketPlan& plan, char* out,
               std::uint8_t* dealt, std::size_t parts, BulkProgress& progress) {
    const std::size_t B = plan.buckets, bands = plan.bands;
    const char* released = pool;
    const char* refsReleased = reinterpret_cast<const char*>(refs.data());
    const auto release = [&](std::size_t unread) {
        if (unread == bands) return;
        const std::size_t row = plan.BandFirst(unread);
        if (plan.inOrder) released = ReleaseReadPages(released, pool + (WithoutBucket(refs[row]) >> 8));
        refsReleased = ReleaseReadPages(refsReleased, reinterpret_cast<const char*>(refs.data() + row));
    };
    const auto dealBand = [&](std::size_t b) {
        std::size_t* rows = plan.rowAt.data() + b * B;
        std::size_t* bytes = plan.byteAt.data() + b * B;
        const std::size_t* ends = plan.byteEnd.data() + b * B;
        for (std::size_t i = plan.BandFirst(b); i < plan.BandFirst(b + 1); ++i) {
            const std::uint64_t ref = WithoutBucket(refs[i]);
            const std::size_t k = BucketOfRef(refs[i]), length = ref & 0xFF, from = ref >> 8;
            std::size_t& at = bytes[k];
            // Whole blocks where they stay inside both the pool and this band's stretch.
            CopyText(out + at, pool + from, length,
                     at + InBlocks(length) <= ends[k] && from + InBlocks(length) <= poolBytes);
            dealt[rows[k]++] = static_cast<std::uint8_t>(length);
            at += length;
        }
        progress.Add(plan.BandFirst(b + 1) - plan.BandFirst(b));
    };
    // Bands read ahead of the slowest hold both copies of their bytes: no more than 16 MiB.
    const std::size_t aheadLimit =
        std::clamp<std::size_t>((std::size_t(16) << 20) / std::max<std::size_t>(poolBytes / bands, 1), 4, parts + 4);
    BandsReadInTurn(bands, aheadLimit).Run(std::min(parts, bands), progress, dealBand, release);
}

// Each bucket sorted alone, within the cache, and its bytes put into list order; the references
// written again. The threads take the buckets in list order, so that the places dealt to the
// buckets sorted by all of them can go while the references are written: the two are not held
// whole at once.
void SortBuckets(const BucketPlan& plan, char* out, FreshPtr<std::uint8_t>& dealt, std::vector<std::uint64_t>& refs,
                 std::size_t parts, BulkProgress& progress) {
    const std::size_t B = plan.buckets;
    std::mutex sorting;
    std::vector<char> bucketSorted(B, 0);
    std::size_t unsorted = 0;
    const char* dealtReleased = reinterpret_cast<const char*>(dealt.get());
    const auto sortedBucket = [&](std::size_t k) {
        const std::lock_guard lock(sorting);
        bucketSorted[k] = 1;
        while (unsorted < B && bucketSorted[unsorted]) ++unsorted;
        dealtReleased =
            ReleaseReadPages(dealtReleased, reinterpret_cast<const char*>(dealt.get() + plan.bucketRow[unsorted]));
    };
    std::atomic<std::size_t> nextBucket{0};
    ForEachPart(std::min(parts, B), std::min(parts, B), progress, [&](std::size_t, std::size_t, std::size_t) {
        std::vector<KeyedRef> keyed, room;
        std::vector<char> arrived;
        for (std::size_t k; (k = nextBucket.fetch_add(1)) < B;) {
            const std::size_t first = plan.bucketRow[k], rows = plan.bucketRow[k + 1] - first;
            const std::size_t begin = plan.bucketByte[k], end = plan.bucketByte[k + 1];
            // The bucket's bytes aside (with room behind for reading them in whole blocks), its
            // texts keyed there and sorted.
            if (arrived.size() < end - begin + 16) arrived.resize(end - begin + 16);
            if (end > begin) std::memcpy(arrived.data(), out + begin, end - begin);
            if (keyed.size() < rows) {
                keyed.resize(rows);
                room.resize(rows);
            }
            std::size_t offset = 0;
            for (std::size_t j = 0; j < rows; ++j) {
                const std::size_t length = dealt[first + j];
                const std::uint64_t ref = TextBatch::Pack(offset, length);
                keyed[j] = {PrefixKey(PooledText(arrived.data(), ref)), ref};
                offset += length;
            }
            SortPart(arrived.data(), keyed.data(), room.data(), rows, progress);
            std::size_t to = begin;
            for (std::size_t j = 0; j < rows; ++j) {
                const std::uint64_t ref = keyed[j].ref;
                const std::size_t length = ref & 0xFF;
                const char* from = arrived.data() + (ref >> 8);
                CopyText(out + to, from, length, to + InBlocks(length) <= end);
                refs[first + j] = TextBatch::Pack(to, length);
                to += length;
            }
            sortedBucket(k);
        }
    });
}

}  // namespace

TextPool SortAndPackTexts(TextPool&& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress, std::size_t parts,
                          const SortShape& shape) {
    const std::size_t n = refs.size();
    parts = StepParts(parts, n);
    const std::size_t poolBytes = pool.size();
    if (n < 1024 || poolBytes >= MaxBucketedPool) {
        SortTextRefs(pool, refs, progress, parts);
        return PackTexts(std::move(pool), refs, progress, parts);
    }
    // Buckets of about the bucket size (a few for each thread at least, no more than 2048);
    // bands of about the band size, no more than 128.
    const std::size_t buckets =
        std::clamp<std::size_t>(std::max(poolBytes / std::max<std::size_t>(shape.bucketBytes, 1), 4 * parts), 1,
                                std::min<std::size_t>(2048, n / 16));
    const Splitters splitters(pool.data(), refs, buckets);
    BucketPlan plan;
    plan.rows = n;
    plan.buckets = splitters.Buckets();
    plan.bandRows =
        std::max<std::size_t>({shape.bandBytes * n / std::max<std::size_t>(poolBytes, 1), (n + 127) / 128, 64});
    plan.bands = (n + plan.bandRows - 1) / plan.bandRows;

    CountBuckets(pool.data(), refs, splitters, plan, parts, progress);
    TextPool packed;
    FreshPtr<std::uint8_t> dealt;
    try {
        LayOutBuckets(plan);
        packed.resize_unbacked(plan.bucketByte[plan.buckets]);
        dealt = UnbackedArray<std::uint8_t>(n);
    } catch (...) {
        DropBuckets(refs);  // no room: the references as they came
        throw;
    }
    DealTexts(pool.data(), poolBytes, refs, plan, packed.data(), dealt.get(), parts, progress);
    plan.rowAt = {};
    plan.byteAt = {};
    plan.byteEnd = {};
    pool = TextPool();
    SortBuckets(plan, packed.data(), dealt, refs, parts, progress);
    dealt.reset();
    packed.PreferHugePages();
    return packed;
}

}  // namespace fylo
