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

class TestGroupList : public QObject {
    Q_OBJECT
private slots:
    void maskedIdentifier_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("ident");
        QTest::newRow("complete, letter upper-cased") << "a12" << true << "A12";
        QTest::newRow("short") << "a1" << false << "A1 ";
        QTest::newRow("digits where the letter goes") << "12" << false << " 12";
        QTest::newRow("untouched") << "" << true << "   ";
    }
    void maskedIdentifier() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, ident);
        AddGroupDialog dlg;
        dlg.SetFields("", "", false);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.identifierField_));
        QTest::keyClicks(dlg.identifierField_, typed);
        QCOMPARE(dlg.identifierField_->Identifier(), ident);
        // Tab: an incomplete identifier keeps the focus.
        QTest::keyClick(dlg.identifierField_, Qt::Key_Tab);
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(),
                 accepted ? static_cast<QWidget*>(dlg.descriptionField_) : static_cast<QWidget*>(dlg.identifierField_));
        // OK: refused the same way (the button's click still comes after the focus bounced).
        dlg.okButton_->click();
        QTest::qWait(20);
        QCOMPARE(dlg.isVisible(), !accepted);
        QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
        if (accepted) QCOMPARE(QString::fromStdString(dlg.Ident()), ident);
    }

    // Esc cancels at the first press, whatever the identifier holds (typed, incomplete, untouched).
    void escapeCancelsAtTheFirstPress_data() {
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
        ChangeGroupDialog chg;
        GroupForm& dlg = change ? static_cast<GroupForm&>(chg) : add;
        dlg.SetFields(change ? "B07" : "", change ? "Books" : "", false);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        if (change) {
            dlg.identifierField_->setCursorPosition(1);
            QTest::keyClick(dlg.identifierField_, Qt::Key_Delete);
        }
        QTest::keyClicks(dlg.identifierField_, typed);
        QTest::keyClick(dlg.identifierField_, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    // The description field takes no more than a group row holds, in both dialogs.
    void descriptionStopsAtWhatTheRowHolds() {
        AddGroupDialog add;
        ChangeGroupDialog chg;
        for (GroupForm* dlg : {static_cast<GroupForm*>(&add), static_cast<GroupForm*>(&chg)}) {
            dlg->SetFields("A12", "", true);
            QTest::keyClicks(dlg->descriptionField_, QString(260, QLatin1Char('d')));
            QCOMPARE(dlg->Description().size(), fylo::MaxGroupDescriptionLength);
            const std::string row = fylo::ComposeGroupRow(dlg->Ident(), dlg->Description());
            QCOMPARE(fylo::GroupRowDescription(row), dlg->Description());
        }
    }

    // Enter on a focused button presses that button; OK is pressed from the fields.
    void enterPressesTheFocusedButton() {
        for (const bool onCancel : {false, true}) {
            AddGroupDialog dlg;
            dlg.SetFields("", "", false);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            QTest::keyClicks(dlg.identifierField_, QStringLiteral("a12"));
            QWidget* target =
                onCancel ? static_cast<QWidget*>(dlg.cancelButton_) : static_cast<QWidget*>(dlg.descriptionField_);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QVERIFY(!dlg.isVisible());
            QCOMPARE(dlg.result(), int(onCancel ? QDialog::Rejected : QDialog::Accepted));
        }
    }

    void changeOpensInTheDescriptionAndDeleteOnOk() {
        ChangeGroupDialog chg;
        QWidget* focus = nullptr;
        std::string ident = "B07", descr = "Books";
        OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
            focus = QApplication::focusWidget();
            QTest::keyClick(d->descriptionField_, Qt::Key_End);  // the text is selected on entry
            QTest::keyClicks(d->descriptionField_, QStringLiteral(" and more"));
            QTest::keyClick(d->descriptionField_, Qt::Key_Return);
        });
        QVERIFY(chg.Execute(ident, descr, true));
        QCOMPARE(focus, static_cast<QWidget*>(chg.descriptionField_));
        QCOMPARE(ident, std::string("B07"));
        QCOMPARE(QString::fromStdString(descr), QStringLiteral("Books and more"));

        DeleteGroupDialog del;
        OnNextModal<DeleteGroupDialog>([&](DeleteGroupDialog* d) {
            focus = QApplication::focusWidget();
            d->cancelButton_->click();
        });
        QVERIFY(!del.Execute("B07", "Books"));
        QCOMPARE(focus, static_cast<QWidget*>(del.okButton_));
        QCOMPARE(del.identifierField_->text(), QStringLiteral("B07"));
        QCOMPARE(del.descriptionField_->text(), QStringLiteral("Books"));
    }

    // An identifier the mask cannot hold is shown whole and cannot be edited; OK gives it back
    // whole. The same dialog then edits one that fits through the mask again.
    void changeShowsAnIdentifierOutsideTheRuleWhole() {
        ChangeGroupDialog chg;
        for (const char* held : {"BAK", "ZQ1"}) {
            std::string ident = held, descr = "backup disk 7";
            QString shown;
            bool readOnly = false;
            OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
                shown = d->identifierField_->displayText();
                readOnly = d->identifierField_->isReadOnly();
                QTest::keyClicks(d->descriptionField_, QStringLiteral("new"));
                QTest::keyClick(d->descriptionField_, Qt::Key_Return);
            });
            QVERIFY(chg.Execute(ident, descr, true));
            QCOMPARE(shown, QString::fromLatin1(held));
            QVERIFY(readOnly);
            QCOMPARE(ident, std::string(held));
            QCOMPARE(descr, std::string("new"));
        }
        std::string ident = "A12", descr = "Music";
        OnNextModal<ChangeGroupDialog>([&](ChangeGroupDialog* d) {
            QVERIFY(!d->identifierField_->isReadOnly());
            d->identifierField_->setFocus();
            d->identifierField_->selectAll();
            QTest::keyClicks(d->identifierField_, QStringLiteral("c34"));
            d->okButton_->click();
        });
        QVERIFY(chg.Execute(ident, descr, true));
        QCOMPARE(ident, std::string("C34"));
    }

    void buttonsFollowTheSelection() {
        GroupListDialog dlg;
        fylo::SortedTextList groups{fylo::SortedTextList::Duplicates::Drop};
        groups.Add("A12 Music");
        groups.Add("B07 Books");
        dlg.work_.Fill(groups);
        dlg.ShowWork();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.groupList_->count(), 2);
        auto states = [&] {
            return QList<bool>{dlg.changeButton_->isEnabled(), dlg.deleteButton_->isEnabled(),
                               dlg.addButton_->isEnabled(), dlg.fontButton_->isEnabled()};
        };
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));
        dlg.groupList_->setCurrentRow(1);
        QCOMPARE(dlg.work_.Selected(), 1);
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        dlg.editMenu_->popup(QPoint(0, 0));  // opening the menu applies the same rule
        QVERIFY(dlg.changeAction_->isEnabled() && dlg.deleteAction_->isEnabled());
        dlg.editMenu_->close();
        dlg.groupList_->clearSelection();
        QCOMPARE(states(), (QList<bool>{false, false, true, true}));

        // Enter on a focused button presses it, also with a group selected.
        dlg.groupList_->setCurrentRow(0);
        dlg.cancelButton_->setFocus();
        QTest::keyClick(dlg.cancelButton_, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));

        // On the list, Enter with a selection changes the group, without one it is OK.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.groupList_->setFocus();
        QSignalSpy change(dlg.changeAction_, &QAction::triggered);
        QTest::keyClick(dlg.groupList_, Qt::Key_Return);
        QCOMPARE(change.count(), 1);
        QVERIFY(dlg.isVisible());
        dlg.groupList_->clearSelection();
        dlg.groupList_->setFocus();
        QTest::keyClick(dlg.groupList_, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void hintsFollowTheWindowsOption() {
        for (const bool hints : {true, false}) {
            GroupListDialog dlg;
            bool tipShown = false;
            OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
                QToolTip::hideText();
                QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), d->addButton_->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(d->addButton_, &tip);
                tipShown = QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Add");
                QToolTip::hideText();
                d->cancelButton_->click();
            });
            QVERIFY(!dlg.Execute(hints));
            QCOMPARE(tipShown, hints);
        }
    }

    void applyInTheFontDialogStaysAfterCancel() {
        GroupListDialog dlg;
        const fylo::FontRecord before = dlg.ListFont();
        OnNextModal<QFontDialog>([&](QFontDialog* f) {
            QFont bigger = f->currentFont();
            bigger.setPointSize(bigger.pointSize() + 6);
            f->setCurrentFont(bigger);
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->text().remove('&') == QStringLiteral("Apply")) b->click();
            f->reject();
        });
        dlg.ChooseListFont();
        QVERIFY(dlg.ListFont().Height != before.Height);
        QCOMPARE(dlg.groupList_->font(), FontFromRecord(dlg.ListFont()));
    }

    // The stored face is not a fixed-pitch one: the dialog offers a fixed-pitch face instead,
    // upright and not bold like the stored font, so OK without a change keeps the list upright.
    void fontDialogOpensWithTheStoredSlantAndWeight() {
        GroupListDialog dlg;
        for (const bool italic : {false, true}) {
            fylo::FontRecord stored = dlg.ListFont();
            stored.Italic = italic;
            dlg.ApplyGroupFont(stored);
            bool shownItalic = !italic, shownBold = true;
            OnNextModal<QFontDialog>([&](QFontDialog* f) {
                shownItalic = f->currentFont().italic();
                shownBold = f->currentFont().bold();
                f->accept();
            });
            dlg.ChooseListFont();
            QCOMPARE(shownItalic, italic);
            QVERIFY(!shownBold);
            QCOMPARE(dlg.ListFont().Italic, italic);
            QVERIFY(!dlg.ListFont().Bold);
        }
    }

    void helpButtonShowsTopic40() {
        GroupListDialog dlg;
        dlg.helpButton_->click();
        QCOMPARE(HelpLastContext(), 40);
        HelpQuit();
    }

    void editThroughTheWindowCopiesTheTableBackAfterOk() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        Inside(w).Doc().AddGroup("A12 Music");
        Inside(w).Doc().AddGroup("B07 Books");
        Inside(w).Doc().MarkUnmodified();
        Inside(w).Doc().InsertRow("CLIP         C01");
        QCOMPARE(forms.All().GroupList().ListFont().Name, Inside(w).GroupListFont().Name);

        // Cancel after an add: nothing changes.
        auto addGroup = [](GroupListDialog* d, const QString& ident, const QString& descr, bool byKey = true) {
            OnNextModal<AddGroupDialog>([=](AddGroupDialog* a) {
                QTest::keyClicks(a->identifierField_, ident);
                QTest::keyClicks(a->descriptionField_, descr);
                a->okButton_->click();
            });
            if (byKey)
                QTest::keyClick(d->groupList_, Qt::Key_Insert);
            else
                d->addAction_->trigger();
        };
        QStringList shown;
        OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
            addGroup(d, "c01", "Clips");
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
