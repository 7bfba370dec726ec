// Progress of long work: a command tells its host how far it has come, from inside its loops,
// without every function on the way taking a parameter for it. While a ProgressScope lives on a
// thread, ReportProgress on that thread goes to its sink; elsewhere it does nothing.
#pragma once

#include <cstddef>

namespace fylo {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // done of total steps; total 0 when the work is under way but cannot be measured.
    virtual void Progress(std::size_t done, std::size_t total) = 0;
};

class ProgressScope {
public:
    explicit ProgressScope(ProgressSink& sink);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressSink* previous_;
};

void ReportProgress(std::size_t done, std::size_t total);
// In a loop over n items: a report at every 65536th item, so the loop stays as fast as it was.
inline void ReportProgressEvery(std::size_t i, std::size_t n) {
    if ((i & 0xFFFF) == 0) ReportProgress(i, n);
}

}  // namespace fylo
