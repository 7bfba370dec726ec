// Edit > Add folder: the fields of its dialog, the checks of its input, and putting the rows of
// a finished scan into the catalog in one step with a summary of what happened. The dialog and
// the running of the scan are reached through AddFolderHost; a front end without a window calls
// ScanFolder and ApplyFolderScan itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/host.h"
#include "core/catalog/layout.h"
#include "core/commands/folderscan.h"
#include "core/rows/translate.h"

namespace fylo {

// The controls of the Add folder dialog.
struct AddFolderFields {
    std::string folder;                   // the platform's bytes (UTF-8 here)
    std::string group;                    // the group field's text (1252), as the user left it
    std::vector<std::string> groupItems;  // the pick list: whole group rows, in table order
    std::string description;              // for a group the table does not hold yet (1252)
    bool subfolders = true;
    bool hidden = false;
    bool followLinks = false;
    std::string pattern;  // UTF-8, as the file names
};

// The identifier the group field stands for: leading blanks dropped, upper-cased, cut to the
// identifier, as the entry dialogs read it.
std::string AddFolderGroupId(const std::string& groupText);
// Whether the group table (any list of group rows) lacks the group: then the dialog asks for its
// description. An empty identifier is no group at all.
template <class List>
bool IsNewGroup(const std::string& groupId, const List& groups) {
    if (groupId.empty()) return false;
    for (const auto& row : groups)
        if (GroupRowId(row) == groupId) return false;
    return true;
}
// The description a new group starts with: the folder's own name (its last part), as 1252 text.
std::string DefaultGroupDescription(const std::string& folder);
// What is wrong with the folder for a scan ("" when nothing): missing, not a folder, unreadable.
std::string FolderProblem(const std::string& folder);

inline constexpr const char* EmptyFolderFieldsMessage =
    TranslateLater("AddFolderCommand", "Need non-empty Folder and Group fields");

// What adding a finished scan to a catalog did.
struct AddFolderReport {
    std::uint64_t added = 0;
    std::uint64_t duplicates = 0;  // of the scan and against the catalog's rows
    std::uint64_t shortened = 0;
    std::uint64_t replaced = 0;
    std::uint64_t unreadableCount = 0;
    std::vector<std::string> unreadable;  // the first few, platform bytes
    bool groupAdded = false;
    std::uint64_t places = 0;  // files recorded where they lie (those of duplicates too)
};

// Adds the rows of a Done scan that the catalog does not hold (ASCII case ignored) in one step,
// and, when rows were added and the group is new, the group row with the description. Selects
// the first added row, marks the catalog modified when anything was added. The rows of the result are used
// up. The request must be the one the scan ran with.
AddFolderReport ApplyFolderScan(CatalogDocument& doc, const FolderScanRequest& request, FolderScanResult& result,
                                const std::string& description);
// The summary box's text: rows added, duplicates skipped, names shortened, names with characters
// replaced, and the folders that could not be read (the first few by name, then a count). Lines
// are separated by CR; numbers in full.
std::string AddFolderSummary(const AddFolderReport& report);

class AddFolderHost : public MessageHost {
public:
    // Shows the Add folder dialog of the kind with the fields; on return they hold what the user
    // left in them. True for OK.
    virtual bool ShowAddFolderDialog(CatalogKind kind, AddFolderFields& fields) = 0;
    // Runs the scan; the window runs it on a worker thread with a progress window and Cancel.
    virtual FolderScanResult RunFolderScan(const FolderScanRequest& request) = 0;
    virtual void RefreshCommandStates() = 0;
    // The hourglass while the rows go into the catalog; always called in pairs.
    virtual void BeginWait() {}
    virtual void EndWait() {}
};

class AddFolderCommand {
public:
    AddFolderCommand(CatalogDocument& doc, AddFolderHost& host) : doc_(doc), host_(host) {}

    // Runs the command for the catalog kind in the settings; other values of the kind do nothing.
    // The dialog offers the folder given, else the last one (AddFolderPath of the settings),
    // which an accepted input replaces.
    void AddFolder(const std::string& folder = {});
    // True when the catalog changed.
    bool AddFolderOfKind(CatalogKind kind, const std::string& folder = {});

private:
    bool ShowErrorIf(bool condition, const std::string& text);

    CatalogDocument& doc_;
    AddFolderHost& host_;
};

}  // namespace fylo
