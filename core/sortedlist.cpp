// Sorted text list: binary-search insertion for single texts, one stable sort for bulk loads.
#include "core/sortedlist.h"

#include <algorithm>

#include "core/text.h"

namespace fylo {

namespace {

// The first eight bytes, upper-cased, as a big-endian number: comparing two prefixes orders
// most pairs of texts with one integer comparison; equal prefixes fall back to the texts.
std::uint64_t PrefixKey(std::string_view t) {
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char c = i < t.size() ? static_cast<unsigned char>(UpperChar(t[i])) : 0;
        k = (k << 8) | c;
    }
    return k;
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
    struct Item {
        std::uint64_t key;
        std::uint64_t ref;
    };
    pool_ = std::move(batch.pool_);
    std::vector<Item> items;
    items.reserve(batch.refs_.size());
    std::size_t used = 0;
    for (const std::uint64_t ref : batch.refs_) {
        items.push_back({PrefixKey(View(ref)), ref});
        used += ref & 0xFF;
    }
    batch.refs_.clear();
    batch.refs_.shrink_to_fit();
    std::stable_sort(items.begin(), items.end(), [this](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        return CompareTextNoCase(View(a.ref), View(b.ref)) < 0;
    });
    refs_.clear();
    refs_.reserve(items.size());
    for (const Item& it : items) {
        if (dropDuplicates_ && !refs_.empty() && CompareTextNoCase(View(refs_.back()), View(it.ref)) == 0) {
            used -= it.ref & 0xFF;
            continue;
        }
        refs_.push_back(it.ref);
    }
    garbage_ = pool_.size() - used;
    CompactIfWasteful();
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
        if (CompareTextNoCase((*this)[mid], text) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

std::size_t SortedTextList::UpperBound(std::string_view text) const {
    std::size_t lo = 0, hi = refs_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (CompareTextNoCase((*this)[mid], text) <= 0) lo = mid + 1;
        else hi = mid;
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
