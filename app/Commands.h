// The commands of the main window. Each has one QAction, which its menu item, its tool bar
// button and its item in the list's pop-up menu share: one caption, one key, one enabled state.
#pragma once

enum class Command {
    FileNewDos,
    FileNewLong,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileExit,
    EditAdd,
    EditChange,
    EditDelete,
    EditGroupList,
    SearchFindFile,
    SearchFindGroup,
    SearchFindAgain,
    OptionsGroupOrder,
    OptionsToolbar,
    OptionsHeader,
    OptionsStatusbar,
    OptionsHints,
    OptionsSavePos,
    OptionsFont,
    HelpIndex,
    HelpGeneral,
    HelpMainData,
    HelpGroupData,
    HelpAbout,
    // The header's pop-up menu: show group order, show file-name order.
    HeaderGroupOrder,
    HeaderNameOrder,
    // Undo and Redo, at the top of the Edit menu.
    EditUndo,
    EditRedo,
    // Export of the rows shown, and the filter line.
    FileExport,
    SearchFilter,
    // The Statistics window, after Font in the Options menu.
    OptionsStatistics,
    // Edit > Add folder, after Add.
    EditAddFolder,
    // Places: the details pane (after Statistics), Open containing folder (the list's pop-up
    // menu and the pane).
    OptionsDetails,
    OpenFolder,
    // Options > Folders (the tree beside the list) and Search > Duplicates...
    OptionsFolders,
    SearchDuplicates,
    // Edit > Update group from folder..., after Add folder.
    EditUpdateGroup,
    Count
};

// The menus of the main window: the menu bar's, then the two pop-up menus.
enum class MenuId { File, FileNew, Edit, Search, Options, Help, ListPopup, HeaderPopup, Count };
