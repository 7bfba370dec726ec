// Writing everything to a descriptor that takes bytes in parts (a pipe, standard output), and
// the failure it reports when the descriptor takes none.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

#include "core/files/fileio.h"

namespace {

void Ignore(int) {}

TEST(WriteAll, APipeGetsEveryByteThoughSignalsCutTheWritesShort) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Far more than a pipe holds, read slowly, while a timer's signal keeps interrupting the
    // writer: its writes return short (some bytes went) or fail with EINTR (none did).
    std::string sent(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 31 % 251);
    std::string received;
    std::thread reader([&] {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
            received.append(buf, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    struct sigaction action {};
    action.sa_handler = Ignore;  // no SA_RESTART: the write returns at each signal
    struct sigaction before {};
    ::sigaction(SIGALRM, &action, &before);
    const itimerval every{{0, 1000}, {0, 1000}}, off{};
    ::setitimer(ITIMER_REAL, &every, nullptr);
    const bool written = fylo::WriteAll(fds[1], sent);
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &before, nullptr);
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(WriteAll, ADescriptorThatTakesNothingFailsWithTheSystemsReason) {
    errno = 0;
    EXPECT_FALSE(fylo::WriteAll(-1, "lost"));
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(fylo::WriteAll(-1, "")) << "nothing to write is no failure";
}

}  // namespace
