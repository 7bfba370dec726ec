// The catalog document's care for what is on the disk: the leftovers of a save that was killed
// midway, files loaded by mistake that a save would cut, another program's save since the load
// (asked about, merged), and the recovery copy of unsaved work.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/catalog/recovery.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/translate.h"

namespace fylo {

std::optional<std::string> FinishInterruptedSaveOf(const std::string& file, const std::string& programTag) {
    RemoveStaleLockFile(file);
    const std::string what =
        programTag + ": " + Arg(Translate("CatalogDocument", "The last save of \"%1\" was interrupted."), file) + "\r";
    switch (FinishInterruptedWrites({GroupFileName(file), file, PlacesFileName(file)})) {
        case InterruptedWrite::Completed:
            return what + Translate("CatalogDocument",
                                    "It has been completed: the catalog and its group file are both the saved ones.");
        case InterruptedWrite::RolledBack:
            return what +
                   Translate("CatalogDocument",
                             "It has been undone: the catalog and its group file are both as they were before it.");
        case InterruptedWrite::Cleaned:
            return what + Translate("CatalogDocument",
                                    "Its temporary files were removed: the catalog and its group file are as they "
                                    "were before it.");
        case InterruptedWrite::None:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> CatalogDocument::FinishInterruptedSave() const {
    return FinishInterruptedSaveOf(settings_.FileName, programTag_);
}

bool CatalogDocument::MayReplaceForeignFile() {
    if (foreignFile_.empty() || foreignFile_ != settings_.FileName) return true;
    if (host_.ShowMessage(MsgKind::Confirmation,
                          programTag_ + ": " +
                              Arg(Translate("CatalogDocument",
                                            "\"%1\" does not look like a catalog.\rSaving replaces "
                                            "it with the rows shown. Save it?"),
                                  foreignFile_),
                          MsgButtons::OkCancel) != Answer::Ok)
        return false;
    foreignFile_.clear();
    return true;
}

bool CatalogDocument::ChangedOnDisk() const {
    if (disk_.fileName.empty() || disk_.fileName != settings_.FileName) return false;
    return IdentityOf(settings_.FileName) != disk_.catalog.Identity() ||
           IdentityOf(GroupFileName(settings_.FileName)) != disk_.groups.Identity() ||
           IdentityOf(PlacesFileName(settings_.FileName)) != disk_.places.Identity();
}

bool CatalogDocument::LockForSave(std::optional<FileLock>& lock, std::optional<std::string>& summary) {
    bool overwrite = false;
    for (;;) {
        lock.emplace(settings_.FileName, LockWaitMs);
        if (overwrite || !ChangedOnDisk()) return true;
        // Nobody waits for the lock while the user thinks.
        lock.reset();
        const Answer answer = host_.ShowMessage(
            MsgKind::Confirmation,
            programTag_ + ": " +
                Arg(Translate("CatalogDocument", "\"%1\" was changed by another program since it was opened here."),
                    settings_.FileName) +
                "\r" + Translate("CatalogDocument", "Merge: keep its changes and the changes made here.") + "\r" +
                Translate("CatalogDocument", "Overwrite: save only the rows shown here, dropping its changes."),
            MsgButtons::MergeOverwriteCancel);
        if (answer == Answer::No) {
            overwrite = true;
            continue;
        }
        if (answer != Answer::Yes) return false;
        std::optional<std::string> merged = MergeFromDisk();
        if (!merged) {
            if (host_.ShowMessage(MsgKind::Warning,
                                  programTag_ + ": " +
                                      Arg(Translate("CatalogDocument",
                                                    "\"%1\" was rewritten where it stood, so the catalog as it was "
                                                    "opened here is gone and the changes cannot be merged."),
                                          settings_.FileName) +
                                      "\r" + Translate("CatalogDocument", "Overwrite its changes?"),
                                  MsgButtons::OkCancel) != Answer::Ok)
                return false;
            overwrite = true;
            continue;
        }
        summary = std::move(merged);
    }
}

namespace {

// How often a text occurs in the files as read (base), in this document (ours) and in the files
// another program saved since (theirs).
struct Occurrences {
    long base = 0, ours = 0, theirs = 0;
};

// A three-way merge of multisets: where only one side changed a text's count, that change holds;
// where both changed it the same way, the larger change holds once. The result is how many of
// the text this document must add (> 0) or remove (< 0); both counts the changes made on both
// sides.
long MergeDelta(const Occurrences& o, std::size_t& both) {
    const long mine = o.ours - o.base, other = o.theirs - o.base;
    long result = o.base + mine + other;
    if ((mine > 0 && other > 0) || (mine < 0 && other < 0)) {
        both += static_cast<std::size_t>(std::min(std::labs(mine), std::labs(other)));
        result = o.base + (std::labs(mine) >= std::labs(other) ? mine : other);
    }
    return std::max(result, 0L) - o.ours;
}

}  // namespace

namespace {

bool SameScan(const GroupScan& a, const GroupScan& b) {
    return a.group == b.group && a.root == b.root && a.label == b.label && a.uuid == b.uuid && a.scanned == b.scanned &&
           a.files == b.files && a.bytes == b.bytes && a.folders == b.folders;
}

}  // namespace

void CatalogDocument::MergePlacesFromDisk(EditStep& step) {
    // The same for the places, as a set: the places file as read, and as the other program
    // left it. What it took out is taken out here, what it added is added; the scan of a group
    // it read again is its one.
    const std::string file = PlacesFileName(settings_.FileName);
    HeldFile now(file);
    if (now.Identity() == disk_.places.Identity()) return;
    WaitForPlaces();
    const PlaceSet base = disk_.places.Identity().exists ? ParsePlaces(disk_.places.Read(), file).places : PlaceSet();
    const PlaceSet theirs = now.Identity().exists ? ParsePlaces(now.Read(), file).places : PlaceSet();
    disk_.places = std::move(now);
    PlaceSet added = theirs;
    added.Subtract(base);
    added.Subtract(places_);
    added.SetScans({});
    PlaceSet gone = base;
    gone.Subtract(theirs);
    // Only what is still here can be taken out.
    PlaceSet kept = places_;
    kept.Subtract(gone);
    PlaceSet removed = places_;
    removed.Subtract(kept);
    removed.SetScans({});
    std::vector<GroupScan> scans = places_.Scans();
    bool scansChanged = false;
    for (const GroupScan& scan : theirs.Scans()) {
        const GroupScan* before = base.ScanOf(scan.group);
        if (before && SameScan(*before, scan)) continue;
        std::erase_if(scans, [&](const GroupScan& s) { return s.group == scan.group; });
        scans.push_back(scan);
        scansChanged = true;
    }
    for (const GroupScan& scan : base.Scans())
        if (!theirs.ScanOf(scan.group)) {
            std::erase_if(scans, [&](const GroupScan& s) { return s.group == scan.group; });
            scansChanged = true;
        }
    if (scansChanged) {
        std::sort(scans.begin(), scans.end(), [](const GroupScan& a, const GroupScan& b) { return a.group < b.group; });
        step.scansChanged = true;
        step.scansBefore = places_.Scans();
        step.scansAfter = std::move(scans);
    }
    step.placesAdded = std::move(added);
    step.placesRemoved = std::move(removed);
}

std::optional<std::string> CatalogDocument::MergeFromDisk() {
    if (!disk_.catalog.Unchanged() || !disk_.groups.Unchanged() || !disk_.places.Unchanged()) return std::nullopt;
    const TextBatch baseRows = ParseLines(TextPool(disk_.catalog.Read()));
    const TextBatch baseGroups = ParseLines(TextPool(disk_.groups.Read()));
    CatalogRead theirs;
    theirs.fileName = settings_.FileName;
    theirs.kind = settings_.CatType;
    ReadCatalogFiles(theirs, programTag_);

    // Rows in file-name order, as the history keeps them.
    std::vector<std::string> ourRows;
    ourRows.reserve(rows_.Count());
    for (std::string_view row : rows_) ourRows.push_back(HistoryRow(row));
    std::unordered_map<std::string_view, Occurrences> rows, groups;
    for (std::size_t i = 0; i < baseRows.Count(); ++i) ++rows[baseRows[i]].base;
    for (const std::string& row : ourRows) ++rows[row].ours;
    for (std::string_view row : theirs.rows) ++rows[row].theirs;
    for (std::size_t i = 0; i < baseGroups.Count(); ++i) ++groups[baseGroups[i]].base;
    for (std::string_view group : groups_) ++groups[group].ours;
    for (std::string_view group : theirs.groups) ++groups[group].theirs;

    EditStep step;
    step.label = Translate("CatalogDocument", "merge the changes another program saved");
    step.kind = static_cast<CatalogKind>(settings_.CatType == ckLong ? ckLong : ckDos);
    step.selectedBefore = step.selectedAfter = SelectedHistoryRow();
    std::size_t added = 0, deleted = 0, both = 0, groupsChanged = 0;
    for (const auto& [row, o] : rows) {
        const long delta = MergeDelta(o, both);
        for (long k = 0; k < delta; ++k, ++added) step.added.Add(row);
        for (long k = 0; k > delta; --k, ++deleted) step.removed.Add(row);
    }
    std::vector<std::string> mergedGroups;
    for (const auto& [group, o] : groups) {
        const long delta = MergeDelta(o, both);
        groupsChanged += static_cast<std::size_t>(std::labs(delta));
        if (o.ours + delta > 0) mergedGroups.emplace_back(group);
    }
    if (groupsChanged > 0) {
        std::sort(mergedGroups.begin(), mergedGroups.end());
        step.groupsChanged = true;
        step.groupsBefore = groups_.ToVector();
        step.groupsAfter = std::move(mergedGroups);
    }
    MergePlacesFromDisk(step);
    // The files read now are what the next change on the disk is compared with.
    disk_.catalog = std::move(theirs.heldCatalog);
    disk_.groups = std::move(theirs.heldGroups);
    if (!step.Empty()) {
        history_.Record(std::move(step));
        ApplyStep(history_.NextUndo(), false);
    }
    const auto count = [](const char* plural, const char* singular, std::size_t n) {
        return TranslateCount("CatalogDocument", plural, singular, static_cast<std::int64_t>(n));
    };
    return programTag_ + ": " +
           Arg(Translate("CatalogDocument",
                         "The changes another program saved to \"%1\" were merged with the changes made here: %2."),
               settings_.FileName,
               Arg(Translate("CatalogDocument", "%1 added, %2 deleted"), count("%n rows", "%n row", added),
                   count("%n rows", "%n row", deleted)) +
                   ", " + count("%n group rows changed", "%n group row changed", groupsChanged) + "; " +
                   count("%n changes made on both sides taken once", "%n change made on both sides taken once", both)) +
           " " + Translate("CatalogDocument", "Undo takes the merge back.");
}

void CatalogDocument::ReportLoad() {
    std::vector<std::string> notices = std::move(loadNotices_);
    loadNotices_.clear();
    for (const std::string& notice : notices) host_.ShowMessage(MsgKind::Information, notice, MsgButtons::Ok);
    // A places file still being read tells its trouble when its places are first needed.
    if (PlacesReady())
        if (const std::string problem = TakePlacesProblem(); !problem.empty())
            host_.ShowMessage(MsgKind::Warning, programTag_ + ": " + problem, MsgButtons::Ok);
    if (!foreignFile_.empty() && foreignFile_ == settings_.FileName)
        host_.ShowMessage(MsgKind::Warning,
                          programTag_ + ": " +
                              Arg(Translate("CatalogDocument",
                                            "\"%1\" does not look like a catalog (it holds NUL bytes or lines longer "
                                            "than 255 bytes): saving it would change it."),
                                  foreignFile_),
                          MsgButtons::Ok);
    OfferRecoveryCopy();
}

namespace {

// A copy kept for this catalog: its name is the catalog's (or the same file's), and its kind the
// one the catalog's name gives. A never-saved catalog takes the copy of a never-saved one.
bool CopyBelongsTo(const RecoveredCatalog& copy, const std::string& catalogFileName) {
    if (catalogFileName.empty()) return copy.catalogFileName.empty();
    if (copy.kind != KindOfFileName(catalogFileName)) return false;
    if (copy.catalogFileName == catalogFileName) return true;
    struct stat a {
    }, b{};
    return !copy.catalogFileName.empty() && ::stat(copy.catalogFileName.c_str(), &a) == 0 &&
           ::stat(catalogFileName.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void CatalogDocument::OfferRecoveryCopy() {
    const std::string name =
        settings_.FileName.empty() ? Translate("CatalogDocument", "a new catalog") : "\"" + settings_.FileName + "\"";
    for (const std::string& found : recovery_.FindAll(settings_.FileName)) {
        RecoveredCatalog copy;
        try {
            copy = RecoveryCopies::Read(found);
        } catch (const FileError& damaged) {
            // Asked once: kept, it goes under a name that is never offered again.
            const Answer answer = host_.ShowMessage(MsgKind::Warning,
                                                    programTag_ + ": " + damaged.what() + ".\r" +
                                                        Arg(Translate("CatalogDocument",
                                                                      "It cannot be restored. Delete it? (Cancel "
                                                                      "keeps it as \"%1\".)"),
                                                            RecoveryCopies::DamagedName(found)),
                                                    MsgButtons::OkCancel);
            if (answer == Answer::Ok)
                (void)::unlink(found.c_str());
            else
                (void)std::rename(found.c_str(), RecoveryCopies::DamagedName(found).c_str());
            continue;
        }
        if (!CopyBelongsTo(copy, settings_.FileName)) continue;
        const std::int64_t rowCount = copy.rows.Count(), groupCount = copy.groups.size();
        const std::string rows = TranslateCount("CatalogDocument", "%n rows", "%n row", rowCount);
        const std::string groups = TranslateCount("CatalogDocument", "%n groups", "%n group", groupCount);
        const std::string text =
            programTag_ + ": " +
            Arg(Translate("CatalogDocument", "Unsaved changes to %1 were kept in a recovery copy (%2)."), name,
                rows + ", " + groups) +
            "\r" + Translate("CatalogDocument", "Restore them, discard the copy, or keep it for later?");
        switch (host_.ShowMessage(MsgKind::Confirmation, text, MsgButtons::RestoreDiscardKeep)) {
            case Answer::Yes:
                // The copy goes once this window's changes are saved or dropped.
                recovery_.Adopt(found);
                RestoreRecovered(std::move(copy));
                break;
            case Answer::No:
                (void)::unlink(found.c_str());
                break;
            default:
                break;  // kept: offered again at the next start or Open
        }
        return;
    }
}

}  // namespace fylo
