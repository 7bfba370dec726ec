// fylo-cli check run as a process: each kind of finding with the line it names, the summary,
// and the exit status over several catalogs.
#include <stdlib.h>

#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliProcess.h"

using fylo::testing::CliResult;
using fylo::testing::CliTest;
using fylo::testing::SplitLines;

namespace {

using Rows = std::vector<std::string>;

// Adds nothing to CliTest but its own name for the tests below. Each test gets a new temporary
// folder, so the catalogs one test writes can't be seen by another, and names like good.fye may
// recur.
class CliCheck : public CliTest {};

TEST_F(CliCheck, ReportsEveryKindOfProblemByLine) {
    Write(Path("bad.fya"), Lines({
                               "README   TXT A12",   // 1: fine
                               "README   TXT A1",    // 2: 15 characters
                               "READMEXX.TXT A12",   // 3: no blank in column 9
                               "         TXT A12",   // 4: no name
                               "NONAME   TXT    ",   // 5: no group
                               "TAB\t     TXT A12",  // 6: the name filled with a tab
                               "readme   txt A12",   // 7: differs from line 1 only in letter case
                               "README   TXT A12",   // 8: repeats line 1
                               "OTHER    DOC Z99",   // 9: group not in the table
                           }));
    // The command is given only bad.fya. The group table is found beside it by the shared base
    // name, and its findings are reported under bad.fyg with that file's own line numbers.
    Write(Path("bad.fyg"), Lines({
                               "A12 Music",         // 1
                               "B01 Books",         // 2: no row uses it
                               "A12 Musical",       // 3: a second A12, never used ("Music" sorts first)
                               "a12 music",         // 4: equal to line 1 apart from case: dropped
                               "   no identifier",  // 5
                           }));
    // Run changes into the test's folder first, so a bare name works and the messages repeat it
    // just as it was given.
    const CliResult r = Run({"check", "bad.fya"});
    EXPECT_EQ(r.status, 1);
    // Findings are the command's result and go to standard output. Standard error stays empty even
    // though the status is 1.
    EXPECT_EQ(r.err, "");
    // SplitLines cuts at the line feed only, so a carriage return would stay in the text and fail
    // the comparison. The closing count adds both files: 9 findings in the rows and 4 in the
    // groups make 13.
    EXPECT_EQ(SplitLines(r.out),
              (Rows{
                  "bad.fya:2: row does not fit the DOS-name layout (15 characters, not 16): \"README   TXT A1\"",
                  "bad.fya:3: row does not fit the DOS-name layout (no blank in column 9): \"READMEXX.TXT A12\"",
                  "bad.fya:4: row does not fit the DOS-name layout (no name): \"         TXT A12\"",
                  "bad.fya:5: row does not fit the DOS-name layout (no group): \"NONAME   TXT    \"",
                  "bad.fya:6: row does not fit the DOS-name layout (a field is filled with other white space "
                  "than blanks): \"TAB\xEF\xBF\xBD     TXT A12\"",
                  "bad.fya:7: row differs only in letter case from line 1: \"readme   txt A12\"",
                  "bad.fya:8: row repeats line 1: \"README   TXT A12\"",
                  "bad.fya:2: group \"A1\" is not in the group table (1 row uses it)",
                  "bad.fya:9: group \"Z99\" is not in the group table (1 row uses it)",
                  "bad.fyg:2: group \"B01\" is used by no row",
                  "bad.fyg:3: group row is never used, line 1 has the same group: \"A12 Musical\"",
                  "bad.fyg:4: group row is never used, line 1 has the same group: \"a12 music\"",
                  "bad.fyg:5: group row has no identifier: \"   no identifier\"",
                  "bad.fya: 9 rows, 2 groups: 13 problems",
              }));
}

TEST_F(CliCheck, SeveralCatalogsAndTheirStatus) {
    // The long-name layout pads the name to 29 columns: 5 letters and 24 blanks here, then the
    // extension and the group.
    Write(Path("good.fye"), Lines({"Notes" + std::string(24, ' ') + " txt B01"}));
    Write(Path("good.fyg"), Lines({"B01 Books"}));
    // No nogroups.fyg is written. The missing table counts as an empty one, so A12 is a finding
    // with status 1, not a failure to read with status 2.
    Write(Path("nogroups.fya"), Lines({"README   TXT A12"}));

    const CliResult good = Run({"check", "good.fye"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "good.fye: 1 row, 1 group: no problems\n");

    // The worst catalog decides the status: the good one alone gives 0, but together with one that
    // has a problem the run gives 1.
    const CliResult two = Run({"check", "good.fye", "nogroups.fya"});
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(SplitLines(two.out), (Rows{"good.fye: 1 row, 1 group: no problems",
                                         "nogroups.fya:1: group \"A12\" is not in the group table (1 row uses it)",
                                         "nogroups.fya: 1 row, 0 groups (no group file): 1 problem"}));

    // A catalog that cannot be read is reported and the others are still checked.
    const CliResult missing = Run({"check", "missing.fya", "good.fye"});
    // Status 2 must survive the good catalog that is checked afterwards. The unreadable one comes
    // first so that the good one's summary proves the run went on.
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "fylo-cli: missing.fya: Cannot open file: No such file or directory\n");
    EXPECT_EQ(missing.out, "good.fye: 1 row, 1 group: no problems\n");
}

// The machine formats: a record for each finding with its catalog, file, line and kind, and the
// same exit status.
TEST_F(CliCheck, FindingsAsCsvOrJson) {
    Write(Path("two.fya"), Lines({"README   TXT A12", "readme   txt A12"}));
    // The comma and quotes belong to the description, which an unused-group record leaves out: its
    // text is the identifier B01 alone.
    Write(Path("two.fyg"), Lines({"A12 Music", "B01 Books, \"new\""}));
    const CliResult csv = Run({"check", "two.fya", "--format", "csv"});
    EXPECT_EQ(csv.status, 1);
    // The message holds quotes, so the field is quoted and each inner quote doubled, while the
    // plain row text stays bare. The summary line of the text format doesn't appear here, which
    // keeps every line a record.
    EXPECT_EQ(csv.out,
              "Catalog,File,Line,Problem,Message,Text\r\n"
              "two.fya,two.fya,2,case-twin,\"row differs only in letter case from line 1: \"\"readme   txt "
              "A12\"\"\",readme   txt A12\r\n"
              "two.fya,two.fyg,2,unused-group,\"group \"\"B01\"\" is used by no row\",B01\r\n");
    const CliResult json = Run({"check", "two.fya", "--format", "json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              "[\n{\"catalog\":\"two.fya\",\"file\":\"two.fya\",\"line\":2,\"problem\":\"case-twin\","
              "\"message\":\"row differs only in letter case from line 1: \\\"readme   txt A12\\\"\","
              "\"text\":\"readme   txt A12\"},\n"
              "{\"catalog\":\"two.fya\",\"file\":\"two.fyg\",\"line\":2,\"problem\":\"unused-group\","
              "\"message\":\"group \\\"B01\\\" is used by no row\",\"text\":\"B01\"}\n]\n");
    Write(Path("good.fya"), Lines({"README   TXT A12"}));
    Write(Path("good.fyg"), Lines({"A12 Music"}));
    const CliResult none = Run({"check", "good.fya", "--format", "json"});
    EXPECT_EQ(none.status, 0);
    // With nothing found the output is still a complete JSON array, so a reader needs no special
    // case for empty output.
    EXPECT_EQ(none.out, "[\n]\n");
}

}  // namespace

TEST_F(CliCheck, CountsFollowTheLocaleButLineNumbersAndRowsDoNot) {
    // The constructor throws when the system lacks the locale. The test is then skipped, because
    // the German case depends on that locale's digit grouping.
    try {
        (void)std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not on this system (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    }
    std::vector<std::string> rows;
    // The names run from F1000 to F2199, all different, so none is reported as a repeat. F1999
    // comes from i = 999 and is looked for below.
    for (int i = 0; i < 1200; ++i) rows.push_back("F" + std::to_string(1000 + i) + "    TXT A12");
    rows.push_back("BAD");  // line 1201 does not fit
    Write(Path("big.fya"), Lines(rows));
    Write(Path("big.fyg"), Lines({"A12 Music"}));
    struct Case {
        const char* locale;
        const char* summary;
    };
    // The same catalog is checked under both locales, and 1201 is large enough for a thousands
    // separator to show.
    for (const Case& c : {Case{"C", "big.fya: 1201 rows, 1 group: 1 problem"},
                          Case{"de_DE.UTF-8", "big.fya: 1.201 rows, 1 group: 1 problem"}}) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        // Run hands this process's environment to the program, so LC_ALL takes effect there. It is
        // removed again before the first ASSERT, which could leave the function early and let the
        // locale leak into later tests.
        const CliResult check = Run({"check", "big.fya"});
        const CliResult csv = Run({"list", "big.fya", "--format", "csv"});
        ::unsetenv("LC_ALL");
        const std::vector<std::string> lines = SplitLines(check.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.summary);
        // Searching backwards from position 0 matches only at the start of the line. A grouped
        // line number, 1.201, would fail here.
        EXPECT_EQ(lines.front().rfind("big.fya:1201: ", 0), 0u) << lines.front();
        // Shows that the rows were really listed. Without this, the next check would also pass on
        // empty output.
        EXPECT_NE(csv.out.find("F1999"), std::string::npos);
        EXPECT_EQ(csv.out.find("1.999"), std::string::npos);
    }
}
