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
// stand (before a "--"); the toolkit's own options (-style fusion, -platform=offscreen, --reverse,
// ...) are passed over with their values, so that the line can be judged before the toolkit
// starts and needs a display; any other argument beginning with "-" is an unknown option; "--"
// ends the options; one catalog at most.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

// Answers a line that needs no window: Help and Version on outFd (status 0), Error with the
// reason and the usage text on errFd (status 2). A text that cannot be written (a full disk, a
// closed pipe) is reported on errFd and gives status 1. Run is not answered here: 0.
int AnswerCommandLine(const CommandLine& line, int outFd, int errFd);

}  // namespace fylo
