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

// A step of longer work, reported as its share of the whole: while it lives, what is reported
// on this thread (done of total) reaches the sink that was there before as the stretch
// [from, from + share) of whole, so that steps that each count from nothing make one rising
// scale. It never goes back: work under way that cannot be measured shows where it had come.
class ProgressShare : public ProgressSink {
public:
    ProgressShare(std::size_t from, std::size_t share, std::size_t whole);
    ~ProgressShare() override;
    ProgressShare(const ProgressShare&) = delete;
    ProgressShare& operator=(const ProgressShare&) = delete;
    void Progress(std::size_t done, std::size_t total) override;

private:
    ProgressSink* outer_;
    std::size_t from_, share_, whole_, reached_ = 0;
};

void ReportProgress(std::size_t done, std::size_t total);
// In a loop over n items: a report at every 65536th item, so the loop stays as fast as it was.
inline void ReportProgressEvery(std::size_t i, std::size_t n) {
    if ((i & 0xFFFF) == 0) ReportProgress(i, n);
}

}  // namespace fylo
