// The Folders view's model under Qt's model checker: groups, folders with their totals, files
// put in order only when their folder is opened; and the view across a change of the places
// while a folder is open.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "PlaceTable.h"
#include "app/FoldersView.h"
#include "support/MainFixture.h"

namespace {

PlaceTable Disk(std::vector<PlaceRow> extra = {}) {
    std::vector<PlaceRow> rows = {
        {"B07", "music/live", "b.ogg", 2048, 0},
        {"B07", "music", "cover.jpg", 100, 0},
        {"B07", "music/live", "A.ogg", 1024, 0},
        {"B07", "", "index.txt", 1, 0},
        {"A01", "docs", "manual.pdf", 5000000, 1700000000000000000},
    };
    rows.insert(rows.end(), extra.begin(), extra.end());
    return PlaceTable(std::move(rows));
}

FolderModel::GroupHeading Heading(std::string_view group) {
    if (group == "B07") return {QStringLiteral("Music disk"), QStringLiteral("BACKUP7"), QStringLiteral("2027-01-02")};
    return {};
}

QStringList Names(const QAbstractItemModel& model, const QModelIndex& parent) {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) names << model.index(row, 0, parent).data().toString();
    return names;
}

QString Cell(const QModelIndex& line, int column) { return line.siblingAtColumn(column).data().toString(); }

}  // namespace

class TestFolderModel : public QObject {
    Q_OBJECT

private slots:
    void showsGroupsFoldersAndFilesWithTheirTotals() {
        const PlaceTable places = Disk();
        FolderModel model;
        model.SetPlaces(&places, Heading);
        // A folder's files are put in order only once it is opened.
        const auto live0 = model.Tree().FindFolder(1, "music/live");
        QCOMPARE(model.rowCount(model.IndexOfFolder(live0)), 2);
        QVERIFY(!model.FilesMade(live0));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

        QCOMPARE(Names(model, {}), (QStringList{"A01", "B07  Music disk  [BACKUP7]"}));
        const QModelIndex b07 = model.index(1, 0);
        QCOMPARE(Cell(b07, FolderModel::ModifiedColumn), QStringLiteral("2027-01-02"));
        QCOMPARE(Cell(b07, FolderModel::FilesColumn), QStringLiteral("1"));
        QCOMPARE(Cell(b07, FolderModel::TotalFilesColumn), QStringLiteral("4"));
        QCOMPARE(b07.siblingAtColumn(FolderModel::TotalSizeColumn).data(FolderModel::BytesRole).toULongLong(), 3173u);
        QCOMPARE(Cell(b07, FolderModel::TotalSizeColumn), QStringLiteral("3.1 KiB"));

        // Sub-folders first, then files.
        QCOMPARE(Names(model, b07), (QStringList{"music", "index.txt"}));
        const QModelIndex live = model.index(0, 0, model.index(0, 0, b07));
        QCOMPARE(live.data().toString(), QStringLiteral("live"));
        QCOMPARE(Names(model, live), (QStringList{"A.ogg", "b.ogg"}));
        const QModelIndex file = model.index(1, 0, live);
        QCOMPARE(model.PlaceAt(file), std::optional<std::size_t>(0));
        QCOMPARE(Cell(file, FolderModel::SizeColumn), QStringLiteral("2.0 KiB"));
        QCOMPARE(file.parent(), live);
        QVERIFY(!model.hasChildren(file));

        // A place's line is found from the place, its folder opened for it.
        const QModelIndex manual = model.IndexOfPlace(4);
        QCOMPARE(manual.data().toString(), QStringLiteral("manual.pdf"));
        QCOMPARE(manual.parent().data().toString(), QStringLiteral("docs"));

        model.Forget();
        QCOMPARE(model.rowCount(), 0);
    }

    void keepsOpenFoldersAndTheCurrentLineAcrossAChange() {
        const PlaceTable before = Disk();
        FoldersView view;
        QAbstractItemModelTester tester(view.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        view.ShowPlaces(&before, Heading);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.ShowPlace(2));  // music/live/A.ogg
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("A.ogg"));

        // The catalog changes while the folder is open: a file added to it, a group added.
        view.Forget();
        QCOMPARE(view.Model()->rowCount(), 0);
        const PlaceTable after = Disk({{"B07", "music/live", "0.ogg", 10, 0}, {"C02", "", "x", 1, 0}});
        view.ShowPlaces(&after, Heading);
        const QModelIndex current = view.currentIndex();
        QCOMPARE(current.data().toString(), QStringLiteral("A.ogg"));
        QVERIFY(view.isExpanded(current.parent()));
        QCOMPARE(Names(*view.Model(), current.parent()), (QStringList{"0.ogg", "A.ogg", "b.ogg"}));
        QCOMPARE(Cell(current.parent(), FolderModel::TotalFilesColumn), QStringLiteral("3"));
        QCOMPARE(view.Model()->rowCount(), 3);

        // Moving with the keyboard to a file tells the window which place it is.
        QSignalSpy chosen(&view, &FoldersView::placeChosen);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<std::size_t>(), std::size_t(0));  // b.ogg

        // The folder gone: nothing is current, nothing breaks.
        view.Forget();
        const PlaceTable gone({{"B07", "", "index.txt", 1, 0}});
        view.ShowPlaces(&gone, Heading);
        QVERIFY(!view.currentIndex().isValid() || view.Model()->FolderAt(view.currentIndex()));
    }

    void typingANameJumpsToIt() {
        const PlaceTable places = Disk();
        FoldersView view;
        view.ShowPlaces(&places, Heading);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        view.setCurrentIndex(view.Model()->index(0, 0));
        QTest::keyClick(&view, Qt::Key_Asterisk);  // opens everything below A01
        QVERIFY(view.isExpanded(view.Model()->index(0, 0)));
        QTest::keyClicks(&view, "man");
        // Typed again after a pause: a new search from the line after the current one.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(&view, "b");
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("B07  Music disk  [BACKUP7]"));
    }

    void theWindowShowsAndHidesTheViewWithItsKey() {
        FormsUnderTest forms;
        const MainWindowAccess w = Inside(forms.Wnd());
        forms.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowExposed(forms.Wnd()));
        QVERIFY(!w.Folders()->isVisible());
        QTest::keyClick(w.List(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w.Folders()->isVisible());
        QVERIFY(w.Action(Command::OptionsFolders)->isChecked());
        QVERIFY(w.Folders()->hasFocus());
        // The view sits left of the list and the window keeps its width.
        QVERIFY(w.Folders()->geometry().right() < w.List()->mapTo(forms.Wnd(), QPoint(0, 0)).x());
        QTest::keyClick(w.Folders(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!w.Folders()->isVisible());
        QVERIFY(!w.Action(Command::OptionsFolders)->isChecked());
        QVERIFY(w.List()->hasFocus());

        // Search > Duplicates opens its window, over a catalog without places: no sets.
        w.Action(Command::SearchDuplicates)->trigger();
        QVERIFY(w.Duplicates() && w.Duplicates()->isVisible());
        w.Duplicates()->SearchNow();
        QCOMPARE(w.Duplicates()->Model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestFolderModel)
#include "tst_foldermodel.moc"
