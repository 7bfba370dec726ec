// Row output in the three formats.
#include "cli/RowPrinter.h"

#include <array>
#include <string>
#include <string_view>

#include "cli/TerminalText.h"
#include "core/catalog/export.h"
#include "core/rows/text.h"

namespace fylo::cli {

namespace {

// Formats catalog rows and the tables of other commands, and sends the result through Output. Text
// and JSON grow in Output's buffer piece by piece, with Written called after each row, while CSV
// is built whole and passed to Write; both printing functions end with a flush. PrintRows goes
// over its rows with ForShownRows, which hides whether a selection is in force. The JSON helpers
// place the commas themselves: a member is followed by one unless it is marked as the last.
void AppendJsonMember(std::string& out, const char* name, std::string_view value, bool last = false) {
    out += '"';
    out += name;
    out += "\":\"";
    AppendJsonText(out, value);
    out += last ? "\"" : "\",";
}

// "places":[{"folder":..., "file":..., "size":..., "modified":...}, ...], the texts as the export
// has them (UTF-8; a byte that is none is U+FFFD).
void AppendJsonPlaces(std::string& out, const PlaceSet& places, const ColumnLayout& cols, std::string_view row) {
    // Writes no comma in front, so the member before it must have left one. A row without places
    // gives an empty array.
    out += "\"places\":[";
    bool first = true;
    for (const Place& place : ExportPlacesOfRow(places, cols, row)) {
        const std::array<std::string, 4> columns = ExportPlaceColumns(places, place);
        out += first ? "{\"folder\":\"" : ",{\"folder\":\"";
        first = false;
        AppendJsonUtf8(out, columns[0]);
        out += "\",\"file\":\"";
        AppendJsonUtf8(out, columns[1]);
        out += "\",\"size\":";
        // The size goes in without quotes because it is a JSON number. The time below is quoted
        // but not escaped, so its format must stay free of quotes and backslashes.
        out += columns[2];
        out += ",\"modified\":\"";
        out += columns[3];
        out += "\"}";
    }
    out += ']';
}

// Calls each with a row and its position in the output, not its index in the list. With a
// selection of rows 2 and 5, the calls get rows[2] with 0 and rows[5] with 1, so position 0 marks
// the first row printed.
template <class Each>
void ForShownRows(const SortedTextList& rows, const ShownRows* shown, Each each) {
    const std::size_t count = shown ? shown->Count() : rows.Count();
    for (std::size_t i = 0; i < count; ++i) each(rows[shown ? shown->RealIndex(i) : i], i);
}

}  // namespace

// Falls back to Text for a name it does not know; the comparison is case-sensitive.
RowFormat RowFormatOf(const std::string& name) {
    if (name == "csv") return RowFormat::Csv;
    if (name == "json") return RowFormat::Json;
    return RowFormat::Text;
}

void PrintRows(Output& out, RowFormat format, const SortedTextList& rows, const ColumnLayout& cols,
               const GroupDescriptions& groups, const ShownRows* shown, const PlaceSet* places) {
    std::string& buf = out.Buffer();
    switch (format) {
        case RowFormat::Text:
            ForShownRows(rows, shown, [&](std::string_view row, std::size_t) {
                const std::string_view description = groups.DescribeRow(row, cols);
                // A row and description that fit in a text together are shown whole, as they
                // stand: no need to build the shown text first.
                if (row.size() + 1 + description.size() <= MaxTextLength) {
                    AppendDisplayText(buf, row);
                    buf += ' ';
                    AppendDisplayText(buf, description);
                } else {
                    AppendDisplayText(buf, DisplayedRowText(row, description));
                }
                buf += '\n';
                if (places && places->Count() > 0) {
                    RowBuffer nameOrder;
                    // Places are looked up by the row in name order. A row with its group in the
                    // first column is turned round first, into nameOrder, which must outlive key
                    // because key may be a view into it.
                    const std::string_view key = cols.GroupCol == 1 ? RotateRow(nameOrder, row, cols, false) : row;
                    for (const Place& place : places->PlacesOf(key)) {
                        std::string path = PathOfPlace(*places, place);
                        // When no full path can be made, the place's own folder and name stand in:
                        // "a/b" and "c.txt" give "a/b/c.txt", and an empty folder gives the name
                        // alone, without a slash.
                        if (path.empty())
                            path = std::string(place.folder.empty() ? "" : std::string(place.folder) + "/") +
                                   std::string(place.name);
                        buf += '\t';
                        buf += TerminalSafeText(path);
                        buf += '\t' + std::to_string(place.size) + '\t' + PlaceTimeText(place.modified) + '\n';
                    }
                }
                out.Written();
            });
            break;
        case RowFormat::Csv:
            // A file gets the export's bytes as they are; a terminal gets no control character.
            {
                ExportSource source{rows, cols, groups, shown};
                source.places = places;
                if (out.ToTerminal())
                    out.Write(TerminalSafeText(FormatCsv(source)));
                else
                    out.Write(FormatCsv(source));
            }
            break;
        case RowFormat::Json:
            buf += '[';
            ForShownRows(rows, shown, [&](std::string_view row, std::size_t i) {
                // The separator is written before an object, not after it, so no comma is left
                // over after the last one and the number of rows need not be known.
                buf += i == 0 ? "\n{" : ",\n{";
                AppendJsonMember(buf, "name", FieldTextView(row, cols.NameCol, cols.NameWidth));
                AppendJsonMember(buf, "ext", FieldTextView(row, cols.ExtCol, cols.ExtWidth));
                AppendJsonMember(buf, "group", FieldTextView(row, cols.GroupCol, cols.GroupWidth));
                // The description closes the object unless places follow. This test and the
                // condition on the next line must agree, or the JSON gets a stray or a missing
                // comma.
                AppendJsonMember(buf, "description", groups.DescribeRow(row, cols), !places);
                if (places) AppendJsonPlaces(buf, *places, cols, row);
                buf += '}';
                out.Written();
            });
            buf += "\n]\n";
            break;
    }
    out.Flush();
}

void PrintTable(Output& out, RowFormat format, const FieldTable& table) {
    std::string& buf = out.Buffer();
    if (format == RowFormat::Csv) {
        std::string csv;
        // Header names go in unquoted and must not need quoting; only the field values below pass
        // through CsvField.
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            csv += (c ? "," : "") + std::string(table.columns[c].csvName);
        csv += "\r\n";
        for (const std::vector<std::string>& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) csv += (c ? "," : "") + CsvField(row[c]);
            csv += "\r\n";
        }
        out.Write(out.ToTerminal() ? TerminalSafeText(csv) : csv);
    } else if (format == RowFormat::Json) {
        buf += '[';
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            buf += r == 0 ? "\n{" : ",\n{";
            // Goes by the columns, not by the fields of the row, so a row needs at least as many
            // fields as the table has columns.
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const FieldTable::Column& column = table.columns[c];
                // The std::string is needed: adding a character to a plain literal would move a
                // pointer instead of joining text.
                buf += std::string(c ? "," : "") + '"' + column.jsonName + "\":";
                if (column.number) {
                    // Copied as it stands, so a number column must hold text that is already a
                    // valid JSON number.
                    buf += table.rows[r][c];
                } else {
                    buf += '"';
                    AppendJsonUtf8(buf, table.rows[r][c]);
                    buf += '"';
                }
            }
            buf += '}';
            out.Written();
        }
        buf += "\n]\n";
    }
    out.Flush();
}

}  // namespace fylo::cli
