// What the window shows of a row's places (the details pane's lines, the status bar's count) and
// where "Open containing folder" goes: the folder on the disk, or the disk to attach when it is
// not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/places.h"

namespace fylo {

// One place as a line of the details pane. Texts are owned: the pane keeps them while the
// places change underneath.
struct PlaceLine {
    std::string group;   // the group identifier, as rows store it (1252)
    std::string root;    // the folder the group was read from ("" when no scan is recorded)
    std::string folder;  // below the root, as Place::folder
    std::string name;    // the file's real name (the platform's bytes)
    std::uint64_t size = 0;
    PlaceTime modified = 0;
    std::string disk;  // the volume's label, else its UUID, else "" (the platform's bytes)
    bool operator==(const PlaceLine&) const = default;
};

// The places of a row (its key: file-name order of the catalog's kind), in PlacesOf's order.
std::vector<PlaceLine> PlaceLinesOf(const PlaceSet& places, std::string_view rowKey);

// The folder a line's file lies in: the root and the folder below it ("" when no root is known).
std::string ContainingFolderOf(const PlaceLine& line);

// What the disk looks like now for opening a line's folder.
enum class FolderReach {
    Reachable,  // the folder is there: open it
    Gone,       // the group's root is there, the folder is not (moved or deleted since the scan)
    Absent,     // the root is not there: the disk is not attached (or the root was removed)
    Unknown,    // no root is recorded for the group (its scan record is missing)
};
// Looks at the disk: only a folder (or a link to one) counts, never a file of that name.
FolderReach ReachOf(const PlaceLine& line);

// The disk a group lies on as a person names it (UTF-8): the group and its description, and the
// volume's label (or UUID) where one is known: "B07 Backup 7 (label BACKUP7)".
std::string DiskName(const PlaceLine& line, std::string_view description1252);

// The message for a folder that cannot be opened (UTF-8, lines separated by CR), without the
// program tag; empty for Reachable.
std::string UnreachableFolderMessage(const PlaceLine& line, FolderReach reach, std::string_view description1252);

}  // namespace fylo
