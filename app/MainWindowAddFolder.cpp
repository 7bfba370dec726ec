// Edit > Add folder in the main window: the rules run in core/; the window shows the dialog, reads
// the folder on a worker thread with the progress window, and keeps its commands still meanwhile.
#include <QEventLoop>
#include <QFrame>
#include <QInputDialog>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>

#include "app/Forms.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/catalog/placedetails.h"
#include "core/catalog/places.h"
#include "core/commands/addfolder.h"
#include "core/commands/updategroup.h"
#include "dialogs/AddFolderDialog.h"
#include "dialogs/ScanProgressDialog.h"
#include "widgets/Ansi.h"

namespace {

// What the worker and the window share while a folder is read: the worker writes the figures,
// the window's timer reads them; Cancel sets the flag the worker asks.
class SharedProgress : public fylo::ScanProgress {
public:
    // Relaxed order is enough because the flag stands alone: no other data is handed over through
    // it, and the figures have their own lock.
    bool Cancelled() override { return cancel.load(std::memory_order_relaxed); }
    // Runs on the worker thread. Both values change under one lock, so a reader can't get the
    // counts of one report with the folder of another.
    void Report(const fylo::FolderScanCounts& counts, const std::string& folder) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        counts_ = counts;
        folder_ = folder;
    }
    // Copies the pair out, so the lock is held only for the copy and not while the window draws
    // the figures.
    void Read(fylo::FolderScanCounts& counts, std::string& folder) {
        const std::lock_guard<std::mutex> lock(mutex_);
        counts = counts_;
        folder = folder_;
    }
    std::atomic<bool> cancel{false};

private:
    std::mutex mutex_;
    fylo::FolderScanCounts counts_;
    std::string folder_;
};

// The dialog and the scan as the Add folder command asks for them.
class AddFolderDialogs : public fylo::AddFolderHost {
public:
    // Keeps references to the dialog and the window's host, so it must not outlive them;
    // AddFolderFrom holds it on the stack for one command.
    AddFolderDialogs(AddFolderDialog& dialog, fylo::DocumentHost& window,
                     std::function<fylo::FolderScanResult(const fylo::FolderScanRequest&)> scan)
        : dialog_(dialog), window_(window), scan_(std::move(scan)) {}

    bool ShowAddFolderDialog(fylo::CatalogKind kind, fylo::AddFolderFields& fields) override {
        return dialog_.Execute(kind == fylo::ckLong, fields);
    }
    fylo::FolderScanResult RunFolderScan(const fylo::FolderScanRequest& request) override { return scan_(request); }
    fylo::Answer ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) override {
        return window_.ShowMessage(kind, text, buttons);
    }
    void RefreshCommandStates() override { window_.RefreshCommandStates(); }
    void BeginWait() override { window_.BeginWait(); }
    void EndWait() override { window_.EndWait(); }

private:
    AddFolderDialog& dialog_;
    fylo::DocumentHost& window_;
    std::function<fylo::FolderScanResult(const fylo::FolderScanRequest&)> scan_;
};

// How often the progress window shows the figures, and how long a scan runs before it appears
// (a small folder is read without a window flashing up).
constexpr int ProgressIntervalMs = 250;
constexpr int ProgressDelayMs = 300;

}  // namespace

void MainWindow::AddFolder() { AddFolderFrom({}); }

// A close asked for during the scan is carried out only once the command has returned. The zero
// timer puts it off to the event loop, so the window doesn't close while this call is still on the
// stack.
void MainWindow::AddFolderFrom(const std::string& folder) {
    AddFolderDialogs dialogs(forms_.AddFolder(), *docHost_,
                             [this](const fylo::FolderScanRequest& request) { return RunFolderScan(request); });
    fylo::AddFolderCommand(*doc_, dialogs).AddFolder(folder);
    if (closeAfterScan_) {
        closeAfterScan_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void MainWindow::SetScanning(bool on) {
    scanning_ = on;
    menuBar()->setEnabled(!on);
    toolbar_->setEnabled(!on);
}

// Waits in a nested event loop, so the window keeps painting and handling events. The worker
// writes to locals of this call, which therefore must not return before the thread has ended.
fylo::FolderScanResult MainWindow::RunFolderScan(const fylo::FolderScanRequest& request) {
    SharedProgress progress;
    fylo::FolderScanResult result;
    // The worker touches neither a widget nor the document: it reads the disk and fills result.
    std::unique_ptr<QThread> worker(QThread::create([&progress, &result, request, scan = scanFolder_] {
        // An exception leaving the thread's function would end the program, so it becomes a Failed
        // result. The fresh result drops whatever was filled in before the error.
        try {
            result = scan(request, progress);
        } catch (const std::exception& error) {
            result = fylo::FolderScanResult();
            result.outcome = fylo::FolderScanResult::Outcome::Failed;
            result.error = error.what();
        }
    }));
    worker->setObjectName(QStringLiteral("FolderScan"));

    ScanProgressDialog& form = forms_.ScanProgress();
    form.Start(FromFileName(request.folder));
    QEventLoop loop;
    // Connected before the worker starts, so even a scan that ends at once is noticed: the quit is
    // queued to this thread and delivered when the loop runs.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The form lives on after this call while progress does not, so the connection is kept to be
    // cut at the end.
    const QMetaObject::Connection cancel =
        connect(&form, &ScanProgressDialog::cancelRequested, this, [&progress] { progress.cancel = true; });
    QTimer timer;
    timer.setInterval(ProgressIntervalMs);
    connect(&timer, &QTimer::timeout, this, [&] {
        fylo::FolderScanCounts counts;
        std::string folder;
        progress.Read(counts, folder);
        form.ShowProgress(counts.filesFound, counts.rowsToAdd, FromFileName(folder));
    });
    // The timer is the context object, so its destruction drops a pending show: a scan over after
    // 200 ms never brings the form up. In a longer one the first figures are due at 250 ms, before
    // the form appears at 300.
    QTimer::singleShot(ProgressDelayMs, &timer, [&form] {
        form.show();
        form.raise();
        form.activateWindow();
    });

    // Declared after the progress, so it runs first on the way out, also on an exception:
    // cancelScan_ is cleared before the flag it refers to is gone, and the commands are enabled
    // again.
    struct Restore {
        MainWindow* window;
        ScanProgressDialog& form;
        ~Restore() {
            form.hide();
            window->cancelScan_ = nullptr;
            window->SetScanning(false);
            window->activateWindow();
        }
    } restore{this, form};
    cancelScan_ = [&progress] { progress.cancel = true; };
    SetScanning(true);
    worker->start();
    timer.start();
    loop.exec();
    // The finished signal comes shortly before the thread has really ended. After the wait the
    // worker can't touch result, which is why it is read without a lock.
    worker->wait();
    timer.stop();
    disconnect(cancel);
    // Cancelling wins over the worker's own outcome, even when the scan completed or failed just
    // before it saw the flag.
    if (closeAfterScan_ || form.CancelRequested()) result.outcome = fylo::FolderScanResult::Outcome::Cancelled;
    return result;
}

void MainWindow::UpdateGroupFromFolder() {
    const fylo::PlaceSet& places = doc_->Places();
    if (places.Scans().empty()) {
        docHost_->ShowMessage(
            fylo::MsgKind::Information,
            programTag_ + ": " +
                tr("No group of this catalog was read from a folder.\rAdd folder reads one.").toStdString(),
            fylo::MsgButtons::Ok);
        return;
    }
    // The groups read from a folder, the selected row's first chosen.
    const int selected = doc_->Selected();
    // A negative index means no row is selected, and it must not reach Rows().
    const std::string selectedGroup =
        selected >= 0 ? layout_.RowGroup(doc_->Rows()[static_cast<std::size_t>(selected)]) : std::string();
    QStringList items;
    int current = 0;
    for (const fylo::GroupScan& scan : places.Scans()) {
        const std::string description = fylo::GroupRowDescription(fylo::LookupGroupRow(scan.group, doc_->Groups()));
        // The size before the append is the index this item will get: with scans of groups A, B
        // and C and a row of C selected, current becomes 2. Without a match the first item is
        // offered.
        if (scan.group == selectedGroup) current = static_cast<int>(items.size());
        items << FromAnsi(scan.group) + QStringLiteral("  ") + FromAnsi(description) + QStringLiteral("  (") +
                     FromFileName(scan.root) + QStringLiteral(")");
    }
    bool chosen = false;
    const QString item = QInputDialog::getItem(this, tr("Update group from folder"), tr("&Group to read again:"), items,
                                               current, false, &chosen);
    if (!chosen) return;
    // The list isn't editable, so the text is one of the items, and these stand in the order of
    // Scans(): the position found leads back to the scan.
    const fylo::GroupScan& scan = places.Scans()[static_cast<std::size_t>(items.indexOf(item))];
    const std::string group = scan.group;
    // A disk that is not attached is named, so that the user knows which one to attach.
    fylo::PlaceLine rootLine;
    rootLine.group = scan.group;
    rootLine.root = scan.root;
    // The disk goes by its label, or by its uuid when it has none.
    rootLine.disk = !scan.label.empty() ? scan.label : scan.uuid;
    if (const fylo::FolderReach reach = fylo::ReachOf(rootLine); reach != fylo::FolderReach::Reachable) {
        const std::string description = fylo::GroupRowDescription(fylo::LookupGroupRow(group, doc_->Groups()));
        docHost_->ShowMessage(fylo::MsgKind::Warning,
                              programTag_ + ": " + fylo::UnreachableFolderMessage(rootLine, reach, description),
                              fylo::MsgButtons::Ok);
        return;
    }
    const std::optional<fylo::FolderScanRequest> request = fylo::UpdateRequestOf(*doc_, group);
    if (!request) return;
    fylo::FolderScanResult result = RunFolderScan(*request);
    // Nothing in the catalog has been changed up to here, so a cancelled or failed scan leaves the
    // group as it was.
    if (result.outcome == fylo::FolderScanResult::Outcome::Cancelled) return;
    if (result.outcome == fylo::FolderScanResult::Outcome::Failed) {
        docHost_->ShowMessage(fylo::MsgKind::Error, programTag_ + ": " + result.error, fylo::MsgButtons::Ok);
        return;
    }
    const fylo::UpdateGroupReport report = fylo::ApplyGroupUpdate(*doc_, *request, result);
    docHost_->ShowMessage(fylo::MsgKind::Information, fylo::UpdateGroupSummary(report), fylo::MsgButtons::Ok);
}
