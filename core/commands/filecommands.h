// The File commands New, Open, the recent catalogs, Save and Save as, and the save question of
// Close and Exit: what they ask of the user and in which order, over the document's loads,
// writes and conversions.
#pragma once

#include <string>

#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"

namespace fylo {

class FileCommands {
public:
    FileCommands(CatalogDocument& doc, DocumentQuestions& host) : doc_(doc), host_(host) {}

    // "Save changes?" when the catalog is modified: Yes saves, No lets the changes and their
    // recovery copy go. True when the catalog may be closed (nothing to ask, saved, or No).
    bool ConfirmSaveChanges();
    // The save question, then a new catalog of the kind given.
    void New(CatalogKind kind);
    // The save question, the open dialog, then the load of the chosen file.
    void Open();
    // Open's steps for a file chosen elsewhere (dropped on the window, a recent catalog): the save
    // question, then the load of that file.
    void OpenFile(const std::string& fileName);
    // A recent catalog chosen from the File menu: Open's steps for that file. A file that is gone
    // is reported, with the offer to take it off the list.
    void OpenRecent(const std::string& fileName);
    // The menu's Save and Save as.
    void Save();
    void SaveAs();
    // Save: Save as for a catalog without a name, else the write. True when it was written.
    bool SaveCatalog();
    // Save as: the save dialog; for the other kind the question before a DOS name cuts names,
    // then the conversion; then the write under the chosen name. True when it was written.
    bool SaveCatalogAs();

private:
    // Open's steps once the file is chosen and the old catalog may go.
    void LoadChosenFile(const std::string& fileName);
    FileDialogRequest DialogRequest(bool save) const;

    CatalogDocument& doc_;
    DocumentQuestions& host_;
};

}  // namespace fylo
