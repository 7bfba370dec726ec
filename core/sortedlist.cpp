// Sorted text list: binary-search insertion for single texts, one stable sort for bulk loads.
#include "core/sortedlist.h"

#include <algorithm>
#include <cstring>

#include "core/memhint.h"
#include "core/text.h"

namespace fylo {

namespace {

// The first eight bytes, upper-cased, as a big-endian number (missing bytes count as 0):
// comparing two prefixes orders most pairs of texts with one integer comparison; equal prefixes
// fall back to the texts. The eight bytes are upper-cased at once: a byte changes only when it
// is an ASCII letter from 'a' to 'z'.
std::uint64_t PrefixKey(std::string_view t) {
    unsigned char bytes[8] = {};
    if (!t.empty()) std::memcpy(bytes, t.data(), std::min<std::size_t>(t.size(), 8));
    std::uint64_t k = 0;
    for (int i = 0; i < 8; ++i) k = (k << 8) | bytes[i];
    constexpr std::uint64_t Ones = 0x0101010101010101ull, High = 0x8080808080808080ull;
    const std::uint64_t low7 = k & ~High;
    const std::uint64_t aboveZ = low7 + Ones * (0x7F - 'z');   // high bit: low 7 bits above 'z'
    const std::uint64_t fromA = low7 + Ones * (0x80 - 'a');    // high bit: low 7 bits from 'a'
    const std::uint64_t lower = (fromA ^ aboveZ) & ~k & High;  // ASCII bytes from 'a' to 'z'
    return k - (lower >> 2);                                   // 0x80 >> 2 == 'a' - 'A'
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
    if (garbage_ < 65536 || garbage_ * 2 < pool_.size()) return;
    std::string pool;
    pool.reserve(pool_.size() - garbage_);
    for (auto& ref : refs_) {
        const std::string_view t = View(ref);
        const std::size_t off = pool.size();
        pool.append(t);
        ref = TextBatch::Pack(off, t.size());
    }
    pool_ = std::move(pool);
    garbage_ = 0;
}

void SortedTextList::Assign(TextBatch batch) {
    // Sorted by the prefix keys first (stable radix sort), then each run of equal keys by the
    // whole texts (stable): the order of one stable sort by CompareTextNoCase, since a smaller
    // key always means a smaller text. Then the texts are copied into a new pool in list order,
    // dropping duplicates on the way, so that walking the list later reads memory in sequence.
    pool_ = std::move(batch.pool_);
    std::vector<KeyedRef> items;
    items.reserve(batch.refs_.size());
    AdviseHugePages(items.data(), items.capacity() * sizeof(KeyedRef));
    std::size_t used = 0;
    for (const std::uint64_t ref : batch.refs_) {
        items.push_back({PrefixKey(View(ref)), ref});
        used += ref & 0xFF;
    }
    batch.refs_.clear();
    batch.refs_.shrink_to_fit();
    RadixSortByKey(items);
    const auto byText = [this](const KeyedRef& a, const KeyedRef& b) {
        return CompareTextNoCase(View(a.ref), View(b.ref)) < 0;
    };
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].key == items[i].key) ++j;
        if (j - i > 1)
            std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i),
                             items.begin() + static_cast<std::ptrdiff_t>(j), byText);
        i = j;
    }
    refs_.clear();
    refs_.shrink_to_fit();
    refs_.reserve(items.size());
    AdviseHugePages(refs_.data(), refs_.capacity() * sizeof(std::uint64_t));
    for (const KeyedRef& it : items) refs_.push_back(it.ref);
    items.clear();
    items.shrink_to_fit();

    std::string pool;
    pool.reserve(used);
    AdviseHugePages(pool.data(), pool.capacity());
    std::size_t kept = 0;
    constexpr std::size_t Ahead = 16;  // rows read ahead of the copy, to hide memory latency
    for (std::size_t i = 0; i < refs_.size(); ++i) {
#if defined(__GNUC__)
        if (i + Ahead < refs_.size()) __builtin_prefetch(pool_.data() + (refs_[i + Ahead] >> 8));
#endif
        const std::string_view text = View(refs_[i]);
        if (dropDuplicates_ && kept > 0) {
            if (CompareTextNoCase(PooledText(pool, refs_[kept - 1]), text) == 0) continue;
        }
        const std::size_t off = pool.size();
        pool.append(text);
        refs_[kept++] = TextBatch::Pack(off, text.size());
    }
    refs_.resize(kept);
    pool_ = std::move(pool);
    garbage_ = 0;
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
