// What the window does with a million places in 5,000 folders: the details of the selected row
// (one with a place in every folder, one with a single place), one keystroke of the filter's
// in: (a folder text matching 1 % and 50 % of the folders: the rows found, then the walk over
// the list), and the bytes per group and extension of Statistics.
// Usage: bench_places_view [PLACES]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/catalog/filter.h"
#include "core/catalog/folderfilter.h"
#include "core/catalog/layout.h"
#include "core/catalog/placedetails.h"
#include "core/catalog/places.h"
#include "core/catalog/statistics.h"
#include "core/rows/sortedlist.h"
#include "timing.h"

using namespace fylo;
using fylo::bench::MedianMs;

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    constexpr std::size_t Folders = 5000;
    AppSettings settings;
    settings.CatType = ckLong;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);

    // Every folder holds a README; the other files have names of their own.
    PlaceSet places;
    std::vector<std::string> keys;
    const std::string readme = layout.ComposeRow("README", "", "B07");
    const std::string single = layout.ComposeRow("file 0000123", "dat", "B07");
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t folder = i % Folders;
        const std::string path =
            (folder % 2 ? "photos/" : "docs/") + std::to_string(folder / 100) + "/f" + std::to_string(folder);
        const bool isReadme = i < Folders;
        char name[32];
        std::snprintf(name, sizeof name, "file %07zu", i);
        const std::string key = isReadme ? readme : layout.ComposeRow(name, "dat", "B07");
        places.Add(key, "B07", path, isReadme ? "README" : std::string(name) + ".dat", 1000 + i % 5000, 0);
        if (!isReadme || i == 0) keys.push_back(key);
    }
    places.SetScan({"B07", "/media/user/BACKUP7", "BACKUP7", "", 0, count, 0, Folders});
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    for (const std::string& k : keys) batch.Add(k);
    rows.Assign(std::move(batch));
    places.CountOf(readme);  // sorted once, as after a load

    std::printf("%zu places in %zu folders, %zu rows\n", places.Count(), Folders, rows.Count());
    std::printf("details of README (%zu places): %.3f ms\n", places.CountOf(readme),
                MedianMs(9, [&] { (void)PlaceLinesOf(places, readme); }));
    std::printf("details of a row with one place: %.4f ms\n",
                MedianMs(99, [&] { (void)PlaceLinesOf(places, single); }));
    const GroupDescriptions groups;
    for (const char* text : {"photos/1/f11", "photos/"}) {
        std::size_t shown = 0;
        const double folders = MedianMs(9, [&] { (void)RowsInFolders(places, text); });
        const double whole = MedianMs(9, [&] {
            const RowFilter filter =
                RowFilter::FromTyped(std::string("in:") + text).WithFolderRows(RowsInFolders(places, text));
            shown = FilterRows(rows, layout.Columns(), groups, filter).shown.Count();
        });
        std::printf("in:%s: %zu rows shown, keystroke %.1f ms (of it finding the rows %.1f ms)\n", text, shown, whole,
                    folders);
    }
    SortedTextList table(SortedTextList::Duplicates::Drop);
    std::printf("bytes per group and extension: %.1f ms\n",
                MedianMs(5, [&] { (void)ComputeByteStatistics(places, ckLong, table); }));
    return 0;
}
