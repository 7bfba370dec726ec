// A row's places as lines of the details pane, and what the disk holds of their folders now.
#include "core/catalog/placedetails.h"

#include <sys/stat.h>

#include "core/rows/codepage.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

// Any failure of stat counts as no folder, a denied path as much as a missing one; an empty path
// is turned away before the disk is asked.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<PlaceLine> PlaceLinesOf(const PlaceSet& places, std::string_view rowKey) {
    std::vector<PlaceLine> lines;
    const std::vector<Place> found = places.PlacesOf(rowKey);
    lines.reserve(found.size());
    const GroupScan* scan = nullptr;
    for (const Place& p : found) {
        // PlacesOf returns the places sorted by group, so one lookup serves a run of places of the
        // same group. A group without a scan is looked up again for each of its places, and their
        // root and disk stay empty.
        if (!scan || scan->group != p.group) scan = places.ScanOf(p.group);
        PlaceLine line;
        line.group = p.group;
        line.folder = p.folder;
        line.name = p.name;
        line.size = p.size;
        line.modified = p.modified;
        if (scan) {
            line.root = scan->root;
            line.disk = !scan->label.empty() ? scan->label : scan->uuid;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string ContainingFolderOf(const PlaceLine& line) {
    // The test is needed because PathOnDisk would make an absolute path of the folder alone: root
    // "" and folder "a/b" would give "/a/b".
    return line.root.empty() ? std::string() : PathOnDisk(line.root, line.folder);
}

FolderReach ReachOf(const PlaceLine& line) {
    if (line.root.empty()) return FolderReach::Unknown;
    // The folder is tried first, so the root is looked at only to tell Gone from Absent. For a
    // line whose folder is "" both tests look at the same path, so a missing one comes out as
    // Absent.
    if (IsFolder(ContainingFolderOf(line))) return FolderReach::Reachable;
    return IsFolder(PathOnDisk(line.root, "")) ? FolderReach::Gone : FolderReach::Absent;
}

std::string DiskName(const PlaceLine& line, std::string_view description1252) {
    std::string name = Utf8From1252(line.group);
    if (!description1252.empty()) name += " " + Utf8From1252(description1252);
    if (!line.disk.empty()) name += " (label " + line.disk + ")";
    return name;
}

std::string UnreachableFolderMessage(const PlaceLine& line, FolderReach reach, std::string_view description1252) {
    const std::string folder = ContainingFolderOf(line);
    const std::string disk = "\"" + DiskName(line, description1252) + "\"";
    switch (reach) {
        case FolderReach::Reachable:
            return {};
        case FolderReach::Gone:
            return Arg(Translate("Places",
                                 "The folder %1 is not on the disk any more.\rIt was there when the disk %2 "
                                 "was read."),
                       folder, disk);
        case FolderReach::Absent:
            return Arg(Translate("Places", "The folder %1 cannot be reached.\rAttach the disk %2 and try again."),
                       folder, disk);
        // ContainingFolderOf gives "" when no root is known, so this text names the disk alone, as
        // %1.
        case FolderReach::Unknown:
            return Arg(Translate("Places", "Where the group's files were read from is not recorded.\rThe disk is %1."),
                       disk);
    }
    return {};
}

}  // namespace fylo
