// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Small pure numeric helpers used program-wide: remainders and angle
// reductions in degrees, inverse trigonometry in radians, trigonometry of
// angles in degrees, flag-word bits, range checks and a few whole-number tests.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zn {

// Constants fixed at compile time so that they are valid before start-up.
inline constexpr double Pi = 3.141592653589793238462643383279502884; // 4 x arctan(1)
inline constexpr double HalfPi = Pi / 2.0;                           // 2 x arctan(1)
inline constexpr double DegToRadFactor = Pi / 180.0;
inline constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// The program's tables are indexed by int and its records hold 16-bit
// fields: an index the caller has checked, as the containers take it, and a
// value known to fit a 16-bit field.
constexpr std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}
constexpr std::int16_t I16(int value)
{
    return static_cast<std::int16_t>(value);
}

// a - b x floor(a / b): in [0, b) for b > 0 (ModReal(-1, 360) = 359), also
// when rounding would give b itself (ModReal(-1e-20, 360) = 0). b must not be 0.
double ModReal(double a, double b);
// x folded into [-m/2, m/2) (ModCentered(270, 360) = -90). m must not be 0.
double ModCentered(double x, double m);
// Degrees into [0, 360): -30 -> 330, 360 -> 0, -1e-20 -> 0 (never 360).
double Norm360(double x);
// Degrees into [-180, 180): 180 -> -180, -180 -> -180; never below -180.
double Norm180(double x);
// Midpoint in degrees of two longitudes on the shorter arc, in [0, 360):
// (350, 10) -> 0, (10, 350) -> 0; a difference of exactly 180 takes the
// midpoint beyond the larger value: (0, 180) -> 270.
double ShortArcMidpoint(double a, double b);

// A quiet not-a-number.
double MakeNaN();
// Arcsine in radians; |x| > 1 gives NotANumber; exactly +-1 gives +-HalfPi.
double ArcSin(double x);
double ASin(double x);
// Arccosine in radians as HalfPi - ArcSin(x): ArcCos(-1) = Pi; NaN outside [-1, 1].
double ArcCos(double x);
// Angle in radians of the point (x, y) -- x first -- in (-Pi, Pi]:
// (0, 0) -> 0, (0, y>0) -> HalfPi, (0, y<0) -> -HalfPi, (-1, 0) -> Pi.
double ArcTan2(double x, double y);
double SinDeg(double d);
double CosDeg(double d);
double TanDeg(double d);
double DegToRad(double d);

// Flag words: bit n (from 1) has the value 2^(n-1). TestBit takes n in 1..31,
// SetBit n in 1..15; a bit number beyond the word tests false and sets nothing.
bool TestBit(std::int16_t n, std::int32_t flags);
void SetBit(std::int16_t n, std::int16_t& flags);
// True when every bit of mask is set in value.
bool AllBitsSet(std::int32_t value, std::int32_t mask);

// low when value is not at least low (NaN included), high when above high.
double ClampDouble(double value, double low, double high);
// value when low <= value <= high; any value outside gives low, also a value
// above high (the high bound is never substituted).
std::int16_t ClampInt(std::int16_t value, std::int16_t low, std::int16_t high);
// a / b, or 0 when b is 0.
float SafeDivide(float a, float b);
std::int16_t MaxInt(std::int16_t a, std::int16_t b);
float MaxSingle(float a, float b);
float MinSingle(float a, float b);
void SwapLongs(std::int32_t& a, std::int32_t& b);
void DoNothing();

// A number typed or stored as text: leading '0' characters are dropped (one
// character always stays), then the whole rest, blanks around it allowed, must
// be a number with '.' as the decimal point; anything else gives 0.
// "0012.5" -> 12.5, "" -> 0, "abc" -> 0.
double NumberFromText(std::string_view text);

// False when divisor <= 1 and value is not 1; otherwise true when
// value / divisor is a whole number. A divisor of 0 gives false.
bool IsMultipleOf(std::int32_t divisor, std::int32_t value);
// True when 180 / m, computed in single precision, is not a whole number
// (7 -> true, 22.5 -> false). m must not be 0.
bool NotDivisorOf180(float m);
// The fraction numerator/denominator reduced by trial division with
// 2, 3, ... up to the current numerator: (6, 8) -> 3/4; a numerator below 2
// leaves both unchanged.
void ReduceFraction(std::int32_t numerator, std::int32_t denominator, std::int32_t& n,
                    std::int32_t& d);

} // namespace zn
