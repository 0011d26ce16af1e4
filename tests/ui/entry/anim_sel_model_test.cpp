// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "entry_test_env.h"
#include "ui/common/dialog_state.h"
#include "ui/database/new_chart.h"

namespace zn::test {
namespace {

// Method rows of the list (see AnimMethodRows).
constexpr int kRowDefaultTransits = 0, kRowFixed = 1, kRowTransits = 2, kRowSecondary = 3,
              kRowSolarArc = 8;

// Lists three charts before each test and calls the model's click handlers directly, as the window
// would, then checks the records in Wheels, the texts in WheelList and whether OK is enabled. Rows
// and WheelIndex count from 0, but Wheels and ChartListIds count from 1: chart row 0 is
// ChartListIds[1], and WheelIndex 1 edits Wheels[2]. Open must run before any click, since it
// gives the model its wheels.
class AnimSelTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Rows 0 and 1 natal charts, row 2 a progressed chart.
        for (int i = 0; i < 3; ++i) {
            ChartRecord record;
            record.Details.Name = std::string("Person ") + char('A' + i);
            // The year tells the charts apart: i = 1 gives "Person B", born 10 March 1971. The
            // cast is needed because the sum is an int and the field is narrower.
            record.Details.DateTime.year = static_cast<std::int16_t>(1970 + i);
            record.Details.DateTime.month = 3;
            record.Details.DateTime.day = 10;
            const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
            // Slots in use count from 1. A failure here ends SetUp, and gtest then skips the test
            // body, so no test runs on a partly filled list.
            ASSERT_GE(slot, 1);
            if (i == 2)
                ChartSlot(slot).Chart.ChartClass = ChartClassSecondaryProgressed;
            // Charts are kept in loop order, which fixes the ids the tests rely on: Person A is
            // ChartListIds[1], Person B is ChartListIds[2] and the progressed chart is
            // ChartListIds[3].
            KeepNewChart(slot, 0, false);
        }
    }

    // Opens the model with the given number of wheels in the order the window goes through:
    // Prepare, load, activate. A failed ASSERT in here leaves only Open, not the test that called
    // it.
    void Open(int wheels)
    {
        std::vector<std::string> placements;
        for (int w = 1; w <= wheels; ++w)
            placements.push_back("Wheel " + std::to_string(w));
        ASSERT_TRUE(model.Prepare("Page", placements));
        model.Form_Load(false);
        model.Form_Activate();
        // Selects wheel 1, so that the clicks that follow in a test fill Wheels[1].
        model.WheelIndex = 0;
    }

    AnimSelModel model;
};

TEST_F(AnimSelTest, RowsBecomeRecordsWithTheirMultiplier)
{
    Open(2);
    model.ChartList_Click(0);
    // The record holds a method code, not the row clicked: row 3 is stored as 1, and row 8 further
    // down as 6.
    model.lstDynTypes_Click(kRowSecondary);
    EXPECT_FALSE(model.MultiplierVisible);
    const AnimWheelRecord& first = model.Wheels[1];
    EXPECT_TRUE(first.InUse);
    EXPECT_EQ(first.Method, 1);
    EXPECT_EQ(first.BaseChartId, ChartListIds[1]);
    EXPECT_EQ(model.WheelList[0], "Wheel 1\tSecondary Progressions : Person A - Natal");
    EXPECT_TRUE(model.CheckBoxesEnabled);
    // Wheel 1 is complete, but wheel 2 has no record yet.
    EXPECT_FALSE(model.OKEnabled);

    model.WheelIndex = 1;
    // Wheel 2 gets no chart click of its own, yet it is complete after this, as OKEnabled shows
    // below.
    model.lstDynTypes_Click(kRowSolarArc);
    EXPECT_TRUE(model.MultiplierVisible);
    model.mnuMult_Click(5); // "x-0.5 (Negative Half Arc)"
    EXPECT_DOUBLE_EQ(model.Wheels[2].Multiplier, -0.5);
    EXPECT_EQ(model.Wheels[2].Method, 6);
    EXPECT_TRUE(model.OKEnabled);
    // WheelListText takes the wheel number from 1, while WheelList is indexed from 0.
    EXPECT_EQ(model.WheelListText(2), model.WheelList[1]);

    // Transits at the default place drop the chart and both check boxes.
    model.chkConverse_Click(true);
    model.lstDynTypes_Click(kRowDefaultTransits);
    EXPECT_EQ(model.ChartIndex, -1);
    EXPECT_FALSE(model.Converse);
    EXPECT_EQ(model.Wheels[2].BaseChartId, 0);
    EXPECT_EQ(model.WheelList[1], "Wheel 2\tTransits (Default Location)");
    // A chart clicked after the method is accepted here too: row 1 puts Person B's id back into
    // the emptied record.
    model.ChartList_Click(1);
    EXPECT_EQ(model.Wheels[2].BaseChartId, ChartListIds[2]);
    EXPECT_EQ(model.WheelList[1], "Wheel 2\tTransits (Default Location) : Person B - Natal");
}

TEST_F(AnimSelTest, RestoreChangesNoRecordAndClearKeepsPlacements)
{
    Open(2);
    model.ChartList_Click(1);
    model.lstDynTypes_Click(kRowSolarArc);
    model.mnuMult_Click(3);
    model.chkPrecessed_Click(true);
    model.WheelIndex = 1;
    model.lstDynTypes_Click(kRowFixed);
    const auto before = model.Wheels;
    // Going back to wheel 1 sets the method, chart, multiplier and check boxes from its record.
    // Both wheels are compared below, because a restore that acted like user clicks could write
    // into either one.
    model.WheelList_Click(0);
    EXPECT_EQ(model.MethodIndex, kRowSolarArc);
    EXPECT_EQ(model.ChartIndex, 1);
    EXPECT_EQ(model.MultiplierCode, 3);
    EXPECT_TRUE(model.Precessed);
    for (int w = 1; w <= 2; ++w) {
        EXPECT_EQ(model.Wheels[w].Method, before[w].Method);
        EXPECT_EQ(model.Wheels[w].BaseChartId, before[w].BaseChartId);
        EXPECT_EQ(model.Wheels[w].Multiplier, before[w].Multiplier);
    }
    // A wheel whose chart left the list stays as it was.
    ChartListIds[2] = 999;
    model.WheelList_Click(0);
    EXPECT_EQ(model.ChartIndex, -1);
    EXPECT_EQ(model.Wheels[1].BaseChartId, before[1].BaseChartId);
    EXPECT_TRUE(model.Wheels[1].InUse);

    model.ClearButton_Click();
    EXPECT_EQ(model.WheelList, (std::vector<std::string>{"Wheel 1\t", "Wheel 2\t"}));
    EXPECT_FALSE(model.Wheels[1].InUse);
    // InUse alone is reset, so a method left in a record does not mean that its wheel is set.
    EXPECT_EQ(model.Wheels[1].Method, 6); // methods and charts stay
    EXPECT_FALSE(model.OKEnabled);
}

TEST_F(AnimSelTest, RefusalsAndTheTransitCase)
{
    // A non-natal base chart for a dynamic method: the wheel keeps what it
    // had; a wheel never set stays unset.
    Open(2);
    model.lstDynTypes_Click(kRowSecondary); // takes the first chart
    ASSERT_EQ(model.Wheels[1].BaseChartId, ChartListIds[1]);
    // Cleared so that the count below covers this one click.
    messages->Clear();
    model.ChartList_Click(2);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "The selected base chart must be of a NATAL type for this selected method.");
    EXPECT_EQ(model.Wheels[1].BaseChartId, ChartListIds[1]);
    EXPECT_EQ(model.Wheels[1].Method, 1);
    model.WheelIndex = 1;
    model.ChartList_Click(2);
    EXPECT_FALSE(model.Wheels[2].InUse);

    // Only fixed wheels: OK refuses.
    Open(1);
    model.ChartList_Click(0);
    model.lstDynTypes_Click(kRowFixed);
    messages->Clear();
    EXPECT_FALSE(model.OKButton_Click());
    EXPECT_EQ(messages->Last().text,
              "All selected charts are fixed. Please select at least one dynamic chart.");

    // Two wheels, transits on wheel 2 with a new base chart: wheel 2 of the
    // animation takes that chart's record.
    Open(2);
    model.saveChart = 0;
    model.ChartList_Click(0);
    model.lstDynTypes_Click(kRowFixed);
    model.WheelIndex = 1;
    model.ChartList_Click(1);
    model.lstDynTypes_Click(kRowTransits);
    // Set to true beforehand, so that the false after OK can only come from OKButton_Click.
    DialogCancelled = true;
    messages->Clear();
    ASSERT_TRUE(model.OKButton_Click());
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(model.UpdateDTBoxes, 1);
    // The chart itself is in the animation's record by now, not just its id.
    EXPECT_EQ(AnimatedCharts[2].Chart.Details.Name, "Person B");
    EXPECT_EQ(AnimatedCharts[1].Method, 0);
    EXPECT_TRUE(messages->shown.empty());

    // Esc is Quit.
    model.Form_KeyPress(27);
    EXPECT_TRUE(DialogCancelled);
}

TEST_F(AnimSelTest, MoreThanFiveWheelsAreRefused)
{
    messages->Clear();
    // Five wheels are the limit: six placements bring one message and a false result, while five
    // pass and set SelectionWheelCount.
    EXPECT_FALSE(model.Prepare("Big", {"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(model.Prepare("Five", {"1", "2", "3", "4", "5"}));
    EXPECT_EQ(SelectionWheelCount, 5);
}

// The multiplier button reads as the multiplier menu's rows begin, and the
// title falls back to the window's own when the opener gives none.
TEST_F(AnimSelTest, MultiplierCaptionAndTitle)
{
    // The first number is the code that mnuMult_Click takes, so code 5 is "x-0.5", the multiplier
    // -0.5.
    const std::pair<int, const char*> captions[] = {{0, "x1"},  {1, "x2"},  {2, "x0.5"},
                                                    {3, "x-1"}, {4, "x-2"}, {5, "x-0.5"}};
    for (const auto& [code, caption] : captions) {
        model.MultiplierCode = code;
        EXPECT_EQ(model.MultiplierCaption(), caption) << code;
    }
    EXPECT_EQ(model.WindowCaption(), "Chart Selection");
    model.Caption = "Animate Charts";
    EXPECT_EQ(model.WindowCaption(), "Animate Charts");
}

} // namespace
} // namespace zn::test
