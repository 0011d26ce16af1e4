// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_replay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/combined_chart.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/subsidiary_request_bytes.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/common/combined_chart_step.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/files/file_manager_model.h"
#include "ui/main/file_manager_services.h"
#include "ui/tasks/task_recording.h"

namespace zn {
namespace {

// The program as it starts, in a private home with an empty current chart
// file "Mine", the ephemeris found.
class ReplayStepTest : public ::testing::Test {
  protected:
    // Builds the state from the bottom up: program state, private home, its folders, then the
    // chart file inside them. The file's name and extension are set before its path is asked for,
    // as the path depends on them.
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        for (int folder : {fpCharts, fpAppDataLocal, fpAppDataRoaming, fpTasks})
            MakeFolderPath(FolderPaths[folder]);
        ProgramSettings.ChartFileName = "Mine";
        ProgramSettings.ChartFileExt = ".ZNcht";
        // Starts at a value that is not success, so a 0 afterwards was really reported by the
        // call.
        int status = -1;
        CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Mine", status);
        ASSERT_EQ(status, 0);
        SetSwissEphPath(test::EphemerisFolder(), CalcOptions());
        messages->Clear();
    }
    // Hooks set by a test are dropped first; the home goes last, after the program state has let
    // go of it.
    void TearDown() override
    {
        SetTaskReplayHooks({});
        test::ResetProgramState();
        home.reset();
    }

    // A natal chart cast, kept and listed as the chart entry does; its id.
    static std::int16_t Natal(const ChartDetails& details)
    {
        ChartRecord record;
        InitChartRecord(record, CalcOptions());
        record.Details = details;
        const int slot = CalcRadixChart(record, "", {}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        ChartSlot(slot).Saved = 0; // typed in: not in a chart file yet
        const std::int16_t id = ChartSlot(slot).ChartId;
        // With AutoSave on, this is also where the chart is written into the current chart file;
        // two tests below rely on it for their record numbers.
        KeepNewChart(slot, 0, false);
        return id;
    }
    static const CalcChartSlot& Chart(int id) { return ChartSlot(ChartSlotOfId(id)); }
    // Compares for exact equality and without a tolerance: a replay has to arrive at the same
    // numbers as the direct calculation. Points and cusps count from 1.
    static void ExpectSamePositions(const CalcChartSlot& a, const CalcChartSlot& b)
    {
        for (int p = 1; p <= kFixedPoints; ++p)
            EXPECT_EQ(a.Longitude[p], b.Longitude[p]) << "point " << p;
        for (int h = 1; h <= 12; ++h)
            EXPECT_EQ(a.Cusps[h], b.Cusps[h]) << "cusp " << h;
    }
    // Makes a step by recording it into a list of its own, so it carries what recording fills in,
    // and the tests set only the fields they are about. The caller gets a copy, since the list
    // ends here.
    static TaskStep Step(int kind)
    {
        TaskList list;
        RecordTaskStep(list, kind, DateTimeAt(2024, 1, 1));
        return list.Step(1);
    }
    static DateTimeRecord DateTimeAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return test::DateTimeAt(y, mo, d, h, mi, s);
    }
    // Runs one step through the program's real services without a pass around it. The error text
    // can then be read directly, and a chart made by the step appears in the caller's table.
    bool Perform(TaskStep step, TaskChartTable& charts)
    {
        error.clear();
        return ProgramTaskServices().PerformStep(step, charts, error);
    }

    std::optional<test::TempHome> home;
    // Catches the program's messages so that tests can count and read them.
    ScopedRecordingMessages messages;
    std::string error;
};

TEST_F(ReplayStepTest, CastChartOnAFixedDateIsTheDirectChartOfThatMoment)
{
    ChartRecord recorded;
    InitChartRecord(recorded, CalcOptions());
    recorded.Details = test::LondonBirth();
    recorded.HouseSystem = 7; // a house system other than the default
    TaskStep cast = Step(TaskCastChart);
    // The recorded moment is the birth in London; the rule's fixed date below has to replace it
    // when the chart is cast.
    cast.ChartRec = EncodeTaskChartRecord(recorded);
    cast.Rule.dateTime = DateTimeAt(2001, 2, 3, 4, 5, 6);
    // Says where the result goes: the id of the new chart is stored in place 1 of the table.
    cast.NewChart = 1;

    TaskChartTable charts{};
    ASSERT_TRUE(Perform(cast, charts)) << error;
    ASSERT_GT(charts[1], 0);
    const CalcChartSlot& made = Chart(charts[1]);
    EXPECT_EQ(made.Chart.Details.DateTime, DateTimeAt(2001, 2, 3, 4, 5, 6));
    EXPECT_EQ(made.Chart.Details.Name, "Ann London");
    // The recorded house system 7 is not carried over; the chart gets the default one that belongs
    // to the current ayanamsa.
    EXPECT_EQ(made.Chart.HouseSystem, DefaultHouseSystemFor(CalcOptions().ayanamsa, CalcOptions()));
    // The new chart is the last in the list, so the step keeps it as a chart entry would.
    EXPECT_EQ(ChartListIds[static_cast<std::size_t>(ChartListCount)], charts[1]);

    // Makes by hand the two replacements checked above, the date and the house system, so that the
    // positions can be compared point by point.
    ChartRecord direct = recorded;
    direct.Details.DateTime = DateTimeAt(2001, 2, 3, 4, 5, 6);
    direct.HouseSystem = made.Chart.HouseSystem;
    const int slot = CalcRadixChart(direct, "", {}, "", 0, 0, CalcOptions());
    ExpectSamePositions(made, ChartSlot(slot));
}

// A transits chart cast "now" is renamed after its new date and cast at the
// default place; the step itself keeps what was recorded.
TEST_F(ReplayStepTest, TransitsCastNowIsRenamedAtTheDefaultPlaceAndTheStepKept)
{
    ProgramSettings.Place = "Oslo";
    ProgramSettings.Country = "Norway";
    // Eastern longitudes are negative, so this is 10.75 degrees east. The place differs from the
    // recorded New York one in each value checked below.
    ProgramSettings.DefaultLongitude = -10.75f;
    ProgramSettings.DefaultLatitude = 59.91f;
    ProgramSettings.DefaultZoneHours = LocalZoneHours(); // no shift here
    ChartRecord recorded;
    InitChartRecord(recorded, CalcOptions());
    recorded.Details = test::NewYorkBirth();
    // The old date in the name must not survive, as the chart gets today's date.
    recorded.Details.Name = "Transits 3 Nov 1982";
    TaskList list;
    ClearTaskList(list, {});
    RecordTaskStep(list, TaskCastChart, DateTimeAt(2024, 1, 1));
    list.Step(1).ChartRec = EncodeTaskChartRecord(recorded);
    list.Step(1).Rule.base = kDateRuleFromNow;
    list.Step(1).NewChart = 1;
    // A copy taken before the pass, to show afterwards that neither the new name nor the place was
    // written back into the step.
    const TaskStep before = list.Step(1);

    ASSERT_TRUE(PerformTaskPass(list, {}, ProgramTaskServices()));
    // The counter holds the id given out last, which is that of the chart this one-step pass has
    // made.
    const CalcChartSlot& made = ChartSlot(ChartSlotOfId(ChartIdCounter));
    EXPECT_EQ(made.Chart.Details.Name, "Transits " + DateRecordText(made.Chart.Details.DateTime));
    EXPECT_EQ(made.Chart.Details.Place, "Oslo");
    EXPECT_FLOAT_EQ(made.Chart.Details.Latitude, 59.91f);
    const DateTimeRecord now = CurrentDateTimeRecord();
    // Only the dates are compared, because the clock has moved on since the chart was cast.
    EXPECT_EQ(static_cast<DateRecord>(made.Chart.Details.DateTime), static_cast<DateRecord>(now));
    EXPECT_EQ(list.Step(1), before);
}

// One rule with its two zones and the moment expected. The base is 1 for the fixed date, 2 for the
// present and 3 for the radix; period and amount adjust the result.
struct CastMomentCase {
    const char* name;
    std::uint8_t base, period;
    std::int16_t amount;
    float computerZone, defaultZone;
    DateTimeRecord expected;
};

class ReplayCastMoments : public ::testing::TestWithParam<CastMomentCase> {};

// Present 2024-03-10 12:00:00 on the computer's clock; radix 1980-05-17
// 06:45:10; rule date 2001-02-03 04:05:06. Zones in hours west.
TEST_P(ReplayCastMoments, RuleResultMovedIntoTheDefaultZoneOnlyForNow)
{
    const CastMomentCase& c = GetParam();
    DateRule rule;
    rule.base = c.base;
    rule.dateTime = test::DateTimeAt(2001, 2, 3, 4, 5, 6);
    rule.period = c.period;
    // The moments passed next are the radix and then the present, followed by the computer's zone
    // and the default zone.
    rule.amount = c.amount;
    EXPECT_EQ(ReplayCastMoment(rule, test::DateTimeAt(1980, 5, 17, 6, 45, 10),
                               test::DateTimeAt(2024, 3, 10, 12, 0, 0), c.computerZone,
                               c.defaultZone),
              c.expected);
}

// Zone 5 is five hours west of zone 0, so noon becomes 07:00. In the tomorrow case the rule first
// goes from 10 March 12:00 to 11 March 00:00, and the shift then gives 10 March 19:00. Shifting
// first and adjusting afterwards would lose the hour. Fixed and radix dates keep their time though
// the zones differ.
INSTANTIATE_TEST_SUITE_P(
    Tasks, ReplayCastMoments,
    ::testing::Values(
        CastMomentCase{"FixedNeverShifts", 1, 0, 0, 0, 5, test::DateTimeAt(2001, 2, 3, 4, 5, 6)},
        CastMomentCase{"NowSameZone", 2, 0, 0, -1, -1, test::DateTimeAt(2024, 3, 10, 12, 0, 0)},
        CastMomentCase{"NowToNewYork", 2, 0, 0, 0, 5, test::DateTimeAt(2024, 3, 10, 7, 0, 0)},
        // The start of tomorrow on the computer, as the clock in New York
        // reads it then: period and adjustment survive the shift.
        CastMomentCase{"StartOfTomorrowToNewYork", 2, 1, 1, 0, 5,
                       test::DateTimeAt(2024, 3, 10, 19, 0, 0)},
        CastMomentCase{"RadixNeverShifts", 3, 0, 0, 0, 5,
                       test::DateTimeAt(1980, 5, 17, 6, 45, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayStepTest, CalculateTransitsFromTheBaseChartAtTheRuleDate)
{
    const std::int16_t base = Natal(test::LondonBirth());
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassTransits;
    request.Details = test::NewYorkBirth(); // the base chart's place replaces it
    TaskStep calc = Step(TaskCalculate);
    calc.SubsidRequest = EncodeTaskSubsidiaryRequest(request);
    // The transits are calculated for this moment, not for the one in the request's details.
    calc.Rule.dateTime = DateTimeAt(2024, 3, 1, 8, 15, 30);
    calc.ChartCount = 1;
    // The source is the task's chart 1, placed in the table below, and the result becomes chart 2.
    calc.Charts[0] = 1;
    calc.NewChart = 2;

    TaskChartTable charts{};
    charts[1] = base;
    ASSERT_TRUE(Perform(calc, charts)) << error;
    ASSERT_EQ(charts[2], ChartIdCounter);
    const CalcChartSlot& made = Chart(charts[2]);
    EXPECT_EQ(made.Chart.ChartClass, ChartClassTransits);
    // London and not New York: the place comes from the base chart.
    EXPECT_EQ(made.Chart.Details.Place, test::LondonBirth().Place);

    // Repeats by hand what the step has to do, taking the base chart's details and changing only
    // their date, so both charts start from the same request.
    request.Details = Chart(base).Chart.Details;
    request.Details.DateTime = DateTimeAt(2024, 3, 1, 8, 15, 30);
    const int direct = CalcSubsidiaryChart(ChartSlotOfId(base), 0, request,
                                           DerivedChartOptions(CalcOptions()), [](int) {});
    ASSERT_GE(direct, 1);
    ExpectSamePositions(made, ChartSlot(direct));
}

TEST_F(ReplayStepTest, CalculateCombinesTheTaskChartsAsTheDirectComposite)
{
    const std::int16_t ann = Natal(test::LondonBirth());
    const std::int16_t ben = Natal(test::NewYorkBirth());
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassCombined;
    request.ChartType = kCombinedMidpoints;
    TaskStep calc = Step(TaskCalculate);
    calc.SubsidRequest = EncodeTaskSubsidiaryRequest(request);
    calc.ChartCount = 2;
    calc.Charts[0] = 2; // the task's second chart first
    calc.Charts[1] = 1;
    calc.NewChart = 3;

    TaskChartTable charts{};
    charts[1] = ann;
    charts[2] = ben;
    ASSERT_TRUE(Perform(calc, charts)) << error;
    const CalcChartSlot& made = Chart(charts[3]);

    // The step's order {2, 1} read through the table gives ben, then ann, behind the unused place
    // 0.
    const std::vector<std::int16_t> ids{0, ben, ann};
    std::string title1, title2;
    // The title follows the order of the ids, so comparing names also shows that the charts were
    // not swapped.
    SubsidiaryChartTitle(ids, 2, title1, title2);
    EXPECT_EQ(made.Chart.Details.Name, title1);
    const DerivedChartSettings settings = DerivedChartOptions(CalcOptions());
    const int direct =
        CalcCombinedChart(ids, 2, title1, title2, 0, request, settings.combined, settings.calc);
    ASSERT_GE(direct, 1);
    ExpectSamePositions(made, ChartSlot(direct));
}

// A progressed chart of a composite is refused with the program's own text,
// and the refusal ends the pass: the cast after it does not run.
TEST_F(ReplayStepTest, UnsuitableBaseChartIsRefusedAndEndsThePass)
{
    const std::int16_t ann = Natal(test::LondonBirth());
    const std::int16_t ben = Natal(test::NewYorkBirth());
    SubsidiaryRequestRecord combined;
    combined.ChartClass = ChartClassCombined;
    combined.ChartType = kCombinedMidpoints;
    SubsidiaryRequestRecord progressed;
    progressed.ChartClass = ChartClassSecondaryProgressed;
    progressed.ChartType = 1;

    TaskList list;
    ClearTaskList(list, {});
    // Adds a step and returns a reference into the list. Each step is filled in completely before
    // the next one is added, so no reference is used after the list has grown.
    auto add = [&](int kind) -> TaskStep& {
        return list.Step(RecordTaskStep(list, kind, DateTimeAt(2024, 1, 1)));
    };
    TaskStep& first = add(TaskCalculate);
    first.SubsidRequest = EncodeTaskSubsidiaryRequest(combined);
    first.ChartCount = 2;
    first.Charts[0] = 1;
    first.Charts[1] = 2;
    first.NewChart = 3;
    TaskStep& second = add(TaskCalculate);
    second.SubsidRequest = EncodeTaskSubsidiaryRequest(progressed);
    second.ChartCount = 1;
    // Chart 3 is the result of the step before, so whether it suits as a base is only known while
    // the pass runs.
    second.Charts[0] = 3;
    second.NewChart = 4;
    TaskStep& third = add(TaskCastChart);
    ChartRecord chart;
    InitChartRecord(chart, CalcOptions());
    chart.Details = test::LondonBirth();
    third.ChartRec = EncodeTaskChartRecord(chart);
    third.NewChart = 5;

    // The two ids become the task's charts 1 and 2, the sources of the composite.
    EXPECT_FALSE(PerformTaskPass(list, {ann, ben}, ProgramTaskServices()));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "The subsidiary chart cannot be calculated because the base chart is not of a "
              "natal type.");
    EXPECT_EQ(messages->shown[0].title, "Zenthra");
    // Had the third step run, its cast chart would be a fourth entry.
    EXPECT_EQ(ChartListCount, 3); // the two natal charts and the composite
}

TEST_F(ReplayStepTest, OpenChartReadsItsRecordAndAMissingOneIsNamed)
{
    // Switched on only while the chart is made, so that it is written to the file.
    ProgramSettings.AutoSave = true;
    Natal(test::NewYorkBirth()); // record 1 of the current chart file
    ProgramSettings.AutoSave = false;
    const std::string path = CurrentChartFilePath();
    TaskStep open = Step(TaskOpenChart);
    SetTaskText(open.FilePath, path);
    // ParamB holds the record number, and NewChart below the place in the table for the chart that
    // is read.
    open.ParamB = 1;
    open.NewChart = 1;

    TaskChartTable charts{};
    ASSERT_TRUE(Perform(open, charts)) << error;
    const CalcChartSlot& made = Chart(charts[1]);
    // A name read back from a file can end in blanks, so they are trimmed before comparing.
    EXPECT_EQ(TrimTrailingBlanks(made.Chart.Details.Name), "Ben York");
    EXPECT_EQ(made.RecordNumber, 1);
    // The ids start afresh for each test, so id 1 is the chart made at the top.
    ExpectSamePositions(made, Chart(1));

    // The file has a single record. The error must name both the record and the file.
    open.ParamB = 5;
    EXPECT_FALSE(Perform(open, charts));
    EXPECT_EQ(error, "record 5 of " + path + " could not be read");
}

TEST_F(ReplayStepTest, SelectFileMakesTheNamedFileCurrent)
{
    TaskStep select = Step(TaskSelectFile);
    SetTaskText(select.ItemName, "Inner");
    // ParamA is the kind of file and ParamB says whose it is: 0 for the general file, a negative
    // chart id for a chart's own.
    select.ParamA = fkPoints;
    select.ParamB = 0;
    TaskChartTable charts{};
    ASSERT_TRUE(Perform(select, charts)) << error;
    EXPECT_EQ(ProgramSettings.PointFileName, "Inner");

    // A chart's own point file without its chart is refused, never applied
    // to the general point file.
    select.ParamB = -4;
    SetTaskText(select.ItemName, "Other");
    EXPECT_FALSE(Perform(select, charts));
    EXPECT_EQ(ProgramSettings.PointFileName, "Inner");
}

// The step keeps the bare name of a chart file: the replay finds the file of
// that name whatever its chart kind, and a save that cannot happen ends the
// pass instead of passing for done.
TEST_F(ReplayStepTest, SelectedChartFileIsFoundByItsNameAndASaveThatFailsIsNamed)
{
    int status = -1;
    // A second, empty chart file beside the current one, so that the selection has something to
    // change.
    CreateChartFile(FolderPaths[fpCharts] + "My Family.ZNcht", ChartFileV67, "My Family", status);
    ASSERT_EQ(status, 0);
    const std::int16_t ann = Natal(test::LondonBirth());
    TaskStep select = Step(TaskSelectFile);
    SetTaskText(select.ItemName, "My Family");
    select.ParamA = fkCharts;
    // The save step names no file: the chart goes to whichever file is current, and so tests the
    // selection before it.
    TaskStep save = Step(TaskSaveChart);
    save.ChartCount = 1;
    save.Charts[0] = 1;
    TaskChartTable charts{};
    charts[1] = ann;

    ASSERT_TRUE(Perform(select, charts)) << error;
    EXPECT_EQ(ProgramSettings.ChartFileExt, ".ZNcht");
    ASSERT_TRUE(Perform(save, charts)) << error;
    std::int32_t count = 0;
    // Opening the file gives the number of its records, which shows where the chart went.
    int file = OpenChartFile(FolderPaths[fpCharts] + "My Family.ZNcht", count);
    ASSERT_GE(file, 1);
    CloseChartFile(CurrentChartFileKind, file);
    EXPECT_EQ(count, 1) << "the chart went into the selected file";

    // Selecting a name that has no file still succeeds; the trouble only shows in the save that
    // follows, which must then fail.
    SetTaskText(select.ItemName, "Gone");
    ASSERT_TRUE(Perform(select, charts)) << error;
    EXPECT_FALSE(Perform(save, charts));
    EXPECT_EQ(error, "the chart was not saved");
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Save Error");
}

TEST_F(ReplayStepTest, DescriptionsOfTheChartSteps)
{
    InitBuiltinTables(); // as at start-up: the chart type names
    TaskStep calc = Step(TaskCalculate);
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassTransits;
    calc.SubsidRequest = EncodeTaskSubsidiaryRequest(request);
    calc.ChartCount = 1;
    calc.Charts[0] = 1;
    calc.NewChart = 2;
    // The chart type's name comes from the built-in tables. The two blanks before the source
    // number are part of the text.
    EXPECT_EQ(TaskStepDescription(calc), "CALCULATE; Transits Chart; Source:  1; Result: 2");

    TaskStep cast = Step(TaskCastChart);
    ChartRecord chart;
    chart.Details.Name = "Transits 1 Jan 2024";
    cast.ChartRec = EncodeTaskChartRecord(chart);
    cast.Rule.dateTime = DateTimeAt(2001, 2, 3, 4, 5, 6);
    cast.NewChart = 1;
    // The date shown is that of the rule, 3 February 2001, and not the one in the recorded name.
    EXPECT_EQ(TaskStepDescription(cast), "CAST CHART; Transits 1 Jan 2024; Feb 3 2001; Result: 1");

    TaskStep select = Step(TaskSelectFile);
    SetTaskText(select.ItemName, "Inner");
    select.ParamA = fkPoints;
    // The step holds only the bare name; the kind of file supplies both the label and the
    // extension.
    EXPECT_EQ(TaskStepDescription(select), "SELECT FILE; Displayed Points: Inner.pts");
}

// A composite made while recording is a Calculate step on the charts
// combined, in order; the same chart calculated again into its slot is no
// new action. Stopping makes the task's charts 1, 2 and 3.
TEST_F(ReplayStepTest, CombinedChartIsRecordedAsACalculateStep)
{
    const std::int16_t ann = Natal(test::LondonBirth());
    const std::int16_t ben = Natal(test::NewYorkBirth());
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassCombined;
    request.ChartType = kCombinedMidpoints;
    const DerivedChartSettings settings = DerivedChartOptions(CalcOptions());
    StartRecording();
    // As the subsidiary chart entry makes it.
    const int made = CalcCombinedChart({0, ben, ann}, 2, "Ben", "Ann", 0, request,
                                       settings.combined, settings.calc, RecordCombinedChartStep);
    ASSERT_GE(made, 1);
    // This time the slot already made is passed instead of 0, so the chart is calculated again in
    // place and must add no second step.
    CalcCombinedChart({0, ben, ann}, 2, "Ben", "Ann", made, request, settings.combined,
                      settings.calc, RecordCombinedChartStep);
    StopRecording();

    const TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 1);
    const TaskStep& step = list.Step(1);
    EXPECT_EQ(step.Kind, TaskCalculate);
    // The request is kept in the step in encoded form, so it is decoded before its type is
    // compared.
    EXPECT_EQ(DecodeTaskSubsidiaryRequest(step.SubsidRequest).ChartType, kCombinedMidpoints);
    ASSERT_EQ(step.ChartCount, 2);
    // Ben's id is above Ann's: renumbered in ascending order, Ben is 2.
    EXPECT_EQ(step.Charts[0], 2);
    EXPECT_EQ(step.Charts[1], 1);
    EXPECT_EQ(step.NewChart, 3);
    // Two charts existed before the recording, so a replay has to be given two.
    EXPECT_EQ(list.header.BaseChartCount, 2);
}

// A stored composite opened while recording is the chart database's Open
// chart step alone: the two charts it is rebuilt from are made on the way,
// and a Calculate step on them could never be replayed, since no step makes
// them.
TEST_F(ReplayStepTest, OpeningAStoredCompositeRecordsNoCalculateStep)
{
    const std::int16_t ann = Natal(test::LondonBirth());
    const std::int16_t ben = Natal(test::NewYorkBirth());
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassCombined;
    request.ChartType = kCombinedMidpoints;
    const DerivedChartSettings settings = DerivedChartOptions(CalcOptions());
    // Made before recording starts and without the recording callback, so it leaves no step
    // behind.
    const int made = CalcCombinedChart({0, ben, ann}, 2, "Ben", "Ann", 0, request,
                                       settings.combined, settings.calc);
    ASSERT_GE(made, 1);
    // A copy of the record, as a chart file would hold it; the calculation below works from this
    // alone.
    const ChartRecord stored = ChartSlot(made).Chart;
    StartRecording();
    const int opened = CalcChartRecord(stored, "", EventList{}, "", 0, 0, CalcOptions());
    StopRecording();
    ASSERT_GE(opened, 1);
    EXPECT_EQ(ChartSlot(opened).Chart.ChartClass, ChartClassCombined);
    // The Open chart step comes from RecordOpenChartStep, which is not called here, so the right
    // count is 0 and not 1.
    EXPECT_EQ(CurrentTaskList().StepCount(), 0);
}

// The file manager's choice of a chart's own point file names the chart.
TEST_F(ReplayStepTest, FileChoiceIsRecordedAsASelectFileStep)
{
    const std::int16_t ann = Natal(test::LondonBirth());
    ProgramFileManagerServices services;
    StartRecording();
    // The negative id asks for the point file of this one chart instead of the general one.
    SelectFileOfKind(fkPoints, static_cast<std::int16_t>(-ann),
                     ChoiceOfEntry(FolderPaths[fpPointsColors], "Inner.pts"), services);
    // Clearing the flag directly leaves out the renumbering done by StopRecording, so the checks
    // below expect the chart's real id and not task number 1.
    TaskRecording = false;

    const TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 1);
    const TaskStep& step = list.Step(1);
    EXPECT_EQ(step.Kind, TaskSelectFile);
    EXPECT_EQ(TaskText(step.ItemName), "Inner");
    EXPECT_EQ(step.ParamA, fkPoints);
    EXPECT_EQ(step.ParamB, -ann);
    ASSERT_EQ(step.ChartCount, 1);
    EXPECT_EQ(step.Charts[0], ann);
}

// The chart database's opening recorded, then replayed: the same record is
// read again. A record number the step cannot hold is refused.
TEST_F(ReplayStepTest, OpenedChartIsRecordedAndOpensTheSameRecordAgain)
{
    // While this is on, each new chart is written to the current file, which gives the records 1
    // and 2.
    ProgramSettings.AutoSave = true;
    Natal(test::LondonBirth());
    Natal(test::NewYorkBirth()); // record 2
    ProgramSettings.AutoSave = false;
    OpenedChartStep opened;
    // Describes the second chart as the chart database does when it opens one: the chart, its id,
    // the record and the file.
    opened.Chart = Chart(2).Chart;
    opened.ChartId = 2;
    opened.Record = 2;
    opened.Path = CurrentChartFilePath();
    StartRecording();
    RecordOpenChartStep(opened);
    // 40000 is above 32767, the largest signed 16-bit number. The second recording must add no
    // step and give one message instead.
    opened.Record = 40000;
    RecordOpenChartStep(opened);
    StopRecording();
    ASSERT_EQ(CurrentTaskList().StepCount(), 1);
    ASSERT_EQ(messages->shown.size(), 1u);

    TaskChartTable charts{};
    ASSERT_TRUE(Perform(CurrentTaskList().Step(1), charts)) << error;
    // The replay has read the record into a new chart, whose positions must equal those of the
    // chart that was saved.
    ExpectSamePositions(Chart(charts[1]), Chart(2));
    EXPECT_EQ(Chart(charts[1]).RecordNumber, 2);
}

} // namespace
} // namespace zn
