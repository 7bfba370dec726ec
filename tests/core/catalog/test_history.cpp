// The undo history of the catalog document: each kind of step undone and redone, order switches
// and conversions between steps, the modified mark against the saved point, big steps, and the
// history forgotten by New and Open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/history.h"
#include "core/commands/filecommands.h"
#include "core/commands/groups.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

using V = std::vector<std::string>;

// A name-order row of 8 + 1 + 3 + 1 + 3 = 16 columns: name from column 1, extension from 10, group
// from 14. Tests look rows up by their exact text, so the padding has to match what the document
// holds.
std::string Dos(const std::string& n, const std::string& e, const std::string& g) {
    return PadRight(n, ' ', 8) + " " + PadRight(e, ' ', 3) + " " + PadRight(g, ' ', 3);
}
// The same 16 columns in group order: group from column 1, name from 5, extension from 14. Rows
// take this form once SwitchViewOrder(true) has run.
std::string DosG(const std::string& n, const std::string& e, const std::string& g) {
    return PadRight(g, ' ', 3) + " " + PadRight(n, ' ', 8) + " " + PadRight(e, ' ', 3);
}
// A ckLong row in name order: 29 + 1 + 3 + 1 + 3 = 37 columns, the form a Dos row takes after the
// conversion.
std::string Long(const std::string& n, const std::string& e, const std::string& g) {
    return PadRight(n, ' ', 29) + " " + PadRight(e, ' ', 3) + " " + PadRight(g, ' ', 3);
}
// Each line ends in CR LF, the last one too, and an empty list gives an empty file.
std::string File(const V& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The fixture starts each test from a catalog loaded from disk, so the history is empty and the
// document unmodified before the first step.
class HistoryTest : public ::testing::Test, protected DocumentUnderTest<> {
protected:
    void SetUp() override {
        Open({Dos("README", "TXT", "A12"), Dos("ZED", "", "B01"), Dos("ALPHA", "DOC", "B01")},
             {"A12 Disk twelve", "B01 Box one"});
    }
    // Checks the host after each test. Tests that leave host activity behind on purpose call
    // host.Forget() as their last line.
    void TearDown() override { host.ExpectSettled(); }

    // Both files must be written and the path queued in host.files before file.Open() runs,
    // because Open takes its file name from the host. Each call writes the same cat.fya again. The
    // closing Forget() keeps the loading itself out of what a test later counts on the host.
    void Open(const V& rows, const V& groups) {
        const std::string path = dir / "cat.fya";
        WriteBytes(path, File(rows));
        WriteBytes(GroupFileName(path), File(groups));
        host.files.push_back(path);
        file.Open();
        host.Forget();
    }
    // A negative selection means no row. It is tested before the cast, which would turn -1 into a
    // huge index.
    std::string SelectedRow() const {
        return doc.Selected() < 0 ? std::string() : doc.Rows().Get(static_cast<std::size_t>(doc.Selected()));
    }
    // One step of the kind a command makes: the scope around document changes.
    void Step(const std::string& label, const std::function<void()>& change) {
        // The scope has to outlive both the change and MarkModified(). It closes when Step
        // returns, so the finished step is in the history by the time a test asks for it.
        EditScope step(doc, label);
        change();
        doc.MarkModified();
    }
    // The text must match a row in the order and kind now in force; ExactIndexOf gives -1 for a
    // row that isn't there.
    void DeleteRowText(const std::string& row) { doc.DeleteRow(static_cast<int>(doc.ExactIndexOf(row))); }

    TempDir dir;
};

struct StepCase {
    const char* name;
    std::function<void(CatalogDocument&)> change;
};

TEST_F(HistoryTest, EachKindOfStepIsUndoneAndRedone) {
    const std::vector<StepCase> cases = {
        {"add", [](CatalogDocument& d) { d.Select(d.InsertRow(Dos("NEW", "BAT", "A12"))); }},
        {"delete", [](CatalogDocument& d) { d.DeleteRow(static_cast<int>(d.ExactIndexOf(Dos("ZED", "", "B01")))); }},
        {"change",
         [](CatalogDocument& d) {
             // Delete and insert share one scope, so they make one step, and a single Undo() must
             // bring back ZED in capitals at once.
             d.DeleteRow(static_cast<int>(d.ExactIndexOf(Dos("ZED", "", "B01"))));
             d.Select(d.InsertRow(Dos("zed", "", "B01")));  // a change of letter case alone
         }},
        {"groups",
         [](CatalogDocument& d) {
             d.ReplaceGroups({"A12 Disk 12", "C03 New box"});
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ZED is selected before each case, so undo has a known selection to restore, even in the
        // case that deletes the selected row.
        doc.Select(static_cast<int>(doc.ExactIndexOf(Dos("ZED", "", "B01"))));
        const V rowsBefore = Rows();
        const V groupsBefore = doc.Groups().ToVector();
        const std::string selectedBefore = SelectedRow();
        Step(c.name, [&] { c.change(doc); });
        const V rowsAfter = Rows();
        const V groupsAfter = doc.Groups().ToVector();
        const std::string selectedAfter = SelectedRow();
        ASSERT_TRUE(doc.History().CanUndo());
        EXPECT_EQ(doc.History().NextUndo().label, c.name);

        // Every case starts from the loaded state, because the one before it ended with an undo.
        // That is why a single undo is enough to clear the modified mark here.
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(Rows(), rowsBefore);
        EXPECT_EQ(doc.Groups().ToVector(), groupsBefore);
        EXPECT_EQ(SelectedRow(), selectedBefore);
        EXPECT_FALSE(doc.Modified()) << "back at the loaded state";

        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Rows(), rowsAfter);
        EXPECT_EQ(doc.Groups().ToVector(), groupsAfter);
        EXPECT_EQ(SelectedRow(), selectedAfter);
        EXPECT_TRUE(doc.Modified());
        EXPECT_FALSE(doc.Redo()) << "nothing more to redo";

        ASSERT_TRUE(doc.Undo());  // leave the catalog as loaded for the next case
    }
    host.Forget();
}

TEST_F(HistoryTest, StepsSurviveOrderSwitches) {
    // Recorded in name order as "README   TXT A12" but undone in group order, where the same row
    // must read "A12 README   TXT".
    Step("delete", [&] { DeleteRowText(Dos("README", "TXT", "A12")); });
    doc.SwitchViewOrder(true);
    ASSERT_TRUE(doc.Undo());
    EXPECT_GE(doc.ExactIndexOf(DosG("README", "TXT", "A12")), 0) << "the row comes back in group order";
    Step("add", [&] { doc.Select(doc.InsertRow(DosG("GRP", "TXT", "A12"))); });
    doc.SwitchViewOrder(false);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.ExactIndexOf(Dos("GRP", "TXT", "A12")), -1);
    ASSERT_TRUE(doc.Redo());
    EXPECT_GE(doc.ExactIndexOf(Dos("GRP", "TXT", "A12")), 0) << "the row added in group order, redone in name order";
    // The three loaded rows, README among them again, plus GRP.
    EXPECT_EQ(Rows().size(), 4u);
    host.Forget();
}

TEST_F(HistoryTest, ModifiedMarkFollowsTheSavedPoint) {
    Step("delete", [&] { DeleteRowText(Dos("ZED", "", "B01")); });
    ASSERT_TRUE(doc.WriteCatalog());
    EXPECT_FALSE(doc.Modified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified()) << "the saved catalog had no ZED";
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.Modified()) << "back at the saved state";
    // Steps back to before the delete, while the saved state lies after it. The next step then
    // takes the place of the delete that could have been redone.
    ASSERT_TRUE(doc.Undo());
    // A new step after an undo drops the saved state for good.
    Step("add", [&] { doc.InsertRow(Dos("OTHER", "", "A12")); });
    EXPECT_FALSE(doc.History().CanRedo());
    // This undo restores the loaded rows, yet the mark stays on: the file on disk lacks ZED, and
    // no undo or redo leads to that state any more.
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified());
    host.Forget();
}

// The step holds a 16-column row, and by the time it is undone the catalog has 37-column rows.
// Undo must therefore convert the recorded row before putting it back.
TEST_F(HistoryTest, AStepRecordedBeforeAConversionAppliesToTheConvertedRows) {
    Step("delete", [&] { DeleteRowText(Dos("README", "TXT", "A12")); });
    host.files.push_back(dir / "long.fye");
    ASSERT_TRUE(file.SaveCatalogAs());
    ASSERT_EQ(settings.CatType, ckLong);
    ASSERT_TRUE(doc.Undo());
    EXPECT_GE(doc.ExactIndexOf(Long("README", "TXT", "A12")), 0);
    EXPECT_EQ(Rows().size(), 3u);
    host.Forget();
}

TEST_F(HistoryTest, ABigStepIsUndoneInOneRebuildWithoutACopyOfTheCatalog) {
    V added;
    for (int i = 0; i < 5000; ++i) added.push_back(Dos("F" + std::to_string(i), "MP3", "C03"));
    Step("add folder", [&] {
        for (const std::string& r : added) doc.InsertRow(r);
    });
    EXPECT_EQ(doc.History().NextUndo().added.Count(), added.size());
    EXPECT_TRUE(doc.History().NextUndo().removed.Empty());
    // Clears the host's counters after the 5000 inserts, so that rowsResets below counts the undo
    // alone.
    host.Forget();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(host.rowsResets, 1) << "one rebuild, not one remove per row";
    EXPECT_EQ(Rows().size(), 3u);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Rows().size(), 5003u);
    // A one-row step in a big catalog records one row.
    Step("delete", [&] { DeleteRowText(Dos("F42", "MP3", "C03")); });
    EXPECT_EQ(doc.History().NextUndo().removed.Count(), 1u);
    EXPECT_TRUE(doc.History().NextUndo().added.Empty());
    host.Forget();
}

TEST_F(HistoryTest, NewAndOpenForgetTheHistory) {
    Step("delete", [&] { DeleteRowText(Dos("ZED", "", "B01")); });
    // Queued before New() asks, since the step above left the document modified. Open() further
    // down needs an answer of its own for the same reason.
    host.answers.push_back(Answer::No);  // Save changes?
    file.New(ckDos);
    EXPECT_FALSE(doc.History().CanUndo());
    Step("add", [&] { doc.InsertRow(Dos("A", "", "A12")); });
    host.answers.push_back(Answer::No);
    Open({Dos("B", "", "A12")}, {});
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_FALSE(doc.Undo());
    host.Forget();
}

TEST_F(HistoryTest, ChangesOutsideAScopeOrWithoutEffectRecordNothing) {
    { EditScope nothing(doc, "nothing"); }
    EXPECT_FALSE(doc.History().CanUndo());
    {
        // Inner closes first and outer last, yet there is one step with the outer label: a command
        // built from smaller commands is undone as a whole.
        EditScope outer(doc, "outer");
        EditScope inner(doc, "inner");  // records into the outer step
        doc.InsertRow(Dos("X", "", "A12"));
    }
    ASSERT_TRUE(doc.History().CanUndo());
    EXPECT_EQ(doc.History().NextUndo().label, "outer");
    EXPECT_EQ(doc.History().StepCount(), 1u);
    host.Forget();
}

TEST(HistoryLabels, NameExtensionAndGroupWithoutPadding) {
    EXPECT_EQ(EntryStepLabel("delete", "README  ", "TXT", "A12"), "delete README TXT A12");
    // A blank extension is left out together with its separator, so no double blank stands between
    // name and group.
    EXPECT_EQ(EntryStepLabel("add", "MAKEFILE", "   ", "B1 "), "add MAKEFILE B1");
}

// MaxSteps + 5 steps are labelled from 0, so steps 0 to 4 fall out and the newest is MaxSteps + 4.
// Stepping all the way back ends just before step 5, not at the saved point before step 0.
TEST(HistoryLimits, TheOldestStepsAreForgottenAndTheSavedPointWithThem) {
    EditHistory h;
    for (std::size_t i = 0; i < EditHistory::MaxSteps + 5; ++i) {
        EditStep s;
        s.label = std::to_string(i);
        s.added.Add("row");
        h.Record(std::move(s));
    }
    EXPECT_EQ(h.StepCount(), EditHistory::MaxSteps);
    EXPECT_EQ(h.NextUndo().label, std::to_string(EditHistory::MaxSteps + 4));
    while (h.CanUndo()) h.StepBack();
    EXPECT_FALSE(h.AtSavedPoint()) << "the loaded state is no longer reachable";
}

}  // namespace
