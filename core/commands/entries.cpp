// The entry commands Add, Change and Delete of the main list and their dialog loop.
#include "core/commands/entries.h"

#include "core/catalog/layout.h"
#include "core/commands/groups.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// Runs the entry dialogs and puts their outcome into the catalog. The public commands pick the
// dialog by the catalog's kind; AddEntry and ChangeEntry then loop in RunEntryDialog until the
// composed row passes its checks, while DeleteEntry asks once. Each edits the document inside its
// own EditScope and calls Modified after that scope has closed. EntryRow composes the row that is
// compared, checked and stored, so these steps work on the same text.
std::string EntryRow(const RowLayout& layout, const EntryFields& fields) {
    return layout.ComposeRow(TrimLeftText(fields.name), TrimLeftText(fields.ext),
                             GroupRowId(UpperText(TrimLeftText(fields.group))));
}

std::string DuplicateEntryMessage(EntryMode mode, const std::string& row) {
    const std::string head = mode == EntryMode::Add ? Translate("EntryCommands", "Cannot add:")
                                                    : Translate("EntryCommands", "Cannot change to:");
    return head + "\r\"" + row + "\"\r" + Translate("EntryCommands", "Entry already exists.");
}

// If equal texts lie at 4 and 5, except 4 still finds the one at 5; if only 4 is equal, the result
// is false. An except of -1 matches no index, so nothing is left out.
bool HoldsDuplicate(const SortedTextList& rows, std::string_view row, int except) {
    // Equal texts stand side by side in the sorted list.
    const std::size_t end = rows.UpperBound(row);
    for (std::size_t i = rows.LowerBound(row); i < end; ++i)
        if (static_cast<long>(i) != except) return true;
    return false;
}

// Hands the condition back so that a caller can show the message and branch in one statement; the
// text is built even when the condition is false.
bool EntryCommands::ShowErrorIf(bool condition, const std::string& text) {
    if (condition) host_.ShowMessage(MsgKind::Error, ShortText(doc_.ProgramTag() + ": " + text), MsgButtons::Ok);
    return condition;
}

void EntryCommands::ForCatalogKind(bool (EntryCommands::*command)(CatalogKind)) {
    const std::uint8_t kind = doc_.Settings().CatType;
    // The setting is a raw byte, so it is checked before the cast.
    if (kind == ckDos || kind == ckLong) (this->*command)(static_cast<CatalogKind>(kind));
}

void EntryCommands::Add() { ForCatalogKind(&EntryCommands::AddEntry); }
void EntryCommands::Change() { ForCatalogKind(&EntryCommands::ChangeEntry); }
void EntryCommands::Delete() { ForCatalogKind(&EntryCommands::DeleteEntry); }

void EntryCommands::Modified() {
    doc_.MarkModified();
    host_.RefreshCommandStates();
}

bool EntryCommands::RunEntryDialog(CatalogKind kind, EntryMode mode, EntryFields& fields, const std::string& oldRow,
                                   std::string& newRow, int oldIndex) {
    for (;;) {
        const bool ok = host_.ShowEntryDialog(kind, mode, fields);
        // Composed before the cancel test, so newRow is overwritten on cancel too; the return
        // value tells whether to use it.
        newRow = EntryRow(doc_.Layout(), fields);
        if (!ok) return false;
        // An unchanged row skips the checks below, so OK works even if its group would be refused
        // now. ChangeEntry compares the rows again to tell this case from a real change.
        if (mode == EntryMode::Change && newRow == oldRow) return true;
        // Tested on the fields, since the composed row is padded with blanks and would not be
        // empty.
        if (ShowErrorIf(TrimLeftText(fields.name).empty() || TrimLeftText(fields.group).empty(),
                        Translate("EntryCommands", EmptyFieldsMessage)))
            continue;
        // The row under change holds its own group, so a group named otherwise stays usable.
        const std::string problem = GroupIdProblem(doc_, doc_.Layout().RowGroup(newRow));
        if (ShowErrorIf(!problem.empty(), problem)) continue;
        // The row under change is no duplicate of itself: a change of letter case alone passes, and
        // so does OK on a row whose group the dialog upper-cases.
        if (ShowErrorIf(HoldsDuplicate(doc_.Rows(), newRow, mode == EntryMode::Change ? oldIndex : -1),
                        DuplicateEntryMessage(mode, newRow)))
            continue;
        return true;
    }
}

bool EntryCommands::AddEntry(CatalogKind kind) {
    EntryFields fields;
    fields.groupItems = doc_.Groups().ToVector();
    std::string newRow;
    if (!RunEntryDialog(kind, EntryMode::Add, fields, std::string(), newRow)) return false;
    const RowLayout& layout = doc_.Layout();
    {
        EditScope step(doc_, EntryStepLabel(Translate("EntryCommands", "add"), layout.RowName(newRow),
                                            layout.RowExt(newRow), layout.RowGroup(newRow)));
        // The list is sorted, so the index to select comes from the insert.
        doc_.Select(doc_.InsertRow(newRow));
    }
    Modified();
    return true;
}

bool EntryCommands::ChangeEntry(CatalogKind kind) {
    const int selected = doc_.Selected();
    if (selected < 0) return false;
    const std::string oldRow = doc_.Rows().Get(static_cast<std::size_t>(selected));
    const RowLayout& layout = doc_.Layout();
    EntryFields fields;
    fields.name = layout.RowName(oldRow);
    fields.ext = layout.RowExt(oldRow);
    fields.groupItems = doc_.Groups().ToVector();
    const std::string group = LookupGroupRow(layout.RowGroup(oldRow), doc_.Groups());
    fields.groupIndex = static_cast<int>(doc_.Groups().IndexOf(group));
    // An index below 0 means the group is not in the table: the field then holds what the lookup
    // returned.
    fields.group = fields.groupIndex >= 0 ? fields.groupItems[static_cast<std::size_t>(fields.groupIndex)] : group;
    std::string newRow;
    if (!RunEntryDialog(kind, EntryMode::Change, fields, oldRow, newRow, selected)) return false;
    if (newRow == oldRow) return false;
    {
        EditScope step(doc_, EntryStepLabel(Translate("EntryCommands", "change"), layout.RowName(oldRow),
                                            layout.RowExt(oldRow), layout.RowGroup(oldRow)));
        // A changed text can sort elsewhere, so the returned index is selected, not the old one.
        doc_.Select(doc_.ChangeRow(selected, newRow));
    }
    Modified();
    return true;
}

bool EntryCommands::DeleteEntry(CatalogKind kind) {
    const int selected = doc_.Selected();
    if (selected < 0) return false;
    const std::string row = doc_.Rows().Get(static_cast<std::size_t>(selected));
    const RowLayout& layout = doc_.Layout();
    const DeleteFields fields{layout.RowName(row), layout.RowExt(row),
                              LookupGroupRow(layout.RowGroup(row), doc_.Groups())};
    if (!host_.ShowDeleteDialog(kind, fields)) return false;
    {
        // The label takes the group from the row itself, whereas the dialog showed the result of
        // the lookup.
        EditScope step(
            doc_, EntryStepLabel(Translate("EntryCommands", "delete"), fields.name, fields.ext, layout.RowGroup(row)));
        doc_.DeleteRow(selected);
    }
    Modified();
    return true;
}

}  // namespace fylo
