// The group dialogs offscreen: the masked identifier field (complete, short, misplaced, untouched,
// Esc), the group list's enabling rules and hints, its font with Apply, and Edit > Group list
// through the main window.
#include <QFontDialog>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "core/catalog/layout.h"
#include "dialogs/Controls.h"
#include "dialogs/GroupDialogs.h"
#include "dialogs/GroupListDialog.h"
#include "support/MainFixture.h"
#include "support/Modal.h"
#include "widgets/Fonts.h"
#include "widgets/Help.h"

// Drives the group dialogs with key presses and clicks, then checks focus, dialog results and the
// text handed back. A dialog that runs its own modal loop is handled by OnNextModal: the handler
// is set first, the blocking call follows, and values captured in the handler are compared after
// that call returns. The tests start with the single add, change and delete forms, go on to the
// list dialog, and end with the main window, where the edited table has to reach the document.
// Each test builds the dialogs or the window it needs itself, so none relies on the order in which
// they run.
class TestGroupList : public QObject {
    Q_OBJECT
private slots:
    // The ident column is what the field reports after typing, with a blank for each position not
    // filled. Accepted applies to Tab and OK alike. An identifier of three blanks counts as
    // accepted; only a partly filled one is refused.
    void maskedIdentifier_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("ident");
        QTest::newRow("complete, letter upper-cased") << "a12" << true << "A12";
        QTest::newRow("short") << "a1" << false << "A1 ";
        // Neither digit fits the first position, so the mask moves on to the digit positions: "12"
        // becomes " 12", which still lacks its letter.
        QTest::newRow("digits where the letter goes") << "12" << false << " 12";
        QTest::newRow("untouched") << "" << true << "   ";
    }
    // Runs each row through both ways of leaving the field, first Tab, then OK, on the same open
    // dialog. A refused row must survive both with the dialog still open.
    void maskedIdentifier() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, ident);
        AddGroupDialog dialog;
        dialog.SetFields("", "", false);
        dialog.show();
        // focusWidget() is null while no window of the program is active, so the focus checks need
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.identifierField_));
        QTest::keyClicks(dialog.identifierField_, typed);
        QCOMPARE(dialog.identifierField_->Identifier(), ident);
        // Tab: an incomplete identifier keeps the focus.
        QTest::keyClick(dialog.identifierField_, Qt::Key_Tab);
        // Lets the event loop run, so that a focus change made after the key press has settled
        // before the focus is read.
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), accepted ? static_cast<QWidget*>(dialog.descriptionField_)
                                                       : static_cast<QWidget*>(dialog.identifierField_));
        // OK: refused the same way (the button's click still comes after the focus bounced).
        dialog.okButton_->click();
        QTest::qWait(20);
        // A refused OK leaves the dialog open: for "a1" it is still visible and its result is not
        // Accepted. For "a12" it is closed with Accepted.
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // Compared for accepted rows only. The untouched row hands back its three blanks, not an
        // empty string.
        if (accepted) QCOMPARE(QString::fromStdString(dialog.Ident()), ident);
    }

    // Esc cancels at the first press, whatever the identifier holds (typed, incomplete, untouched).
    void escapeCancelsAtTheFirstPress_data() {
        // The change column picks the dialog. Its one true row types nothing, because there the
        // edit is the deletion made in the test itself.
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("typed");
        QTest::newRow("add, complete") << false << "a12";
        QTest::newRow("add, incomplete") << false << "a1";
        QTest::newRow("add, untouched") << false << "";
        QTest::newRow("change, a digit deleted") << true << "";
    }
    void escapeCancelsAtTheFirstPress() {
        QFETCH(bool, change);
        QFETCH(QString, typed);
        AddGroupDialog add;
        ChangeGroupDialog changeDialog;
        // The cast gives both branches the common base type, so the reference binds to the chosen
        // dialog itself.
        GroupForm& dialog = change ? static_cast<GroupForm&>(changeDialog) : add;
        dialog.SetFields(change ? "B07" : "", change ? "Books" : "", false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        if (change) {
            // With the cursor at 1, Delete takes the 0 of "B07", which leaves the identifier
            // incomplete without any typing.
            dialog.identifierField_->setCursorPosition(1);
            QTest::keyClick(dialog.identifierField_, Qt::Key_Delete);
        }
        QTest::keyClicks(dialog.identifierField_, typed);
        QTest::keyClick(dialog.identifierField_, Qt::Key_Escape);
        // Checked with no wait after the key: the first Esc has to close the dialog directly,
        // without the check for an incomplete identifier holding it back.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The description field takes no more than a group row holds, in both dialogs.
    void descriptionStopsAtWhatTheRowHolds() {
        AddGroupDialog add;
        ChangeGroupDialog changeDialog;
        for (GroupForm* dialog : {static_cast<GroupForm*>(&add), static_cast<GroupForm*>(&changeDialog)}) {
            dialog->SetFields("A12", "", true);
            // The 260 characters have to be more than MaxGroupDescriptionLength, otherwise the
            // size check below would not show that the field stops the typing.
            QTest::keyClicks(dialog->descriptionField_, QString(260, QLatin1Char('d')));
            QCOMPARE(dialog->Description().size(), fylo::MaxGroupDescriptionLength);
            // Composes a row from the longest description the field lets in and takes it apart
            // again. If the field's limit were above what the row holds, the text would come back
            // cut here.
            const std::string row = fylo::ComposeGroupRow(dialog->Ident(), dialog->Description());
            QCOMPARE(fylo::GroupRowDescription(row), dialog->Description());
        }
    }

    // Enter on a focused button presses that button; OK is pressed from the fields.
    void enterPressesTheFocusedButton() {
        // Two rounds with the same valid identifier: Enter in the description field gives
        // Accepted, Enter on the focused Cancel gives Rejected. The identifier has to be complete,
        // or the first round would be refused for another reason.
        for (const bool onCancel : {false, true}) {
            AddGroupDialog dialog;
            dialog.SetFields("", "", false);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClicks(dialog.identifierField_, QStringLiteral("a12"));
            QWidget* target = onCancel ? static_cast<QWidget*>(dialog.cancelButton_)
                                       : static_cast<QWidget*>(dialog.descriptionField_);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(onCancel ? QDialog::Rejected : QDialog::Accepted));
        }
    }

    // Execute takes the change dialog's identifier and description by reference and writes the
    // edited text back. The focus is recorded inside the handlers, as the dialogs are closed again
    // once Execute returns.
    void changeOpensInTheDescriptionAndDeleteOnOk() {
        ChangeGroupDialog changeDialog;
        QWidget* focus = nullptr;
        std::string ident = "B07", description = "Books";
        OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
            focus = QApplication::focusWidget();
            QTest::keyClick(d->descriptionField_, Qt::Key_End);  // the text is selected on entry
            QTest::keyClicks(d->descriptionField_, QStringLiteral(" and more"));
            QTest::keyClick(d->descriptionField_, Qt::Key_Return);
        });
        QVERIFY(changeDialog.Execute(ident, description, true));
        QCOMPARE(focus, static_cast<QWidget*>(changeDialog.descriptionField_));
        QCOMPARE(ident, std::string("B07"));
        QCOMPARE(QString::fromStdString(description), QStringLiteral("Books and more"));

        DeleteGroupDialog del;
        OnNextModal<DeleteGroupDialog>([&](DeleteGroupDialog* d) {
            focus = QApplication::focusWidget();
            d->cancelButton_->click();
        });
        // Cancel makes Execute return false. The fields can still be read afterwards, since the
        // dialog object outlives its modal run.
        QVERIFY(!del.Execute("B07", "Books"));
        QCOMPARE(focus, static_cast<QWidget*>(del.okButton_));
        QCOMPARE(del.identifierField_->text(), QStringLiteral("B07"));
        QCOMPARE(del.descriptionField_->text(), QStringLiteral("Books"));
    }

    // An identifier the mask cannot hold is shown whole and cannot be edited; OK gives it back
    // whole. The same dialog then edits one that fits through the mask again.
    void changeShowsAnIdentifierOutsideTheRuleWhole() {
        ChangeGroupDialog changeDialog;
        // Both have a letter where the mask wants a digit: "BAK" in the second and third
        // positions, "ZQ1" in the second.
        for (const char* held : {"BAK", "ZQ1"}) {
            std::string ident = held, description = "backup disk 7";
            QString shown;
            bool readOnly = false;
            OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
                shown = d->identifierField_->displayText();
                readOnly = d->identifierField_->isReadOnly();
                // The description is selected on entry, so the typing replaces "backup disk 7" and
                // exactly "new" comes back.
                QTest::keyClicks(d->descriptionField_, QStringLiteral("new"));
                QTest::keyClick(d->descriptionField_, Qt::Key_Return);
            });
            QVERIFY(changeDialog.Execute(ident, description, true));
            QCOMPARE(shown, QString::fromLatin1(held));
            QVERIFY(readOnly);
            QCOMPARE(ident, std::string(held));
            QCOMPARE(description, std::string("new"));
        }
        // The dialog was read-only for "ZQ1" just before, so this run shows that the state is set
        // afresh for each identifier.
        std::string ident = "A12", description = "Music";
        OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
            QVERIFY(!d->identifierField_->isReadOnly());
            d->identifierField_->setFocus();
            // Selecting everything lets the keys replace "A12" from the first position on. "c34"
            // comes back as "C34", upper-cased like any typed letter.
            d->identifierField_->selectAll();
            QTest::keyClicks(d->identifierField_, QStringLiteral("c34"));
            d->okButton_->click();
        });
        QVERIFY(changeDialog.Execute(ident, description, true));
        QCOMPARE(ident, std::string("C34"));
    }

    // Follows one dialog through selecting, clearing, Cancel, a second showing and OK. The steps
    // build on each other, as the selection made before the Cancel is used again after it.
    void buttonsFollowTheSelection() {
        GroupListDialog dialog;
        fylo::SortedTextList groups{fylo::SortedTextList::Duplicates::Drop};
        groups.Add("A12 Music");
        groups.Add("B07 Books");
        // The dialog is shown without Execute, so its working table is filled by hand. ShowWork
        // comes after Fill because it is what puts the rows into the list.
        dialog.work_.Fill(groups);
        dialog.ShowWork();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.groupList_->count(), 2);
        // The order is Change, Delete, Add, Font. The first two need a selected group, the last
        // two stay enabled with or without one.
        auto states = [&] {
            return QList<bool>{dialog.changeButton_->isEnabled(), dialog.deleteButton_->isEnabled(),
                               dialog.addButton_->isEnabled(), dialog.fontButton_->isEnabled()};
        };
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));
        dialog.groupList_->setCurrentRow(1);
        // The working table has to follow the row selected in the list, not only the buttons.
        QCOMPARE(dialog.work_.Selected(), 1);
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        dialog.editMenu_->popup(QPoint(0, 0));  // opening the menu applies the same rule
        QVERIFY(dialog.changeAction_->isEnabled() && dialog.deleteAction_->isEnabled());
        dialog.editMenu_->close();
        dialog.groupList_->clearSelection();
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));

        // Enter on a focused button presses it, also with a group selected.
        dialog.groupList_->setCurrentRow(0);
        dialog.cancelButton_->setFocus();
        QTest::keyClick(dialog.cancelButton_, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // On the list, Enter with a selection changes the group, without one it is OK.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.groupList_->setFocus();
        // Row 0 is still selected from before the Cancel, so this Enter has to trigger the change
        // action exactly once and leave the dialog open.
        QSignalSpy change(dialog.changeAction_, &QAction::triggered);
        QTest::keyClick(dialog.groupList_, Qt::Key_Return);
        QCOMPARE(change.count(), 1);
        QVERIFY(dialog.isVisible());
        dialog.groupList_->clearSelection();
        dialog.groupList_->setFocus();
        QTest::keyClick(dialog.groupList_, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Runs the list dialog once with hints and once without. Only the tip may differ between the
    // rounds; Cancel makes Execute return false in both.
    void hintsFollowTheWindowsOption() {
        for (const bool hints : {true, false}) {
            GroupListDialog dialog;
            bool tipShown = false;
            OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
                QToolTip::hideText();
                // Sending the help event straight to the button asks for its tip at once, without
                // moving a mouse or waiting for the hover delay.
                QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), d->addButton_->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(d->addButton_, &tip);
                tipShown = QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Add");
                QToolTip::hideText();
                d->cancelButton_->click();
            });
            QVERIFY(!dialog.Execute(hints));
            QCOMPARE(tipShown, hints);
        }
    }

    // What Apply has set is kept even though the font dialog then ends with reject. The test needs
    // both steps in this order: without the Apply click, the height would stay as it was.
    void applyInTheFontDialogStaysAfterCancel() {
        GroupListDialog dialog;
        const fylo::FontRecord before = dialog.ListFont();
        OnNextModal<QFontDialog>([&](QFontDialog* f) {
            QFont bigger = f->currentFont();
            bigger.setPointSize(bigger.pointSize() + 6);
            f->setCurrentFont(bigger);
            // Apply is not one of QFontDialog's own buttons, so it is looked up by its label, with
            // the mnemonic mark removed before comparing.
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->text().remove('&') == QStringLiteral("Apply")) b->click();
            f->reject();
        });
        dialog.ChooseListFont();
        QVERIFY(dialog.ListFont().Height != before.Height);
        // The font on screen and the stored record have to agree, as the record is what ListFont
        // hands out.
        QCOMPARE(dialog.groupList_->font(), FontFromRecord(dialog.ListFont()));
    }

    // The stored face is not a fixed-pitch one: the dialog offers a fixed-pitch face instead,
    // upright and not bold like the stored font, so OK without a change keeps the list upright.
    void fontDialogOpensWithTheStoredSlantAndWeight() {
        GroupListDialog dialog;
        for (const bool italic : {false, true}) {
            fylo::FontRecord stored = dialog.ListFont();
            stored.Italic = italic;
            dialog.ApplyGroupFont(stored);
            // Both start at the opposite of what is expected, so the checks fail if the handler
            // never runs and reads the font.
            bool shownItalic = !italic, shownBold = true;
            OnNextModal<QFontDialog>([&](QFontDialog* f) {
                shownItalic = f->currentFont().italic();
                shownBold = f->currentFont().bold();
                f->accept();
            });
            dialog.ChooseListFont();
            QCOMPARE(shownItalic, italic);
            QVERIFY(!shownBold);
            // OK without a change must not alter the slant: false stays false in the first round
            // and true stays true in the second, on the same dialog.
            QCOMPARE(dialog.ListFont().Italic, italic);
            QVERIFY(!dialog.ListFont().Bold);
        }
    }

    void helpButtonShowsTopic40() {
        GroupListDialog dialog;
        dialog.helpButton_->click();
        QCOMPARE(HelpLastContext(), 40);
        // The help window is reached through free functions and not through this dialog, so it is
        // closed here before the next test.
        HelpQuit();
    }

    // Runs the dialog twice from the menu action, first with Cancel, then with OK. The document's
    // table may change only after OK; until then the edits live in the dialog's working copy.
    void editThroughTheWindowCopiesTheTableBackAfterOk() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        Inside(w).Doc().AddGroup("A12 Music");
        Inside(w).Doc().AddGroup("B07 Books");
        // Clears the flag after the two groups are added, so that Modified() later tells whether
        // the dialog changed the document.
        Inside(w).Doc().MarkUnmodified();
        // The entry belongs to C01, which has no group row yet. Its line in the list therefore
        // ends in a blank after "C01" until that group is added.
        Inside(w).Doc().InsertRow("CLIP         C01");
        QCOMPARE(forms.All().GroupList().ListFont().Name, Inside(w).GroupListFont().Name);

        // Cancel after an add: nothing changes.
        auto addGroup = [](GroupListDialog* d, const QString& ident, const QString& description, bool byKey = true) {
            // The handler is set before the add command is given, as that command does not return
            // until the add dialog is closed. The strings are captured by value for the handler to
            // keep.
            OnNextModal<AddGroupDialog>([=](AddGroupDialog* a) {
                QTest::keyClicks(a->identifierField_, ident);
                QTest::keyClicks(a->descriptionField_, description);
                a->okButton_->click();
            });
            // The Insert key on the list and the menu action have to lead to the same add dialog;
            // the callers use both ways.
            if (byKey)
                QTest::keyClick(d->groupList_, Qt::Key_Insert);
            else
                d->addAction_->trigger();
        };
        QStringList shown;
        OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
            addGroup(d, "c01", "Clips");
            // Read while the dialog is open: the working copy shows the new group in its sorted
            // place, though Cancel then drops it.
            for (int i = 0; i < d->groupList_->count(); ++i) shown << d->groupList_->item(i)->text();
            d->cancelButton_->click();
        });
        Inside(w).Action(Command::EditGroupList)->trigger();
        QCOMPARE(shown, (QStringList{"A12 Music", "B07 Books", "C01 Clips"}));
        QCOMPARE(Inside(w).Doc().Groups().ToVector(), (std::vector<std::string>{"A12 Music", "B07 Books"}));
        QVERIFY(!Inside(w).Doc().Modified());
        QCOMPARE(Inside(w).ListRowText(0), std::string("CLIP         C01 "));

        // OK after adding a second A12 and a case twin of B07: the twin is dropped.
        int selectedAfterAdd = -2;
        OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
            addGroup(d, "a12", "Music too");
            // "A12 Music too" sorts between "A12 Music" and "B07 Books", so the new group is
            // selected at row 1.
            selectedAfterAdd = d->groupList_->currentRow();
            OnNextModal<AddGroupDialog>([](AddGroupDialog* a) {
                a->identifierField_->setText(QStringLiteral("b07"));  // lower case from a program, kept as given
                a->descriptionField_->setText(QStringLiteral("books"));
                a->okButton_->click();
            });
            d->addAction_->trigger();
            addGroup(d, "c01", "Clips", false);
            d->okButton_->click();
        });
        Inside(w).Action(Command::EditGroupList)->trigger();
        QCOMPARE(selectedAfterAdd, 1);
        // The same identifier may occur twice as long as the whole row differs, so both A12 rows
        // stay. "b07 books" differs from "B07 Books" in case only and is not added.
        QCOMPARE(Inside(w).Doc().Groups().ToVector(),
                 (std::vector<std::string>{"A12 Music", "A12 Music too", "B07 Books", "C01 Clips"}));
        QVERIFY(Inside(w).Doc().Modified());
        // The list shows the new description (the entry itself is untouched).
        QCOMPARE(Inside(w).Doc().Rows()[0], "CLIP         C01");
        QCOMPARE(Inside(w).ListRowText(0), std::string("CLIP         C01 Clips"));
    }
};

QTEST_MAIN(TestGroupList)
#include "tst_grouplist.moc"
