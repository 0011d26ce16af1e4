// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/dynamic/aspect_in_orb.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/dynamic_event_info.h"
#include "core/tables/vocabulary.h"
#include "support/temp_home.h"

namespace zn::test {
namespace {

// The Placidus mundane position (0 rising, 90 lower meridian, 180 setting,
// 270 upper meridian) of an ecliptic place, by the library's house position.
double MundanePosition(double armc, double latitude, double obliquity, double lon, double lat)
{
    double xpin[2] = {lon, lat};
    char serr[256] = {};
    return (swe_house_pos(armc, latitude, obliquity, 'P', xpin, serr) - 1) * 30;
}

// Right ascension of a point on the ecliptic, by the library.
double RightAscensionOf(double lon, double obliquity)
{
    double in[3] = {lon, 0, 1}, out[3] = {};
    swe_cotrans(in, out, -obliquity);
    return out[0];
}

using DirectionsTest = DynamicEngineTest;

TEST_F(DirectionsTest, RateKeysTurnYearsIntoArcs)
{
    PrimaryDirectionsClass primary;
    EXPECT_EQ(primary.YearsToDirectedDegree(10, 1, calc), 0); // no chart yet
    primary.SetChart(radixSlot);
    EXPECT_NEAR(primary.YearsToDirectedDegree(1, 2, calc), 0.98564733460879, 1e-12);
    EXPECT_NEAR(primary.YearsToDirectedDegree(60, 5, calc), 59.2, 1e-12);
    EXPECT_EQ(primary.YearsToDirectedDegree(7, 8, calc), 7);
    EXPECT_EQ(primary.YearsToDirectedDegree(7, 9, calc), 0);
    primary.SetUserDirRate(1.5);
    EXPECT_EQ(primary.YearsToDirectedDegree(-2, 6, calc), -3);

    // The Sun's motion over the birth date, and the true solar arc in right
    // ascension, by the library.
    const double jd0 = ChartSlot(radixSlot).EphemerisJulianDay;
    const double eps = ChartSlot(radixSlot).Obliquity;
    const double day = std::nearbyint(jd0 - 1) + 0.5;
    const double s1 = LibraryAt(SE_SUN, day - swe_deltat(day)).longitude;
    const double s2 = LibraryAt(SE_SUN, day + 1 - swe_deltat(day + 1)).longitude;
    EXPECT_NEAR(primary.YearsToDirectedDegree(10, 7, calc), 10 * (s2 - s1), 1e-5);
    const double sunThen = LibraryAt(SE_SUN, jd0 + 10 - swe_deltat(jd0 + 10)).longitude;
    const double trueArc = Norm360(RightAscensionOf(sunThen, eps) -
                                   RightAscensionOf(ChartSlot(radixSlot).Longitude[ptSun], eps));
    EXPECT_NEAR(primary.YearsToDirectedDegree(10, 4, calc), trueArc, 0.01);
    EXPECT_NEAR(primary.YearsToDirectedDegree(-10, 4, calc), -trueArc, 0.01);
}

// A directed chart by primary directions at 30 years (a degree a year): the
// sky turned by the arc brings each directed place to where its radix place
// stood in the house frame.
TEST_F(DirectionsTest, PrimaryMundaneAndZodiacalDirectedCharts)
{
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    const double eps = radix.Obliquity;
    const double phi = radix.LatitudeUsed;
    const double base = radix.EphemerisJulianDay;
    for (const int method : {dmPrimaryMundane, dmPrimaryZodiacal}) {
        DynamicState.DirectionMethod = static_cast<std::int16_t>(method);
        UsePoints({{ptSun}, {ptMoon}, {ptMercury}, {ptMars}, {ptJupiter}, {ptSaturn}},
                  dmDirections);
        At(base + 30 * kDynamicTropicalYear, 0);
        const double arc = 30; // Ptolemy's key
        for (int i = 1; i <= 6; ++i) {
            const int n = report->PointSet().DynP(i)->P1();
            const double lat = method == dmPrimaryMundane ? radix.Latitude[n] : 0;
            const double was = MundanePosition(radix.RAMC, phi, eps, radix.Longitude[n], lat);
            const double now =
                MundanePosition(Norm360(radix.RAMC + arc), phi, eps, Pos(0, i).Longitude, 0);
            EXPECT_NEAR(Norm180(now - was), 0, 0.01) << method << " point " << n;
        }
    }
}

// Directions after van Dam: each point keeps its radix proportion of its
// semi-arc from the meridian, measured from the MC directed by the solar arc.
TEST_F(DirectionsTest, VanDamDirectionsKeepTheProportionalSemiArc)
{
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    const double eps = radix.Obliquity;
    const double phi = radix.LatitudeUsed;
    const double base = radix.EphemerisJulianDay;
    DynamicState.DirectionMethod = dmPrimaryVanDam;
    UsePoints({{ptSun}, {ptMoon}, {ptVenus}, {ptMars}, {ptSaturn}, {ptMC}}, dmDirections);
    ASSERT_TRUE(data->PrimaryVanDamDirections());

    // The proportional place: meridian distance over the diurnal semi-arc,
    // a point below the horizon taken by its opposite.
    auto proportion = [&](double lon, double ramc) {
        const double a = RightAscensionOf(lon, eps);
        const double dsa =
            90 + std::asin(std::tan(phi * DegToRadFactor) * std::tan(eps * DegToRadFactor) *
                           std::sin(a * DegToRadFactor)) /
                     DegToRadFactor;
        return Norm180(a - ramc) / dsa;
    };

    // At the radix moment every point stays where it is.
    ASSERT_EQ(CalcDynamicPositions(report->PointSet(), base, *data, radixSlot, 0, -1, true),
              DynamicPositionsResult::Done);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(
            Norm180(Pos(0, i).Longitude - radix.Longitude[report->PointSet().DynP(i)->P1()]), 0,
            0.01)
            << i;

    const double years = 20;
    At(base + years * kDynamicTropicalYear, 1);
    const double sunThen = LibraryAt(SE_SUN, base + years - swe_deltat(base + years)).longitude;
    const double mc = Norm360(radix.Longitude[ptMC] + Norm360(sunThen - radix.Longitude[ptSun]));
    const double ramc = RightAscensionOf(mc, eps);
    // The MC itself goes to the directed MC.
    EXPECT_NEAR(Norm180(Pos(1, 6).Longitude - mc), 0, 0.01);
    for (int i = 1; i <= 5; ++i) {
        const int n = report->PointSet().DynP(i)->P1();
        const bool below = Norm180(radix.Longitude[n] - radix.Longitude[ptAscendant]) > 0;
        auto taken = [&](double lon) { return below ? Norm360(lon + 180) : lon; };
        const double was = proportion(taken(radix.Longitude[n]), radix.RAMC);
        const double now = proportion(taken(Pos(1, i).Longitude), ramc);
        EXPECT_NEAR(now, was, 1e-3) << "point " << n;
    }
}

TEST_F(DirectionsTest, AspectInOrbOfTwoPointsAtOneMoment)
{
    UsePoints({{ptSun}, {ptMars}, {ptMoon}});
    DynamicPointSet& set = report->PointSet();
    set.AddRadixUserPoint(dpkChartPoint, ptSaturn, 0, -100, 1.5, 0, 12, "", "", "");
    auto place = [&](int i, double lon, double speed, double decl) {
        DynamicPointPos& p = *set.DynPos(kRefinementRow, i);
        p.Longitude = lon;
        p.LongTrav = speed;
        p.Latitude = 0.5;
        p.Decl = decl;
    };
    AspectRecord& square = CurrentAspectSet.Aspects[aspSquare];
    const double luminaryOrb = 3, planetOrb = 1;
    for (const OrbPhase phase : {opApplying, opSeparating}) {
        square.Orb(phase, okLuminary, ocTransit) = luminaryOrb;
        square.Orb(phase, okOther, ocTransit) = planetOrb;
    }
    const double between = (luminaryOrb + planetOrb) / 2;
    // The Sun and Mars short of a square to the retrograde radix Saturn at
    // 100 degrees, by an orb that only a luminary has.
    place(1, 10 - between, 1, 20);
    place(2, 10 - between, 0.5, -20);
    place(3, 10 - between, 13, 20.2);

    AspectInOrb found;
    ASSERT_TRUE(FindAspectInOrb(set, false, 1, 1, ocTransit, aosLongitude, kRefinementRow,
                                dmTransits, true, found));
    EXPECT_EQ(found.aspect, aspSquare);
    EXPECT_TRUE(found.applying);
    EXPECT_EQ(found.longitude2, -100); // as stored: retrograde
    EXPECT_EQ(found.value2, -100);
    EXPECT_DOUBLE_EQ(found.longitude1, 10 - between);
    ASSERT_TRUE(FindAspectInOrb(set, false, 2, 1, ocTransit, aosLongitude, kRefinementRow,
                                dmTransits, true, found));
    EXPECT_EQ(found.aspect, 0); // a planet's orb is smaller

    // A point and itself: skipped in transit passes and between dynamic
    // points of a progressions pass, tested against the radix point.
    ASSERT_TRUE(FindAspectInOrb(set, true, 1, 1, ocTransit, aosLongitude, kRefinementRow,
                                dmTransits, true, found));
    EXPECT_EQ(found.aspect, 0);
    ASSERT_TRUE(FindAspectInOrb(set, true, 1, 1, ocProgressed, aosLongitude, kRefinementRow,
                                dmProgressions, true, found));
    EXPECT_EQ(found.aspect, 0);

    // Parallels: the Sun and the Moon at 20 degrees north, Mars at 20 south.
    ASSERT_TRUE(FindAspectInOrb(set, true, 1, 3, ocTransit, aosDeclination, kRefinementRow,
                                dmTransits, true, found));
    EXPECT_EQ(found.aspect, CurrentAspectSet.Count - 1);
    EXPECT_EQ(found.value1, 20);
    EXPECT_EQ(found.value2, 20.2);
    EXPECT_NEAR(found.orb, 0.2, 1e-6);
    ASSERT_TRUE(FindAspectInOrb(set, true, 1, 2, ocTransit, aosDeclination, kRefinementRow,
                                dmTransits, true, found));
    EXPECT_EQ(found.aspect, CurrentAspectSet.Count); // contraparallel
    ASSERT_TRUE(FindAspectInOrb(set, true, 1, 2, ocTransit, aosLatitude, kRefinementRow, dmTransits,
                                true, found));
    EXPECT_EQ(found.aspect, CurrentAspectSet.Count - 1);
    EXPECT_EQ(found.value1, 0.5);

    // No free slot: nothing tested, and said so.
    std::vector<std::unique_ptr<TempChartSlot>> held;
    for (int i = 0; i < 7; ++i)
        held.push_back(std::make_unique<TempChartSlot>("hold"));
    EXPECT_FALSE(FindAspectInOrb(set, false, 1, 1, ocTransit, aosLongitude, kRefinementRow,
                                 dmTransits, true, found));
}

// Saturn passed 12 degrees Libra three times in 2010-11, squaring a radix
// point at 12 Capricorn; a report that starts after the first pass numbers
// its two exact lines 23 and 33.
TEST_F(DirectionsTest, ExactHitsOfATransitAreNumberedByItsStations)
{
    const double target = 192;
    auto error = [&](double t) { return Norm180(LibraryAt(SE_SATURN, t).longitude - target); };
    std::vector<double> hits;
    for (double t = UT(2009, 6, 1); t < UT(2012, 6, 1); t += 1)
        if ((error(t) < 0) != (error(t + 1) < 0) && std::fabs(error(t)) < 5)
            hits.push_back(Bisect(error, t, t + 1));
    ASSERT_EQ(hits.size(), 3u);

    const TempHome home;                  // the program's folders, with the station files
    PointAbbreviations[ptSaturn] = "Sat"; // names the station file, as the start-up does
    UsePoints({{ptSaturn}});
    DynamicPointSet& set = report->PointSet();
    set.AddRadixUserPoint(dpkChartPoint, ptSun, 0, target + 90, 0, 0, 0, "", "", "");
    const DynamicReportZoneRecord zone;
    report->Zone = &zone;
    int y = 0, m = 0, d = 0;
    double hour = 0;
    swe_revjul((hits[0] + hits[1]) / 2, SE_GREG_CAL, &y, &m, &d, &hour);
    Range(y, m, d, 365);
    auto store = [&](const char* sym, double jd) {
        report->StoreTransits(1, aspSquare, 1, sym, target, false, true, target + 90, false, true,
                              1, 1, jd, detTransitToRadix);
    };
    store("X", hits[1]);
    store("L", hits[1] + 20);
    store("X", hits[2]);
    report->StoreTransits(1, 1, 207, "S", 210, false, true, 210, false, true, 1, 1, hits[2] + 30,
                          detTransitEvent);
    ASSERT_EQ(report->TranLines(), 4);

    DynamicEventGrouping grouping(DynamicState, calc);
    ShowDynamicReportInfo(*report, 0, grouping);
    const DynamicEventGroups& groups = grouping.groups;
    EXPECT_EQ(report->TrHitNo(1), 23);
    EXPECT_EQ(report->TrHitNo(2), 0);
    EXPECT_EQ(report->TrHitNo(3), 33);
    EXPECT_EQ(groups.events, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(groups.starts, (std::vector<int>{1, 4, 5}));

    report->InitTranUsed();
    DynamicTransitSummary summary;
    ShowDynamicEventInfo(*report, 2, true, 0, DynamicState, calc, nullptr, &summary);
    ASSERT_EQ(summary.items.size(), 5u);
    EXPECT_EQ(summary.items[0].text, "Total exact hits for this transit = 3");
    EXPECT_EQ(summary.items[1].text, "1 exact hit(s) occurred prior to " + report->StartDate());
    EXPECT_EQ(summary.items[2].event, 1);
    EXPECT_EQ(summary.items[3].event, 2);
    EXPECT_EQ(summary.items[4].event, 3);

    // A converse run gives no station figures and no hit numbers.
    DynamicState.DynamicSwitches[dsConverse] = -1;
    report->InitTranUsed();
    ShowDynamicEventInfo(*report, 1, true, 0, DynamicState, calc, nullptr, &summary);
    EXPECT_EQ(summary.items.size(), 3u);
    EXPECT_EQ(report->TrHitNo(1), 0);
}

} // namespace
} // namespace zn::test
