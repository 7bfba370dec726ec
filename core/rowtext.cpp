// The displayed text of a row.
#include "core/rowtext.h"

#include <algorithm>

#include "core/filter.h"
#include "core/text.h"

namespace fylo {

std::string DisplayedRow(std::string_view row, const RowLayout& layout, const SortedTextList& groups) {
    // The text is the one the list filter matches against (DisplayedRowText), with the group's
    // description looked up as everywhere else.
    return DisplayedRowText(row, GroupRowDescr(LookupGroupRow(layout.RowGroup(row), groups)));
}

namespace {

std::size_t WidestDisplayedRowOf(std::size_t row, const SortedTextList& groups) {
    std::size_t descr = 0;
    for (const std::string_view group : groups) descr = std::max(descr, GroupRowDescr(group).size());
    return std::min(row + 1 + descr, MaxTextLength);
}

}  // namespace

std::size_t WidestDisplayedRow(const SortedTextList& rows, const SortedTextList& groups) {
    std::size_t row = 0;
    for (const std::string_view text : rows) row = std::max(row, text.size());
    return rows.Empty() ? 0 : WidestDisplayedRowOf(row, groups);
}

std::size_t WidestDisplayedRow(std::string_view row, const SortedTextList& groups) {
    return WidestDisplayedRowOf(row.size(), groups);
}

}  // namespace fylo
