// Work shared among a few threads: a long walk over a catalog's bytes or rows cut into parts
// that run at once, each part on its own data.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "core/rows/progress.h"
#include "core/rows/threadpool.h"

namespace fylo {

// The most threads the bulk work of the catalog uses at once: one per CPU the process may run
// on (its affinity mask and CPU quota, see AvailableCpus), at most sixteen, or fewer when
// limited (a benchmark's single-thread figure sets 1; 0 lifts the limit).
inline std::atomic<unsigned>& BulkThreadLimit() {
    static std::atomic<unsigned> limit{0};
    return limit;
}
inline std::size_t BulkThreads() {
    const unsigned limit = BulkThreadLimit().load(std::memory_order_relaxed);
    const std::size_t cpus = std::clamp<std::size_t>(AvailableCpus(), 1, 16);
    return limit == 0 ? cpus : std::min<std::size_t>(limit, cpus);
}

// How many parts a job of this size is worth: one per thread the bulk work may use (at most
// eight), none smaller than the given grain.
inline std::size_t PartsFor(std::size_t size, std::size_t grain) {
    const std::size_t threads = std::min<std::size_t>(BulkThreads(), 8);
    return std::clamp<std::size_t>(size / std::max<std::size_t>(grain, 1), 1, threads);
}

// Parts of a job started on their own threads while the caller goes on with other work (say,
// reading what comes next); Wait waits for them and throws again the first part's exception.
// Destroying the runner waits too. The threads are kept ones (see core/threadpool.h), each part
// on a thread of its own, so that parts may wait for each other.
class PartsInBackground {
public:
    PartsInBackground() = default;
    ~PartsInBackground() { Join(); }
    PartsInBackground(const PartsInBackground&) = delete;
    PartsInBackground& operator=(const PartsInBackground&) = delete;

    // Each thread gets its own copy of the work, which may be a temporary.
    // A part whose thread cannot be started (the system is short of memory or threads) runs
    // on the calling thread instead, at once.
    template <class Work>
    void Start(std::size_t parts, const Work& work) {
        Join();
        errors_.assign(parts, nullptr);
        for (std::size_t p = 0; p < parts; ++p) {
            const auto run = [this, p, work] {
                try {
                    work(p);
                } catch (...) {
                    errors_[p] = std::current_exception();
                }
                Finished();
            };
            {
                const std::lock_guard lock(mutex_);
                ++running_;
            }
            bool handed = false;
            try {
                handed = RunOnOwnThread(run);
            } catch (const std::bad_alloc&) {
            }
            if (!handed) run();
        }
    }
    void Wait() {
        Join();
        for (const std::exception_ptr& e : errors_)
            if (e) std::rethrow_exception(e);
        errors_.clear();
    }

private:
    void Finished() {
        // Told while the lock is held: once it is let go, the runner may be gone.
        const std::lock_guard lock(mutex_);
        if (--running_ == 0) ended_.notify_all();
    }
    void Join() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [&] { return running_ == 0; });
    }
    std::mutex mutex_;
    std::condition_variable ended_;
    std::size_t running_ = 0;
    std::vector<std::exception_ptr> errors_;
};

// Runs work(p) for each of the parts, on the calling thread when there is one part, else each on
// a thread of its own while the calling thread waits (no progress is reported).
template <class Work>
void RunParts(std::size_t parts, const Work& work) {
    if (parts <= 1) {
        work(0);
        return;
    }
    PartsInBackground workers;
    workers.Start(parts, work);
    workers.Wait();
}

// Runs work(p) for each of the parts on a thread of its own while the calling thread waits,
// reporting done of total (see core/progress.h) every few hundredths of a second, so that a
// window can be painted while the work runs; the work itself never touches the caller's sink.
// Throws again the first part's exception once all parts are done.
template <class Work>
void RunPartsReporting(std::size_t parts, const Work& work, const std::atomic<std::size_t>& done, std::size_t total) {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t finished = 0;
    PartsInBackground workers;
    {
        // Counted as finished however a part ends.
        struct Finish {
            std::mutex& mutex;
            std::condition_variable& ended;
            std::size_t& finished;
            ~Finish() {
                {
                    const std::lock_guard lock(mutex);
                    ++finished;
                }
                ended.notify_one();
            }
        };
        workers.Start(parts, [&](std::size_t p) {
            Finish finish{mutex, ended, finished};
            work(p);
        });
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished == parts; })) {
            lock.unlock();
            ReportProgress(done.load(std::memory_order_relaxed), total);
            lock.lock();
        }
    }
    workers.Wait();
}

// Runs work(p, from, to) over `parts` consecutive parts of [0, n): on the calling thread when
// there is one part, else as RunPartsReporting does.
template <class Work>
void ForEachPart(std::size_t parts, std::size_t n, const std::atomic<std::size_t>& done, std::size_t total,
                 const Work& work) {
    const auto range = [&](std::size_t p) { work(p, n * p / parts, n * (p + 1) / parts); };
    if (parts <= 1) {
        range(0);
        return;
    }
    RunPartsReporting(parts, range, done, total);
}

}  // namespace fylo
