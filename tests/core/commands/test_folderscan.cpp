// Add folder without a window: the naming rule, the name pattern, the walk over a real tree made
// here (hidden entries, links and a link loop, a pipe, an unreadable folder, names in and outside
// code page 1252), and the rows merged into a catalog in one step with the summary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog_fakehost.h"
#include "core/commands/addfolder.h"
#include "core/commands/folderscan.h"
#include "core/commands/roworder.h"
#include "core/desktop/settings.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "document_under_test.h"

namespace fylo {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// ---- the naming rule ----

struct NameCase {
    const char* file;
    CatalogKind kind;
    const char* name;
    const char* ext;
    bool shortened, replaced;
};

TEST(FolderScanNaming, FileNamesBecomeNameAndExtensionOfTheKind) {
    const std::string forty(40, 'n');
    const NameCase cases[] = {
        {"Song.mp3", ckLong, "Song", "mp3", false, false},
        {"Song.mp3", ckDos, "SONG", "MP3", false, false},
        {"archive.tar.gz", ckLong, "archive.tar", "gz", false, false},  // the last dot splits
        {"archive.tar.gz", ckDos, "ARCHIVE.", "GZ", true, false},
        {"noext", ckLong, "noext", "", false, false},
        {".profile", ckLong, ".profile", "", false, false},  // a leading dot belongs to the name
        {".profile", ckDos, ".PROFILE", "", false, false},
        {"..odd", ckLong, ".", "odd", false, false},
        {"trailing.", ckLong, "trailing", "", false, false},
        {"page.html", ckLong, "page", "htm", true, false},
        {"  padded.txt", ckLong, "padded", "txt", false, false},      // leading blanks go, as in Add
        {"  .txt", ckLong, "_", "txt", false, true},                  // nothing left of the name
        {"caf\xC3\xA9.txt", ckLong, "caf\xE9", "txt", false, false},  // é is in 1252
        {"caf\xC3\xA9.txt", ckDos, "CAF\xC9", "TXT", false, false},
        {"Stra\xC3\x9F"
         "e.doc",
         ckDos,
         "STRA\xDF"
         "E",
         "DOC", false, false},  // ß stays one character
        {"\xE2\x82\xAC"
         "uro.txt",
         ckLong, "\x80uro", "txt", false, false},                             // € is 0x80 in 1252
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", ckLong, "__", "txt", false, true},   // Japanese: one '_' each
        {"smile\xF0\x9F\x98\x80.png", ckLong, "smile_", "png", false, true},  // an emoji: one '_'
        {"bad\xFF.txt", ckLong, "bad_", "txt", false, true},                  // not UTF-8
        {"line\nbreak.txt", ckLong, "line_break", "txt", false, true},        // would split the row's line
        // Capitals by the rule of the Add dialog's fields: every 1252 letter with a capital.
        {"r\xC3\xA9sum\xC3\xA9.doc", ckDos, "R\xC9SUM\xC9", "DOC", false, false},
        {"\xC3\xBC.txt", ckDos, "\xDC", "TXT", false, false},
        {"\xC3\xBF\xC5\xA1.txt", ckDos, "\x9F\x8A", "TXT", false, false},  // ÿ and š have capitals in 1252
        // Names stored decomposed (a letter, then its accents) are composed first.
        {"re\xCC\x81sume\xCC\x81.doc", ckDos, "R\xC9SUM\xC9", "DOC", false, false},
        {"Cafe\xCC\x81.txt", ckLong, "Caf\xE9", "txt", false, false},
        {"A\xCC\x8Angstro\xCC\x88m.txt", ckLong, "\xC5ngstr\xF6m", "txt", false, false},
        {"\xD0\xB8\xCC\x86.txt", ckLong, "_", "txt", false, true},   // Cyrillic short i: one letter, not in 1252
        {"e\xCC\xA3\xCC\x82.txt", ckLong, "_", "txt", false, true},  // e, dot below, circumflex: one letter
        {"x\xCC\x81.txt", ckLong, "x_", "txt", false, true},         // no x with an acute: the accent alone
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.kind == ckDos ? " dos" : " long"));
        const FileEntryName e = EntryNameOfFile(c.file, c.kind);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.ext, c.ext);
        EXPECT_EQ(e.shortened, c.shortened);
        EXPECT_EQ(e.replaced, c.replaced);
    }
    EXPECT_EQ(EntryNameOfFile(forty + ".txt", ckLong).name, std::string(29, 'n'));
    EXPECT_EQ(EntryNameOfFile(forty + ".txt", ckDos).name, std::string(8, 'N'));
    EXPECT_TRUE(EntryNameOfFile(forty + ".txt", ckLong).shortened);
}

TEST(FolderScanNaming, PatternsMatchWholeNamesWithoutCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"", "anything", true},
        {" ; ;", "anything", true},
        {"*.mp3;*.flac", "Song.MP3", true},
        {"*.mp3;*.flac", "track.Flac", true},
        {"*.mp3;*.flac", "song.mp3.txt", false},
        {"*.mp3;*.flac", "mp3", false},
        {" *.txt ", "a.txt", true},
        {"a?c", "abc", true},
        {"a?c",
         "a\xC3\xA9"
         "c",
         true},  // '?' is one character, not one byte
        {"a?c", "ac", false},
        {"*a*b*c*", "xxaxxbxxcxx", true},
        {"*a*b*c*", "xxaxxcxxbxx", false},
        {"readme", "README", true},
        {"readme", "readme.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        EXPECT_EQ(NamePattern(c.pattern).Matches(c.name), c.matches);
    }
}

// ---- the walk over a real tree ----

// Takes away the current thread's right to read any folder regardless of its permissions (root
// has it), so that a folder with mode 000 is unreadable to the scan as it is to a user. The
// capabilities stay permitted and come back when the guard ends.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ok_ = syscall(SYS_capset, &header_, reduced) == 0;
        dropped_ = ok_;
    }
    ~WithoutReadOverride() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    bool Ok() const { return ok_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false, dropped_ = false;
};

// The tree: files in and below the folder, hidden ones, a pipe, a link to a file, a link loop
// back to the top, and a folder nobody may read.
class TreeTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string root;

    void SetUp() override {
        root = (dir.Path() / "Holiday disk").string();
        namespace fs = std::filesystem;
        fs::create_directories(root + "/music/rock");
        fs::create_directories(root + "/.cache");
        fs::create_directories(root + "/locked");
        for (const char* f : {"Song.mp3", "SONG.MP3", "noext", "archive.tar.gz", ".profile", "caf\xC3\xA9.txt",
                              "Stra\xC3\x9F"
                              "e.doc",
                              "\xE6\x97\xA5\xE6\x9C\xAC.txt", "smile\xF0\x9F\x98\x80.png", "music/track.flac",
                              "music/rock/Loud.MP3", ".cache/inside.txt", "locked/secret.txt"})
            WriteBytes(root + "/" + f, "x");
        WriteBytes(root + "/" + std::string(40, 'n') + ".txt", "x");
        ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
        fs::create_symlink(root + "/noext", root + "/link-to-file.txt");
        fs::create_symlink("..", root + "/music/up");  // a loop back to the top
        fs::create_symlink(root + "/missing", root + "/dangling.txt");
        ::chmod((root + "/locked").c_str(), 0);
    }
    void TearDown() override { ::chmod((root + "/locked").c_str(), 0700); }

    FolderScanRequest Request(CatalogKind kind) const {
        FolderScanRequest r;
        r.folder = root;
        r.kind = kind;
        r.group = "A12";
        return r;
    }
    // Scans without the read override; skips the test where that cannot be had. The override
    // is dropped for this thread alone, so the scan reads every folder here, on one thread:
    // threads that read ahead would read the folder nobody may read.
    FolderScanResult Scan(const FolderScanRequest& request) {
        WithoutReadOverride guard;
        if (!guard.Ok()) {
            ADD_FAILURE() << "cannot drop the read override of root";
            return {};
        }
        const unsigned threads = BulkThreadLimit().exchange(1);
        FolderScanResult result = ScanFolder(request);
        BulkThreadLimit() = threads;
        return result;
    }
    static std::vector<std::string> Rows(const FolderScanResult& r) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < r.rows.Count(); ++i) out.emplace_back(r.rows[i]);
        return out;
    }
    // The rows the layout of the kind composes, in the order the scan finds them.
    static std::vector<std::string> Compose(CatalogKind kind, bool byGroup,
                                            const std::vector<std::pair<std::string, std::string>>& entries) {
        AppSettings s;
        s.ByGroup = byGroup;
        RowLayout layout(s);
        layout.SetCatalogKind(kind);
        std::vector<std::string> out;
        for (const auto& [name, ext] : entries) out.push_back(layout.ComposeRow(name, ext, "A12"));
        return out;
    }
};

TEST_F(TreeTest, LongNameRowsOfEveryRegularFileNotHidden) {
    const FolderScanResult r = Scan(Request(ckLong));
    ASSERT_EQ(r.outcome, FolderScanResult::Outcome::Done) << r.error;
    // Files of a folder in name order (bytes), then its subfolders in name order. SONG.MP3 comes
    // first, so Song.mp3 is its duplicate; the pipe, the links and the hidden entries are left out.
    EXPECT_EQ(Rows(r), Compose(ckLong, false,
                               {{"SONG", "MP3"},
                                {"Stra\xDF"
                                 "e",
                                 "doc"},
                                {"archive.tar", "gz"},
                                {"caf\xE9", "txt"},
                                {std::string(29, 'n'), "txt"},
                                {"noext", ""},
                                {"smile_", "png"},
                                {"__", "txt"},
                                {"track", "fla"},
                                {"Loud", "MP3"}}));
    // And the order they take in a catalog.
    std::vector<std::string> listed, sorted = Rows(r);
    for (const std::uint32_t i : r.order) listed.push_back(sorted[i]);
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    EXPECT_EQ(listed, sorted);
    EXPECT_EQ(r.counts.filesFound, 11u);
    EXPECT_EQ(r.counts.rowsToAdd, 10u);
    EXPECT_EQ(r.duplicates, 1u);
    EXPECT_EQ(r.shortened, 2u);           // the 40 characters, "flac"
    EXPECT_EQ(r.replaced, 2u);            // Japanese, emoji
    EXPECT_EQ(r.counts.foldersRead, 3u);  // the top, music, music/rock
    EXPECT_EQ(r.unreadableCount, 1u);
    EXPECT_EQ(r.unreadable, std::vector<std::string>{root + "/locked"});
}

// Every file read is a place of its row: duplicates are more places of the row they repeat,
// cut and replaced names keep their real name, folders are below the root, and size and time
// are the disk's. Group order makes the same keys, in file-name order.
TEST_F(TreeTest, EveryFileIsAPlaceOfItsRow) {
    WriteBytes(root + "/music/Song.mp3", "twelve bytes");
    timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/music/Song.mp3").c_str(), times, 0), 0);
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        FolderScanRequest request = Request(ckLong);
        request.byGroup = byGroup;
        const FolderScanResult r = Scan(request);
        ASSERT_EQ(r.outcome, FolderScanResult::Outcome::Done);
        EXPECT_EQ(r.places.Count(), r.counts.filesFound);
        const std::string song = Compose(ckLong, false, {{"SONG", "MP3"}})[0];  // the first in name order
        const std::vector<Place> songs = r.places.PlacesOf(song);
        ASSERT_EQ(songs.size(), 3u);  // Song.mp3 and SONG.MP3 at the top, Song.mp3 in music
        EXPECT_EQ(songs[0].folder, "");
        EXPECT_EQ(songs[0].name, "SONG.MP3");
        EXPECT_EQ(songs[1].name, "Song.mp3");
        EXPECT_EQ(songs[2].folder, "music");
        EXPECT_EQ(songs[2].size, 12u);
        EXPECT_EQ(songs[2].modified, 1'700'000'000'000'000'123LL);
        EXPECT_EQ(songs[2].group, "A12");
        const std::vector<Place> longName =
            r.places.PlacesOf(Compose(ckLong, false, {{std::string(29, 'n'), "txt"}})[0]);
        ASSERT_EQ(longName.size(), 1u);
        EXPECT_EQ(longName[0].name, std::string(40, 'n') + ".txt");
        const std::vector<Place> japanese = r.places.PlacesOf(Compose(ckLong, false, {{"__", "txt"}})[0]);
        ASSERT_EQ(japanese.size(), 1u);
        EXPECT_EQ(japanese[0].name, "\xE6\x97\xA5\xE6\x9C\xAC.txt");
        EXPECT_EQ(r.places.PlacesOf(Compose(ckLong, false, {{"Loud", "MP3"}})[0]).at(0).folder, "music/rock");
        ASSERT_EQ(r.places.Scans().size(), 1u);
        const GroupScan& scan = r.places.Scans()[0];
        EXPECT_EQ(scan.group, "A12");
        EXPECT_EQ(scan.root, std::filesystem::canonical(root).string());
        EXPECT_EQ(scan.files, r.counts.filesFound);
        EXPECT_GT(scan.bytes, 12u);
        EXPECT_GT(scan.scanned, 0);
    }
    FolderScanRequest without = Request(ckLong);
    without.places = false;
    EXPECT_TRUE(Scan(without).places.Empty());
}

// The places come out as a set that sorts what it is given would hold them, also where the
// walk meets a row's files out of that order ("a/b" is read before "a-x", which sorts first)
// and on one thread as on many.
TEST_F(TreeTest, PlacesAreHeldInTheSetsOwnOrder) {
    for (const char* folder : {"a/b", "a-x", "a", "B"}) {
        std::filesystem::create_directories(root + "/" + folder);
        WriteBytes(root + "/" + folder + "/dup.txt", folder);
        WriteBytes(root + "/" + folder + "/DUP.TXT", "x");
    }
    const unsigned threads = BulkThreadLimit().load();
    for (const unsigned limit : {1u, 2u, 0u}) {
        BulkThreadLimit() = limit;
        for (const bool byGroup : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + (byGroup ? " threads, group order" : " threads, file-name order"));
            FolderScanRequest request = Request(ckLong);
            request.byGroup = byGroup;
            const FolderScanResult r = ScanFolder(request);
            ASSERT_EQ(r.outcome, FolderScanResult::Outcome::Done);
            PlaceSet rebuilt;
            rebuilt.SetScans(r.places.Scans());
            std::vector<Place> all;
            r.places.ForEach([&](const Place& p) { all.push_back(p); });
            std::reverse(all.begin(), all.end());
            for (const Place& p : all) rebuilt.Add(p.row, p.group, p.folder, p.name, p.size, p.modified);
            EXPECT_TRUE(r.places == rebuilt);
            const std::vector<Place> dups = r.places.PlacesOf(Compose(ckLong, false, {{"DUP", "TXT"}})[0]);
            std::vector<std::string> where;
            for (const Place& p : dups) where.push_back(std::string(p.folder) + "/" + std::string(p.name));
            EXPECT_EQ(where, (std::vector<std::string>{"B/DUP.TXT", "B/dup.txt", "a/DUP.TXT", "a/dup.txt",
                                                       "a-x/DUP.TXT", "a-x/dup.txt", "a/b/DUP.TXT", "a/b/dup.txt"}));
        }
    }
    BulkThreadLimit() = threads;
}

TEST_F(TreeTest, DosNameRowsInGroupOrderAreUpperCasedAndCut) {
    FolderScanRequest request = Request(ckDos);
    request.byGroup = true;
    const FolderScanResult r = Scan(request);
    ASSERT_EQ(r.outcome, FolderScanResult::Outcome::Done) << r.error;
    EXPECT_EQ(Rows(r), Compose(ckDos, true,
                               {{"SONG", "MP3"},
                                {"STRA\xDF"
                                 "E",
                                 "DOC"},
                                {"ARCHIVE.", "GZ"},
                                {"CAF\xC9", "TXT"},  // the capitals of the Add dialog
                                {"NNNNNNNN", "TXT"},
                                {"NOEXT", ""},
                                {"SMILE_", "PNG"},
                                {"__", "TXT"},
                                {"TRACK", "FLA"},
                                {"LOUD", "MP3"}}));
    EXPECT_EQ(r.rows.Width(), 16u);
    EXPECT_EQ(r.shortened, 3u);  // ARCHIVE.TAR, the 40 characters, FLAC
}

TEST_F(TreeTest, OptionsChooseWhatIsRead) {
    struct Case {
        const char* what;
        std::function<void(FolderScanRequest&)> set;
        std::uint64_t files, folders;
        std::vector<std::string> mustHave, mustLack;  // long-name row names
    };
    const Case cases[] = {
        {"hidden", [](FolderScanRequest& r) { r.hidden = true; }, 13, 4, {".profile", "inside"}, {}},
        {"no subfolders", [](FolderScanRequest& r) { r.subfolders = false; }, 9, 1, {"noext"}, {"track", "Loud"}},
        // The link to a file counts as a file; the loop through music/up reads the top only once.
        {"links", [](FolderScanRequest& r) { r.followLinks = true; }, 12, 3, {"link-to-file"}, {}},
        {"pattern", [](FolderScanRequest& r) { r.pattern = "*.mp3; *.FLAC"; }, 4, 3, {"Loud", "track"}, {"noext"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderScanRequest request = Request(ckLong);
        c.set(request);
        const FolderScanResult r = Scan(request);
        ASSERT_EQ(r.outcome, FolderScanResult::Outcome::Done) << r.error;
        EXPECT_EQ(r.counts.filesFound, c.files);
        EXPECT_EQ(r.counts.foldersRead, c.folders);
        std::vector<std::string> names;
        for (const std::string& row : Rows(r)) names.push_back(TrimRightText(row.substr(0, 29)));
        for (const std::string& n : c.mustHave) EXPECT_NE(std::count(names.begin(), names.end(), n), 0) << n;
        for (const std::string& n : c.mustLack) EXPECT_EQ(std::count(names.begin(), names.end(), n), 0) << n;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a row twice";
    }
}

TEST_F(TreeTest, AStartThatCannotBeReadFails) {
    for (const std::string& folder : {root + "/missing", root + "/noext", root + "/locked"}) {
        SCOPED_TRACE(folder);
        FolderScanRequest request = Request(ckLong);
        request.folder = folder;
        const FolderScanResult r = Scan(request);
        EXPECT_EQ(r.outcome, FolderScanResult::Outcome::Failed);
        EXPECT_NE(r.error.find(folder), std::string::npos) << r.error;
        EXPECT_TRUE(r.rows.Empty());
    }
}

// Cancels at the n-th question and records the reports.
class CancelAt : public ScanProgress {
public:
    explicit CancelAt(int n) : n_(n) {}
    bool Cancelled() override { return ++asked_ >= n_; }
    void Report(const FolderScanCounts& counts, const std::string& folder) override {
        reports.push_back(counts);
        folders.push_back(folder);
    }
    std::vector<FolderScanCounts> reports;
    std::vector<std::string> folders;

private:
    int n_, asked_ = 0;
};

TEST_F(TreeTest, ReportsWhileReadingAndStopsWhenCancelled) {
    FolderScanRequest request = Request(ckLong);
    request.reportInterval = std::chrono::milliseconds(0);
    CancelAt never(1 << 30);
    FolderScanResult done = ScanFolder(request, never);
    ASSERT_EQ(done.outcome, FolderScanResult::Outcome::Done);
    ASSERT_GE(never.reports.size(), 3u);
    EXPECT_EQ(never.folders.front(), root);
    EXPECT_EQ(never.reports.back().rowsToAdd, done.rows.Count());  // the last report is the end

    CancelAt second(2);  // after the top folder was read
    const FolderScanResult cancelled = ScanFolder(request, second);
    EXPECT_EQ(cancelled.outcome, FolderScanResult::Outcome::Cancelled);
    EXPECT_TRUE(cancelled.rows.Empty());
}

// ---- merging into a catalog, and the command ----

using Step = std::function<bool(AddFolderFields&)>;

class ScriptedFolderHost : public AddFolderHost {
public:
    std::deque<Step> steps;
    std::vector<AddFolderFields> shown;
    std::vector<std::pair<MsgKind, std::string>> messages;
    std::vector<FolderScanRequest> scans;
    std::function<FolderScanResult(const FolderScanRequest&)> scan = [](const FolderScanRequest& r) {
        return ScanFolder(r);
    };
    int refreshes = 0;

    bool ShowAddFolderDialog(CatalogKind, AddFolderFields& fields) override {
        shown.push_back(fields);
        if (steps.empty()) {
            ADD_FAILURE() << "unscripted dialog";
            return false;
        }
        const Step step = steps.front();
        steps.pop_front();
        return step(fields);
    }
    FolderScanResult RunFolderScan(const FolderScanRequest& request) override {
        scans.push_back(request);
        return scan(request);
    }
    Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons) override {
        messages.emplace_back(kind, text);
        return Answer::Ok;
    }
    void RefreshCommandStates() override { ++refreshes; }
};

Step Enter(std::string folder, std::string group, std::function<void(AddFolderFields&)> more = {}) {
    return [=](AddFolderFields& f) {
        f.folder = folder;
        f.group = group;
        if (more) more(f);
        return true;
    };
}

class AddFolderTest : public TreeTest, protected testing::DocumentUnderTest<> {
protected:
    using DocumentUnderTest::Rows;  // the document's rows, beside a scan's
    ScriptedFolderHost folders;
    AddFolderCommand command{doc, folders};
    const std::string& lastFolder = settings.AddFolderPath;

    void SetUp() override {
        TreeTest::SetUp();
        layout.SetCatalogKind(ckLong);
        HoldGroups({"B07 Books"});
        folders.scan = [this](const FolderScanRequest& r) { return Scan(r); };
    }
};

TEST_F(AddFolderTest, AddsTheNewRowsInOneStepWithTheNewGroup) {
    const std::string existing = layout.ComposeRow("song", "mp3", "A12");  // equals SONG.MP3
    const std::string other = layout.ComposeRow("zebra", "txt", "B07");
    doc.InsertRow(existing);
    doc.InsertRow(other);
    const std::vector<std::string> before = Rows();
    host.Forget();

    folders.steps = {Enter(root, " a12", [](AddFolderFields& f) { f.description = "Summer"; })};
    EXPECT_TRUE(command.AddFolderOfKind(ckLong));

    ASSERT_EQ(folders.scans.size(), 1u);
    EXPECT_EQ(folders.scans[0].group, "A12");  // upper-cased, leading blank dropped
    EXPECT_EQ(folders.scans[0].kind, ckLong);
    EXPECT_EQ(lastFolder, root);
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows.size(), 2u + 9u);  // SONG.MP3 was there already
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }));
    EXPECT_EQ(host.rowsResets, 1);  // one bulk step, no row-by-row inserts
    for (const std::string& call : host.calls) EXPECT_EQ(call.rfind("RowInserted", 0), std::string::npos);
    ASSERT_GE(doc.Selected(), 0);
    EXPECT_EQ(doc.Rows()[static_cast<std::size_t>(doc.Selected())], layout.ComposeRow("archive.tar", "gz", "A12"));
    EXPECT_EQ(doc.Groups().ToVector(), (std::vector<std::string>{"A12 Summer", "B07 Books"}));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(folders.refreshes, 1);
    ASSERT_EQ(folders.messages.size(), 1u);
    EXPECT_EQ(folders.messages[0].first, MsgKind::Information);
    EXPECT_EQ(folders.messages[0].second,
              "FYLO: 9 rows added\r2 duplicates skipped\r2 names shortened to fit\r"
              "2 names with characters replaced\r11 places recorded\r1 folder could not be read:\r" +
                  root + "/locked");

    // One step for Undo: the rows and the new group go together.
    EXPECT_EQ(doc.History().NextUndo().added.Count(), 9u);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(doc.Groups().ToVector(), std::vector<std::string>{"B07 Books"});
    EXPECT_FALSE(doc.History().CanUndo());
}

TEST_F(AddFolderTest, AKnownGroupKeepsItsDescriptionAndARepeatAddsNothing) {
    folders.steps = {Enter(root, "B07"), Enter(root, "B07")};
    EXPECT_TRUE(command.AddFolderOfKind(ckLong));
    const std::vector<std::string> once = Rows();
    doc.MarkUnmodified();
    EXPECT_FALSE(command.AddFolderOfKind(ckLong));
    EXPECT_EQ(Rows(), once);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.Groups().ToVector(), std::vector<std::string>{"B07 Books"});
    ASSERT_EQ(folders.messages.size(), 2u);
    EXPECT_EQ(folders.messages[1].second.rfind("FYLO: 0 rows added\r11 duplicates skipped\r", 0), 0u)
        << folders.messages[1].second;
    // The second dialog offered the folder of the first.
    ASSERT_EQ(folders.shown.size(), 2u);
    EXPECT_EQ(folders.shown[1].folder, root);
    EXPECT_EQ(folders.shown[1].description, "Holiday disk");
    // A folder handed to the command (a folder dropped on the window) is offered instead.
    folders.steps = {[](AddFolderFields&) { return false; }};
    command.AddFolderOfKind(ckLong, root + "/music");
    EXPECT_EQ(folders.shown.back().folder, root + "/music");
    EXPECT_EQ(folders.shown.back().description, "music");
    EXPECT_EQ(lastFolder, root);  // only an accepted input replaces it
}

TEST(AddFolderSettings, TheLastFolderHasASectionOfItsOwn) {
    TempDir dir;
    const std::string ini = dir / "fylo.INI";
    AppSettings settings;
    FontRecord list, groupList;
    WriteSettings(ini, settings, list, groupList);
    EXPECT_EQ(testing::ReadBytes(ini).find("AddFolder"), std::string::npos);  // not written until used
    settings.AddFolderPath = "/media/Caf\xC3\xA9 disk";
    WriteSettings(ini, settings, list, groupList);
    EXPECT_NE(testing::ReadBytes(ini).find("[AddFolder]\r\nFolder=/media/Caf\xC3\xA9 disk\r\n"), std::string::npos)
        << testing::ReadBytes(ini);
    AppSettings back;
    ASSERT_TRUE(ReadSettings(ini, back, list, groupList));
    EXPECT_EQ(back.AddFolderPath, settings.AddFolderPath);
}

TEST_F(AddFolderTest, RefusedInputShowsTheDialogAgainAndCancelChangesNothing) {
    folders.steps = {Enter("", "A12"), Enter(root, "  "), Enter(root + "/missing", "A12"),
                     Enter(root + "/noext", "A12"), [](AddFolderFields&) { return false; }};
    EXPECT_FALSE(command.AddFolderOfKind(ckLong));
    ASSERT_EQ(folders.messages.size(), 4u);
    EXPECT_EQ(folders.messages[0].second, "FYLO: Need non-empty Folder and Group fields");
    EXPECT_EQ(folders.messages[1].second, "FYLO: Need non-empty Folder and Group fields");
    EXPECT_NE(folders.messages[2].second.find("/missing\": "), std::string::npos) << folders.messages[2].second;
    EXPECT_NE(folders.messages[3].second.find("is not a folder"), std::string::npos) << folders.messages[3].second;
    ASSERT_EQ(folders.shown.size(), 5u);
    EXPECT_EQ(folders.shown[4].folder, root + "/noext");  // the user's input is kept
    EXPECT_TRUE(folders.scans.empty());
    EXPECT_TRUE(lastFolder.empty());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(AddFolderTest, CancelHalfWayAndAFailedScanLeaveTheCatalogAsItWas) {
    doc.InsertRow(layout.ComposeRow("kept", "txt", "B07"));
    doc.Select(0);
    const std::vector<std::string> before = Rows();
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failed" : "cancelled");
        folders.scan = [this, fail](const FolderScanRequest& r) {
            CancelAt second(2);
            FolderScanResult result = ScanFolder(r, second);
            if (fail) {
                result.outcome = FolderScanResult::Outcome::Failed;
                result.error = "Cannot read the folder \"x\": Input/output error";
            }
            return result;
        };
        folders.messages.clear();
        folders.steps = {Enter(root, "C01")};
        EXPECT_FALSE(command.AddFolderOfKind(ckLong));
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(doc.Selected(), 0);
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(doc.Groups().ToVector(), std::vector<std::string>{"B07 Books"});
        EXPECT_EQ(folders.messages.size(), fail ? 1u : 0u);
    }
}

TEST(AddFolderSummaryText, NamesTheFirstUnreadableFoldersThenCounts) {
    AddFolderReport report;
    report.added = 1;
    report.unreadableCount = 7;
    for (int i = 0; i < 5; ++i) report.unreadable.push_back("/d" + std::to_string(i));
    EXPECT_EQ(AddFolderSummary(report),
              "1 row added\r0 duplicates skipped\r0 names shortened to fit\r0 names with characters replaced\r"
              "7 folders could not be read:\r/d0\r/d1\r/d2\r/d3\r/d4\rand 2 more");
}

// A path past PATH_MAX is one short line, its start and its end kept: the box keeps its OK
// button on the screen.
TEST(AddFolderSummaryText, APathLongerThanALineIsShortenedInTheMiddle) {
    AddFolderReport report;
    report.unreadableCount = 1;
    const std::string deep = "/start" + std::string(5000, 'd') +
                             "\xC3\xA9"
                             "end";
    report.unreadable.push_back(deep);
    const std::string summary = AddFolderSummary(report);
    const std::string line = summary.substr(summary.rfind('\r') + 1);
    EXPECT_LE(line.size(), 160u);
    EXPECT_EQ(line.rfind("/start", 0), 0u);
    EXPECT_NE(line.find("..."), std::string::npos);
    EXPECT_EQ(line.substr(line.size() - 5),
              "\xC3\xA9"
              "end");
}

TEST(AddFolderFieldsRules, GroupIdentifierAndDescription) {
    EXPECT_EQ(AddFolderGroupId(" a12 Music"), "A12");
    EXPECT_EQ(AddFolderGroupId("b7"), "B7");
    SortedTextList groups(SortedTextList::Duplicates::Drop);
    groups.Add("A12 Music");
    EXPECT_FALSE(IsNewGroup("A12", groups));
    EXPECT_TRUE(IsNewGroup("A1", groups));
    EXPECT_FALSE(IsNewGroup("", groups));
    EXPECT_EQ(DefaultGroupDescription("/media/Holiday 2024/"), "Holiday 2024");
    EXPECT_EQ(DefaultGroupDescription("/media/caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(DefaultGroupDescription("/"), "/");
    EXPECT_EQ(DefaultGroupDescription(""), "");
}

// Rows of one width sorted on several threads come out in the order of the list: names that
// share long beginnings, case twins of other names, bytes above 127, a width that is not a
// multiple of eight.
TEST(ListOrderOf, TheOrderOfTheListOnAnyNumberOfThreads) {
    FixedRows rows(21);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        char name[40];
        switch (i % 5) {
            case 0:
                std::snprintf(name, sizeof name, i % 2 ? "img_%07d" : "IMG_%07d", i);
                break;
            case 1:
                std::snprintf(name, sizeof name, "02 - Track no %d", i);
                break;
            case 2:
                std::snprintf(name, sizeof name, "\xE9t\xE9 %d", i);
                break;
            case 3:
                std::snprintf(name, sizeof name, "%d", 3000 - i);
                break;
            default:
                std::snprintf(name, sizeof name, "Makefile.%d", i);
                break;
        }
        texts.push_back(PadRight(name, ' ', rows.Width()));
        rows.Add(texts.back());
    }
    std::vector<std::string> sorted = texts;
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    std::vector<std::string> bytes = texts;
    std::sort(bytes.begin(), bytes.end());
    for (const std::size_t parts : {0u, 1u, 2u, 7u}) {
        SCOPED_TRACE(parts);
        std::vector<std::string> listed, byBytes;
        for (const std::uint32_t i : ListOrderOf(rows, parts)) listed.push_back(texts[i]);
        EXPECT_EQ(listed, sorted);
        for (const std::uint32_t i : ByteOrderOf(rows, parts)) byBytes.push_back(texts[i]);
        EXPECT_EQ(byBytes, bytes);
    }
    EXPECT_TRUE(ListOrderOf(FixedRows(21)).empty());
    EXPECT_TRUE(ByteOrderOf(FixedRows(21)).empty());
}

// Texts in order merged into a list on any number of threads: the list that adding each new one
// gives, the texts that went in, where the first went. The list holds case twins (it keeps
// equal texts), and new texts equal to held ones fall where the work is cut.
TEST(SortedListMerge, SameListOnAnyNumberOfThreads) {
    SortedTextList list(SortedTextList::Duplicates::Keep);
    std::vector<std::string> fresh;
    for (int i = 0; i < 400; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "row %05d", i * 3);
        if (i % 4 != 1) list.Add(text);
        if (i % 7 == 0) list.Add(UpperText(text));                         // a case twin held too
        if (i % 2 == 0 || (i < 150 && i % 4 != 1)) fresh.push_back(text);  // held already, most of them
        if (i < 150) continue;
        std::snprintf(text, sizeof text, "row %05d", i * 3 + 1);
        fresh.push_back(text);
    }
    fresh.push_back("zz last");
    SortedTextList expected = list;
    std::vector<std::string> expectedTaken;
    for (const std::string& t : fresh)
        if (expected.IndexOf(t) < 0) {
            expected.Add(t);
            expectedTaken.push_back(t);
        }
    // The new texts in a batch of their own, or written into the room behind the list's bytes.
    const auto batchFor = [&](SortedTextList& into, bool inRoom) {
        TextBatch batch;
        if (!inRoom) {
            for (const std::string& t : fresh) batch.Add(t);
            return batch;
        }
        std::size_t bytes = 0;
        for (const std::string& t : fresh) bytes += t.size();
        char* room = into.RoomBehind(bytes);
        // Room of the batch's own (as a scan's bytes give it), far more than the texts taken.
        TextPool spare;
        spare.reserve_lazily(4 * TextPool::MappedFrom);
        batch = TextBatch(std::move(spare));
        std::uint64_t* refs = batch.ResizeRefs(fresh.size());
        for (std::size_t i = 0, at = 0; i < fresh.size(); at += fresh[i++].size()) {
            std::memcpy(room + at, fresh[i].data(), fresh[i].size());
            refs[i] = TextBatch::Pack(at, fresh[i].size());
        }
        return batch;
    };
    for (const bool inRoom : {false, true}) {
        // A merge made and then dropped (cancelled) leaves the list as it was.
        SortedTextList dropped = list;
        (void)dropped.MergeInOrder(batchFor(dropped, inRoom), inRoom);
        EXPECT_EQ(dropped.ToVector(), list.ToVector());
        dropped.Add("row 00001");
        EXPECT_EQ(dropped[dropped.LowerBound("row 00001")], "row 00001");
    }
    for (const auto& [parts, inRoom] :
         {std::pair{1u, false}, {2u, false}, {3u, false}, {8u, false}, {1u, true}, {3u, true}, {8u, true}}) {
        SCOPED_TRACE(::testing::Message() << parts << " parts, in the room behind the list: " << inRoom);
        SortedTextList merged = list;
        SortedTextList::Merge merge = merged.MergeInOrder(batchFor(merged, inRoom), inRoom, parts);
        ASSERT_EQ(merge.Count(), expectedTaken.size());
        EXPECT_EQ(merge.FirstPlace(), static_cast<std::size_t>(expected.IndexOf(expectedTaken.front())));
        TextPool taken;
        std::vector<std::uint32_t> ends;
        merged.TakeMerge(std::move(merge), &taken, &ends);
        EXPECT_EQ(merged.ToVector(), expected.ToVector());
        // The new texts' bytes belong to the list now: texts added later go behind them.
        SortedTextList later = expected;
        for (char c = 'a'; c < 'k'; ++c) {
            merged.Add(std::string(250, c));
            later.Add(std::string(250, c));
        }
        EXPECT_EQ(merged.ToVector(), later.ToVector());
        std::vector<std::string> went;
        for (std::size_t k = 0, begin = 0; k < ends.size(); begin = ends[k++])
            went.emplace_back(std::string_view(taken).substr(begin, ends[k] - begin));
        EXPECT_EQ(went, expectedTaken);
        EXPECT_LT(taken.capacity(), TextPool::MappedFrom) << "the room the texts do not need went back";
    }
}

// Many rows at once give the list that inserting the new ones one by one gives, and one step
// that Undo and Redo take back and forth, in file-name and in group order.
TEST(InsertNewRows, SameListAsInsertingEachNewRowInTurn) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        AppSettings settings;
        settings.ByGroup = byGroup;
        RowLayout layout(settings);
        layout.SetCatalogKind(ckDos);
        const auto row = [&layout](const char* name, const char* group) {
            return layout.ComposeRow(name, "TXT", group);
        };
        testing::FakeHost hostA, hostB;
        CatalogDocument bulk(settings, layout, hostA, "FYLO"), single(settings, layout, hostB, "FYLO");
        for (const auto& r : {row("b", "X"), row("D", "X"), row("a", "X"), row("a", "X")}) {
            bulk.InsertRow(r);
            single.InsertRow(r);
        }
        const std::vector<std::string> before = bulk.Rows().ToVector();
        TextBatch more;
        for (const auto& r : {row("c", "X"), row("B", "X"), row("Ab", "Y"), row("e", "W"), row("ab", "Y"),
                              row("C", "X"), row("0", "X")}) {
            more.Add(r);
            if (single.Rows().IndexOf(r) < 0) single.InsertRow(r);
        }
        hostA.Forget();
        CatalogDocument::InsertedRows inserted;
        {
            EditScope step(bulk, "add");
            inserted = bulk.InsertNewRows(std::move(more));
        }
        EXPECT_EQ(inserted.count, 4u);  // c, Ab, e, 0: B and ab and C were there, or came before
        EXPECT_EQ(inserted.first, 0);   // "0", or in group order "e" of group W
        const std::vector<std::string> after = single.Rows().ToVector();
        EXPECT_EQ(bulk.Rows().ToVector(), after);
        EXPECT_EQ(hostA.rowsResets, 1);
        EXPECT_EQ(bulk.Selected(), -1);
        ASSERT_TRUE(bulk.Undo());
        EXPECT_EQ(bulk.Rows().ToVector(), before);
        ASSERT_TRUE(bulk.Redo());
        EXPECT_EQ(bulk.Rows().ToVector(), after);

        hostA.Forget();
        TextBatch known;
        known.Add(row("A", "X"));
        EXPECT_EQ(bulk.InsertNewRows(std::move(known)).count, 0u);
        EXPECT_EQ(hostA.rowsResets, 0);  // nothing new: the list is not touched
    }
}

}  // namespace
}  // namespace fylo
