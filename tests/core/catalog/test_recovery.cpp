// The recovery copy of unsaved work: what a snapshot keeps and gives back, when it is given up,
// where it is written, what removes it, and the offer after a load (restore, discard, keep).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/catalog/recovery.h"
#include "core/commands/filecommands.h"
#include "core/files/fileio.h"
#include "core/files/sidefiles.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// Gives each test a temporary folder with a one-row catalog, its group file and a state folder of
// its own, so that copies which cannot lie beside the catalog stay inside the temporary folder as
// well.
class Recovery : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void SetUp() override {
        doc.Recovery().SetStateFolder(dir / "state");
        WriteBytes(path, "OLD      TXT G  \r\n");
        WriteBytes(dir / "cat.fyg", "G   Games\r\n");
        // The copy must be newer than the catalog even on a coarse clock.
        const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), past, 0);
    }
    void TearDown() override {
        // A fault left switched on would reach into the next test. The two depths must be back at
        // zero, so that whatever was begun on the host was also ended.
        SetFileFault(std::nullopt);
        EXPECT_EQ(host.waitDepth, 0);
        EXPECT_EQ(host.hiddenDepth, 0);
    }
    // Name and kind are set first because LoadCatalog takes no arguments. The offer of a copy does
    // not come from here but from ReportLoad, which the tests call themselves when they want it.
    void Load() {
        settings.FileName = path;
        layout.SetCatalogKind(ckDos);
        doc.LoadCatalog();
    }
    // Writes the document's recovery copy the way the window does: slices of rows, then Write.
    void KeepCopy(std::size_t slice = 2) {
        // The epoch is read when the snapshot starts, so that a Discard that comes before Write
        // can be noticed there.
        RecoverySnapshot snapshot(doc, doc.Recovery().DiscardEpoch());
        while (!snapshot.Complete()) ASSERT_TRUE(snapshot.CopyRows(doc, slice));
        // Reached with a complete snapshot only: a slice that fails makes ASSERT_TRUE return from
        // KeepCopy, and nothing is written.
        doc.Recovery().Write(snapshot);
    }
    // This process's copy beside the catalog.
    std::string Beside() const { return SideFileName(path, RecoveryTag) + "-" + std::to_string(::getpid()); }
    // A copy of the rows that another process left beside the catalog.
    std::string LeftBy(long pid) const { return SideFileName(path, RecoveryTag) + "-" + std::to_string(pid); }
    // Writes this process's copy and gives it the name of another process's.
    void KeepCopyAs(long pid) {
        // The process id at the end of the name tells whose copy it is, so a rename is enough to
        // hand it to another process.
        KeepCopy();
        ASSERT_EQ(::rename(Beside().c_str(), LeftBy(pid).c_str()), 0);
    }

    TempDir dir;
    // Declared after dir because it is built from it, and members are initialised in the order of
    // their declaration.
    const std::string path = dir / "cat.fya";
};

TEST_F(Recovery, ACopyGivesBackEveryByteOfTheRowsAndGroupsInTheirOrder) {
    Load();
    std::string odd = "NUL\0     \x80\x9f\xff G  ";
    odd[3] = '\0';
    doc.InsertRow(odd);
    // The longest and the shortest row: 255 is the largest length that a single length byte can
    // state, and the empty row below has length 0.
    doc.InsertRow(std::string(255, 'L'));
    doc.InsertRow("");
    doc.ReplaceGroups({"G   Games", "\x81   Odd"});
    // Changes the order of the rows, so the copy has to record the view order too; the rows are
    // then compared index by index.
    doc.SwitchViewOrder(true);
    KeepCopy();
    struct stat st {};
    ASSERT_EQ(::stat(Beside().c_str(), &st), 0) << "beside the catalog";
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only the user reads it";

    const RecoveredCatalog copy = RecoveryCopies::Read(Beside());
    EXPECT_EQ(copy.catalogFileName, path);
    EXPECT_EQ(copy.kind, ckDos);
    EXPECT_TRUE(copy.byGroup);
    EXPECT_EQ(copy.groups, (V{"G   Games", "\x81   Odd"}));
    ASSERT_EQ(copy.rows.Count(), doc.Rows().Count());
    for (std::size_t i = 0; i < copy.rows.Count(); ++i) EXPECT_EQ(copy.rows[i], doc.Rows()[i]);
}

// A snapshot can fail in two places: CopyRows returns false once the document has changed, and
// Write leaves no file once the copy was discarded.
TEST_F(Recovery, ASnapshotIsGivenUpWhenTheDocumentChangesOrTheCopyWasDiscarded) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    RecoverySnapshot changed(doc, doc.Recovery().DiscardEpoch());
    // The document has two rows here, so a slice of one leaves the snapshot unfinished when the
    // next row is inserted.
    ASSERT_TRUE(changed.CopyRows(doc, 1));
    doc.InsertRow("MORE     TXT G  ");
    EXPECT_FALSE(changed.CopyRows(doc, 1)) << "a row came in between two slices";

    RecoverySnapshot late(doc, doc.Recovery().DiscardEpoch());
    // A slice larger than the three rows finishes the snapshot in one call, so what stops it later
    // is the discard and not a missing row.
    ASSERT_TRUE(late.CopyRows(doc, 100));
    doc.Recovery().Discard(path);  // a save came while the worker was still writing
    doc.Recovery().Write(late);
    EXPECT_FALSE(FileExists(Beside()));
}

TEST_F(Recovery, ASaveAndNoRemoveTheCopyCancelKeepsIt) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool kept;
    };
    const Case cases[] = {
        {"Yes saves", {Answer::Yes}, false},
        {"No drops the changes", {Answer::No}, false},
        {"Cancel", {Answer::Cancel}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        doc.InsertRow("NEW      TXT G  ");
        doc.MarkModified();
        KeepCopy();
        ASSERT_TRUE(FileExists(Beside()));
        // ConfirmSaveChanges takes this as the reply to its question whether to save.
        host.answers.assign(c.answers.begin(), c.answers.end());
        file.ConfirmSaveChanges();
        EXPECT_EQ(FileExists(Beside()), c.kept);
        doc.MarkUnmodified();
        // The Yes round saved the new row into the catalog, so the one-row file and its old date
        // are put back for the next round.
        SetUp();
    }
}

TEST_F(Recovery, AFolderThatTakesNoFileSendsTheCopyToTheStateFolder) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    struct OnlyTheFirstFolderRefuses : FileFaultSeam {
        int refusals = 1;
        // The count goes down only at the NoNewFile step, because && stops before it at other
        // steps. The first new file, beside the catalog, gets EACCES; the second request finds
        // refusals at 0 and passes, which lets the state folder take the copy.
        int ErrorAt(FileFault step) override { return step == FileFault::NoNewFile && refusals-- > 0 ? EACCES : 0; }
    } folder;
    SetFileFaultSeam(&folder);
    KeepCopy();
    // The seam is a local object, so the pointer to it must be cleared before the test ends.
    SetFileFaultSeam(nullptr);
    EXPECT_FALSE(FileExists(Beside()));
    const std::optional<std::string> found = doc.Recovery().Find(path);
    ASSERT_TRUE(found);
    // rfind with position 0 asks whether the name starts with this text; what stands between it
    // and the tag is left open.
    EXPECT_EQ(found->rfind(dir / "state/cat.fya-", 0), 0u) << *found;
    EXPECT_NE(found->find(".fylo-recovery"), std::string::npos);
    // Discard is given the path of the catalog, not of the copy, and must find the copy in the
    // state folder as well.
    doc.Recovery().Discard(path);
    EXPECT_FALSE(doc.Recovery().Find(path));

    // A catalog never saved keeps its copy there too.
    settings.FileName.clear();
    // Without a file name there is no folder to write beside, so the copy is named "untitled" plus
    // the process id and is looked up with an empty path.
    KeepCopy();
    EXPECT_EQ(doc.Recovery().Find(""), dir / ("state/untitled.fylo-recovery-" + std::to_string(::getpid())));
}

TEST_F(Recovery, TheNextLoadOffersTheCopyRestoreDiscardOrKeep) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    doc.ReplaceGroups({"G   Changed"});
    KeepCopy();
    // Taken now because the next load replaces the rows; the restore and the redo below are
    // compared with it.
    const V changed = Rows();

    // Keep for later: the catalog as on the disk, the copy offered again next time.
    host.answers = {Answer::Cancel};
    doc.MarkUnmodified();
    Load();
    doc.ReportLoad();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::RestoreDiscardKeep);
    // The counts describe the copy and not the catalog just loaded: rows OLD and NEW, and the one
    // replaced group.
    EXPECT_EQ(host.messages[0].text, "FYLO: Unsaved changes to \"" + path +
                                         "\" were kept in a recovery copy (2 rows, 1 group).\rRestore them, "
                                         "discard the copy, or keep it for later?");
    EXPECT_EQ(Rows(), (V{"OLD      TXT G  "}));
    EXPECT_TRUE(FileExists(Beside()));

    // Restore: the rows of the copy, modified, one step that Undo takes back.
    host.answers = {Answer::Yes};
    Load();
    doc.ReportLoad();
    EXPECT_EQ(Rows(), changed);
    EXPECT_EQ(doc.Groups().ToVector(), (V{"G   Changed"}));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(settings.FileName, path);
    ASSERT_TRUE(doc.History().CanUndo());
    EXPECT_EQ(doc.History().NextUndo().label, "restore the recovery copy");
    // Rows and groups were restored as one step, so a single Undo must bring both back to what the
    // disk held.
    doc.Undo();
    EXPECT_EQ(Rows(), (V{"OLD      TXT G  "}));
    EXPECT_EQ(doc.Groups().ToVector(), (V{"G   Games"}));
    doc.Redo();
    EXPECT_EQ(Rows(), changed);

    // Discard: gone, and not offered again.
    host.answers = {Answer::No};
    doc.MarkUnmodified();
    Load();
    doc.ReportLoad();
    EXPECT_FALSE(FileExists(Beside()));
    // Drops the question already asked, so the check for no messages speaks of the second load
    // alone.
    host.Forget();
    Load();
    doc.ReportLoad();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Recovery, ACopyOlderThanItsCatalogIsNotOfferedAndADamagedOneIsAnError) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    KeepCopy();
    // 900000000 lies before the catalog's 1000000000, which makes the copy the older of the two
    // files.
    const struct timespec past[2] = {{900000000, 0}, {900000000, 0}};
    ::utimensat(AT_FDCWD, Beside().c_str(), past, 0);
    EXPECT_FALSE(doc.Recovery().Find(path)) << "the catalog was saved after it";

    // A copy that ends after its first lines, a text with no header, and a real copy short of its
    // last three bytes, so that even a cut at the very end is noticed.
    for (const std::string& damaged : {std::string("FYLO-RECOVERY 1\nkind=0\n"), std::string("not a copy"),
                                       ReadBytes(Beside()).substr(0, ReadBytes(Beside()).size() - 3)}) {
        const std::string bad = dir / "bad";
        WriteBytes(bad, damaged);
        EXPECT_THROW(RecoveryCopies::Read(bad), FileError);
    }
}

// Where the files of the rows lie: a restored copy must not lose them.
TEST_F(Recovery, ACopyCarriesThePlacesAndRestoringItGivesThemBackAsOneStep) {
    const std::string old = "OLD      TXT G  ", added = "NEW      TXT G  ";
    PlaceSet onDisk;
    onDisk.Add(old, "G", "", "old.txt", 10, 1000);
    // Written before the load, which reads the places file together with the catalog.
    WriteBytes(PlacesFileName(path), PlacesText(onDisk));
    Load();
    ASSERT_EQ(doc.Places(), onDisk);

    doc.InsertRow(added);
    PlaceSet scanned;
    // Bytes no text field keeps as they are: a tab, a line break, a lone byte, a '%'.
    for (const char* name : {"new.txt", "tab\there", "line\nbreak", "lone\xff byte", "100%"})
        scanned.Add(added, "G", "sub/dir", name, 7, 1'700'000'000'123'456'789);
    scanned.SetScan({"G", "/media/disk", "Backup", "1234-ABCD", 5, 5, 35, 2});
    {
        // The scope makes the added places one undo step, which closes at the end of this block.
        // The five names under one row count as five places.
        EditScope step(doc, "add folder");
        ASSERT_EQ(doc.AddPlaces(scanned), 5u);
    }
    doc.DeleteRow(static_cast<int>(doc.ExactIndexOf(old)));
    // Taken after the delete, so this is the state of the places that the copy must carry and the
    // restore must bring back.
    const PlaceSet kept = doc.Places();
    KeepCopy(1);  // the places come over several slices too
    const std::string bytes = ReadBytes(Beside());

    const RecoveredCatalog copy = RecoveryCopies::Read(Beside());
    EXPECT_TRUE(copy.withPlaces);
    EXPECT_EQ(copy.places, kept);

    // The next load reads the places file as saved, and the copy puts the places of the work
    // back in place of them.
    host.answers = {Answer::Yes};
    doc.MarkUnmodified();
    Load();
    doc.ReportLoad();
    EXPECT_EQ(Rows(), (V{added}));
    EXPECT_EQ(doc.Places(), kept);
    ASSERT_EQ(doc.Places().ScanOf("G") != nullptr, true);
    EXPECT_EQ(doc.Places().ScanOf("G")->label, "Backup");
    // Undo must take back the places along with the rows, which returns the set read from the
    // places file.
    doc.Undo();
    EXPECT_EQ(Rows(), (V{old}));
    EXPECT_EQ(doc.Places(), onDisk);
    doc.Redo();
    EXPECT_EQ(doc.Places(), kept);

    // A cut or damaged places part makes the copy damaged; a copy of the older format without one
    // leaves the places as the catalog's file gave them.
    const std::size_t placesAt = bytes.find("places=");
    ASSERT_NE(placesAt, std::string::npos);
    std::string damaged = bytes;
    // Both words have six bytes, so the length of the places part stays the same and only its
    // content is wrong. The search starts at placesAt so that it changes a place line and not an
    // earlier part.
    damaged.replace(damaged.find("place\t", placesAt), 6, "plaice");
    const std::string bad = dir / "bad";
    // The second text breaks off 30 bytes into the places part but still closes with the end line,
    // so finding that line must not be enough to accept a copy.
    for (const std::string& wrong : {damaged, bytes.substr(0, placesAt + 30) + "end\n"}) {
        WriteBytes(bad, wrong);
        ::chmod(bad.c_str(), 0600);
        EXPECT_THROW(RecoveryCopies::Read(bad), FileError);
    }
    std::string older = bytes.substr(0, placesAt) + "end\n";
    // The first line takes 16 bytes in either format, so this swaps just the header for the older
    // one.
    older.replace(0, 16, "FYLO-RECOVERY 1\n");
    WriteBytes(bad, older);
    ::chmod(bad.c_str(), 0600);
    host.answers = {Answer::No};
    doc.MarkUnmodified();
    Load();
    const RecoveredCatalog plain = RecoveryCopies::Read(bad);
    EXPECT_FALSE(plain.withPlaces);
    // Handed over directly, without the question after a load. As this copy has no places, those
    // read with the catalog must stay.
    doc.RestoreRecovered(plain);
    EXPECT_EQ(Rows(), (V{added}));
    EXPECT_EQ(doc.Places(), onDisk);
}

// The id of a process that ran and has ended.
long DeadProcess() {
    const pid_t pid = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // shares in copy with the test program.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    // Once waitpid has collected the child, its id no longer belongs to a process; an uncollected
    // child would still hold it.
    return pid;
}

TEST_F(Recovery, EachWindowKeepsItsOwnCopyAndOnlyCopiesOfEndedOnesAreOffered) {
    Load();
    doc.InsertRow("OTHER    TXT G  ");
    // Process 1 runs as long as the system does, so its id stands for a window that is still open.
    KeepCopyAs(1);  // a window that still runs
    KeepCopyAs(DeadProcess());
    const std::string ended = doc.Recovery().Find(path).value_or("");
    EXPECT_NE(ended, LeftBy(1)) << "another running window's copy is its own work";
    EXPECT_NE(ended.find(".fylo-recovery-"), std::string::npos);
    // This window's save removes its own copy, never the running window's.
    KeepCopy();
    doc.WriteCatalog();
    EXPECT_FALSE(FileExists(Beside()));
    EXPECT_TRUE(FileExists(LeftBy(1)));
    // The ended window's copy, restored, goes with this window's next save.
    ::unlink(LeftBy(1).c_str());
    // The save above made the catalog newer than the ended window's copy, which would keep the
    // copy from being offered; the old date brings it back into question.
    const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), past, 0);
    host.answers = {Answer::Yes};
    Load();
    doc.ReportLoad();
    EXPECT_TRUE(doc.Modified());
    doc.WriteCatalog();
    EXPECT_TRUE(doc.Recovery().FindAll(path).empty());
}

TEST_F(Recovery, CopiesThatAreNotOursAreNeverOffered) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> spoil;  // false: cannot be set up here
    };
    // Giving a file to another user takes root, so without it the first case returns false and is
    // passed over. The link case moves the copy aside and puts a link under its name: the target
    // is a good copy, but the link must still be refused.
    const Case cases[] = {
        {"another user's",
         [](const std::string& p) { return ::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) == 0; }},
        {"writable by others", [](const std::string& p) { return ::chmod(p.c_str(), 0666) == 0; }},
        {"a link to a copy",
         [](const std::string& p) {
             return ::rename(p.c_str(), (p + "-real").c_str()) == 0 && ::symlink((p + "-real").c_str(), p.c_str()) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ended process for each case, so a refusal comes from the spoiled file and not from
        // an owner that still runs.
        const long dead = DeadProcess();
        KeepCopyAs(dead);
        if (!c.spoil(LeftBy(dead))) {
            ::unlink(LeftBy(dead).c_str());
            continue;
        }
        EXPECT_TRUE(doc.Recovery().FindAll(path).empty());
        ::unlink(LeftBy(dead).c_str());
    }
    // Copies of another catalog or another kind, named as this catalog's: not offered.
    for (const char* other : {"other.fya", "cat.fye"}) {
        SCOPED_TRACE(other);
        settings.FileName = dir / other;
        // The copy is written under the other name and kind and then renamed, so only what is
        // recorded inside shows that it belongs elsewhere. For cat.fye just the extension, and
        // with it the kind, differs.
        layout.SetCatalogKind(KindOfFileName(other));
        KeepCopy();
        ASSERT_EQ(::rename((SideFileName(dir / other, RecoveryTag) + "-" + std::to_string(::getpid())).c_str(),
                           LeftBy(DeadProcess()).c_str()),
                  0);
        host.Forget();
        doc.MarkUnmodified();
        Load();
        doc.ReportLoad();
        EXPECT_TRUE(host.messages.empty());
        EXPECT_FALSE(doc.Modified());
    }
}

TEST_F(Recovery, RestoredRowsPassTheChecksOfALoadAndWhatDoesNotFitIsSaid) {
    // Builds a copy of format 1 by hand, so it can hold rows that a document might not take. Each
    // group and row follows one length byte and must therefore stay within 255 bytes; "name=0:" is
    // an empty catalog name.
    const auto copyWith = [](const V& rows, const V& groups, bool byGroup) {
        std::string bytes = "FYLO-RECOVERY 1\nkind=0\norder=" + std::string(byGroup ? "1" : "0") +
                            "\nname=0:\ngroups=" + std::to_string(groups.size()) + "\n";
        for (const std::string& g : groups) bytes += static_cast<char>(g.size()) + g;
        bytes += "rows=" + std::to_string(rows.size()) + "\n";
        for (const std::string& r : rows) bytes += static_cast<char>(r.size()) + r;
        return bytes + "end\n";
    };
    struct Case {
        const char* what;
        V rows;
        bool byGroup;
        V restored;
    };
    const std::string good = "GOOD     TXT G  ";
    // In the third case the last row differs from the first in letter case alone and counts as a
    // repeat. In the fourth the copy claims group order while its row is in file-name order, so
    // nothing is restored.
    const Case cases[] = {
        {"a row of the other kind", {good, "LONGER NAME          TXT       G  "}, false, {good}},
        {"a line break inside a row", {good, "CR\r\nLF   TXT G  "}, false, {good}},
        {"a repeated row", {good, good, "good     txt G  "}, false, {good}},
        {"rows said to be in group order that are not", {good}, true, {}},
        {"rows in group order", {"G   GOOD     TXT"}, true, {"G   GOOD     TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts as an unnamed catalog in file-name order, since a case in group order
        // may leave the document in that order.
        settings.FileName.clear();
        settings.ByGroup = false;
        layout.SetCatalogKind(ckDos);
        layout.SetViewOrder(false);
        host.Forget();
        RecoveredCatalog copy;
        const std::string file = dir / "copy";
        // Every copy carries a group with a line break in it, so something is left out and the
        // message appears even in the last case, where the row itself fits.
        WriteBytes(file, copyWith(c.rows, {"G   Games", "bad\r\nS99 injected"}, c.byGroup));
        ::chmod(file.c_str(), 0600);
        host.answers = {Answer::Ok};
        doc.RestoreRecovered(RecoveryCopies::Read(file));
        EXPECT_EQ(Rows(), c.restored);
        EXPECT_EQ(doc.Groups().ToVector(), (V{"G   Games"}));
        ASSERT_FALSE(host.messages.empty());
        EXPECT_NE(host.messages.back().text.find("were left out"), std::string::npos);
    }
}

TEST_F(Recovery, UndoOrRedoBackToTheSavedStateRemovesTheCopy) {
    Load();
    doc.Select(0);
    {
        // The delete is one step, so a single Undo leads back to the rows as loaded, which is the
        // saved state.
        EditScope step(doc, "delete");
        doc.DeleteRow(0);
    }
    doc.MarkModified();
    KeepCopy();
    ASSERT_TRUE(FileExists(Beside()));
    doc.Undo();
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(FileExists(Beside())) << "Undo reached the saved state";
    doc.Redo();
    KeepCopy();
    // Saving moves the saved state to the one after the delete. From here Undo leads away from it
    // and Redo back to it, the reverse of the first half.
    doc.WriteCatalog();
    doc.Undo();
    KeepCopy();
    ASSERT_TRUE(FileExists(Beside()));
    doc.Redo();
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(FileExists(Beside())) << "Redo reached the saved state";
}

TEST_F(Recovery, ADamagedCopyIsOfferedForDeletionOnceAndAHugeOneIsNotRead) {
    // Named for an ended process, because the copy of a running one is not offered at all.
    const std::string damaged = LeftBy(DeadProcess());
    for (const Answer answer : {Answer::Ok, Answer::Cancel}) {
        SCOPED_TRACE(answer == Answer::Ok ? "deleted" : "kept");
        WriteBytes(damaged, "FYLO-RECOVERY 1\nkind=0\n");
        ::chmod(damaged.c_str(), 0600);
        host.Forget();
        host.answers = {answer};
        Load();
        doc.ReportLoad();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_NE(host.messages[0].text.find("damaged"), std::string::npos) << host.messages[0].text;
        EXPECT_FALSE(FileExists(damaged));
        // Either answer takes the file away from its old name: Ok deletes it, Cancel keeps it
        // under DamagedName. That is why the second load has nothing to ask about.
        EXPECT_EQ(FileExists(RecoveryCopies::DamagedName(damaged)), answer == Answer::Cancel);
        host.Forget();
        Load();
        doc.ReportLoad();
        EXPECT_TRUE(host.messages.empty()) << "asked once";
    }
    // Bigger than any copy: refused by its size, before a byte is read (the file is sparse).
    const std::string huge = dir / "huge";
    WriteBytes(huge, "FYLO-RECOVERY 1\n");
    ::chmod(huge.c_str(), 0600);
    // Stretches the file to one byte over the limit. Its first line is a valid header, so the size
    // is what has to refuse it.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(RecoveryCopies::MaxBytes + 1)), 0);
    try {
        RecoveryCopies::Read(huge);
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("too big"), std::string::npos) << e.what();
    }
}

TEST_F(Recovery, ALinkPlantedAsTheCopyIsNotWrittenThrough) {
    const std::string privateFile = dir / "notes.txt";
    WriteBytes(privateFile, "notes\n");
    // The link stands where this process's copy would go, so a write that followed it would
    // replace the text in notes.txt.
    ASSERT_EQ(::symlink(privateFile.c_str(), Beside().c_str()), 0);
    Load();
    doc.InsertRow("NEW      TXT G  ");
    KeepCopy();
    EXPECT_EQ(ReadBytes(privateFile), "notes\n");
    const std::optional<std::string> found = doc.Recovery().Find(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rfind(dir / "state/", 0), 0u) << "kept in the state folder instead: " << *found;
}

}  // namespace
