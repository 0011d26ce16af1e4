// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/combined_chart.h"
#include "calc/derived/derived_test_env.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/text/entry_text.h"
#include "core/time/julian_day.h"
#include "core/values/midpoints.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

struct MeanCase {
    const char* name;
    std::vector<double> values;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, not the
// raw bytes of the struct.
void PrintTo(const MeanCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompositeLongitudeTest : public ::testing::TestWithParam<MeanCase> {};

TEST_P(CompositeLongitudeTest, CircularMean)
{
    // The difference is taken directly, without wrapping, so a result just below 360 would fail
    // where 0 is expected.
    EXPECT_NEAR(CompositeLongitude(GetParam().values), GetParam().expected, 1e-12);
}

// Plain averaging fails across 0 Aries: 10 and 350 would give 180. The group of four counts 350 as
// -10, so the sum is 20 and the mean 5. Three evenly spread values cancel as directions, and their
// plain mean 390 / 3 = 130 is expected.
INSTANTIATE_TEST_SUITE_P(
    Composite, CompositeLongitudeTest,
    ::testing::Values(MeanCase{"across Aries", {10, 350}, 0},
                      MeanCase{"across Aries reversed", {350, 10}, 0},
                      MeanCase{"half a circle apart", {100, 280}, 190},
                      MeanCase{"three evenly spread", {10, 130, 250}, 130},
                      MeanCase{"the same in every chart", {123.5, 123.5, 123.5}, 123.5},
                      MeanCase{"shorter arc", {20, 80}, 50},
                      MeanCase{"a group of four", {350, 0, 10, 20}, 5}),
    test::NameOfCase());

class CoalescentLongitudeTest : public ::testing::TestWithParam<MeanCase> {};

// The rule is the larger longitude times 360 over the separation, reduced to one circle: 100 and
// 40 give 100 * 360 / 60 = 600, so 240. For 350 and 10 the separation is 20, not 340: 6300 reduces
// to 180. Under one degree apart the midpoint is expected instead, 10.25 for 10.5 and 10.
TEST_P(CoalescentLongitudeTest, LargerTimesCircleOverSeparation)
{
    const auto& v = GetParam().values;
    EXPECT_NEAR(CoalescentLongitude(v[0], v[1]), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Coalescent, CoalescentLongitudeTest,
                         ::testing::Values(MeanCase{"sixty apart", {100, 40}, 240},
                                           MeanCase{"under a degree apart", {10.5, 10}, 10.25},
                                           MeanCase{
                                               "separation measured the short way", {350, 10}, 180},
                                           MeanCase{"ninety apart", {90, 0}, 0}),
                         test::NameOfCase());

// A stored 2 is used as 10, while 0, 1 and 10 stand for themselves. The values 11 and -1 fall back
// to 0.
TEST(BaseMPHouse, StoredValuesAsUsed)
{
    EXPECT_EQ(EffectiveBaseMPHouse(2), 10);
    EXPECT_EQ(EffectiveBaseMPHouse(11), 0);
    EXPECT_EQ(EffectiveBaseMPHouse(-1), 0);
    EXPECT_EQ(EffectiveBaseMPHouse(1), 1);
    EXPECT_EQ(EffectiveBaseMPHouse(10), 10);
    EXPECT_EQ(EffectiveBaseMPHouse(0), 0);
}

class CombinedChartTest : public test::DerivedTest {
  protected:
    // Turns slot numbers into chart ids, which is what the calculation takes. The id list counts
    // from 1, so entry 0 is a filler and the count passed is that of the slots, not of the list. A
    // nonzero target names the slot to fill.
    int Combine(int kind, const std::vector<int>& slots, int target = 0,
                const ChartDetails& where = test::LondonBirth(),
                const CombinedChartRecorder& record = {})
    {
        std::vector<std::int16_t> ids{0};
        for (int s : slots)
            ids.push_back(ChartSlot(s).ChartId);
        SubsidiaryRequestRecord request = Request(ChartClassCombined, kind, where);
        return CalcCombinedChart(ids, static_cast<int>(slots.size()), "First Title", "Second Title",
                                 target, request, settings.combined, CalcOptions(), record);
    }
};

TEST_F(CombinedChartTest, CompositeOfAChartWithItselfIsThatChart)
{
    // The midpoint of a value with itself is that value, so positions must come back unchanged,
    // whatever the birth data.
    const int a = Radix(test::LondonBirth());
    const int slot = Combine(kCombinedMidpoints, {a, a});
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    ExpectSamePositions(c, ChartSlot(a), 1e-9);
    for (int p = 1; p <= kFixedPoints; ++p) {
        EXPECT_NEAR(c.RightAscension[p], ChartSlot(a).RightAscension[p], 1e-9) << p;
        EXPECT_NEAR(c.Declination[p], ChartSlot(a).Declination[p], 1e-9) << p;
        EXPECT_EQ(c.Retrograde[p], 0);
    }
    EXPECT_EQ(c.Chart.ChartClass, ChartClassCombined);
    EXPECT_EQ(c.Chart.ChartType, ChartTypeMidpoints);
    EXPECT_EQ(c.Chart.Details.Name, "First Title");
    EXPECT_EQ(c.Chart.BaseDetails.Name, "Second Title");
    // A chart made without a target takes a new id, and the counter then holds the id last issued.
    EXPECT_EQ(c.ChartId, ChartIdCounter);
    EXPECT_EQ(c.Saved, 0);
}

TEST_F(CombinedChartTest, CompositeTakesShortArcMidpointsAndCuspsFromTheMC)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    // These are copies, so the values compared stay as they were before the composite was
    // calculated.
    const CalcChartSlot A = ChartSlot(a), B = ChartSlot(b);
    const int slot = Combine(kCombinedMidpoints, {a, b});
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    for (int p : {ptMoon, ptSun, ptMercury, ptMars, ptSaturn, ptPluto}) {
        // Near opposition the two possible midpoints lie 180 degrees apart and rounding decides
        // which arc is the shorter, so such a pair is left out of the longitude check.
        if (std::fabs(Norm180(A.Longitude[p] - B.Longitude[p])) < 179) {
            EXPECT_NEAR(c.Longitude[p], ShortArcMidpoint(A.Longitude[p], B.Longitude[p]), 1e-9)
                << p;
        }
        EXPECT_NEAR(c.Latitude[p], (A.Latitude[p] + B.Latitude[p]) / 2, 1e-12);
    }
    // BaseMPHouse 10: the cusps start from the midpoint of the two MCs, each
    // after the one before it.
    EXPECT_NEAR(c.Cusps[10], MidpointLongitude(A.Cusps[10], B.Cusps[10]), 1e-9);
    // Walks the houses once round from the one after the MC: h = 11 gives house 11, h = 13 gives
    // house 1 and h = 21 gives house 9. House 1 is compared with house 12. A cusp flipped to the
    // opposite midpoint would lie more than 180 degrees on.
    for (int h = 11; h <= 21; ++h) {
        const int k = (h - 1) % 12 + 1, before = k == 1 ? 12 : k - 1;
        EXPECT_LE(Norm360(c.Cusps[k] - c.Cusps[before]), 180) << k;
    }
    EXPECT_EQ(c.Chart.BaseDetails.Place, B.Chart.Details.Place);
}

TEST_F(CombinedChartTest, DerivedAscendantCastsHousesFromTheCompositeMC)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    // Longitudes are positive to the west, so Paris has a negative one.
    ChartDetails paris = test::DetailsOf("Paris", 2000, 1, 1, 0, 0, 0, -1, -2.3522f, 48.8566f);
    const int slot = Combine(kCombinedDerivedAsc, {a, b}, 0, paris);
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_EQ(c.Chart.ChartType, ChartTypeDerivedAsc);
    EXPECT_EQ(c.Chart.Details.Place, "Paris Place");
    EXPECT_FLOAT_EQ(c.Chart.Details.Longitude, -2.3522f);
    const double compositeMC =
        CompositeLongitude({ChartSlot(a).Longitude[ptMC], ChartSlot(b).Longitude[ptMC]});
    double cusps[13] = {0}, ascmc[10] = {0};
    // Casts the houses again from the chart's own RAMC, latitude and obliquity, with P for
    // Placidus. The library numbers cusps from 1, hence 13 entries, and returns the Ascendant in
    // ascmc[0] and the MC in ascmc[1].
    swe_houses_armc(c.RAMC, c.LatitudeUsed, c.Obliquity, 'P', cusps, ascmc);
    EXPECT_NEAR(Norm180(ascmc[1] - compositeMC), 0, 1e-7);
    EXPECT_NEAR(Norm180(c.Longitude[ptAscendant] - ascmc[0]), 0, 1e-7);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(c.Cusps[h] - cusps[h]), 0, 1e-5) << h;
}

TEST_F(CombinedChartTest, GroupCompositeUsesEveryChartForPointsAndTwoForCusps)
{
    std::vector<int> slots;
    // Months wrap after twelve members, so member 12 is born in January again. Days run from 3 to
    // 17 and are valid in each month.
    for (int i = 0; i < 15; ++i)
        slots.push_back(Radix(test::DetailsOf("Member " + std::to_string(i), 1950 + i, 1 + i % 12,
                                              3 + i, 12, 0, 0, 0, 0, 51.5f)));
    std::vector<double> suns;
    for (int s : slots)
        suns.push_back(ChartSlot(s).Longitude[ptSun]);
    const int slot = Combine(kCombinedGroup, slots);
    ASSERT_GE(slot, 1);
    EXPECT_EQ(ChartSlot(slot).Chart.ChartType, ChartTypeGroupDerivedAsc);
    EXPECT_NEAR(ChartSlot(slot).Longitude[ptSun], CompositeLongitude(suns), 1e-9);

    const int midpoints = Combine(kCombinedMidpoints, slots);
    const int pair = Combine(kCombinedMidpoints, {slots[0], slots[1]});
    // With fifteen charts the midpoint cusps equal those made from the first two alone, while the
    // points above use the whole group.
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(ChartSlot(midpoints).Cusps[h], ChartSlot(pair).Cusps[h], 1e-12) << h;
}

TEST_F(CombinedChartTest, DavisonIsTheSkyAtTheMeanMomentAndPlace)
{
    // 40 N 75 W and 34 S 151 E: the mean place is 3 N 142 W.
    const int a = Radix(test::DetailsOf("West", 1970, 3, 1, 10, 0, 0, 5, 75, 40));
    const int b = Radix(test::DetailsOf("East", 1980, 9, 1, 20, 0, 0, -10, -151, -34));
    const int slot = Combine(kCombinedDavison, {a, b});
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_EQ(c.Chart.ChartType, ChartTypeDavison);
    EXPECT_NEAR(c.Chart.Details.Latitude, 3, 1e-6);
    EXPECT_NEAR(c.Chart.Details.Longitude, 142, 1e-6);
    EXPECT_EQ(c.Chart.Details.Place, "Midpoint");
    EXPECT_EQ(c.Chart.Details.Country, "in Space");
    EXPECT_EQ(c.Chart.Details.Zone.hours, 0);
    EXPECT_EQ(TrimBlanks(c.Chart.Details.Zone.abbreviation), "GMT");

    // The mean of the two universal moments, and the library's Sun there.
    const double jd1 = swe_julday(1970, 3, 1, 15, SE_GREG_CAL);
    const double jd2 = swe_julday(1980, 9, 1, 10, SE_GREG_CAL);
    const double mean = (jd1 + jd2) / 2;
    // The slot keeps ephemeris time, so delta T comes off before the comparison with the universal
    // mean. The tolerance is two seconds.
    EXPECT_NEAR(c.EphemerisJulianDay - swe_deltat(mean), mean, 2.0 / 86400);
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(mean, SE_SUN, 0, xx, serr);
    EXPECT_NEAR(Norm180(c.Longitude[ptSun] - xx[0]), 0, 0.001);

    // Its own details (kept to the whole second), calculated as a radix
    // chart, give the same chart.
    const int again = Radix(c.Chart.Details, c.Chart.HouseSystem);
    ExpectSameToTheSecond(ChartSlot(again), c);
}

TEST_F(CombinedChartTest, CoalescentIsCastAnywhereInMeridianHouses)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    const int slot = Combine(kCombinedCoalescent, {a, b});
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_EQ(c.Chart.ChartType, ChartTypeCoalescent);
    EXPECT_EQ(c.Chart.Details.Place, "Anywhere");
    EXPECT_EQ(c.Chart.HouseSystem, hsMeridian);
    EXPECT_EQ(c.Chart.Details.Longitude, 0);
    EXPECT_NEAR(c.Longitude[ptSun],
                CoalescentLongitude(ChartSlot(a).Longitude[ptSun], ChartSlot(b).Longitude[ptSun]),
                1e-9);
    EXPECT_EQ(c.Latitude[ptSun], 0);
    EXPECT_EQ(c.LongitudeSpeed[ptSun], 0);
    double cusps[13] = {0}, ascmc[10] = {0};
    // X asks the library for meridian houses. They do not depend on latitude, so 0 serves for a
    // chart cast anywhere.
    swe_houses_armc(c.RAMC, 0, c.Obliquity, 'X', cusps, ascmc);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(c.Cusps[h] - cusps[h]), 0, 1e-5) << h;
}

TEST_F(CombinedChartTest, APointFailedInOneChartFailsInTheComposite)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    // A longitude of -1 marks a failed point, as real ones are never negative. Averaging it like a
    // position would give a plausible but false midpoint, so the mark has to be carried through.
    ChartSlot(b).Longitude[ptChiron] = -1.0;
    const int composite = Combine(kCombinedMidpoints, {a, b});
    EXPECT_EQ(ChartSlot(composite).Longitude[ptChiron], -1.0);
    EXPECT_GE(ChartSlot(composite).Longitude[ptSun], 0);
    const int coalescent = Combine(kCombinedCoalescent, {a, b});
    EXPECT_EQ(ChartSlot(coalescent).Longitude[ptChiron], -1.0);
}

TEST_F(CombinedChartTest, TargetSlotTakesNoChartId)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    // Filling a given slot must leave the counter alone: a recalculated chart is not a new one.
    const std::int16_t counter = ChartIdCounter;
    EXPECT_EQ(Combine(kCombinedMidpoints, {a, b}, 50), 50);
    EXPECT_EQ(ChartIdCounter, counter);
    EXPECT_EQ(ChartSlot(50).Chart.ChartClass, ChartClassCombined);
}

TEST_F(CombinedChartTest, AChartNoLongerInTheListStopsTheChart)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    const std::int16_t counter = ChartIdCounter;
    SubsidiaryRequestRecord request = Request(ChartClassCombined, kCombinedMidpoints, {});

    // An id never issued, an empty entry, and an id whose slot went to
    // another chart: each is refused with the message and makes nothing.
    std::vector<std::vector<std::int16_t>> cases = {
        {0, ChartSlot(a).ChartId, static_cast<std::int16_t>(counter + 5)},
        {0, ChartSlot(a).ChartId, 0},
    };
    for (const auto& ids : cases) {
        // The message list is cleared for each case, so a size of 1 means one message for one
        // refusal.
        messages->Clear();
        EXPECT_EQ(CalcCombinedChart(ids, 2, "x", "y", 0, request, settings.combined, CalcOptions()),
                  0);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().text, kCombinedChartMissingText);
        EXPECT_EQ(ChartIdCounter, counter);
    }
    // The id has to be read before the slot is cleared, since the slot no longer gives it
    // afterwards.
    const std::int16_t lostId = ChartSlot(b).ChartId;
    ClearChartSlot(b);
    messages->Clear();
    EXPECT_EQ(CalcCombinedChart({0, ChartSlot(a).ChartId, lostId}, 2, "x", "y", 0, request,
                                settings.combined, CalcOptions()),
              0);
    EXPECT_EQ(messages->shown.size(), 1u);
}

struct RecordedCombinedCharts {
    std::vector<int> kinds, counts;
    std::vector<std::vector<std::int16_t>> idLists;
    std::vector<std::int16_t> newIds;

    // The callback holds a pointer to this object, so the object must outlive the calculation that
    // uses it.
    CombinedChartRecorder Recorder()
    {
        return [this](const SubsidiaryRequestRecord& request, int count,
                      const std::vector<std::int16_t>& ids, std::int16_t newId) {
            kinds.push_back(request.ChartType);
            counts.push_back(count);
            idLists.push_back(ids);
            newIds.push_back(newId);
        };
    }
};

TEST_F(CombinedChartTest, RecordedTaskStepHoldsTheRequestAndTheNewId)
{
    RecordedCombinedCharts recorded;
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    const int slot =
        Combine(kCombinedCoalescent, {a, b}, 0, test::LondonBirth(), recorded.Recorder());
    ASSERT_EQ(recorded.kinds.size(), 1u);
    EXPECT_EQ(recorded.kinds[0], kCombinedCoalescent);
    EXPECT_EQ(recorded.counts[0], 2);
    // The recorder gets the list as it was passed in, with the filler at index 0, so the count of
    // 2 goes with three entries.
    EXPECT_EQ(recorded.idLists[0],
              (std::vector<std::int16_t>{0, ChartSlot(a).ChartId, ChartSlot(b).ChartId}));
    EXPECT_EQ(recorded.newIds[0], ChartSlot(slot).ChartId);

    // Calculated again into its slot, the chart is no new action.
    Combine(kCombinedCoalescent, {a, b}, slot, test::LondonBirth(), recorded.Recorder());
    EXPECT_EQ(recorded.kinds.size(), 1u);

    // A chart that cannot be built is not recorded.
    SubsidiaryRequestRecord request = Request(ChartClassCombined, kCombinedMidpoints, {});
    CalcCombinedChart({0, ChartSlot(a).ChartId, 0}, 2, "", "", 0, request, settings.combined,
                      CalcOptions(), recorded.Recorder());
    EXPECT_EQ(recorded.kinds.size(), 1u);
}

} // namespace
} // namespace zn
