// The commands that only read a catalog: list, find, export and check.
#include <sys/stat.h>

#include <optional>

#include "cli/Commands.h"
#include "cli/RowPrinter.h"
#include "cli/Session.h"
#include "cli/TerminalText.h"
#include "core/catalog/catalogcheck.h"
#include "core/catalog/export.h"
#include "core/catalog/filter.h"
#include "core/catalog/placesfile.h"
#include "core/commands/search.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/codepage.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo::cli {

namespace {

// Turns the arguments of four commands into a catalog read, a selection of rows and an exit
// status. List, find and export open a CatalogSession and wrap its group table in
// GroupDescriptions; list and find then hand rows to PrintRows, while export fills an
// ExportSource. Find first builds a RowTest once the session's layout is known, and asks Passes
// about each row. Check needs no session: it goes through its operands one by one, gathers
// findings about the catalog, its group file and its places file, and keeps the most serious
// status met. Text typed by the user goes through CatalogText before it meets catalog bytes.
bool GroupOrder(const ParsedArguments& args) { return args.Value("order", "name") == "group"; }

// How find tests a row: one of the program's search rules, or the filter of the list.
struct RowTest {
    // Selects which half of the struct counts: true means rule and text, false means filter.
    // Passes looks at nothing else to decide, so a new kind of match has to set it.
    bool searchRule = true;
    MatchRule rule = MatchRule::NameBegins;
    std::string text;  // the search text, shaped as the find dialogs shape it
    RowFilter filter;
};

// Needs the layout of an opened catalog, because the search text is shaped to the columns. The two
// matches "begins" and "at-or-after" become a search rule; the others become a RowFilter. Both
// ways refuse a search text that comes out empty.
RowTest MakeRowTest(const ParsedArguments& args, CatalogKind kind, const ColumnLayout& cols) {
    const std::string match = args.Value("match", "begins");
    const std::string text = CatalogText(args.Operand(1), "the search text");
    const bool group = args.Has("group");
    RowTest test;
    if (match == "at-or-after" || match == "begins") {
        const bool begins = match == "begins";
        if (group) {
            // FindGroupRule is given the negated flag, while FindFileRule below takes begins as it
            // is. Keep the two senses apart when editing either call.
            test.rule = FindGroupRule(!begins);
            test.text = FindGroupText(text, cols);
        } else {
            test.rule = FindFileRule(kind, begins, args.Has("ignore-case"));
            // A DOS-name dialog takes at most the name's width.
            test.text = FindFileText(kind == ckDos ? LeftText(text, cols.NameWidth) : text);
        }
        // Tested after the shaping, not before, so that a text which the Find functions reduce to
        // nothing is refused too.
        if (test.text.empty()) throw UsageError("the search text is empty");
        return test;
    }
    if (group) throw UsageError("--group goes with --match begins or at-or-after");
    test.searchRule = false;
    // Substring is the fallback: a match name that is neither "regex" nor "wildcard" ends here.
    test.filter = RowFilter::Make(match == "regex"      ? MatchKind::Regex
                                  : match == "wildcard" ? MatchKind::Wildcard
                                                        : MatchKind::Substring,
                                  text);
    // Validity comes first, so that a bad expression is reported with the filter's own error text
    // and not as an empty search.
    if (!test.filter.Valid()) throw UsageError("invalid regular expression: " + test.filter.Error());
    if (!test.filter.Active()) throw UsageError("the search text is empty");
    return test;
}

// A search rule needs only the row and its columns; the group descriptions are passed on for the
// filter alone. The columns must describe the row's own order, group first or name first.
bool Passes(const RowTest& test, std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) {
    return test.searchRule ? RowMatches(row, cols, test.rule, test.text) : test.filter.Matches(row, cols, groups);
}

}  // namespace

// Turns one argument into the bytes a catalog stores, or throws UsageError with what as the start
// of the message. For example, "é" becomes the single byte E9, while a Cyrillic letter has no
// Windows-1252 byte and is refused. Callers compare or store the result, so it must not be
// converted a second time.
std::string CatalogText(const std::string& argument, const std::string& what) {
    // A tab or line end would break the fixed columns of a row, or a line of the files.
    if (HoldsControlCharacter(argument))
        throw UsageError(what + " holds a control character (a tab, a line end, ...), which a catalog cannot hold");
    const std::optional<std::string> bytes = ArgumentTo1252(argument);
    if (!bytes) throw UsageError(what + " holds characters that a catalog cannot hold (Windows-1252)");
    return *bytes;
}

// Prints the whole catalog: the null argument for the shown rows means no selection. An empty
// catalog still gives ExitOk, unlike a find without a hit.
int RunList(const ParsedArguments& args, Output& out) {
    CatalogSession session(args.Operand(0), GroupOrder(args));
    const GroupDescriptions groups(session.Doc().Groups());
    PrintRows(out, RowFormatOf(args.Value("format", "text")), session.Doc().Rows(), session.Layout().Columns(), groups,
              nullptr, args.Has("places") ? &session.Doc().Places() : nullptr);
    return ExitOk;
}

// Gives ExitOk when at least one row passed and ExitNo when none did, so a script can test for a
// hit. The two orders take different ways to the rows, but use the same MakeRowTest and Passes.
int RunFind(const ParsedArguments& args, Output& out) {
    const std::string& path = args.Operand(0);
    const RowFormat format = RowFormatOf(args.Value("format", "text"));
    if (GroupOrder(args)) {
        // Group order: the rows as the list holds them, each with its group in front.
        CatalogSession session(path, true);
        const ColumnLayout& cols = session.Layout().Columns();
        const RowTest test = MakeRowTest(args, session.Kind(), cols);
        const GroupDescriptions groups(session.Doc().Groups());
        const SortedTextList& rows = session.Doc().Rows();
        std::vector<std::uint32_t> found;
        // The indices are gathered in rising order, so the rows found print in list order.
        for (std::size_t i = 0; i < rows.Count(); ++i)
            if (Passes(test, rows[i], cols, groups)) found.push_back(static_cast<std::uint32_t>(i));
        // The index list is moved into shown, and found must not be used after this.
        const ShownRows shown(std::move(found));
        PrintRows(out, format, rows, cols, groups, &shown, args.Has("places") ? &session.Doc().Places() : nullptr);
        return shown.Empty() ? ExitNo : ExitOk;
    }
    // File-name order keeps every line, and the list's order among equal rows is the order of
    // the file: testing the lines as read and sorting only those that pass gives the rows the
    // list would show, without sorting the whole catalog.
    CatalogSession session(path, false, CatalogSession::Open::GroupsOnly);
    const ColumnLayout& cols = session.Layout().Columns();
    const RowTest test = MakeRowTest(args, session.Kind(), cols);
    const GroupDescriptions groups(session.Doc().Groups());
    // Keep is needed here: rows that are equal in the file must each appear in the result, as they
    // do in the list.
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    // The lines come straight from the file and are tested with the name-order columns, which is
    // why this path needs a session opened with byGroup false.
    rows.Assign(ReadLineFileWhere(path, [&](std::string_view line) { return Passes(test, line, cols, groups); }));
    PlacesRead places;
    // The session loaded only the group table, so the places are read from their own file, and
    // just when they were asked for. The variable is declared outside the condition because
    // PrintRows gets a pointer into it.
    if (args.Has("places")) places = ReadPlacesFile(PlacesFileName(path));
    PrintRows(out, format, rows, cols, groups, nullptr, args.Has("places") ? &places.places : nullptr);
    return rows.Empty() ? ExitNo : ExitOk;
}

// Writes to the target file and nothing to standard output, hence the unnamed Output. The target's
// ending and its name are checked before the catalog is opened, so a bad target costs no load.
int RunExport(const ParsedArguments& args, Output&) {
    const std::string& path = args.Operand(0);
    const std::string& target = args.Operand(1);
    const std::optional<ExportFormat> format = ExportFormatOfName(target);
    if (!format) throw UsageError("the export file must end in .csv, .html or .htm");
    // The export must not take the place of the catalog, its group table or another catalog.
    if (ExportWouldReplaceCatalog(target, path))
        throw CliError(ExitFailure, target, "this is a catalog or a group file; choose another name");
    CatalogSession session(path, GroupOrder(args));
    const GroupDescriptions groups(session.Doc().Groups());
    ExportSource source{session.Doc().Rows(), session.Layout().Columns(), groups};
    source.rawCells = args.Has("raw-cells");
    source.byteOrderMark = args.Has("byte-order-mark");
    // Set without an option, unlike list and find, which pass places only with --places. The flag
    // onePerRow goes along for the exporter to act on.
    source.places = &session.Doc().Places();
    source.onePerRow = args.Has("one-line-per-row");
    WriteExport(target, *format, source, ExportTitle(path));
    return ExitOk;
}

namespace {

std::string Quoted(std::string_view bytes1252) { return "\"" + DisplayText(bytes1252) + "\""; }

// Tells which file the line number of a finding belongs to. MissingGroup is left out on purpose of
// the set: it concerns catalog rows, so it is reported against the catalog's path.
bool InGroupFile(const CheckFinding& f) {
    return f.kind == CheckFinding::Kind::GroupLayout || f.kind == CheckFinding::Kind::RepeatedGroup ||
           f.kind == CheckFinding::Kind::UnusedGroup;
}

// What was found, for a person, without the file and line.
std::string FindingMessage(const CheckFinding& f, CatalogKind kind) {
    // Computed for each kind, but it has a meaning only for those that point to a second line:
    // CaseTwin, SameRow and RepeatedGroup.
    const std::string other = std::to_string(f.otherLine);
    switch (f.kind) {
        case CheckFinding::Kind::Layout:
            return std::string("row does not fit the ") + (kind == ckLong ? "long" : "DOS") + "-name layout (" +
                   f.reason + "): " + Quoted(f.text);
        case CheckFinding::Kind::CaseTwin:
            return "row differs only in letter case from line " + other + ": " + Quoted(f.text);
        case CheckFinding::Kind::SameRow:
            return "row repeats line " + other + ": " + Quoted(f.text);
        case CheckFinding::Kind::MissingGroup:
            // The verb changes with the number as well as the noun: a count of 1 ends in "(1 row
            // uses it)", a count of 3 in "(3 rows use it)".
            return "group " + Quoted(f.text) + " is not in the group table (" + std::to_string(f.count) +
                   (f.count == 1 ? " row uses it)" : " rows use it)");
        case CheckFinding::Kind::GroupLayout:
            return "group row has " + f.reason + ": " + Quoted(f.text);
        case CheckFinding::Kind::RepeatedGroup:
            return "group row is never used, line " + other + " has the same group: " + Quoted(f.text);
        case CheckFinding::Kind::UnusedGroup:
            return "group " + Quoted(f.text) + " is used by no row";
    }
    return {};
}

// The name of the kind of a finding in the machine formats.
const char* FindingKindName(CheckFinding::Kind kind) {
    // These words are output that scripts may compare, so changing one changes the format. The
    // switch has no default, which lets a compiler that warns of unhandled enumerators point out a
    // new kind; FindingMessage needs a case for it too.
    switch (kind) {
        case CheckFinding::Kind::Layout:
            return "layout";
        case CheckFinding::Kind::CaseTwin:
            return "case-twin";
        case CheckFinding::Kind::SameRow:
            return "same-row";
        case CheckFinding::Kind::MissingGroup:
            return "missing-group";
        case CheckFinding::Kind::GroupLayout:
            return "group-layout";
        case CheckFinding::Kind::RepeatedGroup:
            return "repeated-group";
        case CheckFinding::Kind::UnusedGroup:
            return "unused-group";
    }
    return "";
}

// Picks the singular for exactly 1, so zero takes the plural: "1 row", but "0 rows".
std::string Count(std::size_t n, const char* one, const char* many) {
    return ShownNumber(static_cast<std::int64_t>(n)) + " " + (n == 1 ? one : many);
}

}  // namespace

// Status only gets worse: ExitNo is set just when it is still ExitOk, so a later catalog with mere
// findings cannot hide the ExitFailure of an earlier one. Text is written as the work goes on; the
// machine formats are collected over all operands and printed once, so that JSON stays a single
// array.
int RunCheck(const ParsedArguments& args, Output& out) {
    const RowFormat format = RowFormatOf(args.Value("format", "text"));
    // The machine formats: one record a finding, with the catalog it belongs to.
    FieldTable table{{{"Catalog", "catalog"},
                      {"File", "file"},
                      {"Line", "line", true},
                      {"Problem", "problem"},
                      {"Message", "message"},
                      {"Text", "text"}},
                     {}};
    int status = ExitOk;
    for (const std::string& path : args.Operands()) {
        CheckReport report;
        try {
            report = CheckCatalogFile(path);
        } catch (const FileError& e) {
            // The output of the catalogs before this one is pushed out first, so that it comes
            // ahead of the error message when both streams go to one place.
            out.Flush();
            // An error that carries no path is reported under the operand, with what() in place of
            // the detail. The loop then goes on with the next catalog.
            PrintError(e.Path().empty() ? path : e.Path(), e.Path().empty() ? e.what() : e.Detail());
            status = ExitFailure;
            continue;
        }
        const CatalogKind kind = KindOfFileName(path);
        const std::string groupFile = GroupFileName(path);
        std::string& buf = out.Buffer();
        for (const CheckFinding& f : report.findings) {
            const std::string& file = InGroupFile(f) ? groupFile : path;
            if (format == RowFormat::Text) {
                buf += file + ":" + std::to_string(f.line) + ": " + FindingMessage(f, kind) + "\n";
                out.Written();
            } else {
                // The six values must stand in the order of the table's columns. The line is
                // passed as digits because that column is marked as a number.
                table.rows.push_back({path, file, std::to_string(f.line), FindingKindName(f.kind),
                                      FindingMessage(f, kind), Utf8From1252(f.text)});
            }
        }
        // The places file beside it: unreadable lines, places of rows gone, scanned groups whose
        // rows lack places.
        const std::string placesFile = PlacesFileName(path);
        const PlacesRead places = ReadPlacesFile(placesFile);
        std::vector<std::pair<std::string, std::string>> placeFindings;  // kind, message
        if (!places.problem.empty()) placeFindings.emplace_back("places-file", places.problem);
        // Without a places file there is nothing to compare, and the second read of the catalog is
        // spared.
        if (places.state != PlacesRead::State::None) {
            const TextBatch lines = ReadLineFile(path);
            std::vector<std::string_view> rows;
            // These are views into lines, which therefore has to stay alive until CheckPlaces is
            // done with them.
            for (std::size_t i = 0; i < lines.Count(); ++i) rows.push_back(lines[i]);
            const PlacesCheck check = CheckPlaces(places.places, rows, kind);
            // Counts places and rows apart, since one row can have several places: three places on
            // two missing rows give "3 places of 2 rows". Taking front() relies on orphanRows
            // having an entry whenever orphanPlaces is above zero.
            if (check.orphanPlaces > 0)
                placeFindings.emplace_back("orphan-places",
                                           Count(check.orphanPlaces, "place", "places") + " of " +
                                               Count(check.orphanRows.size(), "row", "rows") +
                                               " the catalog does not hold (the first: \"" +
                                               TerminalSafeText(Utf8From1252(check.orphanRows.front())) + "\")");
            for (const PlacesCheck::GroupWithout& g : check.groupsWithout)
                placeFindings.emplace_back("group-without-places",
                                           "group " + Utf8From1252(g.group) + " was read from a folder, but " +
                                               Count(g.rows, "row", "rows") + " of it have no places");
        }
        for (const auto& [name, message] : placeFindings) {
            if (format == RowFormat::Text) {
                buf += placesFile + ": " + message + "\n";
                out.Written();
            } else {
                // Such a finding belongs to no line, but the column is written bare in JSON and
                // needs a number, so it gets 0.
                table.rows.push_back({path, placesFile, "0", name, message, ""});
            }
        }
        if (!placeFindings.empty() && status == ExitOk) status = ExitNo;
        if (format == RowFormat::Text) {
            buf += path + ": " + Count(report.rows, "row", "rows") + ", " + Count(report.groups, "group", "groups") +
                   (report.groupFile ? "" : " (no group file)") + ": " +
                   (report.findings.empty() ? std::string("no problems")
                                            : Count(report.findings.size(), "problem", "problems")) +
                   "\n";
            out.Written();
        }
        if (!report.findings.empty() && status == ExitOk) status = ExitNo;
    }
    if (format != RowFormat::Text) PrintTable(out, format, table);
    return status;
}

}  // namespace fylo::cli
