// Sizes as a person reads them: the unit changes where the rounded figure reaches 1024, one
// decimal below ten, and the largest size still has a text.
#include <gtest/gtest.h>

#include "core/catalog/sizetext.h"

TEST(SizeText, ReadableAtTheEdgesOfEachUnit) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KiB"},
        {1075, "1.0 KiB"},
        {1076, "1.1 KiB"},  // 1.0508 rounds up
        {10188, "9.9 KiB"},
        {10189, "10 KiB"},  // 9.95 rounds to 10, shown without a decimal
        {1048063, "1023 KiB"},
        {1048064, "1.0 MiB"},  // 1023.5 KiB would show as 1024 KiB
        {5ull << 30, "5.0 GiB"},
        {~0ull, "16 EiB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(fylo::ReadableSize(bytes), text) << bytes;
    EXPECT_EQ(fylo::GroupedDigits(0), "0");
    EXPECT_EQ(fylo::GroupedDigits(999), "999");
    EXPECT_EQ(fylo::GroupedDigits(1234567), "1,234,567");
}
