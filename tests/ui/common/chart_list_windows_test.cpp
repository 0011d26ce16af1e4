// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/files/folder_paths.h"
#include "core/tables/builtin_tables.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/common/chart_list_windows.h"

namespace zn {
namespace {

// The main list and one mirror, as the windows keep them.
struct RecordingWindows : ChartListWindows {
    // One entry for each chart, holding its type name and its id as text. Positions passed in
    // count from 1, so position 1 is rows[0].
    std::vector<std::vector<std::string>> rows;
    // The two lists run side by side: the first holds the text with a tab and the chart id, the
    // second the same entry in a form without tabs.
    std::vector<std::string> mirror, plainMirror;
    // Counts from 1 like the row positions; 0 means that no row is selected.
    int selected = 0;
    std::vector<int> clicked;
    // The short type name and the chart id, as two columns of the main list.
    static std::vector<std::string> Cells(int slot)
    {
        return {ChartListColumnText(0, slot), ChartListColumnText(15, slot)};
    }
    int GetChartCount() override { return static_cast<int>(rows.size()); }
    void ClearChartSelection() override { selected = 0; }
    void AddChartRow(int position, int slot) override
    {
        // The new row goes in front of the one now at that position. A position one past the last
        // row adds it at the end.
        rows.insert(rows.begin() + (position - 1), Cells(slot));
    }
    void SetChartRow(int position, int slot) override
    {
        rows.at(static_cast<size_t>(position - 1)) = Cells(slot);
    }
    void RemoveChartRow(int position) override
    {
        rows.erase(rows.begin() + (position - 1));
        // The selection falls to the row before the removed one: removing row 2 selects row 1.
        // Removing row 1 gives 0, which reads as no selection.
        selected = position - 1;
    }
    void SelectChartRow(int position) override { selected = position; }
    int SelectedChartId(bool& found) override
    {
        found = selected > 0;
        // The id is read back from the row's own text, so a row left with old cells would report
        // the wrong chart.
        return found ? std::stoi(rows.at(static_cast<size_t>(selected - 1))[1]) : 0;
    }
    void OnChartClick(int chartId) override { clicked.push_back(chartId); }
    void AddMirrorEntry(const std::string& text, const std::string& plain) override
    {
        mirror.push_back(text);
        plainMirror.push_back(plain);
    }
    void SetMirrorEntry(int index, const std::string& text, const std::string& plain) override
    {
        // Mirror entries count from 0, unlike the rows of the main list. Mixing up the two would
        // shift the mirror by one chart.
        mirror.at(static_cast<size_t>(index)) = text;
        plainMirror.at(static_cast<size_t>(index)) = plain;
    }
    void RemoveMirrorEntry(int index) override
    {
        mirror.erase(mirror.begin() + index);
        plainMirror.erase(plainMirror.begin() + index);
    }
    void ClearChartLists() override
    {
        rows.clear();
        mirror.clear();
        plainMirror.clear();
    }
    void ProcessEvents() override {}
};

class ChartListWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitBuiltinTables();
        home.emplace();
        // The folder is made inside the temporary home, so it has to follow home.emplace().
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpAppDataLocal]));
        // From here on the chart list functions report to the recording windows, which is how a
        // test sees their calls.
        SetChartListWindows(&windows);
    }
    void TearDown() override
    {
        // The program keeps only a pointer to the windows, so it must be cleared before the
        // fixture and its member are destroyed.
        SetChartListWindows(nullptr);
        home.reset();
        test::ResetProgramState();
    }

    // A natal chart with a new id in the next slot of the rotation.
    int NewChart(const std::string& name)
    {
        const int slot = TakeChartSlot();
        CalcChartSlot& s = ChartSlot(slot);
        s.ChartId = NextChartId();
        s.Chart.Details.Name = name;
        return slot;
    }

    // Main list, mirrors and ids all describe the same charts in one order.
    void ExpectListsInStep()
    {
        // The sizes are asserted before the loop because it indexes all three lists up to
        // ChartListCount.
        ASSERT_EQ(windows.rows.size(), static_cast<size_t>(ChartListCount));
        ASSERT_EQ(windows.mirror.size(), static_cast<size_t>(ChartListCount));
        ASSERT_EQ(windows.plainMirror.size(), static_cast<size_t>(ChartListCount));
        for (int i = 1; i <= ChartListCount; ++i) {
            // Ids are stored from index 1 and rows from 0, so chart i is compared with row i - 1.
            const std::string id = std::to_string(ChartListIds[static_cast<size_t>(i)]);
            EXPECT_EQ(windows.rows[static_cast<size_t>(i - 1)][1], id) << "row " << i;
            // The tab in front and the blank behind make the match exact: id 3 is not found inside
            // 13 or 30.
            EXPECT_NE(windows.mirror[static_cast<size_t>(i - 1)].find("\t" + id + " "),
                      std::string::npos)
                << "mirror " << i;
            EXPECT_EQ(windows.plainMirror[static_cast<size_t>(i - 1)].find('\t'),
                      std::string::npos);
        }
    }

    RecordingWindows windows;
    std::optional<test::TempHome> home;
};

TEST_F(ChartListWindowsTest, AddReplaceAndRemoveKeepEveryListInStep)
{
    std::vector<int> slots;
    for (const char* name : {"Ann Lee", "Bob Ray", "Cy Dee", "Di Fox"}) {
        int slot = NewChart(name);
        // The slot is noted before the call, because AddChartToList can write a chart id into the
        // variable it is given.
        slots.push_back(slot);
        AddChartToList(slot, false, false, false);
    }
    ExpectListsInStep();
    EXPECT_EQ(ChartListCount, 4);

    RemoveFromChartList(2);
    ExpectListsInStep();
    EXPECT_EQ(windows.selected, 1) << "the row before the removed one is selected";
    // The ids were 1, 2, 3, 4. Without the second chart they are 1, 3, 4, so position 2 now holds
    // id 3.
    EXPECT_EQ(ChartListIds[2], 3);

    ChartSlot(slots[2]).Chart.Details.Name = "Cy Renamed";
    int slot = slots[2];
    // Adding with the replace flag updates the chart already listed, so the count stays at 3 and
    // the new name shows up in the second mirror entry.
    AddChartToList(slot, true, false, false);
    ExpectListsInStep();
    EXPECT_EQ(ChartListCount, 3);
    EXPECT_NE(windows.mirror[1].find("Cy Renamed"), std::string::npos);

    // Taking out the last row and then the first covers both ends. Ids 1, 3, 4 become 1, 3 and
    // finally 3 alone.
    RemoveFromChartList(3);
    RemoveFromChartList(1);
    ExpectListsInStep();
    EXPECT_EQ(ChartListIds[1], 3);
}

TEST_F(ChartListWindowsTest, SelectingAnAddedChartMakesItCurrent)
{
    int a = NewChart("A");
    AddChartToList(a, false, false, false);
    int b = NewChart("B");
    AddChartToList(b, false, true, false);
    EXPECT_EQ(windows.selected, 2);
    EXPECT_EQ(b, 2) << "the caller's variable receives the selected chart's id";
    // The first chart was added without selecting it, so only the second one leads to a click.
    EXPECT_EQ(windows.clicked, std::vector<int>{2});
}

struct LimitCase {
    const char* name;
    int extraPoints;
    int listed;
    bool accepted;
    bool replace = false;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in place
// of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartListLimitTest : public ChartListWindowsTest,
                           public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ChartListLimitTest, HundredChartsWithUserDefinedPoints)
{
    const auto& c = GetParam();
    ScopedRecordingMessages messages;
    SetExtraPointCount(c.extraPoints);
    ChartListCount = static_cast<std::int16_t>(c.listed);
    // The full list is set up directly, without adding a hundred charts. One entry more than the
    // count is needed because index 0 is not used.
    ChartListIds.assign(static_cast<size_t>(c.listed) + 1, 1);
    int slot = NewChart("Next");
    // The recording windows hold no rows for the charts just made up, so they are detached before
    // the add.
    SetChartListWindows(nullptr);
    AddChartToList(slot, c.replace, false, false);
    // The count grows only when a chart is accepted as a new entry: 99 becomes 100, but a
    // replacement at 99 leaves 99, and a refusal at 100 leaves 100.
    EXPECT_EQ(ChartListCount, c.accepted && !c.replace ? c.listed + 1 : c.listed);
    EXPECT_EQ(ChartListFull, !c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(messages->shown.empty());
    } else {
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().title, "Maximum Calculated Charts Reached");
        EXPECT_EQ(messages->Last().text,
                  "No more charts can be added to the Calculated Chart List as you have reached "
                  "the maximum of 100 charts. This maximum is set if your are using any "
                  "Displayed User-Defined Points.");
        EXPECT_EQ(msg::IconOf(messages->Last().style), msg::Exclamation);
    }
}

// With user-defined points, 99 listed charts still leave room for one more, while at 100 even a
// replacement is refused. Without such points the hundredth chart is no barrier and the list goes
// on to 101.
INSTANTIATE_TEST_SUITE_P(Cases, ChartListLimitTest,
                         ::testing::Values(LimitCase{"ExtraPointsAt100", 1, 100, false},
                                           LimitCase{"ExtraPointsReplacingAt100", 1, 100, false,
                                                     true},
                                           LimitCase{"ExtraPointsReplacingAt99", 1, 99, true, true},
                                           LimitCase{"ExtraPointsAbove100", 1, 101, true},
                                           LimitCase{"ExtraPointsAt99", 1, 99, true},
                                           LimitCase{"StandardPointsAt100", 0, 100, true}),
                         test::NameOfCase{});

} // namespace
} // namespace zn
