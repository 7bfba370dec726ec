// The command table, the help texts, and the one place where a command's errors become a
// message on standard error and an exit status.
#include "cli/Cli.h"

#include <cstdint>
#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "core/files/fileio.h"
#include "core/rows/translate.h"

#ifndef FYLO_VERSION
// A build that defines FYLO_VERSION itself takes precedence over this fallback. The definition has
// to be a quoted string, because Run() appends it to a std::string for --version; a bare 1.2 would
// not compile there.
#define FYLO_VERSION "unknown"
#endif

namespace fylo::cli {

namespace {

// A count a person reads, grouped as the user's locale groups digits (LC_ALL, LC_NUMERIC, LANG):
// "1,234", "1.234"; plain digits in the C locale. Rows, CSV and JSON never take it.
std::string LocaleNumber(std::int64_t n) {
    // Made on the first call and kept, so the environment is consulted once however many counts
    // are printed. The lambda is called on the spot, which lets a const object take its value from
    // either branch of the try.
    static const std::locale user = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            // A wrong LANG costs only the grouping: 1234567 then prints as plain digits. Without
            // this catch the exception would leave the first call that formats a number and end
            // the command over a matter of display.
            return std::locale::classic();  // a locale the system does not have
        }
    }();
    std::ostringstream out;
    // The locale is set on this one stream and the global locale stays as it was. Other streams
    // therefore do not start to group digits, which would corrupt numbers that programs read.
    out.imbue(user);
    out << n;
    return out.str();
}

// An option without a value: takesValue is false, so its choices stay empty and a command can only
// ask whether it was given.
OptionSyntax Flag(const char* name) { return {name, false, {}}; }
// An option that needs a value. Leaving out choices allows any text, as for --pattern of scan;
// with choices, the list here is the rule and the help text only describes it, so a new choice has
// to be added in both places.
OptionSyntax Value(const char* name, std::vector<std::string> choices = {}) { return {name, true, std::move(choices)}; }

// Shared by the commands that take --order, so they accept the same words. This constant and the
// next are copied into the table by MakeCommands(), so Commands() may first be called only once
// this file's static objects exist; a call made from main() onwards meets that.
const OptionSyntax OrderOption = Value("order", {"name", "group"});
const OptionSyntax FormatOption = Value("format", {"text", "csv", "json"});

// Builds the whole table that drives the program: Run() finds a command here, ParseArguments()
// gets its syntax, and the help comes from its texts. Each entry gives, in this order, the syntax,
// the synopsis, the one-line summary, the long help and the function to run. The synopsis has no
// final line break because CommandHelp() adds it, while the long help must end with one. A new
// command needs only an entry here and its Run function.
std::vector<Command> MakeCommands() {
    // The two numbers that close each syntax are the least and the most operands, the catalog
    // included. They are a range, not a list of forms: add has 2 to 4 because "CATALOG -" makes
    // two and "CATALOG NAME EXT GROUP" four, so three operands also lie within it although neither
    // form has three. The order of the entries is the order in which the general help shows them.
    return {
        {{"list", {OrderOption, FormatOption, Flag("places")}, 1, 1},
         "list CATALOG [--order name|group] [--format text|csv|json] [--places]",
         "show the rows of a catalog with their group descriptions",
         "Shows every row of CATALOG in the order the program lists them.\n"
         "\n"
         "  --order name|group   file-name order (the default) or group order\n"
         "  --format text        each row as the list shows it, then its group's description\n"
         "  --format csv         a header line, then name, extension, group, description (UTF-8)\n"
         "  --format json        an array of objects with name, ext, group and description\n"
         "  --places             where each row's files lie: in text a line a place below its\n"
         "                       row (a tab, the path, size in bytes, modified time); in CSV a\n"
         "                       line a place with Folder, File name, Size, Modified\n",
         RunList},
        {{"find",
          {Flag("group"), Value("match", {"at-or-after", "begins", "substring", "wildcard", "regex"}),
           Flag("ignore-case"), OrderOption, FormatOption, Flag("places")},
          2,
          2},
         "find CATALOG TEXT [--group] [--match at-or-after|begins|substring|wildcard|regex]\n"
         "                   [--ignore-case] [--order name|group] [--format text|csv|json]\n"
         "                   [--places]",
         "show the rows that match a text",
         "Shows every row of CATALOG that matches TEXT, in list order; the exit status is 1\n"
         "when none does.\n"
         "\n"
         "  --match begins       the name begins with TEXT (the default)\n"
         "  --match at-or-after  the name sorts at or after TEXT: the first such row is the one\n"
         "                       Find file selects in file-name order\n"
         "  --match substring    TEXT occurs anywhere in the row as the list shows it\n"
         "  --match wildcard     TEXT is a pattern over name.ext: * any run, ? one character\n"
         "  --match regex        TEXT is a regular expression searched in the row as shown\n"
         "  --group              begins and at-or-after look at the group instead of the name;\n"
         "                       TEXT is then upper-cased and cut to three characters\n"
         "  --ignore-case        begins and at-or-after ignore letter case in a long-name\n"
         "                       catalog (a DOS-name catalog always does; substring, wildcard\n"
         "                       and regex always do, as the filter of the program)\n"
         "  --order, --format    as for list\n",
         RunFind},
        {{"add", {}, 2, 4},
         "add CATALOG NAME EXT GROUP | add CATALOG -",
         "add an entry",
         "Adds the entry with the rules of the Add dialog: leading blanks dropped, the name and\n"
         "extension cut to the widths of the catalog's kind (and upper-cased in a DOS-name\n"
         "catalog), the group upper-cased and cut to three characters. An empty name or group,\n"
         "or an entry that is already there (letter case ignored), is refused with exit status 1.\n"
         "EXT may be \"\". A CATALOG that does not exist yet is created.\n"
         "\n"
         "With - in place of the entry, the entries are read from standard input, one a line:\n"
         "name, extension and group separated by tabs. They are added in one save, and only\n"
         "when none is refused (each refusal is reported with its line).\n",
         RunAdd},
        {{"delete", {}, 2, 4},
         "delete CATALOG NAME EXT GROUP | delete CATALOG -",
         "delete an entry",
         "Deletes the entry, given as add takes it (letter case ignored when only one entry\n"
         "fits). Exit status 1 when the catalog has no such entry. With -, the entries are read\n"
         "from standard input as add reads them, and deleted in one save when all are found.\n",
         RunDelete},
        {{"groups", {FormatOption}, 1, 4},
         "groups CATALOG [add ID DESCR | change ID DESCR | delete ID]\n"
         "                   [--format text|csv|json]",
         "show or edit the group table",
         "Without an action, shows the group table, one group a line (--format csv: a header\n"
         "line, then identifier and description; --format json: objects with group and\n"
         "description). The actions edit it:\n"
         "\n"
         "  add ID DESCR     adds a group; ID is a letter and two digits (A12), not yet in the table\n"
         "  change ID DESCR  gives the group a new description\n"
         "  delete ID        takes the group out of the table; rows keep their group\n",
         RunGroups},
        {{"scan",
          {Value("group"), Value("description"), Flag("no-subfolders"), Flag("hidden"), Flag("follow-links"),
           Value("pattern"), Flag("update")},
          1,
          2},
         "scan CATALOG FOLDER --group ID [--description TEXT] [--no-subfolders] [--hidden]\n"
         "                   [--follow-links] [--pattern P]\n"
         "scan CATALOG [FOLDER] --group ID --update",
         "add every file of a folder tree to a group",
         "Reads FOLDER as the Add folder command does and adds a row for every file that the\n"
         "catalog does not hold yet, in the group ID; a group that the table lacks is added\n"
         "with the description TEXT (the folder's name when not given). A CATALOG that does not\n"
         "exist yet is created. Progress shows on standard error when it is a terminal, and\n"
         "the summary on standard output. Folders that could not be read are named on\n"
         "standard error, with exit status 1 (what was read is added all the same).\n"
         "\n"
         "  --no-subfolders   only the files of FOLDER itself\n"
         "  --hidden          include files and folders whose name begins with a dot\n"
         "  --follow-links    follow symbolic links (each folder is read once)\n"
         "  --pattern P       only names that match one of the patterns: \"*.mp3;*.flac\"\n"
         "  --update          read the group's folder again (FOLDER, else the one it was read\n"
         "                    from) and replace the group's rows and places by what it holds\n"
         "                    now; the summary counts the files new, gone, changed, unchanged\n"
         "\n"
         "Every file read is recorded where it lies (folder, name, size, time) in the places\n"
         "file beside the catalog (CATALOG.fylo-places); a file whose row the catalog holds\n"
         "already is one more place of that row.\n",
         RunScan},
        {{"convert", {Flag("yes")}, 2, 2},
         "convert SOURCE TARGET [--yes]",
         "save a catalog under another name, converting it to the kind of that name",
         "Saves SOURCE as TARGET, as Save as does: a TARGET ending in .fye is a long-name catalog,\n"
         "any other a DOS-name catalog, and the rows are converted when the kind changes (long\n"
         "names cut to 8 characters and upper-cased). The group table is written beside TARGET.\n"
         "Without --yes, a conversion that would shorten names or merge rows is refused (the\n"
         "message says how many), and so is a TARGET that exists already.\n",
         RunConvert},
        {{"export", {OrderOption, Flag("raw-cells"), Flag("byte-order-mark"), Flag("one-line-per-row")}, 2, 2},
         "export CATALOG OUT.csv|OUT.html [--order name|group] [--raw-cells] [--byte-order-mark]\n"
         "                   [--one-line-per-row]",
         "write the rows as a CSV file or an HTML page",
         "Writes the rows of CATALOG as the Export command does: OUT.csv as CSV (UTF-8, a header\n"
         "line, then name, extension, group, description), OUT.html or OUT.htm as one web page.\n"
         "The catalog itself is not changed, and no catalog or group file is written over. A\n"
         "catalog with places has a line a place, with the columns Folder, File name, Size and\n"
         "Modified after the four.\n"
         "\n"
         "  --raw-cells        CSV cells that begin with = + - or @ as they are; by default they\n"
         "                     get an apostrophe in front, so a spreadsheet does not run them\n"
         "  --byte-order-mark  begin the CSV file with the UTF-8 byte-order mark, which some\n"
         "                     spreadsheets need to read accents right\n"
         "  --one-line-per-row one line a row, without the places\n",
         RunExport},
        {{"check", {FormatOption}, 1, SIZE_MAX},
         "check CATALOG... [--format text|csv|json]",
         "look for problems in catalogs",
         "Reads each CATALOG and its group table and reports rows that do not fit the layout of\n"
         "the catalog's kind, rows that differ only in letter case (or not at all), groups that\n"
         "rows use but the group table lacks, and groups that no row uses. Exit status 1 when\n"
         "anything was found, 2 when a catalog could not be read.\n"
         "\n"
         "  --format text   a line for each problem, FILE:LINE: what, and a summary per catalog\n"
         "  --format csv    a header line, then catalog, file, line, problem, message, text\n"
         "  --format json   an array of objects with those members (line a number)\n",
         RunCheck},
        {{"tree", {Value("depth"), Flag("bytes")}, 1, 2},
         "tree CATALOG [GROUP[/FOLDER]] [--depth N] [--bytes]",
         "show each folder's files and size, like du",
         "Shows the folders of the disks read into CATALOG (by Add folder or scan) with the\n"
         "number of files and the bytes of each, everything below it counted, a folder after\n"
         "the folders below it, as du does: SIZE, FILES and GROUP/FOLDER separated by tabs.\n"
         "Without GROUP every group read from a disk; with GROUP or GROUP/FOLDER only that.\n"
         "Exit status 1 when the catalog records no such group or folder.\n"
         "\n"
         "  --depth N   no lines for folders more than N levels below the start (the sizes\n"
         "              still count everything)\n"
         "  --bytes     exact bytes instead of sizes such as 1.5 MiB\n",
         RunTree},
        {{"duplicates",
          {Value("rule", {"name-size", "name-size-time", "name"}), Value("groups"), Flag("bytes"), FormatOption},
          1,
          1},
         "duplicates CATALOG [--rule name-size|name-size-time|name] [--groups ID,ID...]\n"
         "                   [--bytes] [--format text|csv|json]",
         "show the files held more than once",
         "Shows the sets of files that CATALOG records more than once (on one disk or on\n"
         "several), the set that takes the most space first, with the bytes all copies but\n"
         "one take (the largest copy counted as the one kept). Exit status 1 when there are none.\n"
         "\n"
         "  --rule name-size       the same name and size make a copy (the default)\n"
         "  --rule name-size-time  the same name, size and modification time\n"
         "  --rule name            the same name, whatever the size\n"
         "  --groups ID,ID...      look in these groups only\n"
         "  --bytes                exact bytes instead of sizes such as 1.5 MiB\n"
         "  --format text          per set its spare bytes, copies and name, then each copy's\n"
         "                         size and GROUP/FOLDER on a line of its own\n"
         "  --format csv           a header line, then one line per copy (UTF-8)\n"
         "  --format json          an array of sets, each with its copies\n",
         RunDuplicates},
    };
}

// Puts the general help together from fixed text and one line per table entry, so a command added
// to the table appears here without further work. The exit statuses at the end are promises to
// scripts and have to agree with what the commands return.
std::string Overview() {
    std::string text =
        "Usage: fylo-cli COMMAND [OPTIONS] ARGUMENTS\n"
        "       fylo-cli COMMAND --help\n"
        "       fylo-cli --version\n\n"
        "The catalogs of Fylo from the shell: .fya files are DOS-name catalogs, .fye files\n"
        "long-name catalogs; the group table of NAME.fya is NAME.fyg.\n\nCommands:\n";
    for (const Command& c : Commands()) {
        std::string name = "  " + c.syntax.name;
        // Pads the name to a column of 14, indent included: "  list" has 6 characters and gets 8
        // blanks, "  duplicates" has 12 and gets 2. resize() also cuts, so a command name of 12
        // letters would touch its summary and a longer one would lose its end.
        name.resize(14, ' ');
        text += name + c.summary + "\n";
    }
    text +=
        "\nExit status: 0 done; 1 nothing found, an input refused, a check found problems, or\n"
        "a scan could not read every folder; 2 a wrong command line or a file that could not\n"
        "be read or written.\n";
    return text;
}

// The synopsis follows "Usage: fylo-cli " directly, so its first line must start with the
// command's name. Any further lines in it bring their own indent.
std::string CommandHelp(const Command& c) { return "Usage: fylo-cli " + c.synopsis + "\n\n" + c.help; }

// Reports a wrong command line and gives the status to return. The subject is the command's name,
// or empty when no valid command is known; it also chooses the hint, "fylo-cli find --help" for
// find and "fylo-cli --help" for an empty one. Both parts go to standard error, so output piped
// elsewhere stays free of them.
int Usage(const std::string& subject, const std::string& reason) {
    PrintError(subject, reason);
    PrintToStderr("Try 'fylo-cli " + (subject.empty() ? std::string("--help") : subject + " --help") + "'.\n");
    return ExitFailure;
}

// Chooses what to do from the first argument and returns the exit status. Wrong usage is dealt
// with here, where the command's name is known for the hint; other exceptions pass through to
// RunReporting().
int Run(int argc, char** argv, Output& out) {
    // Drops the program's name. The test of argc covers a start with no arguments at all, not even
    // that name: the range is then empty, where argv + 1 would lie beyond its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (args.empty()) return Usage("", "no command given");
    const std::string& name = args[0];
    // These words are compared before the table is searched, so a command called "help" could
    // never be reached. Whatever follows them is ignored: "help find" shows the general help, not
    // that of find.
    if (name == "--help" || name == "-h" || name == "help") {
        out.Write(Overview());
        return ExitOk;
    }
    if (name == "--version" || name == "-V") {
        // ProgramName is turned into a std::string first so that the + signs join text.
        out.Write(std::string(ProgramName) + " " + FYLO_VERSION + "\n");
        return ExitOk;
    }
    for (const Command& c : Commands()) {
        // The name must match exactly, letter case included. Every path below this line returns,
        // so the loop handles one entry at most.
        if (c.syntax.name != name) continue;
        // Declared ahead of the try because the help test and the command's run below still need
        // it.
        ParsedArguments parsed;
        try {
            // Only what follows the command's name is handed over, as ParseArguments() expects;
            // with the name left in, it would count as the first operand.
            parsed = ParseArguments(c.syntax, std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const UsageError& e) {
            return Usage(name, e.what());
        }
        // Asked before the command runs, and it has to be: --help turns off the other checks, so
        // the operands the command relies on may be missing.
        if (parsed.Help()) {
            out.Write(CommandHelp(c));
            return ExitOk;
        }
        // A command can throw UsageError too, for rules that its table entry cannot express, and
        // the user gets the same hint as for a parse error. If it went on to RunReporting(), it
        // would be caught there as a plain std::exception and the hint would be lost.
        try {
            return c.run(parsed, out);
        } catch (const UsageError& e) {
            return Usage(name, e.what());
        }
    }
    // Reached only when no entry matched. The subject stays empty so that the hint names the
    // general help, since asking an unknown command for its own help would fail in the same way.
    return Usage("", "unknown command \"" + name + "\"");
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

namespace {

// Runs the command and turns whatever std::exception it throws into a message and a status. The
// handlers are tried from top to bottom, so the general std::exception has to stay last; placed
// earlier, it would take std::bad_alloc, which derives from it.
int RunReporting(int argc, char** argv) {
    Output out(1);
    try {
        const int status = Run(argc, argv, out);
        // Done inside the try and before the status is returned, so an error thrown while the last
        // output is written is reported and replaces a status that would have claimed success.
        out.Flush();
        return status;
    } catch (const CliError& e) {
        PrintError(e.Subject(), e.what());
        // This error brings its own status, the one handler here that does not fix it at
        // ExitFailure. The choice matters beyond the exit code, since RunCli() removes new files
        // only for ExitFailure.
        return e.Status();
    } catch (const FileError& e) {
        // With a path, the path becomes the subject and only the detail follows; without one, the
        // full text of the error stands alone.
        if (e.Path().empty())
            PrintError("", e.what());
        else
            PrintError(e.Path(), e.Detail());
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        PrintError("", "out of memory");
        return ExitFailure;
    } catch (const std::exception& e) {
        PrintError("", e.what());
        return ExitFailure;
    }
}

}  // namespace

int RunCli(int argc, char** argv) {
    // Installed before the command starts, so that counts formatted through this hook follow the
    // user's locale from the first message on.
    SetNumberFormat(LocaleNumber);
    // Errors derived from std::exception have become a status by the time this returns, so the
    // clean-up below is reached after them too, and the Output object is already gone. Only
    // ExitFailure triggers it: a scan that could not read some folders ends with status 1 yet
    // keeps what it read, and removing files on every status but 0 would throw away a catalog it
    // had just created.
    const int status = RunReporting(argc, argv);
    // A command that failed leaves no file it made behind.
    if (status == ExitFailure) RemoveNewFiles();
    return status;
}

}  // namespace fylo::cli
