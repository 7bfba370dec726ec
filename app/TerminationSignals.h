// SIGTERM and SIGHUP as a Qt signal in the event loop. The handler only writes the signal's
// number into a pipe, which is all a handler may safely do; a socket notifier reads it there.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (while no other object has them); the old ones come back when it goes.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received(int signalNumber);

private:
    void ReadPipe();

    int readFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
