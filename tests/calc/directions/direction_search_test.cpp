// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "calc/aspects/aspect_set.h"
#include "calc/directions/directions_env.h"

namespace zn::test {
namespace {

constexpr double kTropicalYear = 365.24219907;

// A two-point chart for the search: the Sun directed to the Moon (and to
// itself, which is never searched), over a hundred years at a degree a
// year (Ptolemy's key), mundane Placidus.
class DirectionSearchTest : public PrimaryDirectionsTest {
  protected:
    void SetUp() override
    {
        PrimaryDirectionsTest::SetUp();
        MakeStandardAspectSet(CurrentAspectSet);
        slot = Chart(kNorthChart);
        const CalcChartSlot& chart = ChartSlot(slot);
        jd0 = chart.EphemerisJulianDay;
        primary.SetChart(slot);
        report.directed = {{0, ptSun, chart.Longitude[ptSun]}};
        report.radix = {{0, ptMoon, chart.Longitude[ptMoon]}, {0, ptSun, chart.Longitude[ptSun]}};
        Years(0, 100);
    }

    void Years(double from, double to)
    {
        report.start = jd0 + from * kTropicalYear;
        report.end = jd0 + to * kTropicalYear;
    }

    // The RAMC turn in [0, 100] that brings the Sun to the Moon's Placidus
    // place less `angle`, by bisection on the library's house positions; NaN
    // when there is none. The house position falls steadily as the RAMC
    // grows.
    double LibraryArc(double angle) const
    {
        const CalcChartSlot& c = ChartSlot(slot);
        const double target = Norm360(HousePosition('P', c.RAMC, c.LatitudeUsed, c.Obliquity,
                                                    c.Longitude[ptMoon], c.Latitude[ptMoon]) -
                                      angle);
        auto sun = [&](double t) {
            return HousePosition('P', Norm360(c.RAMC + t), c.LatitudeUsed, c.Obliquity,
                                 c.Longitude[ptSun], c.Latitude[ptSun]);
        };
        const double fall = Norm360(sun(0) - sun(100));
        if (Norm360(sun(0) - target) > fall)
            return NotANumber;
        double a = 0, b = 100;
        for (int i = 0; i < 60; ++i) {
            const double m = (a + b) / 2;
            (Norm360(sun(0) - sun(m)) < Norm360(sun(0) - target) ? a : b) = m;
        }
        return (a + b) / 2;
    }

    int slot = 0;
    double jd0 = 0;
    PrimaryDirectionsClass primary;
    RecordingDirectionReport report;
};

// Exactly the lines the library's sky gives: each enabled aspect, both sides
// but one for the conjunction and the opposition, dated by the arc.
TEST_F(DirectionSearchTest, ExactHitsAreTheLibrarysCrossings)
{
    primary.GetDirectionsToRadix(report, false, calc);
    std::map<std::pair<int, int>, double> expected; // (aspect, side) -> arc
    for (int j = 1; j <= CurrentAspectSet.Count - 2; ++j) {
        const AspectRecord& a = CurrentAspectSet.Record(j);
        if (!a.Enabled)
            continue;
        for (const int k : {-1, 1}) {
            if (k == 1 && (j == 1 || j == 2))
                continue;
            const double arc = LibraryArc(k * a.Angle);
            if (std::isfinite(arc))
                expected[{j, k}] = arc;
        }
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(report.lines.size(), expected.size());
    std::multiset<std::pair<int, long>> found, wanted;
    for (const RecordedLine& l : report.lines) {
        EXPECT_EQ(l.sym, "X");
        EXPECT_EQ(l.trPoint, 1);
        EXPECT_EQ(l.raPoint, 1); // never the Sun to itself
        EXPECT_EQ(l.trTyp, 7);
        EXPECT_FALSE(l.trShowSign); // a mundane place
        EXPECT_TRUE(l.raShowSign);
        EXPECT_EQ(l.raPos, ChartSlot(slot).Longitude[ptMoon]);
        found.insert({l.aspect, std::lround((l.julDay - jd0) / kTropicalYear * 1000)});
    }
    for (const auto& [key, arc] : expected)
        wanted.insert({key.first, std::lround(arc * 1000)});
    EXPECT_EQ(found, wanted);
    EXPECT_FALSE(report.writeTime);
}

TEST_F(DirectionSearchTest, EnteringAndLeavingAroundTheExactHit)
{
    // Every enabled aspect with an orb of 2, then of 0 (entering and
    // leaving 0.0002 from exact): each exact hit lies between its entering
    // and leaving hits, found in that order.
    for (const double orb : {2.0, 0.0}) {
        for (int j = 1; j <= CurrentAspectSet.Count; ++j)
            for (auto& o : CurrentAspectSet.Record(j).Orbs)
                o = orb;
        report.lines.clear();
        primary.GetDirectionsToRadix(report, true, calc);
        const auto& lines = report.lines;
        int exact = 0;
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            if (lines[i].sym != "X")
                continue;
            ++exact;
            ASSERT_EQ(lines[i - 1].sym, "E");
            ASSERT_EQ(lines[i + 1].sym, "L");
            const double e = lines[i - 1].julDay, x = lines[i].julDay, l = lines[i + 1].julDay;
            EXPECT_TRUE((e < x && x < l) || (e > x && x > l)) << lines[i].aspect;
            const double width = (orb == 0 ? 0.0002 : orb) * kTropicalYear;
            EXPECT_LT(std::fabs(x - e), 3 * width);
            EXPECT_LT(std::fabs(l - x), 3 * width);
        }
        EXPECT_GE(exact, 3) << orb;
    }
}

// The square of this chart is exact before birth and left 0.38 years after
// it: the range of life starts inside its orb.
TEST_F(DirectionSearchTest, RangeStartingInsideTheOrb)
{
    for (int j = 1; j <= CurrentAspectSet.Count; ++j)
        CurrentAspectSet.Record(j).Enabled = j == aspSquare;
    for (auto& o : CurrentAspectSet.Record(aspSquare).Orbs)
        o = 2;
    primary.GetDirectionsToRadix(report, true, calc);
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(report.lines[0].sym, "L");
    EXPECT_EQ(report.lines[1].sym, "B");
    EXPECT_NEAR(report.lines[1].julDay, report.start, 1e-6);

    // A later hit of another aspect, entered, exact and left within the
    // range; the range then starts between its entering and exact hits.
    MakeStandardAspectSet(CurrentAspectSet);
    for (int j = 1; j <= CurrentAspectSet.Count; ++j)
        for (auto& o : CurrentAspectSet.Record(j).Orbs)
            o = 2;
    report.lines.clear();
    primary.GetDirectionsToRadix(report, true, calc);
    std::size_t at = 0;
    for (std::size_t i = 1; i + 1 < report.lines.size() && at == 0; ++i)
        if (report.lines[i].sym == "X" && report.lines[i - 1].julDay < report.lines[i].julDay &&
            report.lines[i - 1].julDay > report.start + kTropicalYear)
            at = i;
    ASSERT_GT(at, 0u);
    const RecordedLine e = report.lines[at - 1], x = report.lines[at];
    for (int j = 1; j <= CurrentAspectSet.Count; ++j)
        CurrentAspectSet.Record(j).Enabled = j == x.aspect;
    report.start = (e.julDay + x.julDay) / 2;
    report.lines.clear();
    primary.GetDirectionsToRadix(report, true, calc);
    std::string symbols;
    for (const RecordedLine& l : report.lines)
        symbols += l.sym;
    EXPECT_NE(symbols.find("XBL"), std::string::npos) << symbols;
    const std::size_t b = symbols.find('B');
    ASSERT_NE(b, std::string::npos);
    EXPECT_NEAR(report.lines[b].julDay, report.start, 1e-6);
    // The place at the start lies between the entering and exact places.
    const double place = report.lines[b].trPos;
    EXPECT_TRUE((e.trPos < place && place < x.trPos) || (e.trPos > place && place > x.trPos))
        << place;
}

TEST_F(DirectionSearchTest, ModernConverseKeepsTheNegativeArcs)
{
    primary.SetConverse(true);
    primary.SetConverseMethod(2);
    primary.GetDirectionsToRadix(report, false, calc);
    ASSERT_FALSE(report.lines.empty());
    for (const RecordedLine& l : report.lines) {
        double dirPos = 0;
        int m = 0, t = 0;
        const double angle = CurrentAspectSet.Record(l.aspect).Angle;
        // One of the aspect's sides has this negative arc.
        const double years = (l.julDay - jd0) / kTropicalYear;
        const double a1 = primary.ComputeArc(ptSun, ptMoon, -angle, dirPos, m, t, calc);
        const double a2 = primary.ComputeArc(ptSun, ptMoon, angle, dirPos, m, t, calc);
        EXPECT_TRUE(std::fabs(a1 + years) < 1e-6 || std::fabs(a2 + years) < 1e-6) << l.aspect;
        EXPECT_GT(years, 0);
    }
}

TEST_F(DirectionSearchTest, WriteTimeFlagComesBackAfterAnError)
{
    report.writeTime = false;
    report.failAfter = 1;
    EXPECT_THROW(primary.GetDirectionsToRadix(report, true, calc), std::overflow_error);
    EXPECT_FALSE(report.writeTime);
    report.writeTime = true;
    report.lines.clear();
    EXPECT_THROW(primary.GetIngresses(report, true, true, calc), std::overflow_error);
    EXPECT_TRUE(report.writeTime);
}

TEST_F(DirectionSearchTest, SignAndHouseIngresses)
{
    primary.SetPrimaryDirectionType(2);
    primary.GetIngresses(report, true, false, calc);
    const CalcChartSlot& c = ChartSlot(slot);
    ASSERT_FALSE(report.lines.empty());
    for (const RecordedLine& l : report.lines) {
        EXPECT_EQ(l.sym, "S");
        const int sign = l.raPoint - 200;
        ASSERT_GE(sign, 1);
        ASSERT_LE(sign, 12);
        EXPECT_EQ(l.raPos, Norm360(sign * 30.0)); // direct: 30, 60, ... 330, 0
        // The Sun's degree directed zodiacally to the boundary.
        const double arc = (l.julDay - jd0) / kTropicalYear;
        EXPECT_NEAR(HousePosition('P', Norm360(c.RAMC + arc), c.LatitudeUsed, c.Obliquity,
                                  c.Longitude[ptSun], 0),
                    HousePosition('P', c.RAMC, c.LatitudeUsed, c.Obliquity, l.raPos, 0), 1e-5);
        EXPECT_TRUE(l.trShowSign);
    }
    report.lines.clear();
    primary.SetConverse(true);
    Years(0, 360);
    primary.GetIngresses(report, true, false, calc);
    ASSERT_FALSE(report.lines.empty());
    for (const RecordedLine& l : report.lines) {
        // Converse: boundaries 0, 30, ... 330 carried to the Sun's degree;
        // the natal place comes first.
        const double arc = (l.julDay - jd0) / kTropicalYear;
        EXPECT_NEAR(HousePosition('P', Norm360(c.RAMC + arc), c.LatitudeUsed, c.Obliquity,
                                  (l.raPoint - 201) * 30.0, 0),
                    HousePosition('P', c.RAMC, c.LatitudeUsed, c.Obliquity, c.Longitude[ptSun], 0),
                    1e-5);
        EXPECT_EQ(l.trPos, c.Longitude[ptSun]);
    }

    report.lines.clear();
    primary.SetConverse(false);
    Years(0, 100);
    primary.GetIngresses(report, false, true, calc);
    ASSERT_FALSE(report.lines.empty());
    for (const RecordedLine& l : report.lines) {
        EXPECT_EQ(l.sym, "H");
        const int house = l.raPoint - 100;
        EXPECT_EQ(l.raPos, c.Cusps[house % 12 + 1]);
        EXPECT_EQ(l.trHouse, house);
        EXPECT_EQ(l.raHouse, house);
    }
    report.lines.clear();
    primary.GetIngresses(report, false, false, calc);
    EXPECT_TRUE(report.lines.empty());
}

} // namespace
} // namespace zn::test
