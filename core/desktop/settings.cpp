// Reading and writing the settings record and the list fonts with the key order of the settings file.
#include "core/desktop/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "core/files/fileio.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every key of the settings record, in the order the file keeps them: reading and writing both
// go through this one table.
struct RecordKey {
    const char* section;
    const char* key;
    std::variant<std::string AppSettings::*, std::uint8_t AppSettings::*, bool AppSettings::*,
                 std::int16_t AppSettings::*>
        field;
};
constexpr RecordKey kRecordKeys[] = {
    {"Data", "FileName", &AppSettings::FileName},  {"Data", "CatType", &AppSettings::CatType},
    {"Options", "ByGroup", &AppSettings::ByGroup}, {"Options", "Header", &AppSettings::Header},
    {"Options", "Toolbar", &AppSettings::Toolbar}, {"Options", "Statusbar", &AppSettings::Statusbar},
    {"Options", "Hints", &AppSettings::Hints},     {"Options", "SavePos", &AppSettings::SavePos},
    {"Position", "Top", &AppSettings::Top},        {"Position", "Left", &AppSettings::Left},
    {"Position", "Height", &AppSettings::Height},  {"Position", "Width", &AppSettings::Width},
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void ReadRecord(const IniFile& ini, AppSettings& s) {
    for (const RecordKey& k : kRecordKeys)
        std::visit(Overloaded{
                       [&](std::string AppSettings::*f) { s.*f = ini.ReadString(k.section, k.key, s.*f); },
                       // The catalog kind (the one byte field) falls back to 0, not to the value it has.
                       [&](std::uint8_t AppSettings::*f) {
                           s.*f = static_cast<std::uint8_t>(ini.ReadInteger(k.section, k.key, 0));
                       },
                       [&](bool AppSettings::*f) { s.*f = ini.ReadBool(k.section, k.key, s.*f); },
                       [&](std::int16_t AppSettings::*f) {
                           s.*f = static_cast<std::int16_t>(ini.ReadInteger(k.section, k.key, s.*f));
                       },
                   },
                   k.field);
}

void WriteRecord(IniFile& ini, const AppSettings& s) {
    for (const RecordKey& k : kRecordKeys)
        std::visit(Overloaded{
                       [&](std::string AppSettings::*f) { ini.WriteString(k.section, k.key, s.*f); },
                       [&](std::uint8_t AppSettings::*f) { ini.WriteInteger(k.section, k.key, s.*f); },
                       [&](bool AppSettings::*f) { ini.WriteBool(k.section, k.key, s.*f); },
                       [&](std::int16_t AppSettings::*f) { ini.WriteInteger(k.section, k.key, s.*f); },
                   },
                   k.field);
}

// The keys of a font section, in the file's order.
enum class FontKey { Name, Size, Color, Bold, Italic };
constexpr std::pair<FontKey, const char*> kFontKeys[] = {
    {FontKey::Name, "Name"}, {FontKey::Size, "Size"},     {FontKey::Color, "Color"},
    {FontKey::Bold, "Bold"}, {FontKey::Italic, "Italic"},
};

}  // namespace

std::string ProgramTagOf(const std::string& exePath) {
    return LeftText(UpperText(TextBefore(FileNamePart(exePath), ".")), 8);
}

std::string SettingsPathOf(const std::string& exePath) {
    // The path is not cut to a short text: a cut path would name another file.
    const std::size_t slash = exePath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = exePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return exePath + ".INI";
    return exePath.substr(0, dot) + ".INI";
}

std::string ChooseSettingsPath(const std::string& exePath, const SettingsPlaceFacts& facts) {
    const std::string beside = SettingsPathOf(exePath);
    if (facts.besideExists || (facts.besideFolderWritable && !facts.installed)) return beside;
    std::string base;
    if (!facts.configHome.empty() && facts.configHome.front() == '/')
        base = facts.configHome;
    else if (!facts.home.empty())
        base = facts.home + (facts.home.back() == '/' ? "" : "/") + ".config";
    else
        return beside;
    if (base.back() != '/') base += '/';
    return base + "fylo/" + FileNamePart(beside);
}

std::vector<std::string> InstalledBinFolders() {
    std::vector<std::string> folders;
#ifdef FYLO_INSTALL_BINDIR
    folders.push_back(FYLO_INSTALL_BINDIR);
#endif
#ifdef FYLO_PACKAGE_BINDIR
    folders.push_back(FYLO_PACKAGE_BINDIR);
#endif
    return folders;
}

std::string SettingsLocation(const std::string& exePath, const std::vector<std::string>& installFolders) {
    SettingsPlaceFacts facts;
    const std::string beside = SettingsPathOf(exePath);
    const std::size_t slash = beside.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : beside.substr(0, slash + 1);
    facts.besideExists = FileExists(beside);
    facts.besideFolderWritable = access(folder.c_str(), W_OK) == 0;
    // /bin and /usr/bin are one folder on a merged system: the folders are compared, not their names.
    for (const std::string& installed : installFolders) {
        std::error_code ec;
        if (!installed.empty() && std::filesystem::equivalent(folder, installed, ec) && !ec) facts.installed = true;
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    facts.configHome = configHome ? configHome : "";
    facts.home = home ? home : "";
    return ChooseSettingsPath(exePath, facts);
}

void ReadFont(const IniFile& ini, const std::string& section, FontRecord& font) {
    for (const auto& [which, key] : kFontKeys) switch (which) {
            case FontKey::Name:
                if (const std::string name = ini.ReadString(section, key, font.Name); !name.empty())
                    font.Name = LeftText(name, MaxFontNameLength);
                break;
            case FontKey::Size:
                // The same size keeps the pixel height exactly as it was.
                if (const int size = FontSizeFromHeight(font.Height), newSize = ini.ReadInteger(section, key, size);
                    newSize != size)
                    font.Height = FontHeightFromSize(newSize);
                break;
            case FontKey::Color:
                font.Color = ini.ReadInteger(section, key, font.Color);
                break;
            case FontKey::Bold:
                font.Bold = ini.ReadBool(section, key, font.Bold);
                break;
            case FontKey::Italic:
                font.Italic = ini.ReadBool(section, key, font.Italic);
                break;
        }
    font.Underline = false;
    font.StrikeOut = false;
}

void WriteFont(IniFile& ini, const std::string& section, const FontRecord& font) {
    for (const auto& [which, key] : kFontKeys) switch (which) {
            case FontKey::Name:
                ini.WriteString(section, key, font.Name);
                break;
            case FontKey::Size:
                ini.WriteInteger(section, key, FontSizeFromHeight(font.Height));
                break;
            case FontKey::Color:
                ini.WriteInteger(section, key, font.Color);
                break;
            case FontKey::Bold:
                ini.WriteBool(section, key, font.Bold);
                break;
            case FontKey::Italic:
                ini.WriteBool(section, key, font.Italic);
                break;
        }
}

bool ReadSettings(const std::string& settingsPath, AppSettings& settings, FontRecord& listFont,
                  FontRecord& groupListFont, RecentFiles* recent) {
    IniFile ini;
    try {
        ini = IniFile::Load(settingsPath);
    } catch (const FileError&) {
        return false;  // an unreadable file is treated as the platform does: the defaults stand
    }
    AppSettings s = settings;
    ReadRecord(ini, s);
    // Not in the table: written only once Add folder has read a folder.
    s.AddFolderPath = ini.ReadString("AddFolder", "Folder", s.AddFolderPath);
    s.DetailsPane = ini.ReadBool("Details", "Pane", s.DetailsPane);
    s.DetailsHeight = static_cast<std::int16_t>(ini.ReadInteger("Details", "Height", s.DetailsHeight));
    s.ExportRawCells = ini.ReadBool("Export", "RawCells", s.ExportRawCells);
    s.ExportByteOrderMark = ini.ReadBool("Export", "ByteOrderMark", s.ExportByteOrderMark);
    s.ExportOnePerRow = ini.ReadBool("Export", "OneLinePerRow", s.ExportOnePerRow);
    settings = s;
    ReadFont(ini, "ListFont", listFont);
    ReadFont(ini, "GrpListFont", groupListFont);
    if (recent) recent->Read(ini);
    return true;
}

void WriteSettings(const std::string& settingsPath, const AppSettings& settings, const FontRecord& listFont,
                   const FontRecord& groupListFont, const RecentFiles* recent) {
    try {
        // Reading first keeps every line the program does not own; a file that exists but cannot
        // be read is not replaced, so those lines are not lost.
        IniFile ini = IniFile::Load(settingsPath);
        WriteRecord(ini, settings);
        if (!settings.AddFolderPath.empty()) ini.WriteString("AddFolder", "Folder", settings.AddFolderPath);
        // A file that never had the pane on stays as it was before the pane existed.
        if (settings.DetailsPane || ini.HasSection("Details")) {
            ini.WriteBool("Details", "Pane", settings.DetailsPane);
            ini.WriteInteger("Details", "Height", settings.DetailsHeight);
        }
        // The export's choices, once one was made.
        if (settings.ExportRawCells || settings.ExportByteOrderMark || settings.ExportOnePerRow ||
            ini.HasSection("Export")) {
            ini.WriteBool("Export", "RawCells", settings.ExportRawCells);
            ini.WriteBool("Export", "ByteOrderMark", settings.ExportByteOrderMark);
            ini.WriteBool("Export", "OneLinePerRow", settings.ExportOnePerRow);
        }
        WriteFont(ini, "ListFont", listFont);
        WriteFont(ini, "GrpListFont", groupListFont);
        if (recent) recent->Write(ini);
        // The desktop's settings folder may not exist yet on the first run.
        const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec) throw FileError(ec.message());
        }
        ini.Save(settingsPath);
    } catch (const FileError&) {
        throw FileError(Arg(Translate("Settings", "Unable to write to %1"), settingsPath));
    }
}

}  // namespace fylo
