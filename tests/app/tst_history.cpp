// The comforts of the main window offscreen: Undo and Redo with their keys, enabling and tool
// tips; the recent catalogs in the File menu and the settings file; a catalog dropped on the window.
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "app/MainWindow.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/EditForms.h"
#include "support/MainFixture.h"

namespace {

// Tests rely on these three rows being in sorted order: AUTOEXEC is row 0, and a delete or a redo
// is checked by the count going from 3 to 2.
const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\n";
const std::string kGroups = "SYS System files\r\nGAM Games\r\n";

// Returns settings text that names a catalog already on disk, so the caller can pass it to the
// fixture that builds the window. The text in more goes after the [Data] lines, so it has to open
// with its own section header.
std::string CatalogSettings(FormsUnderTest& forms, const std::string& more = {}) {
    const std::string catalog = forms.WriteFile("demo.fya", kRows);
    forms.WriteFile("demo.fyg", kGroups);
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n" + more;
}

QStringList VisibleRecentTexts(MainWindow* w) {
    QMenu* file = Inside(w).Menu(MenuId::File);
    // The menu is not popped up here; the signal is sent by hand so that whatever refreshes the
    // entries on opening has run before they are read.
    emit file->aboutToShow();
    QStringList texts;
    // A recent entry looks like "&1 path": an ampersand, then a digit. "&Open" fails the digit
    // test, and the size test comes first so that index 1 exists.
    for (QAction* a : file->actions())
        if (a->isVisible() && a->text().startsWith(QLatin1Char('&')) && a->text().size() > 2 && a->text()[1].isDigit())
            texts << a->text();
    return texts;
}

// A drag that enters the window and drops there, as the platform delivers it.
void DropOn(MainWindow* w, QMimeData& data) {
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A failed check returns from this helper only: the drop is not sent, but the calling test
    // carries on. The events merely point at data, so the caller keeps it alive.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

}  // namespace

// Each test builds its own fixture and window, so no state passes between them. A handler for a
// modal dialog is always set before the action that opens the dialog, because that action may not
// return until the dialog closes.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoTakeTheirKeysAndNameTheStep() {
        FormsUnderTest files{{}, false};
        // Two fixtures are needed: the settings must hold the catalog's path before the window
        // exists, so the first one writes the files and the second one starts from them.
        FormsUnderTest forms{CatalogSettings(files)};
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QAction* undo = Inside(w).Action(Command::EditUndo);
        QAction* redo = Inside(w).Action(Command::EditRedo);
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo"));
        QCOMPARE(Inside(w).Menu(MenuId::Edit)->actions().first(), undo);
        emit Inside(w).Menu(MenuId::Edit)->aboutToShow();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        // Del on the first row, confirmed in the Delete dialog.
        Inside(w).List()->setFocus();
        Inside(w).Doc().Select(0);
        OnNextModal<EntryDeleteForm>([](EntryDeleteForm* d) { d->accept(); });
        QTest::keyClick(Inside(w).List(), Qt::Key_Delete);
        QCOMPARE(Inside(w).Doc().Rows().Count(), 2u);
        // The dialog took the activation; the window needs it back before its shortcut keys are
        // tried.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        emit Inside(w).Menu(MenuId::Edit)->aboutToShow();
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo delete AUTOEXEC BAT SYS"));

        QTest::keyClick(Inside(w).List(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Inside(w).Doc().Rows().Count(), 3u);
        QCOMPARE(Inside(w).Doc().Selected(), 0);
        // Undoing the only change brings the document back to its loaded state, so it no longer
        // counts as modified.
        QVERIFY(!Inside(w).Doc().Modified());
        emit Inside(w).Menu(MenuId::Edit)->aboutToShow();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->toolTip(), QStringLiteral("Redo delete AUTOEXEC BAT SYS"));

        // Both redo keys are tried: Ctrl+Shift+Z takes 3 rows to 2, Ctrl+Z brings back the third,
        // and Ctrl+Y removes it again.
        QTest::keyClick(Inside(w).List(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Inside(w).Doc().Rows().Count(), 2u);
        QVERIFY(Inside(w).Doc().Modified());
        QTest::keyClick(Inside(w).List(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(Inside(w).List(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Inside(w).Doc().Rows().Count(), 2u);
        Inside(w).Doc().MarkUnmodified();  // no save question at the end
    }

    void recentCatalogsComeFromTheSettingsFileAndGoBackToIt() {
        FormsUnderTest files{{}, false};
        std::string recent = "[Recent]\r\n";
        for (int i = 1; i <= 9; ++i)
            recent += "File" + std::to_string(i) + "=" + files.Path("c" + std::to_string(i) + ".fya") + "\r\n";
        // A key outside the FileN series, checked at the end to survive the rewrite of the
        // section.
        recent += "Foreign=kept\r\n";
        FormsUnderTest forms{CatalogSettings(files, recent)};
        MainWindow* w = forms.Wnd();
        // The catalog loaded at start-up comes first; the ninth entry of the file is not read.
        const QStringList texts = VisibleRecentTexts(w);
        // The list holds eight: demo.fya takes the first place, c1 to c7 fill the rest, and c8
        // drops off.
        QCOMPARE(texts.size(), 8);
        QVERIFY(texts[0].startsWith(QStringLiteral("&1 ")));
        QVERIFY(texts[0].endsWith(QStringLiteral("demo.fya")));
        QVERIFY(texts[1].endsWith(QStringLiteral("c1.fya")));
        QVERIFY(texts[7].startsWith(QStringLiteral("&8 ")));
        QVERIFY(texts[7].endsWith(QStringLiteral("c7.fya")));

        // Choosing one that is gone offers to take it off the list.
        QString asked;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QMenu* file = Inside(w).Menu(MenuId::File);
        // Entry 2 is c1.fya, whose path was put in the settings but never written to disk.
        for (QAction* a : file->actions())
            if (a->text().startsWith(QStringLiteral("&2 "))) a->trigger();
        QVERIFY(asked.contains(QStringLiteral("Remove it from the list of recent catalogs?")));
        QCOMPARE(VisibleRecentTexts(w).size(), 7);

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->close());
        const std::string ini = forms.ReadFile("fylo.INI");
        // With c1 removed, c2 moves up from third place to File2.
        QVERIFY2(ini.find("File1=" + files.Path("demo.fya") + "\r\nFile2=" + files.Path("c2.fya")) != std::string::npos,
                 ini.c_str());
        // Seven entries are left, so the eighth key is written empty and its old path cannot come
        // back.
        QVERIFY(ini.find("File8=\r\n") != std::string::npos);
        QVERIFY(ini.find("Foreign=kept") != std::string::npos);
    }

    void aCatalogDroppedOnTheWindowOpens() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const std::string catalog = forms.WriteFile("dropped.fya", kRows);
        forms.WriteFile("dropped.fyg", kGroups);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(catalog))});
        DropOn(w, data);
        // The drop may be handled after the event returns, so the check polls while events run;
        // the rows are counted only once the name has changed.
        QTRY_COMPARE(Inside(w).Settings().FileName, catalog);
        QCOMPARE(Inside(w).Doc().Rows().Count(), 3u);
    }

    void filesDroppedOnTheWindowBecomeEntriesOfTheGroupAsked() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(forms.WriteFile("song.mp3", "x"))),
                      QUrl::fromLocalFile(QString::fromStdString(forms.WriteFile("notes.txt", "x")))});
        QString label, summary;
        // The summary box comes up after the group is accepted, so its handler is set inside this
        // one, just before accept().
        OnNextModal<QInputDialog>([&](QInputDialog* ask) {
            label = ask->labelText();
            ask->setTextValue(QStringLiteral("b01"));
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                summary = box->text();
                box->accept();
            });
            ask->accept();
        });
        DropOn(w, data);
        // The summary is the last thing to appear; once it is filled, the label and the new rows
        // can be checked.
        QTRY_VERIFY(!summary.isEmpty());
        QCOMPARE(label, QStringLiteral("Group of the 2 dropped files:"));
        QCOMPARE(Inside(w).Doc().Rows().Count(), 2u);
        // song.mp3 was dropped first, yet NOTES is row 0 because the rows are sorted. The name is
        // padded to eight characters, and the typed b01 is stored in capitals.
        QCOMPARE(Inside(w).Doc().Rows().Get(0), std::string("NOTES    TXT B01"));
        QVERIFY(Inside(w).Doc().Modified());
        QVERIFY(Inside(w).Doc().History().CanUndo());
        Inside(w).Doc().MarkUnmodified();
    }

    void aFolderDroppedOnTheWindowOpensAddFolderWithIt() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const std::string folder = forms.Path("disk");
        // The folder has to exist on disk, since a path alone does not tell a folder from a file.
        QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
        QString shown;
        OnNextModal<AddFolderDialog>([&](AddFolderDialog* dialog) {
            // The field is read while the dialog is open; rejecting it then leaves the catalog
            // empty, as the last check expects.
            shown = dialog->folderField_->text();
            dialog->reject();
        });
        DropOn(w, data);
        QTRY_COMPARE(shown, QString::fromStdString(folder));
        QVERIFY(Inside(w).Doc().Rows().Empty());
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
