// Editing the group table with scripted dialogs: the working copy's add, change and delete
// rules, and when Edit > Group list copies it back into the table.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/groups.h"
#include "document_under_test.h"

namespace fylo {
namespace {

struct GroupAnswer {
    bool ok;
    std::string ident, description;  // what the user leaves in the fields (change: empty keeps them)
};

class ScriptedGroupDialogs : public GroupDialogHost {
public:
    std::deque<GroupAnswer> answers;
    std::vector<std::string> shown;  // "add", "change:<ident>|<description>", "delete:<ident>|<description>"

    bool ShowGroupAddDialog(std::string& ident, std::string& description) override {
        shown.push_back("add:" + ident + "|" + description);
        return Answer(ident, description, false);
    }
    bool ShowGroupChangeDialog(std::string& ident, std::string& description) override {
        shown.push_back("change:" + ident + "|" + description);
        return Answer(ident, description, true);
    }
    bool ShowGroupDeleteDialog(const std::string& ident, const std::string& description) override {
        shown.push_back("delete:" + ident + "|" + description);
        std::string i = ident, d = description;
        return Answer(i, d, true);
    }

private:
    bool Answer(std::string& ident, std::string& description, bool keepWhenEmpty) {
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted group dialog";
            return false;
        }
        const GroupAnswer a = answers.front();
        answers.pop_front();
        if (!keepWhenEmpty || !a.ident.empty() || !a.description.empty()) {
            ident = a.ident;
            description = a.description;
        }
        return a.ok;
    }
};

// The group list dialog: runs the scripted edits on the working copy, then OK or Cancel.
class ScriptedGroupList : public GroupTableHost {
public:
    std::function<void(GroupListEdit&)> edits = [](GroupListEdit&) {};
    bool ok = true;
    std::vector<std::string> shownRows;
    bool shownChanged = true;
    bool hints = false;
    int refreshes = 0;

    bool ShowGroupListDialog(GroupListEdit& work, bool hintsOn) override {
        shownRows = work.ToVector();
        shownChanged = work.changed_;
        hints = hintsOn;
        edits(work);
        return ok;
    }
    void RefreshCommandStates() override { ++refreshes; }
};

class GroupTest : public ::testing::Test, protected testing::DocumentUnderTest<> {
protected:
    ScriptedGroupDialogs dialogs;
    ScriptedGroupList list;
    GroupListEdit work;

    void SetUp() override { HoldGroups({"B07 Books", "A12 Music"}); }
};

TEST_F(GroupTest, WorkingCopyRulesAddChangeDelete) {
    work.Fill(doc.Groups());
    EXPECT_EQ(work.Selected(), -1);
    EXPECT_FALSE(work.CanChange());

    // Add: at its sorted place and selected; the identifier as the field holds it.
    dialogs.answers = {{true, "A05", "Films"}};
    EXPECT_TRUE(work.AddGroup(dialogs));
    EXPECT_EQ(dialogs.shown.back(), "add:|");
    EXPECT_EQ(work.ToVector(), (std::vector<std::string>{"A05 Films", "A12 Music", "B07 Books"}));
    EXPECT_EQ(work.Selected(), 0);
    EXPECT_TRUE(work.changed_);

    // Change: the dialog opens with the selected row's fields; the row moves to its new place.
    work.changed_ = false;
    dialogs.answers = {{true, "C01", "Films and clips"}};
    EXPECT_TRUE(work.ChangeGroup(dialogs));
    EXPECT_EQ(dialogs.shown.back(), "change:A05|Films");
    EXPECT_EQ(work.ToVector(), (std::vector<std::string>{"A12 Music", "B07 Books", "C01 Films and clips"}));
    EXPECT_EQ(work.Selected(), 2);
    EXPECT_TRUE(work.changed_);

    // Delete: confirmed with the row's fields; nothing selected after.
    work.changed_ = false;
    work.Select(1);
    dialogs.answers = {{true, "", ""}};
    EXPECT_TRUE(work.DeleteGroup(dialogs));
    EXPECT_EQ(dialogs.shown.back(), "delete:B07|Books");
    EXPECT_EQ(work.ToVector(), (std::vector<std::string>{"A12 Music", "C01 Films and clips"}));
    EXPECT_EQ(work.Selected(), -1);
    EXPECT_TRUE(work.changed_);
}

TEST_F(GroupTest, NothingHappensWithoutSelectionOnCancelOrWithABlankIdentifier) {
    work.Fill(doc.Groups());
    EXPECT_FALSE(work.ChangeGroup(dialogs));
    EXPECT_FALSE(work.DeleteGroup(dialogs));
    EXPECT_TRUE(dialogs.shown.empty());

    work.Select(0);
    dialogs.answers = {{false, "Z99", "x"},
                       {true, "   ", "Nameless"},
                       {false, "Z99", "y"},
                       {true, "   ", "Nameless"},
                       {false, "", ""}};
    EXPECT_FALSE(work.AddGroup(dialogs));     // Cancel
    EXPECT_FALSE(work.AddGroup(dialogs));     // the untouched mask reads as blanks
    EXPECT_FALSE(work.ChangeGroup(dialogs));  // Cancel
    EXPECT_FALSE(work.ChangeGroup(dialogs));  // identifier blanked
    EXPECT_FALSE(work.DeleteGroup(dialogs));  // Cancel
    EXPECT_EQ(work.ToVector(), Groups());
    EXPECT_EQ(work.Selected(), 0);
    EXPECT_FALSE(work.changed_);
}

TEST_F(GroupTest, OkWithoutEditLeavesTheTableAlone) {
    EXPECT_FALSE(EditGroupTable(doc, work, list));
    EXPECT_EQ(list.shownRows, Groups());
    EXPECT_FALSE(list.shownChanged);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A12 Music", "B07 Books"}));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(host.groupsChanged, 0);
    EXPECT_EQ(list.refreshes, 0);
}

TEST_F(GroupTest, CancelAfterEditsLeavesTheTableAndTheNextOpeningShowsItAgain) {
    list.edits = [this](GroupListEdit& w) {
        dialogs.answers = {{true, "C01", "Clips"}, {true, "", ""}};
        w.AddGroup(dialogs);
        w.Select(0);
        w.DeleteGroup(dialogs);
    };
    list.ok = false;
    EXPECT_FALSE(EditGroupTable(doc, work, list));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A12 Music", "B07 Books"}));
    EXPECT_FALSE(doc.Modified());

    list.edits = [](GroupListEdit&) {};
    list.ok = true;
    EditGroupTable(doc, work, list);
    EXPECT_EQ(list.shownRows, (std::vector<std::string>{"A12 Music", "B07 Books"}));
    EXPECT_FALSE(list.shownChanged);
}

TEST_F(GroupTest, OkAfterEditsReplacesTheTableKeepingEqualIdentifiersAndDroppingCaseTwins) {
    settings.Hints = true;
    list.edits = [this](GroupListEdit& w) {
        // Same identifier, other description: both stay. Same text in other case: kept in the
        // working copy, dropped from the table.
        dialogs.answers = {{true, "A12", "Music too"}, {true, "b07", "books"}};
        w.AddGroup(dialogs);
        w.AddGroup(dialogs);
        EXPECT_EQ(w.ToVector(), (std::vector<std::string>{"A12 Music", "A12 Music too", "B07 Books", "b07 books"}));
    };
    EXPECT_TRUE(EditGroupTable(doc, work, list));
    EXPECT_TRUE(list.hints);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A12 Music", "A12 Music too", "B07 Books"}));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(host.groupsChanged, 1);
    EXPECT_EQ(list.refreshes, 1);
    EXPECT_TRUE(work.Rows().Empty());
}

TEST_F(GroupTest, ChangeWithoutEditCountsAsAnEdit) {
    list.edits = [this](GroupListEdit& w) {
        w.Select(1);
        dialogs.answers = {{true, "", ""}};  // the fields as they were opened
        w.ChangeGroup(dialogs);
    };
    EXPECT_TRUE(EditGroupTable(doc, work, list));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A12 Music", "B07 Books"}));
    EXPECT_TRUE(doc.Modified());
}

TEST_F(GroupTest, LongDescriptionIsCutToTheRowLength) {
    work.Fill(doc.Groups());
    dialogs.answers = {{true, "C01", std::string(300, 'd')}};
    ASSERT_TRUE(work.AddGroup(dialogs));
    EXPECT_EQ(work.Rows()[static_cast<std::size_t>(work.Selected())], "C01 " + std::string(251, 'd'));
}

// One rule for a group given anywhere: a letter and two digits, or a group the catalog holds
// already (in its table or on an entry), however it is named.
TEST_F(GroupTest, AGroupFollowsTheRuleOrIsOneTheCatalogHolds) {
    HoldGroups({"BAK backup disk 7"});
    doc.InsertRow(layout.ComposeRow("OLD", "TXT", "ETC"));  // a scan group whose row was deleted
    struct Case {
        const char* id;
        bool accepted;
    };
    for (const Case c :
         {Case{"A12", true}, Case{"Z99", true}, Case{"BAK", true}, Case{"ETC", true}, Case{"XYZ", false},
          Case{"1", false}, Case{"A1", false}, Case{"A 1", false}, Case{"12A", false}, Case{"bak", false}}) {
        const std::string problem = GroupIdProblem(doc, c.id);
        EXPECT_EQ(problem.empty(), c.accepted) << c.id << ": " << problem;
        if (!c.accepted) {
            EXPECT_NE(problem.find("a letter and two digits"), std::string::npos) << problem;
        }
    }
}

// The change dialog's masked field takes only a letter and two digits: of BAK it would give
// back "B  ". The identifier stays whole, and only the description changes.
TEST_F(GroupTest, ChangeKeepsAnIdentifierTheMaskCannotShow) {
    HoldGroups({"BAK backup disk 7", "ZQ1 Old tapes"});
    work.Fill(doc.Groups());
    for (const char* row : {"BAK backup disk 7", "ZQ1 Old tapes"}) {
        work.Select(static_cast<int>(work.Rows().IndexOf(row)));
        const std::string ident = std::string(row, 3);
        dialogs.answers = {{true, ident.substr(0, 1) + "  ", "renamed " + ident}};
        EXPECT_TRUE(work.ChangeGroup(dialogs));
        EXPECT_EQ(dialogs.shown.back(), "change:" + ident + "|" + std::string(row + 4));
        EXPECT_EQ(work.Rows().Get(static_cast<std::size_t>(work.Selected())), ident + " renamed " + ident);
    }
    // One that follows the rule is changed as the field gives it.
    work.Select(static_cast<int>(work.Rows().IndexOf("A12 Music")));
    dialogs.answers = {{true, "A13", "Music"}};
    EXPECT_TRUE(work.ChangeGroup(dialogs));
    EXPECT_NE(work.Rows().IndexOf("A13 Music"), -1);
}

}  // namespace
}  // namespace fylo
