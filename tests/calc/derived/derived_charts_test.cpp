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
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Angles are in degrees and times in days, so these are one arc second and one minute in those
// units.
constexpr double kArcSecond = 1.0 / 3600;
constexpr double kMinute = 1.0 / 1440;

using test::DetailsAt;
using test::DetailsOfUT;

class DerivedChartTest : public test::DirectedChartTest {
  protected:
    static void ExpectSamePlanets(const CalcChartSlot& a, const CalcChartSlot& b, double tolerance)
    {
        // Differences are wrapped to the range around 0, so 359.9999 and 0.0001 count as 0.0002
        // apart. The Moon is the strictest of these, as it moves about half an arc second per
        // second of time.
        for (int p : {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptPluto})
            EXPECT_NEAR(Norm180(a.Longitude[p] - b.Longitude[p]), 0, tolerance) << p;
    }
};

// One tropical year of life is one ephemeris day of motion: the progressed
// planets stand where a radix chart one day later has them; converse, one
// day earlier.
TEST_F(DerivedChartTest, SecondaryProgressionIsTheSkyOneDayLater)
{
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    // DeltaT is kept in hours and the Julian day in days, hence the division by 24 to get from
    // ephemeris to universal time.
    const double birthUT = ChartSlot(base).EphemerisJulianDay - ChartSlot(base).DeltaT / 24;
    const ChartDetails yearLater = DetailsOfUT(birthUT + kTropicalYear);

    const int progressed =
        CalcProgressedChart(base, 0, Request(ChartClassSecondaryProgressed, 1, yearLater),
                            ProgressionSettings{}, CalcOptions());
    ASSERT_GE(progressed, 1);
    const int dayLater = Radix(DetailsAt(1990, 7, 16, 12, 30, 0));
    // Half an arc second is roughly one second of the Moon's motion, so an error of a few seconds
    // in the progressed moment would fail.
    ExpectSamePlanets(ChartSlot(progressed), ChartSlot(dayLater), 0.5 * kArcSecond);
    EXPECT_EQ(ChartSlot(progressed).Chart.ChartClass, ChartClassSecondaryProgressed);
    EXPECT_EQ(ChartSlot(progressed).Chart.ChartType, 1);
    EXPECT_EQ(ChartSlot(progressed).ChartId, ChartIdCounter - 1); // the day-later radix is last
    EXPECT_EQ(ChartSlot(progressed).Chart.BaseDetails.DateTime,
              ChartSlot(base).Chart.Details.DateTime);
    // The rate is kept in days of motion per day of life: one day for a tropical year.
    EXPECT_DOUBLE_EQ(ChartSlot(progressed).Chart.TypeValue, 1 / kTropicalYear);

    // The same target date with the converse flag counts the day backwards from birth, to 14 July.
    SubsidiaryRequestRecord converse = Request(ChartClassSecondaryProgressed, 1, yearLater);
    converse.OptionFlags = OptionConverse;
    const int back = CalcProgressedChart(base, 0, converse, ProgressionSettings{}, CalcOptions());
    const int dayBefore = Radix(DetailsAt(1990, 7, 14, 12, 30, 0));
    ExpectSamePlanets(ChartSlot(back), ChartSlot(dayBefore), 0.5 * kArcSecond);
}

TEST_F(DerivedChartTest, SolarArcMovesEveryPointAndCuspByOneArc)
{
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    const int directed = CalcProgressedChart(
        base, 0, Request(ChartClassDirected, ChartTypeSolarArc, DetailsAt(2020, 7, 15, 12, 30, 0)),
        ProgressionSettings{}, CalcOptions());
    ASSERT_GE(directed, 1);
    const CalcChartSlot& b = ChartSlot(base);
    const CalcChartSlot& d = ChartSlot(directed);
    // The arc is the secondary-progressed Sun's advance (about 29 degrees).
    const double arc = Norm360(d.Longitude[ptSun] - b.Longitude[ptSun]);
    EXPECT_NEAR(arc, 29, 1.5);
    // A negative longitude marks a point that could not be calculated, and adding an arc to it
    // would mean nothing.
    for (int p = 1; p <= kFixedPoints; ++p)
        if (b.Longitude[p] >= 0) {
            EXPECT_NEAR(Norm180(d.Longitude[p] - b.Longitude[p] - arc), 0, 1e-9) << p;
        }
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(d.Cusps[h] - b.Cusps[h] - arc), 0, 1e-9) << h;
    // Declinations move by the Sun's arc in declination: the directed Sun has
    // the declination of the progressed Sun (no solstice lies between).
    double ra = 0, dec = 0;
    EclipticToEquatorial(d.Longitude[ptSun], d.Latitude[ptSun], SinDeg(d.Obliquity),
                         CosDeg(d.Obliquity), ra, dec);
    EXPECT_NEAR(d.Declination[ptSun], dec, 1e-3);
    // A fixed user arc of 10 degrees is 10 degrees everywhere.
    SubsidiaryRequestRecord user = Request(ChartClassDirected, ChartTypeUserArc, d.Chart.Details);
    // For a user arc the request's rate is the arc itself, in degrees, whatever the dates are.
    // Latitudes stay those of the base chart.
    user.Rate = 10;
    const int fixedArc = CalcProgressedChart(base, 0, user, ProgressionSettings{}, CalcOptions());
    for (int p : {ptMoon, ptSun, ptAscendant, ptMC})
        EXPECT_NEAR(Norm180(ChartSlot(fixedArc).Longitude[p] - b.Longitude[p] - 10), 0, 1e-9);
    EXPECT_EQ(ChartSlot(fixedArc).Latitude[ptMoon], b.Latitude[ptMoon]);
}

TEST_F(DerivedChartTest, TransitChartIsTheRadixChartOfItsMoment)
{
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    const ChartDetails when = DetailsAt(2024, 3, 1, 8, 15, 30, -13.4f, 52.5f);
    const int transit = CalcProgressedChart(base, 0, Request(ChartClassTransits, 0, when),
                                            ProgressionSettings{}, CalcOptions());
    const int radix = Radix(when);
    const CalcChartSlot& t = ChartSlot(transit);
    const CalcChartSlot& r = ChartSlot(radix);
    EXPECT_EQ(t.Chart.ChartType, ChartTypeChart);
    // Transits run at one day of motion per day of life, so the rate is 1.
    EXPECT_EQ(t.Chart.TypeValue, 1.0);
    // The progressed moment passes through a single-precision day (the
    // chart's own arithmetic): a hundredth of a second of time at most.
    ExpectSamePlanets(t, r, 0.01 * kArcSecond);
    // The angles get a wider tolerance than the planets because they turn with the Earth, about 15
    // arc seconds in one second of time.
    EXPECT_NEAR(Norm180(t.Longitude[ptAscendant] - r.Longitude[ptAscendant]), 0, 1e-4);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(t.Cusps[h] - r.Cusps[h]), 0, 1e-4) << h;
}

TEST(ProgressionRate, ByTypeAndDayType)
{
    // A minor progression takes the same rate for both day types, about 0.0748 of a day per day of
    // life.
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionMinor, 0, 0), 27.32158648147 / 365.24219907);
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionMinor, 1, 0), 27.32158648147 / 365.24219907);
    // A user rate of 0 falls back to the built-in 0.002737909; a nonzero one is taken as given.
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionUser, 0, 0), 0.002737909);
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionUser, 0, 0.01), 0.01);
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionTertiary, 1, 0), 0.99726956633 / 27.32264580745);
    // A type outside the known ones still gets a rate: the one-year rate for the day type.
    EXPECT_DOUBLE_EQ(ProgressionRate(-7, 1, 0), 0.99726956633 / 365.25636042);
    EXPECT_DOUBLE_EQ(ProgressionRate(kProgressionOneToOne, 0, 0), 1.0);
}

// The user rate comes with the request: the setting is left alone.
TEST_F(DerivedChartTest, UserProgressionTakesTheRequestRateWithoutTouchingTheSetting)
{
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    ProgressionSettings settings;
    // The setting and the request disagree on purpose. Over the 365 days to the target the
    // request's 0.01 gives 3.65 days of motion, where the setting's 0.5 would give 182.5.
    settings.userProgRate = 0.5;
    SubsidiaryRequestRecord request =
        Request(ChartClassUserProgressed, 1, DetailsAt(1991, 7, 15, 12, 30, 0));
    request.Rate = 0.01;
    const int slot = CalcProgressedChart(base, 0, request, settings, CalcOptions());
    EXPECT_DOUBLE_EQ(ChartSlot(slot).Chart.TypeValue, 0.01);
    EXPECT_NEAR(ChartSlot(slot).EphemerisJulianDay - ChartSlot(base).EphemerisJulianDay, 0.01 * 365,
                1e-3);
    // The setting must keep its own value, so that a later chart made from it does not inherit
    // this request's rate.
    EXPECT_EQ(settings.userProgRate, 0.5);
}

// 2000 January 1, 11:58:56 UT at Greenwich: the Sun at 280.36817 degrees
// returns on 2000 December 31 near 17:45 UT.
TEST_F(DerivedChartTest, SolarReturnOf2000)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    EXPECT_NEAR(ChartSlot(base).Longitude[ptSun], 280.36817, 0.0001);
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnSolar, DetailsAt(2000, 12, 1, 0, 0, 0));
    request.Occurrence = OccurrenceNext;
    std::vector<int> kept;
    // The callback is told of a slot as a return is kept, and the run lists the same slots in the
    // same order.
    const ReturnRun run = CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(),
                                          [&](int s) { kept.push_back(s); });
    ASSERT_FALSE(run.failed);
    ASSERT_EQ(run.slots.size(), 1u);
    EXPECT_EQ(kept, run.slots);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    // The Sun moves about 0.04 arc seconds in a second of time, so this tolerance allows for a
    // cast some two seconds off.
    EXPECT_NEAR(Norm180(chart.Longitude[ptSun] - ChartSlot(base).Longitude[ptSun]), 0,
                0.1 * kArcSecond);
    const double ut = chart.EphemerisJulianDay - chart.DeltaT / 24;
    // 17.75 hours is 17:45, and the published time is matched to five minutes.
    EXPECT_NEAR(ut, swe_julday(2000, 12, 31, 17.75, SE_GREG_CAL), 5 * kMinute);
    EXPECT_EQ(chart.Chart.ChartClass, ChartClassReturn);
    EXPECT_EQ(chart.Chart.ChartType, ChartTypeSolar);
    EXPECT_EQ(chart.Chart.Details.DateTime.day, 31);
    EXPECT_EQ(chart.Chart.Details.DateTime.hour, 17);
    EXPECT_EQ(chart.Chart.Details.Name, "Greenwich Test");
    EXPECT_GT(chart.Chart.TypeValue, 0);
}

TEST_F(DerivedChartTest, HarmonicReturnOfTheSun)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2000, 2, 1, 0, 0, 0));
    request.ParamA = ptSun;
    // ParamC is the harmonic: 4 divides the circle into steps of 360 / 4 = 90 degrees, and a hit
    // on a step counts as a return.
    request.ParamC = 4;
    request.NumberOfReturns = 1;
    request.TargetPosition = ReturnToBasePosition;
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    // The next quarter of the year: the Sun 90 degrees on, near the equinox.
    EXPECT_NEAR(Norm180(chart.Longitude[ptSun] - ChartSlot(base).Longitude[ptSun] - 90), 0,
                1 * kArcSecond);
    EXPECT_EQ(chart.Chart.TypeParam3, 4);
}

TEST_F(DerivedChartTest, AriesIngressOfTheSun)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2000, 2, 1, 0, 0, 0));
    request.ParamA = ptSun;
    request.NumberOfReturns = 1;
    // A target position is an absolute longitude, so 0 is the start of Aries and the base chart's
    // Sun plays no part. ReturnToBasePosition is the value that asks for the natal place instead.
    request.TargetPosition = 0;
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    EXPECT_EQ(chart.Chart.Details.Name, "Aries Ingress of Sun");
    const double ut = chart.EphemerisJulianDay - chart.DeltaT / 24;
    EXPECT_NEAR(ut, swe_julday(2000, 3, 20, 7 + 35 / 60.0, SE_GREG_CAL), kMinute);
    // The start of a sign is named as an ingress, 30 being Taurus. A place within a sign is named
    // by its position: 15.5 is 15 degrees 30 minutes of Aries.
    EXPECT_EQ(ReturnTargetName(ptSun, 30), "Taurus Ingress of Sun");
    EXPECT_EQ(ReturnTargetName(ptSun, 15.5), "Sun Transiting 15°Ar30'");
}

TEST_F(DerivedChartTest, SecondReturnSearchIsRefusedWhileOneRuns)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    // Holding the guard stands in for a search already under way until the test ends. The refused
    // call must return without slots and without using up an id.
    SearchRunGuard running;
    const std::int16_t ids = ChartIdCounter;
    const ReturnRun run = CalcReturnChart(
        base, 0, Request(ChartClassReturn, kReturnSolar, DetailsAt(2000, 6, 1, 0, 0, 0)),
        ProgressionSettings{}, CalcOptions(), {});
    EXPECT_TRUE(run.slots.empty());
    EXPECT_EQ(ChartIdCounter, ids);
}

TEST_F(DerivedChartTest, ProgressedSolarHalfwayBetweenReturns)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    // First the two returns around mid-2001 for reference.
    SubsidiaryRequestRecord solar =
        Request(ChartClassReturn, kReturnSolar, DetailsAt(2001, 7, 2, 0, 0, 0));
    // From July 2001, "current" gives the return at the end of December 2000 and "next" the one a
    // year later.
    solar.Occurrence = OccurrenceCurrent;
    const ReturnRun r0 = CalcReturnChart(base, 0, solar, ProgressionSettings{}, CalcOptions(), {});
    solar.Occurrence = OccurrenceNext;
    const ReturnRun r1 = CalcReturnChart(base, 0, solar, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(r0.slots.size(), 1u);
    ASSERT_EQ(r1.slots.size(), 1u);
    const CalcChartSlot& c0 = ChartSlot(r0.slots[0]);
    const CalcChartSlot& c1 = ChartSlot(r1.slots[0]);
    // The mean of the two ephemeris days, less delta T, is the universal time half way between the
    // returns.
    const double mid = (c0.EphemerisJulianDay + c1.EphemerisJulianDay) / 2 - c0.DeltaT / 24;
    const ChartDetails midDetails = DetailsOfUT(mid);

    const ReturnRun ps =
        CalcReturnChart(base, 0, Request(ChartClassReturn, kReturnProgressedSolar, midDetails),
                        ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(ps.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(ps.slots[0]);
    EXPECT_EQ(chart.Chart.ChartType, ChartTypeProgressedSolar);
    // From one return to the next the RAMC makes a whole turn more than the difference of the two
    // MCs shows. Half of that turn is the 180 added here, and half of the wrapped difference makes
    // up the rest.
    const double expected = Norm360(c0.RightAscension[ptMC] + 180 +
                                    Norm360(c1.RightAscension[ptMC] - c0.RightAscension[ptMC]) / 2);
    EXPECT_NEAR(Norm180(chart.RAMC - expected), 0, 0.01);
}

// The atlas knows the place: the return chart takes the zone in force at
// the moment found, and its clock time is in that zone.
struct SummerTimeAtlas : PlaceZoneLookup {
    // The codes are arbitrary marks. They show that what this lookup returns is handed on to the
    // zone lookup.
    void FindCity(const KVPlaceClass&, std::int16_t& codeA, std::int16_t& codeB) override
    {
        codeA = 7;
        codeB = 8;
    }
    ZoneRecord ZoneAtDate(double, const PlaceZoneContext& context) override
    {
        // Stays false unless both codes from the city lookup arrive, so the test fails if the zone
        // is asked for with other codes.
        asked = context.codeA == 7 && context.codeB == 8;
        // The date is ignored, so even a December return gets this zone, and hour 18 can come from
        // nowhere but the atlas.
        return MakeZoneRecord(-1, "BST");
    }
    bool asked = false;
};

TEST_F(DerivedChartTest, ReturnTakesTheZoneInForceAtItsMoment)
{
    SummerTimeAtlas atlas;
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnSolar, DetailsAt(2000, 12, 1, 0, 0, 0));
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {}, {}, &atlas);
    ASSERT_EQ(run.slots.size(), 1u);
    EXPECT_TRUE(atlas.asked);
    const ChartDetails& d = ChartSlot(run.slots[0]).Chart.Details;
    EXPECT_EQ(d.Zone.hours, -1);
    EXPECT_EQ(d.DateTime.hour, 18); // 17:4x UT is 18:4x one hour east
}

// The next moment after ut at which the Sun reaches longitude (library).
double SunCrossingAfter(double longitude, double ut)
{
    char serr[AS_MAXCH] = {0};
    // An independent calculation from the library, so the expected times do not rest on the search
    // under test.
    return swe_solcross_ut(longitude, ut, 0, serr);
}

struct OccurrenceCase {
    const char* name;
    int year, month, day;
    // Decimal hours: 18.5 is split below into hour 18 and 0.5 * 60 = 30 minutes.
    double hours;
    int occurrence;
    int crossingAfterYear; // the return is the first crossing after 1 December of this year
};
void PrintTo(const OccurrenceCase& c, std::ostream* os)
{
    *os << c.name;
}
// The parameter comes in through the interface class because the fixture is a GoogleTest test
// already; TestWithParam would add that base a second time.
class ReturnOccurrenceTest : public DerivedChartTest,
                             public ::testing::WithParamInterface<OccurrenceCase> {};

TEST_P(ReturnOccurrenceTest, SolarReturnOfTheOccurrence)
{
    const OccurrenceCase& c = GetParam();
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    const int hour = static_cast<int>(c.hours);
    SubsidiaryRequestRecord request = Request(
        ChartClassReturn, kReturnSolar,
        DetailsAt(c.year, c.month, c.day, hour, static_cast<int>((c.hours - hour) * 60), 0));
    request.Occurrence = static_cast<std::uint8_t>(c.occurrence);
    const ReturnRun run =
        CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    // The returns fall around the turn of the year, so a search from 1 December finds the one
    // wanted: 2000 leads to 31 December 2000.
    const double expected = SunCrossingAfter(
        ChartSlot(base).Longitude[ptSun], swe_julday(c.crossingAfterYear, 12, 1, 0, SE_GREG_CAL));
    EXPECT_NEAR(chart.EphemerisJulianDay - chart.DeltaT / 24, expected, 1.0 / 1440);
}

// The return of 2000 comes near 17:45 on 31 December, so 16:00 lies before it and 18:30 after it.
// At 16:00 "current" still means the crossing after 1 December 1999, which is the birth itself.
// October 2001 is about three months from the coming return and nine from the last, so "nearest"
// looks ahead.
INSTANTIATE_TEST_SUITE_P(
    Occurrences, ReturnOccurrenceTest,
    ::testing::Values(
        OccurrenceCase{"current in May", 2001, 5, 1, 0, OccurrenceCurrent, 2000},
        OccurrenceCase{"nearest in May", 2001, 5, 1, 0, OccurrenceNearest, 2000},
        OccurrenceCase{"next in May", 2001, 5, 1, 0, OccurrenceNext, 2001},
        OccurrenceCase{"nearest in October", 2001, 10, 1, 0, OccurrenceNearest, 2001},
        OccurrenceCase{"next just past the return", 2000, 12, 31, 18.5, OccurrenceNext, 2001},
        // Less than 0.1 degree before the natal Sun, "next" is a year on.
        OccurrenceCase{"next on the birthday itself", 2000, 12, 31, 16, OccurrenceNext, 2001},
        OccurrenceCase{"current just before the return", 2000, 12, 31, 16, OccurrenceCurrent,
                       1999}),
    test::NameOfCase{});

TEST_F(DerivedChartTest, ConverseLunarReturnSearchesBackFromTheMirroredDate)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnLunar, DetailsAt(2000, 3, 1, 0, 0, 0));
    request.OptionFlags = OptionConverse;
    request.Occurrence = OccurrenceNext;
    const ReturnRun run =
        CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    const double baseJD = ChartSlot(base).EphemerisJulianDay;
    const double ut = swe_julday(2000, 3, 1, 0, SE_GREG_CAL);
    // Mirrors the date about birth in ephemeris time: 1 March is 59.5 days after the birth, so the
    // search starts 59.5 days before it, near 3 November 1999.
    const double mirrored = 2 * baseJD - (ut + swe_deltat(ut));
    EXPECT_LT(chart.EphemerisJulianDay, mirrored);
    // For a converse search "next" means further back. The Moon goes round in about 27.3 days, so
    // the hit must lie within 27.6 days before the mirrored date.
    EXPECT_GT(chart.EphemerisJulianDay, mirrored - 27.6);
    EXPECT_NEAR(Norm180(chart.Longitude[ptMoon] - ChartSlot(base).Longitude[ptMoon]), 0,
                kArcSecond);
}

TEST_F(DerivedChartTest, WynnKeyInterpolatesTheRAMCBetweenTheReturns)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    const ChartDetails when = DetailsAt(2001, 4, 10, 9, 30, 0);
    SubsidiaryRequestRecord solar = Request(ChartClassReturn, kReturnSolar, when);
    solar.Occurrence = OccurrenceCurrent;
    // The return slots are copied, so they stay as they were when the later charts are made. The
    // at(0) call throws on an empty run, where plain indexing would be undefined.
    const CalcChartSlot r0 =
        ChartSlot(CalcReturnChart(base, 0, solar, {}, CalcOptions(), {}).slots.at(0));
    solar.Occurrence = OccurrenceNext;
    const CalcChartSlot r1 =
        ChartSlot(CalcReturnChart(base, 0, solar, {}, CalcOptions(), {}).slots.at(0));

    const ReturnRun run = CalcReturnChart(base, 0, Request(ChartClassReturn, kReturnWynnKey, when),
                                          {}, CalcOptions(), {});
    ASSERT_EQ(run.slots.size(), 1u);
    const CalcChartSlot& chart = ChartSlot(run.slots[0]);
    EXPECT_EQ(chart.Chart.ChartType, ChartTypeWynnKey);
    EXPECT_EQ(chart.Chart.TypeValue, 0);
    const int radix = Radix(when);
    // The planets are those of the requested moment itself; what the returns change is the RAMC
    // and with it the angles.
    EXPECT_NEAR(chart.EphemerisJulianDay, ChartSlot(radix).EphemerisJulianDay, 1e-9);
    ExpectSamePlanets(chart, ChartSlot(radix), 0.01 * kArcSecond);
    // The returns were cast one second after the crossing, as the key search's are.
    const double R0 = r0.EphemerisJulianDay, R1 = r1.EphemerisJulianDay;
    const double k = Norm360(r1.RightAscension[ptMC] - r0.RightAscension[ptMC]);
    // Straight interpolation: the share of the time from the first return to the second, times the
    // wrapped difference k. No whole turn is added here, unlike in the progressed solar chart.
    const double expected =
        Norm360(r0.RightAscension[ptMC] + (chart.EphemerisJulianDay - R0) * k / (R1 - R0));
    EXPECT_NEAR(Norm180(chart.RAMC - expected), 0, 1e-3);
}

// Ten lunar months after birth (the Moon back at its natal place for the
// tenth time) a true tertiary progression stands at ten days of motion.
TEST_F(DerivedChartTest, TrueTertiaryCountsLunarReturnsAsDays)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    const double natalMoon = ChartSlot(base).Longitude[ptMoon];
    double ut = ChartSlot(base).EphemerisJulianDay - ChartSlot(base).DeltaT / 24;
    char serr[AS_MAXCH] = {0};
    // Starting each search a day after the last crossing keeps the library from finding the same
    // one again, and is far short of the next.
    for (int n = 0; n < 10; ++n)
        ut = swe_mooncross_ut(natalMoon, ut + 1, 0, serr);
    // One minute past the tenth crossing, so that rounding the clock time cannot put the moment
    // before it.
    const ChartDetails when = DetailsOfUT(ut + 60.0 / 86400);
    const int slot =
        CalcProgressedChart(base, 0, Request(ChartClassTrueTertiaryProgressed, 1, when),
                            ProgressionSettings{}, CalcOptions());
    ASSERT_GE(slot, 1);
    // The extra minute is 60 / 86400 of a day in a lunar month of about 27.3, which adds 0.000025
    // to the ten days.
    EXPECT_NEAR(ChartSlot(slot).EphemerisJulianDay - ChartSlot(base).EphemerisJulianDay,
                10 + (60.0 / 86400) / 27.3, 2e-5);
}

struct AngleMethodCase {
    const char* name;
    int method;
};
void PrintTo(const AngleMethodCase& c, std::ostream* os)
{
    *os << c.name;
}
class AngleMethodTest : public DerivedChartTest,
                        public ::testing::WithParamInterface<AngleMethodCase> {};

TEST_P(AngleMethodTest, ProgressedAngles)
{
    const int method = GetParam().method;
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    const CalcChartSlot& b = ChartSlot(base);
    const int slot = CalcProgressedChart(
        base, 0, Request(ChartClassSecondaryProgressed, method, DetailsAt(2020, 7, 15, 12, 30, 0)),
        ProgressionSettings{}, CalcOptions());
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_EQ(c.Chart.ChartType, method);
    // The interval is in days of motion, one for a year of life: about 30 for the thirty years
    // from 1990 to 2020.
    const double interval = c.EphemerisJulianDay - b.EphemerisJulianDay;
    switch (method) {
    // The MC moves in longitude by the Sun's arc in longitude.
    case 1:
        EXPECT_NEAR(Norm180(c.Longitude[ptMC] - b.Longitude[ptMC] -
                            Norm360(c.Longitude[ptSun] - b.Longitude[ptSun])),
                    0, 1e-6);
        break;
    // The Sun's arc is measured in right ascension and added to the RAMC. Both Suns are converted
    // at latitude 0 and with the progressed chart's obliquity, so their difference holds motion
    // alone.
    case 2: {
        double ra0 = 0, ra1 = 0, dec = 0;
        EclipticToEquatorial(b.Longitude[ptSun], 0, SinDeg(c.Obliquity), CosDeg(c.Obliquity), ra0,
                             dec);
        EclipticToEquatorial(c.Longitude[ptSun], 0, SinDeg(c.Obliquity), CosDeg(c.Obliquity), ra1,
                             dec);
        // The base Sun's right ascension is the radix chart's (its own
        // obliquity and latitude): a few arc seconds from this re-derivation.
        EXPECT_NEAR(Norm180(c.RAMC - b.RAMC - Norm360(ra1 - ra0)), 0, 0.01);
        break;
    }
    // The mean rate times the interval is added to the MC's longitude, so the true speed of the
    // Sun has no part in it.
    case 3:
        EXPECT_NEAR(Norm180(c.Longitude[ptMC] - b.Longitude[ptMC] - interval * kMeanAngleRate), 0,
                    1e-6);
        break;
    // The same mean arc, added to the RAMC and not to the longitude of the MC.
    case 4:
        // The chart's Julian day went through a single-precision day; the
        // interval itself did not.
        EXPECT_NEAR(Norm180(c.RAMC - b.RAMC - interval * kMeanAngleRate), 0, 1e-5);
        break;
    // The RAMC follows from the progressed chart's own sidereal time, with no arc from the base
    // chart.
    default:
        EXPECT_NEAR(Norm180(c.RAMC - RAMCFromSiderealTime(c.SiderealTime, 0)), 0, 1e-9);
        break;
    }
}
INSTANTIATE_TEST_SUITE_P(Methods, AngleMethodTest,
                         ::testing::Values(AngleMethodCase{"SA in Long", 1},
                                           AngleMethodCase{"SA in RA", 2},
                                           AngleMethodCase{"Naibod in Long", 3},
                                           AngleMethodCase{"Naibod in RA", 4},
                                           AngleMethodCase{"Mean Quotidian", 5}),
                         test::NameOfCase{});

TEST_F(DerivedChartTest, ProfectionAddsThirtyDegreesAYear)
{
    const int base = Radix(DetailsAt(1990, 7, 15, 12, 30, 0));
    const double birthUT = ChartSlot(base).EphemerisJulianDay - ChartSlot(base).DeltaT / 24;
    const int slot = CalcProgressedChart(base, 0,
                                         Request(ChartClassDirected, ChartTypeProfection,
                                                 DetailsOfUT(birthUT + 2.5 * kTropicalYear)),
                                         ProgressionSettings{}, CalcOptions());
    // 2.5 years at 30 degrees a year are 75 degrees, the same for points and cusps, and not
    // rounded down to whole years.
    for (int p : {ptMoon, ptSun, ptMars})
        EXPECT_NEAR(Norm180(ChartSlot(slot).Longitude[p] - ChartSlot(base).Longitude[p] - 75), 0,
                    1e-4)
            << p;
    EXPECT_NEAR(Norm180(ChartSlot(slot).Cusps[1] - ChartSlot(base).Cusps[1] - 75), 0, 1e-4);
    // Without a declination arc the declinations follow the moved longitudes.
    const CalcChartSlot& c = ChartSlot(slot);
    double ra = 0, dec = 0;
    // The zodiac offset comes off first because the conversion needs longitudes counted from the
    // equinox.
    EclipticToEquatorial(c.Longitude[ptSun] - c.ZodiacOffset, c.Latitude[ptSun],
                         SinDeg(c.Obliquity), CosDeg(c.Obliquity), ra, dec);
    EXPECT_NEAR(c.Declination[ptSun], dec, 1e-9);
}

TEST_F(DerivedChartTest, AdjustedCalculationDate)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 12, 0, 0));
    // Noon is the birth time itself, so no correction is due and the birth date comes back. Hours
    // count at the secondary rate, a day for a year, which is why twelve of them move the date by
    // six months.
    const DateRecord noon = AdjustedCalculationDate(ChartSlot(base), true);
    EXPECT_EQ(noon.year, 2000);
    EXPECT_EQ(noon.month, 1);
    EXPECT_EQ(noon.day, 1);
    // Twelve hours before midnight is half a year back, taken forward a year.
    const DateRecord midnight = AdjustedCalculationDate(ChartSlot(base), false);
    EXPECT_EQ(midnight.year, 2000);
    EXPECT_EQ(midnight.month, 7);
}

TEST_F(DerivedChartTest, ProgressCallbackHearsTheReturnsAndCanStopTheRun)
{
    const int base = Radix(DetailsAt(2000, 1, 1, 11, 58, 56));
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, kReturnOfPoint, DetailsAt(2000, 3, 1, 0, 0, 0));
    request.ParamA = ptMoon;
    request.NumberOfReturns = 3;
    request.TargetPosition = ReturnToBasePosition;
    request.Occurrence = OccurrenceNext;
    // Starts at 0, so the 3 found later shows that the callback was called and was told the number
    // of returns asked for.
    std::int64_t lastTotal = 0;
    // Go on while no return is done: the run stops in the second return.
    const ReturnRun run = CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(),
                                          {}, [&](std::int64_t done, std::int64_t total) {
                                              lastTotal = total;
                                              // Returning false stops the run. With one return
                                              // done the answer turns false, so the first chart is
                                              // kept and the run reports itself as cancelled.
                                              return done < 1;
                                          });
    EXPECT_EQ(lastTotal, 3);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(run.slots.size(), 1u);
}

} // namespace
} // namespace zn
