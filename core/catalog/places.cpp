// The places of a catalog in memory: one byte pool, a fixed record a place, folders interned per
// group, and the records sorted by row so that a row's places are found by a binary search.
#include "core/catalog/places.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "core/rows/parallel.h"

namespace fylo {

namespace {

// Compares as unsigned bytes, without regard to language: bytes above 127 sort behind ASCII. The
// result is brought to -1, 0 or 1.
int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <class T>
int CompareNumbers(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The zero byte keeps the two parts apart: without it, group "AB" with folder "C" and group "A"
// with folder "BC" would share one key.
std::string FolderKey(std::string_view group, std::string_view folder) {
    std::string key(group);
    key += '\0';
    key += folder;
    return key;
}

}  // namespace

// Appends the text and returns where it lies: with 10 bytes in the pool, a text of 3 gives offset
// 10, length 3. Offsets stay good when the pool grows and moves, views into it do not. The size is
// checked before the append, so a throw leaves the pool as it was.
PlaceSet::Span PlaceSet::InternText(std::string_view text) {
    if (pool_.size() + text.size() > UINT32_MAX) throw std::length_error("too many places for one catalog");
    Span span{static_cast<std::uint32_t>(pool_.size()), static_cast<std::uint32_t>(text.size())};
    pool_.append(text);
    return span;
}

// Looks only at the last record's row and the last row added, then adds a new id. One row text can
// therefore have several ids: equal ids mean equal text, but different ids prove nothing, which is
// why rows are compared by text elsewhere.
std::uint32_t PlaceSet::InternRow(std::string_view row) {
    // Places come a row at a time: the row of the last record is the likeliest one.
    if (!records_.empty() && RowOf(records_.back()) == row) return records_.back().row;
    if (!rows_.empty() && Text(rows_.back()) == row) return static_cast<std::uint32_t>(rows_.size() - 1);
    return AddRow(row);
}

// Unlike rows, folders are looked up among all those known, so a pair of group and folder has one
// id for as long as folderIds_ is kept.
std::uint32_t PlaceSet::InternFolder(std::string_view group, std::string_view folder) {
    const std::string key = FolderKey(group, folder);
    const auto found = folderIds_.find(key);
    if (found != folderIds_.end()) return found->second;
    FolderEntry entry;
    entry.group = InternText(group);
    entry.path = InternText(folder);
    const auto id = static_cast<std::uint32_t>(folders_.size());
    folders_.push_back(entry);
    folderIds_.emplace(key, id);
    return id;
}

// Orders by row, group, folder, name, size and time. Equal ids skip the text comparison; different
// row ids still go through it, since their texts may be equal.
int PlaceSet::Compare(const Record& a, const Record& b) const {
    if (a.row != b.row)
        if (const int c = CompareBytes(RowOf(a), RowOf(b))) return c;
    if (a.folder != b.folder) {
        const FolderEntry& fa = folders_[a.folder];
        const FolderEntry& fb = folders_[b.folder];
        if (const int c = CompareBytes(Text(fa.group), Text(fb.group))) return c;
        if (const int c = CompareBytes(Text(fa.path), Text(fb.path))) return c;
    }
    if (const int c = CompareBytes(Text({a.nameOffset, a.nameLength}), Text({b.nameOffset, b.nameLength}))) return c;
    if (const int c = CompareNumbers(a.size, b.size)) return c;
    return CompareNumbers(a.modified, b.modified);
}

// Sorting is put off until a reader needs it, so a run of Add calls costs one sort. It is const
// but reorders and shortens records_, so an index taken while the set was unsettled means nothing
// afterwards.
void PlaceSet::Settle() const {
    if (settled_) return;
    std::stable_sort(records_.begin(), records_.end(),
                     [this](const Record& a, const Record& b) { return Compare(a, b) < 0; });
    // The same file recorded twice (a row moved onto one that had it) is one place. Place and
    // size and time must all agree: two files of one name in one folder cannot be.
    const auto same = [this](const Record& a, const Record& b) {
        return RowOf(a) == RowOf(b) && Text(folders_[a.folder].path) == Text(folders_[b.folder].path) &&
               Text(folders_[a.folder].group) == Text(folders_[b.folder].group) &&
               Text({a.nameOffset, a.nameLength}) == Text({b.nameOffset, b.nameLength});
    };
    records_.erase(std::unique(records_.begin(), records_.end(), same), records_.end());
    settled_ = true;
}

// Gives a new id even to a text that already has one; InternRow is the way that tries to reuse.
std::uint32_t PlaceSet::AddRow(std::string_view row) {
    if (rows_.size() >= UINT32_MAX) throw std::length_error("too many places for one catalog");
    rows_.push_back(InternText(row));
    return static_cast<std::uint32_t>(rows_.size() - 1);
}

std::uint32_t PlaceSet::AddFolder(std::string_view group, std::string_view folder) {
    return InternFolder(group, folder);
}

void PlaceSet::Add(std::string_view row, std::string_view group, std::string_view folder, std::string_view name,
                   std::uint64_t size, PlaceTime modified) {
    const std::uint32_t rowId = InternRow(row);
    AddPlace(rowId, InternFolder(group, folder), name, size, modified);
}

void PlaceSet::AddPlace(std::uint32_t rowId, std::uint32_t folderId, std::string_view name, std::uint64_t size,
                        PlaceTime modified) {
    Record record;
    record.row = rowId;
    record.folder = folderId;
    // The name must be in the pool before the comparison below, which reads it through the record.
    const Span nameSpan = InternText(name);
    record.nameOffset = nameSpan.offset;
    record.nameLength = nameSpan.length;
    record.size = size;
    record.modified = modified;
    // A record that sorts strictly behind the last one keeps the set settled, so adding in order
    // needs no later sort. An equal record clears the flag too, so that Settle gets to drop the
    // duplicate.
    if (settled_ && !records_.empty() && Compare(records_.back(), record) >= 0) settled_ = false;
    records_.push_back(record);
}

void PlaceSet::Clear() { *this = PlaceSet(); }

// The half-open range of the row's records. For an unknown row both ends are the same, at the
// place where it would be sorted in. The indexes hold until the records change.
std::pair<std::size_t, std::size_t> PlaceSet::RangeOf(std::string_view row) const {
    Settle();
    const auto first =
        std::partition_point(records_.begin(), records_.end(), [&](const Record& r) { return RowOf(r) < row; });
    // The end is found by walking, which costs as many steps as the row has places.
    auto last = first;
    while (last != records_.end() && RowOf(*last) == row) ++last;
    return {static_cast<std::size_t>(first - records_.begin()), static_cast<std::size_t>(last - records_.begin())};
}

Place PlaceSet::Make(const Record& record) const {
    Place place;
    const FolderEntry& folder = folders_[record.folder];
    place.row = RowOf(record);
    place.group = Text(folder.group);
    place.folder = Text(folder.path);
    place.name = Text({record.nameOffset, record.nameLength});
    place.size = record.size;
    place.modified = record.modified;
    place.folderId = record.folder;
    return place;
}

std::vector<Place> PlaceSet::PlacesOf(std::string_view row) const {
    const auto [first, last] = RangeOf(row);
    std::vector<Place> out;
    out.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) out.push_back(Make(records_[i]));
    return out;
}

std::size_t PlaceSet::CountOf(std::string_view row) const {
    const auto [first, last] = RangeOf(row);
    return last - first;
}

// The visitor must not change this set: the loop runs over records_ itself.
void PlaceSet::ForEach(const std::function<void(const Place&)>& visit) const {
    Settle();
    for (const Record& record : records_) visit(Make(record));
}

// The folders vector is indexed by folder id; an id beyond its end counts as not chosen. The
// visitor gets the part number along with the row, so a caller can collect results for each part
// separately.
void PlaceSet::ForEachRowInFolders(const std::vector<char>& folders, std::size_t parts,
                                   const std::function<void(std::size_t, std::string_view)>& visit) const {
    // Done before the parts start, so that they only read the records and none of them sorts.
    Settle();
    // Allows at most one part for each 4096 records, and at least one: 10000 records asked for in
    // 8 parts are split in 2, starting at 0 and 5000.
    parts = std::clamp<std::size_t>(parts, 1, std::max<std::size_t>(1, records_.size() / 4096));
    // Part p starts at the first row border at or after p / parts of the records.
    std::vector<std::size_t> starts(parts + 1, records_.size());
    starts[0] = 0;
    for (std::size_t p = 1; p < parts; ++p) {
        // Starting no earlier than the part before keeps the borders in order when one long row
        // reaches past several of them; the parts it swallows are empty.
        std::size_t at = std::max(starts[p - 1], records_.size() * p / parts);
        while (at > 0 && at < records_.size() && records_[at].row == records_[at - 1].row) ++at;
        starts[p] = at;
    }
    RunParts(parts, [&](std::size_t p) {
        std::uint32_t last = 0;
        bool any = false;
        for (std::size_t i = starts[p]; i < starts[p + 1]; ++i) {
            const Record& record = records_[i];
            // Only a row already visited is skipped. A row whose first record lies in a folder not
            // chosen is looked at further, as a later record may match.
            if (any && record.row == last) continue;
            if (record.folder < folders.size() && folders[record.folder]) {
                visit(p, RowOf(record));
                last = record.row;
                any = true;
            }
        }
    });
}

// After Settle, records of equal row text lie next to each other even when their ids differ, so
// the run is measured by text.
void PlaceSet::ForEachRow(const std::function<void(std::string_view, std::size_t)>& visit) const {
    Settle();
    for (std::size_t i = 0; i < records_.size();) {
        const std::string_view row = RowOf(records_[i]);
        std::size_t j = i + 1;
        while (j < records_.size() && RowOf(records_[j]) == row) ++j;
        visit(row, j - i);
        i = j;
    }
}

// The index counts in settled order; one past the end throws std::out_of_range.
Place PlaceSet::At(std::size_t i) const {
    Settle();
    return Make(records_.at(i));
}

PlaceSize PlaceSet::SizeAt(std::size_t i) const {
    Settle();
    const Record& record = records_.at(i);
    return {record.folder, record.size};
}

namespace {

void PrefetchAt(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace

// A hint to the processor that changes no result; an index past the end is ignored.
void PlaceSet::PrefetchRecord(std::size_t i) const {
    Settle();
    if (i < records_.size()) PrefetchAt(&records_[i]);
}

// Reads the record itself to find the addresses, so it pays off when PrefetchRecord for the same
// index came some steps earlier. It fetches the name and the row's span, not the row's text.
void PlaceSet::PrefetchTexts(std::size_t i) const {
    Settle();
    if (i >= records_.size()) return;
    const Record& record = records_[i];
    PrefetchAt(pool_.data() + record.nameOffset);
    PrefetchAt(&rows_[record.row]);
}

PlaceFolder PlaceSet::Folder(std::uint32_t id) const {
    const FolderEntry& folder = folders_.at(id);
    return {Text(folder.group), Text(folder.path)};
}

// A binary search, which relies on SetScan keeping scans_ sorted by group. The pointer leads into
// scans_, so SetScan, SetScans or RemoveScan can make it invalid.
const GroupScan* PlaceSet::ScanOf(std::string_view group) const {
    const auto found = std::lower_bound(scans_.begin(), scans_.end(), group,
                                        [](const GroupScan& scan, std::string_view g) { return scan.group < g; });
    return found != scans_.end() && found->group == group ? &*found : nullptr;
}

// Replaces the scan of the same group or inserts at the sorted position, so a group has at most
// one scan.
void PlaceSet::SetScan(GroupScan scan) {
    const auto at = std::lower_bound(scans_.begin(), scans_.end(), scan.group,
                                     [](const GroupScan& s, const std::string& g) { return s.group < g; });
    if (at != scans_.end() && at->group == scan.group)
        *at = std::move(scan);
    else
        scans_.insert(at, std::move(scan));
}

void PlaceSet::RemoveScan(std::string_view group) {
    std::erase_if(scans_, [&](const GroupScan& scan) { return scan.group == group; });
}

void PlaceSet::Merge(const PlaceSet& other) {
    // Merging with itself would append to the very records the loop below walks over.
    if (&other == this) return;
    other.Settle();
    records_.reserve(records_.size() + other.records_.size());
    for (const Record& record : other.records_) {
        // Offsets and ids mean something only within their own set, so each place goes across as
        // texts and is interned anew. Places that both sets have are dropped by the next Settle.
        const Place place = other.Make(record);
        Add(place.row, place.group, place.folder, place.name, place.size, place.modified);
    }
    // For a group scanned in both sets, the other set's scan wins.
    for (const GroupScan& scan : other.scans_) SetScan(scan);
}

// Moves the places of the given rows into a new set. Scans stay here and are not copied, and the
// texts remain in this pool until Compact.
PlaceSet PlaceSet::TakeRows(const std::vector<std::string_view>& rows) {
    PlaceSet taken;
    Settle();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::string_view row : rows) {
        const auto range = RangeOf(row);
        if (range.first != range.second) ranges.push_back(range);
    }
    if (ranges.empty()) return taken;
    std::sort(ranges.begin(), ranges.end());
    // A row asked for twice gives the same range twice; without this its places would be taken
    // twice.
    ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
    for (const auto& [first, last] : ranges)
        for (std::size_t i = first; i < last; ++i) {
            const Place place = Make(records_[i]);
            taken.Add(place.row, place.group, place.folder, place.name, place.size, place.modified);
            garbage_ += place.name.size();
        }
    // Out of the records in one pass, the ranges being sorted and apart.
    std::size_t write = ranges.front().first, next = 0;
    for (std::size_t read = ranges.front().first; read < records_.size();) {
        if (next < ranges.size() && read == ranges[next].first) {
            read = ranges[next].second;
            ++next;
            continue;
        }
        records_[write++] = records_[read++];
    }
    records_.resize(write);
    return taken;
}

void PlaceSet::RemoveRow(std::string_view row) { TakeRows({row}); }

void PlaceSet::Subtract(const PlaceSet& other) {
    if (other.records_.empty() || records_.empty()) return;
    Settle();
    other.Settle();
    // Size and time do not count here: a place is taken away even if the file has changed since.
    // The row needs no test, as both sides come from the same row's range.
    const auto same = [](const Place& a, const Place& b) {
        return a.group == b.group && a.folder == b.folder && a.name == b.name;
    };
    std::vector<bool> gone(records_.size(), false);
    bool any = false;
    // The smaller set is walked and the larger one searched by bisection, so subtracting a few
    // places from a large catalog does not build every one of its places.
    if (records_.size() <= other.records_.size()) {
        // Each of the few places here looked for there.
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const Place mine = Make(records_[i]);
            const auto [first, last] = other.RangeOf(mine.row);
            for (std::size_t k = first; k < last && !gone[i]; ++k)
                if (same(mine, other.Make(other.records_[k]))) gone[i] = any = true;
        }
    } else {
        for (const Record& record : other.records_) {
            const Place place = other.Make(record);
            const auto [first, last] = RangeOf(place.row);
            for (std::size_t i = first; i < last; ++i)
                if (same(Make(records_[i]), place)) gone[i] = any = true;
        }
    }
    if (!any) return;
    // The records are only marked above and closed up here, so the indexes from RangeOf stay right
    // during the search.
    std::size_t write = 0;
    for (std::size_t read = 0; read < records_.size(); ++read)
        if (!gone[read]) records_[write++] = records_[read];
    records_.resize(write);
}

// Goes through SetScan, so the input may be in any order; of two scans for one group the later one
// stays.
void PlaceSet::SetScans(std::vector<GroupScan> scans) {
    scans_.clear();
    for (GroupScan& scan : scans) SetScan(std::move(scan));
}

void PlaceSet::MoveRow(std::string_view from, std::string_view to) {
    if (from == to) return;
    const auto [first, last] = RangeOf(from);
    if (first == last) return;
    const std::string target(to);  // may point into the pool, which grows
    // Interning adds to the pool and the rows but leaves records_ alone, so the range found above
    // still holds.
    const std::uint32_t id = InternRow(target);
    for (std::size_t i = first; i < last; ++i) records_[i].row = id;
    // The records now stand in the old row's position; the next Settle sorts them in and drops
    // those the target row already had.
    settled_ = false;
}

// Calls rewrite once for each row id in use, with a view that is good only during the call. An
// empty answer removes the row's places.
void PlaceSet::RewriteRows(const std::function<std::string(std::string_view)>& rewrite) {
    Settle();
    std::vector<bool> dropped(rows_.size(), false);
    std::vector<bool> done(rows_.size(), false);
    for (const Record& record : records_) {
        if (done[record.row]) continue;
        done[record.row] = true;
        const std::string key = rewrite(RowOf(record));
        if (key.empty())
            dropped[record.row] = true;
        else if (key != RowOf(record))
            rows_[record.row] = InternText(key);
    }
    std::erase_if(records_, [&](const Record& r) { return dropped[r.row]; });
    // New texts may sort differently, and two rows may have become one.
    settled_ = false;
}

void PlaceSet::KeepRowsWhere(const std::function<bool(std::string_view)>& keep) {
    Settle();
    // One answer for each row id: -1 not asked yet, 0 drop, 1 keep. Removal keeps the order, so
    // the set stays settled.
    std::vector<std::int8_t> decided(rows_.size(), -1);
    std::erase_if(records_, [&](const Record& r) {
        if (decided[r.row] < 0) decided[r.row] = keep(RowOf(r)) ? 1 : 0;
        return decided[r.row] == 0;
    });
}

PlaceSet PlaceSet::TakeGroup(std::string_view group) {
    PlaceSet taken;
    Settle();
    // The predicate also copies each matching place into the new set before it is erased, in
    // sorted order.
    std::erase_if(records_, [&](const Record& r) {
        if (Text(folders_[r.folder].group) != group) return false;
        const Place place = Make(r);
        taken.Add(place.row, place.group, place.folder, place.name, place.size, place.modified);
        return true;
    });
    if (const GroupScan* scan = ScanOf(group)) {
        // Copied before RemoveScan, which destroys the entry the pointer leads to.
        taken.SetScan(*scan);
        RemoveScan(group);
    }
    return taken;
}

// Builds the set anew from its live records, leaving behind texts no record uses and folders
// without places. Folder ids are given out afresh in record order, so ids and views from before
// must not be used afterwards.
void PlaceSet::Compact() {
    Settle();
    PlaceSet fresh;
    // The minimum keeps the unsigned subtraction from wrapping should the garbage count exceed the
    // pool's size. It is only a reservation; the pool still grows if it is too small.
    fresh.pool_.reserve(pool_.size() - std::min(garbage_, pool_.size()));
    fresh.records_.reserve(records_.size());
    for (const Record& record : records_) {
        const Place place = Make(record);
        fresh.Add(place.row, place.group, place.folder, place.name, place.size, place.modified);
    }
    // Moved as a whole, being sorted already.
    fresh.scans_ = std::move(scans_);
    *this = std::move(fresh);
}

// Gives back spare capacity only; unused texts inside the pool go away with Compact.
void PlaceSet::ShrinkToFit() {
    pool_.shrink_to_fit();
    records_.shrink_to_fit();
    rows_.shrink_to_fit();
    folders_.shrink_to_fit();
}

std::size_t PlaceSet::MemoryBytes() const {
    std::size_t bytes = pool_.capacity() + records_.capacity() * sizeof(Record) + rows_.capacity() * sizeof(Span) +
                        folders_.capacity() * sizeof(FolderEntry);
    // Four pointers are an estimate of what the map spends on an entry beyond its key and id.
    for (const auto& [key, id] : folderIds_) bytes += key.capacity() + sizeof(id) + 4 * sizeof(void*);
    for (const GroupScan& scan : scans_) bytes += sizeof(scan) + scan.root.capacity() + scan.label.capacity();
    return bytes;
}

// Compares contents, not storage: two sets built in different orders have different offsets and
// ids but can be equal. Both are settled first, so equal sets have equal places at equal indexes.
bool operator==(const PlaceSet& a, const PlaceSet& b) {
    if (a.Count() != b.Count()) return false;
    if (a.scans_.size() != b.scans_.size()) return false;
    for (std::size_t i = 0; i < a.scans_.size(); ++i) {
        const GroupScan &x = a.scans_[i], &y = b.scans_[i];
        if (x.group != y.group || x.root != y.root || x.label != y.label || x.uuid != y.uuid ||
            x.scanned != y.scanned || x.files != y.files || x.bytes != y.bytes || x.folders != y.folders)
            return false;
    }
    a.Settle();
    b.Settle();
    for (std::size_t i = 0; i < a.Count(); ++i) {
        const Place x = a.Make(a.records_[i]), y = b.Make(b.records_[i]);
        if (x.row != y.row || x.group != y.group || x.folder != y.folder || x.name != y.name || x.size != y.size ||
            x.modified != y.modified)
            return false;
    }
    return true;
}

// Joins with exactly one slash between the parts and skips empty ones: "/mnt/d/", "a/b" and
// "f.txt" give "/mnt/d/a/b/f.txt". The root "/" keeps its slash and gets no second one; with all
// parts empty the result is "/".
std::string PathOnDisk(std::string_view root, std::string_view folder, std::string_view name) {
    while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
    std::string path(root);
    for (const std::string_view part : {folder, name}) {
        if (part.empty()) continue;
        if (path.empty() || path.back() != '/') path += '/';
        path += part;
    }
    return path.empty() ? std::string("/") : path;
}

std::string PathOfPlace(const PlaceSet& places, const Place& place, bool withName) {
    const GroupScan* scan = places.ScanOf(place.group);
    // Without a scan the root is unknown, and "" says so, where PathOnDisk would return a path
    // from "/".
    if (!scan) return {};
    return PathOnDisk(scan->root, place.folder, withName ? place.name : std::string_view());
}

// ---- times ----

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, so that a leap day is the last day
    // of its year and shifts no month behind it.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so 399 is taken off
    // first for negative years to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: year
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365: doe 135080 gives (135080 - 92
    // + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March here, so mp 0 to 9 are March to December and 10 and 11 are January
    // and February, which belong to the next calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Reads exactly count digits, with no sign or blank allowed. On a wrong character value may
// already hold part of the number, so it counts only when the result is true.
bool Digits(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

constexpr std::int64_t NanosPerSecond = 1'000'000'000;

}  // namespace

std::string PlaceTimeText(PlaceTime time) {
    std::int64_t seconds = time / NanosPerSecond, nanos = time % NanosPerSecond;
    // Division truncates toward zero, so times before 1970 leave negative remainders; here and for
    // the days below one unit is borrowed. A time of -1 becomes 1969-12-31T23:59:59.999999999Z.
    if (nanos < 0) {
        nanos += NanosPerSecond;
        --seconds;
    }
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m, d,
                          static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    // A fraction is written with all nine digits or not at all, so nothing is lost and
    // ParsePlaceTime reads the same time back.
    if (nanos != 0)
        n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%09lld", static_cast<long long>(nanos));
    std::string out(buf, static_cast<std::size_t>(n));
    out += 'Z';
    return out;
}

bool ParsePlaceTime(std::string_view text, PlaceTime& time) {
    // YYYY-MM-DDTHH:MM:SS[.fraction]Z, the year four digits (file times before 1000 or after
    // 9999 are not met in practice and stay out of the grammar).
    unsigned y, mo, d, h, mi, s;
    // Twenty characters are the shortest form, 19 for date and time and one for the Z, so the
    // fixed positions and text[19] below are within the text.
    if (text.size() < 20 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    std::size_t at = 19;
    std::int64_t nanos = 0;
    if (text[at] == '.') {
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            // A tenth digit is refused, not rounded, as it would be finer than a nanosecond.
            if (digits >= 9) return false;
            nanos = nanos * 10 + (text[at] - '0');
        }
        if (digits == 0) return false;
        // Scales the fraction to nanoseconds: ".5" reads as 5 and becomes 500000000.
        for (; digits < 9; ++digits) nanos *= 10;
    }
    // The length is tested first, since a text that ends in its fraction leaves at behind the last
    // character. Anything after the Z is refused.
    if (at + 1 != text.size() || text[at] != 'Z') return false;
    const std::int64_t days = DaysFromCivil(y, mo, d);
    // The only write to time, so a refused text leaves the caller's value alone. A second of 60
    // runs over into the next minute.
    time = ((days * 86400 + h * 3600 + mi * 60 + s) * NanosPerSecond) + nanos;
    return true;
}

}  // namespace fylo
