// fylo-cli's reading commands run as a process: list and find on small catalogs of both kinds,
// their formats and exit statuses, text that is not valid on a terminal, and a catalog saved by
// the program's own save.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "CliProcess.h"
#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/catalog/quiethost.h"

using fylo::testing::CliResult;
using fylo::testing::CliTest;
using fylo::testing::RunOptions;
using fylo::testing::SplitLines;

namespace {

using Rows = std::vector<std::string>;

class CliRead : public CliTest {
protected:
    void SetUp() override {
        // Unsorted as a hand-edited file may be, with a row that differs from another only in
        // letter case and one whose group the table lacks.
        Write(Path("dos.fya"), Lines({"ZULU     TXT A01", "alpha    DOC B02", "ALPHA    DOC B02", "MANGO    C   A01",
                                      "BETA     EXE C03"}));
        Write(Path("dos.fyg"), Lines({"B02 Books", "A01 Letters"}));
        Write(Path("long.fye"), Lines({"apple" + Pad(24) + " txt A01", "Banana" + Pad(23) + " doc B02",
                                       "banana split" + Pad(17) + " txt B02", "Cherry" + Pad(23) + " c   A01"}));
        Write(Path("long.fyg"), Lines({"A01 Fruit", "B02 Yellow fruit"}));
    }
    static std::string Pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
};

TEST_F(CliRead, ListShowsTheRowsAsTheListDoesInEitherOrder) {
    const CliResult byName = Run({"list", "dos.fya"});
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(byName.err, "");
    EXPECT_EQ(SplitLines(byName.out), (Rows{"alpha    DOC B02 Books", "ALPHA    DOC B02 Books", "BETA     EXE C03 ",
                                            "MANGO    C   A01 Letters", "ZULU     TXT A01 Letters"}));
    // Group order: each row with its group first, ordered by group; rows equal apart from letter
    // case stay in the order read.
    const CliResult byGroup = Run({"list", "dos.fya", "--order", "group"});
    EXPECT_EQ(byGroup.status, 0);
    EXPECT_EQ(SplitLines(byGroup.out), (Rows{"A01 MANGO    C   Letters", "A01 ZULU     TXT Letters",
                                             "B02 alpha    DOC Books", "B02 ALPHA    DOC Books", "C03 BETA     EXE "}));
}

TEST_F(CliRead, ListFormatsForMachines) {
    const CliResult csv = Run({"list", "long.fye", "--format=csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out,
              "Name,Extension,Group,Description\r\napple,txt,A01,Fruit\r\nBanana,doc,B02,Yellow fruit\r\n"
              "banana split,txt,B02,Yellow fruit\r\nCherry,c,A01,Fruit\r\n");
    const CliResult json = Run({"list", "dos.fya", "--format", "json", "--order", "group"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out,
              "[\n"
              "{\"name\":\"MANGO\",\"ext\":\"C\",\"group\":\"A01\",\"description\":\"Letters\"},\n"
              "{\"name\":\"ZULU\",\"ext\":\"TXT\",\"group\":\"A01\",\"description\":\"Letters\"},\n"
              "{\"name\":\"alpha\",\"ext\":\"DOC\",\"group\":\"B02\",\"description\":\"Books\"},\n"
              "{\"name\":\"ALPHA\",\"ext\":\"DOC\",\"group\":\"B02\",\"description\":\"Books\"},\n"
              "{\"name\":\"BETA\",\"ext\":\"EXE\",\"group\":\"C03\",\"description\":\"\"}\n"
              "]\n");
}

TEST_F(CliRead, FindByEachRule) {
    struct Case {
        std::vector<std::string> args;
        Rows rows;  // the rows found, without their descriptions
    };
    const std::string p = Pad(23);
    const Case cases[] = {
        // A DOS-name catalog ignores letter case always.
        {{"find", "dos.fya", "al"}, {"alpha    DOC B02", "ALPHA    DOC B02"}},
        // At or after: from the first name that sorts at or after the text on (N: no name, so ZULU).
        {{"find", "dos.fya", "N", "--match", "at-or-after"}, {"ZULU     TXT A01"}},
        {{"find", "dos.fya", "M", "--match", "at-or-after"}, {"MANGO    C   A01", "ZULU     TXT A01"}},
        // A long-name catalog counts letter case unless told.
        {{"find", "long.fye", "b"}, {"banana split" + Pad(17) + " txt B02"}},
        {{"find", "long.fye", "b", "--ignore-case"},
         {"Banana" + p + " doc B02", "banana split" + Pad(17) + " txt B02"}},
        // In byte order 'a' sorts after 'B': at or after "B" with case counting takes apple too.
        {{"find", "long.fye", "B", "--match", "at-or-after"},
         {"apple" + Pad(24) + " txt A01", "Banana" + p + " doc B02", "banana split" + Pad(17) + " txt B02",
          "Cherry" + p + " c   A01"}},
        // Groups: the text is upper-cased and cut to the identifier.
        {{"find", "dos.fya", "a0", "--group"}, {"MANGO    C   A01", "ZULU     TXT A01"}},
        {{"find", "dos.fya", "B", "--group", "--match", "at-or-after"},
         {"alpha    DOC B02", "ALPHA    DOC B02", "BETA     EXE C03"}},
        // The filter's rules: substring of the row as shown (its description too), wildcard over
        // name.ext, regular expression; all without regard to letter case.
        {{"find", "long.fye", "YELLOW", "--match", "substring"},
         {"Banana" + p + " doc B02", "banana split" + Pad(17) + " txt B02"}},
        {{"find", "long.fye", "*.TXT", "--match", "wildcard"},
         {"apple" + Pad(24) + " txt A01", "banana split" + Pad(17) + " txt B02"}},
        {{"find", "long.fye", "^(apple|cherry) ", "--match", "regex"},
         {"apple" + Pad(24) + " txt A01", "Cherry" + p + " c   A01"}},
        // In group order the rows come as the list shows them there.
        {{"find", "dos.fya", "a", "--order", "group"}, {"B02 alpha    DOC", "B02 ALPHA    DOC"}},
        {{"find", "dos.fya", "N", "--order", "group", "--match", "at-or-after"}, {"A01 ZULU     TXT"}},
    };
    for (const Case& c : cases) {
        const CliResult r = Run(c.args);
        SCOPED_TRACE(c.args[2] + " " + (c.args.size() > 3 ? c.args[3] : ""));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        Rows found;
        for (const std::string& line : SplitLines(r.out)) found.push_back(line.substr(0, c.rows.front().size()));
        EXPECT_EQ(found, c.rows);
    }
}

TEST_F(CliRead, FindWithoutAMatchAndWrongSearches) {
    const CliResult none = Run({"find", "dos.fya", "ZZ", "--match", "at-or-after"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(Run({"find", "long.fye", "nothing", "--match", "substring", "--format", "json"}).status, 1);
    EXPECT_EQ(Run({"find", "dos.fya", "N", "--order", "group"}).status, 1);

    const CliResult regex = Run({"find", "dos.fya", "(", "--match", "regex"});
    EXPECT_EQ(regex.status, 2);
    EXPECT_NE(regex.err.find("fylo-cli: find: invalid regular expression"), std::string::npos) << regex.err;
    EXPECT_EQ(Run({"find", "dos.fya", "A", "--group", "--match", "substring"}).status, 2);
    EXPECT_EQ(Run({"find", "dos.fya", "   "}).status, 2) << "an empty search text";
}

// The rows of a catalog big enough to be read in several pieces: find gives exactly the rows
// that list gives and that match, in the same order, also among rows equal apart from case.
TEST_F(CliRead, FindOnABigCatalogGivesTheListsMatchingRows) {
    std::string bytes;
    unsigned seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int i = 0; i < 40000; ++i) {
        std::string name;
        const int length = 3 + static_cast<int>(next() % 20);
        for (int k = 0; k < length; ++k) name += "abcXYZ -"[next() % 8];
        name.resize(29, ' ');
        bytes += name + " txt " + (next() % 2 ? "A01" : "a01") + (next() % 3 ? "\r\n" : next() % 2 ? "\n" : "\r");
    }
    Write(Path("big.fye"), bytes);
    Write(Path("big.fyg"), Lines({"A01 Some Xylophones"}));
    const CliResult list = Run({"list", "big.fye"});
    const CliResult find = Run({"find", "big.fye", "cXy", "--match", "substring"});
    ASSERT_EQ(list.status, 0);
    ASSERT_EQ(find.status, 0);
    Rows expected;
    for (const std::string& line : SplitLines(list.out)) {
        std::string folded = line;
        std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
        if (folded.find("cxy") != std::string::npos) expected.push_back(line);
    }
    EXPECT_GT(expected.size(), 100u);
    EXPECT_LT(expected.size(), 40000u);
    EXPECT_EQ(SplitLines(find.out), expected);
}

// Rows may hold any byte: the terminal gets valid UTF-8, control characters shown as U+FFFD,
// and JSON keeps every byte, escaped.
TEST_F(CliRead, BytesThatAreNoTextNeverBreakTheOutput) {
    Write(Path("odd.fya"), Lines({"CAF\xC9\x01\x1B[2 TXT A01", "\x81\x9D\xFF     TXT A01"}));
    const CliResult text = Run({"list", "odd.fya"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(SplitLines(text.out), (Rows{"CAF\xC3\x89\xEF\xBF\xBD\xEF\xBF\xBD[2 TXT A01 ",
                                          "\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xBF     TXT A01 "}));
    const CliResult json = Run({"list", "odd.fya", "--format", "json"});
    EXPECT_NE(json.out.find("\"name\":\"CAF\xC3\x89\\u0001\\u001b[2\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"name\":\"\\u0081\\u009d\xC3\xBF\""), std::string::npos) << json.out;

    const CliResult wrongArgument = Run({"find", "odd.fya", "\xE6\x97\xA5"});
    EXPECT_EQ(wrongArgument.status, 2);
    EXPECT_NE(wrongArgument.err.find("cannot hold"), std::string::npos) << wrongArgument.err;
}

// A row that holds a tab or a terminal's escape sequence: no format lets a control character
// reach a terminal, the text columns stay put, JSON stays valid, and CSV into a file or a pipe
// keeps the bytes as the export writes them.
TEST_F(CliRead, ControlCharactersReachNoTerminal) {
    Write(Path("ctl.fye"), Lines({"a\tb" + Pad(26) + " txt A01", "\x1B]0;TITLE\x07" + Pad(19) + " txt A01"}));
    Write(Path("ctl.fyg"), Lines({"A01 del\x7F c1\x81"}));
    const std::string bad = "\xEF\xBF\xBD";
    const auto controlFree = [](const std::string& out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto b = static_cast<unsigned char>(out[i]);
            if ((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F) return false;
            if (b == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) return false;
        }
        return true;
    };
    struct Case {
        const char* format;
        bool terminal;
        std::string out;
    };
    const std::string text = "\xEF\xBF\xBD]0;TITLE" + bad + Pad(19) + " txt A01 del" + bad + " c1" + bad + "\n" + "a" +
                             bad + "b" + Pad(26) + " txt A01 del" + bad + " c1" + bad + "\n";
    const std::string json =
        "[\n{\"name\":\"\\u001b]0;TITLE\\u0007\",\"ext\":\"txt\",\"group\":\"A01\",\"description\":\"del\\u007f "
        "c1\\u0081\"},\n{\"name\":\"a\\tb\",\"ext\":\"txt\",\"group\":\"A01\",\"description\":\"del\\u007f "
        "c1\\u0081\"}\n]\n";
    const std::string csvHead = "Name,Extension,Group,Description\r\n";
    const Case cases[] = {
        {"text", false, text},
        {"text", true, text},
        {"json", false, json},
        {"json", true, json},
        {"csv", true,
         csvHead + bad + "]0;TITLE" + bad + ",txt,A01,del" + bad + " c1" + bad + "\r\na" + bad + "b,txt,A01,del" + bad +
             " c1" + bad + "\r\n"},
        {"csv", false, csvHead + "\x1B]0;TITLE\x07,txt,A01,del\x7F c1\xC2\x81\r\na\tb,txt,A01,del\x7F c1\xC2\x81\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.terminal ? " on a terminal" : " into a file"));
        RunOptions options;
        options.terminal = c.terminal;
        const CliResult r = Run({"list", "ctl.fye", "--format", c.format}, options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (c.terminal || std::string(c.format) != "csv") {
            EXPECT_TRUE(controlFree(r.out));
        }
    }
    // find shows its rows as list does.
    const CliResult find = Run({"find", "ctl.fye", "a"}, RunOptions{});
    EXPECT_EQ(find.out, "a" + bad + "b" + Pad(26) + " txt A01 del" + bad + " c1" + bad + "\n");
}

// A catalog written by the program's own save, read back from the shell.
TEST_F(CliRead, ListAndFindACatalogThatTheProgramSaved) {
    fylo::AppSettings settings;
    fylo::RowLayout layout(settings);
    fylo::QuietDocumentHost host;
    fylo::CatalogDocument doc(settings, layout, host, "FYLO");
    layout.SetCatalogKind(fylo::ckLong);
    doc.InsertRow(layout.ComposeRow("Holiday \xE9t\xE9 2023", "jpg", "P01"));
    doc.InsertRow(layout.ComposeRow("Annual report", "doc", "F01"));
    doc.ReplaceGroups({"P01 Photos", "F01 Finance"});
    settings.FileName = Path("saved.fye");
    ASSERT_TRUE(doc.WriteCatalog());

    const CliResult list = Run({"list", "saved.fye"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(SplitLines(list.out), (Rows{"Annual report" + Pad(16) + " doc F01 Finance",
                                          "Holiday \xC3\xA9t\xC3\xA9 2023" + Pad(13) + " jpg P01 Photos"}));
    const CliResult find = Run({"find", "saved.fye", "\xC3\x89T\xC3\x89", "--match", "substring"});
    EXPECT_EQ(find.status, 0);
    EXPECT_EQ(SplitLines(find.out), (Rows{"Holiday \xC3\xA9t\xC3\xA9 2023" + Pad(13) + " jpg P01 Photos"}));
}

TEST_F(CliRead, ErrorsNameTheFileAndEndWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the first line of standard error
    };
    ::mkdir(Path("folder.fya").c_str(), 0755);
    const Case cases[] = {
        {{"list", "missing.fya"}, "fylo-cli: missing.fya: Cannot open file: No such file or directory"},
        {{"list", "folder.fya"}, "fylo-cli: folder.fya: Cannot open file: Is a directory"},
        {{"find", "missing.fye", "A", "--match", "substring"},
         "fylo-cli: missing.fye: Cannot open file: No such file or directory"},
        {{"list", "/dev/null"}, "fylo-cli: /dev/null: Cannot open file: Not a regular file"},
        {{"list"}, "fylo-cli: list: too few arguments"},
        {{"list", "dos.fya", "--order", "size"}, "fylo-cli: list: option --order is one of name, group, not \"size\""},
        {{"list", "dos.fya", "--colour"}, "fylo-cli: list: unknown option \"--colour\""},
        {{"frobnicate"}, "fylo-cli: unknown command \"frobnicate\""},
        {{}, "fylo-cli: no command given"},
    };
    for (const Case& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(SplitLines(r.err).at(0), c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliRead, HelpAndVersion) {
    const CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("fylo-cli ", 0), 0u);
    const CliResult overview = Run({"--help"});
    EXPECT_EQ(overview.status, 0);
    for (const char* command : {"list", "find", "add", "delete", "groups", "scan", "convert", "export", "check"}) {
        EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const CliResult help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("Usage: fylo-cli ") + command + " ", 0), 0u) << help.out;
    }
}

}  // namespace
