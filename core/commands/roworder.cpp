// Sorting fixed-width rows by their upper-cased bytes (or by their bytes as they are). Each row is keyed by eight of
// its bytes at a time: rows that agree in those eight are keyed again by the next eight, so a row is read once per
// eight bytes it shares with another, not once per comparison (names such as IMG_0001234 or "02 - Track ..." share long
// beginnings). Several threads share the job as a sample sort: a sample of rows cuts the order into as many ranges,
// each row is dealt into its range, and each range is sorted on its own.
#include "core/commands/roworder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

struct Keyed {
    std::uint64_t key;  // eight bytes of the row, upper-cased, as a big-endian number
    std::uint32_t row;
};

// The eight bytes at the offset, upper-cased unless the order is by bytes, as a big-endian number
// (missing bytes count as 0).
template <bool ByBytes>
std::uint64_t KeyAt(std::string_view row, std::size_t offset) {
    unsigned char bytes[8] = {};
    if (offset < row.size()) std::memcpy(bytes, row.data() + offset, std::min<std::size_t>(row.size() - offset, 8));
    std::uint64_t v;
    std::memcpy(&v, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    if constexpr (ByBytes)
        return v;
    else
        return UpperEightBytes(v);
}

// The items agree in their first `offset` bytes and carry the key of the eight bytes behind.
template <bool ByBytes>
void SortFrom(const FixedRows& rows, Keyed* first, Keyed* last, std::size_t offset) {
    const std::size_t width = rows.Width();
    while (last - first > 1) {
        const bool allEqual = std::all_of(first + 1, last, [first](const Keyed& k) { return k.key == first->key; });
        if (!allEqual) break;
        // A beginning they all share: on to the next eight bytes without sorting.
        offset += 8;
        if (offset >= width) return;
        for (Keyed* k = first; k != last; ++k) k->key = KeyAt<ByBytes>(rows[k->row], offset);
    }
    if (last - first < 2) return;
    std::sort(first, last, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    const std::size_t next = offset + 8;
    if (next >= width) return;
    for (Keyed* i = first; i != last;) {
        Keyed* j = i + 1;
        while (j != last && j->key == i->key) ++j;
        if (j - i > 1) {
            for (Keyed* k = i; k != j; ++k) k->key = KeyAt<ByBytes>(rows[k->row], next);
            SortFrom<ByBytes>(rows, i, j, next);
        }
        i = j;
    }
}

// The first and one-past-last index of a part of n.
std::size_t PartBegin(std::size_t n, std::size_t parts, std::size_t p) { return n * p / parts; }

template <bool ByBytes>
std::vector<std::uint32_t> OrderOf(const FixedRows& rows, std::size_t parts) {
    const std::size_t n = rows.Count();
    std::vector<std::uint32_t> order;
    if (n == 0) return order;
    constexpr std::size_t MaxParts = 64, SamplesPerPart = 64;
    if (parts == 0) parts = PartsFor(n, std::size_t(1) << 16);
    parts = std::clamp<std::size_t>(parts, 1, std::min(MaxParts, std::max<std::size_t>(n / SamplesPerPart, 1)));
    const auto keyed = [&rows](std::size_t i) {
        return Keyed{KeyAt<ByBytes>(rows[i], 0), static_cast<std::uint32_t>(i)};
    };

    if (parts == 1) {
        std::vector<Keyed> items;
        items.reserve(n);
        AdviseHugePages(items.data(), n * sizeof(Keyed));
        for (std::size_t i = 0; i < n; ++i) items.push_back(keyed(i));
        SortFrom<ByBytes>(rows, items.data(), items.data() + n, 0);
        order.reserve(n);
        for (const Keyed& k : items) order.push_back(k.row);
        return order;
    }

    // Rows spread evenly over the list, sorted, cut the order into ranges of about equal size.
    const auto less = [&rows](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        if constexpr (ByBytes)
            return rows[a.row] < rows[b.row];
        else
            return CompareTextNoCase(rows[a.row], rows[b.row]) < 0;
    };
    std::vector<Keyed> sample;
    const std::size_t samples = parts * SamplesPerPart;
    for (std::size_t s = 0; s < samples; ++s) sample.push_back(keyed((2 * s + 1) * n / (2 * samples)));
    std::sort(sample.begin(), sample.end(), less);
    std::vector<Keyed> cuts;  // range b holds the rows from cuts[b - 1] up to before cuts[b]
    for (std::size_t b = 1; b < parts; ++b) cuts.push_back(sample[b * samples / parts]);

    // Each part finds the ranges of its rows and counts them; the counts give every part its
    // place in every range, so the rows are dealt out without locks (and keyed again as they
    // are, which costs less than holding their keys twice).
    std::vector<std::uint8_t> rangeOf(n);
    std::vector<std::size_t> counts(parts * parts);  // [part * parts + range]
    RunParts(parts, [&](std::size_t p) {
        std::size_t* count = counts.data() + p * parts;
        for (std::size_t i = PartBegin(n, parts, p); i < PartBegin(n, parts, p + 1); ++i) {
            const auto r =
                static_cast<std::size_t>(std::upper_bound(cuts.begin(), cuts.end(), keyed(i), less) - cuts.begin());
            rangeOf[i] = static_cast<std::uint8_t>(r);
            ++count[r];
        }
    });
    std::vector<std::size_t> rangeBegin(parts + 1), at(parts * parts);
    std::size_t sum = 0;
    for (std::size_t r = 0; r < parts; ++r) {
        rangeBegin[r] = sum;
        for (std::size_t p = 0; p < parts; ++p) {
            at[p * parts + r] = sum;
            sum += counts[p * parts + r];
        }
    }
    rangeBegin[parts] = sum;
    std::vector<Keyed> dealt;
    dealt.reserve(n);
    AdviseHugePages(dealt.data(), n * sizeof(Keyed));
    dealt.resize(n);
    RunParts(parts, [&](std::size_t p) {
        std::size_t* next = at.data() + p * parts;
        for (std::size_t i = PartBegin(n, parts, p); i < PartBegin(n, parts, p + 1); ++i)
            dealt[next[rangeOf[i]]++] = keyed(i);
    });
    rangeOf = {};

    order.resize(n);
    RunParts(parts, [&](std::size_t r) {
        Keyed* first = dealt.data() + rangeBegin[r];
        Keyed* last = dealt.data() + rangeBegin[r + 1];
        SortFrom<ByBytes>(rows, first, last, 0);
        for (std::size_t i = rangeBegin[r]; i < rangeBegin[r + 1]; ++i) order[i] = dealt[i].row;
    });
    return order;
}

}  // namespace

std::vector<std::uint32_t> ListOrderOf(const FixedRows& rows, std::size_t parts) { return OrderOf<false>(rows, parts); }

std::vector<std::uint32_t> ByteOrderOf(const FixedRows& rows, std::size_t parts) { return OrderOf<true>(rows, parts); }

}  // namespace fylo
