// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/database/chart_saving.h"
#include "ui/main/main_window_model.h"

namespace zn {
namespace {

// The main list as the commands see it: rows with a selection mark and a
// current row, and every call that changes it written down.
class RecordingHost : public MainMenuHost {
  public:
    std::vector<bool> selected; // element 0 is row 1
    int current = 0;            // 0-based; -1 none
    std::vector<std::string> calls;

    int GetChartCount() override { return static_cast<int>(selected.size()); }
    int GetChartSelCount() override
    {
        return static_cast<int>(std::count(selected.begin(), selected.end(), true));
    }
    bool ChartItemIsSelected(int row) override { return selected.at(static_cast<size_t>(row - 1)); }
    // An empty list reports -1 whatever current holds, so a test need not reset current when it
    // lists no rows.
    int GetChartListIndex() override { return selected.empty() ? -1 : current; }
    void SelectSingleChart(int row) override
    {
        // Every mark is dropped before the one row is set, so exactly one row is selected
        // afterwards. The row counts from 1 and current from 0, hence the minus one.
        std::fill(selected.begin(), selected.end(), false);
        selected.at(static_cast<size_t>(row - 1)) = true;
        current = row - 1;
        calls.push_back("select " + std::to_string(row));
    }
    void ShowCurrentChart() override { calls.push_back("show"); }
};

// Charts with ids 11, 12, ... in rows 1, 2, ..., each in slot id - 10.
class ChartMenuCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // Sets the three things the commands read together: the host's marks, the ids and the count.
    // They have to agree, with row n at ChartListIds[n] holding id 10 + n. A test may call this
    // again after making its commands object, which refers to the same host.
    void List(std::vector<bool> selection, int current = 0)
    {
        host.selected = std::move(selection);
        host.current = current;
        ChartListIds.assign(1, 0);
        for (size_t i = 0; i < host.selected.size(); ++i)
            ChartListIds.push_back(static_cast<std::int16_t>(11 + i));
        ChartListCount = static_cast<std::int16_t>(host.selected.size());
    }

    // Builds services that write each call to log, so a test can compare both what was called and
    // in which order. The functions hold a pointer to the fixture and read cancelFileChoice,
    // refuse and retained when they are called, not when they are made.
    ChartCommandServices Recording()
    {
        ChartCommandServices s;
        s.slotOfId = [](int id) { return id - 10; };
        s.saveChart = [this](int slot, bool ask) {
            log.push_back("save " + std::to_string(slot) + (ask ? " ask" : ""));
            // Only a save that asks for a file can be cancelled; later saves in a batch do not ask
            // and succeed.
            return !(ask && cancelFileChoice);
        };
        s.setMultiSave = [this](bool on) { log.push_back(on ? "multi on" : "multi off"); };
        s.removeFromChartList = [this](int row) {
            // The id is logged before the row is erased, because afterwards the same index holds
            // the next chart.
            log.push_back("remove " + std::to_string(ChartListIds[static_cast<size_t>(row)]));
            // The marks count from 0 and the ids from 1 behind their filler, so one row number
            // needs two different offsets.
            host.selected.erase(host.selected.begin() + (row - 1));
            ChartListIds.erase(ChartListIds.begin() + row);
            --ChartListCount;
            // Keeps the current row on its chart. If that chart is the one removed, no row is
            // current; if it stood further down, it moves up by one with the rest.
            if (host.current == row - 1)
                host.current = -1;
            else if (host.current > row - 1)
                --host.current;
        };
        auto toggle = [this](const char* what) {
            // The inner function copies the word and the fixture pointer, so it stays usable after
            // the local toggle is gone.
            return [this, what](int slot) {
                log.push_back(std::string(what) + " " + std::to_string(slot));
                return !refuse;
            };
        };
        s.toggleZodiac = toggle("zodiac");
        s.toggleNode = toggle("node");
        s.toggleCoords = toggle("coords");
        s.isRetained = [this](int slot) { return retained.count(slot) != 0; };
        s.retainOwnCopy = [this](int slot) { log.push_back("own copy " + std::to_string(slot)); };
        s.saveRetainedCharts = [this] { log.push_back("retain file"); };
        s.retainSelected = [this](bool clear) {
            log.push_back(clear ? "retain replace" : "retain add");
        };
        s.clearRetainedCharts = [this] { log.push_back("clear retained"); };
        s.enableChartMenuItems = [this](bool on) {
            log.push_back(on ? "commands on" : "commands off");
        };
        s.copyChart = [this](int id, ClonedChart& chart) {
            // Only id 12, the chart in row 2, can be copied; any other id fails as if its chart
            // were not there.
            if (id != 12)
                return false;
            chart.slot.ChartId = static_cast<std::int16_t>(id);
            chart.slot.Chart.Details.Name = "Copied";
            return true;
        };
        s.openClone = [this](const CloneRequest& request) { clones.push_back(request); };
        return s;
    }

    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    RecordingHost host;
    std::vector<std::string> log;
    std::vector<CloneRequest> clones;
    std::set<int> retained;
    bool cancelFileChoice = false;
    bool refuse = false;
};

using Log = std::vector<std::string>;

// Rows 1, 3 and 4 are saved from slots 1, 3 and 4. Only the first save asks for a file, and the
// multi-save mode encloses the whole batch. The list is redrawn once at the end, not once per
// chart.
TEST_F(ChartMenuCommandsTest, SaveAsksForTheFileOnceForThreeCharts)
{
    List({true, false, true, true});
    ChartMenuCommands commands(host, Recording());
    commands.ChartSave_Click();
    EXPECT_EQ(log, (Log{"multi on", "save 1 ask", "save 3", "save 4", "multi off"}));
    EXPECT_EQ(host.calls, (Log{"show"}));
}

// Cancelling the first chart's file choice ends the command: the others are
// not written to whatever file an earlier save chose.
TEST_F(ChartMenuCommandsTest, CancelledFileChoiceSavesNothingMore)
{
    List({true, true, true});
    cancelFileChoice = true;
    ChartMenuCommands commands(host, Recording());
    commands.ChartSave_Click();
    // The mode is switched off after a cancelled batch too, so it cannot carry over into the next
    // save.
    EXPECT_EQ(log, (Log{"multi on", "save 1 ask", "multi off"}));
}

// One selected chart is saved with multi-save off from the start, and it still asks for its file.
TEST_F(ChartMenuCommandsTest, SingleSaveIsNoBatch)
{
    List({false, true});
    ChartMenuCommands commands(host, Recording());
    commands.ChartSave_Click();
    EXPECT_EQ(log, (Log{"multi off", "save 2 ask", "multi off"}));
}

// Rows 2 and 3 hold ids 12 and 13. Once row 2 is gone, 13 moves up into row 2, so the command must
// not step past it; skipping there would leave 13 in the list.
TEST_F(ChartMenuCommandsTest, DeleteRemovesAdjacentSelectedRowsAfterOk)
{
    List({false, true, true, false}, 1);
    ChartMenuCommands commands(host, Recording());
    commands.ChartDelete_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "2 charts are currently selected. Do you wish to remove them "
                                     "from the list of Calculated Charts?");
    EXPECT_EQ(messages->Last().title, "Confirm Deletion");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    EXPECT_EQ(log, (Log{"remove 12", "remove 13"}));
    EXPECT_EQ(ChartListCount, 2);
    // The current row went with them: the first row becomes current.
    EXPECT_EQ(host.calls, (Log{"select 1", "show"}));
}

// With no rows left there is none to select or show, so the host gets no call and the chart
// commands are switched off instead.
TEST_F(ChartMenuCommandsTest, DeletingEveryRowSwitchesTheChartCommandsOff)
{
    List({true, true});
    ChartMenuCommands commands(host, Recording());
    commands.ChartDelete_Click();
    EXPECT_EQ(log, (Log{"remove 11", "remove 12", "commands off"}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ChartMenuCommandsTest, CancelledDeleteAndEmptySelectionChangeNothing)
{
    List({false, true});
    messages->Answer(msg::Cancel);
    ChartMenuCommands commands(host, Recording());
    commands.ChartDelete_Click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ChartListCount, 2);
    List({false, false});
    // The question answered above is still on record and has to be cleared before the check that
    // no new one appears.
    messages->Clear();
    commands.ChartDelete_Click();
    EXPECT_TRUE(messages->shown.empty()) << "no question without a selection";
}

// One chart command and the word its service writes to the log. The member pointer lets the same
// test body run every toggle command.
struct ToggleCase {
    const char* name;
    void (ChartMenuCommands::*command)();
    const char* routine;
};
void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartToggleTest : public ChartMenuCommandsTest,
                        public ::testing::WithParamInterface<ToggleCase> {};

// The toggled chart gets its own copy for slot 1 as well as for slot 3, although only slot 3 is
// retained. The retained charts are then written once, after the last chart, instead of once per
// chart.
TEST_P(ChartToggleTest, EverySelectedChartIsToggledAndKeptInItsOwnFile)
{
    List({true, false, true});
    retained = {3};
    ChartMenuCommands commands(host, Recording());
    (commands.*GetParam().command)();
    const std::string r = GetParam().routine;
    EXPECT_EQ(log, (Log{r + " 1", "own copy 1", r + " 3", "own copy 3", "retain file"}));
    EXPECT_EQ(host.calls, (Log{"show"}));
}

// A refusal stops the work on that chart only: the second chart is still tried. As nothing
// changed, no own copy is made, no retained file is written and the list is not shown again.
TEST_P(ChartToggleTest, RefusedChartsChangeNothingAndDoNotRedraw)
{
    List({true, true});
    refuse = true;
    ChartMenuCommands commands(host, Recording());
    (commands.*GetParam().command)();
    const std::string r = GetParam().routine;
    EXPECT_EQ(log, (Log{r + " 1", r + " 2"}));
    EXPECT_TRUE(host.calls.empty());
}

// The last two entries expect the same word because the menu command and the toolbar command both
// end in the coords service.
INSTANTIATE_TEST_SUITE_P(
    Routines, ChartToggleTest,
    ::testing::Values(ToggleCase{"Zodiac", &ChartMenuCommands::ChartToggleZodiac_Click, "zodiac"},
                      ToggleCase{"Node", &ChartMenuCommands::ChartToggleNode_Click, "node"},
                      ToggleCase{"Coords", &ChartMenuCommands::ChartToggleCoords_Click, "coords"},
                      ToggleCase{"ToolbarGeoHelio", &ChartMenuCommands::ToggleSelectedChartsCoords,
                                 "coords"}),
    test::NameOfCase());

// Nothing is retained yet, so the one message shown is the report afterwards. Its number is that
// of the selected charts, 2 of the 3 listed.
TEST_F(ChartMenuCommandsTest, RetainAddsWithoutAskingWhenNoneIsRetained)
{
    List({true, true, false});
    ChartMenuCommands commands(host, Recording());
    commands.ChartRetain_Click();
    EXPECT_EQ(log, (Log{"retain add"}));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "2 new charts have been added to your list of retained charts.");
    EXPECT_EQ(messages->Last().title, "Charts Retained");
}

// A retained chart already exists, so the command asks first. Cancel leaves the log empty; OK
// calls retainSelected with clear set, which replaces the old charts instead of adding to them.
TEST_F(ChartMenuCommandsTest, RetainReplacesOnlyAfterOk)
{
    List({true, true});
    retained = {2};
    // The answer serves one question. The second click below is therefore answered with OK,
    // without a further call.
    messages->Answer(msg::Cancel);
    ChartMenuCommands commands(host, Recording());
    commands.ChartRetain_Click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(messages->Last().title, "Confirm Replacement");
    commands.ChartRetain_Click();
    EXPECT_EQ(log, (Log{"retain replace"}));
    EXPECT_EQ(messages->Last().text, "2 charts have been retained.");
}

TEST_F(ChartMenuCommandsTest, ClearRetainedAsksAndLeavesTheListAlone)
{
    List({true});
    messages->Answer(msg::Cancel);
    ChartMenuCommands commands(host, Recording());
    commands.ChartClear_Click();
    EXPECT_TRUE(log.empty());
    commands.ChartClear_Click();
    EXPECT_EQ(log, (Log{"clear retained"}));
    EXPECT_EQ(messages->Last().title, "Confirm Clear");
    // The one calculated chart is still listed: clearing concerns the retained charts only.
    EXPECT_EQ(ChartListCount, 1);
}

// Each clone takes the next number from the same commands object, whether or not it gets a chart.
// The first call finds row 2 current, whose id 12 can be copied; the second has no current row.
TEST_F(ChartMenuCommandsTest, ClonesCountUpAndCarryTheirOwnChart)
{
    List({false, true}, 1);
    ChartMenuCommands commands(host, Recording());
    commands.mnuChartClone_Click("uni2", 1, 12.75);
    List({true}, -1);
    commands.mnuChartClone_Click("uni2", 0, 12.75);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0].caption, "Clone1");
    EXPECT_EQ(clones[0].placementName, "_Clone1");
    ASSERT_TRUE(clones[0].hasChart);
    EXPECT_EQ(clones[0].chart.slot.Chart.Details.Name, "Copied");
    EXPECT_EQ(clones[0].chart.preview.option, 1);
    // Option, font size and wheel design come through from the click's arguments into the clone's
    // own preview settings.
    EXPECT_EQ(clones[0].chart.preview.fontSize, 12.75);
    EXPECT_EQ(clones[0].chart.preview.wheelDesign, "uni2");
    EXPECT_EQ(clones[1].caption, "Clone2");
    EXPECT_FALSE(clones[1].hasChart) << "without a current chart the window stays empty";
}

// The real copy: the clone's chart stays as it was when the temporary slot
// it was read through is used for another chart.
TEST_F(ChartMenuCommandsTest, ClonedChartDoesNotFollowItsSlot)
{
    const int slot = TakeChartSlot();
    ChartSlot(slot).ChartId = 5;
    ChartSlot(slot).Chart.Details.Name = "Original";
    ClonedChart chart;
    ASSERT_TRUE(DefaultChartCommandServices().copyChart(5, chart));
    // The slot is given another name and id after the copy was made. A clone that still pointed
    // into the slot would now show "Reused" and 6.
    ChartSlot(slot).Chart.Details.Name = "Reused";
    ChartSlot(slot).ChartId = 6;
    EXPECT_EQ(chart.slot.Chart.Details.Name, "Original");
    EXPECT_EQ(chart.slot.ChartId, 5);
    EXPECT_EQ(chart.preview.name, "Original");
    EXPECT_FALSE(DefaultChartCommandServices().copyChart(77, chart)) << "no slot, no retained copy";
    // The loop includes both ends of the temporary range. A slot left held would be lost to later
    // copies, so none may remain after either call, the successful or the failed one.
    for (int temp = kFirstTempSlot; temp <= kLastTempSlot; ++temp)
        EXPECT_FALSE(IsTempChartSlotHeld(temp)) << "temporary slot " << temp << " given back";
}

// The real save: a file chosen by an earlier save is forgotten when the user
// cancels the choice now, so nothing is written there.
TEST_F(ChartMenuCommandsTest, CancelledChoiceForgetsTheEarlierFile)
{
    const int slot = TakeChartSlot();
    ChartSlot(slot).ChartId = 3;
    ChartSlot(slot).Chart.Details.Name = "Not Saved";
    const std::string earlier = home->Path() + "earlier.ZNcht";
    // Puts the state where an earlier save would have left it, with a file already chosen for the
    // batch.
    ChartSaveState.batchFile = earlier;
    auto chooser = std::make_shared<RecordingChartSaveServices>();
    InstallChartSaveServices(chooser);
    // The recording chooser gives no file, which counts as a cancel. The save has to return false
    // and empty batchFile; if the old name stayed, a later save could write to it.
    EXPECT_FALSE(DefaultChartCommandServices().saveChart(slot, true));
    EXPECT_EQ(chooser->asked, 1);
    EXPECT_TRUE(ChartSaveState.batchFile.empty());
    EXPECT_FALSE(std::filesystem::exists(earlier));
    // The chart must not be marked as saved when nothing was written.
    EXPECT_EQ(ChartSlot(slot).Saved, 0);
    // The chooser is installed for the whole program, so it is taken out again before other tests
    // run.
    InstallChartSaveServices(nullptr);
}

// The chart comes from the current row, not from the selection marks. The host counts rows from 0
// and the ids from 1, so current row 2 reads ChartListIds[3], which is 13.
TEST_F(ChartMenuCommandsTest, CurrentChartComesFromTheCurrentRow)
{
    ChartMenuCommands commands(host, Recording());
    int id = -1;
    List({});
    EXPECT_FALSE(commands.GetChartIndex(id));
    EXPECT_EQ(id, -1) << "left unchanged";
    List({false, false, true}, 2);
    EXPECT_TRUE(commands.GetChartIndex(id));
    EXPECT_EQ(id, 13);
    // A list can have rows, even a selected one, without a current row; that fails just like an
    // empty list.
    List({true}, -1);
    EXPECT_FALSE(commands.GetChartIndex(id));
}

} // namespace
} // namespace zn
