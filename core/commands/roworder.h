// The list order of rows that all have the same width, worked out on several threads: the order
// of a sorted list (CompareTextNoCase) without putting the rows into one. A folder scan uses it
// so that its rows can go into a catalog in one ordered pass, and their byte order so that its
// places go into a place set in the order it keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/commands/folderscan.h"

namespace fylo {

// The indexes of the rows in list order. The rows should be unique with ASCII case ignored (as a
// scan's are); rows that are equal end up next to each other in no particular order. parts = 0
// lets the size of the job choose how many threads share it.
std::vector<std::uint32_t> ListOrderOf(const FixedRows& rows, std::size_t parts = 0);
// The same by the rows' bytes as they are (unsigned), the order of std::string_view.
std::vector<std::uint32_t> ByteOrderOf(const FixedRows& rows, std::size_t parts = 0);

}  // namespace fylo
