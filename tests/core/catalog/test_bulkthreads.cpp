// Every bulk step of a catalog (load in either order, both order switches, save, the list
// filter, narrowing it, a scan search, the widest row, a folder scan read ahead on threads)
// gives the same result on one thread, two,
// seven and as many as the process may use, and under an affinity mask of a single CPU, where
// the bulk work takes one thread.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"
#include "core/catalog/quiethost.h"
#include "core/catalog/rowtext.h"
#include "core/commands/folderscan.h"
#include "core/commands/search.h"
#include "core/rows/parallel.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// What the steps gave, compared as a whole.
struct Outcome {
    V byName, byGroup, backToName, loadedByGroup;
    std::string saved;
    std::vector<std::vector<std::size_t>> filtered;  // by name, for each filter text
    std::vector<std::size_t> narrowed;
    long found = -1;
    std::size_t widest = 0;
    V scanned;  // in the order found
    std::uint64_t scanDuplicates = 0, foldersRead = 0, places = 0;
    bool operator==(const Outcome&) const = default;
};

std::vector<std::size_t> Indexes(const ShownRows& shown) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < shown.Count(); ++i) out.push_back(shown.RealIndex(i));
    return out;
}

// Enough rows that each step is cut into parts on several threads: names with both letter
// cases, rows equal apart from case, and groups with descriptions the filter finds.
std::string CatalogBytes(RowLayout& layout) {
    std::mt19937 rng(11);
    const std::string letters = "aAbBqQzZ09 _.\xE9\xC9";
    std::string bytes;
    std::string last;
    for (int i = 0; i < 200000; ++i) {
        std::string row;
        if (i % 97 == 0 && !last.empty()) {
            row = last;  // the same row again, its letter case changed
            for (char& c : row) c = static_cast<char>(rng() % 2 ? UpperChar(c) : LowerChar(c));
        } else {
            std::string name = "f" + std::to_string(rng() % 50000) + "_";
            for (int k = 0; k < 6; ++k) name += letters[rng() % letters.size()];
            const std::string group = {static_cast<char>('A' + rng() % 26), static_cast<char>('0' + rng() % 10), 'X'};
            row = layout.ComposeRow(name, i % 5 ? "txt" : "iso", group);
        }
        bytes += row + "\r\n";
        last = row;
    }
    return bytes;
}

V GroupRows() {
    V groups;
    for (char g = 'A'; g <= 'Z'; ++g)
        groups.push_back(std::string{g, '0', 'X'} + (g % 3 ? " Pictures" : " Quiz archive"));
    return groups;
}

// Folders in folders, whose files repeat each other's names with other letter cases, so that
// which one a scan keeps depends on the order it reads the folders in.
void MakeTree(const std::string& root) {
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 6; ++b) {
            const std::string folder = root + "/d" + std::to_string(a) + "/e" + std::to_string(b);
            std::filesystem::create_directories(folder);
            for (int f = 0; f < 30; ++f) {
                std::string name = "file" + std::to_string((a * 7 + b * 3 + f) % 50) + ".txt";
                if ((a + b + f) % 2) name[0] = 'F';
                WriteBytes(folder + "/" + name, "");
            }
        }
}

Outcome RunSteps(const std::string& path, const std::string& tree) {
    Outcome out;
    DocumentUnderTest<QuietDocumentHost> under(ckLong);
    AppSettings& settings = under.settings;
    RowLayout& layout = under.layout;
    CatalogDocument& doc = under.doc;
    const auto rows = [&] { return under.Rows(); };
    settings.FileName = path;

    settings.ByGroup = true;
    EXPECT_TRUE(doc.LoadCatalog());
    out.loadedByGroup = rows();
    settings.ByGroup = false;
    EXPECT_TRUE(doc.LoadCatalog());
    out.byName = rows();
    doc.ReplaceGroups(GroupRows());

    const GroupDescriptions groups(doc.Groups());
    for (const char* typed : {"q", "quiz", "*.iso", "re:z[0-9]"}) {
        const FilterResult r = FilterRows(doc.Rows(), layout.Columns(), groups, RowFilter::FromTyped(typed));
        EXPECT_TRUE(r.error.empty()) << typed;
        out.filtered.push_back(Indexes(r.shown));
    }
    const FilterResult wide = FilterRows(doc.Rows(), layout.Columns(), groups, RowFilter::FromTyped("q"));
    out.narrowed = Indexes(FilterRows(doc.Rows(), layout.Columns(), groups, RowFilter::FromTyped("qz"),
                                      FilterOptions{0, nullptr, &wide.shown})
                               .shown);
    out.found = ScanRows(doc.Rows(), layout.Columns(), MatchRule::NameBeginsNoCase, "f4999", 1000);
    out.widest = WidestDisplayedRow(doc.Rows(), doc.Groups());

    doc.SwitchViewOrder(true);
    out.byGroup = rows();
    doc.SwitchViewOrder(false);
    out.backToName = rows();
    EXPECT_TRUE(doc.WriteCatalog());
    out.saved = ReadBytes(path);

    FolderScanRequest request;
    request.folder = tree;
    request.kind = ckLong;
    request.group = "A0X";
    FolderScanResult scan = ScanFolder(request);
    for (std::size_t i = 0; i < scan.rows.Count(); ++i) out.scanned.emplace_back(scan.rows[i]);
    out.scanDuplicates = scan.duplicates;
    out.foldersRead = scan.counts.foldersRead;
    out.places = scan.places.Count();
    return out;
}

// Puts the bulk work's thread limit back as it was, however the test ends.
class KeptLimit {
public:
    KeptLimit() : limit_(BulkThreadLimit().load()) {}
    ~KeptLimit() { BulkThreadLimit() = limit_; }
    KeptLimit(const KeptLimit&) = delete;
    KeptLimit& operator=(const KeptLimit&) = delete;

private:
    unsigned limit_;
};

// Limits the calling thread (and the threads it starts) to its first CPU until destroyed.
class OneCpu {
public:
    OneCpu() {
        CPU_ZERO(&was_);
        ::sched_getaffinity(0, sizeof was_, &was_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &was_)) {
                CPU_SET(c, &one);
                break;
            }
        set_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCpu() {
        if (set_) ::sched_setaffinity(0, sizeof was_, &was_);
    }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;
    bool Set() const { return set_; }

private:
    cpu_set_t was_;
    bool set_ = false;
};

TEST(BulkThreads, EveryStepGivesTheSameResultOnAnyNumberOfThreads) {
    TempDir dir;
    const std::string path = dir / "cat.fye";
    const std::string tree = dir / "tree";
    MakeTree(tree);
    std::string bytes;
    {
        AppSettings settings;
        RowLayout layout(settings);
        layout.SetCatalogKind(ckLong);
        bytes = CatalogBytes(layout);
    }
    const KeptLimit kept;
    BulkThreadLimit() = 1;
    WriteBytes(path, bytes);
    const Outcome one = RunSteps(path, tree);
    ASSERT_EQ(one.byName.size(), 200000u);
    ASSERT_FALSE(one.filtered[1].empty());
    ASSERT_FALSE(one.narrowed.empty());
    ASSERT_GE(one.found, 1000);
    ASSERT_EQ(one.foldersRead, 1u + 12 + 12 * 6);
    ASSERT_GT(one.scanDuplicates, 0u);
    ASSERT_EQ(one.places, 12u * 6 * 30) << "every file a place, duplicates too";
    for (const unsigned threads : {2u, 7u, 0u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        BulkThreadLimit() = threads;
        WriteBytes(path, bytes);
        EXPECT_TRUE(RunSteps(path, tree) == one);
    }
    BulkThreadLimit() = 0;
    {
        SCOPED_TRACE("a mask of one CPU");
        const OneCpu mask;
        ASSERT_TRUE(mask.Set());
        EXPECT_EQ(AvailableCpus(), 1u);
        EXPECT_EQ(BulkThreads(), 1u);
        WriteBytes(path, bytes);
        EXPECT_TRUE(RunSteps(path, tree) == one);
    }
}

}  // namespace
