// The commands that read the places of a catalog: tree (each folder's files and bytes, like du)
// and duplicates (the files held more than once, as the Duplicates window lists them).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "cli/TerminalText.h"
#include "core/catalog/duplicates.h"
#include "core/catalog/foldertree.h"
#include "core/catalog/placesource.h"
#include "core/catalog/sizetext.h"
#include "core/rows/codepage.h"
#include "core/rows/text.h"

namespace fylo::cli {

namespace {

std::string SizeOf(std::uint64_t bytes, bool exact) { return exact ? std::to_string(bytes) : ReadableSize(bytes); }

// A group's identifier and a folder's path (the platform's bytes) as one text for the terminal.
std::string PathText(const std::string& group, std::string_view folder, bool toTerminal) {
    // The slash comes only with a folder, so a group's root is its bare identifier here;
    // RunDuplicates adds the slash for such a copy itself.
    std::string text = DisplayText(group);
    if (!folder.empty()) text += "/" + (toTerminal ? TerminalSafeText(folder) : std::string(folder));
    return text;
}

// A text of the places (UTF-8, or bytes that are not) inside a JSON string: what is not UTF-8
// becomes U+FFFD.
void AppendJsonName(std::string& out, std::string_view bytes) {
    const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : TerminalSafeText(Utf8From1252(bytes));
    for (const char c : text) {
        // The comparison needs the unsigned value: where char is signed, the bytes of a multi-byte
        // UTF-8 character are negative and would count as below 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
}

// Without --depth the limit is SIZE_MAX, which the depth test in RunTree never reaches, so no line
// is left out.
std::size_t DepthOf(const ParsedArguments& args) {
    if (!args.Has("depth")) return SIZE_MAX;
    const std::string text = args.Value("depth");
    std::size_t depth = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), depth);
    // from_chars stops at the first character that is no digit and reports success, so "3x" would
    // pass as 3 without the test of end. Empty text, a minus sign and a number too large for
    // size_t come back as errors.
    if (error != std::errc() || end != text.data() + text.size()) throw UsageError("--depth takes a number: " + text);
    return depth;
}

}  // namespace

// Reads the options before it opens the catalog, so a bad --depth ends the command first. The
// folder tree is built from all places even when one folder is asked for; the operand only chooses
// where the walk starts.
int RunTree(const ParsedArguments& args, Output& out) {
    const bool exact = args.Has("bytes");
    const std::size_t depth = DepthOf(args);
    CatalogSession session(args.Operand(0), false);
    const PlaceSetSource places(session.Doc().Places());
    const FolderTree tree = FolderTree::Build(places);

    // Where to start: every group, or one group's root or folder.
    std::vector<std::uint32_t> starts;
    if (args.Operands().size() > 1) {
        const std::string& where = args.Operand(1);
        // "A12/docs/x" splits at its first slash into group A12 and folder docs/x. "A12" and
        // "A12/" both leave the folder empty.
        const auto slash = where.find('/');
        const std::string id = CatalogText(where.substr(0, slash), "the group");
        int group = tree.FindGroup(id);
        // The identifier as typed wins; the upper-case form is tried only when that finds no
        // group.
        if (group < 0) group = tree.FindGroup(UpperText(id));
        if (group < 0) throw CliError(ExitNo, args.Operand(0), "no places of group " + where.substr(0, slash));
        const std::string folder = slash == std::string::npos ? std::string() : where.substr(slash + 1);
        const auto node = tree.FindFolder(static_cast<std::uint32_t>(group), folder);
        if (node == FolderNode::None) throw CliError(ExitNo, args.Operand(0), "no folder " + where);
        starts.push_back(node);
    } else {
        for (const FolderGroup& group : tree.Groups()) starts.push_back(group.root);
        if (starts.empty()) throw CliError(ExitNo, args.Operand(0), "the catalog records no places");
    }

    // Like du: a folder after the folders below it, each line its size (with everything below),
    // its files (the same) and its path; --depth leaves out the lines deeper than it below the start.
    const bool terminal = out.ToTerminal();
    for (const std::uint32_t start : starts) {
        const std::uint32_t base = tree.Node(start).depth;
        struct Step {
            std::uint32_t node;
            bool childrenDone;
        };
        // Each folder is met twice on this explicit stack: first to push its children, then, once
        // they are popped, to print its own line. Deep nesting therefore costs heap memory, not
        // call stack.
        std::vector<Step> stack{{start, false}};
        while (!stack.empty()) {
            Step& step = stack.back();
            const FolderNode& node = tree.Node(step.node);
            if (!step.childrenDone) {
                // Set before the children are pushed: push_back may move the stack's elements and
                // leave step dangling. node stays usable, as it belongs to the tree.
                step.childrenDone = true;
                // Depth counts from the start folder: --depth 0 prints only that folder, --depth 1
                // also its direct children (0 < 1 pushes them, 1 < 1 stops there). Children go on
                // in reverse, so the first one is on top and printed first.
                if (node.depth - base < depth)
                    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
                        stack.push_back({*child, false});
                continue;
            }
            std::string& buffer = out.Buffer();
            buffer += SizeOf(node.below.bytes, exact);
            buffer += '\t';
            buffer += std::to_string(node.below.files);
            buffer += '\t';
            buffer += PathText(tree.Groups()[node.group].id, node.path, terminal);
            buffer += '\n';
            out.Written();
            stack.pop_back();
        }
    }
    return ExitOk;
}

// The report is made once and then written in one of three forms; the exit status depends only on
// whether it holds a set, whatever the form.
int RunDuplicates(const ParsedArguments& args, Output& out) {
    DuplicateRule rule = DuplicateRule::NameAndSize;
    if (args.Has("rule") && !ParseDuplicateRule(args.Value("rule"), rule))
        throw UsageError("unknown rule: " + args.Value("rule"));
    std::vector<std::string> groups;
    const std::string list = args.Value("groups");
    // Empty items are skipped: "a1,,B02" gives A1 and B02. After the last item from lies past the
    // end of the list, which ends the loop.
    for (std::size_t from = 0; from < list.size();) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        if (comma > from) groups.push_back(UpperText(CatalogText(list.substr(from, comma - from), "a group")));
        from = comma + 1;
    }
    const bool exact = args.Has("bytes");
    const std::string format = args.Value("format", "text");

    CatalogSession session(args.Operand(0), false);
    const PlaceSetSource places(session.Doc().Places());
    const DuplicateReport report = MakeDuplicateReport(FindDuplicates(places, rule, groups), places, rule);

    if (format == "csv") {
        out.Write(DuplicatesCsv(report));
    } else if (format == "json") {
        std::string& buffer = out.Buffer();
        buffer += '[';
        for (std::size_t s = 0; s < report.sets.size(); ++s) {
            const DuplicateGroup& set = report.sets[s];
            // The comma goes in front of every set but the first, so none trails after the last;
            // the copies below do the same.
            buffer += s ? ",\n{\"name\":\"" : "\n{\"name\":\"";
            AppendJsonName(buffer, set.copies[0].name);
            buffer += "\",\"spare\":" + std::to_string(set.spareBytes) + ",\"copies\":[";
            for (std::size_t c = 0; c < set.copies.size(); ++c) {
                const DuplicateCopy& copy = set.copies[c];
                buffer += c ? ",{\"group\":\"" : "{\"group\":\"";
                AppendJsonText(buffer, copy.group);
                buffer += "\",\"folder\":\"";
                AppendJsonName(buffer, copy.folder);
                buffer += "\",\"size\":" + std::to_string(copy.size) + ",\"modified\":\"" +
                          PlaceTimeText(copy.modified) + "\"}";
            }
            buffer += "]}";
            // Called after each set, so a long report leaves in pieces. The reference buffer stays
            // good, since a flush empties the same string.
            out.Written();
        }
        // Without sets the output is still a valid array, "[]".
        buffer += report.sets.empty() ? "]\n" : "\n]\n";
    } else {
        const bool terminal = out.ToTerminal();
        for (const DuplicateGroup& set : report.sets) {
            std::string& buffer = out.Buffer();
            // Only a terminal gets the altered name; a file or pipe receives the bytes as
            // recorded.
            const std::string name = terminal ? TerminalSafeText(set.copies[0].name) : set.copies[0].name;
            buffer += SizeOf(set.spareBytes, exact) + " spare\t" + std::to_string(set.copies.size()) + " copies\t" +
                      name + "\n";
            for (const DuplicateCopy& copy : set.copies) {
                buffer += "\t" + SizeOf(copy.size, exact) + "\t" + PathText(copy.group, copy.folder, terminal);
                buffer += copy.folder.empty() ? "/\n" : "\n";
            }
            out.Written();
        }
        if (!report.sets.empty())
            out.Write(std::to_string(report.sets.size()) + " sets, " + std::to_string(report.Copies()) +
                      " copies; all copies but one take " + SizeOf(report.SpareBytes(), exact) + "\n");
    }
    // An empty report gives status 1, also after the CSV or JSON for it was written.
    return report.sets.empty() ? ExitNo : ExitOk;
}

}  // namespace fylo::cli
