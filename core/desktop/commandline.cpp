// Reading the program's command line.
#include "core/desktop/commandline.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/files/fileio.h"

namespace fylo {

namespace {

// The options the toolkit takes out of the command line itself (its own and those of the X11
// platform), written with one dash or two; those of the first list take the next argument as
// their value unless given as -name=value.
constexpr std::string_view ToolkitOptionsWithValue[] = {
    "style",
    "stylesheet",
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "display",
    "name",
    "visual",
    "fontengine",
    "dialogs",
};
// These take no value, so in "-reverse x.fye" the second argument is still judged by itself and
// becomes the catalog.
constexpr std::string_view ToolkitFlags[] = {"reverse", "widgetcount", "nograb",       "dograb",
                                             "sync",    "testability", "qmljsdebugger"};

enum class ToolkitOption { None, Flag, WithValue, WithValueGiven };

// Strips one or two dashes, cuts the name at the first "=" and looks it up in both lists. "-style"
// gives WithValue, "--style=fusion" gives WithValueGiven. A lone "-" is too short and "--" leaves
// an empty name, so both give None.
ToolkitOption ToolkitOptionOf(const std::string& arg) {
    std::string_view name = arg;
    if (name.size() < 2 || name[0] != '-') return ToolkitOption::None;
    name.remove_prefix(name[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool valueGiven = equals != std::string_view::npos;
    if (valueGiven) name = name.substr(0, equals);
    for (const std::string_view option : ToolkitOptionsWithValue)
        if (name == option) return valueGiven ? ToolkitOption::WithValueGiven : ToolkitOption::WithValue;
    for (const std::string_view flag : ToolkitFlags)
        if (name == flag) return ToolkitOption::Flag;
    return ToolkitOption::None;
}

}  // namespace

// One pass from left to right: toolkit options are dropped, names are collected, and the first
// help or version request returns at once, so "-h -V" gives Help. Errors are only settled after
// the loop.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> names;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const ToolkitOption toolkit = options ? ToolkitOptionOf(arg) : ToolkitOption::None;
        // The next argument is skipped as the value unless it asks for help or the version, so
        // "-style --help" still prints the usage. A "--" in that place is taken as the value and
        // does not end the options.
        if (toolkit == ToolkitOption::WithValue) {
            // The value is the toolkit's too, whatever it looks like; a missing one is its to judge.
            if (i + 1 < args.size() && args[i + 1] != "--help" && args[i + 1] != "-h" && args[i + 1] != "--version" &&
                args[i + 1] != "-V")
                ++i;
        } else if (toolkit == ToolkitOption::Flag || toolkit == ToolkitOption::WithValueGiven) {
            continue;  // the toolkit's alone
        } else if (options && arg == "--") {
            // From here on each argument is a name, even one such as "-h" or "-style".
            options = false;
        } else if (options && (arg == "-h" || arg == "--help")) {
            // A fresh result drops any error or name gathered so far, so "-x --help" gives Help
            // and not an error.
            return CommandLine{CommandLine::Action::Help, {}, {}};
        } else if (options && (arg == "-V" || arg == "--version")) {
            return CommandLine{CommandLine::Action::Version, {}, {}};
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // Only the first unknown option is kept, and the loop goes on because a later help or
            // version request still has to win.
            if (line.error.empty()) line.error = "unknown option '" + arg + "'";
        } else {
            // A lone "-" also ends up here as a name, since the option test above needs more than
            // one character.
            names.push_back(arg);
        }
    }
    // An unknown option takes precedence over too many names. Three names with no other error give
    // "3 were named".
    if (line.error.empty() && names.size() > 1)
        line.error = "only one catalog can be opened, " + std::to_string(names.size()) + " were named";
    // On an error the catalog stays empty, even if one was named.
    if (!line.error.empty()) {
        line.action = CommandLine::Action::Error;
        return line;
    }
    if (!names.empty()) line.catalog = names.front();
    return line;
}

std::string UsageText() {
    return "Usage: fylo [CATALOG]\n"
           "Keeps catalogs of file names.\n"
           "\n"
           "  CATALOG        the catalog to open instead of the last one\n"
           "                 (*.fya: DOS names, *.fye: long names)\n"
           "  -h, --help     print this text and exit\n"
           "  -V, --version  print the version and exit\n";
}

std::string VersionText() { return std::string("fylo ") + ProgramVersion + "\n"; }

// The result is the exit status. Run and a written Help or Version both give 0, so the caller has
// to look at the action to know whether to go on.
int AnswerCommandLine(const CommandLine& line, int outFd, int errFd) {
    switch (line.action) {
        case CommandLine::Action::Run:
            return 0;
        case CommandLine::Action::Error:
            (void)WriteAll(errFd, "fylo: " + line.error + "\n" + UsageText());
            // The status is 2 whether or not the message could be written.
            return 2;
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
            break;
    }
    if (WriteAll(outFd, line.action == CommandLine::Action::Help ? UsageText() : VersionText())) return 0;
    // errno is saved before the message is built, because the calls that follow may overwrite it.
    const int error = errno;
    (void)WriteAll(errFd, std::string("fylo: cannot write to standard output: ") + std::strerror(error) + "\n");
    return 1;
}

}  // namespace fylo
