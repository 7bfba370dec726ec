// The main window's search commands: the core commands run with the window's find dialogs,
// message boxes and tool bar behind them.
#include "app/FyloMain.h"
#include "core/search.h"
#include "dialogs/Fylosfnl.h"
#include "dialogs/Fylosfnm.h"
#include "dialogs/Fylosgrp.h"

namespace {

// The window as the search commands see it.
class MainSearchHost : public fylo::SearchHost {
public:
    explicit MainSearchHost(TMainWnd& wnd) : wnd_(wnd) {}

    bool RunFindFileDialog(fylo::CatalogKind kind, std::string& text, bool& ignoreCase) override {
        return kind == fylo::ckLong ? DlgFindFnmLng->Execute(text, ignoreCase) : DlgFindFnm->Execute(text);
    }
    bool RunFindGroupDialog(const std::vector<std::string>& items, int selectedIndex, std::string& text) override {
        return DlgFindGrp->Execute(items, selectedIndex, text);
    }
    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override {
        return wnd_.ShowMessage(kind, text, buttons);
    }
    void RefreshCommandStates() override { wnd_.RefreshCommandStates(); }

private:
    TMainWnd& wnd_;
};

}  // namespace

void TMainWnd::MnuSearchFindFnmClick() {
    MainSearchHost host(*this);
    fylo::SearchCommands(FSearchState, *FDoc, host).MnuSearchFindFnmClick();
}

void TMainWnd::MnuSearchFindGrpClick() {
    MainSearchHost host(*this);
    fylo::SearchCommands(FSearchState, *FDoc, host).MnuSearchFindGrpClick();
}

void TMainWnd::MnuSearchFindAgainClick() {
    MainSearchHost host(*this);
    fylo::SearchCommands(FSearchState, *FDoc, host).MnuSearchFindAgainClick();
}

bool TMainWnd::CanFindAgain() const { return fylo::CanFindAgain(FSearchState, FDoc->Rows()); }
