// Where each cataloged file lies: for every row read from a disk, its places (the folder below
// the root its group was read from, the file's real name, its size and modification time), and
// for every group read from a folder the record of that scan. Kept in memory beside the rows and
// in a places file beside the catalog file (placesfile.h).
//
// A place belongs to a row by the row's bytes in file-name order of the catalog's kind (the
// form the history keeps), so order switches leave the places as they are. A row may have any
// number of places; a row typed by hand has none.
//
// Memory: one byte pool holds the row keys, the folders (interned per group) and the names; a
// place is a fixed 32-byte record beside its name's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fylo {

// Nanoseconds since 1970-01-01 00:00 UTC.
using PlaceTime = std::int64_t;

// One file as the disk held it when its group was read.
struct Place {
    std::string_view row;     // the row it belongs to, file-name order of the catalog's kind
    std::string_view group;   // the group whose root the folder is relative to (as rows store it)
    std::string_view folder;  // '/'-separated below the root, no leading or trailing '/'; "" is the root
    std::string_view name;    // the file's name as the disk has it (any bytes but '/' and NUL)
    std::uint64_t size = 0;   // bytes
    PlaceTime modified = 0;
    std::uint32_t folderId = 0;  // index into PlaceSet::Folder, one per (group, folder)
};

// The folder and size of a place: what a walk that adds up folders reads of it.
struct PlaceSize {
    std::uint32_t folderId = 0;
    std::uint64_t size = 0;
};

// What was read into a group, and when: one per group read from a folder.
struct GroupScan {
    std::string group;        // the identifier, as rows store it
    std::string root;         // the folder that was read, absolute, the platform's bytes
    std::string label;        // the volume's label where the system knows it, else ""
    std::string uuid;         // the volume's UUID where the system knows it, else ""
    PlaceTime scanned = 0;    // when the scan ended
    std::uint64_t files = 0;  // regular files found
    std::uint64_t bytes = 0;  // their sizes added up
    std::uint64_t folders = 0;
};

// A folder of a group's tree.
struct PlaceFolder {
    std::string_view group;
    std::string_view path;  // as Place::folder
};

// The places of a catalog. Not safe to change from two threads at once; a const set may be read
// from any number of threads.
class PlaceSet {
public:
    bool Empty() const { return records_.empty() && scans_.empty(); }
    // Places held.
    std::size_t Count() const { return records_.size(); }
    void Clear();

    // ---- queries ----

    // The places of a row (file-name order of the catalog's kind), ordered by group, folder
    // and name.
    std::vector<Place> PlacesOf(std::string_view row) const;
    std::size_t CountOf(std::string_view row) const;
    bool HasPlaces(std::string_view row) const { return CountOf(row) != 0; }
    // Every place, rows in byte order, each row's places as PlacesOf gives them. The views
    // stay valid until the set changes.
    void ForEach(const std::function<void(const Place&)>& visit) const;
    // The rows that have places, in byte order.
    void ForEachRow(const std::function<void(std::string_view row, std::size_t places)>& visit) const;
    // The rows with a place in a folder marked in folders (by folder id), each row once in a
    // part, in byte order: the places are cut into parts at row borders, and visit(part, row)
    // runs for the parts at once on as many threads.
    void ForEachRowInFolders(const std::vector<char>& folders, std::size_t parts,
                             const std::function<void(std::size_t part, std::string_view row)>& visit) const;
    // The i-th place in the order ForEach gives them (i < Count()).
    Place At(std::size_t i) const;
    // The same place's folder id and size alone, without looking at its texts.
    PlaceSize SizeAt(std::size_t i) const;
    // Hints for a walk that reads places in another order than they are held: the i-th place's
    // record on its way into the cache (some places ahead of the read), or its texts (a few
    // places ahead, once the record is near). They change nothing.
    void PrefetchRecord(std::size_t i) const;
    void PrefetchTexts(std::size_t i) const;

    // The folders places lie in (ids from 0 to FolderCount() - 1); a folder without places may
    // be among them until the set is compacted.
    std::size_t FolderCount() const { return folders_.size(); }
    PlaceFolder Folder(std::uint32_t id) const;

    // The scans of groups, ordered by group.
    const std::vector<GroupScan>& Scans() const { return scans_; }
    const GroupScan* ScanOf(std::string_view group) const;

    // ---- changes ----

    // Adds a place to a row. Adds in row byte order (a scan's, a file's) cost no sort; any other
    // order is sorted once, at the next query.
    void Add(std::string_view row, std::string_view group, std::string_view folder, std::string_view name,
             std::uint64_t size, PlaceTime modified);
    // The same in two steps, for a reader that meets many places of one row or one folder: the
    // ids of a row and a folder, then places added under them.
    std::uint32_t AddRow(std::string_view row);
    std::uint32_t AddFolder(std::string_view group, std::string_view folder);
    void AddPlace(std::uint32_t rowId, std::uint32_t folderId, std::string_view name, std::uint64_t size,
                  PlaceTime modified);
    // Puts places added out of order in order now (on a worker thread, say), not at the next query.
    void Sort() const { Settle(); }
    // Adds every place of the other set (and its scans, which replace those of the same group).
    void Merge(const PlaceSet& other);
    // Takes the places of the rows out and returns them as a set of their own (no scans).
    PlaceSet TakeRows(const std::vector<std::string_view>& rows);
    PlaceSet TakeRow(std::string_view row) { return TakeRows({row}); }
    // Takes out each place that the other set holds (the same row, group, folder and name).
    void Subtract(const PlaceSet& other);
    // Drops the places of a row.
    void RemoveRow(std::string_view row);
    // The places of one row become the places of another (Change of a row: the same files).
    // Places the new row had already stay; equal places are kept once.
    void MoveRow(std::string_view from, std::string_view to);
    // Every row key rewritten (a conversion to the other kind): rows the rewrite makes equal
    // merge their places. A key rewritten to "" drops its places.
    void RewriteRows(const std::function<std::string(std::string_view row)>& rewrite);
    // Drops every place whose row the test rejects (a load that finds rows gone).
    void KeepRowsWhere(const std::function<bool(std::string_view row)>& keep);

    // Sets the scan record of a group (replaces the one held).
    void SetScan(GroupScan scan);
    void RemoveScan(std::string_view group);
    void SetScans(std::vector<GroupScan> scans);
    // Every place read from the group's root, and its scan record, dropped (Update group).
    PlaceSet TakeGroup(std::string_view group);

    // Frees the bytes of removed places and folders without places; ids of folders change.
    void Compact();
    // Gives back the room the arrays hold beyond what they use (once a set is read or scanned).
    void ShrinkToFit();
    // Bytes held, for the memory figures.
    std::size_t MemoryBytes() const;

    friend bool operator==(const PlaceSet& a, const PlaceSet& b);

private:
    struct Record {
        std::uint32_t row = 0, folder = 0;
        std::uint32_t nameOffset = 0, nameLength = 0;
        std::uint64_t size = 0;
        PlaceTime modified = 0;
    };
    struct Span {
        std::uint32_t offset = 0, length = 0;
    };
    struct FolderEntry {
        Span group, path;
    };

    std::uint32_t InternRow(std::string_view row);
    std::uint32_t InternFolder(std::string_view group, std::string_view folder);
    Span InternText(std::string_view text);
    std::string_view Text(Span span) const { return {pool_.data() + span.offset, span.length}; }
    std::string_view RowOf(const Record& record) const { return Text(rows_[record.row]); }
    // Orders records by row, group, folder, name, size and time.
    int Compare(const Record& a, const Record& b) const;
    // The records of a row: [first, last).
    std::pair<std::size_t, std::size_t> RangeOf(std::string_view row) const;
    // Sorts the records added out of order and keeps one of equal places.
    void Settle() const;
    Place Make(const Record& record) const;

    std::string pool_;  // row keys, groups, folders and names
    // Sorted by Compare once settled; records_ may be sorted by a const query.
    mutable std::vector<Record> records_;
    mutable bool settled_ = true;
    std::vector<Span> rows_;  // row keys by id; a key may be held under more than one id
    std::vector<FolderEntry> folders_;
    std::unordered_map<std::string, std::uint32_t> folderIds_;  // group '/' folder -> id
    std::vector<GroupScan> scans_;
    std::size_t garbage_ = 0;  // pool bytes no record uses any more
};

// Where a folder or a file lies on its disk: the root its group was read from, the folder below
// it and the file's name, joined by one '/' each (the root's trailing '/' dropped; an empty part
// adds nothing; "/" when all are empty).
std::string PathOnDisk(std::string_view root, std::string_view folder, std::string_view name = {});
// The same for a place, by its group's scan; "" when the set holds no scan of the place's
// group. The folder alone when withName is false.
std::string PathOfPlace(const PlaceSet& places, const Place& place, bool withName = true);

// The text of a place's time: "2027-01-03T14:05:09Z", with ".123456789" before the Z when the
// nanoseconds are not zero.
std::string PlaceTimeText(PlaceTime time);
// The time of such a text; false when it is none.
bool ParsePlaceTime(std::string_view text, PlaceTime& time);

}  // namespace fylo
