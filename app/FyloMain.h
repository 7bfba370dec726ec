// The main window: tool bar, column header, the catalog list and the status bar, the menus
// and every command of the program. The rules live in core/; this class fills and reads widgets.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "core/appsettings.h"
#include "core/catalog.h"
#include "core/layout.h"
#include "core/search.h"

class QAction;
class QLabel;
class QMenu;
class QFrame;
class QPainter;
class QStyleOptionViewItem;
class QToolButton;
class RowDelegate;
class RowModel;
class TColumnMenu;
class THeader;
class TListBox;

class TMainWnd : public QMainWindow, public fylo::DocumentHost {
    Q_OBJECT
public:
    // settingsPath: where the settings file is; empty for the one beside the executable.
    explicit TMainWnd(QWidget* parent = nullptr, const std::string& settingsPath = {});
    ~TMainWnd() override;

    // State the program keeps for the whole run.
    fylo::AppSettings FSettings;
    fylo::RowLayout FLayout{FSettings};
    std::unique_ptr<fylo::CatalogDocument> FDoc;
    fylo::FontRecord FGrpListFont;
    // The last search, which Find again repeats; kept for the whole run.
    fylo::SearchState FSearchState;
    // The main list's font as the settings keep it (the header always follows it).
    fylo::FontRecord FListFont{"Fixedsys", -15, 0, false, false, false, false};
    int FItemHeight = 16;
    bool FShown = false;
    std::string ProgramTag;
    std::string SettingsPath;

    // Widgets of the window.
    QFrame* Toolbar = nullptr;
    QFrame* StatusBar = nullptr;
    QLabel* StatusTxt = nullptr;
    QFrame* PnlListBox = nullptr;
    THeader* Header = nullptr;
    TListBox* ListBox = nullptr;
    RowModel* ListModel = nullptr;

    // Menus and their items; the tool bar buttons share the items' actions.
    QMenu *MnuFile = nullptr, *MnuFileNew = nullptr, *MnuEdit = nullptr, *MnuSearch = nullptr, *MnuOptions = nullptr,
          *MnuHelp = nullptr;
    QAction *MnuFileNewDos = nullptr, *MnuFileNewLng = nullptr, *MnuFileOpen = nullptr, *MnuFileSave = nullptr,
            *MnuFileSaveAs = nullptr, *MnuFileExit = nullptr;
    QAction *MnuEditAdd = nullptr, *MnuEditChange = nullptr, *MnuEditDelete = nullptr, *MnuEditGrpList = nullptr;
    QAction *MnuSearchFindFnm = nullptr, *MnuSearchFindGrp = nullptr, *MnuSearchFindAgain = nullptr;
    QAction *MnuOptionsGrpOrder = nullptr, *MnuOptionsToolbar = nullptr, *MnuOptionsHeader = nullptr,
            *MnuOptionsStatusbar = nullptr, *MnuOptionsHints = nullptr, *MnuOptionsSavePos = nullptr,
            *MnuOptionsFont = nullptr;
    QAction *MnuHelpIndex = nullptr, *MnuHelpGeneral = nullptr, *MnuHelpMainData = nullptr, *MnuHelpGroupData = nullptr,
            *MnuHelpAbout = nullptr;
    // The list's pop-up menu: its items show the keys of the main menu items, which take them.
    TColumnMenu* PopMnListBox = nullptr;
    QAction *PopAdd = nullptr, *PopChange = nullptr, *PopDelete = nullptr, *PopGrpList = nullptr,
            *PopGrpOrder = nullptr, *PopFindFnm = nullptr, *PopFindGrp = nullptr, *PopFindAgain = nullptr;
    // The header's pop-up menu.
    QMenu* PopoMnuGrpOrder = nullptr;
    QAction *PopHdrGrpOrder = nullptr, *PopHdrFnmOrder = nullptr;
    QToolButton *BtnFileExit = nullptr, *BtnFileSave = nullptr, *BtnEditAdd = nullptr, *BtnEditChange = nullptr,
                *BtnEditDelete = nullptr, *BtnOptionsGrpOrder = nullptr, *BtnEditGrpList = nullptr,
                *BtnSearchFindFnm = nullptr, *BtnSearchFindGrp = nullptr, *BtnSearchFindAgain = nullptr,
                *BtnOptionsHints = nullptr, *BtnOptionsFont = nullptr, *BtnHelpInfo = nullptr;

    // Where help requests go; tests replace them to see which topic was asked for.
    std::function<void(int)> ShowHelpContext;
    std::function<void()> ShowHelpIndex;

    // Predicates of the command enabling rules.
    bool CanChange() const;
    bool CanDelete() const;
    bool HasRows() const;
    bool CanFindAgain() const;

    // Layout and options.
    int MinTrackWidth() const;
    int MinTrackHeight() const;
    int HeaderHeight() const;
    // The font rows and header are drawn in, made from FListFont.
    QFont ListQFont() const { return listQFont_; }
    void ApplyListFont(const fylo::FontRecord& font);
    // The text a row is drawn with: the row as held, a blank, its group's description.
    std::string ListRowText(int index) const;
    void ListBoxDrawItem(QPainter* painter, const QStyleOptionViewItem& option, int index);

    // Life cycle.
    bool ReadSettings();
    void WriteSettings();
    void AppIdle();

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
    // File commands.
    void MnuFileNewDosClick();
    void MnuFileNewLngClick();
    void MnuFileOpenClick();
    void MnuFileSaveClick();
    void MnuFileSaveAsClick();
    void MnuFileExitClick();
    // Entry and group table commands.
    void MnuEditAddClick();
    void MnuEditChangeClick();
    void MnuEditDeleteClick();
    void MnuEditGrpListClick();
    // Search commands.
    void MnuSearchFindFnmClick();
    void MnuSearchFindGrpClick();
    void MnuSearchFindAgainClick();
    // Options.
    void MnuOptionsGrpOrderClick();
    void MnuOptionsToolbarClick();
    void MnuOptionsHeaderClick();
    void MnuOptionsStatusbarClick();
    void MnuOptionsHintsClick();
    void MnuOptionsSavePosClick();
    void MnuOptionsFontClick();
    void PopHdrGrpOrderClick();
    void PopHdrFnmOrderClick();
    // Help.
    void MnuHelpClick(QObject* sender);
    void MnuHelpAboutClick();
    // Opening handlers of the menus.
    void MnuEditClick();
    void MnuSearchClick();
    void PopMnListBoxPopup();
    void PopoMnuGrpOrderPopup();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void CreateLayout();
    void CreateMenus();
    void CreateToolbar();
    // Runs a command; an error it raises is shown by the program's error report.
    void Run(const std::function<void()>& command);
    // F1 on a highlighted item of the main menu: shows its topic and takes the key.
    bool ShowsHelpFor(QObject* menu);
    void UpdateListMetrics(int itemHeight);
    // Makes the Qt font from FListFont and gives it to the list and the header.
    void UseListFont();
    void ListSelectionMoved();

    void EnforceMinimumSize();
    // Gives the window the stored size, which counts the frame, at least the minimum.
    void FitStartSize();

    QFont listQFont_;
    RowDelegate* delegate_ = nullptr;
    QStringList fileFilters_;
    std::string settingsOverride_;
    int waitDepth_ = 0;
    int hiddenDepth_ = 0;
    bool syncingSelection_ = false;
    bool minSizeFixed_ = false;
    bool frameFitPending_ = false;  // shown before the window manager told the frame's size
    QSize startSize_{447, 314};     // the designed size, or the stored one; fitted when first shown
};

extern TMainWnd* MainWnd;
