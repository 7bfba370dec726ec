// The Duplicates window over a search the test answers: the rule and groups it asks with, the
// sets as a tree under Qt's model checker, a copy chosen, the catalog changing, and the export.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "PlaceTable.h"
#include "app/DuplicatesWindow.h"

Q_DECLARE_METATYPE(fylo::DuplicateCopy)

class TestDuplicatesWindow : public QObject {
    Q_OBJECT

private slots:
    void searchesWithTheRuleAndGroupsChosenAndShowsTheSets() {
        const PlaceTable places({
            {"B07", "photos", "img.jpg", 5000, 1},
            {"A01", "backup", "img.jpg", 5000, 2},
            {"B07", "", "notes.txt", 10, 1},
            {"C02", "docs", "notes.txt", 10, 1},
        });
        fylo::DuplicateRule askedRule = fylo::DuplicateRule::Name;
        std::vector<std::string> askedGroups;
        DuplicatesWindow window(nullptr, [&](fylo::DuplicateRule rule, const std::vector<std::string>& groups) {
            askedRule = rule;
            askedGroups = groups;
            return fylo::MakeDuplicateReport(fylo::FindDuplicates(places, rule, groups), places, rule);
        });
        QAbstractItemModelTester tester(window.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The default rule, every group; Enter in the rule's box searches.
        window.Rule()->setFocus();
        QTest::keyClick(window.Rule(), Qt::Key_Return);
        QCOMPARE(askedRule, fylo::DuplicateRule::NameAndSize);
        QVERIFY(askedGroups.empty());
        QAbstractItemModel* model = window.Model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("img.jpg (2 copies)"));
        QCOMPARE(model->index(0, DuplicatesModel::SizeColumn).data().toString(), QStringLiteral("4.9 KiB spare"));
        const QModelIndex first = model->index(0, 0, model->index(0, 0));
        QCOMPARE(first.siblingAtColumn(DuplicatesModel::GroupColumn).data().toString(), QStringLiteral("B07"));
        QCOMPARE(first.siblingAtColumn(DuplicatesModel::FolderColumn).data().toString(), QStringLiteral("photos"));
        QCOMPARE(window.Summary()->text(), QStringLiteral("2 sets, 4 copies; all copies but one take 4.9 KiB."));

        // Moving to a copy tells the window which one.
        QSignalSpy chosen(&window, &DuplicatesWindow::copyChosen);
        window.Sets()->setCurrentIndex(model->index(1, 0, model->index(0, 0)));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<fylo::DuplicateCopy>().group, std::string("A01"));

        // Another rule, groups typed in small letters and commas.
        window.Rule()->setCurrentIndex(1);
        window.Groups()->setText(QStringLiteral("b07, c02"));
        window.SearchNow();
        QCOMPARE(askedRule, fylo::DuplicateRule::NameSizeAndTime);
        QCOMPARE(askedGroups, (std::vector<std::string>{"B07", "C02"}));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("notes.txt (2 copies)"));

        // The catalog changes: the sets stay, marked out of date until searched again.
        window.CatalogChanged();
        QVERIFY(window.Summary()->text().contains(QStringLiteral("search again")));
        QCOMPARE(model->rowCount(), 1);

        // Export writes the sets shown.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dups.csv"));
        QVERIFY(window.ExportTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        QVERIFY(csv.startsWith("Set,Copies,Spare bytes,Group,Folder,File name,Size,Modified\r\n"));
        QCOMPARE(csv.count('\n'), 3);
        // A folder that cannot be written: a message, no file.
        window.chooseExportFile_ = [] { return QStringLiteral("/nonexistent-folder/dups.csv"); };
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        QVERIFY(!window.ExportTo(QStringLiteral("/nonexistent-folder/dups.csv")));
    }

    void noDuplicatesSaysSo() {
        const PlaceTable places({{"B07", "", "a", 1, 0}, {"B07", "", "b", 1, 0}});
        DuplicatesWindow window(nullptr, [&](fylo::DuplicateRule rule, const std::vector<std::string>& groups) {
            return fylo::MakeDuplicateReport(fylo::FindDuplicates(places, rule, groups), places, rule);
        });
        window.SearchNow();
        QCOMPARE(window.Model()->rowCount(), 0);
        QCOMPARE(window.Summary()->text(), QStringLiteral("No duplicates."));
    }
};

QTEST_MAIN(TestDuplicatesWindow)
#include "tst_duplicateswindow.moc"
