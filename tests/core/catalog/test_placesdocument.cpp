// The places of the open catalog kept in step with its rows: a table of steps (Add folder,
// Delete, Change, Undo, Redo, order switches, a conversion, save and load) run on the document
// and on a plain model of which files each row has; and a real tree scanned, saved and loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/catalog.h"
#include "core/catalog/placesfile.h"
#include "core/commands/addfolder.h"
#include "core/commands/filecommands.h"
#include "core/commands/folderscan.h"
#include "core/commands/updategroup.h"
#include "core/rows/text.h"
#include "document_under_test.h"

using namespace fylo;
using fylo::testing::DocumentUnderTest;
using fylo::testing::ReadBytes;
using fylo::testing::TempDir;
using fylo::testing::WriteBytes;

namespace {

// Which files each row has: row (file-name order) -> "folder/name" of each of its places.
using Model = std::map<std::string, std::multiset<std::string>>;

// Builds a long row in file-name order: name filled to 29, extension to 3 and group to 3, with a
// space between them, 37 characters in all when the parts fit.
std::string Long(const std::string& name, const std::string& ext, const std::string& group) {
    return PadRight(name, ' ', 29) + " " + PadRight(ext, ' ', 3) + " " + PadRight(group, ' ', 3);
}

// Keeps a second, simple account of the document's places. AddFolder, Delete and Change alter the
// document and record the model expected afterwards; a test that calls Undo or Redo on the
// document must move at by the same number of steps. states[at] is then what Now() should give.
class PlacesInStep : public ::testing::Test, public DocumentUnderTest<> {
public:
    TempDir dir;
    std::vector<Model> states{{}};  // the model at each place of the history
    // Index into states of the model that holds now. Entries after it are what Redo would bring
    // back.
    std::size_t at = 0;

    void SetUp() override {
        // The tree has README in three folders and two spellings, a Cyrillic name, a name longer
        // than a row can hold, and two names that share their first eight letters apart from case.
        for (const char* f :
             {"disk/README", "disk/docs/README", "disk/src/readme", "disk/a.txt",
              "disk/\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0.txt", "disk/photos/IMG_20230814_120312_HDR_portrait.jpg",
              "disk/Photo_album_one.jpg", "disk/photo_album_two.jpg", "other/README", "other/b.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(dir / f).parent_path());
            // Each file holds its own path as text, so its size is the length of that path:
            // disk/README has 11 bytes.
            WriteBytes(dir / f, f);
        }
        file.New(ckLong);
        settings.FileName = dir / "cat.fye";
    }

    // Reads the document's places into a model. A file at the top of the scanned folder has an
    // empty folder, so it appears as "/README". Rows without places do not appear, and the
    // multiset would show a file placed twice.
    Model Now() const {
        Model m;
        doc.Places().ForEach(
            [&](const Place& p) { m[std::string(p.row)].insert(std::string(p.folder) + "/" + std::string(p.name)); });
        return m;
    }
    // The catalog's rows as copies in file-name order, whichever order is on view. Places keep
    // their row in file-name order, so rows in group order are turned back before the two can be
    // compared.
    std::vector<std::string> NameOrderRows() const {
        std::vector<std::string> rows;
        for (std::string_view row : doc.Rows())
            rows.push_back(settings.ByGroup ? layout.RowToNameOrder(row) : std::string(row));
        return rows;
    }
    // A new change ends what could be redone. With three states and at back at 1, the list is cut
    // to two, the new model becomes the third, and at is 2. The model comes by value, so a caller
    // may build it from an entry of states that is cut or moved here.
    void Record(Model m) {
        states.resize(at + 1);
        states.push_back(std::move(m));
        ++at;
    }
    // Takes a row in file-name order and looks it up in the order now on view. The callers pass
    // rows the catalog holds.
    int IndexOf(const std::string& nameOrderRow) const {
        return static_cast<int>(
            doc.ExactIndexOf(settings.ByGroup ? layout.RowToGroupOrder(nameOrderRow) : nameOrderRow));
    }

    // Scans a folder below dir and applies the result as one step. expectAdded lists the places
    // that should be new, by row; they are added to those the row already has. A test that does
    // not use states can pass an empty model.
    void AddFolder(const std::string& folder, const std::string& group, const Model& expectAdded) {
        FolderScanRequest request;
        request.folder = dir / folder;
        request.kind = CatalogKind(settings.CatType);
        // The request carries the catalog's present kind and order, so that the rows the scan
        // makes fit the rows on view.
        request.byGroup = settings.ByGroup;
        request.group = group;
        FolderScanResult result = ScanFolder(request);
        ApplyFolderScan(doc, request, result, folder);
        Model m = states[at];
        for (const auto& [row, files] : expectAdded) m[row].insert(files.begin(), files.end());
        Record(m);
    }
    void Delete(const std::string& row) {
        // The scope makes the edits inside it one step of the history, to match the one state
        // recorded below.
        EditScope step(doc, "delete");
        doc.DeleteRow(IndexOf(row));
        Model m = states[at];
        // A deleted row takes its places with it. If it had none, the erase does nothing, but the
        // step is still recorded because Undo will count it.
        m.erase(row);
        Record(m);
    }
    void Change(const std::string& from, const std::string& to) {
        {
            // The inner braces end the scope, and with it the undo step, before the model is
            // worked out.
            EditScope step(doc, "change");
            doc.ChangeRow(IndexOf(from), settings.ByGroup ? layout.RowToGroupOrder(to) : to);
        }
        Model m = states[at];
        // The files go with the row and join any that the new row has. Without the check, m[from]
        // would create an empty entry for a row without places, and Now() has no such entries.
        // from and to must differ, or the erase would drop the files just added.
        if (m.count(from)) {
            m[to].insert(m[from].begin(), m[from].end());
            m.erase(from);
        }
        Record(m);
    }
};

// One long run in which each step starts from what the one before it left, so the order of the
// table matters. After each step the places must equal the model and belong to rows that exist.
TEST_F(PlacesInStep, EveryChangeKeepsRowsAndPlacesInStep) {
    const std::string readme = Long("README", "", "B07"), readmeOther = Long("README", "", "C01");
    const std::string a = Long("a", "txt", "B07");
    // The name is cut to the 29 characters a row has room for, so "portrait" ends as "portr"; the
    // place keeps the full name.
    const std::string img = Long("IMG_20230814_120312_HDR_portr", "jpg", "B07");
    struct Step {
        const char* what;
        std::function<void(PlacesInStep&)> run;
    };
    const std::vector<Step> steps = {
        {"add a folder: README three times, one row",
         [&](PlacesInStep& t) {
             // Names equal apart from case share a row, so README has three places. The Cyrillic
             // name has five letters in ten bytes and gives five underscores, one a letter. Eight
             // files make six rows.
             t.AddFolder("disk", "B07",
                         {{readme, {"/README", "docs/README", "src/readme"}},
                          {a, {"/a.txt"}},
                          {Long("_____", "txt", "B07"), {"/\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0.txt"}},
                          {img, {"photos/IMG_20230814_120312_HDR_portrait.jpg"}},
                          {Long("Photo_album_one", "jpg", "B07"), {"/Photo_album_one.jpg"}},
                          {Long("photo_album_two", "jpg", "B07"), {"/photo_album_two.jpg"}}});
         }},
        {"add another folder in another group",
         [&](PlacesInStep& t) {
             // The group is part of the row, so this README gets a row of its own and does not
             // join the one of B07.
             t.AddFolder("other", "C01", {{readmeOther, {"/README"}}, {Long("b", "txt", "C01"), {"/b.txt"}}});
         }},
        {"add the first folder again: nothing new",
         [&](PlacesInStep& t) {
             // Written out instead of calling AddFolder, which would record a state. The files are
             // all known already, so no place is added and the model stays as it is.
             FolderScanRequest request;
             request.folder = t.dir / "disk";
             request.kind = ckLong;
             request.byGroup = t.settings.ByGroup;
             request.group = "B07";
             FolderScanResult result = ScanFolder(request);
             EXPECT_EQ(ApplyFolderScan(t.doc, request, result, "disk").places, 0u);
         }},
        {"delete a row with places", [&](PlacesInStep& t) { t.Delete(a); }},
        {"undo the delete",
         [&](PlacesInStep& t) {
             // The row must come back together with its place, not just as text. at goes back to
             // the model from before the delete.
             ASSERT_TRUE(t.doc.Undo());
             --t.at;
         }},
        {"redo it",
         [&](PlacesInStep& t) {
             ASSERT_TRUE(t.doc.Redo());
             ++t.at;
         }},
        {"change a row: its files stay", [&](PlacesInStep& t) { t.Change(readme, Long("READ ME", "", "B07")); }},
        {"switch to group order", [&](PlacesInStep& t) { t.doc.SwitchViewOrder(true); }},
        {"change in group order", [&](PlacesInStep& t) { t.Change(readmeOther, Long("README2", "", "C01")); }},
        {"undo twice",
         [&](PlacesInStep& t) {
             // Takes back both changes, one made in group order and one made before the switch.
             // The switch itself is no step of the history, and the older change must be undone
             // correctly though the view is now in the other order.
             ASSERT_TRUE(t.doc.Undo());
             ASSERT_TRUE(t.doc.Undo());
             t.at -= 2;
         }},
        {"switch back", [&](PlacesInStep& t) { t.doc.SwitchViewOrder(false); }},
        {"save and load again",
         [&](PlacesInStep& t) {
             ASSERT_TRUE(t.doc.WriteCatalog());
             const std::string saved = ReadBytes(PlacesFileName(t.settings.FileName));
             t.settings.FileName = t.dir / "cat.fye";
             ASSERT_TRUE(t.doc.LoadCatalog());
             // Loading starts a new history, so the present model becomes its first entry. It is
             // picked out before at is set to 0, and the next step relies on there being nothing
             // to undo.
             t.states = {t.states[t.at]};
             t.at = 0;
             ASSERT_TRUE(t.doc.WriteCatalog());
             EXPECT_EQ(ReadBytes(PlacesFileName(t.settings.FileName)), saved) << "a second save is the same bytes";
         }},
        {"undo the add folder after a load: nothing to undo", [&](PlacesInStep& t) { EXPECT_FALSE(t.doc.Undo()); }},
        {"convert to the other kind: rows cut alike merge their places",
         [&](PlacesInStep& t) {
             // The host's prepared answers stand in for the user: the file to save as, then Ok to
             // the message. The name ends in .fya, and the catalog is converted to the short rows
             // of ckDos.
             t.host.files = {std::string(t.dir / "cat.fya")};
             t.host.answers = {Answer::Ok};
             ASSERT_TRUE(t.file.SaveCatalogAs());
             Model m;
             for (const auto& [row, files] : t.states[t.at]) {
                 const std::string converted = ConvertRowKind(row, ckDos);
                 // The converted catalog holds one row of those equal apart from case.
                 std::string key = converted;
                 // Two long rows can give the same short one. The files are entered under the
                 // spelling the catalog really holds, which need not be the one ConvertRowKind
                 // gave for this row.
                 for (const std::string& r : t.NameOrderRows())
                     if (CompareTextNoCase(r, converted) == 0) key = r;
                 m[key].insert(files.begin(), files.end());
             }
             t.states = {m};  // the history of the other kind is not undone into this one here
             t.at = 0;
             EXPECT_TRUE(FileExists(PlacesFileName(t.dir / "cat.fya")));
             // Photo_album_one and photo_album_two are both cut to eight letters and so share a
             // row. The two files remain two places.
             EXPECT_EQ(t.doc.Places().CountOf("PHOTO_AL JPG B07"), 2u) << "two rows made one, two places";
         }},
        {"delete after the conversion", [&](PlacesInStep& t) { t.Delete(ConvertRowKind(img, ckDos)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*this);
        const Model now = Now();
        EXPECT_EQ(now, states[at]);
        // Every place belongs to a row the catalog holds.
        const std::vector<std::string> rows = NameOrderRows();
        // The comparison with the model does not look at the catalog's rows, so a place whose row
        // had gone would pass it. This check finds such a place.
        const std::set<std::string> held(rows.begin(), rows.end());
        for (const auto& [row, files] : now) EXPECT_TRUE(held.count(row)) << "orphan place of " << row;
        // An ASSERT inside a step leaves just that step's function. The test must stop here
        // itself, as the later steps would start from a wrong state.
        if (HasFatalFailure()) return;
    }
}

// A damaged places file: the rows load, the trouble is said, and a save asks before replacing it.
TEST_F(PlacesInStep, ADamagedPlacesFileIsSaidAndNotReplacedWithoutAsking) {
    WriteBytes(settings.FileName, Long("README", "", "B07") + "\r\n");
    const std::string damaged = "fylo-places 1\nplace\tB07\tREADME\t1\t1970-01-01T00:00:00Z\t" +
                                Long("README", "", "B07") + "\nthis is no line of ours\n";
    WriteBytes(PlacesFileName(settings.FileName), damaged);
    ASSERT_TRUE(doc.LoadCatalog());
    EXPECT_EQ(doc.Rows().Count(), 1u);
    EXPECT_EQ(doc.Places().Count(), 1u);
    // Taking the message also clears it, so a second call gives an empty text.
    const std::string problem = doc.TakePlacesProblem();
    EXPECT_NE(problem.find("line 3"), std::string::npos) << problem;
    EXPECT_EQ(doc.TakePlacesProblem(), "") << "said once";
    // Cancel refuses just the replacing of the places file. WriteCatalog still succeeds and writes
    // the rows, with NEW sorted before README, while the damaged file keeps its bytes.
    host.answers = {Answer::Cancel};
    doc.InsertRow(Long("NEW", "", "B07"));
    ASSERT_TRUE(doc.WriteCatalog());
    EXPECT_EQ(ReadBytes(PlacesFileName(settings.FileName)), damaged) << "kept on Cancel";
    EXPECT_EQ(ReadBytes(settings.FileName), Long("NEW", "", "B07") + "\r\n" + Long("README", "", "B07") + "\r\n");
    host.answers = {Answer::Ok};
    // The damaged file is still there, so this save asks again. On Ok it is replaced by one that
    // can be read whole.
    ASSERT_TRUE(doc.WriteCatalog());
    EXPECT_EQ(ParsePlaces(ReadBytes(PlacesFileName(settings.FileName)), "x").state, PlacesRead::State::Read);
}

// A window asks for the places only once the rows are painted: until then the read waits and the
// places are not ready; asking for them (or BeginPlacesRead) reads them, and a catalog without a
// places file has nothing waiting.
TEST_F(PlacesInStep, APlacesReadLeftForLaterBeginsWhenAskedOrWhenThePlacesAreNeeded) {
    const std::string row = Long("README", "", "B07");
    WriteBytes(settings.FileName, row + "\r\n");
    WriteBytes(PlacesFileName(settings.FileName),
               "fylo-places 1\nplace\tB07\tREADME\t1\t1970-01-01T00:00:00Z\t" + row + "\n");
    // Set before the load, because it is the load that would otherwise begin the read.
    doc.ReadPlacesWhenAsked(true);
    // The two ways to start the waiting read: first by BeginPlacesRead, then by asking for the
    // places. Each pass loads the catalog anew, which must put the read back to waiting.
    for (const bool begun : {true, false}) {
        SCOPED_TRACE(begun ? "BeginPlacesRead" : "Places()");
        ASSERT_TRUE(doc.LoadCatalog());
        // Time enough for a read of one line, had it begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Asking whether the places are ready must not start the read, or this check would change
        // what it tests.
        EXPECT_FALSE(doc.PlacesReady()) << "read before it was asked for";
        if (begun) {
            doc.BeginPlacesRead();
            // The read may still be running when BeginPlacesRead returns, so it is polled for
            // about five seconds at least before the test gives up; it goes on as soon as the
            // places are ready.
            for (int i = 0; i < 5000 && !doc.PlacesReady(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(doc.PlacesReady());
        }
        // In the second pass nothing has begun the read yet, so this call must start it and return
        // with the place already there.
        EXPECT_EQ(doc.Places().Count(), 1u);
        EXPECT_TRUE(doc.PlacesReady());
    }
    std::filesystem::remove(PlacesFileName(settings.FileName));
    ASSERT_TRUE(doc.LoadCatalog());
    EXPECT_TRUE(doc.PlacesReady()) << "no places file: nothing to wait for";
    EXPECT_EQ(doc.Places().Count(), 0u);
}

// A real tree: every regular file find lists is a place with its size and time after a scan, a
// save and a load, and a second save writes the same bytes.
TEST_F(PlacesInStep, ARealTreeIsPlacedFileForFile) {
    const std::string tree = "/usr/share/doc";
    if (!std::filesystem::is_directory(tree)) GTEST_SKIP() << tree << " is not here";
    FolderScanRequest request;
    request.folder = tree;
    request.kind = ckLong;
    request.group = "USR";
    // The walk below lists names that begin with a dot too, so the scan has to include them for
    // the counts to agree.
    request.hidden = true;
    FolderScanResult result = ScanFolder(request);
    ASSERT_EQ(result.outcome, FolderScanResult::Outcome::Done);
    ApplyFolderScan(doc, request, result, "doc");
    ASSERT_TRUE(doc.WriteCatalog());
    ASSERT_TRUE(doc.LoadCatalog());
    std::map<std::string, std::pair<std::uint64_t, PlaceTime>> placed;
    // Keyed by full path, which is put together from the set and the place, so that each file met
    // on the disk can be looked up directly.
    doc.Places().ForEach([&](const Place& p) { placed[PathOfPlace(doc.Places(), p)] = {p.size, p.modified}; });
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree)) {
        // is_regular_file follows a link to its target, so a link to a file would pass it. Links
        // are left out by the second test.
        if (!e.is_regular_file() || e.is_symlink()) continue;
        ++files;
        const auto found = placed.find(e.path().string());
        ASSERT_NE(found, placed.end()) << e.path();
        struct stat st {};
        ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
        EXPECT_EQ(found->second.first, static_cast<std::uint64_t>(st.st_size)) << e.path();
        // Seconds and nanoseconds are joined into one count, the form a PlaceTime has, so a time
        // cut to whole seconds on the way would fail here.
        EXPECT_EQ(found->second.second, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec) << e.path();
    }
    // Each file was found among the places above; equal counts then prove that there is no place
    // without a file.
    EXPECT_EQ(placed.size(), files);
    const std::string first = ReadBytes(PlacesFileName(settings.FileName));
    doc.MarkModified();
    ASSERT_TRUE(doc.WriteCatalog());
    // The second save is made from places that were loaded, the first from places that were
    // scanned. Equal bytes show that nothing was lost or put in another order between them.
    EXPECT_EQ(ReadBytes(PlacesFileName(settings.FileName)), first);
}

}  // namespace

namespace {

// Update group from folder: new, gone, changed and unchanged files counted, the group's rows and
// places replaced, a row typed by hand kept, and the whole of it one step for Undo.
TEST_F(PlacesInStep, UpdateGroupReplacesTheGroupsRowsAndPlacesInOneStep) {
    // The expected model is left empty because this test does not use states; it compares with
    // copies taken before the update.
    AddFolder("disk", "B07", {});
    const std::string typed = Long("typed by hand", "", "B07");
    doc.InsertRow(typed);
    const std::vector<std::string> rowsBefore = NameOrderRows();
    // Has to be a copy, since the document's own places change with the update and are compared
    // with these after Undo.
    const PlaceSet placesBefore = doc.Places();
    // On the disk meanwhile: one file gone (the row's only one), one changed, one new.
    std::filesystem::remove(dir / "disk/a.txt");
    // The new text has 18 bytes where the old had 11, so the change shows in the size and does not
    // hang on the file's time alone.
    WriteBytes(dir / "disk/README", "longer than it was");
    WriteBytes(dir / "disk/new.txt", "new");
    // The folder to read again comes from the group's scan record. A group that was not read from
    // a folder has none, and the result is empty.
    std::optional<FolderScanRequest> request = UpdateRequestOf(doc, "B07");
    ASSERT_TRUE(request);
    // The folder is kept as its real path, so the test resolves links in the temporary folder's
    // path before comparing.
    EXPECT_EQ(request->folder, std::filesystem::canonical(dir / "disk").string());
    EXPECT_FALSE(UpdateRequestOf(doc, "Z99")) << "a group never read from a folder";
    FolderScanResult result = ScanFolder(*request);
    const UpdateGroupReport report = ApplyGroupUpdate(doc, *request, result);
    EXPECT_EQ(report.added, 1u);
    EXPECT_EQ(report.gone, 1u);
    EXPECT_EQ(report.changed, 1u);
    // Eight places before, less the one gone and the one changed, leaves six.
    EXPECT_EQ(report.unchanged, placesBefore.Count() - 2);
    // Rows are counted apart from files. new.txt brings a row and a.txt takes its own away, while
    // the changed README stays in the row it had.
    EXPECT_EQ(report.rowsAdded, 1u);
    EXPECT_EQ(report.rowsRemoved, 1u);
    const std::vector<std::string> rows = NameOrderRows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), Long("a", "txt", "B07")), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), Long("new", "txt", "B07")), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), typed), 1) << "a row without places stays";
    std::uint64_t readmeSize = 0;
    // The README row has three places, and the changed file is the one at the top, whose folder is
    // empty. Were it missing, readmeSize would stay 0 and the check would fail.
    for (const Place& p : doc.Places().PlacesOf(Long("README", "", "B07")))
        if (p.folder.empty()) readmeSize = p.size;
    EXPECT_EQ(readmeSize, 18u);
    EXPECT_NE(UpdateGroupSummary(report).find("1 file changed"), std::string::npos);
    // A single Undo must bring back rows and places together, the removed a.txt and the old size
    // of README included.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(NameOrderRows(), rowsBefore);
    EXPECT_TRUE(doc.Places() == placesBefore);
}

}  // namespace
