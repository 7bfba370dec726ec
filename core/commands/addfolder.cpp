// Edit > Add folder: its input loop, and the rows of a finished scan put into the catalog at once.
#include "core/commands/addfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/catalog/layout.h"
#include "core/commands/groups.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// Adds the files of a folder to the catalog as rows of one group. The command shows its dialog
// until group and folder pass the checks, remembers the folder and has the host run the scan.
// ApplyFolderScan then puts a finished scan's rows and, if needed, a new group row into the
// document as one step for Undo, and its report becomes the summary text. A scan that was
// cancelled or failed leaves the catalog's rows alone.
std::string AddFolderGroupId(const std::string& groupText) { return GroupRowId(UpperText(TrimLeftText(groupText))); }

std::string DefaultGroupDescription(const std::string& folder) {
    // Trailing slashes go first, so "/srv/music//" gives "music"; the size test keeps the root "/"
    // from becoming empty.
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "/" nothing follows the last slash, so the path itself serves as the description.
    return ShortText(FileNameToAnsi(last.empty() ? path : last));
}

std::string FolderProblem(const std::string& folder) {
    struct stat st {};
    // Call this only straight after a failed system call, since it reads the errno that call left.
    const auto unreadable = [&folder] {
        const std::string reason = std::strerror(errno);  // before anything else may set errno
        return Arg(Translate("AddFolderCommand", "Cannot read the folder \"%1\": %2"), folder, reason);
    };
    if (stat(folder.c_str(), &st) != 0) return unreadable();
    if (!S_ISDIR(st.st_mode)) return Arg(Translate("AddFolderCommand", "\"%1\" is not a folder"), folder);
    // A scan needs both rights: read to list the names in the folder, execute to reach the entries
    // behind them.
    if (access(folder.c_str(), R_OK | X_OK) != 0) return unreadable();
    return {};
}

namespace {

TextBatch RowsAsFound(const FixedRows& found) {
    TextPool pool;
    pool.reserve(found.Count() * found.Width());
    TextBatch rows(std::move(pool));
    rows.Reserve(found.Count());
    for (std::size_t i = 0; i < found.Count(); ++i) rows.Add(found[i]);
    return rows;
}

// The rows copied out in the given order, one after another, on a few threads (each row is read
// from wherever the scan put it), into the room behind the catalog's rows: the rows that go in
// stay where they are written. The scan's bytes are then no longer needed, and their room goes
// with the batch, to hold the rows of the step for Undo.
TextBatch RowsInOrderBehind(CatalogDocument& doc, FixedRows& found, const std::vector<std::uint32_t>& order) {
    // Expects order to hold one index below n for each row of the scan, and all rows to have the
    // same width, which lets a row's target be computed from its number alone.
    const std::size_t n = found.Count(), width = found.Width();
    char* const room = doc.RoomBehindRows(n * width);
    const std::size_t parts = PartsFor(n, std::size_t(1) << 16);
    const auto copy = [&](std::size_t p) {
        // Part p covers rows n*p/parts up to n*(p+1)/parts. Ten rows in three parts give 0-2, 3-5
        // and 6-9: each part ends where the next begins, so the threads write to separate bytes
        // and no row is left out.
        char* to = room + n * p / parts * width;
        const std::size_t end = n * (p + 1) / parts;
        for (std::size_t i = n * p / parts; i < end; ++i, to += width) {
#if defined(__GNUC__)
            // The order jumps about in the scan's bytes, so a row needed soon is requested ahead
            // of time; the bound keeps the look-ahead inside order.
            if (i + PrefetchAhead < end) __builtin_prefetch(found[order[i + PrefetchAhead]].data());
#endif
            std::memcpy(to, found[order[i]].data(), width);
        }
    };
    RunParts(parts, copy);
    TextPool spare = found.Release();
    spare.clear();
    TextBatch rows(std::move(spare));
    std::uint64_t* refs = rows.ResizeRefs(n);
    // The offsets count from the start of the room behind the catalog's rows, not from the batch's
    // own pool, which is empty here. With a width of 20 the third row is at 40.
    for (std::size_t i = 0; i < n; ++i) refs[i] = TextBatch::Pack(i * width, width);
    return rows;
}

}  // namespace

AddFolderReport ApplyFolderScan(CatalogDocument& doc, const FolderScanRequest& request, FolderScanResult& result,
                                const std::string& description) {
    AddFolderReport report;
    // The scan's counts are copied before its outcome is tested, so the report carries them even
    // when no row goes in.
    report.duplicates = result.duplicates;
    report.shortened = result.shortened;
    report.replaced = result.replaced;
    report.unreadableCount = result.unreadableCount;
    report.unreadable = result.unreadable;
    if (result.outcome != FolderScanResult::Outcome::Done) return report;

    // One step for Undo: the rows and the new group together.
    EditScope step(doc, Arg(Translate("AddFolderCommand", "add folder %1"), DefaultGroupDescription(request.folder)));
    {
        const std::size_t offered = result.rows.Count();
        // An order with an entry for each row marks a scan already put in order; otherwise the
        // rows go in as found, through the insert that does not expect an order.
        const bool ordered = result.order.size() == offered;
        TextBatch rows = ordered ? RowsInOrderBehind(doc, result.rows, result.order) : RowsAsFound(result.rows);
        result.rows.Clear();
        result.order = {};
        const CatalogDocument::InsertedRows inserted =
            ordered ? doc.InsertOrderedNewRows(std::move(rows), true) : doc.InsertNewRows(std::move(rows));
        report.added = inserted.count;
        // Rows offered but not inserted count as duplicates on top of those the scan dropped
        // itself: 100 offered and 90 inserted add 10.
        report.duplicates += offered - inserted.count;
        if (inserted.count > 0) doc.Select(inserted.first);
    }
    // Every file read is a place, also those whose row the catalog held already.
    report.places = doc.AddPlaces(std::move(result.places));
    // Without a new row no group row is added either, so a scan of known files cannot leave an
    // empty group behind.
    if (report.added == 0) return report;
    // The identifier is cut to three bytes before the comparison, so that the group looked up and
    // the group composed are the same.
    const std::string group = request.group.substr(0, std::min<std::size_t>(request.group.size(), 3));
    if (IsNewGroup(group, doc.Groups())) {
        doc.AddGroup(ComposeGroupRow(group, description));
        report.groupAdded = true;
    }
    doc.MarkModified();
    return report;
}

namespace {

// A folder as one line of the summary: a path longer than a line (past PATH_MAX even) keeps its
// start and its end, cut where a UTF-8 character begins, so that the box stays on the screen.
std::string SummaryLine(const std::string& folder) {
    constexpr std::size_t Head = 60, Tail = 96;
    // Up to 60 + 96 + 3 = 159 bytes the path stays whole, as cutting it would save nothing.
    if (folder.size() <= Head + Tail + 3) return folder;
    // UTF-8 bytes of the form 10xxxxxx continue a character, so a cut must not fall before one.
    const auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(folder[at]) & 0xC0) == 0x80; };
    // The head's end moves back and the tail's start moves forward, so both pieces can only shrink
    // and the line never exceeds 159 bytes.
    std::size_t head = Head, tail = folder.size() - Tail;
    while (head > 0 && continues(head)) --head;
    while (tail < folder.size() && continues(tail)) ++tail;
    return folder.substr(0, head) + "..." + folder.substr(tail);
}

}  // namespace

std::string AddFolderSummary(const AddFolderReport& report) {
    // "more" counts the unreadable folders that are not listed by name: 25 counted with 20 listed
    // leaves 5. The minimum keeps the unsigned subtraction from wrapping below zero.
    const std::int64_t added = report.added, duplicates = report.duplicates, shortened = report.shortened,
                       replaced = report.replaced, unreadable = report.unreadableCount,
                       more = report.unreadableCount - std::min(report.unreadableCount, report.unreadable.size());
    std::string text = TranslateCount("AddFolderCommand", "%n rows added", "%n row added", added);
    text += "\r" + TranslateCount("AddFolderCommand", "%n duplicates skipped", "%n duplicate skipped", duplicates);
    text +=
        "\r" + TranslateCount("AddFolderCommand", "%n names shortened to fit", "%n name shortened to fit", shortened);
    text += "\r" + TranslateCount("AddFolderCommand", "%n names with characters replaced",
                                  "%n name with characters replaced", replaced);
    if (report.places > 0)
        text += "\r" + TranslateCount("AddFolderCommand", "%n places recorded", "%n place recorded",
                                      static_cast<std::int64_t>(report.places));
    if (unreadable > 0) {
        text += "\r" + TranslateCount("AddFolderCommand",
                                      "%n folders could not be read:", "%n folder could not be read:", unreadable);
        for (const std::string& folder : report.unreadable) text += "\r" + SummaryLine(folder);
        if (more > 0) text += "\r" + TranslateCount("AddFolderCommand", "and %n more", "and %n more", more);
    }
    return text;
}

// Hands the condition back, so a caller can show the error and leave or repeat in one statement.
bool AddFolderCommand::ShowErrorIf(bool condition, const std::string& text) {
    if (condition) host_.ShowMessage(MsgKind::Error, doc_.ProgramTag() + ": " + text, MsgButtons::Ok);
    return condition;
}

void AddFolderCommand::AddFolder(const std::string& folder) {
    // The setting is a plain number, so it is compared with the two known kinds before the cast.
    const std::uint8_t kind = doc_.Settings().CatType;
    if (kind == ckDos || kind == ckLong) AddFolderOfKind(static_cast<CatalogKind>(kind), folder);
}

bool AddFolderCommand::AddFolderOfKind(CatalogKind kind, const std::string& folder) {
    // A reference into the settings: assigning to it below changes the stored folder.
    std::string& lastFolder = doc_.Settings().AddFolderPath;
    AddFolderFields fields;
    fields.folder = folder.empty() ? lastFolder : folder;
    fields.groupItems = doc_.Groups().ToVector();
    fields.description = DefaultGroupDescription(fields.folder);
    std::string groupId;
    // The fields live outside the loop, so after an error the dialog opens again with what the
    // user entered.
    for (;;) {
        if (!host_.ShowAddFolderDialog(kind, fields)) return false;
        // Worked out anew on each round; a group of blanks alone becomes empty here and is caught
        // by the next check.
        groupId = AddFolderGroupId(fields.group);
        if (ShowErrorIf(fields.folder.empty() || groupId.empty(),
                        Translate("AddFolderCommand", EmptyFolderFieldsMessage)))
            continue;
        if (ShowErrorIf(!GroupIdProblem(doc_, groupId).empty(), GroupIdProblem(doc_, groupId))) continue;
        if (ShowErrorIf(!FolderProblem(fields.folder).empty(), FolderProblem(fields.folder))) continue;
        break;
    }
    // Stored only once the input is accepted, so cancelling the dialog keeps the old folder, while
    // cancelling the scan later does not bring it back.
    lastFolder = fields.folder;

    FolderScanRequest request;
    request.folder = fields.folder;
    request.subfolders = fields.subfolders;
    request.hidden = fields.hidden;
    request.followLinks = fields.followLinks;
    request.pattern = fields.pattern;
    request.kind = kind;
    request.byGroup = doc_.Settings().ByGroup;
    // The scan gets the normalized identifier rather than the text of the field, and
    // ApplyFolderScan uses the same request for the group row.
    request.group = groupId;
    FolderScanResult result = host_.RunFolderScan(request);
    // A cancelled scan ends without a message, as the user asked for it; a failed one shows its
    // error.
    if (result.outcome == FolderScanResult::Outcome::Cancelled) return false;
    if (ShowErrorIf(result.outcome == FolderScanResult::Outcome::Failed, result.error)) return false;

    AddFolderReport report;
    {
        host_.BeginWait();
        // The destructor ends the wait when the block is left, also by an exception, and before
        // the summary box opens.
        struct EndWait {
            AddFolderHost& host;
            ~EndWait() { host.EndWait(); }
        } endWait{host_};
        report = ApplyFolderScan(doc_, request, result, fields.description);
    }
    if (report.added > 0) host_.RefreshCommandStates();
    host_.ShowMessage(MsgKind::Information, doc_.ProgramTag() + ": " + AddFolderSummary(report), MsgButtons::Ok);
    return report.added > 0;
}

}  // namespace fylo
