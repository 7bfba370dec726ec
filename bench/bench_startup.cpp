// The real program's start as one process: the catalog read ahead, the application, the forms,
// the last catalog loaded and the main window shown, exactly as main() does, ending when the
// list has painted its rows for the first time (the painting included). It prints the peak
// memory and, given --since=NS (the CLOCK_REALTIME nanoseconds at which the caller started it,
// taken just before it forks), the milliseconds from then until the painting ended: exec,
// libraries, toolkit, load and paint, without the exit that a shell's timing of the whole
// process would add (unmapping a large catalog takes a while, and no user waits for it).
// With --reopen, the first paint is followed by Open of the same catalog (what Ctrl+O does once
// the file is chosen), with --switch by a switch of the view order, and the figures are taken
// after the repaint that follows it.
// Usage: bench_startup SETTINGS-FILE [--reopen | --switch] [--since=NS]
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Application.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/MainWindowAccess.h"
#include "app/StartupRead.h"
#include "core/rows/memhint.h"
#include "proc_status.h"

namespace {

using fylo::bench::StatusMiB;

// What follows the first paint before the figures are taken.
enum class After { Nothing, Reopen, Switch };

// Milliseconds from the given CLOCK_REALTIME nanoseconds until now.
double MsSince(long long startNs) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec * 1000000000LL + now.tv_nsec - startNs) / 1e6;
}

// Ends the process once the list has painted its rows the first time (or the first time after
// the reopen or the order switch).
class FirstPaint : public QObject {
public:
    FirstPaint(MainWindow* window, After after, long long sinceNs)
        : window_(window), after_(after), sinceNs_(sinceNs) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint || done_ || painting_) return false;
        // A window shown before its catalog was read: the paint that counts shows the rows.
        if (MainWindowAccess(window_).StartLoadPending()) return false;
        fylo::CatalogDocument& doc = MainWindowAccess(window_).Doc();
        if (after_ != After::Nothing) {
            const After after = after_;
            after_ = After::Nothing;
            working_ = true;
            QTimer::singleShot(0, [this, &doc, after] {
                if (after == After::Reopen)
                    MainWindowAccess(window_).Files().OpenFile(doc.Settings().FileName);
                else
                    doc.SwitchViewOrder(!doc.Settings().ByGroup);
                working_ = false;
            });
            return false;
        }
        // The window is painted while the work runs too: the paint that counts follows it.
        if (working_) return false;
        done_ = true;
        // The figures are taken once the list has painted its rows (a font's first glyphs take
        // their time): the paint is delivered now, not after the figures.
        painting_ = true;
        QCoreApplication::sendEvent(watched, e);
        const double paintedMs = sinceNs_ > 0 ? MsSince(sinceNs_) : 0;
        std::printf("first_paint rows=%zu peak_MiB=%.1f resident_MiB=%.1f", doc.Rows().Count(), StatusMiB("VmHWM:"),
                    StatusMiB("VmRSS:"));
        if (sinceNs_ > 0) std::printf(" painted_ms=%.2f", paintedMs);
        std::printf("\n");
        std::fflush(stdout);
        ::_exit(0);  // the figure is taken; tearing down a large catalog is not part of it
    }

private:
    MainWindow* window_;
    After after_;
    long long sinceNs_;
    bool working_ = false;
    bool done_ = false;
    bool painting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    fylo::GiveLargeBlocksBack();  // as main() does
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup SETTINGS-FILE [--reopen | --switch] [--since=NS]\n");
        return 2;
    }
    const std::string settings = argv[1];
    After after = After::Nothing;
    long long sinceNs = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reopen") == 0) after = After::Reopen;
        if (std::strcmp(argv[i], "--switch") == 0) after = After::Switch;
        if (std::strncmp(argv[i], "--since=", 8) == 0) sinceNs = std::atoll(argv[i] + 8);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As main() does: the catalog is read on a thread while the toolkit starts.
    std::error_code noPath;
    BeginStartupRead(std::filesystem::read_symlink("/proc/self/exe", noPath).string(), settings, {});
    int qtArgc = 1;
    Application app(qtArgc, argv);
    Forms forms(settings);
    FirstPaint watcher(&forms.MainWnd(), after, sinceNs);
    MainWindowAccess(&forms.MainWnd()).List()->viewport()->installEventFilter(&watcher);
    forms.MainWnd().show();
    return QApplication::exec();
}
