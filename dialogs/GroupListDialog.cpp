// The "Group list" dialog: edits a working copy of the group table; the main window copies it
// back after OK with an edit.
#include "dialogs/GroupListDialog.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/Controls.h"
#include "dialogs/GroupDialogs.h"
#include "widgets/Ansi.h"
#include "widgets/Fonts.h"
#include "widgets/Help.h"
#include "widgets/HelpContexts.h"
#include "widgets/Icons.h"
#include "widgets/Readable.h"

// Shows the rows of work_ and sends each command back to it. Add, ChangeGroup and DeleteGroup pass
// this dialog as the host through which work_ can open the small group dialogs, and a true result
// makes ShowWork rebuild the list. A selection made in the list goes the other way, through
// SelectionFromList into work_. Execute shows work_ as it stands, so it has to be filled first,
// and SetGroupDialogs has to be called before the small dialogs can open.
GroupListDialog::GroupListDialog(QWidget* parent, const fylo::FontRecord& font) : QDialog(parent) {
    setWindowTitle(tr("Group list"));
    setWindowFlags(FixedDialogFlags);
    setModal(true);

    addAction_ = new QAction(tr("&Add"), this);
    addAction_->setShortcut(QKeySequence(Qt::Key_Insert));
    changeAction_ = new QAction(tr("&Change"), this);
    // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad, so both are
    // needed.
    changeAction_->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    // Enter changes the group only from the list; on a focused button it presses that button.
    changeAction_->setShortcutContext(Qt::WidgetShortcut);
    deleteAction_ = new QAction(tr("&Delete"), this);
    deleteAction_->setShortcut(QKeySequence(Qt::Key_Delete));
    fontAction_ = new QAction(tr("&Font..."), this);
    addAction_->setToolTip(tr("Add"));
    changeAction_->setToolTip(tr("Change"));
    deleteAction_->setToolTip(tr("Delete"));
    fontAction_->setToolTip(tr("Font"));
    connect(addAction_, &QAction::triggered, this, &GroupListDialog::Add);
    connect(changeAction_, &QAction::triggered, this, &GroupListDialog::ChangeGroup);
    connect(deleteAction_, &QAction::triggered, this, &GroupListDialog::DeleteGroup);
    connect(fontAction_, &QAction::triggered, this, &GroupListDialog::ChooseListFont);

    menuBar_ = new QMenuBar(this);
    editMenu_ = menuBar_->addMenu(tr("&Edit"));
    editMenu_->addActions({addAction_, changeAction_, deleteAction_});
    connect(editMenu_, &QMenu::aboutToShow, this, &GroupListDialog::UpdateEditStates);
    optionsMenu_ = menuBar_->addMenu(tr("&Options"));
    optionsMenu_->addAction(fontAction_);

    toolbar_ = new QToolBar(this);
    toolbar_->setAccessibleName(tr("Tool bar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(16, 16));
    // Ties an action to the member that receives its tool button; picture serves as both icon name
    // and object name.
    struct Button {
        QToolButton** button;
        QAction* action;
        const char* picture;
    };
    for (const Button& b :
         {Button{&addButton_, addAction_, "GrpBtnAdd"}, Button{&changeButton_, changeAction_, "GrpBtnChange"},
          Button{&deleteButton_, deleteAction_, "GrpBtnDelete"}, Button{&fontButton_, fontAction_, "GrpBtnFont"}}) {
        b.action->setIcon(ToolIcon(QString::fromLatin1(b.picture)));
        // Adding the action makes the tool bar create the button, so widgetForAction can find it
        // only after this.
        toolbar_->addAction(b.action);
        *b.button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(b.action));
        (*b.button)->setObjectName(QString::fromLatin1(b.picture));
        (*b.button)->setFixedSize(22, 22);
        (*b.button)->setFocusPolicy(Qt::NoFocus);
        (*b.button)->installEventFilter(this);
    }
    // The menus show the pictures only on the tool bar.
    for (QAction* a : {addAction_, changeAction_, deleteAction_, fontAction_}) a->setIconVisibleInMenu(false);

    groupList_ = new QListWidget(this);
    groupList_->setAccessibleName(tr("Groups"));
    groupList_->setSelectionMode(QAbstractItemView::SingleSelection);
    groupList_->setUniformItemSizes(true);
    groupList_->setContextMenuPolicy(Qt::CustomContextMenu);
    groupList_->setMinimumSize(groupList_->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('W'))),
                               groupList_->fontMetrics().height() * 16);
    // A WidgetShortcut works only while a widget that holds the action has the focus. Without this
    // line Enter in the list would not trigger Change.
    groupList_->addAction(changeAction_);
    popupMenu_ = new QMenu(groupList_);
    popupMenu_->addActions({addAction_, changeAction_, deleteAction_});
    connect(popupMenu_, &QMenu::aboutToShow, this, &GroupListDialog::UpdatePopupStates);
    connect(groupList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(groupList_->viewport()->mapToGlobal(at)); });
    // The clicked item is not passed on, because ChangeGroup works on the selection that work_
    // already holds.
    connect(groupList_, &QListWidget::itemDoubleClicked, this, [this] { ChangeGroup(); });
    connect(groupList_, &QListWidget::itemSelectionChanged, this, &GroupListDialog::SelectionFromList);

    okButton_ = new QPushButton(tr("OK"), this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    helpButton_ = HelpButton(this, hcGroupData, tr("&Help"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* buttons = ButtonRow({okButton_, cancelButton_, helpButton_});
    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menuBar_);
    box->addWidget(toolbar_);
    box->addWidget(groupList_, 1);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(groupList_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, helpButton_);

    // Has to come last, since it uses the list and the actions created above.
    FormCreate(font);
}

void GroupListDialog::FormCreate(const fylo::FontRecord& font) {
    ApplyGroupFont(font);
    EnableGroupButtons();
}

// Edits are already in work_ when this returns, even after Cancel; only the result tells the
// caller whether to keep them.
bool GroupListDialog::Execute(bool hints) {
    hints_ = hints;
    ShowWork();
    EnableGroupButtons();
    okButton_->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    return ok;
}

void GroupListDialog::ShowWork() {
    // Clearing and refilling the list emits itemSelectionChanged. Without the flag, clearing a
    // list with row 3 selected would reach SelectionFromList and store -1 in work_ before its
    // selection is read below.
    filling_ = true;
    groupList_->clear();
    for (const std::string_view row : work_.Rows()) groupList_->addItem(FromAnsi(row));
    groupList_->clearSelection();
    if (work_.Selected() >= 0) {
        groupList_->setCurrentRow(work_.Selected());
        groupList_->scrollToItem(groupList_->currentItem());
    }
    filling_ = false;
    // SelectionFromList returned early during the refill, so the enabled states are brought up to
    // date here.
    EnableGroupButtons();
}

void GroupListDialog::SelectionFromList() {
    if (filling_) return;
    const QList<QListWidgetItem*> selected = groupList_->selectedItems();
    // Single selection gives at most one item. Its row number is also its index in work_, because
    // ShowWork adds the rows in their order; -1 stands for no selection.
    work_.Select(selected.isEmpty() ? -1 : groupList_->row(selected.front()));
    EnableGroupButtons();
}

// Disabling an action also stops its shortcut, so Enter and Delete do nothing in the list while
// CanChange is false.
void GroupListDialog::EnableGroupButtons() {
    // One action serves the menu item, the pop-up item and the button, so one rule sets all.
    changeAction_->setEnabled(work_.CanChange());
    deleteAction_->setEnabled(work_.CanChange());
}

// These two run just before their menus open, so the items match the current selection.
void GroupListDialog::UpdateEditStates() { EnableGroupButtons(); }
void GroupListDialog::UpdatePopupStates() { EnableGroupButtons(); }

void GroupListDialog::Add() {
    if (work_.AddGroup(*this)) ShowWork();
}

void GroupListDialog::ChangeGroup() {
    if (work_.ChangeGroup(*this)) ShowWork();
}

void GroupListDialog::DeleteGroup() {
    if (work_.DeleteGroup(*this)) ShowWork();
}

// Without a dialog the short circuit gives false, so work_ gets the same answer as when the dialog
// returns false. The result is kept first because the focus has to go back in either case.
bool GroupListDialog::ShowGroupAddDialog(std::string& ident, std::string& description) {
    const bool ok = addDialog_ && addDialog_->Execute(ident, description, false);
    ReturnFocus(this);
    return ok;
}

bool GroupListDialog::ShowGroupChangeDialog(std::string& ident, std::string& description) {
    const bool ok = changeDialog_ && changeDialog_->Execute(ident, description, true);
    ReturnFocus(this);
    return ok;
}

// Both strings are const: this dialog shows the group and returns a decision, but no edited text.
bool GroupListDialog::ShowGroupDeleteDialog(const std::string& ident, const std::string& description) {
    const bool ok = deleteDialog_ && deleteDialog_->Execute(ident, description);
    ReturnFocus(this);
    return ok;
}

// Stores the pointers without taking ownership, so the three dialogs have to live as long as this
// one may open them.
void GroupListDialog::SetGroupDialogs(AddGroupDialog* add, ChangeGroupDialog* change, DeleteGroupDialog* del) {
    addDialog_ = add;
    changeDialog_ = change;
    deleteDialog_ = del;
}

void GroupListDialog::ChooseListFont() {
    // The callback overwrites listFont_ through ApplyGroupFont, so ChooseFont works on a separate
    // copy, which is applied when it returns true.
    fylo::FontRecord font = listFont_;
    if (ChooseFont(this, font, [this](const fylo::FontRecord& f) { ApplyListFontNow(f); })) ApplyGroupFont(font);
}

void GroupListDialog::ApplyListFontNow(const fylo::FontRecord& font) { ApplyGroupFont(font); }

// Keeps the record as given, so ListFont returns it unconverted, while the list widget gets a
// QFont made from it.
void GroupListDialog::ApplyGroupFont(const fylo::FontRecord& font) {
    listFont_ = font;
    groupList_->setFont(FontFromRecord(font));
    KeepReadable(groupList_, QPalette::Text, QPalette::Base, font.Color, Adapt::Background);
}

// Installed on the four tool bar buttons. Returning true ends the handling of the event, so the
// button does not get to show its tip.
bool GroupListDialog::eventFilter(QObject* watched, QEvent* event) {
    // With hints off the tool bar buttons show no tool tips.
    if (event->type() == QEvent::ToolTip && !hints_) return true;
    return QDialog::eventFilter(watched, event);
}
