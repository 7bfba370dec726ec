// The text the main list shows for a row.
#pragma once

#include <string>
#include <string_view>

#include "core/catalog/layout.h"
#include "core/rows/sortedlist.h"

namespace fylo {

// The row as held, a blank, then the description of its group (nothing for a group the table
// lacks), cut to 255 bytes: what the list paints, what its model gives for the row and what the
// list filter matches.
std::string DisplayedRow(std::string_view row, const RowLayout& layout, const SortedTextList& groups);

// How many characters the widest displayed row may take: the longest row, a blank and the
// longest description of the table, at most 255. One pass over the row lengths, so it may count
// a description no row uses.
std::size_t WidestDisplayedRow(const SortedTextList& rows, const SortedTextList& groups);
// The same for one row: what a row added makes of the widest (the rows before it are as wide
// as they were), without a pass over the rows.
std::size_t WidestDisplayedRow(std::string_view row, const SortedTextList& groups);

}  // namespace fylo
