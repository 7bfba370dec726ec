// What a catalog holds, counted in one pass over its rows: the totals (entries, groups, entries
// of groups the table lacks, rows that do not fit their layout, rows that differ only in letter
// case) and the entries per group and per extension, largest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/layout.h"
#include "core/rows/sortedlist.h"

namespace fylo {

// One bar of a chart: a group identifier or an extension, and how many entries have it.
struct StatisticsBar {
    std::string key;          // the group identifier (case counts) or the extension (upper case); "" for none
    std::string description;  // a group's description from the table ("" for extensions, unknown groups)
    std::size_t count = 0;
    bool other = false;  // the fold of every key past the top ones; key and description empty
    bool operator==(const StatisticsBar&) const = default;
};

struct CatalogStatistics {
    std::size_t entries = 0;
    std::size_t groupsInTable = 0;
    std::size_t groupsUsed = 0;             // distinct group identifiers of the entries
    std::size_t unknownGroupEntries = 0;    // entries whose group the table lacks
    std::size_t misfitRows = 0;             // rows of another length than the layout's, or no blank between fields
    std::size_t caseTwinRows = 0;           // rows with another row that differs from it in letter case only
    std::vector<StatisticsBar> groups;      // largest first (equal counts by key); past the top, one "other" bar
    std::vector<StatisticsBar> extensions;  // the same for the extensions (letter case does not count)
};

// How many bars a chart shows before the rest is folded into "other".
inline constexpr std::size_t StatisticsTopBars = 20;

// The rows in the order they are held (file-name or group order, as cols says), and the group table.
CatalogStatistics ComputeStatistics(const SortedTextList& rows, const ColumnLayout& cols, const SortedTextList& groups);

// The text for the list's filter line that shows a bar's rows: group:ID or ext:EXT, which the
// user can read and change; it finds the rows the bar counts, by the field's columns alone.
std::string BarFilterText(bool byGroup, const std::string& key);

// The first row (in list order) of a bar's entries, -1 when none: those with the group
// identifier (byGroup, letter case counting) or the extension (letter case not counting).
int FirstRowOf(const SortedTextList& rows, const ColumnLayout& cols, bool byGroup, const std::string& key);

class PlaceSet;

// The bytes of the files the places record, per group and per extension of their rows; in these
// bars count is a number of bytes. Largest first, past the top folded into "other", as above.
struct ByteStatistics {
    std::uint64_t places = 0;
    std::uint64_t bytes = 0;
    std::vector<StatisticsBar> groups;
    std::vector<StatisticsBar> extensions;
};

// One pass over the places; kind is the catalog's (the rows the places belong to are in its
// file-name order), groups the group table for the descriptions.
ByteStatistics ComputeByteStatistics(const PlaceSet& places, std::uint8_t kind, const SortedTextList& groups);

// A folder among those that take the most room: its group, its path below the group's root
// ('/'-separated, the platform's bytes), and the files and bytes in it and every folder below.
struct FolderBar {
    std::string group;
    std::string path;
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    bool operator==(const FolderBar&) const = default;
};

// The folders with the most bytes in them and below them, largest first (equal bytes by group
// and path), at most `count`; the groups' roots are left out (their bytes are the groups'
// bars), and so are folders of no bytes.
std::vector<FolderBar> LargestFolderBars(const PlaceSet& places, std::size_t count = StatisticsTopBars);

}  // namespace fylo
