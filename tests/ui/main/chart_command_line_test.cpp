// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "../database/chart_db_fixture.h"
#include "core/files/folder_paths.h"
#include "core/shell/startup_command_line.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "support/case_names.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/chart_list_windows.h"
#include "ui/main/chart_command_line.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The main chart list as the loader sees it: rows appended by the stand-in
// calculation, selections recorded.
class RecordingChartList : public ChartListWindows {
  public:
    // The count is the program's own ChartListCount, so a test fills the list just by assigning
    // that variable; this class stores no rows.
    int GetChartCount() override { return ChartListCount; }
    void ClearChartSelection() override
    {
        // Clearing leaves 0, not -1, so a test can tell a selection that was cleared from one that
        // was never touched.
        selected = 0;
        ++clears;
    }
    void AddChartRow(int, int) override {}
    void SetChartRow(int, int) override {}
    void RemoveChartRow(int) override {}
    void SelectChartRow(int position) override { selected = position; }
    int SelectedChartId(bool& found) override
    {
        // Positions start at 1, so both 0 and -1 report that nothing is selected. The position
        // itself is handed back as the id.
        found = selected > 0;
        return selected;
    }
    void OnChartClick(int) override {}
    void AddMirrorEntry(const std::string&, const std::string&) override {}
    void SetMirrorEntry(int, const std::string&, const std::string&) override {}
    void RemoveMirrorEntry(int) override {}
    void ClearChartLists() override {}
    void ProcessEvents() override {}

    int selected = -1; // -1: never touched
    int clears = 0;
};

// Runs LoadChartsFromCommandLine against a recording list and recording services. After a call the
// loader holds one name, path, comment and record number for each chart loaded, plus the pages
// shown and the database launches, while the list holds the last selection made.
class CommandLineLoading : public test::ChartDbFixture {
  protected:
    void SetUp() override
    {
        ChartDbFixture::SetUp();
        SetChartListWindows(&list);
        InstallChartCommandLineServices(loader);
        // The folder name contains a blank, so a path below it has to be quoted to stay one word.
        // The closing slash lets tests append a file name directly and compare the folder with
        // FolderPaths[fpCharts] as it stands.
        withBlanks = test::MakeTempFolder("with blanks") + "My Charts/";
        fs::create_directories(withBlanks);
    }
    void TearDown() override
    {
        // The registered pointer is the address of a member of this fixture, so it has to be
        // withdrawn before the fixture is destroyed.
        SetChartListWindows(nullptr);
        InstallChartCommandLineServices(nullptr);
        ChartDbFixture::TearDown();
    }

    // A kind-3 file of n charts "Chart 1" .. "Chart n", chart 2 with a comment.
    std::string FileOf(const std::string& path, int n)
    {
        HeldChartFile image;
        // Counting from 1 keeps the number in the name equal to the record number in the file:
        // record 3 is "Chart 3".
        for (int i = 1; i <= n; ++i)
            image.Entries.push_back(
                {Person("Chart " + std::to_string(i)), {}, i == 2 ? "Second's note" : ""});
        // The header carries a count of its own, which has to agree with the number of entries
        // pushed above.
        image.Header.Count = n;
        // EXPECT is used because an ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(WriteChartFileImage(path, ChartFileV67, image));
        return path;
    }

    RecordingChartList list;
    std::shared_ptr<RecordingChartCommandLineServices> loader =
        std::make_shared<RecordingChartCommandLineServices>();
    std::string withBlanks;
};

// Four things meet on one line here: a quoted path, a blank in its folder, a record number and /V.
// Record 3 alone is loaded, so the result is 1 although the file holds four charts.
TEST_F(CommandLineLoading, LoadQuotedPathWithBlanksOneRecordAndView)
{
    const std::string path = FileOf(withBlanks + "Family File.ZNcht", 4);
    ChartListCount = 5; // charts already in the main list
    EXPECT_EQ(LoadChartsFromCommandLine("LOAD \"" + path + "\" 3 /V"), 1);
    EXPECT_EQ(loader->names, (std::vector<std::string>{"Chart 3"}));
    EXPECT_EQ(loader->paths, (std::vector<std::string>{path}));
    EXPECT_EQ(loader->records, (std::vector<std::int32_t>{3}));
    // Five charts were in the list, so the one added stands at position 5 + 1 = 6.
    EXPECT_EQ(list.selected, 6) << "the chart loaded, alone";
    EXPECT_EQ(loader->pages, 1);
    EXPECT_TRUE(loader->launches.empty());
}

// With neither LOAD nor LIST on the line the path is loaded as if LOAD stood before it, and
// without a record number the whole file is taken.
TEST_F(CommandLineLoading, BarePathLoadsEveryChartWithItsComment)
{
    const std::string path = FileOf(charts + "three.ZNcht", 3);
    EXPECT_EQ(LoadChartsFromCommandLine("\"" + path + "\""), 3);
    EXPECT_EQ(loader->names, (std::vector<std::string>{"Chart 1", "Chart 2", "Chart 3"}));
    // The comments run parallel to the names and count from 0, so element 1 belongs to "Chart 2",
    // the one FileOf gives a note.
    EXPECT_EQ(loader->comments[1], "Second's note");
    EXPECT_EQ(list.selected, -1) << "no /V: the selection is left alone";
    EXPECT_EQ(loader->pages, 0);
}

// A file manager opens several selected chart files with one start.
TEST_F(CommandLineLoading, EveryFileGivenIsLoaded)
{
    const std::string first = FileOf(withBlanks + "First.ZNcht", 2);
    const std::string second = FileOf(withBlanks + "Second.ZNcht", 3);
    // Both paths contain a blank, so CommandLineFromArguments has to join them in a way the parser
    // can take apart again. The result adds up over the files, 2 + 3 = 5.
    EXPECT_EQ(LoadChartsFromCommandLine(CommandLineFromArguments({first, second})), 5);
    // One path is recorded per chart, not per file, in the order the files were given.
    EXPECT_EQ(loader->paths, (std::vector<std::string>{first, first, second, second, second}));
}

// The file has 130 charts and the cap is 100, so records 1 to 100 are loaded and the last 30 are
// left out. The line gives a bare file name, which is found in the charts folder.
TEST_F(CommandLineLoading, ZeroOrLessMeansAllCappedAtAHundred)
{
    const std::string path = FileOf(charts + "many.ZNcht", 130);
    for (const char* record : {"0", "-2"}) {
        // The recorder keeps adding to its lists, so they are emptied before each pass; otherwise
        // the second pass would count 200 records.
        loader->names.clear();
        loader->records.clear();
        EXPECT_EQ(LoadChartsFromCommandLine(std::string("LOAD many.ZNcht ") + record), 100)
            << record;
        ASSERT_EQ(loader->records.size(), 100u);
        EXPECT_EQ(loader->records.front(), 1);
        EXPECT_EQ(loader->records.back(), 100);
    }
}

// LIST switches the current chart file and opens the database window instead of calculating
// charts. The result counts charts loaded, so it is 0 even though the command worked.
TEST_F(CommandLineLoading, ListMakesTheFileCurrentAndOpensTheDatabase)
{
    struct {
        const char* name;
        const char* file;
        bool ostrel;
    } cases[] = {{"Ostrel", "Wheel Charts.ost", true}, {"Current", "Family.ZNcht", false}};
    for (const auto& c : cases) {
        loader->launches.clear();
        // Reset in each pass, so that the check below sees the flag raised by this pass and not by
        // the one before.
        ChartListingStale = false;
        const std::string path = withBlanks + c.file;
        test::WriteFileBytes(path, std::string(128, '\0'));
        // The pass before moved the charts folder to withBlanks. Putting it back makes the folder
        // check below prove a change in the second pass too.
        FolderPaths[fpCharts] = charts;
        EXPECT_EQ(LoadChartsFromCommandLine("list \"" + path + "\" 2"), 0) << c.name;
        EXPECT_TRUE(loader->names.empty()) << "nothing is calculated, the record is ignored";
        EXPECT_TRUE(LoadChartsListFlag);
        EXPECT_EQ(FolderPaths[fpCharts], withBlanks);
        EXPECT_EQ(ProgramSettings.ChartFileName, NameWithoutExtension(std::string(c.file)));
        EXPECT_EQ(ProgramSettings.ChartFileExt, "." + ExtensionOf(c.file));
        EXPECT_EQ(ProgramSettings.IsOstrelFile, c.ostrel) << c.name;
        EXPECT_TRUE(ChartListingStale);
        EXPECT_EQ(loader->launches, (std::vector<int>{0}));
    }
}

// Without a chart database window to open, LIST puts the file's charts into
// the chart list as LOAD does, and says so; /V then shows the first one.
TEST_F(CommandLineLoading, ListWithoutTheDatabaseWindowLoadsTheChartsAndSaysSo)
{
    // The recorder now reports that no database window opened. The attempt is still written to
    // launches, which shows that LIST tries the window before it falls back to loading.
    loader->databaseOpens = false;
    const std::string path = FileOf(withBlanks + "Listed.ZNcht", 3);
    ChartListCount = 2;
    EXPECT_EQ(LoadChartsFromCommandLine("LIST \"" + path + "\" /V"), 3);
    EXPECT_EQ(loader->launches, (std::vector<int>{0}));
    EXPECT_EQ(loader->names, (std::vector<std::string>{"Chart 1", "Chart 2", "Chart 3"}));
    EXPECT_EQ(FolderPaths[fpCharts], withBlanks);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Chart File Listed");
    EXPECT_NE(messages->Last().text.find(path), std::string::npos);
    // Two charts were there before, so the three loaded take positions 3, 4 and 5, and /V selects
    // the first of them.
    EXPECT_EQ(list.selected, 3);
    EXPECT_EQ(loader->pages, 1);
}

// Neither case loads a chart or shows a message. They differ in the selection: a file that exists
// but has no charts still lets /V act on the list.
TEST_F(CommandLineLoading, MissingFileAndEmptyFile)
{
    const std::string before = FolderPaths[fpCharts];
    EXPECT_EQ(LoadChartsFromCommandLine("LIST \"" + withBlanks + "gone.ZNcht\""), 0);
    EXPECT_EQ(FolderPaths[fpCharts], before) << "a missing file changes no folder";
    EXPECT_TRUE(loader->launches.empty());

    int status = -1;
    CreateChartFile(charts + "empty.ZNcht", ChartFileV67, "", status);
    // Starting from 4 makes the 0 expected below a visible change: the old selection is dropped
    // although no chart takes its place.
    list.selected = 4;
    EXPECT_EQ(LoadChartsFromCommandLine("LOAD empty.ZNcht /V"), 0);
    EXPECT_TRUE(loader->names.empty());
    EXPECT_EQ(list.selected, 0) << "no chart stays selected";
    EXPECT_TRUE(messages->shown.empty());
}

// One command line and the words expected from it. The name labels the case in the test's name and
// in failure output.
struct WordsCase {
    const char* name;
    const char* line;
    const char* file;
    // 0 stands for no record given, which the loader takes as every chart in the file.
    long record;
    bool list, select;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as WordsCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const WordsCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandWords, Parsed)
{
    const WordsCase& c = GetParam();
    const ChartCommandWords w = ParseChartCommandWords(c.line);
    EXPECT_EQ(w.chartFile, c.file);
    EXPECT_EQ(w.record, c.record);
    EXPECT_EQ(w.list, c.list);
    EXPECT_EQ(w.select, c.select);
}

// The first file goes to chartFile and the later ones to moreFiles in their order. The /V between
// them is taken as a switch, so it neither ends the list of files nor appears in it. This plain
// test can share the suite name because the table's runs are registered as Table/CommandWords.
TEST(CommandWords, EveryFileAFileManagerHandsOnIsKept)
{
    const ChartCommandWords w = ParseChartCommandWords("/d/a.ZNcht /d/b.ZNcht /V /d/c.cht");
    EXPECT_EQ(w.chartFile, "/d/a.ZNcht");
    EXPECT_EQ(w.record, 0);
    EXPECT_TRUE(w.select);
    EXPECT_EQ(w.moreFiles, (std::vector<std::string>{"/d/b.ZNcht", "/d/c.cht"}));
}

// Of several LOAD or LIST words the last one decides the file, but a LIST anywhere sets list:
// "LIST a.ost LOAD b.ZNcht" gives b.ZNcht with list still true. Commas part words like blanks do,
// except inside quotes. Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. /V counts
// only as a word of its own, in either letter case, so /var and Videos do not set select. The
// second of two paths is not read as a record number, which stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandWords,
    ::testing::Values(
        WordsCase{"QuotedWithBlanks", "LOAD \"/a b/c, d.ZNcht\" 3 /V", "/a b/c, d.ZNcht", 3, false,
                  true},
        WordsCase{"LetterCaseKept", "load /Home/Ann.ZNcht", "/Home/Ann.ZNcht", 0, false, false},
        WordsCase{"LastMarkerCounts", "LOAD a.ZNcht LIST b.ost 4", "b.ost", 4, true, false},
        WordsCase{"ListThenLoadStillLists", "LIST a.ost LOAD b.ZNcht", "b.ZNcht", 0, true, false},
        WordsCase{"RecordRoundedHalfToEven", "LOAD a.ZNcht 2.5", "a.ZNcht", 2, false, false},
        WordsCase{"RecordRoundedUp", "LOAD a.ZNcht 3.5", "a.ZNcht", 4, false, false},
        WordsCase{"NotANumber", "LOAD a.ZNcht /v", "a.ZNcht", 0, false, true},
        WordsCase{"NoWordAfterMarker", "LOAD", "", 0, false, false},
        WordsCase{"Load", "LOAD X.ZNCHT", "X.ZNCHT", 0, false, false},
        WordsCase{"LoadRecordCommas", "load,a.ZNcht,3", "a.ZNcht", 3, false, false},
        WordsCase{"List", "LIST b.ZNcht", "b.ZNcht", 0, true, false},
        WordsCase{"NoMarker", "c.ZNcht 2 /V", "c.ZNcht", 2, false, true},
        WordsCase{"DebugNamesNoFile", "/DEBUG", "/DEBUG", 0, false, false},
        WordsCase{"SwitchInsideAPathIsNoSwitch", "/var/charts/a.ZNcht", "/var/charts/a.ZNcht", 0,
                  false, false},
        WordsCase{"VideosFolder", "LOAD \"/home/u/Videos/a b.ZNcht\"", "/home/u/Videos/a b.ZNcht",
                  0, false, false},
        WordsCase{"SecondFileIsNoRecordNumber", "/d/a.ZNcht /d/b.ZNcht", "/d/a.ZNcht", 0, false,
                  false},
        WordsCase{"Empty", "", "", 0, false, false}),
    test::NameOfCase{});

// A name found nowhere comes back as an empty string, and the loader then returns 0.
TEST(ChartCommandLine, MissingFileLoadsNothingSilently)
{
    test::TempHome home;
    EXPECT_EQ(LoadChartsFromCommandLine("LOAD NOWHERE.ZNCHT"), 0);
    EXPECT_EQ(FindCommandLineChartFile("NOWHERE.ZNCHT"), "");
}

// The name is matched without regard to letter case, and the result has the spelling found on
// disk. That matters on file systems where FAMILY.ZNCHT and Family.ZNcht are two different names.
TEST(ChartCommandLine, UpperCasedNameFindsTheChartsFolderFile)
{
    test::TempHome home;
    // The folder has to exist before a file can be written into it.
    MakeFolderPath(FolderPaths[fpCharts]);
    test::WriteFileBytes(FolderPaths[fpCharts] + "Family.ZNcht", "x");
    EXPECT_EQ(FindCommandLineChartFile("FAMILY.ZNCHT"), FolderPaths[fpCharts] + "Family.ZNcht");
}

} // namespace
} // namespace zn
