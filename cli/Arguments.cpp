// Option parsing in the usual long-option style.
#include "cli/Arguments.h"

#include <algorithm>

namespace fylo::cli {

// Checks the arguments of one subcommand against its CommandSyntax and sorts them into operands,
// given option names and option values. ParseArguments fills the result as a friend of
// ParsedArguments and throws UsageError at the first broken rule, so a caller gets a complete
// result or none. Value reads that result afterwards, and a flag, which has no stored value,
// yields the fallback.
std::string ParsedArguments::Value(const std::string& option, const std::string& fallback) const {
    const auto it = values_.find(option);
    return it == values_.end() ? fallback : it->second;
}

namespace {

std::string Choices(const OptionSyntax& option) {
    std::string list;
    for (const std::string& c : option.choices) list += (list.empty() ? "" : ", ") + c;
    return list;
}

}  // namespace

ParsedArguments ParseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args) {
    ParsedArguments parsed;
    // A pass of its own, so that help wins even over an error earlier on the line, as in "--bogus
    // --help". The result then has no operands or options, so callers test Help() before they read
    // them.
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            parsed.help_ = true;
            return parsed;
        }
    }
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and the empty string are operands too, which lets add take "" as EXT.
        if (optionsEnd || a.size() < 2 || a[0] != '-') {
            parsed.operands_.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        if (a[1] != '-') throw UsageError("unknown option \"" + a + "\"");
        const std::size_t eq = a.find('=');
        // In "--order=group" eq is 7, so the name is the 5 characters from index 2.
        const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const auto known = std::find_if(syntax.options.begin(), syntax.options.end(),
                                        [&](const OptionSyntax& o) { return o.name == name; });
        if (known == syntax.options.end()) throw UsageError("unknown option \"--" + name + "\"");
        const OptionSyntax& option = *known;
        if (parsed.given_.count(name) > 0) throw UsageError("option --" + name + " given twice");
        parsed.given_.insert(name);
        if (!option.takesValue) {
            if (eq != std::string::npos) throw UsageError("option --" + name + " takes no value");
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else {
            if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
            // Taken as the value even when it begins with a dash.
            value = args[++i];
        }
        if (!option.choices.empty() &&
            std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
            throw UsageError("option --" + name + " is one of " + Choices(option) + ", not \"" + value + "\"");
        parsed.values_[name] = value;
    }
    const std::size_t n = parsed.operands_.size();
    if (n < syntax.minOperands) throw UsageError("too few arguments");
    if (n > syntax.maxOperands) throw UsageError("too many arguments");
    return parsed;
}

}  // namespace fylo::cli
