// The command line: which catalog it names, the usage and version requests, and what is refused.
#include <gtest/gtest.h>

#include "core/desktop/commandline.h"

using namespace fylo;
using Action = CommandLine::Action;

TEST(CommandLine, WhatEachLineAsksFor) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string catalog;
    };
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"/home/u/disks.fya"}, Action::Run, "/home/u/disks.fya"},
        {{"--", "-odd.fye"}, Action::Run, "-odd.fye"},
        {{"-"}, Action::Run, "-"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"-V"}, Action::Version, ""},
        // Answered also beside arguments meant for the toolkit, which only it can tell apart.
        {{"-style", "fusion", "--help"}, Action::Help, ""},
        {{"a.fya", "b.fya", "--version"}, Action::Version, ""},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--frobnicate"}, Action::Error, ""},
        {{"a.fya", "b.fye"}, Action::Error, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " ...";
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.catalog, c.catalog) << shown;
        EXPECT_EQ(line.error.empty(), c.action != Action::Error) << shown;
    }
}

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
