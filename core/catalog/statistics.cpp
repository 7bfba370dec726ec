// Counting a catalog's rows in one pass: the fields are read as views, the counts kept in small
// hash tables keyed by the three bytes of a group identifier or an extension.
#include "core/catalog/statistics.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "core/catalog/filter.h"
#include "core/catalog/foldertree.h"
#include "core/catalog/places.h"
#include "core/catalog/placesource.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// A field of at most three bytes as a number: its bytes in the low three bytes, and its length
// above them, so that "A" and "A\0" stay apart.
std::uint32_t KeyOf(std::string_view field, bool upper) {
    std::uint32_t key = static_cast<std::uint32_t>(std::min<std::size_t>(field.size(), 3)) << 24;
    for (std::size_t i = 0; i < field.size() && i < 3; ++i)
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(upper ? UpperChar(field[i]) : field[i]))
               << (8 * i);
    return key;
}

std::string TextOfKey(std::uint32_t key) {
    std::string text;
    for (std::uint32_t i = 0; i < (key >> 24); ++i) text += static_cast<char>((key >> (8 * i)) & 0xFF);
    return text;
}

// Counts per key, open addressing; the tables stay small (groups and extensions are few).
class KeyCounter {
public:
    KeyCounter() : slots_(64, -1) {}
    void Add(std::uint32_t key, std::size_t amount = 1) {
        if (key == lastKey_ && last_ >= 0) {
            counts_[static_cast<std::size_t>(last_)] += amount;
            return;
        }
        std::size_t mask = slots_.size() - 1;
        std::size_t s = Hash(key) & mask;
        while (slots_[s] >= 0 && keys_[static_cast<std::size_t>(slots_[s])] != key) s = (s + 1) & mask;
        if (slots_[s] < 0) {
            slots_[s] = static_cast<std::int32_t>(keys_.size());
            keys_.push_back(key);
            counts_.push_back(0);
            if (keys_.size() * 2 > slots_.size()) Grow();
            s = Find(key);
        }
        last_ = slots_[s];
        lastKey_ = key;
        counts_[static_cast<std::size_t>(last_)] += amount;
    }
    std::size_t Size() const { return keys_.size(); }
    std::uint32_t Key(std::size_t i) const { return keys_[i]; }
    std::size_t Count(std::size_t i) const { return counts_[i]; }

private:
    static std::size_t Hash(std::uint32_t key) { return (key * 0x9E3779B1u) >> 7; }
    std::size_t Find(std::uint32_t key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = Hash(key) & mask;
        while (keys_[static_cast<std::size_t>(slots_[s])] != key) s = (s + 1) & mask;
        return s;
    }
    void Grow() {
        slots_.assign(slots_.size() * 2, -1);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            std::size_t s = Hash(keys_[i]) & mask;
            while (slots_[s] >= 0) s = (s + 1) & mask;
            slots_[s] = static_cast<std::int32_t>(i);
        }
    }

    std::vector<std::uint32_t> keys_;
    std::vector<std::size_t> counts_;
    std::vector<std::int32_t> slots_;
    std::uint32_t lastKey_ = 0;
    std::int32_t last_ = -1;
};

// The bars of a counter, largest first, the ones past the top folded into "other".
std::vector<StatisticsBar> Bars(const KeyCounter& counter) {
    std::vector<StatisticsBar> bars;
    bars.reserve(counter.Size());
    for (std::size_t i = 0; i < counter.Size(); ++i) bars.push_back({TextOfKey(counter.Key(i)), {}, counter.Count(i)});
    std::sort(bars.begin(), bars.end(), [](const StatisticsBar& a, const StatisticsBar& b) {
        return a.count != b.count ? a.count > b.count : CompareTextBytes(a.key, b.key) < 0;
    });
    if (bars.size() > StatisticsTopBars) {
        StatisticsBar other{{}, {}, 0, true};
        for (std::size_t i = StatisticsTopBars; i < bars.size(); ++i) other.count += bars[i].count;
        bars.resize(StatisticsTopBars);
        bars.push_back(other);
    }
    return bars;
}

struct RowShape {
    std::size_t length;
    std::size_t blank1, blank2;  // 0-based places of the blanks between the fields
};

RowShape ShapeOf(const ColumnLayout& cols) {
    // The three fields in the order they stand in the row; a blank before the second and third.
    std::size_t starts[3] = {cols.NameCol, cols.ExtCol, cols.GroupCol};
    std::sort(std::begin(starts), std::end(starts));
    const std::size_t lastWidth = starts[2] == cols.GroupCol ? cols.GroupWidth
                                  : starts[2] == cols.ExtCol ? cols.ExtWidth
                                                             : cols.NameWidth;
    return {starts[2] - 1 + lastWidth, starts[1] - 2, starts[2] - 2};
}

}  // namespace

CatalogStatistics ComputeStatistics(const SortedTextList& rows, const ColumnLayout& cols,
                                    const SortedTextList& groups) {
    CatalogStatistics stats;
    stats.entries = rows.Count();
    stats.groupsInTable = groups.Count();
    const RowShape shape = ShapeOf(cols);
    KeyCounter byGroup, byExt;
    std::string_view previous;
    std::size_t runLength = 0;  // rows equal without case to the one before, so far
    bool runDiffers = false;    // ... and some of them not in the same letter case
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const std::string_view row = rows[i];
        byGroup.Add(KeyOf(FieldTextView(row, cols.GroupCol, cols.GroupWidth), false));
        byExt.Add(KeyOf(FieldTextView(row, cols.ExtCol, cols.ExtWidth), true));
        if (row.size() != shape.length || row[shape.blank1] != ' ' || row[shape.blank2] != ' ') ++stats.misfitRows;
        // Rows equal without case stand together in the sorted list.
        if (runLength > 0 && row.size() == previous.size() && CompareTextNoCase(row, previous) == 0) {
            ++runLength;
            runDiffers = runDiffers || row != previous;
        } else {
            if (runDiffers) stats.caseTwinRows += runLength;
            runLength = 1;
            runDiffers = false;
        }
        previous = row;
    }
    if (runDiffers) stats.caseTwinRows += runLength;

    stats.groupsUsed = byGroup.Size();
    std::unordered_set<std::string> inTable;
    for (std::string_view groupRow : groups) inTable.insert(GroupRowId(groupRow));
    for (std::size_t i = 0; i < byGroup.Size(); ++i)
        if (!inTable.contains(TextOfKey(byGroup.Key(i)))) stats.unknownGroupEntries += byGroup.Count(i);
    stats.groups = Bars(byGroup);
    for (StatisticsBar& bar : stats.groups)
        if (!bar.other) bar.description = GroupRowDescription(LookupGroupRow(bar.key, groups));
    stats.extensions = Bars(byExt);
    return stats;
}

ByteStatistics ComputeByteStatistics(const PlaceSet& places, std::uint8_t kind, const SortedTextList& groups) {
    ByteStatistics stats;
    const ColumnLayout cols = ColumnsOf(kind, false);
    KeyCounter byGroup, byExt;
    places.ForEach([&](const Place& place) {
        ++stats.places;
        stats.bytes += place.size;
        byGroup.Add(KeyOf(FieldTextView(place.row, cols.GroupCol, cols.GroupWidth), false), place.size);
        byExt.Add(KeyOf(FieldTextView(place.row, cols.ExtCol, cols.ExtWidth), true), place.size);
    });
    stats.groups = Bars(byGroup);
    for (StatisticsBar& bar : stats.groups)
        if (!bar.other) bar.description = GroupRowDescription(LookupGroupRow(bar.key, groups));
    stats.extensions = Bars(byExt);
    return stats;
}

std::vector<FolderBar> LargestFolderBars(const PlaceSet& places, std::size_t count) {
    std::vector<FolderBar> bars;
    if (places.Count() == 0) return bars;
    const FolderTree tree = FolderTree::Build(PlaceSetSource(places));
    for (const std::uint32_t node : tree.LargestFolders(count)) {
        const FolderNode& folder = tree.Node(node);
        if (folder.below.bytes == 0) break;
        bars.push_back({tree.Groups()[folder.group].id, folder.path, folder.below.files, folder.below.bytes});
    }
    return bars;
}

std::string BarFilterText(bool byGroup, const std::string& key) {
    return FilterTermText(byGroup ? "group:" : "ext:", key);
}

int FirstRowOf(const SortedTextList& rows, const ColumnLayout& cols, bool byGroup, const std::string& key) {
    const FilterField field = byGroup ? FilterField::Group : FilterField::Extension;
    for (std::size_t i = 0; i < rows.Count(); ++i)
        if (FieldHolds(field, rows[i], cols, key)) return static_cast<int>(i);
    return -1;
}

}  // namespace fylo
