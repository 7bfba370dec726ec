// The main window: tool bar, column header, the catalog list and the status bar, the menus
// and every command of the program. The rules live in core/; this class fills and reads widgets.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/commands/folderscan.h"
#include "core/commands/search.h"

class QAction;
class QLabel;
class QMenu;
class QFrame;
class QPainter;
class QStyleOptionViewItem;
class QToolButton;
class MainDocumentHost;
class MainWindowAccess;
class RecoveryKeeper;
class RowDelegate;
class RowModel;
class ColumnMenu;
class Forms;
class ListHeader;
class RowListView;
class ListFilter;
class StatisticsWindow;
class DetailsPane;
class QSplitter;
class FoldersView;
class DuplicatesWindow;
class QTimer;
namespace fylo {
class PlaceSetSource;
struct PlaceFacts;
struct DuplicateCopy;
struct PlaceLine;
}  // namespace fylo

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // forms: the owner of the program's forms, whose dialogs the commands open. settingsPath:
    // where the settings file is; empty for the one beside the executable.
    explicit MainWindow(Forms& forms, const std::string& settingsPath = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The group list's font as the settings file gave it at start-up.
    const fylo::FontRecord& GroupListFont() const { return groupListFont_; }
    // Loads the catalog of the start (the command line's or the last one); the forms call it
    // once they are all made.
    void LoadStartCatalog();
    // Selects the row a place belongs to and that place in the details pane (for views that
    // choose places: a folder tree, a list of duplicates). The row is looked up by place.row, in
    // file-name order of the catalog's kind; a filter that hides it goes. False when the catalog
    // has no such row now.
    bool ShowPlace(const fylo::PlaceFacts& place);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MainDocumentHost;  // what the document asks of the window
    friend class MainWindowAccess;  // what tests and benchmarks look at

    // Predicates of the command enabling rules.
    bool CanChange() const;
    bool CanDelete() const;
    bool HasRows() const;
    bool CanFindAgain() const;

    // Layout and options.
    int MinTrackWidth() const;
    int MinTrackHeight() const;
    int HeaderHeight() const;
    void ApplyOptions();
    void ApplyListFont(const fylo::FontRecord& font);

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // SIGTERM or SIGHUP: ends the program like the end of a desktop session. The recovery copy
    // is written first; the save question is asked when somebody can answer it, and the program
    // ends keeping the changes in the copy when nobody does.
    void EndOnSignal(int signalNumber);
    void EndUnattended();
    bool ReadSettings();
    void WriteSettings();
    void CreateLayout();
    void CreateMenus();
    void CreateToolbar();
    // Runs a command; an error it raises is shown by the program's error report.
    void Run(const std::function<void()>& command);

    QAction* Act(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
    // The enabling rules and check marks of every command, in one place. The menus run them as
    // they open, a key runs them before it is matched, and drawing a row runs them for the tool
    // bar (a hidden tool bar is brought up to date when it is shown).
    void RefreshCommandStates();
    void UpdateCommandStates();

    // File commands.
    void NewDosCatalog();
    void NewLongCatalog();
    void Open();
    void Save();
    void SaveAs();
    void Exit();
    // Entry and group table commands.
    void Add();
    void Change();
    void Delete();
    void EditGroupList();
    void Undo();
    void Redo();
    // Edit > Add folder; the dialog offers the folder given, else the last one read.
    void AddFolder();
    void AddFolderFrom(const std::string& folder);
    // Edit > Update group from folder: a group read from a folder (the selected row's first) is
    // read again, its rows and places replaced, with a summary; one Undo step.
    void UpdateGroupFromFolder();
    // Reads a folder on a worker thread with the progress window; the window stays responsive
    // and runs no command meanwhile. Closing it cancels the scan and closes once it has ended.
    fylo::FolderScanResult RunFolderScan(const fylo::FolderScanRequest& request);
    void SetScanning(bool on);
    // Undo and Redo: enabled while there is a step, with its name in the tool tip.
    void UpdateHistoryStates();
    // The recent catalogs of the File menu: eight items made once, shown as the list fills.
    void CreateRecentItems(QMenu* file);
    void UpdateRecentItems();
    // A catalog, a folder or files dropped on the window.
    void DropPaths(const QStringList& paths);
    // Search commands.
    void FindFileName();
    void FindGroup();
    void FindAgain();
    // The filter line and the export of the rows shown.
    void OpenFilter();
    void Export();
    void FilterChanged();
    void FilterLeftToList();
    // The status bar: the file name, or how many rows a filter shows.
    void ShowStatus();
    // The header's caption for the kind and order of the rows the list shows.
    void ShowHeaderCaption();
    // Options.
    void ToggleGroupOrder();
    void ToggleToolbar();
    void ToggleHeader();
    void ToggleStatusbar();
    void ToggleHints();
    void ToggleSavePosition();
    void ChooseListFont();
    // Places (MainWindowPlaces.cpp): the details pane and the status bar's count follow the
    // selected row; Open containing folder.
    void ToggleDetailsPane();
    void ShowDetailsPane();
    void ShowSelectedPlaces();
    // Whether the places are read; when not yet, the pane and the count are shown again once they are.
    bool PlacesRead();
    std::vector<fylo::PlaceLine> SelectedPlaceLines() const;
    bool CanOpenFolder() const;
    void OpenContainingFolder();
    // The Statistics window (FyloMainStatistics.cpp), and the rows one of its bars stands for.
    void ShowStatistics();
    void ShowRowsOf(bool byGroup, const std::string& key);
    // Shows a group's folder in the Folders view (shown first when hidden), opened and chosen.
    void ShowFolderOf(const std::string& group, const std::string& path);
    void SwitchToGroupOrder();
    void SwitchToNameOrder();
    // The Folders view and the Duplicates window (MainWindowFolders.cpp).
    void CreateFoldersView();
    void ToggleFolders();
    void PlacesMayHaveChanged();
    void RefreshFolders();
    void ShowDuplicates();
    void ShowDuplicateCopy(const fylo::DuplicateCopy& copy);
    // Help.
    void ShowHelp(int context);
    void ShowAbout();
    void UpdateOrderPopup();

    // F1 on a highlighted item of the main menu: shows its topic and takes the key.
    bool ShowsHelpFor(QObject* menu);
    void UpdateListMetrics(int itemHeight);
    // Gives the rows the width of the widest one, so the list scrolls sideways when they are wider.
    // With the index of a row just added, only that row is measured: it can only widen them.
    void UpdateRowWidth(int added = -1);
    // Makes the Qt font from listFont_ and gives it to the list, its painter and the header.
    void UseListFont();
    void ListSelectionMoved();
    void EnforceMinimumSize();
    // Gives the window the stored size, which counts the frame, at least the minimum.
    void FitStartSize();
    // Whether the frame's bounds now are the ones to keep: shown, framed, neither minimised nor
    // maximised, and at least the minimum size.
    bool BoundsWorthKeeping() const;
    // The bounds closing stores: the frame's now when worth keeping, else the last that were.
    QRect BoundsToStore() const;
    // The bounds as the settings keep them: the frame's where places are known, else the inside's.
    QRect ShownBounds() const;

    Forms& forms_;
    // State the program keeps for the whole run.
    fylo::AppSettings settings_;
    fylo::RowLayout layout_{settings_};
    std::unique_ptr<MainDocumentHost> docHost_;
    std::unique_ptr<fylo::CatalogDocument> doc_;
    fylo::FontRecord groupListFont_;
    // The last search, which Find again repeats; kept for the whole run.
    fylo::SearchState searchState_;
    // The main list's font as the settings keep it (the header always follows it).
    fylo::FontRecord listFont_{"Fixedsys", -15, 0, false, false, false, false};
    int itemHeight_ = 16;
    bool shown_ = false;
    std::string programTag_;
    std::string settingsPath_;

    // Where help requests go; tests replace them to see which topic was asked for.
    std::function<void(int)> showHelpContext_;
    std::function<void()> showHelpIndex_;

    // Widgets of the window.
    QFrame* toolbar_ = nullptr;
    QFrame* statusBar_ = nullptr;
    QLabel* statusText_ = nullptr;
    QFrame* listPanel_ = nullptr;
    ListHeader* header_ = nullptr;
    RowListView* listBox_ = nullptr;
    ListFilter* filter_ = nullptr;       // the filter line under the header, and the rows it shows
    QSplitter* listSplitter_ = nullptr;  // the list above, the details pane below
    DetailsPane* details_ = nullptr;
    QLabel* placesText_ = nullptr;  // the status bar's count of the selected row's places
    QTimer* placesWait_ = nullptr;  // looks whether the places file has been read
    // Opens a folder in the desktop's file manager; tests replace it. False when that failed.
    std::function<bool(const QString& folder)> openFolder_;
    QString statusFull_;  // the status text whole; the label shows it shortened in the middle
    void FitStatusText();
    QString statusNote_;  // said in the status bar after the count until the rows change
    // The export's file dialog; tests replace it. Empty: cancelled.
    std::function<QString(const QString& primed)> chooseExportFile_;
    RowModel* listModel_ = nullptr;
    RowDelegate* delegate_ = nullptr;
    std::array<QAction*, static_cast<std::size_t>(Command::Count)> actions_{};
    std::array<QMenu*, static_cast<std::size_t>(MenuId::Count)> menus_{};
    std::array<QToolButton*, static_cast<std::size_t>(Command::Count)> buttons_{};
    ColumnMenu* listPopup_ = nullptr;  // the list's pop-up menu
    QMenu* headerPopup_ = nullptr;     // the header's pop-up menu
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, fylo::RecentFiles::MaxFiles> recentItems_{};

    QStringList fileFilters_;
    std::string settingsOverride_;
    int waitDepth_ = 0;
    int hiddenDepth_ = 0;
    bool syncingSelection_ = false;
    std::string hiddenSelection_;  // the row selected when a filter hid it, until another is chosen
    StatisticsWindow* statistics_ = nullptr;
    FoldersView* folders_ = nullptr;
    DuplicatesWindow* duplicates_ = nullptr;
    std::unique_ptr<fylo::PlaceSetSource> placeSource_;
    QTimer* foldersRefresh_ = nullptr;
    // What the tree shows: the places at this revision and count (foldersShown_: it shows any).
    std::uint64_t foldersRevision_ = 0;
    std::size_t foldersPlaces_ = 0;
    bool foldersShown_ = false;
    bool foldersSized_ = false;
    bool minSizeFixed_ = false;
    bool frameFitPending_ = false;  // shown before the window manager told the frame's size
    QSize startSize_{447, 314};     // the default size, or the stored one; fitted when first shown
    QRect keptBounds_;              // the stored bounds, then the last worth keeping
    QRect storedBounds_;            // the bounds as the settings file gave them
    // The recovery copy of unsaved work (goes before the document), and the end by a signal.
    std::unique_ptr<RecoveryKeeper> recoveryKeeper_;
    bool endingOnSignal_ = false;
    // The catalog read at start is loaded once the window is up when its read takes longer than
    // this from the program's start.
    static constexpr int StartLoadWaitMs = 150;
    bool startLoadPending_ = false;
    std::function<void(fylo::CatalogRead&)> startupRead_;
    bool unattended_ = false;       // closing without the question: the changes stay in the copy
    int answerDeadlineMs_ = 30000;  // how long the question waits at the end by a signal
    bool scanning_ = false;         // a folder is being read for Add folder
    bool closeAfterScan_ = false;   // the window was closed meanwhile
    std::function<void()> cancelScan_;
    // What reads the folder on the worker thread; tests put a slow disk here.
    std::function<fylo::FolderScanResult(const fylo::FolderScanRequest&, fylo::ScanProgress&)> scanFolder_ =
        [](const fylo::FolderScanRequest& request, fylo::ScanProgress& progress) {
            return fylo::ScanFolder(request, progress);
        };
};
