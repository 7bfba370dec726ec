// Searches over a generated long name catalog of a million rows (or the one FYLO_BENCH_CATALOG
// names): the binary search of Find file in file-name order against the scans of the other
// rules, each for a hit and a miss; the scans use several threads, and two of them are timed on
// one thread too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/catalog/layout.h"
#include "core/commands/search.h"
#include "core/files/linefile.h"
#include "core/rows/sortedlist.h"

using namespace fylo;

namespace {

constexpr std::size_t RowCount = 1'000'000;

struct Catalog {
    AppSettings settings;
    RowLayout layout{settings};
    SortedTextList rows{SortedTextList::Duplicates::Keep};

    explicit Catalog(bool byGroup) {
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(ckLong);
        if (const char* given = std::getenv("FYLO_BENCH_CATALOG")) {
            // The benchmark's catalog file (long names), in the order asked for.
            TextBatch lines = ReadLineFile(given), batch;
            batch.Reserve(lines.Count());
            for (std::size_t i = 0; i < lines.Count(); ++i)
                batch.Add(byGroup ? layout.RowToGroupOrder(lines[i]) : lines[i]);
            rows.Assign(std::move(batch));
            return;
        }
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> length(4, 29), letter(0, 51), ext(0, 25), group(0, 299);
        TextBatch batch;
        batch.Reserve(RowCount);
        for (std::size_t i = 0; i < RowCount; ++i) {
            std::string name;
            const int n = length(random);
            for (int k = 0; k < n; ++k) {
                const int c = letter(random);
                name += static_cast<char>(c < 26 ? 'A' + c : 'a' + c - 26);
            }
            const std::string e(3, static_cast<char>('A' + ext(random)));
            const int g = group(random);
            const std::string group = {static_cast<char>('A' + g / 100 * 3 + g % 7),
                                       static_cast<char>('0' + g / 10 % 10), static_cast<char>('0' + g % 10)};
            batch.Add(layout.ComposeRow(name, e, group));
        }
        rows.Assign(std::move(batch));
    }
};

const Catalog& ByName() {
    static const Catalog c(false);
    return c;
}
const Catalog& ByGroup() {
    static const Catalog c(true);
    return c;
}

void Run(benchmark::State& state, const Catalog& c, MatchRule rule, const char* text, bool plainScan) {
    long found = 0;
    for (auto _ : state) {
        found = plainScan ? ScanRows(c.rows, c.layout.Columns(), rule, text, 0)
                          : FindRow(c.rows, c.layout.Columns(), rule, text, 0);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

// The same walk as the scans, one row after another on the calling thread only: what the
// scans cost without their threads.
void RunOneThread(benchmark::State& state, const Catalog& c, MatchRule rule, const char* text) {
    long found = 0;
    for (auto _ : state) {
        found = -1;
        for (std::size_t i = 0; i < c.rows.Count(); ++i)
            if (RowMatches(c.rows[i], c.layout.Columns(), rule, text)) {
                found = static_cast<long>(i);
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

}  // namespace

// Find file in file-name order, case ignored: the binary search and, for comparison, the scan.
BENCHMARK_CAPTURE(Run, FindFileByNameHit, ByName(), MatchRule::NameAtOrAfterNoCase, "Mango", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, FindFileByNameMiss, ByName(), MatchRule::NameAtOrAfterNoCase, "zzzzzzzzzzzz", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, FindFileByNameHitScanned, ByName(), MatchRule::NameAtOrAfterNoCase, "Mango", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FindFileByNameMissScanned, ByName(), MatchRule::NameAtOrAfterNoCase, "zzzzzzzzzzzz", true)
    ->Unit(benchmark::kMillisecond);
// The rules that scan: byte order (case counting) in file-name order, names and groups in
// group order, Find again; each searched for a text that no row has, the longest walk.
BENCHMARK_CAPTURE(Run, FindFileByNameBytesMiss, ByName(), MatchRule::NameAtOrAfterBytes, "zzzzzzzzzzzz", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FindFileByGroupMiss, ByGroup(), MatchRule::NameBeginsNoCase, "Qqqqqqqqq", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FindGroupByGroupMiss, ByGroup(), MatchRule::GroupAtOrAfterBytes, "ZZZ", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FindGroupByNameMiss, ByName(), MatchRule::GroupBegins, "ZZ", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FindAgainMiss, ByName(), MatchRule::NameBegins, "Qqqqqqqqq", false)
    ->Unit(benchmark::kMillisecond);
// The scans share their walk among threads; these are the same two on one thread.
BENCHMARK_CAPTURE(RunOneThread, FindFileByNameBytesMissOneThread, ByName(), MatchRule::NameAtOrAfterBytes,
                  "zzzzzzzzzzzz")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunOneThread, FindAgainMissOneThread, ByName(), MatchRule::NameBegins, "Qqqqqqqqq")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
