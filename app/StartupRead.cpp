// The start-up read on its thread, and how a load takes it.
#include "app/StartupRead.h"

#include <sys/stat.h>

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "core/desktop/settings.h"

namespace {

// How far the read has come, as the thread that reads reports it; the window's thread reads it.
class SharedProgress : public fylo::ProgressSink {
public:
    void Progress(std::size_t done, std::size_t total) override {
        total_.store(total);
        done_.store(done);
    }
    // Reported on the calling thread: to the host of the load that waits.
    void Report() const { fylo::ReportProgress(done_.load(), total_.load()); }

private:
    std::atomic<std::size_t> done_{0}, total_{0};
};

struct StartupRead {
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    fylo::CatalogRead read;
    SharedProgress progress;
    std::future<void> done;  // ready when the read has ended; holds its failure
};

std::shared_ptr<StartupRead> begun;

// Tests hold the reads back, to see the window while it waits for one.
std::mutex holdMutex;
std::condition_variable holdChanged;
bool held = false;

void WaitWhileHeld() {
    std::unique_lock<std::mutex> lock(holdMutex);
    holdChanged.wait(lock, [] { return !held; });
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Runs its function once, on the loop's turn after the widget's first paint or at the timeout.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
        QTimer::singleShot(UnpaintedMs, this, [this] { Run(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    static constexpr int UnpaintedMs = 500;
    void Run() {
        if (!then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }
    std::function<void()> then_;
};

bool Ready(const StartupRead& read, std::chrono::milliseconds wait) {
    return read.done.wait_for(wait) == std::future_status::ready;
}

}  // namespace

void BeginStartupRead(const std::string& exePath, const std::string& settingsPath,
                      const std::string& commandLineCatalog) {
    fylo::AppSettings settings = fylo::DefaultAppSettings;
    fylo::FontRecord listFont, groupListFont;
    fylo::ReadSettings(settingsPath.empty() ? fylo::SettingsLocation(exePath) : settingsPath, settings, listFont,
                       groupListFont, nullptr);
    auto start = std::make_shared<StartupRead>();
    fylo::CatalogRead& read = start->read;
    read.fileName = settings.FileName;
    read.kind = settings.CatType;
    read.byGroup = settings.ByGroup;
    if (!commandLineCatalog.empty()) {
        // As the window names it: the whole path, its kind from its extension. A name that is
        // not a file yet is the window's to ask about.
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(commandLineCatalog, error).lexically_normal();
        read.fileName = error ? std::string() : whole.string();
        read.kind = fylo::KindOfFileName(read.fileName);
    }
    if (read.fileName.empty() || !IsRegularFile(read.fileName)) return;
    start->done = std::async(std::launch::async, [start = start.get(), tag = fylo::ProgramTagOf(exePath)] {
        WaitWhileHeld();
        const fylo::ProgressScope scope(start->progress);
        fylo::ReadCatalogFiles(start->read, tag);
    });
    begun = std::move(start);
}

bool WaitForStartupRead(int milliseconds) {
    if (!begun) return true;
    const auto until = begun->begun + std::chrono::milliseconds(milliseconds);
    return begun->done.wait_until(until) == std::future_status::ready;
}

void PrepareToShow(QWidget* window) {
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    (void)window->winId();
}

void AfterFirstPaint(QWidget* widget, std::function<void()> then) { new PaintWatch(widget, std::move(then)); }

void HoldStartupReads(bool hold) {
    {
        const std::lock_guard<std::mutex> lock(holdMutex);
        held = hold;
    }
    holdChanged.notify_all();
}

std::function<void(fylo::CatalogRead&)> TakeStartupRead(const std::string& programTag) {
    std::shared_ptr<StartupRead> taken = std::move(begun);
    begun.reset();
    if (!taken) return {};
    return [taken, programTag](fylo::CatalogRead& read) {
        const fylo::CatalogRead& made = taken->read;
        if (made.fileName != read.fileName || made.kind != read.kind || made.byGroup != read.byGroup) {
            taken->done.wait();  // read for another catalog: it is let go
            fylo::ReadCatalogFiles(read, programTag);
            return;
        }
        while (!Ready(*taken, std::chrono::milliseconds(40))) taken->progress.Report();
        read = std::move(taken->read);
        taken->done.get();  // the read's failure, with what was read before it in read
    };
}
