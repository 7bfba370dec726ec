// The commands that change a catalog: add, delete, groups with an action, and convert. Each
// runs the program's own command over the document, with the arguments where the dialogs
// would have the user's input, and writes both files with the program's save. add and delete
// take their entries from standard input too, all in one save.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/RowPrinter.h"
#include "cli/Session.h"
#include "cli/TerminalText.h"
#include "core/catalog/catalogcheck.h"
#include "core/catalog/layout.h"
#include "core/commands/entries.h"
#include "core/commands/filecommands.h"
#include "core/commands/groups.h"
#include "core/files/fileio.h"
#include "core/rows/codepage.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo::cli {

namespace {

// The Add and Delete dialogs, filled from the arguments. A dialog shown again after a refused
// input is cancelled: the refusal is the command's answer.
class ArgumentEntryHost : public EntryHost {
public:
    explicit ArgumentEntryHost(EntryFields given) : given_(std::move(given)) {}

    bool ShowEntryDialog(CatalogKind, EntryMode, EntryFields& fields) override {
        if (shown_++ > 0) return false;
        fields.name = given_.name;
        fields.ext = given_.ext;
        fields.group = given_.group;
        return true;
    }
    bool ShowDeleteDialog(CatalogKind, const DeleteFields&) override { return true; }
    Answer ShowMessage(MsgKind, const std::string& text, MsgButtons) override {
        messages.push_back(WithoutProgramTag(text));
        return Answer::Ok;
    }
    void RefreshCommandStates() override {}

    std::vector<std::string> messages;

private:
    EntryFields given_;
    int shown_ = 0;
};

// One entry as the dialog of the catalog's kind would hold it: the DOS-name fields turn letters
// to upper case as they are typed. where names the entry in a message ("" for the arguments).
EntryFields EntryFieldsOf(const std::string& name, const std::string& ext, const std::string& group, CatalogKind kind,
                          const std::string& where) {
    EntryFields fields;
    fields.name = CatalogText(name, where + "the name");
    fields.ext = CatalogText(ext, where + "the extension");
    fields.group = CatalogText(group, where + "the group");
    if (kind == ckDos) {
        fields.name = UpperText1252(fields.name);
        fields.ext = UpperText1252(fields.ext);
    }
    return fields;
}

// An entry to add or delete, and where it came from ("" for the arguments, "line N: " for a line
// of standard input).
struct GivenEntry {
    EntryFields fields;
    std::string where;
};

std::string ReadStandardInput() {
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(0, buf, sizeof buf);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CliError(ExitFailure, "standard input", std::strerror(errno));
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
}

// The entries of the command line: NAME EXT GROUP, or "-" for lines of standard input, each
// holding the three separated by tabs (a line end of CR LF too; empty lines are passed over).
std::vector<GivenEntry> GivenEntries(const ParsedArguments& args, CatalogKind kind) {
    const std::vector<std::string>& ops = args.Operands();
    if (ops.size() == 4) return {{EntryFieldsOf(ops[1], ops[2], ops[3], kind, ""), ""}};
    if (ops.size() != 2 || ops[1] != "-")
        throw UsageError("give NAME EXT GROUP, or - to read them from standard input");
    std::vector<GivenEntry> entries;
    const std::string text = ReadStandardInput();
    std::size_t from = 0;
    for (std::size_t number = 1; from < text.size(); ++number) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::size_t tab1 = line.find('\t'), tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos)
            throw UsageError("standard input, " + where + "give name, extension and group separated by two tabs");
        entries.push_back({EntryFieldsOf(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                                         line.substr(tab2 + 1), kind, "standard input, " + where),
                           where});
    }
    return entries;
}

// Every entry or none: the refusals are reported (each with its line) and nothing is saved.
int SaveUnlessRefused(CatalogSession& session, const std::vector<std::string>& refusals, std::size_t given,
                      const char* done) {
    if (refusals.empty()) {
        if (given > 0) session.Save();
        return ExitOk;
    }
    if (given == 1) throw CliError(ExitNo, session.Path(), refusals.front());
    for (const std::string& refusal : refusals) PrintError(session.Path(), refusal);
    throw CliError(ExitNo, session.Path(),
                   std::string("no entry was ") + done + " (" + std::to_string(refusals.size()) + " of " +
                       std::to_string(given) + " refused)");
}

// Deletes the entry, or says why not: the row itself, or the one row that equals it apart from
// letter case.
std::string DeleteOne(CatalogSession& session, const EntryFields& fields) {
    if (TrimLeftText(fields.name).empty() || TrimLeftText(fields.group).empty()) return EmptyFieldsMessage;
    const std::string row = EntryRow(session.Layout(), fields);
    const SortedTextList& rows = session.Doc().Rows();
    const std::size_t lo = rows.LowerBound(row), hi = rows.UpperBound(row);
    std::size_t at = hi;
    for (std::size_t i = lo; i < hi && at == hi; ++i)
        if (rows[i] == row) at = i;
    if (at == hi && hi - lo == 1) at = lo;
    if (at == hi)
        return (lo == hi ? "no entry \"" : "several entries differ from this one only in letter case: \"") +
               DisplayText(row) + "\"";
    ArgumentEntryHost host(fields);
    EntryCommands entries(session.Doc(), host);
    session.Doc().Select(static_cast<int>(at));
    if (!entries.DeleteEntry(session.Kind()))
        return host.messages.empty() ? "the entry was not deleted" : MessageLine(host.messages.front());
    return {};
}

}  // namespace

int RunAdd(const ParsedArguments& args, Output&) {
    CatalogSession session(args.Operand(0), false, CatalogSession::Open::CatalogOrNew, true);
    const std::vector<GivenEntry> given = GivenEntries(args, session.Kind());
    std::vector<std::string> refusals;
    for (const GivenEntry& entry : given) {
        ArgumentEntryHost host(entry.fields);
        EntryCommands entries(session.Doc(), host);
        if (!entries.AddEntry(session.Kind()))
            refusals.push_back(
                entry.where + (host.messages.empty() ? "the entry was not added" : MessageLine(host.messages.front())));
    }
    return SaveUnlessRefused(session, refusals, given.size(), "added");
}

int RunDelete(const ParsedArguments& args, Output&) {
    CatalogSession session(args.Operand(0), false, CatalogSession::Open::Catalog, true);
    const std::vector<GivenEntry> given = GivenEntries(args, session.Kind());
    std::vector<std::string> refusals;
    for (const GivenEntry& entry : given)
        if (const std::string refused = DeleteOne(session, entry.fields); !refused.empty())
            refusals.push_back(entry.where + refused);
    return SaveUnlessRefused(session, refusals, given.size(), "deleted");
}

namespace {

// The group dialogs, filled from the arguments, and the group list dialog, which runs one edit
// on its working copy.
class ArgumentGroupHost : public GroupDialogHost, public GroupTableHost {
public:
    enum class Action { Add, Change, Delete };
    ArgumentGroupHost(Action action, std::string ident, std::string description)
        : action_(action), ident_(std::move(ident)), description_(std::move(description)) {}

    bool ShowGroupAddDialog(std::string& ident, std::string& description) override {
        ident = ident_;
        description = description_;
        return true;
    }
    bool ShowGroupChangeDialog(std::string&, std::string& description) override {
        description = description_;
        return true;
    }
    bool ShowGroupDeleteDialog(const std::string&, const std::string&) override { return true; }

    bool ShowGroupListDialog(GroupListEdit& work, bool) override {
        switch (action_) {
            case Action::Add:
                return work.AddGroup(*this);
            case Action::Change:
                work.Select(IndexOf(work, ident_));
                return work.ChangeGroup(*this);
            case Action::Delete: {
                // Every row of the identifier goes: a later one would show in its place.
                bool deleted = false;
                for (long i; (i = IndexOf(work, ident_)) >= 0;) {
                    work.Select(static_cast<int>(i));
                    deleted = work.DeleteGroup(*this) || deleted;
                }
                return deleted;
            }
        }
        return false;
    }
    void RefreshCommandStates() override {}

    // The row of the working copy that a catalog row of the group finds (the first of the
    // identifier), or -1.
    static long IndexOf(const GroupListEdit& work, const std::string& ident) {
        const SortedTextList& rows = work.Rows();
        for (std::size_t i = 0; i < rows.Count(); ++i)
            if (GroupRowId(rows[i]) == ident) return static_cast<long>(i);
        return -1;
    }

private:
    Action action_;
    std::string ident_, description_;
};

// A new identifier: a letter and two digits, the letter upper-cased as the masked field types
// it, or a group the catalog's entries hold already (one named otherwise, whose row was deleted).
std::string NewGroupIdentifier(const CatalogSession& session, const std::string& argument) {
    if (FollowsGroupRule(argument)) return UpperText(argument);
    const std::string problem = GroupIdProblem(session.Doc(), CatalogText(argument, "the group identifier"));
    if (argument.empty() || !problem.empty())
        throw UsageError(problem.empty() ? "a group identifier is a letter and two digits, such as A12" : problem);
    return argument;
}

// The identifier of a group in the table: as given, or upper-cased as it would have been typed.
std::string ExistingGroupIdentifier(const CatalogSession& session, const std::string& argument) {
    const std::string id = CatalogText(argument, "the group identifier");
    for (const std::string& candidate : {id, UpperText(id)})
        for (std::string_view row : session.Doc().Groups())
            if (GroupRowId(row) == candidate) return candidate;
    throw CliError(ExitNo, session.Path(), "no group \"" + DisplayText(id) + "\" in the group table");
}

}  // namespace

int RunGroups(const ParsedArguments& args, Output& out) {
    const std::vector<std::string>& ops = args.Operands();
    const RowFormat format = RowFormatOf(args.Value("format", "text"));
    if (ops.size() == 1) {
        CatalogSession session(ops[0], false);
        if (format != RowFormat::Text) {
            FieldTable table{{{"Group", "group"}, {"Description", "description"}}, {}};
            for (std::string_view row : session.Doc().Groups())
                table.rows.push_back({Utf8From1252(GroupRowId(row)), Utf8From1252(GroupRowDescription(row))});
            PrintTable(out, format, table);
            return ExitOk;
        }
        for (std::string_view row : session.Doc().Groups()) {
            AppendDisplayText(out.Buffer(), row);
            out.Buffer() += '\n';
            out.Written();
        }
        return ExitOk;
    }
    if (args.Has("format")) throw UsageError("--format goes with showing the group table, not with an action");
    const std::string& action = ops[1];
    const std::size_t wanted = action == "delete" ? 3 : 4;
    if (action != "add" && action != "change" && action != "delete")
        throw UsageError("the action is add, change or delete, not \"" + action + "\"");
    if (ops.size() != wanted) throw UsageError("groups " + action + " takes " + (wanted == 3 ? "ID" : "ID DESCR"));

    CatalogSession session(ops[0], false,
                           action == "add" ? CatalogSession::Open::CatalogOrNew : CatalogSession::Open::Catalog, true);
    const std::string description = wanted == 4 ? CatalogText(ops[3], "the description") : std::string();
    std::string ident;
    ArgumentGroupHost::Action what = ArgumentGroupHost::Action::Add;
    if (action == "add") {
        ident = NewGroupIdentifier(session, ops[2]);
        for (std::string_view row : session.Doc().Groups())
            if (GroupRowId(row) == ident)
                throw CliError(
                    ExitNo, session.Path(),
                    "group \"" + ident + "\" is in the group table already (change gives it a new description)");
    } else {
        ident = ExistingGroupIdentifier(session, ops[2]);
        what = action == "change" ? ArgumentGroupHost::Action::Change : ArgumentGroupHost::Action::Delete;
    }
    ArgumentGroupHost host(what, ident, description);
    GroupListEdit work;
    if (!EditGroupTable(session.Doc(), work, host))
        throw CliError(ExitNo, session.Path(), "the group table did not change");
    session.Save();
    return ExitOk;
}

int RunConvert(const ParsedArguments& args, Output& out) {
    const std::string& target = args.Operand(1);
    const bool yes = args.Has("yes");
    CatalogSession session(args.Operand(0), false);
    CatalogDocument& doc = session.Doc();
    if (!yes && FileExists(target)) throw CliError(ExitNo, target, "the file exists; give --yes to replace it");
    const CatalogKind to = KindOfFileName(target);
    std::size_t shortened = 0, merged = 0;
    if (to != session.Kind()) {
        const CatalogDocument::ConversionLosses losses = doc.ConversionLossesTo(to);
        shortened = losses.shortened;
        merged = losses.merged;
    }
    const std::string losses = (shortened > 0 ? ShownNumber(static_cast<std::int64_t>(shortened)) +
                                                    (shortened == 1 ? " name" : " names") + " shortened to 8 characters"
                                              : std::string()) +
                               (shortened > 0 && merged > 0 ? ", " : "") +
                               (merged > 0 ? ShownNumber(static_cast<std::int64_t>(merged)) +
                                                 (merged == 1 ? " row" : " rows") + " merged into others"
                                           : std::string());
    if (!losses.empty() && !yes)
        throw CliError(ExitNo, session.Path(), "the conversion would leave " + losses + "; give --yes to convert");
    // Save as: the truncation question is answered, the file is the one given.
    session.Host().chosenFile = target;
    session.Host().answer = Answer::Ok;
    if (!FileCommands(doc, session.Host()).SaveCatalogAs()) {
        const std::vector<std::string>& m = session.Host().messages;
        const bool asked = !m.empty() && m.back() == "OK to truncate filename?";
        throw CliError(ExitFailure, target, m.empty() || asked ? "not written" : MessageLine(m.back()));
    }
    if (!losses.empty()) out.Write(target + ": " + losses + "\n");
    return ExitOk;
}

}  // namespace fylo::cli
