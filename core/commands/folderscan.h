// Reading a folder tree into catalog rows: the walk (subfolders, hidden files, symbolic links, a
// name pattern), the rule that turns a file name into a row of a catalog kind, and the duplicate
// check within one scan. It runs without a window and on any thread; a caller that wants progress
// or a way to stop passes a ScanProgress.
//
// Typical use, on a worker thread or from the command line:
//
//     fylo::FolderScanRequest request;
//     request.folder = "/media/disk";         // the platform's bytes (UTF-8 here)
//     request.kind = fylo::ckLong;             // rows for a long-name catalog
//     request.group = "A12";                  // every row gets this group
//     MyProgress progress;                    // Cancelled() and Report(), or none at all
//     fylo::FolderScanResult found = fylo::ScanFolder(request, progress);
//
// The result's rows are new to each other, not yet to a catalog: ApplyFolderScan (addfolder.h)
// takes out the rows a catalog already holds and adds the rest to it in one step.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/places.h"
#include "core/rows/textpool.h"

namespace fylo {

// What to read and how the rows are made.
struct FolderScanRequest {
    std::string folder;        // the folder as the platform names it; a trailing '/' is allowed
    bool subfolders = true;    // read the folders below it too
    bool hidden = false;       // include files and folders whose name begins with '.'
    bool followLinks = false;  // a link to a file counts as that file, a link to a folder is read;
                               // every folder is read once, so a link loop ends
    std::string pattern;       // "*.mp3;*.flac": ';'-separated, '*' any run, '?' one character,
                               // ASCII case ignored, matched against the whole file name; empty
                               // (or only blanks and ';') takes every file
    CatalogKind kind = ckDos;  // the row layout; the name is upper-cased for ckDos
    bool byGroup = false;      // rows in group order instead of file-name order
    std::string group;         // the group of every row, as stored (cut to 3 characters)
    bool places = true;        // record where each file lies (its folder, real name, size, time)
    // How often Report is called at most; it is also called once at the end.
    std::chrono::milliseconds reportInterval{100};
};

// Where a running scan is. Plain numbers, copied for each report.
struct FolderScanCounts {
    std::uint64_t filesFound = 0;   // regular files that pass the hidden rule and the pattern
    std::uint64_t rowsToAdd = 0;    // of them, rows not equal to an earlier one of this scan
    std::uint64_t foldersRead = 0;  // folders opened and read
};

// Progress and cancel, both called on the thread that runs the scan. The defaults do nothing.
class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    // Asked for every few entries; true stops the scan soon, and it returns Cancelled with no rows.
    virtual bool Cancelled() { return false; }
    // At most once per reportInterval, and once when the scan ends; folder is the one being read.
    virtual void Report(const FolderScanCounts& counts, const std::string& folder) {
        (void)counts;
        (void)folder;
    }
};

// Rows that all have the same length, stored in blocks: a million rows cost their bytes and no
// more (no per-row pointer), and growing never copies what is there.
class FixedRows {
public:
    FixedRows() = default;
    explicit FixedRows(std::size_t width) : width_(width) {}
    std::size_t Width() const { return width_; }
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return {bytes_.data() + i * width_, width_}; }
    // Appends a row; it must be Width() bytes long.
    void Add(std::string_view row);
    void Clear();
    // Empties the rows and hands over their bytes' room, for other bytes to reuse it.
    TextPool Release();

private:
    std::size_t width_ = 0;
    std::size_t count_ = 0;
    TextPool bytes_;  // the rows one after another, in the order found
};

// How many unreadable folders a result names; the rest are only counted.
inline constexpr std::size_t MaxListedFolders = 5;

struct FolderScanResult {
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    std::string error;  // Failed: the reason, for the user (the folder named in the platform's bytes)
    // The rows found, in the order found, no two equal with ASCII case ignored. Empty unless Done.
    FixedRows rows;
    // Done: the indexes of the rows in list order (the order of a catalog whose rows they are).
    std::vector<std::uint32_t> order;
    FolderScanCounts counts;
    std::uint64_t duplicates = 0;  // files whose row equals an earlier one of the scan
    std::uint64_t shortened = 0;   // files whose name or extension was cut to the kind's width
    std::uint64_t replaced = 0;    // files whose name had characters that the catalog cannot hold
    std::uint64_t unreadableCount = 0;
    std::vector<std::string> unreadable;  // the first MaxListedFolders of them, paths as the platform's bytes
    // Done, when the request asked for them: every file found as a place of its row (a duplicate
    // as one more place of the row it repeats), keyed by the row in file-name order, and the
    // scan's record for the group (root, volume, time, totals). Sorted already.
    PlaceSet places;
};

// The label and UUID of the volume that holds the path, where the system names them
// (/dev/disk/by-label, /dev/disk/by-uuid); empty when it does not.
struct VolumeName {
    std::string label, uuid;
};
VolumeName VolumeOf(const std::string& path);

// Reads the tree and returns its rows. Never throws for what it finds on the disk: a folder that
// cannot be read is counted and skipped; only the starting folder itself failing gives Failed.
FolderScanResult ScanFolder(const FolderScanRequest& request, ScanProgress& progress);
FolderScanResult ScanFolder(const FolderScanRequest& request);

// ---- the naming rule, on its own for the dialog, tests and other front ends ----

// A file name (the platform's bytes, UTF-8) as catalog text in Windows-1252. A character that
// 1252 cannot hold, a byte that is not UTF-8 and a control character become '_'; replaced tells
// whether that happened.
std::string FileNameToAnsi(std::string_view platformName, bool* replaced = nullptr);

// The name and extension a file gets in a catalog of the kind: split at the last dot (a leading
// dot belongs to the name, so ".profile" has no extension), leading blanks dropped, upper-cased
// for ckDos, cut to the kind's widths.
struct FileEntryName {
    std::string name, ext;
    bool shortened = false;  // something was cut
    bool replaced = false;   // a character was replaced by '_'
};
FileEntryName EntryNameOfFile(std::string_view platformName, CatalogKind kind);

// The ';'-separated wildcard patterns of a request, ready to match file names against.
class NamePattern {
public:
    explicit NamePattern(std::string_view patterns);
    bool MatchesAll() const { return parts_.empty(); }
    bool Matches(std::string_view fileName) const;

private:
    std::vector<std::string> parts_;
};

}  // namespace fylo
