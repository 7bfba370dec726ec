// Creates the fifteen forms in their fixed order and destroys them at the end.
#include "app/Forms.h"

#include "app/FyloMain.h"
#include "dialogs/FyloEGrp.h"
#include "dialogs/FyloScan.h"
#include "dialogs/Fyloabou.h"
#include "dialogs/Fyloeadd.h"
#include "dialogs/Fyloeadl.h"
#include "dialogs/Fyloechg.h"
#include "dialogs/Fyloechl.h"
#include "dialogs/Fyloedel.h"
#include "dialogs/Fyloedll.h"
#include "dialogs/Fyloefld.h"
#include "dialogs/Fylogadd.h"
#include "dialogs/Fylogchg.h"
#include "dialogs/Fylogdel.h"
#include "dialogs/Fylosfnl.h"
#include "dialogs/Fylosfnm.h"
#include "dialogs/Fylosgrp.h"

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
