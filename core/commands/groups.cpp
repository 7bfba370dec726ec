// Editing the group table through its working copy.
#include "core/commands/groups.h"

#include "core/catalog/layout.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

bool FollowsGroupRule(std::string_view id) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return id.size() == 3 && letter(id[0]) && digit(id[1]) && digit(id[2]);
}

bool HoldsGroup(const CatalogDocument& doc, std::string_view id) {
    for (std::string_view row : doc.Groups())
        if (GroupRowId(row) == id) return true;
    const ColumnLayout& cols = doc.Layout().Columns();
    for (std::string_view row : doc.Rows())
        if (FieldTextView(row, cols.GroupCol, cols.GroupWidth) == id) return true;
    return false;
}

std::string GroupIdProblem(const CatalogDocument& doc, std::string_view id) {
    if (FollowsGroupRule(id) || id.empty() || HoldsGroup(doc, id)) return {};
    return Arg(
        Translate("GroupCommands",
                  "\"%1\" is no group: a group is a letter and two digits, such as A12, or one the catalog holds"),
        std::string(id));
}

void GroupListEdit::Select(int index) {
    selected_ = (index >= 0 && static_cast<std::size_t>(index) < rows_.Count()) ? index : -1;
}

void GroupListEdit::Fill(const SortedTextList& groups) {
    rows_.Clear();
    for (const std::string_view row : groups) rows_.Add(row);
    selected_ = -1;
}

void GroupListEdit::Clear() {
    rows_.Clear();
    selected_ = -1;
}

bool GroupListEdit::AddGroup(GroupDialogHost& host) {
    std::string ident, description;
    if (!host.ShowGroupAddDialog(ident, description)) return false;
    // An identifier the user left blank adds nothing, without a message.
    if (TrimRightText(ident).empty()) return false;
    selected_ = static_cast<int>(rows_.Add(ComposeGroupRow(ident, description)));
    changed_ = true;
    return true;
}

bool GroupListEdit::ChangeGroup(GroupDialogHost& host) {
    if (selected_ < 0) return false;
    const std::string row = rows_.Get(static_cast<std::size_t>(selected_));
    const std::string oldIdent = GroupRowId(row);
    std::string ident = oldIdent, description = GroupRowDescription(row);
    if (!host.ShowGroupChangeDialog(ident, description)) return false;
    // An identifier the masked field cannot show stays as it is: the field would give back
    // only what it could take of it ("B" of "BAK"), and the entries of the group would lose
    // their description.
    if (!FollowsGroupRule(oldIdent)) ident = oldIdent;
    if (TrimRightText(ident).empty()) return false;
    // Counts as an edit even when the user changed nothing.
    rows_.Delete(static_cast<std::size_t>(selected_));
    selected_ = static_cast<int>(rows_.Add(ComposeGroupRow(ident, description)));
    changed_ = true;
    return true;
}

bool GroupListEdit::DeleteGroup(GroupDialogHost& host) {
    if (selected_ < 0) return false;
    const std::string row = rows_.Get(static_cast<std::size_t>(selected_));
    if (!host.ShowGroupDeleteDialog(GroupRowId(row), GroupRowDescription(row))) return false;
    rows_.Delete(static_cast<std::size_t>(selected_));
    selected_ = -1;
    changed_ = true;
    return true;
}

bool EditGroupTable(CatalogDocument& doc, GroupListEdit& work, GroupTableHost& host) {
    work.Fill(doc.Groups());
    work.changed_ = false;
    const bool ok = host.ShowGroupListDialog(work, doc.Settings().Hints);
    if (!ok || !work.changed_) return false;
    {
        EditScope step(doc, Translate("GroupTableEdit", "group list changes"));
        doc.ReplaceGroups(work.ToVector());
    }
    work.Clear();
    host.RefreshCommandStates();
    return true;
}

}  // namespace fylo
