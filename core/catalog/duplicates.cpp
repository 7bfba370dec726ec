// The duplicate search: each place gets a hash of what the rule compares, the places are sorted
// by it, and each run of equal hashes is split by the compared facts themselves, so a collision
// never joins two files. 16 bytes a place while it runs, 4 for each place of a set after.
#include "core/catalog/duplicates.h"

#include <algorithm>
#include <functional>

#include "core/catalog/foldertree.h"
#include "core/rows/codepage.h"

namespace fylo {

namespace {

struct Keyed {
    std::uint64_t hash;
    std::uint32_t place;
};

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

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

    std::vector<Keyed> keyed;
    keyed.reserve(count);
    std::string_view lastGroup;
    bool lastTaken = true;
    bool lastKnown = false;
    for (std::size_t place = 0; place < count; ++place) {
        if (!groups.empty()) {
            const std::string_view group = places.At(place).group;
            if (!lastKnown || group != lastGroup) {
                lastTaken = std::find(groups.begin(), groups.end(), group) != groups.end();
                lastGroup = group;
                lastKnown = true;
            }
            if (!lastTaken) continue;
        }
        const PlaceFacts facts = places.At(place);
        std::uint64_t hash = std::hash<std::string_view>{}(facts.name);
        if (withSize) hash = Mix(hash, facts.size);
        if (withTime) hash = Mix(hash, static_cast<std::uint64_t>(facts.modified));
        keyed.push_back({hash, static_cast<std::uint32_t>(place)});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.hash != b.hash ? a.hash < b.hash : a.place < b.place; });

    // The facts the rule compares, in one order, so that equal ones end up side by side.
    const auto factsBefore = [&](std::uint32_t a, std::uint32_t b) {
        const PlaceFacts x = places.At(a);
        const PlaceFacts y = places.At(b);
        if (const int names = x.name.compare(y.name); names != 0) return names < 0;
        if (withSize && x.size != y.size) return x.size < y.size;
        if (withTime && x.modified != y.modified) return x.modified < y.modified;
        return false;
    };
    const auto sameFacts = [&](std::uint32_t a, std::uint32_t b) {
        const PlaceFacts x = places.At(a);
        const PlaceFacts y = places.At(b);
        return x.name == y.name && (!withSize || x.size == y.size) && (!withTime || x.modified == y.modified);
    };
    DuplicateSets result;
    std::vector<std::uint32_t> run;
    for (std::size_t start = 0; start < keyed.size();) {
        std::size_t end = start + 1;
        while (end < keyed.size() && keyed[end].hash == keyed[start].hash) ++end;
        if (end - start >= 2) {
            run.clear();
            for (std::size_t i = start; i < end; ++i) run.push_back(keyed[i].place);
            // Equal hashes are nearly always equal facts: sorted only when one differs.
            bool allSame = true;
            for (std::size_t i = 1; i < run.size() && allSame; ++i) allSame = sameFacts(run[0], run[i]);
            if (!allSame) std::stable_sort(run.begin(), run.end(), factsBefore);  // keeps the places' order
            for (std::size_t from = 0; from < run.size();) {
                std::size_t to = from + 1;
                if (allSame)
                    to = run.size();
                else
                    while (to < run.size() && sameFacts(run[from], run[to])) ++to;
                if (to - from >= 2) {
                    DuplicateSet set;
                    set.first = static_cast<std::uint32_t>(result.places.size());
                    set.count = static_cast<std::uint32_t>(to - from);
                    std::uint64_t total = 0;
                    std::uint64_t largest = 0;
                    for (std::size_t i = from; i < to; ++i) {
                        const std::uint64_t size = places.At(run[i]).size;
                        total += size;
                        largest = std::max(largest, size);
                        result.places.push_back(run[i]);
                    }
                    set.spareBytes = total - largest;
                    result.sets.push_back(set);
                }
                from = to;
            }
        }
        start = end;
    }
    std::vector<Keyed>().swap(keyed);

    std::sort(result.sets.begin(), result.sets.end(), [&](const DuplicateSet& a, const DuplicateSet& b) {
        if (a.spareBytes != b.spareBytes) return a.spareBytes > b.spareBytes;
        if (a.count != b.count) return a.count > b.count;
        const std::string_view x = places.At(result.places[a.first]).name;
        const std::string_view y = places.At(result.places[b.first]).name;
        if (x != y) return NameBefore(x, y);
        return result.places[a.first] < result.places[b.first];
    });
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
