// The persisted settings record and the font record kept beside it; plain data, no I/O.
#pragma once

#include <cstdint>
#include <string>

namespace fylo {

enum CatalogKind : std::uint8_t { ckDos = 0, ckLong = 1 };

struct AppSettings {
    std::string FileName;          // path of the open catalog, empty when it has no file yet
    std::uint8_t CatType = ckDos;  // any byte value may be recorded; only 0 and 1 are kinds
    bool ByGroup = false;
    bool Toolbar = true;
    bool Header = true;
    bool Statusbar = true;
    bool Hints = true;
    bool SavePos = true;
    std::int16_t Top = 0;
    std::int16_t Left = 0;
    std::int16_t Height = 500;
    std::int16_t Width = 400;
    std::string AddFolderPath;  // the folder Edit > Add folder read last (the platform's bytes)
    // The details pane under the list (Options > Details pane) and its height in pixels; 0: the
    // window's choice. Kept in a section of its own, written once the pane was first shown.
    bool DetailsPane = false;
    std::int16_t DetailsHeight = 0;
    // Export to CSV: cells that begin like a formula as they are (not behind an apostrophe), and
    // the UTF-8 byte-order mark in front. Kept in a section of its own, written once set.
    bool ExportRawCells = false;
    bool ExportByteOrderMark = false;
    // The export writes one line a row, without the places (the Export dialog's check box).
    bool ExportOnePerRow = false;

    // Every field, so that a field added later is compared too (the settings round trip).
    bool operator==(const AppSettings&) const = default;
};

inline const AppSettings DefaultAppSettings{};

// Colour values as stored: red + 256*green + 65536*blue, or -(n + 1) for system colour n.
inline constexpr std::int32_t clWindowText = -9;
inline constexpr int ScreenPixelsPerInch = 96;

// A font as the settings file and the option commands see it. Height is in pixels (negative:
// character height); Size in points follows from it at the screen's logical resolution.
struct FontRecord {
    std::string Name = "System";
    int Height = -16;
    std::int32_t Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const FontRecord&) const = default;
};

// a * b / c in 64 bits, rounded half away from zero: font sizes and heights convert both ways
// without drifting.
inline int MultiplyDivideRounded(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long r = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(r);
}
inline int FontSizeFromHeight(int height) { return -MultiplyDivideRounded(height, 72, ScreenPixelsPerInch); }
inline int FontHeightFromSize(int size) { return -MultiplyDivideRounded(size, ScreenPixelsPerInch, 72); }

}  // namespace fylo
