// The rows of a catalog on standard output: as the list shows them (text), as CSV, or as JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/Output.h"
#include "core/catalog/filter.h"
#include "core/catalog/layout.h"
#include "core/catalog/places.h"
#include "core/rows/sortedlist.h"

namespace fylo::cli {

enum class RowFormat { Text, Csv, Json };

// The format an option value names: "text", "csv" or "json".
RowFormat RowFormatOf(const std::string& name);

// Writes the rows in list order, only the shown ones when shown is given:
//   Text: each row as the list shows it (the row, a blank, its group's description), one a line;
//   Csv:  the export's CSV (a header line, then name, extension, group, description); on a
//         terminal, control characters but the line ends show as U+FFFD;
//   Json: an array of objects with "name", "ext", "group" and "description", one a line.
// With places, the rows' places too: in text a line a place below its row (a tab, the path, a
// tab, the size, a tab, the time), in CSV the export's line a place, in JSON a member "places"
// of each row: an array of objects with "folder", "file", "size" (a number) and "modified".
void PrintRows(Output& out, RowFormat format, const SortedTextList& rows, const ColumnLayout& cols,
               const GroupDescriptions& groups, const ShownRows* shown = nullptr, const PlaceSet* places = nullptr);

// A table for the machine formats of other commands (groups, check): UTF-8 fields in columns.
struct FieldTable {
    struct Column {
        const char* csvName;   // in the CSV header line
        const char* jsonName;  // the member of each JSON object
        bool number = false;   // written bare in JSON
    };
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
};
// Csv: the header line, then a line a row, CR LF after each; on a terminal, control characters
// but the line ends show as U+FFFD. Json: an array of objects, one a line. Text: nothing (each
// command writes its own).
void PrintTable(Output& out, RowFormat format, const FieldTable& table);

}  // namespace fylo::cli
