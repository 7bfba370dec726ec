// The catalog document's care for what is on the disk: the leftovers of a save that was killed
// midway, and files loaded by mistake that a save would cut.
#include "core/catalog.h"
#include "core/fileio.h"

namespace fylo {

// Clears up after a save that was cut short and warns before a save over a file that does not look
// like a catalog. The first method hands the group file and the catalog to FinishInterruptedWrites
// and turns its outcome into a notice, or nothing when no save was interrupted. The other two
// share foreignFile_: ReportLoad warns while it names the current file, and MayReplaceForeignFile
// asks until the user agrees.
std::optional<std::string> CatalogDocument::FinishInterruptedSave() {
    const std::string& file = settings_.FileName;
    const std::string what = programTag_ + ": The last save of \"" + file + "\" was interrupted.\r";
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

// Only a foreign file that is still the current file name needs the question; under another name
// the save goes ahead unasked.
bool CatalogDocument::MayReplaceForeignFile() {
    if (foreignFile_.empty() || foreignFile_ != settings_.FileName) return true;
    if (host_.ShowMessage(MsgKind::Confirmation,
                          programTag_ + ": \"" + foreignFile_ +
                              "\" does not look like a catalog.\rSaving replaces it with the rows shown. Save it?",
                          MsgButtons::OkCancel) != Answer::Ok)
        return false;
    // Forgetting the name after OK keeps later saves of the same file from asking again; a refusal
    // leaves it set.
    foreignFile_.clear();
    return true;
}

void CatalogDocument::ReportLoad() {
    // The notices are taken out of the member before a box opens, so each is shown once.
    std::vector<std::string> notices = std::move(loadNotices_);
    loadNotices_.clear();
    for (const std::string& notice : notices) host_.ShowMessage(MsgKind::Information, notice, MsgButtons::Ok);
    if (!foreignFile_.empty() && foreignFile_ == settings_.FileName)
        host_.ShowMessage(MsgKind::Warning,
                          programTag_ + ": \"" + foreignFile_ +
                              "\" does not look like a catalog (it holds NUL bytes or lines longer than 255 "
                              "bytes): saving it would change it.",
                          MsgButtons::Ok);
}

}  // namespace fylo
