// A table of places written in a test, read through the interface the folder tree and the
// duplicate search take; each distinct group and folder gets a folder id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/catalog/placesource.h"

struct PlaceRow {
    std::string group;
    std::string folder;
    std::string name;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};

class PlaceTable : public fylo::PlaceSource {
public:
    PlaceTable() = default;
    explicit PlaceTable(std::vector<PlaceRow> rows) : rows_(std::move(rows)) {
        for (const PlaceRow& row : rows_) {
            const auto id = static_cast<std::uint32_t>(ids_.size());
            folderIds_.push_back(ids_.emplace(std::make_pair(row.group, row.folder), id).first->second);
        }
    }
    std::size_t PlaceCount() const override { return rows_.size(); }
    std::size_t FolderIds() const override { return ids_.size(); }
    fylo::PlaceFacts At(std::size_t place) const override {
        const PlaceRow& row = rows_[place];
        return {{}, row.group, row.folder, row.name, row.size, row.modified, folderIds_[place]};
    }
    const std::string& NameOf(std::size_t place) const { return rows_[place].name; }

    std::vector<PlaceRow> rows_;

private:
    std::map<std::pair<std::string, std::string>, std::uint32_t> ids_;
    std::vector<std::uint32_t> folderIds_;
};

// Three backup disks, for the folder tree and the duplicate search alike. 0-2: the same photo on
// three disks, one copy touched later; 3-4: a readme of other sizes; 5: "README" beside "readme",
// which differ in letter case only; 6: unique; 7-8: two empty files; 9: the largest file. A01's
// "backup" holds no file of its own; B07's "photos" is also named "photos/", and its places lie
// apart from each other.
inline PlaceTable BackupDisks() {
    return PlaceTable({
        {"B07", "photos", "img.jpg", 5000, 100},
        {"A01", "backup/photos", "img.jpg", 5000, 100},
        {"C02", "old", "img.jpg", 5000, 999},
        {"A01", "", "readme", 10, 1},
        {"B07", "docs", "readme", 30, 1},
        {"A01", "", "README", 10, 1},
        {"C02", "", "unique.bin", 1, 1},
        {"A01", "backup/X", "empty", 0, 5},
        {"B07", "photos/", "empty", 0, 5},
        {"B07", "docs", "Report.pdf", 9000, 1},
    });
}
