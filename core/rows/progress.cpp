// The sink of the long work running on this thread.
#include "core/rows/progress.h"

#include <algorithm>

namespace fylo {

namespace {
thread_local ProgressSink* currentSink = nullptr;
}  // namespace

ProgressScope::ProgressScope(ProgressSink& sink) : previous_(currentSink) { currentSink = &sink; }
ProgressScope::~ProgressScope() { currentSink = previous_; }

ProgressShare::ProgressShare(std::size_t from, std::size_t share, std::size_t whole)
    : outer_(currentSink), from_(from), share_(share), whole_(whole) {
    currentSink = this;
}
ProgressShare::~ProgressShare() { currentSink = outer_; }

void ProgressShare::Progress(std::size_t done, std::size_t total) {
    if (!outer_) return;
    // In thousandths of a unit, so that a step of one unit still moves smoothly.
    constexpr std::size_t Fine = 1000;
    const double part = total == 0 ? 0.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    reached_ = std::max(reached_, from_ * Fine + static_cast<std::size_t>(part * static_cast<double>(share_ * Fine)));
    outer_->Progress(reached_, whole_ * Fine);
}

void ReportProgress(std::size_t done, std::size_t total) {
    if (currentSink) currentSink->Progress(done, total);
}

}  // namespace fylo
