// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/slot_value_text.h"

#include "calc/chartlist/calc_chart_list.h"
#include "core/values/value_text_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/program_state.h"

namespace zn {
namespace {

class SlotValueText : public testing::Test {
  protected:
    // Chart slots are shared program state, so a slot filled by one test is reset before the next.
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }

    ScopedValueTextSettings marks_{ValueTextSettings{}};
};

TEST_F(SlotValueText, LatitudeOfTheChartWithItsGeocentricMark)
{
    CalcChartSlot& chart = ChartSlot(3);
    chart.Chart.Details.Latitude = -33.8667f; // single precision, as chart records hold it
    // 0.8667 of a degree is 52.002 minutes; the rest rounds to no seconds and they are left out.
    // 0.925 gives 55.5 minutes, hence 55'30''.
    EXPECT_EQ(ChartLatitudeText(3), "33°S52'");
    chart.GeocentricLatitude = -1;
    EXPECT_EQ(ChartLatitudeText(3), "33°S52'G");
    ChartSlot(114).Chart.Details.Latitude = 35.925f;
    EXPECT_EQ(ChartLatitudeText(114), "35°N55'30''");
}

TEST_F(SlotValueText, TimeSpanOfAReturnChart)
{
    // A return keeps the timing uncertainty of its moment, in seconds, in the
    // chart record's rate value.
    struct Case {
        double seconds;
        const char* text;
    };
    // The limits belong to the smaller unit: 60 is still shown in seconds and 3600 in minutes. 90
    // seconds are 1.5 minutes and round up to 2, while hours keep one decimal.
    for (const Case& c :
         {Case{0, ""}, Case{45, "(±45 secs)"}, Case{60, "(±60 secs)"}, Case{90, "(±2 mins)"},
          Case{3600, "(±60 mins)"}, Case{5400, "(±1.5 hrs)"}, Case{43200, "(±12.0 hrs)"}}) {
        ChartSlot(1).Chart.TypeValue = c.seconds;
        EXPECT_EQ(PlusMinusTimeText(1), c.text) << c.seconds;
    }
}

TEST_F(SlotValueText, SlotOutsideTheListIsTheCallersFault)
{
    // Slots run from 1 to 114, so 0 and 115 are the nearest numbers outside.
    EXPECT_THROW(ChartLatitudeText(0), std::out_of_range);
    EXPECT_THROW(PlusMinusTimeText(115), std::out_of_range);
}

} // namespace
} // namespace zn
