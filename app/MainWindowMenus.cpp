// The main window's menus, pop-up menus, tool bar and keys, the rules that enable and check
// them, and the commands of the File, Options and Help menus.
#include <QAction>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/ColumnMenu.h"
#include "app/DetailsPane.h"
#include "app/Forms.h"
#include "app/ListHeader.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "app/RowListView.h"
#include "core/catalog/places.h"
#include "core/commands/filecommands.h"
#include "dialogs/AboutDialog.h"
#include "widgets/Fonts.h"
#include "widgets/HelpContexts.h"
#include "widgets/Icons.h"
#include "widgets/WaitCursor.h"

namespace {

// CreateRecentItems writes the same property name as a literal of its own; the two must stay
// equal, or F1 on a recent catalog falls back to the topic of the File menu.
const char* const kHelpContext = "helpContext";

// The help context of a highlighted item: its own, else that of the nearest menu above it.
int HelpContextOf(QMenu* menu, QAction* item) {
    // A property that was never set reads as 0, so an item without a context of its own falls
    // through to the menus.
    if (item && item->property(kHelpContext).toInt() > 0) return item->property(kHelpContext).toInt();
    // The walk starts with the menu itself and goes outwards: for an item of File > New it asks
    // New, then File. The menu bar is no QMenu and ends it.
    for (QWidget* w = menu; w; w = w->parentWidget()) {
        auto* m = qobject_cast<QMenu*>(w);
        if (!m) break;
        if (const int context = m->menuAction()->property(kHelpContext).toInt(); context > 0) return context;
    }
    return 0;
}

}  // namespace

// Makes the actions that the rest of the window finds through Act(), so it has to run before
// CreateToolbar and before the first UpdateCommandStates. The list, the header and the details
// pane must already exist, because their signals are connected here.
void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Without a parent the menu goes on the menu bar, with one it becomes a submenu. The context
    // is kept on the menu's own action, where HelpContextOf looks for it.
    auto menu = [this, bar](MenuId id, const QString& caption, int helpContext, QMenu* parent = nullptr) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->menuAction()->setProperty(kHelpContext, helpContext);
        menus_[static_cast<std::size_t>(id)] = m;
        return m;
    };
    // An item of a menu; its action is the command's, and choosing it runs the command.
    auto item = [this](QMenu* m, Command c, const QString& caption, const QKeySequence& key, int helpContext,
                       std::function<void()> run) {
        QAction* action = m->addAction(caption);
        if (!key.isEmpty()) action->setShortcut(key);
        if (helpContext > 0) action->setProperty(kHelpContext, helpContext);
        // The menu item, its key and a tool bar button all trigger this one action, so each way of
        // giving the command passes through Run.
        connect(action, &QAction::triggered, this, [this, run] { Run(run); });
        actions_[static_cast<std::size_t>(c)] = action;
        return action;
    };
    // Turns a member function into the callable that item() stores, bound to this window.
    auto slot = [this](void (MainWindow::*f)()) { return [this, f] { (this->*f)(); }; };

    QMenu* file = menu(MenuId::File, tr("&File"), hcFileMenu);
    QMenu* fileNew = menu(MenuId::FileNew, tr("&New"), hcFileMenu, file);
    item(fileNew, Command::FileNewDos, tr("&Dos name catalog"), {}, hcNone, slot(&MainWindow::NewDosCatalog));
    item(fileNew, Command::FileNewLong, tr("&Long name catalog"), {}, hcNone, slot(&MainWindow::NewLongCatalog));
    item(file, Command::FileOpen, tr("&Open..."), QKeySequence(Qt::Key_F3), hcFileMenu, slot(&MainWindow::Open));
    item(file, Command::FileSave, tr("&Save"), QKeySequence(Qt::Key_F2), hcFileMenu, slot(&MainWindow::Save));
    item(file, Command::FileSaveAs, tr("Save &as..."), {}, hcFileMenu, slot(&MainWindow::SaveAs));
    item(file, Command::FileExport, tr("&Export..."), {}, hcExport, slot(&MainWindow::Export));
    // Called at this point because menu items stand in the order they are added: the recent
    // catalogs come between Export and Exit. With no recent catalogs their separator is hidden
    // too, and the one below is left.
    CreateRecentItems(file);
    file->addSeparator();
    item(file, Command::FileExit, tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X), hcFileMenu, slot(&MainWindow::Exit));

    QMenu* edit = menu(MenuId::Edit, tr("&Edit"), hcEditMenu);
    item(edit, Command::EditUndo, tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), hcUndo, slot(&MainWindow::Undo));
    // setShortcuts replaces the single key given to item(), so Ctrl+Y has to be named again in the
    // list. It stands first because the menu shows the first key.
    item(edit, Command::EditRedo, tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), hcUndo, slot(&MainWindow::Redo))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    edit->setToolTipsVisible(true);  // the Undo and Redo tool tips name the step
    item(edit, Command::EditAdd, tr("&Add"), QKeySequence(Qt::Key_Insert), hcEditMenu, slot(&MainWindow::Add));
    item(edit, Command::EditAddFolder, tr("Add &folder..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
         hcAddFolder, slot(&MainWindow::AddFolder));
    item(edit, Command::EditUpdateGroup, tr("U&pdate group from folder..."), {}, hcUpdateGroup,
         slot(&MainWindow::UpdateGroupFromFolder));
    // Return and the keypad's Enter both change; the menu shows the first, "Enter".
    item(edit, Command::EditChange, tr("&Change"), QKeySequence(Qt::Key_Enter), hcEditMenu, slot(&MainWindow::Change))
        ->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    item(edit, Command::EditDelete, tr("&Delete"), QKeySequence(Qt::Key_Delete), hcEditMenu, slot(&MainWindow::Delete));
    edit->addSeparator();
    item(edit, Command::EditGroupList, tr("&Group list"), QKeySequence(Qt::Key_F4), hcEditMenu,
         slot(&MainWindow::EditGroupList));

    QMenu* search = menu(MenuId::Search, tr("&Search"), hcSearchMenu);
    item(search, Command::SearchFindFile, tr("Find &file..."), QKeySequence(Qt::CTRL | Qt::Key_F), hcSearchMenu,
         slot(&MainWindow::FindFileName));
    item(search, Command::SearchFindGroup, tr("Find &group..."), QKeySequence(Qt::CTRL | Qt::Key_G), hcNone,
         slot(&MainWindow::FindGroup));
    item(search, Command::SearchFindAgain, tr("Find &again"), QKeySequence(Qt::CTRL | Qt::Key_A), hcSearchMenu,
         slot(&MainWindow::FindAgain));
    search->addSeparator();
    item(search, Command::SearchFilter, tr("Fi&lter..."), QKeySequence(Qt::CTRL | Qt::Key_E), hcFilter,
         slot(&MainWindow::OpenFilter));
    item(search, Command::SearchDuplicates, tr("&Duplicates..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
         hcDuplicates, slot(&MainWindow::ShowDuplicates));

    QMenu* options = menu(MenuId::Options, tr("&Options"), hcOptionsMenu);
    item(options, Command::OptionsGroupOrder, tr("Group &order"), QKeySequence(Qt::CTRL | Qt::Key_O), hcNone,
         slot(&MainWindow::ToggleGroupOrder));
    options->addSeparator();
    item(options, Command::OptionsToolbar, tr("&Tool bar"), {}, hcOptionsMenu, slot(&MainWindow::ToggleToolbar));
    item(options, Command::OptionsHeader, tr("&Header"), {}, hcNone, slot(&MainWindow::ToggleHeader));
    item(options, Command::OptionsStatusbar, tr("&Status bar"), {}, hcNone, slot(&MainWindow::ToggleStatusbar));
    item(options, Command::OptionsHints, tr("H&ints"), {}, hcOptionsMenu, slot(&MainWindow::ToggleHints));
    item(options, Command::OptionsSavePos, tr("Save &position"), {}, hcNone, slot(&MainWindow::ToggleSavePosition));
    item(options, Command::OptionsFont, tr("&Font..."), {}, hcNone, slot(&MainWindow::ChooseListFont));
    item(options, Command::OptionsStatistics, tr("St&atistics..."), {}, hcStatistics,
         slot(&MainWindow::ShowStatistics));
    item(options, Command::OptionsDetails, tr("&Details pane"), {}, hcDetails, slot(&MainWindow::ToggleDetailsPane));
    item(options, Command::OptionsFolders, tr("Fold&ers"), QKeySequence(Qt::CTRL | Qt::Key_T), hcFolders,
         slot(&MainWindow::ToggleFolders))
        ->setCheckable(true);
    // Qt flips the tick of a checkable action before the command runs, so the tick alone proves
    // nothing about the setting. UpdateCommandStates sets the one for group order again from the
    // setting, and ToggleFolders does so for the tree, whose item was made checkable above.
    for (Command c :
         {Command::OptionsGroupOrder, Command::OptionsToolbar, Command::OptionsHeader, Command::OptionsStatusbar,
          Command::OptionsHints, Command::OptionsSavePos, Command::OptionsDetails})
        Act(c)->setCheckable(true);

    QMenu* help = menu(MenuId::Help, tr("&Help"), hcHelpMenu);
    item(help, Command::HelpIndex, tr("&Index"), QKeySequence(Qt::Key_F1), hcNone, [this] { ShowHelp(hcNone); });
    item(help, Command::HelpGeneral, tr("G&eneral information"), {}, hcNone, [this] { ShowHelp(hcGeneral); });
    item(help, Command::HelpMainData, tr("&Main datafile"), {}, hcNone, [this] { ShowHelp(hcMainData); });
    item(help, Command::HelpGroupData, tr("&Group datafile"), {}, hcNone, [this] { ShowHelp(hcGroupData); });
    help->addSeparator();
    item(help, Command::HelpAbout, tr("&About..."), {}, hcHelpMenu, slot(&MainWindow::ShowAbout));

    // Every key of the window is taken by exactly one item, whatever has the focus.
    for (QAction* a : bar->findChildren<QAction*>()) a->setShortcutContext(Qt::WindowShortcut);
    // The states are worked out afresh as these two menus open, so their items fit the selection
    // and the history of that moment.
    for (QMenu* m : {edit, search}) connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);

    // The list's pop-up menu: two columns of four, the second beginning with Group Order. Its
    // items are the main menu's, with captions of their own that show the keys.
    listPopup_ = new ColumnMenu(this);
    listPopup_->setObjectName(QStringLiteral("PopMnListBox"));
    menus_[static_cast<std::size_t>(MenuId::ListPopup)] = listPopup_;
    // The key is only text in the caption here. The one that works is set on the menu item above,
    // so a key that changes has to be changed in both places. The command must already have its
    // action, since the pop-up takes it from Act().
    auto popItem = [this](Command c, const QString& caption, const char* key) {
        // The key as the toolkit names it in the user's language ("Del", "Entf").
        const QString shown = QKeySequence(QString::fromLatin1(key)).toString(QKeySequence::NativeText);
        listPopup_->AddItem(Act(c), caption + QLatin1Char('\t') + shown);
    };
    popItem(Command::EditAdd, tr("Add"), "Ins");
    popItem(Command::EditChange, tr("Change"), "Enter");
    popItem(Command::EditDelete, tr("Delete"), "Del");
    popItem(Command::EditGroupList, tr("Group list"), "F4");
    listPopup_->addSeparator();
    popItem(Command::OptionsGroupOrder, tr("Group Order"), "Ctrl+O");
    popItem(Command::SearchFindFile, tr("Find file"), "Ctrl+F");
    popItem(Command::SearchFindGroup, tr("Find group"), "Ctrl+G");
    popItem(Command::SearchFindAgain, tr("Find again"), "Ctrl+A");
    // Open containing folder, at the end of the second column, and in the details pane; it is in
    // no menu of the menu bar, so it has no key of its own.
    QAction* openFolder = new QAction(tr("Open containing folder"), this);
    openFolder->setObjectName(QStringLiteral("OpenContainingFolder"));
    connect(openFolder, &QAction::triggered, this, [this] { Run([this] { OpenContainingFolder(); }); });
    // This action is not made by item(), so it is wrapped in Run and entered in the table by hand.
    // Without the entry, Act(Command::OpenFolder) in UpdateCommandStates would not find it.
    actions_[static_cast<std::size_t>(Command::OpenFolder)] = openFolder;
    listPopup_->AddItem(openFolder, openFolder->text());
    details_->SetOpenAction(openFolder);
    // The pane's request does not come through the action, so a disabled action would not stop it.
    // The states are therefore brought up to date first and the enabled state is asked here.
    connect(details_, &DetailsPane::openRequested, this, [this] {
        UpdateCommandStates();
        if (Act(Command::OpenFolder)->isEnabled()) Run([this] { OpenContainingFolder(); });
    });
    connect(listPopup_, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport does
    // the mapping; the header below is mapped by the widget itself.
    connect(listBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listPopup_->popup(listBox_->viewport()->mapToGlobal(at)); });
    connect(listBox_, &RowListView::doubleClickedRow, this, [this] { Run([this] { Change(); }); });
    connect(listBox_, &RowListView::filterRequested, this, [this] { Run([this] { OpenFilter(); }); });

    // The header's pop-up menu and its double click.
    headerPopup_ = new QMenu(this);
    headerPopup_->setObjectName(QStringLiteral("PopoMnuGrpOrder"));
    menus_[static_cast<std::size_t>(MenuId::HeaderPopup)] = headerPopup_;
    // These two have commands of their own instead of sharing OptionsGroupOrder: each names a
    // fixed order, while that one switches between the two. Their ticks are set in
    // UpdateOrderPopup each time the menu opens.
    item(headerPopup_, Command::HeaderGroupOrder, tr("Group order"), {}, hcNone, slot(&MainWindow::SwitchToGroupOrder))
        ->setCheckable(true);
    item(headerPopup_, Command::HeaderNameOrder, tr("Filename order"), {}, hcNone, slot(&MainWindow::SwitchToNameOrder))
        ->setCheckable(true);
    connect(headerPopup_, &QMenu::aboutToShow, this, &MainWindow::UpdateOrderPopup);
    connect(header_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { headerPopup_->popup(header_->mapToGlobal(at)); });
    connect(header_, &ListHeader::doubleClicked, this, [this] { Run([this] { ToggleGroupOrder(); }); });
    // A double click swaps the order whatever it is, while this signal says which order is wanted.
    connect(header_, &ListHeader::orderClicked, this,
            [this](bool byGroup) { Run([this, byGroup] { byGroup ? SwitchToGroupOrder() : SwitchToNameOrder(); }); });
}

// Needs the actions made by CreateMenus, since every button is given the action of its command.
void MainWindow::CreateToolbar() {
    // left is the button's distance from the left edge in pixels, and name serves both as object
    // name and to find the icon. hint is kept untranslated, only marked for translation, and goes
    // through tr() when the button is made.
    struct Button {
        Command command;
        const char* name;
        int left;
        const char* hint;
    };
    // Buttons are 20 pixels wide, so a step of 20 puts two side by side and a step of 25 leaves a
    // gap between groups: Exit at 5 ends at 25, where Save begins; Save ends at 45 and Add starts
    // the next group at 50. A button put in between moves all those to its right.
    const Button buttons[] = {
        {Command::FileExit, "BtnFileExit", 5, QT_TR_NOOP("Exit")},
        {Command::FileSave, "BtnFileSave", 25, QT_TR_NOOP("Save")},
        {Command::EditAdd, "BtnEditAdd", 50, QT_TR_NOOP("Add")},
        {Command::EditChange, "BtnEditChange", 70, QT_TR_NOOP("Change")},
        {Command::EditDelete, "BtnEditDelete", 90, QT_TR_NOOP("Delete")},
        {Command::OptionsGroupOrder, "BtnOptionsGrpOrder", 115, QT_TR_NOOP("Toggle group order display")},
        {Command::EditGroupList, "BtnEditGrpList", 135, QT_TR_NOOP("Edit group list")},
        {Command::SearchFindFile, "BtnSearchFindFnm", 160, QT_TR_NOOP("Find file")},
        {Command::SearchFindGroup, "BtnSearchFindGrp", 180, QT_TR_NOOP("Find group")},
        {Command::SearchFindAgain, "BtnSearchFindAgain", 200, QT_TR_NOOP("Find again")},
        {Command::OptionsHints, "BtnOptionsHints", 225, QT_TR_NOOP("Hints")},
        {Command::OptionsFont, "BtnOptionsFont", 245, QT_TR_NOOP("Font")},
        {Command::HelpIndex, "BtnHelpInfo", 270, QT_TR_NOOP("Help")},
    };
    for (const Button& b : buttons) {
        // The button shares its menu item's action: one command, one enabled state, one key.
        QAction* action = Act(b.command);
        // Tip and icon are set on the shared action, and the button takes them from there. The
        // icon would then appear in the menu as well, which is turned off below.
        action->setToolTip(tr(b.hint));
        action->setIcon(ToolIcon(QString::fromLatin1(b.name)));
        action->setIconVisibleInMenu(false);
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(16, 16));
        // A click on a button leaves the keyboard where it was, for instance in the list.
        button->setFocusPolicy(Qt::NoFocus);
        // The buttons are placed by hand, so the tool bar must not be given a layout, which would
        // move them.
        button->setGeometry(b.left, 2, 20, 20);
        buttons_[static_cast<std::size_t>(b.command)] = button;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // True swallows the event, so no tip appears. The test on window() limits this to widgets
        // inside the main window; a dialog is a window of its own and keeps its tips.
        case QEvent::ToolTip:
            // Hints off: no tool tip anywhere in the window.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && !settings_.Hints) return true;
            break;
        case QEvent::KeyPress:
            // The answer is passed on as it is: true when a menu's topic was dealt with, false to
            // let the key go on to the object it was meant for.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) return ShowsHelpFor(watched);
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Tells whether the key was used up. Everything that is not a menu of the menu bar gets false and
// keeps its own handling of F1.
bool MainWindow::ShowsHelpFor(QObject* watched) {
    // F1 on a highlighted item of the main menu closes the menu and shows the item's topic.
    auto* menu = qobject_cast<QMenu*>(watched);
    // The two pop-up menus are children of this window as well, so the walk over the parents below
    // would take them for menus of the bar; they have to be ruled out by name.
    if (!menu || menu == listPopup_ || menu == headerPopup_) return false;
    bool ours = false;
    for (QWidget* w = menu; w; w = w->parentWidget())
        if (w == this) ours = true;
    if (!ours) return false;
    // Read before anything is closed, while the item is still highlighted.
    const int context = HelpContextOf(menu, menu->activeAction());
    // Closes the whole chain from the inside out, for example New and then File. The highlight on
    // the menu bar is taken away separately afterwards.
    for (QWidget* w = menu; w; w = w->parentWidget())
        if (auto* m = qobject_cast<QMenu*>(w)) m->close();
    menuBar()->setActiveAction(nullptr);
    // An item without a topic still uses up the key: the menus are closed and no help appears.
    if (context > 0 && showHelpContext_) showHelpContext_(context);
    return true;
}

// ---- enabling rules ----

void MainWindow::UpdateCommandStates() {
    // Each rule is asked anew on every call and nothing is remembered between calls, so calling
    // this once too often does no harm. It does need the actions that CreateMenus makes.
    Act(Command::EditChange)->setEnabled(CanChange());
    Act(Command::EditDelete)->setEnabled(CanDelete());
    Act(Command::SearchFindFile)->setEnabled(HasRows());
    Act(Command::SearchFindGroup)->setEnabled(HasRows());
    Act(Command::SearchFindAgain)->setEnabled(CanFindAgain());
    // The setting decides and the tick follows it, also when the order was changed from the header
    // or its pop-up menu.
    Act(Command::OptionsGroupOrder)->setChecked(settings_.ByGroup);
    Act(Command::OpenFolder)->setEnabled(CanOpenFolder());
    UpdateHistoryStates();
}

void MainWindow::RefreshCommandStates() {
    // The items, buttons and keys share one action each, so the states are kept current whether
    // the tool bar shows or not: the document announces every change that could alter them.
    UpdateCommandStates();
}

// The two ticks belong to no action group, so they are set here as opposites: exactly one is on.
// The list gets the focus already as the menu opens, so the keys work there once it has closed.
void MainWindow::UpdateOrderPopup() {
    Act(Command::HeaderGroupOrder)->setChecked(settings_.ByGroup);
    Act(Command::HeaderNameOrder)->setChecked(!settings_.ByGroup);
    listBox_->setFocus();
}

// ---- File ----

void MainWindow::NewDosCatalog() {
    // The commands that put another catalog in place of the current one run inside Opening: New
    // and Open here, and also the recent and the dropped catalogs. Save and Save as call
    // FileCommands directly.
    docHost_->Opening([this] { fylo::FileCommands(*doc_, *docHost_).New(fylo::ckDos); });
}
void MainWindow::NewLongCatalog() {
    docHost_->Opening([this] { fylo::FileCommands(*doc_, *docHost_).New(fylo::ckLong); });
}
void MainWindow::Open() {
    docHost_->Opening([this] { fylo::FileCommands(*doc_, *docHost_).Open(); });
}
void MainWindow::Save() { fylo::FileCommands(*doc_, *docHost_).Save(); }
void MainWindow::SaveAs() { fylo::FileCommands(*doc_, *docHost_).SaveAs(); }
// Goes through close() and not straight to the end of the program, so the closing can still be
// cancelled and the window then stays.
void MainWindow::Exit() { close(); }

// ---- Options ----

void MainWindow::ToggleGroupOrder() {
    // Only asks the document for the opposite of the current order; the setting is not written
    // here. The list gets the focus back, as the command may have come from the header.
    doc_->SwitchViewOrder(!settings_.ByGroup);
    listBox_->setFocus();
}

void MainWindow::SwitchToGroupOrder() {
    // Names the order instead of reversing it, so choosing the same order twice does not switch
    // back.
    doc_->SwitchViewOrder(true);
    listBox_->setFocus();
}

void MainWindow::SwitchToNameOrder() {
    doc_->SwitchViewOrder(false);
    listBox_->setFocus();
}

void MainWindow::ToggleToolbar() {
    // The pattern of all the option switches here: flip the setting first, then call ApplyOptions.
    // It is given no argument, so a flip after the call would come too late for it.
    settings_.Toolbar = !settings_.Toolbar;
    ApplyOptions();
}

void MainWindow::ToggleHeader() {
    settings_.Header = !settings_.Header;
    ApplyOptions();
}

void MainWindow::ToggleStatusbar() {
    settings_.Statusbar = !settings_.Statusbar;
    ApplyOptions();
}

void MainWindow::ToggleHints() {
    // eventFilter reads this setting at every tool tip, so the change counts from the next tip on.
    settings_.Hints = !settings_.Hints;
    ApplyOptions();
}

void MainWindow::ToggleSavePosition() {
    settings_.SavePos = !settings_.SavePos;
    ApplyOptions();
}

void MainWindow::ChooseListFont() {
    // A copy, so that the dialog starts with the current font and its choices do not touch
    // listFont_ directly. The font reaches the list only through ApplyListFont, on Apply or after
    // the dialog is accepted.
    fylo::FontRecord chosen = listFont_;
    // Apply gives the list the font at once; it stays even when the dialog is then cancelled.
    if (ChooseFont(this, chosen, [this](const fylo::FontRecord& font) { ApplyListFont(font); })) ApplyListFont(chosen);
}

// ---- Help ----

void MainWindow::ShowHelp(int context) {
    // The wait cursor belongs to this object and lasts until the function returns, so it covers
    // either call below.
    WaitCursor wait;
    // hcNone stands for no particular topic and leads to the index, which is how Help > Index
    // calls this.
    if (context == hcNone)
        showHelpIndex_();
    else
        showHelpContext_(context);
}

void MainWindow::ShowAbout() { forms_.AboutBox().exec(); }
