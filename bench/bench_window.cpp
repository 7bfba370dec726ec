// Window benchmark: start-up to the first painted window with a catalog loaded, and one repaint
// of a full screen of rows, each with 100 and with 1,000,000 rows. A repaint must not grow with
// the catalog: the list paints only the rows that are visible. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "app/Forms.h"
#include "app/FyloMain.h"
#include "app/ListBox.h"
#include "app/MainWndAccess.h"
#include "synthetic_catalog.h"

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct Catalog {
    QTemporaryDir dir;
    std::string settings;
    explicit Catalog(std::size_t rows) {
        const std::string path = dir.filePath("catalog.fye").toStdString();
        fylo::bench::SyntheticOptions opt;
        opt.rows = rows;
        opt.kind = fylo::ckLong;
        fylo::bench::WriteSyntheticCatalog(path, opt);
        settings = dir.filePath("fylo.INI").toStdString();
        std::ofstream(settings) << "[Data]\r\nFileName=" << path
                                << "\r\nCatType=1\r\n[Position]\r\nTop=0\r\nLeft=0\r\nHeight=1000\r\nWidth=800\r\n";
    }
};

Catalog& CatalogOf(std::size_t rows) {
    static Catalog small(100), large(1000000);
    return rows <= 100 ? small : large;
}

// Creates the forms as the program does, shows the main window and waits for the list's first paint.
std::unique_ptr<TForms> StartAndPaint(const std::string& settings) {
    auto forms = std::make_unique<TForms>(settings);
    TMainWnd* w = &forms->MainWnd();
    PaintCounter counter;
    MainWndAccess(w).List()->viewport()->installEventFilter(&counter);
    w->show();
    while (counter.paints == 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
    MainWndAccess(w).List()->viewport()->removeEventFilter(&counter);
    return forms;
}

void BM_StartupToFirstPaint(benchmark::State& state) {
    Catalog& catalog = CatalogOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TForms> forms = StartAndPaint(catalog.settings);
        state.PauseTiming();
        fylo::CatalogDocument& doc = MainWndAccess(&forms->MainWnd()).Doc();
        if (doc.Rows().Count() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not loaded");
        doc.FModified = false;
        forms.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintFullScreen(benchmark::State& state) {
    Catalog& catalog = CatalogOf(static_cast<std::size_t>(state.range(0)));
    std::unique_ptr<TForms> forms = StartAndPaint(catalog.settings);
    const MainWndAccess w(&forms->MainWnd());
    QWidget* viewport = w.List()->viewport();
    // Scroll to the middle so that a screen of rows is visible in either catalog.
    w.Doc().Select(static_cast<int>(w.Doc().Rows().Count() / 2));
    QApplication::processEvents();
    for (auto _ : state) viewport->repaint();
    state.counters["rows"] = static_cast<double>(w.Doc().Rows().Count());
}
BENCHMARK(BM_RepaintFullScreen)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The offscreen platform's notes about window features it lacks would drown the figures.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && !text.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
