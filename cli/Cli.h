// The fylo-cli program: the command line read, the command run, its errors reported.
#pragma once

namespace fylo::cli {

// Runs fylo-cli with the program's arguments and returns its exit status.
int RunCli(int argc, char** argv);

}  // namespace fylo::cli
