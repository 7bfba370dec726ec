// The program's fifteen forms, created once at start-up in this order and kept until it ends.
#pragma once

#include <string>

class TMainWnd;
class TDlgAdd;
class TDlgChange;
class TDlgDelete;
class TDlgFindFnm;
class TDlgGrpAdd;
class TDlgGrpChg;
class TDlgGrpDel;
class TDlgGrpList;
class TDlgFindGrp;
class TAboutBox;
class TDlgAddLng;
class TDlgChangeLng;
class TDlgDeleteLng;
class TDlgFindFnmLng;

// Creates every form in order (the main window first) and returns the main window. The
// settings file is the one beside the executable unless a path is given (tests give one).
TMainWnd* CreateForms(const std::string& settingsPath = {});
// Destroys the forms (dialogs first, the main window last).
void DestroyForms();
