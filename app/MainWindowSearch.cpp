// The main window's search commands: the core commands run with the window's find dialogs,
// message boxes and tool bar behind them.
#include "app/Forms.h"
#include "app/ListFilter.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/commands/search.h"
#include "dialogs/FindFileDialog.h"
#include "dialogs/FindGroupDialog.h"
#include "dialogs/FindLongFileDialog.h"

namespace {

// The window as the search commands see it.
class MainSearchHost : public fylo::SearchHost {
public:
    // Both references are borrowed. Each command below builds its host on the stack, so they need
    // to stay valid only until that command returns.
    MainSearchHost(Forms& forms, fylo::DocumentHost& wnd) : forms_(forms), wnd_(wnd) {}

    // Only the ckLong dialog is given ignoreCase; for other kinds the caller's value stays as it
    // was.
    bool RunFindFileDialog(fylo::CatalogKind kind, std::string& text, bool& ignoreCase) override {
        return kind == fylo::ckLong ? forms_.FindLongFile().Execute(text, ignoreCase) : forms_.FindFile().Execute(text);
    }
    bool RunFindGroupDialog(const std::vector<std::string>& items, int selectedIndex, std::string& text) override {
        return forms_.FindGroup().Execute(items, selectedIndex, text);
    }
    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override {
        return wnd_.ShowMessage(kind, text, buttons);
    }
    void RefreshCommandStates() override { wnd_.RefreshCommandStates(); }

private:
    Forms& forms_;
    fylo::DocumentHost& wnd_;
};

}  // namespace

void MainWindow::FindFileName() {
    MainSearchHost host(forms_, *docHost_);
    // The host and the command object last for this one call. What has to survive until a later
    // FindAgain belongs in searchState_, which the commands here share.
    fylo::SearchCommands(searchState_, *doc_, host, filter_->Shown()).FindFileName();
}

void MainWindow::FindGroup() {
    MainSearchHost host(forms_, *docHost_);
    fylo::SearchCommands(searchState_, *doc_, host, filter_->Shown()).FindGroup();
}

void MainWindow::FindAgain() {
    MainSearchHost host(forms_, *docHost_);
    fylo::SearchCommands(searchState_, *doc_, host, filter_->Shown()).FindAgain();
}

bool MainWindow::CanFindAgain() const {
    // The count is of the rows the filter shows, not of the whole document: with 3 of 500 rows
    // shown, 3 is passed.
    return fylo::CanFindAgain(searchState_, static_cast<std::size_t>(filter_->ShownCount()));
}
