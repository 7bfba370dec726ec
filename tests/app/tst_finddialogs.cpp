// The three find dialogs offscreen: their controls, the entry text selected when they open,
// typing limits and upper case, and the search state after OK and Cancel through the core commands.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "../core/SearchCatalog.h"
#include "core/commands/search.h"
#include "dialogs/Controls.h"
#include "dialogs/FindFileDialog.h"
#include "dialogs/FindGroupDialog.h"
#include "dialogs/FindLongFileDialog.h"
#include "support/Modal.h"

namespace {

// Clicks the real button, so the dialog closes the way it does for a user. The dialog must have a
// button box with that button, since neither lookup is checked for null.
void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// The window's way of running the dialogs, with the messages recorded instead of shown.
FindFileDialog* FindFile = nullptr;
// One dialog of each kind serves all the tests, so a dialog may be opened again after an earlier
// test used it. Each Execute() has to set up its fields from its arguments.
FindLongFileDialog* FindLongFile = nullptr;
FindGroupDialog* FindGroup = nullptr;

// Lets the core search commands run against the real dialogs: a command asks the host for input,
// the dialog writes the answer into the references, and the result tells whether it was accepted.
class DialogSearchHost : public fylo::SearchHost {
public:
    std::vector<std::string> messages;
    bool RunFindFileDialog(fylo::CatalogKind kind, std::string& text, bool& ignoreCase) override {
        // Only the long-name dialog has a box for the case, so for the other kinds ignoreCase is
        // left as it came in.
        return kind == fylo::ckLong ? FindLongFile->Execute(text, ignoreCase) : FindFile->Execute(text);
    }
    bool RunFindGroupDialog(const std::vector<std::string>& items, int selectedIndex, std::string& text) override {
        return FindGroup->Execute(items, selectedIndex, text);
    }
    fylo::Answer ShowMessage(fylo::MsgKind, const std::string& text, fylo::MsgButtons) override {
        // Answers at once, as a message on the screen would stop the test until somebody closed
        // it.
        messages.push_back(text);
        return fylo::Answer::Ok;
    }
    void RefreshCommandStates() override {}
};

// apple, Banana and cherry in the kind given, in file-name order.
struct Catalog : SearchCatalog<DialogSearchHost> {
    explicit Catalog(fylo::CatalogKind kind) {
        Load(kind, false, {{"apple", "txt", "A01"}, {"Banana", "txt", "B01"}, {"cherry", "txt", "B07"}});
    }
    std::string SelectedName() const { return SearchCatalog::SelectedName(""); }
};

// The platform's fixed-pitch font (offscreen it need not report itself as fixed pitch).
bool FixedPitch(const QWidget* w) {
    return w->font().family() == QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace

class TestFindDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Widgets need a running QApplication, which QTEST_MAIN creates before the tests start, so
        // the dialogs cannot be global objects. They have no parent and are deleted by hand in
        // cleanupTestCase().
        FindFile = new FindFileDialog;
        FindLongFile = new FindLongFileDialog;
        FindGroup = new FindGroupDialog;
    }
    void cleanupTestCase() {
        delete FindFile;
        delete FindLongFile;
        delete FindGroup;
    }

    void dosDialogSelectsItsTextAndUpperCasesTyping() {
        QCOMPARE(FindFile->windowTitle(), QStringLiteral("Find file"));
        QCOMPARE(FindFile->nameLabel_->text(), QStringLiteral("Name:"));
        QCOMPARE(FindFile->nameField_->maxLength(), 8);
        QVERIFY(FixedPitch(FindFile->nameField_));
        QString selected, reselected, typed;
        bool focused = false, fixedSize = false;
        QWidget other;
        other.show();
        // The function runs while Execute() is waiting in the modal dialog. It only records
        // values: a failed QCOMPARE would return from here before the button is pressed and leave
        // the dialog open. The checks follow once it has closed.
        OnNextModal<FindFileDialog>([&](FindFileDialog* d) {
            selected = d->nameField_->selectedText();
            focused = d->nameField_->hasFocus();
            fixedSize = d->minimumSize() == d->maximumSize();
            // Coming back to the dialog selects the whole text again.
            d->nameField_->deselect();
            // The second window takes the activation away and the dialog gets it back. The
            // selection was cleared just before, so the text read next can only have been selected
            // by that return.
            QApplication::setActiveWindow(&other);
            QApplication::setActiveWindow(d);
            reselected = d->nameField_->selectedText();
            // The first key replaces the selected MANGO. Of the eleven characters the field takes
            // eight, in upper case: ZULU1234.
            QTest::keyClicks(d->nameField_, "zulu1234xyz");
            typed = d->nameField_->text();
            Press(d, QDialogButtonBox::Ok);
        });
        std::string text = "MANGO";
        QVERIFY(FindFile->Execute(text));
        QCOMPARE(selected, QStringLiteral("MANGO"));
        QCOMPARE(reselected, QStringLiteral("MANGO"));
        QVERIFY(focused);
        QVERIFY(fixedSize);
        QCOMPARE(typed, QStringLiteral("ZULU1234"));
        QCOMPARE(text, std::string("ZULU1234"));
    }

    void dosFindFileFromTheDialogSelectsTheRow() {
        Catalog c(fylo::ckDos);
        // Twelve characters, more than the field holds, so the dialog shows the first eight.
        c.state.fileText = "ABCDEFGHIJKL";
        QString shown;
        OnNextModal<FindFileDialog>([&](FindFileDialog* d) {
            shown = d->nameField_->selectedText();
            QTest::keyClicks(d->nameField_, "b");
            Press(d, QDialogButtonBox::Ok);
        });
        c.commands.FindFileName();
        QCOMPARE(shown, QStringLiteral("ABCDEFGH"));
        QCOMPARE(c.state.fileText, std::string("B"));
        // The upper-case "B" finds Banana, whose name is in mixed case.
        QCOMPARE(c.SelectedName(), std::string("Banana"));
    }

    void longDialogKeepsCaseAndCancelKeepsIgnoreCase() {
        QCOMPARE(FindLongFile->windowTitle(), QStringLiteral("Find file"));
        QCOMPARE(FindLongFile->nameLabel_->text(), QStringLiteral("Name"));
        QCOMPARE(FindLongFile->ignoreCaseBox_->text(), QStringLiteral("Ignore case"));
        QCOMPARE(FindLongFile->nameField_->maxLength(), 40);
        QVERIFY(FixedPitch(FindLongFile->nameField_));
        Catalog c(fylo::ckLong);
        c.state.fileText = "Ban";
        c.state.kind = fylo::skFile;
        QString selected;
        bool boxShown = false, fortyFit = false;
        OnNextModal<FindLongFileDialog>([&](FindLongFileDialog* d) {
            selected = d->nameField_->selectedText();
            boxShown = d->ignoreCaseBox_->isChecked();
            // Measures forty wide letters; the field must be wider still, so that the full length
            // fits inside its frame.
            fortyFit = d->nameField_->width() > d->nameField_->fontMetrics().horizontalAdvance(QString(40, 'W'));
            // Both the box and the text are changed before Cancel, and neither change may reach
            // the search state.
            d->ignoreCaseBox_->click();
            QTest::keyClicks(d->nameField_, "che");
            Press(d, QDialogButtonBox::Cancel);
        });
        c.commands.FindFileName();
        QCOMPARE(selected, QStringLiteral("Ban"));
        QVERIFY(boxShown);
        QVERIFY(fortyFit);
        QVERIFY(c.state.ignoreCase);
        QCOMPARE(c.state.fileText, std::string("Ban"));
        QCOMPARE(c.doc.Selected(), -1);

        // OK with the box cleared stores it; the text keeps its case and byte order applies.
        QString typed;
        OnNextModal<FindLongFileDialog>([&](FindLongFileDialog* d) {
            // This click clears the box only if the dialog set it again from the stored true. Had
            // it kept the cleared box of the cancelled run, the click would check it and the test
            // below would fail.
            d->ignoreCaseBox_->click();
            QTest::keyClicks(d->nameField_, "Bb");
            typed = d->nameField_->text();
            Press(d, QDialogButtonBox::Ok);
        });
        c.commands.FindFileName();
        QCOMPARE(typed, QStringLiteral("Bb"));
        QVERIFY(!c.state.ignoreCase);
        QCOMPARE(c.state.fileText, std::string("Bb"));
        // By bytes, lower-case letters come after upper-case ones, so "apple" is already past "Bb"
        // and is the first such row. With case ignored, the first row past it would be cherry.
        QCOMPARE(c.SelectedName(), std::string("apple"));
    }

    void groupDialogPreselectsTheLastGroupAndLimitsTyping() {
        QCOMPARE(FindGroup->windowTitle(), QStringLiteral("Find group"));
        QCOMPARE(FindGroup->groupLabel_->text(), QStringLiteral("Group:"));
        QCOMPARE(FindGroup->groupField_->maxVisibleItems(), 24);
        QVERIFY(FixedPitch(FindGroup->groupField_));
        Catalog c(fylo::ckDos);
        // Added out of order on purpose: B01 is expected at index 1, after A01, where the order of
        // adding would give 2.
        for (const char* g : {"B07 Bottles", "A01 Apples", "B01 Books"}) c.doc.AddGroup(g);
        c.state.groupText = "B01";
        QString selected, typed;
        // Starts at -2 because -1 is a real answer, meaning no entry is chosen; a function that
        // never ran is thus noticed.
        int index = -2, items = 0;
        bool fixedSize = false;
        OnNextModal<FindGroupDialog>([&](FindGroupDialog* d) {
            selected = d->groupField_->lineEdit()->selectedText();
            index = d->groupField_->currentIndex();
            items = d->groupField_->count();
            fixedSize = d->minimumSize() == d->maximumSize();
            // The field stops after three characters, so the x is lost. It keeps the lower case,
            // and the search state receives B07 in upper case.
            QTest::keyClicks(d->groupField_->lineEdit(), "b07x");
            typed = d->groupField_->currentText();
            Press(d, QDialogButtonBox::Ok);
        });
        c.commands.FindGroup();
        QCOMPARE(selected, QStringLiteral("B01 Books"));
        QCOMPARE(index, 1);
        QCOMPARE(items, 3);
        QVERIFY(fixedSize);
        QCOMPARE(typed, QStringLiteral("b07"));
        QCOMPARE(c.state.groupText, std::string("B07"));
        QCOMPARE(c.SelectedName(), std::string("cherry"));

        // A group that is not in the table: the edit field shows the last text, selected.
        c.state.groupText = std::string("Q");  // not = "Q": g++ 12 at -O3 warns falsely (-Wrestrict)
        OnNextModal<FindGroupDialog>([&](FindGroupDialog* d) {
            selected = d->groupField_->lineEdit()->selectedText();
            index = d->groupField_->currentIndex();
            // Accepts "Q" unchanged. No group matches it, so the command reports that through the
            // host.
            Press(d, QDialogButtonBox::Ok);
        });
        c.commands.FindGroup();
        QCOMPARE(selected, QStringLiteral("Q"));
        QCOMPARE(index, -1);
        // The messages are collected from the start of the test, so a single entry also proves
        // that the search for B07 reported nothing.
        QCOMPARE(c.host.messages, (std::vector<std::string>{"FYLO: No groups matching\r\"Q\""}));
    }

    // Enter chooses OK and Escape Cancel, also while the entry field has the focus.
    void enterIsOkAndEscapeIsCancel() {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            const bool ok = key == Qt::Key_Return;
            std::string text = "A";
            bool ignoreCase = true;
            // The key goes to the entry field, not to a button, so the field must let it through
            // to the dialog.
            OnNextModal<FindFileDialog>([&](FindFileDialog* d) { QTest::keyClick(d->nameField_, key); });
            QCOMPARE(FindFile->Execute(text), ok);
            OnNextModal<FindLongFileDialog>([&](FindLongFileDialog* d) { QTest::keyClick(d->nameField_, key); });
            QCOMPARE(FindLongFile->Execute(text, ignoreCase), ok);
            OnNextModal<FindGroupDialog>([&](FindGroupDialog* d) { QTest::keyClick(d->groupField_->lineEdit(), key); });
            QCOMPARE(FindGroup->Execute({"A01 Apples"}, 0, text), ok);
            // The dialog hands back the whole entry, code and description, not the code alone.
            if (ok) QCOMPARE(text, std::string("A01 Apples"));
        }
    }
};

QTEST_MAIN(TestFindDialogs)
#include "tst_finddialogs.moc"
