// The main window: tool bar, column header, the catalog list and the status bar, the menus
// and every command of the program. The rules live in core/; this class fills and reads widgets.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "core/appsettings.h"
#include "core/catalog.h"
#include "core/layout.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QFrame;

class TMainWnd : public QMainWindow, public fylo::DocumentHost {
    Q_OBJECT
public:
    explicit TMainWnd(QWidget* parent = nullptr);
    ~TMainWnd() override;

    // State the program keeps for the whole run.
    fylo::AppSettings FSettings;
    fylo::RowLayout FLayout{FSettings};
    std::unique_ptr<fylo::CatalogDocument> FDoc;
    fylo::FontRecord FGrpListFont;
    bool FShown = false;
    std::string ProgramTag;
    std::string SettingsPath;

    // Predicates of the command enabling rules.
    bool CanChange() const;
    bool CanDelete() const;
    bool HasRows() const;
    bool CanFindAgain() const;

    // DocumentHost
    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override;
    std::optional<std::string> ChooseFile(const fylo::FileDialogRequest& request) override;
    void ApplyOptions() override;
    void RefreshCommandStates() override;
    void BeginWait() override;
    void EndWait() override;
    void HideList() override;
    void ShowList() override;
    void RowsReset() override;
    void RowInserted(int index) override;
    void RowRemoved(int index) override;
    void SelectionChanged(int index) override;
    void GroupsChanged() override;

public slots:
    // Entry and group table commands.
    void MnuEditAddClick();
    void MnuEditChangeClick();
    void MnuEditDeleteClick();
    void MnuEditGrpListClick();
    // Search commands.
    void MnuSearchFindFnmClick();
    void MnuSearchFindGrpClick();
    void MnuSearchFindAgainClick();
};

extern TMainWnd* MainWnd;
