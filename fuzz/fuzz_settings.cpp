// Fuzz target: the settings file. Any bytes parse; an unchanged file writes back byte for byte;
// reading the settings and fonts never fails; a value written reads back as written; and the
// settings written read back as the same record.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/desktop/settings.h"
#include "core/files/inifile.h"

namespace {

bool Same(const fylo::AppSettings& a, const fylo::AppSettings& b) {
    return a.FileName == b.FileName && a.CatType == b.CatType && a.ByGroup == b.ByGroup && a.Toolbar == b.Toolbar &&
           a.Header == b.Header && a.Statusbar == b.Statusbar && a.Hints == b.Hints && a.SavePos == b.SavePos &&
           a.Top == b.Top && a.Left == b.Left && a.Height == b.Height && a.Width == b.Width;
}

std::string TempPath() {
    static const std::string path = "/tmp/fylo-fuzz-settings-" + std::to_string(::getpid()) + ".INI";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fylo::IniFile ini = fylo::IniFile::Parse(bytes);
    if (ini.Text() != bytes) std::abort();

    fylo::FontRecord font;
    fylo::ReadFont(ini, "ListFont", font);
    if (font.Name.size() > fylo::MaxFontNameLength || font.Underline || font.StrikeOut) std::abort();

    ini.WriteString("Data", "FileName", "/home/user/cat.fya");
    if (ini.ReadString("Data", "FileName", "") != "/home/user/cat.fya") std::abort();
    ini.WriteInteger("Position", "Top", -123);
    if (ini.ReadInteger("Position", "Top", 0) != -123) std::abort();
    if (ini.ReadString("Data", "FileName", "") != "/home/user/cat.fya") std::abort();

    // Through the real file: read, write, read again.
    const std::string path = TempPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fylo::AppSettings settings;
    fylo::FontRecord listFont, groupFont;
    if (!fylo::ReadSettings(path, settings, listFont, groupFont)) std::abort();
    fylo::WriteSettings(path, settings, listFont, groupFont);
    fylo::AppSettings again;
    fylo::FontRecord listAgain, groupAgain;
    if (!fylo::ReadSettings(path, again, listAgain, groupAgain)) std::abort();
    // A file name with a line break cannot be kept on one line; everything else must survive.
    if (settings.FileName.find_first_of("\r\n") == std::string::npos && !Same(settings, again)) std::abort();
    return 0;
}
