// The sink of the long work running on this thread.
#include "core/progress.h"

namespace fylo {

namespace {
thread_local ProgressSink* currentSink = nullptr;
}  // namespace

ProgressScope::ProgressScope(ProgressSink& sink) : previous_(currentSink) { currentSink = &sink; }
ProgressScope::~ProgressScope() { currentSink = previous_; }

void ReportProgress(std::size_t done, std::size_t total) {
    if (currentSink) currentSink->Progress(done, total);
}

}  // namespace fylo
