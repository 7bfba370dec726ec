// Creates the fifteen forms in their fixed order and destroys them at the end.
#include "app/Forms.h"

#include "app/MainWindow.h"
#include "dialogs/GroupListDialog.h"
#include "dialogs/ScanProgressDialog.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AddEntryDialog.h"
#include "dialogs/AddLongEntryDialog.h"
#include "dialogs/ChangeEntryDialog.h"
#include "dialogs/ChangeLongEntryDialog.h"
#include "dialogs/DeleteEntryDialog.h"
#include "dialogs/DeleteLongEntryDialog.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/AddGroupDialog.h"
#include "dialogs/ChangeGroupDialog.h"
#include "dialogs/DeleteGroupDialog.h"
#include "dialogs/FindLongFileDialog.h"
#include "dialogs/FindFileDialog.h"
#include "dialogs/FindGroupDialog.h"

TForms::TForms(const std::string& settingsPath) {
    mainWnd_ = std::make_unique<TMainWnd>(*this, settingsPath);
    TMainWnd* owner = mainWnd_.get();
    dlgAdd_ = new TDlgAdd(owner);
    dlgChange_ = new TDlgChange(owner);
    dlgDelete_ = new TDlgDelete(owner);
    dlgFindFnm_ = new TDlgFindFnm(owner);
    dlgGrpAdd_ = new TDlgGrpAdd(owner);
    dlgGrpChg_ = new TDlgGrpChg(owner);
    dlgGrpDel_ = new TDlgGrpDel(owner);
    // The group list opens the three group dialogs and shows the font the settings file keeps.
    dlgGrpList_ = new TDlgGrpList(owner, owner->GrpListFont());
    dlgGrpList_->SetGroupDialogs(dlgGrpAdd_, dlgGrpChg_, dlgGrpDel_);
    dlgFindGrp_ = new TDlgFindGrp(owner);
    aboutBox_ = new TAboutBox(owner);
    dlgAddLng_ = new TDlgAddLng(owner);
    dlgChangeLng_ = new TDlgChangeLng(owner);
    dlgDeleteLng_ = new TDlgDeleteLng(owner);
    dlgFindFnmLng_ = new TDlgFindFnmLng(owner);
    dlgAddFolder_ = new TDlgAddFolder(owner);
    scanProgress_ = new TScanProgressForm(owner);
    // The catalog of the start, read on a thread meanwhile.
    mainWnd_->LoadStartCatalog();
}

TForms::~TForms() = default;
