// Window benchmark: start-up to the first painted window with a catalog loaded, and one repaint
// of a full screen of rows, each with 100 and with 1,000,000 rows. A repaint must not grow with
// the catalog: the list paints only the rows that are visible. The list's own share of a reset,
// an insert and a delete (the model's signals, the view, its selection, until the next paint) is
// timed on a list of 100, 1,000,000 and 10,000,000 rows: neither may grow with the rows either.
// Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "CountedRows.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/MainWindowAccess.h"
#include "app/RowDelegate.h"
#include "app/RowListView.h"
#include "synthetic_catalog.h"
#include "timing.h"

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
std::unique_ptr<Forms> StartAndPaint(const std::string& settings) {
    auto forms = std::make_unique<Forms>(settings);
    MainWindow* w = &forms->MainWnd();
    PaintCounter counter;
    MainWindowAccess(w).List()->viewport()->installEventFilter(&counter);
    w->show();
    while (counter.paints == 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
    MainWindowAccess(w).List()->viewport()->removeEventFilter(&counter);
    return forms;
}

void BM_StartupToFirstPaint(benchmark::State& state) {
    Catalog& catalog = CatalogOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<Forms> forms = StartAndPaint(catalog.settings);
        state.PauseTiming();
        fylo::CatalogDocument& doc = MainWindowAccess(&forms->MainWnd()).Doc();
        if (doc.Rows().Count() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not loaded");
        doc.MarkUnmodified();
        forms.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintFullScreen(benchmark::State& state) {
    Catalog& catalog = CatalogOf(static_cast<std::size_t>(state.range(0)));
    std::unique_ptr<Forms> forms = StartAndPaint(catalog.settings);
    const MainWindowAccess w(&forms->MainWnd());
    QWidget* viewport = w.List()->viewport();
    // Scroll to the middle so that a screen of rows is visible in either catalog.
    w.Doc().Select(static_cast<int>(w.Doc().Rows().Count() / 2));
    QApplication::processEvents();
    for (auto _ : state) viewport->repaint();
    state.counters["rows"] = static_cast<double>(w.Doc().Rows().Count());
}
BENCHMARK(BM_RepaintFullScreen)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A row added to the catalog in the window and deleted again, each timed to the list's next paint:
// the document, the model, the filter, the view and the window's own bookkeeping together.
void BM_WindowInsertDeleteRow(benchmark::State& state) {
    Catalog& catalog = CatalogOf(static_cast<std::size_t>(state.range(0)));
    std::unique_ptr<Forms> forms = StartAndPaint(catalog.settings);
    const MainWindowAccess w(&forms->MainWnd());
    fylo::CatalogDocument& doc = w.Doc();
    const int middle = static_cast<int>(doc.Rows().Count() / 2);
    doc.Select(middle);
    const std::string row(doc.Rows()[static_cast<std::size_t>(middle)]);
    PaintCounter painted;
    w.List()->viewport()->installEventFilter(&painted);
    const auto paint = [&painted] {
        const int before = painted.paints;
        while (painted.paints == before) QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    paint();
    double insertMs = 0, deleteMs = 0;
    for (auto _ : state) {
        auto start = fylo::bench::Clock::now();
        const int at = doc.InsertRow(row);
        paint();
        insertMs += fylo::bench::Ms(fylo::bench::Clock::now() - start);
        start = fylo::bench::Clock::now();
        doc.DeleteRow(at);
        paint();
        deleteMs += fylo::bench::Ms(fylo::bench::Clock::now() - start);
    }
    w.List()->viewport()->removeEventFilter(&painted);
    doc.MarkUnmodified();
    const auto n = static_cast<double>(state.iterations());
    state.counters["insert_ms"] = insertMs / n;
    state.counters["delete_ms"] = deleteMs / n;
    state.counters["rows"] = static_cast<double>(doc.Rows().Count());
}
BENCHMARK(BM_WindowInsertDeleteRow)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The main list as the window sets it up, shown, with a row in the middle selected.
struct ShownList {
    fylo::SortedTextList rows{fylo::SortedTextList::Duplicates::Keep};
    CountedRows model;
    RowDelegate delegate{nullptr};
    RowListView list{rows, nullptr};
    PaintCounter painted;
    explicit ShownList(int count) : model(count) {
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        delegate.SetItemHeight(16);
        delegate.SetRowWidth(400);
        list.setItemDelegate(&delegate);
        list.setModel(&model);
        list.resize(600, 800);
        list.viewport()->installEventFilter(&painted);
        list.show();
        Select(count / 2);
        WaitForPaint();
    }
    void Select(int row) {
        const QModelIndex at = model.index(row);
        list.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        list.scrollTo(at);
    }
    void WaitForPaint() {
        const int before = painted.paints;
        while (painted.paints == before) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

enum class Change { Reset, Insert, Remove };

// The time from the model's change to the list's next paint, the current row kept in the middle.
void ListChange(benchmark::State& state, Change change) {
    const int count = static_cast<int>(state.range(0));
    ShownList shown(count);
    for (auto _ : state) {
        const auto start = fylo::bench::Clock::now();
        if (change == Change::Reset) {
            shown.model.Reset(count);
            shown.Select(count / 2);
        } else if (change == Change::Insert) {
            shown.model.Insert(count / 2);
        } else {
            shown.model.Remove(count / 2);
        }
        shown.WaitForPaint();
        state.SetIterationTime(fylo::bench::Ms(fylo::bench::Clock::now() - start) / 1000);
        // The row count back as it was, untimed.
        if (change == Change::Insert) shown.model.Remove(count / 2);
        if (change == Change::Remove) shown.model.Insert(count / 2);
        if (change != Change::Reset) shown.WaitForPaint();
    }
    state.counters["rows"] = static_cast<double>(count);
}
void BM_ListReset(benchmark::State& state) { ListChange(state, Change::Reset); }
void BM_ListInsert(benchmark::State& state) { ListChange(state, Change::Insert); }
void BM_ListDelete(benchmark::State& state) { ListChange(state, Change::Remove); }
BENCHMARK(BM_ListReset)->Arg(100)->Arg(1000000)->Arg(10000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListInsert)->Arg(100)->Arg(1000000)->Arg(10000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListDelete)->Arg(100)->Arg(1000000)->Arg(10000000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
