// The program's fifteen forms: created once at start-up in a fixed order (the main window first)
// and kept by one owner until the program ends. main() creates it; tests create their own.
#pragma once

#include <memory>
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
class TDlgAddFolder;
class TScanProgressForm;

class TForms {
public:
    // The settings file is the one beside the executable unless a path is given (tests give one).
    explicit TForms(const std::string& settingsPath = {});
    // Destroys the main window, and with it the dialogs, which are its children.
    ~TForms();
    TForms(const TForms&) = delete;
    TForms& operator=(const TForms&) = delete;

    TMainWnd& MainWnd() const { return *mainWnd_; }
    TDlgAdd& DlgAdd() const { return *dlgAdd_; }
    TDlgChange& DlgChange() const { return *dlgChange_; }
    TDlgDelete& DlgDelete() const { return *dlgDelete_; }
    TDlgFindFnm& DlgFindFnm() const { return *dlgFindFnm_; }
    TDlgGrpAdd& DlgGrpAdd() const { return *dlgGrpAdd_; }
    TDlgGrpChg& DlgGrpChg() const { return *dlgGrpChg_; }
    TDlgGrpDel& DlgGrpDel() const { return *dlgGrpDel_; }
    TDlgGrpList& DlgGrpList() const { return *dlgGrpList_; }
    TDlgFindGrp& DlgFindGrp() const { return *dlgFindGrp_; }
    TAboutBox& AboutBox() const { return *aboutBox_; }
    TDlgAddLng& DlgAddLng() const { return *dlgAddLng_; }
    TDlgChangeLng& DlgChangeLng() const { return *dlgChangeLng_; }
    TDlgDeleteLng& DlgDeleteLng() const { return *dlgDeleteLng_; }
    TDlgFindFnmLng& DlgFindFnmLng() const { return *dlgFindFnmLng_; }
    // Edit > Add folder: its dialog and the progress window of its scan.
    TDlgAddFolder& DlgAddFolder() const { return *dlgAddFolder_; }
    TScanProgressForm& ScanProgress() const { return *scanProgress_; }

private:
    std::unique_ptr<TMainWnd> mainWnd_;
    TDlgAdd* dlgAdd_ = nullptr;
    TDlgChange* dlgChange_ = nullptr;
    TDlgDelete* dlgDelete_ = nullptr;
    TDlgFindFnm* dlgFindFnm_ = nullptr;
    TDlgGrpAdd* dlgGrpAdd_ = nullptr;
    TDlgGrpChg* dlgGrpChg_ = nullptr;
    TDlgGrpDel* dlgGrpDel_ = nullptr;
    TDlgGrpList* dlgGrpList_ = nullptr;
    TDlgFindGrp* dlgFindGrp_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TDlgAddLng* dlgAddLng_ = nullptr;
    TDlgChangeLng* dlgChangeLng_ = nullptr;
    TDlgDeleteLng* dlgDeleteLng_ = nullptr;
    TDlgFindFnmLng* dlgFindFnmLng_ = nullptr;
    TDlgAddFolder* dlgAddFolder_ = nullptr;
    TScanProgressForm* scanProgress_ = nullptr;
};
