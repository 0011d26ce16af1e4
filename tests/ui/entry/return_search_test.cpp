// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/progressed_chart.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "ui/entry/chart_selection.h"
#include "ui/entry/special_chart_search.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Drives RunReturnSearch on calculated charts while a scripted chooser takes the user's place.
// Each test installs its chooser before the search, because the search is not handed one and finds
// it through InstallReturnSelection. A run is then judged by its slots and flags, by the progress
// texts and lines the chooser recorded, and by the messages shown. Where a search is cancelled or
// leaves the range of the ephemeris, the chart id counter must still stand where it stood before.
constexpr double kArcSecond = 1.0 / 3600;

using test::DetailsAt;

// The scripted stand-in of the return selection window.
struct ScriptedReturnSelection : ReturnSelection {
    void ShowProgress(const std::string&, const std::string& text) override
    {
        progress.push_back(text);
    }
    // Copies the offered lines before it looks at cancel, so a cancelled test could still read
    // them. False means the user cancelled; with an empty pick the caller's own preselection is
    // accepted unchanged.
    bool ChooseReturns(const std::vector<std::string>& shown, std::vector<bool>& selected) override
    {
        lines = shown;
        if (cancel)
            return false;
        if (!pick.empty())
            selected = pick;
        return true;
    }
    void Hide() override { ++hidden; }
    std::vector<std::string> progress, lines;
    std::vector<bool> pick;
    bool cancel = false;
    int hidden = 0;
};

class ReturnSearchTest : public test::DirectedChartTest {
  protected:
    // Takes the chooser out again, or it would still answer the searches of the next test.
    void TearDown() override { InstallReturnSelection(nullptr); }
};

TEST_F(ReturnSearchTest, ConsecutiveLunarReturns)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2000, 3, 1, 0, 0, 0));
    auto chooser = std::make_shared<ScriptedReturnSelection>();
    InstallReturnSelection(chooser);
    request.ParamA = ptMoon;
    request.ParamC = 1;
    request.NumberOfReturns = 3;
    // Stands in the place of a longitude and makes the base chart's own Moon the target, unlike
    // the Mars tests, which give 335 degrees outright.
    request.TargetPosition = ReturnToBasePosition;
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        RunReturnSearch(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 3u);
    // Three returns give at least three texts; a search may report more often, so just the last
    // text is pinned.
    ASSERT_GE(chooser->progress.size(), 3u);
    EXPECT_EQ(chooser->progress.back(), "Calculating Return 3 of 3\r\nPlease Wait...");
    const double natalMoon = ChartSlot(base).Longitude[ptMoon];
    double previous = 0;
    for (int slot : run.slots) {
        const CalcChartSlot& chart = ChartSlot(slot);
        // Norm180 keeps the difference right across 0 Aries: 359.9999 against 0.0001 gives -0.0002
        // degrees, not 359.9998, and so passes within one arc second.
        EXPECT_NEAR(Norm180(chart.Longitude[ptMoon] - natalMoon), 0, 1 * kArcSecond);
        EXPECT_EQ(chart.Chart.ChartType, ChartTypeLunar);
        // Zero marks the first return, which has no earlier one to be measured from.
        if (previous > 0) {
            // The Moon takes about 27.32 days to come back to a longitude, and half a day covers
            // the variation. A skipped return would show as about 54.6 days.
            EXPECT_NEAR(chart.EphemerisJulianDay - previous, 27.32, 0.5);
        }
        previous = chart.EphemerisJulianDay;
    }
    EXPECT_GT(ChartSlot(run.slots[0]).EphemerisJulianDay, swe_julday(2000, 3, 1, 0, SE_GREG_CAL));
}

// Mars near its 2003 station crosses 335 degrees three times: the chooser
// lists them Direct, Retrograde, Direct, and each line picked gives a chart.
TEST_F(ReturnSearchTest, MarsReturnNearAStationOffersThreeCrossings)
{
    auto chooser = std::make_shared<ScriptedReturnSelection>();
    // Leaves out the middle, retrograde line, so three lines offered must end as two charts.
    chooser->pick = {true, false, true};
    InstallReturnSelection(chooser);
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2003, 8, 15, 0, 0, 0));
    request.ParamA = ptMars;
    // Counts returns, not crossings: this single return still offers three lines.
    request.NumberOfReturns = 1;
    request.TargetPosition = 335;
    request.Occurrence = OccurrenceNearest;
    const ReturnRun run =
        RunReturnSearch(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(chooser->lines.size(), 3u);
    // Looks for the part after the tab and leaves the text before it unchecked.
    EXPECT_NE(chooser->lines[0].find("\tDirect"), std::string::npos);
    EXPECT_NE(chooser->lines[1].find("\tRetrograde"), std::string::npos);
    EXPECT_NE(chooser->lines[2].find("\tDirect"), std::string::npos);
    ASSERT_EQ(run.slots.size(), 2u);
    for (int slot : run.slots)
        EXPECT_NEAR(Norm180(ChartSlot(slot).Longitude[ptMars] - 335), 0, 1 * kArcSecond);
    EXPECT_LT(ChartSlot(run.slots[0]).EphemerisJulianDay,
              ChartSlot(run.slots[1]).EphemerisJulianDay);
}

TEST_F(ReturnSearchTest, CancelledChoiceMakesNoChart)
{
    auto chooser = std::make_shared<ScriptedReturnSelection>();
    chooser->cancel = true;
    InstallReturnSelection(chooser);
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    // Taken after Radix, since the base chart uses up an id and a slot of its own.
    const std::int16_t ids = ChartIdCounter, slots = ChartSlotsInUse;
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2003, 8, 15, 0, 0, 0));
    request.ParamA = ptMars;
    request.NumberOfReturns = 1;
    request.TargetPosition = 335;
    request.Occurrence = OccurrenceNearest;
    const ReturnRun run =
        RunReturnSearch(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(SubsidiaryCancelFlag);
    EXPECT_TRUE(run.slots.empty());
    EXPECT_EQ(ChartIdCounter, ids);
    EXPECT_EQ(ChartSlotsInUse, slots);
    // A cancelled search must also give back the temporary slots it worked in; the last slot is
    // included.
    for (int t = kFirstTempSlot; t <= kLastTempSlot; ++t)
        EXPECT_FALSE(IsTempChartSlotHeld(t)) << t;
}

// A search out of the ephemeris's range is reported once, after the
// progress it showed, and the window is put away.
TEST_F(ReturnSearchTest, ADateOutsideTheEphemerisIsReportedAndTheWindowHidden)
{
    auto chooser = std::make_shared<ScriptedReturnSelection>();
    InstallReturnSelection(chooser);
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    const std::int16_t ids = ChartIdCounter;
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnSolar, DetailsAt(9000, 3, 1, 0, 0, 0));
    // The number of returns is left as Request made it, and the progress text "1 of 1" below shows
    // that this means one.
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        RunReturnSearch(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    EXPECT_TRUE(run.failed);
    EXPECT_TRUE(run.slots.empty());
    EXPECT_EQ(ChartIdCounter, ids);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "Unable to find return because date is out of range of the ephemeris.");
    EXPECT_EQ(messages->shown[0].title, "Cannot Find Return");
    ASSERT_EQ(chooser->progress.size(), 1u);
    EXPECT_EQ(chooser->progress[0], "Calculating Return 1 of 1\r\nPlease Wait...");
    EXPECT_EQ(chooser->hidden, 1);
    // A failure is kept apart from a cancel: failed is set, and the cancel flag stays clear.
    EXPECT_FALSE(SubsidiaryCancelFlag);
}

// A refused search shows nothing at all.
TEST_F(ReturnSearchTest, ARefusedSearchShowsNoProgress)
{
    auto chooser = std::make_shared<ScriptedReturnSelection>();
    InstallReturnSelection(chooser);
    // Base slot 0 is no chart, so the search is refused before any progress is shown.
    const ReturnRun run = RunReturnSearch(
        0, 0, Request(ChartClassReturn, kReturnSolar, DetailsAt(2000, 3, 1, 0, 0, 0)),
        ProgressionSettings{}, CalcOptions(), {});
    EXPECT_TRUE(run.failed);
    EXPECT_TRUE(chooser->progress.empty());
    // As no progress was shown there is no window to hide, and the caller learns of the refusal
    // from failed alone.
    EXPECT_EQ(chooser->hidden, 0);
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
