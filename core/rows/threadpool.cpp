// Kept threads: each waits for its next job on its own; a process made by fork starts with none.
#include "core/rows/threadpool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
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

namespace {

std::optional<long long> Number(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::size_t> Quotient(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    return static_cast<std::size_t>(std::max<long long>(1, (quota + period - 1) / period));
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The smallest quota on the way from the process's control group up to the root: a group's
// limit binds every group below it.
std::optional<std::size_t> QuotaCpus() {
    std::ifstream groups("/proc/self/cgroup");
    std::optional<std::size_t> least;
    const auto take = [&](std::optional<std::size_t> cpus) {
        if (cpus && (!least || *cpus < *least)) least = cpus;
    };
    std::string line;
    while (std::getline(groups, line)) {
        // "ID:CONTROLLERS:PATH": the unified hierarchy has ID 0 and no controllers.
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        bool unified = controllers.empty();
        std::string root;
        if (unified) {
            root = "/sys/fs/cgroup";
        } else {
            std::istringstream names(controllers);
            std::string name;
            bool cpu = false;
            while (std::getline(names, name, ',')) cpu = cpu || name == "cpu";
            if (!cpu) continue;
            root = "/sys/fs/cgroup/" + controllers;
        }
        for (;;) {
            const std::string dir = root + (path == "/" ? "" : path);
            if (unified)
                take(CpusOfQuota(FileText(dir + "/cpu.max")));
            else
                take(CpusOfQuota(FileText(dir + "/cpu.cfs_quota_us"), FileText(dir + "/cpu.cfs_period_us")));
            if (path.empty() || path == "/") break;
            path.erase(std::max<std::size_t>(path.rfind('/'), 1));
        }
    }
    return least;
}

}  // namespace

std::optional<std::size_t> CpusOfQuota(std::string_view cpuMax) {
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::optional<long long> quota = Number(cpuMax.substr(0, blank)), period = Number(cpuMax.substr(blank + 1));
    if (!quota || !period) return std::nullopt;
    return Quotient(*quota, *period);
}

std::optional<std::size_t> CpusOfQuota(std::string_view quotaUs, std::string_view periodUs) {
    const std::optional<long long> quota = Number(quotaUs), period = Number(periodUs);
    if (!quota || !period) return std::nullopt;
    return Quotient(*quota, *period);
}

std::size_t AvailableCpus() {
    static const std::optional<std::size_t> quota = QuotaCpus();
    std::size_t cpus = 0;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (::sched_getaffinity(0, sizeof mask, &mask) == 0) cpus = static_cast<std::size_t>(CPU_COUNT(&mask));
    if (cpus == 0) cpus = std::max(1u, std::thread::hardware_concurrency());
    return quota ? std::min(cpus, *quota) : cpus;
}

}  // namespace fylo
