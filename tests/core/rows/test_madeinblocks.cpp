// Text made in blocks on threads: the blocks come in row order whatever the number of threads,
// and a block that fits the room expected for it is made in that room alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/rows/madeinblocks.h"
#include "core/rows/parallel.h"

using namespace fylo;

namespace {

std::string Line(std::size_t i) { return "row " + std::to_string(i) + (i % 3 ? " of the list\r\n" : "\r\n"); }

}  // namespace

TEST(MadeInBlocks, TheRowsInOrderOnAnyNumberOfThreads) {
    constexpr std::size_t Rows = 100'000;  // several blocks
    std::string expected;
    for (std::size_t i = 0; i < Rows; ++i) expected += Line(i);
    const unsigned threads = BulkThreadLimit().load();
    for (const unsigned limit : {1u, 2u, 7u}) {
        SCOPED_TRACE(limit);
        BulkThreadLimit() = limit;
        std::string got;
        MakeInBlocks(
            Rows, 16,
            [](std::size_t from, std::size_t to, BlockOutput& out) {
                for (std::size_t i = from; i < to; ++i) out.Append(Line(i));
            },
            [&](std::string_view block) { got += block; });
        EXPECT_TRUE(got == expected);
    }
    BulkThreadLimit() = threads;
}

// Filled a few bytes at a time up to the room expected, the buffer stays where it is; past it, it
// grows and keeps what it holds.
TEST(MadeInBlocks, ABlockThatFitsTakesNoSecondBuffer) {
    constexpr std::size_t Expected = 655'360;
    BlockOutput out(Expected);
    const char* first = out.Room(1);
    std::string written;
    for (std::size_t i = 0; out.Size() + 41 <= Expected; ++i) {
        const std::string line = Line(i).substr(0, 41);
        char* at = out.Room(line.size());
        ASSERT_EQ(at, first + out.Size());
        std::memcpy(at, line.data(), line.size());
        out.Commit(at + line.size());
        written += line;
    }
    EXPECT_EQ(out.View().data(), first);
    out.Append(std::string(Expected, 'x'));
    written += std::string(Expected, 'x');
    EXPECT_TRUE(out.View() == written);
}
