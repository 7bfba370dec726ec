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
    fylo::GroupListEdit work_;

    // Shows the working copy modally, with tool tips exactly when hints is on; true for OK.
    bool Execute(bool hints);
    // Shows the rows of the working copy and its selection.
    void ShowWork();

    // Enables Change and Delete exactly while a group is selected; run when the program is idle.
    void EnableGroupButtons();
    // Gives the list the font and keeps it for the settings file.
    void ApplyGroupFont(const fylo::FontRecord& font);
    // The font of the group list, as the settings file keeps it.
    fylo::FontRecord ListFont() const { return listFont_; }

    // The three small group dialogs that Add, Change and Delete open (none: they do nothing).
    void SetGroupDialogs(AddGroupDialog* add, ChangeGroupDialog* change, DeleteGroupDialog* del);
    // GroupDialogHost: the three small group dialogs.
    bool ShowGroupAddDialog(std::string& ident, std::string& description) override;
    bool ShowGroupChangeDialog(std::string& ident, std::string& description) override;
    bool ShowGroupDeleteDialog(const std::string& ident, const std::string& description) override;

    QMenuBar* menuBar_;
    QMenu *editMenu_, *optionsMenu_, *popupMenu_;
    // The menu items; the pop-up menu and the tool bar share them.
    QAction *addAction_, *changeAction_, *deleteAction_, *fontAction_;
    QToolBar* toolbar_;
    QToolButton *addButton_, *changeButton_, *deleteButton_, *fontButton_;
    QListWidget* groupList_;
    QPushButton *okButton_, *cancelButton_, *helpButton_;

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
    AddGroupDialog* addDialog_ = nullptr;
    ChangeGroupDialog* changeDialog_ = nullptr;
    DeleteGroupDialog* deleteDialog_ = nullptr;
    bool hints_ = true;
    bool filling_ = false;
};
