// The recent catalogs of the File menu: the last eight opened or saved, most recent first, kept in
// the [Recent] section of the settings file under the same profile rules as the other sections.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/files/inifile.h"

namespace fylo {

inline constexpr const char* RecentSection = "Recent";

class RecentFiles {
public:
    static constexpr std::size_t MaxFiles = 8;

    const std::vector<std::string>& Files() const { return files_; }
    // Puts the path first; the same path further down moves up, the ninth falls off.
    void Add(const std::string& path);
    void Remove(const std::string& path);

    // File1 to File8; empty values and repeated paths are passed over.
    void Read(const IniFile& ini);
    // File1 to File8, the unused ones empty, so a shorter list leaves no stale entry behind.
    void Write(IniFile& ini) const;

private:
    std::vector<std::string> files_;
};

// The path cut in the middle to at most maxChars characters (UTF-8 sequences stay whole), with
// "..." where the cut was; the start and the file name at the end stay readable.
std::string ShortenPathMiddle(const std::string& path, std::size_t maxChars);

}  // namespace fylo
