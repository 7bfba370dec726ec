// The help context numbers: each opens one topic of the help window. The forms ask for them, the
// help window maps them to its pages.
#pragma once

enum HelpContext : int {
    hcNone = 0,
    hcGeneral = 20,    // General information
    hcMainData = 30,   // the catalog file, the main list
    hcGroupData = 40,  // the group file, the group list
    hcFileMenu = 41,
    hcEditMenu = 42,
    hcSearchMenu = 43,
    hcOptionsMenu = 44,
    hcHelpMenu = 45,
    hcUndo = 60,         // Undo and Redo
    hcRecent = 61,       // the recent catalogs of the File menu
    hcDragDrop = 62,     // dropping catalogs, folders and files on the window
    hcFilter = 70,       // the filter line above the list
    hcExport = 71,       // File > Export
    hcStatistics = 72,   // the Statistics window, the progress of long work
    hcAddFolder = 80,    // Edit > Add folder and its dialog
    hcUpdateGroup = 81,  // Edit > Update group from folder
    hcDetails = 85,      // the details pane, the places of an entry, Open containing folder
    hcFolders = 90,      // Options > Folders, the tree of the groups' folders beside the list
    hcDuplicates = 91,   // Search > Duplicates, the window of files held more than once
};
