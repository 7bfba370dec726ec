// The command line: which catalog it names, the usage and version requests, and what is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/desktop/commandline.h"

using namespace fylo;
using Action = CommandLine::Action;

// The arguments come without the program name, so an empty list is a plain start. A row passes
// when action and catalog match and the error text is present exactly for Action::Error.
TEST(CommandLine, WhatEachLineAsksFor) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string catalog;
    };
    // A "--" ends the options, so "-odd.fye" after it names a catalog, and so does a lone "-". By
    // the same rule "--", "-style", "fusion" is two catalogs and is refused. A version request
    // wins over too many catalogs: "a.fya", "b.fya", "--version" gives Version.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"/home/u/disks.fya"}, Action::Run, "/home/u/disks.fya"},
        {{"--", "-odd.fye"}, Action::Run, "-odd.fye"},
        {{"-"}, Action::Run, "-"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"-V"}, Action::Version, ""},
        // The toolkit's options, with one dash or two, pass with their values.
        {{"-style", "fusion", "--help"}, Action::Help, ""},
        {{"-style", "fusion", "a.fya"}, Action::Run, "a.fya"},
        {{"--platform", "offscreen", "-reverse", "a.fye"}, Action::Run, "a.fye"},
        {{"-stylesheet=x.qss", "--qwindowgeometry", "800x600", "-display", ":1"}, Action::Run, ""},
        {{"-style"}, Action::Run, ""},
        {{"-style", "fusion", "a.fya", "b.fya"}, Action::Error, ""},
        {{"-style=fusion", "-frobnicate"}, Action::Error, ""},
        {{"--", "-style", "fusion"}, Action::Error, ""},
        {{"a.fya", "b.fya", "--version"}, Action::Version, ""},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--frobnicate"}, Action::Error, ""},
        {{"a.fya", "b.fye"}, Action::Error, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // The first row has no arguments, and front() on an empty vector is undefined.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " ...";
        EXPECT_EQ(line.action, c.action) << shown;
        // Compared for refused lines too: two catalogs must leave this field empty, not holding
        // the first one.
        EXPECT_EQ(line.catalog, c.catalog) << shown;
        EXPECT_EQ(line.error.empty(), c.action != Action::Error) << shown;
    }
}

// The texts are compared whole. The count covers all the names given, so parsing cannot stop at
// the second catalog.
TEST(CommandLine, ErrorsSayWhatIsWrong) {
    EXPECT_EQ(ParseCommandLine({"--frobnicate", "a.fya"}).error, "unknown option '--frobnicate'");
    EXPECT_EQ(ParseCommandLine({"a.fya", "b.fya", "c.fya"}).error, "only one catalog can be opened, 3 were named");
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* word : {"Usage: fylo [CATALOG]", "--help", "--version", ".fya", ".fye"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    EXPECT_EQ(VersionText(), std::string("fylo ") + ProgramVersion + "\n");
}

// What the program answers before any window: the text on the right stream and the status, and a
// text that cannot be written is an error, not a success.
TEST(CommandLine, AnswersWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        // Null sends the output to a temporary file; a path is opened and used as standard output.
        const char* outPath;
        int status;
        std::string out, err;  // the beginning of each stream ("" for nothing)
    };
    // Status 0 is an answer or a plain run, 2 a refused line, 1 a failed write. On Linux, writes
    // to /dev/full fail with ENOSPC, which gives the "No space left" text.
    const Case cases[] = {
        {{"--version"}, nullptr, 0, "fylo " + std::string(ProgramVersion) + "\n", ""},
        {{"-h"}, nullptr, 0, "Usage: fylo [CATALOG]", ""},
        {{"--frobnicate"}, nullptr, 2, "", "fylo: unknown option '--frobnicate'\nUsage: fylo [CATALOG]"},
        {{"a.fya", "b.fya"}, nullptr, 2, "", "fylo: only one catalog can be opened, 2 were named\nUsage:"},
        {{"--version"}, "/dev/full", 1, "", "fylo: cannot write to standard output: No space left on device\n"},
        {{"a.fya"}, nullptr, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int outFd = c.outPath ? ::open(c.outPath, O_WRONLY) : ::fileno(out);
        ASSERT_GE(outFd, 0);
        EXPECT_EQ(AnswerCommandLine(ParseCommandLine(c.args), outFd, ::fileno(err)), c.status);
        // Only a descriptor opened here is closed; the other belongs to the FILE and goes with
        // fclose.
        if (c.outPath) ::close(outFd);
        const auto text = [](std::FILE* f) {
            const int fd = ::fileno(f);
            std::string s(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
            // pread returns -1 on failure; the clamp turns that into an empty string instead of a
            // huge size.
            s.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(fd, s.data(), s.size(), 0))));
            return s;
        };
        const std::string gotOut = text(out), gotErr = text(err);
        EXPECT_EQ(gotOut.substr(0, c.out.size()), c.out);
        // An empty expected beginning matches any text, so the row's silence is checked
        // separately.
        EXPECT_EQ(gotOut.empty(), c.out.empty());
        EXPECT_EQ(gotErr.substr(0, c.err.size()), c.err);
        EXPECT_EQ(gotErr.empty(), c.err.empty());
        std::fclose(out);
        std::fclose(err);
    }
}
