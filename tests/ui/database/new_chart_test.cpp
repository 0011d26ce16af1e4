// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/new_chart.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/database/chart_saving.h"

namespace zn {
namespace {

// What a new chart's calculation leaves behind: a chart with an id in a list
// slot, not yet in the list. The current chart file "Mine" of the given kind
// exists and is empty.
class NewChartTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        for (int folder : {fpCharts, fpAppDataLocal, fpAppDataRoaming})
            MakeFolderPath(FolderPaths[folder]);
        ProgramSettings.ChartFileName = "Mine";
        ProgramSettings.ChartFileExt = GetParam() == ChartFileV67 ? ".ZNcht" : ".ch5";
        int status = -1;
        CreateChartFile(CurrentChartFilePath(), GetParam(), "Mine", status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }

    static int NewChart(const std::string& name, std::int16_t saved)
    {
        const int slot = TakeChartSlot();
        CalcChartSlot& s = ChartSlot(slot);
        s.Chart.ChartClass = 1;
        s.Chart.ChartType = 1;
        s.Chart.Details.Name = name;
        s.ChartId = NextChartId();
        s.Saved = saved;
        ChartSlotComment(slot) = "first line\r\nsecond line";
        EventRecord event;
        event.Text = "moved house";
        ChartSlotEvents(slot).Events = {event};
        return slot;
    }

    // The names of the charts in the current chart file, blanks trimmed.
    static std::vector<std::string> FileCharts()
    {
        std::int32_t count = 0;
        int file = OpenChartFile(CurrentChartFilePath(), count);
        const int kind = CurrentChartFileKind;
        std::vector<std::string> names;
        for (std::int32_t n = 1; n <= count; ++n) {
            ChartRecord chart;
            EXPECT_TRUE(ReadChartFileRecord(kind, file, n, chart));
            names.push_back(TrimTrailingBlanks(chart.Details.Name));
        }
        CloseChartFile(kind, file);
        return names;
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
};

std::string KindName(const ::testing::TestParamInfo<int>& info)
{
    return "Kind" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(ChartFileKinds, NewChartTest,
                         ::testing::Values(int{ChartFileV5}, int{ChartFileV67}), KindName);

// With "AutoSave" on, an unsaved new chart goes into the current chart file
// with its comment and events, is marked saved there, retained and listed;
// a chart that is saved already is not written again.
TEST_P(NewChartTest, AutoSaveWritesAnUnsavedChartToTheCurrentFile)
{
    ProgramSettings.AutoSave = true;
    const int slot = NewChart("Unsaved", 0);
    KeepNewChart(slot, 0, false);

    EXPECT_EQ(FileCharts(), std::vector<std::string>{"Unsaved"});
    const CalcChartSlot& s = ChartSlot(slot);
    EXPECT_EQ(s.Saved, -1);
    EXPECT_EQ(s.SavedFile, CurrentChartFilePath());
    EXPECT_EQ(s.RecordNumber, 1);
    const std::string commentFile =
        GetParam() == ChartFileV67 ? CurrentChartFilePath() : FolderPaths[fpCharts] + "Mine.chm";
    EXPECT_EQ(ReadChartComment(GetParam(), commentFile, s.Chart.CommentLink),
              "first line\r\nsecond line");
    EXPECT_TRUE(FileExists(RetainedChartFileName(s.ChartId, 1, false)));
    EXPECT_EQ(ChartListCount, 1);
    EXPECT_EQ(ChartListIds[1], s.ChartId);

    KeepNewChart(NewChart("Read from a file", -1), 0, false);
    EXPECT_EQ(FileCharts(), std::vector<std::string>{"Unsaved"});
    EXPECT_EQ(ChartListCount, 2);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_P(NewChartTest, WithoutAutoSaveTheChartIsListedOnly)
{
    const int slot = NewChart("Unsaved", 0);
    KeepNewChart(slot, 0, false);
    EXPECT_TRUE(FileCharts().empty());
    EXPECT_EQ(ChartSlot(slot).Saved, 0);
    EXPECT_EQ(ChartListCount, 1);
}

// "Replace Chart in File": the edited chart goes over its own record, the
// other records stay, and the chart is neither retained nor listed again.
TEST_P(NewChartTest, ReplaceWritesOverTheChartsOwnRecord)
{
    ProgramSettings.AutoSave = true;
    for (const char* name : {"First", "Second", "Third"})
        KeepNewChart(NewChart(name, 0), 0, false);
    ASSERT_EQ(FileCharts(), (std::vector<std::string>{"First", "Second", "Third"}));
    const int listed = ChartListCount;

    const int edited = NewChart("Second", 0);
    // The entry form read the stored birth data before the name was edited.
    ChartSaveState.replacedDetails = ChartSlot(edited).Chart.Details;
    ChartSlot(edited).Chart.Details.Name = "Second, edited";
    ChartSlot(edited).SavedFile = CurrentChartFilePath();
    ChartSlot(edited).RecordNumber = 2;
    // The current chart file is another one by now: the replace still goes
    // to the file the chart came from.
    ProgramSettings.ChartFileName = "Other";
    KeepNewChart(edited, 0, true);
    ProgramSettings.ChartFileName = "Mine";

    EXPECT_EQ(FileCharts(), (std::vector<std::string>{"First", "Second, edited", "Third"}));
    EXPECT_EQ(ChartSlot(edited).Saved, -1);
    EXPECT_EQ(ChartSlot(edited).RecordNumber, 2);
    EXPECT_EQ(ChartListCount, listed);
    EXPECT_TRUE(messages->shown.empty());
}

// A chart without a moment and place of its own (a composite) is refused with
// the program's message and stays unsaved.
TEST_P(NewChartTest, CompositeChartIsRefused)
{
    ProgramSettings.AutoSave = true;
    const int slot = NewChart("Composite", 0);
    ChartSlot(slot).Chart.ChartClass = 5;
    ChartSlot(slot).Chart.ChartType = 3;
    KeepNewChart(slot, 0, false);
    EXPECT_TRUE(FileCharts().empty());
    EXPECT_EQ(ChartSlot(slot).Saved, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "The selected chart is not a savable chart.");
    EXPECT_EQ(messages->Last().title, "Unsavable Chart");
    EXPECT_EQ(ChartListCount, 1);
}

// The searches of a stored derived chart go through the installed door, with
// the birth chart in a slot of its own; without one the engines calculate the
// chart as CalcSubsidiaryChart does.
struct RecordingStoredChartDoor : StoredChartDoor {
    int RunSubsidiaryChart(int baseSlot, int /*targetSlot*/, const SubsidiaryRequestRecord& request,
                           const DerivedChartSettings& /*settings*/,
                           const KeepChartCallback& /*keep*/, const ProgressCallback& /*progress*/,
                           PlaceZoneLookup* zones) override
    {
        baseName = TrimTrailingBlanks(ChartSlot(baseSlot).Chart.Details.Name);
        requestClass = request.ChartClass;
        zoneLookup = zones != nullptr;
        return 77;
    }
    std::string baseName;
    int requestClass = 0;
    bool zoneLookup = false;
};

TEST(StoredChartDoor, StoredProgressionAsksThroughTheInstalledDoor)
{
    test::ResetProgramState();
    ScopedRecordingMessages messages;
    ChartRecord natal;
    InitChartRecord(natal, CalcOptions());
    natal.Details.Name = "Ann London";
    natal.Details.DateTime.year = 1985;
    natal.Details.DateTime.month = 6;
    natal.Details.DateTime.day = 14;
    natal.Details.DateTime.hour = 9;
    natal.Details.DateTime.minute = 30;
    natal.Details.Zone = MakeZoneRecord(-1.0f, "BST");
    natal.Details.Longitude = 0.1278f;
    natal.Details.Latitude = 51.5074f;
    const int base = CalcRadixChart(natal, "", EventList{}, "", 0, 0, CalcOptions());
    ASSERT_GE(base, 1);
    SubsidiaryRequestRecord request;
    request.ChartClass = static_cast<std::uint8_t>(ChartClassSecondaryProgressed);
    request.ChartType = 1;
    request.Details = natal.Details;
    request.Details.DateTime.year = 2010;
    request.Rate = 1;
    const int made =
        CalcSubsidiaryChart(base, 0, request, DerivedChartOptions(CalcOptions()), [](int) {});
    ASSERT_GE(made, 1);
    const CalcChartSlot progressed = ChartSlot(made);

    const int again = CalcStoredChart(progressed.Chart, "", EventList{}, "", 0, 0, CalcOptions());
    ASSERT_GE(again, 1);
    EXPECT_EQ(ChartSlot(again).Chart.ChartClass, ChartClassSecondaryProgressed);
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(ChartSlot(again).Longitude[p], progressed.Longitude[p], 1e-9) << p;

    auto door = std::make_shared<RecordingStoredChartDoor>();
    InstallStoredChartDoor(door);
    EXPECT_EQ(CalcStoredChart(progressed.Chart, "", EventList{}, "", 0, 0, CalcOptions()), 77);
    EXPECT_EQ(door->baseName, "Ann London");
    EXPECT_EQ(door->requestClass, ChartClassSecondaryProgressed);
    EXPECT_TRUE(door->zoneLookup);
    test::ResetProgramState();
}

} // namespace
} // namespace zn
