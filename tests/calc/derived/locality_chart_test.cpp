// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/locality_chart.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/time/julian_day.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Tests how CalcLocalityChart recasts a stored radix for another place, either for the same moment
// or with an RAMC derived from geographic longitude. Each test makes a radix, sends it through
// Relocate with a locality type and the details of a place, and reads the resulting slot. Results
// are checked against the base chart, against a radix cast directly for the new place, or against
// the Swiss Ephemeris. Longitudes in chart details are positive to the west, while the library
// counts east as positive, so signs change between the two.
class LocalityTest : public test::DerivedTest {
  protected:
    // Target 0 leaves the choice of slot to the calculation and gives the chart a new id; a slot
    // number puts the chart there. The rate is needed only by the type that takes a longitudinal
    // base.
    int Relocate(int base, int type, const ChartDetails& where, double rate = 0, int target = 0)
    {
        SubsidiaryRequestRecord request = Request(ChartClassLocality, type, where);
        request.Rate = rate;
        return CalcLocalityChart(base, target, request, settings.locality, CalcOptions());
    }
};

TEST_F(LocalityTest, RelocatingToItsOwnPlaceChangesNothing)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    // Passing the chart's own details back must leave houses, points and clock time as they were,
    // so any difference comes from the relocation itself.
    const int slot = Relocate(base, kLocalityRelocated, b.Chart.Details);
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_NEAR(c.RAMC, b.RAMC, 1e-9);
    ExpectSamePositions(c, b, 1e-9);
    EXPECT_EQ(c.Chart.Details.DateTime, b.Chart.Details.DateTime);
    EXPECT_EQ(c.Chart.ChartClass, ChartClassNatal);
    EXPECT_EQ(c.Chart.ChartType, ChartTypeRelocated);
    // The relocated chart is a new, unsaved chart that holds the latest id, although its class is
    // still natal.
    EXPECT_EQ(c.ChartId, ChartIdCounter);
    EXPECT_EQ(c.Saved, 0);
}

TEST_F(LocalityTest, RelocatedChartIsTheSameMomentCastAtTheNewPlace)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    // London 09:30 in zone -1 is 08:30 UT, 04:30 in New York's zone 4.
    const ChartDetails york = test::DetailsOf("York", 2000, 1, 1, 0, 0, 0, 4, 74.006f, 40.7128f);
    const int slot = Relocate(base, kLocalityRelocated, york);
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_EQ(c.Chart.Details.DateTime.hour, 4);
    EXPECT_EQ(c.Chart.Details.DateTime.minute, 30);
    EXPECT_EQ(c.Chart.Details.DateTime.day, 14);
    EXPECT_EQ(c.Chart.Details.Place, "York Place");

    // The radix chart of that clock time at that place is the same chart.
    ChartDetails there = york;
    // Only the clock time is taken over from the relocated chart; place and zone are already those
    // of York, so the radix below is cast independently for the same moment.
    there.DateTime = c.Chart.Details.DateTime;
    const int radix = Radix(there);
    ExpectSamePositions(c, ChartSlot(radix), 1e-4);

    // The cusps against the library's for the RAMC moved by the longitudes.
    double cusps[13] = {0}, ascmc[10] = {0};
    // Adding London's 0.1278 west gives the sidereal angle at Greenwich, and subtracting 74.006
    // gives the one at York. The library fills cusps 1 to 12 and leaves index 0 unused, hence the
    // array of 13.
    swe_houses_armc(Norm360(b.RAMC + 0.1278f - 74.006f), 40.7128f, b.Obliquity, 'P', cusps, ascmc);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(c.Cusps[h] - cusps[h]), 0, 1e-5) << h;
    // Compared exactly: the positions belong to the moment, so a change of place must not alter
    // them.
    for (int p : {ptSun, ptMoon, ptMars, ptPluto})
        EXPECT_EQ(c.Longitude[p], b.Longitude[p]);
}

// The zone affects only the clock time written into the chart. At 08:30 UT zone 5 shows 03:30 and
// zone -3 shows 11:30, eight hours apart, while RAMC and positions must be identical.
TEST_F(LocalityTest, TheZoneNeverMovesTheChart)
{
    const int base = Radix(test::LondonBirth());
    ChartDetails york = test::DetailsOf("York", 2000, 1, 1, 0, 0, 0, 5, 74.006f, 40.7128f);
    const CalcChartSlot five = ChartSlot(Relocate(base, kLocalityRelocated, york));
    york.Zone = MakeZoneRecord(-3, "XT");
    const CalcChartSlot minusThree = ChartSlot(Relocate(base, kLocalityRelocated, york));
    ExpectSamePositions(five, minusThree, 0);
    EXPECT_EQ(five.RAMC, minusThree.RAMC);
    EXPECT_EQ((five.Chart.Details.DateTime.hour + 8) % 24, minusThree.Chart.Details.DateTime.hour);
}

TEST_F(LocalityTest, GeodeticRAMCIsTheEastLongitude)
{
    const int base = Radix(test::LondonBirth());
    struct Case {
        float westLongitude;
        double ramc;
    };
    // East longitude is the negated west longitude: -90 gives an RAMC of 90, and 90 west gives
    // -90, which is 270 on the circle.
    for (Case c : {Case{0, 0}, Case{-90, 90}, Case{90, 270}, Case{-12.5f, 12.5}}) {
        const ChartDetails where =
            test::DetailsOf("G", 2000, 1, 1, 0, 0, 0, 0, c.westLongitude, 30);
        const CalcChartSlot& g = ChartSlot(Relocate(base, kLocalityGeodeticRA, where));
        EXPECT_NEAR(Norm180(g.RAMC - c.ramc), 0, 1e-9) << c.westLongitude;
        EXPECT_EQ(g.Chart.ChartClass, ChartClassLocality);
        EXPECT_EQ(g.Chart.ChartType, ChartTypeGeodeticRA);
    }
    // With a longitudinal base the zodiac starts there.
    const ChartDetails where = test::DetailsOf("G", 2000, 1, 1, 0, 0, 0, 0, -90, 30);
    const CalcChartSlot& user = ChartSlot(Relocate(base, kLocalityUserGeodeticRA, where, 15));
    // The base of 15 passed as the rate is added to the 90 degrees east: 90 + 15 = 105.
    EXPECT_NEAR(user.RAMC, 105, 1e-9);
    EXPECT_EQ(user.Chart.TypeValue, 15);

    // By longitude the value is the MC.
    const CalcChartSlot& mc = ChartSlot(Relocate(base, kLocalityGeodeticLongitude, where));
    // Here the 90 degrees east are taken as ecliptic longitude, so they are compared with the MC
    // and not with the RAMC.
    EXPECT_NEAR(mc.Longitude[ptMC], 90, 1e-7);
    EXPECT_EQ(mc.Chart.ChartType, ChartTypeGeodeticLongitude);
}

TEST_F(LocalityTest, JohndroIn1930HasNoPrecessionTerm)
{
    // T = 0.3 is 1930 January 0.5 in ephemeris time.
    const double jd = 0.3 * 36525 + 2415020;
    // The Julian day is in ephemeris time, but chart details hold clock time, here in zone 0.
    // Delta T is therefore subtracted before the date is split up.
    const DateTimeRecord t = DateTimeOfJulianDay(jd - swe_deltat(jd));
    const int base =
        Radix(test::DetailsOf("J", t.year, t.month, t.day, t.hour, t.minute, t.second, 0, 0, 50));
    const CalcChartSlot b = ChartSlot(base);
    const ChartDetails where = test::DetailsOf("G", 2000, 1, 1, 0, 0, 0, 0, -20, 30);
    const CalcChartSlot& j = ChartSlot(Relocate(base, kLocalityJohndroRA, where));
    // With the precession term at zero, the RAMC is the constant plus the Sun's right ascension
    // plus the east longitude, which is 20 for a west longitude of -20.
    EXPECT_NEAR(Norm180(j.RAMC - (29.16667 + b.RightAscension[ptSun] + 20)), 0, 1e-4);
    EXPECT_EQ(j.Chart.ChartType, ChartTypeJohndroRA);
}

TEST_F(LocalityTest, OnlyTheTopocentricMoonMoves)
{
    ProgramSettings.Parallax = true;
    // Derived again after the switch, and before the radix is made, so that base and relocated
    // chart are both calculated with parallax.
    settings = DerivedChartOptions(CalcOptions());
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    const ChartDetails tokyo = test::DetailsOf("Tokyo", 2000, 1, 1, 0, 0, 0, -9, -139.69f, 35.69f);
    const CalcChartSlot c = ChartSlot(Relocate(base, kLocalityRelocated, tokyo));
    for (int p = 2; p <= 21; ++p)
        EXPECT_EQ(c.Longitude[p], b.Longitude[p]) << p;
    // The lunar parallax can reach about a degree, so between London and Tokyo the shift has to be
    // clearly larger than rounding.
    EXPECT_GT(std::fabs(Norm180(c.Longitude[ptMoon] - b.Longitude[ptMoon])), 0.05);

    // The library's topocentric Moon at Tokyo.
    swe_set_topo(139.69, 35.69, 0);
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    // swe_calc expects ephemeris time, which is why the chart's ephemeris Julian day is passed.
    // The topocentric flag uses the place set just before, so that call has to come first.
    swe_calc(b.EphemerisJulianDay, SE_MOON, SEFLG_TOPOCTR, xx, serr);
    EXPECT_NEAR(Norm180(c.Longitude[ptMoon] - xx[0]), 0, 0.01);
}

TEST_F(LocalityTest, TargetSlotTakesNoChartId)
{
    const int base = Radix(test::LondonBirth());
    const std::int16_t counter = ChartIdCounter;
    EXPECT_EQ(Relocate(base, kLocalityGeodeticRA, test::NewYorkBirth(), 0, 60), 60);
    EXPECT_EQ(ChartIdCounter, counter);
    // A type that the calculation does not support yields 0 instead of a slot.
    EXPECT_EQ(Relocate(base, 8, test::NewYorkBirth()), 0);
}

} // namespace
} // namespace zn
