// Writes a synthetic catalog and its group file for the benchmarks.
// Usage: gen_catalog [--kind long|dos] [--rows N] [--groups N] [--seed N] [--shared-prefixes] CATALOG-FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_catalog.h"

// Turns the command line into SyntheticOptions, hands them to WriteSyntheticCatalog and names both
// written files on standard output. An option's value is the argument after it, and the one
// operand becomes the catalog path. Status 2 means the command line was refused before any
// writing, 1 that the generator threw, 0 that it finished.
int main(int argc, char** argv) {
    fylo::bench::SyntheticOptions opt;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option in last place fails its own test, falls through the chain and ends in the
        // usage message, so argv[++i] stays below argc.
        const bool hasValue = i + 1 < argc;
        if (arg == "--kind" && hasValue) {
            const std::string kind = argv[++i];
            if (kind != "long" && kind != "dos") {
                std::fprintf(stderr, "gen_catalog: --kind is long or dos\n");
                return 2;
            }
            opt.kind = kind == "long" ? fylo::ckLong : fylo::ckDos;
        } else if (arg == "--rows" && hasValue) {
            opt.rows = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--groups" && hasValue) {
            opt.groups = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--shared-prefixes") {
            opt.sharedPrefixes = true;
        } else if (arg == "--seed" && hasValue) {
            opt.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            std::fprintf(
                stderr,
                "usage: gen_catalog [--kind long|dos] [--rows N] [--groups N] [--seed N] [--shared-prefixes] FILE\n");
            return 2;
        }
    }
    // Group ids are three characters out of 36, so 46656 exist, and the generator draws until it
    // has enough different ones: the limit lets that loop end. With zero groups, picking a row's
    // group would divide by zero.
    if (out.empty() || opt.groups == 0 || opt.groups > 40000) {
        std::fprintf(stderr,
                     "usage: gen_catalog [--kind long|dos] [--rows N] [--groups 1..40000] [--seed N] "
                     "[--shared-prefixes] FILE\n");
        return 2;
    }
    try {
        fylo::bench::WriteSyntheticCatalog(out, opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_catalog: %s\n", e.what());
        return 1;
    }
    std::printf("%s (%zu rows) and %s (%zu groups)\n", out.c_str(), opt.rows, fylo::GroupFileName(out).c_str(),
                opt.groups);
    return 0;
}
