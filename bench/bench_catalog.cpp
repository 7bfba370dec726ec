// Catalog document on a large long-name catalog: load in both orders, write, view-order switch
// and conversion, in wall time. FYLO_BENCH_CATALOG names the catalog file (one of 1,000,000 rows
// is made in a temporary folder when it is not set).
// bench_catalog --peak-memory=byname|bygroup|switch loads once (and switches) and prints the process's peak memory.
// --threads=N limits the threads of the document's bulk work (1: the single-thread figures).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/files/linefile.h"
#include "core/rows/parallel.h"
#include "proc_status.h"
#include "synthetic_catalog.h"

namespace {

using namespace fylo;

// One document with its settings and layout.
struct Doc {
    AppSettings settings;
    RowLayout layout{settings};
    QuietDocumentHost host;
    CatalogDocument doc{settings, layout, host, "FYLO"};

    explicit Doc(const std::string& file, bool byGroup) {
        settings.FileName = file;
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(KindOfFileName(file));
    }
};

std::string g_catalog;   // the catalog that is read
std::string g_writeDir;  // where the write benchmark writes

using fylo::bench::StatusMiB;

void Load(benchmark::State& state, bool byGroup) {
    Doc d(g_catalog, byGroup);
    for (auto _ : state) {
        d.doc.LoadCatalog();
        benchmark::DoNotOptimize(d.doc.Rows().Count());
    }
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}
void BM_LoadByName(benchmark::State& state) { Load(state, false); }
void BM_LoadByGroup(benchmark::State& state) { Load(state, true); }

void BM_Write(benchmark::State& state) {
    Doc d(g_catalog, false);
    d.doc.LoadCatalog();
    d.settings.FileName = g_writeDir + "/written" + FileNameExtension(g_catalog);
    for (auto _ : state) d.doc.WriteCatalog();
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}

// The bytes of the catalog file alone, without the file: the part of a write that is not the
// disk's (the write flushes the file to disk before it replaces the old one).
void BM_WriteFormatOnly(benchmark::State& state) {
    Doc d(g_catalog, false);
    d.doc.LoadCatalog();
    for (auto _ : state) benchmark::DoNotOptimize(FormatLines(d.doc.Rows()).size());
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}

void BM_WriteInGroupOrder(benchmark::State& state) {
    Doc d(g_catalog, true);
    d.doc.LoadCatalog();
    d.settings.FileName = g_writeDir + "/written" + FileNameExtension(g_catalog);
    for (auto _ : state) d.doc.WriteCatalog();
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}

// One save as a user makes it, the disk done with the one before: saves back to back also wait
// for the space of each replaced file to be given back (on a disk that is told of freed blocks,
// that takes the disk a while).
void WriteAfterAPause(benchmark::State& state, bool byGroup) {
    Doc d(g_catalog, byGroup);
    d.doc.LoadCatalog();
    d.settings.FileName = g_writeDir + "/written" + FileNameExtension(g_catalog);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
        d.doc.WriteCatalog();
    }
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}
void BM_WriteAlone(benchmark::State& state) { WriteAfterAPause(state, false); }
void BM_WriteInGroupOrderAlone(benchmark::State& state) { WriteAfterAPause(state, true); }

// Each iteration switches once; the way back is not timed. Every benchmark reports the rows it
// ends with (the CSV report wants the same counters everywhere).
void Switch(benchmark::State& state, bool toGroup) {
    Doc d(g_catalog, !toGroup);
    d.doc.LoadCatalog();
    d.doc.Select(static_cast<int>(d.doc.Rows().Count() / 2));
    for (auto _ : state) {
        d.doc.SwitchViewOrder(toGroup);
        state.PauseTiming();
        d.doc.SwitchViewOrder(!toGroup);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}
void BM_SwitchToGroupOrder(benchmark::State& state) { Switch(state, true); }
void BM_SwitchToFileNameOrder(benchmark::State& state) { Switch(state, false); }

// The conversion step of Save As (convert into the scratch list, new layout, refill), without
// the question and the write; the way back is not timed.
void Convert(benchmark::State& state, bool byGroup) {
    Doc d(g_catalog, byGroup);
    d.doc.LoadCatalog();
    const CatalogKind from = static_cast<CatalogKind>(d.settings.CatType);
    const CatalogKind to = from == ckLong ? ckDos : ckLong;
    auto convert = [&](CatalogKind target) {
        d.doc.ConvertListToScratch(target);
        d.layout.SetCatalogKind(target);
        d.doc.FillListFromScratch();
    };
    for (auto _ : state) {
        convert(to);
        state.PauseTiming();
        // The catalog read again as the kind it is (read as the converted kind, its rows would
        // not fit their layout).
        d.layout.SetCatalogKind(from);
        d.doc.LoadCatalog();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(d.doc.Rows().Count());
}
void BM_ConvertByName(benchmark::State& state) { Convert(state, false); }
void BM_ConvertByGroup(benchmark::State& state) { Convert(state, true); }

constexpr double MinTime = 1.0;
BENCHMARK(BM_LoadByName)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_LoadByGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_WriteFormatOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_WriteInGroupOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_WriteAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WriteInGroupOrderAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SwitchToGroupOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_SwitchToFileNameOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_ConvertByName)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_ConvertByGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);

// Loads the catalog once in this fresh process and prints its peak and final memory, and how
// long that load took (fresh pages, as a user's start gets them; the threads it uses).
// "switch" loads in file-name order and switches to group order and back twice.
int PeakMemory(const std::string& order) {
    const double before = StatusMiB("VmRSS:");
    Doc d(g_catalog, order == "bygroup");
    const auto started = std::chrono::steady_clock::now();
    d.doc.LoadCatalog();
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (order == "switch")
        for (int i = 0; i < 2; ++i) {
            d.doc.SwitchViewOrder(true);
            d.doc.SwitchViewOrder(false);
        }
    std::printf(
        "peak_memory order=%s rows=%zu peak_MiB=%.1f resident_MiB=%.1f start_MiB=%.1f load_ms=%.2f threads=%zu\n",
        order.c_str(), d.doc.Rows().Count(), StatusMiB("VmHWM:"), StatusMiB("VmRSS:"), before, loadMs,
        fylo::BulkThreads());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string peakOrder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--peak-memory=", 0) == 0) peakOrder = arg.substr(14);
        // --threads=1: the single-thread figures (by default the document uses every core).
        if (arg.rfind("--threads=", 0) == 0)
            fylo::BulkThreadLimit() = static_cast<unsigned>(std::stoul(arg.substr(10)));
    }
    const char* given = std::getenv("FYLO_BENCH_CATALOG");
    if (!peakOrder.empty()) {
        if (!given) {
            std::fprintf(stderr, "bench_catalog: --peak-memory needs FYLO_BENCH_CATALOG\n");
            return 2;
        }
        g_catalog = given;
        return PeakMemory(peakOrder);
    }

    std::string dir = (std::filesystem::temp_directory_path() / "fylo-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        std::perror("bench_catalog: mkdtemp");
        return 1;
    }
    g_writeDir = dir;
    if (given) {
        g_catalog = given;
    } else {
        g_catalog = dir + "/synthetic.fye";
        std::fprintf(stderr, "bench_catalog: FYLO_BENCH_CATALOG not set, writing %s\n", g_catalog.c_str());
        fylo::bench::WriteSyntheticCatalog(g_catalog, {});
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
