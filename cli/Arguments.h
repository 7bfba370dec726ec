// The command line of one subcommand: its options (flags and options with a value, given as
// "--name value" or "--name=value", anywhere among the arguments until "--") and its operands.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fylo::cli {

struct OptionSyntax {
    std::string name;  // without the leading "--"
    bool takesValue = false;
    std::vector<std::string> choices;  // the values allowed, or empty for any value
};

struct CommandSyntax {
    std::string name;
    std::vector<OptionSyntax> options;
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;  // SIZE_MAX for any number
};

// A command line that does not follow the command's rules; what() is the reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ParsedArguments {
public:
    const std::vector<std::string>& Operands() const { return operands_; }
    const std::string& Operand(std::size_t i) const { return operands_.at(i); }
    bool Has(const std::string& option) const { return given_.count(option) > 0; }
    // The option's value, or the fallback when it was not given.
    std::string Value(const std::string& option, const std::string& fallback = {}) const;
    bool Help() const { return help_; }

private:
    friend ParsedArguments ParseArguments(const CommandSyntax&, const std::vector<std::string>&);
    std::vector<std::string> operands_;
    std::set<std::string> given_;
    std::map<std::string, std::string> values_;
    bool help_ = false;
};

// Parses the arguments after the command name. "--help" (or "-h") before "--" asks for help and
// turns off every other check. Throws UsageError.
ParsedArguments ParseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args);

}  // namespace fylo::cli
