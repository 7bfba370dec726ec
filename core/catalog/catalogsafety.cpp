// The catalog document's care for what is on the disk: the leftovers of a save that was killed
// midway, files loaded by mistake that a save would cut, and the recovery copy of unsaved work.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/catalog/recovery.h"
#include "core/files/fileio.h"
#include "core/rows/translate.h"

namespace fylo {

std::optional<std::string> FinishInterruptedSaveOf(const std::string& file, const std::string& programTag) {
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
