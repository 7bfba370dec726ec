// Exporting the rows of the list (all of them, or the ones a filter shows) for use elsewhere: a
// CSV file for spreadsheets or one self-contained HTML page. Usable without a window.
//
// Typical use:
//     const GroupDescriptions groups(doc.Groups());
//     const ExportSource source{doc.Rows(), layout.Columns(), groups, shownOrNull};
//     WriteExport(path, *ExportFormatOfName(path), source, ExportTitle(settings.FileName));
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/filter.h"
#include "core/catalog/layout.h"
#include "core/catalog/places.h"
#include "core/rows/sortedlist.h"

namespace fylo {

enum class ExportFormat { Csv, Html };

// The format a file name asks for by its extension, in any letter case: ".csv" for CSV,
// ".html" or ".htm" for HTML; nothing for any other extension or none.
std::optional<ExportFormat> ExportFormatOfName(const std::string& fileName);

// What is exported: the rows in list order (only the shown ones when shown is given), each as
// its name, extension, group and the group's description, with the trailing blanks of every
// field dropped (as RowName, RowExt, RowGroup and GroupRowDescription give them).
struct ExportSource {
    const SortedTextList& rows;
    const ColumnLayout& cols;
    const GroupDescriptions& groups;
    const ShownRows* shown = nullptr;  // nullptr: every row
    // CSV: cells a spreadsheet would take for a formula (beginning with = + - @) are written
    // with an apostrophe in front, which a spreadsheet shows as text; rawCells keeps them as
    // they are. byteOrderMark puts the UTF-8 mark a spreadsheet needs to read accents right.
    bool rawCells = false;
    bool byteOrderMark = false;
    // Where the files lie: when there are places, one line a place with the columns Folder
    // (below the group's root, the root in front when it is known), File name, Size and
    // Modified after the four; a row without places has one line with those columns empty.
    // Without places, or with onePerRow, the export is the one line a row it always was.
    const PlaceSet* places = nullptr;
    bool onePerRow = false;
};

// CSV as RFC 4180 has it: UTF-8 without a byte-order mark, the header line
// "Name,Extension,Group,Description", CR LF after every line. A field is put in double quotes
// when it holds a comma, a double quote (written twice), a CR or LF, or begins with a blank or
// a tab (so that readers keep those).
std::string FormatCsv(const ExportSource& source);
// One HTML page, UTF-8, with its style inside: the title (UTF-8) as the page's title and
// heading, the number of entries, and a table with the same four columns. Every text is
// escaped (& < > " '); the table is readable printed (header repeated on each page).
std::string FormatHtml(const ExportSource& source, std::string_view titleUtf8);

// Writes the export to the file the way catalogs are written: a temporary file beside it,
// renamed over the old file when complete. Throws FileError; nothing is left half-written.
void WriteExport(const std::string& path, ExportFormat format, const ExportSource& source, std::string_view titleUtf8);

// True when writing the export to target would replace a catalog or a group file: the open
// catalog or its group file (by name or as the same file), or an existing file whose name ends
// in a catalog's or group file's extension. The window asks before it does; fylo-cli refuses.
bool ExportWouldReplaceCatalog(const std::string& target, const std::string& openCatalog);

// The four texts of a place as the export writes them, UTF-8 (a byte that is none becomes
// U+FFFD): the folder (the group's root in front when it is known), the file name, the size in
// bytes and the modification time ("2027-01-03T14:05:09Z").
std::array<std::string, 4> ExportPlaceColumns(const PlaceSet& places, const Place& place);
// The places of a row as the list shows it in that layout (either order).
std::vector<Place> ExportPlacesOfRow(const PlaceSet& places, const ColumnLayout& cols, std::string_view row);

// The title of a catalog's export: its file name without the folder (as UTF-8), or
// "Untitled catalog" for a catalog without a file name.
std::string ExportTitle(const std::string& catalogFileName);

}  // namespace fylo
