// The catalog document: loading and writing the catalog and group files, converting between
// the kinds and switching the view order. Bulk changes of a list go through
// one TextBatch and one stable sort, which gives the same list as adding the rows one by one.
#include "core/catalog/catalog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <thread>
#include <unordered_map>
#include <utility>

#include "core/catalog/catalogcheck.h"
#include "core/catalog/viewrows.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/madeinblocks.h"
#include "core/rows/memhint.h"
#include "core/rows/progress.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

// Hourglass cursor for the whole of an operation, restored however it ends.
class WaitGuard {
public:
    // The work done under the wait cursor reports its progress to the host.
    explicit WaitGuard(DocumentQuestions& host) : host_(host), progress_(host) { host_.BeginWait(); }
    ~WaitGuard() { host_.EndWait(); }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;

private:
    DocumentQuestions& host_;
    ProgressScope progress_;
};

// The main list hidden while it is emptied and refilled, shown again however it ends.
class HiddenListGuard {
public:
    explicit HiddenListGuard(DocumentQuestions& host) : host_(host) { host_.HideList(); }
    ~HiddenListGuard() { host_.ShowList(); }
    HiddenListGuard(const HiddenListGuard&) = delete;
    HiddenListGuard& operator=(const HiddenListGuard&) = delete;

private:
    DocumentQuestions& host_;
};

// The scratch list is empty between operations, also when one fails halfway.
class ScratchGuard {
public:
    explicit ScratchGuard(SortedTextList& scratch) : scratch_(scratch) {}
    ~ScratchGuard() { scratch_.Clear(); }
    ScratchGuard(const ScratchGuard&) = delete;
    ScratchGuard& operator=(const ScratchGuard&) = delete;

private:
    SortedTextList& scratch_;
};

enum class Rotation { None, ToGroupOrder, ToNameOrder };

// The rows of a list as they stand, or each rotated into the other view order.
TextBatch RotatedBatch(const SortedTextList& rows, const ColumnLayout& cols, Rotation rotation) {
    return MadeBatch(rows, rotation == Rotation::None ? 0 : 4, [&](std::size_t i, RowBuffer& out) {
        return rotation == Rotation::None ? rows[i] : RotateRow(out, rows[i], cols, rotation == Rotation::ToGroupOrder);
    });
}

// Rotates every row of a batch in place.
void RotateEach(TextBatch& batch, const ColumnLayout& cols, bool toGroupOrder) {
    batch.RewriteEach<RowBuffer>(
        [&](std::string_view row, RowBuffer& out) { return RotateRow(out.Clear(), row, cols, toGroupOrder); });
}

// The index of the row equal to the given one byte for byte among the rows equal to it apart
// from letter case (the first of those when none is), or -1.
int IndexOfExact(const SortedTextList& rows, std::string_view row) {
    const long first = rows.IndexOf(row);
    if (first < 0) return -1;
    for (std::size_t i = static_cast<std::size_t>(first); i < rows.Count() && CompareTextNoCase(rows[i], row) == 0; ++i)
        if (rows[i] == row) return static_cast<int>(i);
    return static_cast<int>(first);
}

}  // namespace

// Groups the bulk changes of the main list of one operation into one reset for the host: it is
// announced before the rows are first emptied and ends when the outermost rebuild ends, also
// when that ends by an exception.
class CatalogDocument::RowsRebuild {
public:
    explicit RowsRebuild(CatalogDocument& doc) : doc_(doc) { ++doc_.rebuildDepth_; }
    ~RowsRebuild() {
        if (--doc_.rebuildDepth_ == 0 && doc_.rowsRebuilt_) {
            doc_.rowsRebuilt_ = false;
            doc_.observer_.RowsReset();
        }
    }
    // Empties the main list; the host hears the reset announced first and ended with the rebuild.
    void ClearRows() { TakeRows(); }
    // Empties the main list and hands its rows over, without copying them.
    TextBatch TakeRows() {
        Announce();
        return doc_.rows_.Release();
    }
    // Tells the host that the main list is about to change as a whole, and forgets the selection.
    void Announce() {
        ++doc_.revision_;
        doc_.wayBack_.places = {};
        if (!doc_.rowsRebuilt_) doc_.observer_.RowsAboutToReset();
        doc_.selected_ = -1;
        doc_.rowsRebuilt_ = true;
    }
    // Fills the main list, emptied before by ClearRows or TakeRows.
    void SetRows(SortedTextList&& rows) {
        doc_.rows_ = std::move(rows);
        doc_.selected_ = -1;
        doc_.rowsRebuilt_ = true;
    }
    RowsRebuild(const RowsRebuild&) = delete;
    RowsRebuild& operator=(const RowsRebuild&) = delete;

private:
    CatalogDocument& doc_;
};

CatalogDocument::CatalogDocument(AppSettings& settings, RowLayout& layout, DocumentHost& host, std::string programTag)
    : CatalogDocument(settings, layout, host, host, std::move(programTag)) {}

CatalogDocument::CatalogDocument(AppSettings& settings, RowLayout& layout, DocumentQuestions& questions,
                                 RowObserver& observer, std::string programTag)
    : settings_(settings), layout_(layout), host_(questions), observer_(observer), programTag_(std::move(programTag)) {}

void CatalogDocument::Select(int index) {
    selected_ = (index >= 0 && static_cast<std::size_t>(index) < rows_.Count()) ? index : -1;
    observer_.SelectionChanged(selected_);
}

int CatalogDocument::InsertRow(const std::string& row) {
    ++revision_;
    if (openStep_) openStep_->added.Add(HistoryRow(row));
    // Where Add will put it: behind the rows equal to it (the list keeps equal rows).
    const int at = static_cast<int>(rows_.UpperBound(std::string_view(row).substr(0, MaxTextLength)));
    observer_.RowAboutToBeInserted(at);
    rows_.Add(row);
    if (selected_ >= at) ++selected_;
    observer_.RowInserted(at);
    return at;
}

CatalogDocument::InsertedRows CatalogDocument::InsertNewRows(TextBatch rows) {
    if (rows.Count() == 0) return {};
    // The new rows in list order, the first of equal ones only.
    SortedTextList fresh(SortedTextList::Duplicates::Drop);
    fresh.Assign(std::move(rows));
    return InsertOrderedNewRows(fresh.Release());
}

CatalogDocument::InsertedRows CatalogDocument::InsertOrderedNewRows(TextBatch rows, bool inRoomBehind) {
    InsertedRows out;
    if (rows.Count() == 0) return out;
    // One pass over both lists in order: a new row equal to one of the list stays out, the others
    // go behind the rows that sort before them. Nothing changes until the merge and its step
    // for Undo are ready.
    SortedTextList::Merge merge = rows_.MergeInOrder(std::move(rows), inRoomBehind);
    if (merge.Count() == 0) return out;
    out.count = merge.Count();
    out.first = static_cast<int>(merge.FirstPlace());
    RowPack recorded;
    if (openStep_ && settings_.ByGroup) {
        // The history keeps file-name order.
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < merge.Count(); ++k) bytes += merge.Text(k).size();
        recorded.Reserve(merge.Count(), bytes);
        for (std::size_t k = 0; k < merge.Count(); ++k) recorded.Add(HistoryRow(merge.Text(k)));
    }
    // Rows in file-name order go into the history as they are, in the bytes the list copies
    // them from.
    const bool asTheyAre = openStep_ && !settings_.ByGroup;
    TextPool taken;
    std::vector<std::uint32_t> ends;
    RowsRebuild rebuild(*this);
    rebuild.Announce();
    rows_.TakeMerge(std::move(merge), asTheyAre ? &taken : nullptr, asTheyAre ? &ends : nullptr);
    if (asTheyAre) recorded.Adopt(std::move(taken), std::move(ends));
    if (openStep_) {
        if (openStep_->added.Empty())
            openStep_->added = std::move(recorded);
        else
            for (std::size_t k = 0; k < recorded.Count(); ++k) openStep_->added.Add(recorded[k]);
    }
    return out;
}

void CatalogDocument::DeleteRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.Count()) return;
    if (openStep_) openStep_->removed.Add(HistoryRow(rows_[static_cast<std::size_t>(index)]));
    // The row's files go with it (and come back with it on Undo).
    WaitForPlaces();
    if (!places_.Empty()) {
        PlaceSet gone = places_.TakeRow(HistoryRow(rows_[static_cast<std::size_t>(index)]));
        if (openStep_ && !gone.Empty()) openStep_->placesRemoved.Merge(gone);
    }
    ++revision_;
    observer_.RowAboutToBeRemoved(index);
    rows_.Delete(static_cast<std::size_t>(index));
    const bool hadSelection = selected_ != -1;
    selected_ = -1;
    observer_.RowRemoved(index);
    if (hadSelection) observer_.SelectionChanged(-1);
}

int CatalogDocument::ChangeRow(int index, const std::string& row) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.Count()) return -1;
    WaitForPlaces();
    PlaceSet kept = places_.TakeRow(HistoryRow(rows_[static_cast<std::size_t>(index)]));
    if (openStep_ && !kept.Empty()) openStep_->placesRemoved.Merge(kept);
    DeleteRow(index);
    const int at = InsertRow(row);
    if (!kept.Empty()) {
        const std::string key = HistoryRow(row);
        kept.RewriteRows([&key](std::string_view) { return key; });
        AddPlaces(std::move(kept));
    }
    return at;
}

void CatalogDocument::KeyPlacesToRows(PlaceSet& places, CatalogKind kind) const {
    places.RewriteRows([&](std::string_view key) -> std::string {
        const int i = IndexOfExact(rows_, ViewRow(key, kind));
        return i < 0 ? std::string() : HistoryRow(rows_[static_cast<std::size_t>(i)]);
    });
}

std::size_t CatalogDocument::AddPlaces(PlaceSet places) {
    WaitForPlaces();
    if (places.Empty()) return 0;
    KeyPlacesToRows(places, CatalogKind(settings_.CatType));
    // A file recorded already (dropped again, a folder added again) is no new place.
    places.Subtract(places_);
    const std::size_t count = places.Count();
    if (count == 0) return 0;
    if (openStep_) {
        if (!openStep_->scansChanged && !places.Scans().empty()) {
            openStep_->scansChanged = true;
            openStep_->scansBefore = places_.Scans();
        }
        openStep_->placesAdded.Merge(places);
    }
    places_.Merge(places);
    if (openStep_ && openStep_->scansChanged) openStep_->scansAfter = places_.Scans();
    ++revision_;
    modified_ = true;
    return count;
}

void CatalogDocument::RemovePlaces(const PlaceSet& places) {
    WaitForPlaces();
    if (places.Empty()) return;
    places_.Subtract(places);
    if (openStep_) openStep_->placesRemoved.Merge(places);
    ++revision_;
    modified_ = true;
}

void CatalogDocument::StartPlacesRead() {
    places_.Clear();
    placesState_ = PlacesRead::State::None;
    placesProblem_.clear();
    placesReadPending_ = false;
    placesReadFrom_ = settings_.FileName.empty() ? std::string() : PlacesFileName(settings_.FileName);
    if (placesReadFrom_.empty() || !FileExists(placesReadFrom_)) return;
    placesReadPending_ = true;
    if (!placesReadWaits_) BeginPlacesRead();
}

void CatalogDocument::BeginPlacesRead() const {
    if (!placesReadPending_) return;
    placesReadPending_ = false;
    placesReadBy_ = ::getpid();
    // A thread of its own that holds nothing of the document: the document may go first.
    std::promise<PlacesRead> promise;
    placesRead_ = promise.get_future();
    std::thread([file = placesReadFrom_, done = std::move(promise)]() mutable {
        try {
            done.set_value(ReadPlacesFile(file));
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    }).detach();
}

void CatalogDocument::WaitForPlaces() const {
    BeginPlacesRead();
    if (!placesRead_.valid()) return;
    // A process forked while the read ran has no thread that ends it: it reads the file itself.
    PlacesRead read = placesReadBy_ == ::getpid() ? placesRead_.get() : ReadPlacesFile(placesReadFrom_);
    if (placesReadBy_ != ::getpid()) placesRead_ = {};
    places_ = std::move(read.places);
    placesState_ = read.state;
    placesProblem_ = std::move(read.problem);
}

const PlaceSet& CatalogDocument::Places() const {
    WaitForPlaces();
    return places_;
}

bool CatalogDocument::PlacesReady() const {
    if (placesReadPending_) return false;
    return !placesRead_.valid() || placesRead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string CatalogDocument::TakePlacesProblem() {
    WaitForPlaces();
    return std::exchange(placesProblem_, std::string());
}

bool CatalogDocument::MayReplacePlacesFile() {
    WaitForPlaces();
    const bool unreadable = placesState_ == PlacesRead::State::Damaged || placesState_ == PlacesRead::State::Foreign ||
                            placesState_ == PlacesRead::State::Failed;
    if (!unreadable || placesReadFrom_ != PlacesFileName(settings_.FileName)) return true;
    if (host_.ShowMessage(MsgKind::Confirmation,
                          programTag_ + ": " +
                              Arg(Translate("CatalogDocument",
                                            "\"%1\" could not be read whole when the catalog was opened.\rReplace "
                                            "it with the places known now? Cancel saves the catalog and leaves it "
                                            "as it is."),
                                  placesReadFrom_),
                          MsgButtons::OkCancel) != Answer::Ok)
        return false;
    placesState_ = PlacesRead::State::Read;
    return true;
}

void CatalogDocument::AddGroup(const std::string& row) {
    std::vector<std::string> rows = groups_.ToVector();
    rows.push_back(row);
    ReplaceGroups(rows);
}

void CatalogDocument::ReplaceGroups(const std::vector<std::string>& rows) {
    if (openStep_ && !openStep_->groupsChanged) {
        openStep_->groupsChanged = true;
        openStep_->groupsBefore = groups_.ToVector();
    }
    ++revision_;
    groups_.Clear();
    for (const std::string& row : rows) groups_.Add(row);
    if (openStep_) openStep_->groupsAfter = groups_.ToVector();
    modified_ = true;
    observer_.GroupsChanged();
}

namespace {

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The rows (in file-name order) and group rows of a recovery copy that a load of a catalog of
// its kind would take and a check would pass: no line break in them, the layout of the kind,
// no row repeated (letter case ignored), group rows with an identifier. The rest is counted.
struct CheckedCopy {
    TextBatch rows;
    std::vector<std::string> groups;
    std::size_t rowsLeftOut = 0;
    std::size_t groupsLeftOut = 0;
};

CheckedCopy CheckRecovered(const RecoveredCatalog& copy) {
    CheckedCopy out;
    TextBatch rows, groups;
    rows.Reserve(copy.rows.Count());
    std::vector<bool> bad;
    const ColumnLayout grouped = ColumnsOf(copy.kind, true);
    RowBuffer rotated;
    for (std::size_t i = 0; i < copy.rows.Count(); ++i) {
        const std::string_view row = copy.rows[i];
        // Rows kept in group order come back to file-name order first; a row that was not in
        // group order then fails the layout below.
        rows.Add(copy.byGroup ? RotateRow(rotated.Clear(), row, grouped, false) : row);
        const std::size_t nameEnd = static_cast<std::size_t>(grouped.NameColByGroup) - 1 + grouped.NameWidth;
        const bool grouplike = row.size() > nameEnd && row[grouped.GroupWidth] == ' ' && row[nameEnd] == ' ';
        bad.push_back(HoldsLineBreak(row) || (copy.byGroup && !grouplike));
    }
    for (const std::string& group : copy.groups) groups.Add(group);
    std::vector<bool> badGroup(copy.groups.size(), false);
    for (std::size_t i = 0; i < copy.groups.size(); ++i) badGroup[i] = HoldsLineBreak(copy.groups[i]);
    const CheckReport report = CheckCatalogLines(rows, &groups, copy.kind);
    for (const CheckFinding& f : report.findings) {
        switch (f.kind) {
            case CheckFinding::Kind::Layout:
            case CheckFinding::Kind::CaseTwin:
            case CheckFinding::Kind::SameRow:
                bad[f.line - 1] = true;
                break;
            case CheckFinding::Kind::GroupLayout:
                badGroup[f.line - 1] = true;
                break;
            default:
                break;
        }
    }
    out.rows.Reserve(rows.Count());
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        if (bad[i])
            ++out.rowsLeftOut;
        else
            out.rows.Add(rows[i]);
    }
    for (std::size_t i = 0; i < copy.groups.size(); ++i) {
        if (badGroup[i])
            ++out.groupsLeftOut;
        else
            out.groups.push_back(copy.groups[i]);
    }
    return out;
}

}  // namespace

void CatalogDocument::RestoreRecoveredPlaces(PlaceSet places, CatalogKind kind, EditStep* record) {
    WaitForPlaces();
    // Places of rows the check left out go with them.
    KeyPlacesToRows(places, kind);
    if (record) {
        record->scansChanged = true;
        record->scansBefore = places_.Scans();
        record->scansAfter = places.Scans();
        record->placesRemoved.Merge(places_);
        record->placesAdded.Merge(places);
    }
    places_ = std::move(places);
    ++revision_;
}

void CatalogDocument::RestoreRecovered(RecoveredCatalog copy) {
    CheckedCopy checked = CheckRecovered(copy);
    {
        WaitGuard wait(host_);
        HiddenListGuard hidden(host_);
        // A copy of the other kind cannot be one step of this catalog's history.
        const bool sameKind = copy.kind == settings_.CatType;
        if (!sameKind) history_.Clear();
        {
            std::optional<EditScope> step;
            if (sameKind) step.emplace(*this, Translate("CatalogDocument", "restore the recovery copy"));
            EditStep* record = openStep_;
            if (record)
                for (std::string_view row : rows_) record->removed.Add(HistoryRow(row));
            RowsRebuild rebuild(*this);
            rebuild.ClearRows();
            if (!sameKind) layout_.SetCatalogKind(copy.kind);
            layout_.SetViewOrder(copy.byGroup);  // the rows come back in the order they were kept in
            if (copy.byGroup)
                FillInGroupOrder(SortedTextList::Sorted(std::move(checked.rows)));
            else
                rows_.Assign(std::move(checked.rows));
            if (record)
                for (std::string_view row : rows_) record->added.Add(HistoryRow(row));
            ReplaceGroups(checked.groups);
            if (copy.withPlaces) RestoreRecoveredPlaces(std::move(copy.places), copy.kind, record);
        }
        modified_ = true;
        host_.ApplyOptions();
    }
    const std::int64_t rowsLeftOut = checked.rowsLeftOut, groupsLeftOut = checked.groupsLeftOut;
    if (rowsLeftOut + groupsLeftOut > 0)
        host_.ShowMessage(MsgKind::Warning,
                          programTag_ + ": " +
                              Arg(Translate("CatalogDocument",
                                            "%1 and %2 of the recovery copy do not fit a catalog of its kind (a line "
                                            "break, another width, a repeated row) and were left out."),
                                  TranslateCount("CatalogDocument", "%n rows", "%n row", rowsLeftOut),
                                  TranslateCount("CatalogDocument", "%n group rows", "%n group row", groupsLeftOut)),
                          MsgButtons::Ok);
}

EditScope::EditScope(CatalogDocument& doc, std::string label) : doc_(doc) {
    if (doc_.openStep_) return;
    owner_ = true;
    step_.label = std::move(label);
    step_.kind = static_cast<CatalogKind>(doc_.settings_.CatType == ckLong ? ckLong : ckDos);
    step_.selectedBefore = doc_.SelectedHistoryRow();
    doc_.openStep_ = &step_;
}

EditScope::~EditScope() {
    if (!owner_) return;
    doc_.openStep_ = nullptr;
    if (step_.Empty()) return;
    step_.selectedAfter = doc_.SelectedHistoryRow();
    doc_.history_.Record(std::move(step_));
}

std::string CatalogDocument::HistoryRow(std::string_view row) const {
    return settings_.ByGroup ? layout_.RowToNameOrder(row) : std::string(row);
}

std::string CatalogDocument::ViewRow(std::string_view historyRow, CatalogKind kind) const {
    // Steps recorded before a Save as to the other kind hold rows of that kind.
    const std::string row = kind == settings_.CatType ? std::string(historyRow)
                                                      : ConvertRowKind(historyRow, CatalogKind(settings_.CatType));
    return settings_.ByGroup ? layout_.RowToGroupOrder(row) : row;
}

std::string CatalogDocument::SelectedHistoryRow() const {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= rows_.Count()) return {};
    return HistoryRow(rows_[static_cast<std::size_t>(selected_)]);
}

long CatalogDocument::ExactIndexOf(std::string_view row) const {
    for (std::size_t i = rows_.LowerBound(row); i < rows_.Count() && CompareTextNoCase(rows_[i], row) == 0; ++i)
        if (rows_[i] == row) return static_cast<long>(i);
    return -1;
}

bool CatalogDocument::Undo() {
    if (!history_.CanUndo()) return false;
    const EditStep& step = history_.NextUndo();
    history_.StepBack();
    ApplyStep(step, true);
    return true;
}

bool CatalogDocument::Redo() {
    if (!history_.CanRedo()) return false;
    const EditStep& step = history_.NextRedo();
    history_.StepForward();
    ApplyStep(step, false);
    return true;
}

void CatalogDocument::ApplyStep(const EditStep& step, bool undo) {
    const RowPack& out = undo ? step.added : step.removed;
    const RowPack& in = undo ? step.removed : step.added;
    // A few rows move one by one; a big step (a folder of files) rebuilds the list in one sort.
    constexpr std::size_t BulkRows = 64;
    Select(-1);
    if (out.Count() + in.Count() > BulkRows) {
        ReplaceRowsInBulk(step, out, in);
    } else {
        for (std::size_t i = 0; i < out.Count(); ++i)
            DeleteRow(static_cast<int>(ExactIndexOf(ViewRow(out[i], step.kind))));
        for (std::size_t i = 0; i < in.Count(); ++i) InsertRow(ViewRow(in[i], step.kind));
    }
    if (!step.placesRemoved.Empty() || !step.placesAdded.Empty() || step.scansChanged) {
        WaitForPlaces();
        // Steps recorded before a Save as to the other kind hold places of that kind.
        const auto asNow = [&](const PlaceSet& places) {
            PlaceSet copy = places;
            if (step.kind != settings_.CatType)
                copy.RewriteRows(
                    [&](std::string_view row) { return ConvertRowKind(row, CatalogKind(settings_.CatType)); });
            return copy;
        };
        places_.Subtract(asNow(undo ? step.placesAdded : step.placesRemoved));
        places_.Merge(asNow(undo ? step.placesRemoved : step.placesAdded));
        if (step.scansChanged) places_.SetScans(undo ? step.scansBefore : step.scansAfter);
        ++revision_;
    }
    if (step.groupsChanged) {
        ++revision_;
        groups_.Clear();
        for (const std::string& row : undo ? step.groupsBefore : step.groupsAfter) groups_.Add(row);
        observer_.GroupsChanged();
    }
    const std::string& selected = undo ? step.selectedBefore : step.selectedAfter;
    Select(selected.empty() ? -1 : static_cast<int>(ExactIndexOf(ViewRow(selected, step.kind))));
    modified_ = !history_.AtSavedPoint();
    // Back at the saved state, there is nothing left to recover.
    if (!modified_) recovery_.Discard(settings_.FileName);
    host_.RefreshCommandStates();
}

void CatalogDocument::ReplaceRowsInBulk(const EditStep& step, const RowPack& out, const RowPack& in) {
    // The step's rows as the list holds them and in its order: read where the history keeps
    // them when they are (a step of this kind in file-name order, recorded in list order, such
    // as Add folder's), else made and sorted.
    TextBatch madeOut, madeIn;
    const auto inListOrder = [&](const RowPack& rows, TextBatch& made) -> SortedTextList::TextAt {
        bool ordered = step.kind == settings_.CatType && !settings_.ByGroup;
        for (std::size_t i = 1; ordered && i < rows.Count(); ++i)
            ordered = CompareTextNoCase(rows[i - 1], rows[i]) <= 0;
        if (ordered) return [&rows](std::size_t i) { return rows[i]; };
        made.Reserve(rows.Count());
        for (std::size_t i = 0; i < rows.Count(); ++i) made.Add(ViewRow(rows[i], step.kind));
        made = SortedTextList::Sorted(std::move(made));
        return [&made](std::size_t i) { return made[i]; };
    };
    const SortedTextList::TextAt outAt = inListOrder(out, madeOut), inAt = inListOrder(in, madeIn);
    RowsRebuild rebuild(*this);
    rebuild.Announce();
    rows_.ReplaceInOrder(out.Count(), outAt, in.Count(), inAt);
}

void CatalogDocument::MakeNew(CatalogKind kind) {
    settings_.FileName.clear();
    disk_.fileName.clear();
    groups_.Clear();
    {
        RowsRebuild rebuild(*this);
        rebuild.ClearRows();
    }
    WaitForPlaces();
    StartPlacesRead();  // a new catalog has no file: no places
    observer_.GroupsChanged();
    modified_ = false;
    history_.Clear();
    layout_.SetCatalogKind(kind);
    host_.ApplyOptions();
}

bool CatalogDocument::AcceptFileName(const std::string& name) {
    if (name.size() <= MaxFileNameLength) return true;
    host_.ShowMessage(MsgKind::Error,
                      programTag_ + ": " +
                          Arg(Translate("CatalogDocument", "File name too long (more than %1 bytes)"),
                              ShownNumber(MaxFileNameLength)) +
                          "\r" + name,
                      MsgButtons::Ok);
    return false;
}

bool CatalogDocument::NameCatalog(const std::string& fileName) {
    if (!AcceptFileName(fileName)) return false;
    settings_.FileName = fileName;
    layout_.SetCatalogKind(KindOfFileName(fileName));
    return true;
}

bool CatalogDocument::LoadCatalog(const std::function<void(CatalogRead&)>& readFiles) {
    bool result = false;
    if (!settings_.FileName.empty()) {
        WaitGuard wait(host_);
        HiddenListGuard hidden(host_);
        RowsRebuild rebuild(*this);
        ScratchGuard scratch(scratch_);
        // The rows shown and their history go before the new rows are read, so the two never
        // take memory at once (Open has asked about unsaved changes by now). When a file cannot
        // be read, the group table read before the failure is shown; when memory runs out, the
        // group table stays as it was.
        rebuild.ClearRows();
        history_.Clear();
        disk_.fileName.clear();
        CatalogRead read;
        read.fileName = settings_.FileName;
        read.kind = settings_.CatType;
        read.byGroup = settings_.ByGroup;
        const auto forgetOldCatalog = [&] {
            loadNotices_.clear();
            if (read.notice) loadNotices_.push_back(std::move(*read.notice));
            foreignFile_ = read.foreign ? read.fileName : std::string();
        };
        try {
            if (readFiles)
                readFiles(read);
            else
                ReadCatalogFiles(read, programTag_);
        } catch (const FileError&) {
            forgetOldCatalog();
            groups_ = read.groupsRead ? std::move(read.groups) : SortedTextList(SortedTextList::Duplicates::Drop);
            observer_.GroupsChanged();
            throw;
        } catch (const std::bad_alloc&) {
            const std::optional<std::string> notice = std::move(read.notice);
            read = CatalogRead{};
            scratch_.Clear();
            if (notice) loadNotices_.push_back(*notice);
            const std::int64_t lines = CountLines(settings_.FileName);
            throw NotEnoughMemory(Arg(TranslateCount("CatalogDocument", "Not enough memory to open \"%1\" (%n rows)",
                                                     "Not enough memory to open \"%1\" (%n row)", lines),
                                      settings_.FileName));
        }
        forgetOldCatalog();
        disk_.fileName = settings_.FileName;
        disk_.catalog = std::move(read.heldCatalog);
        disk_.groups = std::move(read.heldGroups);
        // Held before its read begins: what a merge compares another program's places with.
        disk_.places = HeldFile(PlacesFileName(settings_.FileName));
        rebuild.SetRows(std::move(read.rows));
        KeepWayBack(std::move(read.wayBack), true, read.wayBackFull);
        groups_ = std::move(read.groups);
        observer_.GroupsChanged();
        modified_ = false;
        recent_.Add(settings_.FileName);
        // Where the files lie is read on a worker while the rows are shown.
        WaitForPlaces();
        StartPlacesRead();
        result = true;
    }
    host_.ApplyOptions();
    return result;
}

namespace {

// Reads the group file of a catalog into the list; false when there is none.
bool ReadGroupFileOf(const std::string& catalogFileName, SortedTextList& groups) {
    const std::string groupFile = GroupFileName(catalogFileName);
    if (!FileExists(groupFile)) return false;
    groups.Assign(ReadLineFile(groupFile));
    return true;
}

// Rows in file-name order, sorted, brought into group order without sorting them again, and for
// each row in file-name order its place in the batch. Where every row holds its whole layout
// (fullRows), the batch is in list order.
TextBatch GroupOrderBatch(TextBatch nameOrder, const ColumnLayout& cols, std::vector<std::uint32_t>& wayBack,
                          bool& fullRows) {
    if (std::optional<GroupOrderRows> made = ToGroupOrder(nameOrder, cols, true)) {
        nameOrder = TextBatch();
        wayBack = std::move(made->wayBack);
        fullRows = made->fullRows;
        return std::move(made->rows);
    }
    // Sorted in file-name order, the rows are in group order once ordered by their group (and
    // the byte behind it) alone; the sort that follows only checks that they are.
    fullRows = false;
    RotateEach(nameOrder, cols, true);
    wayBack = nameOrder.OrderByLeadingBytes(cols.GroupWidth + 1u);
    return nameOrder;
}

// The rows each followed by CR LF, put into the file in order, made a block at a time on
// threads while the blocks before go to the disk; put(i, out) adds the i-th row and its CR LF
// to out.
template <class Put>
void PutRowsInBlocks(std::size_t count, ByteSink& file, const Put& put) {
    MakeInBlocks(
        count, 40,
        [&](std::size_t from, std::size_t to, BlockOutput& out) {
            for (std::size_t i = from; i < to; ++i) put(i, out);
        },
        [&](std::string_view block) { file.Write(block); });
}

}  // namespace

void ReadCatalogFiles(CatalogRead& read, const std::string& programTag) {
    read.notice = FinishInterruptedSaveOf(read.fileName, programTag);
    const std::string groupFile = GroupFileName(read.fileName);
    TextPool bytes;
    // The files are held open as they are read; should another program replace one meanwhile,
    // they are read again (a few times at most), so that what is held is what was read.
    for (int attempt = 0;; ++attempt) {
        read.heldGroups = HeldFile(groupFile);
        read.heldCatalog = HeldFile(read.fileName);
        read.groupsRead = ReadGroupFileOf(read.fileName, read.groups);
        // One read, the lines, one sort: not measured in steps, reported between them.
        ReportProgress(0, 0);
        bytes = ReadWholeFileIntoPool(read.fileName);
        ReportProgress(0, 0);
        if (attempt == 2 || (IdentityOf(groupFile) == read.heldGroups.Identity() &&
                             IdentityOf(read.fileName) == read.heldCatalog.Identity()))
            break;
    }
    bool looksLikeLineFile = false;
    TextBatch lines = ParseLines(std::move(bytes), looksLikeLineFile);
    read.foreign = !looksLikeLineFile;
    ReportProgress(0, 0);
    if (read.byGroup) {
        // Sorted into list order first, the file's bytes given back as they are copied, so that
        // grouping them gives its bytes back as it goes too. The steps count their rows each from
        // nothing: shown as shares of one scale (the check and copy at the end are needed only
        // where rows are short).
        constexpr std::size_t Whole = 10;
        SortedTextList sorted(SortedTextList::Duplicates::Keep);
        {
            const ProgressShare step(0, 6, Whole);
            sorted.Assign(std::move(lines));
        }
        TextBatch grouped;
        {
            const ProgressShare step(6, 3, Whole);
            grouped = GroupOrderBatch(sorted.Release(), ColumnsOf(read.kind, true), read.wayBack, read.wayBackFull);
        }
        const ProgressShare step(9, 1, Whole);
        if (read.wayBackFull)
            read.rows.AssignInOrder(std::move(grouped));
        else if (!read.rows.Assign(std::move(grouped)))
            read.wayBack.clear();
    } else {
        read.rows.Assign(std::move(lines));
    }
}

void CatalogDocument::KeepWayBack(std::vector<std::uint32_t> places, bool kept, bool fullRows) {
    wayBack_.places = kept ? std::move(places) : std::vector<std::uint32_t>();
    wayBack_.fullRows = kept && fullRows;
    wayBack_.revision = revision_;
    wayBack_.kind = settings_.CatType;
}

const std::vector<std::uint32_t>* CatalogDocument::WayBack() const {
    const bool current = settings_.ByGroup && wayBack_.revision == revision_ && wayBack_.kind == settings_.CatType &&
                         wayBack_.places.size() == rows_.Count() && !rows_.Empty();
    return current ? &wayBack_.places : nullptr;
}

bool CatalogDocument::ReadGroupFile(const std::string& catalogFileName, SortedTextList& groups) {
    return ReadGroupFileOf(catalogFileName, groups);
}

bool CatalogDocument::LoadGroupFile(const std::string& catalogFileName) {
    return ReadGroupFile(catalogFileName, groups_);
}

void CatalogDocument::ConvertTo(CatalogKind kind) {
    WaitGuard wait(host_);
    HiddenListGuard hidden(host_);
    ScratchGuard scratch(scratch_);
    ConvertListToScratch(kind);
    layout_.SetCatalogKind(kind);
    FillListFromScratch();
    // The places follow the converted rows; rows the conversion merged merge their places.
    WaitForPlaces();
    if (!places_.Empty()) {
        places_.RewriteRows([kind](std::string_view row) { return ConvertRowKind(row, kind); });
        KeyPlacesToRows(places_, kind);
    }
}

bool CatalogDocument::WriteCatalog() {
    if (settings_.FileName.empty()) {
        host_.ShowMessage(
            MsgKind::Error,
            programTag_ + ": " + Translate("CatalogDocument", "Unable to save file") + "\r" + settings_.FileName,
            MsgButtons::Ok);
        return false;
    }
    RefuseGroupFileName(settings_.FileName);
    if (!MayReplaceForeignFile()) return false;
    const bool placesToo = MayReplacePlacesFile();
    if (std::optional<std::string> notice = FinishInterruptedSave())
        host_.ShowMessage(MsgKind::Information, *notice, MsgButtons::Ok);
    std::optional<FileLock> lock;
    std::optional<std::string> merged;
    if (!LockForSave(lock, merged)) return false;
    WaitGuard wait(host_);
    ReportProgress(0, 0);
    // The group file and the catalog are replaced together: the group file first, and if either
    // cannot be written both keep what they held before.
    const TextPool groupBytes = FormatLines(groups_);
    std::function<void(ByteSink&)> catalogRows;
    ScratchGuard scratch(scratch_);
    const std::vector<std::uint32_t>* places = WayBack();
    if (places && wayBack_.fullRows) {
        // The rows in file-name order through the way back, each rotated as it is laid out.
        const ColumnLayout& cols = layout_.Columns();
        catalogRows = [this, places, &cols](ByteSink& file) {
            PutRowsInBlocks(places->size(), file, [&](std::size_t i, BlockOutput& out) {
                if (i + PrefetchAhead < places->size()) rows_.Prefetch((*places)[i + PrefetchAhead]);
                const std::string_view row = rows_[(*places)[i]];
                char* at = out.Room(row.size() + 2);
                RotateFullRow(at, row, cols, false);
                at[row.size()] = '\r';
                at[row.size() + 1] = '\n';
                out.Commit(at + row.size() + 2);
            });
        };
    } else {
        if (settings_.ByGroup) CopyListToScratch();
        // The rows go to the disk as they are laid out.
        const SortedTextList& rows = settings_.ByGroup ? scratch_ : rows_;
        catalogRows = [&rows](ByteSink& file) { PutLines(rows, file); };
    }
    std::vector<FileContent> files{{GroupFileName(settings_.FileName), groupBytes, {}},
                                   {settings_.FileName, {}, catalogRows}};
    // The places go with them, as one unit, when there are any or a places file is there to
    // be kept in step (a catalog without places writes the two files it always wrote).
    const std::string placesFile = PlacesFileName(settings_.FileName);
    if (placesToo && (!places_.Empty() || FileExists(placesFile)))
        files.push_back({placesFile, {}, [this](ByteSink& file) { WritePlaces(places_, file); }});
    WriteFilesAtomicFrom(files);
    if (placesToo) {
        placesReadFrom_ = placesFile;
        placesState_ = PlacesRead::State::Read;
    }
    // Held under the lock: the files as this save left them.
    disk_.fileName = settings_.FileName;
    disk_.catalog = HeldFile(settings_.FileName);
    disk_.groups = HeldFile(GroupFileName(settings_.FileName));
    disk_.places = HeldFile(PlacesFileName(settings_.FileName));
    lock.reset();
    modified_ = false;
    history_.MarkSaved();
    recent_.Add(settings_.FileName);
    foreignFile_.clear();
    recovery_.Discard(settings_.FileName);
    if (merged) host_.ShowMessage(MsgKind::Information, *merged, MsgButtons::Ok);
    return true;
}

void CatalogDocument::SwitchViewOrder(bool byGroup) {
    WaitGuard wait(host_);
    HiddenListGuard hidden(host_);
    std::string remembered;
    if (!rows_.Empty() && selected_ >= 0) {
        const std::string_view row = rows_[static_cast<std::size_t>(selected_)];
        if (settings_.ByGroup && !byGroup)
            remembered = layout_.RowToNameOrder(row);
        else if (!settings_.ByGroup && byGroup)
            remembered = layout_.RowToGroupOrder(row);
        else
            remembered = std::string(row);
    }
    {
        // The host rebuilds its view before the selection is set again. The rows are rebuilt
        // from the rows shown, which go as soon as the new ones are made.
        RowsRebuild rebuild(*this);
        const bool fullRows = WayBack() && wayBack_.fullRows;
        std::vector<std::uint32_t> wayBack;
        if (WayBack()) wayBack = std::move(wayBack_.places);
        TextBatch rows = rebuild.TakeRows();
        const ColumnLayout cols = layout_.Columns();
        // The rows in file-name order, and whether they are known to be in list order.
        bool inOrder = true;
        if (settings_.ByGroup) {
            if (!wayBack.empty()) {
                rows = ToNameOrder(std::move(rows), wayBack, cols);
                inOrder = fullRows;
            } else {
                RotateEach(rows, cols, false);
                inOrder = false;
            }
        }
        layout_.SetViewOrder(byGroup);
        host_.ApplyOptions();
        ReportProgress(0, 0);  // the sort
        if (!byGroup) {
            if (inOrder)
                rows_.AssignInOrder(std::move(rows));
            else
                rows_.Assign(std::move(rows));
        } else {
            FillInGroupOrder(inOrder ? std::move(rows) : SortedTextList::Sorted(std::move(rows)));
        }
    }
    Select(remembered.empty() ? -1 : IndexOfExact(rows_, remembered));
}

void CatalogDocument::FillListFromScratch() {
    RowsRebuild rebuild(*this);
    rebuild.ClearRows();
    TextBatch rows = scratch_.Release();
    ReportProgress(0, 0);  // the sort
    // The scratch list is in list order: in file-name order the rows stand as they are.
    if (!settings_.ByGroup) {
        rows_.AssignInOrder(std::move(rows));
        return;
    }
    FillInGroupOrder(std::move(rows));
}

void CatalogDocument::FillInGroupOrder(TextBatch nameOrder) {
    std::vector<std::uint32_t> wayBack;
    bool fullRows = false;
    TextBatch grouped = GroupOrderBatch(std::move(nameOrder), layout_.Columns(), wayBack, fullRows);
    if (fullRows) {
        rows_.AssignInOrder(std::move(grouped));
        KeepWayBack(std::move(wayBack), true, true);
        return;
    }
    const bool kept = rows_.Assign(std::move(grouped));
    KeepWayBack(std::move(wayBack), kept);
}

void CatalogDocument::CopyListToScratch() {
    scratch_.Clear();
    const std::vector<std::uint32_t>* places = WayBack();
    if (!places) {
        TextBatch batch =
            RotatedBatch(rows_, layout_.Columns(), settings_.ByGroup ? Rotation::ToNameOrder : Rotation::None);
        ReportProgress(0, 0);  // the sort
        scratch_.Assign(std::move(batch));
        return;
    }
    // The rows taken in file-name order, so they need no sorting.
    const ColumnLayout& cols = layout_.Columns();
    scratch_.Assign(MadeBatch(rows_, 4, [&](std::size_t i, RowBuffer& out) {
        if (i + PrefetchAhead < places->size()) rows_.Prefetch((*places)[i + PrefetchAhead]);
        return RotateRow(out, rows_[(*places)[i]], cols, false);
    }));
}

CatalogDocument::ConversionLosses CatalogDocument::ConversionLossesTo(CatalogKind target) {
    ConversionLosses losses;
    losses.shortened = NamesShortenedByConversion(rows_, layout_, target);
    ScratchGuard scratch(scratch_);
    ConvertListToScratch(target);
    losses.merged = rows_.Count() - scratch_.Count();
    return losses;
}

void CatalogDocument::ConvertListToScratch(CatalogKind target) {
    scratch_.Clear();
    const ColumnLayout& cols = layout_.Columns();
    const bool byGroup = settings_.ByGroup;
    const std::vector<std::uint32_t>* wayBack = WayBack();
    if (!byGroup || wayBack) {
        if (std::optional<TextBatch> converted = ConvertedInOrder(rows_, wayBack, cols, target)) {
            scratch_.AssignInOrder(std::move(*converted));
            return;
        }
    }
    TextBatch batch = MadeBatch(
        rows_, 0,
        [&](std::size_t i, RowBuffer& out) {
            std::string_view row = rows_[i];
            RowBuffer nameOrder;
            if (byGroup) row = RotateRow(nameOrder, row, cols, false);
            return ConvertRow(out, row, target);
        },
        target == ckLong ? 37 : 16);
    ReportProgress(0, 0);  // the sort
    scratch_.Assign(std::move(batch));
    scratch_.DropRepeats();
}

void RefuseGroupFileName(const std::string& catalogFileName) {
    if (GroupFileName(catalogFileName) == catalogFileName)
        throw FileError(Translate("CatalogDocument", "Cannot save the catalog as"), catalogFileName,
                        Translate("CatalogDocument", "That is the name of its group file"));
}

std::string FileNameExtension(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return fileName.substr(dot);
}

std::string GroupFileName(const std::string& catalogFileName) {
    const std::string ext = FileNameExtension(catalogFileName);
    return catalogFileName.substr(0, catalogFileName.size() - ext.size()) + GroupFileExt;
}

CatalogKind KindOfFileName(const std::string& fileName) {
    return CompareTextNoCase(FileNameExtension(fileName), LongCatalogExt) == 0 ? ckLong : ckDos;
}

}  // namespace fylo
