// Keeps the recovery copy of unsaved work up to date: a few seconds after the last change the
// document is copied a slice of rows per turn of the event loop (so typing never waits long),
// and a worker thread writes the copy. WriteNow does it all at once, for a program that ends.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "core/catalog/recovery.h"

class QThread;
namespace fylo {
class CatalogDocument;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change before the copy is written.
    static constexpr int QuietMs = 3000;

    // The document must outlive the keeper. The keeper also writes the copy when the program
    // ends by exit() without closing (the display went away).
    explicit RecoveryKeeper(fylo::CatalogDocument& doc);
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // Writes the copy now on this thread, when there are unsaved changes. Throws FileError.
    void WriteNow();
    // For tests: a shorter quiet time.
    void SetQuietTime(int ms);

signals:
    // A copy was written (or its writing failed) by the worker.
    void Written();

private:
    void Poll();
    void CopySlice();

    fylo::CatalogDocument& doc_;
    QTimer poll_;
    QTimer slice_;
    QElapsedTimer sinceChange_;
    int quietMs_ = QuietMs;
    std::uint64_t seenRevision_ = 0;
    std::uint64_t writtenRevision_ = ~std::uint64_t(0);
    std::unique_ptr<fylo::RecoverySnapshot> snapshot_;
    QThread* worker_ = nullptr;
};
