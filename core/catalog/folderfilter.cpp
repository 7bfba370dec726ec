// The filter line's folder match: the folders tested once each, their places' rows gathered into
// a hashed set of row keys.
#include "core/catalog/folderfilter.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/catalog/places.h"
#include "core/rows/parallel.h"

namespace fylo {

namespace {

// The small letter of a code point where Latin-1, Latin Extended-A, Greek or Cyrillic give it one.
char32_t FoldCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // À..Þ but ×
    if (c >= 0x100 && c <= 0x17F) {                // Latin Extended-A: pairs
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
    if (c >= 0x388 && c <= 0x38A) return c + 37;                // Έ Ή Ί
    if (c == 0x386) return 0x3AC;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;  // Cyrillic А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 80;  // Ѐ..Џ
    return c;
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the UTF-8 sequence at the text's start and its code point; 0 when it is none.
std::size_t DecodeUtf8(std::string_view s, char32_t& c) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string FoldPathCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(utf8, c);
        if (n == 0) {
            out += utf8[0];  // kept as it is: a name may hold any bytes
            utf8.remove_prefix(1);
            continue;
        }
        if (n == 1)
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        else
            PutUtf8(out, FoldCodePoint(c));
        utf8.remove_prefix(n);
    }
    return out;
}

std::uint64_t RowKeySet::Hash(std::string_view key) {
    // Eight bytes at a time (a row is a few dozen), each word mixed in by a multiply; the end
    // mixed so that the low bits spread; never 0, which marks a free slot.
    std::uint64_t h = 0xCBF29CE484222325ull ^ key.size();
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    // The last bytes: the word that ends the key (it overlaps the words taken) when the key has
    // one, which is a fixed load and no call.
    std::uint64_t tail = 0;
    if (key.size() >= 8)
        std::memcpy(&tail, key.data() + key.size() - 8, 8);
    else
        for (; i < key.size(); ++i) tail |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * (i % 8));
    h = (h ^ tail) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h == 0 ? 1 : h;
}

void RowKeySet::Reserve(std::size_t keys) {
    std::size_t size = 64;
    while (size < keys * 2) size *= 2;
    if (size <= slots_.size()) return;
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    slots_.assign(size, 0);
    count_ = 0;
    for (const std::uint64_t h : old)
        if (h != 0) Put(h);
}

void RowKeySet::Put(std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        if (slots_[s] == hash) return;
        if (slots_[s] == 0) {
            slots_[s] = hash;
            ++count_;
            return;
        }
    }
}

void RowKeySet::Add(std::string_view key) {
    // At most half the slots in use.
    if ((count_ + 1) * 2 > slots_.size()) Reserve(std::max<std::size_t>(32, count_ * 2));
    Put(Hash(key));
}

std::shared_ptr<RowKeySet> RowKeySet::FromParts(const std::vector<std::vector<std::string_view>>& parts) {
    auto set = std::make_shared<RowKeySet>();
    std::size_t keys = 0;
    for (const auto& part : parts) keys += part.size();
    if (keys == 0) return set;
    set->Reserve(keys);
    // The table never grows while the parts go in: each thread claims a free slot for its hash
    // by one compare-and-swap, and a slot once taken never changes.
    std::vector<std::size_t> added(parts.size(), 0);
    const std::size_t mask = set->slots_.size() - 1;
    RunParts(parts.size(), [&](std::size_t p) {
        std::size_t count = 0;
        for (const std::string_view key : parts[p]) {
            const std::uint64_t hash = Hash(key);
            for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
                std::atomic_ref<std::uint64_t> slot(set->slots_[s]);
                std::uint64_t held = slot.load(std::memory_order_relaxed);
                if (held == 0 && slot.compare_exchange_strong(held, hash, std::memory_order_relaxed)) {
                    ++count;
                    break;
                }
                if (held == hash) break;
            }
        }
        added[p] = count;
    });
    for (const std::size_t n : added) set->count_ += n;
    return set;
}

bool RowKeySet::Contains(std::string_view key) const {
    if (slots_.empty()) return false;
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        if (slots_[s] == hash) return true;
        if (slots_[s] == 0) return false;
    }
}

std::shared_ptr<const RowKeySet> RowsInFolders(const PlaceSet& places, std::string_view textUtf8) {
    auto rows = std::make_shared<RowKeySet>();
    const std::string needle = FoldPathCase(textUtf8);
    // Each folder once: its full path against the text.
    std::vector<char> matches(places.FolderCount(), 0);
    bool any = false;
    for (std::uint32_t id = 0; id < matches.size(); ++id) {
        const PlaceFolder folder = places.Folder(id);
        const GroupScan* scan = places.ScanOf(folder.group);
        const std::string path = FoldPathCase(PathOnDisk(scan ? std::string_view(scan->root) : "", folder.path));
        matches[id] = path.find(needle) != std::string::npos;
        any = any || matches[id];
    }
    if (!any) return rows;
    // The rows gathered in parts at once, then hashed into the set at once.
    std::vector<std::vector<std::string_view>> parts(std::min<std::size_t>(BulkThreads(), 8));
    places.ForEachRowInFolders(matches, parts.size(),
                               [&](std::size_t part, std::string_view row) { parts[part].push_back(row); });
    return RowKeySet::FromParts(parts);
}

}  // namespace fylo
