// tree and duplicates over the places of scanned disks: the sums like du, --depth and --bytes, a
// group or folder that is not there, the duplicate sets in text, CSV and JSON, and the places of
// list and find as JSON.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CliProcess.h"

namespace fylo::testing {

class CliPlaces : public CliTest {
protected:
    // Two disks that share a file: d1 holds docs/a.txt (100 bytes) and docs/deep/b.bin (1000),
    // d2 a copy of a.txt and c.txt (10).
    void SetUp() override {
        std::filesystem::create_directories(Path("d1/docs/deep"));
        std::filesystem::create_directories(Path("d2"));
        Write(Path("d1/docs/a.txt"), std::string(100, 'a'));
        Write(Path("d1/docs/deep/b.bin"), std::string(1000, 'b'));
        Write(Path("d2/a.txt"), std::string(100, 'a'));
        Write(Path("d2/c.txt"), std::string(10, 'c'));
        for (const auto& [disk, group] : {std::pair{"d1", "D01"}, std::pair{"d2", "D02"}}) {
            const CliResult r = Run({"scan", "disks.fye", disk, "--group", group});
            ASSERT_EQ(r.status, 0) << r.err;
        }
    }
};

TEST_F(CliPlaces, TreeSumsEachFolderLikeDu) {
    const CliResult all = Run({"tree", "disks.fye", "--bytes"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out,
              "1000\t1\tD01/docs/deep\n"
              "1100\t2\tD01/docs\n"
              "1100\t2\tD01\n"
              "110\t2\tD02\n");
    EXPECT_EQ(Run({"tree", "disks.fye", "d01/docs", "--depth", "0"}).out, "1.1 KiB\t2\tD01/docs\n");
    EXPECT_EQ(Run({"tree", "disks.fye", "D01", "--depth", "1", "--bytes"}).out, "1100\t2\tD01/docs\n1100\t2\tD01\n");

    const CliResult missing = Run({"tree", "disks.fye", "D01/nothing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "fylo-cli: disks.fye: no folder D01/nothing\n");
    EXPECT_EQ(Run({"tree", "disks.fye", "X99"}).status, 1);
    EXPECT_EQ(Run({"tree", "disks.fye", "--depth", "two"}).status, 2);
}

TEST_F(CliPlaces, DuplicatesInEachFormat) {
    const CliResult text = Run({"duplicates", "disks.fye", "--bytes"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "100 spare\t2 copies\ta.txt\n"
              "\t100\tD01/docs\n"
              "\t100\tD02/\n"
              "1 sets, 2 copies; all copies but one take 100\n");
    const CliResult csv = Run({"duplicates", "disks.fye", "--format", "csv"});
    EXPECT_EQ(SplitLines(csv.out).size(), 3u);
    EXPECT_EQ(SplitLines(csv.out).at(0), "Set,Copies,Spare bytes,Group,Folder,File name,Size,Modified\r");
    const CliResult json = Run({"duplicates", "disks.fye", "--format", "json"});
    EXPECT_NE(json.out.find("{\"name\":\"a.txt\",\"spare\":100,\"copies\":[{\"group\":\"D01\",\"folder\":\"docs\""),
              std::string::npos)
        << json.out;

    // In one group alone there are none: exit status 1.
    const CliResult none = Run({"duplicates", "disks.fye", "--groups", "d02"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(Run({"duplicates", "disks.fye", "--rule", "size"}).status, 2);
}

// Names a disk may hold that no JSON string holds as they are: each place must still come out as
// valid JSON (read here by a strict UTF-8 and JSON reader) with its name as the export has it.
TEST_F(CliPlaces, ListAndFindGivePlacesAsValidJsonWhateverTheNamesHold) {
    const std::vector<std::pair<std::string, std::string>> names = {
        // the name on the disk, and the name read back (Python's ascii() of it)
        {"tab\there", "'tab\\there'"},
        {"new\nline", "'new\\nline'"},
        {"quote\"back\\slash", "'quote\"back\\\\slash'"},
        {"ctl\x01\x1b[2J", "'ctl\\x01\\x1b[2J'"},
        {"lone\xff", "'lone\\ufffd'"},
        {"c1\xC2\x85", "'c1\\x85'"},
        {"\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0.txt", "'\\u041a\\u043d\\u0438\\u0433\\u0430.txt'"},
    };
    std::filesystem::create_directories(Path("odd/dir\x7f"));
    for (const auto& [name, shown] : names) Write(Path("odd/dir\x7f/" + name), name);
    ASSERT_EQ(Run({"scan", "odd.fye", "odd", "--group", "D03"}).status, 0);

    // Each place of each row: its folder's last part, its name, its size.
    const std::string check = Path("check.py");
    Write(check,
          "import json, os, sys\n"
          "rows = json.load(open(sys.argv[1], encoding='utf-8'))\n"
          "for r in rows:\n"
          "    for p in r['places']:\n"
          "        print(ascii(os.path.basename(p['folder'])), ascii(p['file']), p['size'], p['modified'][-1])\n");
    const auto placesRead = [&](const std::vector<std::string>& args) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        Write(Path("out.json"), r.out);
        const std::string command =
            "/usr/bin/python3 " + check + " " + Path("out.json") + " > " + Path("read.txt") + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << Read(Path("read.txt")) << r.out;
        std::vector<std::string> lines = SplitLines(Read(Path("read.txt")));
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    std::vector<std::string> expected;
    // Each file holds its name's bytes.
    for (const auto& [name, shown] : names)
        expected.push_back("'dir\\x7f' " + shown + " " + std::to_string(name.size()) + " Z");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(placesRead({"list", "odd.fye", "--places", "--format", "json"}), expected);
    const std::vector<std::string> found =
        placesRead({"find", "odd.fye", "tab", "--match", "substring", "--places", "--format", "json"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "'dir\\x7f' 'tab\\there' 8 Z");

    // Without --places the objects are as before: no member for them.
    EXPECT_EQ(Run({"list", "odd.fye", "--format", "json"}).out.find("\"places\""), std::string::npos);
}

}  // namespace fylo::testing
