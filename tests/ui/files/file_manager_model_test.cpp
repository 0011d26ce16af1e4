// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/file_manager_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/merge_charts_model.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks the file manager's rules without opening its window. A kind and subkind give the title,
// folder and pattern, the pattern gives the list, and a listed entry becomes a choice that is made
// current through recorded effects. Other tests cover the descriptions read from file contents,
// the recent folders, and the small functions behind the preview, the copy command and the drive
// list. The recent folders, the folder paths and the installed effects are shared program state,
// so the fixture resets the state around each test and works in a temporary home.
class FileManagerModel : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
    }
    void TearDown() override
    {
        test::ResetProgramState();
        // The home goes last, after the state has been reset.
        home_.reset();
    }
    // Tests append file names straight to the result, so it has to end in a separator.
    std::string Folder(const std::string& name)
    {
        const std::string folder = test::MakeTempFolder(name);
        return folder;
    }
    // Held as an optional so that the home is created after the state reset in SetUp; a plain
    // member would be built before SetUp runs.
    std::optional<test::TempHome> home_;
};

// One expected row of the kind table. The folder is an index into FolderPaths and is looked up
// when the row is checked, because the paths themselves depend on the home of the running test.
struct KindRow {
    int16_t kind, subkind;
    const char* title;
    const char* extension;
    int folder; // -1: none
    const char* pattern;
};

TEST_F(FileManagerModel, TheKindTable)
{
    // Besides the known subkinds, the rows hold numbers outside the known range. These lose their
    // title but keep the folder of their kind, and where the extension depends on the subkind the
    // pattern widens to "*". For wheels the subkind becomes the digit of the extension: 3 gives
    // .wh3, while 9 falls back to .wh1.
    const KindRow rows[] = {
        {0, 0, "Displayed Points", ".pts", fpPointsColors, "*.pts"},
        {0, 5, "Extra Transiting Points", ".etp", fpPointsColors, "*.etp"},
        {0, 9, "Aspect Pattern Points", ".pts", fpPointsColors, "*.pts"},
        {0, -4, "Current Chart's Displayed Points", ".pts", fpPointsColors, "*.pts"},
        {0, 10, "", "", fpPointsColors, "*"},
        {1, 0, "Aspect Set", ".asp", fpAspects, "*.asp"},
        {1, 6, "Eclipse Aspect Set", ".asp", fpAspects, "*.asp"},
        {1, 7, "", ".asp", fpAspects, "*.asp"},
        {2, 3, "Aspect Colors", ".cas", fpPointsColors, "*.cas"},
        {2, 5, "Nakshatra Fill Colors", ".cnk", fpPointsColors, "*.cnk"},
        {2, 6, "", "", fpPointsColors, "*"},
        {3, 3, "Wheel Design", ".wh3", fpWheelsDials, "*.wh3"},
        {3, 9, "Wheel Design", ".wh1", fpWheelsDials, "*.wh1"},
        {4, 2, "Dial Design", ".di2", fpWheelsDials, "*.di2"},
        {5, 0, "Page Layout", ".pag", fpPages, "*.pag"},
        {6, 0, "Interpretations", ".int", fpInterpretations, "*.int"},
        {7, 0, "Charts", ".cht", fpCharts, "*.cht;*.ZNcht;*.ost"},
        {8, 0, "Places", ".plc", fpPlaces, "*.plc"},
        {9, 0, "Arabic Parts", ".arp", fpPointsColors, "*.arp"},
        {10, 0, "Asteroids", ".ast", fpPointsColors, "*.ast"},
        {11, 0, "Fixed Stars", ".fst", fpPointsColors, "*.fst"},
        {12, 0, "Extra Bodies", ".dat", fpPointsColors, "*.dat"},
        {13, 0, "Extra Ring Points", ".pte", fpPointsColors, "*.pte"},
        {14, 3, "Export Events To...", ".cht", fpCharts, "*.cht;*.ZNcht;*.ost"},
        {14, 8, "", ".cht", fpCharts, "*.cht;*.ZNcht;*.ost"},
        {15, 2, "Arabic Part Aspect Set", ".asp", fpAspects, "*.asp"},
        {16, 0, "User-Defined Points", ".ptu", fpPointsColors, "*.ptu"},
    };
    for (const KindRow& row : rows) {
        // Names the row in a failure message, since the rows share the same four checks.
        SCOPED_TRACE(std::to_string(row.kind) + "/" + std::to_string(row.subkind));
        const FileKindView view = ViewOfFileKind(row.kind, row.subkind);
        EXPECT_EQ(view.title, row.title);
        EXPECT_EQ(view.extension, row.extension);
        EXPECT_EQ(view.folder, FolderPaths[row.folder]);
        EXPECT_EQ(view.pattern, row.pattern);
    }
}

TEST_F(FileManagerModel, ChartListsTakeEveryChartExtensionInAnyCase)
{
    const std::string folder = Folder("charts");
    // Four of the six files match one of the three chart patterns, and the letter case of their
    // extensions differs on purpose. The .chm name comes close to .cht and must still be left out.
    for (const char* name : {"b.CHT", "a.ZNCHT", "c.Ost", "d.chm", "e.txt", "A.cht"})
        test::WriteFileBytes(folder + name, "x");
    // The list comes back in name order, although the files were written in another order.
    EXPECT_EQ(ListKindFiles(folder, "*.cht;*.ZNcht;*.ost"),
              (std::vector<std::string>{"A.cht", "a.ZNCHT", "b.CHT", "c.Ost"}));
    EXPECT_EQ(ListKindFiles(folder, "*").size(), 6u);
}

TEST_F(FileManagerModel, ButtonsPerKind)
{
    for (int16_t kind = 0; kind <= 16; ++kind) {
        SCOPED_TRACE(kind);
        // With no files listed, the commands that need a selected file are off for every kind.
        const FileManagerButtons empty = ButtonsOfFileKind(kind, false);
        EXPECT_FALSE(empty.select || empty.edit || empty.copy || empty.rename || empty.del);
        // Kinds 3, 4 and 5 can create once a file is present, as the check for a full folder below
        // shows, while 6 and 12 never offer it.
        const bool noCreate = kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 12;
        EXPECT_EQ(empty.create, !noCreate);

        const FileManagerButtons full = ButtonsOfFileKind(kind, true);
        EXPECT_TRUE(full.select && full.copy && full.rename && full.del);
        EXPECT_EQ(full.create, kind != 6 && kind != 12);
        // Kinds 8, 12 and 14 have nothing to edit from here. For charts the same button merges
        // files, so its caption changes with the kind.
        EXPECT_EQ(full.edit, kind != 8 && kind != 12 && kind != 14);
        EXPECT_EQ(full.editCaption, kind == 7 ? "Merge..." : "&Edit...");
        EXPECT_EQ(full.folders, kind == 7 || kind == 14);
    }
}

// offset 0 version i16 | 2 title (80) | 82 ...
std::string TitledFile(int16_t version, const std::string& title, size_t size)
{
    test::Bytes b(size);
    b.I16(version).Text(title, 80);
    std::string bytes = b.Str();
    // The string is brought to the exact size asked for, because the tests turn on single bytes at
    // the end of the title.
    bytes.resize(size);
    return bytes;
}

TEST_F(FileManagerModel, BinaryTitlesNeedEightyTwoBytesAndAVersionBelowTwenty)
{
    const std::string folder = Folder("titles");
    struct Case {
        const char* name;
        std::string bytes;
        std::string description;
    };
    // These sit on both sides of the two limits. The version field and the title take 2 + 80 = 82
    // bytes, so 82 is enough and 81 is not; version 19 is accepted and 20 is refused even with
    // bytes to spare. The first title also shows that blanks on both sides are trimmed.
    const Case cases[] = {
        {"good.cht", TitledFile(19, "  My Family  ", 82), "My Family"},
        {"short.cht", TitledFile(19, "My Family", 82).substr(0, 81), kNoDescriptionText},
        {"version20.cht", TitledFile(20, "My Family", 100), kNoDescriptionText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(folder + c.name, c.bytes);
        // These five kinds share the same title layout, so one set of files serves them all.
        for (int16_t kind : {int16_t{1}, int16_t{3}, int16_t{5}, int16_t{7}, int16_t{15}})
            EXPECT_EQ(FileDescription(kind, folder + c.name), c.description);
        // Kinds without a description.
        EXPECT_EQ(FileDescription(fkPlaces, folder + c.name), kNoDescriptionText);
    }
}

// An interpretation file of version 300:
//   0 version | 2 sections 1..22 (i32) | 90 pair order | 94 aspect count K
//   | 96 balances (7 i16, 7 f32, 7 f32) | 166 aspect map (26 i16)
//   | 218 K names (12) | 230 the index (from 1: 231), entries of a 32-bit text
//   position (from 1) and a 16-bit length; the introduction is category 1.
std::string InterpFile(int32_t introSection, int32_t textPosition, int16_t length,
                       const std::string& text)
{
    test::Bytes b;
    b.I16(300).I32(introSection);
    // With one aspect there is a single 12-byte name at 218, which puts the start of the index at
    // 230, counted from 0.
    b.At(94).I16(1);
    b.At(218).Text("Conjunction", 12);
    // A section number is counted from 1 and added to the index start. Section 4 puts the entry at
    // offset 234, and after its 6 bytes the text begins at offset 240, which is position 241 in
    // the file's own counting.
    b.At(230 + static_cast<size_t>(introSection)).I32(textPosition).I16(static_cast<int>(length));
    b.Raw(text);
    return b.Str();
}

TEST_F(FileManagerModel, InterpretationIntroductions)
{
    const std::string folder = Folder("interps");
    // The text is 27 bytes long with its outer blanks, and that is the length stored in the entry;
    // the blanks are trimmed from the description.
    const std::string text = " The standard natal texts. ";
    // Entry at 231 + 4 = 235 (from 1), 6 bytes; the text follows at 241.
    test::WriteFileBytes(folder + "good.int", InterpFile(4, 241, 27, text));
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "good.int"), "The standard natal texts.");
    // The file ends at byte 267, so a length of 200 from position 241 runs past the end and the
    // introduction is refused whole, not shortened.
    test::WriteFileBytes(folder + "past.int", InterpFile(4, 241, 200, text));
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "past.int"), kNoDescriptionText);
    // A section number of 0 means there is no introduction.
    test::WriteFileBytes(folder + "none.int", InterpFile(0, 0, 0, ""));
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "none.int"), kNoDescriptionText);
    // At 200 bytes the file stops before the aspect names at 218, so the index entry cannot be
    // read at all.
    test::WriteFileBytes(folder + "cut.int", InterpFile(4, 241, 27, text).substr(0, 200));
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "cut.int"), kNoDescriptionText);

    ScopedRecordingMessages messages;
    std::string newer = InterpFile(4, 241, 27, text);
    // The version is stored low byte first: 0x2D + 0x01 * 256 = 45 + 256 = 301, one above the
    // version the other files carry.
    newer[0] = '\x2D';
    newer[1] = '\x01'; // version 301
    test::WriteFileBytes(folder + "newer.int", newer);
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "newer.int"), kNoDescriptionText);
    // A version that is too new is reported to the user, besides giving the text for no
    // description.
    EXPECT_EQ(messages->shown.size(), 1u);
}

TEST_F(FileManagerModel, AsteroidSelectionsShowTheirFirstLine)
{
    const std::string folder = Folder("asteroids");
    test::WriteFileBytes(folder + "main.ast", "Main Belt Selection\r\n1 Ceres\r\n");
    EXPECT_EQ(FileDescription(fkAsteroids, folder + "main.ast"), "Main Belt Selection");
    ScopedRecordingMessages messages;
    // A missing file is handled differently by kind: asteroids give the text for no description,
    // interpretations give no value at all. Two messages have been shown after both calls.
    EXPECT_EQ(FileDescription(fkAsteroids, folder + "missing.ast"), kNoDescriptionText);
    EXPECT_EQ(FileDescription(fkInterpretations, folder + "missing.int"), std::nullopt);
    EXPECT_EQ(messages->shown.size(), 2u);
}

TEST_F(FileManagerModel, RecentFolders)
{
    std::vector<std::string> folders;
    // Eleven folders are added to a list that holds ten, so the first one has to drop out.
    for (int i = 1; i <= 11; ++i) {
        folders.push_back(Folder("f" + std::to_string(i)));
        AddRecentFolder(folders.back());
    }
    std::vector<std::string>& mru = ProgramSettings.FoldersMRU;
    ASSERT_EQ(mru.size(), 10u);
    // The newest folder stands first. With f1 gone, the last entry is f2, which is folders[1].
    EXPECT_EQ(mru.front(), folders[10]);
    EXPECT_EQ(mru.back(), folders[1]) << "the oldest dropped";

    // The upper-case spelling counts as the same folder. It replaces the old entry and moves to
    // the front, so the list keeps its ten entries and the former spelling is gone.
    std::string twin = folders[5];
    for (char& c : twin)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    AddRecentFolder(twin);
    EXPECT_EQ(mru.size(), 10u);
    EXPECT_EQ(mru.front(), twin);
    EXPECT_EQ(std::count(mru.begin(), mru.end(), folders[5]), 0);

    // Entry 3 vanishes: choosing it drops it silently.
    const std::string vanished = mru[2];
    fs::remove_all(vanished);
    ScopedRecordingMessages messages;
    EXPECT_EQ(ChooseRecentFolder(3), "");
    EXPECT_EQ(mru.size(), 9u);
    EXPECT_EQ(std::count(mru.begin(), mru.end(), vanished), 0);
    EXPECT_TRUE(messages->shown.empty());
    // Read after the removal, since the entries behind the dropped one have moved up by one. The
    // choice then moves this folder to the front.
    const std::string fourth = mru[3];
    EXPECT_EQ(ChooseRecentFolder(4), fourth);
    EXPECT_EQ(mru.front(), fourth);
}

// What Select sets in motion, recorded.
struct Recorded : FileSelectionEffects, FileManagerServices {
    // One list takes the calls of both interfaces, so a test can check their order across the two
    // and not just within one.
    std::vector<std::string> calls;
    void ReadPointFile(int which, const std::string& path) override
    {
        calls.push_back("read points " + std::to_string(which) + " " + path);
    }
    void MarkInterpretationOutOfDate() override { calls.push_back("interp"); }
    void SetAspectFile(const std::string& name, int type, bool readNow) override
    {
        calls.push_back("aspects " + name + " " + std::to_string(type) + (readNow ? " now" : ""));
    }
    void LoadColourFile(int subkind, const std::string& path) override
    {
        calls.push_back("colours " + std::to_string(subkind) + " " + path);
    }
    void ShowChartFile(const std::string& name, const std::string& extension) override
    {
        calls.push_back("chart file " + name + extension);
    }
    void LoadPlaceFile(const std::string& name) override { calls.push_back("places " + name); }
    void RecordFileSelection(const std::string& name, int16_t kind, int16_t subkind,
                             int chart) override
    {
        calls.push_back("task " + name + " " + std::to_string(kind) + " " +
                        std::to_string(subkind) + " " + std::to_string(chart));
    }
    void RecalculateUserPoints() override { calls.push_back("user points"); }
    void ClearCalendarCache() override { calls.push_back("calendar"); }
    // Left out of the record on purpose, so the expected lists need no entry for redraws.
    void MarkReportRedraw() override {}
};

TEST_F(FileManagerModel, SelectMakesTheFileCurrentByKind)
{
    // The same object is installed as the selection effects and passed as the services below,
    // which brings both kinds of call into one list.
    auto recorded = std::make_shared<Recorded>();
    InstallFileSelectionEffects(recorded);
    const std::string pc = FolderPaths[fpPointsColors];
    struct Case {
        int16_t kind, subkind;
        std::string folder, entry;
        std::vector<std::string> calls;
    };
    const std::string elsewhere = Folder("elsewhere");
    // The number after an aspect file's name is its type: subkind 0 gives type 1 and subkind 2
    // gives type 3. Just the first of these is read at once. For the points of a single chart,
    // subkind -3 becomes chart 3 in the recorded task, and no point file is read.
    const Case cases[] = {
        {0,
         0,
         pc,
         "majors.pts",
         {"read points 0 " + pc + "majors.pts", "interp", "task majors 0 0 0"}},
        {0, 1, pc, "asp.adp", {"read points 1 " + pc + "asp.adp", "task asp 0 1 0"}},
        {0, -3, pc, "mine.pts", {"task mine 0 -3 3"}},
        {1, 0, FolderPaths[fpAspects], "tight.asp", {"aspects tight 1 now", "task tight 1 0 0"}},
        {1, 2, FolderPaths[fpAspects], "loose.asp", {"aspects loose 3", "task loose 1 2 0"}},
        {15, 0, FolderPaths[fpAspects], "wide.asp", {"aspects wide 1", "task wide 15 0 0"}},
        {2, 3, pc, "mono.cas", {"colours 3 " + pc + "mono.cas", "task mono 2 3 0"}},
        {7, 0, elsewhere, "Clients.OST", {"chart file Clients.OST", "task Clients 7 0 0"}},
        {8, 0, FolderPaths[fpPlaces], "home.plc", {"places home", "task home 8 0 0"}},
        {16, 0, pc, "mine.ptu", {"user points", "calendar", "task mine 16 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Without this the calls of the earlier rows would still stand in the list.
        recorded->calls.clear();
        SelectFileOfKind(c.kind, c.subkind, ChoiceOfEntry(c.folder, c.entry), *recorded);
        EXPECT_EQ(recorded->calls, c.calls);
        EXPECT_EQ(FileManagerChoice, c.folder + c.entry);
        EXPECT_EQ(ProgramSettings.FoldersMRU.front(), c.folder);
    }
    // The later point files, asp with subkind 1 and mine with subkind -3, did not replace this
    // name, so it belongs to subkind 0.
    EXPECT_EQ(ProgramSettings.PointFileName, "majors");
    EXPECT_EQ(ProgramSettings.ColAspFileName, "mono");
    EXPECT_EQ(ProgramSettings.UDPFileName, "mine");
    // The extension keeps the letter case of the chosen entry, although the chart formats are
    // recognised in any case.
    EXPECT_EQ(ProgramSettings.ChartFileExt, ".OST");
    EXPECT_TRUE(ProgramSettings.IsOstrelFile);
    EXPECT_EQ(FolderPaths[fpCharts], elsewhere) << "the chosen folder becomes the Charts folder";
    // The effects are installed program-wide, so the recorder is taken out before the test ends.
    InstallFileSelectionEffects(nullptr);
}

TEST_F(FileManagerModel, TheEntryGivesNameAndExtension)
{
    // Trailing blanks are dropped first, and then the last dot divides the entry, so a dot inside
    // the name stays part of it.
    const FileChoice c = ChoiceOfEntry("/u/Charts/", "My.Family.ZNcht  ");
    EXPECT_EQ(c.entry, "My.Family.ZNcht");
    EXPECT_EQ(c.path, "/u/Charts/My.Family.ZNcht");
    EXPECT_EQ(c.name, "My.Family");
    EXPECT_EQ(c.extension, ".ZNcht");
}

TEST(FileManagerPreview, ADesignShowsTheChartsItsExtensionNames)
{
    struct Case {
        const char* entry;
        int charts;
    };
    // The last character of the extension is the number of charts. It is held between 1 and 5, so
    // 9 gives 5 and 0 gives 1; a letter or an empty entry gives 1.
    for (const Case c : {Case{"tri2.wh3", 3}, Case{"uni2.wh1", 1}, Case{"many.wh9", 5},
                         Case{"dial.dl0", 1}, Case{"plain.dlx", 1}, Case{"", 1}})
        EXPECT_EQ(DesignPreviewChartCount(c.entry), c.charts) << c.entry;
}

TEST(FileManagerCopy, TheEntrySelectedAfterACopyOrRename)
{
    // The second entry has other letter case and trailing blanks, and the target Beta.dat must
    // still find it.
    const std::vector<std::string> entries = {"Alpha.dat", "beta.DAT  ", "gamma.dat"};
    struct Case {
        const char* target;
        int index;
    };
    // A target in another folder, or one that is not in the list, selects the first entry.
    for (const Case c : {Case{"/f/Beta.dat", 1}, Case{"/f/gamma.dat", 2},
                         Case{"/elsewhere/beta.dat", 0}, Case{"/f/zeta.dat", 0}})
        EXPECT_EQ(EntryAfterCopy(entries, "/f/", c.target), c.index) << c.target;
    // With no entries there is nothing to select, so the answer is -1 and not 0.
    EXPECT_EQ(EntryAfterCopy({}, "/f/", "/elsewhere/beta.dat"), -1);
    // Surplus slashes at the end shrink to one, and the root keeps its single slash.
    EXPECT_EQ(ListPathText("/f//", "*.dat"), "/f/*.dat");
    EXPECT_EQ(ListPathText("/", "*.dat"), "/*.dat") << "the root";
    EXPECT_EQ(ListPathText("//", "*.dat"), "/*.dat");
}

// The drive list shows the volume that holds the folder: the longest root
// that begins it, wherever the volumes list it.
TEST(FileManagerDrives, TheDriveShownIsTheLongestRootHoldingTheFolder)
{
    struct Case {
        std::vector<std::string> roots;
        const char* folder;
        int shown;
    };
    // The answer is an index into the roots as given, so the order of the list matters for the
    // number but not for the match. When no root holds the folder, or there are no roots, the
    // answer is 0.
    const Case cases[] = {
        {{"/", "/home", "/home/u/disc"}, "/home/u/Charts/", 1},
        {{"/", "/home", "/home/u/disc"}, "/home/u/disc/Charts/", 2},
        {{"/home", "/"}, "/srv/charts/", 1},
        {{"/media/u/stick", "/"}, "/srv/charts/", 1},
        {{"/media/u/stick", "/", "/srv"}, "/srv/charts/", 2},
        {{"/media/\xc3\xa9t\xc3\xa9", "/"}, "/media/\xc3\xa9t\xc3\xa9/Charts/", 0},
        {{"/media/u/stick"}, "/srv/charts/", 0},
        {{}, "/srv/charts/", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeOfFolder(c.roots, c.folder), c.shown) << c.folder;
}

} // namespace
} // namespace zn
