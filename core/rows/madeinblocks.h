// Text made a block of rows at a time, on several threads for a long text, and handed out in
// order on the caller's thread as the blocks are done: an export or a save goes to the disk
// while the rows behind it are still being laid out, and no copy of the whole text is held.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/progress.h"

namespace fylo {

// An output buffer that grows by whole blocks and is written to through a pointer.
class BlockOutput {
public:
    explicit BlockOutput(std::size_t expected) {
        text_.reserve(expected);
        AdviseHugePages(text_.data(), text_.capacity());
    }
    // Room for at least n more bytes; returns where they go. Commit says how many were used.
    // The room expected is filled before the buffer grows beyond it, so that a block that fits
    // never takes a second, larger buffer.
    char* Room(std::size_t n) {
        if (text_.size() < used_ + n) {
            std::size_t size = std::max(used_ + n, text_.size() * 2 + 4096);
            if (used_ + n <= text_.capacity()) size = std::min(size, text_.capacity());
            text_.resize(size);
        }
        return text_.data() + used_;
    }
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
    void Clear() { used_ = 0; }
    void Append(std::string_view s) { Commit(std::copy(s.begin(), s.end(), Room(s.size()))); }
    std::size_t Size() const { return used_; }
    std::string_view View() const { return std::string_view(text_.data(), used_); }

private:
    std::string text_;
    std::size_t used_ = 0;
};

// Makes the text of the rows a block of rows at a time (lines(from, to, out) adds the
// text of the rows at those positions to out) and gives the blocks to put in list order, on the
// caller's thread. A long text has its blocks made on several threads while put takes the
// finished ones (say, writing them to the disk); a few blocks at most wait in memory.
template <class Lines>
void MakeInBlocks(std::size_t rows, std::size_t bytesPerRow, const Lines& lines,
                  const std::function<void(std::string_view)>& put) {
    constexpr std::size_t BlockRows = 4096;
    const std::size_t blocks = (rows + BlockRows - 1) / BlockRows;
    const auto rowsOf = [&](std::size_t block, BlockOutput& out) {
        lines(block * BlockRows, std::min(rows, (block + 1) * BlockRows), out);
    };
    ReportProgress(0, rows);
    const std::size_t workers = blocks < 2 ? 0 : PartsFor(rows, BlockRows);
    if (workers == 0) {
        BlockOutput out(rows * bytesPerRow + 64);
        for (std::size_t b = 0; b < blocks; ++b) rowsOf(b, out);
        put(out.View());
        return;
    }

    // Block b is made in slot b % slots once the block that slot held before is put.
    constexpr std::size_t None = ~std::size_t(0);
    struct Slot {
        explicit Slot(std::size_t bytes) : out(bytes) {}
        BlockOutput out;
        std::size_t block = None;  // the finished block it holds
    };
    const std::size_t slots = 2 * workers;
    std::vector<std::unique_ptr<Slot>> slot;
    for (std::size_t i = 0; i < slots; ++i) slot.push_back(std::make_unique<Slot>(BlockRows * bytesPerRow));
    std::mutex m;
    std::condition_variable finished, freed;
    std::size_t putCount = 0, next = 0;
    bool stop = false;
    std::exception_ptr error;
    const auto work = [&] {
        for (;;) {
            std::size_t b = 0;
            {
                std::unique_lock lock(m);
                if (next >= blocks) return;
                b = next++;
                freed.wait(lock, [&] { return stop || b < putCount + slots; });
                if (stop) return;
            }
            Slot& s = *slot[b % slots];
            s.out.Clear();
            try {
                rowsOf(b, s.out);
            } catch (...) {
                const std::lock_guard lock(m);
                if (!error) error = std::current_exception();
                stop = true;
                finished.notify_all();
                freed.notify_all();
                return;
            }
            const std::lock_guard lock(m);
            s.block = b;
            finished.notify_all();
        }
    };
    // Stops and joins the workers however the caller leaves, put's exceptions included.
    struct Pool {
        std::vector<std::thread> threads;
        std::mutex& m;
        std::condition_variable& freed;
        bool& stop;
        ~Pool() {
            {
                const std::lock_guard lock(m);
                stop = true;
            }
            freed.notify_all();
            for (std::thread& t : threads) t.join();
        }
    } pool{{}, m, freed, stop};
    // Where the system has no thread to give (short of memory), fewer threads do the work, or
    // the caller alone.
    for (std::size_t t = 0; t < workers; ++t) try {
            pool.threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    if (pool.threads.empty()) {
        BlockOutput& out = slot[0]->out;
        for (std::size_t b = 0; b < blocks; ++b) {
            out.Clear();
            rowsOf(b, out);
            put(out.View());
        }
        return;
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        Slot& s = *slot[b % slots];
        {
            std::unique_lock lock(m);
            finished.wait(lock, [&] { return stop || s.block == b; });
            if (stop) break;
        }
        if (b > 0 && b * BlockRows % 65536 == 0) ReportProgress(b * BlockRows, rows);
        put(s.out.View());
        {
            const std::lock_guard lock(m);
            s.block = None;
            putCount = b + 1;
        }
        freed.notify_all();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace fylo
