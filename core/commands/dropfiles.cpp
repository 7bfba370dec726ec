// Entries for files dropped on the window.
#include "core/commands/dropfiles.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "core/commands/folderscan.h"
#include "core/commands/groups.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// Keeps the regular files of a drop and turns each into a catalog row, with a place that records
// the folder, size and time behind it. DroppedFiles filters the paths; AddDroppedFiles checks the
// group, composes the rows, works out the places against a root and only then edits the document,
// rows before places. A refused group or an empty drop returns before the edit step opens, so it
// leaves no step behind.
std::vector<std::string> DroppedFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        struct stat st {};
        // stat follows links, so a link to a file passes under its own path; folders and paths
        // where stat fails are left out without a message.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back(path);
    }
    return files;
}

AddFolderReport AddDroppedFiles(CatalogDocument& doc, const std::vector<std::string>& paths,
                                const std::string& groupText) {
    AddFolderReport report;
    const std::string group = AddFolderGroupId(groupText);
    const CatalogKind kind = doc.Settings().CatType == ckLong ? ckLong : ckDos;
    const std::vector<std::string> files = DroppedFiles(paths);
    if (files.empty() || group.empty() || !GroupIdProblem(doc, group).empty()) return report;
    TextBatch rows;
    rows.Reserve(files.size());
    for (const std::string& path : files) {
        const std::size_t slash = path.rfind('/');
        // With ckDos, "/tmp/Report.text" gives name REPORT and extension TEX and counts as
        // shortened; a path without a slash is taken whole.
        const FileEntryName entry = EntryNameOfFile(slash == std::string::npos ? path : path.substr(slash + 1), kind);
        report.shortened += entry.shortened ? 1 : 0;
        report.replaced += entry.replaced ? 1 : 0;
        // One row per file, in the same order: rows[i] in the loop below relies on it.
        rows.Add(doc.Layout().ComposeRow(entry.name, entry.ext, group));
    }
    // Where each dropped file lies: below the root of the group's scan when it has one, else
    // below the folder of the first file, which becomes the group's root.
    PlaceSet places;
    {
        const std::string layoutGroup = group.substr(0, std::min<std::size_t>(group.size(), 3));
        const GroupScan* known = doc.Places().ScanOf(layoutGroup);
        GroupScan scan = known ? *known : GroupScan{};
        if (!known) {
            scan.group = layoutGroup;
            scan.root = std::filesystem::absolute(std::filesystem::path(files.front()).parent_path())
                            .lexically_normal()
                            .string();
            const VolumeName volume = VolumeOf(scan.root);
            scan.label = volume.label;
            scan.uuid = volume.uuid;
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            struct stat st {};
            // A file gone since the first check keeps its row but gets no place.
            if (::stat(files[i].c_str(), &st) != 0) continue;
            const std::filesystem::path file = std::filesystem::absolute(files[i]).lexically_normal();
            // With root /data/docs, /data/docs/a/x.txt gives "a", /data/y.txt gives "..", and a
            // file in the root itself gives ".", stored as empty.
            std::string folder = file.parent_path().lexically_relative(scan.root).string();
            if (folder == ".") folder.clear();
            std::string row(rows[i]);
            // Places are keyed by the row in name order, whatever the view order.
            if (doc.Settings().ByGroup) row = doc.Layout().RowToNameOrder(row);
            places.Add(row, layoutGroup, folder, file.filename().string(), static_cast<std::uint64_t>(st.st_size),
                       static_cast<PlaceTime>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
            scan.files += known ? 0 : 1;
            scan.bytes += known ? 0 : static_cast<std::uint64_t>(st.st_size);
        }
        if (!known) {
            scan.scanned = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
            scan.folders = 1;
            places.SetScan(std::move(scan));
        }
    }
    // Counted before the batch is moved away below; with 5 offered and 3 inserted, 2 are
    // duplicates.
    const std::size_t offered = rows.Count();
    EditScope step(doc, TranslateCount("DropFiles", "add %n dropped files", "add %n dropped file", offered));
    const CatalogDocument::InsertedRows inserted = doc.InsertNewRows(std::move(rows));
    report.added = inserted.count;
    report.duplicates = offered - inserted.count;
    // Comes before the early return, so the places are handed over even when no row was new.
    report.places = doc.AddPlaces(std::move(places));
    if (inserted.count == 0) return report;
    doc.Select(inserted.first);
    doc.MarkModified();
    return report;
}

}  // namespace fylo
