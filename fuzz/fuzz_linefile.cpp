// Fuzz target: splitting any bytes into lines. Every line is at most 255 bytes and holds no line
// end, and writing the lines and reading them back gives the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/linefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fylo::TextBatch lines = fylo::ParseLines(fylo::TextPool(bytes));
    std::vector<std::string> texts;
    texts.reserve(lines.Count());
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        if (line.size() > 255) std::abort();
        if (line.find_first_of("\r\n\x1A") != std::string_view::npos) std::abort();
        texts.emplace_back(line);
    }
    const fylo::TextBatch again = fylo::ParseLines(fylo::FormatLines(texts));
    if (again.Count() != texts.size()) std::abort();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (again[i] != texts[i]) std::abort();
    return 0;
}
