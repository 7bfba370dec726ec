// Entries for files dropped on the window.
#include "core/commands/dropfiles.h"

#include <sys/stat.h>

#include "core/commands/folderscan.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

std::vector<std::string> DroppedFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        struct stat st {};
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
    if (files.empty() || group.empty()) return report;
    TextBatch rows;
    rows.Reserve(files.size());
    for (const std::string& path : files) {
        const std::size_t slash = path.rfind('/');
        const FileEntryName entry = EntryNameOfFile(slash == std::string::npos ? path : path.substr(slash + 1), kind);
        report.shortened += entry.shortened ? 1 : 0;
        report.replaced += entry.replaced ? 1 : 0;
        rows.Add(doc.Layout().ComposeRow(entry.name, entry.ext, group));
    }
    const std::size_t offered = rows.Count();
    EditScope step(doc, TranslateCount("DropFiles", "add %n dropped files", "add %n dropped file", offered));
    const CatalogDocument::InsertedRows inserted = doc.InsertNewRows(std::move(rows));
    report.added = inserted.count;
    report.duplicates = offered - inserted.count;
    if (inserted.count == 0) return report;
    doc.Select(inserted.first);
    doc.FModified = true;
    return report;
}

}  // namespace fylo
