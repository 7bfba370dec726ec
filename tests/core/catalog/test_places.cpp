// The places of a catalog in memory: a table of changes run against a plain model of the same
// places, rows merged by a rewrite, the scan records, and the text of a place's time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/catalog/places.h"
#include "core/catalog/placesfile.h"

using namespace fylo;

namespace {

// A place as a plain tuple: row, group, folder, name, size, time.
using Plain = std::tuple<std::string, std::string, std::string, std::string, std::uint64_t, PlaceTime>;
using Model = std::set<Plain>;

// Turns the set into a plain model so that the two can be compared with ==. A model holds a tuple
// once, so a place the set wrongly kept twice would vanish here; callers therefore compare Count()
// with the model's size as well.
Model ModelOf(const PlaceSet& set) {
    Model out;
    std::string lastRow;
    // Rows must come in ascending byte order. Equal neighbours are allowed, since one row may have
    // several places. The row is copied into lastRow so that it can be compared with the next
    // place's row.
    set.ForEach([&](const Place& p) {
        EXPECT_LE(lastRow, std::string(p.row)) << "rows out of order";
        lastRow = p.row;
        out.emplace(p.row, p.group, p.folder, p.name, p.size, p.modified);
    });
    return out;
}

// One change from a case's table. Each kind reads just the fields marked with its name, and the
// others stay empty, so a Remove is written {Step::Remove, {}, "B", {}}.
struct Step {
    enum Kind { Add, Remove, Move, Take, Group, Compact } kind;
    Plain place;        // Add
    std::string row;    // Remove, Move (from), Take
    std::string other;  // Move (to), Group (the group)
};

// Makes the same change to the set under test and to the model, where it is done the slow and
// obvious way. It does not compare the two, apart from the places that Take hands back; the caller
// does that after each step.
void Apply(const Step& step, PlaceSet& set, Model& model) {
    switch (step.kind) {
        case Step::Add: {
            const auto& [row, group, folder, name, size, time] = step.place;
            set.Add(row, group, folder, name, size, time);
            // The whole tuple is the model's key. A case that added the same file again with
            // another size or time would leave two entries in the model, so the table avoids that.
            model.insert(step.place);
            break;
        }
        case Step::Remove:
        case Step::Take: {
            Model taken;
            // erase gives the next element, so the iterator is advanced by hand only where nothing
            // was erased. A row without places leaves taken empty and the model as it was.
            for (auto it = model.begin(); it != model.end();)
                if (std::get<0>(*it) == step.row) {
                    taken.insert(*it);
                    it = model.erase(it);
                } else {
                    ++it;
                }
            // Take and Remove leave the same places behind. Take must also hand back exactly the
            // places that went, which is why they were collected above.
            if (step.kind == Step::Take)
                EXPECT_EQ(ModelOf(set.TakeRow(step.row)), taken);
            else
                set.RemoveRow(step.row);
            break;
        }
        case Step::Move: {
            // Elements of a std::set cannot be changed in place, so each tuple is copied, given
            // its new row and set aside. It goes back into the model once the walk is over.
            Model moved;
            for (auto it = model.begin(); it != model.end();)
                if (std::get<0>(*it) == step.row) {
                    Plain p = *it;
                    std::get<0>(p) = step.other;
                    moved.insert(p);
                    it = model.erase(it);
                } else {
                    ++it;
                }
            // The same file already under the target row stays once.
            for (const Plain& p : moved) {
                // The same file means the same row, group, folder and name; size and time are left
                // out of the comparison. When A (G1, f, a) moves onto B, which has (G1, f, a) and
                // (G1, h, b), B ends with two places, and the entry it already had is the one that
                // stays.
                bool there = false;
                for (const Plain& q : model)
                    there |= std::get<0>(q) == std::get<0>(p) && std::get<1>(q) == std::get<1>(p) &&
                             std::get<2>(q) == std::get<2>(p) && std::get<3>(q) == std::get<3>(p);
                if (!there) model.insert(p);
            }
            set.MoveRow(step.row, step.other);
            break;
        }
        case Step::Group:
            // The group's places go from every row, so a row that also has places in another group
            // keeps those. What TakeGroup returns is not looked at here.
            std::erase_if(model, [&](const Plain& p) { return std::get<1>(p) == step.other; });
            set.TakeGroup(step.other);
            break;
        // The model has no counterpart to this step: compacting must not change a single place
        // that ForEach gives.
        case Step::Compact:
            set.Compact();
            break;
    }
}

// Shortens the table. Most cases care about the row, group, folder and name, so size and time have
// defaults.
Step Put(std::string row, std::string group, std::string folder, std::string name, std::uint64_t size = 1,
         PlaceTime time = 0) {
    return {Step::Add, {row, group, folder, name, size, time}, {}, {}};
}

TEST(PlaceSet, ChangesAgreeWithAPlainModel) {
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"in order", {Put("A", "B07", "", "a"), Put("B", "B07", "d", "b"), Put("C", "B07", "d/e", "c")}},
        {"out of order", {Put("C", "B07", "", "c"), Put("A", "B07", "", "a"), Put("B", "B07", "", "b")}},
        {"fifty places of one row",
         [] {
             std::vector<Step> steps;
             // The folders run from dir49 down to dir0, so the places do not arrive in folder
             // order. Row, group and name are the same in all fifty, and the folder alone keeps
             // them apart.
             for (int i = 49; i >= 0; --i) steps.push_back(Put("README", "B07", "dir" + std::to_string(i), "README"));
             return steps;
         }()},
        {"remove a row in the middle",
         {Put("A", "G1", "", "a"),
          Put("B", "G1", "", "b"),
          Put("B", "G1", "x", "b"),
          Put("C", "G1", "", "c"),
          {Step::Remove, {}, "B", {}}}},
        {"take a row, then add it back",
         {Put("A", "G1", "", "a"), Put("B", "G1", "", "b"), {Step::Take, {}, "B", {}}, Put("B", "G1", "y", "b")}},
        {"remove a row that has none", {Put("A", "G1", "", "a"), {Step::Remove, {}, "Z", {}}}},
        {"move onto a new row", {Put("A", "G1", "f", "a"), Put("A", "G1", "g", "a"), {Step::Move, {}, "A", "Q"}}},
        {"move onto a row holding the same file",
         {Put("A", "G1", "f", "a"), Put("B", "G1", "f", "a"), Put("B", "G1", "h", "b"), {Step::Move, {}, "A", "B"}}},
        {"take a group's places",
         {Put("A", "G1", "", "a"), Put("A", "G2", "", "a"), Put("B", "G2", "", "b"), {Step::Group, {}, {}, "G2"}}},
        {"compact after removals",
         {Put("A", "G1", "", "a"),
          Put("B", "G1", "p/q", "b"),
          {Step::Remove, {}, "A", {}},
          {Step::Compact, {}, {}, {}},
          Put("C", "G1", "p/q", "c")}},
        {"names with any bytes", {Put("A", "G1", "\xff\xfe", "caf\xc3\xa9"), Put("A", "G1", "", "\x01\t\n")}},
    };
    for (const auto& [what, steps] : cases) {
        SCOPED_TRACE(what);
        PlaceSet set;
        Model model;
        // Comparing after each step, not just at the end, shows which change went wrong. An ASSERT
        // leaves the test there, as the later steps build on the earlier ones.
        for (const Step& step : steps) {
            Apply(step, set, model);
            ASSERT_EQ(ModelOf(set), model);
            // Catches a place held twice, which the model made from the set cannot show.
            ASSERT_EQ(set.Count(), model.size());
        }
        // Every row's places, as a query gives them.
        std::map<std::string, std::size_t> perRow;
        // Counts the places of each row left in the model. Rows whose places were all removed are
        // not in this map and so are not queried here.
        for (const Plain& p : model) ++perRow[std::get<0>(p)];
        for (const auto& [row, count] : perRow) {
            EXPECT_EQ(set.CountOf(row), count) << row;
            for (const Place& p : set.PlacesOf(row)) EXPECT_EQ(p.row, row);
        }
        // The copy is compacted and the original is not, so equality must rest on the places
        // themselves and not on how the two sets store them, even after removals.
        PlaceSet copy = set;
        copy.Compact();
        EXPECT_TRUE(copy == set);
    }
}

// The callback gets each old row and returns the new one; an empty result drops the row's places.
// Four places go in, "gone" loses its one, and three are left.
TEST(PlaceSet, RewriteMergesRowsMadeEqual) {
    PlaceSet set;
    set.Add("Readme", "G1", "a", "Readme", 5, 1);
    set.Add("README", "G1", "b", "README", 6, 2);
    set.Add("other", "G1", "", "other", 7, 3);
    set.Add("gone", "G1", "", "gone", 8, 4);
    set.RewriteRows([](std::string_view row) -> std::string {
        if (row == "gone") return {};
        std::string up(row);
        // toupper takes an int that must be in the range of unsigned char. A plain char may be
        // negative for bytes above 127, hence the cast.
        for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return up;
    });
    // "Readme" and "README" both become "README". Their folders a and b differ, so both places
    // stay under the one row.
    EXPECT_EQ(set.CountOf("README"), 2u);
    // The old spelling must find nothing: rows are looked up with case counting.
    EXPECT_EQ(set.CountOf("Readme"), 0u);
    EXPECT_EQ(set.CountOf("OTHER"), 1u);
    EXPECT_EQ(set.CountOf("GONE"), 0u);
    EXPECT_EQ(set.Count(), 3u);
}

// A group has one scan record. A second SetScan for B07 replaces the first, so three calls leave
// two records, and A01 comes first although it was set after B07.
TEST(PlaceSet, ScansAreKeptPerGroup) {
    PlaceSet set;
    set.SetScan({"B07", "/media/b", "BACKUP", "", 10, 2, 30, 1});
    set.SetScan({"A01", "/media/a", "", "1234-ABCD", 11, 1, 5, 1});
    set.SetScan({"B07", "/media/b2", "BACKUP", "", 12, 3, 40, 2});
    ASSERT_EQ(set.Scans().size(), 2u);
    EXPECT_EQ(set.Scans()[0].group, "A01");
    ASSERT_NE(set.ScanOf("B07"), nullptr);
    EXPECT_EQ(set.ScanOf("B07")->root, "/media/b2");
    EXPECT_EQ(set.ScanOf("C00"), nullptr);
    set.Add("R", "B07", "", "r", 1, 1);
    // Taking a group moves its scan record along with its places: the record is gone from the
    // first set and present in the one returned.
    const PlaceSet taken = set.TakeGroup("B07");
    EXPECT_EQ(set.ScanOf("B07"), nullptr);
    ASSERT_NE(taken.ScanOf("B07"), nullptr);
    EXPECT_EQ(taken.Count(), 1u);
}

TEST(PlaceTimeText, RoundTripsAndRefusesOtherText) {
    // Times are nanoseconds since 1970 in UTC. A whole second is written without a fraction, any
    // other time with nine digits. The value -1 must round down to the second before 1970, giving
    // 23:59:59 and 999999999 nanoseconds, not a negative fraction.
    const std::vector<std::pair<PlaceTime, const char*>> times = {
        {0, "1970-01-01T00:00:00Z"},
        {1'000'000'000LL * 1'798'985'109LL, "2027-01-03T14:05:09Z"},
        {1'000'000'000LL * 951'782'400LL + 5, "2000-02-29T00:00:00.000000005Z"},
        {-1, "1969-12-31T23:59:59.999999999Z"},
    };
    for (const auto& [time, text] : times) {
        EXPECT_EQ(PlaceTimeText(time), text);
        PlaceTime back = 0;
        ASSERT_TRUE(ParsePlaceTime(text, back)) << text;
        EXPECT_EQ(back, time) << text;
    }
    PlaceTime ignored;
    // In turn: nothing at all, no closing Z, month 13, a space in place of the T, a point without
    // digits, ten digits of fraction, and text after the Z.
    for (const char* bad : {"", "2027-01-03T14:05:09", "2027-13-03T14:05:09Z", "2027-01-03 14:05:09Z",
                            "2027-01-03T14:05:09.Z", "2027-01-03T14:05:09.1234567890Z", "2027-01-03T14:05:09Zx"})
        EXPECT_FALSE(ParsePlaceTime(bad, ignored)) << bad;
}

}  // namespace

namespace {

// ---- the places file ----

PlaceSet Sample() {
    // Five places in four rows, with bytes that would break a file of lines and tabs if written as
    // they are: a tab in the scan record, and a control byte, a percent sign, an invalid UTF-8
    // byte and a line end in names. Size 0 and time -1 are there for the edges of the numbers.
    PlaceSet set;
    set.SetScan({"B07", "/media/back up", "BACKUP\tDISK", "1234-ABCD", 1'798'985'109'000'000'000LL, 3, 60, 2});
    set.Add("README                        TXT B07", "B07", "docs", "README.txt", 10, 5);
    set.Add("README                        TXT B07", "B07", "src/lib", "readme.TXT", 20, 6);
    set.Add("_____                         TXT B07", "B07", "", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", 30, 7);
    set.Add("bad_                          TXT B07", "B07", "odd\x01%dir", "bad\xFF\r\n.txt", 0, -1);
    set.Add("caf\xE9                          TXT B07", "B07", "", "caf\xC3\xA9.txt", 1, 2);
    return set;
}

TEST(PlacesFile, RoundTripsEveryByteAndWritesTheSameBytesAgain) {
    const PlaceSet set = Sample();
    const std::string text = PlacesText(set);
    // rfind with position 0 looks at the start of the text alone, so this is a test for the first
    // line.
    EXPECT_EQ(text.rfind("fylo-places 1\n", 0), 0u);
    // One line a place, whole for grep: the folder and name, the Japanese name as it is.
    EXPECT_NE(text.find("\tdocs/README.txt\t10\t1970-01-01T00:00:00.000000005Z\tREADME"), std::string::npos);
    EXPECT_NE(text.find("\t\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt\t"), std::string::npos);
    // Control bytes and bytes that are not valid UTF-8 become a percent sign and two hex digits.
    // The percent sign itself becomes %25, as otherwise a name holding "%01" could not be told
    // from an escaped byte.
    EXPECT_NE(text.find("odd%01%25dir/bad%FF%0D%0A.txt"), std::string::npos);
    EXPECT_NE(text.find("caf%E9 "), std::string::npos);  // a 1252 row byte
    const PlacesRead read = ParsePlaces(text, "x.fye.fylo-places");
    EXPECT_EQ(read.state, PlacesRead::State::Read) << read.problem;
    EXPECT_TRUE(read.places == set);
    // The text depends on the content alone, so saving a file just read does not change it.
    EXPECT_EQ(PlacesText(read.places), text);
}

TEST(PlacesFile, DamagedAndForeignFilesAreSaidAndKeepWhatCanBeRead) {
    // The cases start from a good file of five places. One bad line costs that line and no other,
    // so five remain. Cutting twelve bytes off the end takes the last line end with it and costs
    // one place, so four remain. Without the known first line nothing is read, even where a line
    // starting with "place" follows.
    const std::string good = PlacesText(Sample());
    const struct {
        const char* what;
        std::string bytes;
        PlacesRead::State state;
        std::size_t places;
    } cases[] = {
        {"no places file", "README TXT B07\r\n", PlacesRead::State::Foreign, 0},
        {"empty", "", PlacesRead::State::Foreign, 0},
        {"a later version", "fylo-places 2\nplace\tX\n", PlacesRead::State::Foreign, 0},
        {"a bad line among good ones", good + "place\tB07\tx\tten\t1970-01-01T00:00:00Z\tROW\n",
         PlacesRead::State::Damaged, 5},
        {"a bad escape", good + "place\tB07\tx%G1\t1\t1970-01-01T00:00:00Z\tROW\n", PlacesRead::State::Damaged, 5},
        {"cut in the middle of a line", good.substr(0, good.size() - 12), PlacesRead::State::Damaged, 4},
        {"CR LF line ends",
         [&] {
             std::string crlf;
             // Changing each line end is harmless to the names, because a CR or LF inside a name
             // is written as %0D or %0A and is not touched here.
             for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }(),
         PlacesRead::State::Read, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlacesRead read = ParsePlaces(c.bytes, "x.fye.fylo-places");
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.places.Count(), c.places);
        // A problem is told exactly when the file was not read whole. The text must name the file,
        // which is why ParsePlaces is given a name besides the bytes.
        EXPECT_EQ(read.problem.empty(), c.state == PlacesRead::State::Read);
        if (!read.problem.empty()) {
            EXPECT_NE(read.problem.find("x.fye.fylo-places"), std::string::npos);
        }
    }
}

}  // namespace
