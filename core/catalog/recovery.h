// The recovery copy of unsaved work: the rows, the group table and the places of a catalog with
// unsaved changes, kept beside the catalog (".<name>.fylo-recovery-<process>"), or in the program's
// state folder when that folder takes no file. Each window (process) keeps its own copy. The
// window makes a snapshot a slice of rows at a time and a worker thread writes it; a save, No
// at "Save changes?" and an Undo back to the saved state discard it; the next start or Open of
// that catalog offers the copies that windows no longer running left, when they are this
// user's own (a copy of another user, of another catalog or kind is never offered).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/places.h"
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
    // Copies written before places were kept carry none: the catalog's places stay as they are.
    bool withPlaces = false;
    PlaceSet places;  // keyed as the document keys them, in file-name order of the kind
};

// The bytes of a recovery copy, taken from the document a slice of rows (then of places) at a
// time on the thread that owns the document; it is given up when the document changes before it
// is complete. It waits for the places of the document while they are still being read.
class RecoverySnapshot {
public:
    // The header and the group table; the rows and the places follow with CopyRows.
    RecoverySnapshot(const CatalogDocument& doc, std::uint64_t discardEpoch);
    // Copies up to maxRows more rows and places. False when the document changed since the
    // snapshot began.
    bool CopyRows(const CatalogDocument& doc, std::size_t maxRows);
    bool Complete() const { return complete_; }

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
    std::size_t placeCount_ = 0;
    std::size_t nextPlace_ = 0;
    std::size_t placesLengthAt_ = 0;  // where the length of the places text goes; 0 before it began
    bool complete_ = false;

    // Copies up to budget rows and places, and the parts around them that cost nothing.
    void Advance(const CatalogDocument& doc, std::size_t budget);
};

// Where the recovery copies are and who may write them; its functions may be called from any
// thread.
class RecoveryCopies {
public:
    // stateFolder: for copies of catalogs whose folder takes no file, and of never-saved ones.
    explicit RecoveryCopies(std::string stateFolder);

    // Writes a complete snapshot, unless a Discard came after it began. Throws FileError.
    void Write(const RecoverySnapshot& snapshot);
    // Removes this process's copies of the catalog, and the copies it restored from;
    // snapshots begun before are not written any more.
    void Discard(const std::string& catalogFileName);
    // The catalog's recovery copies that are newer than the catalog file, newest first: this
    // user's own regular files (no link), of this process or of one that no longer runs.
    std::vector<std::string> FindAll(const std::string& catalogFileName) const;
    // The newest of them, or nothing.
    std::optional<std::string> Find(const std::string& catalogFileName) const;
    // Marks a copy as taken over by this process: it goes with this process's own at Discard.
    void Adopt(const std::string& path);
    // Read back; throws FileError when the file is no recovery copy of this user, is too big
    // or is cut. Only a file that starts like a copy is read whole.
    static RecoveredCatalog Read(const std::string& path);
    // The name a damaged copy is put under when the user keeps it: never offered again.
    static std::string DamagedName(const std::string& path);
    // The largest copy read: 16 M rows of 255 bytes, and the group table.
    static constexpr std::uint64_t MaxBytes = std::uint64_t(16) << 30;

    std::uint64_t DiscardEpoch() const;
    const std::string& StateFolder() const { return stateFolder_; }
    void SetStateFolder(std::string folder);

private:
    // The copy beside the catalog, and the one in the state folder.
    std::vector<std::string> Places(const std::string& catalogFileName) const;

    mutable std::mutex lock_;
    std::string stateFolder_;
    std::vector<std::string> adopted_;
    std::uint64_t epoch_ = 0;
};

// "$XDG_STATE_HOME/fylo", else "$HOME/.local/state/fylo".
std::string DefaultStateFolder();

}  // namespace fylo
