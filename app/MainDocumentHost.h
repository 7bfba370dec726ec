// What the catalog document asks of the main window, in one adapter: message boxes, the file
// dialogs, the wait cursor, hiding the list while it is rebuilt, and the changes of its rows.
#pragma once

#include <QStringList>
#include <functional>

#include "core/catalog/catalog.h"

class StatusProgress;
class MainWindow;

class MainDocumentHost : public fylo::DocumentHost {
public:
    explicit MainDocumentHost(MainWindow& window);

    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override;
    std::optional<std::string> ChooseFile(const fylo::FileDialogRequest& request) override;
    void ApplyOptions() override;
    void RefreshCommandStates() override;
    void BeginWait() override;
    void EndWait() override;
    void HideList() override;
    void ShowList() override;
    void RowsAboutToReset() override;
    void RowsReset() override;
    void RowAboutToBeInserted(int index) override;
    void RowInserted(int index) override;
    void RowAboutToBeRemoved(int index) override;
    void RowRemoved(int index) override;
    void SelectionChanged(int index) override;
    void GroupsChanged() override;
    void Progress(std::size_t done, std::size_t total) override;

    // Runs a command that may show another catalog (Open, New, a recent or a dropped one): the
    // rows it loads are shown from their start, not at the place the list had before.
    void Opening(const std::function<void()>& command);

private:
    template <class F>
    void WithoutSelectionEcho(F&& change);

    MainWindow& w_;
    int removedAt_ = -1;       // where the row being removed is shown, or -1
    QStringList fileFilters_;  // of both file dialogs
    int waitDepth_ = 0;
    int hiddenDepth_ = 0;
    bool resetting_ = false;              // between RowsAboutToReset and RowsReset
    int opening_ = 0;                     // inside Opening
    StatusProgress* progress_ = nullptr;  // in the status bar, made at the first long work
};
