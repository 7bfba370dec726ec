// Find file, Find group and Find again: the match rules of both kinds and orders, the search
// state, the messages, and the binary search agreeing with the plain scan on awkward rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SearchCatalog.h"
#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/commands/search.h"
#include "core/rows/text.h"

using namespace fylo;

namespace {

// One scripted answer of a find dialog: nothing means Cancel.
struct DialogAnswer {
    std::string text;
    // The find group dialog has no such box, so for a group search this value is read into a
    // throwaway and has no effect.
    bool ignoreCase = true;
};

// Plays the user for the commands. A dialog call first records what it was shown, then takes one
// answer from the front of the queue, so answers must be queued in the order the dialogs will
// open.
class ScriptedSearchHost : public SearchHost {
public:
    std::deque<std::optional<DialogAnswer>> answers;

    // What the dialogs were shown with, and what else happened.
    struct FileDialogSeen {
        CatalogKind kind;
        std::string text;
        bool ignoreCase;
    };
    struct GroupDialogSeen {
        std::vector<std::string> items;
        int selectedIndex;
        std::string text;
    };
    std::vector<FileDialogSeen> fileDialogs;
    std::vector<GroupDialogSeen> groupDialogs;
    std::vector<std::string> messages;
    std::vector<MsgKind> messageKinds;
    std::vector<MsgButtons> messageButtons;
    int refreshes = 0;

    bool RunFindFileDialog(CatalogKind kind, std::string& text, bool& ignoreCase) override {
        // Recorded before Reply overwrites text and ignoreCase, so the entry holds what the
        // command passed in and not what the user answered.
        fileDialogs.push_back({kind, text, ignoreCase});
        return Reply(text, ignoreCase);
    }
    bool RunFindGroupDialog(const std::vector<std::string>& items, int selectedIndex, std::string& text) override {
        groupDialogs.push_back({items, selectedIndex, text});
        // Reply needs somewhere to put the check box, which this dialog does not have.
        bool unused = false;
        return Reply(text, unused);
    }
    Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons buttons) override {
        // The three vectors grow together, so the same index describes the same box as long as a
        // test clears none of them. Several tests clear messages alone and after that look at
        // messages only.
        messages.push_back(text);
        messageKinds.push_back(kind);
        messageButtons.push_back(buttons);
        return Answer::Ok;
    }
    void RefreshCommandStates() override { ++refreshes; }

private:
    // Returns true for OK. On Cancel both arguments keep the values the command passed in, which
    // lets the tests see that the command itself stores nothing. A dialog with no answer queued
    // fails the test and then acts like Cancel, so a test that expects no dialog can simply queue
    // nothing.
    bool Reply(std::string& text, bool& ignoreCase) {
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted find dialog";
            return false;
        }
        const std::optional<DialogAnswer> a = answers.front();
        // Popped before the Cancel check, because a Cancel uses up its place in the queue too.
        answers.pop_front();
        if (!a) return false;
        text = a->text;
        ignoreCase = a->ignoreCase;
        return true;
    }
};

using Entry = SearchEntry;

struct SearchFixture : ::testing::Test, SearchCatalog<ScriptedSearchHost> {
    void Groups(const std::vector<std::string>& rows) {
        for (const std::string& r : rows) doc.AddGroup(r);
    }
    // Hides the base class method of the same name and fixes its argument, the text the tests
    // expect when no row is selected.
    std::string SelectedName() const { return SearchCatalog::SelectedName("(none)"); }
    // Queues an OK with this text. It has to be called before the command, since the dialog is
    // answered while the command runs.
    void Answer(const std::string& text, bool ignoreCase = true) {
        host.answers.push_back(DialogAnswer{text, ignoreCase});
    }
    void Cancel() { host.answers.push_back(std::nullopt); }
};

// The gaps matter as much as the names: nothing begins with N, yet ZULU sorts after it, and
// nothing sorts at or after ZZ because U comes before Z.
const std::vector<Entry> Fruits = {
    {"ALPHA", "TXT", "G01"}, {"BETA", "TXT", "G01"}, {"MANGO", "TXT", "G01"}, {"ZULU", "TXT", "G01"}};
// Two names whose order depends on the comparison. Ignoring case apple comes before Banana, while
// by bytes B (66) comes before a (97).
const std::vector<Entry> MixedCase = {{"apple", "txt", "G01"}, {"Banana", "txt", "G01"}};

}  // namespace

TEST_F(SearchFixture, FindFileRulesByKindOrderAndIgnoreCase) {
    struct Case {
        const char* what;
        CatalogKind kind;
        bool byGroup;
        const std::vector<Entry>* rows;
        const char* text;
        bool ignoreCase;
        const char* found;  // nullptr: the message
    };
    // Name order accepts the first name at or after the text, group order only a name that begins
    // with it. So N gives ZULU in one and the message in the other. MANGOTREES passes over MANGO,
    // since a name that is merely the beginning of the text sorts before it. For B by bytes, apple
    // wins over Banana because both are at or after B and apple is the earlier row.
    const Case cases[] = {
        {"the first name at or after", ckDos, false, &Fruits, "M", true, "MANGO"},
        {"the nearest following name", ckDos, false, &Fruits, "N", true, "ZULU"},
        {"nothing sorts after", ckDos, false, &Fruits, "ZZ", true, nullptr},
        {"DOS names ignore case", ckDos, false, &Fruits, "m", true, "MANGO"},
        {"DOS names ignore case whatever the box said", ckDos, false, &Fruits, "m", false, "MANGO"},
        {"group order needs the beginning", ckDos, true, &Fruits, "M", true, "MANGO"},
        {"group order: no name begins with N", ckDos, true, &Fruits, "N", true, nullptr},
        {"group order, DOS: case ignored", ckDos, true, &Fruits, "ma", false, "MANGO"},
        {"a leading blank sorts first", ckDos, false, &Fruits, " Q", true, "ALPHA"},
        {"a leading blank begins no name", ckDos, true, &Fruits, " A", true, nullptr},
        {"long, ignore case", ckLong, false, &MixedCase, "B", true, "Banana"},
        {"long, byte order: a (97) after B (66)", ckLong, false, &MixedCase, "B", false, "apple"},
        {"long, byte order: nothing at or after b", ckLong, false, &MixedCase, "b", false, nullptr},
        {"long, group order, case counts", ckLong, true, &MixedCase, "b", false, nullptr},
        {"long, group order, case counts, found", ckLong, true, &MixedCase, "Ban", false, "Banana"},
        {"long, group order, case ignored", ckLong, true, &MixedCase, "b", true, "Banana"},
        {"a text longer than the name", ckDos, false, &Fruits, "MANGOTREES", true, "ZULU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading anew also leaves no row selected, which is why a case that finds nothing can
        // expect (none).
        Load(c.kind, c.byGroup, *c.rows);
        // The host lives through the whole table, so a message from an earlier case would
        // otherwise be counted in this one.
        host.messages.clear();
        Answer(c.text, c.ignoreCase);
        commands.FindFileName();
        // The dialogs seen pile up over the cases, so the last one belongs to this case.
        ASSERT_EQ(host.fileDialogs.back().kind, c.kind);
        if (c.found) {
            EXPECT_EQ(SelectedName(), c.found);
            EXPECT_TRUE(host.messages.empty());
        } else {
            EXPECT_EQ(SelectedName(), "(none)");
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0], std::string("FYLO: No files matching\r\"") + c.text + "\"");
        }
        // The search is remembered whether or not it found a row, so Find again has a kind and a
        // text to work with even after the message.
        EXPECT_EQ(state.kind, skFile);
        EXPECT_EQ(state.fileText, c.text);
    }
}

TEST_F(SearchFixture, TheMessageIsAnInformationBoxWithOkAndTheSelectionStays) {
    Load(ckDos, false, Fruits);
    doc.Select(1);
    Answer("ZZ");
    commands.FindFileName();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messageKinds[0], MsgKind::Information);
    EXPECT_EQ(host.messageButtons[0], MsgButtons::Ok);
    EXPECT_EQ(doc.Selected(), 1);
    // The command states are refreshed once after the dialog, also when the search found nothing.
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(SearchFixture, TheFileTextKeepsLeadingBlanksAndLosesTrailingOnes) {
    Load(ckDos, false, Fruits);
    Answer("  BE \t ");
    commands.FindFileName();
    // The blank, tab and blank at the end go, the two blanks in front stay. A blank sorts before
    // the letters, so the first row is already at or after the text, and ALPHA is selected instead
    // of BETA.
    EXPECT_EQ(state.fileText, "  BE");
    EXPECT_EQ(SelectedName(), "ALPHA");
}

TEST_F(SearchFixture, BlanksOnlyGiveAnEmptyTextAndNoSearch) {
    Load(ckDos, false, Fruits);
    doc.Select(2);
    Answer("      ");
    commands.FindFileName();
    // OK with nothing but blanks still replaces the last search: the kind is set and the text
    // emptied, which in turn makes Find again unavailable.
    EXPECT_EQ(state.kind, skFile);
    EXPECT_EQ(state.fileText, "");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(doc.Selected(), 2);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(CanFindAgain(state, doc.Rows()));
    commands.FindAgain();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.refreshes, 1) << "Find again with no text returns at once";
}

TEST_F(SearchFixture, CancelLeavesTheStateAsItWas) {
    Load(ckLong, false, MixedCase);
    state.fileText = "Ban";
    state.kind = skFile;
    state.ignoreCase = true;
    host.answers.push_back(std::nullopt);
    commands.FindFileName();
    EXPECT_EQ(state.fileText, "Ban");
    EXPECT_TRUE(state.ignoreCase);
    EXPECT_EQ(state.kind, skFile);
    // A cancelled dialog still costs one refresh. The empty list further down differs: there the
    // command returns before the dialog and the count stays at 0.
    EXPECT_EQ(host.refreshes, 1);

    state.groupText = "X";
    Groups({"B01 Books"});
    Cancel();
    commands.FindGroup();
    EXPECT_EQ(state.groupText, "X");
    // The kind changes with OK, not with the opening of the dialog, so Find again would still
    // repeat the file search.
    EXPECT_EQ(state.kind, skFile);
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_EQ(doc.Selected(), -1);
}

TEST_F(SearchFixture, OkInTheLongDialogStoresTheCheckBoxEvenWithAnEmptyText) {
    Load(ckLong, false, MixedCase);
    // The empty text prevents a search, but the box is stored before that matters. The first
    // dialog sees true and is answered false, the second sees that false and is answered true.
    Answer("", false);
    commands.FindFileName();
    EXPECT_FALSE(state.ignoreCase);
    EXPECT_EQ(host.fileDialogs[0].ignoreCase, true) << "the box starts from the last choice";
    Answer("x", true);
    commands.FindFileName();
    EXPECT_EQ(host.fileDialogs[1].ignoreCase, false);
    EXPECT_TRUE(state.ignoreCase);
}

// Find again is tried with both kinds, each with a text of its own, so that the empty list is the
// one thing left to stop it.
TEST_F(SearchFixture, AnEmptyListShowsNoDialogAndChangesNothing) {
    Load(ckDos, false, {});
    state.kind = skFile;
    state.fileText = "M";
    state.groupText = "B";
    EXPECT_FALSE(CanFindAgain(state, doc.Rows()));
    commands.FindFileName();
    commands.FindGroup();
    commands.FindAgain();
    state.kind = skGroup;
    commands.FindAgain();
    EXPECT_TRUE(host.fileDialogs.empty());
    EXPECT_TRUE(host.groupDialogs.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(state.fileText, "M");
    EXPECT_EQ(state.groupText, "B");
}

TEST_F(SearchFixture, AnUnknownCatalogKindShowsNoFindFileDialog) {
    Load(ckDos, false, Fruits);
    // A value that is neither of the two kinds. No answer is queued, so a dialog that opened here
    // would fail twice, in the host and in the check below.
    layout.SetCatalogKind(7);
    commands.FindFileName();
    EXPECT_TRUE(host.fileDialogs.empty());
}

TEST_F(SearchFixture, TheDialogShowsAsMuchOfTheLastTextAsANameHolds) {
    // Longer than a name in either kind of catalog, so the cut can be seen in both: 29 characters
    // for long names, which is the alphabet and 123, and 8 for DOS names.
    const std::string text35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
    ASSERT_EQ(text35.size(), 35u);
    Load(ckLong, false, MixedCase);
    Answer(text35);
    commands.FindFileName();
    EXPECT_EQ(state.fileText, text35) << "not cut to the name width";
    EXPECT_EQ(host.fileDialogs[0].kind, ckLong);

    // Cancel keeps the full 35 characters in the state. With OK the shortened text would replace
    // them, and the DOS dialog below would no longer start from the whole text.
    Cancel();
    commands.FindFileName();
    EXPECT_EQ(host.fileDialogs[1].text, text35.substr(0, 29));

    Load(ckDos, false, Fruits);
    Cancel();
    commands.FindFileName();
    EXPECT_EQ(host.fileDialogs[2].kind, ckDos);
    EXPECT_EQ(host.fileDialogs[2].text, "ABCDEFGH");
}

// The text is cut for the comparison and not in the state. All 35 characters could begin no DOS
// name, but the first eight are exactly ABCDEFGH. ABCDEFGX differs in the eighth character, so the
// second step ends in the message, which quotes the shortened text.
TEST_F(SearchFixture, FindAgainInADosCatalogUsesTheFirstEightCharacters) {
    const std::string text35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
    Load(ckLong, false, MixedCase);
    Answer(text35);
    commands.FindFileName();
    host.messages.clear();

    Load(ckDos, false, {{"ABCDEFGH", "", "G01"}, {"ABCDEFGX", "", "G01"}, {"ZULU", "", "G01"}});
    EXPECT_TRUE(CanFindAgain(state, doc.Rows()));
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "ABCDEFGH");
    commands.FindAgain();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "FYLO: No files matching\r\"ABCDEFGH\"\rafter current row");
    EXPECT_EQ(state.fileText, text35) << "Find again changes no state";
}

// The first search takes a name at or after the text, the repeated one needs a name that begins
// with it. From M the steps go to rows 0, 1 and 2 and stop there, although ZULU sorts after M.
TEST_F(SearchFixture, FindAgainStartsAfterTheSelectedRow) {
    Load(ckDos, false, {{"MANGO", "A", "G01"}, {"MANGO", "B", "G01"}, {"MELON", "", "G01"}, {"ZULU", "", "G01"}});
    Answer("M");
    commands.FindFileName();
    EXPECT_EQ(doc.Selected(), 0);
    commands.FindAgain();
    EXPECT_EQ(doc.Selected(), 1);
    commands.FindAgain();
    EXPECT_EQ(doc.Selected(), 2);
    EXPECT_TRUE(host.messages.empty());
    commands.FindAgain();
    ASSERT_EQ(host.messages.size(), 1u) << "ZULU does not begin with M";
    EXPECT_EQ(host.messages[0], "FYLO: No files matching\r\"M\"\rafter current row");
    EXPECT_EQ(doc.Selected(), 2);

    doc.Select(-1);
    commands.FindAgain();
    EXPECT_EQ(doc.Selected(), 0) << "with no selection Find again starts at the first row";

    // Row 3 is the last one, so the search would start at 4, the row count, and has no row to
    // test.
    doc.Select(3);
    host.messages.clear();
    // The count has been growing since the first search, so the check is made against its value
    // just before the step.
    const int refreshes = host.refreshes;
    commands.FindAgain();
    EXPECT_EQ(host.messages.size(), 1u) << "from the last row the message follows at once";
    EXPECT_EQ(host.refreshes, refreshes + 1);
}

TEST_F(SearchFixture, FindAgainAfterMangoTestsOnlyZulu) {
    Load(ckDos, false, Fruits);
    Answer("M");
    commands.FindFileName();
    ASSERT_EQ(SelectedName(), "MANGO");
    commands.FindAgain();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "FYLO: No files matching\r\"M\"\rafter current row");
    EXPECT_EQ(SelectedName(), "MANGO");
}

// Both steps start behind apple. When case counts, Apricot begins with A and not a, so avocado is
// next; when it is ignored, Apricot already matches.
TEST_F(SearchFixture, FindAgainFollowsIgnoreCaseInLongCatalogsOnly) {
    Load(ckLong, false, {{"apple", "", "G01"}, {"Apricot", "", "G01"}, {"avocado", "", "G01"}});
    state.kind = skFile;
    state.fileText = "a";
    state.ignoreCase = false;
    doc.Select(0);
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "avocado");
    state.ignoreCase = true;
    doc.Select(0);
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "Apricot");
}

TEST_F(SearchFixture, FindGroupTakesThePickedIdentifierOrTheTypedText) {
    Load(ckDos, false,
         {{"ALPHA", "", "A01"}, {"BETA", "", "B07"}, {"CHERRY", "", "B01"}, {"DATE", "", "b02"}, {"EGG", "", "C01"}});
    // These rows are what the dialog lists. The entries above also use b02 and C01, which have no
    // row here, so the table and the groups in use are kept apart.
    Groups({"A01 Apples", "B01 Books", "B07 Bottles"});

    // The answer is a whole row of the list, from which the identifier alone is kept. A text that
    // is no row, such as b0 below, is kept as typed apart from being turned to upper case.
    Answer("B01 Books");
    commands.FindGroup();
    EXPECT_EQ(state.groupText, "B01");
    EXPECT_EQ(state.kind, skGroup);
    EXPECT_EQ(SelectedName(), "CHERRY");
    ASSERT_EQ(host.groupDialogs.size(), 1u);
    EXPECT_EQ(host.groupDialogs[0].items, (std::vector<std::string>{"A01 Apples", "B01 Books", "B07 Bottles"}));
    EXPECT_EQ(host.groupDialogs[0].selectedIndex, -1);
    EXPECT_EQ(host.groupDialogs[0].text, "");

    Answer("b0");
    commands.FindGroup();
    EXPECT_EQ(host.groupDialogs[1].selectedIndex, 1) << "the row of the last group is preselected";
    EXPECT_EQ(host.groupDialogs[1].text, "B01 Books");
    EXPECT_EQ(state.groupText, "B0");
    // CHERRY at row 2 was selected before, yet BETA at row 1 is found: Find group starts from the
    // top and does not continue from the selection. The group b02 of DATE would not match B0.
    EXPECT_EQ(SelectedName(), "BETA") << "the first row whose group begins with B0, case counting";

    Answer("Q");
    commands.FindGroup();
    EXPECT_EQ(host.groupDialogs[2].selectedIndex, -1);
    EXPECT_EQ(host.groupDialogs[2].text, "B0") << "no group B0: the field shows the text itself";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "FYLO: No groups matching\r\"Q\"");
    EXPECT_EQ(SelectedName(), "BETA");
}

TEST_F(SearchFixture, FindGroupInGroupOrderSelectsTheFirstGroupAtOrAfter) {
    Load(ckDos, true, {{"X1", "", "A01"}, {"X2", "", "B07"}, {"Y1", "", "D02"}, {"Y2", "", "D02"}, {"Z1", "", "E01"}});
    // No group begins with C. In group order the first group at or after it is enough, which is
    // D02, and Y1 is the first of its two rows.
    Answer("C");
    commands.FindGroup();
    EXPECT_EQ(SelectedName(), "Y1");
    EXPECT_EQ(layout.RowGroup(doc.Rows()[static_cast<std::size_t>(doc.Selected())]), "D02");

    Answer("f");
    commands.FindGroup();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "FYLO: No groups matching\r\"F\"");

    // Row 2 is Y1. The kind is still the group search of the commands above, so setting the text
    // is enough for Find again to use it.
    doc.Select(2);
    state.groupText = "D";
    host.messages.clear();
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "Y2");
    // Z1 follows with group E01, which sorts after D but does not begin with it.
    commands.FindAgain();
    ASSERT_EQ(host.messages.size(), 1u) << "Find again needs the beginning, also in group order";
    EXPECT_EQ(host.messages[0], "FYLO: No groups matching\r\"D\"\rafter current row");
}

TEST_F(SearchFixture, APickedShortIdentifierStillFindsItsGroup) {
    Load(ckDos, false, {{"ALPHA", "", "A1"}, {"BETA", "", "B1"}});
    Groups({"A1  Apples", "B1  Books"});
    Answer("B1  Books");
    commands.FindGroup();
    // The identifier takes three columns in the row, and the blank that fills the third is not
    // kept.
    EXPECT_EQ(state.groupText, "B1");
    EXPECT_EQ(SelectedName(), "BETA");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SearchFixture, AnEmptyGroupTextEndsWithoutASearch) {
    Load(ckDos, false, Fruits);
    Answer("   ");
    commands.FindGroup();
    EXPECT_EQ(state.kind, skGroup);
    EXPECT_EQ(state.groupText, "");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(CanFindAgain(state, doc.Rows()));
}

// The two texts lead to different rows, B0 to ALPHA and BE to BETA, so the selected row tells
// which search ran.
TEST_F(SearchFixture, FindAgainRepeatsOnlyTheLastKind) {
    Load(ckDos, false, {{"ALPHA", "", "B01"}, {"BETA", "", "A01"}});
    state.fileText = "BE";
    state.groupText = "B0";
    state.kind = skNone;
    EXPECT_FALSE(CanFindAgain(state, doc.Rows()));
    commands.FindAgain();
    EXPECT_EQ(doc.Selected(), -1);
    EXPECT_EQ(host.refreshes, 0);
    state.kind = skGroup;
    EXPECT_TRUE(CanFindAgain(state, doc.Rows()));
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "ALPHA");
    state.kind = skFile;
    // Takes back the selection of the group search, so this one starts at the first row again.
    doc.Select(-1);
    commands.FindAgain();
    EXPECT_EQ(SelectedName(), "BETA");
    EXPECT_EQ(state.kind, skFile);
}

// The parts are the given title, the text in quotes with its leading blank kept, and an ending
// that appears for a repeated search. A carriage return separates the lines.
TEST(SearchMessages, ByteForByte) {
    EXPECT_EQ(NoFilesMessage("FYLO", "M", false), "FYLO: No files matching\r\"M\"");
    EXPECT_EQ(NoFilesMessage("FYLO", " a b", true), "FYLO: No files matching\r\" a b\"\rafter current row");
    EXPECT_EQ(NoGroupsMessage("MYTAG", "B0", false), "MYTAG: No groups matching\r\"B0\"");
    EXPECT_EQ(NoGroupsMessage("FYLO", "B0", true), "FYLO: No groups matching\r\"B0\"\rafter current row");
}

// The plain rule straight from the text helpers and the row layout, to hold FindRow and the
// scan against.
namespace {
// Decides a single row with no regard to its neighbours or to the order of the list. That
// independence makes it usable as the measure for the binary search.
bool RuleByTheBook(const RowLayout& layout, std::string_view row, MatchRule rule, const std::string& text) {
    const std::string name = layout.RowName(row), group = layout.RowGroup(row);
    switch (rule) {
        case MatchRule::NameAtOrAfterNoCase:
            return CompareTextNoCase(name, text) >= 0;
        case MatchRule::NameAtOrAfterBytes:
            return CompareTextBytes(name, text) >= 0;
        case MatchRule::NameBeginsNoCase:
            // The position counts from 1, so 1 means that the name begins with the text; a match
            // further inside gives a larger number and does not pass.
            return FindTextNoCase(name, text) == 1;
        case MatchRule::NameBegins:
            return FindText(name, text) == 1;
        case MatchRule::GroupBegins:
            return FindText(group, text) == 1;
        case MatchRule::GroupAtOrAfterBytes:
            return CompareTextBytes(group, text) >= 0;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

// Walks row by row from start and returns the index of the first that passes, or -1. A start equal
// to the row count is allowed and gives -1, since the loop never runs.
long FirstByTheBook(const RowLayout& layout, const SortedTextList& rows, MatchRule rule, const std::string& text,
                    std::size_t start) {
    for (std::size_t i = start; i < rows.Count(); ++i)
        if (RuleByTheBook(layout, rows[i], rule, text)) return static_cast<long>(i);
    return -1;
}

// A new rule has to be added here as well as to the switch above; one missing from this list would
// not be compared at all.
constexpr MatchRule AllRules[] = {MatchRule::NameAtOrAfterNoCase, MatchRule::NameAtOrAfterBytes,
                                  MatchRule::NameBeginsNoCase,    MatchRule::NameBegins,
                                  MatchRule::GroupBegins,         MatchRule::GroupAtOrAfterBytes};

// Tries each start, including the one just past the last row. A failed ASSERT leaves this function
// only, so the caller goes on with its next list.
void ExpectAgreement(const RowLayout& layout, const SortedTextList& rows, const std::vector<std::string>& texts) {
    for (const MatchRule rule : AllRules)
        for (const std::string& text : texts)
            for (std::size_t start = 0; start <= rows.Count(); ++start) {
                const long expected = FirstByTheBook(layout, rows, rule, text, start);
                // The scan is checked before the search, so a failure in FindRow below means that
                // the scan had the right answer for the same input.
                ASSERT_EQ(ScanRows(rows, layout.Columns(), rule, text, start), expected)
                    << "rule " << static_cast<int>(rule) << " text '" << text << "' start " << start;
                ASSERT_EQ(FindRow(rows, layout.Columns(), rule, text, start), expected)
                    << "rule " << static_cast<int>(rule) << " text '" << text << "' start " << start;
            }
}
}  // namespace

TEST(SearchAgreement, AwkwardRowsGiveTheScansAnswer) {
    // Rows that do not follow their layout: control bytes and tabs in the name, short and
    // overlong hand-edited rows, lower-case groups, bytes above 127, blanks inside names.
    const std::vector<std::string> awkward = {
        "AB       TXT G01",
        "AB\x01     TXT G01",
        "AB\t      TXT G01",
        "AB\x05X    TXT G01",
        "AB",
        "A",
        "ABCDEFGHXYZ",
        "abc      TXT a01",
        "ABC      TXT A01",
        "ab c     TXT G01",
        " LEAD    TXT G01",
        "\xC9T\xC9    TXT G01",
        "Z\x7F      TXT g0",
        "",
        "   ",
        "MANGO    TXT B07",
        "MANGO\x1F  TXT B07",
        "MANGOES  TXT b07",
        "mango    TXT B0",
        "ZULU     TXT ZZZ",
    };
    // Chosen to fall on and between the rows. AB\x03 lies between the rows with \x01 and \x05, and
    // ABCDEFGHX is one character longer than a DOS name.
    const std::vector<std::string> texts = {"A",     "AB",      "ab",    "AB\x01",    "AB\x03", "AB ",  " ",   "  L",
                                            "MANGO", "mangoes", "M",     "N",         "ZZ",     "\xC9", "a01", "B0",
                                            "b",     "G",       "Z\x7F", "ABCDEFGHX", "ABC",    "AB\t"};
    for (const CatalogKind kind : {ckDos, ckLong})
        for (const bool byGroup : {false, true}) {
            SCOPED_TRACE(std::string(kind == ckDos ? "DOS" : "long") + (byGroup ? " by group" : " by name"));
            AppSettings settings;
            // Set before the layout is built from these settings, so the layout has the wanted
            // order from the start.
            settings.ByGroup = byGroup;
            RowLayout layout(settings);
            layout.SetCatalogKind(kind);
            SortedTextList rows(SortedTextList::Duplicates::Keep);
            for (const std::string& r : awkward) rows.Add(r);
            // In name order this adds the same rows again, so equal rows stand side by side and
            // the first of them must be found. In group order it adds the rearranged form, next to
            // the rows from the loop above that were left in name order.
            for (const std::string& r : awkward) rows.Add(byGroup ? layout.RowToGroupOrder(r) : r);
            ExpectAgreement(layout, rows, texts);
        }
}

TEST(SearchAgreement, RandomRowsFromATrickyAlphabetGiveTheScansAnswer) {
    // With a fixed seed the same library draws the same rows in each run, so a failing round can
    // be repeated. The distributions may draw differently in another standard library.
    std::mt19937 random(20240611);
    // The zero byte is appended as a character of its own, because a string built from a literal
    // ends at the first zero.
    const std::string alphabet = std::string("aAbBzZ 09_\t\x01\x1F\x7F\xC9\xE9") + '\0';
    // The length runs from 0 to maxLength inclusive, so empty names, rows and texts occur as well.
    auto pick = [&](std::size_t maxLength) {
        std::string s;
        const std::size_t n = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
        for (std::size_t i = 0; i < n; ++i)
            s += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return s;
    };
    for (int round = 0; round < 40; ++round) {
        const CatalogKind kind = round % 2 ? ckLong : ckDos;
        AppSettings settings;
        // The remainder by 4 gives the four combinations in turn: 0 is DOS by name, 1 long by
        // name, 2 DOS by group, 3 long by group. Forty rounds try each ten times.
        settings.ByGroup = round % 4 >= 2;
        RowLayout layout(settings);
        layout.SetCatalogKind(kind);
        SortedTextList rows(SortedTextList::Duplicates::Keep);
        // Every third row, ten of the thirty, is raw text of up to 40 characters that ignores the
        // columns; the others are composed by the layout from random fields.
        for (int i = 0; i < 30; ++i)
            rows.Add(i % 3 ? layout.ComposeRow(pick(layout.Columns().NameWidth), pick(3), pick(3)) : pick(40));
        std::vector<std::string> texts;
        for (int i = 0; i < 12; ++i) texts.push_back(pick(5));
        ExpectAgreement(layout, rows, texts);
    }
}

// A list long enough that a scan is shared by threads: rows that pass sit at the edges of the
// pieces the walk is cut into, and the first one at or after the start is always the answer,
// among all rows and among the rows a filter shows.
TEST(SearchAgreement, ALongListGivesTheFirstPassingRowWhereverItIs) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckLong);
    constexpr std::size_t Count = 150000;
    // Includes the last row, 149999, and two pairs around multiples of 16384: 32767 with 32768,
    // and 49151 with 49152. A search that took the result of a later piece first would return the
    // wrong one of them.
    const std::vector<std::size_t> passing = {5, 32767, 32768, 49151, 49152, 70000, 70001, 110000, 149999};
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    char name[16];
    for (std::size_t i = 0; i < Count; ++i) {
        // The zeros in front make the names sort like their numbers, so in name order row i stands
        // at index i. Below 150000 a name takes eight characters and the ending zero, which fits
        // the buffer.
        std::snprintf(name, sizeof name, "F%07zu", i);
        const bool passes = std::find(passing.begin(), passing.end(), i) != passing.end();
        batch.Add(layout.ComposeRow(name, "TXT", passes ? "ZZZ" : "A01"));
    }
    // The batch is given away here and must not be read afterwards.
    rows.Assign(std::move(batch));
    // Every row but one of those that pass, and but a run of others, is shown.
    std::vector<std::uint32_t> shownRows;
    // Hides 32768 and the rows from 60000 to 90000, and with them the passing 70000 and 70001. A
    // search from 60000 therefore gives 70000 among all rows and 110000 among the shown ones.
    for (std::size_t i = 0; i < Count; ++i)
        if (i != 32768 && (i < 60000 || i > 90000)) shownRows.push_back(static_cast<std::uint32_t>(i));
    const ShownRows shown(std::move(shownRows));
    // Counts in shown positions but answers with the index in the full list. LowerBound turns the
    // start into the first shown position at or after it, so a start on a hidden row moves on to
    // the next shown one.
    const auto firstShown = [&](MatchRule rule, const std::string& text, std::size_t start) {
        for (std::size_t at = shown.LowerBound(start); at < shown.Count(); ++at)
            if (RuleByTheBook(layout, rows[shown.RealIndex(at)], rule, text))
                return static_cast<long>(shown.RealIndex(at));
        // Must be a long like the other return, since the lambda's return type is deduced from
        // both.
        return -1L;
    };
    // The first two pass the same rows, because A01 sorts before ZZZ, but by different rules. No
    // group begins with QQ, so the third has to go through the whole list and give -1.
    const std::pair<MatchRule, std::string> searches[] = {
        {MatchRule::GroupBegins, "ZZ"}, {MatchRule::GroupAtOrAfterBytes, "ZZZ"}, {MatchRule::GroupBegins, "QQ"}};
    // Several starts lie one past a passing row, such as 6 and 32769, where that row must no
    // longer be found. The last equals the row count and leaves nothing to search.
    for (const auto& [rule, text] : searches)
        for (const std::size_t start : {0u, 6u, 32768u, 32769u, 49152u, 60000u, 70002u, 110001u, 149999u, 150000u}) {
            SCOPED_TRACE("text " + text + " from " + std::to_string(start));
            EXPECT_EQ(ScanRows(rows, layout.Columns(), rule, text, start),
                      FirstByTheBook(layout, rows, rule, text, start));
            EXPECT_EQ(FindShownRow(rows, shown, layout.Columns(), rule, text, start), firstShown(rule, text, start));
        }
}
