// Sorted text list: many texts that come in order already put in with one pass over the list,
// in two steps so that a caller can tell others what will change before it changes.
#include <cassert>
#include <cstring>

#include "core/memhint.h"
#include "core/sortedlist.h"
#include "core/text.h"

namespace fylo {

std::string SortedTextList::PoolWithRoom(std::size_t room) const {
    std::string pool;
    pool.reserve(pool_.size() + room);
    AdviseHugePages(pool.data(), pool.capacity());
    pool.append(pool_);
    return pool;
}

SortedTextList::Merge SortedTextList::MergeInOrder(TextBatch batch, bool poolBeginsWithList) const {
    assert(!poolBeginsWithList ||
           (batch.pool_.size() >= pool_.size() && batch.pool_.compare(0, pool_.size(), pool_) == 0));
    Merge m;
    m.behindList_ = poolBeginsWithList;
    m.newBase_ = poolBeginsWithList ? 0 : pool_.size();
    m.listBytes_ = pool_.size();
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
        m.refs_.push_back(TextBatch::Pack(m.newBase_ + static_cast<std::size_t>(ref >> 8), ref & 0xFF));
    }
    m.refs_.insert(m.refs_.end(), refs_.begin() + static_cast<std::ptrdiff_t>(i), refs_.end());
    m.batch_ = std::move(batch);
    return m;
}

namespace {

// Moves the given texts of a pool together at its start, in the given order, when each lies no
// earlier than the ones before it (a pool in batch order); false, with nothing moved, otherwise.
bool CloseUpInPlace(std::string& pool, const std::vector<std::uint64_t>& refs,
                    const std::vector<std::uint32_t>& which) {
    std::size_t at = 0;
    for (const std::uint32_t k : which) {
        const std::size_t offset = static_cast<std::size_t>(refs[k] >> 8);
        if (offset < at) return false;
        at = offset + (refs[k] & 0xFF);
    }
    at = 0;
    for (const std::uint32_t k : which) {
        const std::size_t offset = static_cast<std::size_t>(refs[k] >> 8), length = refs[k] & 0xFF;
        if (offset != at) std::memmove(pool.data() + at, pool.data() + offset, length);
        at += length;
    }
    pool.resize(at);
    return true;
}

}  // namespace

void SortedTextList::TakeMerge(Merge merge, std::string* taken, std::vector<std::uint32_t>* ends) {
    if (merge.taken_.empty()) return;
    assert(merge.listBytes_ == pool_.size() && merge.refsBefore_ == refs_.size());
    // What can fail comes first, while the list is as it was.
    std::vector<std::uint32_t> ownEnds;
    std::vector<std::uint32_t>& end = ends ? *ends : ownEnds;
    end.clear();
    end.reserve(merge.Count());
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < merge.Count(); ++k)
        end.push_back(static_cast<std::uint32_t>(bytes += merge.Text(k).size()));
    std::string& batchPool = merge.batch_.pool_;
    const std::vector<std::uint64_t>& batchRefs = merge.batch_.refs_;

    if (merge.behindList_) {
        // The batch's pool holds the list's bytes and the new texts behind them: it becomes the
        // list's. The list's old bytes are no longer needed, and their room takes the texts that
        // went in for the caller.
        if (taken) pool_.reserve(bytes);
        const std::size_t room = batchPool.size() - pool_.size();
        std::string old = std::move(pool_);
        pool_ = std::move(batchPool);
        garbage_ += room - bytes;
        refs_.swap(merge.refs_);
        if (taken) {
            old.clear();
            for (const std::uint32_t k : merge.taken_) old.append(PooledText(pool_, batchRefs[k]));
            *taken = std::move(old);
        }
        CompactIfWasteful();
        return;
    }
    std::string pool;
    pool.reserve(pool_.size() + batchPool.size());
    pool.append(pool_);
    pool.append(batchPool);
    // The batch's bytes behind the list's own, where the merged references expect them; what the
    // list drops of them is counted as garbage.
    pool_.swap(pool);
    garbage_ += batchPool.size() - bytes;
    refs_.swap(merge.refs_);
    CompactIfWasteful();
    if (!taken) return;
    if (CloseUpInPlace(batchPool, batchRefs, merge.taken_)) {
        *taken = std::move(batchPool);
    } else {
        taken->clear();
        taken->reserve(bytes);
        for (const std::uint32_t k : merge.taken_) taken->append(PooledText(batchPool, batchRefs[k]));
    }
}

}  // namespace fylo
