// Sets of places that are the same file by a rule the user picks (name and size; name, size and
// modification time; name alone), with the bytes that all copies but one take, largest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/placesource.h"

namespace fylo {

enum class DuplicateRule { NameAndSize, NameSizeAndTime, Name };

// The rule's name on the command line ("name-size", "name-size-time", "name"); false when unknown.
bool ParseDuplicateRule(std::string_view text, DuplicateRule& rule);
std::string_view DuplicateRuleName(DuplicateRule rule);

struct DuplicateSet {
    std::uint32_t first = 0;  // where its places start in DuplicateSets::places
    std::uint32_t count = 0;  // two or more
    // What all copies but one take: the sum of their sizes less the largest one (the copy kept).
    std::uint64_t spareBytes = 0;
};

struct DuplicateSets {
    std::vector<DuplicateSet> sets;     // by spareBytes, largest first; then by name
    std::vector<std::uint32_t> places;  // the places of each set, in the order they are held
    std::span<const std::uint32_t> PlacesOf(const DuplicateSet& set) const {
        return std::span<const std::uint32_t>(places).subspan(set.first, set.count);
    }
    std::uint64_t SpareBytes() const;
};

// groups: the group identifiers to look in (exact bytes); empty for all. Names compare as bytes:
// the names of this platform's files have their letter case.
DuplicateSets FindDuplicates(const PlaceSource& places, DuplicateRule rule, std::span<const std::string> groups = {});

// The sets with their own copies of the texts, so that they can be shown and written after
// the places have changed.
struct DuplicateCopy {
    std::string row;     // the row the place belongs to, file-name order of the catalog's kind
    std::string group;   // 1252, as rows hold it
    std::string folder;  // the platform's bytes, as the places hold them
    std::string name;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};
struct DuplicateGroup {
    std::uint64_t spareBytes = 0;
    std::vector<DuplicateCopy> copies;
};
struct DuplicateReport {
    DuplicateRule rule = DuplicateRule::NameAndSize;
    std::vector<DuplicateGroup> sets;
    std::uint64_t SpareBytes() const;
    std::size_t Copies() const;
};
DuplicateReport MakeDuplicateReport(const DuplicateSets& found, const PlaceSource& places, DuplicateRule rule);

// CSV as the export writes it (UTF-8, CR LF, RFC 4180 quoting): the header
// "Set,Copies,Spare bytes,Group,Folder,File name,Size,Modified", then one line per copy; sets
// are numbered from 1 in their order.
std::string DuplicatesCsv(const DuplicateReport& report);

}  // namespace fylo
