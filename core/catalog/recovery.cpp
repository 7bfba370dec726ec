// Recovery copies: their file format, their places, and writing them from any thread.
//
// The format: "FYLO-RECOVERY 2\n", then "kind=<0|1>\n", "order=<0|1>\n" (1: group order),
// "name=<bytes>:<the catalog's file name>\n", "groups=<count>\n" and the group rows, "rows=<count>\n"
// and the rows, "places=<bytes, 12 digits>\n" and the text of the places file (placesfile.h; no
// bytes: no places), then "end\n". Each row is one byte of length and its bytes, so any byte is
// kept. Version 1, still read, has no places part.
#include "core/catalog/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/files/fileio.h"
#include "core/files/sidefiles.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

constexpr std::string_view MagicStem = "FYLO-RECOVERY ";
constexpr const char* Magic = "FYLO-RECOVERY 2\n";
// The width of the places text's length, written before its bytes are known.
constexpr std::size_t PlacesLengthDigits = 12;

void AddRecord(std::string& out, std::string_view row) {
    const std::size_t n = std::min(row.size(), MaxTextLength);
    out.push_back(static_cast<char>(static_cast<unsigned char>(n)));
    out.append(row.data(), n);
}

// The state folder's copies of a catalog begin with its name and a hash of its whole path, so
// copies of catalogs of the same name in different folders do not meet.
std::string StateCopyStem(const std::string& catalogFileName) {
    if (catalogFileName.empty()) return std::string("untitled") + SideFileMark + RecoveryTag;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char c : catalogFileName) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return BaseNameOf(catalogFileName) + "-" + hex + SideFileMark + RecoveryTag;
}

// This process's name for a copy: the stem and "-<process id>".
std::string OwnCopyName(const std::string& stem) { return stem + "-" + std::to_string(::getpid()); }

// The process that wrote a copy named stem or "stem-<pid>": 0 for the first (an older program
// kept one copy per catalog), -1 for a name that is not a copy of the stem.
long CopyWriter(const std::string& name, const std::string& stem) {
    if (name == stem) return 0;
    if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '-')
        return -1;
    const std::string digits = name.substr(stem.size() + 1);
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// A copy this user may trust: a regular file of theirs, no link, that no other user may write.
bool OwnRegularFile(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

bool ModifiedTime(const std::string& path, struct timespec& when) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    when = st.st_mtim;
    return true;
}

// Reads a copy through no link, refusing one that is not the user's or is too big before its
// bytes are read, and one that does not start like a copy before the rest is read.
std::string ReadCopyBytes(const std::string& path, std::string_view magic) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw FileError("Cannot open file", path, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw FileError("Cannot open file", path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw FileError("Cannot open file", path, "Not a regular file");
    if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0)
        throw FileError("Cannot read the recovery copy", path, "It is not this user's own");
    if (static_cast<std::uint64_t>(st.st_size) > RecoveryCopies::MaxBytes)
        throw FileError("Cannot read the recovery copy", path, "It is too big to be one");
    std::string bytes;
    const auto readUpTo = [&](std::size_t size) {
        while (bytes.size() < size) {
            const std::size_t old = bytes.size();
            bytes.resize(size);
            const ssize_t n = ::read(fd, bytes.data() + old, size - old);
            bytes.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
            if (n == 0) break;
            if (n < 0 && errno != EINTR) throw FileError("Cannot read file", path, std::strerror(errno));
        }
    };
    readUpTo(magic.size());
    if (bytes != magic) return bytes;  // the parser says it is damaged
    readUpTo(static_cast<std::size_t>(st.st_size));
    return bytes;
}

bool Later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Reads the parts of a recovery copy in order; any surprise is a FileError.
class Reader {
public:
    Reader(const std::string& path, std::string bytes) : path_(path), bytes_(std::move(bytes)) {}
    void Expect(std::string_view text) {
        if (bytes_.compare(pos_, text.size(), text) != 0) Bad();
        pos_ += text.size();
    }
    std::size_t Number(std::string_view key) {
        Expect(key);
        Expect("=");
        std::size_t n = 0, digits = 0;
        while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9' && digits < 12) {
            n = n * 10 + static_cast<std::size_t>(bytes_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0) Bad();
        return n;
    }
    std::string_view Take(std::size_t n) {
        if (bytes_.size() - pos_ < n) Bad();
        const std::string_view text(bytes_.data() + pos_, n);
        pos_ += n;
        return text;
    }
    std::string_view Record() {
        const std::size_t n = static_cast<unsigned char>(Take(1)[0]);
        return Take(n);
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // Takes the text when it comes next.
    bool Accept(std::string_view text) {
        if (bytes_.compare(pos_, text.size(), text) != 0) return false;
        pos_ += text.size();
        return true;
    }
    [[noreturn]] void Bad() const {
        throw FileError(Arg(
            Translate("RecoveryCopies", "Cannot read the recovery copy \"%1\". It is damaged or cut short"), path_));
    }

private:
    std::string path_;
    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string DefaultStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return std::string(state) + "/fylo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/fylo";
}

RecoverySnapshot::RecoverySnapshot(const CatalogDocument& doc, std::uint64_t discardEpoch)
    : fileName_(doc.Settings().FileName),
      revision_(doc.Revision()),
      epoch_(discardEpoch),
      rowCount_(doc.Rows().Count()),
      placeCount_(doc.Places().Count()) {
    const AppSettings& s = doc.Settings();
    std::size_t bytes = 64 + fileName_.size();
    for (std::string_view row : doc.Rows()) bytes += row.size() + 1;
    bytes_.reserve(bytes + doc.Groups().Count() * 40);
    bytes_ += Magic;
    bytes_ += "kind=" + std::to_string(s.CatType == ckLong ? 1 : 0) + "\n";
    bytes_ += "order=" + std::to_string(s.ByGroup ? 1 : 0) + "\n";
    bytes_ += "name=" + std::to_string(fileName_.size()) + ":" + fileName_ + "\n";
    bytes_ += "groups=" + std::to_string(doc.Groups().Count()) + "\n";
    for (std::string_view group : doc.Groups()) AddRecord(bytes_, group);
    bytes_ += "rows=" + std::to_string(rowCount_) + "\n";
    Advance(doc, 0);
}

bool RecoverySnapshot::CopyRows(const CatalogDocument& doc, std::size_t maxRows) {
    if (doc.Revision() != revision_ || doc.Rows().Count() != rowCount_) return false;
    Advance(doc, maxRows);
    return true;
}

void RecoverySnapshot::Advance(const CatalogDocument& doc, std::size_t budget) {
    if (complete_) return;
    const SortedTextList& rows = doc.Rows();
    const std::size_t rowsEnd = nextRow_ + std::min(rowCount_ - nextRow_, budget);
    for (std::size_t i = nextRow_; i < rowsEnd; ++i) AddRecord(bytes_, rows[i]);
    budget -= rowsEnd - nextRow_;
    nextRow_ = rowsEnd;
    if (nextRow_ < rowCount_) return;
    const PlaceSet& places = doc.Places();
    if (placesLengthAt_ == 0) {
        bytes_ += "places=";
        placesLengthAt_ = bytes_.size();
        bytes_.append(PlacesLengthDigits, '0');
        bytes_ += '\n';
        if (!places.Empty()) AppendPlacesHead(places, bytes_);
    }
    const std::size_t placesEnd = nextPlace_ + std::min(placeCount_ - nextPlace_, budget);
    for (std::size_t i = nextPlace_; i < placesEnd; ++i) AppendPlaceLine(places.At(i), bytes_);
    nextPlace_ = placesEnd;
    if (nextPlace_ < placeCount_) return;
    const std::string length = std::to_string(bytes_.size() - placesLengthAt_ - PlacesLengthDigits - 1);
    bytes_.replace(placesLengthAt_ + PlacesLengthDigits - length.size(), length.size(), length);
    bytes_ += "end\n";
    complete_ = true;
}

RecoveryCopies::RecoveryCopies(std::string stateFolder) : stateFolder_(std::move(stateFolder)) {}

void RecoveryCopies::SetStateFolder(std::string folder) {
    const std::lock_guard<std::mutex> guard(lock_);
    stateFolder_ = std::move(folder);
}

std::uint64_t RecoveryCopies::DiscardEpoch() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return epoch_;
}

std::vector<std::string> RecoveryCopies::Places(const std::string& catalogFileName) const {
    std::vector<std::string> places;
    if (!catalogFileName.empty())
        places.push_back(OwnCopyName(SideFileName(ResolvedPath(catalogFileName), RecoveryTag)));
    places.push_back(stateFolder_ + "/" + OwnCopyName(StateCopyStem(catalogFileName)));
    return places;
}

void RecoveryCopies::Write(const RecoverySnapshot& snapshot) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (snapshot.DiscardEpoch() != epoch_ || !snapshot.Complete()) return;
    const std::vector<std::string> places = Places(snapshot.CatalogFileName());
    // Beside the catalog when its folder takes the file, else in the state folder. Only the
    // user may read it: it holds what the catalog holds.
    // A link or another user's file in its place (a shared folder) is not written through.
    if (places.size() > 1) {
        try {
            WriteSideFileAtomic(places.front(), snapshot.Bytes(), 0600);
            (void)::unlink(places.back().c_str());
            return;
        } catch (const FileError&) {
        }
    }
    std::error_code ec;
    if (std::filesystem::create_directories(stateFolder_, ec)) (void)::chmod(stateFolder_.c_str(), 0700);
    WriteSideFileAtomic(places.back(), snapshot.Bytes(), 0600);
}

void RecoveryCopies::Discard(const std::string& catalogFileName) {
    const std::lock_guard<std::mutex> guard(lock_);
    ++epoch_;
    for (const std::string& place : Places(catalogFileName)) (void)::unlink(place.c_str());
    for (const std::string& place : adopted_) (void)::unlink(place.c_str());
    adopted_.clear();
}

void RecoveryCopies::Adopt(const std::string& path) {
    const std::lock_guard<std::mutex> guard(lock_);
    adopted_.push_back(path);
}

std::vector<std::string> RecoveryCopies::FindAll(const std::string& catalogFileName) const {
    const std::lock_guard<std::mutex> guard(lock_);
    struct timespec catalogTime {};
    const bool catalogThere = !catalogFileName.empty() && ModifiedTime(catalogFileName, catalogTime);
    std::vector<std::pair<struct timespec, std::string>> found;
    // The folders and the names their copies begin with.
    std::vector<std::pair<std::string, std::string>> stems;
    if (!catalogFileName.empty()) {
        const std::string beside = SideFileName(ResolvedPath(catalogFileName), RecoveryTag);
        stems.emplace_back(FolderOf(beside), BaseNameOf(beside));
    }
    stems.emplace_back(stateFolder_, StateCopyStem(catalogFileName));
    for (const auto& [folder, stem] : stems) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) continue;
        while (const dirent* e = ::readdir(dir)) {
            const long writer = CopyWriter(e->d_name, stem);
            if (writer < 0) continue;
            // Another window's copy, while it runs, is that window's own work.
            if (writer > 0 && writer != ::getpid() && WriterRuns(WriteLeftover{{}, {}, {}, writer})) continue;
            const std::string path = folder + "/" + e->d_name;
            struct stat st {};
            if (!OwnRegularFile(path, st) || (catalogThere && !Later(st.st_mtim, catalogTime))) continue;
            found.emplace_back(st.st_mtim, path);
        }
        ::closedir(dir);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return Later(a.first, b.first); });
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

std::optional<std::string> RecoveryCopies::Find(const std::string& catalogFileName) const {
    std::vector<std::string> all = FindAll(catalogFileName);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::string RecoveryCopies::DamagedName(const std::string& path) { return path + "-damaged"; }

RecoveredCatalog RecoveryCopies::Read(const std::string& path) {
    Reader in(path, ReadCopyBytes(path, MagicStem));
    RecoveredCatalog copy;
    in.Expect(MagicStem);
    const bool withPlaces = in.Accept("2\n");
    if (!withPlaces) in.Expect("1\n");
    const std::size_t kind = in.Number("kind");
    in.Expect("\n");
    const std::size_t order = in.Number("order");
    in.Expect("\n");
    if (kind > 1 || order > 1) in.Bad();
    copy.kind = kind == 1 ? ckLong : ckDos;
    copy.byGroup = order == 1;
    const std::size_t nameLength = in.Number("name");
    in.Expect(":");
    copy.catalogFileName = std::string(in.Take(nameLength));
    in.Expect("\n");
    const std::size_t groups = in.Number("groups");
    in.Expect("\n");
    for (std::size_t i = 0; i < groups; ++i) copy.groups.emplace_back(in.Record());
    const std::size_t rows = in.Number("rows");
    in.Expect("\n");
    copy.rows.Reserve(std::min<std::size_t>(rows, 1u << 24));
    for (std::size_t i = 0; i < rows; ++i) copy.rows.Add(in.Record());
    if (withPlaces) {
        const std::size_t length = in.Number("places");
        in.Expect("\n");
        if (length > 0) {
            PlacesRead read = ParsePlaces(in.Take(length), path);
            if (read.state != PlacesRead::State::Read) in.Bad();
            copy.places = std::move(read.places);
        }
        copy.withPlaces = true;
    }
    in.Expect("end\n");
    if (!in.AtEnd()) in.Bad();
    return copy;
}

}  // namespace fylo
