// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/records/chart_record.h"
#include "core/time/date_text.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/tasks/task_replay.h"

namespace zn {
namespace {

// Tests the task editor, first through TaskEditorModel and then through TaskEditorWindow, on a
// list of five linked steps. The fixture builds the list, and the model or window edits that same
// list in place, so the tests compare what the editor shows with what the steps now store. Cancel
// has to bring back the earlier contents after confirmation, while OK keeps the edits and sets
// Saved to 0. Message boxes are recorded by the fixture, which also supplies the answers, and a
// fixed clock stands in for the present time.
DateTimeRecord EditorMoment(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    DateTimeRecord r;
    r.year = static_cast<std::int16_t>(y);
    r.month = static_cast<std::uint8_t>(m);
    r.day = static_cast<std::uint8_t>(d);
    r.hour = static_cast<std::uint8_t>(h);
    r.minute = static_cast<std::uint8_t>(mi);
    r.second = static_cast<std::uint8_t>(s);
    return r;
}

// Passed as the clock wherever a list, model or window needs the present, so rules relative to now
// give the same date on each run.
const DateTimeRecord kEditorNow = EditorMoment(2026, 12, 19, 15, 0, 0);

// Joins the encoded header and the encoded steps in order, so comparing two results also catches a
// change in a field that no other check reads.
std::string ListBytes(const TaskList& list)
{
    std::string bytes = EncodeTaskHeader(list.header);
    for (const TaskStep& s : list.steps)
        bytes += EncodeTaskStep(s);
    return bytes;
}

// The chart is held in the step in encoded form, so its name can be read only after decoding.
std::string CastName(const TaskStep& step)
{
    return DecodeTaskChartRecord(step.ChartRec).Details.Name;
}

// A recorded morning routine: cast a transit chart, derive a chart from it,
// run a dynamic report on the derived chart and a given one, save the derived
// chart, draw a page.
class TaskEditorTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Program state is reset before the list is built, so the steps below start from the same
        // conditions in each test.
        test::ResetProgramState();
        ClearTaskList(list, kEditorNow);
        SetTaskText(list.header.Name, "Morning");

        TaskStep& cast = Add(TaskCastChart);
        ChartRecord chart;
        chart.Details.Name = "Transits 1 Jan 2020";
        chart.Details.DateTime = EditorMoment(2020, 1, 1, 12);
        cast.ChartRec = EncodeTaskChartRecord(chart);
        // The chart and the date rule get the same moment, because the editor shows the rule's
        // date and time and the tests compare them with the chart's.
        cast.Rule.dateTime = chart.Details.DateTime;
        cast.NewChart = 20;

        TaskStep& calc = Add(TaskCalculate);
        calc.ChartCount = 1;
        calc.Charts[0] = 20;
        calc.NewChart = 21;

        TaskStep& dyn = Add(TaskDynamicReport);
        dyn.Destination = DestView;
        dyn.ChartCount = 2;
        dyn.Charts[0] = 21;
        dyn.Charts[1] = 5;
        SetTaskDuration(dyn, 6, 0x32); // 6 years, second setting 3

        TaskStep& save = Add(TaskSaveChart);
        save.ChartCount = 1;
        save.Charts[0] = 21;
        save.ParamC = 1;

        TaskStep& page = Add(TaskPage);
        page.ChartCount = 1;
        page.Charts[0] = 5;
        SetTaskText(page.ItemName, "Natal");

        // The steps use chart numbers 20, 21 and 5. Charts 20 and 21 are made by steps and 5 is
        // not, so after renumbering the task has one base chart and its highest number is 3.
        NormaliseTaskCharts(list);
        // A value other than 0, so that the change made by OK can be seen.
        list.header.Saved = -1;
    }
    // RecordTaskStep returns the new step's number, counted from 1, which is what Step() takes.
    // SetUp finishes with each returned reference before adding another step, so it does not rely
    // on references lasting while the list grows.
    TaskStep& Add(int kind) { return list.Step(RecordTaskStep(list, kind, kEditorNow)); }
    // The model works on the fixture's list and not on a copy. A second call therefore opens a new
    // model over whatever the earlier edits left there.
    TaskEditorModel Editor()
    {
        TaskEditorModel m(list, [] { return kEditorNow; });
        m.Open();
        return m;
    }

    // Stands in for real message boxes: a test sets the reply with Answer() before the call that
    // asks, then looks at what was shown.
    ScopedRecordingMessages messages;
    TaskList list;
};

TEST_F(TaskEditorTest, OpeningShowsTheTaskAndItsFirstStep)
{
    ASSERT_EQ(list.header.BaseChartCount, 1);
    ASSERT_EQ(HighestTaskChart(list), 3);
    TaskEditorModel m = Editor();
    const TaskEditorView& v = m.View();
    EXPECT_EQ(v.title, "Morning");
    EXPECT_EQ(v.baseChartsLabel, "Base Charts: 1");
    // The limit is the highest chart number in the task, not the base chart count, so a date rule
    // may also refer to a chart made by a step.
    EXPECT_EQ(v.baseChartMax, 3);
    ASSERT_EQ(v.lines.size(), 5u);
    // List rows count from 0 and steps from 1: row 3 is step 4, and selecting row 0 makes
    // SelectedStep() 1.
    EXPECT_EQ(v.lines[3], TaskStepDescription(list.Step(4)));
    EXPECT_EQ(v.listIndex, 0);
    EXPECT_EQ(m.SelectedStep(), 1);
    EXPECT_TRUE(v.deleteEnabled);
    EXPECT_EQ(m.Dates().dateText, DateRecordText(EditorMoment(2020, 1, 1)));
    EXPECT_EQ(v.timeText, TimeRecordText(EditorMoment(2020, 1, 1, 12)));
    EXPECT_FALSE(m.Changed()) << "showing a step is no edit";
}

TEST_F(TaskEditorTest, EachKindShowsItsOptionFrames)
{
    // The expected state of the save option, the duration and the date frame for one kind of step.
    struct Row {
        int kind;
        bool save, duration, dates;
    };
    const Row rows[] = {
        {TaskCalculate, false, false, true},       {TaskPage, false, false, false},
        {TaskReport, false, false, false},         {TaskDynamicReport, false, true, true},
        {TaskTimemap, false, true, true},          {TaskGraphicEphemeris, false, true, true},
        {TaskCastChart, false, false, true},       {TaskOpenChart, false, false, false},
        {TaskSaveChart, true, false, false},       {TaskDeleteChart, false, false, false},
        {TaskSelectFile, false, false, false},     {TaskSaveSettings, false, false, false},
        {TaskRestoreSettings, false, false, false}};
    TaskList one;
    ClearTaskList(one, kEditorNow);
    // One step is recorded for each row and in the same order, so table index i is also the list
    // row to select.
    for (const Row& r : rows)
        RecordTaskStep(one, r.kind, kEditorNow);
    TaskEditorModel m(one, [] { return kEditorNow; });
    m.Open();
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        m.SelectStep(i);
        const TaskEditorView& v = m.View();
        SCOPED_TRACE(TaskKindCaption(rows[i].kind));
        EXPECT_EQ(v.saveEnabled, rows[i].save);
        EXPECT_EQ(v.durationVisible, rows[i].duration);
        EXPECT_EQ(v.dateFrameEnabled, rows[i].dates);
        EXPECT_EQ(v.timeEnabled, rows[i].dates);
        // This flag follows the chosen date base and not the kind of step. It stays true even
        // where the whole date frame is disabled.
        EXPECT_EQ(m.Dates().dateEnabled, true) << "set as for the fixed base";
    }
}

TEST_F(TaskEditorTest, SaveOptionShowsAndStores)
{
    TaskEditorModel m = Editor();
    // Row 3 is the save step, whose ParamC the fixture set to 1; the click below writes 0 straight
    // into the list.
    m.SelectStep(3);
    EXPECT_EQ(m.View().saveIndex, 1) << "Prompt user for chart file";
    m.SaveOptionClick(0);
    EXPECT_EQ(list.Step(4).ParamC, 0);
    EXPECT_TRUE(m.Changed());
}

TEST_F(TaskEditorTest, DurationUnitKeepsTheSecondSetting)
{
    struct Row {
        std::uint8_t code;
        int shown;
        int click;
        std::uint8_t stored;
    };
    // The low four bits hold the unit and the high four the second setting. A click replaces only
    // the low part: 0x32 with unit 1 gives 0x31, and 0xF1 with unit 0 gives 0xF0.
    const Row rows[] = {
        {0x32, 2, 1, 0x31}, // years with 3 above: months keeps the 3
        {0x10, 0, 2, 0x12},
        {0x05, -1, 0, 0x00}, // an unknown unit selects none
        {0xF1, 1, 0, 0xF0},
    };
    for (const Row& r : rows) {
        // The code is written straight into the list, so a new model is opened for each row to
        // read it afresh.
        SetTaskDuration(list.Step(3), 6, r.code);
        TaskEditorModel m = Editor();
        m.SelectStep(2);
        EXPECT_EQ(m.View().durationUnit, r.shown) << int(r.code);
        m.DurationUnitClick(r.click);
        EXPECT_EQ(TaskDurationCode(list.Step(3)), r.stored) << int(r.code);
        EXPECT_EQ(m.View().durationUnit, r.click);
        EXPECT_EQ(TaskDurationAmount(list.Step(3)), 6);
    }
}

TEST_F(TaskEditorTest, DurationAmountIsAWholeNumber)
{
    // Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Text that is no number
    // counts as 0, and 99999 is held to 32767, the largest 16-bit signed value.
    const std::pair<const char*, int> rows[] = {
        {"12", 12}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}, {"99999", 32767}, {"-3", -3}};
    TaskEditorModel m = Editor();
    m.SelectStep(2);
    EXPECT_EQ(m.View().periodText, "6");
    for (const auto& [text, amount] : rows) {
        m.PeriodFocusOut(text);
        EXPECT_EQ(TaskDurationAmount(list.Step(3)), amount) << text;
        EXPECT_EQ(m.View().periodText, std::to_string(amount)) << text;
        // Changing the amount must leave the unit and the second setting as they were.
        EXPECT_EQ(TaskDurationCode(list.Step(3)), 0x32);
    }
}

TEST_F(TaskEditorTest, DateRuleChartOutsideTheTaskBecomesOne)
{
    // The highest chart is 3, so 1 to 3 are accepted and 0, 4 and -2 become 1.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 1}, {3, 3}, {4, 1}, {-2, 1}};
    for (const auto& [stored, shown] : rows) {
        list.Step(2).DateRuleChart = static_cast<std::int16_t>(stored);
        TaskEditorModel m = Editor();
        m.SelectStep(1);
        EXPECT_EQ(m.View().baseChartText, std::to_string(shown)) << stored;
        // Selecting the step is enough to write the corrected number back; nothing has been typed
        // yet.
        EXPECT_EQ(list.Step(2).DateRuleChart, shown) << stored;
    }
    TaskEditorModel m = Editor();
    m.SelectStep(1);
    m.BaseChartChanged("2");
    EXPECT_EQ(list.Step(2).DateRuleChart, 2);
    m.BaseChartChanged("9");
    EXPECT_EQ(list.Step(2).DateRuleChart, 1);
    m.SelectStep(4); // a Page step keeps its number whatever is typed
    // Set after the step is selected, so the 0 checked below shows that typing alone did not write
    // to it.
    list.Step(5).DateRuleChart = 0;
    m.BaseChartChanged("2");
    EXPECT_EQ(list.Step(5).DateRuleChart, 0);
}

TEST_F(TaskEditorTest, BaseChartControlsFollowTheChartBase)
{
    TaskEditorModel m = Editor();
    m.SelectStep(1);
    EXPECT_FALSE(m.View().baseChartEnabled);
    // Option 2 counts from a chart, and it is the one base of the three that enables the base
    // chart box.
    m.OptionClick(2);
    EXPECT_TRUE(m.View().baseChartEnabled);
    EXPECT_EQ(list.Step(2).Rule.base, kDateRuleFromRadix);
    m.BackClick(true);
    EXPECT_TRUE(m.View().baseChartEnabled) << "ticking Go to keeps the base chart";
    EXPECT_TRUE(m.Dates().periodEnabled);
    // Ticking Go to picks the first period, stored as 1. The stored number is the list index plus
    // one, so index 2 is stored as 3.
    EXPECT_EQ(list.Step(2).Rule.period, 1);
    m.OptionClick(1);
    EXPECT_FALSE(m.View().baseChartEnabled);
    m.OptionClick(0);
    EXPECT_FALSE(m.Dates().periodEnabled);
    EXPECT_TRUE(m.Dates().dateEnabled);
}

TEST_F(TaskEditorTest, ChartBasePreviewUsesTheEnteredDate)
{
    TaskEditorModel m = Editor();
    m.SelectStep(1);
    // The date has to be entered while the fixed base is still chosen. It then serves as the
    // sample date once the rule counts from a chart.
    ASSERT_TRUE(m.DateFocusOut(DateRecordText(EditorMoment(1980, 5, 17))));
    m.OptionClick(2);
    m.BackClick(true);
    // 17 May 1980 falls in the second quarter, so its start is 1 April; the adjustment of -1 then
    // moves the shown date to 31 March.
    m.PeriodClick(2); // Start of Quarter
    EXPECT_EQ(m.Dates().dateText, DateRecordText(EditorMoment(1980, 4, 1)));
    m.AdjustClick(true);
    m.AdjustTextChanged("-1");
    EXPECT_EQ(m.Dates().dateText, DateRecordText(EditorMoment(1980, 3, 31)));
    // The period and the adjustment are stored as separate parts of the rule, from which the shown
    // date is worked out.
    const DateRule& r = list.Step(2).Rule;
    EXPECT_EQ(r.period, 3);
    EXPECT_EQ(r.amount, -1);
    EXPECT_EQ(r.dateTime.year, 1980);
}

TEST_F(TaskEditorTest, TransitsChartNameFollowsTheDate)
{
    TaskEditorModel m = Editor();
    ASSERT_EQ(m.SelectedStep(), 1);
    const DateTimeRecord next = EditorMoment(2021, 3, 5);
    ASSERT_TRUE(m.DateFocusOut(DateRecordText(next)));
    const std::string expected = "Transits " + DateRecordText(next);
    EXPECT_EQ(CastName(list.Step(1)), expected);
    EXPECT_EQ(list.Step(1).Rule.dateTime.day, 5);
    EXPECT_EQ(list.Step(1).Rule.dateTime.hour, 12) << "the clock time stays";
    // The list line is rebuilt along with the chart's name, since the description contains that
    // name.
    EXPECT_EQ(m.View().lines[0], TaskStepDescription(list.Step(1)));
    EXPECT_NE(m.View().lines[0].find(expected), std::string::npos);

    // Relative to now: the name carries the date the rule gives today.
    m.OptionClick(1);
    EXPECT_EQ(CastName(list.Step(1)), "Transits " + DateRecordText(kEditorNow));
}

TEST_F(TaskEditorTest, BadDateOrTimeKeepsTheRule)
{
    TaskEditorModel m = Editor();
    // The whole rule is copied, so the later comparison also shows that a refused text changes no
    // part of it.
    const DateRule before = list.Step(1).Rule;
    // February has no 31st day, so the text is refused with a message and a false result.
    EXPECT_FALSE(m.DateFocusOut("31 Feb 2021"));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Error in Date");
    EXPECT_FALSE(m.TimeFocusOut("25:00"));
    EXPECT_EQ(messages->Last().title, "Error in Time");
    EXPECT_EQ(list.Step(1).Rule, before);
    EXPECT_FALSE(m.Changed());

    EXPECT_TRUE(m.TimeFocusOut("2:30 pm"));
    EXPECT_EQ(list.Step(1).Rule.dateTime.hour, 14);
    EXPECT_EQ(list.Step(1).Rule.dateTime.minute, 30);
    // The box is rewritten from the stored time, so "2:30 pm" appears in the program's own time
    // format.
    EXPECT_EQ(m.View().timeText, TimeRecordText(list.Step(1).Rule.dateTime));
}

// Each typed box left goes through the rule of its own name.
TEST_F(TaskEditorTest, EachTypedBoxLeftReachesItsOwnRule)
{
    // Here `taken` is the expected result of BoxLeft, and `complaint` the title of the message it
    // shows, or empty for none.
    struct Case {
        const char* box;
        const char* text;
        bool taken;
        const char* complaint;
    };
    // "25:00" appears twice on purpose: it is refused as a time and accepted as a title, which
    // shows that the box name selects the check.
    const Case cases[] = {
        {"txtDate", "31 Feb 2021", false, "Error in Date"},
        {"txtTime", "25:00", false, "Error in Time"},
        {"txtTime", "2:30 pm", true, ""},
        {"txtTitle", "25:00", true, ""},
    };
    TaskEditorModel m = Editor();
    for (const Case& c : cases) {
        // Cleared for each row, or a row that expects no complaint would find the message of the
        // row before.
        messages->Clear();
        EXPECT_EQ(m.BoxLeft(c.box, c.text), c.taken) << c.box << " " << c.text;
        EXPECT_EQ(messages->shown.empty() ? "" : messages->Last().title, c.complaint) << c.box;
    }
    EXPECT_EQ(list.Step(1).Rule.dateTime.hour, 14);
    // The duration belongs to the dynamic report, so that step must be selected before its box is
    // left.
    m.SelectStep(2);
    EXPECT_TRUE(m.BoxLeft("Period", "12"));
    EXPECT_EQ(TaskDurationAmount(list.Step(3)), 12);
}

TEST_F(TaskEditorTest, TitleEditsTouchOnlyRealChanges)
{
    std::string field(80, '\0');
    std::copy_n("Morning", 7, field.begin()); // a name padded with NULs, as other writers leave it
    list.header.Name = field;
    TaskEditorModel m = Editor();
    // Spaces around the text and the padding after the stored name are ignored in the comparison,
    // so this counts as no edit.
    m.TitleChanged("Morning ");
    EXPECT_FALSE(m.Changed());
    m.TitleChanged("  Evening ");
    EXPECT_EQ(TaskText(list.header.Name), "Evening");
    m.DescriptionChanged("Daily transits");
    EXPECT_EQ(TaskText(list.header.Description), "Daily transits");
    m.Ok();
    EXPECT_EQ(list.header.Saved, 0);
}

TEST_F(TaskEditorTest, DeleteThenCancelPutsTheListBackByteForByte)
{
    TaskEditorModel m = Editor();
    const std::string before = ListBytes(list); // as the window holds it after showing step 1
    m.SelectStep(4);
    ASSERT_TRUE(m.DeleteStep());
    EXPECT_EQ(list.StepCount(), 4);
    EXPECT_EQ(m.View().lines.size(), 4u);
    EXPECT_EQ(m.View().listIndex, 0);

    // The first answer keeps the window open with the deletion still in place, and the second lets
    // Cancel restore the list.
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(m.Cancel()) << "Cancel in the question keeps the window";
    EXPECT_EQ(messages->Last().text,
              "Changes have been made. Are you sure you wish to exit without saving changes?");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_EQ(list.StepCount(), 4);

    messages->Answer(msg::OK);
    EXPECT_TRUE(m.Cancel());
    // Compared as a plain truth value, so a failure does not print the binary strings.
    EXPECT_TRUE(ListBytes(list) == before);
}

TEST_F(TaskEditorTest, DeleteRenumbersAndOkClearsSaved)
{
    TaskEditorModel m = Editor();
    m.SelectStep(0); // the cast chart: its chart becomes one the task is given
    ASSERT_TRUE(m.DeleteStep());
    // Calculate still uses the chart that the deleted step made. With no step left to make it,
    // that chart joins the one already given, and the count goes from 1 to 2.
    EXPECT_EQ(list.header.BaseChartCount, 2);
    EXPECT_EQ(m.View().baseChartsLabel, "Base Charts: 2");
    EXPECT_EQ(list.Step(1).Kind, TaskCalculate);
    m.Ok();
    EXPECT_EQ(list.header.Saved, 0);
    EXPECT_FALSE(m.Changed()) << "OK takes a new snapshot";
}

TEST_F(TaskEditorTest, DeletingEveryStepLeavesNothingSelected)
{
    TaskEditorModel m = Editor();
    // DeleteStep returns false once the list is empty, which ends the loop. The base chart count
    // goes 2, 2, 2, 1, 0 as the five steps are removed from the top.
    while (m.DeleteStep()) {
    }
    EXPECT_EQ(list.StepCount(), 0);
    EXPECT_TRUE(m.View().lines.empty());
    EXPECT_EQ(m.SelectedStep(), 0);
    EXPECT_FALSE(m.View().deleteEnabled);
    EXPECT_EQ(m.View().baseChartsLabel, "Base Charts: 0");
}

TEST_F(TaskEditorTest, DeletionPastFifteenBaseChartsIsRefused)
{
    TaskList full;
    ClearTaskList(full, kEditorNow);
    TaskStep& make = full.Step(RecordTaskStep(full, TaskCalculate, kEditorNow));
    make.ChartCount = 1;
    make.Charts[0] = 1;
    // Chart 16 is made here from chart 1, and the page below uses charts 2 to 15 as well as 16.
    // The task is therefore given charts 1 to 15, a count of 15 before anything is deleted.
    make.NewChart = 16;
    TaskStep& page = full.Step(RecordTaskStep(full, TaskPage, kEditorNow));
    page.ChartCount = 15;
    for (int i = 0; i < 14; ++i)
        page.Charts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 2);
    page.Charts[14] = 16;
    NormaliseTaskCharts(full);
    ASSERT_EQ(full.header.BaseChartCount, 15);
    TaskEditorModel m(full, [] { return kEditorNow; });
    m.Open();
    // Taken after Open, so a difference could come only from the refused deletion.
    const std::string before = ListBytes(full);
    EXPECT_FALSE(m.DeleteStep());
    EXPECT_EQ(messages->Last().text, "This task cannot be deleted because the number of base "
                                     "charts required would then exceed the allowable limit.");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
    EXPECT_TRUE(ListBytes(full) == before);
    m.SelectStep(1); // the page makes no chart
    EXPECT_TRUE(m.DeleteStep());
}

TEST_F(TaskEditorTest, EmptyTaskClosesAtOnce)
{
    TaskList empty;
    ClearTaskList(empty, kEditorNow);
    TaskEditorModel m(empty, [] { return kEditorNow; });
    m.Open();
    EXPECT_TRUE(m.View().lines.empty());
    EXPECT_FALSE(m.DeleteStep());
    // With nothing changed, Cancel closes without asking, which the empty message record confirms.
    EXPECT_TRUE(m.Cancel());
    EXPECT_TRUE(messages->shown.empty());
}

// The window under the offscreen platform.
TEST_F(TaskEditorTest, WindowEditsAndEscapeAsksBeforeDropping)
{
    TaskEditorWindow w(list, nullptr, [] { return kEditorNow; });
    // Taken once the window is built and before the first edit; the confirmed Quit at the end must
    // bring back these same bytes.
    const std::string before = ListBytes(list);
    w.show();
    w.activateWindow();
    // Keyboard focus events reach a box only in an active window, and the typed date further down
    // depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), QString("Task List"));
    EXPECT_EQ(w.objectName(), QString("frmTasks"));
    EXPECT_EQ(w.lstSubTasks->count(), 5);
    EXPECT_EQ(w.lblBaseCharts->text(), QString("Base Charts: 1"));
    EXPECT_EQ(w.btnOK->text(), QString("&OK"));
    EXPECT_EQ(w.btnQuit->toolTip(), QString("Exit without saving"));
    EXPECT_EQ(w.cmbPeriod->count(), 6);
    EXPECT_EQ(w.cmbPeriod->itemText(5), QString("Specifed Time"));

    // Row 2 is step 3, with code 0x32: unit 2 is chosen and shown in bold, and a click on unit 1
    // gives 0x31.
    w.lstSubTasks->setCurrentRow(2); // the dynamic report
    EXPECT_TRUE(w.fraDuration->isVisible());
    EXPECT_FALSE(w.fraSave->isVisible());
    EXPECT_TRUE(w.optUnit[2]->isChecked());
    EXPECT_TRUE(w.optUnit[2]->font().bold());
    w.optUnit[1]->click();
    EXPECT_EQ(TaskDurationCode(list.Step(3)), 0x31);
    EXPECT_TRUE(w.optUnit[1]->font().bold());
    EXPECT_FALSE(w.optUnit[2]->font().bold());

    w.lstSubTasks->setCurrentRow(3); // save chart
    EXPECT_TRUE(w.fraSave->isVisible());
    EXPECT_TRUE(w.optSave[1]->isChecked());
    EXPECT_FALSE(w.fraDate->isEnabled());

    w.lstSubTasks->setCurrentRow(1); // calculate
    EXPECT_TRUE(w.fraDate->isEnabled());
    EXPECT_FALSE(w.txtBaseCht->isEnabled());
    w.optDate[2]->click();
    EXPECT_TRUE(w.txtBaseCht->isEnabled());
    // Counting from a chart enables the base chart box and disables the date box, while the frame
    // around them stays enabled.
    EXPECT_FALSE(w.txtDate->isEnabled());
    w.chkBack->click();
    EXPECT_TRUE(w.cmbPeriod->isEnabled());
    EXPECT_TRUE(w.txtBaseCht->isEnabled());

    // A date typed and left: the cast chart follows it.
    w.lstSubTasks->setCurrentRow(0);
    w.txtDate->setFocus();
    QApplication::processEvents();
    const DateTimeRecord typed = EditorMoment(2022, 7, 4);
    w.txtDate->setText(QString::fromStdString(DateRecordText(typed)));
    // Moving the focus away is what commits the typed date, since setText alone does not. Handling
    // the events then lets the step and its list line be updated.
    w.txtTitle->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(CastName(list.Step(1)), "Transits " + DateRecordText(typed));
    EXPECT_NE(w.lstSubTasks->item(0)->text().indexOf(QString::fromStdString(DateRecordText(typed))),
              -1);

    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(test::PrivateRoot() + "task_editor.png")));

    // Escape asks the same question as Quit. The answer Cancel keeps the window, and OK then lets
    // it close and drop the edits.
    messages->Answer(msg::Cancel);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    messages->Answer(msg::OK);
    w.btnQuit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ListBytes(list) == before);
}

// The save option and the duration share one place: choosing steps of either
// kind moves nothing else in the window, and the tab order follows the window
// from the top down.
TEST_F(TaskEditorTest, ChoosingAnotherStepMovesNoControl)
{
    TaskEditorWindow w(list, nullptr, [] { return kEditorNow; });
    w.show();
    // Sizes and positions are read only after the window has been shown and its layout has
    // settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QSize size = w.size();
    const QRect title = w.txtTitle->geometry();
    const QRect dates = w.fraDate->geometry();
    const QRect ok = w.btnOK->geometry();
    // The reference positions were taken on row 0, which shows neither option. The order covers a
    // change from duration to save option, from there to neither, and back to duration.
    for (int row : {2, 3, 4, 2, 0}) { // duration, save option, neither
        w.lstSubTasks->setCurrentRow(row);
        // Layout changes are carried out through posted events, so a moved control would not show
        // up without this.
        QApplication::processEvents();
        EXPECT_EQ(w.size(), size) << "row " << row;
        EXPECT_EQ(w.txtTitle->geometry(), title) << "row " << row;
        EXPECT_EQ(w.fraDate->geometry(), dates) << "row " << row;
        EXPECT_EQ(w.btnOK->geometry(), ok) << "row " << row;
    }
    w.lstSubTasks->setCurrentRow(2);
    // Saving an image does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    w.grab().save(QString(ZN_ARTIFACTS_DIR) + "task_editor_duration.png");

    std::vector<QWidget*> chain;
    // The focus chain is a ring, so the walk starts after the title box and ends on coming back to
    // it. The title box itself is not in the list.
    for (QWidget* at = w.txtTitle->nextInFocusChain(); at != w.txtTitle;
         at = at->nextInFocusChain())
        chain.push_back(at);
    // Gives a widget's position in the tab order counted from the title box; a widget not in the
    // chain gets the chain's length.
    const auto place = [&chain](const QWidget* widget) {
        return std::find(chain.begin(), chain.end(), widget) - chain.begin();
    };
    EXPECT_LT(place(w.lstSubTasks), place(w.optSave[0]));
    EXPECT_LT(place(w.optSave[0]), place(w.Period));
    EXPECT_LT(place(w.Period), place(w.optDate[0]));
    EXPECT_LT(place(w.txtBaseCht), place(w.btnOK));
    EXPECT_LT(place(w.btnOK), place(w.btnQuit));
}

// Cancel stays within reach while a date box holds a text that is no date.
TEST_F(TaskEditorTest, CancelLeavesABadDateWithoutComplaint)
{
    TaskEditorWindow w(list, nullptr, [] { return kEditorNow; });
    const std::string opened = ListBytes(list);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The focus must really be in the date box, or clicking Cancel would not make it leave there.
    w.txtDate->setFocus();
    QApplication::processEvents();
    w.txtDate->setText("not a date");
    // Sends a real press and release, which can move the focus as a user's click does; calling
    // click() would skip that step.
    QTest::mouseClick(w.btnQuit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages->shown.size(), 0u) << "no date complaint on the way to Cancel";
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ListBytes(list) == opened);
}

TEST_F(TaskEditorTest, WindowOkKeepsATypedDateAndRefusesABadOne)
{
    TaskEditorWindow w(list, nullptr, [] { return kEditorNow; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The text is set without the box being left, so accept() has to check and store it by itself.
    w.txtDate->setText("not a date");
    w.accept();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages->Last().title, "Error in Date");
    w.txtDate->setText(QString::fromStdString(DateRecordText(EditorMoment(2023, 2, 1))));
    // The same window accepts once the date is valid, so the earlier refusal left it usable; the
    // year and Saved show that the edit was kept.
    w.accept();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(list.Step(1).Rule.dateTime.year, 2023);
    EXPECT_EQ(list.header.Saved, 0);
}

} // namespace
} // namespace zn
