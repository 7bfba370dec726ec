// The recovery copy's timers, slices and worker thread.
#include "app/RecoveryKeeper.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

#include "app/Application.h"
#include "core/catalog/catalog.h"

namespace {

// The keeper constructed last, or null once that one is destroyed.
RecoveryKeeper* g_atExit = nullptr;

void WriteAtExit() {
    // WriteNow can throw, and an exception leaving an atexit handler would terminate the program,
    // so it runs inside RunReporting.
    if (g_atExit) RunReporting([] { g_atExit->WriteNow(); }, ReportOnStandardError);
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(fylo::CatalogDocument& doc) : doc_(doc), seenRevision_(doc.Revision()) {
    sinceChange_.start();
    poll_.setInterval(250);
    connect(&poll_, &QTimer::timeout, this, &RecoveryKeeper::Poll);
    poll_.start();
    // A zero interval fires once per turn of the event loop, so input is handled between slices.
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &RecoveryKeeper::CopySlice);
    // The static makes the registration happen once per process, however many keepers are made.
    static const bool registered = std::atexit(WriteAtExit) == 0;
    (void)registered;
    g_atExit = this;
}

RecoveryKeeper::~RecoveryKeeper() {
    if (g_atExit == this) g_atExit = nullptr;
    if (worker_) {
        // The worker writes through a pointer into the document, and a QThread must not be
        // destroyed while running.
        worker_->wait();
        delete worker_;
    }
}

void RecoveryKeeper::SetQuietTime(int ms) {
    quietMs_ = ms;
    // A quarter of the quiet time, held between 1 and 250 ms: 400 gives 100, 3000 gives 250, 2
    // gives 1.
    poll_.setInterval(std::max(1, std::min(250, ms / 4)));
}

void RecoveryKeeper::Poll() {
    const std::uint64_t revision = doc_.Revision();
    if (revision != seenRevision_) {
        seenRevision_ = revision;
        // The quiet time runs from the poll that noticed the change, and each further change
        // starts it again.
        sinceChange_.restart();
        return;
    }
    if (!doc_.Modified() || revision == writtenRevision_ || snapshot_ || worker_ || sinceChange_.elapsed() < quietMs_)
        return;
    // The copy carries the places: while the places file is still being read, it waits for it.
    if (!doc_.PlacesReady()) return;
    snapshot_ = std::make_unique<fylo::RecoverySnapshot>(doc_, doc_.Recovery().DiscardEpoch());
    slice_.start();
}

void RecoveryKeeper::CopySlice() {
    if (!snapshot_) {
        slice_.stop();
        return;
    }
    if (!snapshot_->CopyRows(doc_, fylo::RecoverySliceRows)) {
        // The document changed: a new copy begins once it has been quiet again.
        snapshot_.reset();
        slice_.stop();
        return;
    }
    if (!snapshot_->Complete()) return;
    slice_.stop();
    // Moving the snapshot out empties snapshot_; from here worker_ is what keeps Poll from
    // starting another copy.
    std::shared_ptr<const fylo::RecoverySnapshot> snapshot(std::move(snapshot_));
    fylo::RecoveryCopies* copies = &doc_.Recovery();
    // The worker touches the snapshot and the copies only, never the document or a widget.
    worker_ =
        QThread::create([snapshot, copies] { RunReporting([&] { copies->Write(*snapshot); }, ReportOnStandardError); });
    // The copy's own revision: edits made during the write leave the document at another one, so
    // Poll copies again.
    const std::uint64_t revision = snapshot->Revision();
    connect(worker_, &QThread::finished, this, [this, revision] {
        writtenRevision_ = revision;
        worker_->deleteLater();
        worker_ = nullptr;
        emit Written();
    });
    worker_->start(QThread::LowPriority);
}

void RecoveryKeeper::WriteNow() {
    slice_.stop();
    snapshot_.reset();
    // Waiting keeps two writes from overlapping.
    if (worker_) worker_->wait();
    if (!doc_.Modified()) return;
    fylo::RecoverySnapshot snapshot(doc_, doc_.Recovery().DiscardEpoch());
    snapshot.CopyRows(doc_, std::numeric_limits<std::size_t>::max());
    doc_.Recovery().Write(snapshot);
    writtenRevision_ = snapshot.Revision();
}
