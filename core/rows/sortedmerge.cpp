// Sorted text list: many texts that come in order already put in with one pass over the list,
// in two steps so that a caller can tell others what will change before it changes.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"

namespace fylo {

char* SortedTextList::RoomBehind(std::size_t bytes) {
    pool_.reserve_lazily(pool_.size() + bytes);
    return pool_.data() + pool_.size();
}

SortedTextList::Merge SortedTextList::MergeInOrder(TextBatch batch, bool inRoomBehind, std::size_t parts) const {
    assert(!inRoomBehind || batch.pool_.empty());
    Merge m;
    m.list_ = inRoomBehind ? &pool_ : nullptr;
    m.listBytes_ = pool_.size();
    m.refsBefore_ = refs_.size();
    const std::size_t held = refs_.size(), count = batch.Count();
    // The new texts' bytes, which go behind the list's when the merge is taken.
    if (inRoomBehind) {
        for (const std::uint64_t ref : batch.refs_)
            m.newBytes_ = std::max(m.newBytes_, static_cast<std::size_t>(ref >> 8) + (ref & 0xFF));
        assert(m.listBytes_ + m.newBytes_ <= pool_.capacity());
    } else {
        m.newBytes_ = batch.pool_.size();
    }
    const char* texts = inRoomBehind ? pool_.data() + pool_.size() : batch.pool_.data();
    const auto text = [&](std::size_t j) { return PooledText(texts, batch.refs_[j]); };

    // The texts of the batch from j up to jEnd against the list's from i up to iEnd, where every
    // list text before i sorts before batch[j] and every one from iEnd on after batch[jEnd - 1]:
    // the merged references go to `to`, the batch indexes of the texts that go in to `takenTo`.
    struct Written {
        std::size_t refs = 0, taken = 0, first = 0;
    };
    const auto mergePart = [&](std::size_t i, std::size_t iEnd, std::size_t j, std::size_t jEnd, std::uint64_t* to,
                               std::uint32_t* takenTo) {
        Written w;
        for (; j < jEnd; ++j) {
            PrefetchText(texts, batch.refs_, j + PrefetchAhead);
            const std::string_view t = text(j);
            assert(j == 0 || CompareTextNoCase(text(j - 1), t) < 0);
            int c = 1;
            while (i < iEnd) {
                PrefetchText(pool_, refs_, i + PrefetchAhead);
                c = CompareTextNoCase(View(refs_[i]), t);
                if (c >= 0) break;
                to[w.refs++] = refs_[i++];
            }
            if (i < iEnd && c == 0) continue;  // held already
            if (w.taken == 0) w.first = w.refs;
            takenTo[w.taken++] = static_cast<std::uint32_t>(j);
            const std::uint64_t ref = batch.refs_[j];
            to[w.refs++] = TextBatch::Pack(m.listBytes_ + static_cast<std::size_t>(ref >> 8), ref & 0xFF);
        }
        if (iEnd > i) std::memcpy(to + w.refs, refs_.data() + i, (iEnd - i) * sizeof(std::uint64_t));
        w.refs += iEnd - i;
        return w;
    };

    m.refs_.reserve(held + count);
    AdviseHugePages(m.refs_.data(), m.refs_.capacity() * sizeof(std::uint64_t));
    m.refs_.resize(held + count);
    m.taken_.resize(count);
    if (parts == 0) parts = PartsFor(held + count, std::size_t(1) << 17);
    parts = std::min(parts, std::max<std::size_t>(count, 1));
    if (parts == 1) {
        const Written w = mergePart(0, held, 0, count, m.refs_.data(), m.taken_.data());
        m.refs_.resize(w.refs);
        m.taken_.resize(w.taken);
        m.first_ = w.first;
        m.batch_ = std::move(batch);
        return m;
    }
    // Cut at batch texts spread evenly, and at the first list text not before each of them; each
    // part is merged on a thread of its own into the room it would take if all its texts went
    // in, and the parts are then moved together.
    std::vector<std::size_t> jAt(parts + 1), iAt(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) {
        jAt[p] = count * p / parts;
        iAt[p] = p == 0 ? 0 : p == parts ? held : LowerBound(text(jAt[p]));
    }
    std::vector<Written> written(parts);
    {
        PartsInBackground threads;
        threads.Start(parts, [&](std::size_t p) {
            written[p] = mergePart(iAt[p], iAt[p + 1], jAt[p], jAt[p + 1], m.refs_.data() + iAt[p] + jAt[p],
                                   m.taken_.data() + jAt[p]);
        });
        threads.Wait();
    }
    std::size_t refsAt = 0, takenAt = 0;
    bool any = false;
    for (std::size_t p = 0; p < parts; ++p) {
        const Written& w = written[p];
        if (!any && w.taken > 0) {
            any = true;
            m.first_ = refsAt + w.first;
        }
        if (refsAt != iAt[p] + jAt[p])
            std::memmove(m.refs_.data() + refsAt, m.refs_.data() + iAt[p] + jAt[p], w.refs * sizeof(std::uint64_t));
        if (takenAt != jAt[p])
            std::memmove(m.taken_.data() + takenAt, m.taken_.data() + jAt[p], w.taken * sizeof(std::uint32_t));
        refsAt += w.refs;
        takenAt += w.taken;
    }
    m.refs_.resize(refsAt);
    m.taken_.resize(takenAt);
    m.batch_ = std::move(batch);
    return m;
}

namespace {

// Appends the given texts one after another, copying those that lie next to each other in one go.
void AppendInRuns(TextPool& to, const char* base, const std::vector<std::uint64_t>& refs,
                  const std::vector<std::uint32_t>& which) {
    std::size_t runBegin = 0, runEnd = 0;
    for (const std::uint32_t k : which) {
        const std::size_t offset = static_cast<std::size_t>(refs[k] >> 8), length = refs[k] & 0xFF;
        if (offset != runEnd) {
            to.append(std::string_view(base + runBegin, runEnd - runBegin));
            runBegin = offset;
        }
        runEnd = offset + length;
    }
    to.append(std::string_view(base + runBegin, runEnd - runBegin));
}

// True when each of the given texts lies no earlier than the ones before it (a pool in batch
// order), so that CloseUp can move them together where they are.
bool InPoolOrder(const std::vector<std::uint64_t>& refs, const std::vector<std::uint32_t>& which) {
    std::size_t at = 0;
    for (const std::uint32_t k : which) {
        const std::size_t offset = static_cast<std::size_t>(refs[k] >> 8);
        if (offset < at) return false;
        at = offset + (refs[k] & 0xFF);
    }
    return true;
}

// Moves the given texts of a pool together at its start, in the given order (see InPoolOrder).
void CloseUp(TextPool& pool, const std::vector<std::uint64_t>& refs, const std::vector<std::uint32_t>& which) {
    std::size_t at = 0;
    for (const std::uint32_t k : which) {
        const std::size_t offset = static_cast<std::size_t>(refs[k] >> 8), length = refs[k] & 0xFF;
        if (offset != at) std::memmove(pool.data() + at, pool.data() + offset, length);
        at += length;
    }
    pool.resize(at);
}

}  // namespace

void SortedTextList::TakeMerge(Merge merge, TextPool* taken, std::vector<std::uint32_t>* ends) {
    if (merge.taken_.empty()) return;
    assert(merge.listBytes_ == pool_.size() && merge.refsBefore_ == refs_.size());
    // What can fail comes first, while the list is as it was: the ends, the room behind the
    // list's bytes and the room for the texts handed back.
    std::vector<std::uint32_t> ownEnds;
    std::vector<std::uint32_t>& end = ends ? *ends : ownEnds;
    end.clear();
    end.reserve(merge.Count());
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < merge.Count(); ++k)
        end.push_back(static_cast<std::uint32_t>(bytes += merge.Text(k).size()));
    TextPool& batchPool = merge.batch_.pool_;
    const std::vector<std::uint64_t>& batchRefs = merge.batch_.refs_;
    const bool inRoom = merge.list_ != nullptr;
    const std::size_t listBytes = pool_.size();
    pool_.reserve(listBytes + merge.newBytes_);
    // The texts handed back: the batch's own bytes closed up where they lie, else a copy (into
    // the room of the batch's pool when its texts lie behind the list).
    const bool closeUp = taken && !inRoom && InPoolOrder(batchRefs, merge.taken_);
    TextPool copy;
    if (inRoom) copy.swap(batchPool);
    if (taken && !closeUp) copy.reserve(bytes);

    // From here on nothing fails. The new bytes go behind the list's, where the merged
    // references expect them (the list's own stay where they are); what the list drops of
    // them is counted as garbage.
    if (inRoom)
        pool_.resize_for_overwrite(listBytes + merge.newBytes_);
    else
        pool_.append(batchPool);
    garbage_ += merge.newBytes_ - bytes;
    refs_.swap(merge.refs_);
    if (taken) {
        if (closeUp) {
            CloseUp(batchPool, batchRefs, merge.taken_);
            *taken = std::move(batchPool);
        } else {
            AppendInRuns(copy, merge.Texts(), batchRefs, merge.taken_);
            // Room reused from elsewhere may be far larger than the texts (most of a scan's
            // rows held already): the rest goes back.
            copy.shrink_to_fit();
            *taken = std::move(copy);
        }
    }
    CompactIfWasteful();
}

}  // namespace fylo
