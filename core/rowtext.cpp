// The displayed text of a row.
#include "core/rowtext.h"

#include "core/filter.h"

namespace fylo {

std::string DisplayedRow(std::string_view row, const RowLayout& layout, const SortedTextList& groups) {
    // The text is the one the list filter matches against (DisplayedRowText), with the group's
    // description looked up as everywhere else.
    return DisplayedRowText(row, GroupRowDescr(LookupGroupRow(layout.RowGroup(row), groups)));
}

}  // namespace fylo
