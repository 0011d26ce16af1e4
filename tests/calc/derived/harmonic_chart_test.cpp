// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/harmonic_chart.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Tests the division rules as a bare function and then CalcHarmonic as a whole, which turns a
// stored base chart into a chart with transformed longitudes. The first table feeds single
// longitudes to DivisionalLongitude; the second overwrites the Sun of a London radix and reads the
// transformed Sun back. The remaining tests build a radix, fill in a request, call CalcHarmonic
// and compare the resulting slot with the base slot or with an independent formula. Slots are
// shared storage, so a base position has to be changed before the call that uses it.
struct VargaCase {
    const char* name;
    int type;
    double longitude;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name instead of as a dump of the struct's bytes.
void PrintTo(const VargaCase& c, std::ostream* os)
{
    *os << c.name;
}

class DivisionalTest : public ::testing::TestWithParam<VargaCase> {};

TEST_P(DivisionalTest, NewLongitude)
{
    const VargaCase& c = GetParam();
    // The expected values are exact results of the division, so only floating-point noise is
    // allowed. For example D60 of 0.25 is 0.25 * 60 = 15, and the input -1 has to come back as -1
    // rather than be wrapped to 359.
    EXPECT_NEAR(DivisionalLongitude(c.type, c.longitude), c.expected, 1e-9);
}

// Worked by hand from the division rules: s the sign index, k the part of
// the sign, f the degrees into the part.
INSTANTIATE_TEST_SUITE_P(
    Vargas, DivisionalTest,
    ::testing::Values(VargaCase{"D9 of 100", 57, 100, 180},
                      VargaCase{"D3 of 15 Taurus", 51, 45, 165},
                      VargaCase{"D30 of 3 Aries", 65, 3, 0.00003},
                      VargaCase{"D30 of 7 Taurus", 65, 37, 150.00003}, // odd sign, 5-11 -> Virgo
                      VargaCase{"D30 of 27 Aries", 65, 27, 180.00003}, // even sign, 25-30 -> Libra
                      VargaCase{"D11 Iyers of 5", 69, 5, 355},
                      VargaCase{"D11 Iyers of 35", 69, 35, 355},
                      VargaCase{"D11 of 100", 59, 100, 20},    // 1100 mod 360
                      VargaCase{"D2 Hora of 10", 50, 10, 145}, // 25, first half
                      VargaCase{"D2 Hora of 20", 50, 20, 95},  // 35 -> Taurus, 5 + 90
                      VargaCase{"D12 of 45", 60, 45, 210},     // k 6 from Taurus
                      VargaCase{"D7 of 40 odd sign", 55, 40, 280},
                      VargaCase{"D16 of 70 Gemini", 61, 70, 40}, // k 5, s mod 3 = 2 -> Taurus
                      VargaCase{"D60 of 0.25", 68, 0.25, 15},
                      VargaCase{"a failed point stays failed", 57, -1, -1}),
    test::NameOfCase());

// One row of the transform table. The rate counts for the harmonic rows and is 0 in the others;
// resultClass is compared with the class stored in the finished chart, which pins its numeric
// code.
struct TransformCase {
    const char* name;
    int requestClass;
    int type;
    double longitude;
    double rate;
    bool converse;
    double expected;
    int resultClass;
};

void PrintTo(const TransformCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter comes in through WithParamInterface because DerivedTest already supplies the test
// base class; TestWithParam would bring in a second one.
class HarmonicChartTest : public test::DerivedTest,
                          public ::testing::WithParamInterface<TransformCase> {};

TEST_P(HarmonicChartTest, TransformsTheSun)
{
    const TransformCase& c = GetParam();
    const int base = Radix(test::LondonBirth());
    // The Sun is overwritten in the stored base chart, so the expected value follows from the
    // table alone and not from an ephemeris.
    ChartSlot(base).Longitude[ptSun] = c.longitude;
    SubsidiaryRequestRecord request = Request(c.requestClass, c.type, {});
    request.Rate = c.rate;
    request.OptionFlags = c.converse ? OptionConverse : 0;
    const int slot = CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions());
    // Stops here on a failed calculation, because the slot number is used as an index on the next
    // line.
    ASSERT_GE(slot, 1);
    const CalcChartSlot& chart = ChartSlot(slot);
    EXPECT_NEAR(chart.Longitude[ptSun], c.expected, 1e-4);
    EXPECT_EQ(chart.Chart.ChartClass, c.resultClass);
    EXPECT_EQ(chart.Chart.ChartType, c.type);
}

// Antiscia mirror the longitude: 180 - 10 = 170, and the contra form 360 - 10 = 350. The contra
// antiscion of 0 must come out as 0, since a result of 360 would fail the plain comparison.
// Harmonic 5 of 100 is 500 - 360 = 140; the converse one is -500 + 720 = 220. The D9 row takes a
// value from the first table through the whole chart calculation.
INSTANTIATE_TEST_SUITE_P(
    Transforms, HarmonicChartTest,
    ::testing::Values(
        TransformCase{"antiscia of 10", ChartClassAntiscia, 12, 10, 0, false, 170, 7},
        TransformCase{"contra antiscia of 10", ChartClassAntiscia, 13, 10, 0, false, 350, 7},
        TransformCase{"antiscia of 0", ChartClassAntiscia, 12, 0, 0, false, 180, 7},
        TransformCase{"contra antiscia of 0", ChartClassAntiscia, 13, 0, 0, false, 0, 7},
        TransformCase{"harmonic 5 of 100", ChartClassHarmonic, 1, 100, 5, false, 140, 6},
        TransformCase{"converse harmonic 5 of 100", ChartClassHarmonic, 1, 100, 5, true, 220, 6},
        TransformCase{"D9 of 100", ChartClassVedic, 57, 100, 0, false, 180, 16}),
    test::NameOfCase());

class HarmonicTest : public test::DerivedTest {};

// The harmonic number is the full circle divided by the arc between the two points, here 360 / 90
// = 4. The chart records the arc and the two points, not the number 4.
TEST_F(HarmonicTest, ArcTransformOfPointsNinetyApartIsTheFourthHarmonic)
{
    const int base = Radix(test::LondonBirth());
    CalcChartSlot& b = ChartSlot(base);
    b.Longitude[ptMars] = b.Longitude[ptSun] + 90;
    // Taken as a plain number, so the expected value does not depend on what later happens to the
    // slot.
    const double sun = b.Longitude[ptSun];
    SubsidiaryRequestRecord request = Request(ChartClassHarmonic, ChartTypeArcTransform, {});
    request.ParamA = ptSun;
    request.ParamB = ptMars;
    const int slot = CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions());
    const CalcChartSlot& c = ChartSlot(slot);
    EXPECT_NEAR(c.Longitude[ptSun], Norm360(4 * sun), 1e-4);
    EXPECT_NEAR(c.Chart.TypeValue, 90, 1e-9);
    EXPECT_EQ(c.Chart.TypeParam1, ptSun);
    EXPECT_EQ(c.Chart.TypeParam2, ptMars);

    // Two coinciding points give harmonic 1, not a division by zero.
    ChartSlot(base).Longitude[ptMars] = ChartSlot(base).Longitude[ptSun];
    // The request is reused unchanged; only Mars in the base chart has moved. With harmonic 1 the
    // Sun must stay where it was.
    const int same = CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions());
    EXPECT_NEAR(ChartSlot(same).Longitude[ptSun], ChartSlot(base).Longitude[ptSun], 1e-4);
}

// A quadrant system cannot be carried through the multiplication, so the result is given equal
// houses counted from the multiplied Ascendant. Whole-sign houses keep their system and still have
// to begin on a sign boundary.
TEST_F(HarmonicTest, QuadrantHousesBecomeEqualFromTheTransformedAscendant)
{
    SubsidiaryRequestRecord request = Request(ChartClassHarmonic, ChartTypeChart, {});
    request.Rate = 7;
    const int placidus = Radix(test::LondonBirth(), hsPlacidus);
    const int h7 = CalcHarmonic(placidus, 0, request, settings.harmonic, CalcOptions());
    const CalcChartSlot& c = ChartSlot(h7);
    EXPECT_EQ(c.Chart.HouseSystem, hsEqual);
    EXPECT_NEAR(c.Longitude[ptAscendant], Norm360(7 * ChartSlot(placidus).Longitude[ptAscendant]),
                1e-3);
    // Norm180 removes whole turns, so cusps past 360 compare correctly. With the Ascendant at 350,
    // cusp 2 is at 20, and 20 - 350 - 30 = -360 becomes 0.
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(c.Cusps[h] - c.Longitude[ptAscendant] - 30 * (h - 1)), 0, 1e-9);

    const int whole = Radix(test::LondonBirth(), hsWholeSigns);
    const int w7 = CalcHarmonic(whole, 0, request, settings.harmonic, CalcOptions());
    EXPECT_EQ(ChartSlot(w7).Chart.HouseSystem, hsWholeSigns);
    // The remainder modulo 30 is the distance of cusp 1 from the start of its sign.
    EXPECT_NEAR(ModReal(ChartSlot(w7).Cusps[1], 30), 0, 1e-9);
}

TEST_F(HarmonicTest, AnalogueChartsPutAnotherCoordinateInPlaceOfTheLongitude)
{
    const int base = Radix(test::LondonBirth());
    // A copy, not a reference, so the expected values stay fixed while more charts are calculated.
    const CalcChartSlot b = ChartSlot(base);
    for (int type : {72, 73, 74, 77}) {
        SubsidiaryRequestRecord request = Request(ChartClassHarmonic, type, {});
        const CalcChartSlot& c =
            ChartSlot(CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions()));
        double azimuth = 0, altitude = 0;
        AzimuthAltitude(b, ptMars, azimuth, altitude);
        // Types 72, 73 and 74 stand for latitude, right ascension and declination, and 77 for
        // altitude. The signed coordinates are wrapped into the circle, so a latitude of -2 is
        // expected as longitude 358.
        const double expected = type == 72   ? Norm360(b.Latitude[ptMars])
                                : type == 73 ? b.RightAscension[ptMars]
                                : type == 74 ? Norm360(b.Declination[ptMars])
                                             : Norm360(altitude);
        EXPECT_NEAR(c.Longitude[ptMars], expected, 1e-9) << type;
        // The houses no longer come from the birth place: cusp 1 is at 0 and the others follow in
        // steps of 30, which puts cusp 4 at 90.
        EXPECT_EQ(c.Chart.HouseSystem, hsZeroAries) << type;
        EXPECT_NEAR(c.Cusps[1], 0, 1e-12);
        EXPECT_NEAR(c.Cusps[4], 90, 1e-12);
        // The retrograde marks must be cleared for the fixed points, even where the base chart had
        // them set.
        for (int p = 1; p <= kFixedPoints; ++p)
            EXPECT_EQ(c.Retrograde[p], 0);
    }
}

// The equivalent is the point on the ecliptic that has the body's declination. Turning the new
// longitude back into equatorial coordinates at latitude 0 therefore has to return the declination
// of the base chart.
TEST_F(HarmonicTest, LongitudeEquivalentOfDeclinationHasTheSameDeclination)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    SubsidiaryRequestRecord request = Request(ChartClassHarmonic, ChartTypeLongitudeEquivalent, {});
    const CalcChartSlot c =
        ChartSlot(CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions()));
    for (int p : {ptSun, ptMoon, ptVenus}) {
        double alpha = 0, delta = 0;
        PointEquatorialCoordinates(c.Longitude[p], 0, b.Obliquity, b.ZodiacOffset, alpha, delta);
        // No point of the ecliptic lies further from the equator than the obliquity. A Moon at
        // declination 28 with an obliquity of 23.4 can only be matched at 23.4, hence the clamp.
        EXPECT_NEAR(delta, std::clamp(b.Declination[p], -b.Obliquity, b.Obliquity), 1e-6) << p;
    }
    // The cusps are kept.
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(c.Cusps[h], b.Cusps[h]);
}

TEST_F(HarmonicTest, AgeHarmonicIsTheAgeInYears)
{
    const int base = Radix(test::DetailsOf("Ann", 1985, 6, 14, 12, 0, 0, 0, 0, 51.5f));
    // 36525 days later: 100.0007 tropical years.
    SubsidiaryRequestRecord request =
        Request(ChartClassHarmonic, ChartTypeAge,
                test::DetailsOf("Then", 2085, 6, 14, 12, 0, 0, 0, 0, 51.5f));
    const CalcChartSlot& c =
        ChartSlot(CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions()));
    // 1985-2085 holds 25 leap days: 36525 days between the two noons.
    EXPECT_NEAR(c.Chart.TypeValue, 36525 / 365.24219907, 1e-4);
    // The result carries both moments: the details from the request become its own, and those of
    // the radix are kept as the base details.
    EXPECT_EQ(c.Chart.Details.Name, "Then");
    EXPECT_EQ(c.Chart.BaseDetails.Name, "Ann");
    request.ChartType = ChartTypeAgePlus1;
    // The first chart is still read through c after this call, so the two results must lie in
    // different slots.
    const CalcChartSlot& d =
        ChartSlot(CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions()));
    EXPECT_NEAR(d.Chart.TypeValue, c.Chart.TypeValue + 1, 1e-4);
}

TEST_F(HarmonicTest, VedicTypeWithoutARuleIsAnError)
{
    const int base = Radix(test::LondonBirth());
    SubsidiaryRequestRecord request = Request(ChartClassVedic, ChartTypeZeroCapricorn, {});
    // Called directly, the calculation reports a missing rule by throwing; turning that into a
    // message is the work of CalcSubsidiaryChart, tested below.
    EXPECT_THROW(CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions()),
                 UnknownMethodError);

    // Through the dispatcher it reaches the user as "Unknown method" and
    // nothing is kept.
    messages->Clear();
    EXPECT_EQ(CalcSubsidiaryChart(base, 0, request, settings, Keeper()), 0);
    // The count is asserted before Last() reads the message, so an empty list ends the test here.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Unknown method");
    EXPECT_EQ(messages->Last().title, "CalcHarmonic");
    EXPECT_TRUE(kept.empty());
}

TEST_F(HarmonicTest, VedicNatalIsRecalculatedInTheSiderealZodiacOfTheSettings)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    for (int zodiac : {3, 7}) {
        settings.harmonic.sidAyanamsa = zodiac;
        SubsidiaryRequestRecord request = Request(ChartClassVedic, ChartTypeChart, {});
        // Read anew in each round, because every chart made in the round before may have moved the
        // counter.
        const std::int16_t counter = ChartIdCounter;
        const int slot = CalcHarmonic(base, 0, request, settings.harmonic, CalcOptions());
        ASSERT_GE(slot, 1);
        const CalcChartSlot& c = ChartSlot(slot);
        EXPECT_EQ(ChartIdCounter, counter + 1) << "one new chart, one id";
        EXPECT_EQ(c.Chart.Zodiac, zodiac);
        // Although the request is of the Vedic class, the recalculated chart is stored as a natal
        // one.
        EXPECT_EQ(c.Chart.ChartClass, ChartClassNatal);
        const double offset = ZodiacOffset(zodiac, b.EphemerisJulianDay, false, CalcOptions());
        // Makes sure the offset is really sidereal; with an offset near 0 the comparison below
        // would also pass for an unchanged chart. A tropical 100 with an offset of -24 should give
        // 76.
        EXPECT_LT(offset, -20);
        for (int p : {ptSun, ptMoon, ptSaturn})
            EXPECT_NEAR(Norm180(c.Longitude[p] - b.Longitude[p] - offset), 0, 1e-6) << p;
        // A chart already in that zodiac is only copied.
        const int again = CalcHarmonic(slot, 0, request, settings.harmonic, CalcOptions());
        ExpectSamePositions(ChartSlot(again), c, 1e-12);
    }
}

} // namespace
} // namespace zn
