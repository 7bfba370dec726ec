// The self-pipe behind TerminationSignals.
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

// Also marks ownership: -1 means no object has the handlers installed, and the destructor puts it
// back.
int g_writeFd = -1;
struct sigaction g_oldTerm {
}, g_oldHup{};

void OnSignal(int signalNumber) {
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The pipe does not block, so when it is full the byte is dropped and the handler still
    // returns.
    if (g_writeFd >= 0) (void)!::write(g_writeFd, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int fds[2];
    // Another object has the handlers already, or no pipe: the signals keep what they had.
    if (g_writeFd >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readFd_ = fds[0];
    // Set before the handlers are installed, so the first signal already finds the pipe.
    g_writeFd = fds[1];
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_oldTerm);
    ::sigaction(SIGHUP, &action, &g_oldHup);
}

TerminationSignals::~TerminationSignals() {
    // Still -1 when the constructor gave up; the handlers then belong to someone else.
    if (readFd_ < 0) return;
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
    ::sigaction(SIGHUP, &g_oldHup, nullptr);
    ::close(std::exchange(g_writeFd, -1));
    ::close(readFd_);
}

void TerminationSignals::ReadPipe() {
    unsigned char bytes[16];
    // Drains the pipe; once it is empty, read returns -1 instead of blocking the event loop.
    for (;;) {
        const ssize_t n = ::read(readFd_, bytes, sizeof bytes);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) emit Received(bytes[i]);
    }
}
