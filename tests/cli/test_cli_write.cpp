// fylo-cli's commands that change catalogs, run as a process: add and delete with the rules of
// the dialogs, the group table, convert with the truncation rule, export, scan, and writes that
// fail and must leave both files as they were.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"

using fylo::testing::CliResult;
using fylo::testing::CliTest;
using fylo::testing::RunOptions;
using fylo::testing::SplitLines;

namespace {

using Rows = std::vector<std::string>;

std::string Pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class CliWrite : public CliTest {
protected:
    void SetUp() override {
        Write(Path("dos.fya"), Lines({"README   TXT A12"}));
        Write(Path("dos.fyg"), Lines({"A12 Music"}));
        Write(Path("long.fye"), Lines({"Annual report 1998" + Pad(11) + " doc FIN",
                                       "Annual report 1999" + Pad(11) + " doc FIN", "notes" + Pad(24) + " txt B01"}));
        Write(Path("long.fyg"), Lines({"B01 Books", "FIN Finance"}));
    }
};

TEST_F(CliWrite, AddTakesTheEntryAsTheAddDialogWould) {
    struct Case {
        std::string catalog;
        std::vector<std::string> entry;  // name, extension, group
        std::string row;
    };
    const Case cases[] = {
        // DOS-name fields upper-case what is typed (1252 letters too); the group is upper-cased
        // and cut to its identifier; leading blanks go; the name is cut to the kind's width.
        {"dos.fya", {"  caf\xC3\xA9_long_name", "htm", " b07 music"}, "CAF\xC9_LON HTM B07"},
        {"dos.fya", {"readme", "", "a12"}, "README       A12"},
        // Long names keep their case and are cut to 29 characters.
        {"long.fye",
         {"A name of more than twenty-nine characters", "Pdf", "x01"},
         "A name of more than twenty-ni Pdf X01"},
    };
    for (const Case& c : cases) {
        const std::string before = Read(Path(c.catalog));
        std::vector<std::string> args{"add", c.catalog};
        args.insert(args.end(), c.entry.begin(), c.entry.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string after = Read(Path(c.catalog));
        EXPECT_NE(after.find(c.row + "\r\n"), std::string::npos) << after;
        EXPECT_EQ(after.size(), before.size() + c.row.size() + 2);
    }
}

TEST_F(CliWrite, AddRefusesWhatTheDialogRefuses) {
    struct Case {
        std::vector<std::string> entry;
        std::string err;
    };
    const Case cases[] = {
        {{"readme", "txt", "a12"}, "fylo-cli: dos.fya: Cannot add: \"README   TXT A12\" Entry already exists."},
        {{"   ", "txt", "A12"}, "fylo-cli: dos.fya: Need non-empty Name and Group fields"},
        {{"NEW", "txt", " "}, "fylo-cli: dos.fya: Need non-empty Name and Group fields"},
    };
    const std::string catalog = Read(Path("dos.fya")), groups = Read(Path("dos.fyg"));
    for (const Case& c : cases) {
        const CliResult r = Run({"add", "dos.fya", c.entry[0], c.entry[1], c.entry[2]});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err + "\n");
        EXPECT_EQ(Read(Path("dos.fya")), catalog);
        EXPECT_EQ(Read(Path("dos.fyg")), groups);
    }
    // In a long-name catalog a name that differs only in letter case is the same entry.
    EXPECT_EQ(Run({"add", "long.fye", "NOTES", "TXT", "b01"}).status, 1);
}

TEST_F(CliWrite, AddCreatesACatalogThatDoesNotExistYet) {
    const CliResult r = Run({"add", "new.fye", "first", "txt", "A01"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(Path("new.fye")), "first" + Pad(24) + " txt A01\r\n");
    EXPECT_EQ(Read(Path("new.fyg")), "") << "the group file is written with the catalog";
}

TEST_F(CliWrite, DeleteFindsTheEntry) {
    Write(Path("twins.fye"), Lines({"Notes" + Pad(24) + " txt B01", "notes" + Pad(24) + " txt B01"}));
    EXPECT_EQ(Run({"delete", "long.fye", "NOTES", "TXT", "b01"}).status, 0) << "the one entry equal apart from case";
    EXPECT_EQ(Read(Path("long.fye")).find("notes"), std::string::npos);
    EXPECT_EQ(Run({"delete", "twins.fye", "notes", "txt", "B01"}).status, 0) << "the exact one of two";
    EXPECT_EQ(Read(Path("twins.fye")), "Notes" + Pad(24) + " txt B01\r\n");

    Write(Path("twins.fye"), Lines({"Notes" + Pad(24) + " txt B01", "notes" + Pad(24) + " txt B01"}));
    const CliResult ambiguous = Run({"delete", "twins.fye", "NOTES", "txt", "B01"});
    EXPECT_EQ(ambiguous.status, 1);
    const CliResult missing = Run({"delete", "dos.fya", "nothing", "txt", "A12"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "fylo-cli: dos.fya: no entry \"NOTHING  TXT A12\"\n");
    EXPECT_EQ(Read(Path("twins.fye")).size(), 2 * 39u);
}

TEST_F(CliWrite, GroupsShowAndEditTheGroupTable) {
    const CliResult show = Run({"groups", "long.fye"});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out, "B01 Books\nFIN Finance\n");
    Write(Path("long.fyg"), Lines({"B01 Books, \"old\"", "FIN Finance"}));
    const CliResult csv = Run({"groups", "long.fye", "--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, "Group,Description\r\nB01,\"Books, \"\"old\"\"\"\r\nFIN,Finance\r\n");
    const CliResult json = Run({"groups", "long.fye", "--format=json"});
    EXPECT_EQ(json.out,
              "[\n{\"group\":\"B01\",\"description\":\"Books, \\\"old\\\"\"},\n"
              "{\"group\":\"FIN\",\"description\":\"Finance\"}\n]\n");
    EXPECT_EQ(Run({"groups", "long.fye", "delete", "FIN", "--format", "json"}).status, 2);
    Write(Path("long.fyg"), Lines({"B01 Books", "FIN Finance"}));

    EXPECT_EQ(Run({"groups", "long.fye", "add", "c03", "Caf\xC3\xA9 receipts"}).status, 0);
    EXPECT_EQ(Read(Path("long.fyg")), Lines({"B01 Books", "C03 Caf\xE9 receipts", "FIN Finance"}));
    EXPECT_EQ(Run({"groups", "long.fye", "change", "C03", "Receipts"}).status, 0);
    EXPECT_EQ(Run({"groups", "long.fye", "delete", "FIN"}).status, 0);
    EXPECT_EQ(Read(Path("long.fyg")), Lines({"B01 Books", "C03 Receipts"}));
    EXPECT_NE(Read(Path("long.fye")).find("FIN"), std::string::npos) << "rows keep their group";

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case refused[] = {
        {{"groups", "long.fye", "add", "B01", "Again"}, 1},  // the identifier is there already
        {{"groups", "long.fye", "add", "B1", "Short"}, 2},   // a letter and two digits
        {{"groups", "long.fye", "change", "Z99", "None"}, 1}, {{"groups", "long.fye", "delete", "Z99"}, 1},
        {{"groups", "long.fye", "rename", "B01"}, 2},         {{"groups", "long.fye", "delete", "B01", "extra"}, 2},
    };
    const std::string table = Read(Path("long.fyg"));
    for (const Case& c : refused) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2] << " " << c.args[3];
        EXPECT_NE(r.err.rfind("fylo-cli: ", 0), std::string::npos);
    }
    EXPECT_EQ(Read(Path("long.fyg")), table);
}

TEST_F(CliWrite, ConvertFollowsSaveAsAndTheTruncationRule) {
    const std::string source = Read(Path("long.fye"));
    const CliResult refused = Run({"convert", "long.fye", "short.fya"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "fylo-cli: long.fye: the conversion would leave 2 names shortened to 8 characters, 1 row merged into "
              "others; give --yes to convert\n");
    EXPECT_FALSE(std::filesystem::exists(Path("short.fya")));

    const CliResult converted = Run({"convert", "long.fye", "short.fya", "--yes"});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(Read(Path("short.fya")), Lines({"ANNUAL R DOC FIN", "NOTES    TXT B01"}));
    EXPECT_EQ(Read(Path("short.fyg")), Lines({"B01 Books", "FIN Finance"}));
    EXPECT_EQ(Read(Path("long.fye")), source) << "the source stays as it was";

    // An existing target is replaced only when told.
    EXPECT_EQ(Run({"convert", "dos.fya", "short.fya"}).status, 1);
    // To the long kind nothing is lost, so nothing is asked.
    EXPECT_EQ(Run({"convert", "dos.fya", "wide.fye"}).status, 0);
    EXPECT_EQ(Read(Path("wide.fye")), "README" + Pad(24) + "TXT A12\r\n");
    EXPECT_EQ(Read(Path("wide.fyg")), Read(Path("dos.fyg")));
}

TEST_F(CliWrite, ExportWritesCsvOrHtmlAndNeverTheCatalog) {
    EXPECT_EQ(Run({"export", "long.fye", "out.csv"}).status, 0);
    EXPECT_EQ(Read(Path("out.csv")),
              "Name,Extension,Group,Description\r\nAnnual report 1998,doc,FIN,Finance\r\n"
              "Annual report 1999,doc,FIN,Finance\r\nnotes,txt,B01,Books\r\n");
    EXPECT_EQ(Run({"export", "long.fye", "out.HTML"}).status, 0);
    EXPECT_NE(Read(Path("out.HTML")).find("<td>Annual report 1998</td>"), std::string::npos);

    Write(Path("rows.csv"), Lines({"README   TXT A12"}));  // a DOS-name catalog named .csv
    const std::string catalog = Read(Path("rows.csv"));
    EXPECT_EQ(Run({"export", "rows.csv", "rows.csv"}).status, 2);
    EXPECT_EQ(Read(Path("rows.csv")), catalog);
    EXPECT_EQ(Run({"export", "long.fye", "out.txt"}).status, 2);
    // Nor over another catalog; and its options keep formula cells raw and add the mark.
    const std::string dos = Read(Path("dos.fya"));
    EXPECT_EQ(Run({"export", "long.fye", "dos.fya"}).status, 2);
    EXPECT_EQ(Read(Path("dos.fya")), dos);
    EXPECT_EQ(Run({"add", "long.fye", "=1+2", "txt", "B01"}).status, 0);
    EXPECT_EQ(Run({"export", "long.fye", "safe.csv"}).status, 0);
    EXPECT_NE(Read(Path("safe.csv")).find("\r\n'=1+2,txt,B01,Books\r\n"), std::string::npos);
    EXPECT_EQ(Run({"export", "long.fye", "raw.csv", "--raw-cells", "--byte-order-mark"}).status, 0);
    EXPECT_EQ(Read(Path("raw.csv")).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(Read(Path("raw.csv")).find("\r\n=1+2,txt,B01,Books\r\n"), std::string::npos);
}

TEST_F(CliWrite, ScanAddsTheFilesOfAFolder) {
    std::filesystem::create_directories(Path("disk/sub"));
    Write(Path("disk/song.mp3"), "");
    Write(Path("disk/sub/Letter.doc"), "");
    Write(Path("disk/sub/notes.txt"), "");
    const CliResult r = Run({"scan", "new.fya", "disk", "--group", "d01", "--pattern", "*.mp3;*.DOC"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SplitLines(r.out).at(0), "2 rows added");
    EXPECT_EQ(Read(Path("new.fya")), Lines({"LETTER   DOC D01", "SONG     MP3 D01"}));
    EXPECT_EQ(Read(Path("new.fyg")), Lines({"D01 disk"})) << "a new group gets the folder's name";

    EXPECT_EQ(Run({"scan", "new.fya", "missing", "--group", "D01"}).status, 2);
    EXPECT_EQ(Run({"scan", "new.fya", "disk"}).status, 2) << "the group is needed";
}

// add and delete with "-": the entries come from standard input, one a line, name, extension and
// group separated by tabs; all of them go in one save, or none when one is refused.
TEST_F(CliWrite, AddAndDeleteTakeEntriesFromStandardInput) {
    RunOptions input;
    input.input = "new\ttxt\ta12\r\n\nnotes\t\tb01\n";
    const CliResult add = Run({"add", "dos.fya", "-"}, input);
    EXPECT_EQ(add.status, 0) << add.err;
    EXPECT_EQ(Read(Path("dos.fya")), Lines({"NEW      TXT A12", "NOTES        B01", "README   TXT A12"}));

    input.input = "NEW\tTXT\tA12\nreadme\ttxt\ta12\n";
    const CliResult del = Run({"delete", "dos.fya", "-"}, input);
    EXPECT_EQ(del.status, 0) << del.err;
    EXPECT_EQ(Read(Path("dos.fya")), Lines({"NOTES        B01"}));

    // No input, nothing to do: the catalog is not even created.
    EXPECT_EQ(Run({"add", "none.fya", "-"}, RunOptions{}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(Path("none.fya")));
}

TEST_F(CliWrite, EntriesFromStandardInputAllOrNone) {
    struct Case {
        const char* command;
        std::string input;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"add", "NEW\tTXT\tA12\nREADME\tTXT\tA12\n\tTXT\tA12\n", 1,
         "fylo-cli: dos.fya: line 2: Cannot add: \"README   TXT A12\" Entry already exists.\n"
         "fylo-cli: dos.fya: line 3: Need non-empty Name and Group fields\n"
         "fylo-cli: dos.fya: no entry was added (2 of 3 refused)\n"},
        // The same entry twice: the second is already there once the first is added.
        {"add", "NEW\tTXT\tA12\nnew\ttxt\ta12\n", 1,
         "fylo-cli: dos.fya: line 2: Cannot add: \"NEW      TXT A12\" Entry already exists.\n"
         "fylo-cli: dos.fya: no entry was added (1 of 2 refused)\n"},
        {"delete", "README\tTXT\tA12\nGONE\tTXT\tA12\n", 1,
         "fylo-cli: dos.fya: line 2: no entry \"GONE     TXT A12\"\n"
         "fylo-cli: dos.fya: no entry was deleted (1 of 2 refused)\n"},
        {"add", "NEW\tTXT\n", 2,
         "fylo-cli: add: standard input, line 1: give name, extension and group separated by two tabs\n"},
        {"add", "OK\tTXT\tA12\nNEW\tTXT\tA12\tmore\n", 2,
         "fylo-cli: add: standard input, line 2: give name, extension and group separated by two tabs\n"},
        {"add", "N\x1B[2JEW\tTXT\tA12\n", 2,
         "fylo-cli: add: standard input, line 1: the name holds a control character (a tab, a line end, ...), "
         "which a catalog cannot hold\n"},
    };
    const std::string catalog = Read(Path("dos.fya")), groups = Read(Path("dos.fyg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        RunOptions input;
        input.input = c.input;
        const CliResult r = Run({c.command, "dos.fya", "-"}, input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(Read(Path("dos.fya")), catalog);
        EXPECT_EQ(Read(Path("dos.fyg")), groups);
    }
    EXPECT_EQ(Run({"add", "dos.fya", "NEW"}).status, 2) << "an entry of one field";
}

// A scan and groups add take a group by one rule: a letter and two digits, or a group the
// catalog holds already, so a group that entries keep after its row was deleted can be added again.
TEST_F(CliWrite, ScanAndGroupsAddTakeAGroupByTheSameRule) {
    std::filesystem::create_directories(Path("disk"));
    Write(Path("disk/song.mp3"), "");
    Write(Path("old.fya"), Lines({"OLD      TXT ETC"}));
    for (const char* group : {"ETC", "XYZ", "1", "A 1"}) {
        const bool held = std::string(group) == "ETC";
        const CliResult scan = Run({"scan", "long.fye", "disk", "--group", group});
        EXPECT_EQ(scan.status, 2) << group << ": " << scan.err;
        EXPECT_NE(scan.err.find("a letter and two digits"), std::string::npos) << scan.err;
        EXPECT_EQ(Run({"groups", "old.fya", "add", group, "Scanned"}).status, held ? 0 : 2) << group;
        EXPECT_EQ(Run({"scan", "old.fya", "disk", "--group", group}).status, held ? 0 : 2) << group;
    }
    EXPECT_EQ(Read(Path("old.fya")), Lines({"OLD      TXT ETC", "SONG     MP3 ETC"}));
    EXPECT_EQ(Read(Path("old.fyg")), Lines({"ETC Scanned"}));
}

// A folder that could not be read: what was read is added and saved, the counts go to standard
// output, the folders not read to standard error, and the exit status says the scan was not
// complete.
TEST_F(CliWrite, AScanThatCouldNotReadEverythingEndsWithStatusOne) {
    std::filesystem::create_directories(Path("disk/locked"));
    Write(Path("disk/song.mp3"), "");
    Write(Path("disk/locked/hidden.txt"), "");
    ::chmod(Path("disk/locked").c_str(), 0);
    RunOptions options;
    options.withoutReadOverride = true;
    const CliResult r = Run({"scan", "new.fya", "disk", "--group", "D01"}, options);
    ::chmod(Path("disk/locked").c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "1 row added\n0 duplicates skipped\n0 names shortened to fit\n0 names with characters replaced\n"
              "1 place recorded\n");
    EXPECT_EQ(r.err, "fylo-cli: disk/locked: could not be read\nfylo-cli: disk: 1 folder could not be read\n");
    EXPECT_EQ(Read(Path("new.fya")), Lines({"SONG     MP3 D01"}));
}

// No argument that goes into a row, a group row or a search may hold a control character: a tab
// would shift the columns of the row, a line end split it. The command line is wrong (status 2)
// and nothing is written.
TEST_F(CliWrite, ArgumentsWithControlCharactersAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"add", "long.fye", "a\tb", "txt", "B01"},
        {"add", "long.fye", "ab", "t\nt", "B01"},
        {"add", "long.fye", "ab", "txt", "B\x1B"},
        {"add", "long.fye", "ab\x7F", "txt", "B01"},
        {"add", "long.fye", "ab\xC2\x9B", "txt", "B01"},  // U+009B, the one-byte escape of a terminal
        {"delete", "long.fye", "notes\t", "txt", "B01"},
        {"groups", "long.fye", "add", "C01", "tab\there"},
        {"groups", "long.fye", "change", "B01", "line\rend"},
        {"scan", "long.fye", ".", "--group", "S01", "--description", "a\tb"},
        {"scan", "long.fye", ".", "--group", "S01", "--pattern", "*.txt\n*.doc"},
        {"find", "long.fye", "a\tb"},
    };
    const std::string catalog = Read(Path("long.fye")), groups = Read(Path("long.fyg"));
    for (const std::vector<std::string>& args : cases) {
        const CliResult r = Run(args);
        SCOPED_TRACE(args[0] + " " + args[2]);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("control character"), std::string::npos) << r.err;
        EXPECT_EQ(Read(Path("long.fye")), catalog);
        EXPECT_EQ(Read(Path("long.fyg")), groups);
    }
}

// A write that fails leaves the catalog and its group file byte for byte as they were, and
// says which file could not be written. A file without any write permission is refused even
// to root, so these hold whoever runs the tests.
TEST_F(CliWrite, AFailedWriteLeavesBothFilesAsTheyWere) {
    const std::string catalog = Read(Path("dos.fya")), groups = Read(Path("dos.fyg"));
    for (const char* locked : {"dos.fya", "dos.fyg"}) {
        ::chmod(Path(locked).c_str(), 0444);
        const CliResult add = Run({"add", "dos.fya", "NEW", "TXT", "A12"});
        const CliResult group = Run({"groups", "dos.fya", "add", "B01", "Books"});
        ::chmod(Path(locked).c_str(), 0644);
        for (const CliResult& r : {add, group}) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, std::string("fylo-cli: ") + locked + ": Cannot write file: Permission denied\n");
        }
        EXPECT_EQ(Read(Path("dos.fya")), catalog);
        EXPECT_EQ(Read(Path("dos.fyg")), groups);
    }
    // Convert: the target's group file cannot be written, so neither file is.
    ::mkdir(Path("blocked.fyg").c_str(), 0755);
    const CliResult convert = Run({"convert", "dos.fya", "blocked.fye"});
    EXPECT_EQ(convert.status, 2);
    EXPECT_NE(convert.err.find("blocked.fyg"), std::string::npos) << convert.err;
    EXPECT_FALSE(std::filesystem::exists(Path("blocked.fye")));
}

// Starts fylo-cli in the folder without waiting for it; its standard output goes to out.
pid_t Start(const std::string& folder, std::vector<std::string> args, const char* out = "/dev/null") {
    args.insert(args.begin(), FYLO_CLI_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out, O_WRONLY), e = ::open("/dev/null", O_WRONLY);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execve(FYLO_CLI_PROGRAM, argv.data(), environ);
        ::_exit(127);
    }
    return pid;
}

int Status(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two adds at once on one catalog: the lock keeps their read-change-writes apart, so neither
// writes over the other's row.
TEST_F(CliWrite, TwoAddsAtOnceKeepBothRows) {
    constexpr int Rounds = 50;
    for (int round = 0; round < Rounds; ++round) {
        const std::string n = std::to_string(round);
        const pid_t first = Start(Path(""), {"add", "race.fye", "first " + n, "txt", "A01"});
        const pid_t second = Start(Path(""), {"add", "race.fye", "second " + n, "txt", "A01"});
        ASSERT_EQ(Status(first), 0) << "round " << round;
        ASSERT_EQ(Status(second), 0) << "round " << round;
    }
    EXPECT_EQ(SplitLines(Read(Path("race.fye"))).size(), 2u * Rounds);
    EXPECT_FALSE(std::filesystem::exists(Path(".race.fye.fylo-lock"))) << "the lock file goes with the lock";
}

// A command whose output cannot be written fails, and a catalog it would have created is not left.
TEST_F(CliWrite, ACommandThatFailsLeavesNoNewFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::filesystem::create_directories(Path("disk"));
    Write(Path("disk/song.mp3"), "");
    EXPECT_EQ(Status(Start(Path(""), {"scan", "new.fya", "disk", "--group", "D01"}, "/dev/full")), 2);
    EXPECT_FALSE(std::filesystem::exists(Path("new.fya")));
    EXPECT_FALSE(std::filesystem::exists(Path("new.fyg")));
    // An existing catalog keeps the rows the command saved: only what it made new goes.
    EXPECT_EQ(Status(Start(Path(""), {"scan", "dos.fya", "disk", "--group", "D01"}, "/dev/full")), 2);
    EXPECT_TRUE(std::filesystem::exists(Path("dos.fya")));
}

}  // namespace
