// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zn {
namespace {

// Checks the numeric helpers: constants, angle reduction, inverse trigonometry, bit flags,
// clamping, text to number and whole-number fractions. The tests share no state and can run in any
// order. Most of them put a call beside its expected result, often in a table whose text names the
// failing row. Results that must be exact use exact comparison, and those that pass through
// trigonometry get a small tolerance.
TEST(NumericConstants, MatchTheArctangentDefinitions)
{
    EXPECT_EQ(Pi, 4.0 * std::atan(1.0));
    EXPECT_EQ(HalfPi, 2.0 * std::atan(1.0));
    EXPECT_EQ(DegToRadFactor, 4.0 * std::atan(1.0) / 180.0);
    // NaN compares unequal to everything, itself included, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(NotANumber));
    EXPECT_TRUE(std::isnan(MakeNaN()));
}

TEST(NumericAngles, ReductionsAndMidpoints)
{
    struct Case {
        const char* what;
        double got, expected;
    };
    // Norm360 gives values from 0 up to but not including 360: 725 - 2 * 360 = 5. Norm180, and
    // ModCentered with 360, run from -180 up to but not including 180, so 180 itself becomes -180.
    // The midpoint lies on the shorter arc: 350 and 10 give 0 rather than 180, and 100 and 270 are
    // 170 apart, giving 100 + 85 = 185. For 0 and 180 both arcs are equal, and the rule picks 270
    // rather than 90.
    const Case cases[] = {
        {"Norm360(-30)", Norm360(-30), 330},
        {"Norm360(360)", Norm360(360), 0},
        {"Norm360(725)", Norm360(725), 5},
        {"Norm180(180)", Norm180(180), -180},
        {"Norm180(-180)", Norm180(-180), -180},
        {"Norm180(190)", Norm180(190), -170},
        {"Norm180(179.5)", Norm180(179.5), 179.5},
        {"ModReal(-1, 360)", ModReal(-1, 360), 359},
        {"ModReal(7.5, 2)", ModReal(7.5, 2), 1.5},
        {"ModCentered(270, 360)", ModCentered(270, 360), -90},
        {"ModCentered(180, 360)", ModCentered(180, 360), -180},
        {"Midpoint(350, 10)", ShortArcMidpoint(350, 10), 0},
        {"Midpoint(10, 350)", ShortArcMidpoint(10, 350), 0},
        {"Midpoint(0, 180)", ShortArcMidpoint(0, 180), 270},
        {"Midpoint(20, 40)", ShortArcMidpoint(20, 40), 30},
        {"Midpoint(-10, 730)", ShortArcMidpoint(-10, 730), 0},
        {"Midpoint(100, 270)", ShortArcMidpoint(100, 270), 185},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.what;
}

// Where the floor formulas round onto the open end of their range, the
// result is folded back inside it (to the closed end, or to the exact value).
TEST(NumericAngles, RoundingNeverReachesTheOpenEnd)
{
    const double justBelow180 = std::nextafter(180.0, 0.0);
    struct Case {
        const char* what;
        double got, expected;
    };
    // The floor of -1e-20 / 360 is -1, so the formula adds 360 to a number far smaller than the
    // spacing of doubles there, and the sum rounds to 360. That value is outside the range and
    // must come back as 0.
    const Case cases[] = {
        {"Norm360(-1e-20)", Norm360(-1e-20), 0},
        {"ModReal(-1e-20, 360)", ModReal(-1e-20, 360), 0},
        {"ModReal(-1e-20, 30)", ModReal(-1e-20, 30), 0},
        {"ModCentered(just below -180, 360)", ModCentered(std::nextafter(-180.0, -360.0), 360),
         -180},
        {"Norm180(just below 180)", Norm180(justBelow180), justBelow180},
        {"Norm180(just below -180)", Norm180(std::nextafter(-180.0, -360.0)),
         std::nextafter(180.0, 0.0)},
    };
    // EXPECT_DOUBLE_EQ accepts a difference of 4 units in the last place and would not tell 180
    // from the double just below it, so this comparison is exact.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(NumericAngles, InverseSineAndCosine)
{
    EXPECT_EQ(ArcSin(1), HalfPi);
    EXPECT_EQ(ArcSin(-1), -HalfPi);
    // An argument even slightly beyond 1 or -1 gives NaN; it is not pulled back to the end of the
    // range.
    EXPECT_TRUE(std::isnan(ArcSin(1.0000001)));
    EXPECT_TRUE(std::isnan(ArcCos(-1.0000001)));
    EXPECT_EQ(ArcCos(-1), Pi);
    EXPECT_EQ(ArcCos(1), 0.0);
    // The steps stay inside the open interval, since the exact ends are checked above.
    for (double x = -0.99; x < 1.0; x += 0.03) {
        EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-14) << x;
        EXPECT_NEAR(ASin(x), std::asin(x), 1e-14) << x;
        EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-14) << x;
    }
}

TEST(NumericAngles, ArcTan2TakesXFirst)
{
    EXPECT_EQ(ArcTan2(0, 0), 0.0);
    EXPECT_EQ(ArcTan2(0, -2), -HalfPi);
    EXPECT_EQ(ArcTan2(0, 3), HalfPi);
    EXPECT_EQ(ArcTan2(-1, 0), Pi);
    // In the third quadrant y / x is 0.5, whose arctangent is positive, so Pi has to be subtracted
    // to reach the right angle.
    EXPECT_DOUBLE_EQ(ArcTan2(-1, -0.5), std::atan(0.5) - Pi);
    // Away from the axes it agrees with the library's atan2(y, x).
    for (double x = -3; x <= 3; x += 0.75) {
        for (double y = -3; y <= 3; y += 0.7) {
            // Steps of 0.75 from -3 hit 0 exactly. That column is left out because the axis values
            // are checked above.
            if (x != 0) {
                EXPECT_NEAR(ArcTan2(x, y), std::atan2(y, x), 1e-14) << x << ", " << y;
            }
        }
    }
}

TEST(NumericAngles, TrigonometryInDegrees)
{
    EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(CosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(TanDeg(45), 1.0, 1e-15);
    EXPECT_NEAR(SinDeg(-270), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(DegToRad(180), Pi);
}

TEST(NumericBits, TestSetAndMaskBits)
{
    // Bits are counted from 1, so bit n has the value 2^(n-1): bit 15 is 16384 and bit 31 is
    // 0x40000000. Numbers outside the word, such as 0 and 40, give false even when all bits are
    // set.
    EXPECT_TRUE(TestBit(1, 1));
    EXPECT_FALSE(TestBit(2, 1));
    EXPECT_TRUE(TestBit(31, 0x40000000));
    EXPECT_FALSE(TestBit(31, 0x3FFFFFFF));
    EXPECT_TRUE(TestBit(3, -1));
    EXPECT_FALSE(TestBit(0, -1));
    EXPECT_FALSE(TestBit(40, -1));
    std::int16_t flags = 0;
    SetBit(15, flags);
    EXPECT_EQ(flags, 16384);
    SetBit(1, flags);
    // Setting a bit twice must leave it set, so the result is 16384 + 1 and not a sum that counts
    // it again.
    SetBit(1, flags);
    EXPECT_EQ(flags, 16385);
    // The second argument holds the wanted bits: 7 contains both bits of 5, while 5 lacks the bit
    // of value 2 that 7 asks for. Asking for no bits succeeds.
    EXPECT_TRUE(AllBitsSet(7, 5));
    EXPECT_FALSE(AllBitsSet(5, 7));
    EXPECT_TRUE(AllBitsSet(5, 0));
}

TEST(NumericRanges, ClampsAndSmallValues)
{
    // Any value outside the range gives the low bound, also one above it.
    EXPECT_EQ(ClampInt(20, 1, 12), 1);
    EXPECT_EQ(ClampInt(0, 1, 12), 1);
    EXPECT_EQ(ClampInt(12, 1, 12), 12);
    EXPECT_EQ(ClampInt(5, 1, 12), 5);
    // Unlike ClampInt, ClampDouble gives the nearer bound for a value above the range. NaN has no
    // nearer bound and gives the low one.
    EXPECT_EQ(ClampDouble(20, 1, 12), 12);
    EXPECT_EQ(ClampDouble(0, 1, 12), 1);
    EXPECT_EQ(ClampDouble(NotANumber, 1, 12), 1);
    EXPECT_EQ(ClampDouble(7.5, 1, 12), 7.5);
    // A zero divisor gives 0 instead of infinity.
    EXPECT_EQ(SafeDivide(5, 0), 0.0f);
    EXPECT_EQ(SafeDivide(5, 2), 2.5f);
    EXPECT_EQ(MaxInt(-3, 2), 2);
    EXPECT_EQ(MaxSingle(1.5f, -2.0f), 1.5f);
    EXPECT_EQ(MinSingle(1.5f, -2.0f), -2.0f);
    std::int32_t a = 1, b = 2;
    SwapLongs(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(NumericText, NumberFromText)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The whole text must be a number, apart from blanks around it; otherwise the result is 0. So
    // "12abc" gives 0 here, where Val would give 12. A caller cannot tell a refused text from a
    // real zero.
    const Case cases[] = {
        {"", 0},      {"abc", 0},       {"0012.5", 12.5}, {"007", 7}, {"000", 0},
        {"0.5", 0.5}, {" 3.25 ", 3.25}, {"-2.5", -2.5},   {"+4", 4},  {"1e3", 1000},
        {"12abc", 0}, {"1,5", 0},       {"inf", 0},       {"nan", 0}, {"0x1A", 0},
        {"1e999", 0}, {"+-5", 0},       {"-", 0},         {".", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumericWholeNumbers, MultiplesDivisorsAndFractions)
{
    // The divisor comes first: 9 is a multiple of 3. A zero divisor gives false, so no remainder
    // by zero is taken.
    EXPECT_TRUE(IsMultipleOf(1, 1));
    EXPECT_FALSE(IsMultipleOf(1, 5));
    EXPECT_TRUE(IsMultipleOf(3, 9));
    EXPECT_FALSE(IsMultipleOf(3, 10));
    EXPECT_TRUE(IsMultipleOf(2, -4));
    EXPECT_FALSE(IsMultipleOf(0, 5));
    EXPECT_FALSE(IsMultipleOf(0, 1));

    // 180 / 22.5 = 8 and 180 / 7.5 = 24 are whole, so those are divisors; 180 / 7 and 180 / 0.7
    // are not whole.
    EXPECT_TRUE(NotDivisorOf180(7));
    EXPECT_FALSE(NotDivisorOf180(22.5f));
    EXPECT_FALSE(NotDivisorOf180(7.5f));
    EXPECT_TRUE(NotDivisorOf180(0.7f));

    struct Case {
        std::int32_t num, den, n, d;
    };
    // Both parts are divided by their greatest common divisor: 360/150 has 30, giving 12/5. Zero
    // over 5 stays 0/5 and is not reduced to 0/1.
    const Case cases[] = {{6, 8, 3, 4},       {7, 13, 7, 13}, {1, 4, 1, 4}, {12, 18, 2, 3},
                          {100, 1000, 1, 10}, {9, 3, 3, 1},   {0, 5, 0, 5}, {360, 150, 12, 5}};
    for (const Case& c : cases) {
        // No row expects -1, so an output that is left unwritten shows up as a failure.
        std::int32_t n = -1, d = -1;
        ReduceFraction(c.num, c.den, n, d);
        EXPECT_EQ(n, c.n) << c.num << "/" << c.den;
        EXPECT_EQ(d, c.d) << c.num << "/" << c.den;
    }
}

} // namespace
} // namespace zn
