// Editing the group table: the working copy that the group list dialog shows (sorted, equal
// rows kept side by side), its add, change and delete rules, and the Edit > Group list command
// that copies the working copy back into the table after OK with an edit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/rows/sortedlist.h"

namespace fylo {

// Group identifiers. A group is named by a letter and two digits (A12), the letter upper-cased
// as it is typed: that is the rule wherever a group is given, in the entry dialogs, Add folder,
// files dropped on the window, a scan, the group list and fylo-cli. A catalog may already hold
// groups named otherwise (older files, other tools): those stay usable wherever a group is
// given, and nothing renames them.
bool FollowsGroupRule(std::string_view id);
// Whether the catalog holds the group: a row of its group table or an entry in it.
bool HoldsGroup(const CatalogDocument& doc, std::string_view id);
// Empty when the identifier (as it is to be stored) may be used in the catalog; else why not,
// in one sentence.
std::string GroupIdProblem(const CatalogDocument& doc, std::string_view id);

// The small group dialogs, shown by the group list dialog.
class GroupDialogHost {
public:
    virtual ~GroupDialogHost() = default;
    // The Add group dialog with both fields empty, the focus in the identifier. On OK the
    // texts as the fields hold them (the identifier with its blanks) and true.
    virtual bool ShowGroupAddDialog(std::string& ident, std::string& description) = 0;
    // The Change group dialog with the fields set, the focus in the description.
    virtual bool ShowGroupChangeDialog(std::string& ident, std::string& description) = 0;
    // The Delete group dialog with its value labels set, the focus on OK.
    virtual bool ShowGroupDeleteDialog(const std::string& ident, const std::string& description) = 0;
};

// The working copy of the group table while the group list dialog is open.
class GroupListEdit {
public:
    const SortedTextList& Rows() const { return rows_; }
    int Selected() const { return selected_; }
    // Selects a row (-1 or out of range: none).
    void Select(int index);
    // Change and Delete are enabled exactly while a row is selected.
    bool CanChange() const { return selected_ >= 0; }

    // Replaces the rows by a copy of the table's and selects none.
    void Fill(const SortedTextList& groups);
    void Clear();
    std::vector<std::string> ToVector() const { return rows_.ToVector(); }

    // The commands of the dialog; each returns true when the working copy changed. A group
    // changed keeps its identifier when that does not follow the rule.
    bool AddGroup(GroupDialogHost& host);
    bool ChangeGroup(GroupDialogHost& host);
    bool DeleteGroup(GroupDialogHost& host);

    // Set by every add, change or delete that reaches the working copy.
    bool changed_ = false;

private:
    SortedTextList rows_{SortedTextList::Duplicates::Keep};
    int selected_ = -1;
};

// What Edit > Group list needs from the window.
class GroupTableHost {
public:
    virtual ~GroupTableHost() = default;
    // Shows the group list dialog over the working copy, with tool tips exactly when hints is
    // on; true when it closed with OK.
    virtual bool ShowGroupListDialog(GroupListEdit& work, bool hints) = 0;
    virtual void RefreshCommandStates() = 0;
};

// Edit > Group list: the dialog edits a copy of the table; only OK after an edit replaces the
// table (a row equal, case ignored, to one before it is dropped) and marks the catalog modified.
// Returns true when the table was replaced.
bool EditGroupTable(CatalogDocument& doc, GroupListEdit& work, GroupTableHost& host);

}  // namespace fylo
