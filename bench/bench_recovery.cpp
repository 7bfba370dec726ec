// The recovery copy on a large catalog: how long the window's thread is held by each slice of the
// snapshot (what typing may wait for), against a copy taken in one go, and how long the worker
// takes to write the copy. Loads a long-name catalog of FYLO_BENCH_ROWS rows (1,000,000 by
// default, made in a temporary folder) and prints the figures.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/catalog/recovery.h"
#include "synthetic_catalog.h"

namespace {

using namespace fylo;
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main() {
    const char* rowsText = std::getenv("FYLO_BENCH_ROWS");
    const std::size_t rows = rowsText ? std::strtoull(rowsText, nullptr, 10) : 1000000;
    char pattern[] = "/tmp/fylo-recovery-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string catalog = dir + "/catalog.fye";
    fylo::bench::SyntheticOptions options;
    options.rows = rows;
    fylo::bench::WriteSyntheticCatalog(catalog, options);

    AppSettings settings;
    RowLayout layout(settings);
    QuietDocumentHost host;
    CatalogDocument doc(settings, layout, host, "FYLO");
    doc.Recovery().SetStateFolder(dir + "/state");
    settings.FileName = catalog;
    layout.SetCatalogKind(ckLong);
    doc.LoadCatalog();
    doc.MarkModified();

    for (int run = 0; run < 3; ++run) {
        // As the window takes it: the header, then one slice per turn of the event loop.
        Clock::time_point start = Clock::now();
        RecoverySnapshot snapshot(doc, doc.Recovery().DiscardEpoch());
        std::vector<double> slices{Millis(start)};
        while (!snapshot.Complete()) {
            start = Clock::now();
            snapshot.CopyRows(doc, RecoverySliceRows);
            slices.push_back(Millis(start));
        }
        double total = 0;
        for (const double s : slices) total += s;
        std::sort(slices.begin(), slices.end());
        start = Clock::now();
        doc.Recovery().Write(snapshot);
        const double write = Millis(start);

        // The same copy in one go, which is what the slices spare the typing user.
        start = Clock::now();
        RecoverySnapshot whole(doc, doc.Recovery().DiscardEpoch());
        whole.CopyRows(doc, std::numeric_limits<std::size_t>::max());
        const double oneGo = Millis(start);

        std::printf(
            "recovery copy of %zu rows (%.1f MB): %zu slices of %zu rows, longest %.2f ms, median %.2f ms, "
            "all slices %.1f ms; in one go %.1f ms; written by the worker in %.1f ms\n",
            doc.Rows().Count(), snapshot.Bytes().size() / 1e6, slices.size() - 1, RecoverySliceRows, slices.back(),
            slices[slices.size() / 2], total, oneGo, write);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
