// Wall-time measuring for the benchmarks: milliseconds of a duration and the median of repeats.
#pragma once

#include <algorithm>
#include <chrono>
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

}  // namespace fylo::bench
