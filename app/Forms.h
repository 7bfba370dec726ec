// The program's seventeen forms (the main window and sixteen dialogs): created once at start-up in a fixed order (the
// main window first) and kept by one owner until the program ends. main() creates it; tests create their own.
#pragma once

#include <memory>
#include <string>

class MainWindow;
class AddEntryDialog;
class ChangeEntryDialog;
class DeleteEntryDialog;
class FindFileDialog;
class AddGroupDialog;
class ChangeGroupDialog;
class DeleteGroupDialog;
class GroupListDialog;
class FindGroupDialog;
class AboutDialog;
class AddLongEntryDialog;
class ChangeLongEntryDialog;
class DeleteLongEntryDialog;
class FindLongFileDialog;
class AddFolderDialog;
class ScanProgressDialog;

class Forms {
public:
    // The settings file is the one beside the executable unless a path is given (tests give one).
    explicit Forms(const std::string& settingsPath = {});
    // Destroys the main window, and with it the dialogs, which are its children.
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    MainWindow& MainWnd() const { return *mainWnd_; }
    AddEntryDialog& DlgAdd() const { return *dlgAdd_; }
    ChangeEntryDialog& DlgChange() const { return *dlgChange_; }
    DeleteEntryDialog& DlgDelete() const { return *dlgDelete_; }
    FindFileDialog& DlgFindFnm() const { return *dlgFindFnm_; }
    AddGroupDialog& DlgGrpAdd() const { return *dlgGrpAdd_; }
    ChangeGroupDialog& DlgGrpChg() const { return *dlgGrpChg_; }
    DeleteGroupDialog& DlgGrpDel() const { return *dlgGrpDel_; }
    GroupListDialog& DlgGrpList() const { return *dlgGrpList_; }
    FindGroupDialog& DlgFindGrp() const { return *dlgFindGrp_; }
    AboutDialog& AboutBox() const { return *aboutBox_; }
    AddLongEntryDialog& DlgAddLng() const { return *dlgAddLng_; }
    ChangeLongEntryDialog& DlgChangeLng() const { return *dlgChangeLng_; }
    DeleteLongEntryDialog& DlgDeleteLng() const { return *dlgDeleteLng_; }
    FindLongFileDialog& DlgFindFnmLng() const { return *dlgFindFnmLng_; }
    // Edit > Add folder: its dialog and the progress window of its scan.
    AddFolderDialog& DlgAddFolder() const { return *dlgAddFolder_; }
    ScanProgressDialog& ScanProgress() const { return *scanProgress_; }

private:
    std::unique_ptr<MainWindow> mainWnd_;
    AddEntryDialog* dlgAdd_ = nullptr;
    ChangeEntryDialog* dlgChange_ = nullptr;
    DeleteEntryDialog* dlgDelete_ = nullptr;
    FindFileDialog* dlgFindFnm_ = nullptr;
    AddGroupDialog* dlgGrpAdd_ = nullptr;
    ChangeGroupDialog* dlgGrpChg_ = nullptr;
    DeleteGroupDialog* dlgGrpDel_ = nullptr;
    GroupListDialog* dlgGrpList_ = nullptr;
    FindGroupDialog* dlgFindGrp_ = nullptr;
    AboutDialog* aboutBox_ = nullptr;
    AddLongEntryDialog* dlgAddLng_ = nullptr;
    ChangeLongEntryDialog* dlgChangeLng_ = nullptr;
    DeleteLongEntryDialog* dlgDeleteLng_ = nullptr;
    FindLongFileDialog* dlgFindFnmLng_ = nullptr;
    AddFolderDialog* dlgAddFolder_ = nullptr;
    ScanProgressDialog* scanProgress_ = nullptr;
};
