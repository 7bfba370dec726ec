// The places file: written a block at a time into the sink, read line by line with the fields
// taken where they lie and unescaped only when they hold a '%'.
#include "core/catalog/placesfile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#include "core/catalog/layout.h"
#include "core/rows/madeinblocks.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// Turns a set of places into tab-separated text and back, and compares such a set with a catalog's
// rows. On the way out, WritePlaces puts the head and the scans first, then makes the place lines
// in blocks; text fields pass through EscapePlaceField, so a raw tab or line feed in a scan or
// place line is always a separator. On the way in, ReadPlacesFile hands the bytes to ParsePlaces,
// which cuts lines and fields first and unescapes afterwards. A line it cannot take is counted and
// skipped, and the rest still fill the set. Both directions have to agree on the number and order
// of fields.
std::string PlacesFileName(const std::string& catalogFileName) { return catalogFileName + PlacesFileSuffix; }

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

// The length of the well-formed UTF-8 sequence at i, or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    // Limits for the second byte alone; later bytes take the full 80 to BF. Four lead bytes narrow
    // them: E0 80 and F0 80 would begin overlong forms, ED A0 a surrogate, and F4 90 a value above
    // U+10FFFF. The leads C0, C1 and F5 upwards fit no branch and give 0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well formed: C3 as the last byte needs
    // index i + 1, which equals the size.
    if (i + extra >= s.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    }
    return extra + 1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <class Number>
void PutNumber(std::string& out, Number n) {
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, result.ptr);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& n) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole field has to be the number: "12x" stops early and fails, and a value too large for
    // the type sets ec. A sign is accepted for signed types alone, and then just '-'.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Splits a line at its tabs into at most max fields; the count found.
std::size_t SplitFields(std::string_view line, std::string_view* fields, std::size_t max) {
    std::size_t n = 0, start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Tested before the store, so fields[max] is never written. With max 9, a line of ten
        // fields returns 10, which matches no kind of line.
        if (n == max) return max + 1;  // too many
        fields[n++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) return n;
        start = tab + 1;
    }
}

// A field unescaped into scratch when it needs it; the field itself when not.
bool FieldValue(std::string_view field, std::string& scratch, std::string_view& value) {
    if (field.find('%') == std::string_view::npos) {
        value = field;
        return true;
    }
    // Unescaping appends, so the last line's text has to go first. The value then points into
    // scratch and holds until scratch is used again; fields needed together therefore each need
    // their own.
    scratch.clear();
    if (!UnescapePlaceField(field, scratch)) return false;
    value = scratch;
    return true;
}

void PutTime(std::string& out, PlaceTime time) { out += PlaceTimeText(time); }

}  // namespace

// Appends to out without clearing it. A tab becomes %09, '%' becomes %25 and DEL %7F, while '/'
// stays as it is, so a folder path remains readable.
void EscapePlaceField(std::string_view bytes, std::string& out) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F && b != '%') {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (b >= 0x80) {
            // Well-formed sequences are copied whole, so C3 A9 stays as it is. Otherwise just the
            // one byte is escaped and the scan goes on at the next: C3 41 gives "%C3A".
            if (const std::size_t n = Utf8SequenceAt(bytes, i)) {
                out.append(bytes.substr(i, n));
                i += n;
                continue;
            }
        }
        out += '%';
        out += Hex[b >> 4];
        out += Hex[b & 15];
        ++i;
    }
}

bool UnescapePlaceField(std::string_view field, std::string& out) {
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // Both digits must lie inside the field: "%4" has size 2 and fails, "%41" has size 3 and
        // gives 'A'. On failure out keeps what was appended before the bad escape.
        if (i + 2 >= field.size()) return false;
        const int hi = HexValue(field[i + 1]), lo = HexValue(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

void AppendPlacesHead(const PlaceSet& places, std::string& out) {
    out += PlacesFileMagic;
    out += ' ';
    PutNumber(out, PlacesFileVersion);
    // The reader skips lines that begin with '#', so these names of the fields are for people.
    out +=
        "\n# Where the files of the catalog beside this file lie. Fields apart by tabs; %HH is a byte.\n"
        "# scan  GROUP ROOT LABEL UUID SCANNED FILES BYTES FOLDERS\n"
        "# place GROUP FOLDER/NAME SIZE MODIFIED ROW\n";
    for (const GroupScan& scan : places.Scans()) {
        // Nine fields with the keyword, which is the count ParsePlaces tests for; another field
        // here needs a change there too.
        out += "scan\t";
        EscapePlaceField(scan.group, out);
        out += '\t';
        EscapePlaceField(scan.root, out);
        out += '\t';
        EscapePlaceField(scan.label, out);
        out += '\t';
        EscapePlaceField(scan.uuid, out);
        out += '\t';
        PutTime(out, scan.scanned);
        out += '\t';
        PutNumber(out, scan.files);
        out += '\t';
        PutNumber(out, scan.bytes);
        out += '\t';
        PutNumber(out, scan.folders);
        out += '\n';
    }
}

void AppendPlaceLine(const Place& place, std::string& line) {
    line += "place\t";
    EscapePlaceField(place.group, line);
    line += '\t';
    // A file in the root has no '/' before its name: folder "a/b" and name "c" give "a/b/c", an
    // empty folder gives "c".
    if (!place.folder.empty()) {
        EscapePlaceField(place.folder, line);
        line += '/';
    }
    EscapePlaceField(place.name, line);
    line += '\t';
    PutNumber(line, place.size);
    line += '\t';
    PutTime(line, place.modified);
    line += '\t';
    EscapePlaceField(place.row, line);
    line += '\n';
}

void WritePlaces(const PlaceSet& places, ByteSink& sink) {
    std::string out;
    out.reserve(1 << 20);
    AppendPlacesHead(places, out);
    sink.Write(out);
    // The place lines, made a block at a time on threads while the blocks before go to the disk.
    places.Sort();
    MakeInBlocks(
        places.Count(), 128,
        [&places](std::size_t from, std::size_t to, BlockOutput& block) {
            // Kept outside the loop so that its buffer is used again for each line.
            std::string line;
            for (std::size_t i = from; i < to; ++i) {
                line.clear();
                AppendPlaceLine(places.At(i), line);
                block.Append(line);
            }
        },
        [&sink](std::string_view bytes) { sink.Write(bytes); });
}

std::string PlacesText(const PlaceSet& places) {
    struct StringSink : ByteSink {
        std::string bytes;
        void Write(std::string_view b) override { bytes.append(b); }
    } sink;
    WritePlaces(places, sink);
    // A member of a local is not moved on return by itself; without the move the whole text would
    // be copied.
    return std::move(sink.bytes);
}

PlacesRead ParsePlaces(std::string_view bytes, const std::string& name) {
    PlacesRead read;
    read.state = PlacesRead::State::Read;
    const auto lineAt = [&](std::size_t& at) {
        const std::size_t end = bytes.find('\n', at);
        std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Steps past the line feed, or to the end when there is none, so the loop below ends. One
        // '\r' before the line feed is dropped, which lets files with CRLF line ends parse; a '\r'
        // belonging to a field was written as %0D and is not lost.
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    std::size_t at = 0;
    const std::string_view first = lineAt(at);
    const std::string magic = std::string(PlacesFileMagic) + " ";
    int version = 0;
    // The test of the magic comes first because it proves the line long enough for the second
    // substr. Empty input fails here and is Foreign. ReadNumber takes "-1" for an int, hence the
    // lower bound.
    if (first.substr(0, magic.size()) != magic || !ReadNumber(first.substr(magic.size()), version) || version < 1) {
        read.state = PlacesRead::State::Foreign;
        read.problem =
            Arg(Translate("PlacesFile", "\"%1\" is not a places file: where the files lie is not known."), name);
        return read;
    }
    if (version > PlacesFileVersion) {
        read.state = PlacesRead::State::Foreign;
        read.problem = Arg(Translate("PlacesFile",
                                     "\"%1\" was written by a later version (places file version %2): where the "
                                     "files lie is not shown."),
                           name, std::to_string(version));
        return read;
    }
    std::size_t lineNumber = 1, badLines = 0, firstBad = 0;
    // One buffer for each text field of a line, since the views of all its fields are in use
    // together. The two kinds of line can share them, as the set has taken the values before the
    // next line is read.
    std::string groupScratch, pathScratch, rowScratch, labelScratch, uuidScratch;
    std::string_view fields[10];
    while (at < bytes.size()) {
        const std::string_view line = lineAt(at);
        ++lineNumber;
        // A last line without its line end was cut short (a row cut at its end still parses).
        const bool whole = at < bytes.size() || bytes.back() == '\n';
        if (whole && (line.empty() || line.front() == '#')) continue;
        bool good = false;
        // Counted as bad even when it looks complete: a row cut from "abcd" to "ab" would
        // otherwise be added as another row.
        if (!whole) {
            if (badLines++ == 0) firstBad = lineNumber;
            continue;
        }
        const std::size_t n = SplitFields(line, fields, 9);
        if (n == 6 && fields[0] == "place") {
            std::string_view group, path, row;
            std::uint64_t size = 0;
            PlaceTime modified = 0;
            if (FieldValue(fields[1], groupScratch, group) && FieldValue(fields[2], pathScratch, path) &&
                ReadNumber(fields[3], size) && ParsePlaceTime(fields[4], modified) &&
                FieldValue(fields[5], rowScratch, row) && !path.empty() && path.back() != '/' && !row.empty() &&
                path.find('\0') == std::string_view::npos) {
                // Split after unescaping, at the last '/': "a/b/c.txt" gives folder "a/b" and file
                // "c.txt"; without a '/' the folder is "", the root. The test that the path does
                // not end in '/' keeps the file name from being empty.
                const std::size_t slash = path.rfind('/');
                const std::string_view folder =
                    slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
                const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
                read.places.Add(row, group, folder, file, size, modified);
                good = true;
            }
        } else if (n == 9 && fields[0] == "scan") {
            GroupScan scan;
            std::string_view group, root, label, uuid;
            // Label, UUID and root may be empty; the group may not, as it is what the scan record
            // is found by.
            if (FieldValue(fields[1], groupScratch, group) && FieldValue(fields[2], pathScratch, root) &&
                FieldValue(fields[3], labelScratch, label) && FieldValue(fields[4], uuidScratch, uuid) &&
                ParsePlaceTime(fields[5], scan.scanned) && ReadNumber(fields[6], scan.files) &&
                ReadNumber(fields[7], scan.bytes) && ReadNumber(fields[8], scan.folders) && !group.empty()) {
                scan.group = group;
                scan.root = root;
                scan.label = label;
                scan.uuid = uuid;
                read.places.SetScan(std::move(scan));
                good = true;
            }
        }
        if (!good) {
            if (badLines++ == 0) firstBad = lineNumber;
        }
    }
    // Lines may stand in any order, so the set is put in order here, once, and not at its first
    // query. Shrinking follows, when the number of records is final.
    read.places.Sort();
    read.places.ShrinkToFit();
    if (badLines > 0) {
        read.state = PlacesRead::State::Damaged;
        std::string pattern = Translate(
            "PlacesFile", "\"%1\" is damaged: %2 (the first is line %3). The places of the other lines are shown.");
        // The line number is no count: plain digits, as an editor shows it; put in first, so
        // that a file name holding "%3" stays as it is.
        if (const std::size_t at = pattern.find("%3"); at != std::string::npos)
            pattern.replace(at, 2, std::to_string(firstBad));
        const auto bad = static_cast<std::int64_t>(badLines);
        const std::string lines =
            TranslateCount("PlacesFile", "%n lines could not be read", "%n line could not be read", bad);
        read.problem = Arg(std::move(pattern), name, lines);
    }
    return read;
}

PlacesCheck CheckPlaces(const PlaceSet& places, const std::vector<std::string_view>& rows, std::uint8_t kind) {
    PlacesCheck check;
    // A sorted copy, because the rows may come in any order and the binary search needs them in
    // byte order. The caller's list is not changed.
    std::vector<std::string_view> held(rows);
    std::sort(held.begin(), held.end());
    places.ForEachRow([&](std::string_view row, std::size_t count) {
        if (std::binary_search(held.begin(), held.end(), row)) return;
        check.orphanPlaces += count;
        check.orphanRows.emplace_back(row);
    });
    const ColumnLayout cols = ColumnsOf(kind, false);
    for (const GroupScan& scan : places.Scans()) {
        std::size_t without = 0;
        // Goes through all the rows once for each scan. The group is compared first, so places are
        // looked up just for rows of that group. A row typed by hand into a scanned group counts
        // as well.
        for (std::string_view row : rows)
            if (FieldTextView(row, cols.GroupCol, cols.GroupWidth) == scan.group && !places.HasPlaces(row)) ++without;
        if (without > 0) check.groupsWithout.push_back({scan.group, without});
    }
    return check;
}

PlacesRead ReadPlacesFile(const std::string& path) {
    // The default state is None, so a missing file is no trouble and leaves problem empty.
    if (!FileExists(path)) return {};
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError& error) {
        PlacesRead read;
        read.state = PlacesRead::State::Failed;
        read.problem = error.what();
        return read;
    }
    return ParsePlaces(bytes, path);
}

}  // namespace fylo
