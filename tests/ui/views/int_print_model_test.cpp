// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/int_print_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "reports/interpretations/interp_file.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

TEST(IntPrintModel, CategoriesAndTheirEnabling)
{
    test::ResetProgramState();
    IntPrintModel m = MakeIntPrintModel(5, true, 1, 0);
    EXPECT_EQ(m.checked,
              (std::array<bool, 8>{true, false, true, false, false, false, false, false}));
    // Without "Chart Points": 5, 6, 8 off, and 7 unless "Balances".
    EXPECT_EQ(m.enabled, (std::array<bool, 8>{true, true, true, true, false, false, false, false}));
    m.checked[irsBalances] = true;
    UpdateIntPrintEnabling(m);
    EXPECT_TRUE(m.enabled[irsRays]);
    m.checked[irsChartPoints] = true;
    UpdateIntPrintEnabling(m);
    EXPECT_TRUE(m.enabled[irsRulerships] && m.enabled[irsAspects] && m.enabled[irsDegrees]);
    EXPECT_EQ(IntPrintTextCats(m), 1 + 2 + 4 + 8);
    EXPECT_STREQ(IntPrintOkCaption(m), "&View...");
    EXPECT_STREQ(IntPrintOkCaption(MakeIntPrintModel(255, false, 1, 0)), "&Export...");
}

TEST(IntPrintModel, GendersChangeTheTextsNeverTheCharts)
{
    test::ResetProgramState();
    ChartSlot(1).Chart.Details.Name = "Ann Lee";
    ChartSlot(1).Chart.EventType = EventTypeFemale;
    ChartSlot(2).Chart.Details.Name = "Bob Ray";
    // One chart, or the same slot twice: no gender choice, genders untouched.
    InterpFiles.InterpChartSexes = {1, 1};
    EXPECT_FALSE(MakeIntPrintModel(255, true, 1, 1).hasSecondChart);
    IntPrintModel one = MakeIntPrintModel(255, true, 1, 0);
    ChooseIntPrintGender(one, 1, 0);
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 1);

    IntPrintModel m = MakeIntPrintModel(255, true, 1, 2);
    ASSERT_TRUE(m.hasSecondChart);
    EXPECT_EQ(m.genderCaptions[0], "Ann");
    EXPECT_EQ(m.gender, (std::array<int, 2>{1, 0}));
    ChooseIntPrintGender(m, 1, 1);
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 1);
    EXPECT_NE(ChartSlot(2).Chart.EventType, EventTypeFemale);
    test::ResetProgramState();
}

// An export whose file question was cancelled runs no report and shows no
// wait; the report for a chosen file runs while the wait shows. Either way
// the categories checked are kept.
TEST(IntPrintModel, AnExportWritesOnlyToAChosenFileAndKeepsTheCategories)
{
    for (const bool chosen : {false, true}) {
        test::ResetProgramState();
        ProgramSettings.TextCats = 5;
        IntPrintModel m = MakeIntPrintModel(5, false, 1, 0);
        m.checked[irsBalances] = true;
        const std::string path = chosen ? test::MakeTempFolder("intprint") + "interps.txt" : "";
        int waits = 0;
        RunIntPrintReport(m, 1, path, [&waits](const std::function<void()>& work) {
            ++waits;
            work();
        });
        EXPECT_EQ(waits, chosen ? 1 : 0);
        EXPECT_EQ(ProgramSettings.TextCats, 1 + 2 + 4);
    }
    test::ResetProgramState();
}

} // namespace
} // namespace zn
