// What the filter line's "in:" asks for: the rows that have a place in a folder whose path holds
// a text. The rows are found once, on the thread that owns the places, and kept as a set of row
// keys that the filter's workers then test each list row against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fylo {

class PlaceSet;

// A set of rows by their keys (file-name order of the catalog's kind). Only a 64-bit hash of
// each key is kept, in an open-addressing table: a million rows cost 16 MiB at most and a test
// is one or two probes. Two keys with the same hash are one row for the set; among a catalog's
// rows that does not happen in practice.
class RowKeySet {
public:
    void Add(std::string_view key);
    // Room for this many keys without growing.
    void Reserve(std::size_t keys);
    bool Contains(std::string_view key) const;
    std::size_t Count() const { return count_; }
    // The set of the keys of every part, made on as many threads as there are parts.
    static std::shared_ptr<RowKeySet> FromParts(const std::vector<std::vector<std::string_view>>& parts);

private:
    static std::uint64_t Hash(std::string_view key);
    void Put(std::uint64_t hash);
    std::vector<std::uint64_t> slots_;  // 0: free
    std::size_t count_ = 0;
};

// Letter case folded for matching paths: the platform's UTF-8 with the capitals of Latin,
// Greek and Cyrillic letters made small. Bytes that are not UTF-8 stay as they are.
std::string FoldPathCase(std::string_view utf8);

// The rows with at least one place whose full folder (its group's root, '/', the folder below
// it) holds the text, letter case folded as FoldPathCase does. An empty text takes every row
// that has places. Each folder is tested once, however many places it holds.
std::shared_ptr<const RowKeySet> RowsInFolders(const PlaceSet& places, std::string_view textUtf8);

}  // namespace fylo
