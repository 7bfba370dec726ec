// The duplicate search: each place gets a 32-bit hash of what the rule compares, packed with
// the place's number into one word; the words are sorted by hash (a radix sort, which keeps the
// places' order), and each run of equal hashes is checked against the compared facts themselves,
// so a collision never joins two files. 8 bytes a place while it runs (16 while it sorts), 4 for
// each place of a set and 16 for each set after.
//
// The places are read in hash order, far from the order they are held in: each is asked for
// some places ahead of its read, so the walk does not wait on memory at every step.
#include "core/catalog/duplicates.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "core/catalog/foldertree.h"
#include "core/rows/codepage.h"

namespace fylo {

namespace {

// How far ahead of its read a place's record is asked for, and its texts.
constexpr std::size_t RecordsAhead = 32;
constexpr std::size_t TextsAhead = 8;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

// A place and the hash of its facts: the hash in the high half, so the words sort by it.
std::uint32_t HashOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t PlaceOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// Sorts the words by their hashes, a byte at a time from the lowest; words of equal hash keep
// their order.
void SortByHash(std::vector<std::uint64_t>& keys) {
    std::array<std::array<std::size_t, 256>, 4> starts{};
    for (const std::uint64_t key : keys)
        for (std::size_t pass = 0; pass < 4; ++pass) ++starts[pass][(key >> (32 + 8 * pass)) & 0xFF];
    std::vector<std::uint64_t> sorted(keys.size());
    for (std::size_t pass = 0; pass < 4; ++pass) {
        std::size_t at = 0;
        for (std::size_t& start : starts[pass]) at += std::exchange(start, at);
        const std::size_t shift = 32 + 8 * pass;
        for (const std::uint64_t key : keys) sorted[starts[pass][(key >> shift) & 0xFF]++] = key;
        keys.swap(sorted);
    }
}

// Asks for the places of a walk ahead of their reads: the records first, the texts nearer.
// placeAt(i) is the place the walk reads at step i, or -1 where it reads none.
template <class PlaceAt>
class Lookahead {
public:
    Lookahead(const PlaceSource& places, std::size_t steps, PlaceAt placeAt)
        : places_(places), steps_(steps), placeAt_(placeAt) {}
    // The walk is at step `step` and reads up to `last` before it next says so.
    void Reach(std::size_t step, std::size_t last) {
        Ask(records_, step, last + RecordsAhead, PlaceSource::Prefetching::Record);
        Ask(texts_, step, last + TextsAhead, PlaceSource::Prefetching::Texts);
    }

private:
    void Ask(std::size_t& asked, std::size_t step, std::size_t upTo, PlaceSource::Prefetching what) {
        for (asked = std::max(asked, step); asked < steps_ && asked < upTo; ++asked)
            if (const std::int64_t place = placeAt_(asked); place >= 0)
                places_.Prefetch(static_cast<std::size_t>(place), what);
    }
    const PlaceSource& places_;
    std::size_t steps_;
    PlaceAt placeAt_;
    std::size_t records_ = 0, texts_ = 0;
};

}  // namespace

bool ParseDuplicateRule(std::string_view text, DuplicateRule& rule) {
    for (const DuplicateRule candidate :
         {DuplicateRule::NameAndSize, DuplicateRule::NameSizeAndTime, DuplicateRule::Name})
        if (text == DuplicateRuleName(candidate)) {
            rule = candidate;
            return true;
        }
    return false;
}

std::string_view DuplicateRuleName(DuplicateRule rule) {
    switch (rule) {
        case DuplicateRule::NameAndSize:
            return "name-size";
        case DuplicateRule::NameSizeAndTime:
            return "name-size-time";
        case DuplicateRule::Name:
            return "name";
    }
    return "name-size";
}

std::uint64_t DuplicateSets::SpareBytes() const {
    std::uint64_t total = 0;
    for (const DuplicateSet& set : sets) total += set.spareBytes;
    return total;
}

DuplicateSets FindDuplicates(const PlaceSource& places, DuplicateRule rule, std::span<const std::string> groups) {
    const bool withSize = rule != DuplicateRule::Name;
    const bool withTime = rule == DuplicateRule::NameSizeAndTime;
    const std::size_t count = places.PlaceCount();

    std::vector<std::uint64_t> keys;
    keys.reserve(count);
    std::string_view lastGroup;
    bool lastTaken = true;
    bool lastKnown = false;
    for (std::size_t place = 0; place < count; ++place) {
        // The records come in order; the names lie elsewhere.
        if (place + TextsAhead < count) places.Prefetch(place + TextsAhead, PlaceSource::Prefetching::Texts);
        const PlaceFacts facts = places.At(place);
        if (!groups.empty()) {
            if (!lastKnown || facts.group != lastGroup) {
                lastTaken = std::find(groups.begin(), groups.end(), facts.group) != groups.end();
                lastGroup = facts.group;
                lastKnown = true;
            }
            if (!lastTaken) continue;
        }
        std::uint64_t hash = std::hash<std::string_view>{}(facts.name);
        if (withSize) hash = Mix(hash, facts.size);
        if (withTime) hash = Mix(hash, static_cast<std::uint64_t>(facts.modified));
        hash ^= hash >> 32;
        keys.push_back(hash << 32 | place);
    }
    SortByHash(keys);

    // A place alone with its hash is in no set and is not read again.
    const auto shared = [&keys](std::size_t i) {
        return (i > 0 && HashOf(keys[i - 1]) == HashOf(keys[i])) ||
               (i + 1 < keys.size() && HashOf(keys[i + 1]) == HashOf(keys[i]));
    };
    // Room for the sets as the hashes have them, and a little more: a collision may split a run
    // in two sets (at a million places, about a hundred do).
    std::size_t runs = 0;
    std::size_t inRuns = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (shared(i)) {
            ++inRuns;
            if (i == 0 || HashOf(keys[i - 1]) != HashOf(keys[i])) ++runs;
        }
    DuplicateSets result;
    result.sets.reserve(runs + runs / 64 + 16);
    result.places.reserve(inRuns);

    const auto sameFacts = [&](const PlaceFacts& x, const PlaceFacts& y) {
        return x.name == y.name && (!withSize || x.size == y.size) && (!withTime || x.modified == y.modified);
    };
    // The facts the rule compares, in one order, so that equal ones end up side by side.
    const auto factsBefore = [&](std::uint32_t a, std::uint32_t b) {
        const PlaceFacts x = places.At(a);
        const PlaceFacts y = places.At(b);
        if (const int names = x.name.compare(y.name); names != 0) return names < 0;
        if (withSize && x.size != y.size) return x.size < y.size;
        if (withTime && x.modified != y.modified) return x.modified < y.modified;
        return false;
    };
    // The places from `first` on in result.places become a set.
    const auto closeSet = [&](std::size_t first, std::uint64_t total, std::uint64_t largest) {
        result.sets.push_back({static_cast<std::uint32_t>(first),
                               static_cast<std::uint32_t>(result.places.size() - first), total - largest});
    };
    Lookahead ahead(places, keys.size(), [&](std::size_t i) -> std::int64_t {
        return shared(i) ? static_cast<std::int64_t>(PlaceOf(keys[i])) : -1;
    });
    std::vector<std::uint32_t> run;
    for (std::size_t start = 0; start < keys.size();) {
        std::size_t end = start + 1;
        while (end < keys.size() && HashOf(keys[end]) == HashOf(keys[start])) ++end;
        if (end - start < 2) {
            start = end;
            continue;
        }
        ahead.Reach(start, end);
        // Equal hashes are nearly always equal facts: each place is read once to see that.
        const std::size_t first = result.places.size();
        const PlaceFacts head = places.At(PlaceOf(keys[start]));
        std::uint64_t total = head.size;
        std::uint64_t largest = head.size;
        bool allSame = true;
        result.places.push_back(PlaceOf(keys[start]));
        for (std::size_t i = start + 1; i < end && allSame; ++i) {
            const PlaceFacts facts = places.At(PlaceOf(keys[i]));
            allSame = sameFacts(head, facts);
            total += facts.size;
            largest = std::max(largest, facts.size);
            result.places.push_back(PlaceOf(keys[i]));
        }
        if (allSame) {
            closeSet(first, total, largest);
            start = end;
            continue;
        }
        // A collision: the run sorted by the facts (keeping the places' order) and split.
        result.places.resize(first);
        run.clear();
        for (std::size_t i = start; i < end; ++i) run.push_back(PlaceOf(keys[i]));
        std::stable_sort(run.begin(), run.end(), factsBefore);
        for (std::size_t from = 0; from < run.size();) {
            const PlaceFacts facts = places.At(run[from]);
            std::size_t to = from + 1;
            while (to < run.size() && sameFacts(facts, places.At(run[to]))) ++to;
            if (to - from >= 2) {
                const std::size_t setFirst = result.places.size();
                std::uint64_t setTotal = 0;
                std::uint64_t setLargest = 0;
                for (std::size_t i = from; i < to; ++i) {
                    const std::uint64_t size = places.At(run[i]).size;
                    setTotal += size;
                    setLargest = std::max(setLargest, size);
                    result.places.push_back(run[i]);
                }
                closeSet(setFirst, setTotal, setLargest);
            }
            from = to;
        }
        start = end;
    }
    std::vector<std::uint64_t>().swap(keys);

    // Largest spare bytes first, then more copies first; sets equal in both by name, then by
    // where they are held, which needs the names of those sets alone.
    std::sort(result.sets.begin(), result.sets.end(), [](const DuplicateSet& a, const DuplicateSet& b) {
        if (a.spareBytes != b.spareBytes) return a.spareBytes > b.spareBytes;
        return a.count > b.count;
    });
    const auto sameRank = [&result](std::size_t a, std::size_t b) {
        return result.sets[a].spareBytes == result.sets[b].spareBytes && result.sets[a].count == result.sets[b].count;
    };
    Lookahead named(places, result.sets.size(), [&](std::size_t i) -> std::int64_t {
        const bool tiedHere = (i > 0 && sameRank(i - 1, i)) || (i + 1 < result.sets.size() && sameRank(i, i + 1));
        return tiedHere ? static_cast<std::int64_t>(result.places[result.sets[i].first]) : -1;
    });
    std::vector<std::pair<std::string_view, DuplicateSet>> tied;
    for (std::size_t start = 0; start < result.sets.size();) {
        std::size_t end = start + 1;
        while (end < result.sets.size() && sameRank(start, end)) ++end;
        if (end - start >= 2) {
            named.Reach(start, end);
            tied.clear();
            for (std::size_t i = start; i < end; ++i)
                tied.emplace_back(places.At(result.places[result.sets[i].first]).name, result.sets[i]);
            std::sort(tied.begin(), tied.end(), [&result](const auto& x, const auto& y) {
                if (x.first != y.first) return NameBefore(x.first, y.first);
                return result.places[x.second.first] < result.places[y.second.first];
            });
            for (std::size_t i = start; i < end; ++i) result.sets[i] = tied[i - start].second;
        }
        start = end;
    }
    return result;
}

std::uint64_t DuplicateReport::SpareBytes() const {
    std::uint64_t total = 0;
    for (const DuplicateGroup& set : sets) total += set.spareBytes;
    return total;
}

std::size_t DuplicateReport::Copies() const {
    std::size_t total = 0;
    for (const DuplicateGroup& set : sets) total += set.copies.size();
    return total;
}

DuplicateReport MakeDuplicateReport(const DuplicateSets& found, const PlaceSource& places, DuplicateRule rule) {
    DuplicateReport report;
    report.rule = rule;
    report.sets.reserve(found.sets.size());
    for (const DuplicateSet& set : found.sets) {
        DuplicateGroup& group = report.sets.emplace_back();
        group.spareBytes = set.spareBytes;
        for (const std::uint32_t place : found.PlacesOf(set)) {
            const PlaceFacts facts = places.At(place);
            group.copies.push_back({std::string(facts.row), std::string(facts.group), std::string(facts.folder),
                                    std::string(facts.name), facts.size, facts.modified});
        }
    }
    return report;
}

namespace {

// A field as RFC 4180 has it: quoted when it holds a comma, a quote, a line end, or begins with
// a blank or a tab (readers drop those before a field that is not quoted).
void PutField(std::string& out, std::string_view field) {
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.front() == '\t'));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string DuplicatesCsv(const DuplicateReport& report) {
    std::string out = "Set,Copies,Spare bytes,Group,Folder,File name,Size,Modified\r\n";
    std::size_t number = 0;
    for (const DuplicateGroup& set : report.sets) {
        const std::string head = std::to_string(++number) + "," + std::to_string(set.copies.size()) + "," +
                                 std::to_string(set.spareBytes) + ",";
        for (const DuplicateCopy& copy : set.copies) {
            out += head;
            PutField(out, Utf8From1252(copy.group));
            out += ',';
            PutField(out, copy.folder);
            out += ',';
            PutField(out, copy.name);
            out += ',' + std::to_string(copy.size) + ',' + PlaceTimeText(copy.modified) + "\r\n";
        }
    }
    return out;
}

}  // namespace fylo
