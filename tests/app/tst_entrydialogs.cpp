// The six entry dialogs offscreen: upper case while typing in the DOS-name fields, the length
// limits, the group combo box's typing limit and whole-row items, the delete dialogs' focus and
// value labels, and Add through the main window's command with its error box.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/MainWindow.h"
#include "core/commands/entries.h"
#include "core/rows/codepage.h"
#include "dialogs/Controls.h"
#include "dialogs/EntryDialogs.h"
#include "support/MainFixture.h"
#include "support/Modal.h"
#include "widgets/Ansi.h"

namespace {

// Any name other than the first three, a misspelt one included, gives the long Change dialog. The
// caller owns the form, which has no parent.
std::unique_ptr<EntryForm> MakeForm(const QString& which) {
    if (which == "add") return std::make_unique<AddEntryDialog>();
    if (which == "change") return std::make_unique<ChangeEntryDialog>();
    if (which == "addLng") return std::make_unique<AddLongEntryDialog>();
    return std::make_unique<ChangeLongEntryDialog>();
}

// Types each character as a key press with its text (keyClicks takes ASCII only).
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The key code is unknown on purpose, so the field can act only on the text carried by the
        // event. Sending straight to the widget needs neither focus nor a shown window, and the
        // event is handled before the call returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Name, extension and chosen group stay at their defaults; only the drop-down list is filled. The
// combo test relies on there being two items, with A12 first.
fylo::EntryFields WithGroups() {
    fylo::EntryFields f;
    f.groupItems = {"A12 Music", "B07 Books"};
    return f;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named with _data fills the table for its
// namesake, which then runs once per row.
class TestEntryDialogs : public QObject {
    Q_OBJECT
private slots:
    void fieldsTakeWhatIsTyped_data() {
        // QFETCH looks the columns up by name and type, so these must match the fetches in
        // fieldsTakeWhatIsTyped.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("nameField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The dot is a character like any other here and does not move on to the extension: the
        // first eight typed are "readme.t", shown as README.T.
        QTest::newRow("DOS name upper-cased and cut to 8") << "add" << true << "readme.txt"
                                                           << "README.T";
        QTest::newRow("DOS extension upper-cased") << "change" << false << "txt"
                                                   << "TXT";
        // Letters whose upper case 1252 cannot hold as one character stay as typed.
        QTest::newRow("DOS name 1252 letters") << "add" << true << QString::fromUtf8("\xC3\xA9\xC3\x9F\xC2\xB5\xC3\xBF")
                                               << QString::fromUtf8("\xC3\x89\xC3\x9F\xC2\xB5\xC5\xB8");
        QTest::newRow("long name keeps case") << "addLng" << true << "Read me.first"
                                              << "Read me.first";
        // The fourth letter is dropped by the limit of three, while the case is left alone.
        QTest::newRow("long extension keeps case") << "changeLng" << false << "txtx"
                                                   << "txt";
        QTest::newRow("long name cut to 40") << "addLng" << true << QString(45, 'n') << QString(40, 'n');
    }
    void fieldsTakeWhatIsTyped() {
        QFETCH(QString, dialog);
        QFETCH(bool, nameField);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto form = MakeForm(dialog);
        form->SetFields(WithGroups());
        QLineEdit* field = nameField ? form->nameField_ : form->extensionField_;
        TypeText(field, typed);
        QCOMPARE(field->text(), shown);
        // QLineEdit::setText clears both the modified flag and the undo history, so upper-casing
        // by replacing the text that way would fail these two checks.
        QVERIFY(field->isModified());
        QVERIFY(field->isUndoAvailable());  // typing went through the keys, not a rewrite of the text
    }

    // The command line upper-cases a DOS-name entry with the core's table: it must turn every
    // byte as these fields turn a typed character.
    void fieldUpperCaseIsTheCoresForEvery1252Byte() {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        for (int b = 0; b < 256; ++b) {
            const int field = ToAnsiChar(AnsiUpperChar(FromAnsiChar(static_cast<unsigned char>(b))));
            // The core's function gives back a plain char, which may be signed. Byte 0xE9 turns
            // into 0xC9: 201 after the cast to unsigned char, but -55 without it on such a
            // platform.
            QCOMPARE(field, static_cast<int>(static_cast<unsigned char>(fylo::UpperCase1252(static_cast<char>(b)))));
        }
    }
    void pastedTextIsUpperCasedAndForeignCharactersRefused() {
        AddEntryDialog dos;
        // insert() puts in the whole string at once, as a paste does, so it reaches the field
        // without any key press.
        dos.nameField_->insert(QStringLiteral("ab"));
        QCOMPARE(dos.nameField_->text(), QStringLiteral("AB"));
        dos.nameField_->insert(QString::fromUtf8("\xCE\xA9"));  // Greek omega: not in 1252
        QCOMPARE(dos.nameField_->text(), QStringLiteral("AB"));
        AddLongEntryDialog longKind;
        longKind.nameField_->insert(QString::fromUtf8("x\xE2\x82\xAC"));  // the euro sign is in 1252
        QCOMPARE(longKind.nameField_->text(), QString::fromUtf8("x\xE2\x82\xAC"));
        // The infinity sign has no place in 1252 either. The refused insert must leave the earlier
        // text whole, the euro sign included.
        longKind.nameField_->insert(QString::fromUtf8("\xE2\x88\x9E"));
        QCOMPARE(longKind.nameField_->text(), QString::fromUtf8("x\xE2\x82\xAC"));
    }

    void groupTypingLimitWhileItemsGiveTheWholeRow_data() {
        QTest::addColumn<QString>("dialog");
        // True where typing in the group box stops at three characters. Change is the one dialog
        // of the four without this limit.
        QTest::addColumn<bool>("limited");
        QTest::newRow("Add") << "add" << true;
        QTest::newRow("Change") << "change" << false;
        QTest::newRow("Add long") << "addLng" << true;
        QTest::newRow("Change long") << "changeLng" << true;
    }
    void groupTypingLimitWhileItemsGiveTheWholeRow() {
        QFETCH(QString, dialog);
        QFETCH(bool, limited);
        auto form = MakeForm(dialog);
        form->SetFields(WithGroups());
        form->show();
        // The keys below depend on real focus, so the form has to be active before any are sent.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        LimitedCombo* combo = form->groupField_;
        QLineEdit* edit = combo->lineEdit();
        QCOMPARE(combo->count(), 2);
        // The fields named no chosen group, so no item is current, and the Down key further on
        // lands on the first one.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(combo->maxVisibleItems(), 24);

        QTest::keyClicks(edit, QStringLiteral("b07xyz"));
        QCOMPARE(combo->currentText(), limited ? QStringLiteral("b07") : QStringLiteral("b07xyz"));
        // Emptied first so that the next insert is judged on its own length and not together with
        // what was typed.
        edit->clear();
        // A pasted text over the limit is refused whole, not cut: the limited box stays empty and
        // does not keep "q11".
        edit->insert(QStringLiteral("q11 pasted"));
        QCOMPARE(combo->currentText(), limited ? QString() : QStringLiteral("q11 pasted"));

        // Choosing an item puts in the whole group row; more typing stays blocked, erasing works.
        combo->setFocus();
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("A12 Music"));
        // End drops any selection and puts the cursor last; with the text still selected, the next
        // letter would replace the row instead of being added to it.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_S);
        QCOMPARE(combo->currentText(), limited ? QStringLiteral("A12 Music") : QStringLiteral("A12 Musics"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Eight characters are still over the limit of three, so the limit has to let a text
        // through when it gets shorter, or a chosen row could not be erased.
        QCOMPARE(combo->currentText(), limited ? QStringLiteral("A12 Musi") : QStringLiteral("A12 Music"));
        // With the text selected, a new identifier can be typed over it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("c01"));
        QCOMPARE(combo->currentText(), QStringLiteral("c01"));
    }

    void executeGivesBackTheFieldsAndEnterInTheComboIsOk() {
        AddEntryDialog dialog;
        fylo::EntryFields fields = WithGroups();
        QWidget* focusAtStart = nullptr;
        QString groupShownAgain;
        // The handler is set before Execute, which does not return until the dialog closes.
        OnNextModal<AddEntryDialog>([&](AddEntryDialog* d) {
            focusAtStart = QApplication::focusWidget();
            QTest::keyClicks(d->nameField_, QStringLiteral("notes"));
            QTest::keyClicks(d->extensionField_, QStringLiteral("doc"));
            d->groupField_->setFocus();
            QTest::keyClicks(d->groupField_->lineEdit(), QStringLiteral("q11"));
            QTest::keyClick(d->groupField_->lineEdit(), Qt::Key_Return);
            // Reached with the dialog still open only if Enter did not accept it. Rejecting then
            // makes Execute return false, so the test fails instead of hanging.
            if (d->isVisible()) d->reject();
        });
        QVERIFY(dialog.Execute(fields));
        QCOMPARE(focusAtStart, static_cast<QWidget*>(dialog.nameField_));
        QCOMPARE(fields.name, std::string("NOTES"));
        QCOMPARE(fields.ext, std::string("DOC"));
        // The group comes back as typed, in small letters, unlike the name and extension, which
        // their fields have already upper-cased.
        QCOMPARE(fields.group, std::string("q11"));
        QCOMPARE(dialog.groupField_->count(), 2);  // typed text is not added to the list

        // Shown again (after a refusal): the user's input is back, a picked item included.
        fields.groupIndex = 1;
        // The name and extension still hold NOTES and DOC from the first run, as they would when
        // the caller shows the dialog again.
        fields.group = "B07 Books";
        OnNextModal<AddEntryDialog>([&](AddEntryDialog* d) {
            groupShownAgain = d->groupField_->currentText();
            d->cancelButton_->click();
        });
        QVERIFY(!dialog.Execute(fields));
        QCOMPARE(groupShownAgain, QStringLiteral("B07 Books"));
        QCOMPARE(fields.name, std::string("NOTES"));
    }

    void tabOrderRunsThroughTheFieldsToTheButtons() {
        ChangeLongEntryDialog dialog;
        QList<QWidget*> order;
        // The focus chain is a ring, so the walk ends only once five stops are found. Widgets with
        // a focus proxy are passed over: the combo's inner line edit hands its focus to the combo,
        // which would otherwise count twice.
        for (QWidget* w = dialog.nameField_; order.size() < 5; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) order << w;
        QCOMPARE(order, (QList<QWidget*>{dialog.nameField_, dialog.extensionField_, dialog.groupField_,
                                         dialog.okButton_, dialog.cancelButton_}));
        QVERIFY(dialog.okButton_->isDefault());
        // Forty of the wide letter W stand for the longest name. The width is compared after
        // show(), when the layout has given the field its real size.
        const int forty = dialog.nameField_->fontMetrics().horizontalAdvance(QString(40, 'W'));
        dialog.show();
        QVERIFY(dialog.nameField_->width() > forty);
    }

    void deleteDialogsShowTheEntryWithOkFocused() {
        for (const bool longKind : {false, true}) {
            std::unique_ptr<EntryDeleteForm> dialog;
            if (longKind)
                dialog = std::make_unique<DeleteLongEntryDialog>();
            else
                dialog = std::make_unique<DeleteEntryDialog>();
            QWidget* focus = nullptr;
            OnNextModal<EntryDeleteForm>([&](EntryDeleteForm* d) {
                focus = QApplication::focusWidget();
                // The key goes to the dialog itself, so this checks its own handling of Escape;
                // Return is tried the same way in the second run, where Execute must give true.
                QTest::keyClick(d, Qt::Key_Escape);
            });
            QVERIFY(!dialog->Execute({"README", "TXT", "A12 Music"}));
            QCOMPARE(focus, static_cast<QWidget*>(dialog->okButton_));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete"));
            QCOMPARE(dialog->groupField_->text(), QStringLiteral("A12 Music"));
            QCOMPARE(dialog->nameField_->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            OnNextModal<EntryDeleteForm>([&](EntryDeleteForm* d) { QTest::keyClick(d, Qt::Key_Return); });
            QVERIFY(dialog->Execute({"README", "TXT", "A12"}));
        }
    }

    void addThroughTheWindowInsertsTheRowAndRefusesItsTwin() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        Inside(w).Doc().AddGroup("A12 Music");
        // Adding the group changes the document, so the mark is cleared here; the later check of
        // Modified() then speaks for the added entry alone.
        Inside(w).Doc().MarkUnmodified();
        auto typeEntry = [](AddEntryDialog* d) {
            QTest::keyClicks(d->nameField_, QStringLiteral("readme"));
            QTest::keyClicks(d->extensionField_, QStringLiteral("txt"));
            QTest::keyClicks(d->groupField_->lineEdit(), QStringLiteral("a12"));
            d->okButton_->click();
        };
        OnNextModal<AddEntryDialog>(typeEntry);
        Inside(w).Action(Command::EditAdd)->trigger();
        // The name is padded to eight columns and followed by a space, so README has three spaces
        // before TXT. The group typed as a12 is stored as A12.
        QCOMPARE(Inside(w).Doc().Rows().ToVector(), std::vector<std::string>{"README   TXT A12"});
        QCOMPARE(Inside(w).Doc().Selected(), 0);
        QVERIFY(Inside(w).Doc().Modified());

        QString message, nameShownAgain;
        // Each handler is set before the step that opens its window: the one for the box before OK
        // is clicked in the dialog, and the one for the reopened dialog before the box is closed.
        OnNextModal<AddEntryDialog>([&](AddEntryDialog* d) {
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                message = box->text();
                OnNextModal<AddEntryDialog>([&](AddEntryDialog* again) {
                    nameShownAgain = again->nameField_->text();
                    again->cancelButton_->click();
                });
                box->button(QMessageBox::Ok)->click();
            });
            typeEntry(d);
        });
        Inside(w).Action(Command::EditAdd)->trigger();
        QCOMPARE(message, QString::fromStdString(Inside(w).ProgramTag()) +
                              QStringLiteral(": Cannot add:\n\"README   TXT A12\"\nEntry already exists."));
        // After the refusal the dialog returns with the user's input, not with empty fields.
        QCOMPARE(nameShownAgain, QStringLiteral("README"));
        QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(1));
    }

    void keyboardAloneAddsAnEntryAndF2SavesIt() {
        // The false holds back the main window: the catalog and the INI naming it must be on disk
        // before Create() starts the program on them.
        FormsUnderTest forms({}, false);
        forms.WriteFile("cat.fya", "ZETA         A12\r\n");
        forms.WriteFile("cat.fyg", "A12 Music\r\n");
        forms.WriteFile("fylo.INI", "[Data]\r\nFileName=" + forms.Path("cat.fya") + "\r\nCatType=0\r\n");
        MainWindow* w = forms.Create();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The focused widget is looked up at each call, so the text follows the Tab key from field
        // to field without naming any of them.
        auto typeHere = [](const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); };
        auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        OnNextModal<AddEntryDialog>([&](AddEntryDialog*) {
            typeHere("readme");
            key(Qt::Key_Tab);
            typeHere("txt");
            key(Qt::Key_Tab);
            // The group box takes three characters, so the x is lost and the row is saved with
            // B07.
            typeHere("b07x");
            key(Qt::Key_Return);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        // F2 goes to whichever widget has the focus, so the main window must first be active again
        // after the dialog closes.
        QTRY_VERIFY(w->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // The new row stands before ZETA in the saved file, not at the end where it was last to
        // arrive.
        QCOMPARE(forms.ReadFile("cat.fya"), std::string("README   TXT B07\r\nZETA         A12\r\n"));
        // An entry may name a group that is not in the group list: B07 is saved with the row, yet
        // the group file stays as it was.
        QCOMPARE(forms.ReadFile("cat.fyg"), std::string("A12 Music\r\n"));
        QVERIFY(!Inside(w).Doc().Modified());
    }
};

QTEST_MAIN(TestEntryDialogs)
#include "tst_entrydialogs.moc"
