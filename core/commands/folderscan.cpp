// Reading a folder tree into catalog rows: a walk that reads the folders next in line ahead on
// a few threads (getdents64 into one buffer per thread, a stat only for what the directory entry
// leaves open or the places need, each file's row made there), the scan's own thread taking
// them in order, the naming rule, and an open-addressing set that finds the rows
// of one scan that equal an earlier one without storing anything but the rows themselves.
#include "core/commands/folderscan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "core/commands/roworder.h"
#include "core/rows/codepage.h"
#include "core/rows/compose.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// ---- FixedRows ----

void FixedRows::Add(std::string_view row) {
    // Not zeroed: each byte is written.
    bytes_.resize_for_overwrite((count_ + 1) * width_);
    std::memcpy(bytes_.data() + count_ * width_, row.data(), std::min(row.size(), width_));
    ++count_;
}

void FixedRows::Clear() { (void)Release(); }

TextPool FixedRows::Release() {
    TextPool bytes(std::move(bytes_));
    count_ = 0;
    return bytes;
}

// ---- the naming rule ----

namespace {

// The characters of 0x80..0x9F in Windows-1252; 0 where the code page has none.
constexpr char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The 1252 byte of a character, or -1. Control characters have none: a catalog row is a line of
// text, and a line break or an end-of-file byte inside a name would break the file apart.
int AnsiOf(char32_t c) {
    if (c < 0x20 || c == 0x7F) return -1;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == c) return 0x80 + i;
    return -1;
}

// The next character of UTF-8 text at i (advanced past it), or -1 for a byte that does not start
// a well-formed sequence (i then moves by one byte).
long NextUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return -1;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return static_cast<long>(c);
}

}  // namespace

namespace {

// FileNameToAnsi into a buffer of at least platformName.size() bytes (a character never takes
// more bytes in 1252 than in UTF-8); returns the length. Printable ASCII goes through as it is.
std::size_t ToAnsi(std::string_view platformName, char* out, bool& replaced) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < platformName.size();) {
        const auto b = static_cast<unsigned char>(platformName[i]);
        // Printable ASCII that no accent follows (an accent's UTF-8 begins with 0xCC or 0xCD).
        if (b >= 0x20 && b < 0x7F &&
            (i + 1 == platformName.size() || (platformName[i + 1] != '\xCC' && platformName[i + 1] != '\xCD'))) {
            out[n++] = static_cast<char>(b);
            ++i;
            continue;
        }
        long c = NextUtf8(platformName, i);
        // A letter and the accents stored after it (decomposed, as some disks keep names) are one
        // letter where a precomposed one exists: composed before the code page is asked.
        while (c >= 0 && i < platformName.size()) {
            std::size_t next = i;
            const long mark = NextUtf8(platformName, next);
            const char32_t composed = mark < 0 ? 0 : ComposePair(static_cast<char32_t>(c), static_cast<char32_t>(mark));
            if (composed == 0) break;
            c = static_cast<long>(composed);
            i = next;
        }
        const int a = c < 0 ? -1 : AnsiOf(static_cast<char32_t>(c));
        if (a < 0) replaced = true;
        out[n++] = a < 0 ? '_' : static_cast<char>(a);
    }
    return n;
}

constexpr std::size_t NameWidthOf(CatalogKind kind) { return kind == ckDos ? 8 : 29; }
constexpr std::size_t ExtWidth = 3, GroupWidth = 3;

// The name and extension of 1252 text, as views into it (changed in place for the upper case).
struct NameParts {
    std::string_view name, ext;
    bool shortened = false;
};

NameParts SplitEntryName(char* text, std::size_t length, CatalogKind kind, bool& replaced) {
    std::size_t dot = length;
    while (dot > 0 && text[dot - 1] != '.') --dot;
    // dot is now one past the last '.', or 0; a '.' at the start belongs to the name.
    std::size_t nameEnd = length, extStart = length;
    if (dot > 1) {
        nameEnd = dot - 1;
        extStart = dot;
    }
    // The entry dialogs drop leading blanks.
    std::size_t nameStart = 0;
    while (nameStart < nameEnd && IsBlankChar(text[nameStart])) ++nameStart;
    while (extStart < length && IsBlankChar(text[extStart])) ++extStart;
    // The capitals of the Add dialog's fields: every letter of the code page that has one.
    if (kind == ckDos)
        for (std::size_t i = 0; i < length; ++i) text[i] = UpperCase1252(text[i]);
    NameParts parts;
    parts.name = std::string_view(text + nameStart, nameEnd - nameStart);
    parts.ext = std::string_view(text + extStart, length - extStart);
    if (parts.name.empty()) {
        // A name of blanks alone would be no name at all.
        parts.name = "_";
        replaced = true;
    }
    const std::size_t width = NameWidthOf(kind);
    if (parts.name.size() > width || parts.ext.size() > ExtWidth) parts.shortened = true;
    parts.name = parts.name.substr(0, std::min(parts.name.size(), width));
    parts.ext = parts.ext.substr(0, std::min(parts.ext.size(), ExtWidth));
    return parts;
}

}  // namespace

std::string FileNameToAnsi(std::string_view platformName, bool* replaced) {
    std::string out(platformName.size(), '\0');
    bool any = false;
    out.resize(ToAnsi(platformName, out.data(), any));
    if (replaced) *replaced = any;
    return out;
}

FileEntryName EntryNameOfFile(std::string_view platformName, CatalogKind kind) {
    FileEntryName out;
    std::string text(platformName.size(), '\0');
    const std::size_t length = ToAnsi(platformName, text.data(), out.replaced);
    const NameParts parts = SplitEntryName(text.data(), length, kind, out.replaced);
    out.name = parts.name;
    out.ext = parts.ext;
    out.shortened = parts.shortened;
    return out;
}

// ---- NamePattern ----

NamePattern::NamePattern(std::string_view patterns) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos) end = patterns.size();
        std::string_view part = patterns.substr(start, end - start);
        while (!part.empty() && IsBlankChar(part.front())) part.remove_prefix(1);
        while (!part.empty() && IsBlankChar(part.back())) part.remove_suffix(1);
        if (!part.empty()) parts_.emplace_back(part);
        start = end + 1;
    }
}

namespace {

// The length of the UTF-8 character that begins at byte b (1 for a stray byte).
std::size_t Utf8Length(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    return 1;
}

// Wildcard match of a whole name: '*' any run, '?' one character; ASCII letters without case.
// Iterative with one backtracking point, so a pattern of many stars costs no more than linear
// passes over the name.
bool WildcardMatch(std::string_view pat, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pat.size() && pat[p] == '?') {
            ++p;
            n += std::min(Utf8Length(static_cast<unsigned char>(name[n])), name.size() - n);
        } else if (p < pat.size() && UpperChar(pat[p]) == UpperChar(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

}  // namespace

bool NamePattern::Matches(std::string_view fileName) const {
    if (parts_.empty()) return true;
    for (const std::string& part : parts_)
        if (WildcardMatch(part, fileName)) return true;
    return false;
}

// ---- the scan ----

namespace {

// The system escapes bytes of a volume's name in its link names as \xHH.
std::string DecodeUdevName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            out += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

// Eight bytes with the ASCII letters a to z upper-cased at once (as the sorted list does it).
std::uint64_t UpperWord(std::uint64_t k) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, High = 0x8080808080808080ull;
    const std::uint64_t low7 = k & ~High;
    const std::uint64_t aboveZ = low7 + Ones * (0x7F - 'z');
    const std::uint64_t fromA = low7 + Ones * (0x80 - 'a');
    const std::uint64_t lower = (fromA ^ aboveZ) & ~k & High;
    return k - (lower >> 2);
}

// A hash of the text with ASCII case ignored, eight bytes at a time.
std::uint64_t HashNoCase(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ UpperWord(w)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (i < s.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        h = (h ^ UpperWord(w)) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 29;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
}

// The rows of the scan with a set over them. Each slot holds 32 bits of a row's hash, which also
// give its place, and the row's index + 1 (0: empty): most probes are decided without reading a
// row, and growing the set never reads one.
class UniqueRows {
public:
    explicit UniqueRows(FixedRows& rows) : rows_(rows) { slots_.resize(1024); }

    static std::uint32_t Tag(std::string_view row) { return static_cast<std::uint32_t>(HashNoCase(row) >> 32); }
    void Prefetch(std::uint32_t tag) const {
#if defined(__GNUC__)
        __builtin_prefetch(slots_.data() + (tag & (slots_.size() - 1)));
#else
        (void)tag;
#endif
    }
    // Adds the row (whose Tag is given) unless one equal to it, ASCII case ignored, is there;
    // added tells which. The index of the row added, or of the one it equals.
    std::size_t Add(std::string_view row, std::uint64_t tag, bool& added) {
        if ((rows_.Count() + 1) * 10 > slots_.size() * 7) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) {
                rows_.Add(row);
                slots_[i] = (tag << 32) | rows_.Count();
                added = true;
                return rows_.Count() - 1;
            }
            if ((slot >> 32) == tag && EqualNoCase(rows_[(slot & 0xFFFFFFFFu) - 1], row)) {
                added = false;
                return (slot & 0xFFFFFFFFu) - 1;
            }
        }
    }
    void Release() {
        slots_.clear();
        slots_.shrink_to_fit();
    }

private:
    void Grow() {
        std::vector<std::uint64_t> bigger;
        bigger.reserve(slots_.size() * 2);
        AdviseHugePages(bigger.data(), bigger.capacity() * sizeof(std::uint64_t));
        bigger.resize(slots_.size() * 2);
        const std::size_t mask = bigger.size() - 1;
        for (const std::uint64_t slot : slots_) {
            if (slot == 0) continue;
            std::size_t i = (slot >> 32) & mask;
            while (bigger[i] != 0) i = (i + 1) & mask;
            bigger[i] = slot;
        }
        slots_.swap(bigger);
    }

    FixedRows& rows_;
    std::vector<std::uint64_t> slots_;
};

struct FolderId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FolderId& o) const { return dev == o.dev && ino == o.ino; }
};
struct FolderIdHash {
    std::size_t operator()(const FolderId& id) const {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.ino) * 0x9E3779B97F4A7C15ull ^
                                          static_cast<std::uint64_t>(id.dev));
    }
};

// The file descriptor of a folder, closed however the scope ends.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle() {
        if (fd_ >= 0) close(fd_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

enum : std::uint8_t { IsFile, IsFolder, IsFolderViaLink };

struct Entry {
    std::uint32_t offset;
    std::uint16_t length;
    std::uint8_t type;
    std::uint64_t size = 0;  // for the places
    PlaceTime modified = 0;
};

// One folder as a reader found it: read on any thread, then taken on the scan's own.
struct Listing {
    enum : int { Waiting, Reading, Ready };
    explicit Listing(std::string folder, bool link) : path(std::move(folder)), viaLink(link) {}
    std::atomic<int> state{Waiting};
    std::string path;
    bool viaLink;
    bool opened = false;      // opened, and dev and ino known
    bool readFailed = false;  // the read broke off; what came before it counts
    dev_t dev = 0;
    ino_t ino = 0;
    std::string names;
    std::vector<Entry> entries;        // in name order
    std::vector<char> rows;            // the rows of its files that pass the pattern
    std::vector<std::uint32_t> tags;   // and their hashes
    std::vector<std::uint32_t> files;  // and the entries they were made of
    std::uint64_t filesFound = 0, shortened = 0, replaced = 0;
};

class Scanner {
public:
    Scanner(const FolderScanRequest& request, ScanProgress& progress, FolderScanResult& result)
        : request_(request),
          progress_(progress),
          result_(result),
          pattern_(request.pattern),
          unique_(result.rows),
          nameWidth_(NameWidthOf(request.kind)),
          group_(request.group.substr(0, std::min(request.group.size(), GroupWidth))) {}

    void Run() {
        std::string root = request_.folder;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        root_ = root;
        lastReport_ = std::chrono::steady_clock::now();
        if (!OpenRoot(root)) return;
        // The folders next in line are read ahead on a few threads; one tree of a single folder
        // is read here alone.
        const std::size_t readers = ReaderCount();
        PartsInBackground readersRunning;
        if (readers > 0) readersRunning.Start(readers, [this](std::size_t) { Reader(); });
        std::vector<char> buffer(BufferBytes);
        while (!stack_.empty() && !cancelled_) {
            Pending next = std::move(stack_.back());
            stack_.pop_back();
            current_ = next.listing->path;
            Tick();
            if (cancelled_) break;
            Listing& listing = *next.listing;
            int expected = Listing::Waiting;
            if (listing.state.compare_exchange_strong(expected, Listing::Reading)) {
                List(listing, buffer, [this] {
                    Tick();
                    return cancelled_;
                });
            } else {
                AwaitListing(listing);
            }
            if (cancelled_) break;
            Take(listing);
            ReadAhead();
        }
        if (readers > 0) {
            stopping_ = true;  // what is still being read ahead is not needed
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
                queue_.clear();
            }
            queued_.notify_all();
            readersRunning.Wait();
        }
        stack_.clear();
        unique_.Release();
        if (cancelled_ || progress_.Cancelled()) {
            result_.outcome = FolderScanResult::Outcome::Cancelled;
            result_.rows.Clear();
            result_.places.Clear();
        } else {
            // Sorted here, off the window's thread, so that the rows go into a catalog in one
            // ordered pass.
            result_.order = ListOrderOf(result_.rows);
            if (request_.places) RecordScan();
        }
        progress_.Report(result_.counts, current_);
    }

private:
    static constexpr std::size_t BufferBytes = std::size_t(64) << 10;
    // How long a thread that waits for the other side looks again before it sleeps.
    static constexpr std::chrono::microseconds SpinTime{500};

    struct Pending {
        std::shared_ptr<Listing> listing;
        bool submitted = false;  // handed to the readers
    };

    // A reader: takes the folders handed over, first come first read, until the scan ends.
    void Reader() {
        std::vector<char> buffer(BufferBytes);
        for (;;) {
            std::shared_ptr<Listing> listing;
            {
                // Looked for a while before sleeping: waking a thread can take longer than
                // reading a folder.
                const auto spinUntil = std::chrono::steady_clock::now() + SpinTime;
                while (handedOver_.load(std::memory_order_relaxed) == 0 && !stopping_.load(std::memory_order_relaxed) &&
                       std::chrono::steady_clock::now() < spinUntil)
                    std::this_thread::yield();
                std::unique_lock lock(mutex_);
                if (!stop_ && queue_.empty()) {
                    ++asleep_;
                    queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                    --asleep_;
                }
                if (stop_) return;
                listing = std::move(queue_.front());
                queue_.pop_front();
                --handedOver_;
            }
            int expected = Listing::Waiting;
            if (!listing->state.compare_exchange_strong(expected, Listing::Reading)) continue;
            List(*listing, buffer, [this] { return stopping_.load(std::memory_order_relaxed); });
            {
                const std::lock_guard lock(mutex_);
                listing->state = Listing::Ready;
            }
            ready_.notify_all();
        }
    }

    // Waits for a reader to finish the folder, asking for cancel meanwhile; a cancel tells the
    // readers to stop what they read.
    void AwaitListing(Listing& listing) {
        // A folder takes a reader a few hundred microseconds: looked at again for a while before
        // sleeping, so that the walk does not wait for this thread to be woken once per folder.
        const auto spinUntil = std::chrono::steady_clock::now() + SpinTime;
        while (listing.state.load(std::memory_order_acquire) != Listing::Ready) {
            if (std::chrono::steady_clock::now() >= spinUntil) break;
            std::this_thread::yield();
        }
        std::unique_lock lock(mutex_);
        while (!ready_.wait_for(lock, std::chrono::milliseconds(20), [&] { return listing.state == Listing::Ready; })) {
            lock.unlock();
            Tick();
            if (cancelled_) stopping_ = true;
            lock.lock();
        }
    }

    // Hands the folders next in line to the readers: those among the next few on the stack not
    // handed over yet, but not the one on top, which this thread takes next and reads itself
    // rather than wait for a reader that has only just begun it. (Folders handed over further
    // down wait there, read, until the walk comes back to them: a few per level.)
    void ReadAhead() {
        if (stop_ || stack_.size() < 2) return;
        const std::size_t window = 4 * std::max<std::size_t>(1, ReaderCount());
        // The stack is this thread's own: only handing over needs the lock, and each folder
        // handed over wakes one reader, not all of them (they would queue up for the lock).
        std::size_t handed = 0;
        const auto last = stack_.rbegin() + static_cast<std::ptrdiff_t>(std::min(stack_.size(), window + 1));
        for (auto p = stack_.rbegin() + 1; p != last; ++p)
            if (!p->submitted) ++handed;
        if (handed == 0) return;
        {
            const std::lock_guard lock(mutex_);
            for (auto p = stack_.rbegin() + 1; p != last; ++p) {
                if (p->submitted) continue;
                p->submitted = true;
                queue_.push_back(p->listing);
            }
            handedOver_ += handed;
        }
        // Readers that are still looking find the folders themselves; only sleeping ones are woken.
        const std::size_t sleeping = asleep_.load();
        for (std::size_t i = 0; i < std::min(handed, sleeping); ++i) queued_.notify_one();
    }
    // Threads that read ahead, besides this one: none for a single folder.
    std::size_t ReaderCount() const { return request_.subfolders ? std::min<std::size_t>(BulkThreads() - 1, 6) : 0; }

    // Takes a folder's listing on the scan's thread, in the order of the walk: its rows into
    // the set, in name order, and its subfolders onto the stack.
    void Take(Listing& listing) {
        if (!listing.opened) {
            Unreadable(listing.path);
            return;
        }
        if (!visited_.insert({listing.dev, listing.ino}).second) return;  // read already: a link loop
        if (listing.readFailed) Unreadable(listing.path);
        ++result_.counts.foldersRead;
        result_.counts.filesFound += listing.filesFound;
        result_.shortened += listing.shortened;
        result_.replaced += listing.replaced;
        const std::size_t width = result_.rows.Width();
        for (const std::uint32_t tag : listing.tags) unique_.Prefetch(tag);
        std::uint32_t folderId = 0;
        if (request_.places && !listing.tags.empty())
            folderId = result_.places.AddFolder(group_, RelativeFolder(listing.path));
        for (std::size_t i = 0; i < listing.tags.size(); ++i) {
            bool added = false;
            const std::size_t index =
                unique_.Add(std::string_view(listing.rows.data() + i * width, width), listing.tags[i], added);
            if (added)
                ++result_.counts.rowsToAdd;
            else
                ++result_.duplicates;
            if (request_.places) {
                const Entry& e = listing.entries[listing.files[i]];
                KeepPlace(index, folderId, std::string_view(listing.names.data() + e.offset, e.length), e);
            }
        }
        const std::size_t firstFolder = stack_.size();
        for (const Entry& e : listing.entries) {
            if (e.type == IsFile) continue;
            std::string sub = listing.path;
            if (sub.back() != '/') sub.push_back('/');
            sub.append(listing.names, e.offset, e.length);
            stack_.push_back({std::make_shared<Listing>(std::move(sub), e.type == IsFolderViaLink)});
        }
        // The stack is read from its end: the subfolders are read in name order.
        std::reverse(stack_.begin() + static_cast<std::ptrdiff_t>(firstFolder), stack_.end());
        // What the folder held is no longer needed.
        listing.names = std::string();
        listing.entries = std::vector<Entry>();
        listing.rows = std::vector<char>();
        listing.tags = std::vector<std::uint32_t>();
        listing.files = std::vector<std::uint32_t>();
    }

    void FailUnreadable(const std::string& root) {
        const std::string reason = std::strerror(errno);  // before anything else may set errno
        Fail(Arg(Translate("AddFolderCommand", "Cannot read the folder \"%1\": %2"), root, reason));
    }

    // The scan's record of the group: the root as an absolute path, its volume, the totals.
    void RecordScan() {
        PutPlaces();
        if (result_.places.Count() == 0) {
            result_.places.Clear();
            return;
        }
        GroupScan scan;
        scan.group = group_;
        char* real = realpath(root_.c_str(), nullptr);
        scan.root = real ? real : root_;
        std::free(real);
        const VolumeName volume = VolumeOf(scan.root);
        scan.label = volume.label;
        scan.uuid = volume.uuid;
        scan.scanned =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        scan.files = result_.places.Count();
        scan.bytes = bytes_;
        scan.folders = result_.counts.foldersRead;
        result_.places.SetScan(std::move(scan));
        result_.places.Sort();
        result_.places.ShrinkToFit();
    }

    // The folder below the root, "" for the root itself.
    std::string_view RelativeFolder(std::string_view path) const {
        if (path.size() <= root_.size()) return {};
        path.remove_prefix(root_.size());
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        return path;
    }

    // Size and time of a file entry; false when it is gone meanwhile.
    bool StatFile(int dirFd, const char* name, Entry& entry) const {
        struct stat st {};
        if (fstatat(dirFd, name, &st, request_.followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return false;
        entry.size = static_cast<std::uint64_t>(st.st_size);
        entry.modified = static_cast<PlaceTime>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        return true;
    }

    bool OpenRoot(const std::string& root) {
        struct stat st {};
        if (stat(root.c_str(), &st) != 0) {
            FailUnreadable(root);
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            Fail(Arg(Translate("AddFolderCommand", "\"%1\" is not a folder"), root));
            return false;
        }
        // The starting folder must be readable; those below it are only counted when they are not.
        const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            FailUnreadable(root);
            return false;
        }
        close(fd);
        stack_.push_back({std::make_shared<Listing>(root, true)});
        return true;
    }

    void Fail(std::string text) {
        result_.outcome = FolderScanResult::Outcome::Failed;
        result_.error = std::move(text);
    }

    void Unreadable(const std::string& path) {
        if (result_.unreadable.size() < MaxListedFolders) result_.unreadable.push_back(path);
        ++result_.unreadableCount;
    }

    // Cancel and progress, asked every few entries.
    void Tick() {
        if (progress_.Cancelled()) cancelled_ = true;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport_ >= request_.reportInterval) {
            lastReport_ = now;
            progress_.Report(result_.counts, current_);
        }
    }

    // Reads a folder into its listing, on any thread: its entries (one getdents64 call for many),
    // sorted by name, and the rows of its files. stopped() is asked every few hundred entries.
    template <class Stopped>
    void List(Listing& listing, std::vector<char>& buffer, const Stopped& stopped) const {
        // A folder found as a folder entry is opened without following a link that may have taken
        // its place since; one reached through a followed link (or the start) follows it.
        const int fd =
            open(listing.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (listing.viaLink ? 0 : O_NOFOLLOW));
        if (fd < 0) return;
        const FolderHandle handle(fd);
        struct stat st {};
        if (fstat(fd, &st) != 0) return;
        listing.opened = true;
        listing.dev = st.st_dev;
        listing.ino = st.st_ino;
        std::size_t sinceTick = 0;
        for (;;) {
            const ssize_t got = getdents64(fd, buffer.data(), buffer.size());
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                listing.readFailed = true;
                break;
            }
            for (ssize_t at = 0; at < got;) {
                dirent64 e;
                std::memcpy(&e, buffer.data() + at, offsetof(dirent64, d_name));
                const char* name = buffer.data() + at + offsetof(dirent64, d_name);
                at += e.d_reclen;
                if (++sinceTick == 256) {
                    sinceTick = 0;
                    if (stopped()) return;
                }
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
                if (name[0] == '.' && !request_.hidden) continue;
                const int type = EntryType(fd, name, e.d_type);
                if (type < 0) continue;
                if (type != IsFile && !request_.subfolders) continue;
                const std::size_t length = std::strlen(name);
                Entry entry{static_cast<std::uint32_t>(listing.names.size()), static_cast<std::uint16_t>(length),
                            std::uint8_t(type)};
                if (type == IsFile && request_.places && !StatFile(fd, name, entry)) continue;
                listing.entries.push_back(entry);
                listing.names.append(name, length);
            }
        }
        // One order on every disk, whatever order the folder lists its entries in: which of two
        // names that differ only in case is kept does not depend on the file system.
        const auto view = [&listing](const Entry& e) {
            return std::string_view(listing.names.data() + e.offset, e.length);
        };
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [&](const Entry& a, const Entry& b) { return view(a) < view(b); });
        MakeRows(listing);
    }

    // IsFile, IsFolder, IsFolderViaLink, or -1 for what is neither (devices, pipes, sockets,
    // links not followed, links to nothing).
    int EntryType(int dirFd, const char* name, unsigned char dtype) const {
        if (dtype == DT_REG) return IsFile;
        if (dtype == DT_DIR) return IsFolder;
        if (dtype != DT_LNK && dtype != DT_UNKNOWN) return -1;
        struct stat st {};
        if (dtype == DT_UNKNOWN) {
            if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
            if (S_ISREG(st.st_mode)) return IsFile;
            if (S_ISDIR(st.st_mode)) return IsFolder;
            if (!S_ISLNK(st.st_mode)) return -1;
        }
        if (!request_.followLinks) return -1;
        if (fstatat(dirFd, name, &st, 0) != 0) return -1;
        if (S_ISREG(st.st_mode)) return IsFile;
        if (S_ISDIR(st.st_mode)) return IsFolderViaLink;
        return -1;
    }

    // Makes the row of a file into the folder's batch, with its hash; false when the pattern
    // leaves the file out.
    bool ComposeFile(std::string_view fileName, char* row, Listing& listing) const {
        if (!pattern_.MatchesAll() && !pattern_.Matches(fileName)) return false;
        ++listing.filesFound;
        char text[NAME_MAX + 1];
        bool replaced = false;
        const std::size_t length =
            ToAnsi(fileName.substr(0, std::min<std::size_t>(fileName.size(), NAME_MAX)), text, replaced);
        const NameParts entry = SplitEntryName(text, length, request_.kind, replaced);
        if (entry.shortened) ++listing.shortened;
        if (replaced) ++listing.replaced;
        // The row as the layout composes it: each field filled with blanks to its width.
        std::size_t n = 0;
        const auto put = [&](std::string_view field, std::size_t width) {
            std::memcpy(row + n, field.data(), field.size());
            std::memset(row + n + field.size(), ' ', width - field.size());
            n += width;
        };
        if (request_.byGroup) {
            put(group_, GroupWidth + 1);
            put(entry.name, nameWidth_ + 1);
            put(entry.ext, ExtWidth);
        } else {
            put(entry.name, nameWidth_ + 1);
            put(entry.ext, ExtWidth + 1);
            put(group_, GroupWidth);
        }
        return true;
    }

    // The rows of a folder's files, each with its hash.
    void MakeRows(Listing& listing) const {
        const std::size_t width = result_.rows.Width();
        listing.rows.resize(listing.entries.size() * width);
        for (std::size_t k = 0; k < listing.entries.size(); ++k) {
            const Entry& e = listing.entries[k];
            if (e.type != IsFile) continue;
            char* row = listing.rows.data() + listing.tags.size() * width;
            if (!ComposeFile(std::string_view(listing.names.data() + e.offset, e.length), row, listing)) continue;
            listing.tags.push_back(UniqueRows::Tag(std::string_view(row, width)));
            listing.files.push_back(static_cast<std::uint32_t>(k));
        }
        listing.rows.resize(listing.tags.size() * width);
    }

    // The file as a place of the row at index of the scan's rows, kept until the walk ends.
    void KeepPlace(std::size_t index, std::uint32_t folderId, std::string_view name, const Entry& e) {
        found_.push_back({static_cast<std::uint32_t>(index), folderId, static_cast<std::uint32_t>(placeNames_.size()),
                          static_cast<std::uint32_t>(name.size()), e.size, e.modified});
        placeNames_.append(name);
        bytes_ += e.size;
    }

    // The places found, put into the result's set in the order it keeps them (rows by their
    // bytes, a row's places by folder and name), so that the set never sorts them: the rows'
    // order is worked out on several threads, and only the places of a row found more than
    // once are sorted among themselves.
    void PutPlaces() {
        const std::size_t rows = result_.rows.Count();
        if (found_.empty() || rows == 0) return;
        // Each row's places, by counting: first[r] up to first[r + 1] in byRow.
        std::vector<std::uint32_t> first(rows + 1, 0);
        for (const FoundPlace& place : found_) ++first[place.row + 1];
        for (std::size_t r = 0; r < rows; ++r) first[r + 1] += first[r];
        std::vector<std::uint32_t> byRow(found_.size());
        {
            std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
            for (std::size_t k = 0; k < found_.size(); ++k)
                byRow[next[found_[k].row]++] = static_cast<std::uint32_t>(k);
        }
        const auto less = [this](std::uint32_t a, std::uint32_t b) {
            const FoundPlace& pa = found_[a];
            const FoundPlace& pb = found_[b];
            if (pa.folder != pb.folder) {
                const std::string_view fa = result_.places.Folder(pa.folder).path;
                const std::string_view fb = result_.places.Folder(pb.folder).path;
                if (fa != fb) return fa < fb;
            }
            const std::string_view na = NameOf(pa), nb = NameOf(pb);
            if (na != nb) return na < nb;
            if (pa.size != pb.size) return pa.size < pb.size;
            return pa.modified < pb.modified;
        };
        // In group order the rows all begin with the same group, so their bytes order them as
        // the keys in file-name order that the places use.
        const std::vector<std::uint32_t> order = ByteOrderOf(result_.rows);
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The rows and their places are read out of the order they lie in: asked for ahead.
            if (i + PrefetchRows < order.size()) {
                const std::uint32_t ahead = order[i + PrefetchRows];
                Prefetch(result_.rows[ahead].data());
                Prefetch(&first[ahead]);
            }
            if (i + PrefetchRows / 2 < order.size()) {
                const FoundPlace& ahead = found_[byRow[first[order[i + PrefetchRows / 2]]]];
                Prefetch(&ahead);
                Prefetch(placeNames_.data() + ahead.nameOffset);
            }
            const std::uint32_t r = order[i];
            const std::string_view row = result_.rows[r];
            std::uint32_t id;
            if (request_.byGroup) {
                // group, blank, name, blank, extension to name, blank, extension, blank, group
                keyed_.assign(row.substr(GroupWidth + 1));
                keyed_ += ' ';
                keyed_.append(row.substr(0, GroupWidth));
                id = result_.places.AddRow(keyed_);
            } else {
                id = result_.places.AddRow(row);
            }
            const auto from = byRow.begin() + first[r], to = byRow.begin() + first[r + 1];
            if (to - from > 1) std::sort(from, to, less);
            for (auto k = from; k != to; ++k) {
                const FoundPlace& place = found_[*k];
                result_.places.AddPlace(id, place.folder, NameOf(place), place.size, place.modified);
            }
        }
        found_ = std::vector<FoundPlace>();
        placeNames_ = std::string();
    }

    const FolderScanRequest& request_;
    ScanProgress& progress_;
    FolderScanResult& result_;
    NamePattern pattern_;
    UniqueRows unique_;
    std::size_t nameWidth_;
    std::string group_;
    std::vector<Pending> stack_;
    std::unordered_set<FolderId, FolderIdHash> visited_;
    std::string root_;
    static constexpr std::size_t PrefetchRows = 16;
    static void Prefetch(const void* p) {
#if defined(__GNUC__)
        __builtin_prefetch(p);
#else
        (void)p;
#endif
    }
    // The places found in the walk, in the order found, and the bytes of their names.
    struct FoundPlace {
        std::uint32_t row, folder;  // the scan's row, the folder's id in the result's places
        std::uint32_t nameOffset, nameLength;
        std::uint64_t size;
        PlaceTime modified;
    };
    std::string_view NameOf(const FoundPlace& place) const {
        return std::string_view(placeNames_.data() + place.nameOffset, place.nameLength);
    }
    std::vector<FoundPlace> found_;
    std::string placeNames_;
    std::string keyed_;
    std::uint64_t bytes_ = 0;
    std::string current_;
    std::chrono::steady_clock::time_point lastReport_;
    bool cancelled_ = false;
    // The readers' share: the folders handed to them, and each one's end told.
    std::mutex mutex_;
    std::condition_variable queued_, ready_;
    std::deque<std::shared_ptr<Listing>> queue_;
    std::atomic<std::size_t> handedOver_{0};  // the queue's length, read without the lock
    std::atomic<std::size_t> asleep_{0};      // readers waiting on queued_ (changed under the lock)
    bool stop_ = false;
    std::atomic<bool> stopping_{false};  // a cancel: what the readers read is thrown away
};

}  // namespace

VolumeName VolumeOf(const std::string& path) {
    VolumeName out;
    struct stat at {};
    if (stat(path.c_str(), &at) != 0) return out;
    // Each name there is a link to the device of a volume; the one whose device holds the path.
    const auto find = [&](const char* folder, std::string& name) {
        DIR* dir = opendir(folder);
        if (!dir) return;
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            struct stat dev {};
            if (fstatat(dirfd(dir), e->d_name, &dev, 0) != 0 || !S_ISBLK(dev.st_mode)) continue;
            if (dev.st_rdev == at.st_dev) {
                name = DecodeUdevName(e->d_name);
                break;
            }
        }
        closedir(dir);
    };
    find("/dev/disk/by-label", out.label);
    find("/dev/disk/by-uuid", out.uuid);
    return out;
}

FolderScanResult ScanFolder(const FolderScanRequest& request, ScanProgress& progress) {
    FolderScanResult result;
    result.rows = FixedRows(NameWidthOf(request.kind) + ExtWidth + GroupWidth + 2);
    Scanner(request, progress, result).Run();
    return result;
}

FolderScanResult ScanFolder(const FolderScanRequest& request) {
    ScanProgress none;
    return ScanFolder(request, none);
}

}  // namespace fylo
