// Creates the fifteen forms in their fixed order and destroys them at the end.
#include "app/Forms.h"

#include "app/FyloMain.h"
#include "dialogs/FyloEGrp.h"
#include "dialogs/Fyloabou.h"
#include "dialogs/Fyloeadd.h"
#include "dialogs/Fyloeadl.h"
#include "dialogs/Fyloechg.h"
#include "dialogs/Fyloechl.h"
#include "dialogs/Fyloedel.h"
#include "dialogs/Fyloedll.h"
#include "dialogs/Fylogadd.h"
#include "dialogs/Fylogchg.h"
#include "dialogs/Fylogdel.h"
#include "dialogs/Fylosfnl.h"
#include "dialogs/Fylosfnm.h"
#include "dialogs/Fylosgrp.h"

TMainWnd* CreateForms(const std::string& settingsPath) {
    MainWnd = new TMainWnd(nullptr, settingsPath);
    DlgAdd = new TDlgAdd(MainWnd);
    DlgChange = new TDlgChange(MainWnd);
    DlgDelete = new TDlgDelete(MainWnd);
    DlgFindFnm = new TDlgFindFnm(MainWnd);
    DlgGrpAdd = new TDlgGrpAdd(MainWnd);
    DlgGrpChg = new TDlgGrpChg(MainWnd);
    DlgGrpDel = new TDlgGrpDel(MainWnd);
    DlgGrpList = new TDlgGrpList(MainWnd, MainWnd->FGrpListFont);
    DlgFindGrp = new TDlgFindGrp(MainWnd);
    AboutBox = new TAboutBox(MainWnd);
    DlgAddLng = new TDlgAddLng(MainWnd);
    DlgChangeLng = new TDlgChangeLng(MainWnd);
    DlgDeleteLng = new TDlgDeleteLng(MainWnd);
    DlgFindFnmLng = new TDlgFindFnmLng(MainWnd);
    return MainWnd;
}

void DestroyForms() {
    // The dialogs are children of the main window and go with it.
    delete MainWnd;
    MainWnd = nullptr;
    DlgAdd = nullptr;
    DlgChange = nullptr;
    DlgDelete = nullptr;
    DlgFindFnm = nullptr;
    DlgGrpAdd = nullptr;
    DlgGrpChg = nullptr;
    DlgGrpDel = nullptr;
    DlgGrpList = nullptr;
    DlgFindGrp = nullptr;
    AboutBox = nullptr;
    DlgAddLng = nullptr;
    DlgChangeLng = nullptr;
    DlgDeleteLng = nullptr;
    DlgFindFnmLng = nullptr;
}
