// A file replaced with content made while it is written: what the producer gives arrives whole,
// a failure at any step (the disk's or the producer's) leaves the old file and nothing beside
// it, and a folder that takes no new file gets the file rewritten in place.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/files/fileio.h"

using namespace fylo;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Content in pieces of different sizes, some of them larger than the slices the disk is told
// to start on.
std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    for (const std::size_t size : {0u, 1u, 4096u, 5u << 20, 3u, 1u << 20}) {
        std::string piece(size, '\0');
        for (std::size_t i = 0; i < size; ++i) piece[i] = static_cast<char>('a' + (i * 7 + pieces.size()) % 26);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
}

class StreamedWrite : public ::testing::Test {
protected:
    void TearDown() override { SetFileFault(std::nullopt); }
    void Write(const std::vector<std::string>& pieces) {
        WriteFileAtomicFrom(path, [&](ByteSink& sink) {
            for (const std::string& p : pieces) sink.Write(p);
        });
    }

    TempDir dir;
    const std::string path = dir / "out.csv";
};

}  // namespace

// The old file may be missing, small, or large (large ones are held open across the rename and
// let go afterwards).
TEST_F(StreamedWrite, TheProducersPiecesArriveWholeAndNothingIsLeftBeside) {
    const std::vector<std::string> pieces = Pieces();
    for (const std::size_t oldSize : {std::size_t(0), std::size_t(100), std::size_t(3) << 20}) {
        SCOPED_TRACE("old file of " + std::to_string(oldSize) + " bytes");
        std::filesystem::remove(path);
        if (oldSize > 0) {
            WriteBytes(path, std::string(oldSize, 'o'));
            ::chmod(path.c_str(), 0640);
        }
        Write(pieces);
        EXPECT_EQ(ReadBytes(path), Joined(pieces));
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.csv"});
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (oldSize > 0) {
            EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old permissions stay";
        }
    }
}

TEST_F(StreamedWrite, AFailureAtAnyStepLeavesTheOldFileAndNothingBeside) {
    const std::string old(2 << 20, 'o');
    struct Case {
        const char* what;
        std::optional<FileFault> fault;
        bool producerThrows;
        bool producerWritesNothing;
    };
    const Case cases[] = {
        {"the temporary file cannot be made", FileFault::Create, false, false},
        {"the disk fails while writing", FileFault::Write, false, false},
        {"the disk fails on empty content", FileFault::Write, false, true},
        {"the rename fails", FileFault::Rename, false, false},
        {"the producer throws midway", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool fileExists : {true, false}) {
            std::filesystem::remove(path);
            if (fileExists) WriteBytes(path, old);
            SetFileFault(c.fault);
            const auto produce = [&](ByteSink& sink) {
                if (c.producerWritesNothing) return;
                sink.Write(std::string(3 << 20, 'n'));
                if (c.producerThrows) throw std::runtime_error("no more rows");
                sink.Write("end");
            };
            if (c.producerThrows)
                EXPECT_THROW(WriteFileAtomicFrom(path, produce), std::runtime_error);
            else
                EXPECT_THROW(WriteFileAtomicFrom(path, produce), FileError);
            SetFileFault(std::nullopt);
            if (fileExists) {
                EXPECT_EQ(ReadBytes(path), old);
                EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.csv"});
            } else {
                EXPECT_TRUE(NamesIn(dir.Path()).empty());
            }
        }
    }
}

TEST_F(StreamedWrite, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
    WriteBytes(path, "the old content, longer than the new one");
    const ino_t before = InodeOf(path);
    SetFileFault(FileFault::NoNewFile, EACCES);
    Write({"new ", "content"});
    SetFileFault(std::nullopt);
    EXPECT_EQ(ReadBytes(path), "new content");
    EXPECT_EQ(InodeOf(path), before) << "rewritten where it stands";
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.csv"});
}

// A real disk limit strikes midway through a large content: an error, not a signal, and nothing
// half-written.
TEST_F(StreamedWrite, AFileSizeLimitMidwayFailsTheWrite) {
    WriteBytes(path, "old");
    const int ended = fylo::testing::InChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1 << 20, 1 << 20};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        try {
            Write(Pieces());
        } catch (const FileError& e) {
            return std::string(e.what()).find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(ended, 0) << "1: no error, 2 or 99: another error, 128+: killed by a signal";
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.csv"});
}
