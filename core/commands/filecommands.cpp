// The File commands: the questions and dialogs around the document's loads and writes. Their
// texts keep the translation context "CatalogDocument", under which the translations hold them.
#include "core/commands/filecommands.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "core/catalog/appsettings.h"
#include "core/catalog/host.h"
#include "core/files/fileio.h"
#include "core/rows/translate.h"

namespace fylo {

bool FileCommands::ConfirmSaveChanges() {
    if (!doc_.Modified()) return true;
    switch (host_.ShowMessage(MsgKind::Confirmation,
                              doc_.ProgramTag() + ": " + Translate("CatalogDocument", "Save changes?"),
                              MsgButtons::YesNoCancel)) {
        case Answer::Yes:
            return SaveCatalog();
        case Answer::No:
            // The changes are dropped, and their recovery copy with them.
            doc_.Recovery().Discard(doc_.Settings().FileName);
            return true;
        default:
            return false;
    }
}

void FileCommands::New(CatalogKind kind) {
    if (ConfirmSaveChanges()) doc_.MakeNew(kind);
}

FileDialogRequest FileCommands::DialogRequest(bool save) const {
    FileDialogRequest request;
    request.save = save;
    request.primed = doc_.Settings().FileName;  // the whole name: a cut one would name another file
    request.defaultExt = doc_.Layout().DefaultExt();
    request.filterIndex = doc_.Layout().FilterIndex();
    return request;
}

void FileCommands::Open() {
    if (!ConfirmSaveChanges()) return;
    const std::optional<std::string> chosen = host_.ChooseFile(DialogRequest(false));
    if (!chosen || chosen->empty()) return;
    LoadChosenFile(*chosen);
}

void FileCommands::LoadChosenFile(const std::string& fileName) {
    AppSettings& settings = doc_.Settings();
    const std::string previousName = settings.FileName;
    const std::uint8_t previousKind = settings.CatType;
    if (!doc_.NameCatalog(fileName)) return;
    try {
        doc_.LoadCatalog();
    } catch (const NotEnoughMemory& failure) {
        // The rows shown went before the new file was read. The user has saved them or let
        // their changes go by now, so the catalog shown before comes back from its file.
        settings.FileName = previousName;
        doc_.Layout().SetCatalogKind(previousKind);
        doc_.MarkUnmodified();
        std::string said = failure.what();
        if (!previousName.empty()) {
            try {
                doc_.LoadCatalog();
                said += ". " +
                        Arg(Translate("CatalogDocument", "\"%1\" has been opened again from its file"), previousName);
            } catch (const std::exception& again) {
                said += std::string(". ") + again.what();
            }
        }
        host_.ApplyOptions();
        throw NotEnoughMemory(said);
    }
    doc_.ReportLoad();
    host_.RefreshCommandStates();
}

void FileCommands::OpenFile(const std::string& fileName) {
    if (ConfirmSaveChanges()) LoadChosenFile(fileName);
}

void FileCommands::OpenRecent(const std::string& fileName) {
    if (!FileExists(fileName)) {
        if (host_.ShowMessage(MsgKind::Confirmation,
                              doc_.ProgramTag() + ": " + Translate("CatalogDocument", "Cannot find the catalog") +
                                  "\r" + fileName + "\r" +
                                  Translate("CatalogDocument", "Remove it from the list of recent catalogs?"),
                              MsgButtons::OkCancel) == Answer::Ok)
            doc_.Recent().Remove(fileName);
        host_.RefreshCommandStates();
        return;
    }
    OpenFile(fileName);
}

void FileCommands::Save() {
    SaveCatalog();
    host_.RefreshCommandStates();
}

void FileCommands::SaveAs() {
    SaveCatalogAs();
    host_.RefreshCommandStates();
}

bool FileCommands::SaveCatalog() {
    if (doc_.Settings().FileName.empty()) return SaveCatalogAs();
    return doc_.WriteCatalog();
}

bool FileCommands::SaveCatalogAs() {
    AppSettings& settings = doc_.Settings();
    const std::string previous = settings.FileName;
    const std::optional<std::string> chosen = host_.ChooseFile(DialogRequest(true));
    if (!chosen || chosen->empty() || !doc_.AcceptFileName(*chosen)) return false;
    RefuseGroupFileName(*chosen);  // before anything changes, as the write would refuse it
    const CatalogKind kind = KindOfFileName(*chosen);
    if (kind != settings.CatType) {
        // Asked before anything changes: Cancel keeps the name, the kind and the rows.
        if (kind == ckDos &&
            host_.ShowMessage(MsgKind::Confirmation, Translate("CatalogDocument", "OK to truncate filename?"),
                              MsgButtons::OkCancel) != Answer::Ok)
            return false;
        settings.FileName = *chosen;
        doc_.ConvertTo(kind);
    } else {
        settings.FileName = *chosen;
    }
    host_.ApplyOptions();
    const bool saved = doc_.WriteCatalog();
    // The unsaved changes of the catalog under its old name are saved now.
    if (saved && previous != settings.FileName) doc_.Recovery().Discard(previous);
    return saved;
}

}  // namespace fylo
