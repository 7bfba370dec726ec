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
#include "app/FyloMain.h"
#include "app/RowModel.h"
#include "dialogs/Fyloabou.h"
#include "widgets/Fonts.h"
#include "widgets/Icons.h"

namespace {

// Builds the menus, pop-up menus and tool bar and sends every command, from whichever of them it
// comes, through Run to one handler. CreateMenus has to come before CreateToolbar, because the
// buttons borrow the menu items' actions; both expect the window's widgets to exist already. The
// truth about what is allowed or ticked lies in FSettings and the document, and is copied into the
// items when a menu opens, before a key is matched and in RefreshCommandStates. Help numbers
// travel as a property of the actions, under the name kept here, until F1 looks them up.
const char* const kHelpContext = "helpContext";

// An empty key leaves the item without a shortcut, and a help context of 0 leaves the property
// unset, so that HelpContextOf falls back to the menu. "Find group..." is given 0, for example,
// and F1 on it yields 43 from the Search menu.
QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& key, int helpContext) {
    QAction* action = menu->addAction(caption);
    if (!key.isEmpty()) action->setShortcut(key);
    if (helpContext > 0) action->setProperty(kHelpContext, helpContext);
    return action;
}

// The number is put on the menu's own action, which is where HelpContextOf looks when an item has
// none.
QMenu* AddMenu(QMenuBar* bar, const QString& caption, int helpContext) {
    QMenu* menu = bar->addMenu(caption);
    menu->menuAction()->setProperty(kHelpContext, helpContext);
    return menu;
}

// The help context of a highlighted item: its own, else that of the nearest menu above it.
int HelpContextOf(QMenu* menu, QAction* item) {
    // The item is null when nothing is highlighted; an unset property reads as 0 and so falls
    // through to the menus.
    if (item && item->property(kHelpContext).toInt() > 0) return item->property(kHelpContext).toInt();
    // Climbs from a submenu to its parent menu and stops at the first parent that is no menu, such
    // as the menu bar. For "Dos name catalog", which has no number, the first step finds 41 on the
    // New submenu.
    for (QWidget* w = menu; w; w = w->parentWidget()) {
        auto* m = qobject_cast<QMenu*>(w);
        if (!m) break;
        if (const int context = m->menuAction()->property(kHelpContext).toInt(); context > 0) return context;
    }
    return 0;
}

}  // namespace

// All items of the main menu are created before any is connected, because the connecting code
// copies the action pointers as they are at that moment.
void TMainWnd::CreateMenus() {
    QMenuBar* bar = menuBar();
    MnuFile = AddMenu(bar, QStringLiteral("&File"), 41);
    MnuFileNew = MnuFile->addMenu(QStringLiteral("&New"));
    MnuFileNew->menuAction()->setProperty(kHelpContext, 41);
    MnuFileNewDos = AddItem(MnuFileNew, QStringLiteral("&Dos name catalog"), {}, 0);
    MnuFileNewLng = AddItem(MnuFileNew, QStringLiteral("&Long name catalog"), {}, 0);
    MnuFileOpen = AddItem(MnuFile, QStringLiteral("&Open..."), QKeySequence(Qt::Key_F3), 41);
    MnuFileSave = AddItem(MnuFile, QStringLiteral("&Save"), QKeySequence(Qt::Key_F2), 41);
    MnuFileSaveAs = AddItem(MnuFile, QStringLiteral("Save &as..."), {}, 41);
    MnuFile->addSeparator();
    MnuFileExit = AddItem(MnuFile, QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X), 41);

    MnuEdit = AddMenu(bar, QStringLiteral("&Edit"), 42);
    MnuEditAdd = AddItem(MnuEdit, QStringLiteral("&Add"), QKeySequence(Qt::Key_Insert), 42);
    // The key given here is only a start: setShortcuts below replaces the whole list of keys.
    MnuEditChange = AddItem(MnuEdit, QStringLiteral("&Change"), QKeySequence(Qt::Key_Enter), 42);
    // Return and the keypad's Enter both change; the menu shows the first, "Enter".
    MnuEditChange->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    MnuEditDelete = AddItem(MnuEdit, QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), 42);
    MnuEdit->addSeparator();
    MnuEditGrpList = AddItem(MnuEdit, QStringLiteral("&Group list"), QKeySequence(Qt::Key_F4), 42);

    MnuSearch = AddMenu(bar, QStringLiteral("&Search"), 43);
    MnuSearchFindFnm = AddItem(MnuSearch, QStringLiteral("Find &file..."), QKeySequence(Qt::CTRL | Qt::Key_F), 43);
    MnuSearchFindGrp = AddItem(MnuSearch, QStringLiteral("Find &group..."), QKeySequence(Qt::CTRL | Qt::Key_G), 0);
    MnuSearchFindAgain = AddItem(MnuSearch, QStringLiteral("Find &again"), QKeySequence(Qt::CTRL | Qt::Key_A), 43);

    MnuOptions = AddMenu(bar, QStringLiteral("&Options"), 44);
    MnuOptionsGrpOrder = AddItem(MnuOptions, QStringLiteral("Group &order"), QKeySequence(Qt::CTRL | Qt::Key_O), 0);
    MnuOptions->addSeparator();
    MnuOptionsToolbar = AddItem(MnuOptions, QStringLiteral("&Tool bar"), {}, 44);
    MnuOptionsHeader = AddItem(MnuOptions, QStringLiteral("&Header"), {}, 0);
    MnuOptionsStatusbar = AddItem(MnuOptions, QStringLiteral("&Status bar"), {}, 0);
    MnuOptionsHints = AddItem(MnuOptions, QStringLiteral("H&ints"), {}, 44);
    MnuOptionsSavePos = AddItem(MnuOptions, QStringLiteral("Save &position"), {}, 0);
    MnuOptionsFont = AddItem(MnuOptions, QStringLiteral("&Font..."), {}, 0);
    // A checkable action flips its own tick when it is triggered, before the handler runs. The
    // handlers ignore that tick and go by the flag in FSettings, so ticks have to be set from the
    // settings and never read back.
    for (QAction* a : {MnuOptionsGrpOrder, MnuOptionsToolbar, MnuOptionsHeader, MnuOptionsStatusbar, MnuOptionsHints,
                       MnuOptionsSavePos})
        a->setCheckable(true);

    MnuHelp = AddMenu(bar, QStringLiteral("&Help"), 45);
    MnuHelpIndex = AddItem(MnuHelp, QStringLiteral("&Index"), QKeySequence(Qt::Key_F1), 0);
    MnuHelpGeneral = AddItem(MnuHelp, QStringLiteral("G&eneral information"), {}, 0);
    MnuHelpMainData = AddItem(MnuHelp, QStringLiteral("&Main datafile"), {}, 0);
    MnuHelpGroupData = AddItem(MnuHelp, QStringLiteral("&Group datafile"), {}, 0);
    MnuHelp->addSeparator();
    MnuHelpAbout = AddItem(MnuHelp, QStringLiteral("&About..."), {}, 45);

    // Every key of the window is taken by exactly one item, whatever has the focus.
    for (QAction* a : bar->findChildren<QAction*>()) a->setShortcutContext(Qt::WindowShortcut);

    // Wraps each handler in Run, so that an error it raises reaches the program's error report
    // instead of escaping into Qt's event loop. A new command should be connected this way too.
    auto command = [this](QAction* action, void (TMainWnd::*slot)()) {
        connect(action, &QAction::triggered, this, [this, slot] { Run([this, slot] { (this->*slot)(); }); });
    };
    command(MnuFileNewDos, &TMainWnd::MnuFileNewDosClick);
    command(MnuFileNewLng, &TMainWnd::MnuFileNewLngClick);
    command(MnuFileOpen, &TMainWnd::MnuFileOpenClick);
    command(MnuFileSave, &TMainWnd::MnuFileSaveClick);
    command(MnuFileSaveAs, &TMainWnd::MnuFileSaveAsClick);
    command(MnuFileExit, &TMainWnd::MnuFileExitClick);
    command(MnuEditAdd, &TMainWnd::MnuEditAddClick);
    command(MnuEditChange, &TMainWnd::MnuEditChangeClick);
    command(MnuEditDelete, &TMainWnd::MnuEditDeleteClick);
    command(MnuEditGrpList, &TMainWnd::MnuEditGrpListClick);
    command(MnuSearchFindFnm, &TMainWnd::MnuSearchFindFnmClick);
    command(MnuSearchFindGrp, &TMainWnd::MnuSearchFindGrpClick);
    command(MnuSearchFindAgain, &TMainWnd::MnuSearchFindAgainClick);
    command(MnuOptionsGrpOrder, &TMainWnd::MnuOptionsGrpOrderClick);
    command(MnuOptionsToolbar, &TMainWnd::MnuOptionsToolbarClick);
    command(MnuOptionsHeader, &TMainWnd::MnuOptionsHeaderClick);
    command(MnuOptionsStatusbar, &TMainWnd::MnuOptionsStatusbarClick);
    command(MnuOptionsHints, &TMainWnd::MnuOptionsHintsClick);
    command(MnuOptionsSavePos, &TMainWnd::MnuOptionsSavePosClick);
    command(MnuOptionsFont, &TMainWnd::MnuOptionsFontClick);
    command(MnuHelpAbout, &TMainWnd::MnuHelpAboutClick);
    // These four share one handler, which tells them apart by the action's pointer; it is captured
    // by value because the loop variable is gone by the time of the click.
    for (QAction* a : {MnuHelpIndex, MnuHelpGeneral, MnuHelpMainData, MnuHelpGroupData})
        connect(a, &QAction::triggered, this, [this, a] { Run([this, a] { MnuHelpClick(a); }); });
    connect(MnuEdit, &QMenu::aboutToShow, this, &TMainWnd::MnuEditClick);
    connect(MnuSearch, &QMenu::aboutToShow, this, &TMainWnd::MnuSearchClick);

    // The list's pop-up menu: two columns of four, the second beginning with Group Order. Its
    // items show the keys, which the main menu's items take (one item per key in the window).
    PopMnListBox = new TColumnMenu(this);
    PopMnListBox->setObjectName(QStringLiteral("PopMnListBox"));
    // Qt shows the text after the tab in the shortcut column without registering a key. A real
    // shortcut here would clash with the main menu's item, and Qt runs neither of two enabled
    // items that claim the same key in a window.
    auto popItem = [this](const char* caption, const char* key, void (TMainWnd::*slot)()) {
        QAction* item =
            PopMnListBox->addAction(QString::fromLatin1(caption) + QLatin1Char('\t') + QString::fromLatin1(key));
        connect(item, &QAction::triggered, this, [this, slot] { Run([this, slot] { (this->*slot)(); }); });
        return item;
    };
    PopAdd = popItem("Add", "Ins", &TMainWnd::MnuEditAddClick);
    PopChange = popItem("Change", "Enter", &TMainWnd::MnuEditChangeClick);
    PopDelete = popItem("Delete", "Del", &TMainWnd::MnuEditDeleteClick);
    PopGrpList = popItem("Group list", "F4", &TMainWnd::MnuEditGrpListClick);
    PopMnListBox->addSeparator();
    PopGrpOrder = popItem("Group Order", "Ctrl+O", &TMainWnd::MnuOptionsGrpOrderClick);
    PopGrpOrder->setCheckable(true);
    PopFindFnm = popItem("Find file", "Ctrl+F", &TMainWnd::MnuSearchFindFnmClick);
    PopFindGrp = popItem("Find group", "Ctrl+G", &TMainWnd::MnuSearchFindGrpClick);
    PopFindAgain = popItem("Find again", "Ctrl+A", &TMainWnd::MnuSearchFindAgainClick);
    connect(PopMnListBox, &QMenu::aboutToShow, this, &TMainWnd::PopMnListBoxPopup);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport does
    // the mapping; the header below maps its own position itself.
    connect(ListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopMnListBox->popup(ListBox->viewport()->mapToGlobal(at)); });
    connect(ListBox, &TListBox::doubleClickedRow, this, [this] { Run([this] { MnuEditChangeClick(); }); });

    // The header's pop-up menu and its double click.
    PopoMnuGrpOrder = new QMenu(this);
    PopoMnuGrpOrder->setObjectName(QStringLiteral("PopoMnuGrpOrder"));
    PopHdrGrpOrder = PopoMnuGrpOrder->addAction(QStringLiteral("Group order"));
    PopHdrFnmOrder = PopoMnuGrpOrder->addAction(QStringLiteral("Filename order"));
    PopHdrGrpOrder->setCheckable(true);
    PopHdrFnmOrder->setCheckable(true);
    command(PopHdrGrpOrder, &TMainWnd::PopHdrGrpOrderClick);
    command(PopHdrFnmOrder, &TMainWnd::PopHdrFnmOrderClick);
    connect(PopoMnuGrpOrder, &QMenu::aboutToShow, this, &TMainWnd::PopoMnuGrpOrderPopup);
    connect(Header, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopoMnuGrpOrder->popup(Header->mapToGlobal(at)); });
    // Does the same as the Group order item, so a double click switches back and forth between the
    // two orders.
    connect(Header, &THeader::doubleClicked, this, [this] { Run([this] { MnuOptionsGrpOrderClick(); }); });
}

// Needs the actions made by CreateMenus, since the table copies their pointers. Buttons are 20
// wide, so neighbours in a group stand 20 apart and a new group starts 25 on: Exit at 5, Save at
// 25, then a gap of 5 before Add at 50.
void TMainWnd::CreateToolbar() {
    struct Button {
        // The address of the window's member, through which the loop stores the button it creates.
        QToolButton** button;
        const char* name;
        int left;
        QAction* action;
        const char* hint;
    };
    const Button buttons[] = {
        {&BtnFileExit, "BtnFileExit", 5, MnuFileExit, "Exit"},
        {&BtnFileSave, "BtnFileSave", 25, MnuFileSave, "Save"},
        {&BtnEditAdd, "BtnEditAdd", 50, MnuEditAdd, "Add"},
        {&BtnEditChange, "BtnEditChange", 70, MnuEditChange, "Change"},
        {&BtnEditDelete, "BtnEditDelete", 90, MnuEditDelete, "Delete"},
        {&BtnOptionsGrpOrder, "BtnOptionsGrpOrder", 115, MnuOptionsGrpOrder, "Toggle group order display"},
        {&BtnEditGrpList, "BtnEditGrpList", 135, MnuEditGrpList, "Edit group list"},
        {&BtnSearchFindFnm, "BtnSearchFindFnm", 160, MnuSearchFindFnm, "Find file"},
        {&BtnSearchFindGrp, "BtnSearchFindGrp", 180, MnuSearchFindGrp, "Find group"},
        {&BtnSearchFindAgain, "BtnSearchFindAgain", 200, MnuSearchFindAgain, "Find again"},
        {&BtnOptionsHints, "BtnOptionsHints", 225, MnuOptionsHints, "Hints"},
        {&BtnOptionsFont, "BtnOptionsFont", 245, MnuOptionsFont, "Font"},
        {&BtnHelpInfo, "BtnHelpInfo", 270, MnuHelpIndex, "Help"},
    };
    for (const Button& b : buttons) {
        // The button shares its menu item's action: one command, one enabled state, one key.
        b.action->setToolTip(QString::fromLatin1(b.hint));
        // The name serves twice: it picks the icon here and becomes the button's object name
        // below, so renaming one changes both.
        b.action->setIcon(ToolIcon(QString::fromLatin1(b.name)));
        // The icon belongs to the shared action and would otherwise appear beside the menu item as
        // well.
        b.action->setIconVisibleInMenu(false);
        auto* button = new QToolButton(Toolbar);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setDefaultAction(b.action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(16, 16));
        // A click on a button leaves the keyboard focus where it was, so keys still go to the list
        // afterwards.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(b.left, 2, 20, 20);
        *b.button = button;
    }
}

// Returning true swallows the event. Tool tips and shortcut checks are limited to widgets whose
// window is this one; an open menu is a window of its own, so F1 in a menu is left to ShowsHelpFor
// to judge.
bool TMainWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            // Hints off: no tool tip anywhere in the window.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && !FSettings.Hints) return true;
            break;
        case QEvent::ShortcutOverride:
            // A key is about to be matched with the items: their rules decide as they stand now.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) {
                // Qt sends this event before it matches a shortcut, and a disabled item does not
                // take its key. Without the update, Delete could be matched by a state left from
                // before the selection changed. The event itself goes on as usual.
                MnuEditClick();
                MnuSearchClick();
            }
            break;
        case QEvent::KeyPress:
            // Outside the main menu this gives false and the key press carries on.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) return ShowsHelpFor(watched);
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainWnd::ShowsHelpFor(QObject* watched) {
    // F1 on a highlighted item of the main menu closes the menu and shows the item's topic.
    auto* menu = qobject_cast<QMenu*>(watched);
    // The two pop-up menus have no help topics, so the key is left to them.
    if (!menu || menu == PopMnListBox || menu == PopoMnuGrpOrder) return false;
    bool ours = false;
    // A menu of the bar reaches the window through its parents; one that does not belongs
    // elsewhere and keeps its key.
    for (QWidget* w = menu; w; w = w->parentWidget())
        if (w == this) ours = true;
    if (!ours) return false;
    // Has to be read before the menus close, because closing a menu clears its highlighted item.
    const int context = HelpContextOf(menu, menu->activeAction());
    // Closes from the innermost menu outwards: for File > New, first New and then File.
    for (QWidget* w = menu; w; w = w->parentWidget())
        if (auto* m = qobject_cast<QMenu*>(w)) m->close();
    menuBar()->setActiveAction(nullptr);
    // Without a topic the menus still close and the key still counts as handled. The second test
    // matters because calling an empty std::function throws.
    if (context > 0 && ShowHelpContext) ShowHelpContext(context);
    return true;
}

// ---- enabling rules ----

void TMainWnd::MnuEditClick() {
    // Add and Group list have no condition and stay enabled. The tool bar buttons follow at once,
    // as they share these actions.
    MnuEditChange->setEnabled(CanChange());
    MnuEditDelete->setEnabled(CanDelete());
}

// Both find commands need at least one row, while Find again has a rule of its own.
void TMainWnd::MnuSearchClick() {
    MnuSearchFindFnm->setEnabled(HasRows());
    MnuSearchFindGrp->setEnabled(HasRows());
    MnuSearchFindAgain->setEnabled(CanFindAgain());
}

// The pop-up has actions of its own, so the rules of the Edit and Search menus have to be applied
// again here; a change to a rule's predicate reaches both places, a new condition on an item does
// not.
void TMainWnd::PopMnListBoxPopup() {
    PopChange->setEnabled(CanChange());
    PopDelete->setEnabled(CanDelete());
    PopFindFnm->setEnabled(HasRows());
    PopFindGrp->setEnabled(HasRows());
    PopFindAgain->setEnabled(CanFindAgain());
    PopGrpOrder->setChecked(FSettings.ByGroup);
}

void TMainWnd::RefreshCommandStates() {
    // The buttons of a hidden tool bar are brought up to date when it is shown (ApplyOptions).
    if (!FSettings.Toolbar) return;
    // The buttons share the items' actions: the rules of the Edit and Search menus set them.
    MnuEditClick();
    MnuSearchClick();
    // Sets the tick from the setting, since the order can also be changed from the header's menu,
    // which does not touch this item.
    MnuOptionsGrpOrder->setChecked(FSettings.ByGroup);
}

// The two items are not in an action group, so nothing else keeps their ticks opposite; clicking
// the ticked one would clear it, and this puts it right at the next opening.
void TMainWnd::PopoMnuGrpOrderPopup() {
    PopHdrGrpOrder->setChecked(FSettings.ByGroup);
    PopHdrFnmOrder->setChecked(!FSettings.ByGroup);
    ListBox->setFocus();
}

// ---- File ----

void TMainWnd::MnuFileNewDosClick() { FDoc->MnuFileNewDosClick(); }
void TMainWnd::MnuFileNewLngClick() { FDoc->MnuFileNewLngClick(); }
void TMainWnd::MnuFileOpenClick() { FDoc->MnuFileOpenClick(); }
void TMainWnd::MnuFileSaveClick() { FDoc->MnuFileSaveClick(); }
void TMainWnd::MnuFileSaveAsClick() { FDoc->MnuFileSaveAsClick(); }
// Goes through closeEvent like the window's close button, so leaving by the menu follows the same
// path.
void TMainWnd::MnuFileExitClick() { close(); }

// ---- Options ----

void TMainWnd::MnuOptionsGrpOrderClick() {
    // Passes the order wanted, not a request to toggle; the setting is not changed here but left
    // to the document.
    FDoc->SwitchViewOrder(!FSettings.ByGroup);
    ListBox->setFocus();
}

// Unlike the toggle, asks for a fixed order, so choosing the one already shown asks for it again.
void TMainWnd::PopHdrGrpOrderClick() {
    FDoc->SwitchViewOrder(true);
    ListBox->setFocus();
}

void TMainWnd::PopHdrFnmOrderClick() {
    FDoc->SwitchViewOrder(false);
    ListBox->setFocus();
}

// The flag is flipped first because ApplyOptions takes no argument and can learn of the change
// only from FSettings. The other option commands below keep the same order.
void TMainWnd::MnuOptionsToolbarClick() {
    FSettings.Toolbar = !FSettings.Toolbar;
    ApplyOptions();
}

void TMainWnd::MnuOptionsHeaderClick() {
    FSettings.Header = !FSettings.Header;
    ApplyOptions();
}

void TMainWnd::MnuOptionsStatusbarClick() {
    FSettings.Statusbar = !FSettings.Statusbar;
    ApplyOptions();
}

void TMainWnd::MnuOptionsHintsClick() {
    FSettings.Hints = !FSettings.Hints;
    ApplyOptions();
}

void TMainWnd::MnuOptionsSavePosClick() {
    FSettings.SavePos = !FSettings.SavePos;
    ApplyOptions();
}

void TMainWnd::MnuOptionsFontClick() {
    // The dialog works on a copy, so FListFont changes only through ApplyListFont.
    fylo::FontRecord chosen = FListFont;
    // Apply gives the list the font at once; it stays even when the dialog is then cancelled.
    if (ChooseFont(this, chosen, [this](const fylo::FontRecord& font) { ApplyListFont(font); })) ApplyListFont(chosen);
}

// ---- Help ----

void TMainWnd::MnuHelpClick(QObject* sender) {
    BeginWait();
    // EndWait runs from the destructor, so the wait begun above is ended even when a help call
    // throws, and before Run gets to report the error.
    struct Restore {
        TMainWnd* w;
        ~Restore() { w->EndWait(); }
    } restore{this};
    if (sender == MnuHelpGeneral)
        ShowHelpContext(20);
    else if (sender == MnuHelpMainData)
        ShowHelpContext(30);
    else if (sender == MnuHelpGroupData)
        ShowHelpContext(40);
    else
        ShowHelpIndex();
}

void TMainWnd::MnuHelpAboutClick() {
    // Does nothing while no about box exists; otherwise exec returns only when the dialog is
    // closed.
    if (AboutBox) AboutBox->exec();
}
