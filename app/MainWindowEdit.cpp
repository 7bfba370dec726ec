// The main window's entry and group table commands: the rules run in core/, the window shows
// the dialogs of the current catalog kind for them.
#include "app/Forms.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/commands/entries.h"
#include "core/commands/groups.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/GroupListDialog.h"

namespace {

// The entry dialogs as the entry commands ask for them.
class EntryDialogs : public fylo::EntryHost {
public:
    EntryDialogs(Forms& forms, fylo::DocumentHost& window) : forms_(forms), window_(window) {}

    bool ShowEntryDialog(fylo::CatalogKind kind, fylo::EntryMode mode, fylo::EntryFields& fields) override {
        const bool add = mode == fylo::EntryMode::Add;
        EntryForm* form = nullptr;
        if (kind == fylo::ckDos)
            form = add ? static_cast<EntryForm*>(&forms_.AddEntry()) : &forms_.ChangeEntry();
        else
            form = add ? static_cast<EntryForm*>(&forms_.AddLongEntry()) : &forms_.ChangeLongEntry();
        return form->Execute(fields);
    }
    bool ShowDeleteDialog(fylo::CatalogKind kind, const fylo::DeleteFields& fields) override {
        EntryDeleteForm& form =
            kind == fylo::ckDos ? static_cast<EntryDeleteForm&>(forms_.DeleteEntry()) : forms_.DeleteLongEntry();
        return form.Execute(fields);
    }
    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override {
        return window_.ShowMessage(kind, text, buttons);
    }
    void RefreshCommandStates() override { window_.RefreshCommandStates(); }

private:
    Forms& forms_;
    fylo::DocumentHost& window_;
};

// The group list dialog as Edit > Group list asks for it.
class GroupListSession : public fylo::GroupTableHost {
public:
    GroupListSession(GroupListDialog& dialog, fylo::DocumentHost& window) : dialog_(dialog), window_(window) {}

    bool ShowGroupListDialog(fylo::GroupListEdit& /*work: the dialog's own*/, bool hints) override {
        return dialog_.Execute(hints);
    }
    void RefreshCommandStates() override { window_.RefreshCommandStates(); }

private:
    GroupListDialog& dialog_;
    fylo::DocumentHost& window_;
};

}  // namespace

void MainWindow::Add() {
    EntryDialogs dialogs(forms_, *docHost_);
    fylo::EntryCommands(*doc_, dialogs).Add();
}

void MainWindow::Change() {
    EntryDialogs dialogs(forms_, *docHost_);
    fylo::EntryCommands(*doc_, dialogs).Change();
}

void MainWindow::Delete() {
    EntryDialogs dialogs(forms_, *docHost_);
    fylo::EntryCommands(*doc_, dialogs).Delete();
}

void MainWindow::EditGroupList() {
    GroupListDialog& list = forms_.GroupList();
    GroupListSession dialog(list, *docHost_);
    // The dialog edits its own working copy; the table takes it back after OK with an edit.
    fylo::EditGroupTable(*doc_, list.work_, dialog);
}
