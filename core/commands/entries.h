// The entry commands Add, Change and Delete of the main list: the fields of the entry dialogs,
// their normalisation into a catalog row, the checks with their messages, and the dialog loop.
// The dialogs are reached through EntryHost, which the window implements and tests script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/host.h"
#include "core/rows/translate.h"

namespace fylo {

enum class EntryMode { Add, Change };

// The controls of an Add or Change dialog: the texts of the name, extension and group fields, the items of
// the group combo box (whole group rows, in table order) and its selected item (-1: none).
struct EntryFields {
    std::string name, ext, group;
    std::vector<std::string> groupItems;
    int groupIndex = -1;
};

// The value labels of a Delete dialog.
struct DeleteFields {
    std::string name, ext, group;
};

class EntryHost : public MessageHost {
public:
    // Shows the Add or Change dialog of the kind with the fields, the focus in the name field.
    // On return the fields hold what the user left in them; true when the user chose OK.
    virtual bool ShowEntryDialog(CatalogKind kind, EntryMode mode, EntryFields& fields) = 0;
    // Shows the Delete dialog of the kind with its value labels; true for OK.
    virtual bool ShowDeleteDialog(CatalogKind kind, const DeleteFields& fields) = 0;
    virtual void RefreshCommandStates() = 0;
};

// The row the dialog's fields stand for, in the layout's kind and view order: leading blanks
// dropped, the group upper-cased and cut to its identifier.
std::string EntryRow(const RowLayout& layout, const EntryFields& fields);
// "Cannot add:" or "Cannot change to:", the row in double quotes, "Entry already exists.";
// lines separated by CR.
std::string DuplicateEntryMessage(EntryMode mode, const std::string& row);
inline constexpr const char* EmptyFieldsMessage =
    TranslateLater("EntryCommands", "Need non-empty Name and Group fields");
// Whether the rows hold a text equal to row (ASCII case ignored) other than the one at except.
bool HoldsDuplicate(const SortedTextList& rows, std::string_view row, int except);

class EntryCommands {
public:
    EntryCommands(CatalogDocument& doc, EntryHost& host) : doc_(doc), host_(host) {}

    // Run the command with the dialog of the catalog kind in the settings; other values of the
    // kind do nothing.
    void Add();
    void Change();
    void Delete();

    // Each returns true when the catalog changed.
    bool AddEntry(CatalogKind kind);
    bool ChangeEntry(CatalogKind kind);
    bool DeleteEntry(CatalogKind kind);

    // Shows the dialog until its input passes or the user cancels; the fields keep the user's
    // input between showings. True when accepted, with the composed row in newRow. In change
    // mode, oldIndex is the row under change: it never counts as a duplicate of the new row.
    bool RunEntryDialog(CatalogKind kind, EntryMode mode, EntryFields& fields, const std::string& oldRow,
                        std::string& newRow, int oldIndex = -1);
    // Shows the error box with the program tag before the text when the condition holds.
    bool ShowErrorIf(bool condition, const std::string& text);

private:
    void ForCatalogKind(bool (EntryCommands::*command)(CatalogKind));
    // Marks the catalog modified and brings the tool bar up to date.
    void Modified();

    CatalogDocument& doc_;
    EntryHost& host_;
};

}  // namespace fylo
