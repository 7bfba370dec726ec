// The CSV and HTML exports: the fields of each row, their quoting or escaping, and the file
// written in one atomic replace.
#include "core/export.h"

#include <algorithm>
#include <array>

#include "core/catalog.h"
#include "core/codepage.h"
#include "core/fileio.h"
#include "core/memhint.h"
#include "core/text.h"

namespace fylo {

namespace {

// The four fields of a row as the export writes them (1252 bytes).
struct RowFields {
    // Views own no text, so a RowFields must not outlive the row and the group descriptions it was
    // made from.
    std::string_view name, ext, group, description;
};

RowFields FieldsOf(std::string_view row, const ExportSource& source) {
    const ColumnLayout& c = source.cols;
    return {FieldTextView(row, c.NameCol, c.NameWidth), FieldTextView(row, c.ExtCol, c.ExtWidth),
            FieldTextView(row, c.GrpCol, c.GrpWidth), source.groups.DescribeRow(row, c)};
}

// Calls f with the fields of every exported row, in list order.
template <class F>
void ForEachRow(const ExportSource& source, F&& f) {
    if (source.shown) {
        for (std::size_t i = 0; i < source.shown->Count(); ++i)
            f(FieldsOf(source.rows[source.shown->RealIndex(i)], source));
    } else {
        for (const std::string_view row : source.rows) f(FieldsOf(row, source));
    }
}

// Positions run from 0 to this count. With a filter they number the shown rows, and RealIndex
// turns a position into an index of the full list.
std::size_t RowsExported(const ExportSource& source) {
    return source.shown ? source.shown->Count() : source.rows.Count();
}

// An output buffer that grows by whole blocks and is written to through a pointer.
class Output {
public:
    explicit Output(std::size_t expected) {
        text_.reserve(expected);
        AdviseHugePages(text_.data(), text_.capacity());
    }
    // Room for at least n more bytes; returns where they go. Commit says how many were used.
    char* Room(std::size_t n) {
        if (text_.size() < used_ + n) text_.resize(std::max(used_ + n, text_.size() * 2 + 4096));
        return text_.data() + used_;
    }
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
    void Append(std::string_view s) { Commit(std::copy(s.begin(), s.end(), Room(s.size()))); }
    std::string Take() {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    std::string text_;
    std::size_t used_ = 0;
};

// ---- CSV ----

// What a byte asks of a CSV field: nothing, quotes around the field, or a longer UTF-8 form.
enum : unsigned char { Plain = 0, Quote = 1, Wide = 2 };
// The classes are separate bits, so OR-ing them over a field collects all it needs: a comma and a
// byte from 0x80 up together give Quote | Wide, 3.
constexpr std::array<unsigned char, 256> MakeCsvClasses() {
    std::array<unsigned char, 256> t{};
    t[','] = t['"'] = t['\r'] = t['\n'] = Quote;
    for (int b = 0x80; b < 256; ++b) t[b] = Wide;
    return t;
}
constexpr std::array<unsigned char, 256> CsvClasses = MakeCsvClasses();

// Writes the field at out and returns the position after it. Nothing here checks the space: the
// caller must provide for the growth to UTF-8, the doubled quotes and the enclosing pair.
char* PutCsvField(char* out, std::string_view field) {
    unsigned char seen = Plain;
    for (const char c : field) seen |= CsvClasses[static_cast<unsigned char>(c)];
    // Readers may drop blanks before a field that is not quoted.
    if (!field.empty() && (field.front() == ' ' || field.front() == '\t')) seen |= Quote;
    // With no byte from 0x80 up, the field is ASCII and reads the same in UTF-8, so a plain copy
    // will do.
    if (seen == Plain) return std::copy(field.begin(), field.end(), out);
    if (!(seen & Quote)) return out + WriteUtf8(out, field);
    *out++ = '"';
    // Copies the pieces between quotes and writes two quotes for each one found. For a"b the first
    // piece is a, then come two quotes, from becomes 2, and the last piece b ends the loop, giving
    // "a""b".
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

// ---- HTML ----

void PutHtmlText(Output& out, std::string_view utf8) {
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

void PutHtml1252(Output& out, std::string_view bytes1252) {
    char utf8[MaxTextLength * 3];
    PutHtmlText(out, std::string_view(utf8, WriteUtf8(utf8, bytes1252.substr(0, MaxTextLength))));
}

// The pre-wrap rule keeps runs of blanks inside a field visible, which a browser would otherwise
// collapse.
constexpr const char* PageStyle =
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}\n"
    "h1{font-size:1.3em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #999;padding:1px 6px;text-align:left;vertical-align:top;white-space:pre-wrap}\n"
    "th{background:#e8e8e8}\n"
    "tbody tr:nth-child(even){background:#f6f6f6}\n"
    "@media print{body{margin:0;font-size:9pt}thead{display:table-header-group}"
    "tr{break-inside:avoid;page-break-inside:avoid}th,tbody tr:nth-child(even){background:none}}\n";

}  // namespace

std::optional<ExportFormat> ExportFormatOfName(const std::string& fileName) {
    // The extension is compared with its dot and in lower case, so "List.HTM" gives Html.
    const std::string ext = LowerText(FileNameExtension(fileName));
    if (ext == ".csv") return ExportFormat::Csv;
    if (ext == ".html" || ext == ".htm") return ExportFormat::Html;
    return std::nullopt;
}

std::string FormatCsv(const ExportSource& source) {
    const std::size_t rows = RowsExported(source);
    Output out(rows * 64 + 64);
    out.Append("Name,Extension,Group,Description\r\n");
    ForEachRow(source, [&](const RowFields& f) {
        // Every byte may become three, and each field may gain its quotes, doubled quotes included.
        char* p = out.Room(6 * (f.name.size() + f.ext.size() + f.group.size() + f.description.size()) + 16);
        p = PutCsvField(p, f.name);
        *p++ = ',';
        p = PutCsvField(p, f.ext);
        *p++ = ',';
        p = PutCsvField(p, f.group);
        *p++ = ',';
        p = PutCsvField(p, f.description);
        *p++ = '\r';
        *p++ = '\n';
        out.Commit(p);
    });
    return out.Take();
}

std::string FormatHtml(const ExportSource& source, std::string_view titleUtf8) {
    const std::size_t rows = RowsExported(source);
    Output out(rows * 120 + 2048);
    out.Append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutHtmlText(out, titleUtf8);
    out.Append("</title>\n<style>\n");
    out.Append(PageStyle);
    out.Append("</style>\n</head>\n<body>\n<h1>");
    PutHtmlText(out, titleUtf8);
    out.Append("</h1>\n<p>");
    std::string count = std::to_string(rows);
    if (source.shown) count += " of " + std::to_string(source.rows.Count());
    out.Append(count + (rows == 1 && !source.shown ? " entry" : " entries"));
    out.Append(
        "</p>\n<table>\n<thead><tr><th>Name</th><th>Extension</th><th>Group</th><th>Description</th></tr></thead>\n"
        "<tbody>\n");
    ForEachRow(source, [&](const RowFields& f) {
        out.Append("<tr><td>");
        PutHtml1252(out, f.name);
        out.Append("</td><td>");
        PutHtml1252(out, f.ext);
        out.Append("</td><td>");
        PutHtml1252(out, f.group);
        out.Append("</td><td>");
        PutHtml1252(out, f.description);
        out.Append("</td></tr>\n");
    });
    out.Append("</tbody>\n</table>\n</body>\n</html>\n");
    return out.Take();
}

void WriteExport(const std::string& path, ExportFormat format, const ExportSource& source, std::string_view titleUtf8) {
    const std::string bytes = format == ExportFormat::Csv ? FormatCsv(source) : FormatHtml(source, titleUtf8);
    WriteFileAtomic(path, bytes);
}

std::string ExportTitle(const std::string& catalogFileName) {
    if (catalogFileName.empty()) return "Untitled catalog";
    // Without a slash the whole name is used; "lists/games" gives "games". The title is not
    // escaped here, since MakeHtml does that when it writes it.
    const std::size_t slash = catalogFileName.rfind('/');
    const std::string name = slash == std::string::npos ? catalogFileName : catalogFileName.substr(slash + 1);
    // File names are UTF-8 here; one that is not is taken as 1252 bytes.
    return IsValidUtf8(name) ? name : Utf8From1252(name);
}

}  // namespace fylo
