// The settings file: where it lives (beside the executable or in the desktop's settings folder),
// the program tag taken from the executable's name, and reading and writing the settings record
// and the two list fonts through the INI file.
#pragma once

#include <string>

#include "core/catalog/appsettings.h"
#include "core/files/inifile.h"
#include "core/catalog/recent.h"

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
    std::string configHome;             // $XDG_CONFIG_HOME as set (may be empty or relative)
    std::string home;                   // $HOME
};
// The settings file beside the executable (SettingsPathOf) when it exists or when its folder is
// writable, so that a portable copy keeps its settings with it. Otherwise the file of the same name
// in the folder "fylo" of the desktop's settings folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Without a home either, the file beside the executable.
std::string ChooseSettingsPath(const std::string& exePath, const SettingsPlaceFacts& facts);
// The same, with the facts taken from the file system and the environment.
std::string SettingsLocation(const std::string& exePath);

// Fills the record and the two fonts from the settings file; every key missing or unreadable as a
// number keeps the value it has now (CatType falls back to 0). A missing file is no error and
// gives true. False when the file exists but cannot be read: everything then keeps its value.
// The recent catalogs are read too when a list is given.
bool ReadSettings(const std::string& settingsPath, AppSettings& settings, FontRecord& listFont, FontRecord& grpListFont,
                  RecentFiles* recent = nullptr);
// Writes the record and the two fonts (creating the file's folder when it is missing), in the order of the keys of the
// file, in one atomic replacement of the file; foreign lines of the file stay as they are. On failure the old file is
// untouched and FileError with the text "Unable to write to <settingsPath>" is thrown.
void WriteSettings(const std::string& settingsPath, const AppSettings& settings, const FontRecord& listFont,
                   const FontRecord& grpListFont, const RecentFiles* recent = nullptr);

// One font section: Name (at most 31 characters; an empty value keeps the face), Size in points,
// Color, Bold, Italic. Reading clears underline and strike-out.
void ReadFont(const IniFile& ini, const std::string& section, FontRecord& font);
void WriteFont(IniFile& ini, const std::string& section, const FontRecord& font);

inline constexpr std::size_t MaxFontNameLength = 31;

}  // namespace fylo
