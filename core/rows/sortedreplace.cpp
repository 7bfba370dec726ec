// Sorted text list: texts taken out and others put in with one ordered pass over the list, for
// the bulk steps of Undo and Redo, whose rows come in list order.
#include <string_view>
#include <unordered_map>

#include "core/rows/memhint.h"
#include "core/rows/sortedlist.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// Above this many pairs of a run of equal texts and the texts taken out of it, they are matched
// through a table instead of pair by pair.
constexpr std::size_t PairsMatchedOneByOne = 1024;

}  // namespace

void SortedTextList::ReplaceInOrder(std::size_t outCount, const TextAt& out, std::size_t inCount, const TextAt& in) {
    const std::size_t held = refs_.size();
    // What can fail comes first, while the list is as it was.
    std::size_t inBytes = 0;
    for (std::size_t k = 0; k < inCount; ++k) inBytes += std::min(in(k).size(), MaxTextLength);
    std::vector<std::uint64_t> refs;
    refs.reserve(held + inCount);
    AdviseHugePages(refs.data(), refs.capacity() * sizeof(std::uint64_t));
    std::vector<std::uint64_t> inRefs;
    inRefs.reserve(inCount);
    pool_.reserve(pool_.size() + inBytes);
    std::vector<bool> used;
    std::unordered_map<std::string_view, std::size_t> counts;

    // The texts that stay, in order: a run of list texts equal to each other (ASCII case
    // ignored) loses, for each text taken out of it, the first one with the same bytes.
    std::size_t removedBytes = 0;
    const auto takeOut = [&](std::size_t k) { removedBytes += refs_[k] & 0xFF; };
    for (std::size_t i = 0, j = 0; i < held;) {
        const std::string_view t = View(refs_[i]);
        int c = 1;
        while (j < outCount && (c = CompareTextNoCase(out(j), t)) < 0) ++j;
        if (j == outCount || c > 0) {
            refs.push_back(refs_[i++]);
            continue;
        }
        if (out(j) == t) {
            // The first text left to take out has these bytes: it takes this one (the rest of
            // a run of equal texts is matched with the texts left).
            takeOut(i++);
            ++j;
            continue;
        }
        std::size_t iEnd = i + 1, jEnd = j + 1;
        while (iEnd < held && CompareTextNoCase(View(refs_[iEnd]), t) == 0) ++iEnd;
        while (jEnd < outCount && CompareTextNoCase(out(jEnd), t) == 0) ++jEnd;
        if ((iEnd - i) * (jEnd - j) <= PairsMatchedOneByOne) {
            used.assign(jEnd - j, false);
            for (std::size_t k = i; k < iEnd; ++k) {
                const std::string_view text = View(refs_[k]);
                std::size_t q = j;
                while (q < jEnd && (used[q - j] || out(q) != text)) ++q;
                if (q < jEnd) {
                    used[q - j] = true;
                    takeOut(k);
                } else {
                    refs.push_back(refs_[k]);
                }
            }
        } else {
            counts.clear();
            for (std::size_t q = j; q < jEnd; ++q) ++counts[out(q)];
            for (std::size_t k = i; k < iEnd; ++k) {
                const auto it = counts.find(View(refs_[k]));
                if (it != counts.end() && it->second > 0) {
                    --it->second;
                    takeOut(k);
                } else {
                    refs.push_back(refs_[k]);
                }
            }
        }
        i = iEnd;
        j = jEnd;
    }

    // The new texts behind the list's bytes, then merged in from the back: a new text goes
    // behind the texts that stay and are equal to it.
    for (std::size_t k = 0; k < inCount; ++k) {
        const std::string_view text = in(k).substr(0, MaxTextLength);
        inRefs.push_back(TextBatch::Pack(pool_.size(), text.size()));
        pool_.append(text);
    }
    std::size_t kept = refs.size(), added = inCount;
    refs.resize(kept + added);
    for (std::size_t w = kept + added; added > 0; --w) {
        if (kept > 0 && CompareTextNoCase(View(refs[kept - 1]), View(inRefs[added - 1])) > 0)
            refs[w - 1] = refs[--kept];
        else
            refs[w - 1] = inRefs[--added];
    }
    refs_.swap(refs);
    garbage_ += removedBytes;
    if (dropDuplicates_) DropRepeats();
    CompactIfWasteful();
}

}  // namespace fylo
