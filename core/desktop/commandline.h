// The program's command line: a catalog to open instead of the last one, or a request for the
// usage text or the version, which are answered before any window exists.
#pragma once

#include <string>
#include <vector>

namespace fylo {

inline constexpr const char* ProgramVersion = "1.9";

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string catalog;  // Run: the catalog named; empty for the one open when the program last ended
    std::string error;    // Error: what is wrong, as the user reads it
};

// The arguments after the program's name. "-h"/"--help" and "-V"/"--version" win wherever they
// stand (before a "--"), so they are answered even beside options meant for the toolkit; any
// other argument beginning with "-" is an unknown option; "--" ends the options; one catalog at most.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace fylo
