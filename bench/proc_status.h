// A memory figure of this process from /proc/self/status in MiB: "VmHWM:" (peak resident),
// "VmRSS:" (resident now); 0 where there is no such file.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace fylo::bench {

inline double StatusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

}  // namespace fylo::bench
