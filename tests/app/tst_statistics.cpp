// The Statistics window: opened from the Options menu, it counts the catalog, follows an add, a
// delete and a new group table, and a bar chosen with the mouse or the keyboard selects its rows;
// the status bar's progress of long work, and the bytes of the places once the places file is read.
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "app/ListFilter.h"
#include "app/MainWindow.h"
#include "app/StatisticsWindow.h"
#include "app/StatusProgress.h"
#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\nZIP      EXE XXX\r\n";
const std::string kGroups = "SYS System files\r\nGAM Games\r\n";

struct Opened {
    FormsUnderTest files{{}, false};
    std::string catalog;
    std::string groups;
    FormsUnderTest forms;
    MainWindow* w = forms.Wnd();
    StatisticsWindow* stats = nullptr;
    explicit Opened(const std::string& rows = kRows, const std::string& groupRows = kGroups)
        : catalog(files.WriteFile("demo.fya", rows)),
          groups(files.WriteFile("demo.fyg", groupRows)),
          forms("[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n") {
        Inside(w).Action(Command::OptionsStatistics)->trigger();
        stats = w->findChild<StatisticsWindow*>();
    }
};

}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void OpensFromTheOptionsMenuAfterFont() {
        Opened o;
        const QList<QAction*> items = Inside(o.w).Menu(MenuId::Options)->actions();
        const qsizetype font = items.indexOf(Inside(o.w).Action(Command::OptionsFont));
        QCOMPARE(items.value(font + 1), Inside(o.w).Action(Command::OptionsStatistics));
        QCOMPARE(Inside(o.w).Action(Command::OptionsStatistics)->text(), QStringLiteral("St&atistics..."));
        QVERIFY(o.stats);
        QVERIFY(o.stats->isVisible());
        QVERIFY(!o.stats->isModal());
        QCOMPARE(o.stats->windowTitle(), QStringLiteral("Statistics"));
        QCOMPARE(o.stats->font(), Inside(o.w).List()->font());
        const fylo::CatalogStatistics& s = o.stats->Shown();
        QCOMPARE(s.entries, std::size_t(4));
        QCOMPARE(s.groupsInTable, std::size_t(2));
        QCOMPARE(s.unknownGroupEntries, std::size_t(1));
        QCOMPARE(o.stats->GroupChart()->Bars().front().label, QStringLiteral("SYS System files"));
        QCOMPARE(o.stats->ExtensionChart()->Bars().front().label, QStringLiteral(".EXE"));
    }

    void FollowsAnAddADeleteAndTheGroupTable() {
        Opened o;
        fylo::CatalogDocument& doc = Inside(o.w).Doc();
        doc.InsertRow("NEWFILE  TXT NEW");
        QTRY_COMPARE(o.stats->Shown().entries, std::size_t(5));
        QCOMPARE(o.stats->Shown().unknownGroupEntries, std::size_t(2));
        doc.DeleteRow(0);
        QTRY_COMPARE(o.stats->Shown().entries, std::size_t(4));
        // Four groups of one entry each now, in the order of their identifiers.
        QCOMPARE(o.stats->Shown().groups.front(), (fylo::StatisticsBar{"GAM", "Games", 1}));
        doc.ReplaceGroups({"SYS System files", "GAM Games", "NEW New files"});
        QTRY_COMPARE(o.stats->Shown().groupsInTable, std::size_t(3));
        QCOMPARE(o.stats->Shown().unknownGroupEntries, std::size_t(1));
    }

    void ABarSelectsTheFirstOfItsRows() {
        Opened o;
        fylo::CatalogDocument& doc = Inside(o.w).Doc();
        // A click on the first group's bar (SYS, two entries): its first row.
        BarChart* groups = o.stats->GroupChart();
        QTest::mouseClick(groups, Qt::LeftButton, {}, QPoint(groups->width() / 2, 6));
        QCOMPARE(doc.Selected(), 0);
        // The filter line says which rows it shows, in words the user can go on editing.
        QLineEdit* filter = Inside(o.w).Filter()->Edit();
        QCOMPARE(filter->text(), QStringLiteral("group:SYS"));
        QCOMPARE(Inside(o.w).Model()->rowCount(), 2);
        filter->setText(QStringLiteral("group:SYS ext:COM"));
        Inside(o.w).Filter()->Finish();
        QCOMPARE(Inside(o.w).Model()->rowCount(), 1);
        // Enter on the second extension's bar (.COM after .EXE's two): the COMMAND row.
        BarChart* exts = o.stats->ExtensionChart();
        exts->setFocus();
        QTest::keyClick(exts, Qt::Key_Home);
        QTest::keyClick(exts, Qt::Key_Down);
        QCOMPARE(exts->Bars()[static_cast<std::size_t>(exts->Current())].label, QStringLiteral(".BAT"));
        QTest::keyClick(exts, Qt::Key_Down);
        QTest::keyClick(exts, Qt::Key_Return);
        QCOMPARE(doc.Selected(), 1);
        QCOMPARE(filter->text(), QStringLiteral("ext:COM"));
    }

    void CountsTheRowsAtOnceAndTheBytesOnceThePlacesAreRead() {
        // A places file big enough that its read on the worker is still going when the window
        // asks: the counts of the rows must not wait for it.
        constexpr std::size_t count = 400000;
        FormsUnderTest files{{}, false};
        const std::string catalog = files.WriteFile("demo.fya", kRows);
        files.WriteFile("demo.fyg", kGroups);
        fylo::PlaceSet places;
        for (std::size_t i = 0; i < count; ++i)
            places.Add("AUTOEXEC BAT SYS", "SYS", "folder" + std::to_string(i / 1000), "file" + std::to_string(i), 10,
                       0);
        files.WriteFile("demo.fya.fylo-places", fylo::PlacesText(places));
        FormsUnderTest forms("[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n");
        MainWindow* w = forms.Wnd();
        if (Inside(w).Doc().PlacesReady()) QSKIP("the places were read before the window asked for them");
        Inside(w).Action(Command::OptionsStatistics)->trigger();
        auto* stats = w->findChild<StatisticsWindow*>();
        QVERIFY(stats && stats->isVisible());
        QCOMPARE(stats->Shown().entries, 4u);
        QVERIFY2(!Inside(w).Doc().PlacesReady(), "Statistics waited for the places");
        QCOMPARE(stats->ShownBytes().places, 0u);
        QTRY_COMPARE_WITH_TIMEOUT(stats->ShownBytes().places, count, 20000);
        QCOMPARE(stats->ShownBytes().bytes, 10 * count);
    }

    void EscClosesTheWindow() {
        Opened o;
        QVERIFY(QTest::qWaitForWindowActive(o.stats));
        QTest::keyClick(o.stats->GroupChart(), Qt::Key_Escape);
        QVERIFY(!o.stats->isVisible());
    }

    // Every label whole at the size the window first takes (also run at scale 2), and cut only
    // where a chart is made narrower than its label and the shortest bar need.
    void LabelsAreWholeUnlessTheChartIsTooNarrow() {
        Opened o;
        QVERIFY(QTest::qWaitForWindowExposed(o.stats));
        for (BarChart* chart : {o.stats->GroupChart(), o.stats->ExtensionChart()}) {
            QVERIFY(!chart->Bars().empty());
            for (int i = 0; i < static_cast<int>(chart->Bars().size()); ++i)
                QCOMPARE(chart->ShownLabel(i), chart->Bars()[static_cast<std::size_t>(i)].label);
            QVERIFY(chart->width() >= chart->minimumSizeHint().width());
        }
        BarChart* groups = o.stats->GroupChart();
        const QString widest = groups->Bars().front().label;  // "SYS System files"
        groups->setMinimumWidth(0);
        groups->resize(groups->minimumSizeHint().width() - groups->fontMetrics().horizontalAdvance(widest) / 2,
                       groups->height());
        QVERIFY(groups->ShownLabel(0).endsWith(QChar(0x2026)));
        QVERIFY(groups->ShownLabel(0).size() < widest.size());
    }

    // Far more entries past the top groups than in any of them (groups of 1 to 40 entries): the
    // bars are to the scale of the largest group, and the fold of the rest fills the room with a
    // break, instead of the groups being drawn a pixel or two long.
    void BarsAreToTheScaleOfTheLargestGroup() {
        std::string rows;
        for (int group = 1; group <= 40; ++group)
            for (int i = 0; i < group; ++i)
                rows += QStringLiteral("F%1%2 TXT G%1\r\n")
                            .arg(group, 2, 10, QLatin1Char('0'))
                            .arg(i, 5, 10, QLatin1Char('0'))
                            .toStdString();
        Opened o(rows, {});
        QVERIFY(QTest::qWaitForWindowExposed(o.stats));
        const BarChart* chart = o.stats->GroupChart();
        const auto& bars = chart->Bars();
        QCOMPARE(bars.size(), fylo::StatisticsTopBars + 1);
        QCOMPARE(bars.front().count, std::size_t(40));
        QVERIFY(!bars.back().activatable);
        QCOMPARE(bars.back().count, std::size_t(20 * 21 / 2));
        const int room = chart->BarLength(0);
        QVERIFY2(room >= 4 * chart->fontMetrics().horizontalAdvance(QLatin1Char('x')), QByteArray::number(room));
        QVERIFY(!chart->BarBroken(0));
        for (int i = 1; i < static_cast<int>(fylo::StatisticsTopBars); ++i) {
            const int expected = static_cast<int>(bars[static_cast<std::size_t>(i)].count * room / 40);
            QVERIFY2(std::abs(chart->BarLength(i) - expected) <= 1, QByteArray::number(i));
            QVERIFY(!chart->BarBroken(i));
        }
        const int other = static_cast<int>(bars.size()) - 1;
        QCOMPARE(chart->BarLength(other), room);
        QVERIFY(chart->BarBroken(other));
    }

    // A window too low for every bar scrolls its charts, and the keyboard brings a bar into sight.
    void ChartsScrollInALowWindow() {
        Opened o;
        QVERIFY(QTest::qWaitForWindowExposed(o.stats));
        o.stats->resize(o.stats->width(), o.stats->minimumSizeHint().height());
        QScrollArea* area = o.stats->findChild<QScrollArea*>();
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        BarChart* exts = o.stats->ExtensionChart();
        const int line = exts->height() / static_cast<int>(exts->Bars().size());
        // Whether the middle of a bar's line is in the visible part of the charts.
        const auto inSight = [&](int index) {
            const QPoint middle = exts->mapTo(area->viewport(), QPoint(4, index * line + line / 2));
            return area->viewport()->rect().contains(middle);
        };
        const int last = static_cast<int>(exts->Bars().size()) - 1;
        QVERIFY(!inSight(last));
        exts->setFocus();
        QTest::keyClick(exts, Qt::Key_End);
        QVERIFY(inSight(last));
        QTest::keyClick(exts, Qt::Key_Home);
        QVERIFY(inSight(0));
    }

    void ProgressShowsOnlyForLongWork() {
        QWidget bar;
        auto* text = new QLabel(QStringLiteral("catalog.fya"), &bar);
        text->setGeometry(0, 0, 300, 20);
        bar.show();
        StatusProgress progress(text);
        progress.Begin();
        progress.Step(10, 100);
        QVERIFY2(!progress.isVisible(), "short work shows nothing");
        QTest::qWait(StatusProgress::ShowAfterMs + 50);
        progress.Step(50, 100);
        QVERIFY(progress.isVisible());
        QCOMPARE(progress.Percent(), 50);
        QVERIFY(progress.geometry().right() <= text->geometry().right());
        QTest::qWait(60);
        progress.Step(0, 0);
        QCOMPARE(progress.Percent(), -1);  // not measurable: the moving block
        progress.Begin();                  // nested work keeps the bar
        progress.End();
        QVERIFY(progress.isVisible());
        progress.End();
        QVERIFY(!progress.isVisible());
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
