// The checks of a catalog's files, over the lines in file order so that each finding can name
// its line.
#include "core/catalog/catalogcheck.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/text.h"

namespace fylo {

namespace {

// A field as RowName, RowExt and RowGroup give it: trailing white space dropped.
std::string_view Trimmed(std::string_view field) {
    while (!field.empty() && IsBlankChar(field.back())) field.remove_suffix(1);
    return field;
}

// What keeps a row from being a row that Add composes (ComposeRow of its own fields, with a
// name and a group), or an empty text when it fits.
std::string LayoutProblem(std::string_view row, const ColumnLayout& c) {
    const std::size_t length = static_cast<std::size_t>(c.GroupColByName) + c.GroupWidth - 1;
    if (row.size() != length) return std::to_string(row.size()) + " characters, not " + std::to_string(length);
    const std::size_t nameEnd = c.NameWidth, extEnd = static_cast<std::size_t>(c.ExtColByName) - 1 + c.ExtWidth;
    if (row[nameEnd] != ' ' || row[extEnd] != ' ')
        return "no blank in column " + std::to_string((row[nameEnd] != ' ' ? nameEnd : extEnd) + 1);
    const std::string_view fields[] = {row.substr(0, nameEnd), row.substr(nameEnd + 1, c.ExtWidth),
                                       row.substr(extEnd + 1)};
    if (Trimmed(fields[0]).empty()) return "no name";
    if (Trimmed(fields[2]).empty()) return "no group";
    for (std::string_view f : fields) {
        const std::string_view rest = f.substr(Trimmed(f).size());
        if (rest.find_first_not_of(' ') != std::string_view::npos)
            return "a field is filled with other white space than blanks";
    }
    return {};
}

// Line indexes in the order the program's sorted lists hold the lines: CompareTextNoCase,
// equal lines in file order.
std::vector<std::size_t> SortedLines(const TextBatch& lines) {
    std::vector<std::size_t> order(lines.Count());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return CompareTextNoCase(lines[a], lines[b]) < 0; });
    return order;
}

// The rows' own findings: layout, and rows equal apart from case to an earlier one.
void CheckRows(const TextBatch& rows, const ColumnLayout& cols, std::vector<CheckFinding>& out) {
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        std::string reason = LayoutProblem(rows[i], cols);
        if (!reason.empty())
            out.push_back({CheckFinding::Kind::Layout, i + 1, 0, 0, std::string(rows[i]), std::move(reason)});
    }
    const std::vector<std::size_t> order = SortedLines(rows);
    for (std::size_t k = 1, first = 0; k < order.size(); ++k) {
        if (CompareTextNoCase(rows[order[first]], rows[order[k]]) != 0) {
            first = k;
            continue;
        }
        const bool same = rows[order[first]] == rows[order[k]];
        out.push_back({same ? CheckFinding::Kind::SameRow : CheckFinding::Kind::CaseTwin,
                       order[k] + 1,
                       order[first] + 1,
                       0,
                       std::string(rows[order[k]]),
                       {}});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
}

}  // namespace

CheckReport CheckCatalogLines(const TextBatch& rows, const TextBatch* groups, CatalogKind kind) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(kind);
    const ColumnLayout& cols = layout.Columns();

    CheckReport report;
    report.rows = rows.Count();
    report.groupFile = groups != nullptr;
    CheckRows(rows, cols, report.findings);

    // The group table as loaded: sorted, case twins dropped; the first row of an identifier is
    // the one rows find, later ones are never used.
    std::vector<CheckFinding> groupFindings;
    std::map<std::string, std::size_t> tableLineOfId;  // identifier -> its group file line
    if (groups != nullptr) {
        const std::vector<std::size_t> order = SortedLines(*groups);
        for (std::size_t k = 0, kept = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            const std::string_view row = (*groups)[i];
            // The table drops a row equal to one before it apart from letter case.
            if (k > 0 && CompareTextNoCase(row, (*groups)[order[kept]]) == 0) {
                groupFindings.push_back(
                    {CheckFinding::Kind::RepeatedGroup, i + 1, order[kept] + 1, 0, std::string(row), {}});
                continue;
            }
            kept = k;
            const std::string id = GroupRowId(row);
            if (id.empty()) {
                groupFindings.push_back(
                    {CheckFinding::Kind::GroupLayout, i + 1, 0, 0, std::string(row), "no identifier"});
                continue;
            }
            const auto [at, fresh] = tableLineOfId.emplace(id, i + 1);
            if (!fresh)
                groupFindings.push_back(
                    {CheckFinding::Kind::RepeatedGroup, i + 1, at->second, 0, std::string(row), {}});
        }
    }
    report.groups = tableLineOfId.size();

    struct Use {
        std::size_t count = 0, firstLine = 0;
    };
    std::unordered_map<std::string, Use> used;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const std::string_view group = Trimmed(CopyTextView(rows[i], cols.GroupColByName, cols.GroupWidth));
        if (group.empty()) continue;
        Use& u = used[std::string(group)];
        if (u.count++ == 0) u.firstLine = i + 1;
    }
    std::vector<CheckFinding> missing;
    for (const auto& [id, use] : used)
        if (tableLineOfId.find(id) == tableLineOfId.end())
            missing.push_back({CheckFinding::Kind::MissingGroup, use.firstLine, 0, use.count, id, {}});
    std::sort(missing.begin(), missing.end(),
              [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    report.findings.insert(report.findings.end(), missing.begin(), missing.end());

    for (const auto& [id, line] : tableLineOfId)
        if (used.find(id) == used.end()) groupFindings.push_back({CheckFinding::Kind::UnusedGroup, line, 0, 0, id, {}});
    std::stable_sort(groupFindings.begin(), groupFindings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    report.findings.insert(report.findings.end(), groupFindings.begin(), groupFindings.end());
    return report;
}

CheckReport CheckCatalogFile(const std::string& path) {
    const std::string groupPath = GroupFileName(path);
    std::optional<TextBatch> groups;
    if (FileExists(groupPath)) groups = ReadLineFile(groupPath);
    const TextBatch rows = ReadLineFile(path);
    return CheckCatalogLines(rows, groups ? &*groups : nullptr, KindOfFileName(path));
}

std::size_t NamesShortenedByConversion(const SortedTextList& rows, const RowLayout& layout, CatalogKind target) {
    const ColumnLayout& cols = layout.Columns();
    AppSettings targetSettings;
    RowLayout targetLayout(targetSettings);
    targetLayout.SetCatalogKind(target);
    const std::size_t width = targetLayout.Columns().NameWidth;
    std::size_t count = 0;
    for (std::string_view row : rows)
        if (Trimmed(CopyTextView(row, cols.NameCol, cols.NameWidth)).size() > width) ++count;
    return count;
}

}  // namespace fylo
