// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/numeric.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zn {

// For a tiny negative a the formula rounds to b itself (ModReal(-1e-20, 360)
// would be 360); that result is folded to 0 so the range stays half-open and
// a sign or house number taken from it never reaches one past the last.
double ModReal(double a, double b)
{
    // floor makes the result take the sign of b, unlike fmod: ModReal(-30, 360) is -30 + 360 =
    // 330.
    double r = a - b * std::floor(a / b);
    return r == b ? 0.0 : r;
}

double ModCentered(double x, double m)
{
    // Shifting by half a turn before and after moves the range to -m/2 up to, but without, m/2:
    // ModCentered(190, 360) is 10 - 180 = -170.
    return ModReal(x + m / 2.0, m) - m / 2.0;
}

double Norm360(double x)
{
    double r = x - std::floor(x / 360.0) * 360.0;
    return r == 360.0 ? 0.0 : r;
}

// Just below 180 the sum x + 180 rounds up to 360 and the formula lands one
// step below -180; such a result is taken back by a turn.
double Norm180(double x)
{
    double r = x - std::floor((x + 180.0) / 360.0) * 360.0;
    return r < -180.0 ? r + 360.0 : r;
}

double ShortArcMidpoint(double a, double b)
{
    double A = Norm360(a);
    double B = Norm360(b);
    // Half a turn or more apart, the short arc crosses 0, so a turn is added before halving: 350
    // and 20 give 730 / 2 = 365, hence 5. Exactly opposite points also come here: 0 and 180 give
    // 270.
    if (std::fabs(B - A) >= 180.0)
        return Norm360((A + B + 360.0) / 2.0);
    return (A + B) / 2.0;
}

double MakeNaN()
{
    return NotANumber;
}

double ArcSin(double x)
{
    if (std::fabs(x) > 1.0)
        return NotANumber;
    // At 1 and -1 the square root below is 0, so both ends are answered before the division.
    if (x == 1.0)
        return HalfPi;
    if (x == -1.0)
        return -HalfPi;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ASin(double x)
{
    return ArcSin(x);
}

double ArcCos(double x)
{
    return HalfPi - ArcSin(x);
}

double ArcTan2(double x, double y)
{
    // The abscissa comes first, the reverse of std::atan2. On the vertical axis y / x cannot be
    // formed, so the sign of y decides, and the origin gives 0.
    if (x == 0.0) {
        if (y > 0.0)
            return HalfPi;
        if (y < 0.0)
            return -HalfPi;
        return 0.0;
    }
    double b = y / x;
    double t = std::atan(b);
    // atan covers only the right half-plane, so points on the left are moved by half a turn: (-1,
    // 1) gives -45 + 180 = 135 degrees and (-1, -1) gives 45 - 180 = -135.
    if (y >= 0.0 && x < 0.0)
        return t + Pi;
    if (y < 0.0 && b > 0.0)
        return t - Pi;
    return t;
}

double SinDeg(double d)
{
    return std::sin(d * DegToRadFactor);
}

double CosDeg(double d)
{
    return std::cos(d * DegToRadFactor);
}

double TanDeg(double d)
{
    return std::tan(d * DegToRadFactor);
}

double DegToRad(double d)
{
    return d * DegToRadFactor;
}

bool TestBit(std::int16_t n, std::int32_t flags)
{
    if (n < 1 || n > 32)
        return false;
    // Bits count from 1, so n = 3 tests the value 4. The unsigned shift lets n = 32 reach the sign
    // bit.
    auto bit = static_cast<std::uint32_t>(1) << (n - 1);
    return (static_cast<std::uint32_t>(flags) & bit) == bit;
}

void SetBit(std::int16_t n, std::int16_t& flags)
{
    if (n < 1 || n > 16)
        return;
    auto bit = static_cast<std::uint16_t>(1u << (n - 1));
    flags = static_cast<std::int16_t>(static_cast<std::uint16_t>(flags) | bit);
}

bool AllBitsSet(std::int32_t value, std::int32_t mask)
{
    return (value & mask) == mask;
}

double ClampDouble(double value, double low, double high)
{
    // The negated test also catches a value that is not a number, which gives low.
    if (!(value >= low))
        return low;
    if (value > high)
        return high;
    return value;
}

std::int16_t ClampInt(std::int16_t value, std::int16_t low, std::int16_t high)
{
    // A value above the range gives low as well, not high: ClampInt(12, 1, 10) is 1.
    return (low <= value && value <= high) ? value : low;
}

float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

std::int16_t MaxInt(std::int16_t a, std::int16_t b)
{
    return a > b ? a : b;
}

float MaxSingle(float a, float b)
{
    return a > b ? a : b;
}

float MinSingle(float a, float b)
{
    return a >= b ? b : a;
}

void SwapLongs(std::int32_t& a, std::int32_t& b)
{
    std::int32_t t = a;
    a = b;
    b = t;
}

void DoNothing() {}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

double NumberFromText(std::string_view text)
{
    // One character is always left, so "000" still ends as "0" and reads as zero.
    while (text.size() >= 2 && text.front() == '0')
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus of its own, so without this test "--5" would lose one sign and read
    // as 5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        return 0.0;
    // Only digits, one point and an exponent: from_chars alone would also
    // take "inf", "nan" and hexadecimal forms.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return 0.0;
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12e" and "1.2.3" give 0, not their leading part, and so
    // does a value out of range.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return 0.0;
    return negative ? -value : value;
}

bool IsMultipleOf(std::int32_t divisor, std::int32_t value)
{
    // A divisor of 1 counts only for the value 1, so IsMultipleOf(1, 6) is false. The pair 0 and 1
    // passes this test and is stopped by the next.
    if (divisor <= 1 && value != 1)
        return false;
    if (divisor == 0)
        return false;
    double q = static_cast<double>(value) / static_cast<double>(divisor);
    return q == std::floor(q);
}

bool NotDivisorOf180(float m)
{
    // 45 gives 4 and so divides 180, while 50 gives 3.6 and does not. For 0 the quotient is
    // infinite, which counts as no divisor.
    float q = 180.0f / m;
    return !(std::isfinite(q) && q == std::floor(q));
}

void ReduceFraction(std::int32_t numerator, std::int32_t denominator, std::int32_t& n,
                    std::int32_t& d)
{
    n = numerator;
    d = denominator;
    bool reduced = true;
    // The search starts again at 2 after each division, so repeated factors are removed as well:
    // 8/12 becomes 4/6, then 2/3. A numerator below 2 never enters the inner loop and leaves the
    // fraction as given.
    while (reduced) {
        reduced = false;
        for (std::int32_t i = 2; i <= n; ++i) {
            if (IsMultipleOf(i, d) && IsMultipleOf(i, n)) {
                n /= i;
                d /= i;
                reduced = true;
                break;
            }
        }
    }
}

} // namespace zn
