// The statistics of a catalog of a million long-name rows against `LC_ALL=C sort -f --parallel=1`
// of the catalog file, in the same run (target: at most 0.05 x the sort), and what reporting the
// progress of long work adds to a load of the same catalog (target: at most 2 %).
// Usage: bench_statistics [ROWS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/catalog/statistics.h"
#include "core/rows/progress.h"
#include "synthetic_catalog.h"
#include "timing.h"

using namespace fylo;
using fylo::bench::Clock;
using fylo::bench::MedianMs;
using fylo::bench::Ms;
using fylo::bench::ReferenceSort;

namespace {

// A host that does what the window does with each report short of painting: it reads the clock
// and decides whether a bar would be drawn now.
class ProgressHost : public QuietDocumentHost {
public:
    void BeginWait() override { start_ = Clock::now(); }
    void Progress(std::size_t done, std::size_t total) override {
        const double now = Ms(Clock::now() - start_);
        if (now >= 300 && now - last_ >= 50) {
            last_ = now;
            percent_ = total == 0 ? -1 : static_cast<int>(done * 100 / total);
        }
        ++reports_;
    }
    std::size_t reports_ = 0;

private:
    Clock::time_point start_;
    double last_ = 0;
    int percent_ = 0;
};

template <class Host>
double LoadMs(const std::string& catalog, int runs) {
    AppSettings settings;
    settings.FileName = catalog;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    Host host;
    CatalogDocument doc(settings, layout, host, "FYLO");
    return MedianMs(runs, [&] { doc.LoadCatalog(); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fylo-bench-statistics";
    std::filesystem::create_directories(dir);
    const std::string catalog = (dir / "catalog.fye").string();
    bench::SyntheticOptions options;
    options.rows = count;
    bench::WriteSyntheticCatalog(catalog, options);

    AppSettings settings;
    settings.FileName = catalog;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    QuietDocumentHost host;
    CatalogDocument doc(settings, layout, host, "FYLO");
    doc.LoadCatalog();

    ReferenceSort reference(catalog);
    reference.TimeTwice();
    CatalogStatistics stats;
    const double statsMs = MedianMs(9, [&] { stats = ComputeStatistics(doc.Rows(), layout.Columns(), doc.Groups()); });
    reference.TimeTwice();
    const double sortMs = reference.Median();
    std::printf("%zu long-name rows, %zu groups used, %zu rows with a case twin\n", stats.entries, stats.groupsUsed,
                stats.caseTwinRows);
    std::printf("LC_ALL=C sort -f --parallel=1 on the catalog file: %.1f ms (median of 4)\n", sortMs);
    const bool statsMet = statsMs <= 0.05 * sortMs;
    std::printf("statistics: %.2f ms, %.3f x sort (target 0.05: %s)\n", statsMs, statsMs / sortMs,
                statsMet ? "ok" : "MISSED");

    // Loads alternate so that both see the same state of the page cache and the machine.
    std::vector<double> quiet, reported;
    for (int i = 0; i < 5; ++i) {
        quiet.push_back(LoadMs<QuietDocumentHost>(catalog, 1));
        reported.push_back(LoadMs<ProgressHost>(catalog, 1));
    }
    std::sort(quiet.begin(), quiet.end());
    std::sort(reported.begin(), reported.end());
    const double added = (reported[2] - quiet[2]) / quiet[2] * 100;
    const bool progressMet = added <= 2.0;
    std::printf("load: %.1f ms without progress, %.1f ms reporting it: %+.2f %% (target at most 2 %%: %s)\n", quiet[2],
                reported[2], added, progressMet ? "ok" : "MISSED");
    std::filesystem::remove_all(dir);
    return statsMet && progressMet ? 0 : 1;
}
