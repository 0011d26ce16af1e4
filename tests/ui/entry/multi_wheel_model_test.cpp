// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/multi_wheel_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/aspects/ashtkoot.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "data/tasks/task_list.h"
#include "entry_test_env.h"
#include "pages/render/page_renderer.h"
#include "ui/database/new_chart.h"
#include "ui/entry/multi_wheel_window.h"
#include "ui/tasks/task_replay.h"

namespace zn::test {
namespace {

// Records every service the buttons reach.
class SpyServices : public MultiWheelServices {
  public:
    // Views, interpretations, passes, reports, print and hide all land in one list as text, so a
    // test can compare their order as well as their content, such as a view followed by a hide.
    void ViewPage(const std::string& pageFile) override { calls.push_back("view " + pageFile); }
    void Interpret(int slot1, int slot2) override
    {
        calls.push_back("interpret " + std::to_string(slot1) + " " + std::to_string(slot2));
    }
    void RunTaskPass(const std::vector<std::int16_t>& charts) override
    {
        // The ids are joined in the order given, each after a space, so charts 5 and 7 read "tasks
        // 5 7". A pass with its charts in the wrong order therefore shows as a different string.
        std::string call = "tasks";
        for (const std::int16_t id : charts)
            call += " " + std::to_string(id);
        calls.push_back(call);
    }
    void ShowReports(int, int slot2, bool ashtkoot) override
    {
        // The second slot goes to a list of its own, so tests can compare the call text without
        // knowing slot numbers. The first slot is not recorded; the report test checks
        // CurrentChartSlot instead.
        calls.push_back(ashtkoot ? "ashtkoot reports" : "reports");
        secondSlots.push_back(slot2);
    }
    void Print() override { calls.push_back("print"); }
    void Hide() override { calls.push_back("hide"); }
    // Keeps just the sex flag, in call order, so a test can see how many partners were set and
    // which came first.
    void SetAshtkootPartner(int, bool male) override { partners.push_back(male); }
    std::vector<std::string> calls;
    std::vector<bool> partners;
    std::vector<int> secondSlots;
};

// Gives each test three calculated charts in the chart list and a model wired to the spy. List
// rows count from 0 while ChartListIds and MultiWheelCharts count from 1, so row 0 is Person A
// with the id ChartListIds[1], and row 2 is Person C with ChartListIds[3].
class MultiWheelTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Events 1 (male), 2 (female), 3 (event).
        for (int i = 0; i < 3; ++i) {
            ChartRecord record;
            // The loop index sets name, year and event type together: i = 1 gives Person B, 1971,
            // type 2.
            record.Details.Name = std::string("Person ") + char('A' + i);
            record.Details.DateTime.year = static_cast<std::int16_t>(1970 + i);
            record.Details.DateTime.month = 3;
            record.Details.DateTime.day = 10;
            record.EventType = static_cast<std::uint8_t>(i + 1);
            const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
            // half-filled chart list.
            ASSERT_GE(slot, 1);
            KeepNewChart(slot, 0, false);
        }
    }
    // Declared before the model, so the spy is built first and destroyed last, and the model's
    // pointer to it stays valid throughout.
    SpyServices spy;
    MultiWheelModel model{&spy};
};

TEST_F(MultiWheelTest, ClicksFillThePlacementsInTurnAndWrapRound)
{
    ASSERT_TRUE(model.Prepare("Tri-Wheel", {"Inner", "Middle", "Outer"}));
    model.ChartList_Click(0);
    model.ChartList_Click(1);
    // WheelIndex counts from 0: two clicks fill placements 0 and 1 and move the selection to 2.
    // View stays off because the third placement is still empty.
    EXPECT_EQ(model.WheelIndex, 2);
    EXPECT_FALSE(model.ViewEnabled);
    model.ChartList_Click(2);
    // The first is filled: the selection stays on the last placement.
    EXPECT_EQ(model.WheelIndex, 2);
    EXPECT_TRUE(model.ViewEnabled);
    EXPECT_FALSE(model.ReportsEnabled); // never with three placements
    // With the selection still on the last placement, this click replaces Person C there by Person
    // A. That is why MultiWheelCharts[3] now holds the first chart's id.
    model.ChartList_Click(0);
    EXPECT_EQ(MultiWheelCharts[3], ChartListIds[1]);
    // rfind with position 0 tests for a prefix: the line must begin with the label, a tab and the
    // chart's name.
    EXPECT_EQ(model.WheelList[0].rfind("Inner\tPerson A - ", 0), 0u);

    // Clearing keeps the labels with their tabs and sets the chart ids back to 0, the value of an
    // empty placement.
    model.ClearButton_Click();
    EXPECT_EQ(model.WheelList, (std::vector<std::string>{"Inner\t", "Middle\t", "Outer\t"}));
    EXPECT_EQ(MultiWheelCharts[1], 0);
    EXPECT_FALSE(model.ViewEnabled);

    std::vector<std::string> thirteen(13, "P");
    // Earlier messages are dropped first, so the count below covers the refusal alone: Prepare
    // returns false and shows exactly one message.
    messages->Clear();
    EXPECT_FALSE(model.Prepare("Too many", thirteen));
    EXPECT_EQ(messages->shown.size(), 1u);
}

// The details box reads HTML: a chart's texts show as typed, whatever marks
// they hold, a line each, with the settings in italics after them.
TEST(MultiWheelDetailsTest, DetailsShowAsTypedInTheirLines)
{
    struct Case {
        std::vector<std::string> details;
        std::string settings;
        std::string html;
    };
    // Each detail line ends in a break, while the settings get italics and no break. Empty
    // settings must add nothing, not even an empty italic pair, and text beyond ASCII passes
    // through unchanged.
    const Case cases[] = {
        {{}, "", ""},
        {{"Ann <Lee>", "1 Jan & 2 Feb"}, "", "Ann &lt;Lee&gt;<br>1 Jan &amp; 2 Feb<br>"},
        {{"\"Ben\""}, "Placidus", "&quot;Ben&quot;<br><i>Placidus</i>"},
        {{}, "a<b", "<i>a&lt;b</i>"},
        {{"Zoë 12°"}, "", "Zoë 12°<br>"},
    };
    for (const Case& c : cases) {
        // No button is pressed here, so the model is given no services.
        MultiWheelModel model(nullptr);
        model.Details = c.details;
        model.SettingsDetails = c.settings;
        EXPECT_EQ(model.DetailsHtml(), c.html);
    }
    // Escaped as Qt's own HTML escaping does it.
    const std::string marks = "<a href=\"x\">&amp;</a> 'q' > p";
    // The sample already contains an escaped ampersand, which must be escaped once more so that it
    // shows as typed. The single quotes stay as they are, since toHtmlEscaped leaves them alone.
    MultiWheelModel model(nullptr);
    model.Details = {marks};
    EXPECT_EQ(model.DetailsHtml(),
              (QString::fromStdString(marks).toHtmlEscaped() + "<br>").toStdString());
}

TEST_F(MultiWheelTest, AshtkootTakesTheFirstAndLastOfThreeSelected)
{
    ASSERT_TRUE(model.Prepare("Ashtkoot Reports / Wheels", {"Chart1", "Chart2"}));
    // Three rows are handed over for two placements, so the middle chart, row 1, is left out of
    // MultiWheelCharts.
    model.Form_Activate({0, 1, 2});
    EXPECT_EQ(MultiWheelCharts[1], ChartListIds[1]);
    EXPECT_EQ(MultiWheelCharts[2], ChartListIds[3]);
    EXPECT_EQ(spy.partners, (std::vector<bool>{true, false})); // male, female; the event none
    EXPECT_TRUE(model.ReportsEnabled);
    // Reporting sets AshtkootReportsListed, which outlasts the click; Quit is what clears it
    // again.
    model.ReportButton_Click();
    EXPECT_EQ(spy.calls.back(), "ashtkoot reports");
    EXPECT_TRUE(AshtkootReportsListed);
    model.CancelButton_Click();
    EXPECT_FALSE(AshtkootReportsListed);
}

TEST_F(MultiWheelTest, EachViewModeCallsItsService)
{
    // ASSERT_TRUE inside a lambda leaves only the lambda, not the test. Both placements get a
    // chart, rows 0 and 1, so that each mode below starts from a complete choice.
    auto fill = [this](const std::string& caption) {
        ASSERT_TRUE(model.Prepare(caption, {"Chart Across", "Chart Down"}));
        model.ChartList_Click(0);
        model.ChartList_Click(1);
    };
    // The page to view travels in this global, not in the caption: OK hands its value to ViewPage
    // and then hides.
    MultiWheelPageFile = "Biwheel.pg";
    fill("Synastry Grid/Reports");
    model.OKButton_Click();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"view Biwheel.pg", "hide"}));

    spy.calls.clear();
    fill("Synastry Interpretations Reports");
    MultiWheelAltMode = true;
    // The mode is switched on after the placements were filled, so one more click lets the model
    // work out its buttons again. It puts row 1 into the last placement, where it already was, so
    // the choice itself does not change.
    model.ChartList_Click(1);
    EXPECT_FALSE(model.ReportsEnabled);
    EXPECT_FALSE(model.PrintEnabled);
    model.OKButton_Click();
    // Exactly one call also shows that an interpretation, unlike a view, does not hide the window.
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].rfind("interpret ", 0), 0u);
    // Quit clears the interpretation mode.
    model.CancelButton_Click();
    EXPECT_FALSE(MultiWheelAltMode);

    spy.calls.clear();
    fill("Report writer");
    // In this mode OK calls no view service. It leaves its result in two globals, setting
    // MultiWheelPicked and clearing MultiWheelPickOnly, and then hides.
    MultiWheelPickOnly = true;
    model.OKButton_Click();
    EXPECT_TRUE(MultiWheelPicked);
    EXPECT_FALSE(MultiWheelPickOnly);
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"hide"}));

    spy.calls.clear();
    fill("TaskList: Daily");
    // While a task runs the same button reads Run. It hides the window before starting the pass,
    // and the pass gets the ids in placement order.
    TaskRunning = true;
    EXPECT_EQ(model.OKCaption(), "&Run");
    model.OKButton_Click();
    EXPECT_EQ(spy.calls,
              (std::vector<std::string>{"hide", "tasks " + std::to_string(ChartListIds[1]) + " " +
                                                    std::to_string(ChartListIds[2])}));
    // The flag is shared state, so it is put back before the Print button is tried.
    TaskRunning = false;

    spy.calls.clear();
    model.PrintButton_Click();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"print"}));
}

TEST_F(MultiWheelTest, AshtkootReportsNeedTheSexesSettled)
{
    // Two event charts: neither has a sex, and with nobody to ask the
    // question counts as cancelled.
    ChartRecord record;
    record.Details.Name = "Opening";
    record.Details.DateTime.year = 1999;
    record.Details.DateTime.month = 1;
    record.Details.DateTime.day = 1;
    record.EventType = 3;
    const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
    // This becomes the fourth list entry, row 3. With row 2 from SetUp there are now two charts of
    // event type 3 to place.
    KeepNewChart(slot, 0, false);
    ASSERT_TRUE(model.Prepare("Ashtkoot Reports / Wheels", {"Chart1", "Chart2"}));
    // The answer depends on the caption prepared: false for the Ashtkoot reports, true for the
    // synastry grid below.
    EXPECT_FALSE(model.ReportsBeforeView());
    model.ChartList_Click(2);
    model.ChartList_Click(3);
    // The button must be enabled first; otherwise the empty call list below could simply mean a
    // dead button.
    ASSERT_TRUE(model.ReportsEnabled);
    model.ReportButton_Click();
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_FALSE(AshtkootReportsListed);

    // A page's reports go to the report window with both charts.
    ASSERT_TRUE(model.Prepare("Synastry Grid/Reports", {"Chart Across", "Chart Down"}));
    EXPECT_TRUE(model.ReportsBeforeView());
    model.ChartList_Click(0);
    model.ChartList_Click(1);
    model.ReportButton_Click();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"reports"}));
    // The report service takes chart slots, not ids, so the expected id is turned into its slot.
    // The second chart arrives as an argument, the first through CurrentChartSlot.
    EXPECT_EQ(spy.secondSlots, (std::vector<int>{ChartSlotOfId(ChartListIds[2])}));
    EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(ChartListIds[1]));
    // The clicked chart's details, its settings apart.
    EXPECT_EQ(model.Details.at(0), "Person B");
    EXPECT_NE(model.SettingsDetails.find("Tropical"), std::string::npos) << model.SettingsDetails;
}

// The window over the model: rows from the main list's mirror, the buttons
// as the model says, Escape hides without ending the interpretation mode,
// the close box runs Quit, View hides the window.
TEST_F(MultiWheelTest, WindowShowsTheChoiceAndHidesOnViewEscapeAndClose)
{
    MultiWheelWindow window(nullptr);
    window.SetServices(&spy);
    // The window's list is filled by hand here. Row n of the widget must match ChartListIds[n +
    // 1], since the window finds the chart by its row.
    for (int row = 1; row <= ChartListCount; ++row)
        window.ChartList->addItem(
            QString("Natal\t%1 Person %2").arg(ChartListIds[row]).arg(QChar('A' + row - 1)));
    // As the page renderer hands them: each placement ends in a tab.
    ASSERT_TRUE(window.Prepare("Synastry Grid/Reports", {"Chart Across\t", "Chart Down\t"}));
    MultiWheelPageFile = "syngrid.pag";
    // With false the call returns at once and the test goes on with the window open; with true,
    // further down, it returns only after the window has hidden.
    window.ShowPrepared(false);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Synastry Grid/Reports");
    ASSERT_EQ(window.WheelList->count(), 2);
    EXPECT_EQ(window.WheelList->item(1)->text(), "Chart Down\t");
    EXPECT_FALSE(window.OKButton->isEnabled());

    // Moving the current row counts as choosing a chart: Person B goes to the first placement and
    // Person C to the second.
    window.ChartList->setCurrentRow(1);
    window.ChartList->setCurrentRow(2);
    // The 20 characters are the label (12), its tab (1) and "Person " (7), so a doubled tab would
    // fail here.
    EXPECT_EQ(window.WheelList->item(0)->text().left(20), "Chart Across\tPerson ");
    EXPECT_TRUE(window.WheelList->item(1)->text().contains("Person C"));
    EXPECT_TRUE(window.OKButton->isEnabled());
    EXPECT_TRUE(window.ReportButton->isEnabled());
    // The details box shows the chart chosen last.
    EXPECT_TRUE(window.Window->text().contains("Person C"));
    window.resize(660, 420);
    const QImage image = window.grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString(test::ArtifactPath("multi_wheel_window.png"))));

    // Choosing a filled placement shows its chart in the chart list.
    window.WheelList->setCurrentRow(0);
    EXPECT_EQ(window.ChartList->currentRow(), 1);

    window.OKButton->click();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"view syngrid.pag", "hide"}));
    EXPECT_FALSE(window.isVisible());

    MultiWheelAltMode = true;
    window.ShowPrepared(false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window's state can be checked straight
    // away.
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(MultiWheelAltMode) << "Escape only hides";
    // Escape has hidden the window, so it is shown again to give close() a visible window to act
    // on.
    window.ShowPrepared(false);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(MultiWheelAltMode) << "the close box runs Quit";

    // Collecting charts for the report writer: modal, Reports and Print
    // hidden, the choice read once it hides.
    ASSERT_TRUE(window.Prepare("Report writer", {"Chart 1"}));
    MultiWheelPickOnly = true;
    MultiWheelPicked = false;
    bool reportsHidden = false;
    // The modal call below blocks, so the steps are queued beforehand and run inside its event
    // loop. The OK click hides the window and lets ShowPrepared return. Button visibility is noted
    // in there, while the window is up, and checked afterwards.
    QTimer::singleShot(0, &window, [&window, &reportsHidden] {
        reportsHidden =
            !window.ReportButton->isVisibleTo(&window) && !window.PrintButton->isVisibleTo(&window);
        window.ChartList->setCurrentRow(0);
        window.OKButton->click();
    });
    window.ShowPrepared(true);
    EXPECT_TRUE(MultiWheelPicked);
    EXPECT_TRUE(reportsHidden);
    EXPECT_EQ(MultiWheelCharts[1], ChartListIds[1]);
}

// Replay services whose chart choice is the real window in task mode; each
// pass notes its base charts.
class TaskModeReplay : public TaskReplayServices {
  public:
    // Keeps a reference only, so the window must outlive the replay.
    explicit TaskModeReplay(MultiWheelWindow& window) : window_(window) {}
    std::vector<std::int16_t> SelectedChartIds() override { return selected; }
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
    void ChooseCharts(const std::string& caption, const std::vector<std::string>& lines, int,
                      const PassRunner& runPass) override
    {
        // Passes the runner straight on, so it is the window that decides whether and when a pass
        // runs.
        window_.ChooseForTask(caption, lines, runPass);
    }
    bool PerformStep(TaskStep&, TaskChartTable& charts, std::string&) override
    {
        // Base charts count from 1 in the task's table. The flag below stays true only if
        // TaskRunning held in each pass; it also stays true with no pass at all, so the test
        // checks the number of passes first.
        passes.push_back({charts[1], charts[2], charts[3]});
        runningInPass = runningInPass && TaskRunning;
        return true;
    }
    std::vector<std::int16_t> selected;
    std::vector<std::vector<std::int16_t>> passes;
    std::vector<std::string> messages;
    bool runningInPass = true;

  private:
    MultiWheelWindow& window_;
};

// A task of three base charts run with one chart selected: the window asks
// for the three in task mode; Run hides it and runs one pass on the charts
// chosen, in placement order; Quit runs none.
TEST_F(MultiWheelTest, TaskShortOfChartsChoosesThemInTheWindow)
{
    MultiWheelWindow window(nullptr);
    window.SetServices(&spy);
    for (int row = 1; row <= ChartListCount; ++row)
        window.ChartList->addItem(
            QString("Natal\t%1 Person %2").arg(ChartListIds[row]).arg(QChar('A' + row - 1)));
    TaskList list;
    ClearTaskList(list, {});
    SetTaskText(list.header.Name, "Morning");
    RecordTaskStep(list, TaskSaveChart, {});
    // Three base charts against the single selected id below is what makes RunTaskList ask for a
    // choice.
    list.header.BaseChartCount = 3;
    TaskModeReplay replay(window);
    replay.selected = {ChartListIds[1]};

    QStringList lines;
    bool runCaption = false, othersHidden = false, okOffAtFirst = false;
    // Queued before RunTaskList, which returns only after the window has closed. The lambda writes
    // to the locals above, and they are checked after that.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "TaskList: Morning");
        for (int i = 0; i < window.WheelList->count(); ++i)
            lines << window.WheelList->item(i)->text();
        runCaption = window.OKButton->text() == "&Run";
        okOffAtFirst = !window.OKButton->isEnabled();
        othersHidden =
            !window.ReportButton->isVisibleTo(&window) && !window.PrintButton->isVisibleTo(&window);
        window.resize(660, 420);
        EXPECT_TRUE(window.grab().toImage().save(
            QString::fromStdString(test::ArtifactPath("multi_wheel_task_mode.png"))));
        // The rows are picked out of list order on purpose: 2, 0, 1 must reach the pass as the ids
        // of Persons C, A and B. Passing them in list order would fail.
        for (int row : {2, 0, 1})
            window.ChartList->setCurrentRow(row);
        window.OKButton->click();
    });
    RunTaskList(list, replay);
    EXPECT_EQ(lines, (QStringList{"Chart 1\t", "Chart 2\t", "Chart 3\t"}));
    EXPECT_TRUE(runCaption);
    EXPECT_TRUE(okOffAtFirst);
    EXPECT_TRUE(othersHidden);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(replay.passes.size(), 1u);
    EXPECT_EQ(replay.passes[0],
              (std::vector<std::int16_t>{ChartListIds[3], ChartListIds[1], ChartListIds[2]}));
    EXPECT_TRUE(replay.runningInPass);
    EXPECT_FALSE(TaskRunning);
    EXPECT_TRUE(replay.messages.empty());

    // The same list and window run again. One placement is filled before Quit, so a partial choice
    // must not start a pass either, and TaskRunning must be off again.
    replay.passes.clear();
    QTimer::singleShot(0, &window, [&] {
        window.ChartList->setCurrentRow(0);
        window.CancelButton->click();
    });
    RunTaskList(list, replay);
    EXPECT_TRUE(replay.passes.empty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(TaskRunning);
}

} // namespace
} // namespace zn::test
