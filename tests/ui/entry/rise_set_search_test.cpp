// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/rise_set_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "ui/common/search_cancel.h"
#include "ui/entry/chart_search_test_env.h"
#include "ui/entry/chart_selection.h"
#include "ui/entry/special_chart_search.h"

namespace zn {
namespace {

// Checks the rising and setting search from the request to the finished charts, with a scripted
// chooser in the user's place. RunRiseSetSearch offers the events it finds as lines, makes a chart
// for each line selected and hands its slot to the callback, which the tests gather in kept. The
// same slots come back in run.charts. One test goes through RunSubsidiaryChart instead, which
// answers with a single slot and reports a cancel through SubsidiaryCancelFlag.
struct ScriptedSelection : ChartSelection {
    bool ChooseCharts(ChartSelectionList& list) override
    {
        // Copied before the cancel check, so a cancelled test can still see what was offered.
        shown = list;
        if (cancel)
            return false;
        // Gives every line an entry, since the list may arrive with fewer. With all false just the
        // first line is then chosen, and an empty list stays empty.
        list.selected.assign(list.lines.size(), all);
        if (!all && !list.selected.empty())
            list.selected[0] = true;
        return true;
    }
    ChartSelectionList shown;
    bool cancel = false;
    bool all = true;
};

using test::RiseSetRequest;

using RiseSetSearchTest = test::ChartSearchTest<test::SpecialChartTest, ScriptedSelection>;

// At 70 degrees north the Sun stays above the horizon all day in late June, so there is no rising
// or setting to list, but it still crosses the meridian twice.
TEST_F(RiseSetSearchTest, SunAt70NorthInLateJuneListsOnlyTheCulminations)
{
    const std::int16_t ids = ChartIdCounter;
    const SpecialChartRun run =
        RunRiseSetSearch(RiseSetRequest(ptSun, 2010, 6, 25, -20, 70, -1, 0), CalcOptions(),
                         [this](int s) { kept.push_back(s); });
    ASSERT_EQ(selection->shown.lines.size(), 2u);
    EXPECT_NE(selection->shown.lines[0].find("\tSun Culminating"), std::string::npos)
        << selection->shown.lines[0];
    EXPECT_NE(selection->shown.lines[1].find("\tSun Anticulminating"), std::string::npos);
    ASSERT_EQ(run.charts.size(), 2u);
    // The callback must get the same slots in the same order as the result.
    EXPECT_EQ(kept, run.charts);
    EXPECT_EQ(ChartIdCounter, ids + 2);
    EXPECT_EQ(ChartSlot(run.charts[0]).Chart.Details.Name, "Sun Culminating");
    EXPECT_EQ(selection->shown.caption, "Chart Selection");
}

TEST_F(RiseSetSearchTest, ChartsAreNamedWithTheAltitudeAndLieAtTheEvent)
{
    const SubsidiaryRequestRecord r = RiseSetRequest(ptMoon, 2001, 7, 4, 0, 51.5, 0, 1);
    const SpecialChartRun run =
        RunRiseSetSearch(r, CalcOptions(), [this](int s) { kept.push_back(s); });
    // Finds the events a second time from the same request, to give the expected moment for the
    // first chart.
    const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
    ASSERT_EQ(run.charts.size(), selection->shown.lines.size());
    std::vector<std::string> names;
    for (int s : run.charts)
        names.push_back(ChartSlot(s).Chart.Details.Name);
    // Searched by name, because the place of these two events in the list is not what is tested.
    // The last argument of the request, 1, is what adds "(Visual)".
    EXPECT_NE(std::find(names.begin(), names.end(), "Moon Rising (Visual)"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Moon Anticulminating"), names.end());
    const CalcChartSlot& culmination = ChartSlot(run.charts[0]);
    EXPECT_EQ(culmination.Chart.ChartClass, ChartClassNatal);
    // The event is a fraction of a day counted from jd0. The tolerance is one second of time, plus
    // a little for rounding.
    EXPECT_NEAR(ChartRecordJulianDay(culmination.Chart.Details), ev.jd0 + ev.m[kEventCulminating],
                1.0 / 86400 + 1e-9);
}

TEST_F(RiseSetSearchTest, CancelLeavesNothingBehind)
{
    selection->cancel = true;
    const std::int16_t ids = ChartIdCounter;
    const SpecialChartRun run =
        RunRiseSetSearch(RiseSetRequest(ptVenus, 1988, 3, 20, 71, 42, 5, 1), CalcOptions(),
                         [this](int s) { kept.push_back(s); });
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.charts.empty());
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(ChartIdCounter, ids);
    // Cancelling the choice is reported in the result and leaves CancelRequested clear.
    EXPECT_FALSE(CancelRequested);
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s));
    // At 42 degrees north Venus has all four events, and they were offered before the cancel.
    EXPECT_EQ(selection->shown.lines.size(), 4u);
}

// The commands' door of the derived charts runs the search, asks, and
// answers the last chart made.
TEST_F(RiseSetSearchTest, TheCommandsDoorRunsTheSearchAndAsks)
{
    // Set beforehand, so the check below proves that a completed run clears it.
    SubsidiaryCancelFlag = true;
    const int made = RunSubsidiaryChart(0, 0, RiseSetRequest(ptSun, 2010, 6, 25, -20, 70, -1, 0),
                                        DerivedChartOptions(CalcOptions()),
                                        [this](int s) { kept.push_back(s); });
    ASSERT_EQ(selection->shown.lines.size(), 2u);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(made, kept.back());
    EXPECT_FALSE(SubsidiaryCancelFlag);

    // The second run is cancelled: it answers 0, sets the flag, and kept still holds the two slots
    // of the first run.
    selection->cancel = true;
    EXPECT_EQ(RunSubsidiaryChart(0, 0, RiseSetRequest(ptSun, 2010, 6, 25, -20, 70, -1, 0),
                                 DerivedChartOptions(CalcOptions()),
                                 [this](int s) { kept.push_back(s); }),
              0);
    EXPECT_TRUE(SubsidiaryCancelFlag);
    EXPECT_EQ(kept.size(), 2u);
}

// Out of the ephemeris's range the search says so once and lists nothing.
TEST_F(RiseSetSearchTest, ADateOutsideTheEphemerisIsReported)
{
    const SpecialChartRun run =
        RunRiseSetSearch(RiseSetRequest(ptSun, 9000, 6, 25, 0, 51, 0, 0), CalcOptions(),
                         [this](int s) { kept.push_back(s); });
    EXPECT_TRUE(run.failed);
    EXPECT_TRUE(kept.empty());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "Date for calculation is outside the range of the ephemeris.");
    EXPECT_EQ(messages->shown[0].title, "Cannot Calculate");
    // The chooser is not asked at all when the search fails.
    EXPECT_TRUE(selection->shown.lines.empty());
    EXPECT_FALSE(CancelRequested);
}

} // namespace
} // namespace zn
