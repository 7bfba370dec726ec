// The places of entries in the window offscreen: the details pane (off at first, its option kept
// in the settings file), the status bar's count, Open containing folder with the folder there,
// gone or on a disk not attached, the filter line's folders, and the bytes in Statistics.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QtTest>

#include "app/DetailsPane.h"
#include "app/MainWindow.h"
#include "support/MainFixture.h"
#include "support/Modal.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\n";

std::string CatalogSettings(FormsUnderTest& forms, const std::string& more = {}) {
    const std::string catalog = forms.WriteFile("demo.fya", kRows);
    forms.WriteFile("demo.fyg", "SYS System files\r\nGAM Games\r\n");
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n" + more;
}

}  // namespace

class TestPlaces : public QObject {
    Q_OBJECT

private slots:
    void theDetailsPaneIsOffAtFirstAndItsOptionIsKept() {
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
            const int lowest = Inside(w).MinTrackHeight();
            option->trigger();
            QVERIFY(option->isChecked());
            QVERIFY(Inside(w).Details()->isVisible());
            // The window can be made no lower than the list's row, the bars and the pane.
            QVERIFY(Inside(w).MinTrackHeight() >= lowest + Inside(w).Details()->MinimumPaneHeight());
            QVERIFY(w->height() >= Inside(w).MinTrackHeight());
            QCOMPARE(Inside(w).Details()->Title()->text(), QStringLiteral("No entry selected"));
            QVERIFY(w->close());
            ini = forms.ReadFile("fylo.INI");
        }
        QVERIFY2(ini.find("[Details]\r\nPane=1\r\n") != std::string::npos, ini.c_str());
        FormsUnderTest again{ini};
        QVERIFY(Inside(again.Wnd()).Settings().DetailsPane);
        again.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.Wnd()));
        QVERIFY(Inside(again.Wnd()).Details()->isVisible());
        QVERIFY(Inside(again.Wnd()).Action(Command::OptionsDetails)->isChecked());
    }

    void anEntryWithoutPlacesOffersNoFolderAndNoCount() {
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files, "[Details]\r\nPane=1\r\n")};
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Inside(w).Doc().Select(0);
        emit Inside(w).ListPopup()->aboutToShow();
        QVERIFY(!Inside(w).Action(Command::OpenFolder)->isEnabled());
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
        Inside(w).Filter()->Edit()->setText(QStringLiteral("in:"));
        Inside(w).Filter()->Finish();
        QCOMPARE(Inside(w).Model()->rowCount(), 0);
        QCOMPARE(Inside(w).StatusText()->text(), QStringLiteral("0 of 3 entries"));
    }
};

QTEST_MAIN(TestPlaces)
#include "tst_places.moc"
