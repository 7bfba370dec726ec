// A hint that a large buffer about to be filled should be backed by huge pages, made present at
// once: on Linux this spares the page faults (a third of a load's time with small pages) and
// most TLB misses of a catalog-sized buffer. No effect elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/rows/parallel.h"

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace fylo {

inline void AdviseHugePages(const void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    if (bytes < 2 * Huge) return;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(Huge - 1);
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // The whole pages of the buffer, taken from the kernel in one call instead of one fault each;
    // refused by kernels that do not know it, which then fault them in as the buffer is filled.
    // The kernel zeroes every page it hands out, which for a buffer of tens of megabytes takes
    // longer than filling it: a large one is cut in parts of whole huge pages, one per thread.
    constexpr std::uintptr_t Page = 4096;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + Page - 1) & ~(Page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(Page - 1);
    if (last <= first) return;
    const std::size_t parts = PartsFor(last - first, std::size_t(16) << 20);
    const auto populate = [first, last, parts](std::size_t p) {
        const auto at = [&](std::size_t k) {
            return k == parts ? last : std::max(first, (first + (last - first) / parts * k) & ~(Huge - 1));
        };
        const std::uintptr_t from = at(p), to = at(p + 1);
        if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    };
    RunParts(parts, populate);
#endif
#else
    (void)data;
    (void)bytes;
#endif
}

// Blocks of a megabyte or more get pages of their own, which go back to the system as soon as
// the block is freed. Left to itself, the C library raises that size each time such a block is
// freed, so the arrays of the next catalog come from the heap instead, and once freed they stay
// with the process: an Open or an order switch then peaked 8 to 11 MiB higher at 1,000,000 rows.
// Called once, at the start of a program.
inline void GiveLargeBlocksBack() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    (void)::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// Gives the whole huge pages (2 MiB, aligned) between the two addresses back to the system: bytes
// that have been read for the last time, of a buffer that goes once the work is done. Reading
// them again gives zeros. Returns where the pages given back end (from, when there are none).
// Nothing is given back elsewhere than on Linux.
inline const char* ReleaseReadPages(const char* from, const char* to) {
#if defined(MADV_DONTNEED)
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(from) + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) & ~(Huge - 1);
    if (end <= begin) return from;
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    return from + (end - reinterpret_cast<std::uintptr_t>(from));
#else
    (void)to;
    return from;
#endif
}

}  // namespace fylo
