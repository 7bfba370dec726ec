// Wall-time measuring for the benchmarks: milliseconds of a duration, the median of repeats, and
// the reference sort that the figures are compared with.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fylo::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The median wall time of runs calls of f, in milliseconds.
template <class F>
double MedianMs(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times.push_back(Ms(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// `LC_ALL=C sort -f --parallel=1` of a file, timed before and after the work it is compared
// with (two runs each side), so both see the same state of the machine.
class ReferenceSort {
public:
    explicit ReferenceSort(const std::string& file)
        : command_("LC_ALL=C sort -f --parallel=1 '" + file + "' > /dev/null") {}
    void Time() {
        times_.push_back(MedianMs(1, [&] {
            if (std::system(command_.c_str()) != 0) std::fprintf(stderr, "sort failed\n");
        }));
    }
    void TimeTwice() {
        Time();
        Time();
    }
    // The median of the runs so far.
    double Median() const {
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::string command_;
    std::vector<double> times_;
};

}  // namespace fylo::bench
