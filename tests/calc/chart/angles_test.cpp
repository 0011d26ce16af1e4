// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/angles.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/coordinates.h"
#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kEps = 23.4392911;

class AnglesTest : public test::CalcTest {};

// Each angle's daily motion against the change of the angle itself as the
// RAMC turns at its daily rate.
TEST_F(AnglesTest, DailyMotionsMatchFiniteDifferences)
{
    const double h = 1e-5; // days
    for (double ramc : {10.0, 95.0, 181.0, 300.0}) {
        for (double latitude : {-50.0, 0.0, 35.0, 60.0}) {
            CalcChartSlot before, after;
            CalcAngles(before, ramc - kRAMCPerDay * h, kEps, latitude, 0, CalcOptions());
            CalcAngles(after, ramc + kRAMCPerDay * h, kEps, latitude, 0, CalcOptions());
            auto rate = [&](int p) {
                return Norm180(after.Longitude[p] - before.Longitude[p]) / (2 * h);
            };
            const std::string where = std::to_string(ramc) + " " + std::to_string(latitude);
            auto near = [](double value, double want) {
                return std::fabs(value - want) < 1e-3 * std::max(1.0, std::fabs(want));
            };
            EXPECT_TRUE(near(MCDailyMotion(ramc, kEps), rate(ptMC))) << where;
            EXPECT_TRUE(near(AscendantDailyMotion(ramc, kEps, latitude), rate(ptAscendant)))
                << where;
            EXPECT_TRUE(near(EastPointDailyMotion(ramc, kEps), rate(ptEastPoint))) << where;
            if (latitude != 0) {
                EXPECT_TRUE(near(VertexDailyMotion(ramc, kEps, latitude), rate(ptVertex))) << where;
            }
        }
    }
}

// 70 N with the obliquity 23.44 is polar; at RAMC 180 the MC degree (180)
// has declination 0 and stands 20 degrees up; at RAMC 90 the MC is 90
// degrees, declination 23.44, 43.44 degrees up: pick one below instead.
TEST_F(AnglesTest, PolarMCBelowTheHorizonTurnsTheMCOrTheAscendant)
{
    const double latitude = -70, ramc = 90; // MC 90: declination +23.44, below at 70 S
    double ascendant, mc, ascendantOff, mcOff;
    CalcMCAndAscendant(ramc, 23.44, latitude, 0, ascendant, mc, true);
    CalcMCAndAscendant(ramc, 23.44, latitude, 0, ascendantOff, mcOff, false);
    EXPECT_NEAR(mcOff, 90, 1e-9);
    EXPECT_NEAR(mc, 270, 1e-9);
    EXPECT_NEAR(ascendant, AscendantOf(ramc, 23.44, latitude, 0), 1e-12);
    EXPECT_NEAR(Norm180(ascendantOff - ascendant - 180), 0, 1e-9);
    // Not polar: nothing turns.
    CalcMCAndAscendant(ramc, 23.44, -60, 0, ascendant, mc, true);
    EXPECT_NEAR(mc, 90, 1e-9);
}

TEST_F(AnglesTest, RAMCFromMCInvertsTheMC)
{
    for (double ramc = 5; ramc < 360; ramc += 40) {
        double ascendant, mc, back = 0;
        CalcMCAndAscendant(ramc, kEps, 45, -24, ascendant, mc, CalcOptions().mcAlwaysAbove);
        RAMCFromMC(mc, -24, kEps, back, 45);
        EXPECT_NEAR(Norm180(back - ramc), 0, 1e-9);
    }
    double polar = 123.0;
    RAMCFromMC(10, 0, 23.44, polar, 80);
    EXPECT_NEAR(polar, 123.0, 1e-9) << "polar latitudes give the RAMC back";
}

struct FortuneCase {
    const char* name;
    double sunFromAscendant;
    bool dayPartOnly;
    bool nightFormula;
};

void PrintTo(const FortuneCase& c, std::ostream* os)
{
    *os << c.name;
}

class FortuneTest : public test::CalcTest, public ::testing::WithParamInterface<FortuneCase> {};

// Night: Sun in the half from the Ascendant to the Descendant (on the
// Descendant counts), Ascendant + Sun - Moon; day: Ascendant + Moon - Sun.
TEST_P(FortuneTest, PartOfFortuneBySect)
{
    const FortuneCase c = GetParam();
    ProgramSettings.DayPartOnly = c.dayPartOnly;
    CalcChartSlot slot;
    CalcAngles(slot, 100, kEps, 40, 0, CalcOptions());
    const double asc = slot.Longitude[ptAscendant];
    slot.Longitude[ptSun] = Norm360(asc + c.sunFromAscendant);
    slot.Longitude[ptMoon] = Norm360(asc + 77);
    slot.Latitude[ptMoon] = 4;
    CalcAngles(slot, 100, kEps, 40, 0, CalcOptions());
    const double sun = slot.Longitude[ptSun], moon = slot.Longitude[ptMoon];
    if (c.nightFormula) {
        EXPECT_NEAR(slot.Longitude[ptFortune], Norm360(asc + sun - moon), 1e-9);
        EXPECT_EQ(slot.Latitude[ptFortune], -4);
    } else {
        EXPECT_NEAR(slot.Longitude[ptFortune], Norm360(asc + moon - sun), 1e-9);
        EXPECT_EQ(slot.Latitude[ptFortune], 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Sects, FortuneTest,
                         ::testing::Values(FortuneCase{"Night", 100, false, true},
                                           FortuneCase{"SunOnDescendant", 180, false, true},
                                           FortuneCase{"Day", 250, false, false},
                                           FortuneCase{"NightDayPartOnly", 100, true, false}),
                         test::NameOfCase{});

TEST_F(AnglesTest, OppositeAndFixedPoints)
{
    CalcChartSlot slot;
    CalcAngles(slot, 222, kEps, 48, -23.9, CalcOptions());
    for (auto [from, to] : {std::pair{ptAscendant, ptDescendant},
                            {ptMC, ptIC},
                            {ptVertex, ptAntiVertex},
                            {ptEastPoint, ptEquatorialDescendant},
                            {ptCoAscendant, ptCoDescendant},
                            {ptPolarAscendant, ptPolarDescendant}})
        EXPECT_NEAR(slot.Longitude[to], Norm360(slot.Longitude[from] + 180), 1e-12);
    EXPECT_EQ(slot.Longitude[ptAriesPoint], 0);
    EXPECT_EQ(slot.Longitude[ptLibraPoint], 180);
    EXPECT_NEAR(slot.Longitude[ptVernalPoint], 360 - 23.9, 1e-12);
    // The Vertex lies in the western half, up to 180 degrees before the MC.
    EXPECT_LE(Norm360(slot.Longitude[ptMC] - slot.Longitude[ptVertex]), 180);
}

TEST_F(AnglesTest, HouseOfLongitudeOfANonFiniteValueIsTheFirst)
{
    std::array<double, 13> cusps{};
    for (int i = 1; i <= 12; ++i)
        cusps[static_cast<size_t>(i)] = 30.0 * (i - 1);
    EXPECT_EQ(HouseOfLongitude(std::nan(""), cusps), 1);
    EXPECT_EQ(HouseOfLongitude(HUGE_VAL, cusps), 1);
    cusps[4] = std::nan("");
    EXPECT_EQ(HouseOfLongitude(100, cusps), 1);
}

TEST_F(AnglesTest, HouseOfLongitudeWalksToTheRightHouse)
{
    std::array<double, 13> cusps{};
    const double unequal[13] = {0, 350, 20, 35, 40, 90, 150, 170, 200, 215, 220, 270, 330};
    std::copy(std::begin(unequal), std::end(unequal), cusps.begin());
    EXPECT_EQ(HouseOfLongitude(90, cusps), 5) << "on a cusp: the house it begins";
    EXPECT_EQ(HouseOfLongitude(36, cusps), 3) << "first guess is house 2";
    EXPECT_EQ(HouseOfLongitude(160, cusps), 6) << "first guess is house 6";
    EXPECT_EQ(HouseOfLongitude(349.9, cusps), 12);
    EXPECT_EQ(HouseOfLongitude(355, cusps), 1);
    EXPECT_EQ(HouseOfLongitude(218, cusps), 9) << "first guess is house 8";
    std::array<double, 13> same{};
    same.fill(100);
    const int house = HouseOfLongitude(50, same);
    EXPECT_GE(house, 1);
    EXPECT_LE(house, 12);
}

// A longitude exactly 180 degrees past the cusp the walk stands on: with
// houses wider than 180 degrees the walk swings between two cusps and must
// still end in the house whose arc holds the longitude.
struct OppositeCuspCase {
    const char* name;
    double longitude;
    std::array<double, 13> cusps;
    int house;
};

void PrintTo(const OppositeCuspCase& c, std::ostream* os)
{
    *os << c.name;
}

class HouseOfLongitudeOpposite : public ::testing::TestWithParam<OppositeCuspCase> {};

TEST_P(HouseOfLongitudeOpposite, EndsInTheHouseThatHoldsTheLongitude)
{
    const OppositeCuspCase& c = GetParam();
    EXPECT_EQ(HouseOfLongitude(c.longitude, c.cusps), c.house);
}

INSTANTIATE_TEST_SUITE_P(
    AtExactly180, HouseOfLongitudeOpposite,
    ::testing::Values(
        // House 2 runs from 175 to 357: 355 lies 180 past cusp 2.
        OppositeCuspCase{
            "WideSecondHouse", 355, {0, 0, 175, 357, 1, 4, 10, 17, 33, 55, 69, 75, 83}, 2},
        // House 9 runs from 312 over 0 to 136: 316 lies 180 past cusp 10.
        OppositeCuspCase{"WideNinthHouse",
                         316,
                         {0, 178, 217, 220, 223, 232, 237, 251, 287, 312, 136, 160, 167},
                         9},
        // Ordinary cusps: 260 lies 180 past cusp 9 and belongs to house 12.
        OppositeCuspCase{
            "NarrowHouses", 260, {0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 12}),
    test::NameOfCase{});

TEST_F(AnglesTest, TimeForAscendantFindsTheRisingMoment)
{
    // 2000 January 1, noon at 10 E (zone -1): find when 200 degrees rises.
    const double jd = 2451545.0, longitude = -10, latitude = 50, zone = -1;
    double ascendant, mc;
    CalcAnglesAtTime(1, 1, 2000, 13, 0, 0, latitude, longitude, zone, 0, ascendant, mc,
                     CalcOptions());
    double startMC = mc;
    const AscendantTime now =
        TimeForAscendant(ascendant, longitude, latitude, jd, startMC, 0, zone, CalcOptions());
    EXPECT_FALSE(now.failed);
    EXPECT_EQ(startMC, mc) << "the current Ascendant returns at once";

    const AscendantTime found =
        TimeForAscendant(200, longitude, latitude, jd, mc, 0, zone, CalcOptions());
    ASSERT_FALSE(found.failed);
    const double hours = found.clockHours;
    const int hour = static_cast<int>(hours), minute = static_cast<int>((hours - hour) * 60);
    const int second = static_cast<int>(std::lround(((hours - hour) * 60 - minute) * 60));
    CalcAnglesAtTime(found.day, found.month, found.year, hour, minute, second, latitude, longitude,
                     zone, 0, ascendant, mc, CalcOptions());
    EXPECT_NEAR(Norm180(ascendant - 200), 0, 0.01);
}

// A place for the rising-moment search: west-positive longitude and zone
// hours, as the program stores them, and a date.
struct RisingPlace {
    const char* name;
    double longitude, zone;
    int day, month, year;
};

void PrintTo(const RisingPlace& c, std::ostream* os)
{
    *os << c.name;
}

class TimeForAscendantOracleTest : public test::CalcTest,
                                   public ::testing::WithParamInterface<RisingPlace> {};

// The chart at the returned moment has the target Ascendant: the library's
// Ascendant (swe_houses_armc) of the RAMC at the moment's local date and
// clock time, within 1". The RAMC comes from the program's sidereal time,
// which is mean (Newcomb's), not apparent: that is the program's rule for
// every chart, and the library's own models differ from it by up to a second
// of time. Targets every 15 degrees and those rising a minute around local
// midnight, at latitudes 0 to 66; the moment lies on the local day of the
// request (noon).
TEST_P(TimeForAscendantOracleTest, AscendantAtTheReturnedMomentIsTheTarget)
{
    const RisingPlace c = GetParam();
    const double midnightUT = JulianDayOfDate(c.day, c.month, c.year) + c.zone / 24;
    const double jd = midnightUT + 0.5;
    const CalcSettings options = CalcOptions();
    const double obliquity = ObliquityAt(JulianCenturies1900(jd), options);
    for (double latitude : {0.0, 23.5, 45.0, 60.0, 65.0, 66.0}) {
        std::vector<double> targets;
        for (double t = 7.5; t < 360; t += 15)
            targets.push_back(t);
        for (int second : {30, -30, 90, -90}) { // seconds from local midnight
            double ascendant, mc;
            const int s = (second + 86400) % 86400;
            CalcAnglesAtTime(c.day, c.month, c.year, s / 3600, s / 60 % 60, s % 60, latitude,
                             c.longitude, c.zone, 0, ascendant, mc, options);
            targets.push_back(ascendant);
        }
        for (double target : targets) {
            // The search starts from an MC whose Ascendant lies within a
            // degree or so of the target, as a chart near the moment gives.
            double mc = 0, nearest = 360;
            for (double ramc = 0; ramc < 360; ramc += 1) {
                double ascendant, m;
                CalcMCAndAscendant(ramc, obliquity, latitude, 0, ascendant, m,
                                   options.mcAlwaysAbove);
                if (std::fabs(Norm180(ascendant - target)) < nearest) {
                    nearest = std::fabs(Norm180(ascendant - target));
                    mc = m;
                }
            }
            const AscendantTime found =
                TimeForAscendant(target, c.longitude, latitude, jd, mc, 0, c.zone, options);
            const std::string where =
                "latitude " + std::to_string(latitude) + " target " + std::to_string(target);
            // Near the polar circle the search gives up on Ascendants near
            // 0 Aries, which sweep a wide arc within minutes there.
            if (found.failed) {
                EXPECT_GE(latitude, 65) << where;
                continue;
            }
            EXPECT_GE(found.clockHours, 0) << where;
            EXPECT_LT(found.clockHours, 24) << where;
            EXPECT_EQ(JulianDayOfDate(found.day, found.month, found.year),
                      JulianDayOfDate(c.day, c.month, c.year))
                << where;
            const double date = JulianDayOfDate(found.day, found.month, found.year);
            const double sidereal =
                SiderealTimeAtHour(SiderealTimeAt0h(date), found.clockHours + c.zone);
            const double armc = Norm360(sidereal * 15 - c.longitude);
            double cusps[13] = {}, ascmc[10] = {};
            swe_houses_armc(armc, latitude, obliquity, 'P', cusps, ascmc);
            EXPECT_NEAR(Norm180(ascmc[0] - target) * 3600, 0, 1.0) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeForAscendantOracleTest,
    ::testing::Values(
        // Zones from 12 hours west to 14 east, places at the middle of their
        // zone and at its edges, where clock and Sun differ by an hour or more.
        RisingPlace{"BakerIsland", 176.48, 12, 15, 3, 2020},
        RisingPlace{"Honolulu", 157.86, 10, 4, 7, 1995},
        RisingPlace{"NewYork", 74.01, 5, 21, 12, 2000},
        RisingPlace{"Reykjavik", 21.94, 0, 24, 10, 2025},
        RisingPlace{"Greenwich", 0, 0, 1, 1, 2000}, RisingPlace{"Madrid", 3.70, -1, 30, 6, 2010},
        RisingPlace{"Kolkata", -88.36, -5.5, 9, 9, 1987},
        RisingPlace{"Vladivostok", -131.89, -10, 1, 2, 2015},
        RisingPlace{"Auckland", -174.76, -12, 5, 5, 2005},
        // Across the date line: clock times a day ahead of the Sun.
        RisingPlace{"Apia", 171.75, -14, 28, 4, 2011},
        RisingPlace{"Tongatapu", 175.20, -13, 11, 11, 2018},
        RisingPlace{"Kiritimati", 157.40, -14, 17, 8, 2022}),
    test::NameOfCase{});

TEST_F(AnglesTest, TimeForAscendantGivesUpAtPolarLatitudes)
{
    double mc = 100;
    const AscendantTime found = TimeForAscendant(200, 0, 80, 2451545.0, mc, 0, 0, CalcOptions());
    EXPECT_TRUE(found.failed);
    EXPECT_GE(found.clockHours, 0);
    EXPECT_LT(found.clockHours, 24);
}

} // namespace
} // namespace zn
