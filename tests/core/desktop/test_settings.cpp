// The settings file: the tag and path from the executable, the stored forms of the values, the
// order of a new file, fonts, and a failed write that leaves the old file alone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FaultSwitch.h"
#include "core/desktop/settings.h"
#include "core/files/fileio.h"

using namespace fylo;

// The tag is the file name up to its first dot, in capitals and cut to 8 characters; the path
// drops only what follows the last dot and keeps case and length. So "/opt/my.tool.exe" gives "MY"
// but "/opt/my.tool.INI". Dots in folder names do not count.
TEST(Settings, ProgramTagAndSettingsPath) {
    struct Case {
        const char* exe;
        const char* tag;
        const char* path;
    };
    const Case cases[] = {
        {"/opt/fylo/fylo", "FYLO", "/opt/fylo/fylo.INI"},
        {"/opt/my.tool.exe", "MY", "/opt/my.tool.INI"},
        {"/home/u/verylongname.bin", "VERYLONG", "/home/u/verylongname.INI"},
        {"/home/u/abcdefghij", "ABCDEFGH", "/home/u/abcdefghij.INI"},
        {"/home/u.d/v1.2/fylo", "FYLO", "/home/u.d/v1.2/fylo.INI"},
        {"/home/u.d/Fylo.", "FYLO", "/home/u.d/Fylo.INI"},
        {"fylo.exe", "FYLO", "fylo.INI"},
        {"/x/.hidden", "", "/x/.INI"},
        {"", "", ".INI"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramTagOf(c.exe), c.tag) << c.exe;
        EXPECT_EQ(SettingsPathOf(c.exe), c.path) << c.exe;
    }
}

namespace {

// Gives a test its own temporary folder and the records that Read fills and Write stores. Both
// work on the same members, so a test that writes and reads back has to change the members in
// between, or stale values would pass for read ones.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this is a writable array, and the folder name is
        // taken from it after the call.
        char pattern[] = "/tmp/fylo-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/fylo.INI";
    }
    void TearDown() override {
        // A test that stops early at an ASSERT would otherwise leave its fault switched on for the
        // next one.
        SetFileFault(std::nullopt);
        ::chmod(dir_.c_str(), 0700);
        // Entries can only be deleted from a writable folder, hence the mode set just before; some
        // tests leave it at 0555.
        std::filesystem::remove_all(dir_);
    }
    void Put(const std::string& bytes) { WriteFileAtomic(path_, bytes); }
    // Takes the members' present values as the starting point: keys the file lacks mostly leave
    // them alone. False means the file exists but could not be read; a missing file gives true.
    bool Read() { return ReadSettings(path_, settings_, listFont_, groupListFont_); }
    void Write() { WriteSettings(path_, settings_, listFont_, groupListFont_); }
    // The text of the FileError a write throws, empty when it throws none.
    std::string WriteError(const std::string& path) {
        // Only FileError is caught; another exception leaves the helper and fails the test.
        try {
            WriteSettings(path, settings_, listFont_, groupListFont_);
        } catch (const FileError& e) {
            return e.what();
        }
        return {};
    }

    std::string dir_, path_;
    AppSettings settings_ = DefaultAppSettings;
    FontRecord listFont_, groupListFont_;
};

}  // namespace

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    // Moved off its default so that a reset to 0 can be told from a value left alone.
    settings_.CatType = ckLong;
    EXPECT_TRUE(Read());
    AppSettings expected = DefaultAppSettings;
    EXPECT_EQ(settings_.CatType, 0) << "CatType alone does not default to the record's value";
    EXPECT_EQ(settings_.FileName, expected.FileName);
    EXPECT_EQ(settings_.Toolbar, expected.Toolbar);
    EXPECT_EQ(settings_.Height, 500);
    EXPECT_EQ(settings_.Width, 400);
    EXPECT_EQ(listFont_.Name, "System");
    EXPECT_EQ(listFont_.Height, -16);
}

// Unlike a missing file, an unreadable one changes nothing, so even CatType keeps its value.
TEST_F(SettingsFile, UnreadableFileKeepsEverythingAndSaysSo) {
    std::filesystem::create_directory(path_);  // unreadable as a file even for root
    settings_.CatType = ckLong;
    settings_.Top = 9;
    EXPECT_FALSE(Read());
    EXPECT_EQ(settings_.CatType, ckLong);
    EXPECT_EQ(settings_.Top, 9);
}

TEST_F(SettingsFile, ValueForms) {
    struct Case {
        const char* line;  // in [Position] unless it names its section
        int top;
    };
    // Numbers are cut to signed 16 bits: 70000 - 65536 = 4464, 40000 - 65536 = -25536, and -32769
    // + 65536 = 32767. Text that is not a number to its end, such as "12abc", or an empty value
    // leaves the 7 set before the read. Key case and spaces around "=" do not matter.
    const Case cases[] = {
        {"Top=0x20", 32},      {"Top=$20", 32},     {"Top=abc", 7},        {"Top=12abc", 7},
        {"Top=-20", -20},      {"Top=70000", 4464}, {"Top=40000", -25536}, {"Top=$FFFF", -1},
        {"Top=-32769", 32767}, {"Top=", 7},         {"top = 5", 5},
    };
    for (const Case& c : cases) {
        Put(std::string("[Position]\n") + c.line + "\n");
        // Set again for each row, so a number read in the row before cannot remain and be taken
        // for this row's result.
        settings_.Top = 7;
        ASSERT_TRUE(Read());
        EXPECT_EQ(settings_.Top, c.top) << c.line;
    }
}

TEST_F(SettingsFile, RecordKeysAndTheirStores) {
    // Spaces around the file name are dropped. Numbers may be hexadecimal in both spellings: 0x100
    // is 256 and $1F4 is 500. Top is left out on purpose, to show that a missing key changes
    // nothing.
    Put("[Data]\nFileName= /home/u/cat.fye \nCatType=257\n"
        "[Options]\nByGroup=1\nToolbar=5\nHeader=0\nStatusbar=-1\nHints=x\nSavePos=0\n"
        "[Position]\nLeft=-3\nHeight=0x100\nWidth=$1F4\n");
    // The default is true, so false after the unusable "x" shows that the record's own value was
    // kept, not the default put back.
    settings_.Hints = false;
    ASSERT_TRUE(Read());
    EXPECT_EQ(settings_.FileName, "/home/u/cat.fye");
    EXPECT_EQ(settings_.CatType, 1) << "low 8 bits of 257";
    EXPECT_TRUE(settings_.ByGroup);
    EXPECT_TRUE(settings_.Toolbar) << "any integer but 0 is true";
    EXPECT_FALSE(settings_.Header);
    EXPECT_TRUE(settings_.Statusbar);
    EXPECT_FALSE(settings_.Hints) << "not a number: the record's value stands";
    EXPECT_FALSE(settings_.SavePos);
    EXPECT_EQ(settings_.Top, 0);
    EXPECT_EQ(settings_.Left, -3);
    EXPECT_EQ(settings_.Height, 256);
    EXPECT_EQ(settings_.Width, 500);

    // The low 8 bits of -1 are 255; the number is not limited to the known catalog kinds.
    Put("[Data]\nCatType=-1\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(settings_.CatType, 255) << "any byte value is kept";
}

TEST_F(SettingsFile, FontSectionWithOnlyName) {
    Put("[ListFont]\nName=Courier New\n[GrpListFont]\nName=\n");
    // The last four values are bold, italic, underline and strike-out. Bold stays on without a
    // key, while underline and strike-out, which have no keys at all, are switched off by the
    // read.
    listFont_ = FontRecord{"Arial", -13, 0x0000FF, true, false, true, true};
    groupListFont_ = FontRecord{"Times", -20, 123, false, true, false, false};
    ASSERT_TRUE(Read());
    EXPECT_EQ(listFont_.Name, "Courier New");
    EXPECT_EQ(listFont_.Height, -13) << "the size stays as it was";
    EXPECT_EQ(listFont_.Color, 0x0000FF);
    EXPECT_TRUE(listFont_.Bold);
    EXPECT_FALSE(listFont_.Italic);
    EXPECT_FALSE(listFont_.Underline);
    EXPECT_FALSE(listFont_.StrikeOut);
    EXPECT_EQ(groupListFont_.Name, "Times") << "an empty name leaves the face";
    EXPECT_EQ(groupListFont_.Height, -20);
    EXPECT_TRUE(groupListFont_.Italic);
}

TEST_F(SettingsFile, FontKeys) {
    // The 40-letter face name is cut to 31 characters. Size is turned into a height by
    // FontHeightFromSize, and 0x0A shows that hexadecimal works for it too. Color=-9 stands for
    // clWindowText, while 16711680 is the plain colour 0xFF0000.
    Put("[ListFont]\nName=" + std::string(40, 'F') +
        "\nSize=12\nColor=-9\nBold=1\nItalic=1\n"
        "[GrpListFont]\nSize=0x0A\nColor=16711680\nBold=0\n");
    // Starts as true so that Bold=0 has something to change.
    groupListFont_.Bold = true;
    ASSERT_TRUE(Read());
    EXPECT_EQ(listFont_.Name, std::string(31, 'F'));
    EXPECT_EQ(listFont_.Height, FontHeightFromSize(12));
    EXPECT_EQ(listFont_.Color, clWindowText);
    EXPECT_TRUE(listFont_.Bold);
    EXPECT_TRUE(listFont_.Italic);
    EXPECT_EQ(groupListFont_.Height, FontHeightFromSize(10));
    EXPECT_EQ(groupListFont_.Color, 0xFF0000);
    EXPECT_FALSE(groupListFont_.Bold);
}

// Compares the whole file byte for byte: CRLF line ends, and an empty line between sections but
// none after the last. The height -16 is stored as Size=12. The second font's underline gets no
// key, and AddFolderPath, ExportOnePerRow and the details pane, all at their defaults, get no
// line.
TEST_F(SettingsFile, NewFileHasTheKeysInTheirOrder) {
    settings_.FileName = "/home/u/Cat.fya";
    settings_.Top = -4;
    groupListFont_ = FontRecord{"Fixedsys", -16, 255, true, true, true, false};
    Write();
    EXPECT_EQ(ReadWholeFile(path_),
              "[Data]\r\nFileName=/home/u/Cat.fya\r\nCatType=0\r\n\r\n"
              "[Options]\r\nByGroup=0\r\nHeader=1\r\nToolbar=1\r\nStatusbar=1\r\nHints=1\r\nSavePos=1\r\n\r\n"
              "[Position]\r\nTop=-4\r\nLeft=0\r\nHeight=500\r\nWidth=400\r\n\r\n"
              "[ListFont]\r\nName=System\r\nSize=12\r\nColor=-9\r\nBold=0\r\nItalic=0\r\n\r\n"
              "[GrpListFont]\r\nName=Fixedsys\r\nSize=12\r\nColor=255\r\nBold=1\r\nItalic=1\r\n");
}

// Every field of both records differs from its default, and the records are compared whole, so a
// field that the file forgets (or a new one nobody wrote a key for) fails here.
TEST_F(SettingsFile, WriteThenReadGivesTheSameRecords) {
    AppSettings written = DefaultAppSettings;
    written.FileName = "/data/long names.fye";
    written.CatType = ckLong;
    written.ByGroup = true;
    written.Toolbar = false;
    written.Header = false;
    written.Statusbar = false;
    written.Hints = false;
    written.SavePos = false;
    // This and the next value are the two ends of the signed 16-bit range, which must come back
    // without wrapping.
    written.Top = -32768;
    written.Left = 32767;
    written.Height = 321;
    written.Width = 654;
    // This field and ExportOnePerRow have no line in a new file with default settings, so this is
    // where their storing is checked.
    written.AddFolderPath = "/media/backup disk";
    written.ExportOnePerRow = true;
    // Shows only that some field differs. A field added to the record needs its own non-default
    // value above, or losing it would go unnoticed here.
    ASSERT_NE(written, DefaultAppSettings);
    // The file keeps a font's name, size, colour, bold and italic; underline and strike-out are not
    // among its keys.
    const FontRecord writtenListFont{"Courier", -20, -6, true, true, false, false};
    const FontRecord writtenGroupListFont{"Fixedsys", -13, 255, false, true, false, false};
    settings_ = written;
    listFont_ = writtenListFont;
    groupListFont_ = writtenGroupListFont;
    Write();

    // Without this reset the comparison would succeed even if the read filled in nothing.
    settings_ = DefaultAppSettings;
    listFont_ = FontRecord{};
    groupListFont_ = FontRecord{};
    ASSERT_TRUE(Read());
    EXPECT_TRUE(settings_ == written);
    EXPECT_TRUE(listFont_ == writtenListFont);
    EXPECT_TRUE(groupListFont_ == writtenGroupListFont);
}

TEST_F(SettingsFile, DetailsPaneIsWrittenOnceItWasShownAndThenKept) {
    Write();
    EXPECT_EQ(ReadWholeFile(path_).find("[Details]"), std::string::npos) << "a file without the pane stays as before";

    // The next write meets the file made above, so the section has to be added to an existing
    // file.
    settings_.DetailsPane = true;
    settings_.DetailsHeight = 140;
    Write();
    settings_ = DefaultAppSettings;
    ASSERT_TRUE(Read());
    EXPECT_TRUE(settings_.DetailsPane);
    EXPECT_EQ(settings_.DetailsHeight, 140);

    // Switched off, the pane stays off at the next start: the section is written with it.
    settings_.DetailsPane = false;
    Write();
    // Set against what the file should say: if the write had dropped the section for a hidden
    // pane, this true would survive the read.
    settings_.DetailsPane = true;
    ASSERT_TRUE(Read());
    EXPECT_FALSE(settings_.DetailsPane);
    EXPECT_EQ(settings_.DetailsHeight, 140);
}

TEST_F(SettingsFile, WriteKeepsForeignLinesAndUpdatesInPlace) {
    // Uses bare LF, odd letter case, a foreign section and another section order, all of which the
    // write has to respect.
    const std::string before =
        "; my settings\n"
        "[Extra]\n"
        "Mine=keep me\n"
        "[OPTIONS]\n"
        "toolbar = 1 ; on\n"
        "\n"
        "[Data]\n"
        "filename=old.fya\n";
    Put(before);
    settings_.FileName = "new.fya";
    settings_.Toolbar = false;
    Write();
    const std::string after = ReadWholeFile(path_);
    // The existing line keeps its spelling and spacing, but the remark after the old value goes
    // with it. Missing keys are added at the end of their section, before the empty line, in the
    // order of a new file and with the file's own LF ends. [OPTIONS] is taken as [Options], so no
    // second section appears.
    EXPECT_EQ(after.substr(0, after.find("[Data]")),
              "; my settings\n"
              "[Extra]\n"
              "Mine=keep me\n"
              "[OPTIONS]\n"
              "toolbar = 0\n"
              "ByGroup=0\n"
              "Header=1\n"
              "Statusbar=1\n"
              "Hints=1\n"
              "SavePos=1\n"
              "\n");
    // The 45 characters are 7 for the section line, 17 for the file name, 10 for CatType, 1 for
    // the empty line and 10 for "[Position]". They show the added key and the empty line put
    // before a new section.
    EXPECT_EQ(after.substr(after.find("[Data]"), 45), "[Data]\nfilename=new.fya\nCatType=0\n\n[Position]");
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFile) {
    const std::string old = "; old\n[Data]\nFileName=old.fya\n";
    Put(old);
    settings_.FileName = "new.fya";
    // Fails the write at three different steps; the message is the same for each, and the old
    // bytes must survive all of them.
    for (FileFault fault : {FileFault::Create, FileFault::Write, FileFault::Rename}) {
        SetFileFault(fault, EACCES);
        EXPECT_EQ(WriteError(path_), "Unable to write to " + path_);
        // Switched off before the check, so that reading the file back runs without the fault.
        SetFileFault(std::nullopt);
        EXPECT_EQ(ReadWholeFile(path_), old);
    }
    // Counts the folder's entries after all three failures: the one left is the settings file
    // itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(SettingsFile, WriteCreatesAMissingFolder) {
    // The desktop's settings folder does not exist before the first run.
    const std::string path = dir_ + "/config/fylo/fylo.INI";
    settings_.FileName = "new.fya";
    EXPECT_EQ(WriteError(path), "");
    // A fresh record, so the name checked below can only have come from the file.
    AppSettings read = DefaultAppSettings;
    EXPECT_TRUE(ReadSettings(path, read, listFont_, groupListFont_));
    EXPECT_EQ(read.FileName, "new.fya");

    // A folder that cannot be made (a file stands in its way) is the usual failure.
    Put("x");
    // path_ is now a regular file, so no folder can be made beneath it.
    const std::string blocked = path_ + "/fylo/fylo.INI";
    EXPECT_EQ(WriteError(blocked), "Unable to write to " + blocked);
}

TEST_F(SettingsFile, ReadOnlyFolderAndFile) {
    // Root may write in spite of these modes, so the expected errors would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the fault switch covers this";
    const std::string old = "[Data]\nFileName=old.fya\n";
    Put(old);
    settings_.FileName = "new.fya";
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    // A folder at 0555 allows neither a new file in it nor a rename over the old one.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_EQ(WriteError(path_), "Unable to write to " + path_);
    EXPECT_EQ(ReadWholeFile(path_), old);

    // A file that cannot be read is not replaced either: its lines would be lost.
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    // Write-only: the write has to read the old lines before it can keep them. The folder was made
    // writable again first, so the failure comes from the file's mode alone.
    ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);
    EXPECT_EQ(WriteError(path_), "Unable to write to " + path_);
    // Makes the file readable for the test's own comparison.
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(path_), old);
}

TEST(SettingsPlace, BesideTheExecutableOrInTheDesktopsSettingsFolder) {
    struct Case {
        const char* what;
        SettingsPlaceFacts facts;  // beside exists, folder writable, installed, XDG_CONFIG_HOME, HOME
        const char* path;
    };
    // A file beside the executable decides first. Without one, a copy that is not installed stays
    // beside the executable if the folder is writable. Otherwise XDG_CONFIG_HOME is used if it is
    // absolute, then .config under HOME, and with neither the path beside the executable is the
    // last resort. So "cfg" with HOME "/home/u/" gives "/home/u/.config/fylo/fylo.INI".
    const Case cases[] = {
        // A copy anywhere else keeps its settings with it where it can.
        {"copied folder: writable", {false, true, false, "/home/u/.cfg", "/home/u"}, "/opt/fylo/fylo.INI"},
        {"copied folder: file present, read-only",
         {true, false, false, "/home/u/.cfg", "/home/u"},
         "/opt/fylo/fylo.INI"},
        {"copied folder: read-only, no file",
         {false, false, false, "/home/u/.cfg", "/home/u"},
         "/home/u/.cfg/fylo/fylo.INI"},
        // An installed copy is every user's: even where it could write (root), each user's own file.
        {"installed, run by root", {false, true, true, "", "/root"}, "/root/.config/fylo/fylo.INI"},
        {"installed, XDG_CONFIG_HOME set",
         {false, false, true, "/home/u/.cfg", "/home/u"},
         "/home/u/.cfg/fylo/fylo.INI"},
        {"installed, XDG_CONFIG_HOME unset", {false, false, true, "", "/home/u"}, "/home/u/.config/fylo/fylo.INI"},
        {"installed, file put beside it", {true, true, true, "/home/u/.cfg", "/home/u"}, "/opt/fylo/fylo.INI"},
        {"XDG_CONFIG_HOME with a slash",
         {false, false, true, "/home/u/.cfg/", "/home/u"},
         "/home/u/.cfg/fylo/fylo.INI"},
        {"relative XDG_CONFIG_HOME is ignored",
         {false, false, true, "cfg", "/home/u/"},
         "/home/u/.config/fylo/fylo.INI"},
        {"no home at all", {false, false, true, "", ""}, "/opt/fylo/fylo.INI"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseSettingsPath("/opt/fylo/fylo", c.facts), c.path) << c.what;
    // The file keeps the executable's name there too.
    EXPECT_EQ(ChooseSettingsPath("/usr/bin/my.tool", {false, false, true, "/c", "/h"}), "/c/fylo/my.INI");
}

// The facts from the machine: an executable in a folder it was installed into (named by another
// path too) or in a folder of its own (a build tree), with and without a file beside it.
TEST_F(SettingsFile, InstalledOrNotIsToldByTheFolder) {
    // Only a name: no such file is created, since the folder and the settings file beside it
    // decide the result.
    const std::string exe = dir_ + "/fylo";
    ::setenv("XDG_CONFIG_HOME", "/nonexistent-config", 1);
    // The folder need not exist, as only the chosen path is compared and nothing is written there.
    const std::string own = "/nonexistent-config/fylo/fylo.INI";
    struct Case {
        const char* what;
        std::vector<std::string> installFolders;
        bool fileBeside;
        std::string path;
    };
    // The fourth field is the expected path: path_ is beside the executable, own is in the user's
    // settings folder. The "/./" row shows that folders are compared as places, not as text.
    const Case cases[] = {
        {"build tree", {"/usr/bin", "/usr/local/bin"}, false, path_},
        {"installed", {"/usr/local/bin", dir_}, false, own},
        {"installed, named with a dot and a slash", {dir_ + "/./"}, false, own},
        {"installed, with a file beside it", {dir_}, true, path_},
        {"build tree, with a file beside it", {"/usr/bin"}, true, path_},
    };
    for (const Case& c : cases) {
        if (c.fileBeside) Put("[Data]\n");
        EXPECT_EQ(SettingsLocation(exe, c.installFolders), c.path) << c.what;
        // A file left behind would decide the next row. Removing one that was not made is no
        // error.
        std::filesystem::remove(path_);
    }
    // The build: no install folder is the test's folder.
    EXPECT_EQ(SettingsLocation(exe), path_);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsFile, LocationLooksAtTheExecutablesFolder) {
    const std::string exe = dir_ + "/fylo";
    ::setenv("XDG_CONFIG_HOME", "/nonexistent-config", 1);
    EXPECT_EQ(SettingsLocation(exe), dir_ + "/fylo.INI") << "a writable folder keeps the settings";
    Put("[Data]\n");
    // The file had to be put there first, because a folder at 0555 takes no new entries.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_EQ(SettingsLocation(exe), dir_ + "/fylo.INI") << "a file there is used, writable or not";
    // Write permission is needed again to remove the file, which leads to the case with neither a
    // file nor a writable folder.
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    std::filesystem::remove(path_);
    // For root the folder would still count as writable, and the settings would stay beside the
    // executable.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
        EXPECT_EQ(SettingsLocation(exe), "/nonexistent-config/fylo/fylo.INI") << "read-only folder, no file";
    }
    ::unsetenv("XDG_CONFIG_HOME");
}
