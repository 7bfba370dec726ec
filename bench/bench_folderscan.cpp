// Add folder on a big tree: generates FILES files in FOLDERS folders under a temporary folder
// (timed), then in the same run and with warm caches compares the scan's wall time with
// `find DIR -type f > /dev/null`, measures the scan's peak memory against the bytes of the rows it
// finds, and compares merging the rows into a catalog of as many rows with loading a catalog of
// twice as many. The scan's figures include sorting its rows into list order (done on the scan's
// thread); the merge's include copying them out of the scan and the step for Undo, which is then
// undone and redone (timed too). Prints each
// figure with its target; the tree is removed at the end.
// Usage: bench_folderscan [--files N] [--folders N] [--kind long|dos] [--keep DIR]
//        bench_folderscan --scan-memory DIR KIND   (one scan, prints peak memory; used by itself)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/commands/addfolder.h"
#include "core/commands/folderscan.h"
#include "proc_status.h"
#include "synthetic_catalog.h"

namespace {

using namespace fylo;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

using fylo::bench::StatusMiB;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Names as a disk holds them: photos, music with blanks, documents, a few without extension.
std::string FileName(std::size_t i) {
    char buf[96];
    switch (i % 5) {
        case 0:
            std::snprintf(buf, sizeof buf, "IMG_%07zu.JPG", i);
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "%02zu - Track number %zu of the album.mp3", i % 30, i);
            break;
        case 2:
            std::snprintf(buf, sizeof buf, "report-%zu.final.docx", i);
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "notes %zu.txt", i);
            break;
        default:
            std::snprintf(buf, sizeof buf, "Makefile%zu", i);
            break;
    }
    return buf;
}

// FOLDERS folders in two levels (about sqrt(FOLDERS) at the top), the files spread evenly.
void Generate(const std::string& root, std::size_t files, std::size_t folders) {
    std::size_t top = 1;
    while (top * top < folders) ++top;
    std::vector<std::string> dirs;
    for (std::size_t f = 0; f < folders; ++f) {
        const std::string parent = root + "/disk " + std::to_string(f % top);
        if (f < top) ::mkdir(parent.c_str(), 0755);
        dirs.push_back(parent + "/folder " + std::to_string(f));
        ::mkdir(dirs.back().c_str(), 0755);
    }
    for (std::size_t i = 0; i < files; ++i) {
        const std::string path = dirs[i % folders] + "/" + FileName(i);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

double FindSeconds(const std::string& root) {
    const std::string command = "find '" + root + "' -type f > /dev/null";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_folderscan: find failed\n");
    return Seconds(start);
}

FolderScanRequest Request(const std::string& root, CatalogKind kind) {
    FolderScanRequest r;
    r.folder = root;
    r.kind = kind;
    r.group = "A12";
    return r;
}

// The scan alone in this process: peak memory over the process's own start.
int ScanMemory(const std::string& root, CatalogKind kind) {
    const double base = StatusMiB("VmRSS:");
    const FolderScanResult r = ScanFolder(Request(root, kind));
    const double rowsMiB = static_cast<double>(r.rows.Count() * r.rows.Width()) / (1024.0 * 1024.0);
    std::printf("%zu %.1f %.1f %.1f\n", r.rows.Count(), rowsMiB, StatusMiB("VmHWM:"), base);
    return 0;
}

struct Doc {
    AppSettings settings;
    RowLayout layout{settings};
    QuietDocumentHost host;
    CatalogDocument doc{settings, layout, host, "FYLO"};
    explicit Doc(const std::string& file) {
        settings.FileName = file;
        layout.SetCatalogKind(KindOfFileName(file));
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t files = 1000000, folders = 10000;
    CatalogKind kind = ckLong;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--scan-memory" && i + 2 < argc) {
            const std::string dir = argv[i + 1];
            return ScanMemory(dir, std::string(argv[i + 2]) == "dos" ? ckDos : ckLong);
        }
        if (a == "--files") files = std::stoul(next());
        if (a == "--folders") folders = std::stoul(next());
        if (a == "--kind") kind = next() == "dos" ? ckDos : ckLong;
        if (a == "--keep") keep = next();
    }
    std::string work = keep;
    if (work.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fylo-scan-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 1;
        work = pattern;
    }
    const std::string root = work + "/tree";
    if (!std::filesystem::exists(root)) {
        std::filesystem::create_directories(root);
        const auto start = Clock::now();
        Generate(root, files, folders);
        std::printf("generated %zu files in %zu folders in %.1f s\n", files, folders, Seconds(start));
    }
    const char* kindName = kind == ckDos ? "dos" : "long";

    // Warm caches, then alternate find and the scan.
    FindSeconds(root);
    ScanFolder(Request(root, kind));
    std::vector<double> finds, scans;
    std::size_t found = 0;
    for (int run = 0; run < 5; ++run) {
        finds.push_back(FindSeconds(root));
        const auto start = Clock::now();
        const FolderScanResult r = ScanFolder(Request(root, kind));
        scans.push_back(Seconds(start));
        found = r.rows.Count();
    }

    // Peak memory of a scan on its own, in a fresh process.
    double rowsMiB = 0, peakMiB = 0, baseMiB = 0;
    {
        const std::string command = "'" + std::string(argv[0]) + "' --scan-memory '" + root + "' " + kindName;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::size_t n = 0;
        if (pipe && std::fscanf(pipe, "%zu %lf %lf %lf", &n, &rowsMiB, &peakMiB, &baseMiB) != 4)
            std::fprintf(stderr, "bench_folderscan: no memory figures\n");
        if (pipe) ::pclose(pipe);
    }

    // Merge of the scan's rows into a catalog of as many rows, against loading the catalog that
    // comes out (twice as many rows, half of them the scan's).
    const std::string catalog = work + (kind == ckDos ? "/base.fya" : "/base.fye");
    const std::string doubled = work + (kind == ckDos ? "/double.fya" : "/double.fye");
    bench::WriteSyntheticCatalog(catalog, {found, kind, 300, 1});
    std::vector<double> loads, merges, undos, redos;
    std::size_t added = 0, loadedRows = 0;
    for (int run = 0; run < 5; ++run) {
        Doc d(catalog);
        d.doc.LoadCatalog();
        FolderScanRequest request = Request(root, kind);
        FolderScanResult result = ScanFolder(request);
        const auto start = Clock::now();
        const AddFolderReport report = ApplyFolderScan(d.doc, request, result, "Bench");
        merges.push_back(Seconds(start));
        added = report.added;
        const auto undoStart = Clock::now();
        d.doc.Undo();
        undos.push_back(Seconds(undoStart));
        const auto redoStart = Clock::now();
        d.doc.Redo();
        redos.push_back(Seconds(redoStart));
        if (run == 0) {
            d.settings.FileName = doubled;
            d.doc.WriteCatalog();
        }
    }
    for (int run = 0; run < 5; ++run) {
        Doc d(doubled);
        const auto start = Clock::now();
        d.doc.LoadCatalog();
        loads.push_back(Seconds(start));
        loadedRows = d.doc.Rows().Count();
    }

    const double find = Median(finds), scan = Median(scans), load = Median(loads), merge = Median(merges);
    const double memTarget = 1.5 * rowsMiB + 30;
    std::printf("\n%zu files, %s-name rows: %zu rows (%.1f MiB of rows)\n", files, kindName, found, rowsMiB);
    std::printf("%-44s %10s %10s %8s %s\n", "measure", "value", "reference", "ratio", "target");
    std::printf("%-44s %8.0f ms %8.0f ms %8.2f %s\n", "scan vs find -type f (median of 5)", scan * 1000, find * 1000,
                scan / find, scan / find <= 1.3 ? "<= 1.3 ok" : "<= 1.3 MISSED");
    std::printf("%-44s %8.0f ms %8.0f ms %8.2f %s\n", "merge into catalog vs load result (median 5)", merge * 1000,
                load * 1000, merge / load, merge / load <= 1.0 ? "<= 1.0 ok" : "<= 1.0 MISSED");
    std::printf("%-44s %8.0f ms %8.0f ms %8.2f %s\n", "Undo of the merge, then Redo (median 5)", Median(undos) * 1000,
                Median(redos) * 1000, Median(undos) / load, "x load (no target)");
    std::printf("%-44s %7.1f MiB %7.1f MiB %8.2f %s\n", "scan peak memory vs 1.5 x rows + 30 MiB", peakMiB, memTarget,
                peakMiB / memTarget, peakMiB <= memTarget ? "<= 1.0 ok" : "<= 1.0 MISSED");
    std::printf("(process start %.1f MiB included in the peak; %zu rows merged; %zu rows loaded)\n", baseMiB, added,
                loadedRows);

    if (keep.empty()) std::filesystem::remove_all(work);
    return 0;
}
