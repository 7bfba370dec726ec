// Synthetic catalogs for the benchmarks: rows of either kind in random (unsorted) order, a few
// hundred groups, a sprinkle of rows that differ from another only in letter case; optionally
// runs of rows sharing long prefixes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/text.h"

namespace fylo::bench {

struct SyntheticOptions {
    std::size_t rows = 1000000;
    CatalogKind kind = ckLong;
    std::size_t groups = 300;
    std::uint64_t seed = 1;
    // Names as cameras, rippers and reports make them: runs of rows that share their first 8 to
    // 20 bytes (about half of the rows), and some names of 1 to 3 characters.
    bool sharedPrefixes = false;
};

// Writes the catalog file and its group file (GroupFileName of the path).
inline void WriteSyntheticCatalog(const std::string& path, const SyntheticOptions& opt) {
    std::mt19937_64 rng(opt.seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const bool isLong = opt.kind == ckLong;
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string longChars = upper + "abcdefghijklmnopqrstuvwxyz0123456789 -_.";
    const std::string dosChars = upper + "0123456789_-";
    const std::vector<std::string> exts = {"txt", "doc", "xls", "pdf", "jpg", "png", "mp3", "wav", "zip", "exe",
                                           "dll", "ini", "bat", "c",   "h",   "cpp", "hlp", "bmp", "gif", "htm",
                                           "avi", "mov", "ppt", "rtf", "csv", "xml", "log", "dat", "bak", ""};

    std::vector<std::string> groupIds, groupRows;
    while (groupIds.size() < opt.groups) {
        std::string id;
        for (int i = 0; i < 3; ++i) id += dosChars[pick(36)];
        bool fresh = true;
        for (const std::string& g : groupIds) fresh = fresh && g != id;
        if (!fresh) continue;
        groupIds.push_back(id);
        groupRows.push_back(ComposeGroupRow(id, "Group " + std::to_string(groupIds.size()) + " of synthetic files"));
    }

    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(opt.kind);
    std::vector<std::string> rows;
    rows.reserve(opt.rows);
    std::string prefix;
    std::size_t runLeft = 0;
    for (std::size_t r = 0; r < opt.rows; ++r) {
        if (r > 0 && pick(1000) == 0) {
            // Now and then a row equal to an earlier one apart from letter case.
            std::string twin = rows[pick(rows.size())];
            for (char& c : twin) c = (c >= 'a' && c <= 'z') ? UpperChar(c) : LowerChar(c);
            rows.push_back(twin);
            continue;
        }
        const std::string& chars = isLong ? longChars : dosChars;
        std::string name(1, upper[pick(26)]);
        std::size_t len = isLong ? 4 + pick(26) : 1 + pick(8);
        if (opt.sharedPrefixes) {
            if (runLeft == 0 && pick(2) == 0) {
                // A new run: a prefix of 8 to 20 bytes (at most the name's width) in one of the
                // shapes real names have, shared by the next 5 to 60 rows.
                static const char* const shapes[] = {"IMG_2023", "DSC0", "Track ", "report-2024-Q", "Scan_"};
                prefix = shapes[pick(5)];
                const std::size_t width = isLong ? 20 : 8;
                const std::size_t want = std::min<std::size_t>(width, 8 + pick(13));
                while (prefix.size() < want) prefix += static_cast<char>('0' + pick(10));
                prefix.resize(want);
                if (!isLong) prefix = UpperText(prefix);
                runLeft = 5 + pick(56);
            }
            if (runLeft > 0) {
                --runLeft;
                name = prefix;
                len = std::min<std::size_t>(isLong ? 29 : 8, prefix.size() + pick(isLong ? 9 : 1));
            } else if (pick(10) == 0) {
                len = 1 + pick(3);
            }
        }
        while (name.size() < len) name += chars[pick(chars.size())];
        std::string ext = exts[pick(exts.size())];
        if (!isLong || pick(2) == 0) ext = UpperText(ext);
        rows.push_back(layout.ComposeRow(TrimRightText(name), ext, groupIds[pick(groupIds.size())]));
    }
    WriteFileAtomic(GroupFileName(path), FormatLines(groupRows));
    WriteFileAtomic(path, FormatLines(rows));
}

}  // namespace fylo::bench
