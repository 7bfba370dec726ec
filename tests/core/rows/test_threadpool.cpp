// The threads kept for the bulk work: every part of a job on a thread of its own at once (parts
// may wait for each other), errors carried back, and a forked process that runs parts too.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/rows/parallel.h"

using namespace fylo;

namespace {

// Each part counts itself in and waits until all have: done only when every part has a thread.
bool AllPartsMeet(std::size_t parts) {
    std::atomic<std::size_t> arrived{0};
    RunParts(parts, [&](std::size_t) {
        arrived.fetch_add(1);
        while (arrived.load() < parts) std::this_thread::yield();
    });
    return arrived.load() == parts;
}

}  // namespace

TEST(ThreadPool, PartsThatWaitForEachOtherAllRunAtOnce) {
    // More parts than cores, and again with the threads of the first round kept.
    for (const std::size_t parts : {3u, 40u, 40u, 7u}) EXPECT_TRUE(AllPartsMeet(parts)) << parts;
}

TEST(ThreadPool, AFailedPartIsThrownAgainAfterTheOthersEnded) {
    std::atomic<int> ran{0};
    PartsInBackground workers;
    workers.Start(6, [&](std::size_t p) {
        ran.fetch_add(1);
        if (p == 2) throw std::runtime_error("part 2");
    });
    EXPECT_THROW(workers.Wait(), std::runtime_error);
    EXPECT_EQ(ran.load(), 6);
    // The runner and its threads serve the next job.
    workers.Start(4, [&](std::size_t) { ran.fetch_add(1); });
    EXPECT_NO_THROW(workers.Wait());
    EXPECT_EQ(ran.load(), 10);
}

TEST(ThreadPool, AForkedProcessRunsPartsOnThreadsOfItsOwn) {
    ASSERT_TRUE(AllPartsMeet(8));  // threads kept idle in this process
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);  // a part handed to a thread the child does not have would wait for ever
        ::_exit(AllPartsMeet(8) && AllPartsMeet(8) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
