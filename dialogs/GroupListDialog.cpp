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

GroupListDialog::GroupListDialog(QWidget* parent, const fylo::FontRecord& font) : QDialog(parent) {
    setWindowTitle(tr("Group list"));
    setWindowFlags(FixedDialogFlags);
    setModal(true);

    MnuEditAdd = new QAction(tr("&Add"), this);
    MnuEditAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    MnuEditChg = new QAction(tr("&Change"), this);
    MnuEditChg->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    // Enter changes the group only from the list; on a focused button it presses that button.
    MnuEditChg->setShortcutContext(Qt::WidgetShortcut);
    MnuEditDel = new QAction(tr("&Delete"), this);
    MnuEditDel->setShortcut(QKeySequence(Qt::Key_Delete));
    MnuOptionsFont = new QAction(tr("&Font..."), this);
    MnuEditAdd->setToolTip(tr("Add"));
    MnuEditChg->setToolTip(tr("Change"));
    MnuEditDel->setToolTip(tr("Delete"));
    MnuOptionsFont->setToolTip(tr("Font"));
    connect(MnuEditAdd, &QAction::triggered, this, &GroupListDialog::Add);
    connect(MnuEditChg, &QAction::triggered, this, &GroupListDialog::ChangeGroup);
    connect(MnuEditDel, &QAction::triggered, this, &GroupListDialog::DeleteGroup);
    connect(MnuOptionsFont, &QAction::triggered, this, &GroupListDialog::ChooseListFont);

    MainMenu = new QMenuBar(this);
    MnuEdit = MainMenu->addMenu(tr("&Edit"));
    MnuEdit->addActions({MnuEditAdd, MnuEditChg, MnuEditDel});
    connect(MnuEdit, &QMenu::aboutToShow, this, &GroupListDialog::UpdateEditStates);
    MnuOptions = MainMenu->addMenu(tr("&Options"));
    MnuOptions->addAction(MnuOptionsFont);

    Toolbar = new QToolBar(this);
    Toolbar->setAccessibleName(tr("Tool bar"));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    Toolbar->setIconSize(QSize(16, 16));
    struct Button {
        QToolButton** button;
        QAction* action;
        const char* picture;
    };
    for (const Button& b :
         {Button{&BtnAdd, MnuEditAdd, "GrpBtnAdd"}, Button{&BtnChange, MnuEditChg, "GrpBtnChange"},
          Button{&BtnDelete, MnuEditDel, "GrpBtnDelete"}, Button{&BtnFont, MnuOptionsFont, "GrpBtnFont"}}) {
        b.action->setIcon(ToolIcon(QString::fromLatin1(b.picture)));
        Toolbar->addAction(b.action);
        *b.button = qobject_cast<QToolButton*>(Toolbar->widgetForAction(b.action));
        (*b.button)->setObjectName(QString::fromLatin1(b.picture));
        (*b.button)->setFixedSize(22, 22);
        (*b.button)->setFocusPolicy(Qt::NoFocus);
        (*b.button)->installEventFilter(this);
    }
    // The menus show the pictures only on the tool bar.
    for (QAction* a : {MnuEditAdd, MnuEditChg, MnuEditDel, MnuOptionsFont}) a->setIconVisibleInMenu(false);

    GrpList = new QListWidget(this);
    GrpList->setAccessibleName(tr("Groups"));
    GrpList->setSelectionMode(QAbstractItemView::SingleSelection);
    GrpList->setUniformItemSizes(true);
    GrpList->setContextMenuPolicy(Qt::CustomContextMenu);
    GrpList->setMinimumSize(GrpList->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('W'))),
                            GrpList->fontMetrics().height() * 16);
    GrpList->addAction(MnuEditChg);
    PopupMenu = new QMenu(GrpList);
    PopupMenu->addActions({MnuEditAdd, MnuEditChg, MnuEditDel});
    connect(PopupMenu, &QMenu::aboutToShow, this, &GroupListDialog::UpdatePopupStates);
    connect(GrpList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(GrpList->viewport()->mapToGlobal(at)); });
    connect(GrpList, &QListWidget::itemDoubleClicked, this, [this] { ChangeGroup(); });
    connect(GrpList, &QListWidget::itemSelectionChanged, this, &GroupListDialog::SelectionFromList);

    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    HelpBtn = HelpButton(this, hcGroupData, tr("&Help"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* buttons = ButtonRow({OKBtn, CancelBtn, HelpBtn});
    auto* box = new QVBoxLayout(this);
    box->setMenuBar(MainMenu);
    box->addWidget(Toolbar);
    box->addWidget(GrpList, 1);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(GrpList, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    FormCreate(font);
}

void GroupListDialog::FormCreate(const fylo::FontRecord& font) {
    ApplyGrpFont(font);
    EnableGrpButtons();
}

bool GroupListDialog::Execute(bool hints) {
    hints_ = hints;
    ShowWork();
    EnableGrpButtons();
    OKBtn->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    return ok;
}

void GroupListDialog::ShowWork() {
    filling_ = true;
    GrpList->clear();
    for (const std::string_view row : FWork.Rows()) GrpList->addItem(FromAnsi(row));
    GrpList->clearSelection();
    if (FWork.Selected() >= 0) {
        GrpList->setCurrentRow(FWork.Selected());
        GrpList->scrollToItem(GrpList->currentItem());
    }
    filling_ = false;
    EnableGrpButtons();
}

void GroupListDialog::SelectionFromList() {
    if (filling_) return;
    const QList<QListWidgetItem*> selected = GrpList->selectedItems();
    FWork.Select(selected.isEmpty() ? -1 : GrpList->row(selected.front()));
    EnableGrpButtons();
}

void GroupListDialog::EnableGrpButtons() {
    // One action serves the menu item, the pop-up item and the button, so one rule sets all.
    MnuEditChg->setEnabled(FWork.CanChange());
    MnuEditDel->setEnabled(FWork.CanChange());
}

void GroupListDialog::UpdateEditStates() { EnableGrpButtons(); }
void GroupListDialog::UpdatePopupStates() { EnableGrpButtons(); }

void GroupListDialog::Add() {
    if (FWork.AddGroup(*this)) ShowWork();
}

void GroupListDialog::ChangeGroup() {
    if (FWork.ChangeGroup(*this)) ShowWork();
}

void GroupListDialog::DeleteGroup() {
    if (FWork.DeleteGroup(*this)) ShowWork();
}

bool GroupListDialog::ShowGroupAddDialog(std::string& ident, std::string& descr) {
    const bool ok = grpAdd_ && grpAdd_->Execute(ident, descr, false);
    ReturnFocus(this);
    return ok;
}

bool GroupListDialog::ShowGroupChangeDialog(std::string& ident, std::string& descr) {
    const bool ok = grpChg_ && grpChg_->Execute(ident, descr, true);
    ReturnFocus(this);
    return ok;
}

bool GroupListDialog::ShowGroupDeleteDialog(const std::string& ident, const std::string& descr) {
    const bool ok = grpDel_ && grpDel_->Execute(ident, descr);
    ReturnFocus(this);
    return ok;
}

void GroupListDialog::SetGroupDialogs(AddGroupDialog* add, ChangeGroupDialog* change, DeleteGroupDialog* del) {
    grpAdd_ = add;
    grpChg_ = change;
    grpDel_ = del;
}

void GroupListDialog::ChooseListFont() {
    fylo::FontRecord font = listFont_;
    if (ChooseFont(this, font, [this](const fylo::FontRecord& f) { ApplyListFontNow(f); })) ApplyGrpFont(font);
}

void GroupListDialog::ApplyListFontNow(const fylo::FontRecord& font) { ApplyGrpFont(font); }

void GroupListDialog::ApplyGrpFont(const fylo::FontRecord& font) {
    listFont_ = font;
    GrpList->setFont(FontFromRecord(font));
    KeepReadable(GrpList, QPalette::Text, QPalette::Base, font.Color, Adapt::Background);
}

bool GroupListDialog::eventFilter(QObject* watched, QEvent* event) {
    // With hints off the tool bar buttons show no tool tips.
    if (event->type() == QEvent::ToolTip && !hints_) return true;
    return QDialog::eventFilter(watched, event);
}
