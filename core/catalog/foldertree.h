// The folders of each group's places as a tree, with the file count and the bytes of every
// folder, its own and with everything below, all counted in one pass over the places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/placesource.h"

namespace fylo {

struct FolderTotals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    bool operator==(const FolderTotals&) const = default;
};

struct FolderNode {
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    std::uint32_t parent = None;          // None for a group's root
    std::uint32_t group = 0;              // index into FolderTree::Groups()
    std::uint32_t depth = 0;              // 0 for the root
    std::string path;                     // relative to the group's root, "" for the root
    FolderTotals own;                     // the files right in the folder
    FolderTotals below;                   // the folder's files and those of every folder under it
    std::vector<std::uint32_t> children;  // sub-folders, by name (letter case not counting)
    // The folder's last part ("" for the root).
    std::string_view Name() const;
};

struct FolderGroup {
    std::string id;          // the group identifier the places' rows hold
    std::uint32_t root = 0;  // the node of the group's root folder
};

class FolderTree {
public:
    FolderTree() = default;
    // One pass over the places; folders named by places only through their sub-folders are
    // made too, so every path has all its parents.
    static FolderTree Build(const PlaceSource& places);

    // The groups that have places, by identifier (letter case not counting).
    const std::vector<FolderGroup>& Groups() const { return groups_; }
    const FolderNode& Node(std::uint32_t node) const { return nodes_[node]; }
    std::size_t NodeCount() const { return nodes_.size(); }
    // The group of that identifier (exact bytes), -1 when it has no places.
    int FindGroup(std::string_view id) const;
    // The folder of a group at a path ("" or "/" the root; slashes at either end do not count);
    // None when there is none.
    std::uint32_t FindFolder(std::uint32_t group, std::string_view path) const;
    // The places right in a folder, in the order the places are held.
    std::span<const std::uint32_t> FilesOf(std::uint32_t node) const;
    // The places right in a folder, by name (letter case not counting, then the bytes).
    std::vector<std::uint32_t> SortedFilesOf(std::uint32_t node, const PlaceSource& places) const;
    // The folder a place lies in.
    std::uint32_t FolderOfPlace(std::size_t place) const { return nodeOfPlace_[place]; }
    // The folders by their bytes with everything below, largest first (equal bytes by group and
    // path); at most `count`. The groups' roots are left out: they are the groups' own totals.
    std::vector<std::uint32_t> LargestFolders(std::size_t count) const;

private:
    std::vector<FolderGroup> groups_;
    std::vector<FolderNode> nodes_;
    std::vector<std::uint32_t> nodeOfPlace_;
    // The places of each folder: those of node n at filePlaces_[fileStart_[n] .. fileStart_[n+1]).
    std::vector<std::uint32_t> fileStart_;
    std::vector<std::uint32_t> filePlaces_;
};

// Orders names as a person reads a folder: ASCII letters without case, then the bytes.
bool NameBefore(std::string_view left, std::string_view right);

}  // namespace fylo
