// Edit > Add folder offscreen: the dialog's fields, focus and tab order, the description of a new
// group and the pick list; the command from its key to the summary box; and the scan beside a
// window that runs no command meanwhile, stopped by Cancel or by closing the window.
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/Controls.h"
#include "dialogs/ScanProgressDialog.h"
#include "support/MainFixture.h"
#include "support/Modal.h"
#include "widgets/Help.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\n";
const std::string kGroups = "SYS System files\r\nGAM Games\r\n";

std::string CatalogSettings(FormsUnderTest& forms) {
    const std::string catalog = forms.WriteFile("demo.fya", kRows);
    forms.WriteFile("demo.fyg", kGroups);
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n";
}

// A small disk: two files that differ only in case, a long name, a hidden file, a subfolder.
std::string MakeTree(const FormsUnderTest& forms) {
    namespace fs = std::filesystem;
    const std::string root = forms.Path("Summer disk");
    fs::create_directories(root + "/sub");
    for (const char* f : {"photo.jpg", "Photo.JPG", "long name here.txt", "sub/notes.doc", "sub/.hidden"})
        std::ofstream(root + "/" + f) << "x";
    return root;
}

// Polls for a modal message box for as long as it lives, and closes the one it sees.
class BoxWatch : public QObject {
public:
    BoxWatch() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

// A disk that answers slowly: it finds a file every few milliseconds until it is cancelled.
fylo::FolderScanResult SlowDisk(const fylo::FolderScanRequest& request, fylo::ScanProgress& progress) {
    fylo::FolderScanCounts counts;
    while (!progress.Cancelled()) {
        ++counts.filesFound;
        ++counts.rowsToAdd;
        progress.Report(counts, request.folder + "/deep/inside");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fylo::FolderScanResult result;
    result.outcome = fylo::FolderScanResult::Outcome::Cancelled;
    return result;
}

void EnterFolder(AddFolderDialog* d, const std::string& root, const char* group) {
    d->folderField_->setText(QString::fromStdString(root));
    QTest::keyClicks(d->groupField_->lineEdit(), QString::fromLatin1(group));
    d->okButton_->click();
}

// The demo catalog in a main window, with a small disk beside it.
struct DemoWindow {
    FormsUnderTest files{{}, false};
    FormsUnderTest forms{CatalogSettings(files)};
    MainWindow* w = forms.Wnd();
    std::string root = MakeTree(forms);
    ScanProgressDialog& progress = forms.All().ScanProgress();
    DemoWindow() { w->show(); }
};

// Runs Add folder on a slow disk; once the progress window shows figures, runs whileReading
// (which must stop the scan: Cancel or closing the window). Returns what the message boxes said.
QStringList AddFolderFromSlowDisk(DemoWindow& demo, std::function<void()> whileReading) {
    Inside(demo.w).SetFolderScanner(SlowDisk);
    OnNextModal<AddFolderDialog>([&demo](AddFolderDialog* d) { EnterFolder(d, demo.root, "N01"); });
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!demo.progress.isVisible() || demo.progress.filesField_->text() == QStringLiteral("0")) return;
        poll.stop();
        whileReading();
    });
    poll.start();
    BoxWatch boxes;
    Inside(demo.w).Action(Command::EditAddFolder)->trigger();
    return boxes.texts;
}

}  // namespace

class TestAddFolder : public QObject {
    Q_OBJECT
private slots:
    void dialogFieldsFocusTabOrderAndDescription() {
        FormsUnderTest forms;
        AddFolderDialog& dialog = forms.All().AddFolder();
        fylo::AddFolderFields fields;
        fields.folder = "/media/Summer disk";
        fields.groupItems = {"A12 Music", "B07 Books"};
        fields.description = fylo::DefaultGroupDescription(fields.folder);
        dialog.chooseFolder_ = [](QWidget*, const QString& start) {
            return start == QStringLiteral("/media/Summer disk") ? QStringLiteral("/media/Winter") : QString();
        };

        QWidget* focusAtOpen = nullptr;
        QStringList labels, groupItems, descriptions;
        bool checksAtOpen[3] = {};
        bool descriptionEnabledAtOpen = true, descriptionEnabledNew = false, descriptionEnabledKnown = true;
        QList<QWidget*> tabs;
        QString groupTyped;
        OnNextModal<AddFolderDialog>([&](AddFolderDialog* d) {
            focusAtOpen = QApplication::focusWidget();
            labels << d->folderLabel_->text() << d->groupLabel_->text() << d->descriptionLabel_->text()
                   << d->patternLabel_->text();
            for (int i = 0; i < d->groupField_->count(); ++i) groupItems << d->groupField_->itemText(i);
            checksAtOpen[0] = d->subfoldersBox_->isChecked();
            checksAtOpen[1] = d->hiddenBox_->isChecked();
            checksAtOpen[2] = d->linksBox_->isChecked();
            descriptionEnabledAtOpen = d->descriptionField_->isEnabled();
            descriptions << d->descriptionField_->text();
            // A group the table lacks: typed in small letters, it turns to capitals; its
            // description is the folder's name, and follows a folder chosen with Browse.
            QTest::keyClicks(d->groupField_->lineEdit(), QStringLiteral("c01x"));
            groupTyped = d->groupField_->currentText();
            descriptionEnabledNew = d->descriptionField_->isEnabled();
            descriptions << d->descriptionField_->text();
            d->browseButton_->click();
            descriptions << d->folderField_->text() << d->descriptionField_->text();
            // Tab from the folder field through every control.
            d->folderField_->setFocus();
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabs << QApplication::focusWidget();
            }
            // A group from the pick list: its own description, not to be edited here.
            d->groupField_->setCurrentIndex(1);
            descriptionEnabledKnown = d->descriptionField_->isEnabled();
            descriptions << d->descriptionField_->text();
            d->patternField_->setText(QStringLiteral("*.mp3;*.flac"));
            d->hiddenBox_->setChecked(true);
            // Enter is OK, also with the focus on Browse.
            d->browseButton_->setFocus();
            QTest::keyClick(d->browseButton_, Qt::Key_Return);
        });
        QVERIFY(dialog.Execute(false, fields));

        QCOMPARE(focusAtOpen, dialog.folderField_);
        QCOMPARE(labels, QStringList({"&Folder:", "&Group:", "&Description:", "&Name pattern:"}));
        QCOMPARE(groupItems, QStringList({"A12 Music", "B07 Books"}));
        QVERIFY(checksAtOpen[0]);
        QVERIFY(!checksAtOpen[1]);
        QVERIFY(!checksAtOpen[2]);
        QVERIFY(!descriptionEnabledAtOpen);           // no group yet
        QCOMPARE(groupTyped, QStringLiteral("C01"));  // three characters at most
        QVERIFY(descriptionEnabledNew);
        QVERIFY(!descriptionEnabledKnown);
        QCOMPARE(descriptions, QStringList({"Summer disk", "Summer disk", "/media/Winter", "Winter", "Books"}));
        const QList<QWidget*> expected = {dialog.browseButton_,  dialog.groupField_, dialog.descriptionField_,
                                          dialog.subfoldersBox_, dialog.hiddenBox_,  dialog.linksBox_,
                                          dialog.patternField_,  dialog.okButton_};
        QCOMPARE(tabs, expected);
        QCOMPARE(fields.folder, std::string("/media/Winter"));
        QCOMPARE(fylo::AddFolderGroupId(fields.group), std::string("B07"));
        QCOMPARE(fields.pattern, std::string("*.mp3;*.flac"));
        QVERIFY(fields.hidden);
        QVERIFY(fields.subfolders);

        // Long-name catalogs label their fields without colons, as their other dialogs do; F1
        // opens the command's help topic.
        OnNextModal<AddFolderDialog>([&](AddFolderDialog* d) {
            labels = {d->folderLabel_->text()};
            QTest::keyClick(d, Qt::Key_F1);
            d->reject();
        });
        QVERIFY(!dialog.Execute(true, fields));
        QCOMPARE(labels, QStringList({"&Folder"}));
        QCOMPARE(HelpLastContext(), 80);
        HelpQuit();
    }

    void theCommandAddsTheFolderAndSaysWhatHappened() {
        DemoWindow demo;
        MainWindow* w = demo.w;
        const std::string& root = demo.root;
        QVERIFY(QTest::qWaitForWindowActive(w));

        // After Add in the Edit menu, with its key; the list's pop-up menu is as it was.
        QAction* addFolder = Inside(w).Action(Command::EditAddFolder);
        const QList<QAction*> edit = Inside(w).Menu(MenuId::Edit)->actions();
        QCOMPARE(edit.indexOf(addFolder), edit.indexOf(Inside(w).Action(Command::EditAdd)) + 1);
        QCOMPARE(addFolder->text(), QStringLiteral("Add &folder..."));
        QCOMPARE(addFolder->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        QVERIFY(!Inside(w).ListPopup()->actions().contains(addFolder));

        QString description;
        OnNextModal<AddFolderDialog>([&](AddFolderDialog* d) {
            d->folderField_->setText(QString::fromStdString(root));
            QTest::keyClicks(d->groupField_->lineEdit(), QStringLiteral("n01"));
            description = d->descriptionField_->text();
            d->okButton_->click();
        });
        BoxWatch boxes;
        Inside(w).List()->setFocus();
        QTest::keyClick(Inside(w).List(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

        QCOMPARE(description, QStringLiteral("Summer disk"));
        const fylo::CatalogDocument& doc = Inside(w).Doc();
        QCOMPARE(doc.Rows().ToVector(),
                 std::vector<std::string>({"AUTOEXEC BAT SYS", "COMMAND  COM SYS", "GAME     EXE GAM",
                                           "LONG NAM TXT N01", "NOTES    DOC N01", "PHOTO    JPG N01"}));
        QCOMPARE(doc.Selected(), 3);  // the first new row
        QCOMPARE(Inside(w).List()->currentIndex().row(), 3);
        QVERIFY(doc.Modified());
        QCOMPARE(doc.Groups().ToVector(),
                 std::vector<std::string>({"GAM Games", "N01 Summer disk", "SYS System files"}));
        QCOMPARE(Inside(w).Settings().AddFolderPath, root);
        const QString tag = QString::fromStdString(Inside(w).ProgramTag());
        QCOMPARE(boxes.texts, QStringList({tag + ": 3 rows added\n1 duplicate skipped\n1 name shortened to fit\n"
                                                 "0 names with characters replaced\n4 places recorded"}));
        QVERIFY(Inside(w).Menu(MenuId::Edit)->menuAction()->isEnabled());
        QVERIFY(w->menuBar()->isEnabled());

        // One step for Undo: the rows and the group go together.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(Inside(w).List(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.Rows().Count(), 3u);
        QCOMPARE(doc.Groups().Count(), 2u);
    }

    // A disk read with Add folder, changed, and read again: the group's rows follow the folder,
    // the summary says what changed, and Undo takes the update back whole.
    void updateGroupFromFolderReadsTheDiskAgainAsOneStep() {
        DemoWindow demo;
        MainWindow* w = demo.w;
        QVERIFY(QTest::qWaitForWindowActive(w));
        QAction* update = Inside(w).Action(Command::EditUpdateGroup);
        const QList<QAction*> edit = Inside(w).Menu(MenuId::Edit)->actions();
        QCOMPARE(edit.indexOf(update), edit.indexOf(Inside(w).Action(Command::EditAddFolder)) + 1);

        // Nothing read from a folder yet: the user is told so.
        {
            BoxWatch boxes;
            update->trigger();
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains(QStringLiteral("read from a folder")), qPrintable(boxes.texts[0]));
        }
        OnNextModal<AddFolderDialog>([&](AddFolderDialog* d) { EnterFolder(d, demo.root, "N01"); });
        {
            BoxWatch boxes;
            Inside(w).Action(Command::EditAddFolder)->trigger();
        }
        const fylo::CatalogDocument& doc = Inside(w).Doc();
        const std::size_t afterAdd = doc.Rows().Count();
        std::filesystem::remove(demo.root + "/sub/notes.doc");
        std::ofstream(demo.root + "/new file.txt") << "new";

        QString offered;
        OnNextModal<QInputDialog>([&](QInputDialog* d) {
            offered = d->textValue();
            d->accept();
        });
        BoxWatch boxes;
        update->trigger();
        QVERIFY2(offered.startsWith(QStringLiteral("N01  Summer disk")), qPrintable(offered));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QStringLiteral("1 file new")) &&
                     boxes.texts[0].contains(QStringLiteral("1 file gone")),
                 qPrintable(boxes.texts[0]));
        const std::vector<std::string> rows = doc.Rows().ToVector();
        QVERIFY(std::find(rows.begin(), rows.end(), "NEW FILE TXT N01") != rows.end());
        QVERIFY(std::find(rows.begin(), rows.end(), "NOTES    DOC N01") == rows.end());
        QCOMPARE(rows.size(), afterAdd);

        // One step for Undo.
        Inside(w).Action(Command::EditUndo)->trigger();
        const std::vector<std::string> undone = doc.Rows().ToVector();
        QVERIFY(std::find(undone.begin(), undone.end(), "NOTES    DOC N01") != undone.end());
        QVERIFY(std::find(undone.begin(), undone.end(), "NEW FILE TXT N01") == undone.end());
    }

    void theWindowRunsNoCommandWhileTheFolderIsReadAndCancelKeepsTheCatalog() {
        DemoWindow demo;
        MainWindow* w = demo.w;
        QVERIFY(QTest::qWaitForWindowActive(w));
        bool menusOffDuringScan = false, addRan = false;
        QString filesShown, folderShown;
        const QStringList boxes = AddFolderFromSlowDisk(demo, [&] {
            menusOffDuringScan = !w->menuBar()->isEnabled() && !Inside(w).Button(Command::EditAdd)->isEnabled();
            // A command does nothing meanwhile (Add would open its dialog).
            Inside(w).Action(Command::EditAdd)->trigger();
            addRan = QApplication::activeModalWidget() != nullptr;
            filesShown = demo.progress.filesField_->text();
            folderShown = demo.progress.folderField_->toolTip();
            demo.progress.cancelButton_->click();
        });

        QVERIFY(menusOffDuringScan);
        QVERIFY(!addRan);
        QVERIFY(filesShown != QStringLiteral("0"));
        QCOMPARE(folderShown, QString::fromStdString(demo.root + "/deep/inside"));
        QVERIFY(!demo.progress.isVisible());
        QVERIFY(boxes.isEmpty());  // a cancelled scan says nothing
        QCOMPARE(Inside(w).Doc().Rows().Count(), 3u);
        QCOMPARE(Inside(w).Doc().Groups().Count(), 2u);
        QVERIFY(!Inside(w).Doc().Modified());
        QVERIFY(w->menuBar()->isEnabled());
        QVERIFY(Inside(w).Button(Command::EditAdd)->isEnabled());
    }

    void closingTheWindowStopsTheScanAndThenCloses() {
        DemoWindow demo;
        QVERIFY(QTest::qWaitForWindowActive(demo.w));
        bool closedAtOnce = true;
        const QStringList boxes = AddFolderFromSlowDisk(demo, [&] { closedAtOnce = demo.w->close(); });
        QVERIFY(!closedAtOnce);  // the scan stops first
        QTRY_VERIFY(!demo.w->isVisible());
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Inside(demo.w).Doc().Rows().Count(), 3u);
    }
};

QTEST_MAIN(TestAddFolder)
#include "tst_addfolder.moc"
