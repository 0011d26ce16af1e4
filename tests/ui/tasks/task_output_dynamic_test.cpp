// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_dynamic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <cmath>
#include <filesystem>

#include "support/swiss_ephemeris.h"

#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/dynamic_setups.h"
#include "core/settings/file_kinds.h"
#include "core/values/chart_points.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/text/dynamic_report_copy.h"
#include "platform/clipboard.h"
#include "platform/record_io.h"
#include "reports/text/report_task_recorder.h"
#include "ui/database/new_chart.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/entry_test_env.h"
#include "ui/tasks/report_step_recorder.h"
#include "ui/tasks/task_output_steps.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/dynamic_view.h"

namespace zn::test {
namespace {

// The date rule as the entry window keeps it.
DateRuleRecord EntryRule(std::uint8_t kind, int year, int month, int day, std::int16_t amount,
                         std::uint8_t unit)
{
    // Kind 0 stands for a rule never set, 1 for a fixed date, 2 for a date counted from now and 3
    // for one counted from the radix date. In the rows below, unit 1 counts months and unit 2
    // counts years.
    DateRuleRecord r;
    r.Kind = kind;
    r.Year = static_cast<std::int16_t>(year);
    r.Month = static_cast<std::uint8_t>(month);
    r.Day = static_cast<std::uint8_t>(day);
    r.AdjustAmount = amount;
    r.AdjustUnit = unit;
    return r;
}

// Fills the date only. Hour, minute and the rest keep the defaults of DateTimeRecord, so a caller
// that needs a time of day sets it afterwards, as Natal does.
DateTimeRecord Day(int year, int month, int day)
{
    DateTimeRecord d;
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::uint8_t>(month);
    d.day = static_cast<std::uint8_t>(day);
    return d;
}

TEST(DynamicStepRule, RelativeRulesAreKeptOnlyWhileTheyGiveTheDateThatRan)
{
    // Both reference dates are fixed here, so the outcome for relative rules does not depend on
    // the clock of the machine.
    const DateTimeRecord now = Day(2024, 5, 1);
    const DateTimeRecord radix = Day(1985, 6, 14);
    struct Row {
        const char* name;
        DateRuleRecord rule;
        DateTimeRecord start;
        std::uint8_t base;
    };
    // A relative rule survives only if evaluating it lands on the start date. One month after 1
    // May 2024 is 1 June 2024, so the third row stays relative; the fourth has the same rule but
    // started on 1 March, so it becomes a fixed date. Thirty years after 14 June 1985 is 14 June
    // 2015, which keeps the radix base.
    const Row rows[] = {
        {"never set", EntryRule(0, 0, 0, 0, 0, 0), Day(2024, 3, 1), kDateRuleFixed},
        {"fixed, typed over", EntryRule(1, 2020, 1, 1, 0, 0), Day(2024, 3, 1), kDateRuleFixed},
        {"a month from now", EntryRule(2, 2024, 5, 1, 1, 1), Day(2024, 6, 1), kDateRuleFromNow},
        {"now, typed over", EntryRule(2, 2024, 5, 1, 1, 1), Day(2024, 3, 1), kDateRuleFixed},
        {"birthday plus 30 years", EntryRule(3, 1985, 6, 14, 30, 2), Day(2015, 6, 14),
         kDateRuleFromRadix},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DateRule rule = DynamicStepDateRule(row.rule, row.start, radix, now);
        EXPECT_EQ(rule.base, row.base);
        // Whatever is kept gives back the date that ran.
        const DateTimeRecord again = EvaluateDateRule(rule, radix, now);
        EXPECT_EQ(again.year, row.start.year);
        EXPECT_EQ(again.month, row.start.month);
        EXPECT_EQ(again.day, row.start.day);
    }
}

// The program as the entry window's tests start it, two natal charts in the
// main list, the shipped point and aspect files with the transiting Sun
// alone, and the dynamic entry and report windows wired as the main window
// wires them.
class TaskDynamicTest : public EntryTest {
  protected:
    // The order matters: the folders must exist before files are written to them, and the charts
    // and run files before a run can use them. The windows come next, then the callbacks that
    // point at them.
    void SetUp() override
    {
        EntryTest::SetUp();
        MakeFolderPath(FolderPaths[fpSettings]);
        MakeFolderPath(FolderPaths[fpTasks]);
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        // These are chart ids, not slots. The passes take them as their chart list, and the checks
        // compare them with the radix id of the report.
        ann_ = Natal("Ann Example", 1985, 6, 14, 9, 30, -2.35f, 48.85f);
        bob_ = Natal("Bob Sample", 1972, 11, 2, 18, 5, 0.12f, 51.5f);
        WriteRunFiles();

        dialog_ = std::make_unique<DynamicEntryDialog>(nullptr);
        view_ = std::make_unique<DynamicView>(nullptr);
        view_->resize(900, 560);
        // Direct runs from the OK button come through here. The report window is shown before the
        // run fills it, which the visibility check after a replay relies on.
        dialog_->runReport = [this](DynamicRunContext& context, bool merge) {
            view_->show();
            RunDynamicReportInView(*view_, 0, 0, 0, merge, context);
        };
        // A finished run is handed to the step recorder through this hook; without it RecordedTask
        // would have no report step to return.
        dialog_->reportRunMade = RecordDynamicReportRun;
        // Replay uses the same entry window as the user: the first callback runs the report on the
        // given chart ids, the second hides the report window when a step asks for it. Both
        // capture this, so TearDown has to replace them before the windows go.
        InstallTaskDynamicWindows({[this](int radixId, int positionId, bool merge) {
                                       dialog_->RunReportOn(radixId, positionId, merge, true, {});
                                   },
                                   [this] { view_->hide(); }});
        // Charts are added in a fixed order that RunMonthOfTransits depends on: row 0 is Ann and
        // row 1 is Bob.
        for (const char* name : {"Ann Example", "Bob Sample"}) {
            dialog_->ChartList->addItem(name);
            dialog_->cmbAltRadix->addItem(name);
        }
        InstallClipboard(clipboard_);
        InstallReportTaskRecorder(std::make_shared<TaskListReportRecorder>());
    }
    // The installed callbacks and clipboard are dropped first, because the callbacks reach into
    // the two windows destroyed next. The base class cleans up last, once no window of this test
    // is left.
    void TearDown() override
    {
        InstallClipboard(nullptr);
        InstallTaskDynamicWindows({});
        view_.reset();
        dialog_.reset();
        EntryTest::TearDown();
    }

    static std::int16_t Natal(const std::string& name, int year, int month, int day, int hour,
                              int minute, float longitude, float latitude)
    {
        ChartRecord record;
        record.Details.Name = name;
        record.Details.Place = "Somewhere";
        record.Details.Country = "Europe";
        record.Details.DateTime = Day(year, month, day);
        record.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
        record.Details.DateTime.minute = static_cast<std::uint8_t>(minute);
        record.Details.Zone = MakeZoneRecord(0, "GMT");
        record.Details.Longitude = longitude;
        record.Details.Latitude = latitude;
        record.HouseSystem = 1;
        record.Zodiac = 1;
        record.EventType = 1;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        // Valid slots start at 1. The check is the non-fatal kind because gtest allows ASSERT
        // macros only in functions returning void, and this one returns the id.
        EXPECT_GE(slot, 1);
        // Read the id while the slot is known to hold the new chart; it is the id, not the slot,
        // that callers keep.
        const std::int16_t id = ChartSlot(slot).ChartId;
        KeepNewChart(slot, 0, false);
        return id;
    }

    static void WriteRunFiles()
    {
        for (const auto& [from, folder] :
             {std::pair{"Points & Colors/allpoint.trp", fpPointsColors},
              std::pair{"Points & Colors/plan&ch.pts", fpPointsColors},
              std::pair{"Aspects/standard.asp", fpAspects}}) {
            MakeFolderPath(FolderPaths[folder]);
            const std::string source = std::string(ZN_RESOURCES_DIR) + "User Files/" + from;
            // Overwriting lets the copy succeed when the file is already there. Any other failure
            // throws, since no error code is passed, and so fails the test.
            std::filesystem::copy_file(
                source, FolderPaths[folder] + std::filesystem::path(source).filename().string(),
                std::filesystem::copy_options::overwrite_existing);
        }
        // With the Sun as the only selected point, the transiting side of the run has a single
        // body. The file name must match the "sun" entry that RunMonthOfTransits puts in the point
        // file list.
        PointSelection sun;
        sun.Select(ptSun, 1, true);
        ASSERT_TRUE(
            WriteFileAtomically(FolderPaths[fpPointsColors] + "sun.trp", PointFileBytes(sun)));
        for (int kind : {dskReport, dskEphemeris})
            ASSERT_TRUE(WriteFileAtomically(DynamicSetupPath(kind), {}));
    }

    // The user asking for a month of the Sun's transits and ingresses from
    // March 2024 for the chart of `row` and pressing OK.
    void RunMonthOfTransits(int row)
    {
        // The row is captured by value because the dialog keeps this callback after the function
        // has returned.
        dialog_->mainCurrentRow = [row] { return row; };
        dialog_->ShowForMode(0);
        DynamicEntryModel& m = dialog_->Model();
        m.SetText("ChartDate", "1 Mar 2024");
        m.SetText("Period", "1");
        m.SetOption("OptionMonth", true);
        m.SetOption("OptionReloc", true);
        // Boxes 1 and 9 are ticked and the other fifteen are cleared explicitly, so ticks left
        // from an earlier run cannot change the report.
        for (int i = 1; i <= 17; ++i)
            m.SetCheck("CheckDyn" + std::to_string(i), i == 1 || i == 9 ? 1 : 0);
        // Names are given without folder or extension and refer to the files WriteRunFiles put in
        // place. They are set in the shared state, so the model is refreshed next and then copied
        // to the widgets before OK is pressed.
        DynamicState.DynamicPointFiles = {"sun",      "plan&ch", "plan&ch", "standard",
                                          "standard", "",        "",        ""};
        m.RefreshSelectionState();
        dialog_->FromModel();
        // The click runs its handlers before returning, so callers can read the new report
        // straight away.
        dialog_->OKButton->click();
    }

    // AppendDynamicReportText returns true on failure, hence the inverted check. It reads the
    // report in force, so a run must have been made first.
    static std::string ReportText()
    {
        std::string text, failure;
        EXPECT_FALSE(AppendDynamicReportText(*DynamicReport, text, failure)) << failure;
        return text;
    }

    // Records the user's run for Ann, stops and hands back the task as saved
    // to and loaded from its file.
    TaskList RecordedTask(const std::function<void()>& more = {})
    {
        // The extra actions run while recording is still on, so copies and window closes made
        // there become part of the task. Going through the file means the tests work with what
        // survives saving, not with the recorder's own list.
        StartRecording();
        RunMonthOfTransits(0);
        if (more)
            more();
        StopRecording();
        const std::string path = FolderPaths[fpTasks] + "dynamic.tsk";
        std::string error;
        EXPECT_TRUE(SaveTaskFile(path, CurrentTaskList(), error)) << error;
        TaskList loaded;
        EXPECT_TRUE(LoadTaskFile(path, loaded, error)) << error;
        return loaded;
    }

    // The settings of another report, so that a replay must bring back its
    // own.
    static void ForgetTheRun()
    {
        // Only the request settings are wiped; the last report itself stays in DynamicReport.
        DynamicState.Blocks[drtReport] = DynamicRequestBlock{};
        DynamicState.DynamicPointFiles = {};
        DynamicState.DynamicSwitches.fill(0);
    }

    std::int16_t ann_ = 0, bob_ = 0;
    std::unique_ptr<DynamicEntryDialog> dialog_;
    std::unique_ptr<DynamicView> view_;
    std::shared_ptr<RecordingClipboard> clipboard_ = std::make_shared<RecordingClipboard>();
};

// Recorded through the entry window and the engine, saved and loaded, then
// replayed on Bob: the report is line for line the one the window gives for
// Bob directly, and it holds the Sun's ingress into Aries at the library's
// crossing.
TEST_F(TaskDynamicTest, RecordedRunReplaysOnAnotherChartAsItsDirectRun)
{
    const TaskList task = RecordedTask();
    // Taken now because the replay below replaces the report.
    const std::string annText = ReportText();
    ASSERT_EQ(task.StepCount(), 1);
    EXPECT_EQ(task.header.BaseChartCount, 1);
    const TaskStep& step = task.Step(1);
    EXPECT_EQ(step.Kind, TaskDynamicReport);
    EXPECT_EQ(step.Destination, DestView);
    EXPECT_EQ(step.ChartCount, 1);
    // This is the chart's number within the task, not a chart id. The list given to
    // PerformTaskPass fills those numbers, so passing Bob alone makes him chart 1.
    EXPECT_EQ(step.Charts[0], 1);
    EXPECT_EQ(step.ParamB, 0);
    EXPECT_EQ(step.Rule.base, kDateRuleFixed);
    EXPECT_EQ(step.Rule.dateTime.year, 2024);
    EXPECT_EQ(step.Rule.dateTime.month, 3);
    EXPECT_EQ(step.Rule.dateTime.day, 1);
    DynamicRequestBlock recorded;
    ASSERT_TRUE(DecodeTaskDynamicRequest(step.DynRequest, recorded));
    EXPECT_EQ(recorded, DynamicState.Blocks[drtReport]);

    // With the settings wiped, the request block can match the recorded one again only if the
    // replay restores it from the step.
    ForgetTheRun();
    messages->Clear();
    ASSERT_TRUE(PerformTaskPass(task, {bob_}, ProgramTaskServices()));
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_TRUE(DynamicReport);
    EXPECT_EQ(DynamicReport->RadixDynChartID(), bob_);
    EXPECT_EQ(DynamicState.Blocks[drtReport], recorded);
    const std::string replayed = ReportText();
    EXPECT_TRUE(view_->isVisible());
    // Lets pending layout and paint events run before the window is grabbed as a picture.
    QApplication::processEvents();
    view_->grab().toImage().save(QString::fromStdString(ArtifactPath("dynamic_task_replay.png")));

    char serr[256] = {};
    // Asks Swiss Ephemeris for the first time after 0h UT on 1 March 2024 at which the Sun reaches
    // longitude 0, the start of Aries. The result is a Julian day in universal time.
    const double library = swe_solcross_ut(0, swe_julday(2024, 3, 1, 0, SE_GREG_CAL), 0, serr);
    const DynamicReportClass& r = *DynamicReport;
    int found = 0;
    // Events are numbered from 1. The first sign is the ingress offset plus 1, and the time must
    // agree within 1/86400 of a day, which is one second. Exactly one event may match, so a
    // duplicate fails too.
    for (int e = 1; e <= r.TranEvents(); ++e)
        if (r.TrRaPoint(e) == kSignIngressOffset + 1 &&
            std::fabs(r.TrJulDay(e) - library) < 1.0 / 86400)
            ++found;
    EXPECT_EQ(found, 1);

    ForgetTheRun();
    RunMonthOfTransits(1);
    EXPECT_EQ(DynamicReport->RadixDynChartID(), bob_);
    EXPECT_EQ(replayed, ReportText());
    // Guards the comparison above: it would prove nothing if the text were the same for both
    // charts.
    EXPECT_NE(replayed, annText);
}

// Copying appends to or replaces the clipboard's text as recorded; printing
// puts the report on the printer; ParamC hides the window. A copy before
// any run records nothing, and closing the window marks the last step.
TEST_F(TaskDynamicTest, CopyAndPrintStepsAndTheCloseMark)
{
    StartRecording();
    CopyDynamicReportToClipboard(*DynamicReport, 1);
    EXPECT_EQ(CurrentTaskList().StepCount(), 0) << "no run, no chart: nothing to replay";
    const TaskList task = RecordedTask([this] {
        CopyDynamicReportToClipboard(*DynamicReport, 1);
        view_->close();
    });
    ASSERT_EQ(task.StepCount(), 2);
    EXPECT_EQ(task.Step(1).ParamC, 0);
    EXPECT_EQ(task.Step(2).Destination, DestClipboard);
    EXPECT_EQ(task.Step(2).ParamA, 1);
    EXPECT_EQ(task.Step(2).ParamC, 1) << "closing the window marks the last step";

    ForgetTheRun();
    clipboard_->text = "kept\r\n";
    // Keeps the copy step without the run before it. The step count in the header is changed along
    // with the list so that the two agree.
    TaskList copyOnly = task;
    copyOnly.steps = {task.Step(2)};
    copyOnly.header.StepCount = 1;
    // ParamA 0 appends to the clipboard and 1 replaces its text. Starting from "kept", the first
    // pass must leave that line followed by Bob's report, and the later pass with 1 must leave the
    // report alone.
    copyOnly.steps[0].ParamA = 0;
    // The window has to be open before the pass, so that finding it hidden afterwards shows the
    // effect of ParamC 1.
    view_->show();
    ASSERT_TRUE(PerformTaskPass(copyOnly, {bob_}, ProgramTaskServices()));
    EXPECT_EQ(DynamicReport->RadixDynChartID(), bob_) << "the copy ran its own report first";
    const std::string bobText = ReportText();
    EXPECT_EQ(clipboard_->text, "kept\r\n" + bobText);
    EXPECT_FALSE(view_->isVisible());

    copyOnly.steps[0].ParamA = 1;
    copyOnly.steps[0].ParamC = 0;
    ASSERT_TRUE(PerformTaskPass(copyOnly, {bob_}, ProgramTaskServices()));
    EXPECT_EQ(clipboard_->text, bobText);

    const std::string pdf = ArtifactPath("dynamic_task_print.pdf");
    // Removes a file left by an earlier run, so that finding it later proves this pass printed.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(pdf);
    TaskOutputDevicesInUse().preparePrinter = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
    };
    TaskList print = copyOnly;
    print.steps[0].Destination = DestPrint;
    ASSERT_TRUE(PerformTaskPass(print, {ann_}, ProgramTaskServices()));
    EXPECT_EQ(DynamicReport->RadixDynChartID(), ann_);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The skip comes after the check that the file exists, so that much is tested even without the
    // tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    // The final dash sends the extracted text to standard output, where it is read once the
    // process ends.
    p.start(pdftotext, {"-layout", QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("DYNAMIC REPORT"), std::string::npos) << text;
    EXPECT_NE(text.find("Ann Example"), std::string::npos) << text;
}

// A rule relative to the radix chart starts from the task chart's own
// birth date; a step with the merge flag adds its run to the report in
// force.
TEST_F(TaskDynamicTest, RadixRuleAndMergeFollowTheTaskCharts)
{
    TaskList task = RecordedTask();
    // A reference into the task, so the change of ParamB further down applies to the task replayed
    // in the second pass.
    TaskStep& step = task.steps[0];
    step.Rule = DateRule{kDateRuleFromRadix, {}, 0, 30, 2}; // thirty years after birth
    ASSERT_TRUE(PerformTaskPass(task, {bob_}, ProgramTaskServices()));
    const DateTimeRecord& start = DynamicState.Blocks[drtReport].StartDate;
    // Bob was born on 2 November 1972, and thirty years later gives 2 November 2002. Ann's run
    // from the recording is not counted below, because a step without the merge flag starts a new
    // list of requests.
    EXPECT_EQ(start.year, 2002);
    EXPECT_EQ(start.month, 11);
    EXPECT_EQ(start.day, 2);
    EXPECT_EQ(DynamicState.RequestCount(), 1);

    step.ParamB = 1;
    ASSERT_TRUE(PerformTaskPass(task, {ann_}, ProgramTaskServices()));
    // The same rule now starts from Ann's birth in 1985, giving 2015.
    EXPECT_EQ(DynamicState.Blocks[drtReport].StartDate.year, 2015);
    ASSERT_EQ(DynamicState.RequestCount(), 2) << "merged with Bob's run";
    // The request list is numbered from 1 and keeps the order of the runs, so Bob's comes before
    // the merged one for Ann.
    EXPECT_EQ(DynamicState.RequestList[1].RadixChartId, bob_);
    EXPECT_EQ(DynamicState.RequestList[2].RadixChartId, ann_);
}

// A step whose chart the pass does not have, or whose request is damaged,
// ends its pass with a message naming the step and the reason.
TEST_F(TaskDynamicTest, FailingStepIsNamed)
{
    TaskList task = RecordedTask();
    struct Row {
        const char* name;
        std::function<void(TaskStep&)> spoil;
        const char* reason;
    };
    // The pass supplies one chart, so chart number 4 cannot be found. Each reason is only part of
    // the message, as the check searches for it inside the text.
    const Row rows[] = {
        {"a chart the pass lacks", [](TaskStep& s) { s.Charts[0] = 4; },
         "a chart of the task is not available"},
        {"a rule of no known base", [](TaskStep& s) { s.Rule.base = 9; },
         "its date rule gives no date"},
        {"a destination of pictures", [](TaskStep& s) { s.Destination = DestDiskGif; },
         "cannot go to"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row damages a fresh copy, so the faults do not add up from row to row.
        TaskList spoilt = task;
        row.spoil(spoilt.steps[0]);
        messages->Clear();
        EXPECT_FALSE(PerformTaskPass(spoilt, {bob_}, ProgramTaskServices()));
        ASSERT_EQ(messages->shown.size(), 1u);
        const std::string& text = messages->Last().text;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the step's number and name.
        EXPECT_EQ(text.rfind("Task step 1 (DYNAMIC REPORT; ", 0), 0u) << text;
        EXPECT_NE(text.find(row.reason), std::string::npos) << text;
    }
}

} // namespace
} // namespace zn::test
