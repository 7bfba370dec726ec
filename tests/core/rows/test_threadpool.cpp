// The threads kept for the bulk work: every part of a job on a thread of its own at once (parts
// may wait for each other), errors carried back, a forked process that runs parts too, and how
// many CPUs the process may use.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

#include "core/rows/parallel.h"
#include "core/rows/threadpool.h"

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

// The CPUs a control group's quota allows, in both forms the system writes it; anything else is
// no quota, never zero CPUs.
TEST(AvailableCpus, AQuotaCountsTheCpusItAllowsRoundedUp) {
    struct Case {
        const char* text;
        std::optional<std::size_t> cpus;
    };
    const Case unified[] = {
        {"max 100000\n", std::nullopt}, {"200000 100000\n", 2},   {"150000 100000", 2},
        {"50000 100000\n", 1},          {"700000 100000\n", 7},   {"", std::nullopt},
        {"0 100000", std::nullopt},     {"100000", std::nullopt}, {"x 100000", std::nullopt},
        {"100000 0", std::nullopt},
    };
    for (const Case& c : unified) EXPECT_EQ(CpusOfQuota(c.text), c.cpus) << c.text;
    const Case split[] = {{"-1\n", std::nullopt}, {"300000\n", 3}, {"250000", 3}, {"", std::nullopt}};
    for (const Case& c : split) EXPECT_EQ(CpusOfQuota(c.text, "100000\n"), c.cpus) << c.text;
}

// Under taskset the program sees only the CPUs of its mask, however many the machine has.
TEST(AvailableCpus, FollowTheAffinityMask) {
    cpu_set_t was;
    CPU_ZERO(&was);
    ASSERT_EQ(::sched_getaffinity(0, sizeof was, &was), 0);
    EXPECT_LE(AvailableCpus(), static_cast<std::size_t>(CPU_COUNT(&was)));
    if (CPU_COUNT(&was) < 2) GTEST_SKIP() << "one CPU only";
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < 2; ++c)
        if (CPU_ISSET(c, &was)) {
            CPU_SET(c, &two);
            ++taken;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
    const std::size_t cpus = AvailableCpus(), threads = BulkThreads();
    ::sched_setaffinity(0, sizeof was, &was);
    EXPECT_LE(cpus, 2u);
    EXPECT_GE(cpus, 1u);
    EXPECT_EQ(threads, cpus);
}
