// The recovery copy of unsaved work: what a snapshot keeps and gives back, when it is given up,
// where it is written, what removes it, and the offer after a load (restore, discard, keep).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/files/fileio.h"
#include "core/catalog/recovery.h"
#include "core/files/sidefiles.h"
#include "core/rows/text.h"

using namespace fylo;
using fylo::testing::FakeHost;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

class Recovery : public ::testing::Test {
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
        SetFileFault(std::nullopt);
        EXPECT_EQ(host.waitDepth, 0);
        EXPECT_EQ(host.hiddenDepth, 0);
    }
    void Load() {
        settings.FileName = path;
        layout.SetCatalogKind(ckDos);
        doc.LoadCatalog();
    }
    // Writes the document's recovery copy the way the window does: slices of rows, then Write.
    void KeepCopy(std::size_t slice = 2) {
        RecoverySnapshot snapshot(doc, doc.Recovery().DiscardEpoch());
        while (!snapshot.Complete()) ASSERT_TRUE(snapshot.CopyRows(doc, slice));
        doc.Recovery().Write(snapshot);
    }
    V Rows() const { return V(doc.Rows().begin(), doc.Rows().end()); }
    std::string Beside() const { return SideFileName(path, RecoveryTag); }

    TempDir dir;
    const std::string path = dir / "cat.fya";
    AppSettings settings;
    RowLayout layout{settings};
    FakeHost host{layout};
    CatalogDocument doc{settings, layout, host, "FYLO"};
};

TEST_F(Recovery, ACopyGivesBackEveryByteOfTheRowsAndGroupsInTheirOrder) {
    Load();
    std::string odd = "NUL\0     \x80\x9f\xff G  ";
    odd[3] = '\0';
    doc.InsertRow(odd);
    doc.InsertRow(std::string(255, 'L'));
    doc.InsertRow("");
    doc.ReplaceGroups({"G   Games", "\x81   Odd"});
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

TEST_F(Recovery, ASnapshotIsGivenUpWhenTheDocumentChangesOrTheCopyWasDiscarded) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    RecoverySnapshot changed(doc, doc.Recovery().DiscardEpoch());
    ASSERT_TRUE(changed.CopyRows(doc, 1));
    doc.InsertRow("MORE     TXT G  ");
    EXPECT_FALSE(changed.CopyRows(doc, 1)) << "a row came in between two slices";

    RecoverySnapshot late(doc, doc.Recovery().DiscardEpoch());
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
        doc.FModified = true;
        KeepCopy();
        ASSERT_TRUE(FileExists(Beside()));
        host.answers.assign(c.answers.begin(), c.answers.end());
        doc.ConfirmSaveChanges();
        EXPECT_EQ(FileExists(Beside()), c.kept);
        doc.FModified = false;
        SetUp();
    }
}

TEST_F(Recovery, AFolderThatTakesNoFileSendsTheCopyToTheStateFolder) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    struct OnlyTheFirstFolderRefuses : FileFaultSeam {
        int refusals = 1;
        int ErrorAt(FileFault step) override { return step == FileFault::NoNewFile && refusals-- > 0 ? EACCES : 0; }
    } folder;
    SetFileFaultSeam(&folder);
    KeepCopy();
    SetFileFaultSeam(nullptr);
    EXPECT_FALSE(FileExists(Beside()));
    const std::optional<std::string> found = doc.Recovery().Find(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rfind(dir / "state/cat.fya-", 0), 0u) << *found;
    EXPECT_NE(found->find(".fylo-recovery"), std::string::npos);
    doc.Recovery().Discard(path);
    EXPECT_FALSE(doc.Recovery().Find(path));

    // A catalog never saved keeps its copy there too.
    settings.FileName.clear();
    KeepCopy();
    EXPECT_EQ(doc.Recovery().Find(""), dir / "state/untitled.fylo-recovery");
}

TEST_F(Recovery, TheNextLoadOffersTheCopyRestoreDiscardOrKeep) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    doc.ReplaceGroups({"G   Changed"});
    KeepCopy();
    const V changed = Rows();

    // Keep for later: the catalog as on the disk, the copy offered again next time.
    host.answers = {Answer::Cancel};
    doc.FModified = false;
    Load();
    doc.ReportLoad();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::RestoreDiscardKeep);
    EXPECT_EQ(host.messages[0].text, "FYLO: Unsaved changes to \"" + path +
                                         "\" were kept in a recovery copy (2 rows, 1 groups).\rRestore them, "
                                         "discard the copy, or keep it for later?");
    EXPECT_EQ(Rows(), (V{"OLD      TXT G  "}));
    EXPECT_TRUE(FileExists(Beside()));

    // Restore: the rows of the copy, modified, one step that Undo takes back.
    host.answers = {Answer::Yes};
    Load();
    doc.ReportLoad();
    EXPECT_EQ(Rows(), changed);
    EXPECT_EQ(doc.FGroups.ToVector(), (V{"G   Changed"}));
    EXPECT_TRUE(doc.FModified);
    EXPECT_EQ(settings.FileName, path);
    ASSERT_TRUE(doc.History().CanUndo());
    EXPECT_EQ(doc.History().NextUndo().label, "restore the recovery copy");
    doc.Undo();
    EXPECT_EQ(Rows(), (V{"OLD      TXT G  "}));
    EXPECT_EQ(doc.FGroups.ToVector(), (V{"G   Games"}));
    doc.Redo();
    EXPECT_EQ(Rows(), changed);

    // Discard: gone, and not offered again.
    host.answers = {Answer::No};
    doc.FModified = false;
    Load();
    doc.ReportLoad();
    EXPECT_FALSE(FileExists(Beside()));
    host.Forget();
    Load();
    doc.ReportLoad();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Recovery, ACopyOlderThanItsCatalogIsNotOfferedAndADamagedOneIsAnError) {
    Load();
    doc.InsertRow("NEW      TXT G  ");
    KeepCopy();
    const struct timespec past[2] = {{900000000, 0}, {900000000, 0}};
    ::utimensat(AT_FDCWD, Beside().c_str(), past, 0);
    EXPECT_FALSE(doc.Recovery().Find(path)) << "the catalog was saved after it";

    for (const std::string& damaged : {std::string("FYLO-RECOVERY 1\nkind=0\n"), std::string("not a copy"),
                                       ReadBytes(Beside()).substr(0, ReadBytes(Beside()).size() - 3)}) {
        const std::string bad = dir / "bad";
        WriteBytes(bad, damaged);
        EXPECT_THROW(RecoveryCopies::Read(bad), FileError);
    }
}

}  // namespace
