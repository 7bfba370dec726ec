// Threads kept for the bulk work, so that the many short steps of a load or a save do not each
// start and end a thread for every part.
#pragma once

#include <functional>

namespace fylo {

// Runs the job on a thread of its own at once: one kept idle from an earlier job, or a new one.
// Jobs handed over together therefore all run at the same time and may wait for each other.
// The job must not throw. False when no thread could be had (the caller then runs it itself).
bool RunOnOwnThread(std::function<void()> job);

}  // namespace fylo
