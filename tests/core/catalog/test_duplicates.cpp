// The duplicate rules over one table of places: which places make a set under each rule, the
// bytes all copies but one take, the order of the sets and the limit to chosen groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "PlaceTable.h"
#include "core/catalog/duplicates.h"
#include "core/catalog/foldertree.h"

using fylo::DuplicateRule;
using fylo::DuplicateSets;
using fylo::FindDuplicates;

namespace {

// The sets as "place,place,...:spare bytes", in the order found.
std::vector<std::string> Describe(const DuplicateSets& found) {
    std::vector<std::string> sets;
    for (const auto& set : found.sets) {
        std::string text;
        for (const auto place : found.PlacesOf(set)) text += (text.empty() ? "" : ",") + std::to_string(place);
        sets.push_back(text + ":" + std::to_string(set.spareBytes));
    }
    return sets;
}

}  // namespace

TEST(Duplicates, EachRuleFindsItsSets) {
    struct Case {
        DuplicateRule rule;
        std::vector<std::string> groups;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        // Places of a set in the order they are held.
        {DuplicateRule::NameAndSize, {}, {"0,1,2:10000", "7,8:0"}},
        {DuplicateRule::NameSizeAndTime, {}, {"0,1:5000", "7,8:0"}},
        // Sizes differ: the largest copy is the one kept.
        {DuplicateRule::Name, {}, {"0,1,2:10000", "3,4:10", "7,8:0"}},
        {DuplicateRule::NameAndSize, {"B07", "C02"}, {"0,2:5000"}},
        {DuplicateRule::NameAndSize, {"C02"}, {}},
        {DuplicateRule::Name, {"b07"}, {}},  // identifiers keep their letter case
    };
    const PlaceTable places = BackupDisks();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(fylo::DuplicateRuleName(c.rule)) + " in " + std::to_string(c.groups.size()));
        EXPECT_EQ(Describe(FindDuplicates(places, c.rule, c.groups)), c.sets);
    }
    EXPECT_EQ(FindDuplicates(places, DuplicateRule::Name).SpareBytes(), 10010u);
}

// The sets as a plain map of the compared facts finds them, in the order the search gives them:
// spare bytes, then copies, largest first; then by name; then by where the first copy is held.
std::vector<std::string> Expected(const PlaceTable& places, DuplicateRule rule) {
    std::map<std::tuple<std::string, std::uint64_t, std::int64_t>, std::vector<std::uint32_t>> byFacts;
    for (std::uint32_t place = 0; place < places.PlaceCount(); ++place) {
        const PlaceRow& row = places.rows_[place];
        byFacts[{row.name, rule == DuplicateRule::Name ? 0 : row.size,
                 rule == DuplicateRule::NameSizeAndTime ? row.modified : 0}]
            .push_back(place);
    }
    struct Set {
        std::uint64_t spare = 0;
        std::vector<std::uint32_t> places;
    };
    std::vector<Set> sets;
    for (const auto& [facts, held] : byFacts) {
        if (held.size() < 2) continue;
        std::uint64_t total = 0, largest = 0;
        for (const auto place : held) {
            total += places.rows_[place].size;
            largest = std::max(largest, places.rows_[place].size);
        }
        sets.push_back({total - largest, held});
    }
    std::sort(sets.begin(), sets.end(), [&](const Set& a, const Set& b) {
        if (a.spare != b.spare) return a.spare > b.spare;
        if (a.places.size() != b.places.size()) return a.places.size() > b.places.size();
        const std::string& x = places.NameOf(a.places[0]);
        const std::string& y = places.NameOf(b.places[0]);
        if (x != y) return fylo::NameBefore(x, y);
        return a.places[0] < b.places[0];
    });
    std::vector<std::string> described;
    for (const Set& set : sets) {
        std::string text;
        for (const auto place : set.places) text += (text.empty() ? "" : ",") + std::to_string(place);
        described.push_back(text + ":" + std::to_string(set.spare));
    }
    return described;
}

TEST(Duplicates, ManyPlacesAsAPlainMapFindsThem) {
    // Enough distinct files that some of their hashes collide, names equal but for letter case,
    // sizes and times that split a name's places, and many sets of equal spare bytes.
    std::vector<PlaceRow> rows;
    std::uint64_t state = 7;
    const auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % below;
    };
    for (int i = 0; i < 250000; ++i) {
        const std::uint64_t file = next(120000);
        std::string name = "f" + std::to_string(file);
        if (next(50) == 0) name[0] = 'F';
        rows.push_back({"D" + std::to_string(next(3)), "d" + std::to_string(next(40)), name, file % 97 + next(2),
                        static_cast<std::int64_t>(next(2))});
    }
    const PlaceTable places(std::move(rows));
    for (const DuplicateRule rule : {DuplicateRule::NameAndSize, DuplicateRule::NameSizeAndTime, DuplicateRule::Name}) {
        SCOPED_TRACE(std::string(fylo::DuplicateRuleName(rule)));
        EXPECT_EQ(Describe(FindDuplicates(places, rule)), Expected(places, rule));
    }
}

TEST(Duplicates, RuleNamesOnTheCommandLine) {
    for (const DuplicateRule rule : {DuplicateRule::NameAndSize, DuplicateRule::NameSizeAndTime, DuplicateRule::Name}) {
        DuplicateRule parsed = DuplicateRule::Name;
        ASSERT_TRUE(fylo::ParseDuplicateRule(fylo::DuplicateRuleName(rule), parsed));
        EXPECT_EQ(parsed, rule);
    }
    DuplicateRule parsed = DuplicateRule::Name;
    EXPECT_FALSE(fylo::ParseDuplicateRule("size", parsed));
}

TEST(Duplicates, CsvHasOneLinePerCopyWithItsFieldsQuotedWhereNeeded) {
    const PlaceTable places({
        {"A\xE9", " old", "x \"1\".txt", 3, 1000000000},
        {"B07", "a,b", "x \"1\".txt", 3, 0},
        {"C02", "", "other", 1, 0},
    });
    const auto found = FindDuplicates(places, DuplicateRule::NameAndSize);
    const auto report = fylo::MakeDuplicateReport(found, places, DuplicateRule::NameAndSize);
    EXPECT_EQ(report.Copies(), 2u);
    EXPECT_EQ(fylo::DuplicatesCsv(report),
              "Set,Copies,Spare bytes,Group,Folder,File name,Size,Modified\r\n"
              "1,2,3,A\xC3\xA9,\" old\",\"x \"\"1\"\".txt\",3,1970-01-01T00:00:01Z\r\n"
              "1,2,3,B07,\"a,b\",\"x \"\"1\"\".txt\",3,1970-01-01T00:00:00Z\r\n");
}
