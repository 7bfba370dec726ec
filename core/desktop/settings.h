// The settings file: where it lives (beside the executable or in the desktop's settings folder),
// the program tag taken from the executable's name, and reading and writing the settings record
// and the two list fonts through the INI file.
#pragma once

#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/recent.h"
#include "core/files/inifile.h"

namespace fylo {

// The executable's file name up to its first ".", upper-cased, at most 8 characters.
std::string ProgramTagOf(const std::string& exePath);
// The executable's path with the extension of its file name replaced by ".INI" (appended when the
// name has none); a "." in a folder name does not count.
std::string SettingsPathOf(const std::string& exePath);

// What decides where the settings file lives, as found on the machine.
struct SettingsPlaceFacts {
    bool besideExists = false;          // the file beside the executable exists
    bool besideFolderWritable = false;  // the executable's folder takes new files
    bool installed = false;             // the executable lies in the folder it was installed into
    std::string configHome;             // $XDG_CONFIG_HOME as set (may be empty or relative)
    std::string home;                   // $HOME
};
// An installed copy (in the bin folder of the install prefix, which every user shares) keeps its
// settings in the folder "fylo" of the desktop's settings folder, unless the file lies beside it
// already (put there on purpose). Any other copy (the build tree, a copied folder) keeps them
// beside itself (SettingsPathOf) when the file exists or its folder is writable, so that a
// portable copy carries its settings with it, and in the desktop's settings folder otherwise.
// The desktop's settings folder is $XDG_CONFIG_HOME when that is an absolute path, else
// ~/.config; without a home either, the file beside the executable.
std::string ChooseSettingsPath(const std::string& exePath, const SettingsPlaceFacts& facts);
// The bin folders an installed copy lies in: that of the install prefix the program was built
// for, and that of the prefix its package installs into.
std::vector<std::string> InstalledBinFolders();
// The same, with the facts taken from the file system and the environment; the executable is
// installed when its folder is one of installFolders (the same folder by another path too).
std::string SettingsLocation(const std::string& exePath,
                             const std::vector<std::string>& installFolders = InstalledBinFolders());

// Fills the record and the two fonts from the settings file; every key missing or unreadable as a
// number keeps the value it has now (CatType falls back to 0). A missing file is no error and
// gives true. False when the file exists but cannot be read: everything then keeps its value.
// The recent catalogs are read too when a list is given.
bool ReadSettings(const std::string& settingsPath, AppSettings& settings, FontRecord& listFont,
                  FontRecord& groupListFont, RecentFiles* recent = nullptr);
// Writes the record and the two fonts (creating the file's folder when it is missing), in the order of the keys of the
// file, in one atomic replacement of the file; foreign lines of the file stay as they are. On failure the old file is
// untouched and FileError with the text "Unable to write to <settingsPath>" is thrown.
void WriteSettings(const std::string& settingsPath, const AppSettings& settings, const FontRecord& listFont,
                   const FontRecord& groupListFont, const RecentFiles* recent = nullptr);

// One font section: Name (at most 31 characters; an empty value keeps the face), Size in points,
// Color, Bold, Italic. Reading clears underline and strike-out.
void ReadFont(const IniFile& ini, const std::string& section, FontRecord& font);
void WriteFont(IniFile& ini, const std::string& section, const FontRecord& font);

inline constexpr std::size_t MaxFontNameLength = 31;

}  // namespace fylo
