// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/radix_chart.h"
#include "calc/dynamic/aspect_crossings.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/dynamic_searches.h"
#include "core/basic/vb.h"

namespace zn {
namespace {

using test::Bisect;
using test::kSecond;
using test::LibraryAt;
using test::UT;

// Each row gives the separation of two points at the start and end of one step, and the thresholds
// that step should report. In the row from 70 to 100 the orbs of 8 and 6 put the thresholds at 82,
// 90 and 96, so all three flags are set and the exact moment lies 20/30 of the way through. From
// 83 to 85 the 82 is already behind and the 90 not yet reached, so nothing is reported.
TEST(AspectCrossings, ThresholdsPassedInAStep)
{
    struct Case {
        float angle, eOrb, lOrb;
        double s, e;
        bool entering, exact, leaving;
        double exactFraction;
    };
    const Case cases[] = {
        {0, 0, 0, 359, 1, false, true, false, 0.5},     // conjunction across 0
        {0, 0, 0, 1, 359, false, true, false, 0.5},     // and back
        {180, 0, 0, 179, 181, false, true, false, 0.5}, // opposition across 180
        {170, 0, 0, 350, 10, false, false, false, 0},   // across 0 is not across 180
        {90, 0, 0, 80, 100, false, true, false, 0.5},   // square
        {90, 0, 0, 280, 260, false, true, false, 0.5},  // the other square
        {90, 8, 6, 70, 100, true, true, true, 2.0 / 3}, // one step: entering, exact, leaving
        {90, 8, 6, 83, 85, false, false, false, 0},     // inside the orb
    };
    for (const Case& c : cases) {
        AspectCrossings r;
        FindAspectCrossings(c.angle, c.eOrb, c.lOrb, c.s, c.e, r);
        EXPECT_EQ(r.entering, c.entering) << c.angle << " " << c.s << " " << c.e;
        EXPECT_EQ(r.exact, c.exact) << c.angle << " " << c.s << " " << c.e;
        EXPECT_EQ(r.leaving, c.leaving) << c.angle << " " << c.s << " " << c.e;
        // The fraction means something only when an exact hit was found; the 0 in the other rows
        // is just a filler.
        if (c.exact) {
            EXPECT_NEAR(r.exactFraction, c.exactFraction, 1e-12);
        }
    }
}

// Drives a search the way a pass over time would, with two rows of positions that swap roles at
// each step, so the row just computed becomes the old row of the next step without being
// calculated again.
class DynamicSearchTest : public test::DynamicEngineTest {
  protected:
    // Steps a pass day by day from `from` for `days` steps; at each step the
    // search sees the rows of the previous and the current step.
    template <typename Search> void Steps(double from, int days, double length, Search search)
    {
        // The starting moment must be in row 0 before the loop, since the first step already
        // compares against it.
        At(from, 0);
        int oldRow = 0;
        for (int i = 1; i <= days; ++i) {
            // Flips between 0 and 1, so the new positions overwrite the row that is two steps old
            // and leave the previous one intact.
            const int newRow = 1 - oldRow;
            const double jd = from + i * length;
            At(jd, newRow);
            // The step is described by its end moment and its length in days, so it covers jd -
            // length to jd.
            search(DynamicStep{jd, length}, oldRow, newRow);
            oldRow = newRow;
        }
    }

    // The events of a symbol (and of an aspect, when given).
    std::vector<int> Events(char symbol, int aspect = 0) const
    {
        std::vector<int> events;
        for (int e = 1; e <= report->TranEvents(); ++e) {
            // Only the first character of the event symbol is compared, and an aspect of 0 turns
            // the aspect filter off. Event numbers start at 1.
            if (report->TrEventSym(e)[0] == symbol &&
                (aspect == 0 || report->TrAspect(e) == aspect))
                events.push_back(e);
        }
        return events;
    }
};

TEST_F(DynamicSearchTest, TheGreatConjunctionOf2020)
{
    UsePoints({{ptJupiter}, {ptSaturn}});
    Range(2020, 12, 1, 40);
    Steps(UT(2020, 12, 15), 12, 1, [&](DynamicStep step, int oldRow, int newRow) {
        int row = newRow;
        // A failed ASSERT inside the lambda leaves only the lambda: the failure is recorded, but
        // Steps goes on with the next day.
        ASSERT_EQ(SearchAspects(*report, 1, 2, oldRow, newRow, step, false, detTransitToTransit,
                                *data, row),
                  StepSearchResult::Done);
    });
    const std::vector<int> hits = Events('X');
    // Neighbouring steps share a boundary row, so this also shows that the hit is not reported
    // again by the step before or after it.
    ASSERT_EQ(hits.size(), 1u);
    const int e = hits[0];
    EXPECT_EQ(report->TrAspect(e), aspConjunction);
    // The signed difference in longitude passes through zero at the conjunction, which gives the
    // bisection a change of sign inside the one-day bracket.
    const double oracle = Bisect(
        [](double t) {
            return Norm180(LibraryAt(SE_JUPITER, t).longitude - LibraryAt(SE_SATURN, t).longitude);
        },
        UT(2020, 12, 21), UT(2020, 12, 22));
    // The tight check is against the ephemeris itself; the next one, ten minutes wide, ties both
    // to a fixed clock time, so an error shared by search and oracle would still show.
    EXPECT_NEAR(report->TrJulDay(e), oracle, 1 * kSecond);
    EXPECT_NEAR(report->TrJulDay(e), UT(2020, 12, 21, 18 + 20 / 60.0), 10.0 / 1440);
    EXPECT_NEAR(report->TranPos(e), report->TrRaPos(e), 1e-4);
}

TEST_F(DynamicSearchTest, MercuryStationsOf2024)
{
    UsePoints({{ptMercury}});
    Range(2024, 3, 1, 90);
    Steps(UT(2024, 3, 25), 40, 1, [&](DynamicStep step, int oldRow, int newRow) {
        // Opposite signs of the daily motion cancel, as in 1 + -1 = 0, while a step without a turn
        // gives 2 or -2. The station search is therefore called only for a step in which the
        // motion reverses.
        if (Sgn(Pos(oldRow, 1).LongTrav) + Sgn(Pos(newRow, 1).LongTrav) == 0) {
            ASSERT_EQ(SearchStations(*report, 1, oldRow, newRow, radixSlot, step, 0,
                                     detTransitEvent, *data),
                      StepSearchResult::Done);
        }
    });
    ASSERT_EQ(report->TranEvents(), 2);
    auto speed = [](double t) { return LibraryAt(SE_MERCURY, t).speed; };
    // Each bracket holds a single station, so the speed changes sign once within it: from forward
    // to backward in the first, and back again in the second.
    const double retro = Bisect(speed, UT(2024, 4, 1), UT(2024, 4, 2, 12));
    const double direct = Bisect(speed, UT(2024, 4, 25), UT(2024, 4, 26));
    EXPECT_EQ(report->TrEventSym(1), "R");
    EXPECT_EQ(report->TrEventSym(2), "D");
    // A station is flat: the speed's zero is found to a few seconds.
    EXPECT_NEAR(report->TrJulDay(1), retro, 5 * kSecond);
    EXPECT_NEAR(report->TrJulDay(2), direct, 5 * kSecond);
    EXPECT_NEAR(report->TrJulDay(1), UT(2024, 4, 1, 22 + 14 / 60.0), 2.0 / 1440);
    EXPECT_NEAR(report->TrJulDay(2), UT(2024, 4, 25, 12 + 54 / 60.0), 2.0 / 1440);
    EXPECT_EQ(report->TrWeight(1), 1.0f);
    EXPECT_TRUE(report->TranRetro(1));
}

TEST_F(DynamicSearchTest, SignIngressesOfTheSunAndEveryBoundaryOfTheMoon)
{
    UsePoints({{ptSun}, {ptMoon}});
    Range(2024, 3, 1, 60);
    char serr[256] = {};
    // One-day steps for the Sun; five-day steps for the Moon, which crosses
    // two or three signs in each.
    Steps(UT(2024, 3, 18), 4, 1, [&](DynamicStep step, int oldRow, int newRow) {
        ASSERT_EQ(SearchIngresses(*report, Pos(oldRow, 1).Longitude, Pos(newRow, 1).Longitude, 1,
                                  step, detTransitEvent, "S", *data),
                  StepSearchResult::Done);
    });
    // The four steps run from 18 to 22 March, and the Sun enters a new sign once in that time.
    ASSERT_EQ(report->TranEvents(), 1);
    // The sign entered is stored as an offset plus its number, so crossing 0 degrees gives the
    // offset plus 1.
    EXPECT_EQ(report->TrRaPoint(1), kSignIngressOffset + 1);
    EXPECT_NEAR(report->TrJulDay(1), swe_solcross_ut(0, UT(2024, 3, 18), 0, serr), kSecond);
    EXPECT_NEAR(report->TrJulDay(1), UT(2024, 3, 20, 3 + 6 / 60.0), 1.0 / 1440);

    // The report keeps the Sun's event, so the Moon's events are counted from here on.
    const int sunEvents = report->TranEvents();
    Steps(UT(2024, 4, 1), 2, 5, [&](DynamicStep step, int oldRow, int newRow) {
        ASSERT_EQ(SearchIngresses(*report, Pos(oldRow, 2).Longitude, Pos(newRow, 2).Longitude, 2,
                                  step, detTransitEvent, "S", *data),
                  StepSearchResult::Done);
    });
    // Every boundary the Moon passed in those ten days, against the library.
    std::vector<double> oracle;
    for (double t = UT(2024, 4, 1);;) {
        const double lon = LibraryAt(SE_MOON, t).longitude;
        // The next boundary ahead: at 275 degrees, 275 / 30 rounds down to 9, and (9 + 1) * 30
        // gives 300.
        const double next = (std::floor(lon / 30) + 1) * 30;
        // In the last sign the next boundary comes out as 360, which has to be passed to the
        // library as 0.
        const double when = swe_mooncross_ut(Norm360(next), t, 0, serr);
        if (when > UT(2024, 4, 11))
            break;
        oracle.push_back(when);
        // Moves a little past the boundary, about a quarter of an hour, so that rounding cannot
        // make the next turn find the same crossing again.
        t = when + 0.01;
    }
    ASSERT_GE(oracle.size(), 4u);
    ASSERT_EQ(report->TranEvents() - sunEvents, static_cast<int>(oracle.size()));
    // Pairs events and crossings by position, which requires the search to add the several
    // crossings of one step in order of time.
    for (int e = sunEvents + 1; e <= report->TranEvents(); ++e)
        EXPECT_NEAR(report->TrJulDay(e), oracle[static_cast<size_t>(e - sunEvents - 1)], kSecond)
            << e;
}

TEST_F(DynamicSearchTest, EnteringExactAndLeavingInOneStep)
{
    // Entering and leaving events are wanted here as well as exact ones; the search call below
    // also passes true where the other tests pass false.
    DynamicState.DynamicSwitches[dsEnteringLeaving] = -1;
    UsePoints({{ptMoon}, {ptSun}});
    Range(2024, 4, 1, 30);
    // The new Moon of 2024-04-08 inside one three-day step.
    Steps(UT(2024, 4, 6, 12), 1, 3, [&](DynamicStep step, int oldRow, int newRow) {
        int row = newRow;
        ASSERT_EQ(SearchAspects(*report, 1, 2, oldRow, newRow, step, true, detTransitToTransit,
                                *data, row),
                  StepSearchResult::Done);
    });
    const AspectRecord& conjunction = CurrentAspectSet.Aspects[aspConjunction];
    // The orbs come from the current aspect set, so the expected separations follow its settings
    // instead of repeating numbers.
    const double eOrb = conjunction.Orb(opApplying, okLuminary, ocTransit);
    const double lOrb = conjunction.Orb(opSeparating, okLuminary, ocTransit);
    // With an orb of zero the entering moment would coincide with the exact one, and the order
    // checked below could not hold.
    ASSERT_GT(eOrb, 0);
    const std::vector<int> e = Events('E', aspConjunction), x = Events('X', aspConjunction),
                           l = Events('L', aspConjunction);
    ASSERT_EQ(e.size(), 1u);
    ASSERT_EQ(x.size(), 1u);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_LT(report->TrJulDay(e[0]), report->TrJulDay(x[0]));
    EXPECT_LT(report->TrJulDay(x[0]), report->TrJulDay(l[0]));
    // Moon minus Sun is negative while the Moon is catching up and positive afterwards, so
    // entering is expected at minus the applying orb and leaving at plus the separating orb.
    auto separation = [](double t) {
        return Norm180(LibraryAt(SE_MOON, t).longitude - LibraryAt(SE_SUN, t).longitude);
    };
    // The Moon moves about 30 seconds of arc in a second of time.
    EXPECT_NEAR(separation(report->TrJulDay(e[0])), -eOrb, 0.01);
    EXPECT_NEAR(separation(report->TrJulDay(x[0])), 0, 0.01);
    EXPECT_NEAR(separation(report->TrJulDay(l[0])), lOrb, 0.01);
}

TEST_F(DynamicSearchTest, ParallelOfDeclination)
{
    DynamicState.DynamicSwitches[dsParallelsOfDeclination] = -1;
    UsePoints({{ptMoon}, {ptSun}});
    Range(2024, 6, 1, 30);
    Steps(UT(2024, 6, 1), 10, 1, [&](DynamicStep step, int oldRow, int newRow) {
        // For each point the new declination comes before the old one, the reverse of the row
        // order in the other searches.
        const ParallelValues values{Pos(newRow, 1).Decl, Pos(oldRow, 1).Decl, Pos(newRow, 2).Decl,
                                    Pos(oldRow, 2).Decl, 0};
        ASSERT_EQ(SearchParallels(*report, values, radixSlot, step, false, detTransitToTransit, 1,
                                  2, *data),
                  StepSearchResult::Done);
    });
    // Without at least one event the loop below would pass without checking anything.
    ASSERT_GE(report->TranEvents(), 1);
    for (int ev = 1; ev <= report->TranEvents(); ++ev) {
        const double t = report->TrJulDay(ev);
        // A parallel means equal declinations, so the difference must vanish (20 - 20); otherwise
        // the declinations are opposite and the sum must vanish (-22 + 22).
        const double sign = report->TrAspect(ev) == kParallelNumber ? -1 : 1;
        auto difference = [sign](double u) {
            return LibraryAt(SE_MOON, u).declination + sign * LibraryAt(SE_SUN, u).declination;
        };
        const double oracle = Bisect(difference, t - 0.2, t + 0.2);
        EXPECT_NEAR(t, oracle, 2 * kSecond) << ev;
    }
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// Transits to directions where the radix positions come from another chart:
// the directed points are those of the radix dynamic chart, and so is the
// chart the hits are refined on.
TEST_F(DynamicSearchTest, TransitsToDirectedPointsOfTheRadixDynamicChart)
{
    ChartRecord other;
    other.Details.Name = "Other";
    other.Details.DateTime.year = 1970;
    other.Details.DateTime.month = 7;
    other.Details.DateTime.day = 1;
    other.Details.Latitude = 40;
    other.HouseSystem = 5;
    const int otherSlot = CalcRadixChart(other, "", EventList{}, "", 0, 0, calc);
    ASSERT_GT(otherSlot, 0);
    int pos = ChartSlot(otherSlot).ChartId;
    report->SetCharts(ChartSlot(radixSlot).ChartId, pos);
    // The report was given chart ids but answers with a slot, so this confirms that the second
    // chart is the source of radix positions before anything relies on it.
    ASSERT_EQ(report->RadixPosChart(), otherSlot);

    // Set before the data object is constructed from DynamicState further down.
    DynamicState.DirectionMethod = dmSolarArc;
    DynamicPointSet& set = report->PointSet();
    set.Clear();
    set.AddDynamicUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "", "", "");  // transiting
    set.AddDynamicUserPoint(dpkChartPoint, ptMars, 0, 0, 0, 0, 0, "", "", ""); // directed
    set.SetNumDPs(2);
    set.SetPositionCount(2);
    // Replaces the fixture's data object with one prepared for the two points just added, based on
    // the radix chart and not on the other one.
    data = std::make_unique<DynamicDataClass>(DynamicState, calc);
    data->SetLocation(51.4779, 0);
    data->SetPointRanges(1, 1, 1);
    data->SetJulDayBase(ChartSlot(radixSlot).EphemerisJulianDay);
    data->ComputeFirstAndLastChartPoints(set, PointCount);
    data->InitializeRadixPosition(radixSlot, false);
    data->SetMethod(dmTransitsToDirections);
    Range(2024, 1, 1, 120);
    Steps(UT(2024, 1, 1), 120, 1, [&](DynamicStep step, int oldRow, int newRow) {
        int row = newRow;
        ASSERT_EQ(SearchAspects(*report, 1, 2, oldRow, newRow, step, false, detTransitToDirected,
                                *data, row),
                  StepSearchResult::Done);
    });
    ASSERT_GE(report->TranEvents(), 3);
    // Directed Mars by the solar arc: radix Mars + (progressed Sun - radix Sun).
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    for (int e = 1; e <= report->TranEvents(); ++e) {
        const double t = report->TrJulDay(e);
        double x[6] = {};
        char serr[256] = {};
        // One day after birth stands for one year of life: at an age of 30 tropical years the Sun
        // is taken 30 days after the radix moment.
        swe_calc(radix.EphemerisJulianDay + (t - radix.EphemerisJulianDay) / kDynamicTropicalYear,
                 SE_SUN, SEFLG_SPEED, x, serr);
        // The arc is normalised before it is added and the sum again afterwards: Mars at 350 with
        // an arc of 30 ends at 20.
        const double directedMars =
            Norm360(radix.Longitude[ptMars] + Norm360(x[0] - radix.Longitude[ptSun]));
        AspectRecord record;
        GetAspectRecord(report->TrAspect(e), record);
        // Folding the separation into 0 to 180 lets an aspect on either side of Mars match its
        // angle, so 270 degrees counts as a square.
        const double separation = std::fabs(Norm180(LibraryAt(SE_SUN, t).longitude - directedMars));
        EXPECT_NEAR(separation, record.Angle, 1e-4) << e;
    }
}

} // namespace
} // namespace zn
