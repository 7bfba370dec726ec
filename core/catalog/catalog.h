// The open catalog as a document: its rows in the current view order with the selected row,
// the group table, the scratch list used while rows are reordered or converted, the modified
// flag, and the loads, writes and conversions the File commands are made of. It talks to the
// user only through DocumentHost.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/history.h"
#include "core/catalog/host.h"
#include "core/catalog/layout.h"
#include "core/catalog/places.h"
#include "core/catalog/placesfile.h"
#include "core/catalog/recent.h"
#include "core/catalog/recovery.h"
#include "core/files/fileio.h"
#include "core/files/sharedfiles.h"
#include "core/rows/progress.h"
#include "core/rows/sortedlist.h"

namespace fylo {

inline constexpr const char* CatalogFileFilter =
    "DOS name cat (*.fya)|*.fya|Long name cat (*.fye)|*.fye|All files (*.*)|*.*";

// Memory ran out while a catalog was read; nothing of the document changed.
class NotEnoughMemory : public FileError {
public:
    using FileError::FileError;
};

struct FileDialogRequest {
    bool save = false;       // the save dialog (asks before overwriting) or the open dialog
    std::string primed;      // the file name the dialog starts with
    std::string defaultExt;  // without the dot
    int filterIndex = 1;     // 1-based, into CatalogFileFilter
};

// A catalog's files read aside, before a document takes them: what a load reads.
struct CatalogRead {
    std::string fileName;
    std::uint8_t kind = ckDos;
    bool byGroup = false;               // the rows come in group order
    std::optional<std::string> notice;  // what was done about a save of the files killed midway
    bool groupsRead = false;            // there was a group file
    SortedTextList groups{SortedTextList::Duplicates::Drop};
    SortedTextList rows{SortedTextList::Duplicates::Keep};
    std::vector<std::uint32_t> wayBack;  // in group order: each file-name-order row's place
    bool wayBackFull = false;            // and every row held its whole layout
    bool foreign = false;                // the file does not look like a catalog
    // The two files as they were read, held open: what a merge compares another program's
    // later save with.
    HeldFile heldCatalog, heldGroups;
};

// Reads the group file and the catalog read.fileName names, its rows as a list of that kind in
// that order shows them, after finishing or undoing a save of them that was killed midway. It
// touches no document, so it may run on any thread. Throws FileError and std::bad_alloc; what
// was read before the failure stays in read.
void ReadCatalogFiles(CatalogRead& read, const std::string& programTag);
// Finishes or undoes a save of a catalog and its group file that was killed midway: the text
// that tells the user what was done, or nothing when there was none.
std::optional<std::string> FinishInterruptedSaveOf(const std::string& file, const std::string& programTag);

// What the document asks of the user and of the window it is shown in: questions, file choices,
// the wait cursor, the options applied, and hiding the list while it is rebuilt.
class DocumentQuestions : public MessageHost, public ProgressSink {
public:
    // How far a long command has come (between BeginWait and EndWait); by default nobody shows it.
    void Progress(std::size_t, std::size_t) override {}
    // The chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
    virtual void ApplyOptions() = 0;
    virtual void RefreshCommandStates() = 0;
    // Hourglass cursor and hiding the list while it is rebuilt; always called in pairs.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    virtual void HideList() = 0;
    virtual void ShowList() = 0;
};

// What the document tells whoever shows its rows: every change of the rows, the selection and
// the group table.
class RowObserver {
public:
    virtual ~RowObserver() = default;
    // The changes of the rows come in pairs: the first call announces the change while the rows
    // are still as before, the second follows once it is made (a view keeps Qt's model contract
    // so). A reset is a rebuild of all rows; it ends with RowsReset also when the rebuild fails.
    virtual void RowsAboutToReset() = 0;
    virtual void RowsReset() = 0;
    virtual void RowAboutToBeInserted(int index) = 0;
    virtual void RowInserted(int index) = 0;
    virtual void RowAboutToBeRemoved(int index) = 0;
    virtual void RowRemoved(int index) = 0;
    // The selection moved (-1: none).
    virtual void SelectionChanged(int index) = 0;
    // The group table changed: rows must be drawn again with the new descriptions.
    virtual void GroupsChanged() = 0;
};

// The main window answers the questions and shows the rows; so does a test's scripted host.
class DocumentHost : public DocumentQuestions, public RowObserver {};

class CatalogDocument {
public:
    CatalogDocument(AppSettings& settings, RowLayout& layout, DocumentHost& host, std::string programTag);
    CatalogDocument(AppSettings& settings, RowLayout& layout, DocumentQuestions& questions, RowObserver& observer,
                    std::string programTag);

    // The longest catalog file name the settings record holds; longer chosen names are refused.
    static constexpr std::size_t MaxFileNameLength = 255;

    // The main list: rows in the current view order, equal rows kept; the one place that holds
    // them and their count. After the host's RowsReset no row is selected until a
    // SelectionChanged follows.
    const SortedTextList& Rows() const { return rows_; }
    int Selected() const { return selected_; }
    // Selects a row (-1: none) and tells the host; out-of-range indexes select nothing.
    void Select(int index);
    // Inserts a row at its sorted place (behind equal rows), tells the host and returns its
    // index. The selected row stays selected (its index moves up when the row goes before it).
    int InsertRow(const std::string& row);
    // Removes a row, tells the host, and leaves no row selected. Out-of-range: nothing happens.
    void DeleteRow(int index);
    // Inserts in one step each of the rows that equals (ASCII case ignored) no row of the list
    // and no earlier row of the batch; the host hears one RowsReset and no row is selected. The
    // result says how many went in and where the first of them is in list order (-1: none).
    // Should it fail (memory), the rows stay as they were.
    struct InsertedRows {
        std::size_t count = 0;
        int first = -1;
    };
    InsertedRows InsertNewRows(TextBatch rows);
    // The same for rows in list order with no two equal (ASCII case ignored), which is not
    // checked: one pass over the list, no sort.
    // Rows written into RoomBehindRows come in a batch without bytes of its own (inRoomBehind;
    // see SortedTextList::RoomBehind) and are not copied again.
    InsertedRows InsertOrderedNewRows(TextBatch rows, bool inRoomBehind = false);
    char* RoomBehindRows(std::size_t bytes) { return rows_.RoomBehind(bytes); }

    // Where the files of the rows lie (places.h): keyed by the rows in file-name order of the
    // catalog's kind. Empty for a catalog without a places file. While the places file of the
    // loaded catalog is still being read on a worker thread, this waits for it.
    const PlaceSet& Places() const;
    // True once Places() would not wait.
    bool PlacesReady() const;
    // A window asks for the places file to be read only once the rows are on the screen, so the
    // read does not compete with the first paint: a load then leaves the read waiting until
    // BeginPlacesRead() or the first Places(), which begins it; PlacesReady() is false till then.
    void ReadPlacesWhenAsked(bool wait) { placesReadWaits_ = wait; }
    void BeginPlacesRead() const;
    bool PlacesReadWaiting() const { return placesReadPending_; }
    // What was wrong with the places file of the loaded catalog ("" when nothing), once: the
    // next call gives "" again. Waits for the read like Places().
    std::string TakePlacesProblem();
    // Adds places (a scan's, a drop's) in the open step: each goes to the row of the list equal
    // to its row with ASCII case ignored (the row a duplicate repeats); places of rows the list
    // lacks are left out. Its scans replace those of their groups. How many places went in.
    std::size_t AddPlaces(PlaceSet places);
    // Takes the places out, in the open step (Update group from folder).
    void RemovePlaces(const PlaceSet& places);
    // Replaces the row at index by another (Change of an entry): the places of the row, the
    // same files, stay with it. Returns the new row's index, as InsertRow.
    int ChangeRow(int index, const std::string& row);

    // The group table: one row per group, its code and then its description, no two equal.
    const SortedTextList& Groups() const { return groups_; }
    // Adds a row to the group table (Add folder's new group): ReplaceGroups with the table as it
    // is and that row.
    void AddGroup(const std::string& row);
    // Whether the catalog holds changes not saved yet: the save question asks about them.
    bool Modified() const { return modified_; }
    // A command changed the rows, the groups or the places.
    void MarkModified() { modified_ = true; }
    // The catalog counts as unchanged from now on: closing or opening another asks nothing.
    // Where the history stands and its saved point stay as they are.
    void MarkUnmodified() { modified_ = false; }
    // The catalogs opened or saved most recently; a successful load or write puts its file first.
    RecentFiles& Recent() { return recent_; }
    const RecentFiles& Recent() const { return recent_; }
    // The list the rows go through while they are converted or saved in group order; empty
    // between operations.
    const SortedTextList& Scratch() const { return scratch_; }

    // Becomes a new catalog of the kind given: no file, no rows, no groups, no places, no
    // history, unmodified. Asks nothing.
    void MakeNew(CatalogKind kind);
    // Makes fileName the catalog that the next LoadCatalog reads, its kind from its extension.
    // A name the settings cannot hold is reported and refused (false), and nothing changes.
    bool NameCatalog(const std::string& fileName);
    // Asks nothing and returns true for a name the settings can hold; else reports and false.
    bool AcceptFileName(const std::string& name);
    // Loads the catalog the settings name. The rows shown go first, so that the old and the new
    // rows never take memory together. readFiles fills the read (settings' file name, kind and
    // order given); by default ReadCatalogFiles, a caller may hand in one made beforehand.
    bool LoadCatalog(const std::function<void(CatalogRead&)>& readFiles = {});
    bool LoadGroupFile(const std::string& catalogFileName);
    // Writes the catalog, its group file and its places under the name the settings hold, as
    // one unit; false when the user cancelled or there is no name (reported).
    bool WriteCatalog();
    // Converts the rows to the kind given and takes on its layout (Save as to the other kind):
    // names are cut to fit, rows made equal apart from case become one and so do their places.
    // Asks nothing; the file name stays.
    void ConvertTo(CatalogKind kind);
    void SwitchViewOrder(bool byGroup);
    void FillListFromScratch();
    void CopyListToScratch();
    void ConvertListToScratch(CatalogKind target);
    // What converting the rows to the kind given would cost: names cut to fit its layout, and rows
    // that the conversion makes equal to another apart from letter case, which become one. The
    // rows stay as they are.
    struct ConversionLosses {
        std::size_t shortened = 0;
        std::size_t merged = 0;
    };
    ConversionLosses ConversionLossesTo(CatalogKind target);
    // Replaces the group table (the group list dialog's OK) and tells the host.
    void ReplaceGroups(const std::vector<std::string>& rows);
    // Tells the user what the last load found (a file that does not look like a catalog, an
    // interrupted save it finished or undid). Open does it after loading; start-up once the
    // window is up.
    void ReportLoad();

    // Counts every change of the rows or the group table: a snapshot taken at one count is
    // still the document's state while the count stays.
    std::uint64_t Revision() const { return revision_; }
    // The recovery copies of unsaved work; a save and No at "Save changes?" discard them.
    RecoveryCopies& Recovery() { return recovery_; }
    // Puts a recovery copy's rows and group table in place of the document's, as one step that
    // Undo takes back; the catalog is then modified. Its file name stays.
    void RestoreRecovered(RecoveredCatalog copy);

    // The undo history. Row and group changes made while an EditScope is open form one step;
    // New and a load forget the history, a successful write marks the saved point.
    const EditHistory& History() const { return history_; }
    // Apply the step before (Undo) or after (Redo) the current place: the rows, the group table
    // and the selection of that state come back, and the catalog is unmodified exactly when that
    // is the saved state. False when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    // Index of the row with exactly these bytes, or -1.
    long ExactIndexOf(std::string_view row) const;

    const std::string& ProgramTag() const { return programTag_; }
    void SetProgramTag(std::string tag) { programTag_ = std::move(tag); }
    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }
    RowLayout& Layout() { return layout_; }
    const RowLayout& Layout() const { return layout_; }

private:
    friend class EditScope;
    class RowsRebuild;
    // The row in file-name order of the current kind, as the history keeps it, and back.
    std::string HistoryRow(std::string_view row) const;
    std::string ViewRow(std::string_view historyRow, CatalogKind kind) const;
    std::string SelectedHistoryRow() const;
    void ApplyStep(const EditStep& step, bool undo);
    void ReplaceRowsInBulk(const EditStep& step, const RowPack& out, const RowPack& in);
    // Reads the group file of a catalog into the list; false when there is none.
    static bool ReadGroupFile(const std::string& catalogFileName, SortedTextList& groups);
    // Keeps the way back for the rows just shown in group order (when they kept their places).
    void KeepWayBack(std::vector<std::uint32_t> places, bool kept, bool fullRows = false);
    // Fills the main list in group order from rows in file-name order, in list order.
    void FillInGroupOrder(TextBatch nameOrder);
    // The way back while it still describes the main list, else nothing.
    const std::vector<std::uint32_t>* WayBack() const;
    // Brings the catalog and its group file to one state when a save of them was killed midway;
    // the text that tells the user what was done, or nothing.
    std::optional<std::string> FinishInterruptedSave() const;
    // Before the first save over a file that did not look like a catalog: asks; false on Cancel.
    bool MayReplaceForeignFile();
    // True when another program replaced or changed the catalog, its group file or its places
    // file since this document read or wrote them.
    bool ChangedOnDisk() const;
    // Takes the lock of the catalog for a save. When another program changed the files since
    // they were read, asks first: merge (its changes are applied here, one undoable step, and
    // summary tells of them), overwrite, or cancel (false, no lock).
    bool LockForSave(std::optional<FileLock>& lock, std::optional<std::string>& summary);
    // Applies what another program added to and deleted from the files since they were read
    // (against the files as read, which are held open): rows are a set, as are group rows.
    // Nothing when the files as read are gone (rewritten in place).
    std::optional<std::string> MergeFromDisk();
    // Puts in the merge's step what another program changed in the places file since it was
    // read, when it did.
    void MergePlacesFromDisk(EditStep& step);
    // Offers a recovery copy of the loaded catalog newer than its file: restore, discard, keep.
    void OfferRecoveryCopy();
    // The places of a recovery copy in place of the document's, recorded in the step when one is
    // open; the rows are restored already.
    void RestoreRecoveredPlaces(PlaceSet places, CatalogKind kind, EditStep* record);

    AppSettings& settings_;
    RowLayout& layout_;
    DocumentQuestions& host_;
    RowObserver& observer_;
    std::string programTag_;
    SortedTextList rows_{SortedTextList::Duplicates::Keep};
    SortedTextList groups_{SortedTextList::Duplicates::Drop};
    // Rows that differ only in letter case are different files: the scratch list keeps them all;
    // only a conversion merges the rows it makes equal apart from case.
    SortedTextList scratch_{SortedTextList::Duplicates::Keep};
    bool modified_ = false;
    RecentFiles recent_;
    // The places, and their read while it runs (the file, what it found).
    mutable PlaceSet places_;
    mutable std::future<PlacesRead> placesRead_;
    mutable PlacesRead::State placesState_ = PlacesRead::State::None;
    mutable std::string placesProblem_;
    std::string placesReadFrom_;     // the places file read, whose damage a save asks about
    mutable long placesReadBy_ = 0;  // the process that started the read
    bool placesReadWaits_ = false;   // a load leaves the read to BeginPlacesRead()
    mutable bool placesReadPending_ = false;
    void StartPlacesRead();
    void WaitForPlaces() const;
    // The places brought to the rows of the list: each to the row equal to it apart from case.
    void KeyPlacesToRows(PlaceSet& places, CatalogKind kind) const;
    // Before a save over a places file that could not be read whole: asks; false keeps it.
    bool MayReplacePlacesFile();
    // While group order is shown and the rows have not changed since they came from file-name
    // order: for each row in file-name order, its index in the main list. Switching back and
    // saving in group order then put the rows in file-name order without comparing them.
    struct {
        std::vector<std::uint32_t> places;
        std::uint64_t revision = 0;
        std::uint8_t kind = 0;
        bool fullRows = false;  // every row holds its whole layout: rotated, they are in list order
    } wayBack_;
    int selected_ = -1;
    // Bulk rebuilds of the main list nest; the host hears one RowsReset when the outermost ends.
    int rebuildDepth_ = 0;
    bool rowsRebuilt_ = false;
    EditHistory history_;
    EditStep* openStep_ = nullptr;  // the step being recorded, while an EditScope is open
    // What the last load has to tell the user, and the loaded file that is no catalog.
    std::vector<std::string> loadNotices_;
    std::string foreignFile_;
    std::uint64_t revision_ = 0;
    RecoveryCopies recovery_{DefaultStateFolder()};
    // The catalog's files and its places file as this document last read or wrote them.
    struct {
        std::string fileName;
        HeldFile catalog, groups, places;
    } disk_;
};

// One undoable step: every row and group change of the document while it lives is recorded
// under the label, and the step goes into the history when the scope ends (also by an
// exception: what changed is undoable). Scopes do not nest; an inner one records nothing.
class EditScope {
public:
    EditScope(CatalogDocument& doc, std::string label);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    CatalogDocument& doc_;
    EditStep step_;
    bool owner_ = false;
};

// The extension of a file name: from the last '.' after the last '/', the dot included; empty
// when there is none.
std::string FileNameExtension(const std::string& fileName);
// Group file name of a catalog file: its extension (after the last '/') replaced by ".fyg".
std::string GroupFileName(const std::string& catalogFileName);
// The kind a file name asks for: ckLong for the extension ".fye" (any case), else ckDos.
CatalogKind KindOfFileName(const std::string& fileName);
// Throws FileError for a catalog named like its own group file ("x.fyg"), which a save would
// write over its group table.
void RefuseGroupFileName(const std::string& catalogFileName);

}  // namespace fylo
