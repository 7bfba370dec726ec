// Where each file lies, at a size: a scan with places against find -printf over the same tree
// (FILES files in about FILES/200 folders, made under a temporary folder), and a million places
// in 5,000 folders saved (catalog, group file and places as one unit) against dd conv=fsync of
// the three files' bytes, read back, and their memory against the file's size + 16 bytes a place.
// Usage: bench_places [FILES [PLACES]]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/catalog/layout.h"
#include "core/catalog/places.h"
#include "core/catalog/placesfile.h"
#include "core/commands/folderscan.h"
#include "core/files/fileio.h"
#include "timing.h"

using namespace fylo;
using fylo::bench::MedianMs;

// Runs in two halves that share only the temporary folder. The first builds a tree of empty files
// and times the scan with and without places beside find; the second builds rows and places in
// memory, saves them, then has dd copy and the reader load what that save left on disk, so the
// order matters. The figures are printed without a pass or fail, and the exit code is 1 only when
// the temporary folder can't be made.
int main(int argc, char** argv) {
    const std::size_t files = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100'000;
    const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1'000'000;
    // A writable array, because mkdtemp puts the final name into it in place; dir is copied from
    // it afterwards.
    char pattern[] = "/tmp/fylo-bench-places-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    // ---- the scan ----
    const std::string root = dir + "/tree";
    // 100,000 files give 500 folders. Fewer than 200 files still give one, without which the loop
    // below would create no tree to scan.
    const std::size_t folders = std::max<std::size_t>(1, files / 200);
    for (std::size_t f = 0; f < folders; ++f) {
        const std::string folder = root + "/d" + std::to_string(f % 50) + "/f" + std::to_string(f);
        std::filesystem::create_directories(folder);
        // Stepping by the folder count puts each number in exactly one folder: with 500 folders,
        // folder 3 takes files 3, 503, 1003 and so on.
        for (std::size_t i = f; i < files; i += folders) {
            const int fd = ::open((folder + "/file " + std::to_string(i) + ".dat").c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
    FolderScanRequest request;
    request.folder = root;
    request.kind = ckLong;
    request.group = "B07";
    // Size and time are asked for so that find has to look up each file's metadata, not just its
    // name. The doubled backslash leaves the \n for find to interpret.
    const std::string find = "find '" + root + "' -type f -printf '%s %T@ %p\\n' > /dev/null";
    (void)std::system(find.c_str());  // warm the caches
    const double findMs = MedianMs(3, [&] { (void)std::system(find.c_str()); });
    // Only this flag differs between the two timings, so their gap is the cost of the places.
    request.places = false;
    const double withoutMs = MedianMs(3, [&] { (void)ScanFolder(request); });
    request.places = true;
    std::size_t scanned = 0;
    const double withMs = MedianMs(3, [&] { scanned = ScanFolder(request).places.Count(); });
    std::printf(
        "scan of %zu files in %zu folders: %.1f ms with places, %.1f ms without, find -printf %.1f ms "
        "(%.2fx find)\n",
        scanned, folders, withMs, withoutMs, findMs, withMs / findMs);

    // ---- a million places: save, read, memory ----
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    PlaceSet places;
    std::string catalog;
    for (std::size_t i = 0; i < count; ++i) {
        // Row 12345 falls in folder 2345, whose path becomes photos/23/f2345.
        const std::size_t folder = i % 5000;
        char name[32];
        std::snprintf(name, sizeof name, "file %07zu", i);
        // The same key goes into the catalog text and the place, which ties the two together.
        const std::string key = layout.ComposeRow(name, "dat", "B07");
        catalog += key + "\r\n";
        places.Add(key, "B07", "photos/" + std::to_string(folder / 100) + "/f" + std::to_string(folder),
                   std::string(name) + ".dat", 1000 + i % 5000,
                   1'700'000'000'000'000'000LL + static_cast<long long>(i));
    }
    places.SetScan({"B07", "/media/user/BACKUP7", "BACKUP7", "", 0, count, 0, 5000});
    // Sorted before the clock starts, so the save figure leaves this out.
    places.Sort();
    const std::string groups = "B07 Backup seven\r\n";
    // Needed only for its length; the save below produces the places text again through its sink,
    // inside the timing.
    const std::string text = PlacesText(places);
    const std::string cat = dir + "/cat.fye";
    const double saveMs = MedianMs(3, [&] {
        WriteFilesAtomicFrom({{dir + "/cat.fyg", groups, {}},
                              {cat, catalog, {}},
                              {PlacesFileName(cat), {}, [&](ByteSink& sink) { WritePlaces(places, sink); }}});
    });
    const std::string dd = "cat '" + dir + "/cat.fyg' '" + cat + "' '" + PlacesFileName(cat) + "' | dd of='" + dir +
                           "/dd.out' bs=1M conv=fsync status=none";
    const double ddMs = MedianMs(3, [&] { (void)std::system(dd.c_str()); });
    std::printf(
        "save of %zu places (%.1f MB places file): %.1f ms, dd conv=fsync of the three files %.1f ms "
        "(%.2fx dd)\n",
        places.Count(), text.size() / 1e6, saveMs, ddMs, saveMs / ddMs);
    // Declared outside the lambda so that the last run's places remain for the memory figure.
    PlaceSet read;
    const double readMs = MedianMs(3, [&] { read = ReadPlacesFile(PlacesFileName(cat)).places; });
    const std::size_t memory = read.MemoryBytes();
    std::printf("read: %.1f ms; in memory %.1f MB, the file + 16 bytes a place %.1f MB (%.2f of it)\n", readMs,
                memory / 1e6, (text.size() + 16.0 * read.Count()) / 1e6, memory / (text.size() + 16.0 * read.Count()));
    std::filesystem::remove_all(dir);
    return 0;
}
