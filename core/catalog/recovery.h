// The recovery copy of unsaved work: the rows and the group table of a catalog with unsaved
// changes, kept beside the catalog (".<name>.fylo-recovery"), or in the program's state folder
// when that folder takes no file. The window makes a snapshot a slice of rows at a time and a
// worker thread writes it; a save or No at "Save changes?" discards it; the next start or Open
// of that catalog offers it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/rows/sortedlist.h"

namespace fylo {

class CatalogDocument;

// Rows a snapshot copies per turn of the event loop: on a million rows each slice takes well under
// a millisecond (bench_recovery measures it), so typing never waits for the copy.
inline constexpr std::size_t RecoverySliceRows = 20000;

// A recovery copy read back.
struct RecoveredCatalog {
    std::string catalogFileName;  // empty: a catalog that was never saved
    CatalogKind kind = ckDos;
    bool byGroup = false;  // the order the rows are in
    std::vector<std::string> groups;
    TextBatch rows;
};

// The bytes of a recovery copy, taken from the document a slice of rows at a time on the thread
// that owns the document; it is given up when the document changes before it is complete.
class RecoverySnapshot {
public:
    // The header and the group table; the rows follow with CopyRows.
    RecoverySnapshot(const CatalogDocument& doc, std::uint64_t discardEpoch);
    // Copies up to maxRows more rows. False when the document changed since the snapshot began.
    bool CopyRows(const CatalogDocument& doc, std::size_t maxRows);
    bool Complete() const { return nextRow_ == rowCount_; }

    const std::string& CatalogFileName() const { return fileName_; }
    const std::string& Bytes() const { return bytes_; }
    std::uint64_t Revision() const { return revision_; }
    std::uint64_t DiscardEpoch() const { return epoch_; }

private:
    std::string fileName_;
    std::string bytes_;
    std::uint64_t revision_ = 0;
    std::uint64_t epoch_ = 0;
    std::size_t rowCount_ = 0;
    std::size_t nextRow_ = 0;
};

// Where the recovery copies are and who may write them; its functions may be called from any
// thread.
class RecoveryCopies {
public:
    // stateFolder: for copies of catalogs whose folder takes no file, and of never-saved ones.
    explicit RecoveryCopies(std::string stateFolder);

    // Writes a complete snapshot, unless a Discard came after it began. Throws FileError.
    void Write(const RecoverySnapshot& snapshot);
    // Removes the copies of the catalog; snapshots begun before are not written any more.
    void Discard(const std::string& catalogFileName);
    // The catalog's recovery copy that is newer than the catalog file, or nothing.
    std::optional<std::string> Find(const std::string& catalogFileName) const;
    // Read back; throws FileError when the file is no recovery copy or is cut.
    static RecoveredCatalog Read(const std::string& path);

    std::uint64_t DiscardEpoch() const;
    const std::string& StateFolder() const { return stateFolder_; }
    void SetStateFolder(std::string folder);

private:
    // The copy beside the catalog, and the one in the state folder.
    std::vector<std::string> Places(const std::string& catalogFileName) const;

    mutable std::mutex lock_;
    std::string stateFolder_;
    std::uint64_t epoch_ = 0;
};

// "$XDG_STATE_HOME/fylo", else "$HOME/.local/state/fylo".
std::string DefaultStateFolder();

}  // namespace fylo
