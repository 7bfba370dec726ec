// Order switches and conversions by passes over the rows (see viewrows.h).
#include "core/catalog/viewrows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "core/rows/text.h"
#include "core/rows/textsort.h"

namespace fylo {

namespace {

// The most groups (leading bytes of rows in group order) one pass keeps apart.
constexpr std::size_t MaxGroupKeys = 4096;

// The leading bytes of a text as OrderByLeadingBytes orders them: at most four, upper-cased,
// as a big-endian number in which missing bytes count as 0.
std::uint32_t LeadingKey(std::string_view text, std::size_t count) {
    std::uint32_t key = 0;
    for (std::size_t b = 0; b < 4; ++b)
        key = (key << 8) | (b < count && b < text.size() ? static_cast<unsigned char>(UpperChar(text[b])) : 0u);
    return key;
}

// LeadingKey of a row in file-name order that holds its whole layout, once rotated into group
// order: the group, then the byte in front of it.
std::uint32_t RotatedLeadingKey(std::string_view row, const ColumnLayout& c, std::size_t count) {
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    if constexpr (std::endian::native == std::endian::little) {
        if (c.GroupWidth == 3 && count == 4) {
            // The separating byte and the group read at once, upper-cased at once.
            std::uint32_t bytes;
            std::memcpy(&bytes, row.data() + nameBlock, 4);
            bytes = static_cast<std::uint32_t>(UpperEightBytes(bytes));
            return __builtin_bswap32(bytes >> 8) | (bytes & 0xFF);
        }
    }
    char lead[4];
    const std::size_t n = std::min<std::size_t>(count, 4);
    for (std::size_t b = 0; b < n; ++b)
        lead[b] = b < c.GroupWidth    ? row[nameBlock + 1 + b]
                  : b == c.GroupWidth ? row[nameBlock]
                                      : row[b - c.GroupWidth - 1];
    return LeadingKey(std::string_view(lead, n), count);
}

// The keys one part of the rows meets, numbered as they come: a small open-addressed table.
class KeyNumbers {
public:
    static constexpr std::uint16_t Full = 0xFFFF;
    // The number of the key, or Full when the table holds MaxGroupKeys other keys already.
    std::uint16_t Of(std::uint32_t key) {
        std::size_t slot = (key * 0x9E3779B1u) >> (32 - SlotBits);
        for (;; slot = (slot + 1) & (Slots - 1)) {
            if (number_[slot] == Full) {
                if (keys_.size() == MaxGroupKeys) return Full;
                key_[slot] = key;
                number_[slot] = static_cast<std::uint16_t>(keys_.size());
                keys_.push_back(key);
                return number_[slot];
            }
            if (key_[slot] == key) return number_[slot];
        }
    }
    // The keys by their numbers.
    const std::vector<std::uint32_t>& Keys() const { return keys_; }

private:
    static constexpr std::size_t SlotBits = 13;
    static constexpr std::size_t Slots = std::size_t(1) << SlotBits;
    static_assert(Slots >= 2 * MaxGroupKeys && MaxGroupKeys < Full);
    std::vector<std::uint32_t> key_ = std::vector<std::uint32_t>(Slots);
    std::vector<std::uint16_t> number_ = std::vector<std::uint16_t>(Slots, Full);
    std::vector<std::uint32_t> keys_;
};

// A vector of count zeros on huge pages where the system has them (see AdviseHugePages): an
// array of a few bytes a row is written all over at once, which on small pages costs a fault
// and a TLB miss for nearly every row.
template <class T>
std::vector<T> ZerosOnHugePages(std::size_t count) {
    std::vector<T> zeros;
    zeros.reserve(count);
    AdviseHugePages(zeros.data(), count * sizeof(T));
    zeros.resize(count);
    return zeros;
}

// A pool of the given size whose bytes the caller writes. Its room stays where it is when the
// pool moves into a batch.
TextPool PoolOfSize(std::size_t bytes) {
    TextPool pool;
    pool.reserve(bytes);
    pool.resize_for_overwrite(bytes);
    return pool;
}

void PrefetchRow(std::string_view row) {
#if defined(__GNUC__)
    __builtin_prefetch(row.data());
    __builtin_prefetch(row.data() + row.size());
#else
    (void)row;
#endif
}

// Rotates a row that holds its whole layout where it lies: the block behind the separating
// byte, that byte, the block in front; the bytes behind the layout stay where they are.
template <std::size_t Front, std::size_t Back>
void RotateHeldRow(char* row) {
    char head[Front + 1 + Back];
    std::memcpy(head, row, sizeof head);
    std::memcpy(row, head + Front + 1, Back);
    row[Back] = head[Front];
    std::memcpy(row + Back + 1, head, Front);
}

// Runs work(rotate), rotate(row) rotating a row that holds its whole layout where it lies (as
// RotateFullRow does), with the widths of the blocks fixed where they are those of a kind.
template <class Work>
void WithRotationInPlace(const ColumnLayout& c, bool toGroupOrder, const Work& work) {
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    const auto fixed = [&]<std::size_t NameBlock, std::size_t Group>() {
        if (toGroupOrder)
            work([](char* row) { RotateHeldRow<NameBlock, Group>(row); });
        else
            work([](char* row) { RotateHeldRow<Group, NameBlock>(row); });
    };
    constexpr ColumnLayout Long = ColumnsOf(ckLong, false), Dos = ColumnsOf(ckDos, false);
    static_assert(Long.GroupWidth == 3 && Dos.GroupWidth == 3);
    if (c.GroupWidth == 3 && nameBlock == FullRowLength(Long) - 4)
        fixed.template operator()<FullRowLength(Long) - 4, 3>();
    else if (c.GroupWidth == 3 && nameBlock == FullRowLength(Dos) - 4)
        fixed.template operator()<FullRowLength(Dos) - 4, 3>();
    else
        work([&](char* row) {
            char rotated[256];
            const std::size_t full = FullRowLength(c);
            RotateFullRow(rotated, std::string_view(row, full), c, toGroupOrder);
            std::memcpy(row, rotated, full);
        });
}

}  // namespace

namespace {

// What the first pass over the rows finds, for each part of them (the rows one thread reads):
// each row's key numbered within the part, how many rows and bytes of each key the part holds,
// and how its rows lie in the pool.
struct GroupOrderPart {
    KeyNumbers numbers;
    std::vector<std::size_t> rows, bytes;  // by the part's key number; then where they go next
    std::vector<std::uint32_t> group;      // the group of each key number
    bool full = true;
    bool inPoolOrder = true;  // its texts lie one behind the other in the pool
    bool packed = true;       // and each begins where the one before ends
    std::size_t firstByte = 0;
};

// The rows on their way into group order: the parts, each row's key number and length in group
// order, and per (group, part) where the part's rows and bytes of the group begin.
struct GroupOrderPlan {
    std::size_t n = 0, parts = 0, full = 0, count = 0;
    std::vector<GroupOrderPart> part;
    std::vector<std::uint16_t> number;
    std::vector<std::uint8_t> length;
    std::vector<std::size_t> rowsAt, bytesAt;
    std::size_t byteSum = 0;
    BulkProgress progress;

    bool All(bool GroupOrderPart::*flag) const {
        return std::all_of(part.begin(), part.end(), [flag](const GroupOrderPart& p) { return p.*flag; });
    }
    // Where part p's rows of each key go first.
    void StartPart(std::size_t p) {
        GroupOrderPart& my = part[p];
        for (std::size_t k = 0; k < my.group.size(); ++k) {
            my.rows[k] = rowsAt[my.group[k] * parts + p];
            my.bytes[k] = bytesAt[my.group[k] * parts + p];
        }
    }
};

// First pass: each row's key (numbered by its part) and length in group order, and how many
// rows and bytes of each key each part holds. False when a part meets more keys than it can
// number.
bool KeyEachRow(const TextBatch& names, const ColumnLayout& cols, GroupOrderPlan& plan) {
    std::atomic<bool> tooMany{false};
    ForEachPart(plan.parts, plan.n, plan.progress.done, plan.progress.total,
                [&](std::size_t p, std::size_t from, std::size_t to) {
                    GroupOrderPart& my = plan.part[p];
                    RowBuffer out;
                    for (std::size_t i = from; i < to; ++i) {
                        if (i + PrefetchAhead < to) PrefetchRow(names[i + PrefetchAhead]);
                        const std::string_view row = names[i];
                        if (i > from && row.data() != names[i - 1].data() + names[i - 1].size()) {
                            my.packed = false;
                            if (row.data() < names[i - 1].data() + names[i - 1].size()) my.inPoolOrder = false;
                        }
                        if (i == from) my.firstByte = static_cast<std::size_t>(row.data() - names.PoolData());
                        std::uint32_t key = 0;
                        std::size_t size = row.size();
                        if (size >= plan.full) {
                            key = RotatedLeadingKey(row, cols, plan.count);
                        } else {
                            my.full = false;
                            const std::string_view rotated = RotateRow(out.Clear(), row, cols, true);
                            key = LeadingKey(rotated, plan.count);
                            size = rotated.size();
                        }
                        const std::uint16_t k = my.numbers.Of(key);
                        if (k == KeyNumbers::Full) {
                            tooMany = true;
                            return;
                        }
                        if (k == my.rows.size()) {
                            my.rows.push_back(0);
                            my.bytes.push_back(0);
                        }
                        ++my.rows[k];
                        my.bytes[k] += size;
                        plan.number[i] = k;
                        plan.length[i] = static_cast<std::uint8_t>(size);
                    }
                    plan.progress.Add(to - from);
                });
    return !tooMany;
}

// The groups in key order; each part's rows of a group go behind those of the parts before it,
// which keeps every group's rows in the order they came. False when there are too many groups.
bool NumberGroups(GroupOrderPlan& plan) {
    std::vector<std::uint32_t> keys;
    for (const GroupOrderPart& p : plan.part) keys.insert(keys.end(), p.numbers.Keys().begin(), p.numbers.Keys().end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.size() > MaxGroupKeys) return false;
    const std::size_t groups = keys.size(), parts = plan.parts;
    plan.rowsAt.assign(groups * parts, 0);
    plan.bytesAt.assign(groups * parts, 0);
    for (std::size_t p = 0; p < parts; ++p) {
        GroupOrderPart& my = plan.part[p];
        for (const std::uint32_t key : my.numbers.Keys())
            my.group.push_back(
                static_cast<std::uint32_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin()));
        for (std::size_t k = 0; k < my.group.size(); ++k) {
            plan.rowsAt[my.group[k] * parts + p] = my.rows[k];
            plan.bytesAt[my.group[k] * parts + p] = my.bytes[k];
        }
    }
    std::size_t rowSum = 0, byteSum = 0;
    for (std::size_t s = 0; s < groups * parts; ++s) {
        rowSum += std::exchange(plan.rowsAt[s], rowSum);
        byteSum += std::exchange(plan.bytesAt[s], byteSum);
    }
    plan.byteSum = byteSum;
    return true;
}

// Every row keeps its length when rotated: each is rotated where it lies, and only the
// references are put in group order, so no second copy of the rows is made. Where the rows of
// each part lie one right behind the other, their references follow from their lengths: the old
// ones go before the new ones take room.
void RotateInPlace(TextBatch& names, const ColumnLayout& cols, GroupOrderPlan& plan, GroupOrderRows& result) {
    const std::size_t n = plan.n;
    const bool packed = plan.All(&GroupOrderPart::packed);
    if (packed) names.ReplaceRefs({});
    std::vector<std::uint64_t> placed = ZerosOnHugePages<std::uint64_t>(n);
    result.wayBack = ZerosOnHugePages<std::uint32_t>(n);
    std::uint32_t* wayBack = result.wayBack.data();
    const std::uint64_t* refs = names.Refs();
    char* bytes = names.PoolData();
    WithRotationInPlace(cols, true, [&](const auto& rotate) {
        ForEachPart(plan.parts, n, plan.progress.done, plan.progress.total,
                    [&](std::size_t p, std::size_t from, std::size_t to) {
                        GroupOrderPart& my = plan.part[p];
                        plan.StartPart(p);
                        std::size_t offset = my.firstByte;
                        for (std::size_t i = from; i < to; ++i) {
                            const std::uint64_t ref = packed ? TextBatch::Pack(offset, plan.length[i]) : refs[i];
                            offset += plan.length[i];
                            rotate(bytes + (ref >> 8));
                            const std::size_t at = my.rows[plan.number[i]]++;
                            placed[at] = ref;
                            wayBack[i] = static_cast<std::uint32_t>(at);
                        }
                        plan.progress.Add(to - from);
                    });
    });
    names.ReplaceRefs(std::move(placed));
    result.rows = std::move(names);
    names = TextBatch();
}

// Second pass: each row rotated into its place in a new pool. Rows that are consumed and lie in
// pool order give their bytes back as the parts pass them, so the old rows and the new do not
// take room together.
void RotateIntoNewPool(const TextBatch& names, const ColumnLayout& cols, bool consume, GroupOrderPlan& plan,
                       GroupOrderRows& result) {
    const std::size_t n = plan.n, parts = plan.parts;
    bool release = consume && plan.All(&GroupOrderPart::inPoolOrder);
    for (std::size_t p = 1; p < parts && release; ++p) {
        const std::size_t first = n * p / parts;
        if (first > 0 && first < n && names[first].data() < names[first - 1].data() + names[first - 1].size())
            release = false;
    }
    // Where the old bytes go as they are read, the new ones take their room as they are written.
    TextPool pool;
    if (release)
        pool.resize_unbacked(plan.byteSum);
    else
        pool = PoolOfSize(plan.byteSum);
    char* bytes = pool.data();
    result.rows = TextBatch(std::move(pool));
    std::uint64_t* refs = result.rows.ResizeRefs(n);
    result.wayBack = ZerosOnHugePages<std::uint32_t>(n);
    std::uint32_t* wayBack = result.wayBack.data();
    ForEachPart(parts, n, plan.progress.done, plan.progress.total,
                [&](std::size_t p, std::size_t from, std::size_t to) {
                    GroupOrderPart& my = plan.part[p];
                    plan.StartPart(p);
                    RowBuffer out;
                    const char* readTo = from < to ? names[from].data() : nullptr;
                    for (std::size_t i = from; i < to; ++i) {
                        if (i + PrefetchAhead < to) PrefetchRow(names[i + PrefetchAhead]);
                        const std::string_view row = names[i];
                        if (release && (i - from) % 4096 == 4095) readTo = ReleaseReadPages(readTo, row.data());
                        const std::uint16_t k = plan.number[i];
                        const std::size_t at = my.rows[k]++;
                        const std::size_t offset = my.bytes[k];
                        const std::size_t size = plan.length[i];
                        my.bytes[k] += size;
                        if (row.size() >= plan.full)
                            RotateFullRow(bytes + offset, row, cols, true);
                        else if (size > 0)
                            std::memcpy(bytes + offset, RotateRow(out.Clear(), row, cols, true).data(), size);
                        refs[at] = TextBatch::Pack(offset, size);
                        wayBack[i] = static_cast<std::uint32_t>(at);
                    }
                    plan.progress.Add(to - from);
                });
    if (release) result.rows.PreferHugePages();
}

}  // namespace

std::optional<GroupOrderRows> ToGroupOrder(TextBatch& names, const ColumnLayout& cols, bool consume) {
    GroupOrderPlan plan;
    plan.n = names.Count();
    plan.parts = BulkParts(plan.n);
    plan.full = FullRowLength(cols);
    plan.count = std::min<std::size_t>(cols.GroupWidth + 1u, 4);
    plan.part.resize(plan.parts);
    plan.number = ZerosOnHugePages<std::uint16_t>(plan.n);
    plan.length = ZerosOnHugePages<std::uint8_t>(plan.n);
    plan.progress.total = 2 * plan.n;
    if (!KeyEachRow(names, cols, plan) || !NumberGroups(plan)) return std::nullopt;
    GroupOrderRows result;
    result.fullRows = plan.All(&GroupOrderPart::full);
    if (consume && result.fullRows)
        RotateInPlace(names, cols, plan, result);
    else
        RotateIntoNewPool(names, cols, consume, plan, result);
    return result;
}

TextBatch ToNameOrder(TextBatch groups, const std::vector<std::uint32_t>& wayBack, const ColumnLayout& cols) {
    const std::size_t n = wayBack.size();
    const std::size_t parts = BulkParts(n);
    const std::size_t full = FullRowLength(cols);
    const auto rowAt = [&](std::size_t i) { return groups[wayBack[i]]; };
    const std::uint64_t* groupRefs = groups.Refs();
    BulkProgress progress;
    if (n == groups.Count()) {
        // Where every row holds its whole layout, each keeps its length when rotated: each is
        // rotated where it lies, and only the references are put in file-name order. Where the
        // rows lie one right behind the other in that order (as loaded), their references follow
        // from their lengths, and the old ones go before the new ones take room.
        struct Part {
            bool full = true, packed = true;
            std::size_t firstByte = 0;
        };
        std::vector<Part> part(parts);
        std::vector<std::uint8_t> length = ZerosOnHugePages<std::uint8_t>(n);
        RunParts(parts, [&](std::size_t p) {
            Part& my = part[p];
            const std::size_t from = n * p / parts, to = n * (p + 1) / parts;
            std::size_t end = 0;
            for (std::size_t i = from; i < to; ++i) {
                const std::uint64_t ref = groupRefs[wayBack[i]];
                const std::size_t size = static_cast<std::size_t>(ref & 0xFF), at = static_cast<std::size_t>(ref >> 8);
                if (size < full) my.full = false;
                if (i == from)
                    my.firstByte = at;
                else if (at != end)
                    my.packed = false;
                end = at + size;
                length[i] = static_cast<std::uint8_t>(size);
            }
        });
        if (std::all_of(part.begin(), part.end(), [](const Part& p) { return p.full; })) {
            const bool packed = std::all_of(part.begin(), part.end(), [](const Part& p) { return p.packed; });
            if (packed) groups.ReplaceRefs({});
            std::vector<std::uint64_t> placed = ZerosOnHugePages<std::uint64_t>(n);
            char* bytes = groups.PoolData();
            progress.total = n;
            WithRotationInPlace(cols, false, [&](const auto& rotate) {
                ForEachPart(parts, n, progress.done, progress.total,
                            [&](std::size_t p, std::size_t from, std::size_t to) {
                                std::size_t offset = part[p].firstByte;
                                for (std::size_t i = from; i < to; ++i) {
                                    const std::uint64_t ref =
                                        packed ? TextBatch::Pack(offset, length[i]) : groupRefs[wayBack[i]];
                                    offset += length[i];
                                    rotate(bytes + (ref >> 8));
                                    placed[i] = ref;
                                }
                                progress.Add(to - from);
                            });
            });
            groups.ReplaceRefs(std::move(placed));
            return groups;
        }
    }
    // The bytes of each part, then each row rotated behind the one before it.
    std::vector<std::size_t> start(parts + 1, 0);
    progress.total = 2 * n;
    ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
        RowBuffer out;
        std::size_t bytes = 0;
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view row = rowAt(i);
            bytes += row.size() >= full ? row.size() : RotateRow(out.Clear(), row, cols, false).size();
        }
        start[p + 1] = bytes;
        progress.Add(to - from);
    });
    for (std::size_t p = 0; p < parts; ++p) start[p + 1] += start[p];
    TextPool pool = PoolOfSize(start[parts]);
    char* bytes = pool.data();
    TextBatch result(std::move(pool));
    std::uint64_t* refs = result.ResizeRefs(n);
    ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
        RowBuffer out;
        std::size_t offset = start[p];
        for (std::size_t i = from; i < to; ++i) {
            if (i + PrefetchAhead < to) PrefetchRow(rowAt(i + PrefetchAhead));
            const std::string_view row = rowAt(i);
            std::size_t size = row.size();
            if (size >= full) {
                RotateFullRow(bytes + offset, row, cols, false);
            } else {
                const std::string_view rotated = RotateRow(out.Clear(), row, cols, false);
                size = rotated.size();
                if (size > 0) std::memcpy(bytes + offset, rotated.data(), size);
            }
            refs[i] = TextBatch::Pack(offset, size);
            offset += size;
        }
        progress.Add(to - from);
    });
    return result;
}

namespace {

// A row of a run of converted rows that agree in their first eight bytes, as the run is sorted:
// the next eight bytes, where the row lies in its batch, its length and where it is shown.
struct RunItem {
    std::uint64_t rest;
    std::uint32_t index, size, shown;
};

RunItem ItemOf(const TextBatch& batch, std::size_t index, std::uint32_t shown) {
    const std::string_view t = batch[index];
    return {t.size() > 8 ? PrefixKey(t.substr(8)) : 0, static_cast<std::uint32_t>(index),
            static_cast<std::uint32_t>(t.size()), shown};
}

// CompareTextNoCase of two rows of one run, read from their next eight bytes where those decide
// it: texts of 8 to 16 bytes that agree in them differ in their length alone.
int CompareInRun(const TextBatch& batch, const RunItem& x, const RunItem& y) {
    if (x.size >= 8 && y.size >= 8) {
        if (x.rest != y.rest) return x.rest < y.rest ? -1 : 1;
        if (x.size <= 16 && y.size <= 16) return static_cast<int>(x.size) - static_cast<int>(y.size);
    }
    return CompareTextNoCase(batch[x.index], batch[y.index]);
}

// The order of a run: by the text, a tie going to the row shown first.
struct BeforeInRun {
    const TextBatch& batch;
    bool operator()(const RunItem& x, const RunItem& y) const {
        const int c = CompareInRun(batch, x, y);
        return c != 0 ? c < 0 : x.shown < y.shown;
    }
};

// Sorts a run. Where every text is 8 to 16 bytes long (a converted row that holds its fields),
// the next eight bytes, the length and the place shown are the whole order: one number each.
void SortRun(const TextBatch& batch, std::vector<RunItem>& run) {
    const bool short16 =
        std::all_of(run.begin(), run.end(), [](const RunItem& item) { return item.size >= 8 && item.size <= 16; });
    if (!short16) {
        std::sort(run.begin(), run.end(), BeforeInRun{batch});
        return;
    }
    std::sort(run.begin(), run.end(), [](const RunItem& x, const RunItem& y) {
        const auto key = [](const RunItem& item) {
            return static_cast<unsigned __int128>(item.rest) << 64 | std::uint64_t{item.size} << 32 | item.shown;
        };
        return key(x) < key(y);
    });
}

// The items of a sorted run without the texts equal to the one before (the first stays).
void DropRepeatsInRun(const TextBatch& batch, std::vector<RunItem>& run) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < run.size(); ++r)
        if (kept == 0 || CompareInRun(batch, run[kept - 1], run[r]) != 0) run[kept++] = run[r];
    run.resize(kept);
}

// The converted rows of one part of the rows, each run sorted and without repeats.
struct ConvertedPart {
    TextBatch batch;
    std::vector<std::uint32_t> shown;           // of each text kept, where its row is shown
    std::uint64_t firstLead = 0, lastLead = 0;  // the first eight bytes of its first and last runs
    std::size_t firstRun = 0, lastRun = 0;      // how many texts of those runs it keeps
    bool inOrder = true;
};

// One part's rows converted, and each run of texts that agree in their first eight bytes sorted,
// the first of equal texts kept, the references rewritten in place. my.inOrder says whether the
// runs came in order; when not, the rest is not done.
void ConvertPart(const SortedTextList& rows, const std::vector<std::uint32_t>* wayBack, const ColumnLayout& cols,
                 CatalogKind target, std::size_t from, std::size_t to, ConvertedPart& my) {
    const auto shownAt = [&](std::size_t i) { return wayBack ? (*wayBack)[i] : static_cast<std::uint32_t>(i); };
    TextPool pool;
    pool.reserve((to - from) * (target == ckLong ? 37 : 16));
    TextBatch batch(std::move(pool));
    batch.Reserve(to - from);
    std::vector<std::uint64_t> lead(to - from);
    RowBuffer out, nameOrder;
    for (std::size_t i = from; i < to; ++i) {
        if (i + PrefetchAhead < to) rows.Prefetch(shownAt(i + PrefetchAhead));
        std::string_view row = rows[shownAt(i)];
        if (wayBack) row = RotateRow(nameOrder.Clear(), row, cols, false);
        const std::string_view converted = ConvertRow(out.Clear(), row, target);
        batch.Add(converted);
        lead[i - from] = PrefixKey(converted);
        if (i > from && lead[i - from] < lead[i - from - 1]) my.inOrder = false;
    }
    if (!my.inOrder) return;
    std::uint64_t* refs = batch.Refs();
    std::vector<std::uint64_t> keptRefs;
    keptRefs.reserve(to - from);
    my.shown.reserve(to - from);
    std::vector<RunItem> run;
    for (std::size_t a = 0; a < lead.size();) {
        std::size_t b = a + 1;
        while (b < lead.size() && lead[b] == lead[a]) ++b;
        const std::size_t before = keptRefs.size();
        if (b - a == 1) {
            keptRefs.push_back(refs[a]);
            my.shown.push_back(shownAt(from + a));
        } else {
            run.clear();
            for (std::size_t i = a; i < b; ++i) run.push_back(ItemOf(batch, i, shownAt(from + i)));
            SortRun(batch, run);
            DropRepeatsInRun(batch, run);
            for (const RunItem& item : run) {
                keptRefs.push_back(refs[item.index]);
                my.shown.push_back(item.shown);
            }
        }
        if (a == 0) my.firstRun = keptRefs.size() - before;
        my.lastRun = keptRefs.size() - before;
        a = b;
    }
    std::copy(keptRefs.begin(), keptRefs.end(), refs);
    batch.Shrink(keptRefs.size());
    my.firstLead = lead.front();
    my.lastLead = lead.back();
    my.batch = std::move(batch);
}

// A run that the parts' borders cut is in pieces, each sorted.
struct RunPiece {
    std::uint64_t lead;
    std::size_t begin, end;
};

// The parts' texts one behind the other, with where each part's first and last run lie and
// where each text kept is shown.
TextBatch JoinParts(std::vector<ConvertedPart>& made, std::vector<RunPiece>& pieces,
                    std::vector<std::uint32_t>& shown) {
    std::vector<TextBatch> batches;
    std::size_t at = 0;
    for (ConvertedPart& part : made) {
        const std::size_t count = part.batch.Count();
        if (count == 0) continue;
        pieces.push_back({part.firstLead, at, at + part.firstRun});
        if (part.firstRun < count) pieces.push_back({part.lastLead, at + count - part.lastRun, at + count});
        shown.insert(shown.end(), part.shown.begin(), part.shown.end());
        part.shown = {};
        batches.push_back(std::move(part.batch));
        at += count;
    }
    return TextBatch::Concatenate(std::move(batches));
}

// The pieces of each cut run merged, and texts equal across the pieces dropped; the references
// that go are closed up.
void MergeCutRuns(TextBatch& all, const std::vector<RunPiece>& pieces, const std::vector<std::uint32_t>& shown) {
    std::uint64_t* refs = all.Refs();
    std::vector<std::pair<std::size_t, std::size_t>> dropped;  // ranges of references that go
    std::vector<RunItem> run;
    std::vector<std::uint64_t> merged;
    for (std::size_t first = 0; first < pieces.size();) {
        std::size_t last = first + 1;
        while (last < pieces.size() && pieces[last].lead == pieces[first].lead) ++last;
        if (last - first > 1) {
            const std::size_t begin = pieces[first].begin, end = pieces[last - 1].end;
            run.clear();
            for (std::size_t i = begin; i < end; ++i) run.push_back(ItemOf(all, i, shown[i]));
            for (std::size_t k = first + 1; k < last; ++k)
                std::inplace_merge(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(pieces[k].begin - begin),
                                   run.begin() + static_cast<std::ptrdiff_t>(pieces[k].end - begin), BeforeInRun{all});
            DropRepeatsInRun(all, run);
            merged.clear();
            for (const RunItem& item : run) merged.push_back(refs[item.index]);
            std::copy(merged.begin(), merged.end(), refs + begin);
            if (begin + merged.size() < end) dropped.push_back({begin + merged.size(), end});
        }
        first = last;
    }
    if (dropped.empty()) return;
    std::size_t to = dropped.front().first;
    for (std::size_t d = 0; d < dropped.size(); ++d) {
        const std::size_t from = dropped[d].second;
        const std::size_t until = d + 1 < dropped.size() ? dropped[d + 1].first : all.Count();
        to = static_cast<std::size_t>(std::copy(refs + from, refs + until, refs + to) - refs);
    }
    all.Shrink(to);
}

}  // namespace

std::optional<TextBatch> ConvertedInOrder(const SortedTextList& rows, const std::vector<std::uint32_t>* wayBack,
                                          const ColumnLayout& cols, CatalogKind target) {
    const std::size_t n = rows.Count();
    const std::size_t parts = BulkParts(n);
    std::vector<ConvertedPart> made(parts);
    BulkProgress progress;
    progress.total = n;
    ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
        if (from >= to) return;
        ConvertPart(rows, wayBack, cols, target, from, to, made[p]);
        if (made[p].inOrder) progress.Add(to - from);
    });
    for (std::size_t p = 0; p < parts; ++p)
        if (!made[p].inOrder || (p > 0 && made[p].firstLead < made[p - 1].lastLead)) return std::nullopt;
    std::vector<RunPiece> pieces;
    std::vector<std::uint32_t> shown;
    TextBatch all = JoinParts(made, pieces, shown);
    MergeCutRuns(all, pieces, shown);
    return all;
}

}  // namespace fylo
