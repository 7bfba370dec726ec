// The folder tree and the duplicate search over 1,000,000 places in about 5,000 folders (ten
// disks of 500 folders, two levels deep, that hold many of the same files), against
// `LC_ALL=C sort -f --parallel=1` of a catalog of as many rows, in the same run. Targets: the
// totals of every folder in one pass at most 0.05 x the sort; the Folders view open on a group
// in at most 100 ms and on any folder in at most 20 ms; duplicates by name and size in at most
// 0.3 s with at most 24 bytes a place beyond the places.
// Usage: bench_folders [PLACES]
#include <malloc.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/FolderModel.h"
#include "core/catalog/duplicates.h"
#include "core/catalog/foldertree.h"
#include "core/catalog/places.h"
#include "core/catalog/placesource.h"
#include "synthetic_catalog.h"
#include "timing.h"

using namespace fylo;
using fylo::bench::MedianMs;

// Every allocation of the program counted, live and at its peak, so that what a step adds is
// known to the byte.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

constexpr std::size_t Disks = 10;
constexpr std::size_t TopFolders = 25;
constexpr std::size_t SubFolders = 20;  // 10 x 25 x 20 = 5,000 folders

// Each disk holds its share of the places; a file's name and size come from a number that the
// disks share in part, as backups of the same tree do.
PlaceSet MakePlaces(std::size_t count) {
    PlaceSet set;
    const std::size_t perFolder = std::max<std::size_t>(1, count / (Disks * TopFolders * SubFolders));
    std::size_t made = 0;
    std::uint64_t state = 12345;
    for (std::size_t disk = 0; disk < Disks && made < count; ++disk) {
        char group[4];
        std::snprintf(group, sizeof group, "D%02zu", disk);
        for (std::size_t top = 0; top < TopFolders; ++top)
            for (std::size_t sub = 0; sub < SubFolders && made < count; ++sub) {
                const std::string folder = "projects-" + std::to_string(top) + "/part-" + std::to_string(sub);
                const std::uint32_t folderId = set.AddFolder(group, folder);
                for (std::size_t i = 0; i < perFolder && made < count; ++i, ++made) {
                    state = state * 6364136223846793005ull + 1442695040888963407ull;
                    const std::uint64_t file = (state >> 33) % (count / 3 + 1);
                    const std::string name = "file-" + std::to_string(file) + ".dat";
                    char row[38];
                    std::snprintf(row, sizeof row, "%-29.29s %-3.3s %s", name.c_str(), "DAT", group);
                    set.AddPlace(set.AddRow(row), folderId, name, 1000 + file % 100000, 0);
                }
            }
    }
    set.Sort();
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fylo-bench-places";
    std::filesystem::create_directories(dir);
    const std::string catalog = (dir / "catalog.fye").string();
    bench::SyntheticOptions options;
    options.rows = count;
    bench::WriteSyntheticCatalog(catalog, options);
    bench::ReferenceSort reference(catalog);

    const PlaceSet places = MakePlaces(count);
    const PlaceSetSource source(places);
    std::printf("%zu places in %zu folders\n", places.Count(), places.FolderCount());

    reference.TimeTwice();
    FolderTree tree;
    const double treeMs = MedianMs(7, [&] { tree = FolderTree::Build(source); });
    reference.TimeTwice();
    const double sortMs = reference.Median();
    std::printf("LC_ALL=C sort -f --parallel=1 of %zu rows: %.1f ms (median of 4)\n", count, sortMs);
    const bool treeMet = treeMs <= 0.05 * sortMs;
    std::printf("totals of every folder: %.2f ms, %.3f x sort (target 0.05: %s)\n", treeMs, treeMs / sortMs,
                treeMet ? "ok" : "MISSED");

    // The view opened on a group: the model made over the places and the group's lines read.
    FolderModel model;
    const double groupMs = MedianMs(5, [&] {
        model.SetPlaces(&source, {});
        const QModelIndex group = model.index(0, 0);
        for (int row = 0; row < model.rowCount(group); ++row)
            for (int column = 0; column < FolderModel::ColumnCount; ++column)
                (void)model.index(row, column, group).data();
    });
    const bool groupMet = groupMs <= 100;
    std::printf("Folders view open on a group: %.2f ms (target 100: %s)\n", groupMs, groupMet ? "ok" : "MISSED");
    // Any folder opened for the first time: its files put in order and its first screen read.
    std::vector<double> folderTimes;
    for (std::uint32_t node = 0; node < model.Tree().NodeCount() && folderTimes.size() < 50; node += 97) {
        if (model.Tree().FilesOf(node).empty()) continue;
        folderTimes.push_back(MedianMs(1, [&] {
            const QModelIndex folder = model.IndexOfFolder(node);
            const int rows = std::min(model.rowCount(folder), 60);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < FolderModel::ColumnCount; ++column)
                    (void)model.index(row, column, folder).data();
        }));
    }
    const double folderMs = *std::max_element(folderTimes.begin(), folderTimes.end());
    const bool folderMet = folderMs <= 20;
    std::printf("a folder opened: %.3f ms at most over %zu folders (target 20: %s)\n", folderMs, folderTimes.size(),
                folderMet ? "ok" : "MISSED");

    // Duplicates by name and size: first what the search allocates beyond the places at its
    // peak (the sets it returns included), then its time.
    const std::size_t before = liveBytes;
    peakBytes = before;
    DuplicateSets found = FindDuplicates(source, DuplicateRule::NameAndSize);
    const double perPlace = static_cast<double>(peakBytes - before) / static_cast<double>(places.Count());
    const double dupMs = MedianMs(5, [&] { found = FindDuplicates(source, DuplicateRule::NameAndSize); });
    const bool dupMet = dupMs <= 300;
    const bool memoryMet = perPlace <= 24;
    std::printf("duplicates by name and size: %.1f ms, %zu sets, %zu copies (target 300 ms: %s)\n", dupMs,
                found.sets.size(), found.places.size(), dupMet ? "ok" : "MISSED");
    std::printf("its memory beyond the places: %.1f bytes a place (target 24: %s)\n", perPlace,
                memoryMet ? "ok" : "MISSED");
    std::filesystem::remove_all(dir);
    return treeMet && groupMet && folderMet && dupMet && memoryMet ? 0 : 1;
}
