// The displayed text of a row.
#include "core/rowtext.h"

#include "core/text.h"

namespace fylo {

std::string DisplayedRow(std::string_view row, const RowLayout& layout, const SortedTextList& groups) {
    std::string text(row);
    text += ' ';
    text += GroupRowDescr(LookupGroupRow(layout.RowGroup(row), groups));
    return LeftText(text, MaxTextLength);
}

}  // namespace fylo
