// The CSV and HTML exports: the fields of each row, their quoting or escaping, and the file
// written in one atomic replace.
#include "core/catalog/export.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/files/fileio.h"
#include "core/rows/codepage.h"
#include "core/rows/madeinblocks.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/progress.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// The four fields of a row as the export writes them (1252 bytes).
struct RowFields {
    std::string_view name, ext, group, description;
};

RowFields FieldsOf(std::string_view row, const ExportSource& source) {
    const ColumnLayout& c = source.cols;
    return {FieldTextView(row, c.NameCol, c.NameWidth), FieldTextView(row, c.ExtCol, c.ExtWidth),
            FieldTextView(row, c.GroupCol, c.GroupWidth), source.groups.DescribeRow(row, c)};
}

bool WithPlaces(const ExportSource& source) { return source.places && !source.onePerRow && source.places->Count() > 0; }

// The place's texts as the export writes them: UTF-8, a byte that is none as U+FFFD.
std::string ExportUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::size_t n = 1;
        while (n <= 4 && i + n <= bytes.size() && !IsValidUtf8(bytes.substr(i, n))) ++n;
        if (n <= 4 && i + n <= bytes.size()) {
            out.append(bytes.substr(i, n));
            i += n - 1;
        } else {
            out += "\xEF\xBF\xBD";
        }
    }
    return out;
}

std::array<std::string, 4> PlaceColumns(const PlaceSet& places, const Place& place) {
    return ExportPlaceColumns(places, place);
}

std::vector<Place> PlacesOfRow(const ExportSource& source, std::string_view row) {
    return ExportPlacesOfRow(*source.places, source.cols, row);
}

std::size_t RowsExported(const ExportSource& source) {
    return source.shown ? source.shown->Count() : source.rows.Count();
}

// ---- CSV ----

// What a byte asks of a CSV field: nothing, quotes around the field, or a longer UTF-8 form.
enum : unsigned char { Plain = 0, Quote = 1, Wide = 2 };
constexpr std::array<unsigned char, 256> MakeCsvClasses() {
    std::array<unsigned char, 256> t{};
    t[','] = t['"'] = t['\r'] = t['\n'] = Quote;
    for (int b = 0x80; b < 256; ++b) t[b] = Wide;
    return t;
}
constexpr std::array<unsigned char, 256> CsvClasses = MakeCsvClasses();

// A cell a spreadsheet would evaluate: it begins like a formula.
bool LooksLikeFormula(std::string_view field) {
    return !field.empty() &&
           (field.front() == '=' || field.front() == '+' || field.front() == '-' || field.front() == '@');
}

// Writes one field; with guard, a field that looks like a formula gets an apostrophe in front.
char* PutCsvField(char* out, std::string_view field, bool guard) {
    unsigned char seen = Plain;
    for (const char c : field) seen |= CsvClasses[static_cast<unsigned char>(c)];
    // Readers may drop blanks before a field that is not quoted.
    if (!field.empty() && (field.front() == ' ' || field.front() == '\t')) seen |= Quote;
    const bool apostrophe = guard && LooksLikeFormula(field);
    if (!(seen & Quote) && apostrophe) *out++ = '\'';
    if (seen == Plain) return std::copy(field.begin(), field.end(), out);
    if (!(seen & Quote)) return out + WriteUtf8(out, field);
    *out++ = '"';
    if (apostrophe) *out++ = '\'';
    for (std::size_t from = 0;;) {
        const std::size_t quote = field.find('"', from);
        const std::string_view piece = field.substr(from, quote == std::string_view::npos ? quote : quote - from);
        out += WriteUtf8(out, piece);
        if (quote == std::string_view::npos) break;
        *out++ = '"';
        *out++ = '"';
        from = quote + 1;
    }
    *out++ = '"';
    return out;
}

// A UTF-8 field: in quotes when it holds a comma, a quote, a line break or begins with a blank;
// with an apostrophe in front when guarded and it begins like a formula (a file's name is
// anybody's text).
char* PutCsvUtf8Field(char* out, std::string_view field, bool guard) {
    const bool apostrophe = guard && LooksLikeFormula(field);
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.front() == '\t'));
    if (!quote) {
        if (apostrophe) *out++ = '\'';
        return std::copy(field.begin(), field.end(), out);
    }
    *out++ = '"';
    if (apostrophe) *out++ = '\'';
    for (const char c : field) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// ---- HTML ----

void PutHtmlText(BlockOutput& out, std::string_view utf8) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char* entity = nullptr;
        switch (c) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&#39;";
                break;
            default:
                // Control characters have no place in a page; tab stays.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') entity = "\xEF\xBF\xBD";
                break;
        }
        if (!entity) continue;
        out.Append(utf8.substr(from, i - from));
        out.Append(entity);
        from = i + 1;
    }
    out.Append(utf8.substr(from));
}

void PutHtml1252(BlockOutput& out, std::string_view bytes1252) {
    char utf8[MaxTextLength * 3];
    PutHtmlText(out, std::string_view(utf8, WriteUtf8(utf8, bytes1252.substr(0, MaxTextLength))));
}

constexpr const char* PageStyle =
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}\n"
    "h1{font-size:1.3em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #999;padding:1px 6px;text-align:left;vertical-align:top;white-space:pre-wrap}\n"
    "th{background:#e8e8e8}\n"
    "tbody tr:nth-child(even){background:#f6f6f6}\n"
    "@media print{body{margin:0;font-size:9pt}thead{display:table-header-group}"
    "tr{break-inside:avoid;page-break-inside:avoid}th,tbody tr:nth-child(even){background:none}}\n";

// The CSV lines of the exported rows, a run of them at a time; each group's description is made
// into its field once.
class CsvLines {
public:
    explicit CsvLines(const ExportSource& source) : source_(source), descriptions_(source.groups.Count()) {
        for (std::size_t i = 0; i < descriptions_.size(); ++i) {
            const std::string_view d = source.groups.DescriptionAt(i);
            std::string field(6 * d.size() + 3, '\0');
            field.resize(static_cast<std::size_t>(PutCsvField(field.data(), d, !source.rawCells) - field.data()));
            descriptions_[i] = std::move(field);
        }
    }

    // The lines of the rows at positions from to to among those exported, added to out.
    void Put(std::size_t from, std::size_t to, BlockOutput& out) const {
        const ColumnLayout& c = source_.cols;
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view row = source_.rows[source_.shown ? source_.shown->RealIndex(i) : i];
            const std::string_view name = FieldTextView(row, c.NameCol, c.NameWidth);
            const std::string_view ext = FieldTextView(row, c.ExtCol, c.ExtWidth);
            const std::string_view group = FieldTextView(row, c.GroupCol, c.GroupWidth);
            const long g = source_.groups.IndexOfRow(row, c);
            const std::string_view description =
                g < 0 ? std::string_view() : descriptions_[static_cast<std::size_t>(g)];
            // Every byte may become three, and each field may gain its quotes, doubled quotes and
            // an apostrophe included.
            char* p = out.Room(6 * (name.size() + ext.size() + group.size()) + description.size() + 16);
            const bool guard = !source_.rawCells;
            p = PutCsvField(p, name, guard);
            *p++ = ',';
            p = PutCsvField(p, ext, guard);
            *p++ = ',';
            p = PutCsvField(p, group, guard);
            *p++ = ',';
            p = std::copy(description.begin(), description.end(), p);
            if (!WithPlaces(source_)) {
                *p++ = '\r';
                *p++ = '\n';
                out.Commit(p);
                continue;
            }
            PutPlaces(row, p, out);
        }
    }

    // The row's line (written up to p) once for each place, the place's columns behind it.
    void PutPlaces(std::string_view row, char* p, BlockOutput& out) const {
        char* const start = out.Room(0);
        const std::string prefix(start, p);
        const std::vector<Place> places = PlacesOfRow(source_, row);
        if (places.empty()) {
            constexpr std::string_view noPlace = ",,,,\r\n";
            p = std::copy(noPlace.begin(), noPlace.end(), p);
            out.Commit(p);
            return;
        }
        for (const Place& place : places) {
            const std::array<std::string, 4> columns = PlaceColumns(*source_.places, place);
            std::size_t room = prefix.size() + 16;
            for (const std::string& c : columns) room += 2 * c.size() + 4;
            char* q = out.Room(room);
            q = std::copy(prefix.begin(), prefix.end(), q);
            for (const std::string& c : columns) {
                *q++ = ',';
                q = PutCsvUtf8Field(q, c, !source_.rawCells);
            }
            *q++ = '\r';
            *q++ = '\n';
            out.Commit(q);
        }
    }

private:
    const ExportSource& source_;
    std::vector<std::string> descriptions_;
};

void MakeCsv(const ExportSource& source, const std::function<void(std::string_view)>& put) {
    const CsvLines lines(source);
    if (source.byteOrderMark) put("\xEF\xBB\xBF");
    if (source.places) source.places->Sort();  // read by several threads below
    put(WithPlaces(source) ? "Name,Extension,Group,Description,Folder,File name,Size,Modified\r\n"
                           : "Name,Extension,Group,Description\r\n");
    MakeInBlocks(
        RowsExported(source), 72, [&](std::size_t from, std::size_t to, BlockOutput& out) { lines.Put(from, to, out); },
        put);
}

void MakeHtml(const ExportSource& source, std::string_view titleUtf8,
              const std::function<void(std::string_view)>& put) {
    const std::size_t rows = RowsExported(source);
    BlockOutput head(4096);
    head.Append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutHtmlText(head, titleUtf8);
    head.Append("</title>\n<style>\n");
    head.Append(PageStyle);
    head.Append("</style>\n</head>\n<body>\n<h1>");
    PutHtmlText(head, titleUtf8);
    head.Append("</h1>\n<p>");
    std::string count = std::to_string(rows);
    if (source.shown) count += " of " + std::to_string(source.rows.Count());
    head.Append(count + (rows == 1 && !source.shown ? " entry" : " entries"));
    head.Append("</p>\n<table>\n<thead><tr><th>Name</th><th>Extension</th><th>Group</th><th>Description</th>");
    if (WithPlaces(source)) head.Append("<th>Folder</th><th>File name</th><th>Size</th><th>Modified</th>");
    head.Append("</tr></thead>\n<tbody>\n");
    if (source.places) source.places->Sort();  // read by several threads below
    put(head.View());
    const auto lines = [&](std::size_t from, std::size_t to, BlockOutput& out) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view row = source.rows[source.shown ? source.shown->RealIndex(i) : i];
            const RowFields f = FieldsOf(row, source);
            std::vector<Place> places;
            if (WithPlaces(source)) places = PlacesOfRow(source, row);
            for (std::size_t k = 0; k < std::max<std::size_t>(places.size(), 1); ++k) {
                out.Append("<tr><td>");
                PutHtml1252(out, f.name);
                out.Append("</td><td>");
                PutHtml1252(out, f.ext);
                out.Append("</td><td>");
                PutHtml1252(out, f.group);
                out.Append("</td><td>");
                PutHtml1252(out, f.description);
                if (WithPlaces(source)) {
                    const std::array<std::string, 4> columns =
                        places.empty() ? std::array<std::string, 4>{} : PlaceColumns(*source.places, places[k]);
                    for (const std::string& c : columns) {
                        out.Append("</td><td>");
                        PutHtmlText(out, c);
                    }
                }
                out.Append("</td></tr>\n");
            }
        }
    };
    MakeInBlocks(rows, 128, lines, put);
    put("</tbody>\n</table>\n</body>\n</html>\n");
}

// The whole text that make gives a block at a time.
template <class Make>
std::string Joined(std::size_t expected, const Make& make) {
    std::string text;
    make([&](std::string_view block) {
        if (text.empty()) {
            text.reserve(expected + block.size());
            AdviseHugePages(text.data(), text.capacity());
        }
        text += block;
    });
    return text;
}

}  // namespace

std::optional<ExportFormat> ExportFormatOfName(const std::string& fileName) {
    const std::string ext = LowerText(FileNameExtension(fileName));
    if (ext == ".csv") return ExportFormat::Csv;
    if (ext == ".html" || ext == ".htm") return ExportFormat::Html;
    return std::nullopt;
}

std::string FormatCsv(const ExportSource& source) {
    return Joined(RowsExported(source) * 64, [&](const auto& put) { MakeCsv(source, put); });
}

std::string FormatHtml(const ExportSource& source, std::string_view titleUtf8) {
    return Joined(RowsExported(source) * 120, [&](const auto& put) { MakeHtml(source, titleUtf8, put); });
}

void WriteExport(const std::string& path, ExportFormat format, const ExportSource& source, std::string_view titleUtf8) {
    // Each block goes to the disk as soon as it is made.
    WriteFileAtomicFrom(path, [&](ByteSink& file) {
        const auto put = [&](std::string_view block) { file.Write(block); };
        if (format == ExportFormat::Csv)
            MakeCsv(source, put);
        else
            MakeHtml(source, titleUtf8, put);
        ReportProgress(0, 0);  // the flush cannot be measured in steps
    });
}

bool ExportWouldReplaceCatalog(const std::string& target, const std::string& openCatalog) {
    struct stat out {};
    const bool exists = ::stat(target.c_str(), &out) == 0;
    if (!openCatalog.empty()) {
        for (const std::string& own : {openCatalog, GroupFileName(openCatalog)}) {
            struct stat in {};
            if (own == target ||
                (exists && ::stat(own.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino))
                return true;
        }
    }
    const std::string ext = FileNameExtension(target);
    return exists && (CompareTextNoCase(ext, DosCatalogExt) == 0 || CompareTextNoCase(ext, LongCatalogExt) == 0 ||
                      CompareTextNoCase(ext, GroupFileExt) == 0);
}

std::array<std::string, 4> ExportPlaceColumns(const PlaceSet& places, const Place& place) {
    std::string folder = PathOfPlace(places, place, false);
    if (folder.empty()) folder = std::string(place.folder);
    return {ExportUtf8(folder), ExportUtf8(place.name), std::to_string(place.size), PlaceTimeText(place.modified)};
}

// Their key is the row in file-name order.
std::vector<Place> ExportPlacesOfRow(const PlaceSet& places, const ColumnLayout& cols, std::string_view row) {
    if (cols.GroupCol != 1) return places.PlacesOf(row);
    RowBuffer nameOrder;
    return places.PlacesOf(RotateRow(nameOrder, row, cols, false));
}

std::string ExportTitle(const std::string& catalogFileName) {
    if (catalogFileName.empty()) return "Untitled catalog";
    const std::size_t slash = catalogFileName.rfind('/');
    const std::string name = slash == std::string::npos ? catalogFileName : catalogFileName.substr(slash + 1);
    // File names are UTF-8 here; one that is not is taken as 1252 bytes.
    return IsValidUtf8(name) ? name : Utf8From1252(name);
}

}  // namespace fylo
