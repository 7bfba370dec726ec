// Opening a catalog that does not fit in memory: the user is told in words how many rows it has,
// and the catalog shown before is opened again from its file. The limit is set in a child process, so
// that the test program itself keeps all its memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/commands/filecommands.h"
#include "core/rows/sortedlist.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceLimitWorks = false;  // the sanitizer reserves terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool AddressSpaceLimitWorks = false;
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif

// The address space the process uses now, in bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream in("/proc/self/statm");
    std::size_t pages = 0;
    in >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Answers No to "Save changes?": the changes are let go.
class DiscardingHost : public QuietDocumentHost {
public:
    Answer ShowMessage(MsgKind, const std::string&, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNoCancel ? Answer::No : Answer::Cancel;
    }
};

// What is open when the flood is opened.
enum class Before { SavedCatalog, ChangesLetGo, UnnamedCatalog };

// Checks in the child; each failure is a distinct exit code.
int OpenFloodWithLittleMemory(Before before, const std::string& small, const std::string& flood, std::size_t rows) {
    DocumentUnderTest<DiscardingHost> under;
    AppSettings& settings = under.settings;
    CatalogDocument& doc = under.doc;
    if (before == Before::UnnamedCatalog) {
        under.file.New(ckDos);
        doc.InsertRow("NEW      TXT");
        doc.MarkModified();
    } else {
        settings.FileName = small;
        if (!doc.LoadCatalog() || doc.Rows().Count() != 2) return 10;
        if (before == Before::ChangesLetGo) {
            doc.InsertRow("THIRD    TXT");
            doc.MarkModified();
        }
        doc.Select(1);
    }

    const rlimit limit{AddressSpaceInUse() + (48u << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 11;
    std::string expected = "Not enough memory to open \"" + flood + "\" (" + std::to_string(rows) + " rows)";
    if (before != Before::UnnamedCatalog) expected += ". \"" + small + "\" has been opened again from its file";
    try {
        under.file.OpenFile(flood);
        return 12;  // it did fit after all
    } catch (const NotEnoughMemory& e) {
        if (e.what() != expected) {
            std::fprintf(stderr, "message: %s\n", e.what());
            return 13;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "other error: %s\n", e.what());
        return 14;
    }
    if (settings.CatType != ckDos || doc.Modified()) return 15;
    if (before == Before::UnnamedCatalog) {
        // Nothing was saved and the changes were let go: an empty catalog without a name.
        if (!settings.FileName.empty() || !doc.Rows().Empty()) return 16;
    } else {
        // The catalog comes back as its file holds it.
        if (settings.FileName != small) return 16;
        if (doc.Rows().Count() != 2 || doc.Rows()[1] != "SECOND   TXT") return 16;
    }
    if (!doc.Scratch().Empty() || under.host.waitDepth != 0 || under.host.hiddenDepth != 0) return 17;
    return 0;
}

}  // namespace

// The rows shown are let go before the new file is read (the two would not fit together); the
// user has answered "Save changes?" by then, so the catalog shown before comes back from its file.
TEST(NotEnoughMemory, OpeningSaysSoInWordsAndReopensTheCatalogShownBefore) {
    if (!AddressSpaceLimitWorks) GTEST_SKIP() << "an address-space limit does not work under the sanitizers";
    TempDir dir;
    const std::string small = dir / "small.fya";
    WriteBytes(small, "FIRST    TXT\r\nSECOND   TXT\r\n");
    // Twenty million empty lines in 20 MB: more references than the limit leaves room for.
    const std::size_t rows = 20'000'000;
    const std::string flood = dir / "flood.fye";
    WriteBytes(flood, std::string(rows, '\n'));

    for (const Before before : {Before::SavedCatalog, Before::ChangesLetGo, Before::UnnamedCatalog}) {
        SCOPED_TRACE(static_cast<int>(before));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(OpenFloodWithLittleMemory(before, small, flood, rows));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in OpenFloodWithLittleMemory";
    }
}

namespace {

// Deletes rows until the list compacts its pool, with no room for a new one; each failure is a
// distinct exit code.
int CompactWithLittleMemory() {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    constexpr std::size_t Rows = 200'000;
    for (std::size_t i = 0; i < Rows; ++i) batch.Add("row " + std::to_string(1'000'000 + i) + " ........");
    list.Assign(std::move(batch));
    const rlimit limit{AddressSpaceInUse() + (1u << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 11;
    // Far past the point where the list would compact its pool.
    constexpr std::size_t Left = Rows / 3;
    try {
        for (std::size_t count = Rows; count > Left; --count) list.Delete(count - 1);
    } catch (const std::bad_alloc&) {
        return 12;
    }
    if (list.Count() != Left) return 13;
    for (std::size_t i = 0; i < list.Count(); i += 997)
        if (list[i] != "row " + std::to_string(1'000'000 + i) + " ........") return 14;
    return 0;
}

}  // namespace

TEST(NotEnoughMemory, AListThatCannotCompactItsPoolKeepsItsRows) {
    if (!AddressSpaceLimitWorks) GTEST_SKIP() << "an address-space limit does not work under the sanitizers";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(CompactWithLittleMemory());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in CompactWithLittleMemory";
}
