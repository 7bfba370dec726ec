// Undo history on a large catalog: what a one-row step and a big step cost in memory and time.
// Loads a long-name catalog of FYLO_BENCH_ROWS rows (1,000,000 by default, made in a temporary
// folder), deletes one row, undoes and redoes it, then adds 100,000 rows as one step and undoes it,
// printing the history's bytes, the process's resident memory and the wall time of each step.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "proc_status.h"
#include "synthetic_catalog.h"

namespace {

using namespace fylo;

using fylo::bench::StatusMiB;

template <class F>
double Millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const char* rowsEnv = std::getenv("FYLO_BENCH_ROWS");
    const std::size_t rows = rowsEnv ? std::strtoull(rowsEnv, nullptr, 10) : 1000000;
    char dir[] = "/tmp/fylo-bench-history.XXXXXX";
    if (!::mkdtemp(dir)) return 1;
    const std::string file = std::string(dir) + "/catalog.fye";
    bench::SyntheticOptions opt;
    opt.rows = rows;
    bench::WriteSyntheticCatalog(file, opt);

    AppSettings settings;
    settings.FileName = file;
    RowLayout layout{settings};
    layout.SetCatalogKind(ckLong);
    QuietDocumentHost host;
    CatalogDocument doc{settings, layout, host, "FYLO"};
    doc.LoadCatalog();
    const double loaded = StatusMiB("VmRSS:");
    std::printf("catalog of %zu rows loaded: resident %.1f MiB\n", doc.Rows().Count(), loaded);

    const double del = Millis([&] {
        EditScope step(doc, "delete");
        doc.DeleteRow(static_cast<int>(doc.Rows().Count() / 2));
    });
    const double undo = Millis([&] { doc.Undo(); });
    const double redo = Millis([&] { doc.Redo(); });
    std::printf(
        "one-row delete %.3f ms, undo %.3f ms, redo %.3f ms; history %zu bytes; resident %.1f MiB "
        "(+%.1f MiB)\n",
        del, undo, redo, doc.History().MemoryBytes(), StatusMiB("VmRSS:"), StatusMiB("VmRSS:") - loaded);

    const double add = Millis([&] {
        EditScope step(doc, "add folder");
        for (std::size_t i = 0; i < 100000; ++i)
            doc.InsertRow(layout.ComposeRow("zz-new-file-" + std::to_string(i), "mp3", "NEW"));
    });
    const double bigUndo = Millis([&] { doc.Undo(); });
    const double bigRedo = Millis([&] { doc.Redo(); });
    std::printf(
        "100,000-row step: recorded in %.1f ms, undo %.1f ms, redo %.1f ms; history %zu bytes; "
        "peak resident %.1f MiB\n",
        add, bigUndo, bigRedo, doc.History().MemoryBytes(), StatusMiB("VmHWM:"));
    std::filesystem::remove_all(dir);
    return 0;
}
