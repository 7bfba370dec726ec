// The byte pool against std::string: the same bytes after any mix of growing, shrinking and
// appending, across the size where it moves from the heap to a mapping of its own and back.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <string_view>

#include "core/rows/textpool.h"

using namespace fylo;

namespace {

void ExpectSame(const TextPool& pool, const std::string& model) {
    ASSERT_EQ(pool.size(), model.size());
    EXPECT_GE(pool.capacity(), pool.size());
    EXPECT_TRUE(std::string_view(pool) == std::string_view(model));
}

}  // namespace

TEST(TextPool, HoldsWhatAStringHoldsThroughEveryKindOfGrowth) {
    std::mt19937 rng(14);
    TextPool pool;
    std::string model;
    const std::size_t big = 3 * TextPool::MappedFrom;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        switch (rng() % 8) {
            case 0: {  // a run of bytes, sometimes large enough to cross into a mapping at once
                const std::size_t n = rng() % 7 == 0 ? big : rng() % 5000;
                const std::string bytes(n, static_cast<char>('a' + rng() % 26));
                pool.append(bytes);
                model += bytes;
                break;
            }
            case 1:  // a part of the pool's own bytes, which move when it grows
                if (!model.empty()) {
                    const std::size_t from = rng() % model.size(), n = rng() % (model.size() - from + 1);
                    pool.append(std::string_view(pool).substr(from, n));
                    model += model.substr(from, n);
                }
                break;
            case 2: {  // zero bytes added, or bytes cut off
                const std::size_t n = rng() % (model.size() + 4000);
                pool.resize(n);
                model.resize(n);
                break;
            }
            case 3: {  // bytes added and written by the caller
                const std::size_t old = model.size(), n = old + rng() % 9000;
                pool.resize_for_overwrite(n);
                for (std::size_t i = old; i < n; ++i) pool.data()[i] = static_cast<char>(i);
                for (std::size_t i = old; i < n; ++i) model.push_back(static_cast<char>(i));
                break;
            }
            case 4: {
                const std::size_t capacity = rng() % 3 == 0 ? model.size() + big : rng() % 10000;
                if (rng() % 2)
                    pool.reserve(capacity);
                else
                    pool.reserve_lazily(capacity);
                EXPECT_GE(pool.capacity(), capacity);
                break;
            }
            case 5:
                pool.shrink_to_fit();
                break;
            case 6:
                if (rng() % 4 == 0) {
                    const std::size_t capacity = pool.capacity();
                    pool.clear();
                    model.clear();
                    EXPECT_EQ(pool.capacity(), capacity) << "clear keeps the room";
                }
                break;
            case 7: {  // copies and moves hold the same bytes and leave the original alone
                TextPool copy(pool);
                ExpectSame(copy, model);
                TextPool moved(std::move(copy));
                ExpectSame(moved, model);
                EXPECT_TRUE(copy.empty());
                copy = moved;
                pool = std::move(moved);
                ExpectSame(copy, model);
                break;
            }
        }
        ExpectSame(pool, model);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(TextPool, RoomThatCannotBeHadLeavesTheBytesAsTheyWere) {
    for (const std::size_t held : {std::size_t(100), 2 * TextPool::MappedFrom}) {
        SCOPED_TRACE(held);
        TextPool pool(std::string(held, 'x'));
        const std::string before(pool);
        EXPECT_THROW(pool.reserve(std::size_t(1) << 62), std::bad_alloc);
        EXPECT_THROW(pool.resize_for_overwrite(std::size_t(-1) - 16), std::bad_alloc);
        ExpectSame(pool, before);
        pool.append("more");
        ExpectSame(pool, before + "more");
    }
}

TEST(TextPool, EmptyPoolHasValidData) {
    TextPool pool;
    EXPECT_NE(pool.data(), nullptr);
    EXPECT_TRUE(pool.empty());
    pool.append("");
    pool.shrink_to_fit();
    EXPECT_EQ(pool.capacity(), 0u);
    EXPECT_TRUE(std::string_view(pool).empty());
}
