// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/combined_chart.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/derived_test_env.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/tasks/task_list.h"
#include "ui/common/combined_chart_step.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_entry_model.h"
#include "ui/entry/entry_test_env.h"
#include "ui/main/main_window_model.h"
#include "ui/tasks/task_recording.h"
#include "ui/tasks/task_replay.h"

namespace zn {
namespace {

using EntryField = ChartEntryField;

// The program as the entry window's tests start it (the clock at
// 2024-05-01 12:00), with an empty current chart file "Mine" and the task
// recorders installed as at start-up.
class TaskSessionTest : public test::EntryTest {
  protected:
    // The base fixture goes first, and the steps here build on the state it leaves. The chart file
    // must exist before a test runs, because saving a chart and FileCharts() both work on the
    // current chart file.
    void SetUp() override
    {
        test::EntryTest::SetUp();
        MakeFolderPath(FolderPaths[fpTasks]);
        ProgramSettings.ChartFileName = "Mine";
        ProgramSettings.ChartFileExt = ".ZNcht";
        // Starts at -1, so a create call that never touches the status fails the assertion below;
        // 0 is the only value accepted.
        int status = -1;
        CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Mine", status);
        ASSERT_EQ(status, 0);
        entry.Form_Load();
        // Drops whatever was shown during set-up, so that the check for no messages at the end of
        // the test speaks of the session alone.
        messages->Clear();
    }
    void TearDown() override
    {
        // An empty set of hooks goes in before the base fixture tears down, so hooks set for one
        // test do not reach the next.
        SetTaskReplayHooks({});
        test::EntryTest::TearDown();
    }

    // The user typing a chart into the entry window, box by box.
    void EnterParisBirth()
    {
        // Plays one box as the window sees it: focus gained where a handler is called for it, the
        // text, then focus lost with the name of the box that gets the focus next. The default
        // case serves Country, the one remaining field typed below.
        auto type = [this](EntryField field, const std::string& text, const std::string& to) {
            if (field == EntryField::ChartName)
                entry.ChartName_GotFocus();
            if (field == EntryField::ChartDate)
                entry.ChartDate_GotFocus();
            if (field == EntryField::Placename)
                entry.Placename_GotFocus();
            entry.TypeText(field, text);
            switch (field) {
            case EntryField::ChartName:
                entry.ChartName_LostFocus(to);
                break;
            case EntryField::ChartDate:
                entry.ChartDate_LostFocus(to);
                break;
            case EntryField::ChartTime:
                entry.ChartTime_LostFocus(to);
                break;
            case EntryField::Placename:
                entry.Placename_LostFocus(to);
                break;
            default:
                entry.Country_LostFocus(to);
                break;
            }
        };
        // Each call names the box of the next call as its target, so the focus moves in one
        // unbroken chain; the last target, TimezoneEntry, gets no text.
        type(EntryField::ChartName, "Jeanne Martin", "ChartDate");
        type(EntryField::ChartDate, "12 Mar 1961", "ChartTime");
        type(EntryField::ChartTime, "8:30 pm", "Placename");
        type(EntryField::Placename, "Paris", "Country");
        type(EntryField::Country, "France", "TimezoneEntry");
        entry.OK_Command_Click();
    }
    // Calculates a natal chart directly, without the entry window, and returns its id rather than
    // its slot, because Chart() and the task selection work with ids.
    static std::int16_t Natal(const ChartDetails& details)
    {
        ChartRecord record;
        InitChartRecord(record, CalcOptions());
        record.Details = details;
        const int slot = CalcRadixChart(record, "", {}, "", 0, 0, CalcOptions());
        // Read before KeepNewChart, so nothing here depends on what the slot holds after that
        // call.
        const std::int16_t id = ChartSlot(slot).ChartId;
        KeepNewChart(slot, 0, false);
        return id;
    }
    // Returns the slot, not the id as Natal does, and leaves the chart unkept: a caller that wants
    // to keep it must call KeepNewChart itself. Callers take a result below 1 as failure.
    static int Composite(std::int16_t first, std::int16_t second)
    {
        SubsidiaryRequestRecord request;
        request.ChartClass = ChartClassCombined;
        request.ChartType = kCombinedMidpoints;
        // The charts are counted from 1, so element 0 is a filler and the count passed on is 2,
        // not the vector's size of 3.
        const std::vector<std::int16_t> ids{0, first, second};
        std::string title1, title2;
        SubsidiaryChartTitle(ids, 2, title1, title2);
        const DerivedChartSettings settings = DerivedChartOptions(CalcOptions());
        // As the subsidiary chart entry makes it.
        return CalcCombinedChart(ids, 2, title1, title2, 0, request, settings.combined,
                                 settings.calc, RecordCombinedChartStep);
    }
    static const CalcChartSlot& Chart(int id) { return ChartSlot(ChartSlotOfId(id)); }
    // Compares without any tolerance. Both arrays are read from 1, so element 0 is left out, and
    // names or other details may differ.
    static void ExpectSamePositions(const CalcChartSlot& a, const CalcChartSlot& b)
    {
        for (int p = 1; p <= kFixedPoints; ++p)
            EXPECT_EQ(a.Longitude[p], b.Longitude[p]) << "point " << p;
        for (int h = 1; h <= 12; ++h)
            EXPECT_EQ(a.Cusps[h], b.Cusps[h]) << "cusp " << h;
    }
    // The names of the charts of the current chart file, blanks trimmed.
    static std::vector<std::string> FileCharts()
    {
        std::int32_t count = 0;
        int file = OpenChartFile(CurrentChartFilePath(), count);
        std::vector<std::string> names;
        // Records are numbered from 1. A failed read is reported but does not stop the loop, so
        // the result has as many names as the file has records.
        for (std::int32_t n = 1; n <= count; ++n) {
            ChartRecord chart;
            EXPECT_TRUE(ReadChartFileRecord(CurrentChartFileKind, file, n, chart));
            names.push_back(TrimTrailingBlanks(chart.Details.Name));
        }
        CloseChartFile(CurrentChartFileKind, file);
        return names;
    }
    // The ids made since `before`, in order.
    static std::vector<std::int16_t> MadeSince(std::int16_t before)
    {
        // With before at 4 and the counter at 6 this gives 5 and 6; with no new chart it gives an
        // empty list. Counting in int lets the loop end even at the 16-bit maximum.
        std::vector<std::int16_t> ids;
        for (int id = before + 1; id <= ChartIdCounter; ++id)
            ids.push_back(static_cast<std::int16_t>(id));
        return ids;
    }

    // Declared ahead of host, so it is constructed first and destroyed last: its constructor and
    // destructor may hold the pointer but must not call through it.
    ChartEntryModel entry{&host};
    test::RecordingEntryHost host;
};

// A session recorded through the program's own commands, saved, loaded and
// run again: on its own charts it gives the recorded charts bit for bit, on
// two other charts what the direct commands give for them.
TEST_F(TaskSessionTest, RecordedSessionReplaysOnOtherCharts)
{
    // Both charts are made before recording starts, so they are base charts of the session and not
    // steps in it.
    const std::int16_t ann = Natal(test::LondonBirth());
    const std::int16_t ben = Natal(test::NewYorkBirth());

    StartRecording();
    EnterParisBirth();
    // Two natal charts and the typed one. The list counts from 1, so the newest stands at 3, and
    // the assertion guards that index.
    ASSERT_EQ(ChartListCount, 3);
    const std::int16_t jeanne = ChartListIds[3];
    const int composite = Composite(ann, ben);
    ASSERT_GE(composite, 1);
    // The id is kept because the save below looks the slot up again after KeepNewChart.
    const std::int16_t session = ChartSlot(composite).ChartId;
    KeepNewChart(composite, 0, false);
    // Goes through the command services so that the save is recorded too; with the typed chart and
    // the composite that makes three steps.
    DefaultChartCommandServices().saveChart(ChartSlotOfId(session), false);
    StopRecording();
    ASSERT_EQ(CurrentTaskList().StepCount(), 3);
    EXPECT_EQ(CurrentTaskList().header.BaseChartCount, 2);
    const std::string saved = TrimTrailingBlanks(ChartSlot(composite).Chart.Details.Name);
    // The file began empty, so a single name also proves that the typed chart was not written to
    // it.
    EXPECT_EQ(FileCharts(), std::vector<std::string>{saved});

    const std::string path = FolderPaths[fpTasks] + "Session.tsk";
    std::string error;
    ASSERT_TRUE(SaveTaskFile(path, CurrentTaskList(), error)) << error;
    // A copy, taken before the current list is cleared, so the loaded steps are compared with what
    // was in memory.
    const TaskList recorded = CurrentTaskList();
    ClearTaskList();
    ASSERT_TRUE(LoadTaskFile(path));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(EncodeTaskStep(CurrentTaskList().Step(n)), EncodeTaskStep(recorded.Step(n)));

    // On the session's own charts.
    std::vector<std::int16_t> selected{ann, ben};
    // The lambda holds selected by reference: assigning new ids to it later changes what the
    // replay gets without setting the selection again.
    SetTaskChartSelection([&selected] { return selected; });
    std::int16_t before = ChartIdCounter;
    RunTaskList(CurrentTaskList(), ProgramTaskServices());
    std::vector<std::int16_t> made = MadeSince(before);
    // Three steps but two charts, since the save makes none: the typed chart comes first, the
    // composite second.
    ASSERT_EQ(made.size(), 2u) << (messages->shown.empty() ? "" : messages->Last().text);
    ExpectSamePositions(Chart(made[0]), Chart(jeanne));
    EXPECT_EQ(TrimTrailingBlanks(Chart(made[0]).Chart.Details.Name), "Jeanne Martin");
    ExpectSamePositions(Chart(made[1]), Chart(session));

    // On two other charts: the composite is theirs, and saved.
    const std::int16_t cleo =
        Natal(test::DetailsOf("Cleo Rome", 1990, 1, 20, 6, 5, 0, -1, -12.4964f, 41.9028f));
    const std::int16_t dev =
        Natal(test::DetailsOf("Dev Delhi", 1975, 8, 2, 14, 40, 0, -5.5f, -77.209f, 28.6139f));
    selected = {cleo, dev};
    // Noted after Cleo and Dev are made; any earlier and their ids would be counted among the
    // replay's charts.
    before = ChartIdCounter;
    RunTaskList(CurrentTaskList(), ProgramTaskServices());
    made = MadeSince(before);
    ASSERT_EQ(made.size(), 2u);
    // The typed chart does not depend on the selection, so it must match Jeanne's again.
    ExpectSamePositions(Chart(made[0]), Chart(jeanne));
    // Made after MadeSince has collected its ids and with recording stopped, so it adds neither to
    // made nor to the task.
    const int direct = Composite(cleo, dev);
    ASSERT_GE(direct, 1);
    ExpectSamePositions(Chart(made[1]), ChartSlot(direct));
    const std::vector<std::string> files = FileCharts();
    // One record from the recorded session and one from each replay; the direct composite is not
    // saved. Index 2 is thus the latest replay's chart.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2], TrimTrailingBlanks(ChartSlot(direct).Chart.Details.Name));
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
}

} // namespace
} // namespace zn
