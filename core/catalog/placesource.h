// What the folder tree and the duplicate search read of the places: for each place its row,
// group, folder, real name, size and modification time, by index. A catalog's places give it
// through PlaceSetSource; tests give a small table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/catalog/places.h"

namespace fylo {

struct PlaceFacts {
    std::string_view row;     // the row the place belongs to, in file-name order of the catalog's kind
    std::string_view group;   // the group identifier of the place's row, as the row holds it
    std::string_view folder;  // relative to the group's root, parts separated by '/', "" the root
    std::string_view name;    // the file's name as the disk has it (bytes)
    std::uint64_t size = 0;
    std::int64_t modified = 0;   // nanoseconds since 1970 (UTC)
    std::uint32_t folderId = 0;  // the same for every place of one group's folder, below FolderIds()
};

class PlaceSource {
public:
    virtual ~PlaceSource() = default;
    virtual std::size_t PlaceCount() const = 0;
    // How many folder ids there are (folders named by no place may have one).
    virtual std::size_t FolderIds() const = 0;
    virtual PlaceFacts At(std::size_t place) const = 0;
    // A place's folder id and size, for a walk that needs no more.
    virtual PlaceSize SizeAt(std::size_t place) const {
        const PlaceFacts facts = At(place);
        return {facts.folderId, facts.size};
    }
    // Hints that At(place) comes: later (Record, some places ahead of the read) or soon (Texts, a
    // few places ahead). A walk in another order than the places are held asks for both.
    enum class Prefetching { Record, Texts };
    virtual void Prefetch(std::size_t, Prefetching) const {}
};

// The places of a catalog, in the order PlaceSet::At numbers them.
class PlaceSetSource : public PlaceSource {
public:
    explicit PlaceSetSource(const PlaceSet& places) : places_(places) {}
    std::size_t PlaceCount() const override { return places_.Count(); }
    std::size_t FolderIds() const override { return places_.FolderCount(); }
    PlaceFacts At(std::size_t place) const override {
        const Place p = places_.At(place);
        return {p.row, p.group, p.folder, p.name, p.size, p.modified, p.folderId};
    }
    PlaceSize SizeAt(std::size_t place) const override { return places_.SizeAt(place); }
    void Prefetch(std::size_t place, Prefetching what) const override {
        if (what == Prefetching::Record)
            places_.PrefetchRecord(place);
        else
            places_.PrefetchTexts(place);
    }
    const PlaceSet& Places() const { return places_; }

private:
    const PlaceSet& places_;
};

}  // namespace fylo
