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
