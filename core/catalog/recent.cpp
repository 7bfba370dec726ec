// The recent catalogs list and the shortened paths of its menu items.
#include "core/catalog/recent.h"

#include <algorithm>

namespace fylo {

void RecentFiles::Add(const std::string& path) {
    if (path.empty()) return;
    Remove(path);
    files_.insert(files_.begin(), path);
    if (files_.size() > MaxFiles) files_.resize(MaxFiles);
}

void RecentFiles::Remove(const std::string& path) {
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
}

void RecentFiles::Read(const IniFile& ini) {
    files_.clear();
    for (std::size_t i = 1; i <= MaxFiles; ++i) {
        const std::string path = ini.ReadString(RecentSection, "File" + std::to_string(i), "");
        if (!path.empty() && std::find(files_.begin(), files_.end(), path) == files_.end()) files_.push_back(path);
    }
}

void RecentFiles::Write(IniFile& ini) const {
    for (std::size_t i = 1; i <= MaxFiles; ++i)
        ini.WriteString(RecentSection, "File" + std::to_string(i), i <= files_.size() ? files_[i - 1] : "");
}

namespace {

// Byte offsets of the characters of a UTF-8 text (a stray byte counts as one character).
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
    return starts;
}

}  // namespace

std::string ShortenPathMiddle(const std::string& path, std::size_t maxChars) {
    const std::vector<std::size_t> starts = CharacterStarts(path);
    if (starts.size() <= maxChars || maxChars < 5) return path;
    const std::size_t keep = maxChars - 3;
    const std::size_t tail = (keep + 1) / 2 + keep / 4;  // the end holds the file name: give it more
    const std::size_t head = keep - tail;
    return path.substr(0, starts[head]) + "..." + path.substr(starts[starts.size() - tail]);
}

}  // namespace fylo
