// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/void_of_course.h"
#include "core/time/julian_day.h"

namespace zn {
namespace {

using test::kSecond;
// The eclipse catalogue holds greatest eclipse to the minute.
constexpr double kCatalogueMinute = 30 * kSecond + 1 * kSecond;
using test::LibraryAt;
using test::UT;

// Checks the void-of-course search, the eclipse lines and the radix hit lines of the dynamic
// engine against independent answers, chiefly positions and times asked directly of the Swiss
// Ephemeris. The void tests walk a month period by period with FindVoidOfCoursePeriods and then
// question each period found. The event tests first set points and a date range on the fixture,
// then feed time steps to the finders and read the stored lines back from the shared report. A
// step is named by its end, so a one-day step at jd covers jd - 1 to jd.
constexpr double kArcSecond = 1.0 / 3600;

// Gives the unsigned separation of an aspect code, so 60 stands for both sides of the planet. An
// unknown code gives -1, which the caller must reject before comparing, as no separation is
// negative.
double AngleOfCode(int code)
{
    switch (code) {
    case 1:
        return 0;
    case 5:
        return 60;
    case 4:
        return 90;
    case 3:
        return 120;
    case 2:
        return 180;
    default:
        return -1;
    }
}

// Valid for the Sun and for points from Mercury onwards, which have to run in the library's order
// for the offset to hold. The Moon does not fit this rule, so the tests ask for SE_MOON directly.
int LibraryBody(int point)
{
    return point == ptSun ? SE_SUN : SE_MERCURY + (point - ptMercury);
}

class VoidOfCourseTest : public test::DynamicEngineTest {
  protected:
    // Collects successive periods by restarting the search just after each end. The last one may
    // end after `to`, because only the start of a search is held below it. A failed search is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
    std::vector<VoidOfCoursePeriod> Periods(int method, double from, double to)
    {
        std::vector<VoidOfCoursePeriod> periods;
        for (double s = from; s < to;) {
            VoidOfCoursePeriod p;
            EXPECT_EQ(FindVoidOfCoursePeriods(s, 1, method, calc, p), VoidOfCourseStatus::Found);
            // A period that does not end after s would not move the walk forward, and the loop
            // would not finish.
            if (p.end <= s)
                break;
            periods.push_back(p);
            // The 0.001 day, about 86 seconds, carries the search past the ingress so that the
            // same period is not found again.
            s = p.end + 0.001;
        }
        return periods;
    }
};

TEST_F(VoidOfCourseTest, AMonthOfPeriodsAgainstTheLibrary)
{
    const double from = UT(2024, 5, 1), to = UT(2024, 6, 1);
    const std::vector<VoidOfCoursePeriod> periods = Periods(vocModern, from, to);
    // The Moon stays about 2.3 days in a sign, so 31 days hold some 13 ingresses, each closing a
    // period.
    ASSERT_GE(periods.size(), 12u);
    char serr[256] = {};
    for (const VoidOfCoursePeriod& p : periods) {
        // It opens at an exact major aspect of the Moon to its planet.
        const double moon = LibraryAt(SE_MOON, p.start).longitude;
        const double planet = LibraryAt(LibraryBody(p.planet), p.start).longitude;
        const double angle = AngleOfCode(p.aspectCode);
        ASSERT_GE(angle, 0);
        // The signed difference is folded to a separation of 0 to 180: Moon 10 and planet 310
        // differ by -300, which Norm180 makes 60, a sextile.
        EXPECT_LT(std::fabs(std::fabs(Norm180(moon - planet)) - angle), kArcSecond) << p.start;
        EXPECT_NEAR(p.moonLongitude, moon, kArcSecond);
        // It closes at the Moon's ingress into the next sign.
        EXPECT_NEAR(p.end, swe_mooncross_ut(p.boundary, p.start, 0, serr), kSecond) << p.start;
        EXPECT_EQ(std::fmod(p.boundary, 30.0), 0);
        // No major aspect to the Sun or a planet in between: a ten-minute
        // scan for a change of sign of the distance to each aspect point.
        for (int point : {ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                          ptNeptune, ptPluto}) {
            // Aspects other than 0 and 180 are listed with both signs because the distance is
            // signed here, and each side of the planet has its own exact point.
            for (const double aspect : {0.0, 60.0, -60.0, 90.0, -90.0, 120.0, -120.0, 180.0}) {
                double previous = 0;
                bool first = true;
                // The scan begins a minute after the start, because the opening aspect is exact at
                // the start itself and would show up as a change of sign.
                for (double t = p.start + 60 * kSecond; t < p.end; t += 600 * kSecond) {
                    const double h = Norm180(LibraryAt(SE_MOON, t).longitude -
                                             LibraryAt(LibraryBody(point), t).longitude - aspect);
                    // Norm180 also changes sign where it jumps between 180 and -180. The 10 degree
                    // bound leaves that jump out; at a real crossing h is near 0, as the Moon
                    // moves only about 0.1 degree in ten minutes.
                    EXPECT_FALSE(!first && (h < 0) != (previous < 0) && std::fabs(h) < 10)
                        << "aspect " << aspect << " to " << point << " at " << t;
                    previous = h;
                    first = false;
                }
            }
        }
    }
}

TEST_F(VoidOfCourseTest, TheThreeMethodsDiffer)
{
    const double from = UT(2024, 5, 1), to = UT(2024, 6, 1);
    const std::vector<VoidOfCoursePeriod> modern = Periods(vocModern, from, to);
    const std::vector<VoidOfCoursePeriod> traditional = Periods(vocTraditional, from, to);
    // The same ingresses; the traditional period never starts later, and
    // starts earlier where the modern one opens at an outer planet.
    int earlier = 0;
    for (const VoidOfCoursePeriod& m : modern) {
        for (const VoidOfCoursePeriod& t : traditional) {
            // Periods are paired by their closing ingress, which does not depend on the method;
            // the starts are what the methods disagree about.
            if (std::fabs(t.end - m.end) > kSecond)
                continue;
            EXPECT_LE(t.start, m.start + kSecond);
            EXPECT_LE(t.planet, ptSaturn);
            // The traditional rule does not count an aspect to a planet beyond Saturn, so its
            // period must already have opened at an earlier aspect.
            if (m.planet > ptSaturn) {
                EXPECT_LT(t.start, m.start);
                ++earlier;
            }
        }
    }
    // Without at least one such pair the strict comparison above would have passed untested.
    EXPECT_GT(earlier, 0);

    // Lilly: the Moon void by the traditional rule in Taurus, Cancer,
    // Sagittarius or Pisces is not void.
    int tested = 0;
    for (const VoidOfCoursePeriod& t : traditional) {
        // The boundary is where the Moon enters the next sign, so boundary / 30 is the one-based
        // number of the sign it is leaving: 60 gives 2, Taurus. The boundary at 0 closes Pisces
        // and needs its own case.
        const int sign = t.boundary == 0 ? 12 : static_cast<int>(t.boundary / 30);
        TempChartSlot slot("test");
        ASSERT_TRUE(slot);
        // The periods are in universal time and the chart slot wants ephemeris time, so DeltaT is
        // added to the middle of the period.
        const double mid = (t.start + t.end) / 2 + DeltaT((t.start + t.end) / 2);
        slot.slot().Chart.Zodiac = 1;
        slot.slot().EphemerisJulianDay = mid;
        slot.slot().Centuries = JulianCenturies1900(mid);
        ComputePoint(slot.slot(), 1, 1, JulianCenturies1900(mid), 0, calc);
        bool isVoid = false;
        IsMoonVoidOfCourse(slot.number(), vocTraditional, calc, isVoid);
        EXPECT_TRUE(isVoid) << mid;
        IsMoonVoidOfCourse(slot.number(), vocLilly, calc, isVoid);
        const bool exception = sign == 2 || sign == 4 || sign == 9 || sign == 12;
        EXPECT_EQ(isVoid, !exception) << sign;
        tested += exception ? 1 : 0;
    }
    EXPECT_GT(tested, 0);
    // Each pass took a temporary slot for its chart; none may still be held once the loop is done.
    for (int s = 102; s <= 108; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s));
}

class DynamicEventsTest : public test::DynamicEngineTest {};

TEST_F(DynamicEventsTest, EclipseLinesAgainstTheLibrary)
{
    UsePoints({{ptSun}, {ptMoon}});
    // 500 days from 1 January 2024 run to the middle of May 2025, which takes in both eclipses
    // looked for below.
    Range(2024, 1, 1, 500);
    const DynamicTimeScale scale{data->JulDayBase(), kRunTropicalYear, 1, detTransitEvent};
    double tret[10] = {};
    char serr[256] = {};
    // The library searches forward from the given date and puts the moment of greatest eclipse in
    // tret[0].
    swe_sol_eclipse_when_glob(UT(2024, 4, 1), SEFLG_SWIEPH, 0, tret, 0, serr);
    const double solar = tret[0];
    swe_lun_eclipse_when(UT(2025, 3, 1), SEFLG_SWIEPH, 0, tret, 0, serr);
    const double lunar = tret[0];
    // Four one-day steps are run around each eclipse, so the count of two lines below also shows
    // that the steps without an eclipse store nothing.
    for (const double day : {UT(2024, 4, 6), UT(2025, 3, 12)}) {
        for (double jd = day + 1; jd <= day + 4; jd += 1) {
            FindEclipseEvents(*report, LibraryAt(SE_SUN, jd - 1).longitude,
                              LibraryAt(SE_SUN, jd).longitude, 1, jd, 0, scale);
        }
    }
    ASSERT_EQ(report->TranEvents(), 2);
    EXPECT_EQ(report->TrEventSym(1), "O");
    EXPECT_NEAR(report->TrJulDay(1), solar, kCatalogueMinute);
    EXPECT_EQ(report->TrAspect(1), aspConjunction);
    EXPECT_EQ(report->TranPoint(1), 2 + ptSun);
    EXPECT_NEAR(report->TranPos(1), LibraryAt(SE_SUN, solar).longitude, 0.01);
    EXPECT_EQ(report->TrRaPos(1), kNoSecondPosition);
    EXPECT_TRUE(report->TrTime(1)); // written whatever the report's switch
    EXPECT_NEAR(report->TrJulDay(2), lunar, kCatalogueMinute);
    EXPECT_EQ(report->TrAspect(2), aspOpposition);
    EXPECT_EQ(report->TranPoint(2), 2 + ptMoon);
    // The lunar line is compared with the place opposite the Sun, not with the Moon's own computed
    // longitude.
    EXPECT_NEAR(report->TranPos(2), Norm360(LibraryAt(SE_SUN, lunar).longitude + 180), 0.01);
}

TEST_F(DynamicEventsTest, ConversePassesKeepTheirEclipseAndVoidLines)
{
    UsePoints({{ptSun}, {ptMoon}});
    // Converse about a base: run time t stands for 2 base - t.
    const double base = UT(2024, 1, 1);
    const DynamicTimeScale scale{base, kRunTropicalYear, -1, detTransitEvent};
    double tret[10] = {};
    char serr[256] = {};
    swe_sol_eclipse_when_glob(UT(2024, 4, 1), SEFLG_SWIEPH, 0, tret, 0, serr);
    // The eclipse of April 2024 falls about 98.8 days after the base, so its mirrored run time
    // lies as far before it, in late September 2023.
    const double run = 2 * base - tret[0];
    Range(2023, 1, 1, 700);
    report->Clear();
    // Steps end at midnight, which is .5 in Julian days: a run time of 100.74 gives 101.5, the end
    // of the step that began at 100.5.
    const double jd = std::floor(run - 0.5) + 1.5; // the step that holds it
    FindEclipseEvents(*report, 0, 0, 1, jd, 0, scale);
    ASSERT_EQ(report->TranEvents(), 1);
    EXPECT_NEAR(report->TrJulDay(1), run, kCatalogueMinute);

    // A step of three days holds at least one void-of-course period.
    report->Clear();
    ASSERT_EQ(FindVoidOfCourseEvents(*report, 3, jd, 0, scale, vocModern, calc),
              VoidOfCourseStatus::Found);
    EXPECT_GE(report->TranEvents(), 2);
}

TEST_F(DynamicEventsTest, VoidLinesOfAStep)
{
    UsePoints({{ptSun}, {ptMoon}});
    Range(2024, 5, 1, 31);
    const DynamicTimeScale scale{data->JulDayBase(), kRunTropicalYear, 1, detTransitEvent};
    // The 31 steps end on 2 May to 1 June and so cover the range from 1 May without a gap.
    for (double jd = UT(2024, 5, 2); jd <= UT(2024, 6, 1); jd += 1)
        FindVoidOfCourseEvents(*report, 1, jd, 0, scale, vocModern, calc);
    std::vector<VoidOfCoursePeriod> periods;
    for (double s = UT(2024, 5, 1); s < UT(2024, 6, 1);) {
        VoidOfCoursePeriod p;
        ASSERT_EQ(FindVoidOfCoursePeriods(s, 1, vocModern, calc, p), VoidOfCourseStatus::Found);
        // A period that opens inside the range but closes after it is kept, since its "V" line
        // still has to find a match.
        if (p.start < UT(2024, 6, 1))
            periods.push_back(p);
        s = p.end + 0.001;
    }
    // One "V" line at each start and one "S" line at each end in the range.
    int v = 0, s = 0;
    for (int e = 1; e <= report->TranEvents(); ++e) {
        const bool isV = report->TrEventSym(e) == "V";
        v += isV;
        s += !isV;
        bool matched = false;
        for (const VoidOfCoursePeriod& p : periods)
            matched = matched || std::fabs((isV ? p.start : p.end) - report->TrJulDay(e)) < kSecond;
        EXPECT_TRUE(matched) << e;
        if (!isV) {
            // An ingress names its second point by the one-based number of the sign entered, above
            // an offset: position 60 gives 60 / 30 + 1 = 3.
            EXPECT_EQ(report->TrRaPoint(e) - kSignIngressOffset,
                      static_cast<int>(report->TranPos(e) / 30) + 1);
        }
    }
    EXPECT_GE(v, 12);
    EXPECT_GE(s, 12);
}

TEST_F(DynamicEventsTest, RadixHitLines)
{
    UsePoints({{ptMars}});
    DynamicPointSet& set = report->PointSet();
    set.AddRadixUserPoint(dpkChartPoint, ptVenus, 0, -123.4, 0, 0, 0, "", "", ""); // retrograde
    Range(2024, 1, 1, 10);
    // The two rows are given different data to show where a hit is read from: its position comes
    // from row 2, its direction of motion from row 1.
    set.DynPos(2, 1)->Longitude = 33.5;
    set.DynPos(1, 1)->LongTrav = -0.2;
    const double jd = UT(2024, 1, 5);
    struct Case {
        int code;
        double ratio;
        bool stored, trRetro;
    };
    // The directed case shares the negative motion of row 1 and must still be stored as direct.
    for (const Case c :
         {Case{detTransitToRadix, 0.25, true, true}, Case{detDirectedToRadix, 0.5, true, false},
          Case{detTransitToRadix, 1.0, true, true}}) {
        const int before = report->TranEvents();
        StoreRadixHit(*report, 1, 1, aspTrine, 2, 1, radixSlot, 1, jd, "X", c.ratio, c.code);
        ASSERT_EQ(report->TranEvents(), before + 1);
        const int e = report->TranEvents();
        // The ratio is the part of the one-day step that has passed at the hit: 0.25 puts it 0.75
        // day before jd, and 1.0 at jd itself.
        EXPECT_NEAR(report->TrJulDay(e), jd - (1 - c.ratio), 1e-9);
        EXPECT_EQ(report->TranRetro(e), c.trRetro);
        EXPECT_EQ(report->TranPos(e), 33.5);
        EXPECT_EQ(report->TrRaPos(e), -123.4);
        EXPECT_TRUE(report->TrRaRetro(e));
        // The stored radix position keeps its minus sign, but the house has to be looked up with
        // the plain longitude.
        EXPECT_EQ(report->TrRaHouse(e), HouseOfLongitudeInChart(123.4, radixSlot));
    }
    // Outside the report's range: nothing.
    StoreRadixHit(*report, 1, 1, aspTrine, 2, 1, radixSlot, 1, UT(2024, 1, 1), "X", 0,
                  detTransitToRadix);
    // Ratio 0 puts that hit a whole day before 1 January, ahead of the range, so the count stays
    // at the three lines of the loop.
    EXPECT_EQ(report->TranEvents(), 3);
}

} // namespace
} // namespace zn
