// Reading and writing the settings record and the list fonts with the key order of the settings file.
#include "core/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/fileio.h"
#include "core/text.h"

namespace fylo {

namespace {

// The part behind the last '/', or the whole path when it has none; a path ending in '/' gives an
// empty text.
std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The folder is taken off before the text is cut at ".", so a dot in a folder's name cannot end
// the tag early. Upper-casing comes before the cut to eight.
std::string ProgramTagOf(const std::string& exePath) {
    return LeftText(UpperText(TextBefore(FileNamePart(exePath), ".")), 8);
}

// Puts ".INI" in place of the last extension of the program's file, in the same folder:
// "/opt/fylo.bin" gives "/opt/fylo.INI", and "/opt/a.b.c" gives "/opt/a.b.INI".
std::string SettingsPathOf(const std::string& exePath) {
    // The path is not cut to a short text: a cut path would name another file.
    const std::size_t slash = exePath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = exePath.rfind('.');
    // A dot ahead of the file name belongs to a folder and must not be cut at: in
    // "/opt/app.d/fylo" the dot is at 8 and the name starts at 11, so the result is
    // "/opt/app.d/fylo.INI".
    if (dot == std::string::npos || dot < nameStart) return exePath + ".INI";
    return exePath.substr(0, dot) + ".INI";
}

// Decides from the given facts alone and asks the system nothing; SettingsLocation gathers them.
// With nothing beside the program, a folder there that cannot be written and home "/home/u",
// "/usr/bin/fylo" gives "/home/u/.config/fylo/fylo.INI".
std::string ChooseSettingsPath(const std::string& exePath, const SettingsPlaceFacts& facts) {
    const std::string beside = SettingsPathOf(exePath);
    // An existing file beside the program wins even when its folder cannot be written.
    if (facts.besideExists || facts.besideFolderWritable) return beside;
    std::string base;
    // A relative configuration folder is passed over, since it would name a different place with
    // each working directory.
    if (!facts.configHome.empty() && facts.configHome.front() == '/')
        base = facts.configHome;
    else if (!facts.home.empty())
        base = facts.home + (facts.home.back() == '/' ? "" : "/") + ".config";
    else
        return beside;
    // The base is never empty here, as both branches that reach this line fill it, so back() is
    // valid.
    if (base.back() != '/') base += '/';
    return base + "fylo/" + FileNamePart(beside);
}

std::string SettingsLocation(const std::string& exePath) {
    SettingsPlaceFacts facts;
    const std::string beside = SettingsPathOf(exePath);
    const std::size_t slash = beside.rfind('/');
    // The slash stays on the folder, so a program in the root folder is checked as "/" and not as
    // an empty path.
    const std::string folder = slash == std::string::npos ? "." : beside.substr(0, slash + 1);
    facts.besideExists = FileExists(beside);
    facts.besideFolderWritable = access(folder.c_str(), W_OK) == 0;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // getenv gives null for an unset variable, which a std::string must not be built from; the
    // empty text then counts as unset in ChooseSettingsPath.
    facts.configHome = configHome ? configHome : "";
    facts.home = home ? home : "";
    return ChooseSettingsPath(exePath, facts);
}

// The values already in the font are the defaults, so a missing key leaves its field alone; an
// empty name also keeps the old one.
void ReadFont(const IniFile& ini, const std::string& section, FontRecord& font) {
    const std::string name = ini.ReadString(section, "Name", font.Name);
    if (!name.empty()) font.Name = LeftText(name, MaxFontNameLength);
    const int size = FontSizeFromHeight(font.Height);
    const int newSize = ini.ReadInteger(section, "Size", size);
    // The same size keeps the pixel height exactly as it was.
    if (newSize != size) font.Height = FontHeightFromSize(newSize);
    font.Color = ini.ReadInteger(section, "Color", font.Color);
    font.Bold = ini.ReadBool(section, "Bold", font.Bold);
    font.Italic = ini.ReadBool(section, "Italic", font.Italic);
    // These two have no key in the file, and WriteFont leaves them out, so reading clears them
    // whatever the font held before.
    font.Underline = false;
    font.StrikeOut = false;
}

void WriteFont(IniFile& ini, const std::string& section, const FontRecord& font) {
    ini.WriteString(section, "Name", font.Name);
    ini.WriteInteger(section, "Size", FontSizeFromHeight(font.Height));
    ini.WriteInteger(section, "Color", font.Color);
    ini.WriteBool(section, "Bold", font.Bold);
    ini.WriteBool(section, "Italic", font.Italic);
}

// The caller fills the records with defaults first. On false none of them has been touched.
bool ReadSettings(const std::string& settingsPath, AppSettings& settings, FontRecord& listFont, FontRecord& grpListFont,
                  RecentFiles* recent) {
    IniFile ini;
    try {
        ini = IniFile::Load(settingsPath);
    } catch (const FileError&) {
        return false;  // an unreadable file is treated as the platform does: the defaults stand
    }
    // The keys are read into a copy, and the caller's record is replaced in one step once all of
    // them are in.
    AppSettings s = settings;
    s.FileName = ini.ReadString("Data", "FileName", s.FileName);
    // Unlike the other keys, a missing CatType gives 0 and not the value the caller passed in.
    s.CatType = static_cast<std::uint8_t>(ini.ReadInteger("Data", "CatType", 0));
    s.ByGroup = ini.ReadBool("Options", "ByGroup", s.ByGroup);
    s.Toolbar = ini.ReadBool("Options", "Toolbar", s.Toolbar);
    s.Header = ini.ReadBool("Options", "Header", s.Header);
    s.Statusbar = ini.ReadBool("Options", "Statusbar", s.Statusbar);
    s.Hints = ini.ReadBool("Options", "Hints", s.Hints);
    s.SavePos = ini.ReadBool("Options", "SavePos", s.SavePos);
    s.Top = static_cast<std::int16_t>(ini.ReadInteger("Position", "Top", s.Top));
    s.Left = static_cast<std::int16_t>(ini.ReadInteger("Position", "Left", s.Left));
    s.Height = static_cast<std::int16_t>(ini.ReadInteger("Position", "Height", s.Height));
    s.Width = static_cast<std::int16_t>(ini.ReadInteger("Position", "Width", s.Width));
    settings = s;
    ReadFont(ini, "ListFont", listFont);
    ReadFont(ini, "GrpListFont", grpListFont);
    if (recent) recent->Read(ini);
    return true;
}

// Section and key names must match those in ReadSettings and ReadFont, or a value written here is
// not found at the next start.
void WriteSettings(const std::string& settingsPath, const AppSettings& settings, const FontRecord& listFont,
                   const FontRecord& grpListFont, const RecentFiles* recent) {
    try {
        // Reading first keeps every line the program does not own; a file that exists but cannot
        // be read is not replaced, so those lines are not lost.
        IniFile ini = IniFile::Load(settingsPath);
        ini.WriteString("Data", "FileName", settings.FileName);
        ini.WriteInteger("Data", "CatType", settings.CatType);
        ini.WriteBool("Options", "ByGroup", settings.ByGroup);
        ini.WriteBool("Options", "Header", settings.Header);
        ini.WriteBool("Options", "Toolbar", settings.Toolbar);
        ini.WriteBool("Options", "Statusbar", settings.Statusbar);
        ini.WriteBool("Options", "Hints", settings.Hints);
        ini.WriteBool("Options", "SavePos", settings.SavePos);
        ini.WriteInteger("Position", "Top", settings.Top);
        ini.WriteInteger("Position", "Left", settings.Left);
        ini.WriteInteger("Position", "Height", settings.Height);
        ini.WriteInteger("Position", "Width", settings.Width);
        WriteFont(ini, "ListFont", listFont);
        WriteFont(ini, "GrpListFont", grpListFont);
        if (recent) recent->Write(ini);
        // The desktop's settings folder may not exist yet on the first run.
        const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
        // The error_code forms do not throw filesystem_error, which the catch below would not
        // take; a failure is turned into a FileError instead. A bare file name has an empty parent
        // and needs no folder.
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec) throw FileError(ec.message());
        }
        ini.Save(settingsPath);
    } catch (const FileError&) {
        // A failure in loading, in making the folder or in saving reaches the caller as this one
        // message with the path; the inner text is dropped.
        throw FileError("Unable to write to " + settingsPath);
    }
}

}  // namespace fylo
