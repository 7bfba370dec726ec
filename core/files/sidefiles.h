// The names of the files the program keeps beside a file it writes: "." + the file's name +
// ".fylo-" + a tag. A write's temporary files carry the process that wrote them and a random
// number ("4711-3fa2c9.part"); a catalog's recovery copy is ".fylo-recovery". One pattern, so
// that what a killed run left behind is found again and nothing else is ever touched.
#pragma once

#include <string>
#include <vector>

namespace fylo {

inline constexpr const char* SideFileMark = ".fylo-";
inline constexpr const char* RecoveryTag = "recovery";

// The side file of the file at path with this tag, in the same folder.
std::string SideFileName(const std::string& path, const std::string& tag);
// A new tag for the files of one write: this process and a random number.
std::string NewWriteId();

// A temporary file of a write, found beside the file it was for.
struct WriteLeftover {
    std::string path;   // the side file
    std::string id;     // the write it belongs to ("4711-3fa2c9")
    std::string stage;  // "part", "new" or "old"
    long pid = 0;       // the process that wrote it
};
// The temporary files of writes of the file at path, in its folder.
std::vector<WriteLeftover> WriteLeftovers(const std::string& path);
// True while the process that wrote a leftover still runs (its write may be going on).
bool WriterRuns(const WriteLeftover& leftover);

std::string FolderOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

}  // namespace fylo
