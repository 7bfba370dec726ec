// Creates the seventeen forms in their fixed order and destroys them at the end.
#include "app/Forms.h"

#include "app/MainWindow.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/FindFileDialog.h"
#include "dialogs/FindGroupDialog.h"
#include "dialogs/FindLongFileDialog.h"
#include "dialogs/GroupDialogs.h"
#include "dialogs/GroupListDialog.h"
#include "dialogs/ScanProgressDialog.h"

Forms::Forms(const std::string& settingsPath) {
    mainWnd_ = std::make_unique<MainWindow>(*this, settingsPath);
    MainWindow* owner = mainWnd_.get();
    addEntry_ = new AddEntryDialog(owner);
    changeEntry_ = new ChangeEntryDialog(owner);
    deleteEntry_ = new DeleteEntryDialog(owner);
    findFile_ = new FindFileDialog(owner);
    addGroup_ = new AddGroupDialog(owner);
    changeGroup_ = new ChangeGroupDialog(owner);
    deleteGroup_ = new DeleteGroupDialog(owner);
    // The group list opens the three group dialogs and shows the font the settings file keeps.
    groupList_ = new GroupListDialog(owner, owner->GroupListFont());
    groupList_->SetGroupDialogs(addGroup_, changeGroup_, deleteGroup_);
    findGroup_ = new FindGroupDialog(owner);
    aboutBox_ = new AboutDialog(owner);
    addLongEntry_ = new AddLongEntryDialog(owner);
    changeLongEntry_ = new ChangeLongEntryDialog(owner);
    deleteLongEntry_ = new DeleteLongEntryDialog(owner);
    findLongFile_ = new FindLongFileDialog(owner);
    addFolder_ = new AddFolderDialog(owner);
    scanProgress_ = new ScanProgressDialog(owner);
    // The catalog of the start, read on a thread meanwhile.
    mainWnd_->LoadStartCatalog();
}

Forms::~Forms() = default;
