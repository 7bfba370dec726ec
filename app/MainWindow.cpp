// The main window: start-up and shutdown, the settings, the layout and its options, the list
// and what the catalog document asks of the window (messages, file dialogs, the wait cursor).
#include "app/MainWindow.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QSplitter>
#include <QStringDecoder>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/Application.h"
#include "app/ChosenFile.h"
#include "app/DetailsPane.h"
#include "app/Forms.h"
#include "app/ListFilter.h"
#include "app/ListHeader.h"
#include "app/MainDocumentHost.h"
#include "app/RecoveryKeeper.h"
#include "app/RowDelegate.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "app/StartupRead.h"
#include "app/StatisticsWindow.h"
#include "app/TerminationSignals.h"
#include "app/WindowAccess.h"
#include "core/catalog/placesource.h"
#include "core/catalog/rowtext.h"
#include "core/commands/filecommands.h"
#include "core/desktop/contrast.h"
#include "core/desktop/settings.h"
#include "core/desktop/windowplace.h"
#include "core/rows/text.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/GroupListDialog.h"
#include "widgets/Ansi.h"
#include "widgets/Fonts.h"
#include "widgets/Help.h"
#include "widgets/Icons.h"
#include "widgets/Readable.h"
#include "widgets/WaitCursor.h"

namespace {

// The stored frame bounds, moved onto the nearest screen when the user could not reach them.
QRect OnAScreen(const QRect& stored) {
    std::vector<fylo::ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const fylo::ScreenRect placed =
        fylo::PlaceOnScreens({stored.x(), stored.y(), stored.width(), stored.height()}, screens);
    return QRect(placed.left, placed.top, placed.width, placed.height);
}

std::int16_t Int16(int value) { return static_cast<std::int16_t>(value); }

// Whether the window system tells a program where its windows are and lets it place them. A
// Wayland compositor does neither: it places windows itself and reports every one at 0,0 (or
// at the offset of a frame the program draws).
bool PositionsKnown() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

MainWindow::MainWindow(Forms& forms, const std::string& settingsPath, QWidget* parent)
    : QMainWindow(parent), forms_(forms), settingsOverride_(settingsPath) {
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    setWindowIcon(ProgramIcon());
    showHelpContext_ = [](int context) { HelpShowContext(context); };
    showHelpIndex_ = [] { HelpShowIndex(); };
    InstallWindowAccessibility();  // Statistics and help as windows, the panels, the charts
    openFolder_ = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    docHost_ = std::make_unique<MainDocumentHost>(*this);
    doc_ = std::make_unique<fylo::CatalogDocument>(settings_, layout_, *docHost_, std::string());
    // The places file of a catalog is read once its rows are painted (MainDocumentHost::RowsReset).
    doc_->ReadPlacesWhenAsked(true);
    CreateLayout();
    CreateFoldersView();
    CreateMenus();
    CreateToolbar();
    setAcceptDrops(true);  // catalogs, folders and files dropped on the window
    HelpSetOwner(this);
    qApp->installEventFilter(this);
    new DialogPlacement(this);  // boxes and dialogs over the window they belong to
    FormCreate();
}

MainWindow::~MainWindow() {
    FormDestroy();
    // The widgets that view the document go before it: the list, its model and its painter.
    delete takeCentralWidget();
    delete listModel_;
    delete delegate_;
}

void MainWindow::FormCreate() {
    // The tag of the messages and the settings file, from the executable's name.
    const std::string exePath = ToFileName(QCoreApplication::applicationFilePath());
    programTag_ = fylo::ProgramTagOf(exePath);
    doc_->SetProgramTag(programTag_);
    settingsPath_ = settingsOverride_.empty() ? fylo::SettingsLocation(exePath) : settingsOverride_;
    // A new group list font.
    groupListFont_ = fylo::FontRecord{};
    // The defaults, then the settings file and the window bounds it holds.
    settings_ = fylo::DefaultAppSettings;
    // A file that cannot be read leaves the defaults, the window's place and size among them.
    ReadSettings();
    {
        // The stored bounds count the frame: the frame goes where they say (a move before the
        // first show places the frame), the size is fitted to the frame once it is known.
        storedBounds_ = QRect(settings_.Left, settings_.Top, settings_.Width, settings_.Height);
        keptBounds_ = OnAScreen(storedBounds_);
        startSize_ = keptBounds_.size();
        if (PositionsKnown()) {
            move(keptBounds_.topLeft());
        } else {
            // Where places are unknown, so are frames (the one a program draws appears after the
            // first show): the size is the inside's, which no frame makes grow from start to start.
            keptBounds_ = QRect(QPoint(), startSize_);
        }
    }
    // A catalog named on the command line replaces the last one.
    UseStartCatalog(this, *doc_);
    // Nothing is modified yet (the layout follows the kind and order the settings gave).
    doc_->MarkUnmodified();
    // The options go first: the list's row height changes with them, which would cost a pass
    // over the rows once they are in. The last catalog is loaded once every form is made.
    ApplyOptions();
    QTimer::singleShot(0, this, [this] {
        if (!startLoadPending_) return Run([this] { doc_->ReportLoad(); });
        // The list is hidden while it is loaded: it is painted empty first, not left blank.
        AfterFirstPaint(listBox_->viewport(), [this] {
            RunReporting([this] { doc_->LoadCatalog(startupRead_); });
            startupRead_ = nullptr;
            startLoadPending_ = false;
            Run([this] { doc_->ReportLoad(); });
        });
    });
    recoveryKeeper_ = std::make_unique<RecoveryKeeper>(*doc_);
    connect(new TerminationSignals(this), &TerminationSignals::Received, this, &MainWindow::EndOnSignal);
    // When the desktop session ends, the window is closed the usual way first, so unsaved changes
    // get the save question; a Cancel there (or a failed save) cancels the end of the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!isVisible() || !manager.allowsInteraction()) return;
        const bool closed = close();
        manager.release();
        if (!closed) manager.cancel();
    });
    // The start size, at least the minimum, is set now: a resize between the first show and the
    // frame's arrival would place the window's inside where its frame belongs, so every start
    // would move it down by its title bar. The minimum is the window's own from the start, so
    // the layout's larger one does not apply at the first show.
    setMinimumSize(MinTrackWidth(), MinTrackHeight());
    resize(std::max(startSize_.width(), MinTrackWidth()), std::max(startSize_.height(), MinTrackHeight()));
}

void MainWindow::LoadStartCatalog() {
    // A failed load still leaves a working window; the error is reported once the window is up.
    // Read on a thread since the program began, the catalog is loaded now when the read is done
    // soon after; a longer read is waited for once the window is up, with the progress of any load.
    // What the first show would do is done while the read goes on.
    if (!WaitForStartupRead(0)) PrepareToShow(this);
    const bool readSoon = WaitForStartupRead(StartLoadWaitMs);
    startupRead_ = TakeStartupRead(programTag_);
    startLoadPending_ = startupRead_ && !readSoon;
    if (startLoadPending_) return;
    RunReporting([this] { doc_->LoadCatalog(startupRead_); },
                 [this](const QString& error) { QTimer::singleShot(0, this, [error] { ShowErrorReport(error); }); });
    startupRead_ = nullptr;
}

void MainWindow::FormShow() {
    shown_ = true;
    if (!minSizeFixed_) {
        minSizeFixed_ = true;
        setMinimumSize(MinTrackWidth(), MinTrackHeight());
        // A window manager frames the window only after it is shown; until it has, the frame's
        // size is unknown and the stored size is fitted once it is (see moveEvent). Without this
        // the window would grow by its frame at every start.
        frameFitPending_ = PositionsKnown() && frameGeometry().size() == geometry().size();
        if (frameFitPending_)
            QTimer::singleShot(2000, this, [this] { frameFitPending_ = false; });
        else if (PositionsKnown())
            FitStartSize();
    }
    EnforceMinimumSize();
}

void MainWindow::FitStartSize() {
    // A stored height below the minimum becomes the minimum (the layout's own minimum does not count).
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::max(startSize_.width() - frame.width(), MinTrackWidth()),
           std::max(startSize_.height() - frame.height(), MinTrackHeight()));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager has put its frame round the window: the stored size counts that frame.
    if (frameFitPending_ && frameGeometry().size() != geometry().size()) {
        frameFitPending_ = false;
        FitStartSize();
    }
    if (BoundsWorthKeeping()) keptBounds_ = ShownBounds();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitStatusText();
    if (BoundsWorthKeeping()) keptBounds_ = ShownBounds();
}

QRect MainWindow::ShownBounds() const { return PositionsKnown() ? frameGeometry() : geometry(); }

bool MainWindow::BoundsWorthKeeping() const {
    const QRect frame = ShownBounds();
    return isVisible() && !frameFitPending_ &&
           !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
           frame.width() >= MinTrackWidth() && frame.height() >= MinTrackHeight();
}

QRect MainWindow::BoundsToStore() const {
    const QRect shown = BoundsWorthKeeping() || !keptBounds_.isValid() ? ShownBounds() : keptBounds_;
    const QRect stored = storedBounds_.isValid() ? storedBounds_ : shown;
    const fylo::ScreenRect kept =
        fylo::BoundsToKeep({stored.x(), stored.y(), stored.width(), stored.height()},
                           {shown.x(), shown.y(), shown.width(), shown.height()}, PositionsKnown());
    return QRect(kept.left, kept.top, kept.width, kept.height);
}

void MainWindow::FormDestroy() {
    // The help window goes in every case.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher) disconnect(dispatcher, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    HelpQuit();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (scanning_) {
        // The scan stops first and changes nothing; the window closes when it has ended.
        closeAfterScan_ = true;
        if (cancelScan_) cancelScan_();
        event->ignore();
        return;
    }
    // Before the window closes, unsaved changes are offered for saving; a failed save keeps the
    // window open, with the changes still in memory.
    bool mayClose = unattended_;
    if (!mayClose)
        RunReporting([this, &mayClose] { mayClose = fylo::FileCommands(*doc_, *docHost_).ConfirmSaveChanges(); });
    // Nobody answered the question before the program had to end: the recovery copy keeps the
    // changes.
    if (unattended_) mayClose = true;
    if (!mayClose) {
        event->ignore();
        return;
    }
    // FormClose.
    WriteSettings();
    event->accept();
}

bool MainWindow::ReadSettings() {
    WaitCursor wait;
    const bool read = fylo::ReadSettings(settingsPath_, settings_, listFont_, groupListFont_, &doc_->Recent());
    UseListFont();
    return read;
}

void MainWindow::WriteSettings() {
    // The settings file reports its own errors: a box captioned "Error" with the text as it is.
    const auto report = [this](const QString& error) {
        QMessageBox box(QMessageBox::Critical, tr("Error"), error, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    RunReporting(
        [this] {
            WaitCursor wait;
            if (settings_.SavePos) {
                const QRect bounds = BoundsToStore();
                settings_.Top = Int16(bounds.top());
                settings_.Left = Int16(bounds.left());
                settings_.Height = Int16(bounds.height());
                settings_.Width = Int16(bounds.width());
            }
            if (details_->isVisible()) settings_.DetailsHeight = Int16(details_->height());
            // The group list's font is the one its dialog shows now.
            const fylo::FontRecord groupListFont = forms_.GroupList().ListFont();
            fylo::WriteSettings(settingsPath_, settings_, listFont_, groupListFont, &doc_->Recent());
        },
        report);
}

void MainWindow::Run(const std::function<void()>& command) {
    // While Add folder reads a folder, the catalog stays as it is; the catalog of the start
    // comes before any command.
    if (scanning_ || startLoadPending_) return;
    RunReporting(command);
}

// ---- layout ----

void MainWindow::CreateLayout() {
    resize(startSize_);  // the default size until the settings give another
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    toolbar_ = new QFrame(central);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setAccessibleName(tr("Tool bar"));
    toolbar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    toolbar_->setFixedHeight(24);
    column->addWidget(toolbar_);

    listPanel_ = new QFrame(central);
    listPanel_->setObjectName(QStringLiteral("PnlListBox"));
    listPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    listPanel_->setLineWidth(1);
    auto* listColumn = new QVBoxLayout(listPanel_);
    listColumn->setContentsMargins(1, 1, 1, 1);
    listColumn->setSpacing(0);
    header_ = new ListHeader(listPanel_);
    header_->setObjectName(QStringLiteral("Header"));
    header_->setText(tr("Filename Ext Grp Group description"));
    header_->setFixedHeight(20);
    // The caption asks for no width of its own: a long one would widen the window past its stored size.
    header_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    header_->setMinimumWidth(0);
    listColumn->addWidget(header_);
    filter_ = new ListFilter(*doc_, layout_, listPanel_);
    listColumn->addWidget(filter_);

    listBox_ = new RowListView(doc_->Rows(), listPanel_);
    listBox_->setObjectName(QStringLiteral("ListBox"));
    listBox_->setAccessibleName(tr("Catalog entries"));
    listBox_->setFrameShape(QFrame::NoFrame);
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listBox_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listBox_->setMinimumHeight(0);
    listBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    listBox_->SetFilter(filter_);
    listModel_ = new RowModel(*doc_, *filter_, this);
    delegate_ = new RowDelegate(this);
    delegate_->SetItemHeight(itemHeight_);
    listBox_->setItemDelegate(delegate_);
    listBox_->setModel(listModel_);
    listColumn->addWidget(listBox_, 1);
    // The details pane goes under the list, hidden unless the option shows it; the splitter
    // between them keeps the height the user gives it.
    listSplitter_ = new QSplitter(Qt::Vertical, central);
    listSplitter_->setObjectName(QStringLiteral("ListSplitter"));
    listSplitter_->setChildrenCollapsible(false);
    listSplitter_->setHandleWidth(4);
    listSplitter_->addWidget(listPanel_);
    details_ = new DetailsPane(listSplitter_);
    details_->hide();
    listSplitter_->addWidget(details_);
    listSplitter_->setStretchFactor(0, 1);
    listSplitter_->setStretchFactor(1, 0);
    column->addWidget(listSplitter_, 1);
    connect(listBox_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::ListSelectionMoved);
    connect(listBox_->horizontalScrollBar(), &QScrollBar::valueChanged, header_, &ListHeader::SetScroll);
    connect(filter_, &ListFilter::aboutToChange, this, [this] {
        syncingSelection_ = true;
        listModel_->BeginReset();
    });
    connect(filter_, &ListFilter::changed, this, [this] {
        listModel_->EndReset();
        syncingSelection_ = false;
        FilterChanged();
    });
    connect(filter_, &ListFilter::leaveToList, this, &MainWindow::FilterLeftToList);
    connect(filter_, &ListFilter::closed, this, [this] { listBox_->setFocus(Qt::OtherFocusReason); });

    statusBar_ = new QFrame(central);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setAccessibleName(tr("Status bar"));
    statusBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusBar_->setFixedHeight(21);
    auto* statusRow = new QHBoxLayout(statusBar_);
    statusRow->setContentsMargins(1, 1, 1, 1);
    statusRow->setSpacing(2);
    statusText_ = new QLabel(statusBar_);
    statusText_->setObjectName(QStringLiteral("StatusTxt"));
    statusText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusText_->setTextFormat(Qt::PlainText);
    statusText_->setMinimumWidth(0);
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusRow->addWidget(statusText_, 1);
    // The count of the selected entry's places, shown while it has any.
    placesText_ = new QLabel(statusBar_);
    placesText_->setObjectName(QStringLiteral("PlacesTxt"));
    placesText_->setAccessibleName(tr("Places of the selected entry"));
    placesText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    placesText_->setTextFormat(Qt::PlainText);
    placesText_->hide();
    statusRow->addWidget(placesText_);
    column->addWidget(statusBar_);

    setCentralWidget(central);
    UseListFont();
}

int MainWindow::MinTrackWidth() const {
    const QToolButton* last = buttons_[static_cast<std::size_t>(Command::HelpIndex)];
    return last->x() + last->width() + 15;
}

int MainWindow::HeaderHeight() const { return static_cast<int>(std::lround(1.4 * std::abs(listFont_.Height))); }

int MainWindow::MinTrackHeight() const {
    return itemHeight_ + 48 + (settings_.Toolbar ? toolbar_->height() : 0) +
           (settings_.Header ? header_->height() : 0) + (settings_.Statusbar ? statusBar_->height() : 0) +
           (settings_.DetailsPane ? details_->MinimumPaneHeight() + listSplitter_->handleWidth() : 0);
}

void MainWindow::EnforceMinimumSize() {
    // Once shown, the window can be made no smaller, and one that is too low grows to the minimum.
    if (!shown_) return;
    setMinimumSize(MinTrackWidth(), MinTrackHeight());
    if (height() < MinTrackHeight()) resize(width(), MinTrackHeight());
}

void MainWindow::UpdateRowWidth(int added) {
    if (!delegate_) return;
    const fylo::SortedTextList& rows = doc_->Rows();
    const bool one = added >= 0 && static_cast<std::size_t>(added) < rows.Count();
    const auto chars =
        static_cast<int>(one ? fylo::WidestDisplayedRow(rows[static_cast<std::size_t>(added)], doc_->Groups())
                             : fylo::WidestDisplayedRow(rows, doc_->Groups()));
    const int width = chars * QFontMetrics(listBox_->font()).horizontalAdvance(QLatin1Char('W'));
    const int now = delegate_->sizeHint({}, {}).width();
    if (width == now || (one && width < now)) return;
    delegate_->SetRowWidth(width);
    listBox_->doItemsLayout();
}

void MainWindow::UpdateListMetrics(int itemHeight) {
    if (itemHeight == 0 || itemHeight == itemHeight_) return;
    // The rows, the first visible row and the selection stay as they are.
    const QModelIndex top = listBox_->indexAt(QPoint(0, 0));
    itemHeight_ = itemHeight;
    delegate_->SetItemHeight(itemHeight);
    listBox_->doItemsLayout();
    if (top.isValid()) listBox_->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void MainWindow::ShowHeaderCaption() {
    // The caption of the rows shown: while they are rebuilt (an order switch) it waits for them.
    if (!listBox_->RowsHidden()) header_->setText(QString::fromUtf8(layout_.HeaderCaption()));
}

void MainWindow::ApplyOptions() {
    // Hints need nothing here: the event filter reads settings_.Hints. The bars:
    header_->setVisible(settings_.Header);
    toolbar_->setVisible(settings_.Toolbar);
    statusBar_->setVisible(settings_.Statusbar);
    ShowDetailsPane();
    // Check marks, and the pressed state of the Hints button (it shares the item's action).
    Act(Command::OptionsGroupOrder)->setChecked(settings_.ByGroup);
    Act(Command::OptionsToolbar)->setChecked(settings_.Toolbar);
    Act(Command::OptionsHeader)->setChecked(settings_.Header);
    Act(Command::OptionsStatusbar)->setChecked(settings_.Statusbar);
    Act(Command::OptionsHints)->setChecked(settings_.Hints);
    Act(Command::OptionsSavePos)->setChecked(settings_.SavePos);
    Act(Command::OptionsDetails)->setChecked(settings_.DetailsPane);
    ShowStatus();
    // Row and header heights from the list font.
    UpdateListMetrics(std::abs(listFont_.Height));
    header_->setFixedHeight(HeaderHeight());
    ShowHeaderCaption();
    RefreshCommandStates();
    EnforceMinimumSize();
}

void MainWindow::UseListFont() {
    // The header always has the list's font, its colour included.
    const QFont font = FontFittingHeight(listFont_);
    listBox_->setFont(font);
    header_->setFont(font);
    if (delegate_) delegate_->SetTextFont(font);
    UpdateRowWidth();
    if (statistics_) statistics_->setFont(font);
    // The list and its header follow the desktop's palette, light or dark, unless the user chose
    // a colour with Font: that colour stays, with the designed white list behind it where the
    // palette's background would hide it.
    if (fylo::ListFollowsPalette(listFont_.Color)) {
        KeepReadable(listBox_, QPalette::Text, QPalette::Base, fylo::clWindowText, Adapt::Text);
        KeepReadable(header_, QPalette::WindowText, QPalette::Window, fylo::clWindowText, Adapt::Text);
    } else {
        KeepReadable(listBox_, QPalette::Text, QPalette::Base, listFont_.Color, Adapt::Background);
        KeepReadable(header_, QPalette::WindowText, QPalette::Window, listFont_.Color, Adapt::Background);
    }
}

void MainWindow::ApplyListFont(const fylo::FontRecord& font) {
    listFont_ = font;
    UseListFont();
    ApplyOptions();
    listBox_->viewport()->update();
}

void MainWindow::ListSelectionMoved() {
    if (syncingSelection_) return;
    const QModelIndexList rows = listBox_->selectionModel()->selectedIndexes();
    syncingSelection_ = true;
    doc_->Select(rows.isEmpty() ? -1 : filter_->RealIndex(rows.first().row()));
    syncingSelection_ = false;
    RefreshCommandStates();
    ShowSelectedPlaces();
}

// ---- predicates ----

bool MainWindow::CanChange() const { return doc_->Selected() >= 0; }
bool MainWindow::CanDelete() const { return doc_->Selected() >= 0; }
bool MainWindow::HasRows() const { return filter_->ShownCount() > 0; }
