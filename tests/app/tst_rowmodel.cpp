// The main list's model under Qt's own model checker (fatal mode): every change of the rows is
// announced before it is made, through load, insert, delete, an order switch, New and a failed
// load, and what the model gives for a row is what the list paints.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QtTest>

#include "app/RowListView.h"
#include "app/RowModel.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\nZIP      EXE XXX\r\n";
const std::string kGroups = "SYS System files\r\nGAM Games\r\n";

}  // namespace

class TestRowModel : public QObject {
    Q_OBJECT

    // The model shows exactly the document's rows, each as the list paints it.
    static void ExpectModelMatchesDocument(const MainWindowAccess& w) {
        QCOMPARE(w.Model()->rowCount(), static_cast<int>(w.Doc().Rows().Count()));
        for (int i = 0; i < w.Model()->rowCount(); ++i)
            QVERIFY(w.ListRowText(i).rfind(std::string(w.Doc().Rows()[static_cast<std::size_t>(i)]), 0) == 0);
    }

private slots:
    void keepsQtsModelContractThroughEveryChangeOfTheRows() {
        FormsUnderTest forms;
        const MainWindowAccess w = Inside(forms.Wnd());
        forms.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowExposed(forms.Wnd()));
        QAbstractItemModelTester tester(w.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

        // Load.
        w.Settings().FileName = forms.WriteFile("demo.fya", kRows);
        forms.WriteFile("demo.fyg", kGroups);
        QVERIFY(w.Doc().LoadCatalog());
        QCOMPARE(w.Model()->rowCount(), 4);
        ExpectModelMatchesDocument(w);

        // Insert before, between and after the rows, with a row selected that moves down.
        w.Doc().Select(1);
        for (const char* row : {"AAA      TXT SYS", "DOS      TXT SYS", "ZZZ      TXT GAM"}) w.Doc().InsertRow(row);
        QCOMPARE(w.Model()->rowCount(), 7);
        QCOMPARE(w.Doc().Selected(), 2);
        QCOMPARE(w.List()->currentIndex().row(), 2);
        ExpectModelMatchesDocument(w);

        // Delete the first, a middle and the last row.
        for (int index : {0, 2, 4}) w.Doc().DeleteRow(index);
        QCOMPARE(w.Model()->rowCount(), 4);
        ExpectModelMatchesDocument(w);

        // Switch the order there and back.
        w.Doc().Select(1);
        w.Action(Command::OptionsGroupOrder)->trigger();
        QVERIFY(w.Settings().ByGroup);
        QCOMPARE(w.ListRowText(0).substr(0, 4), std::string("GAM "));
        ExpectModelMatchesDocument(w);
        w.Action(Command::OptionsGroupOrder)->trigger();
        ExpectModelMatchesDocument(w);

        // New.
        w.Doc().MarkUnmodified();
        w.Action(Command::FileNewLong)->trigger();
        QCOMPARE(w.Model()->rowCount(), 0);
        w.Doc().InsertRow("LONG NAME");
        QCOMPARE(w.Model()->rowCount(), 1);

        // A load that fails once the rows are emptied.
        w.Doc().MarkUnmodified();
        w.Settings().FileName = forms.Path("missing.fya");
        QVERIFY_THROWS_EXCEPTION(std::exception, w.Doc().LoadCatalog());
        QCOMPARE(w.Model()->rowCount(), 0);
        ExpectModelMatchesDocument(w);
    }

    void paintsWhatTheModelGives() {
        FormsUnderTest files{{}, false};
        const std::string catalog = files.WriteFile("demo.fya", kRows);
        files.WriteFile("demo.fyg", kGroups);
        FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n"};
        const MainWindowAccess w = Inside(forms.Wnd());
        QCOMPARE(w.Model()->index(0).data().toString(), QStringLiteral("AUTOEXEC BAT SYS System files"));
        QCOMPARE(w.Model()->index(3).data().toString(), QStringLiteral("ZIP      EXE XXX "));
        QVERIFY(!w.Model()->index(0).data(Qt::EditRole).isValid());
    }
};

QTEST_MAIN(TestRowModel)
#include "tst_rowmodel.moc"
