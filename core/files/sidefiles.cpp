// Side file names: making them, and finding the ones a write left in a folder.
#include "core/files/sidefiles.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>

namespace fylo {

namespace {

// Makes the names of side files and recognises them again in a folder. NewWriteId builds an id,
// SideFileName puts a tag behind the file's name and the mark, and WriteLeftovers takes such names
// apart, accepting one only when its pieces pass their tests. The id format is written in one
// place and parsed in another, so the two must change together.
bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 10) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool AllHex(const std::string& s) {
    if (s.empty() || s.size() > 16) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SideFileName(const std::string& path, const std::string& tag) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return dir + "." + BaseNameOf(path) + SideFileMark + tag;
}

std::string NewWriteId() {
    // Threads share this generator, whose state changes with each draw, so the mutex covers the
    // draw.
    static std::mutex lock;
    static std::mt19937_64 rng{std::random_device{}()};
    std::uint64_t r = 0;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // The mask keeps 40 bits, at most ten hex digits, within the sixteen that AllHex accepts.
        r = rng() & 0xFFFFFFFFFFull;
    }
    char id[48];
    std::snprintf(id, sizeof id, "%ld-%llx", static_cast<long>(::getpid()), static_cast<unsigned long long>(r));
    return id;
}

std::vector<WriteLeftover> WriteLeftovers(const std::string& path) {
    std::vector<WriteLeftover> found;
    const std::string prefix = "." + BaseNameOf(path) + SideFileMark;
    DIR* dir = ::opendir(FolderOf(path).c_str());
    if (!dir) return found;
    const std::string folder = path.rfind('/') == std::string::npos ? std::string() : FolderOf(path) + "/";
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // The rest is "<pid>-<hex>.<stage>" exactly; anything else is not one of our writes.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-'), dot = rest.rfind('.');
        // "4711-3fa2c9.part" has its dash at 4 and its dot at 11, giving "4711", "3fa2c9" and
        // "part". The tags "recovery" and "lock" have neither and are passed over.
        if (dash == std::string::npos || dot == std::string::npos || dot < dash) continue;
        const std::string pid = rest.substr(0, dash), hex = rest.substr(dash + 1, dot - dash - 1);
        const std::string stage = rest.substr(dot + 1);
        if (!AllDigits(pid) || !AllHex(hex) || (stage != "part" && stage != "new" && stage != "old")) continue;
        found.push_back({folder + name, rest.substr(0, dot), stage, std::stol(pid)});
    }
    ::closedir(dir);
    return found;
}

bool WriterRuns(const WriteLeftover& leftover) {
    // For zero or a negative number kill would address a group of processes instead of one.
    if (leftover.pid <= 0) return false;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not
    // be signalled by this user.
    return ::kill(static_cast<pid_t>(leftover.pid), 0) == 0 || errno == EPERM;
}

}  // namespace fylo
