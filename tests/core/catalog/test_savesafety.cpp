// Saves that hold on every disk: the in-place rewrite of a folder that takes no new file, targets
// that are no regular file, symbolic links, a kill at any instant of a save and what the next
// load makes of it, a file-size limit, and files that do not look like catalogs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/commands/filecommands.h"
#include "core/desktop/settings.h"
#include "core/files/fileio.h"
#include "core/files/sidefiles.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::InChild;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

const std::string OldCatalog = "OLD      TXT G  \r\nSECOND   TXT G  \r\n";
const std::string OldGroups = "G   Games\r\n";

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveSafety : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void SetUp() override {
        WriteBytes(path, OldCatalog);
        WriteBytes(groups, OldGroups);
    }
    void TearDown() override {
        SetFileFault(std::nullopt);
        EXPECT_EQ(host.waitDepth, 0) << "hourglass left on";
        EXPECT_TRUE(doc.Scratch().Empty());
    }
    // Opens the catalog at path and makes changes to both files (the new catalog is bigger).
    void LoadAndChange(int newRows = 1) {
        settings.FileName = path;
        layout.SetCatalogKind(ckDos);
        doc.LoadCatalog();
        for (int i = 0; i < newRows; ++i) doc.InsertRow(PadRight("NEW" + std::to_string(i), ' ', 9) + "TXT G  ");
        doc.ReplaceGroups({"G   Changed", "H   Added"});
    }
    void ExpectOldFiles() {
        EXPECT_EQ(ReadBytes(path), OldCatalog);
        EXPECT_EQ(ReadBytes(groups), OldGroups);
    }
    std::string NewGroups() const { return "G   Changed\r\nH   Added\r\n"; }
    // Saves with files limited to the bytes (in a child process): 0 when the save fails with the
    // error of a file too large and the catalog stays modified, 1 when it does not fail, 2 on
    // another error, 3 when the limit cannot be set.
    int SaveUnderASizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        try {
            doc.WriteCatalog();
        } catch (const FileError& e) {
            return std::string(e.what()).find(strerror(EFBIG)) != std::string::npos && doc.Modified() ? 0 : 2;
        }
        return 1;
    }

    TempDir dir;
    const std::string path = dir / "cat.fya";
    const std::string groups = dir / "cat.fyg";
};

// ---- A folder that takes no new file: the files are rewritten in place, all or nothing -------

TEST_F(SaveSafety, InPlaceRewriteWritesBothFilesAndLeavesNothingBeside) {
    LoadAndChange();
    SetFileFault(FileFault::NoNewFile, EACCES);
    EXPECT_TRUE(doc.WriteCatalog());
    SetFileFault(std::nullopt);
    EXPECT_EQ(ReadBytes(groups), NewGroups());
    EXPECT_EQ(ReadBytes(path), "NEW0     TXT G  \r\nOLD      TXT G  \r\nSECOND   TXT G  \r\n");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
}

// The seam's NoNewFile stands for the folder; a second fault strikes the rewrite itself.
TEST_F(SaveSafety, AFailedInPlaceRewriteLeavesBothFilesByteForByte) {
    struct Case {
        const char* name;
        FileFault fault;
        int skip;  // 0: the group file fails, 1: the catalog
        int newRows;
    };
    const Case cases[] = {
        {"no room for the group file", FileFault::Reserve, 0, 50},
        {"no room for the catalog", FileFault::Reserve, 1, 50},
        {"group file write fails midway", FileFault::Write, 0, 50},
        {"catalog write fails after the group file was written", FileFault::Write, 1, 50},
        {"a catalog that shrinks fails midway", FileFault::Write, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LoadAndChange(c.newRows);
        if (c.newRows == 0) doc.DeleteRow(0);
        // Both faults at once: the seam switch holds one, so the test chains them by hand.
        struct Both : FileFaultSeam {
            FileFault second;
            int skip;
            int ErrorAt(FileFault step) override {
                if (step == FileFault::NoNewFile) return EACCES;
                if (step == second && skip-- == 0) return ENOSPC;
                return 0;
            }
        } both;
        both.second = c.fault;
        both.skip = c.skip;
        SetFileFaultSeam(&both);
        EXPECT_THROW(doc.WriteCatalog(), FileError);
        SetFileFaultSeam(nullptr);
        ExpectOldFiles();
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
        EXPECT_TRUE(doc.Modified());
    }
}

// A real disk that runs full while the files are rewritten in place.
TEST_F(SaveSafety, AFullDiskDuringAnInPlaceRewriteKeepsTheOldFiles) {
    const std::string mnt = dir / "disk";
    const fylo::testing::SmallDisk disk(mnt, "64k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    const std::string catalog = mnt + "/cat.fya";
    WriteBytes(catalog, OldCatalog);
    WriteBytes(mnt + "/cat.fyg", OldGroups);
    settings.FileName = catalog;
    layout.SetCatalogKind(ckDos);
    doc.LoadCatalog();
    for (int i = 0; i < 6000; ++i) doc.InsertRow(PadRight("N" + std::to_string(i), ' ', 9) + "TXT G  ");
    doc.ReplaceGroups({"G   Changed"});
    SetFileFault(FileFault::NoNewFile, EACCES);
    try {
        doc.WriteCatalog();
        ADD_FAILURE() << "96 KB fitted on a 64 KB disk";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(strerror(ENOSPC)), std::string::npos) << e.what();
    }
    SetFileFault(std::nullopt);
    EXPECT_EQ(ReadBytes(catalog), OldCatalog);
    EXPECT_EQ(ReadBytes(mnt + "/cat.fyg"), OldGroups);
    EXPECT_EQ(NamesIn(mnt), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
}

// ---- Targets that are no regular file ----------------------------------------------------------

TEST_F(SaveSafety, ATargetThatIsNoRegularFileIsRefusedAndStays) {
    LoadAndChange();
    const std::string fifo = dir / "pipe.fya";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.fyg").c_str(), 0600), 0);
    std::vector<std::pair<std::string, std::string>> targets = {
        {fifo, fifo},                         // the catalog is a pipe
        {dir / "fifo.fya", dir / "fifo.fyg"}  // its group file is one
    };
    std::string device;
    if (::geteuid() == 0) {
        device = dir / "null.fya";  // a node like the system's /dev/null
        if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back({device, device});
    } else {
        std::cout << "[ SKIPPED  ] the device node case needs root\n";
    }
    for (const auto& [catalog, refused] : targets) {
        SCOPED_TRACE(catalog);
        struct stat before {};
        ASSERT_EQ(::stat(refused.c_str(), &before), 0);
        const std::vector<std::string> names = NamesIn(dir.Path());
        settings.FileName = catalog;
        try {
            doc.WriteCatalog();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + refused + "\". Not a regular file");
        }
        struct stat after {};
        ASSERT_EQ(::stat(refused.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(NamesIn(dir.Path()), names) << "nothing made or removed";
        EXPECT_TRUE(doc.Modified());
    }
}

// ---- Symbolic links ----------------------------------------------------------------------------

TEST_F(SaveSafety, ASaveThroughSymbolicLinksWritesTheFilesTheyPointTo) {
    const std::string real = dir / "real";
    std::filesystem::create_directory(real);
    WriteBytes(real + "/data.fya", OldCatalog);
    WriteBytes(real + "/data.fyg", OldGroups);
    const std::string linked = dir / "linked.fya";
    ASSERT_EQ(::symlink("real/data.fya", linked.c_str()), 0);                             // relative
    ASSERT_EQ(::symlink((real + "/data.fyg").c_str(), (dir / "linked.fyg").c_str()), 0);  // absolute
    settings.FileName = linked;
    layout.SetCatalogKind(ckDos);
    doc.LoadCatalog();
    doc.InsertRow("NEW      TXT G  ");
    doc.ReplaceGroups({"G   Changed", "H   Added"});
    ASSERT_TRUE(doc.WriteCatalog());
    for (const char* name : {"linked.fya", "linked.fyg"}) {
        struct stat st {};
        ASSERT_EQ(::lstat((dir / name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name << " stays a link";
    }
    EXPECT_EQ(ReadBytes(real + "/data.fya"), "NEW      TXT G  \r\nOLD      TXT G  \r\nSECOND   TXT G  \r\n");
    EXPECT_EQ(ReadBytes(real + "/data.fyg"), NewGroups());
    EXPECT_EQ(NamesIn(real), (std::vector<std::string>{"data.fya", "data.fyg"})) << "no temporary file left";

    // A settings file that is a link, and a link that points at nothing yet.
    const std::string ini = dir / "fylo.INI";
    ASSERT_EQ(::symlink("real/settings.INI", ini.c_str()), 0);
    AppSettings s;
    s.FileName = "x.fya";
    WriteSettings(ini, s, FontRecord{}, FontRecord{});
    struct stat st {};
    ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(ReadBytes(real + "/settings.INI").find("FileName=x.fya"), std::string::npos);
}

// In a shared folder (sticky, writable by all), another user may plant links named as the files
// a save writes. Such a link is not followed: the file it points to stays as it was.
TEST_F(SaveSafety, LinksThatAnotherUserPlantedInASharedFolderAreNotWrittenThrough) {
    constexpr uid_t Other = 65534;
    const std::string shared = dir / "shared";
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string privateFile = dir / "notes.txt";
    const std::string notes = "my own notes\n";
    WriteBytes(privateFile, notes);
    const auto plant = [&](const std::string& name) {
        const std::string link = shared + "/" + name;
        EXPECT_EQ(::symlink(privateFile.c_str(), link.c_str()), 0);
        return ::lchown(link.c_str(), Other, Other) == 0;
    };
    if (!plant("probe")) GTEST_SKIP() << "the tests cannot give a link to another user (needs root)";

    struct Case {
        const char* what;
        const char* catalog;  // the catalog saved, in the shared folder
        const char* planted;  // the link of the other user
    };
    const Case cases[] = {
        {"the catalog itself", "cat.fya", "cat.fya"},
        {"the group file of a new catalog", "new.fya", "new.fyg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plant(c.planted));
        settings.FileName = shared + "/" + c.catalog;
        layout.SetCatalogKind(ckDos);
        doc.InsertRow("NEW      TXT G  ");
        doc.MarkModified();
        try {
            doc.WriteCatalog();
            ADD_FAILURE() << "the save went through the link";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("symbolic link of another user"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(privateFile), notes);
        EXPECT_TRUE(doc.Modified());
    }
    // The same link of the user's own is followed, as before.
    const std::string own = shared + "/own.fya";
    ASSERT_EQ(::symlink(privateFile.c_str(), own.c_str()), 0);
    settings.FileName = own;
    EXPECT_TRUE(doc.WriteCatalog());
    EXPECT_NE(ReadBytes(privateFile), notes);
}

// ---- A save killed at any instant --------------------------------------------------------------

// Kills the process at the n-th step a write takes.
struct KillAtStep : FileFaultSeam {
    int left;
    explicit KillAtStep(int n) : left(n) {}
    int ErrorAt(FileFault) override {
        if (--left == 0) ::_exit(42);
        return 0;
    }
};

// The places file is the third file of the unit: it is old or new with the other two.
TEST_F(SaveSafety, ASaveKilledAtAnyStepIsFinishedOrUndoneByTheNextLoad) {
    const std::string newCatalog = "NEW0     TXT G  \r\nOLD      TXT G  \r\nSECOND   TXT G  \r\n";
    const std::string placesFile = PlacesFileName(path);
    PlaceSet oldPlaces;
    oldPlaces.Add("OLD      TXT G  ", "G", "", "old.txt", 1, 1);
    PlaceSet added;
    added.Add("NEW0     TXT G  ", "G", "new", "new0.txt", 2, 2);
    PlaceSet newPlaces = oldPlaces;
    newPlaces.Merge(added);
    const std::string oldPlacesText = PlacesText(oldPlaces), newPlacesText = PlacesText(newPlaces);
    bool sawNew = false, sawOld = false;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        SetUp();
        WriteBytes(placesFile, oldPlacesText);
        const int ended = InChild([&] {
            LoadAndChange();
            doc.AddPlaces(added);
            KillAtStep kill(step);
            SetFileFaultSeam(&kill);
            doc.WriteCatalog();
            return 0;
        });
        if (ended == 0) break;  // the save ran to its end before the step came
        ASSERT_EQ(ended, 42);
        std::vector<std::string> names = NamesIn(dir.Path());
        // The lock file of the killed save is no leftover of its write: it goes without a word.
        std::erase(names, ".cat.fya.fylo-lock");
        const bool leftovers = names.size() > 3;
        // The next load brings both files to one state and says so once.
        host.Forget();
        host.answers = {Answer::Ok};
        LoadAndChange(0);
        doc.ReportLoad();
        const std::string catalog = ReadBytes(path), group = ReadBytes(groups);
        if (catalog == OldCatalog) {
            EXPECT_EQ(group, OldGroups);
            EXPECT_EQ(ReadBytes(placesFile), oldPlacesText);
            sawOld = true;
        } else {
            EXPECT_EQ(catalog, newCatalog);
            EXPECT_EQ(group, NewGroups());
            EXPECT_EQ(ReadBytes(placesFile), newPlacesText);
            sawNew = true;
        }
        EXPECT_EQ(host.messages.size(), leftovers ? 1u : 0u);
        if (!host.messages.empty()) {
            EXPECT_NE(host.messages[0].text.find("was interrupted"), std::string::npos);
        }
        host.answers.clear();
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fya.fylo-places", "cat.fyg"}));
        doc.MarkUnmodified();
        // Told once: the next load finds nothing.
        host.Forget();
        LoadAndChange(0);
        doc.ReportLoad();
        EXPECT_TRUE(host.messages.empty());
        ASSERT_LT(step, 50);
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew) << "a kill between the two renames is finished";
}

// The states a killed save can leave, made by hand: what the next load makes of each.
TEST_F(SaveSafety, LeftoversOfAKilledSaveByStage) {
    const std::string dead = "4999999-abc";  // above any process number the system gives
    const std::string newGroups = NewGroups(), newCatalog = "NEW      TXT G  \r\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // side file of (path or groups), content
        bool groupReplaced;                                      // the group file was put in place already
        InterruptedWrite result;
        std::string catalog, group;
    };
    auto side = [&](const std::string& of, const std::string& stage) { return SideFileName(of, dead + "." + stage); };
    const Case cases[] = {
        {"killed while writing",
         {{side(groups, "part"), newGroups}},
         false,
         InterruptedWrite::Cleaned,
         OldCatalog,
         OldGroups},
        {"killed between the renames",
         {{side(path, "new"), newCatalog}},
         true,
         InterruptedWrite::Completed,
         newCatalog,
         newGroups},
        {"killed while undoing",
         {{side(path, "part"), newCatalog}},
         true,
         InterruptedWrite::RolledBack,
         OldCatalog,
         OldGroups},
        {"killed after the renames", {}, true, InterruptedWrite::Cleaned, newCatalog, newGroups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        WriteBytes(path, OldCatalog);
        WriteBytes(groups, OldGroups);
        ASSERT_EQ(::link(groups.c_str(), side(groups, "old").c_str()), 0);
        ASSERT_EQ(::link(path.c_str(), side(path, "old").c_str()), 0);
        for (const auto& [name, bytes] : c.files) WriteBytes(name, bytes);
        if (c.groupReplaced) {
            WriteBytes(dir / "g.tmp", newGroups);
            ASSERT_EQ(::rename((dir / "g.tmp").c_str(), groups.c_str()), 0);
        }
        if (std::string(c.name) == "killed after the renames") {
            WriteBytes(dir / "c.tmp", newCatalog);
            ASSERT_EQ(::rename((dir / "c.tmp").c_str(), path.c_str()), 0);
        }
        EXPECT_EQ(FinishInterruptedWrites({groups, path}), c.result);
        EXPECT_EQ(ReadBytes(path), c.catalog);
        EXPECT_EQ(ReadBytes(groups), c.group);
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
    }
}

TEST_F(SaveSafety, KilledSavesLeaveNothingBehindAfterTheNextSave) {
    for (int i = 0; i < 10; ++i) {
        const int ended = InChild([&] {
            LoadAndChange(200);
            struct KillAtCatalogWrite : FileFaultSeam {
                int writes = 0;
                int ErrorAt(FileFault step) override {
                    if (step == FileFault::Write && ++writes == 2) ::_exit(42);
                    return 0;
                }
            } kill;
            SetFileFaultSeam(&kill);
            doc.WriteCatalog();
            return 0;
        });
        ASSERT_EQ(ended, 42);
    }
    // Each save removed what the killed one before it had left; the last one's are still there,
    // and its lock file.
    EXPECT_EQ(NamesIn(dir.Path()).size(), 5u);
    // Files of a process that still runs are not touched.
    const std::string running = SideFileName(path, std::to_string(::getpid()) + "-1.part");
    WriteBytes(running, "x");
    LoadAndChange();
    EXPECT_TRUE(doc.WriteCatalog());
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{".cat.fya.fylo-" + std::to_string(::getpid()) + "-1.part",
                                                             "cat.fya", "cat.fyg"}));
    // Names that only look like ours stay too.
    for (const char* name : {".cat.fya.fylo-12x-1.part", ".cat.fya.fylo-1-1.bak", ".cat.fya.fylo-recovery2"})
        WriteBytes(dir / name, "x");
    EXPECT_EQ(FinishInterruptedWrites({groups, path}), InterruptedWrite::None);
    EXPECT_EQ(NamesIn(dir.Path()).size(), 6u);
}

// ---- A file-size limit -------------------------------------------------------------------------

TEST_F(SaveSafety, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProgram) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "temporary file");
        SetUp();
        const int ended = InChild([&] {
            LoadAndChange(2000);  // about 36 KB
            if (inPlace) SetFileFault(FileFault::NoNewFile, EACCES);
            return SaveUnderASizeLimit(8192);
        });
        EXPECT_EQ(ended, 0) << "1: no error, 2: another error, 128+: killed by a signal";
        ExpectOldFiles();
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
    }
}

// A long catalog is laid out on threads while the blocks before go to the disk: a disk that
// fails after some of them (here the size limit) stops the save, in either order, and both
// files stay as they were.
TEST_F(SaveSafety, ALongSaveThatFailsMidwayKeepsTheOldFiles) {
    std::string longCatalog;
    for (int i = 0; i < 150000; ++i) longCatalog += PadRight("N" + std::to_string(i), ' ', 9) + "TXT G  \r\n";
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        WriteBytes(path, longCatalog);
        WriteBytes(groups, OldGroups);
        const int ended = InChild([&] {
            settings.FileName = path;
            settings.ByGroup = byGroup;
            layout.SetCatalogKind(ckDos);
            doc.LoadCatalog();
            doc.InsertRow("NEW      TXT G  ");
            doc.MarkModified();
            return SaveUnderASizeLimit(1 << 20);
        });
        EXPECT_EQ(ended, 0) << "1: no error, 2: another error, 128+: killed by a signal";
        EXPECT_TRUE(ReadBytes(path) == longCatalog);
        EXPECT_EQ(ReadBytes(groups), OldGroups);
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
    }
}

// ---- Files that do not look like catalogs ------------------------------------------------------

TEST_F(SaveSafety, AFileThatIsNoCatalogIsNamedAfterLoadingAndAskedForBeforeTheFirstSave) {
    struct Case {
        const char* name;
        std::string bytes;
        bool foreign;
    };
    const Case cases[] = {
        {"a catalog", OldCatalog, false},
        {"a line of 255 bytes and its CR LF", std::string(255, 'x') + "\r\n", false},
        {"text after the end-of-file mark", OldCatalog + "\x1a" + std::string(300, '\0'), false},
        {"NUL bytes", std::string("README\0  TXT G  \r\n", 18), true},
        {"a line of 256 bytes", std::string(256, 'x') + "\n", true},
        {"a long line ended by a lone CR", std::string(300, 'y') + "\rshort\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, std::string(c.bytes.data(), c.bytes.size()));
        host.Forget();
        host.files = {path};
        if (c.foreign) host.answers = {Answer::Ok};
        file.Open();
        ASSERT_EQ(host.messages.size(), c.foreign ? 1u : 0u);
        if (!c.foreign) continue;
        EXPECT_EQ(host.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(host.messages[0].text,
                  "FYLO: \"" + path +
                      "\" does not look like a catalog (it holds NUL bytes or lines longer than 255 bytes): saving it "
                      "would change it.");
        // Cancel at the question keeps the file; OK saves, and the next save asks no more.
        doc.InsertRow("ADDED    TXT G  ");
        const std::string before = ReadBytes(path);
        host.answers = {Answer::Cancel};
        EXPECT_FALSE(doc.WriteCatalog());
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(host.messages.back().kind, MsgKind::Confirmation);
        EXPECT_EQ(host.messages.back().buttons, MsgButtons::OkCancel);
        host.answers = {Answer::Ok};
        EXPECT_TRUE(doc.WriteCatalog());
        EXPECT_NE(ReadBytes(path), before);
        const std::size_t asked = host.messages.size();
        EXPECT_TRUE(doc.WriteCatalog());
        EXPECT_EQ(host.messages.size(), asked);
    }
}

}  // namespace
