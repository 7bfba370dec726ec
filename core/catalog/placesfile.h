// The places file beside a catalog file ("x.fye" keeps "x.fye.fylo-places"): a text of one line
// a place and one a scanned group, that a person can read and grep. Its grammar is in
// docs/PLACES.md. Reading never throws for what the file holds: a damaged or foreign file is
// reported, and the places of its good lines are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/places.h"
#include "core/files/fileio.h"

namespace fylo {

inline constexpr const char* PlacesFileSuffix = ".fylo-places";
inline constexpr const char* PlacesFileMagic = "fylo-places";
inline constexpr int PlacesFileVersion = 1;

// The places file of a catalog file: its whole name and the suffix (one for each catalog file,
// so "x.fya" and "x.fye" never share one).
std::string PlacesFileName(const std::string& catalogFileName);

struct PlacesRead {
    enum class State {
        None,     // there was no places file
        Read,     // read whole
        Damaged,  // lines that are not of the grammar were left out (problem says which)
        Foreign,  // not a places file, or one of a later version: nothing read
        Failed,   // could not be read (problem says why)
    };
    State state = State::None;
    std::string problem;  // for the user, naming the file
    PlaceSet places;
};

// Reads a places file. A missing file is State::None; every other trouble is said in problem.
PlacesRead ReadPlacesFile(const std::string& path);
// The same for bytes at hand (name is used in the problem's text).
PlacesRead ParsePlaces(std::string_view bytes, const std::string& name);

// The text of the places, in the order of the set (rows in byte order): a second write of what
// was read gives the same bytes.
void WritePlaces(const PlaceSet& places, ByteSink& out);
std::string PlacesText(const PlaceSet& places);
// The same text in pieces, for a writer that takes the places a slice at a time: the version
// line, the comments and the scans; then one line a place, in the order of the set.
void AppendPlacesHead(const PlaceSet& places, std::string& out);
void AppendPlaceLine(const Place& place, std::string& out);

// What `check` reports of a catalog's places: places of rows the catalog does not hold, and the
// groups read from a folder that have rows without places.
struct PlacesCheck {
    std::size_t orphanPlaces = 0;
    std::vector<std::string> orphanRows;  // the rows of those places, in byte order
    struct GroupWithout {
        std::string group;
        std::size_t rows = 0;  // the group's rows without places
    };
    std::vector<GroupWithout> groupsWithout;
};
// rows: the catalog's rows in file-name order of the kind (any order, as the file holds them).
PlacesCheck CheckPlaces(const PlaceSet& places, const std::vector<std::string_view>& rows, std::uint8_t kind);

// A field as it is written: bytes that are a tab, a line break, '%', another control character
// or no part of well-formed UTF-8 become %HH; and back (false for a bad escape).
void EscapePlaceField(std::string_view bytes, std::string& out);
bool UnescapePlaceField(std::string_view field, std::string& out);

}  // namespace fylo
