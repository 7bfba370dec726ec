// The sorted text list behind the main list, the scratch list and the group table: one order
// for all (CompareTextNoCase of whole texts, equal texts in the order they were added), and a
// flag that keeps or drops a text equal to one already held. Texts live in one byte pool, so a
// million rows cost little more than their bytes and load with a single sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/textpool.h"
#include "core/rows/textsort.h"

namespace fylo {

// The text that a packed reference (offset << 8 | length) names in bytes from base on.
inline std::string_view PooledText(const char* base, std::uint64_t ref) {
    return std::string_view(base + (ref >> 8), static_cast<std::size_t>(ref & 0xFF));
}
inline std::string_view PooledText(const TextPool& pool, std::uint64_t ref) { return PooledText(pool.data(), ref); }

// Asks for the bytes of the text a reference names some rows before they are read: walking a
// list in list order reads its pool out of order, and this hides most of the waiting.
inline constexpr std::size_t PrefetchAhead = 16;
inline void PrefetchText(const char* base, const std::vector<std::uint64_t>& refs, std::size_t i) {
#if defined(__GNUC__)
    if (i < refs.size()) {
        const char* p = base + (refs[i] >> 8);
        __builtin_prefetch(p);
        __builtin_prefetch(p + (refs[i] & 0xFF));
    }
#else
    (void)base;
    (void)refs;
    (void)i;
#endif
}
inline void PrefetchText(const TextPool& pool, const std::vector<std::uint64_t>& refs, std::size_t i) {
    PrefetchText(pool.data(), refs, i);
}

// Texts in the order they were read, before sorting: a pool of bytes and (offset, length)
// pairs into it. The line-file reader fills one without copying the file's bytes.
class TextBatch {
public:
    TextBatch() = default;
    explicit TextBatch(TextPool pool) : pool_(std::move(pool)) {}

    // A text that lies inside the pool already.
    void AddRef(std::size_t offset, std::size_t length) { refs_.push_back(Pack(offset, length)); }
    // A text copied in (cut to 255 bytes).
    void Add(std::string_view text);
    void Reserve(std::size_t count) {
        refs_.reserve(count);
        AdviseHugePages(refs_.data(), refs_.capacity() * sizeof(std::uint64_t));
    }

    // Makes the references count long and returns them, for the caller to set every one.
    std::uint64_t* ResizeRefs(std::size_t count) {
        refs_.reserve(count);
        AdviseHugePages(refs_.data(), count * sizeof(std::uint64_t));
        refs_.resize(count);
        return refs_.data();
    }

    std::size_t Count() const { return refs_.size(); }
    std::string_view operator[](std::size_t i) const { return View(refs_[i]); }
    const char* PoolData() const { return pool_.data(); }
    // The bytes, for rewriting texts where they lie (each text has bytes of its own).
    char* PoolData() { return pool_.data(); }
    // Huge pages again for a pool made unbacked (TextPool::resize_unbacked), once it is written.
    void PreferHugePages() { pool_.PreferHugePages(); }
    // The references, for reordering or dropping texts in place (Shrink drops those behind).
    std::uint64_t* Refs() { return refs_.data(); }
    void Shrink(std::size_t count) { refs_.resize(std::min(count, refs_.size())); }
    // Puts the references to the same texts in another order in place of the batch's.
    void ReplaceRefs(std::vector<std::uint64_t>&& refs) { refs_ = std::move(refs); }

    // Replaces each text by what rewrite(text, scratch) returns (a view into the scratch or the
    // text, cut to 255 bytes): in place when it is no longer than the text, else appended to the
    // pool. A large batch is cut into parts that run on threads at once, each part with a Scratch
    // of its own; the texts appended come in the order of the texts all the same.
    template <class Scratch, class Rewrite>
    void RewriteEach(const Rewrite& rewrite) {
        const std::size_t n = refs_.size();
        const std::size_t parts = BulkParts(n);
        // Per part, the texts that grew (their references point into these until the end).
        std::vector<std::string> grown(parts);
        std::vector<std::vector<std::size_t>> grownAt(parts);
        BulkProgress progress;
        progress.total = n;
        ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
            Scratch scratch;
            for (std::size_t i = from; i < to; ++i) {
                if (i + PrefetchAhead < to) PrefetchText(pool_, refs_, i + PrefetchAhead);
                std::uint64_t& ref = refs_[i];
                const std::string_view now = View(ref);
                std::string_view next = rewrite(now, scratch);
                next = next.substr(0, std::min<std::size_t>(next.size(), 255));
                std::size_t off = static_cast<std::size_t>(ref >> 8);
                if (next.size() > now.size()) {
                    off = grown[p].size();
                    grown[p].append(next);
                    grownAt[p].push_back(i);
                } else if (!next.empty()) {
                    std::memmove(pool_.data() + off, next.data(), next.size());
                }
                ref = Pack(off, next.size());
            }
            progress.Add(to - from);
        });
        for (std::size_t p = 0; p < parts; ++p) {
            const std::uint64_t base = static_cast<std::uint64_t>(pool_.size()) << 8;
            pool_.append(grown[p]);
            for (const std::size_t i : grownAt[p]) refs_[i] += base;
        }
    }
    // The texts of the batches one after the other, in the batches' order (copied by parts on
    // threads at once).
    static TextBatch Concatenate(std::vector<TextBatch> batches);

    // Brings the texts into the order of their first bytes (at most four, ASCII case ignored, a
    // missing byte before any other), keeping the order of texts that agree in them: one stable
    // counting pass, where a text's leading bytes are a key such as the group of a row. Returns
    // for each text, in the order before, its place in the new order: Gather with it brings the
    // texts back.
    std::vector<std::uint32_t> OrderByLeadingBytes(std::size_t count);
    // Reorders the texts: the i-th becomes the one that was at places[i] (one place per text).
    void Gather(const std::vector<std::uint32_t>& places);

    static std::uint64_t Pack(std::size_t offset, std::size_t length) {
        return (static_cast<std::uint64_t>(offset) << 8) | static_cast<std::uint64_t>(length & 0xFF);
    }

private:
    friend class SortedTextList;
    std::string_view View(std::uint64_t ref) const { return PooledText(pool_, ref); }
    TextPool pool_;
    std::vector<std::uint64_t> refs_;
};

class SortedTextList {
public:
    enum class Duplicates { Keep, Drop };

    explicit SortedTextList(Duplicates duplicates) : dropDuplicates_(duplicates == Duplicates::Drop) {}

    std::size_t Count() const { return refs_.size(); }
    bool Empty() const { return refs_.empty(); }
    std::string_view operator[](std::size_t i) const { return View(refs_[i]); }
    void Prefetch(std::size_t i) const { PrefetchText(pool_, refs_, i); }
    std::string Get(std::size_t i) const { return std::string(View(refs_[i])); }

    // Inserts the text (cut to 255 bytes) at its sorted place, behind the texts equal to it.
    // Returns its index, or -1 when the list drops duplicates and holds an equal text.
    long Add(std::string_view text);
    void Delete(std::size_t index);
    void Clear();

    // Replaces the contents with the batch's texts, as if each had been added in batch order.
    // The batch's pool becomes the list's, so nothing is copied. A batch in order is taken as it
    // stands, one made of a few ordered runs is merged, any other sorted once. Returns true when
    // the batch was in order (its texts keep their places).
    bool Assign(TextBatch batch);
    // Assign for a batch whose texts are in list order already, as the caller knows (rows
    // rebuilt from a list in the other order, each group's rows kept as they were): nothing is
    // checked, copied or dropped.
    void AssignInOrder(TextBatch batch);
    // Empties the list and hands its texts over, in list order, without copying them.
    TextBatch Release();
    // The batch's texts in the order Assign would hold them (equal ones kept), their bytes left
    // where they lie: for a batch that is reordered once more before it goes into a list.
    static TextBatch Sorted(TextBatch batch);

    // A batch of texts in list order merged with the list in one pass over both, ready to be
    // put in place with TakeMerge: the texts that go in, where the first of them goes, and the
    // list's new order. A text equal (ASCII case ignored) to one the list holds stays out.
    class Merge {
    public:
        std::size_t Count() const { return taken_.size(); }
        // The k-th text that goes in, in batch order, and the list index of the first.
        std::string_view Text(std::size_t k) const { return PooledText(Texts(), batch_.refs_[taken_[k]]); }
        std::size_t FirstPlace() const { return first_; }

    private:
        friend class SortedTextList;
        // Where the batch's references count from: its own pool, or the room behind the list's.
        const char* Texts() const { return list_ ? list_->data() + listBytes_ : batch_.pool_.data(); }
        TextBatch batch_;
        const TextPool* list_ = nullptr;    // the list's pool, for a batch in the room behind it
        std::vector<std::uint32_t> taken_;  // batch indexes of the texts that go in
        std::vector<std::uint64_t> refs_;   // the list's references after the merge
        std::size_t first_ = 0, listBytes_ = 0, newBytes_ = 0, refsBefore_ = 0;
    };
    // Room for this many bytes behind the list's own, for the caller to write texts into
    // (returned: where the room begins; its pages come as they are written, so that threads
    // that write parts of it take theirs at once): the list does not change, only its room grows. A batch
    // that holds no bytes of its own, its references counted from the start of that room, goes
    // in with MergeInOrder(batch, true), and its texts are not copied again; the room its pool
    // has takes the texts TakeMerge hands back. Anything else that adds to the list before the
    // merge is taken takes the room back.
    char* RoomBehind(std::size_t bytes);
    // The batch must be in list order with no two texts equal, which is not checked (a scan
    // sorts its rows while it reads the disk). The list does not change. inRoomBehind: the
    // batch's texts lie in the room behind the list (see RoomBehind).
    // Long lists are cut into parts merged on threads of their own (parts = 0: as many as
    // the size is worth).
    Merge MergeInOrder(TextBatch batch, bool inRoomBehind = false, std::size_t parts = 0) const;
    // Puts a merge in place; the list must not have changed since MergeInOrder made it. The
    // list's bytes stay where they are and the new ones go behind them. When it fails (memory),
    // the list stays as it was. Given taken and ends, it hands back the texts that went in, one
    // after another in batch order, and where each ends (as the undo history keeps rows), in
    // bytes it no longer needs where it can.
    void TakeMerge(Merge merge, TextPool* taken = nullptr, std::vector<std::uint32_t>* ends = nullptr);
    // Takes texts out and puts others in with one pass over the list, as Assign would hold the
    // list's texts less those taken out, followed by those put in: each text taken out takes
    // with it the first text of the list with the same bytes that is still there (if any), and
    // each text put in (cut to 255 bytes) goes behind the texts equal to it. Both come by index
    // in list order, which is not checked: the texts taken out sorted, those put in sorted
    // keeping the order of equal ones. When it fails (memory), the list stays as it was.
    using TextAt = std::function<std::string_view(std::size_t)>;
    void ReplaceInOrder(std::size_t outCount, const TextAt& out, std::size_t inCount, const TextAt& in);
    // Removes each text equal to the one before it (ASCII case ignored): the first stays.
    void DropRepeats();

    // Index of the first text equal to the given one (ASCII case ignored), or -1.
    long IndexOf(std::string_view text) const;
    // First index whose text does not sort before the given one.
    std::size_t LowerBound(std::string_view text) const;
    // First index whose text sorts after the given one.
    std::size_t UpperBound(std::string_view text) const;

    // All texts in order, copied out (for small lists such as the group table).
    std::vector<std::string> ToVector() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator(const SortedTextList* list, std::size_t i) : list_(list), i_(i) {}
        std::string_view operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            auto t = *this;
            ++i_;
            return t;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const SortedTextList* list_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, refs_.size()}; }

private:
    std::string_view View(std::uint64_t ref) const { return PooledText(pool_, ref); }
    void CompactIfWasteful();
    // Counts the pool bytes no text references (after a bulk assignment), compacting when wasteful.
    void CountGarbage();
    void Repack();
    // Sorts the references; false when they were in order already.
    static bool SortRefs(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress);
    enum class Runs { InOrder, Merged, TooMany };
    static Runs MergeRuns(const TextPool& pool, std::vector<std::uint64_t>& refs, BulkProgress& progress);

    bool dropDuplicates_;
    TextPool pool_;
    std::vector<std::uint64_t> refs_;
    std::size_t garbage_ = 0;  // pool bytes no longer referenced
};

}  // namespace fylo
