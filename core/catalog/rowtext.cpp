// The displayed text of a row.
#include "core/catalog/rowtext.h"

#include <algorithm>
#include <vector>

#include "core/catalog/filter.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"

namespace fylo {

std::string DisplayedRow(std::string_view row, const RowLayout& layout, const SortedTextList& groups) {
    // The text is the one the list filter matches against (DisplayedRowText), with the group's
    // description looked up as everywhere else.
    return DisplayedRowText(row, GroupRowDescription(LookupGroupRow(layout.RowGroup(row), groups)));
}

namespace {

std::size_t WidestDisplayedRowOf(std::size_t row, const SortedTextList& groups) {
    std::size_t description = 0;
    for (const std::string_view group : groups) description = std::max(description, GroupRowDescription(group).size());
    return std::min(row + 1 + description, MaxTextLength);
}

}  // namespace

std::size_t WidestDisplayedRow(const SortedTextList& rows, const SortedTextList& groups) {
    if (rows.Empty()) return 0;
    // Every reset of the list measures its rows: a long list in parts, on threads of their own.
    constexpr std::size_t PartRows = std::size_t(1) << 18;
    const std::size_t n = rows.Count();
    const std::size_t parts = std::clamp<std::size_t>(n / PartRows, 1, BulkThreads());
    std::vector<std::size_t> longest(parts, 0);
    const auto measure = [&rows, &longest, n, parts](std::size_t p) {
        std::size_t row = 0;
        for (std::size_t i = n * p / parts, end = n * (p + 1) / parts; i < end; ++i)
            row = std::max(row, rows[i].size());
        longest[p] = row;
    };
    RunParts(parts, measure);
    return WidestDisplayedRowOf(*std::max_element(longest.begin(), longest.end()), groups);
}

std::size_t WidestDisplayedRow(std::string_view row, const SortedTextList& groups) {
    return WidestDisplayedRowOf(row.size(), groups);
}

}  // namespace fylo
