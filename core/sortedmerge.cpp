// Sorted text list: many texts that come in order already put in with one pass over the list,
// in two steps so that a caller can tell others what will change before it changes.
#include <cassert>
#include <cstring>

#include "core/memhint.h"
#include "core/sortedlist.h"
#include "core/text.h"

namespace fylo {

SortedTextList::Merge SortedTextList::MergeInOrder(TextBatch batch) const {
    Merge m;
    m.poolBase_ = pool_.size();
    m.refsBefore_ = refs_.size();
    const std::size_t held = refs_.size(), count = batch.Count();
    m.refs_.reserve(held + count);
    AdviseHugePages(m.refs_.data(), m.refs_.capacity() * sizeof(std::uint64_t));
    m.taken_.reserve(count);
    std::size_t i = 0;
    for (std::size_t j = 0; j < count; ++j) {
        PrefetchText(batch.pool_, batch.refs_, j + PrefetchAhead);
        const std::string_view text = batch[j];
        assert(j == 0 || CompareTextNoCase(batch[j - 1], text) < 0);
        int c = 1;
        while (i < held) {
            PrefetchText(pool_, refs_, i + PrefetchAhead);
            c = CompareTextNoCase(View(refs_[i]), text);
            if (c >= 0) break;
            m.refs_.push_back(refs_[i++]);
        }
        if (i < held && c == 0) continue;  // held already
        if (m.taken_.empty()) m.first_ = m.refs_.size();
        m.taken_.push_back(static_cast<std::uint32_t>(j));
        const std::uint64_t ref = batch.refs_[j];
        m.refs_.push_back(TextBatch::Pack(m.poolBase_ + static_cast<std::size_t>(ref >> 8), ref & 0xFF));
    }
    m.refs_.insert(m.refs_.end(), refs_.begin() + static_cast<std::ptrdiff_t>(i), refs_.end());
    m.batch_ = std::move(batch);
    return m;
}

void SortedTextList::TakeMerge(Merge merge, std::string* taken, std::vector<std::uint32_t>* ends) {
    if (merge.taken_.empty()) return;
    assert(merge.poolBase_ == pool_.size() && merge.refsBefore_ == refs_.size());
    // What can fail comes first, while the list is as it was.
    std::vector<std::uint32_t> ownEnds;
    std::vector<std::uint32_t>& end = ends ? *ends : ownEnds;
    end.clear();
    end.reserve(merge.Count());
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < merge.Count(); ++k)
        end.push_back(static_cast<std::uint32_t>(bytes += merge.Text(k).size()));
    std::string pool;
    pool.reserve(pool_.size() + merge.batch_.pool_.size());
    pool.append(pool_);
    pool.append(merge.batch_.pool_);
    // The batch's bytes behind the list's own, where the merged references expect them; what the
    // list drops of them is counted as garbage.
    pool_.swap(pool);
    garbage_ += merge.batch_.pool_.size() - bytes;
    refs_.swap(merge.refs_);
    CompactIfWasteful();
    if (!taken) return;
    // The texts that went in moved together inside the batch's bytes; that works when each lies
    // no earlier than the texts before it, as in a batch whose bytes are in batch order.
    std::string& from = merge.batch_.pool_;
    std::size_t at = 0;
    bool inPlace = true;
    for (std::size_t k = 0; k < merge.Count() && inPlace; ++k) {
        const std::uint64_t ref = merge.batch_.refs_[merge.taken_[k]];
        const std::size_t offset = static_cast<std::size_t>(ref >> 8), length = ref & 0xFF;
        inPlace = offset >= at;
        at = offset + length;
    }
    if (inPlace) {
        at = 0;
        for (std::size_t k = 0; k < merge.Count(); ++k) {
            const std::string_view text = merge.Text(k);
            if (text.data() != from.data() + at) std::memmove(from.data() + at, text.data(), text.size());
            at += text.size();
        }
        from.resize(at);
        *taken = std::move(from);
    } else {
        taken->clear();
        taken->reserve(bytes);
        for (std::size_t k = 0; k < merge.Count(); ++k) taken->append(merge.Text(k));
    }
}

}  // namespace fylo
