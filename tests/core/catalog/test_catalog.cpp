// The catalog document driven through a scripted host: every question and its Cancel, loading
// and saving in both orders, conversion both ways, the file name rules, and failures midway.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/files/fileio.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// The widths matter because the rows are compared byte for byte, trailing blanks included:
// Pad("A", 8) is "A" and seven blanks.
std::string Pad(const std::string& s, std::size_t n) { return PadRight(s, ' ', n); }
// Rows in file-name order and group order of both kinds.
std::string Dos(const std::string& n, const std::string& e, const std::string& g) {
    // The name starts at byte 0, the extension at 9 and the group at 13, 16 bytes in all for parts
    // that fit. An empty part still takes its columns, so Dos("A", "", "G") has its G at 13 too.
    return Pad(n, 8) + " " + Pad(e, 3) + " " + Pad(g, 3);
}
// The same 16 bytes with the group moved to the front: group at 0, name at 4, extension at 13.
// Lists in group order sort on this text, so the group decides first and the name only within a
// group.
std::string DosG(const std::string& n, const std::string& e, const std::string& g) {
    return Pad(g, 3) + " " + Pad(n, 8) + " " + Pad(e, 3);
}
// The extension starts at 30 and the group at 34, 37 bytes in all. The 29 must agree with the
// NameWidth the layout gives for ckLong, which the test of New checks.
std::string Long(const std::string& n, const std::string& e, const std::string& g) {
    return Pad(n, 29) + " " + Pad(e, 3) + " " + Pad(g, 3);
}
// Group at 0, name at 4 and extension at 34, again 37 bytes.
std::string LongG(const std::string& n, const std::string& e, const std::string& g) {
    return Pad(g, 3) + " " + Pad(n, 29) + " " + Pad(e, 3);
}
// The bytes a save is expected to write: the last line ends in CR LF as well, an empty row gives a
// bare CR LF, and a list without rows gives an empty file.
std::string File(const V& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The base brings the document, its settings, its layout, the file commands and the scripted host.
// A test queues what the user will say in host.answers and host.files, runs a command, then looks
// at what the host recorded. gtest builds a new fixture for each test, so nothing in these members
// carries over.
class CatalogTest : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void TearDown() override {
        // The fault is set through a free function and not in the fixture, so a test that stops at
        // a failed ASSERT could leave it set for the tests that follow.
        SetFileFault(std::nullopt);
        host.ExpectSettled();
        // Checked after each test of the fixture, so a command that fills the scratch list and
        // fails to empty it again shows up even in tests that do not look at the list themselves.
        EXPECT_TRUE(doc.Scratch().Empty()) << "the scratch list is empty between operations";
    }

    // Makes a catalog file with its group file and opens it through the Open command.
    void Open(const std::string& path, const V& rows, const V& groups = {}) {
        // Goes through the command and not LoadCatalog, so that the name and the kind are set from
        // the path as well. The document must be unmodified here: otherwise the command asks about
        // saving, and no answer is queued for that. A group file already on disk stays when no
        // groups are given. Forget comes last, so the test counts only the calls after the
        // opening.
        WriteBytes(path, File(rows));
        if (!groups.empty()) WriteBytes(GroupFileName(path), File(groups));
        host.files.push_back(path);
        file.Open();
        host.Forget();
    }
    // Files in the test folder, to see that no temporary file is left behind.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        // The directory iterator gives the names in no set order, so they are sorted before a test
        // compares them with a fixed list.
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
};

// ---- File name rules --------------------------------------------------------------------------

TEST(CatalogNames, TheExtensionAfterTheLastSlashGivesGroupFileAndKind) {
    struct Case {
        const char* name;
        const char* groupFile;
        CatalogKind kind;
    };
    // Only fye, in any letter case, gives ckLong; another extension or none gives ckDos. The group
    // file name replaces the last extension alone, so a.b.FYE becomes a.b.fyg, and it has fyg in
    // small letters whatever the case of the catalog's own extension.
    const Case cases[] = {
        {"/cats/MUSIC.FYA", "/cats/MUSIC.fyg", ckDos},      {"/cats/MUSIC.Fye", "/cats/MUSIC.fyg", ckLong},
        {"/cats/MUSIC.fye", "/cats/MUSIC.fyg", ckLong},     {"/cats/MUSIC", "/cats/MUSIC.fyg", ckDos},
        {"/cats/MUSIC.TXT", "/cats/MUSIC.fyg", ckDos},      {"/cats/a.b.FYE", "/cats/a.b.fyg", ckLong},
        {"/my.fye/MUSIC", "/my.fye/MUSIC.fyg", ckDos},  // a dot in a folder is no extension
        {"/my.dir/MUSIC.fye", "/my.dir/MUSIC.fyg", ckLong}, {"MUSIC.fya", "MUSIC.fyg", ckDos},
        {"/cats/MUSIC.", "/cats/MUSIC.fyg", ckDos},         {"/cats/MUSIC.fyeX", "/cats/MUSIC.fyg", ckDos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupFileName(c.name), c.groupFile) << c.name;
        EXPECT_EQ(KindOfFileName(c.name), c.kind) << c.name;
    }
    // Whole names: nothing is cut at 79 characters.
    const std::string deep = "/" + std::string(120, 'd') + "/" + std::string(100, 'n');
    // The name without its extension is 1 + 120 + 1 + 100 = 222 characters, well past 79. A cut
    // would lose the extension too, and with it the kind.
    EXPECT_EQ(GroupFileName(deep + ".fye"), deep + ".fyg");
    EXPECT_EQ(KindOfFileName(deep + ".fye"), ckLong);
}

// ---- The save-changes question ----------------------------------------------------------------

TEST_F(CatalogTest, ConfirmSaveChangesAsksOnlyWhenModified) {
    // A new document is unmodified, so the answer is to go on and nobody is asked.
    EXPECT_TRUE(file.ConfirmSaveChanges());
    EXPECT_TRUE(host.messages.empty());

    const std::string path = dir / "cat.fya";
    Open(path, {Dos("A", "TXT", "DOC")});
    doc.MarkModified();
    struct Case {
        Answer answer;
        bool result;
        // Whether the answer leads to a save. It also decides how many questions come up and
        // whether the modified flag is cleared.
        bool written;
    };
    for (const Case c :
         {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false}, Case{Answer::Yes, true, true}}) {
        // A text that no save would produce, so the file shows whether this round wrote it. The
        // flag is set again as well, since a round that saves clears it.
        WriteBytes(path, "untouched");
        doc.MarkModified();
        host.Forget();
        host.answers.push_back(c.answer);
        // The file was written behind the document's back: the save asks, and Overwrite.
        if (c.written) host.answers.push_back(Answer::No);
        EXPECT_EQ(file.ConfirmSaveChanges(), c.result);
        ASSERT_EQ(host.messages.size(), c.written ? 2u : 1u);
        EXPECT_EQ(host.messages[0].text, "FYLO: Save changes?");
        EXPECT_EQ(host.messages[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ReadBytes(path) != "untouched", c.written);
        // No lets the caller go on but leaves the document modified: the changes are given up by
        // the command that asked, not by the question.
        EXPECT_EQ(doc.Modified(), !c.written);
    }
}

TEST_F(CatalogTest, YesOnAnUnnamedCatalogShowsTheSaveDialogAndItsCancelStops) {
    doc.InsertRow(Dos("A", "", "G"));
    doc.MarkModified();
    host.answers.push_back(Answer::Yes);
    // An empty optional stands for Cancel in the file dialog.
    host.files.push_back(std::nullopt);
    // Yes alone is not enough to go on. The catalog has no name, so the save needs the dialog, and
    // its Cancel counts like Cancel at the question itself; otherwise the caller would drop rows
    // that were not saved.
    EXPECT_FALSE(file.ConfirmSaveChanges());
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.dialogs[0].save);
    EXPECT_TRUE(doc.Modified());

    // New asks the same question; its Cancel changes nothing.
    host.answers.push_back(Answer::Cancel);
    file.New(ckLong);
    EXPECT_EQ(Rows(), V{Dos("A", "", "G")});
    // New was asked for ckLong, so ckDos here shows that the kind changes only after the question
    // is passed.
    EXPECT_EQ(settings.CatType, ckDos);
    EXPECT_TRUE(doc.Modified());
}

// ---- New ---------------------------------------------------------------------------------------

TEST_F(CatalogTest, NewEmptiesEverythingAndKeepsTheViewOrder) {
    Open(dir / "cat.fya", {Dos("A", "TXT", "DOC")}, {"DOC Documents"});
    // This sets the order in the layout alone and does not rotate rows the document holds, as
    // doc.SwitchViewOrder does. It does no harm here, because New drops the rows.
    layout.SetViewOrder(true);
    doc.MarkModified();
    host.answers.push_back(Answer::No);
    file.New(ckLong);
    EXPECT_TRUE(settings.FileName.empty());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(doc.Selected(), -1);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(settings.CatType, ckLong);
    // The name column follows the new kind, while ByGroup below stays as the user had set it.
    EXPECT_EQ(layout.Columns().NameWidth, 29);
    EXPECT_TRUE(settings.ByGroup);
    // The opening was forgotten by the host, so the one reset is that of New: the rows go in one
    // step and not one at a time.
    EXPECT_EQ(host.rowsResets, 1);
    EXPECT_EQ(host.calls.back(), "ApplyOptions");
}

// ---- Open and load -----------------------------------------------------------------------------

TEST_F(CatalogTest, OpenPrimesTheDialogAndSetsTheKindByExtension) {
    const std::string folder = dir / "my.fye";  // a dot in the folder name
    std::filesystem::create_directory(folder);
    settings.FileName = folder + "/" + std::string(90, 'p') + ".fya";  // longer than 79
    struct Case {
        std::string name;
        CatalogKind kind;
    };
    const Case cases[] = {{folder + "/CAT.Fye", ckLong},
                          {folder + "/CAT", ckDos},
                          {folder + "/CAT.TXT", ckDos},
                          {folder + "/CAT.FYA", ckDos}};
    for (const Case& c : cases) {
        // An empty file is a catalog without rows, which is enough here, as the test looks only at
        // the dialog, the name and the kind.
        WriteBytes(c.name, "");
        // These are read before the command runs, since it replaces both the name and the kind.
        // From the second case on, the dialog is primed with the file opened in the round before.
        const std::string primed = settings.FileName;
        const std::string defaultExt = layout.DefaultExt();
        const int filterIndex = layout.FilterIndex();
        host.Forget();
        host.files.push_back(c.name);
        file.Open();
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_FALSE(host.dialogs[0].save);
        EXPECT_EQ(host.dialogs[0].primed, primed) << "primed with the whole name";
        EXPECT_EQ(host.dialogs[0].defaultExt, defaultExt);
        EXPECT_EQ(host.dialogs[0].filterIndex, filterIndex);
        EXPECT_EQ(settings.FileName, c.name);
        EXPECT_EQ(settings.CatType, c.kind) << c.name;
        EXPECT_EQ(host.calls.back(), "RefreshCommandStates");
    }
}

TEST_F(CatalogTest, OpenNoThenCancelDialogKeepsTheModifiedCatalog) {
    Open(dir / "cat.fya", {Dos("A", "TXT", "DOC")});
    doc.InsertRow(Dos("B", "TXT", "DOC"));
    doc.MarkModified();
    // No gives up the changes only once another file is chosen. The dialog is cancelled here, so
    // the rows, the name and the modified flag must still be there.
    host.answers.push_back(Answer::No);
    host.files.push_back(std::nullopt);
    file.Open();
    EXPECT_EQ(Rows(), (V{Dos("A", "TXT", "DOC"), Dos("B", "TXT", "DOC")}));
    EXPECT_EQ(settings.FileName, dir / "cat.fya");
    EXPECT_TRUE(doc.Modified());
    // The command ended early, without the refresh that closes a finished Open.
    EXPECT_EQ(host.refreshes, 0);

    // Cancel at the question: not even the dialog.
    host.Forget();
    host.answers.push_back(Answer::Cancel);
    file.Open();
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CatalogTest, LoadInFileNameOrderKeepsEveryLineStably) {
    // Three rows equal apart from case, an empty line and a line too short for the layout: a load
    // that dropped twins, skipped empty lines or sorted unstably would give another list.
    const V lines = {Dos("ZED", "TXT", "B"), Dos("abc", "TXT", "A"), "",
                     Dos("ABC", "TXT", "A"), Dos("Abc", "TXT", "A"), "short",
                     Dos("MID", "DOC", "C")};
    const std::string path = dir / "cat.fya";
    // Mixed line ends and an end-of-file mark with junk behind it.
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    WriteBytes(path, bytes + "\x1A" + "JUNK\r\n");
    WriteBytes(GroupFileName(path), "B   Bees\nA   Ants\r\na   ANTS\r\n");
    // The name is set by hand and LoadCatalog called directly, so no dialog and no question come
    // in between.
    settings.FileName = path;
    // Set so that the check for an unmodified document below proves something.
    doc.MarkModified();
    ASSERT_TRUE(doc.LoadCatalog());

    // The reference for the load: adding the lines singly, in the order of the file, puts an equal
    // row behind those already there. Reading the whole file must end in the same list.
    SortedTextList oneByOne(SortedTextList::Duplicates::Keep);
    for (const std::string& l : lines) oneByOne.Add(l);
    EXPECT_EQ(Rows(), oneByOne.ToVector());
    EXPECT_EQ(Rows(), (V{"", Dos("abc", "TXT", "A"), Dos("ABC", "TXT", "A"), Dos("Abc", "TXT", "A"),
                         Dos("MID", "DOC", "C"), "short", Dos("ZED", "TXT", "B")}))
        << "case-only duplicates kept, in the order of the file";
    EXPECT_EQ(Groups(), (V{"A   Ants", "B   Bees"})) << "a group line differing only in case is dropped";
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.Selected(), -1);
    EXPECT_EQ(host.rowsResets, 1);
    // ApplyOptions comes last, after the wait cursor has ended, and the wait begins before
    // anything else the host hears.
    EXPECT_EQ(host.calls.back(), "ApplyOptions");
    EXPECT_EQ(host.calls.front(), "BeginWait");
}

// Rows that differ only in letter case name different files: both stay, in both orders.
TEST_F(CatalogTest, LoadInGroupOrderKeepsCaseOnlyDuplicates) {
    layout.SetViewOrder(true);
    // The file holds its rows in file-name order whatever the view shows; the load rotates them,
    // and the list then sorts on the group. The twins both become rows of group A and keep the
    // order of the file.
    Open(dir / "cat.fya", {Dos("ZED", "TXT", "B"), Dos("abc", "TXT", "A"), Dos("ABC", "TXT", "A")});
    EXPECT_EQ(Rows(), (V{DosG("abc", "TXT", "A"), DosG("ABC", "TXT", "A"), DosG("ZED", "TXT", "B")}));

    // Saved in group order, the file gets every row in file-name order.
    doc.MarkModified();
    ASSERT_TRUE(doc.WriteCatalog());
    EXPECT_EQ(ReadBytes(dir / "cat.fya"),
              File({Dos("abc", "TXT", "A"), Dos("ABC", "TXT", "A"), Dos("ZED", "TXT", "B")}));
}

// Rows shorter than their layout (trailing blanks cut by another program) keep their bytes
// through group order: loaded, switched, saved.
TEST_F(CatalogTest, ShortRowsKeepTheirBytesInGroupOrder) {
    // A full row has 16 bytes. "README   TXT D" has its group at byte 13 but ends there, "LETTER
    // DOC" ends after the extension, and "NOTES" ends within the name.
    const V rows = {"README   TXT D", "", "A", "NOTES", "LETTER   DOC", "MEMO     TX", Dos("FULL", "TXT", "GRP")};
    // The lines of a file with the blanks before each line end dropped.
    const auto trimmed = [](const std::string& bytes) {
        std::string out, line;
        for (char c : bytes) {
            // The CR is still the last byte of the line when the LF arrives, so the last blank to
            // drop sits at size() - 2. "A  " with its CR thus becomes "A" with its CR, and a line
            // of the CR alone is left as it is.
            if (c != '\n') {
                line += c;
                continue;
            }
            while (line.size() > 1 && line[line.size() - 2] == ' ') line.erase(line.size() - 2, 1);
            out += line + "\n";
            line.clear();
        }
        return out;
    };
    layout.SetViewOrder(true);
    Open(dir / "short.fya", rows);
    // Rows without a group begin with blanks in this order and sort first; then come D and GRP, so
    // the row of group D is the last but one.
    EXPECT_EQ(doc.Rows()[doc.Rows().Count() - 2], "D   README   TXT") << "the group in its own columns";
    doc.MarkModified();
    ASSERT_TRUE(doc.WriteCatalog());
    const std::string saved = ReadBytes(dir / "short.fya");
    EXPECT_EQ(trimmed(saved),
              trimmed(File({"", "A", "FULL     TXT GRP", "LETTER   DOC", "MEMO     TX", "NOTES", "README   TXT D"})));
    // Three round trips and one more switch back make seven rotations. A byte shifted by one of
    // them would move further with each trip and show in the file saved at the end.
    for (int i = 0; i < 3; ++i) {
        doc.SwitchViewOrder(false);
        doc.SwitchViewOrder(true);
    }
    // Ends in file-name order, so this save writes the rows as the list holds them, while the
    // first one had to rotate them back.
    doc.SwitchViewOrder(false);
    ASSERT_TRUE(doc.WriteCatalog());
    EXPECT_EQ(trimmed(ReadBytes(dir / "short.fya")), trimmed(saved)) << "switches change no row";
}

TEST_F(CatalogTest, MissingGroupFileEmptiesTheGroupTableAndTheNextSaveCreatesIt) {
    Open(dir / "one.fya", {Dos("A", "", "G")}, {"G   Games"});
    ASSERT_EQ(Groups(), V{"G   Games"});
    Open(dir / "two.fya", {Dos("B", "", "G")});
    // Group files are optional, so opening two.fya is no error, but the table of one.fya must go,
    // or the next save would write its groups into two.fyg.
    EXPECT_TRUE(Groups().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "two.fyg"));
    ASSERT_TRUE(file.SaveCatalog());
    // The group file is written even without groups, with no bytes in it.
    EXPECT_EQ(ReadBytes(dir / "two.fyg"), "");
    EXPECT_EQ(ReadBytes(dir / "two.fya"), File({Dos("B", "", "G")}));
}

TEST_F(CatalogTest, LoadWithoutFileNameReadsNothing) {
    doc.InsertRow("kept");
    // Without a name there is nothing to read: the load returns false and does not throw, and it
    // stops before it would empty the list or show the wait cursor.
    EXPECT_FALSE(doc.LoadCatalog());
    EXPECT_EQ(Rows(), V{"kept"});
    EXPECT_EQ(host.calls.back(), "ApplyOptions");
    EXPECT_EQ(host.maxWaitDepth, 0);
}

// A read that fails midway: the list is shown again, the cursor restored, Modified() unchanged,
// nothing after the failure done; the name stays the one asked for, the list is empty.
TEST_F(CatalogTest, ReadErrorMidwayInBothOrders) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        layout.SetViewOrder(byGroup);
        Open(dir / "old.fya", {Dos("OLD", "", "O")}, {"O   Old"});
        // The failed read must leave the flag as it was, so it is set first. This also makes the
        // Open below ask, hence the No in the queue.
        doc.MarkModified();

        // The group file is there, the catalog file is a folder and cannot be read.
        const std::string bad = dir / (byGroup ? "bad1.fye" : "bad2.fye");
        std::filesystem::create_directory(bad);
        // The group file is read before the catalog file, so its line reaches the table although
        // the catalog then fails.
        WriteBytes(GroupFileName(bad), "N   New\r\n");
        host.answers.push_back(Answer::No);
        host.files.push_back(bad);
        EXPECT_THROW(file.Open(), FileError);
        EXPECT_EQ(host.waitDepth, 0);
        EXPECT_EQ(host.hiddenDepth, 0);
        // EndWait is the last call: the failure leaves the command, and neither the options nor
        // the refresh follow.
        EXPECT_EQ(host.calls.back(), "EndWait");
        EXPECT_EQ(host.refreshes, 0);
        EXPECT_EQ(host.applyOptions, 0);
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(settings.FileName, bad);
        // The extension fye set the kind before the reading began, so name and kind agree even
        // though no rows came.
        EXPECT_EQ(settings.CatType, ckLong);
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(host.rowsResets, 1);
        EXPECT_EQ(Groups(), V{"N   New"}) << "the group table read before the failure";
        host.Forget();
        layout.SetCatalogKind(ckDos);
        // The helper queues no answer, so the next round must begin with an unmodified document.
        doc.MarkUnmodified();
    }

    // A group file that cannot be read leaves the group table empty.
    std::filesystem::create_directory(dir / "g.fyg");
    WriteBytes(dir / "g.fya", File({Dos("A", "", "")}));
    host.files.push_back(dir / "g.fya");
    EXPECT_THROW(file.Open(), FileError);
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(Rows().empty());
}

// A read made beforehand on another thread (the start's) is taken as it stands; a failure of it
// is the load's, as if the load had read the files itself.
TEST_F(CatalogTest, AReadMadeAsideIsTakenAndItsFailureIsTheLoads) {
    const std::string path = dir / "aside.fya";
    WriteBytes(path, File({Dos("ZED", "TXT", "B"), Dos("ABC", "TXT", "A")}));
    WriteBytes(GroupFileName(path), File({"A   Ants"}));
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        layout.SetViewOrder(byGroup);
        settings.FileName = path;
        // The reader gets the name, the kind and the order through these fields, so they must be
        // set before it starts. The order matters to the load, which takes the rows as they were
        // read.
        CatalogRead aside;
        aside.fileName = path;
        aside.kind = ckDos;
        aside.byGroup = byGroup;
        // Joined before the result is touched, so the two threads do not use it at the same time;
        // a thread object destroyed without a join would end the program.
        std::thread([&] { ReadCatalogFiles(aside, "FYLO"); }).join();
        // The function passed in takes the place of the load's own reading. The load without it,
        // just below, must give the same rows from the same files.
        ASSERT_TRUE(doc.LoadCatalog([&](CatalogRead& read) { read = std::move(aside); }));
        const V taken = Rows();
        ASSERT_TRUE(doc.LoadCatalog());
        EXPECT_EQ(taken, Rows());
        EXPECT_EQ(Groups(), V{"A   Ants"});
    }
    layout.SetViewOrder(false);

    struct Case {
        const char* what;
        std::function<void(CatalogRead&)> read;
        bool fileError;  // else not enough memory
        V groupsAfter;
    };
    const Case cases[] = {
        {"cannot be read",
         [](CatalogRead& read) {
             read.groups.Add("N   New");
             // Marks the group part as finished before the failure, as when the catalog file fails
             // after the group file was read. The table then takes the new group, while in the
             // case below nothing was read and the old table stays.
             read.groupsRead = true;
             throw FileError("Cannot open", read.fileName, "No such file");
         },
         true, V{"N   New"}},
        {"no memory", [](CatalogRead&) { throw std::bad_alloc(); }, false, V{"A   Ants"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good load first, so that there are rows to lose and the table holds A again before the
        // next failure.
        ASSERT_TRUE(doc.LoadCatalog());
        host.Forget();
        if (c.fileError)
            EXPECT_THROW(doc.LoadCatalog(c.read), FileError);
        else
            EXPECT_THROW(doc.LoadCatalog(c.read), NotEnoughMemory);
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(Groups(), c.groupsAfter);
        EXPECT_EQ(host.waitDepth, 0);
        EXPECT_EQ(host.hiddenDepth, 0);
        EXPECT_EQ(host.rowsResets, 1);
    }
}

// ---- Save, Save As, conversion ------------------------------------------------------------------

TEST_F(CatalogTest, NewThenSaveWritesTheGroupFileAndTheCatalog) {
    file.New(ckDos);
    doc.InsertRow(Dos("README", "TXT", "DOC"));
    doc.MarkModified();
    host.Forget();
    // The extension in capitals is kept as typed for the catalog, while the group file gets its
    // own in small letters.
    const std::string path = dir / "X.FYA";
    host.files.push_back(path);
    file.Save();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.dialogs[0].save);
    EXPECT_EQ(host.dialogs[0].defaultExt, "fya");
    EXPECT_EQ(host.dialogs[0].filterIndex, 1);
    EXPECT_EQ(ReadBytes(dir / "X.fyg"), "") << "0 bytes when there is no group";
    EXPECT_EQ(ReadBytes(path), File({Dos("README", "TXT", "DOC")}));
    EXPECT_EQ(settings.FileName, path);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(host.calls.back(), "RefreshCommandStates");
    // The exact list of names also shows that the save wrote these two files and no others.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"X.FYA", "X.fyg"})) << "no temporary file left";
}

TEST_F(CatalogTest, SavingInFileNameOrderWritesTheRowsAsTheListHoldsThem) {
    const V lines = {Dos("b", "", "G"), Dos("B", "", "G"), Dos("a", "TXT", "G")};
    Open(dir / "cat.fya", lines, {"G   Games", "A   Apps"});
    // Replaces the whole table, so G and A from the file go. "A   FIRST" is dropped, since it
    // equals "a   first" apart from case and comes after it.
    doc.ReplaceGroups({"Z   Zoo", "a   first", "A   FIRST"});
    ASSERT_TRUE(file.SaveCatalog());
    EXPECT_EQ(ReadBytes(dir / "cat.fya"), File({Dos("a", "TXT", "G"), Dos("b", "", "G"), Dos("B", "", "G")}));
    EXPECT_EQ(ReadBytes(dir / "cat.fyg"), File({"a   first", "Z   Zoo"}));
    EXPECT_FALSE(doc.Modified());
}

TEST_F(CatalogTest, GroupOrderWritesTheSameFileAsFileNameOrder) {
    const V lines = {Dos("ZED", "TXT", "B"), Dos("abc", "TXT", "A"), Dos("MID", "", "A"), Dos("X", "Y", "")};
    Open(dir / "cat.fya", lines, {"A   Ants"});
    // The opened file is not in sorted order. Writing it once gives the sorted text that the copy
    // made from group order has to match.
    ASSERT_TRUE(doc.WriteCatalog());
    const std::string byName = ReadBytes(dir / "cat.fya");
    doc.SwitchViewOrder(true);
    host.files.push_back(dir / "copy.fya");
    ASSERT_TRUE(file.SaveCatalogAs());
    EXPECT_EQ(ReadBytes(dir / "copy.fya"), byName);
    EXPECT_EQ(ReadBytes(dir / "copy.fyg"), ReadBytes(dir / "cat.fyg"));
}

TEST_F(CatalogTest, SaveAsUnderTheGroupFileNameIsRefused) {
    Open(dir / "cat.fya", {Dos("A", "", "G")}, {"G   Games"});
    doc.InsertRow(Dos("B", "", "G"));
    doc.MarkModified();
    // The group file of cat.fyg would be cat.fyg itself, so the catalog and its groups would be
    // written to one file.
    host.files.push_back(dir / "cat.fyg");
    // Caught by hand because the text of the error is checked, which EXPECT_THROW does not do.
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        file.SaveCatalogAs();
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot save the catalog as \"" + (dir / "cat.fyg") + "\". That is the name of its group file");
    }
    EXPECT_EQ(ReadBytes(dir / "cat.fyg"), File({"G   Games"})) << "the group table is not overwritten";
    EXPECT_EQ(Groups(), V{"G   Games"});
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.fya", "cat.fyg"}));
}

// Refused before anything changes: no truncation question, and the name, the kind and the rows
// stay as they were (a long name catalog is not converted for a save that cannot happen).
TEST_F(CatalogTest, SaveAsUnderTheGroupFileNameKeepsNameKindAndRows) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        const V lines = {Long("LongFileName1", "TXT", "G"), Long("LongFileName2", "TXT", "G")};
        layout.SetViewOrder(byGroup);
        Open(dir / "cat.fye", lines, {"G   Games"});
        const V before = Rows();
        doc.MarkModified();
        // The extension is not fye, so this name means ckDos, and a long name catalog would
        // normally ask about truncation. No answer is queued, since the refusal has to come before
        // that question.
        host.files.push_back(dir / "cat.fyg");
        EXPECT_THROW(file.SaveCatalogAs(), FileError);
        EXPECT_TRUE(host.messages.empty()) << "nothing is asked";
        EXPECT_EQ(settings.FileName, dir / "cat.fye");
        EXPECT_EQ(settings.CatType, ckLong);
        EXPECT_EQ(Rows(), before);
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(ReadBytes(dir / "cat.fyg"), File({"G   Games"}));
        host.Forget();
        doc.MarkUnmodified();
    }
}

TEST_F(CatalogTest, SaveAsTheSameKindLeavesTheOldFilesAlone) {
    Open(dir / "old.fya", {Dos("A", "", "G")}, {"G   Games"});
    doc.InsertRow(Dos("B", "", "G"));
    // FYA in capitals is still the same kind, so nothing is converted and nothing asked.
    host.files.push_back(dir / "new.FYA");
    ASSERT_TRUE(file.SaveCatalogAs());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ReadBytes(dir / "old.fya"), File({Dos("A", "", "G")}));
    EXPECT_EQ(ReadBytes(dir / "new.FYA"), File({Dos("A", "", "G"), Dos("B", "", "G")}));
    EXPECT_EQ(ReadBytes(dir / "new.fyg"), File({"G   Games"}));
    EXPECT_EQ(settings.FileName, dir / "new.FYA");
}

TEST_F(CatalogTest, SaveAsLongToDosAsksAndMergesNamesAgreeingInTheirFirst8Characters) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        layout.SetViewOrder(byGroup);
        // Five rows become two. "annual rEPORT" sorts first of the four alike, as a blank comes
        // before the 1 of 1998, so the row that stays has the group fin and not FIN.
        Open(dir / "long.fye",
             {Long("Annual report 1999", "doc", "fin"), Long("Annual report 1998", "doc", "fin"),
              Long("annual rEPORT", "DOC", "fin"), Long("Annual report 1998", "doc", "FIN"), Long("zz", "txt", "a")});
        doc.MarkModified();
        // TXT means ckDos just as fya does, so both targets convert and ask the same question.
        const std::string target = dir / (byGroup ? "short.TXT" : "short.fya");
        host.files.push_back(target);
        host.answers.push_back(Answer::Ok);
        ASSERT_TRUE(file.SaveCatalogAs());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "OK to truncate filename?") << "the one message without the tag";
        EXPECT_EQ(host.messages[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(settings.CatType, ckDos);
        // All four long names become "ANNUAL R DOC fin" apart from case (the group keeps its
        // case): they merge, and the first in list order stays.
        const V expected = {Dos("ANNUAL R", "DOC", "fin"), Dos("ZZ", "TXT", "a")};
        EXPECT_EQ(ReadBytes(target), File(expected));
        // The file has file-name order in both rounds, but the list goes on in the order shown,
        // where group a puts ZZ ahead of fin.
        if (byGroup)
            EXPECT_EQ(Rows(), (V{DosG("ZZ", "TXT", "a"), DosG("ANNUAL R", "DOC", "fin")}));
        else
            EXPECT_EQ(Rows(), expected);
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(settings.FileName, target);
        host.Forget();
    }
}

TEST_F(CatalogTest, CancelAtTheTruncationQuestionChangesNothing) {
    const V lines = {Long("Annual report 1999", "doc", "fin")};
    Open(dir / "long.fye", lines);
    doc.Select(0);
    doc.MarkModified();
    // Select and MarkModified are forgotten here, so that the zero resets below speak of the
    // cancelled save alone.
    host.Forget();
    host.files.push_back(dir / "short.fya");
    host.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(file.SaveCatalogAs());
    EXPECT_EQ(settings.FileName, dir / "long.fye") << "the previous name is kept";
    EXPECT_EQ(settings.CatType, ckLong);
    EXPECT_EQ(Rows(), lines);
    EXPECT_EQ(doc.Selected(), 0);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(std::filesystem::exists(dir / "short.fya"));
    EXPECT_FALSE(std::filesystem::exists(dir / "short.fyg"));
    EXPECT_EQ(host.rowsResets, 0);

    // Cancel in the dialog, and an empty name, stop before anything.
    host.files.push_back(std::nullopt);
    host.files.push_back(std::string());
    EXPECT_FALSE(file.SaveCatalogAs());
    EXPECT_FALSE(file.SaveCatalogAs());
    // Nothing was forgotten since the truncation question, so one message means that the two saves
    // stopped at the dialog asked nothing.
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(CatalogTest, SaveAsDosToLongConvertsWithoutAQuestion) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group order" : "file-name order");
        layout.SetViewOrder(byGroup);
        Open(dir / "dos.fya", {Dos("README", "TXT", "doc"), Dos("a", "b", "c")});
        const std::string target = dir / "long.FYE";
        // The target exists already in the second round, left by the first, and still no question
        // comes up.
        host.files.push_back(target);
        ASSERT_TRUE(file.SaveCatalogAs());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(settings.CatType, ckLong);
        EXPECT_EQ(ReadBytes(target), File({Long("a", "b", "c"), Long("README", "TXT", "doc")}));
        if (byGroup) {
            EXPECT_EQ(Rows(), (V{LongG("a", "b", "c"), LongG("README", "TXT", "doc")}));
        }
        host.Forget();
        layout.SetCatalogKind(ckDos);
    }
}

// Rows the layout does not describe (short, empty, too long) convert and rotate exactly as the
// row operations say, and the lists equal adding the results one by one.
TEST_F(CatalogTest, BulkConversionAndRotationMatchTheRowOperations) {
    // "x" and "Annual" end within the name, 255 letters overrun both layouts, and 33 letters run
    // past the 29 name columns. The two rows of the other shape show that rows are handled by
    // their columns and not by what they look like.
    const V odd = {"",
                   "x",
                   "Annual",
                   Long("Annual report 1998", "doc", "fin"),
                   std::string(255, 'w'),
                   std::string(33, 'n') + " e",
                   Dos("README", "TXT", "DOC"),
                   "abcdefgh ijk l"};
    for (const CatalogKind kind : {ckDos, ckLong}) {
        for (const bool byGroup : {false, true}) {
            // The rows go in one by one in file-name order, and are rotated in bulk when the view
            // switches to group order.
            layout.SetCatalogKind(kind);
            layout.SetViewOrder(false);
            while (!doc.Rows().Empty()) doc.DeleteRow(0);
            for (const std::string& row : odd) doc.InsertRow(row);
            if (byGroup) doc.SwitchViewOrder(true);
            SortedTextList expectRows(SortedTextList::Duplicates::Keep);
            // Each row is rotated on its own and added singly, twins kept; the switch in bulk has
            // to give the same list.
            for (const std::string& row : odd) expectRows.Add(byGroup ? layout.RowToGroupOrder(row) : row);
            EXPECT_EQ(Rows(), expectRows.ToVector()) << int(kind) << byGroup;

            doc.CopyListToScratch();
            // The scratch list holds rows in file-name order, as a save needs them, and drops
            // those equal apart from case, unlike the list on show.
            SortedTextList expectScratch(SortedTextList::Duplicates::Drop);
            for (std::string_view row : doc.Rows()) expectScratch.Add(byGroup ? layout.RowToNameOrder(row) : row);
            EXPECT_EQ(doc.Scratch().ToVector(), expectScratch.ToVector()) << int(kind) << byGroup;

            const CatalogKind target = kind == ckDos ? ckLong : ckDos;
            doc.ConvertListToScratch(target);
            SortedTextList expectConv(SortedTextList::Duplicates::Drop);
            // Rows are turned to file-name order before the conversion, as ConvertRowKind takes
            // its parts from those columns. The other way round, the group would be read as the
            // start of the name.
            for (std::string_view row : doc.Rows())
                expectConv.Add(ConvertRowKind(byGroup ? layout.RowToNameOrder(row) : std::string(row), target));
            EXPECT_EQ(doc.Scratch().ToVector(), expectConv.ToVector()) << int(kind) << byGroup;
            // Also leaves the scratch list empty, as TearDown demands.
            doc.FillListFromScratch();  // takes the scratch rows back out
        }
    }
}

TEST_F(CatalogTest, FailedWriteLeavesTheOldFilesAndTheModifiedFlag) {
    const std::string path = dir / "cat.fya";
    Open(path, {Dos("OLD", "TXT", "G")}, {"G   Games"});
    doc.InsertRow(Dos("NEW", "TXT", "G"));
    doc.ReplaceGroups({"G   Changed"});
    // Kept from before the first failure, so each of the six rounds is compared with the same old
    // files and a partial write in an early round cannot become the measure for a later one.
    const std::string oldCatalog = ReadBytes(path), oldGroups = ReadBytes(dir / "cat.fyg");
    const std::vector<std::string> oldNames = FolderNames();
    for (const FileFault fault : {FileFault::Create, FileFault::Write, FileFault::Rename}) {
        for (const bool byGroup : {false, true}) {
            SCOPED_TRACE(std::to_string(int(fault)) + (byGroup ? " group order" : " file-name order"));
            // The switch makes calls of its own, so it comes before Forget, and before the fault
            // is set.
            doc.SwitchViewOrder(byGroup);
            host.Forget();
            SetFileFault(fault);
            EXPECT_THROW(file.Save(), FileError);
            SetFileFault(std::nullopt);
            EXPECT_EQ(ReadBytes(path), oldCatalog);
            // Both files are compared: a new group file next to an old catalog would be a save
            // half done.
            EXPECT_EQ(ReadBytes(dir / "cat.fyg"), oldGroups);
            EXPECT_EQ(FolderNames(), oldNames) << "no temporary file left";
            EXPECT_TRUE(doc.Modified());
            EXPECT_EQ(host.waitDepth, 0);
            EXPECT_EQ(host.refreshes, 0) << "the command ends at the failure";
            EXPECT_TRUE(host.messages.empty()) << "reported once, by the error report";
        }
    }

    // Through the save-changes question the failure abandons the New that asked.
    host.answers.push_back(Answer::Yes);
    SetFileFault(FileFault::Write);
    // The exception passes through the question and New, so New does not reach the point where it
    // empties the document. Both rows, OLD and NEW, are still there.
    EXPECT_THROW(file.New(ckLong), FileError);
    SetFileFault(std::nullopt);
    EXPECT_EQ(settings.FileName, path);
    EXPECT_EQ(doc.Rows().Count(), 2u);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CatalogTest, ANameTooLongForTheSettingsIsRefused) {
    const std::string path = dir / "cat.fya";
    Open(path, {Dos("A", "", "G")});
    doc.MarkModified();
    const std::string tooLong = dir / (std::string(240, 'n') + ".fye");
    // How long the path is depends on the test folder, so the premise is checked before the
    // refusal is tested.
    ASSERT_GT(tooLong.size(), CatalogDocument::MaxFileNameLength);

    host.files.push_back(tooLong);
    // Answers the error box. A name too long is reported by a message and a false result, not by
    // an exception.
    host.answers.push_back(Answer::Ok);
    EXPECT_FALSE(file.SaveCatalogAs());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(host.messages[0].text.rfind("FYLO: File name too long", 0), 0u) << host.messages[0].text;
    EXPECT_NE(host.messages[0].text.find("\r" + tooLong), std::string::npos);

    // The document is modified, so Open asks first and takes the No; the Ok queued after it is for
    // the error box that follows the dialog.
    host.answers.push_back(Answer::No);
    host.files.push_back(tooLong);
    host.answers.push_back(Answer::Ok);
    file.Open();

    EXPECT_EQ(settings.FileName, path);
    // The refused name ends in fye, so ckDos shows that it was turned down before the kind was
    // taken from it.
    EXPECT_EQ(settings.CatType, ckDos);
    EXPECT_EQ(Rows(), V{Dos("A", "", "G")});
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.fya"})) << "nothing written";
}

TEST_F(CatalogTest, WriteWithoutAFileNameReportsUnableToSave) {
    host.answers.push_back(Answer::Ok);
    // With no name there is no file to try, so this is a message and false, where a write that
    // fails on disk throws FileError.
    EXPECT_FALSE(doc.WriteCatalog());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "FYLO: Unable to save file\r");
    EXPECT_EQ(host.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::Ok);
}

// ---- View order ---------------------------------------------------------------------------------

TEST_F(CatalogTest, SwitchingTheOrderKeepsTheSelectedEntry) {
    Open(dir / "cat.fya", {Dos("B", "TXT", "A"), Dos("A", "TXT", "Z"), Dos("C", "", "M")});
    // In file-name order the list is A, B, C, so index 1 is B. Its group A sorts before M and Z,
    // which puts the same entry at index 0 after the switch.
    doc.Select(1);  // B TXT A
    ASSERT_EQ(doc.Rows()[1], Dos("B", "TXT", "A"));
    host.Forget();
    doc.SwitchViewOrder(true);
    EXPECT_EQ(Rows(), (V{DosG("B", "TXT", "A"), DosG("C", "", "M"), DosG("A", "TXT", "Z")}));
    EXPECT_EQ(doc.Selected(), 0);
    EXPECT_TRUE(settings.ByGroup);
    EXPECT_EQ(layout.Columns().GroupCol, 1);
    // One reset, then the selection, all while the list is hidden and the cursor waits.
    const V expectedCalls = {"BeginWait",          "HideList", "ApplyOptions", "RowsReset",
                             "SelectionChanged:0", "ShowList", "EndWait"};
    EXPECT_EQ(host.calls, expectedCalls);

    doc.Select(2);
    doc.SwitchViewOrder(true);  // the order already shown
    EXPECT_EQ(Rows(), (V{DosG("B", "TXT", "A"), DosG("C", "", "M"), DosG("A", "TXT", "Z")}));
    EXPECT_EQ(doc.Selected(), 2);

    doc.SwitchViewOrder(false);
    // Entry A was last in group order because of its group Z and is first in file-name order; the
    // selection goes from 2 to 0 with it.
    EXPECT_EQ(doc.Rows()[static_cast<std::size_t>(doc.Selected())], Dos("A", "TXT", "Z"));

    doc.Select(-1);
    doc.SwitchViewOrder(true);
    EXPECT_EQ(doc.Selected(), -1);
    // The order belongs to the view, so changing it does not call for a save.
    EXPECT_FALSE(doc.Modified());
}

TEST_F(CatalogTest, SwitchingKeepsCaseOnlyDuplicatesAndTheModifiedFlag) {
    Open(dir / "cat.fya", {Dos("abc", "", "G"), Dos("ABC", "", "G")});
    ASSERT_EQ(doc.Rows().Count(), 2u);
    doc.Select(1);
    doc.SwitchViewOrder(true);
    EXPECT_EQ(Rows(), (V{DosG("abc", "", "G"), DosG("ABC", "", "G")}));
    EXPECT_EQ(doc.Selected(), 1) << "the same entry, not the one equal apart from case";
    EXPECT_FALSE(doc.Modified());
    doc.MarkModified();
    doc.SwitchViewOrder(false);
    EXPECT_EQ(Rows(), (V{Dos("abc", "", "G"), Dos("ABC", "", "G")}));
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_TRUE(doc.Modified());
}

// ---- Row and group edits used by the editing commands -------------------------------------------

TEST_F(CatalogTest, InsertDeleteSelectAndReplaceGroups) {
    // The result is the index where the row went. With M selected, inserting A moves the selection
    // from 0 to 1, a moves it to 2, and Z goes behind it and leaves it alone.
    EXPECT_EQ(doc.InsertRow(Dos("M", "", "G")), 0);
    doc.Select(0);
    EXPECT_EQ(doc.InsertRow(Dos("A", "", "G")), 0);
    EXPECT_EQ(doc.Selected(), 1) << "the selected row stays selected";
    EXPECT_EQ(doc.InsertRow(Dos("a", "", "G")), 1) << "behind the equal row";
    EXPECT_EQ(doc.Selected(), 2);
    EXPECT_EQ(doc.InsertRow(Dos("Z", "", "G")), 3);
    EXPECT_EQ(doc.Selected(), 2);
    // Row A goes, yet M was selected: a removal clears the selection and does not move it along,
    // as an insertion does.
    doc.DeleteRow(0);
    EXPECT_EQ(doc.Selected(), -1);
    EXPECT_EQ(Rows(), (V{Dos("a", "", "G"), Dos("M", "", "G"), Dos("Z", "", "G")}));
    // There are three rows, so index 7 removes nothing, and the calls below hold a single
    // RowRemoved. Selecting row 9 likewise ends as no selection.
    doc.DeleteRow(7);
    doc.Select(9);
    EXPECT_EQ(doc.Selected(), -1);
    // The selection moved with the inserted rows without a SelectionChanged, so whoever shows the
    // rows has to shift it on RowInserted.
    EXPECT_EQ(host.calls, (V{"RowInserted:0", "SelectionChanged:0", "RowInserted:0", "RowInserted:1", "RowInserted:3",
                             "RowRemoved:0", "SelectionChanged:-1", "SelectionChanged:-1"}));

    doc.ReplaceGroups({"b   Bees", "A   Ants", "B   BEES"});
    EXPECT_EQ(Groups(), (V{"A   Ants", "b   Bees"}));
    EXPECT_TRUE(doc.Modified());
    // One notification for the whole table, however many groups it holds.
    EXPECT_EQ(host.groupsChanged, 1);
}

}  // namespace

namespace {

// Records the row notifications alone, in the order they come.
struct RecordedRowChanges : RowObserver {
    // One list for all kinds of notification, so that the order between them can be checked and
    // not just their number.
    std::vector<std::string> heard;
    void RowsAboutToReset() override { heard.push_back("about to reset"); }
    void RowsReset() override { heard.push_back("reset"); }
    void RowAboutToBeInserted(int i) override { heard.push_back("about to insert " + std::to_string(i)); }
    void RowInserted(int i) override { heard.push_back("inserted " + std::to_string(i)); }
    void RowAboutToBeRemoved(int i) override { heard.push_back("about to remove " + std::to_string(i)); }
    void RowRemoved(int i) override { heard.push_back("removed " + std::to_string(i)); }
    void SelectionChanged(int i) override { heard.push_back("selected " + std::to_string(i)); }
    void GroupsChanged() override { heard.push_back("groups"); }
};

}  // namespace

// The rows can be watched apart from the questions: whoever shows them hears every change in its
// pairs, and the host that answers questions hears none of them.
TEST(CatalogRowObserver, HearsEveryChangeOfTheRowsApartFromTheQuestions) {
    // A copy, so that the document's changes do not reach the defaults. The locals the document is
    // built from are declared before it and so are destroyed after it.
    AppSettings settings = DefaultAppSettings;
    RowLayout layout{settings};
    // Stands in for the user only; the rows are reported to the observer passed beside it.
    QuietDocumentHost questions;
    RecordedRowChanges observer;
    CatalogDocument doc{settings, layout, questions, observer, "FYLO"};
    doc.InsertRow("B       TXT A01");
    doc.InsertRow("A       TXT A01");
    doc.Select(1);
    doc.DeleteRow(0);
    // Each change is announced with its index before it happens and confirmed with the same index
    // after. Both insertions say 0, as A sorts before B. The cleared selection comes after the
    // removal is complete, when the observer may look at the rows again.
    EXPECT_EQ(observer.heard, (V{"about to insert 0", "inserted 0", "about to insert 0", "inserted 0", "selected 1",
                                 "about to remove 0", "removed 0", "selected -1"}));
}
