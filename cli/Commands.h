// The subcommands of fylo-cli: what each accepts, its help text, and the function that runs it.
#pragma once

#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Output.h"

namespace fylo::cli {

struct Command {
    CommandSyntax syntax;
    std::string synopsis;  // the usage line after the program name
    std::string summary;   // one line for the overview
    std::string help;      // what the arguments and options do
    int (*run)(const ParsedArguments& args, Output& out);
};

// Every command, in the order the overview lists them.
const std::vector<Command>& Commands();

int RunList(const ParsedArguments& args, Output& out);
int RunFind(const ParsedArguments& args, Output& out);
int RunAdd(const ParsedArguments& args, Output& out);
int RunDelete(const ParsedArguments& args, Output& out);
int RunGroups(const ParsedArguments& args, Output& out);
int RunScan(const ParsedArguments& args, Output& out);
int RunConvert(const ParsedArguments& args, Output& out);
int RunExport(const ParsedArguments& args, Output& out);
int RunCheck(const ParsedArguments& args, Output& out);
int RunTree(const ParsedArguments& args, Output& out);
int RunDuplicates(const ParsedArguments& args, Output& out);

// An argument that goes into a catalog or is compared with its rows, as 1252 text. Throws
// UsageError (naming what the argument is) when the catalog cannot hold it: a character that
// 1252 lacks, text that is not UTF-8, or a control character.
std::string CatalogText(const std::string& argument, const std::string& what);

}  // namespace fylo::cli
