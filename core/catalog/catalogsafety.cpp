// The catalog document's care for what is on the disk: the leftovers of a save that was killed
// midway, files loaded by mistake that a save would cut, and the recovery copy of unsaved work.
#include "core/catalog/catalog.h"
#include "core/files/fileio.h"
#include "core/catalog/recovery.h"

namespace fylo {

std::optional<std::string> FinishInterruptedSaveOf(const std::string& file, const std::string& programTag) {
    const std::string what = programTag + ": The last save of \"" + file + "\" was interrupted.\r";
    switch (FinishInterruptedWrites({GroupFileName(file), file})) {
        case InterruptedWrite::Completed:
            return what + "It has been completed: the catalog and its group file are both the saved ones.";
        case InterruptedWrite::RolledBack:
            return what + "It has been undone: the catalog and its group file are both as they were before it.";
        case InterruptedWrite::Cleaned:
            return what +
                   "Its temporary files were removed: the catalog and its group file are as they were before it.";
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
                          programTag_ + ": \"" + foreignFile_ +
                              "\" does not look like a catalog.\rSaving replaces it with the rows shown. Save it?",
                          MsgButtons::OkCancel) != Answer::Ok)
        return false;
    foreignFile_.clear();
    return true;
}

void CatalogDocument::ReportLoad() {
    std::vector<std::string> notices = std::move(loadNotices_);
    loadNotices_.clear();
    for (const std::string& notice : notices) host_.ShowMessage(MsgKind::Information, notice, MsgButtons::Ok);
    if (!foreignFile_.empty() && foreignFile_ == settings_.FileName)
        host_.ShowMessage(MsgKind::Warning,
                          programTag_ + ": \"" + foreignFile_ +
                              "\" does not look like a catalog (it holds NUL bytes or lines longer than 255 "
                              "bytes): saving it would change it.",
                          MsgButtons::Ok);
    OfferRecoveryCopy();
}

void CatalogDocument::OfferRecoveryCopy() {
    const std::optional<std::string> found = recovery_.Find(settings_.FileName);
    if (!found) return;
    RecoveredCatalog copy = RecoveryCopies::Read(*found);
    const std::string name = settings_.FileName.empty() ? "a new catalog" : "\"" + settings_.FileName + "\"";
    const std::string text = programTag_ + ": Unsaved changes to " + name + " were kept in a recovery copy (" +
                             std::to_string(copy.rows.Count()) + " rows, " + std::to_string(copy.groups.size()) +
                             " groups).\rRestore them, discard the copy, or keep it for later?";
    switch (host_.ShowMessage(MsgKind::Confirmation, text, MsgButtons::RestoreDiscardKeep)) {
        case Answer::Yes:
            RestoreRecovered(std::move(copy));
            break;
        case Answer::No:
            recovery_.Discard(settings_.FileName);
            break;
        default:
            break;  // kept: offered again at the next start or Open
    }
}

}  // namespace fylo
