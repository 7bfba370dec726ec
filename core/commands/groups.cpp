// Editing the group table through its working copy.
#include "core/commands/groups.h"

#include "core/catalog/layout.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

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
    std::string ident, descr;
    if (!host.ShowGroupAddDialog(ident, descr)) return false;
    // An identifier the user left blank adds nothing, without a message.
    if (TrimRightText(ident).empty()) return false;
    selected_ = static_cast<int>(rows_.Add(ComposeGroupRow(ident, descr)));
    FChanged = true;
    return true;
}

bool GroupListEdit::ChangeGroup(GroupDialogHost& host) {
    if (selected_ < 0) return false;
    const std::string row = rows_.Get(static_cast<std::size_t>(selected_));
    std::string ident = GroupRowId(row), descr = GroupRowDescr(row);
    if (!host.ShowGroupChangeDialog(ident, descr)) return false;
    if (TrimRightText(ident).empty()) return false;
    // Counts as an edit even when the user changed nothing.
    rows_.Delete(static_cast<std::size_t>(selected_));
    selected_ = static_cast<int>(rows_.Add(ComposeGroupRow(ident, descr)));
    FChanged = true;
    return true;
}

bool GroupListEdit::DeleteGroup(GroupDialogHost& host) {
    if (selected_ < 0) return false;
    const std::string row = rows_.Get(static_cast<std::size_t>(selected_));
    if (!host.ShowGroupDeleteDialog(GroupRowId(row), GroupRowDescr(row))) return false;
    rows_.Delete(static_cast<std::size_t>(selected_));
    selected_ = -1;
    FChanged = true;
    return true;
}

bool EditGroupTable(CatalogDocument& doc, GroupListEdit& work, GroupTableHost& host) {
    work.Fill(doc.FGroups);
    work.FChanged = false;
    const bool ok = host.ShowGroupListDialog(work, doc.Settings().Hints);
    if (!ok || !work.FChanged) return false;
    {
        EditScope step(doc, Translate("GroupTableEdit", "group list changes"));
        doc.ReplaceGroups(work.ToVector());
    }
    work.Clear();
    host.RefreshCommandStates();
    return true;
}

}  // namespace fylo
