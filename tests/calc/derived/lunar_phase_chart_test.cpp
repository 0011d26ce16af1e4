// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/lunar_phase_chart.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/special_chart_test_env.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Tests the search for eclipses and lunar phases and the charts cast for the moments found. Known
// eclipses are searched from both sides of their maximum and then charted at two places. The other
// tests follow the two-step path: FindLunarPhaseMoments returns moments or a failure message, and
// MakeLunarPhaseCharts casts those that are picked. The search step must neither show messages nor
// use up chart ids; only the second step makes charts.
constexpr double kPhaseMinute = 1.0 / 1440;

using test::DetailsAt;
using test::DetailsOfUT;
using test::RecordUT;

using LunarPhaseChartTest = test::LunarPhaseChartTest;

// Published times of the maximum, universal time, to the minute.
struct KnownEclipse {
    const char* name;
    int kind;
    int year, month, day;
    // Decimal hours, so 18:25:31 is written as 18 + 25/60 + 31/3600, about 18.425.
    double hoursUT;
    EclipseType type;
};
void PrintTo(const KnownEclipse& e, std::ostream* os)
{
    *os << e.name;
}

class KnownEclipses : public LunarPhaseChartTest,
                      public ::testing::WithParamInterface<KnownEclipse> {};

// Searches towards the eclipse from either side, so that both directions must stop at the same
// event, and then checks that the place changes the clock time of the chart but not its moment.
TEST_P(KnownEclipses, AreFoundAndChartedAtTheirMaximum)
{
    const KnownEclipse& k = GetParam();
    const double expected = JulianDayOfDateTime(k.day, k.month, k.year, k.hoursUT);
    // From ten days before, forwards; from ten days after, backwards.
    for (const auto& [from, direction] :
         {std::pair{expected - 10, kEclipseAfter}, std::pair{expected + 10, kEclipseBefore}}) {
        // Ten days is less than the roughly two weeks between a solar and a lunar eclipse of the
        // same season, so the neighbouring eclipse does not come first.
        const EclipseFound e = FindNextEclipse(from, direction);
        ASSERT_FALSE(e.failed);
        EXPECT_EQ(e.kind, k.kind);
        EXPECT_NEAR(e.jd, expected, kPhaseMinute);
        // The result has a record for each kind, and the type is read from the one that belongs to
        // the eclipse expected.
        EXPECT_EQ(k.kind == kEclipseSolar ? e.solar.type : e.lunar.type, k.type);
    }
    // The chart of the eclipse, at the default place (zone 0 in a fresh
    // state) and for a chart in Boston (zone +5): both at the maximum.
    const EclipseFound e = FindNextEclipse(expected - 10, kEclipseAfter);
    const int atDefault = CalcEclipseChart(e.kind, e.solar, e.lunar, 0, CalcOptions());
    ASSERT_GE(atDefault, 1);
    // RecordUT turns the chart's local date and zone back into universal time, so the same
    // expected value serves for both places.
    EXPECT_NEAR(RecordUT(ChartSlot(atDefault)), expected, kPhaseMinute);
    EXPECT_NE(ChartSlot(atDefault).Chart.Details.Name.find("Eclipse"), std::string::npos);
    EXPECT_FALSE(ChartSlotComment(atDefault).empty());

    // The date of this chart plays no part in the expected moment; it supplies the place and the
    // zone.
    const int boston = Radix(DetailsAt(1988, 3, 20, 0, 0, 0, 71.0833f, 42.3333f, 5));
    // The base chart is named by its ChartId here, not by its slot number; 0 in the call above
    // selects the default place.
    const int there =
        CalcEclipseChart(e.kind, e.solar, e.lunar, ChartSlot(boston).ChartId, CalcOptions());
    ASSERT_GE(there, 1);
    EXPECT_FLOAT_EQ(ChartSlot(there).Chart.Details.Zone.hours, 5);
    EXPECT_NEAR(RecordUT(ChartSlot(there)), expected, kPhaseMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, KnownEclipses,
    ::testing::Values(KnownEclipse{"Solar1999Aug11", kEclipseSolar, 1999, 8, 11, 11 + 3 / 60.0,
                                   EclipseType::Total},
                      KnownEclipse{"Solar2017Aug21", kEclipseSolar, 2017, 8, 21,
                                   18 + 25 / 60.0 + 31 / 3600.0, EclipseType::Total},
                      KnownEclipse{"Lunar2000Jan21", kEclipseLunar, 2000, 1, 21,
                                   4 + 43 / 60.0 + 30 / 3600.0, EclipseType::Total}),
    test::NameOfCase());

TEST_F(LunarPhaseChartTest, EclipseChartOfNoKnownKindMakesNothing)
{
    const std::int16_t ids = ChartIdCounter;
    // Two ways to have nothing to chart: a kind that is neither solar nor lunar, and a valid kind
    // with an empty eclipse record. Both return 0, and neither may use up an id.
    EXPECT_EQ(CalcEclipseChart(3, SolarEclipseRecord{}, LunarEclipseRecord{}, 0, CalcOptions()), 0);
    EXPECT_EQ(CalcEclipseChart(kEclipseSolar, SolarEclipseRecord{}, LunarEclipseRecord{}, 0,
                               CalcOptions()),
              0);
    EXPECT_EQ(ChartIdCounter, ids);
}

// A catalogue that holds nothing.
struct EmptyCatalogue : EclipseCatalogue {
    // The value-initialised result stands for nothing found, whatever the start and direction.
    SolarEclipseFound FindSolar(double, int) override { return {}; }
    LunarEclipseFound FindLunar(double, int) override { return {}; }
};

// The engine says why it found nothing and leaves the showing to its caller.
TEST_F(LunarPhaseChartTest, ASearchThatFindsNothingSaysWhyWithoutShowingIt)
{
    // The search goes through the installed catalogue, so this has to happen before the call below
    // to bring about the failure.
    InstallEclipseCatalogue(std::make_shared<EmptyCatalogue>());
    const std::int16_t ids = ChartIdCounter;
    const LunarPhaseMoments found =
        FindLunarPhaseMoments(0, Request(kPhaseEclipseSolar, DetailsAt(2000, 1, 1, 0, 0, 0)),
                              ProgressionSettings{}, CalcOptions());
    EXPECT_TRUE(found.failed);
    EXPECT_TRUE(found.moments.empty());
    EXPECT_EQ(found.message.text, "No eclipse found.");
    EXPECT_EQ(found.message.title, "No Eclipse");
    // The text travels in the result only. If the search showed it as well, a caller that displays
    // the result would show it twice.
    EXPECT_TRUE(messages->shown.empty());
    ExpectNothingLeft(ids);
}

TEST_F(LunarPhaseChartTest, ChartsAreMadeForThePickedMomentsOnly)
{
    const SubsidiaryRequestRecord request =
        Request(kPhaseTransiting, DetailsOfUT(JulianDayOfDate(1, 3, 2001)));
    const std::int16_t ids = ChartIdCounter;
    const LunarPhaseMoments found =
        FindLunarPhaseMoments(0, request, ProgressionSettings{}, CalcOptions());
    ASSERT_FALSE(found.failed);
    // A round from the start date holds the four quarters. The size is asserted because index 1 is
    // read later and the list of picks has to match it entry by entry.
    ASSERT_EQ(found.moments.size(), 4u);
    EXPECT_TRUE(messages->shown.empty());
    ExpectNothingLeft(ids);
    // The picks run parallel to the moments, so only the second one is cast. The callback records
    // each slot handed over, which must agree with the list in the returned run.
    const SpecialChartRun run =
        MakeLunarPhaseCharts(0, request, found, {false, true, false, false}, ProgressionSettings{},
                             CalcOptions(), [this](int slot) { kept.push_back(slot); });
    ASSERT_EQ(run.charts.size(), 1u);
    EXPECT_EQ(kept, run.charts);
    const double moment = found.moments[1].jd;
    // The moment found is in ephemeris time and the chart's record gives universal time, so Delta
    // T is subtracted before they are compared.
    EXPECT_NEAR(RecordUT(ChartSlot(run.charts[0])), moment - DeltaT(moment), kPhaseMinute);
    // rfind with position 0 returns 0 only if the name starts with the text. The moment at index 1
    // has its name at firstName + 2, one more than its index.
    EXPECT_EQ(ChartSlot(run.charts[0])
                  .Chart.Details.Name.rfind(LunarQuarterName(found.firstName + 2) + " Moon ", 0),
              0u);
}

} // namespace
} // namespace zn
