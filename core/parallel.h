// Work shared among a few threads: a long walk over a catalog's bytes or rows cut into parts
// that run at once, each part on its own data.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace fylo {

// How many parts a job of this size is worth: one per core (at most eight), none smaller than
// the given grain.
inline std::size_t PartsFor(std::size_t size, std::size_t grain) {
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    return std::clamp<std::size_t>(size / std::max<std::size_t>(grain, 1), 1, cores);
}

// Parts of a job started on their own threads while the caller goes on with other work (say,
// reading what comes next); Wait joins them and throws again the first part's exception.
// Destroying the runner waits too.
class PartsInBackground {
public:
    PartsInBackground() = default;
    ~PartsInBackground() { Join(); }
    PartsInBackground(const PartsInBackground&) = delete;
    PartsInBackground& operator=(const PartsInBackground&) = delete;

    // Each thread gets its own copy of the work, which may be a temporary.
    template <class Work>
    void Start(std::size_t parts, const Work& work) {
        Join();
        errors_.assign(parts, nullptr);
        for (std::size_t p = 0; p < parts; ++p)
            threads_.emplace_back([this, p, work] {
                try {
                    work(p);
                } catch (...) {
                    errors_[p] = std::current_exception();
                }
            });
    }
    void Wait() {
        Join();
        for (const std::exception_ptr& e : errors_)
            if (e) std::rethrow_exception(e);
        errors_.clear();
    }

private:
    void Join() {
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }
    std::vector<std::thread> threads_;
    std::vector<std::exception_ptr> errors_;
};

}  // namespace fylo
