// scan: the Add folder command from the shell, with a progress line while it reads.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "cli/TerminalText.h"
#include "core/commands/addfolder.h"
#include "core/commands/folderscan.h"
#include "core/commands/groups.h"
#include "core/commands/updategroup.h"
#include "core/rows/translate.h"

namespace fylo::cli {

namespace {

// One line on a terminal's standard error, rewritten in place as the scan goes on.
class TerminalProgress : public ScanProgress {
public:
    // Blanks the line and returns the cursor to its start, so that whatever is printed next begins
    // on a clean line. Does nothing if no report was ever shown.
    ~TerminalProgress() override {
        if (shown_) PrintToStderr("\r" + std::string(Width, ' ') + "\r");
    }
    void Report(const FolderScanCounts& counts, const std::string& folder) override {
        char head[96];
        std::snprintf(head, sizeof head, "%" PRIu64 " files, %" PRIu64 " rows to add: ", counts.filesFound,
                      counts.rowsToAdd);
        std::string line = head;
        // The end of the folder's name, cut where a UTF-8 character begins.
        const std::size_t room = Width > line.size() ? Width - line.size() : 0;
        // Keeps the end of the path, which tells more than its start. With a head of 25 bytes the
        // room is 54, so a folder of 60 bytes starts at byte 6; the loop below then skips UTF-8
        // continuation bytes, so that no character is shown in half.
        std::size_t from = folder.size() > room ? folder.size() - room : 0;
        while (from < folder.size() && (static_cast<unsigned char>(folder[from]) & 0xC0) == 0x80) ++from;
        // A control character in a folder name could move the cursor or break the line, so it is
        // shown as a question mark.
        for (std::size_t i = from; i < folder.size(); ++i)
            line += static_cast<unsigned char>(folder[i]) < 32 ? '?' : folder[i];
        // The escape sequence clears what a longer line before this one left to the right.
        PrintToStderr("\r" + line + "\x1b[K");
        shown_ = true;
    }

private:
    static constexpr std::size_t Width = 79;
    bool shown_ = false;
};

// scan --update: the group's folder read again, its rows and places replaced.
int RunUpdate(const ParsedArguments& args, Output& out) {
    // Opened as an existing catalog, unlike in a plain scan: there is no group to update in one
    // that is missing. The lock is held during the folder scan as well.
    CatalogSession session(args.Operand(0), false, CatalogSession::Open::Catalog, true);
    const std::string group = AddFolderGroupId(CatalogText(args.Value("group"), "the group"));
    // Gives the request remembered for the group, if there is one. Without it the user has to name
    // the folder, and that is checked before any reading.
    std::optional<FolderScanRequest> request = UpdateRequestOf(session.Doc(), group);
    if (!request && args.Operands().size() < 2)
        throw CliError(ExitFailure, session.Path(),
                       "the group " + group + " was never read from a folder: name the FOLDER to read");
    if (!request) {
        // Only the kind and the group are filled in, and the folder below; the other settings keep
        // the defaults of FolderScanRequest.
        request = FolderScanRequest();
        request->kind = session.Kind();
        request->group = group;
    }
    // A folder on the command line wins over the remembered one.
    if (args.Operands().size() == 2) request->folder = args.Operand(1);
    request->byGroup = false;
    const std::string problem = FolderProblem(request->folder);
    if (!problem.empty()) throw CliError(ExitFailure, request->folder, problem);
    FolderScanResult result = ScanFolder(*request);
    // An unfinished scan must stop here: applying it would replace the group's rows with a partial
    // set.
    if (result.outcome != FolderScanResult::Outcome::Done)
        throw CliError(ExitFailure, request->folder, result.error.empty() ? "the folder was not read" : result.error);
    const UpdateGroupReport report = ApplyGroupUpdate(session.Doc(), *request, result);
    // The file is left untouched when the update changed nothing.
    if (session.Doc().Modified()) session.Save();
    std::string summary = UpdateGroupSummary(report);
    // The summary separates its lines with carriage returns, which a terminal would print over
    // each other.
    for (char& c : summary)
        if (c == '\r') c = '\n';
    out.Write(summary + "\n");
    return report.unreadableCount == 0 ? ExitOk : ExitNo;
}

}  // namespace

int RunScan(const ParsedArguments& args, Output& out) {
    if (!args.Has("group")) throw UsageError("--group ID is needed");
    if (args.Has("update")) return RunUpdate(args, out);
    // Asked only after the update branch, because an update can do without a folder.
    if (args.Operands().size() < 2) throw UsageError("FOLDER is needed");
    const std::string& folder = args.Operand(1);
    CatalogSession session(args.Operand(0), false, CatalogSession::Open::CatalogOrNew, true);

    FolderScanRequest request;
    request.folder = folder;
    request.subfolders = !args.Has("no-subfolders");
    request.hidden = args.Has("hidden");
    request.followLinks = args.Has("follow-links");
    request.pattern = args.Value("pattern");
    // The pattern is matched against file names and not stored through CatalogText, so it needs
    // its own test for control characters.
    if (HoldsControlCharacter(request.pattern))
        throw UsageError("the pattern holds a control character (a tab, a line end, ...), which no file name matched");
    request.kind = session.Kind();
    request.byGroup = false;
    request.group = AddFolderGroupId(CatalogText(args.Value("group"), "the group"));
    if (request.group.empty()) throw CliError(ExitNo, session.Path(), EmptyFolderFieldsMessage);
    // The group is checked against the loaded document before the folder is read, so that a
    // refused ID does not cost a long scan.
    if (const std::string problem = GroupIdProblem(session.Doc(), request.group); !problem.empty())
        throw UsageError(problem);
    const std::string problem = FolderProblem(folder);
    if (!problem.empty()) throw CliError(ExitFailure, folder, problem);
    // Without the option the description is derived from the folder; a given one, even if empty,
    // is taken as it is.
    const std::string description = args.Has("description") ? CatalogText(args.Value("description"), "the description")
                                                            : DefaultGroupDescription(folder);

    FolderScanResult result;
    if (StderrIsTerminal()) {
        // Lives only in this block, so its destructor wipes the progress line before any error or
        // summary is printed.
        TerminalProgress progress;
        result = ScanFolder(request, progress);
    } else {
        result = ScanFolder(request);
    }
    if (result.outcome != FolderScanResult::Outcome::Done)
        throw CliError(ExitFailure, folder, result.error.empty() ? "the folder was not read" : result.error);
    const AddFolderReport report = ApplyFolderScan(session.Doc(), request, result, description);
    if (session.Doc().Modified()) session.Save();
    // The counts on standard output; the folders that could not be read are an error of the
    // scan, on standard error with exit status 1, so that a script sees the catalog is not
    // complete (what was read is saved all the same).
    AddFolderReport counts = report;
    // Cleared in the copy only; report keeps the real numbers for the exit status and the messages
    // below.
    counts.unreadableCount = 0;
    counts.unreadable.clear();
    std::string summary = AddFolderSummary(counts);
    for (char& c : summary)
        if (c == '\r') c = '\n';
    out.Write(summary + "\n");
    if (report.unreadableCount == 0) return ExitOk;
    // Brings the summary out before the error lines, which go to another stream.
    out.Flush();
    for (const std::string& unread : report.unreadable) PrintError(unread, "could not be read");
    const std::uint64_t n = report.unreadableCount;
    // The list of names can be shorter than the count. With 250 unreadable folders and 100 names
    // kept, the message adds that the first 100 are named above; with equal numbers it adds
    // nothing.
    PrintError(folder, ShownNumber(static_cast<std::int64_t>(n)) + (n == 1 ? " folder" : " folders") +
                           " could not be read" +
                           (n > report.unreadable.size()
                                ? " (the first " + ShownNumber(static_cast<std::int64_t>(report.unreadable.size())) +
                                      " are named above)"
                                : ""));
    return ExitNo;
}

}  // namespace fylo::cli
