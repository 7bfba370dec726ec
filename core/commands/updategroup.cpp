// Update group from folder: what the folder holds now compared with the group's places, then
// the group's rows and places replaced in one step.
#include "core/commands/updategroup.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "core/commands/addfolder.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// Returns no request when the places hold no scan record for the group, so a caller must test the
// result before scanning. The folder comes from the root stored in that record, while kind and
// order come from the catalog's current settings.
std::optional<FolderScanRequest> UpdateRequestOf(const CatalogDocument& doc, const std::string& group) {
    const GroupScan* scan = doc.Places().ScanOf(group);
    if (!scan) return std::nullopt;
    FolderScanRequest request;
    request.folder = scan->root;
    // Any stored type other than ckLong is scanned as ckDos.
    request.kind = doc.Settings().CatType == ckLong ? ckLong : ckDos;
    request.byGroup = doc.Settings().ByGroup;
    request.group = group;
    return request;
}

// Works in two halves: the counts are taken while the old places are still in the document, then
// the document is edited. A scan that isn't Done returns before the edit step opens, with only the
// unreadable folders filled in.
UpdateGroupReport ApplyGroupUpdate(CatalogDocument& doc, const FolderScanRequest& request, FolderScanResult& result) {
    UpdateGroupReport report;
    report.unreadableCount = result.unreadableCount;
    report.unreadable = result.unreadable;
    if (result.outcome != FolderScanResult::Outcome::Done) return report;
    // Places are matched by at most three characters, so a request for "ABCD" works on the places
    // of "ABC".
    const std::string group = request.group.substr(0, std::min<std::size_t>(request.group.size(), 3));

    // The files before and now, by where they lie.
    using Where = std::pair<std::string, std::string>;  // folder, name
    // Example: a, b and c before, then a untouched, b with another size and a new d gives one each
    // of unchanged, changed, added and gone. Keys are case-sensitive, so a file whose name changed
    // only in case counts as one gone and one added.
    std::map<Where, std::pair<std::uint64_t, PlaceTime>> before;
    std::set<std::string> rowsBefore;
    doc.Places().ForEach([&](const Place& p) {
        if (p.group != group) return;
        before[{std::string(p.folder), std::string(p.name)}] = {p.size, p.modified};
        rowsBefore.emplace(p.row);
    });
    // Upper-casing lets a row that differs from the scan's only in ASCII case count as found
    // again, so it is not deleted.
    std::set<std::string> rowsNow;  // with ASCII case as the scan has it; compared without
    result.places.ForEach([&](const Place& p) {
        const auto found = before.find({std::string(p.folder), std::string(p.name)});
        if (found == before.end())
            ++report.added;
        else if (found->second != std::pair<std::uint64_t, PlaceTime>{p.size, p.modified})
            ++report.changed;
        else
            ++report.unchanged;
        if (found != before.end()) found->second.first = UINT64_MAX;  // met again
        rowsNow.insert(UpperText(std::string(p.row)));
    });
    // Entries still without the UINT64_MAX mark were not met in the scan.
    for (const auto& [where, seen] : before)
        if (seen.first != UINT64_MAX) ++report.gone;

    EditScope step(doc, Arg(Translate("UpdateGroupCommand", "update group %1"), group));
    // The group's places go; so do its rows that had places and are not found again. A row that
    // still has places of another group stays.
    PlaceSet old;
    // The places are collected first and removed afterwards, so the set isn't changed while it is
    // being walked.
    doc.Places().ForEach([&](const Place& p) {
        if (p.group == group) old.Add(p.row, p.group, p.folder, p.name, p.size, p.modified);
    });
    // This must come before the loop below: HasPlaces can then be true only because of another
    // group's places.
    doc.RemovePlaces(old);
    const RowLayout& layout = doc.Layout();
    for (const std::string& row : rowsBefore) {
        if (rowsNow.count(UpperText(row)) || doc.Places().HasPlaces(row)) continue;
        // Place rows are converted to group order when the list is kept that way, as the exact
        // lookup needs the list's own form. The index is looked up afresh for each row because
        // every deletion shifts the rows after it.
        const long index = doc.ExactIndexOf(doc.Settings().ByGroup ? layout.RowToGroupOrder(row) : row);
        if (index < 0) continue;
        doc.DeleteRow(static_cast<int>(index));
        ++report.rowsRemoved;
    }
    // The scan result is used up here, so everything read from its places has to be done by now.
    const AddFolderReport added = ApplyFolderScan(doc, request, result, DefaultGroupDescription(request.folder));
    report.rowsAdded = added.added;
    // An update that found every file unchanged and touched no rows doesn't mark the document as
    // modified.
    if (report.rowsRemoved > 0 || added.added > 0 || report.added + report.gone + report.changed > 0)
        doc.MarkModified();
    return report;
}

std::string UpdateGroupSummary(const UpdateGroupReport& report) {
    const auto n = [](std::uint64_t v) { return static_cast<std::int64_t>(v); };
    std::string text = TranslateCount("UpdateGroupCommand", "%n files new", "%n file new", n(report.added));
    text += "\r" + TranslateCount("UpdateGroupCommand", "%n files gone", "%n file gone", n(report.gone));
    text += "\r" + TranslateCount("UpdateGroupCommand", "%n files changed", "%n file changed", n(report.changed));
    text += "\r" + TranslateCount("UpdateGroupCommand", "%n files unchanged", "%n file unchanged", n(report.unchanged));
    text += "\r" + TranslateCount("UpdateGroupCommand", "%n rows added", "%n row added", n(report.rowsAdded));
    text += "\r" + TranslateCount("UpdateGroupCommand", "%n rows removed", "%n row removed", n(report.rowsRemoved));
    // The count can be larger than the number of folders listed below it, since the report names
    // only some of them.
    if (report.unreadableCount > 0) {
        text += "\r" + TranslateCount("UpdateGroupCommand", "%n folders could not be read:",
                                      "%n folder could not be read:", n(report.unreadableCount));
        for (const std::string& folder : report.unreadable) text += "\r" + folder;
    }
    return text;
}

}  // namespace fylo
