// Reading the program's command line.
#include "core/desktop/commandline.h"

namespace fylo {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> names;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-h" || arg == "--help")) {
            return CommandLine{CommandLine::Action::Help, {}, {}};
        } else if (options && (arg == "-V" || arg == "--version")) {
            return CommandLine{CommandLine::Action::Version, {}, {}};
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            if (line.error.empty()) line.error = "unknown option '" + arg + "'";
        } else {
            names.push_back(arg);
        }
    }
    if (line.error.empty() && names.size() > 1)
        line.error = "only one catalog can be opened, " + std::to_string(names.size()) + " were named";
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

}  // namespace fylo
