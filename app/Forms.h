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
    AddEntryDialog& AddEntry() const { return *addEntry_; }
    ChangeEntryDialog& ChangeEntry() const { return *changeEntry_; }
    DeleteEntryDialog& DeleteEntry() const { return *deleteEntry_; }
    FindFileDialog& FindFile() const { return *findFile_; }
    AddGroupDialog& AddGroup() const { return *addGroup_; }
    ChangeGroupDialog& ChangeGroup() const { return *changeGroup_; }
    DeleteGroupDialog& DeleteGroup() const { return *deleteGroup_; }
    GroupListDialog& GroupList() const { return *groupList_; }
    FindGroupDialog& FindGroup() const { return *findGroup_; }
    AboutDialog& AboutBox() const { return *aboutBox_; }
    AddLongEntryDialog& AddLongEntry() const { return *addLongEntry_; }
    ChangeLongEntryDialog& ChangeLongEntry() const { return *changeLongEntry_; }
    DeleteLongEntryDialog& DeleteLongEntry() const { return *deleteLongEntry_; }
    FindLongFileDialog& FindLongFile() const { return *findLongFile_; }
    // Edit > Add folder: its dialog and the progress window of its scan.
    AddFolderDialog& AddFolder() const { return *addFolder_; }
    ScanProgressDialog& ScanProgress() const { return *scanProgress_; }

private:
    std::unique_ptr<MainWindow> mainWnd_;
    AddEntryDialog* addEntry_ = nullptr;
    ChangeEntryDialog* changeEntry_ = nullptr;
    DeleteEntryDialog* deleteEntry_ = nullptr;
    FindFileDialog* findFile_ = nullptr;
    AddGroupDialog* addGroup_ = nullptr;
    ChangeGroupDialog* changeGroup_ = nullptr;
    DeleteGroupDialog* deleteGroup_ = nullptr;
    GroupListDialog* groupList_ = nullptr;
    FindGroupDialog* findGroup_ = nullptr;
    AboutDialog* aboutBox_ = nullptr;
    AddLongEntryDialog* addLongEntry_ = nullptr;
    ChangeLongEntryDialog* changeLongEntry_ = nullptr;
    DeleteLongEntryDialog* deleteLongEntry_ = nullptr;
    FindLongFileDialog* findLongFile_ = nullptr;
    AddFolderDialog* addFolder_ = nullptr;
    ScanProgressDialog* scanProgress_ = nullptr;
};
