// What the window's tests and benchmarks see inside the main window: its document, settings
// and fonts, its list, header and status bar, the action, button and menu of each command, and
// where help requests go. The program itself never uses it.
#pragma once

#include <functional>
#include <string>

#include "app/ColumnMenu.h"
#include "app/DetailsPane.h"
#include "app/DuplicatesWindow.h"
#include "app/FoldersView.h"
#include "app/ListFilter.h"
#include "app/ListHeader.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "app/RecoveryKeeper.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "core/commands/filecommands.h"
#include "widgets/Ansi.h"

class MainWindowAccess {
public:
    explicit MainWindowAccess(MainWindow* window) : w_(*window) {}

    fylo::CatalogDocument& Doc() const { return *w_.doc_; }
    fylo::AppSettings& Settings() const { return w_.settings_; }
    void ShowStatus() const { w_.ShowStatus(); }
    fylo::DocumentHost& Host() const { return *w_.docHost_; }
    // The File commands as the window's menu runs them.
    fylo::FileCommands Files() const { return fylo::FileCommands(*w_.doc_, *w_.docHost_); }
    const fylo::FontRecord& ListFont() const { return w_.listFont_; }
    const fylo::FontRecord& GroupListFont() const { return w_.groupListFont_; }
    int ItemHeight() const { return w_.itemHeight_; }
    const std::string& ProgramTag() const { return w_.programTag_; }
    // The catalog of the start is still to be loaded (the window was shown before it was read).
    bool StartLoadPending() const { return w_.startLoadPending_; }

    RowListView* List() const { return w_.listBox_; }
    ListFilter* Filter() const { return w_.filter_; }
    void SetExportChooser(std::function<QString(const QString&)> choose) const {
        w_.chooseExportFile_ = std::move(choose);
    }
    RowModel* Model() const { return w_.listModel_; }
    ListHeader* Header() const { return w_.header_; }
    QLabel* StatusText() const { return w_.statusText_; }
    // The details pane and the status bar's count of places; where Open containing folder goes.
    DetailsPane* Details() const { return w_.details_; }
    QLabel* PlacesText() const { return w_.placesText_; }
    void SetFolderOpener(std::function<bool(const QString&)> open) const { w_.openFolder_ = std::move(open); }
    QAction* Action(Command c) const { return w_.Act(c); }
    QToolButton* Button(Command c) const { return w_.buttons_[static_cast<std::size_t>(c)]; }
    QMenu* Menu(MenuId m) const { return w_.menus_[static_cast<std::size_t>(m)]; }
    ColumnMenu* ListPopup() const { return w_.listPopup_; }
    FoldersView* Folders() const { return w_.folders_; }
    DuplicatesWindow* Duplicates() const { return w_.duplicates_; }

    int MinTrackWidth() const { return w_.MinTrackWidth(); }
    int MinTrackHeight() const { return w_.MinTrackHeight(); }
    void ApplyListFont(const fylo::FontRecord& font) const { w_.ApplyListFont(font); }
    // The text the model gives for a row, which is the text the list paints.
    std::string ListRowText(int index) const { return ToAnsi(w_.listModel_->index(index).data().toString()); }
    void RefreshCommandStates() const { w_.RefreshCommandStates(); }
    // Replaces what Add folder reads the disk with (it runs on the worker thread).
    void SetFolderScanner(
        std::function<fylo::FolderScanResult(const fylo::FolderScanRequest&, fylo::ScanProgress&)> scan) const {
        w_.scanFolder_ = std::move(scan);
    }
    void SetHelpHandlers(std::function<void(int)> context, std::function<void()> index = {}) const {
        w_.showHelpContext_ = std::move(context);
        if (index) w_.showHelpIndex_ = std::move(index);
    }
    // The recovery copy's keeper, and how long the save question waits at the end by a signal.
    RecoveryKeeper& Recovery() const { return *w_.recoveryKeeper_; }
    void SetSignalAnswerDeadline(int ms) const { w_.answerDeadlineMs_ = ms; }

private:
    MainWindow& w_;
};
