// The places of entries in the window offscreen: the details pane (off at first, its option kept
// in the settings file), the status bar's count, Open containing folder with the folder there,
// gone or on a disk not attached, the filter line's folders, the bytes and largest folders in
// Statistics, and the Export dialog's choice of one line per entry.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/DetailsPane.h"
#include "app/FoldersView.h"
#include "app/MainWindow.h"
#include "app/StatisticsWindow.h"
#include "core/catalog/placesfile.h"
#include "core/catalog/placesource.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/Controls.h"
#include "support/MainFixture.h"
#include "support/Modal.h"

namespace {

// Each row has fixed columns: the name padded to eight characters, a space, the extension, a
// space, the group. "COMMAND" is therefore followed by two spaces and "GAME" by five. The places
// added in the export test must use exactly this row text to meet their entry.
const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\n";

// Writes the catalog and its group descriptions, which share the base name demo, into the folder
// of the fixture passed in and returns settings text that opens them. The text in more goes last,
// so it can begin a section of its own, as "[Details]" does below.
std::string CatalogSettings(FormsUnderTest& forms, const std::string& more = {}) {
    const std::string catalog = forms.WriteFile("demo.fya", kRows);
    forms.WriteFile("demo.fyg", "SYS System files\r\nGAM Games\r\n");
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n" + more;
}

// Root and disk are the same for every line, so lines differ by group, folder, name and size only.
// The folder is relative to the root: "src/lib" is shown as "/media/u/BACKUP7/src/lib".
fylo::PlaceLine Line(const char* group, const char* folder, const char* name, std::uint64_t size) {
    fylo::PlaceLine line;
    line.group = group;
    line.root = "/media/u/BACKUP7";
    line.folder = folder;
    line.name = name;
    line.size = size;
    line.disk = "BACKUP7";
    return line;
}

// Writes the files below root and reads root into the window's catalog as group B07 with Edit >
// Add folder, its summary answered.
void AddFolderAsB07(MainWindow* w, const std::string& root, std::initializer_list<const char*> files) {
    namespace fs = std::filesystem;
    for (const char* f : files) {
        fs::create_directories(fs::path(root + "/" + f).parent_path());
        // Each file holds ten bytes, which the folder sums in the statistics test count on. The
        // stream is a temporary, so it is closed, and the bytes written, before the next file and
        // before the folder is read.
        std::ofstream(root + "/" + f) << "some bytes";
    }
    // Both answers are set up before the command is triggered, in the order in which the dialogs
    // come up: the folder dialog first, then the summary.
    OnNextModal<AddFolderDialog>([&](AddFolderDialog* d) {
        d->folderField_->setText(QString::fromStdString(root));
        // The group is typed key by key, because setText on a line edit does not send the
        // textEdited signal that real typing does.
        QTest::keyClicks(d->groupField_->lineEdit(), QStringLiteral("B07"));
        d->okButton_->click();
    });
    OnNextModal<QMessageBox>([](QMessageBox* box) { box->accept(); });  // the summary
    Inside(w).Action(Command::EditAddFolder)->trigger();
}

}  // namespace

// Every test builds its own fixtures, so no window, catalog or setting carries over from one to
// the next. Most start a main window from settings text and drive it through its commands,
// reaching its parts with Inside; the last one tests the pane alone in a plain widget.
class TestPlaces : public QObject {
    Q_OBJECT

private slots:
    // Runs the window twice: the first run turns the pane on and closes, the second starts from
    // the settings the first one left and must come up with the pane already shown.
    void theDetailsPaneIsOffAtFirstAndItsOptionIsKept() {
        // This fixture only holds the catalog. It lives in the outer scope because the second
        // window opens the same file after the first fixture is gone.
        FormsUnderTest files{{}, false};
        std::string ini;
        {
            FormsUnderTest forms{CatalogSettings(files)};
            MainWindow* w = forms.Wnd();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QAction* option = Inside(w).Action(Command::OptionsDetails);
            QVERIFY(option->isCheckable() && !option->isChecked());
            QVERIFY(!Inside(w).Details()->isVisible());
            // Taken while the pane is still hidden, so that the height the pane adds can be
            // checked once it is shown.
            const int lowest = Inside(w).MinTrackHeight();
            option->trigger();
            QVERIFY(option->isChecked());
            QVERIFY(Inside(w).Details()->isVisible());
            // The window can be made no lower than the list's row, the bars and the pane.
            QVERIFY(Inside(w).MinTrackHeight() >= lowest + Inside(w).Details()->MinimumPaneHeight());
            // The limit alone is not enough: a window already on screen must also be at least that
            // high once the pane has appeared.
            QVERIFY(w->height() >= Inside(w).MinTrackHeight());
            QCOMPARE(Inside(w).Details()->Title()->text(), QStringLiteral("No entry selected"));
            QVERIFY(w->close());
            // Read after the close, and copied out before the inner fixture ends, since the second
            // run needs the text.
            ini = forms.ReadFile("fylo.INI");
        }
        // The search text spans the line break, so Pane has to be the first key right under its
        // section, not just somewhere in the file.
        QVERIFY2(ini.find("[Details]\r\nPane=1\r\n") != std::string::npos, ini.c_str());
        FormsUnderTest again{ini};
        QVERIFY(Inside(again.Wnd()).Settings().DetailsPane);
        again.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.Wnd()));
        QVERIFY(Inside(again.Wnd()).Details()->isVisible());
        QVERIFY(Inside(again.Wnd()).Action(Command::OptionsDetails)->isChecked());
    }

    // The demo catalog comes with no places file, so selecting an entry must leave the command
    // disabled and the count hidden, while the pane still names the entry.
    void anEntryWithoutPlacesOffersNoFolderAndNoCount() {
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files, "[Details]\r\nPane=1\r\n")};
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Inside(w).Doc().Select(0);
        // The signal is sent by hand, so the menu's preparation runs without a popup on screen
        // that would have to be closed again.
        emit Inside(w).ListPopup()->aboutToShow();
        QVERIFY(!Inside(w).Action(Command::OpenFolder)->isEnabled());
        // The command stays in the menu when it cannot be used; it is disabled, not removed.
        QVERIFY(Inside(w).ListPopup()->actions().contains(Inside(w).Action(Command::OpenFolder)));
        QVERIFY(!Inside(w).PlacesText()->isVisible());
        QCOMPARE(Inside(w).Details()->LineCount(), 0);
        QCOMPARE(Inside(w).Details()->Title()->text(), QStringLiteral("AUTOEXEC.BAT (SYS): no places recorded"));
    }

    void aFolderFilterOverACatalogWithoutPlacesShowsNothing() {
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files)};
        MainWindow* w = forms.Wnd();
        Inside(w).Filter()->Open();
        // Nothing follows the colon, yet this still counts as a folder filter. With no places in
        // the catalog it matches none of the three entries, where an empty filter might be
        // expected to show them all.
        Inside(w).Filter()->Edit()->setText(QStringLiteral("in:"));
        Inside(w).Filter()->Finish();
        QCOMPARE(Inside(w).Model()->rowCount(), 0);
        QCOMPARE(Inside(w).StatusText()->text(), QStringLiteral("0 of 3 entries"));
    }

    // Follows one entry with two places through the status bar, the pane, the open command and the
    // filter. The steps build on each other: the disk is taken apart along the way, so their order
    // matters.
    void aFolderReadShowsItsPlacesAndOpensWhereTheyLie() {
        namespace fs = std::filesystem;
        FormsUnderTest files{{}, false};
        // The catalog starts empty, so the entries checked below come from the folder read alone.
        const std::string catalog = files.WriteFile("disks.fye", "");
        FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=1\r\n[Details]\r\nPane=1\r\n"};
        const std::string root = forms.Path("disk");
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The two README files have the same name and group, so they become one entry with two
        // places. The third folder has a Cyrillic name in UTF-8 that begins with a capital, for
        // the filter check at the end.
        AddFolderAsB07(w, root, {"a/README", "b/c/README", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE/notes.txt"});
        fylo::CatalogDocument& doc = Inside(w).Doc();
        // The row is composed by the document's own layout, so the lookup does not depend on how
        // its columns are arranged. A negative index means the row was not found, which the next
        // check rules out before the index is used.
        const long readme = doc.ExactIndexOf(doc.Layout().ComposeRow("README", "", "B07"));
        QVERIFY(readme >= 0);
        doc.Select(static_cast<int>(readme));

        // One entry, two places: the status bar counts them, the pane lists them.
        QVERIFY(Inside(w).PlacesText()->isVisible());
        QCOMPARE(Inside(w).PlacesText()->text(), QStringLiteral("2 places"));
        QCOMPARE(Inside(w).Details()->LineCount(), 2);
        emit Inside(w).ListPopup()->aboutToShow();
        QVERIFY(Inside(w).Action(Command::OpenFolder)->isEnabled());

        // The folder of the line chosen is opened.
        QStringList opened;
        // Replaces the real opening of a folder with a list of the paths asked for. Returning true
        // reports each one as opened.
        Inside(w).SetFolderOpener([&opened](const QString& folder) {
            opened << folder;
            return true;
        });
        // Chooses the second place, not the first. An open command that ignored the choice would
        // give "/a" and fail the comparison below.
        QVERIFY(Inside(w).Details()->ShowPlace("B07", "b/c", "README"));
        Inside(w).Action(Command::OpenFolder)->trigger();
        QCOMPARE(opened, QStringList{QString::fromStdString(root + "/b/c")});

        // The folder gone, then the whole disk: nothing is opened and the message says why.
        const auto messageOfOpen = [&] {
            QString text;
            OnNextModal<QMessageBox>([&text](QMessageBox* box) {
                text = box->text();
                box->accept();
            });
            Inside(w).Action(Command::OpenFolder)->trigger();
            return text;
        };
        // Only the folder b goes here while the root stays, which tells a missing folder from a
        // missing disk. The rename below then takes the root away as well, so the two cases must
        // run in this order.
        fs::remove_all(root + "/b");
        QVERIFY2(messageOfOpen().contains(QStringLiteral("is not on the disk any more")), "folder gone");
        fs::rename(root, root + "-unplugged");
        const QString absent = messageOfOpen();
        QVERIFY2(absent.contains(QStringLiteral("Attach the disk \"B07")), qPrintable(absent));
        // Still the one folder from before: neither failed attempt reached the opener.
        QCOMPARE(opened.size(), 1);

        // The filter line finds the entry by a folder in Cyrillic, typed in small letters.
        Inside(w).Filter()->Open();
        // Differs from the folder's name only in its first letter, small here and a capital there.
        // The root has been renamed by now, so the match has to come from the places recorded in
        // the catalog and not from the disk.
        Inside(w).Filter()->Edit()->setText(QString::fromUtf8("in:\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"));
        Inside(w).Filter()->Finish();
        QCOMPARE(Inside(w).Model()->rowCount(), 1);
        QCOMPARE(Inside(w).ListRowText(0).substr(0, 5), std::string("notes"));
    }

    void aPlaceChosenInTheFoldersViewSelectsItsRowInEitherOrderPastAFilter() {
        // The Folders view names a place by its row in file-name order; the list may show group
        // order, and a filter may hide the row: the filter goes and the row and place are shown,
        // the keyboard staying in the view.
        for (const bool byGroup : {false, true}) {
            // New fixtures for each order, so the second round does not start with the first one's
            // folder, filter or view.
            FormsUnderTest files{{}, false};
            const std::string catalog = files.WriteFile("disks.fye", "");
            FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=1\r\n[Details]\r\nPane=1\r\n"};
            MainWindow* w = forms.Wnd();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            AddFolderAsB07(w, forms.Path("disk"), {"a/README", "b/c/README", "d/notes.txt"});
            fylo::CatalogDocument& doc = Inside(w).Doc();
            // The command is a toggle, so it is triggered only in the round that wants group
            // order. The comparison that follows also proves that the other round starts in
            // file-name order.
            if (byGroup) Inside(w).Action(Command::OptionsGroupOrder)->trigger();
            QCOMPARE(doc.Layout().ByGroup(), byGroup);

            Inside(w).Filter()->Open();
            // Leaves notes.txt as the only row and so hides README, the entry whose place is
            // chosen below.
            Inside(w).Filter()->Edit()->setText(QStringLiteral("notes"));
            Inside(w).Filter()->Finish();
            QCOMPARE(Inside(w).Model()->rowCount(), 1);

            const fylo::PlaceSetSource places(doc.Places());
            // The count itself serves as "not found", being one past the last index. The check
            // after the loop stops the test before such an index is sent to the window.
            std::size_t chosen = places.PlaceCount();
            for (std::size_t i = 0; i < places.PlaceCount(); ++i)
                if (places.At(i).folder == "b/c") chosen = i;
            QVERIFY(chosen < places.PlaceCount());
            Inside(w).Action(Command::OptionsFolders)->trigger();
            w->activateWindow();  // the Add folder summary had it last
            QVERIFY(QTest::qWaitForWindowActive(w));
            // The window is made active first, because a widget has keyboard focus only while its
            // window is the active one.
            Inside(w).Folders()->setFocus(Qt::OtherFocusReason);
            QVERIFY(Inside(w).Folders()->hasFocus());
            // Stands in for choosing the place in the tree. The signal carries the index within
            // the document's places, not a row of the list.
            emit Inside(w).Folders()->placeChosen(chosen);

            QVERIFY(!Inside(w).Filter()->isVisible());
            QVERIFY2(Inside(w).Folders()->hasFocus(), "the keyboard stays in the view walked");
            QCOMPARE(Inside(w).Model()->rowCount(), 2);  // README (two places) and notes.txt
            // The expected row is looked up anew in the document, so the same check holds in both
            // orders.
            QCOMPARE(doc.Selected(), static_cast<int>(doc.ExactIndexOf(doc.Layout().ComposeRow("README", "", "B07"))));
            const fylo::PlaceLine* line = Inside(w).Details()->ChosenLine();
            QVERIFY(line);
            QCOMPARE(line->folder, std::string("b/c"));
        }
    }

    // Exports three times: with the box as it first comes, with it ticked, and in a second window
    // started from the saved settings, where it must come up ticked without being touched.
    void theExportDialogWritesOneLinePerEntryWhenAskedAndKeepsTheChoice() {
        FormsUnderTest files{{}, false};
        const std::string settings = CatalogSettings(files);
        fylo::PlaceSet places;
        // Both places hang on the same catalog row but differ in folder, file name and size. The
        // places file takes the catalog's full name plus a suffix and must be there before the
        // window opens the catalog.
        places.Add("AUTOEXEC BAT SYS", "SYS", "dos", "AUTOEXEC.BAT", 100, 0);
        places.Add("AUTOEXEC BAT SYS", "SYS", "old", "autoexec.bat", 90, 0);
        files.WriteFile("demo.fya.fylo-places", fylo::PlacesText(places));
        // Exports through the dialog: the check box as it comes, or set first; its state seen.
        const auto exportThroughDialog = [](MainWindow* w, const std::string& path, std::optional<bool> perEntry) {
            // The result carries two answers: no value if the box is missing, disabled or hidden,
            // otherwise whether it was ticked. One comparison therefore catches a missing box as
            // well as a wrong state.
            bool seen = false, found = false;
            OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
                auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("exportOnePerRow"));
                found = box && box->isEnabled() && box->isVisible();
                if (box && perEntry) box->setChecked(*perEntry);
                seen = box && box->isChecked();
                // As typed: selectFile takes a name in another folder only once that folder is read.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QString::fromStdString(path));
                // Called by name because accept is a protected member of QFileDialog and cannot be
                // called directly from here.
                QMetaObject::invokeMethod(dialog, "accept");
            });
            Inside(w).Action(Command::FileExport)->trigger();
            return found ? std::optional<bool>(seen) : std::nullopt;
        };
        std::string ini;
        {
            FormsUnderTest forms{settings};
            MainWindow* w = forms.Wnd();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // No value for the box leaves it as the dialog shows it, which has to be unticked on a
            // first run. The next export ticks it, and being the last before the close, it leaves
            // the choice that is kept.
            QCOMPARE(exportThroughDialog(w, files.Path("places.csv"), std::nullopt), std::optional<bool>(false));
            QCOMPARE(exportThroughDialog(w, files.Path("entries.csv"), true), std::optional<bool>(true));
            QVERIFY(w->close());
            ini = forms.ReadFile("fylo.INI");
        }
        // AUTOEXEC has two places and so two lines; the two entries without places still get one
        // line each, with the four place fields empty. That makes four lines below the header,
        // against three in the file with one line per entry. A modified time of 0 comes out as the
        // start of 1970.
        QCOMPARE(files.ReadFile("places.csv"),
                 std::string("Name,Extension,Group,Description,Folder,File name,Size,Modified\r\n"
                             "AUTOEXEC,BAT,SYS,System files,dos,AUTOEXEC.BAT,100,1970-01-01T00:00:00Z\r\n"
                             "AUTOEXEC,BAT,SYS,System files,old,autoexec.bat,90,1970-01-01T00:00:00Z\r\n"
                             "COMMAND,COM,SYS,System files,,,,\r\n"
                             "GAME,EXE,GAM,Games,,,,\r\n"));
        // What fylo-cli export --one-line-per-row writes, and a catalog without places.
        QCOMPARE(files.ReadFile("entries.csv"), std::string("Name,Extension,Group,Description\r\n"
                                                            "AUTOEXEC,BAT,SYS,System files\r\n"
                                                            "COMMAND,COM,SYS,System files\r\n"
                                                            "GAME,EXE,GAM,Games\r\n"));
        QVERIFY2(ini.find("OneLinePerRow=1") != std::string::npos, ini.c_str());
        FormsUnderTest again{ini};
        again.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.Wnd()));
        QCOMPARE(exportThroughDialog(again.Wnd(), files.Path("again.csv"), std::nullopt), std::optional<bool>(true));
    }

    void theLargestFoldersInStatisticsOpenInTheFoldersView() {
        FormsUnderTest files{{}, false};
        const std::string catalog = files.WriteFile("disks.fye", "");
        FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=1\r\n"};
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // At ten bytes a file, a holds 20, b holds 20 (w.txt and, below it, c/z.txt) and b/c holds
        // 10. The file root.txt lies in no folder, so it adds no bar.
        AddFolderAsB07(w, forms.Path("disk"), {"a/x.txt", "a/y.txt", "b/c/z.txt", "b/w.txt", "root.txt"});
        Inside(w).Action(Command::OptionsStatistics)->trigger();
        auto* stats = w->findChild<StatisticsWindow*>();
        QVERIFY(stats);
        QVERIFY(QTest::qWaitForWindowActive(stats));

        // Each folder with what lies below it, largest first; the group's root is not one.
        BarChart* chart = stats->FolderChart();
        QVERIFY(chart->isVisible());
        QStringList labels;
        std::vector<std::size_t> bytes;
        for (const BarChart::Bar& bar : chart->Bars()) {
            labels << bar.label;
            // In this chart a bar's count is a number of bytes, not of entries.
            bytes.push_back(bar.count);
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("B07 a"), QStringLiteral("B07 b"), QStringLiteral("B07 b/c")}));
        QCOMPARE(bytes, (std::vector<std::size_t>{20, 20, 10}));
        QCOMPARE(chart->AccessibleText(2), QStringLiteral("B07 b/c, 10 bytes"));

        // Its title's letter, one no other title of the window has, reaches it; Enter on a bar
        // shows that folder, opened, in the tree.
        QStringList keys;
        const QLabel* title = nullptr;
        for (const QLabel* label : stats->findChildren<QLabel*>()) {
            const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
            // Collects the letter after each label's ampersand, in small form, so that a clash is
            // found whatever the case. The chart's own title is the label whose buddy is the
            // chart.
            if (amp >= 0) keys << label->text().mid(amp + 1, 1).toLower();
            if (label->buddy() == chart) title = label;
        }
        QVERIFY(title);
        QCOMPARE(keys.count(QStringLiteral("o")), 1);
        QVERIFY(title->text().contains(QStringLiteral("&o")));
        stats->activateWindow();
        // A window becomes active some time after it is asked to, so the test waits before it
        // sends keys to the chart.
        QTRY_COMPARE(QApplication::activeWindow(), stats);
        chart->setFocus();
        // Down moves from the first bar to the second, so Enter acts on b. That folder has c below
        // it, which gives the tree something to expand.
        QTest::keyClick(chart, Qt::Key_Down);
        QTest::keyClick(chart, Qt::Key_Return);
        FoldersView* tree = Inside(w).Folders();
        QVERIFY(tree->isVisible());
        QVERIFY(Inside(w).Action(Command::OptionsFolders)->isChecked());
        const QModelIndex current = tree->currentIndex();
        QCOMPARE(current.data().toString(), QStringLiteral("b"));
        QVERIFY(tree->isExpanded(current));
        // Focus has to pass from the statistics window back to the main window, so this check
        // waits instead of looking once.
        QTRY_VERIFY(tree->hasFocus());
    }

    void thePaneListsTheLinesAndChoosesThePlaceItIsAskedFor() {
        QWidget window;
        auto* pane = new DetailsPane(&window);
        // Change's key in the window: in the pane's table Enter opens the folder instead.
        QAction change(&window);
        // Both keys would trigger this action anywhere in the window unless the pane's table takes
        // them first. The two spies tell which side got the key.
        change.setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        change.setShortcutContext(Qt::WindowShortcut);
        window.addAction(&change);
        QSignalSpy changed(&change, &QAction::triggered);
        QSignalSpy opened(pane, &DetailsPane::openRequested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        pane->ShowEntry(QStringLiteral("README (B07)"),
                        {Line("B07", "docs", "README", 1234567), Line("B07", "src/lib", "README", 5),
                         Line("B07", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE", "\xD0\xBB\xD0\xB5\xD1\x81.jpg", 0)});
        QCOMPARE(pane->Title()->text(), QStringLiteral("README (B07): 3 places"));
        const QAbstractItemModel* model = pane->View()->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, PlaceLineModel::FolderColumn).data().toString(),
                 QStringLiteral("/media/u/BACKUP7/src/lib"));
        QCOMPARE(model->index(2, PlaceLineModel::FolderColumn).data().toString(),
                 QString::fromUtf8("/media/u/BACKUP7/\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE"));
        QCOMPARE(model->index(2, PlaceLineModel::NameColumn).data().toString(),
                 QString::fromUtf8("\xD0\xBB\xD0\xB5\xD1\x81.jpg"));
        // The expected text comes from the model's own formatting function, so the test does not
        // fix how the digits are grouped.
        QCOMPARE(model->index(0, PlaceLineModel::SizeColumn).data().toString(), PlaceLineModel::SizeText(1234567));
        QCOMPARE(model->index(0, PlaceLineModel::DiskColumn).data().toString(), QStringLiteral("BACKUP7"));
        QCOMPARE(pane->ChosenLine()->folder, std::string("docs"));  // the first until one is chosen

        // Another view chooses a place: its line becomes the one Open containing folder acts on.
        QVERIFY(pane->ShowPlace("B07", "src/lib", "README"));
        QCOMPARE(pane->ChosenLine()->folder, std::string("src/lib"));
        // A place must match in full: "src" is only the start of "src/lib", and the next call has
        // a known folder and name but another group. Both return false and leave the earlier
        // choice in place.
        QVERIFY(!pane->ShowPlace("B07", "src", "README"));
        QVERIFY(!pane->ShowPlace("C01", "docs", "README"));
        QCOMPARE(pane->ChosenLine()->folder, std::string("src/lib"));

        pane->View()->setFocus();
        QTest::keyClick(pane->View(), Qt::Key_Return);
        // The keypad's Enter is a different key from Return and is sent with its modifier, so each
        // needs its own check.
        QTest::keyClick(pane->View(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(opened.count(), 2);
        QCOMPARE(changed.count(), 0);

        pane->ShowEntry(QStringLiteral("TYPED.DOC (B07)"), {});
        // An entry without lines must clear the choice; the null pointer shows that the line
        // chosen for the entry before is not kept.
        QCOMPARE(pane->ChosenLine(), nullptr);
        QCOMPARE(pane->Title()->text(), QStringLiteral("TYPED.DOC (B07): no places recorded"));
    }
};

// Supplies main with an application object for the widgets. The moc file has to be included after
// it in this source, because the class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(TestPlaces)
#include "tst_places.moc"
