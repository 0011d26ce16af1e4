// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/report_step_recorder.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/program_dynamic_state.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/time/zone_text.h"
#include "data/tasks/task_list.h"
#include "pages/print/graphic_ephemeris_print.h"
#include "pages/print/print_routines.h"
#include "pages/text/dynamic_report_copy.h"
#include "platform/clipboard.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_clipboard.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/new_chart.h"
#include "ui/print/print_options_now.h"
#include "ui/print/qprinter_port.h"
#include "ui/tasks/task_editor_model.h"
#include "ui/tasks/task_output_steps.h"

namespace zn::test {
namespace {

// Checks that report commands run while recording leave task steps, and that those steps survive
// the task file and replay to the same text. The fixture calculates two charts, installs a
// recording clipboard and the recorder; each test then calls StartRecording, runs report, copy or
// print commands and reads CurrentTaskList. Settings, report slots, report buffer and task list
// are shared by the whole program, so the order in which a test changes options and runs commands
// decides what a step holds. The helpers before the fixture build charts, read files and pick
// binary values out of a step at fixed offsets.
ChartRecord RecorderChart(const char* name, int day)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = name;
    r.Details.DateTime.year = 1984;
    r.Details.DateTime.month = 3;
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = 9;
    r.Details.DateTime.minute = 15;
    // East counts as negative, in the zone (CET is an hour ahead of UTC) and in the longitude
    // below.
    r.Details.Zone = MakeZoneRecord(-1, "CET");
    r.Details.Latitude = 48.2082f;
    r.Details.Longitude = -16.3738f;
    r.HouseSystem = 1;
    return r;
}

// Opened in binary so that no byte is translated on the way in. A file that cannot be opened gives
// an empty string.
std::string RecorderFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report's clock (hh:mm:ss) blanked: two runs of one report differ
// only there.
std::string RecorderWithoutClock(std::string text)
{
    // The cast matters for bytes above 127: where char is signed they would be negative, which
    // isdigit does not accept.
    auto digit = [&](std::size_t k) { return std::isdigit(static_cast<unsigned char>(text[k])); };
    // Adding 8 to i, rather than taking 8 from the size, keeps texts shorter than a clock from
    // wrapping round. "09:15:42" becomes "00:00:00": the colons stay, so the clock's place in the
    // report is still compared.
    for (std::size_t i = 0; i + 8 <= text.size(); ++i)
        if (digit(i) && digit(i + 1) && text[i + 2] == ':' && digit(i + 3) && digit(i + 4) &&
            text[i + 5] == ':' && digit(i + 6) && digit(i + 7))
            for (std::size_t k : {i, i + 1, i + 3, i + 4, i + 6, i + 7})
                text[k] = '0';
    return text;
}

// Copies the bytes instead of casting the pointer, as the offset need not suit the type's
// alignment. The value is read in the machine's own byte order, and at + 2 must lie within the
// string, so callers check the block's size first.
std::int16_t RecorderInt16At(const std::string& bytes, std::size_t at)
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

// The same for a four-byte float: offset 52 reads bytes 52 to 55.
float RecorderSingleAt(const std::string& bytes, std::size_t at)
{
    float v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Two real charts and the shipped point files, with the recorder start-up
// installs.
class ReportStepRecorderTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        FolderPaths[fpPointsColors] = kShippedColours;
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ReadPointFile(kShippedColours + "all.adp", AspectedPoints, false, read);
        for (int i = 0; i < 2; ++i) {
            const int slot =
                CalcRadixChart(RecorderChart(i == 0 ? "Recorded first" : "Recorded second", 4 + i),
                               "", EventList{}, "", 0, 0, CalcOptions());
            // A fatal failure here keeps the test body from running, while TearDown still runs;
            // home_ is already set by then.
            ASSERT_GE(slot, 1);
            KeepNewChart(slot, 0, false);
            slots_[i] = slot;
            // The id is read once the chart has been kept. Reports find the chart by its slot,
            // recorded steps name it by this id, so both are stored.
            ids_[i] = ChartSlot(slot).ChartId;
        }
        folder_ = MakeTempFolder("report-steps");
        InstallClipboard(clipboard_);
        InstallReportTaskRecorder(std::make_shared<TaskListReportRecorder>());
        // Drops whatever the set-up reported, so that a test can take an empty message list as
        // proof that its own commands raised nothing.
        messages->Clear();
    }
    // The temporary home goes last, so it still exists while the program state is reset.
    void TearDown() override
    {
        InstallClipboard(nullptr);
        ResetProgramState();
        home_.reset();
    }
    // A report of the first chart (and the second when asked) with the
    // options now in force, as the report window makes it.
    void MakeReport(bool second)
    {
        ReportChartSlot = static_cast<std::int16_t>(slots_[0]);
        // Slot 0 stands for no second chart; real slots start at 1.
        ReportSecondSlot = static_cast<std::int16_t>(second ? slots_[1] : 0);
        // The switches are copied from the settings at this moment. An option changed after the
        // call does not reach the report already made.
        SetReportSwitches({ProgramSettings.RepGlyphsOn, ProgramSettings.RepColorsOn,
                           ProgramSettings.RepBoldOn, ProgramSettings.RepHeaderOn});
        // On failure the assertion leaves only this method; the calling test goes on.
        ASSERT_TRUE(GenerateTextReport(trkAspectsList, ReportSettingsNow()));
    }
    // Finish runs only when the print call succeeded, and both must succeed for true. The printer
    // is declared before the port that refers to it, so it is destroyed after it.
    bool PrintToPdf(const std::function<bool(QPrinterPort&)>& print)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder_ + "printed.pdf"));
        QPrinterPort port(printer);
        return print(port) && port.Finish();
    }

    // Optional because the home is created in SetUp and removed in TearDown, not with the fixture
    // object.
    std::optional<TempHome> home_;
    std::shared_ptr<RecordingClipboard> clipboard_ = std::make_shared<RecordingClipboard>();
    // Index 0 is the first chart and 1 the second, in slots_ and ids_ alike.
    int slots_[2] = {};
    std::int16_t ids_[2] = {};
    std::string folder_;
};

// The report commands record a Report step each while recording is on:
// made (View), copied (with the answer given) and printed, with the charts
// and options in force; with recording off they record nothing. The task
// file keeps them byte for byte, and the made report replays to the text
// the command made, whatever the options are by then.
TEST_F(ReportStepRecorderTest, ReportCommandsRecordStepsThatReplayToTheSameReport)
{
    // One report and one copy before recording starts: the recorder is installed but must stay
    // silent.
    MakeReport(false);
    CopyReportToClipboard(1, ReportSettingsNow());
    EXPECT_EQ(CurrentTaskList().StepCount(), 0);

    StartRecording();
    // Set before the next report so that all five steps carry these values; the loop below looks
    // for them in each step.
    ProgramSettings.RepOrb = 2.5;
    ProgramSettings.RepModulus = 45.0f;
    ProgramSettings.RulershipLevel = 3;
    ProgramSettings.RepGlyphsOn = false;
    ProgramSettings.RepHeaderOn = true;
    MakeReport(false);
    // Taken now because the next report refills the same buffer. This is the text the replay of
    // step 1 has to match.
    const std::string direct = RecorderWithoutClock(ReportClipboardText(TheReportBuffer()));
    MakeReport(true);
    CopyReportToClipboard(0, ReportSettingsNow());
    CopyReportToClipboard(1, ReportSettingsNow());
    ASSERT_TRUE(PrintToPdf([](QPrinterPort& port) {
        return PrintTextReport(port, TheReportBuffer(), PrintOptionsNow(), "Recorded").Ok;
    }));
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;

    struct Row {
        int destination, charts, paramA;
    };
    // One row for each command above, in the order they ran. Steps are numbered from 1, so step n
    // belongs to rows[n - 1].
    const Row rows[] = {
        {DestView, 1, 0},      {DestView, 2, 0},  {DestClipboard, 2, 0},
        {DestClipboard, 2, 1}, {DestPrint, 2, 0},
    };
    ASSERT_EQ(CurrentTaskList().StepCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const Row& row = rows[n - 1];
        const TaskStep& step = CurrentTaskList().Step(n);
        EXPECT_EQ(step.Kind, TaskReport);
        EXPECT_EQ(step.Destination, row.destination);
        EXPECT_EQ(step.ReportNumber, trkAspectsList);
        EXPECT_EQ(step.ChartCount, row.charts);
        // While recording is on, a step names its charts by their real ids; an unused second place
        // holds 0.
        EXPECT_EQ(step.Charts[0], ids_[0]);
        EXPECT_EQ(step.Charts[1], row.charts == 2 ? ids_[1] : 0);
        EXPECT_EQ(step.ParamA, row.paramA);
        EXPECT_FLOAT_EQ(step.RepOrb, 2.5f);
        EXPECT_FLOAT_EQ(step.RepModulus, 45.0f);
        EXPECT_EQ(step.RulershipLevel, 3);
        // Switches are kept as numbers, 0 for off and -1 for on, so a test against 1 would fail.
        EXPECT_EQ(step.RepGlyphsOn, 0);
        EXPECT_EQ(step.RepHeaderOn, -1);
        // A plain report has no dynamic request, yet the block keeps its full length, filled with
        // zeros.
        EXPECT_EQ(step.DynRequest, std::string(kTaskDynRequestBytes, '\0'));
    }
    // Stopping replaces the real ids by base chart numbers: the two ids become 1 and 2, so the
    // second chart of step 2 is now 2. The checks on ids_ above therefore have to come before this
    // call.
    StopRecording();
    EXPECT_EQ(CurrentTaskList().header.BaseChartCount, 2);
    EXPECT_EQ(CurrentTaskList().Step(2).Charts[1], 2);

    const std::string path = folder_ + "reports.tsk";
    ASSERT_TRUE(SaveTaskFile(path));
    const std::string saved = RecorderFileBytes(path);
    // Header and steps have fixed lengths, so five steps settle the file size exactly.
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(kTaskHeaderBytes + 5 * kTaskStepBytes));
    TaskList loaded;
    std::string error;
    ASSERT_TRUE(LoadTaskFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded.steps, CurrentTaskList().steps);
    const std::string again = folder_ + "again.tsk";
    ASSERT_TRUE(SaveTaskFile(again, loaded, error)) << error;
    // The header is cut from both files, so this compares the step bytes alone.
    EXPECT_EQ(RecorderFileBytes(again).substr(kTaskHeaderBytes), saved.substr(kTaskHeaderBytes));

    // Other options by the time the task runs.
    ProgramSettings.RepOrb = 8;
    // Each of these differs from what was recorded. If the replay used the current options instead
    // of the step's, its text would not match.
    ProgramSettings.RepHeaderOn = false;
    ProgramSettings.RepGlyphsOn = true;
    SetReportSwitches({true, false, false, false});
    // Emptied first, so that the match below cannot come from text left by an earlier report.
    ReportClear({});
    InstallTaskOutputWindows({{}, {}, {}, [](int) {}, {}});
    // Indexed by base chart number, from 1: the loaded step says chart 1 and the table turns that
    // into ids_[0]. A task can so run on other charts than those it was recorded with.
    TaskChartTable charts{};
    charts[1] = ids_[0];
    charts[2] = ids_[1];
    TaskStep replayed = loaded.Step(1);
    ASSERT_TRUE(PerformTaskOutputStep(replayed, charts, error)) << error;
    EXPECT_EQ(RecorderWithoutClock(ReportClipboardText(TheReportBuffer())), direct);
    // Rules out a match between two texts that both lack the chart.
    EXPECT_NE(direct.find("Recorded first"), std::string::npos) << direct;
}

// The dynamic report's copy and the graphic ephemeris' print keep the
// request block in the task file's aligned form, its start as the date
// rule's date, and their charts.
TEST_F(ReportStepRecorderTest, DynamicStepsKeepTheirRequestBlockAligned)
{
    DynamicRequestBlock request;
    request.StartDate.year = 2027;
    request.StartDate.month = 5;
    request.StartDate.day = 17;
    request.StartDate.hour = 6;
    request.StartDate.minute = 30;
    request.Period = 3;
    request.PeriodCode = PackPeriodCode(dpuYears, 1);
    request.Place = "Graz";
    request.Longitude = -15.4395f;
    request.ZoneOffset = -1;
    request.ZoneAbbreviation = "CET";
    request.PointFiles[0] = "transits";
    request.Switches[1] = -1;
    request.Switches[16] = 7;
    request.Description = "Transits of the coming years";
    request.Mode = kDynamicModeEphemeris;
    request.SortOrder = 2;
    request.RateAndModulus = 3045;
    // The dynamic report is not handed the request; its recorded step must show the block set
    // here. The print below gets the same request as an argument.
    DynamicState.Blocks[0] = request;

    StartRecording();
    const std::unique_ptr<DynamicReportClass> made = MakeProgramDynamicReport();
    DynamicReportClass& report = *made;
    // Before any run the report names no chart and its copy records nothing.
    CopyDynamicReportToClipboard(report, 1);
    ASSERT_EQ(CurrentTaskList().StepCount(), 0);
    int position = 0;
    report.SetCharts(ids_[0], position);
    CopyDynamicReportToClipboard(report, 1);
    // The drawing callback only reports success, as the test is about the step and not the page.
    // The second chart is passed so that the step's chart can be told from the first one.
    ASSERT_TRUE(PrintToPdf([&](QPrinterPort& port) {
        return PrintGraphicEphemeris(
                   port, [](QPainter*, const QRectF&) { return true; }, PrintOptionsNow(), request,
                   ids_[1])
            .Ok;
    }));
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_EQ(CurrentTaskList().StepCount(), 2);

    const TaskStep& copy = CurrentTaskList().Step(1);
    EXPECT_EQ(copy.Kind, TaskDynamicReport);
    EXPECT_EQ(copy.Destination, DestClipboard);
    EXPECT_EQ(copy.ParamA, 1);
    EXPECT_EQ(copy.ChartCount, 1);
    const TaskStep& printed = CurrentTaskList().Step(2);
    EXPECT_EQ(printed.Kind, TaskGraphicEphemeris);
    EXPECT_EQ(printed.Destination, DestPrint);
    EXPECT_EQ(printed.ChartCount, 1);
    EXPECT_EQ(printed.Charts[0], ids_[1]);
    // Both commands start from one request, so both steps must hold the same bytes, whichever
    // route it took.
    for (const TaskStep* step : {&copy, &printed}) {
        const std::string& bytes = step->DynRequest;
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kTaskDynRequestBytes));
        EXPECT_EQ(step->Rule.dateTime, request.StartDate);
        EXPECT_EQ(TaskDurationAmount(*step), 3);
        EXPECT_EQ(TaskDurationCode(*step), request.PeriodCode);
        EXPECT_EQ(bytes.substr(12, 4), "Graz");
        EXPECT_FLOAT_EQ(RecorderSingleAt(bytes, 52), -15.4395f);
        // The offset was set as a whole number but is stored as a four-byte float.
        EXPECT_FLOAT_EQ(RecorderSingleAt(bytes, 60), -1.0f);
        EXPECT_EQ(bytes.substr(64, 3), "CET");
        EXPECT_EQ(bytes.substr(72, 8), "transits");
        // Switches take two bytes each: number 1 is at 712, so number 16 is at 712 + 15 * 2 = 742,
        // the offset read next.
        EXPECT_EQ(RecorderInt16At(bytes, 712), -1);
        EXPECT_EQ(RecorderInt16At(bytes, 742), 7);
        // The description has 40 bytes, 746 to 785, and the mode byte follows at 786. The text is
        // only 28 characters long, so TaskText has to drop the padding.
        EXPECT_EQ(TaskText(bytes.substr(746, 40)), "Transits of the coming years");
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[786]), kDynamicModeEphemeris);
        EXPECT_EQ(RecorderInt16At(bytes, 794), 2);
        EXPECT_FLOAT_EQ(RecorderSingleAt(bytes, 796), 3045.0f);
        // The fillers stay zero.
        for (std::size_t at : {11, 69, 70, 71, 787})
            EXPECT_EQ(bytes[at], '\0') << at;
        // Read back, the block is the one the run had, byte for byte.
        DynamicRequestBlock decoded;
        ASSERT_TRUE(DecodeTaskDynamicRequest(bytes, decoded));
        EXPECT_EQ(WriteDynamicRequestBlock(decoded), WriteDynamicRequestBlock(request));
    }
    // One byte short is enough for the decoder to refuse the block, and the target must still
    // equal the request.
    DynamicRequestBlock untouched = request;
    EXPECT_FALSE(DecodeTaskDynamicRequest(copy.DynRequest.substr(1), untouched));
    EXPECT_EQ(untouched, request);
}

// A report kind the dispatcher does not make leaves no step to replay.
TEST_F(ReportStepRecorderTest, UnknownReportKindRecordsNothing)
{
    StartRecording();
    EXPECT_FALSE(GenerateTextReport(250, ReportSettingsNow()));
    EXPECT_EQ(CurrentTaskList().StepCount(), 0);
    // Shows that recording was on all along, so the zero above is due to the report kind.
    MakeReport(false);
    EXPECT_EQ(CurrentTaskList().StepCount(), 1);
}

} // namespace
} // namespace zn::test
