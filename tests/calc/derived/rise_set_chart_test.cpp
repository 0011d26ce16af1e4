// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/rise_set_chart.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/special_chart_test_env.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kRiseMinute = 1.0 / 1440;

using test::RiseSetRequest;

class RiseSetTest : public test::SpecialChartTest {
  protected:
    // The library's event after the start of the local day (flag
    // SE_CALC_RISE ...), universal time.
    static double LibraryEvent(const SubsidiaryRequestRecord& r, int body, int flag, double start)
    {
        double geo[3] = {-r.Details.Longitude, r.Details.Latitude, 0};
        double t = 0;
        char serr[256];
        const int result =
            swe_rise_trans(start, body, nullptr, SEFLG_SWIEPH, flag, geo, 1013.25, 10, &t, serr);
        EXPECT_EQ(result, 0) << serr;
        return t;
    }
};

TEST_F(RiseSetTest, VenusAtBostonMatchesTheWorkedExampleAndTheLibrary)
{
    // 42°20' N, 71°05' W, zone +5, 1988 March 20; the standard altitude of a
    // planet.
    const SubsidiaryRequestRecord r =
        RiseSetRequest(ptVenus, 1988, 3, 20, 71 + 5 / 60.0f, 42 + 20 / 60.0f, 5, 1);
    const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
    ASSERT_FALSE(ev.outOfRange);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ev.found[i] && ev.settled[i]) << i;
    const double jd0 = JulianDayOfDate(20, 3, 1988);
    EXPECT_DOUBLE_EQ(ev.jd0, jd0);
    // Rising 12:25 and transit 19:41 (19:40:30) UT.
    EXPECT_NEAR(jd0 + ev.m[kEventRising], jd0 + (12 + 25 / 60.0) / 24, kRiseMinute);
    EXPECT_NEAR(jd0 + ev.m[kEventCulminating], jd0 + (19 + 40.5 / 60) / 24, kRiseMinute);
    // The worked example's setting, 02:55 UT of the 20th, belongs to the
    // local evening of the 19th in Boston; on the universal day (zone 0) it is
    // the one found. In zone +5 the setting of the local 20th comes a day on.
    SubsidiaryRequestRecord universalDay = r;
    universalDay.Details.Zone = MakeZoneRecord(0, "UT");
    const RiseSetEvents ut = FindRiseSetEvents(universalDay, CalcOptions());
    EXPECT_NEAR(jd0 + ut.m[kEventSetting], jd0 + (2 + 55 / 60.0) / 24, kRiseMinute);
    EXPECT_GT(ev.m[kEventSetting], 1);

    const double localStart = jd0 + 5.0 / 24;
    EXPECT_NEAR(jd0 + ev.m[kEventRising], LibraryEvent(r, SE_VENUS, SE_CALC_RISE, localStart),
                kRiseMinute);
    EXPECT_NEAR(jd0 + ev.m[kEventSetting], LibraryEvent(r, SE_VENUS, SE_CALC_SET, localStart),
                kRiseMinute);
    EXPECT_NEAR(jd0 + ev.m[kEventCulminating],
                LibraryEvent(r, SE_VENUS, SE_CALC_MTRANSIT, localStart), kRiseMinute);
    EXPECT_NEAR(jd0 + ev.m[kEventAnticulminating],
                LibraryEvent(r, SE_VENUS, SE_CALC_ITRANSIT, localStart), kRiseMinute);
}

struct StandardAltitudeCase {
    const char* name;
    int body, year;
    int alternative; // 0 true (0 degrees), 1 visual
};

void PrintTo(const StandardAltitudeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RiseSetAltitudeTest : public RiseSetTest,
                            public ::testing::WithParamInterface<StandardAltitudeCase> {};

// Apparent right ascension and declination (degrees) of the library's body
// at a universal-time Julian day, turned from the ecliptic of date with the
// mean obliquity, as the program does unless told to use the true one.
void LibraryEquatorial(double ut, int body, double& ra, double& declination)
{
    double ecliptic[6] = {}, nutation[6] = {};
    char serr[AS_MAXCH] = {};
    ASSERT_GE(swe_calc_ut(ut, body, SEFLG_SWIEPH, ecliptic, serr), 0) << serr;
    swe_calc_ut(ut, SE_ECL_NUT, 0, nutation, serr);
    double x[3] = {ecliptic[0], ecliptic[1], 1};
    swe_cotrans(x, x, -nutation[1]);
    ra = x[0];
    declination = x[1];
}

// Three values a day apart at n days from the middle one (Meeus 3.3).
double ThreePoint(double y1, double y2, double y3, double n)
{
    const double a = y2 - y1, b = y3 - y2;
    return y2 + n / 2 * (a + b + n * (b - a));
}

// At a found rising or setting the body's true altitude (swe_azalt, no
// refraction) is the standard altitude, and at a culmination its hour angle
// is 0 or 180, within 1" of arc, in years whose Delta T runs from about 1 to
// 2 minutes.
//
// The program's rules, kept: sidereal time is mean, not apparent (the place
// handed to the library is turned by the difference, so both see the same
// hour angle); right ascension and declination come from the ecliptic
// position with the mean obliquity; and the body's place during the day is
// interpolated from its places at 0h universal time of the day before, the
// day and the day after. The Sun's places interpolate to well under 1",
// so it is checked against the library's place at the moment itself. The
// Moon's quadratic interpolation strays up to about a minute of arc from
// its place, so it is checked against the library's places at those three
// instants, interpolated: what the search itself works from.
TEST_P(RiseSetAltitudeTest, AltitudeAtTheFoundMomentIsTheStandardAltitude)
{
    const StandardAltitudeCase c = GetParam();
    const SubsidiaryRequestRecord r =
        RiseSetRequest(c.body, c.year, 5, 12, -13.4f, 52.5f, -1, c.alternative);
    const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
    ASSERT_FALSE(ev.outOfRange);
    const int body = c.body == ptSun ? SE_SUN : SE_MOON;
    double ra[3] = {}, declination[3] = {};
    for (int k = 0; k < 3; ++k)
        LibraryEquatorial(ev.jd0 + k - 1, body, ra[k], declination[k]);
    ASSERT_TRUE(ev.settled[kEventRising] && ev.settled[kEventSetting]);
    for (int i = 0; i < 4; ++i) {
        if (!ev.settled[i])
            continue; // the Moon skips one culmination or the other some days
        const double m = ev.m[i], ut = ev.jd0 + m;
        double x[3] = {0, 0, 1};
        if (body == SE_SUN) {
            LibraryEquatorial(ut, body, x[0], x[1]);
        } else {
            x[0] = ra[1] + ThreePoint(Norm180(ra[0] - ra[1]), 0, Norm180(ra[2] - ra[1]), m);
            x[1] = ThreePoint(declination[0], declination[1], declination[2], m);
        }
        const double meanSidereal = 15 * SiderealTimeAt0h(ev.jd0) + 360.985647 * m;
        const double turn = Norm180(meanSidereal - 15 * swe_sidtime(ut));
        double geo[3] = {-r.Details.Longitude + turn, r.Details.Latitude, 0};
        double horizontal[3] = {};
        swe_azalt(ut, SE_EQU2HOR, geo, 0, 10, x, horizontal);
        const double hourAngle = Norm180(meanSidereal - r.Details.Longitude - x[0]);
        if (i == kEventRising || i == kEventSetting)
            EXPECT_NEAR((horizontal[1] - ev.standardAltitude) * 3600, 0, 1.0) << "event " << i;
        else if (i == kEventCulminating)
            EXPECT_NEAR(hourAngle * 3600, 0, 1.0);
        else
            EXPECT_NEAR(Norm180(hourAngle + 180) * 3600, 0, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Centuries, RiseSetAltitudeTest,
                         ::testing::Values(StandardAltitudeCase{"Sun1600", ptSun, 1600, 1},
                                           StandardAltitudeCase{"Sun2000", ptSun, 2000, 1},
                                           StandardAltitudeCase{"Sun2100True", ptSun, 2100, 0},
                                           StandardAltitudeCase{"Moon1600", ptMoon, 1600, 1},
                                           StandardAltitudeCase{"Moon2000", ptMoon, 2000, 1},
                                           StandardAltitudeCase{"Moon2000True", ptMoon, 2000, 0},
                                           StandardAltitudeCase{"Moon2100", ptMoon, 2100, 1}),
                         test::NameOfCase{});

TEST_F(RiseSetTest, EveryEventLiesOnTheRequestedLocalDay)
{
    // Many zones and places, the Moon and the Sun: none of the times lies on
    // another local day.
    for (float zone : {-10.0f, -3.5f, 0.0f, 5.0f, 8.0f})
        for (int body : {ptMoon, ptSun, ptMars}) {
            const SubsidiaryRequestRecord r =
                RiseSetRequest(body, 2003, 11, 14, zone * 15, 35, zone, 1);
            const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
            for (int i = 0; i < 4; ++i) {
                if (!ev.found[i] || !ev.settled[i])
                    continue;
                const DateTimeRecord t = LocalDateTimeOfJulianDay(ev.jd0 + ev.m[i], zone, 0);
                EXPECT_EQ(t.day, 14) << "zone " << zone << " body " << body << " event " << i;
            }
        }
}

TEST_F(RiseSetTest, SunAtTheEquatorNearTheEquinox)
{
    const SubsidiaryRequestRecord r = RiseSetRequest(ptSun, 2005, 3, 20, 0, 0, 0, 0);
    const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
    const double day = ev.m[kEventSetting] - ev.m[kEventRising];
    EXPECT_NEAR(day * 24, 12, 0.1);
    EXPECT_NEAR((ev.m[kEventCulminating] - ev.m[kEventRising]) * 24, 6, 0.1);

    // Visual: rising earlier and setting later by a few minutes.
    const RiseSetEvents visual =
        FindRiseSetEvents(RiseSetRequest(ptSun, 2005, 3, 20, 0, 0, 0, 1), CalcOptions());
    const double earlier = (ev.m[kEventRising] - visual.m[kEventRising]) * 1440;
    const double later = (visual.m[kEventSetting] - ev.m[kEventSetting]) * 1440;
    EXPECT_GT(earlier, 2);
    EXPECT_LT(earlier, 6);
    EXPECT_GT(later, 2);
    EXPECT_LT(later, 6);
}

// The engine lists the settled events with their names and local times and
// makes the charts of the events picked.
TEST_F(RiseSetTest, MomentsAreTheSettledEventsAndChartsThePickedOnes)
{
    const SubsidiaryRequestRecord r = RiseSetRequest(ptMoon, 2001, 7, 4, 0, 51.5, 0, 1);
    const std::int16_t ids = ChartIdCounter;
    const RiseSetMoments found = FindRiseSetMoments(r, CalcOptions());
    const RiseSetEvents ev = FindRiseSetEvents(r, CalcOptions());
    ASSERT_FALSE(found.failed);
    EXPECT_EQ(found.altitudeLabel, "Visual");
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ChartIdCounter, ids);
    size_t settled = 0;
    for (int i = 0; i < 4; ++i)
        settled += ev.found[i] && ev.settled[i] ? 1 : 0;
    ASSERT_EQ(found.moments.size(), settled);
    ASSERT_GE(settled, 2u);
    EXPECT_EQ(found.moments[0].name, "Moon Culminating");
    std::vector<bool> picked(found.moments.size(), false);
    picked[1] = true;
    const SpecialChartRun run =
        MakeRiseSetCharts(r, found, picked, CalcOptions(), [this](int s) { kept.push_back(s); });
    ASSERT_EQ(run.charts.size(), 1u);
    EXPECT_EQ(kept, run.charts);
    const RiseSetMoment& m = found.moments[1];
    const CalcChartSlot& chart = ChartSlot(run.charts[0]);
    EXPECT_EQ(chart.Chart.Details.DateTime.hour, m.local.hour);
    EXPECT_EQ(chart.Chart.Details.DateTime.minute, m.local.minute);
    EXPECT_NEAR(ChartRecordJulianDay(chart.Chart.Details), ev.jd0 + ev.m[m.event],
                1.0 / 86400 + 1e-9);
}

} // namespace
} // namespace zn
