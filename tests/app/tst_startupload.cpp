// The catalog of the start, read on a thread while the window is made: a read done soon is loaded
// before the window shows; a long one shows the window first, then the busy bar of any load with
// the wait cursor, then the rows. A read made for another catalog is not taken.
#include <QCursor>
#include <QGuiApplication>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MainWindow.h"
#include "app/StartupRead.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\n";

std::string ExePath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// Notes the status bar's progress bar being shown, and whether the wait cursor was on then.
// Given a window, it resizes it once the bar shows, and notes whether its list was painted
// after that while the work still ran.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(QWidget* resize = nullptr, const QWidget* list = nullptr) : resize_(resize), list_(list) {}
    bool shown = false;
    bool waitCursor = false;
    bool listPaintedAfterResize = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("StatusProgress")) {
            shown = true;
            waitCursor =
                QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (resize_) resize_->resize(resize_->size() + QSize(120, 90));
        }
        if (event->type() == QEvent::Paint && list_ && watched == list_ && shown && QGuiApplication::overrideCursor())
            listPaintedAfterResize = true;
        return false;
    }

private:
    QWidget* resize_;
    const QWidget* list_;
};

// A catalog file and the settings that name it as the last one.
struct StartFiles {
    FormsUnderTest forms{{}, false};
    std::string catalog = forms.WriteFile("start.fya", kRows);
    std::string other = forms.WriteFile("other.fya", "OTHER    TXT SYS\r\n");
    StartFiles() { forms.WriteFile("fylo.INI", "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n"); }
};

// Lets a held start-up read go on after a while and waits, watched, until its rows are loaded.
bool ReleaseHeldReadAndWait(MainWindow* w, ProgressWatch& watch) {
    qApp->installEventFilter(&watch);
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        HoldStartupReads(false);
    });
    const bool loaded = QTest::qWaitFor([w] { return !Inside(w).StartLoadPending(); }, 10000);
    release.join();
    qApp->removeEventFilter(&watch);
    return loaded;
}

}  // namespace

class TestStartupLoad : public QObject {
    Q_OBJECT

private slots:
    void AReadDoneSoonIsLoadedBeforeTheWindowShows() {
        StartFiles f;
        BeginStartupRead(ExePath(), f.forms.SettingsPath(), {});
        QVERIFY(WaitForStartupRead(10000));
        MainWindow* w = f.forms.Create();
        QVERIFY(!Inside(w).StartLoadPending());
        QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(3));
        QCOMPARE(Inside(w).Doc().Rows()[0], std::string_view("AUTOEXEC BAT SYS"));
        QVERIFY(!Inside(w).Doc().Modified());
    }

    void AReadForAnotherCatalogIsNotTaken() {
        // Read ahead for the catalog of a command line the window then does not use.
        StartFiles f;
        BeginStartupRead(ExePath(), f.forms.SettingsPath(), f.other);
        MainWindow* w = f.forms.Create();
        QCOMPARE(Inside(w).Doc().Settings().FileName, f.catalog);
        QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(3));
    }

    void ALongReadShowsTheWindowThenTheBusyBarThenTheRows() {
        StartFiles f;
        HoldStartupReads(true);
        BeginStartupRead(ExePath(), f.forms.SettingsPath(), {});
        MainWindow* w = f.forms.Create();
        // The window comes up with its catalog's name and no rows yet.
        QVERIFY(Inside(w).StartLoadPending());
        QCOMPARE(Inside(w).Doc().Settings().FileName, f.catalog);
        QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(0));
        w->show();
        ProgressWatch watch;
        QVERIFY(ReleaseHeldReadAndWait(w, watch));
        QVERIFY(watch.shown);
        QVERIFY(watch.waitCursor);
        QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(3));
        QCOMPARE(Inside(w).Model()->rowCount(), 3);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("StatusProgress"))->isVisible());
    }

    void AWindowResizedDuringALongReadPaintsItsList() {
        // The list is hidden while its rows are read; what a resize uncovers of it is still
        // painted (empty), not left with what the screen held there.
        StartFiles f;
        HoldStartupReads(true);
        BeginStartupRead(ExePath(), f.forms.SettingsPath(), {});
        MainWindow* w = f.forms.Create();
        w->show();
        ProgressWatch watch(w, Inside(w).List()->viewport());
        QVERIFY(ReleaseHeldReadAndWait(w, watch));
        QVERIFY(watch.shown);
        QVERIFY(watch.listPaintedAfterResize);
        QCOMPARE(Inside(w).Model()->rowCount(), 3);
    }
};

QTEST_MAIN(TestStartupLoad)
#include "tst_startupload.moc"
