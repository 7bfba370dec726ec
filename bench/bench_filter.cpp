// The list filter and the CSV export on a million long-name rows: the time of one keystroke's
// result for a substring, a wildcard and a regular expression that match about 0.1 % and 50 %
// of the rows, on one thread and on several; then the CSV export of every row against
// `LC_ALL=C sort -f --parallel=1` on the catalog file, in the same run.
// Usage: bench_filter [ROWS]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/export.h"
#include "core/catalog/filter.h"
#include "core/catalog/quiethost.h"
#include "core/files/fileio.h"
#include "core/files/linefile.h"
#include "core/rows/parallel.h"
#include "timing.h"

using namespace fylo;
using fylo::bench::Clock;
using fylo::bench::MedianMs;
using fylo::bench::Ms;
using fylo::bench::ReferenceSort;

namespace {

// CPU time of the calling thread: on a busy machine wall times grow, this much less.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <class F>
double MedianCpuMs(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadCpuMs();
        f();
        times.push_back(ThreadCpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Rows of long names, 20 to 29 characters; one row in a thousand has "zqx" and a number in its
// name, every other row "-half-", every other row the extension "iso".
std::vector<std::string> MakeRows(std::size_t count, RowLayout& layout) {
    std::mt19937_64 rng(42);
    const std::string chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
    const char* exts[] = {"txt", "doc", "jpg", "pdf", "mp3", "zip", "exe", "png"};
    std::vector<std::string> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(1, static_cast<char>('A' + rng() % 26));
        const std::size_t length = 20 + rng() % 10;
        if (i % 1000 == 7) name += "zqx" + std::to_string(rng() % 1000);
        if (i % 2 == 1) name += "-half-";
        while (name.size() < length) name += chars[rng() % chars.size()];
        const std::string ext = i % 2 == 0 ? "iso" : exts[rng() % 8];
        const int g = static_cast<int>(rng() % 300);
        const std::string group = {static_cast<char>('A' + g / 26 % 26), static_cast<char>('A' + g % 26),
                                   static_cast<char>('0' + g % 10)};
        rows.push_back(layout.ComposeRow(name, ext, group));
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    const unsigned cores = static_cast<unsigned>(fylo::BulkThreads());

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fylo-bench-filter";
    std::filesystem::create_directories(dir);
    const std::string catalog = (dir / "catalog.fye").string();
    {
        AppSettings settings;
        RowLayout layout(settings);
        layout.SetCatalogKind(ckLong);
        std::vector<std::string> groups;
        for (int g = 0; g < 300; ++g) {
            const std::string id = {static_cast<char>('A' + g / 26 % 26), static_cast<char>('A' + g % 26),
                                    static_cast<char>('0' + g % 10)};
            groups.push_back(ComposeGroupRow(id, "Synthetic files, part " + std::to_string(g)));
        }
        WriteLineFile(catalog, MakeRows(count, layout));
        WriteLineFile(GroupFileName(catalog), groups);
    }

    AppSettings settings;
    settings.FileName = catalog;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    QuietDocumentHost host;
    CatalogDocument doc(settings, layout, host, "FYLO");
    doc.LoadCatalog();
    const GroupDescriptions groups(doc.Groups());
    std::printf("%zu long-name rows, %u threads for the parallel figures\n\n", doc.Rows().Count(), cores);

    struct Pattern {
        const char* label;
        const char* typed;
    };
    const Pattern patterns[] = {
        {"substring 0.1%", "zqx"}, {"substring 50%", "-half-"},  {"wildcard 0.1%", "*zqx*"},
        {"wildcard 50%", "*.iso"}, {"regex 0.1%", "re:zqx\\d+"}, {"regex 50%", "re:-h[a]lf-"},
    };
    std::printf("%-16s %8s %12s %12s %12s  %s\n", "filter", "shown", "1 thread ms", "1 thread cpu", "parallel ms",
                "target 15 ms");
    bool allMet = true;
    for (const Pattern& p : patterns) {
        const RowFilter filter = RowFilter::FromTyped(p.typed);
        std::size_t shown = 0;
        const double one = MedianMs(5, [&] {
            shown = FilterRows(doc.Rows(), layout.Columns(), groups, filter, {1, nullptr}).shown.Count();
        });
        const double cpu = MedianCpuMs(5, [&] {
            FilterRows(doc.Rows(), layout.Columns(), groups, filter, {1, nullptr});
        });
        const double many = MedianMs(9, [&] {
            FilterRows(doc.Rows(), layout.Columns(), groups, filter, {cores, nullptr});
        });
        allMet = allMet && many <= 15;
        std::printf("%-16s %7.2f%% %12.1f %12.1f %12.1f  %s\n", p.label, 100.0 * shown / doc.Rows().Count(), one, cpu,
                    many, many <= 15 ? "ok" : "MISSED");
    }

    // Keystrokes as the filter line runs them: each text typed on from the last one looks only
    // at the rows the last one kept; the first looks at all of them.
    {
        std::printf("\n%-16s %8s %12s %12s\n", "keystroke", "shown", "whole list ms", "narrowed ms");
        std::optional<ShownRows> last;
        for (const char* typed : {"q", "qz", "qzx"}) {
            const RowFilter filter = RowFilter::FromTyped(typed);
            FilterResult result;
            const double whole = MedianMs(9, [&] {
                result = FilterRows(doc.Rows(), layout.Columns(), groups, filter, {cores, nullptr});
            });
            const double narrowed =
                last ? MedianMs(9,
                                [&] {
                                    FilterRows(doc.Rows(), layout.Columns(), groups, filter, {cores, nullptr, &*last});
                                })
                     : whole;
            std::printf("%-16s %7.2f%% %12.2f %12.2f\n", typed, 100.0 * result.shown.Count() / doc.Rows().Count(),
                        whole, narrowed);
            last = std::move(result.shown);
        }
    }

    // Keeping the index in step with an edit, with half the rows shown.
    {
        const RowFilter filter = RowFilter::FromTyped("-half-");
        ShownRows shown = FilterRows(doc.Rows(), layout.Columns(), groups, filter).shown;
        const double insert = MedianMs(9, [&] {
            shown.RowInserted(1000, true);
            shown.RowRemoved(1000);
        });
        std::printf("\nindex: %zu shown rows in %.1f MiB (%.2f bytes per shown row); one add and one delete %.2f ms\n",
                    shown.Count(), shown.MemoryBytes() / 1048576.0,
                    static_cast<double>(shown.MemoryBytes()) / std::max<std::size_t>(1, shown.Count()), insert);
    }

    // CSV export of every row, file written and renamed, against the sort of the catalog file.
    const std::string csv = (dir / "export.csv").string();
    const ExportSource source{doc.Rows(), layout.Columns(), groups, nullptr};
    ReferenceSort reference(catalog);
    reference.TimeTwice();
    const double format = MedianMs(5, [&] { FormatCsv(source); });
    const double sortCpu = [&] {
        // The sort's own CPU time (user + system of the child), the same on a busy machine.
        const std::string timed =
            "/usr/bin/time -f %U:%S env LC_ALL=C sort -f --parallel=1 '" + catalog + "' 2>&1 >/dev/null | tail -1";
        FILE* pipe = popen(timed.c_str(), "r");
        double user = 0, sys = 0;
        if (pipe) {
            if (std::fscanf(pipe, "%lf:%lf", &user, &sys) != 2) user = sys = 0;
            pclose(pipe);
        }
        return (user + sys) * 1000;
    }();
    const double exportMs = MedianMs(5, [&] { WriteExport(csv, ExportFormat::Csv, source, "bench"); });
    const std::string bytes = FormatCsv(source);
    const double writeMs = MedianMs(5, [&] { WriteFileAtomic(csv, bytes); });
    const double htmlMs =
        MedianMs(3, [&] { WriteExport((dir / "export.html").string(), ExportFormat::Html, source, "bench"); });
    reference.TimeTwice();
    const double sortMs = reference.Median();
    std::printf("\nLC_ALL=C sort -f --parallel=1 on the catalog file: %.1f ms (median of 4)\n", sortMs);
    std::printf(
        "CSV export of %zu rows: %.1f ms, %.3f x sort (target 0.1: %s), %.1f MiB\n"
        "  (each part alone: the CSV made in memory %.1f ms; the same bytes written and flushed %.1f ms;\n"
        "  the export writes each block while the next ones are made)\n",
        doc.Rows().Count(), exportMs, exportMs / sortMs, exportMs <= 0.1 * sortMs ? "ok" : "MISSED",
        std::filesystem::file_size(csv) / 1048576.0, format, writeMs);
    std::printf("HTML export of %zu rows: %.1f ms\n", doc.Rows().Count(), htmlMs);
    if (sortCpu > 0) std::printf("the sort's CPU time: %.1f ms\n", sortCpu);
    std::filesystem::remove_all(dir);
    return allMet ? 0 : 1;
}
