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
    dlgAdd_ = new AddEntryDialog(owner);
    dlgChange_ = new ChangeEntryDialog(owner);
    dlgDelete_ = new DeleteEntryDialog(owner);
    dlgFindFnm_ = new FindFileDialog(owner);
    dlgGrpAdd_ = new AddGroupDialog(owner);
    dlgGrpChg_ = new ChangeGroupDialog(owner);
    dlgGrpDel_ = new DeleteGroupDialog(owner);
    // The group list opens the three group dialogs and shows the font the settings file keeps.
    dlgGrpList_ = new GroupListDialog(owner, owner->GrpListFont());
    dlgGrpList_->SetGroupDialogs(dlgGrpAdd_, dlgGrpChg_, dlgGrpDel_);
    dlgFindGrp_ = new FindGroupDialog(owner);
    aboutBox_ = new AboutDialog(owner);
    dlgAddLng_ = new AddLongEntryDialog(owner);
    dlgChangeLng_ = new ChangeLongEntryDialog(owner);
    dlgDeleteLng_ = new DeleteLongEntryDialog(owner);
    dlgFindFnmLng_ = new FindLongFileDialog(owner);
    dlgAddFolder_ = new AddFolderDialog(owner);
    scanProgress_ = new ScanProgressDialog(owner);
    // The catalog of the start, read on a thread meanwhile.
    mainWnd_->LoadStartCatalog();
}

Forms::~Forms() = default;
