// Entry point of fylo-cli, the catalogs from the shell.
#include "cli/Cli.h"

int main(int argc, char** argv) { return fylo::cli::RunCli(argc, argv); }
