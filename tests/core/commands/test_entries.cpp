// The entry commands Add, Change and Delete with scripted dialogs: normalisation of the fields,
// the refusals and their messages, the repeated dialog, and what the list and flags show after.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/entries.h"
#include "document_under_test.h"

namespace fylo {
namespace {

using Step = std::function<bool(EntryFields&)>;

// Answers each entry dialog from a script and records what each showing held.
class ScriptedEntryHost : public EntryHost {
public:
    // Each step plays the user for one showing of the dialog: it edits the fields in place and
    // returns true for OK or false for Cancel. A refused input brings the dialog up again and so
    // uses up another step.
    std::deque<Step> steps;
    // One answer for each delete dialog, true to confirm.
    std::deque<bool> deleteAnswers;
    struct Shown {
        CatalogKind kind;
        EntryMode mode;
        EntryFields fields;
    };
    // Copies taken before the step runs, so an entry holds what the command put into the dialog,
    // not what the user then typed. After a refusal the next entry shows which input was kept.
    std::vector<Shown> shown;
    std::vector<DeleteFields> deletes;
    // Runs parallel to deletes: the same index belongs to the same dialog.
    std::vector<CatalogKind> deleteKinds;
    std::vector<std::string> messages;
    int refreshes = 0;

    bool ShowEntryDialog(CatalogKind kind, EntryMode mode, EntryFields& fields) override {
        shown.push_back({kind, mode, fields});
        // A missing step fails the test and answers Cancel, which ends the command. Answering OK
        // could bring a refused input back without end.
        if (steps.empty()) {
            ADD_FAILURE() << "unscripted entry dialog";
            return false;
        }
        // The step is copied out first, because pop_front destroys the element that front refers
        // to.
        Step step = steps.front();
        steps.pop_front();
        return step(fields);
    }
    bool ShowDeleteDialog(CatalogKind kind, const DeleteFields& fields) override {
        deletes.push_back(fields);
        deleteKinds.push_back(kind);
        if (deleteAnswers.empty()) {
            ADD_FAILURE() << "unscripted delete dialog";
            return false;
        }
        const bool ok = deleteAnswers.front();
        deleteAnswers.pop_front();
        return ok;
    }
    Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons buttons) override {
        // Every message of the entry commands in these tests is expected to be an error box with a
        // single OK button; another sort fails the test here, but the command still runs on.
        EXPECT_EQ(kind, MsgKind::Error);
        EXPECT_EQ(buttons, MsgButtons::Ok);
        messages.push_back(text);
        return Answer::Ok;
    }
    // Counted so that tests can tell an accepted command, which refreshes once, from a refused or
    // cancelled one, which does not refresh.
    void RefreshCommandStates() override { ++refreshes; }
};

// The user types into the fields (only those given) and presses OK.
Step Type(std::string name, std::string ext, std::string group) {
    // Captures by value, since the step runs long after the parameters of this function are gone.
    return [=](EntryFields& f) {
        f.name = name;
        f.ext = ext;
        f.group = group;
        // Typed text stands for no item of the list, so the index is reset even if the dialog
        // opened with an item selected.
        f.groupIndex = -1;
        return true;
    };
}
// OK on the fields as they are shown. After a refusal this sends the same refused input once more.
Step Keep() {
    return [](EntryFields&) { return true; };
}
Step Cancel() {
    return [](EntryFields&) { return false; };
}
// The user types a name and an extension and picks a group from the drop-down list.
Step Pick(std::string name, std::string ext, int item) {
    return [=](EntryFields& f) {
        f.name = name;
        f.ext = ext;
        f.groupIndex = item;
        // Text and index are set together, as a choice from the list would do. The access is
        // checked, so a command that failed to fill the list makes the test fail with an
        // exception.
        f.group = f.groupItems.at(static_cast<std::size_t>(item));
        return true;
    };
}

// Joins a document, the scripted dialogs and the commands that work on both. The dialogs are
// declared before the commands because members are constructed in that order and the commands are
// given the dialogs. Tests put rows in with AddRows, script the dialogs, run one command and then
// compare rows, selection, modified flag, messages and refreshes.
class EntryTest : public ::testing::Test, protected testing::DocumentUnderTest<> {
protected:
    ScriptedEntryHost dialogs;
    EntryCommands commands{doc, dialogs};

    // With byGroup the group stands in front of the name, as in "A12 README   TXT"; otherwise it
    // ends the row. Rows must be composed after this call to have the layout of the kind.
    void SetKind(CatalogKind kind, bool byGroup = false) {
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(kind);
    }
    void SetUp() override {
        SetKind(ckDos);
        // A12 is item 0 and B07 item 1 of the drop-down list; the tests rely on these positions
        // and on Q11 and Z99 being absent.
        HoldGroups({"A12 Music", "B07 Books"});
    }
    // Puts rows straight into the document, past the dialogs and their checks, so a test can hold
    // a lower-case group or two equal rows. This neither sets the modified flag nor records an
    // undo step, on which later checks rely.
    void AddRows(const std::vector<std::string>& rows) {
        for (const auto& r : rows) doc.InsertRow(r);
    }
};

// The same text answers a blank name and a blank group.
const std::string kNeed = "FYLO: Need non-empty Name and Group fields";

TEST_F(EntryTest, AddShowsEmptyFieldsWithTheGroupTable) {
    dialogs.steps = {Cancel()};
    EXPECT_FALSE(commands.AddEntry(ckDos));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const EntryFields& f = dialogs.shown[0].fields;
    EXPECT_EQ(dialogs.shown[0].mode, EntryMode::Add);
    EXPECT_EQ(f.name, "");
    EXPECT_EQ(f.ext, "");
    EXPECT_EQ(f.group, "");
    EXPECT_EQ(f.groupIndex, -1);
    EXPECT_EQ(f.groupItems, (std::vector<std::string>{"A12 Music", "B07 Books"}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 0);
}

// One accepted input and the complete row it must give. The fields name, ext and group are what
// the user enters, before any trimming, cutting or change of case.
struct AddCase {
    // Also becomes part of the test's name, so it must stay unique once its blanks and hyphens are
    // replaced.
    const char* what;
    CatalogKind kind;
    bool byGroup;
    const char* name;
    const char* ext;
    const char* group;  // nullptr: pick the first item, "A12 Music"
    const char* row;
};

class AddAccepted : public EntryTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddAccepted, InsertsTheComposedRowSelectedAndMarksModified) {
    const AddCase& c = GetParam();
    SetKind(c.kind, c.byGroup);
    // Two neighbours in the layout of this case, composed after SetKind; with the new row they
    // make the count of 3 below.
    AddRows({layout.ComposeRow("AAA", "", "A12"), layout.ComposeRow("ZZZ", "", "A12")});
    dialogs.steps = {c.group ? Type(c.name, c.ext, c.group) : Pick(c.name, c.ext, 0)};
    EXPECT_TRUE(commands.AddEntry(c.kind));
    EXPECT_TRUE(dialogs.messages.empty());
    const long at = doc.Rows().IndexOf(c.row);
    ASSERT_GE(at, 0) << "not in the list: \"" << c.row << "\"";
    // Compares the text as well, so that the exact spelling is settled whatever rule the lookup
    // matches by.
    EXPECT_EQ(doc.Rows()[static_cast<std::size_t>(at)], c.row);
    EXPECT_EQ(doc.Selected(), at);
    EXPECT_EQ(doc.Rows().Count(), 3u);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 1);
}

// A DOS row is a name of 8, an extension of 3 and the group, with a blank between them: "MAKEFILE"
// without extension is followed by 1 + 3 + 1 = 5 blanks. The long kind gives the name 29 places,
// so the last case keeps the 26 letters and "012".
INSTANTIATE_TEST_SUITE_P(
    Entries, AddAccepted,
    ::testing::Values(AddCase{"plain", ckDos, false, "README", "TXT", "A12", "README   TXT A12"},
                      AddCase{"empty extension", ckDos, false, "MAKEFILE", "", "A12", "MAKEFILE     A12"},
                      AddCase{"unknown group", ckDos, false, "NOTES", "DOC", "Z99", "NOTES    DOC Z99"},
                      AddCase{"group upper-cased", ckDos, false, "NOTES", "DOC", "a12", "NOTES    DOC A12"},
                      AddCase{"picked item", ckDos, false, "NOTES", "DOC", nullptr, "NOTES    DOC A12"},
                      AddCase{"leading blanks", ckDos, false, "  NOTES", " DOC", " b07", "NOTES    DOC B07"},
                      AddCase{"group text cut to its identifier", ckDos, false, "X", "", "c99 whatever",
                              "X            C99"},
                      AddCase{"group order", ckDos, true, "README", "TXT", "A12", "A12 README   TXT"},
                      AddCase{"long kind keeps case", ckLong, false, "Read me.first", "txt", "A12",
                              "Read me.first                 txt A12"},
                      AddCase{"long name cut to 29", ckLong, false, "abcdefghijklmnopqrstuvwxyz0123456789", "", "A12",
                              "abcdefghijklmnopqrstuvwxyz012     A12"}),
    [](const ::testing::TestParamInfo<AddCase>& info) {
        std::string n;
        // Test names may hold just letters, digits and underscores, so "group upper-cased" becomes
        // group_upper_cased. The cast matters because isalnum is undefined for negative char
        // values.
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(EntryTest, BlankNameIsRefusedAndShownAgainWithTheBlanks) {
    dialogs.steps = {Type("   ", "TXT", "A12"), Cancel()};
    EXPECT_FALSE(commands.AddEntry(ckDos));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kNeed});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The check ignores the blanks, yet the dialog opens again with the raw input and not a
    // trimmed form of it.
    EXPECT_EQ(dialogs.shown[1].fields.name, "   ");
    EXPECT_EQ(dialogs.shown[1].fields.ext, "TXT");
    EXPECT_EQ(dialogs.shown[1].fields.group, "A12");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 0);
}

TEST_F(EntryTest, EmptyGroupIsRefusedUntilTheUserFillsItIn) {
    // The second step fills in the group alone; name and extension must have survived the refusal
    // for the row below to come out.
    dialogs.steps = {Type("README", "TXT", " "), [](EntryFields& f) {
                         f.group = "b07";
                         return true;
                     }};
    EXPECT_TRUE(commands.AddEntry(ckDos));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kNeed});
    EXPECT_EQ(Rows(), std::vector<std::string>{"README   TXT B07"});
    EXPECT_EQ(doc.Selected(), 0);
}

// A group the rule does not take is refused with the input kept, unless the catalog holds it;
// a row whose group is named otherwise can still be changed.
TEST_F(EntryTest, AGroupOutsideTheRuleIsRefusedUnlessTheCatalogHoldsIt) {
    HoldGroups({"BAK backup disk 7"});
    // ETC does not fit the rule of a letter and two digits; the row gets in because AddRows does
    // not apply the rule.
    AddRows({"OLD      TXT ETC"});
    // "xyz" and " 1" are refused, one message each; "bak" breaks the rule too but matches the held
    // group BAK.
    dialogs.steps = {Type("README", "TXT", "xyz"), Type("README", "TXT", " 1"), Type("README", "TXT", "bak")};
    EXPECT_TRUE(commands.AddEntry(ckDos));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // A search from position 0 that returns 0 means the message starts with this text; its
    // remainder is left open. The message quotes the group in upper case, while the dialog below
    // still holds "xyz".
    EXPECT_EQ(dialogs.messages[0].rfind("FYLO: \"XYZ\" is no group: a group is a letter and two digits", 0), 0u)
        << dialogs.messages[0];
    EXPECT_EQ(dialogs.shown[1].fields.group, "xyz");
    EXPECT_NE(doc.Rows().IndexOf("README   TXT BAK"), -1);
    doc.Select(static_cast<int>(doc.Rows().IndexOf("OLD      TXT ETC")));
    dialogs.messages.clear();
    // Changes the name alone, so the group goes back as shown and ETC is accepted although it is
    // neither in the table nor within the rule.
    dialogs.steps = {[](EntryFields& f) {
        f.name = "NEWER";
        return true;
    }};
    EXPECT_TRUE(commands.ChangeEntry(ckDos));
    // The streamed part is evaluated only if the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_NE(doc.Rows().IndexOf("NEWER    TXT ETC"), -1);
}

TEST_F(EntryTest, DuplicateOnAddQuotesTheRowWithItsPaddingAndAsksAgain) {
    AddRows({"README   TXT A12"});
    // Keep sends the refused entry again, which gives the same message a second time; Cancel then
    // ends the third showing.
    dialogs.steps = {Type("README", "TXT", "A12"), Keep(), Cancel()};
    EXPECT_FALSE(commands.AddEntry(ckDos));
    const std::string expected = "FYLO: Cannot add:\r\"README   TXT A12\"\rEntry already exists.";
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{expected, expected}));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].fields.name, "README");
    EXPECT_EQ(Rows(), std::vector<std::string>{"README   TXT A12"});
    EXPECT_FALSE(doc.Modified());
}

TEST_F(EntryTest, DuplicatesIgnoreLetterCaseAndTheCutLongName) {
    SetKind(ckLong);
    const std::string base = "abcdefghijklmnopqrstuvwxyz012";  // 29 characters
    // The second row is cut to the 29 characters of base, so "first" is lost here and "second" is
    // lost from the input below; both end as the same row.
    AddRows({layout.ComposeRow("README", "TXT", "A12"), layout.ComposeRow(base + "first", "", "A12")});
    dialogs.steps = {Type("Readme", "txt", "a12"), Type(base + "second", "", "A12"), Cancel()};
    EXPECT_FALSE(commands.AddEntry(ckLong));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The quoted row is the new one: its name and extension as typed, its group in upper case.
    EXPECT_EQ(dialogs.messages[0],
              "FYLO: Cannot add:\r\"Readme                        txt A12\"\rEntry already exists.");
    EXPECT_EQ(dialogs.messages[1], "FYLO: Cannot add:\r\"" + base + "     A12\"\rEntry already exists.");
    EXPECT_EQ(dialogs.shown[0].kind, ckLong);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(EntryTest, ChangeOpensWithTheRowAndItsGroupItemSelected) {
    AddRows({"README   TXT B07", "ZETA         Q11"});
    struct Case {
        int row;
        std::string name, ext, group;
        int groupIndex;
    };
    // B07 is the second item; Q11 is not in the table, so no item and the bare identifier.
    for (const Case& c : {Case{0, "README", "TXT", "B07 Books", 1}, Case{1, "ZETA", "", "Q11", -1}}) {
        // Emptied for each pass, so that the entry at index 0 belongs to this row.
        dialogs.shown.clear();
        doc.Select(c.row);
        dialogs.steps = {Cancel()};
        EXPECT_FALSE(commands.ChangeEntry(ckDos));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const EntryFields& f = dialogs.shown[0].fields;
        EXPECT_EQ(dialogs.shown[0].mode, EntryMode::Change);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.ext, c.ext);
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.groupIndex, c.groupIndex);
        EXPECT_EQ(doc.Selected(), c.row);
    }
    EXPECT_FALSE(doc.Modified());
}

TEST_F(EntryTest, ChangeWithoutEditIsNoChange) {
    AddRows({"README   TXT A12", "ZETA         A12"});
    doc.Select(1);
    // The fields compose exactly the old row, so OK counts as no change: the command returns false
    // and nothing is refreshed.
    dialogs.steps = {Keep()};
    EXPECT_FALSE(commands.ChangeEntry(ckDos));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"README   TXT A12", "ZETA         A12"}));
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 0);
}

TEST_F(EntryTest, ChangeReplacesTheRowAtItsSortedPlace) {
    AddRows({"ALPHA        A12", "MIDDLE       A12", "ZETA         A12"});
    doc.Select(0);
    // With ALPHA gone, OMEGA sorts between MIDDLE and ZETA, so the row moves to index 1 and the
    // selection goes with it.
    dialogs.steps = {Type("OMEGA", "", "b07")};
    EXPECT_TRUE(commands.ChangeEntry(ckDos));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"MIDDLE       A12", "OMEGA        B07", "ZETA         A12"}));
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 1);
}

// The row under change is no duplicate of itself: OK on a row that the dialog upper-cases (a
// lower-case group read from a file) and a change of letter case alone both go through, while a
// second row equal to the new one still refuses it.
TEST_F(EntryTest, ChangeDoesNotCountTheRowUnderChangeAsADuplicate) {
    // Each case starts from its own rows and presses OK on the selected one. In the last case
    // "README   TXT a12" composes to "README   TXT A12", which the second row already is.
    struct Case {
        const char* what;
        CatalogKind kind;
        std::vector<std::string> rows;
        int selected;
        Step step;
        std::vector<std::string> after;  // empty: refused, then cancelled
    };
    const std::string readme = "Readme                        txt A12";
    const std::string upper = "README                        txt A12";
    for (const Case& c : {
             Case{"OK on a lower-case group",
                  ckDos,
                  {"README   TXT a12", "ZETA         A12"},
                  0,
                  Keep(),
                  {"README   TXT A12", "ZETA         A12"}},
             Case{"case of a long name alone",
                  ckLong,
                  {readme, "Zeta                              A12"},
                  0,
                  Type("README", "txt", "A12"),
                  {upper, "Zeta                              A12"}},
             Case{"another row equal to the new one", ckDos, {"README   TXT a12", "README   TXT A12"}, 0, Keep(), {}},
         }) {
        SCOPED_TRACE(c.what);
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        // Set once the list is empty, since rows of the two kinds differ in layout.
        SetKind(c.kind);
        AddRows(c.rows);
        // An accepted change in an earlier pass leaves the flag set, which would spoil the check
        // of a refused case.
        doc.MarkUnmodified();
        dialogs.messages.clear();
        doc.Select(c.selected);
        // Cancel is there for the refused case, where the dialog comes up again; an accepted case
        // leaves it unused, and it is cleared at the end of the pass.
        dialogs.steps = {c.step, Cancel()};
        const bool changed = commands.ChangeEntry(c.kind);
        EXPECT_EQ(changed, !c.after.empty());
        if (c.after.empty()) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].rfind("FYLO: Cannot change to:", 0), 0u);
            EXPECT_EQ(Rows(), c.rows);
            EXPECT_FALSE(doc.Modified());
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(Rows(), c.after);
            EXPECT_TRUE(doc.Modified());
        }
        dialogs.steps.clear();
    }
}

TEST_F(EntryTest, ChangeIntoAnotherRowIsRefused) {
    AddRows({"README   TXT A12", "ZETA         A12"});
    doc.Select(1);
    // Matches the README row apart from letter case, and that is enough to refuse it. The message
    // shows that a DOS entry typed in lower case keeps its letters here.
    dialogs.steps = {Type("readme", "txt", "A12"), Cancel()};
    EXPECT_FALSE(commands.ChangeEntry(ckDos));
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"FYLO: Cannot change to:\r\"readme   txt A12\"\rEntry already exists."});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"README   TXT A12", "ZETA         A12"}));
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(EntryTest, ChangeBackToTheOldRowAfterARefusalIsAcceptedWithoutChecks) {
    AddRows({"README   TXT A12", "ZETA         A12"});
    doc.Select(1);
    // The first input is refused for its blank name. The second composes the old row again, so the
    // command ends without a change and without another message.
    dialogs.steps = {Type("", "", "A12"), Type("ZETA", "", "A12")};
    EXPECT_FALSE(commands.ChangeEntry(ckDos));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kNeed});
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(EntryTest, DeleteConfirmsWithTheRowAndLeavesNoSelection) {
    AddRows({"README   TXT A12", "ZETA         Q11"});
    doc.Select(1);
    // A declined delete must leave the row, the selection and the flag alone, and adds no refresh
    // to the count checked further down.
    dialogs.deleteAnswers = {false};
    EXPECT_FALSE(commands.DeleteEntry(ckDos));
    ASSERT_EQ(dialogs.deletes.size(), 1u);
    EXPECT_EQ(dialogs.deletes[0].name, "ZETA");
    EXPECT_EQ(dialogs.deletes[0].ext, "");
    EXPECT_EQ(dialogs.deletes[0].group, "Q11");
    EXPECT_EQ(doc.Selected(), 1);
    EXPECT_FALSE(doc.Modified());

    doc.Select(0);
    dialogs.deleteAnswers = {true};
    EXPECT_TRUE(commands.DeleteEntry(ckDos));
    EXPECT_EQ(dialogs.deletes[1].name, "README");
    EXPECT_EQ(dialogs.deletes[1].ext, "TXT");
    // A group in the table is shown with its title, while Q11 above, which is not in it, appears
    // as the bare identifier.
    EXPECT_EQ(dialogs.deletes[1].group, "A12 Music");
    EXPECT_EQ(Rows(), std::vector<std::string>{"ZETA         Q11"});
    EXPECT_EQ(doc.Selected(), -1);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(dialogs.refreshes, 1);

    // With nothing selected, Change and Delete show nothing.
    EXPECT_FALSE(commands.ChangeEntry(ckDos));
    EXPECT_FALSE(commands.DeleteEntry(ckDos));
    EXPECT_EQ(dialogs.shown.size(), 0u);
    EXPECT_EQ(dialogs.deletes.size(), 2u);
}

// Each accepted command is one undo step named after the entry; a cancelled one records nothing.
TEST_F(EntryTest, EachAcceptedCommandIsOneNamedUndoStep) {
    AddRows({"README   TXT A12", "ZETA         Q11"});
    dialogs.steps = {Cancel()};
    commands.AddEntry(ckDos);
    // Also shows that the rows put in by AddRows recorded no step, so the count of 3 below comes
    // from the commands alone.
    EXPECT_FALSE(doc.History().CanUndo());

    dialogs.steps = {Type("new", "bat", "b07")};
    ASSERT_TRUE(commands.AddEntry(ckDos));
    EXPECT_EQ(doc.History().NextUndo().label, "add new bat B07");
    // The add left the selection on its new row, so the row to change has to be selected again, by
    // its text because the insertion shifted the indexes.
    doc.Select(static_cast<int>(doc.ExactIndexOf("README   TXT A12")));
    dialogs.steps = {Type("READ2", "TXT", "A12")};
    ASSERT_TRUE(commands.ChangeEntry(ckDos));
    // The label names the entry as it was before the change, with the padding between its parts
    // reduced to single blanks.
    EXPECT_EQ(doc.History().NextUndo().label, "change README TXT A12");
    dialogs.deleteAnswers = {true};
    // Needs no Select: the change left the selection on the READ2 row, which is the one deleted.
    ASSERT_TRUE(commands.DeleteEntry(ckDos));
    EXPECT_EQ(doc.History().NextUndo().label, "delete READ2 TXT A12");
    EXPECT_EQ(doc.History().StepCount(), 3u);

    // The first undo brings READ2 back and the second turns it into README again. The add is the
    // oldest of the three steps and stays in effect.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"new      bat B07", "README   TXT A12", "ZETA         Q11"}));
    EXPECT_EQ(doc.Rows().Get(static_cast<std::size_t>(doc.Selected())), "README   TXT A12")
        << "the selection of before the change";
}

TEST_F(EntryTest, MenuCommandsFollowTheCatalogKind) {
    AddRows({"README   TXT A12"});
    doc.Select(0);
    // Just the setting is changed while the row keeps its DOS layout, so the kind seen in the
    // dialogs shows that the menu commands take it from there.
    settings.CatType = ckLong;
    dialogs.steps = {Cancel(), Cancel()};
    dialogs.deleteAnswers = {false};
    commands.Add();
    commands.Change();
    commands.Delete();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, ckLong);
    EXPECT_EQ(dialogs.shown[1].kind, ckLong);
    EXPECT_EQ(dialogs.deleteKinds, std::vector<CatalogKind>{ckLong});

    settings.CatType = 7;  // no kind: nothing happens
    commands.Add();
    commands.Change();
    commands.Delete();
    // Both counts stand as they were before the invalid kind, so none of the three commands opened
    // a dialog.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.deletes.size(), 1u);
}

}  // namespace
}  // namespace fylo
