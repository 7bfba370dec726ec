// Kept threads: each waits for its next job on its own; a process made by fork starts with none.
#include "core/rows/threadpool.h"

#include <pthread.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fylo {

namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable handed;
    std::function<void()> job;
    std::thread thread;
};

class Pool {
public:
    Pool() {
        // The forking thread holds the pool's lock across the fork, so that the child gets it in
        // a known state: the child has none of the threads, and forgets them.
        ::pthread_atfork([] { Instance().mutex_.lock(); }, [] { Instance().mutex_.unlock(); },
                         [] {
                             Pool& pool = Instance();
                             for (std::unique_ptr<Worker>& w : pool.workers_) (void)w.release();
                             pool.workers_.clear();
                             pool.idle_.clear();
                             pool.mutex_.unlock();
                         });
    }
    // Never destroyed: work that runs while the program ends still finds it, and its idle
    // threads end with the process.
    static Pool& Instance() {
        static Pool* const pool = new Pool;
        return *pool;
    }

    bool Run(std::function<void()> job) {
        Worker* worker = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                worker = idle_.back();
                idle_.pop_back();
            }
        }
        if (worker == nullptr) {
            // Made under the lock, with room to keep it first: once its thread runs, keeping it
            // cannot fail.
            const std::lock_guard lock(mutex_);
            workers_.reserve(workers_.size() + 1);
            auto made = std::make_unique<Worker>();
            worker = made.get();
            try {
                made->thread = std::thread([this, worker] { Serve(*worker); });
            } catch (const std::system_error&) {
                return false;
            }
            workers_.push_back(std::move(made));
        }
        {
            const std::lock_guard lock(worker->mutex);
            worker->job = std::move(job);
        }
        worker->handed.notify_one();
        return true;
    }

private:
    void Serve(Worker& worker) {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(worker.mutex);
                worker.handed.wait(lock, [&] { return worker.job != nullptr; });
                job = std::move(worker.job);
                worker.job = nullptr;
            }
            job();
            job = nullptr;  // what the job holds goes before the thread is idle again
            const std::lock_guard lock(mutex_);
            idle_.push_back(&worker);
        }
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Worker*> idle_;
};

}  // namespace

bool RunOnOwnThread(std::function<void()> job) { return Pool::Instance().Run(std::move(job)); }

}  // namespace fylo
