// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/common/chart_list_windows.h"
#include "ui/main/main_window.h"
#include "ui/main/retained_chart_commands.h"

namespace zn {
namespace {

// Charts 1..3 in slots 1..3 and in the main window's list, rows 1..3.
class RetainedChartCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // The data folders are created inside the temporary home before the main window is built.
        MakeFolderPath(FolderPaths[fpAppDataLocal]);
        MakeFolderPath(FolderPaths[fpAppDataRoaming]);
        main = std::make_unique<MainMenu>();
        for (int id = 1; id <= 3; ++id) {
            // After the reset the slots are expected to come out as 1, 2, 3, so that slot, chart
            // id and list row agree; the tests use the three interchangeably.
            int slot = TakeChartSlot();
            FillSlot(slot, id);
            // The counter follows the ids given by hand and stands at 3 when the setup ends.
            ChartIdCounter = static_cast<std::int16_t>(id);
            AddChartToList(slot, false, false, false);
        }
    }
    void TearDown() override
    {
        // The window goes first, while the program state it was built on still exists, and the
        // temporary home goes last.
        main.reset();
        test::ResetProgramState();
        home.reset();
    }

    // Fills a slot with values derived from the id, so that a mix-up of charts shows. It neither
    // adds the chart to the list nor moves ChartIdCounter.
    static void FillSlot(int slot, int id)
    {
        CalcChartSlot& s = ChartSlot(slot);
        s.ChartId = static_cast<std::int16_t>(id);
        s.Chart.Details.Name = "Chart " + std::to_string(id);
        for (int p = 1; p <= 12; ++p) {
            // Chart 2 gets 200.142... at index 1 and its first cusp is 50. Sevenths have no exact
            // binary form, so the exact comparison after loading also notices lost precision. Some
            // values pass 360; they are markers, not real positions.
            s.Longitude[static_cast<size_t>(p)] = id * 100.0 + p / 7.0;
            s.Cusps[static_cast<size_t>(p)] = id * 10.0 + p * 30.0;
        }
        ChartSlotComment(slot) = "comment " + std::to_string(id) + "\r\nsecond line";
        EventRecord event;
        event.Details.Name = "event of " + std::to_string(id);
        event.Text = "moved house";
        ChartSlotEvents(slot).Events = {event};
    }

    // Rows count from 1 as in the tests, while the tree widget counts from 0. An empty list just
    // clears the selection.
    void Select(const std::vector<int>& rows)
    {
        main->lvCharts->clearSelection();
        for (int row : rows)
            main->lvCharts->topLevelItem(row - 1)->setSelected(true);
    }

    // The chart names of the retain file's records, with each comment and
    // event read back alongside.
    static std::vector<std::string> RetainFileCharts()
    {
        const std::string path = RetainedChartFileName(0, 0, false);
        std::error_code error;
        // The error code overload keeps a missing file from throwing; it then counts as no
        // retained charts and gives an empty list.
        const auto size = std::filesystem::file_size(path, error);
        std::vector<std::string> charts;
        if (error)
            return charts;
        EXPECT_EQ(size % RetainedSlotImageBytes, 0u);
        // The retain file has a second form with its own record size, and both must hold the same
        // number of records.
        EXPECT_EQ(std::filesystem::file_size(RetainedChartFileName(0, 0, true)) /
                      RetainedSlotImageV5Bytes,
                  size / RetainedSlotImageBytes);
        // Records are numbered from 1, so the last one is the file size divided by the image size.
        for (std::int32_t r = 1; r <= static_cast<std::int32_t>(size / RetainedSlotImageBytes);
             ++r) {
            CalcChartImage image;
            std::string comment;
            EventList events;
            EXPECT_TRUE(ReadRetainedChartFile(path, image, comment, events, r));
            CalcChartSlot slot;
            SlotFromImage(image, slot);
            const std::string id = std::to_string(slot.ChartId);
            // Each stored image must itself carry the retained mark, -1, and not only the slot in
            // memory.
            EXPECT_EQ(slot.Retained, -1);
            EXPECT_EQ(comment, "comment " + id + "\r\nsecond line");
            // The count is checked before At(1) is used, so a record without its event fails the
            // comparison instead of reading past the list.
            EXPECT_EQ(events.Count() == 1 ? TrimTrailingBlanks(events.At(1).Details.Name) : "",
                      "event of " + id);
            charts.push_back(TrimTrailingBlanks(slot.Chart.Details.Name));
        }
        return charts;
    }

    // Gives chart ids in slot order, whatever the order in the retain file, and takes any value
    // but 0 as a mark.
    static std::vector<int> RetainedMarks()
    {
        std::vector<int> marked;
        for (int slot = 1; slot <= 3; ++slot)
            if (ChartSlot(slot).Retained != 0)
                marked.push_back(ChartSlot(slot).ChartId);
        return marked;
    }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::unique_ptr<MainMenu> main;
};

// The expected state after the second retain: the names in file order, the marked ids in slot
// order, and the count.
struct RetainCase {
    const char* name;
    bool clearFirst;
    std::vector<std::string> charts;
    std::vector<int> marked;
    int count;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RetainCase& c, std::ostream* os)
{
    *os << c.name;
}

class RetainSelectedTest : public RetainedChartCommandsTest,
                           public ::testing::WithParamInterface<RetainCase> {};

// Rows 1 and 3 are retained, then row 2: appended, or alone after clearing.
TEST_P(RetainSelectedTest, SecondRetainAppendsOrReplaces)
{
    Select({1, 3});
    RetainSelectedCharts(*main->lvCharts, false);
    EXPECT_EQ(RetainFileCharts(), (std::vector<std::string>{"Chart 1", "Chart 3"}));
    EXPECT_EQ(RetainedChartCount, 2);

    Select({2});
    RetainSelectedCharts(*main->lvCharts, GetParam().clearFirst);
    // When appending, the file keeps the order of retaining, 1, 3, 2, while the marks come out as
    // 1, 2, 3.
    EXPECT_EQ(RetainFileCharts(), GetParam().charts);
    EXPECT_EQ(RetainedMarks(), GetParam().marked);
    EXPECT_EQ(RetainedChartCount, GetParam().count);
    EXPECT_EQ(CurrentChartSlot, 2);
    // RetainSelectedCharts works silently; the question and the report belong to the menu command
    // tested below.
    EXPECT_TRUE(messages->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Retain, RetainSelectedTest,
    ::testing::Values(
        RetainCase{"Appended", false, {"Chart 1", "Chart 3", "Chart 2"}, {1, 2, 3}, 3},
        RetainCase{"ClearFirst", true, {"Chart 2"}, {2}, 1}),
    test::NameOfCase{});

TEST_F(RetainedChartCommandsTest, OwnFileLoadsBackIntoAnotherSlot)
{
    RetainChart(2, 1, 1);
    // Slot 50 is emptied first, so what is found there afterwards can only come from the file of
    // chart 2.
    ClearChartSlot(50);
    // The first argument is a chart id, the second the slot to fill.
    ASSERT_TRUE(LoadRetainedChart(2, 50));
    EXPECT_EQ(ChartSlot(50).ChartId, 2);
    EXPECT_EQ(ChartSlot(50).Longitude, ChartSlot(2).Longitude);
    EXPECT_EQ(ChartSlot(50).Cusps, ChartSlot(2).Cusps);
    EXPECT_EQ(ChartSlotComment(50), "comment 2\r\nsecond line");
    ASSERT_EQ(ChartSlotEvents(50).Count(), 1);
    EXPECT_EQ(ChartSlotEvents(50).At(1).Text, "moved house");

    // A chart without an own file leaves the slot as it was.
    EXPECT_FALSE(LoadRetainedChart(9, 50));
    EXPECT_EQ(ChartSlot(50).ChartId, 2);
}

// The retain file is rebuilt from the marks in chart id order; a retained
// chart whose slot went to another chart is read from its own file and takes
// no slot.
TEST_F(RetainedChartCommandsTest, SaveRebuildsFromMarksWithoutTakingSlots)
{
    Select({1});
    RetainSelectedCharts(*main->lvCharts, false);
    for (int id : {4, 5}) {
        int slot = 60;
        FillSlot(slot, id);
        // The mark is set before RetainChart writes the chart's own file, as the slot is cleared
        // right after. Chart 4 gets a file with no mark, so having a file alone must not bring a
        // chart into the rebuilt set.
        ChartSlot(slot).Retained = id == 5 ? -1 : 0;
        RetainChart(slot, 1, 1);
        ClearChartSlot(slot);
    }
    // FillSlot left the counter at 3, so it is raised here to cover the ids 4 and 5.
    ChartIdCounter = 5;
    // The marks now disagree with the retain file, which still holds Chart 1. Saving must follow
    // the marks: 3 from its slot, 5 from its own file, and 1 dropped.
    ChartSlot(3).Retained = -1;
    ChartSlot(1).Retained = 0;

    SaveRetainedCharts();
    EXPECT_EQ(RetainFileCharts(), (std::vector<std::string>{"Chart 3", "Chart 5"}));
    for (int slot = 1; slot <= kUserChartSlots; ++slot)
        EXPECT_NE(ChartSlot(slot).ChartId, 5) << slot;

    ClearRetainedChartsAndMarks();
    EXPECT_TRUE(RetainFileCharts().empty());
    EXPECT_TRUE(RetainedMarks().empty());
    EXPECT_EQ(RetainedChartCount, 0);
}

// The menu item asks before replacing a retained set and tells how many
// charts were retained.
TEST_F(RetainedChartCommandsTest, MenuCommandAsksBeforeReplacing)
{
    QAction* retain = main->MenuItem("ChartRetain");
    ASSERT_NE(retain, nullptr);
    // With nothing selected the command does nothing: no message and no retain file content.
    Select({});
    retain->trigger();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(RetainFileCharts().empty());

    Select({1, 2});
    retain->trigger();
    // Nothing was retained before, so no question is asked and the single message is the result.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "2 new charts have been added to your list of retained charts.");
    EXPECT_EQ(messages->Last().title, "Charts Retained");
    EXPECT_EQ(messages->Last().style, msg::Information);

    Select({2, 3});
    messages->Clear();
    // The answer is set before the trigger, because the command asks its question while trigger()
    // is still running.
    messages->Answer(msg::Cancel);
    retain->trigger();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "2 charts are currently selected. Do you wish to replace your "
                                     "current list of retained charts with these ones?");
    EXPECT_EQ(messages->Last().title, "Confirm Replacement");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    // Cancel leaves the earlier set of charts 1 and 2 in the file.
    EXPECT_EQ(RetainFileCharts(), (std::vector<std::string>{"Chart 1", "Chart 2"}));

    messages->Clear();
    messages->Answer(msg::OK);
    retain->trigger();
    // The question comes first and the result second, so Last() is the result, worded differently
    // from that of a first retain.
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->Last().text, "2 charts have been retained.");
    EXPECT_EQ(RetainFileCharts(), (std::vector<std::string>{"Chart 2", "Chart 3"}));
    EXPECT_EQ(RetainedMarks(), (std::vector<int>{2, 3}));
}

} // namespace
} // namespace zn
