// The "Group list" dialog: a working copy of the group table in a sorted list, with its own menu
// bar, tool bar and pop-up menu to add, change and delete groups, and the list's font.
#pragma once

#include <QDialog>
#include <string>

#include "core/catalog/appsettings.h"
#include "core/commands/groups.h"
#include "dialogs/Controls.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;
class AddGroupDialog;
class ChangeGroupDialog;
class DeleteGroupDialog;

class GroupListDialog : public QDialog, public fylo::GroupDialogHost {
    Q_OBJECT
public:
    // font: the list's font as the settings file keeps it.
    explicit GroupListDialog(QWidget* parent = nullptr, const fylo::FontRecord& font = {});

    // The working copy the list shows; its changed_ tells whether this opening edited it.
    fylo::GroupListEdit FWork;

    // Shows the working copy modally, with tool tips exactly when hints is on; true for OK.
    bool Execute(bool hints);
    // Shows the rows of the working copy and its selection.
    void ShowWork();

    // Enables Change and Delete exactly while a group is selected; run when the program is idle.
    void EnableGrpButtons();
    // Gives the list the font and keeps it for the settings file.
    void ApplyGrpFont(const fylo::FontRecord& font);
    // The font of the group list, as the settings file keeps it.
    fylo::FontRecord ListFont() const { return listFont_; }

    // The three small group dialogs that Add, Change and Delete open (none: they do nothing).
    void SetGroupDialogs(AddGroupDialog* add, ChangeGroupDialog* change, DeleteGroupDialog* del);
    // GroupDialogHost: the three small group dialogs.
    bool ShowGroupAddDialog(std::string& ident, std::string& descr) override;
    bool ShowGroupChangeDialog(std::string& ident, std::string& descr) override;
    bool ShowGroupDeleteDialog(const std::string& ident, const std::string& descr) override;

    QMenuBar* MainMenu;
    QMenu *MnuEdit, *MnuOptions, *PopupMenu;
    // The menu items; the pop-up menu and the tool bar share them.
    QAction *MnuEditAdd, *MnuEditChg, *MnuEditDel, *MnuOptionsFont;
    QToolBar* Toolbar;
    QToolButton *BtnAdd, *BtnChange, *BtnDelete, *BtnFont;
    QListWidget* GrpList;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

public slots:
    void UpdateEditStates();
    void UpdatePopupStates();
    void Add();
    void ChangeGroup();
    void DeleteGroup();
    void ChooseListFont();
    void ApplyListFontNow(const fylo::FontRecord& font);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const fylo::FontRecord& font);
    void SelectionFromList();
    fylo::FontRecord listFont_;
    AddGroupDialog* grpAdd_ = nullptr;
    ChangeGroupDialog* grpChg_ = nullptr;
    DeleteGroupDialog* grpDel_ = nullptr;
    bool hints_ = true;
    bool filling_ = false;
};
