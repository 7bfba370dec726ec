// Sizes as a person reads them: "512 B", "1.5 KiB", "23 MiB", "4.0 GiB" (powers of 1024, one
// decimal below ten, rounded half up), and exact bytes with digit groups.
#pragma once

#include <cstdint>
#include <string>

namespace fylo {

std::string ReadableSize(std::uint64_t bytes);
// "1,234,567"
std::string GroupedDigits(std::uint64_t value);

}  // namespace fylo
