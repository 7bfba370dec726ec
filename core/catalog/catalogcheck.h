// Checking a catalog as it stands in its files: rows that do not fit the row layout of the
// kind, rows equal to another one apart from letter case (or equal outright), groups that rows
// use but the group table lacks, groups that no row uses, and group rows that are never used
// because an earlier row has the same identifier. Also what a conversion between the kinds
// would lose.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/rows/sortedlist.h"

namespace fylo {

class RowLayout;

struct CheckFinding {
    enum class Kind {
        Layout,         // a catalog row that does not fit the layout; reason says how
        CaseTwin,       // a catalog row equal to an earlier one apart from letter case
        SameRow,        // a catalog row equal to an earlier one byte for byte
        MissingGroup,   // a group that rows use and the group table lacks
        GroupLayout,    // a group row without an identifier
        RepeatedGroup,  // a group row whose identifier an earlier row already has: never used
        UnusedGroup,    // a group that no row uses
    };
    Kind kind = Kind::Layout;
    // The line in the catalog file, or in the group file for the group-row kinds, from 1;
    // for MissingGroup the first row that uses the group.
    std::size_t line = 0;
    // CaseTwin, SameRow, RepeatedGroup: the earlier line.
    std::size_t otherLine = 0;
    // MissingGroup: how many rows use the group.
    std::size_t count = 0;
    // The row or group row; for MissingGroup and UnusedGroup the identifier.
    std::string text;
    // Layout: what does not fit, for the user ("36 characters, not 37").
    std::string reason;
};

struct CheckReport {
    std::size_t rows = 0;
    std::size_t groups = 0;
    bool groupFile = false;  // a group file was there (without one every used group is missing)
    // The catalog rows' findings in line order, then the missing groups by their first line,
    // then the group rows' findings in line order.
    std::vector<CheckFinding> findings;
};

// Checks the lines of a catalog file (in file order) of the kind against the group file's lines
// (in file order; none when groups is null). The group table is taken as the program loads it:
// sorted, a row equal apart from letter case to an earlier one dropped, and the first row of
// each identifier the one a row's group finds.
CheckReport CheckCatalogLines(const TextBatch& rows, const TextBatch* groups, CatalogKind kind);
// Reads the catalog file and its group file (when there is one) and checks them; the kind is
// the file name's. Throws FileError.
CheckReport CheckCatalogFile(const std::string& path);

// How many rows (in the layout's kind and order) a conversion to the target kind would give a
// shorter name: names longer than the target kind's name width.
std::size_t NamesShortenedByConversion(const SortedTextList& rows, const RowLayout& layout, CatalogKind target);

}  // namespace fylo
