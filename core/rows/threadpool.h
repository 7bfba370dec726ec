// Threads kept for the bulk work, so that the many short steps of a load or a save do not each
// start and end a thread for every part.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace fylo {

// Runs the job on a thread of its own at once: one kept idle from an earlier job, or a new one.
// Jobs handed over together therefore all run at the same time and may wait for each other.
// The job must not throw. False when no thread could be had (the caller then runs it itself).
bool RunOnOwnThread(std::function<void()> job);

// How many CPUs the process may run on: those of its affinity mask (what `taskset` sets, as
// nproc counts them), fewer where a CPU quota of its control group allows less (a quota of 1.5
// CPUs counts 2). At least one. The mask is read at each call; the quota once.
std::size_t AvailableCpus();

// The CPUs a quota allows, rounded up, from the text of a control group's cpu.max ("max 100000"
// or "150000 100000") or of cpu.cfs_quota_us and cpu.cfs_period_us (-1 for none): nothing when
// there is no quota or the text is not one.
std::optional<std::size_t> CpusOfQuota(std::string_view cpuMax);
std::optional<std::size_t> CpusOfQuota(std::string_view quotaUs, std::string_view periodUs);

}  // namespace fylo
