// The exports: CSV quoting and HTML escaping of the fields, the rows shown by a filter, the
// format chosen by the file name, and a failed write that leaves no file half-written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/export.h"
#include "core/catalog/quiethost.h"
#include "core/files/fileio.h"
#include "core/rows/progress.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

// Checks the exports by building a small catalog, wrapping it as an ExportSource and comparing the
// CSV or HTML made from it with exact text. The fixture keeps the document, its layout and a
// separate set of group descriptions; Source joins them at the moment of the call, so rows and
// groups must be in place first. Tests of WriteExport work in a temporary directory and look at
// what is left there after success or failure. The large tests at the end use no fixture: they
// build 300,000 rows themselves to check joining, progress and a write stopped midway.
class ExportTest : public ::testing::Test, protected DocumentUnderTest<QuietDocumentHost> {
protected:
    void SetUp() override { layout.SetCatalogKind(ckLong); }
    // Clears the injected fault even when a test ends early, so it can't reach the file writes of
    // the next test.
    void TearDown() override { SetFileFault(std::nullopt); }

    void Add(const std::string& name, const std::string& ext, const std::string& group) {
        doc.InsertRow(layout.ComposeRow(name, ext, group));
    }
    // With shown null the whole list is exported. The two options rawCells and byteOrderMark keep
    // their defaults here; a test that wants them sets them on the returned source.
    ExportSource Source(const ShownRows* shown = nullptr) { return {doc.Rows(), layout.Columns(), groups, shown}; }
    // Replaces the document's group rows, then rebuilds the descriptions from them; without the
    // second step Source would still hand out the old descriptions.
    void UseGroups(const std::vector<std::string>& rows) {
        doc.ReplaceGroups(rows);
        groups = GroupDescriptions(doc.Groups());
    }

    GroupDescriptions groups;
};

TEST_F(ExportTest, CsvQuotesWhatWouldBreakAFieldAndTrimsTrailingBlanks) {
    struct Field {
        std::string name;  // 1252 bytes, as the catalog holds it
        std::string csv;   // the name field in the CSV line
    };
    // A quoted field gets a quote at each end and doubles those inside, so a name of one quote
    // becomes four. A leading blank calls for quotes, an inner blank does not.
    const std::vector<Field> cases = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {" lead", "\" lead\""},
        {"inner blanks", "inner blanks"},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},  // é and the euro sign in UTF-8
    };
    for (const Field& c : cases) {
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        Add(c.name, "tx", "A1");
        // A1 has no group row in this test, so the description is empty and the line ends in a
        // bare comma.
        EXPECT_EQ(FormatCsv(Source()), "Name,Extension,Group,Description\r\n" + c.csv + ",tx,A1,\r\n") << c.name;
    }
}

// A cell that begins like a formula would run in a spreadsheet (=cmd|' /C calc'!A0 starts a
// program in some): it is written behind an apostrophe, inside the quotes where it has them.
TEST_F(ExportTest, CsvCellsThatASpreadsheetWouldEvaluateAreWrittenSafe) {
    struct Cell {
        std::string name, safe, raw;
    };
    // Only the first character decides: "a=b" stays as it is. In "=a,b" the comma calls for quotes
    // as well, and the apostrophe goes behind the opening quote.
    const std::vector<Cell> cases = {
        {"=1+2", "'=1+2", "=1+2"},
        {"+1", "'+1", "+1"},
        {"-1", "'-1", "-1"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0", "=cmd|' /C calc'!A0"},
        {"=a,b", "\"'=a,b\"", "\"=a,b\""},
        {"a=b", "a=b", "a=b"},
    };
    // The description begins like a formula too, so each line checks two cells. The identifier
    // takes three characters and a blank follows, hence two blanks after A1: one fills the
    // identifier, one separates.
    UseGroups({"A1  =HYPERLINK(\"x\")"});
    for (const Cell& c : cases) {
        SCOPED_TRACE(c.name);
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        Add(c.name, "tx", "A1");
        ExportSource source = Source();
        EXPECT_EQ(FormatCsv(source),
                  "Name,Extension,Group,Description\r\n" + c.safe + ",tx,A1,\"'=HYPERLINK(\"\"x\"\")\"\r\n");
        // Raw cells lose only the apostrophe; fields holding commas or quotes are still quoted, or
        // the line would no longer split into four fields.
        source.rawCells = true;
        EXPECT_EQ(FormatCsv(source),
                  "Name,Extension,Group,Description\r\n" + c.raw + ",tx,A1,\"=HYPERLINK(\"\"x\"\")\"\r\n");
    }
    ExportSource marked = Source();
    marked.byteOrderMark = true;
    // The mark is three bytes in UTF-8 and "Name," is five, which gives the eight compared here.
    EXPECT_EQ(FormatCsv(marked).substr(0, 8), "\xEF\xBB\xBFName,");
    EXPECT_EQ(FormatCsv(Source()).substr(0, 5), "Name,") << "no mark unless asked";
}

TEST_F(ExportTest, ATargetThatIsACatalogOrGroupFileIsKnownAsOne) {
    TempDir dir;
    const std::string open = dir / "c.fya";
    // Both files are created empty, so the answers below can't come from their contents, only from
    // names and from what exists on disk.
    WriteBytes(open, "");
    WriteBytes(dir / "other.FYE", "");
    ::symlink(open.c_str(), (dir / "link.csv").c_str());
    struct Case {
        std::string target;
        bool replaces;
    };
    const std::vector<Case> cases = {
        {open, true},               // the open catalog
        {dir / "c.fyg", true},      // its group file, there or not yet
        {dir / "link.csv", true},   // the open catalog under another name
        {dir / "other.FYE", true},  // another catalog
        {dir / "new.fya", false},   // no file yet: nothing is replaced
        {dir / "c.csv", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ExportWouldReplaceCatalog(c.target, open), c.replaces) << c.target;
}

TEST_F(ExportTest, CsvHasTheDescriptionAndTheListOrderInEitherViewOrder) {
    // Blanks at the end of a description are dropped, but one beyond the separator is kept: C03
    // yields " indented", which then needs quotes.
    UseGroups({"A01 Letters, old", "B02 \"Best\" pictures  ", "C03  indented"});
    Add("zeta", "doc", "A01");
    Add("alpha", "", "B02");
    Add("mid", "jpg", "C03");
    Add("nogroup", "txt", "X99");
    const std::string header = "Name,Extension,Group,Description\r\n";
    EXPECT_EQ(FormatCsv(Source()), header +
                                       "alpha,,B02,\"\"\"Best\"\" pictures\"\r\n"
                                       "mid,jpg,C03,\" indented\"\r\n"
                                       "nogroup,txt,X99,\r\n"
                                       "zeta,doc,A01,\"Letters, old\"\r\n");
    // From here the rows are ordered by group, so zeta in A01 moves from last to first. The
    // columns of the CSV keep their order.
    doc.SwitchViewOrder(true);
    groups = GroupDescriptions(doc.Groups());
    EXPECT_EQ(FormatCsv(Source()), header +
                                       "zeta,doc,A01,\"Letters, old\"\r\n"
                                       "alpha,,B02,\"\"\"Best\"\" pictures\"\r\n"
                                       "mid,jpg,C03,\" indented\"\r\n"
                                       "nogroup,txt,X99,\r\n");
}

TEST_F(ExportTest, OnlyTheShownRowsAreExported) {
    UseGroups({"A01 Archive"});
    for (const char* name : {"one", "two", "three", "four"}) Add(name, "iso", "A01");
    // "t*" keeps "two" and "three"; the export lists "three" first because it follows the list
    // order, not the order of adding.
    const FilterResult r = FilterRows(doc.Rows(), layout.Columns(), groups, RowFilter::FromTyped("t*"));
    ASSERT_EQ(r.shown.Count(), 2u);
    EXPECT_EQ(FormatCsv(Source(&r.shown)),
              "Name,Extension,Group,Description\r\nthree,iso,A01,Archive\r\ntwo,iso,A01,Archive\r\n");
    const std::string html = FormatHtml(Source(&r.shown), "t.fye");
    // The page gives both counts when a filter is in force; without one it gives a single count,
    // as in "1 entry".
    EXPECT_NE(html.find("<p>2 of 4 entries</p>"), std::string::npos);
    EXPECT_EQ(html.find("<td>one</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>three</td>"), std::string::npos);
}

TEST_F(ExportTest, HtmlEscapesEveryTextAndStandsAlone) {
    UseGroups({"A&B <b>bold</b> & 'x'"});
    // Name, extension, group and description each hold characters that HTML reserves. An ampersand
    // must be escaped once only: "<" has to end as "&lt;", not "&amp;lt;".
    Add("a<b&\"c'", "h>", "A&B");
    const std::string html = FormatHtml(Source(), "<my> & \"cat\".fye");
    EXPECT_NE(html.find("<title>&lt;my&gt; &amp; &quot;cat&quot;.fye</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>&lt;my&gt; &amp; &quot;cat&quot;.fye</h1>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>a&lt;b&amp;&quot;c&#39;</td><td>h&gt;</td><td>A&amp;B</td>"
                        "<td>&lt;b&gt;bold&lt;/b&gt; &amp; &#39;x&#39;</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    EXPECT_NE(html.find("<p>1 entry</p>"), std::string::npos);
    // Self-contained: nothing is fetched from elsewhere.
    for (const char* outside : {"<link", "<script", "src=", "@import", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST_F(ExportTest, TheFileNameChoosesTheFormat) {
    EXPECT_EQ(ExportFormatOfName("/x/list.csv"), ExportFormat::Csv);
    EXPECT_EQ(ExportFormatOfName("/x/list.CSV"), ExportFormat::Csv);
    EXPECT_EQ(ExportFormatOfName("/x/list.html"), ExportFormat::Html);
    EXPECT_EQ(ExportFormatOfName("/x/list.Htm"), ExportFormat::Html);
    EXPECT_EQ(ExportFormatOfName("/x/list.txt"), std::nullopt);
    // Only the last part of the path counts, so the ".csv" of a folder chooses no format.
    EXPECT_EQ(ExportFormatOfName("/x.csv/list"), std::nullopt);
    EXPECT_EQ(ExportTitle("/home/me/Games.FYA"), "Games.FYA");
    EXPECT_EQ(ExportTitle(""), "Untitled catalog");
    EXPECT_EQ(ExportTitle("/d/caf\xE9.fye"), "caf\xC3\xA9.fye");  // not UTF-8: taken as 1252
}

TEST_F(ExportTest, AFailedExportLeavesNothingHalfWritten) {
    TempDir dir;
    for (int i = 0; i < 2000; ++i) Add("file" + std::to_string(i), "txt", "A01");
    const std::string fresh = dir / "new.csv", old = dir / "old.html";
    WriteBytes(old, "the old page");
    // The fault is set at three stages of a write in turn, each tried on a new target and on one
    // that already holds a page.
    for (const FileFault fault : {FileFault::Create, FileFault::Write, FileFault::Rename}) {
        SetFileFault(fault);
        EXPECT_THROW(WriteExport(fresh, ExportFormat::Csv, Source(), "t"), FileError);
        EXPECT_THROW(WriteExport(old, ExportFormat::Html, Source(), "t"), FileError);
        // Lifted before the checks, so the fault can't affect the test's own file access.
        SetFileFault(std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(fresh));
        EXPECT_EQ(ReadBytes(old), "the old page");
        // No temporary file is left beside them.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"old.html"});
    }
    WriteExport(fresh, ExportFormat::Csv, Source(), "t");
    // The same target now succeeds, and the file holds exactly the bytes FormatCsv returns.
    EXPECT_EQ(ReadBytes(fresh), FormatCsv(Source()));
}

TEST_F(ExportTest, ExportingChangesNeitherTheRowsNorTheModifiedMark) {
    TempDir dir;
    Add("b", "txt", "A01");
    Add("a", "txt", "A01");
    doc.Select(1);
    // Cleared after the rows are added, so a mark found set at the end can only come from the
    // export.
    doc.MarkUnmodified();
    const auto before = doc.Rows().ToVector();
    WriteExport(dir / "x.html", ExportFormat::Html, Source(), "t");
    EXPECT_EQ(doc.Rows().ToVector(), before);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.Selected(), 1);
}

}  // namespace

// 300,000 rows of a DOS name catalog, enough for an export made in many blocks.
static SortedTextList ManyRows(RowLayout& layout) {
    // This changes the caller's layout as well, so callers must read layout.Columns() only after
    // this call for the columns to fit the rows.
    layout.SetCatalogKind(ckDos);
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    char name[16];
    for (int i = 0; i < 300000; ++i) {
        // Zero padding makes text order the same as number order: F0000009 comes before F0000010,
        // whereas F10 would sort before F9.
        std::snprintf(name, sizeof name, "F%07d", i);
        batch.Add(layout.ComposeRow(name, "TXT", "A01"));
    }
    rows.Assign(std::move(batch));
    return rows;
}

TEST(ExportLargeTest, ALargeExportIsMadeInPartsAndJoinedInListOrder) {
    AppSettings settings;
    RowLayout layout(settings);
    layout.SetCatalogKind(ckDos);
    SortedTextList rows(SortedTextList::Duplicates::Keep);
    TextBatch batch;
    std::string csv = "Name,Extension,Group,Description\r\n", html;
    char name[16];
    for (int i = 0; i < 300000; ++i) {
        std::snprintf(name, sizeof name, "F%07d", i);
        // Rows 0, 3, 6 and so on get the group "B,2", which has no description and needs quotes in
        // the CSV but not in the HTML. A block joined out of place would show as a mismatch.
        const char* group = i % 3 ? "A01" : "B,2";
        batch.Add(layout.ComposeRow(name, "TXT", group));
        csv += std::string(name) + ",TXT," + (i % 3 ? "A01,Letters\r\n" : "\"B,2\",\r\n");
        html += std::string("<tr><td>") + name + "</td><td>TXT</td><td>" + group + "</td><td>" +
                (i % 3 ? "Letters" : "") + "</td></tr>\n";
    }
    // Assign may order the rows, yet the expected text was appended in counting order; the padded
    // names make the two agree.
    rows.Assign(std::move(batch));
    const GroupDescriptions groups(std::vector<std::string>{"A01 Letters"});
    const ExportSource source{rows, layout.Columns(), groups, nullptr};
    EXPECT_EQ(FormatCsv(source), csv);
    const std::string page = FormatHtml(source, "t");
    const std::string head = "<tbody>\n", foot = "</tbody>\n</table>\n</body>\n</html>\n";
    const std::size_t body = page.find(head);
    // Has to stop the test here: npos plus the eight characters of head would wrap round to 7, and
    // the comparison would start at a meaningless place.
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(page.substr(body + head.size()), html + foot);
}

// A long export tells how far it has come: measured steps while the rows are made, then the write
// as work without steps.
TEST(ExportLargeTest, ALongExportReportsItsProgress) {
    struct Reports : ProgressSink {
        std::vector<std::pair<std::size_t, std::size_t>> seen;
        void Progress(std::size_t done, std::size_t total) override { seen.emplace_back(done, total); }
    };
    AppSettings settings;
    RowLayout layout(settings);
    const SortedTextList rows = ManyRows(layout);
    const GroupDescriptions groups(std::vector<std::string>{"A01 Letters"});
    TempDir dir;
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Html}) {
        Reports reports;
        {
            // The inner block ends the scope before the reports are examined, and the sink is
            // declared outside it so that it outlives the scope.
            const ProgressScope scope(reports);
            WriteExport(dir / "out", format, {rows, layout.Columns(), groups, nullptr}, "t");
        }
        // front and back are undefined on an empty vector, so a run without reports must end here.
        ASSERT_FALSE(reports.seen.empty());
        EXPECT_GT(reports.seen.front().second, 0u) << "the rows are counted";
        EXPECT_EQ(reports.seen.back(), (std::pair<std::size_t, std::size_t>{0, 0})) << "then the write";
    }
}

// The disk refuses more bytes while the blocks of a large export are still being made: the
// export stops with the error and leaves no file.
TEST(ExportLargeTest, AnExportTheDiskStopsMidwayLeavesNothing) {
    AppSettings settings;
    RowLayout layout(settings);
    const SortedTextList rows = ManyRows(layout);
    const GroupDescriptions groups(std::vector<std::string>{"A01 Letters"});
    TempDir dir;
    const std::string path = dir / "out.csv";
    // Run in a child process because the size limit and the signal setting apply to a whole
    // process and would otherwise hold for the tests that follow.
    const int ended = fylo::testing::InChild([&] {
        // By default this signal kills the process, so the child can return 0 only if the export's
        // own code keeps the signal from doing so and turns the refused write into a FileError.
        std::signal(SIGXFSZ, SIG_DFL);
        // A line such as "F0000001,TXT,A01,Letters" takes 26 bytes with its line end, about 7.8
        // million for the list, against a limit of 1,048,576.
        const rlimit limit{1 << 20, 1 << 20};  // about a tenth of the export
        // A separate code, so that a limit that could not be set is not mistaken for an export
        // that met no error.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        try {
            WriteExport(path, ExportFormat::Csv, {rows, layout.Columns(), groups, nullptr}, "t");
        } catch (const FileError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(ended, 0) << "1: no error, 99: another error, 128+: killed by a signal";
    // Checked on the whole directory, so a leftover temporary file fails the test just as a
    // partial out.csv would.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
