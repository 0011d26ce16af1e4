// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/aspects/astrodynes.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

class Astrodynes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        ClearChartSlot(1);
        for (int c = 1; c <= 12; ++c)
            Slot().Cusps[c] = (c - 1) * 30.0; // equal houses from 0 Aries
        // Declinations 2 degrees apart in size: no parallels unless a test
        // sets them.
        for (int p = 1; p <= kFixedPoints; ++p)
            Slot().Declination[p] = p * 2.0;
    }
    CalcChartSlot& Slot() { return ChartSlot(1); }
    // A point at a longitude, in the house of the equal houses above.
    void Put(int point, double longitude)
    {
        Slot().Longitude[point] = longitude;
        Slot().PointHouse[point] = static_cast<std::int16_t>(static_cast<int>(longitude / 30) + 1);
    }
    void PutAll(double spread = 0)
    {
        // A chart in which, by the orb table, Venus (Gemini 2, house 3) and
        // Jupiter (Virgo 28, house 6) aspect only each other: a trine 4
        // degrees wide of the cadent orb 6.
        Put(ptMoon, 23);
        Put(ptSun, 140);
        Put(ptMercury, 75);
        Put(ptVenus, 62);
        Put(ptMars, 210);
        Put(ptJupiter, 178);
        Put(ptSaturn, 320);
        Put(ptUranus, 255);
        Put(ptNeptune, 100);
        Put(ptPluto, 230);
        Put(ptAscendant, 10 + spread);
        Put(ptMC, 280);
    }
};

// Venus: trine power 6 - 4 = 2; house 3 power 8 - (8 - 7.5) x 2/30 =
// 7.966667; harmony 2 x (1 + 0.25 + 0.5) = 3.5, no dignity in Gemini.
// Jupiter: the same trine; house 6 power 7 - 0.5 x 28/30 = 6.533333;
// harmony 3.5, and -2 for ruling Pisces opposite its Virgo.
TEST_F(Astrodynes, PowersAndHarmoniesOfAnIsolatedTrine)
{
    PutAll();
    AstrodyneResult r;
    CalcAstrodynes(1, r);
    EXPECT_NEAR(r.PointPower[ptVenus], 2 + 7.966667, 1e-5);
    EXPECT_NEAR(r.PointHarmony[ptVenus], 3.5, 1e-5);
    EXPECT_NEAR(r.PointPower[ptJupiter], 2 + 6.533333, 1e-5);
    EXPECT_NEAR(r.PointHarmony[ptJupiter], 1.5, 1e-5);

    const auto trine =
        std::find_if(r.AspectList.begin() + 1, r.AspectList.end(), [](const AstrodyneAspect& a) {
            return a.Point1 == ptVenus && a.Point2 == ptJupiter;
        });
    ASSERT_NE(trine, r.AspectList.end());
    EXPECT_EQ(trine->AspectId, 3);
    EXPECT_EQ(trine->ParallelId, 0);
    EXPECT_NEAR(trine->Power, 2, 1e-5);
    EXPECT_NEAR(trine->Harmony, 3.5, 1e-5);
    for (int k = 1; k <= r.AspectCount; ++k) {
        const AstrodyneAspect& a = r.AspectList[k];
        if (&a != &*trine) {
            EXPECT_TRUE(a.Point1 != ptVenus && a.Point2 != ptVenus && a.Point1 != ptJupiter &&
                        a.Point2 != ptJupiter)
                << a.Point1 << "-" << a.Point2;
        }
    }

    // Uncounted points have no power and come after every counted one.
    for (int k = 1; k <= 12; ++k)
        EXPECT_TRUE(IsAstrodynePoint(r.PointOrder[k])) << k;
    for (int k = 13; k <= 50; ++k)
        EXPECT_EQ(r.PointPower[r.PointOrder[k]], 0);
    EXPECT_GE(r.PointPower[r.PointOrder[1]], r.PointPower[r.PointOrder[2]]);
}

TEST_F(Astrodynes, AnOrbExactlyReachedIsNoAspect)
{
    Put(ptVenus, 62);
    Put(ptJupiter, 176); // house 6, 114 apart: 6 from the trine, the cadent orb 6
    std::int16_t aspect = -1;
    float power = -1;
    AspectPower(1, ptVenus, ptJupiter, aspect, power);
    EXPECT_EQ(aspect, 0);
    EXPECT_EQ(power, 0);
}

TEST_F(Astrodynes, ParallelAtOneDegreeHasNoPowerButAnEntry)
{
    PutAll();
    Slot().Declination[ptSun] = 10;
    Slot().Declination[ptUranus] = -11; // contraparallel, 1.0 apart in size
    AstrodyneResult r;
    CalcAstrodynes(1, r);
    const auto entry =
        std::find_if(r.AspectList.begin() + 1, r.AspectList.end(), [](const AstrodyneAspect& a) {
            return a.Point1 == ptSun && a.Point2 == ptUranus;
        });
    ASSERT_NE(entry, r.AspectList.end());
    EXPECT_EQ(entry->ParallelId, kAstrodyneParallel);
    std::int16_t aspect = 0;
    float aspectPower = 0;
    AspectPower(1, ptSun, ptUranus, aspect, aspectPower);
    EXPECT_EQ(entry->AspectId, aspect);
    EXPECT_EQ(entry->Power, aspectPower) << "the parallel adds no power";
}

// Venus (house 3, cadent other) and Jupiter 116 apart: trine of power 2.
// Declinations 0.25 apart: parallel of (1 - 0.25) x 8 = 6 (both cadent,
// neither fast). One entry: power 2 + 6; harmony 2 x 1.75 for the trine and
// 6 x (0 + 0.25 + 0.5) for the parallel, whose nature is neutral: 8.
TEST_F(Astrodynes, AspectAndParallelOfOnePairMakeOneEntry)
{
    PutAll();
    Slot().Declination[ptVenus] = 20;
    Slot().Declination[ptJupiter] = -20.25;
    AstrodyneResult r;
    CalcAstrodynes(1, r);
    const auto entry =
        std::find_if(r.AspectList.begin() + 1, r.AspectList.end(), [](const AstrodyneAspect& a) {
            return a.Point1 == ptVenus && a.Point2 == ptJupiter;
        });
    ASSERT_NE(entry, r.AspectList.end());
    EXPECT_EQ(entry->AspectId, 3);
    EXPECT_EQ(entry->ParallelId, kAstrodyneParallel);
    EXPECT_NEAR(entry->Power, 8, 1e-5);
    EXPECT_NEAR(entry->Harmony, 8, 1e-5);
    EXPECT_EQ(std::count_if(r.AspectList.begin() + 1, r.AspectList.end(),
                            [](const AstrodyneAspect& a) {
                                return a.Point1 == ptVenus && a.Point2 == ptJupiter;
                            }),
              1);
}

TEST(AstrodyneHarmony, NatureAndPlanetFactors)
{
    EXPECT_FLOAT_EQ(AspectHarmony(ptVenus, ptJupiter, 3, 4), 4 * 1.75f);
    EXPECT_FLOAT_EQ(AspectHarmony(ptMars, ptSaturn, 4, 4), 4 * -1.75f);
    EXPECT_FLOAT_EQ(AspectHarmony(ptMercury, ptUranus, 1, 4), 0);
    EXPECT_FLOAT_EQ(AspectHarmony(ptMercury, ptUranus, 9, 4), 0);
    EXPECT_EQ(AspectNature(kAstrodyneParallel), 0);
}

struct DignityCase {
    const char* name;
    int point;
    double longitude;
    float score;
};
void PrintTo(const DignityCase& c, std::ostream* os)
{
    *os << c.name;
}
class Dignity : public Astrodynes, public ::testing::WithParamInterface<DignityCase> {};

TEST_P(Dignity, Scores)
{
    const DignityCase& c = GetParam();
    Put(c.point, c.longitude);
    EXPECT_EQ(SignDignityScore(1, c.point), c.score);
}

INSTANTIATE_TEST_SUITE_P(Cases, Dignity,
                         ::testing::Values(DignityCase{"SunAt19Aries", ptSun, 19.0, 4},
                                           DignityCase{"SunAt19Aries59", ptSun, 19.99, 4},
                                           DignityCase{"SunAt10Aries", ptSun, 10, 3},
                                           DignityCase{"SunAt19Libra", ptSun, 199.5, -4},
                                           DignityCase{"SunAt5Libra", ptSun, 185, -3},
                                           DignityCase{"MoonInPisces", ptMoon, 340, 1},
                                           DignityCase{"MarsInLibra", ptMars, 200, -2},
                                           DignityCase{"MarsInScorpio", ptMars, 220, 2},
                                           DignityCase{"VenusInGemini", ptVenus, 62, 0}),
                         test::NameOfCase{});

TEST_F(Astrodynes, MutualReceptionAddsFiveToBothAspectOrNot)
{
    PutAll();
    AstrodyneResult before;
    CalcAstrodynes(1, before);
    // Venus to Aries 8 (house 1) and Mars to Libra 3 (house 7): each in a
    // sign the other rules; the move changes their dignities and aspects too,
    // so the reception is read from the difference of two such charts.
    Put(ptVenus, 8);
    Put(ptMars, 183);
    AstrodyneResult with;
    CalcAstrodynes(1, with);
    Put(ptMars, 213); // Scorpio: Mars rules it, no reception
    AstrodyneResult without;
    CalcAstrodynes(1, without);
    // Venus's harmony differs by the reception and by Mars's aspect to it.
    auto aspectHarmony = [](const AstrodyneResult& r, int a, int b) {
        float h = 0;
        for (int k = 1; k <= r.AspectCount; ++k)
            if (r.AspectList[k].Point1 == a && r.AspectList[k].Point2 == b)
                h += r.AspectList[k].Harmony;
        return h;
    };
    const float venusWith = with.PointHarmony[ptVenus] - aspectHarmony(with, ptVenus, ptMars);
    const float venusWithout =
        without.PointHarmony[ptVenus] - aspectHarmony(without, ptVenus, ptMars);
    EXPECT_NEAR(venusWith - venusWithout, 5, 1e-4);
}

TEST_F(Astrodynes, HousePowerRunsFromTheCuspToTheEnd)
{
    PutAll();
    AstrodyneResult onCusp;
    Put(ptAscendant, 0);
    Slot().Longitude[ptAscendant] = 0;
    CalcAstrodynes(1, onCusp);
    float aspects = 0;
    for (int k = 1; k <= onCusp.AspectCount; ++k)
        if (onCusp.AspectList[k].Point1 == ptAscendant ||
            onCusp.AspectList[k].Point2 == ptAscendant)
            aspects += onCusp.AspectList[k].Power;
    EXPECT_NEAR(onCusp.PointPower[ptAscendant] - aspects, 15, 1e-5);

    Put(ptAscendant, 29.9999);
    AstrodyneResult late;
    CalcAstrodynes(1, late);
    aspects = 0;
    for (int k = 1; k <= late.AspectCount; ++k)
        if (late.AspectList[k].Point1 == ptAscendant || late.AspectList[k].Point2 == ptAscendant)
            aspects += late.AspectList[k].Power;
    EXPECT_NEAR(late.PointPower[ptAscendant] - aspects, 13, 1e-3);
}

// Leo on cusp 5 and Sagittarius on cusp 6: Virgo, Libra and Scorpio are
// intercepted in house 5, which gains a quarter of Mercury's, Venus's and
// half of Pluto's and Mars's powers.
TEST_F(Astrodynes, InterceptedSignsAddAQuarterOfTheirRulers)
{
    PutAll();
    // No counted point in houses 5 and 6, so that moving cusp 6 changes no
    // point's own power.
    for (int p : {ptSun, ptJupiter})
        Slot().PointHouse[p] = 7;
    AstrodyneResult plain;
    CalcAstrodynes(1, plain);
    Slot().Cusps[6] = 245;
    AstrodyneResult intercepted;
    CalcAstrodynes(1, intercepted);
    const auto& pp = plain.PointPower;
    EXPECT_NEAR(intercepted.HousePower[5] - plain.HousePower[5],
                0.25 * (pp[ptMercury] + pp[ptVenus] + (pp[ptPluto] + pp[ptMars]) / 2), 1e-3);

    Slot().Cusps[6] = 125; // the same sign on the next cusp: nothing intercepted
    AstrodyneResult same;
    CalcAstrodynes(1, same);
    EXPECT_NEAR(same.HousePower[5], plain.HousePower[5], 1e-3);
}

TEST_F(Astrodynes, HouseWithoutNumberIsRefused)
{
    PutAll();
    Slot().PointHouse[ptMars] = 0;
    AstrodyneResult r;
    EXPECT_THROW(CalcAstrodynes(1, r), VbError);
}

} // namespace
} // namespace zn
