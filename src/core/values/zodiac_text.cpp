// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/zodiac_text.h"

#include "core/basic/numeric.h"
#include "core/values/value_text_settings.h"

#include <cmath>

namespace zn {

namespace {

// The guard added to every displayed position: about a thousandth of a second
// of arc, against values such as 29.99999999 that mean 30.
constexpr double DisplayGuard = 2.78e-7;
// Half a minute and half a second of arc, as the program writes them (not
// exactly 1/120 and 1/7200).
constexpr double HalfMinute = 0.00833333;
constexpr double HalfSecond = 0.000138888;
// Just above 360 plus HalfMinute (360.00833333), so an exact 360 raised by rounding is still below
// the limit and shows as 360.
constexpr double WrapLimit = 360.0084;

struct Dms {
    int degrees;
    int minutes;
    int seconds;
};

// The floor split of a non-negative or negative value. A value no angle or
// hour can have (NaN, infinite, beyond the int range) splits as 0, 0, 0
// rather than overflow the conversions.
Dms SplitValue(double v)
{
    constexpr double IntLimit = 2147483647.0;
    if (!std::isfinite(v) || std::fabs(v) >= IntLimit)
        return {0, 0, 0};
    const double whole = std::floor(v);
    const double m = std::floor((v - whole) * 60);
    // The whole minutes are taken out before scaling, so seconds are what the minute left over:
    // 15.515625 gives 15, 30 and 56.
    const double s = std::floor((v - whole - m / 60) * 3600);
    return {static_cast<int>(whole), static_cast<int>(m), static_cast<int>(s)};
}

int SignNumberOf(double v)
{
    // Converting a NaN or an infinity to int is undefined, so such a value counts as sign 1.
    if (!std::isfinite(v))
        return 1;
    // Floor and modulus together wrap any number of turns: -10 gives -1, then 11, so sign 12; 370
    // gives 12, then 0, so sign 1.
    return static_cast<int>(ModReal(std::floor(v / 30), 12)) + 1;
}

std::string Abbreviation(int sign)
{
    return SignAbbreviationText(sign);
}

// Length of the UTF-8 character starting at text[i]; 1 for a stray byte.
std::size_t CharLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0)
        n = 4;
    else if (lead >= 0xE0)
        n = 3;
    else if (lead >= 0xC0)
        n = 2;
    // A character cut off by the end of the text counts as one byte, which keeps later reads
    // inside the view. The result is at least 1, so loops that step by it move forward.
    if (i + n > text.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// Compares whole characters, not bytes: the degree sign and a superscript two share their first
// UTF-8 byte but must not match.
bool ContainsChar(std::string_view set, std::string_view ch)
{
    for (std::size_t i = 0; i < set.size();) {
        const std::size_t n = CharLength(set, i);
        if (set.substr(i, n) == ch)
            return true;
        i += n;
    }
    return false;
}

} // namespace

double RoundForDisplay(double longitude, bool toMinute)
{
    const double guarded = longitude + DisplayGuard;
    if (!CurrentValueTextOptions().rounding)
        return guarded;
    const double rounded = longitude + (toMinute ? HalfMinute : HalfSecond);
    // The sign is compared with that of the guarded value, not the raw one. With minute rounding,
    // 29.995 would reach 30.0033 and is returned unchanged, while 29.99999999 already counts as 30
    // through the guard and may round on.
    if (std::floor(guarded / 30) == std::floor(rounded / 30))
        return rounded;
    return longitude;
}

std::string ZodiacDegMinText(double longitude)
{
    int sign = 0, degree = 0, minute = 0;
    SplitZodiacPosition(longitude, sign, degree, minute);
    const auto& marks = CurrentValueTextSettings();
    return Format(degree, "00") + marks.degreeMark + Abbreviation(sign) + Format(minute, "00") +
           marks.minuteMark;
}

std::string ZodiacDegMinSecText(double longitude)
{
    // Reduced to 0..360 first, as every other longitude text is: a value far
    // out (or not a number) would overflow the degree's integer.
    double reduced = std::isfinite(longitude) ? std::fmod(longitude, 360.0) : 0.0;
    // fmod keeps the sign of its first operand, so -10 stays -10 and becomes 350 here.
    if (reduced < 0)
        reduced += 360.0;
    const double v = RoundForDisplay(reduced, false);
    // The guard or rounding can lift v to 360 or just over, making n 12. Degree 0 and the modulus
    // in SignNumberOf then give 0 Aries.
    const double n = std::floor(v / 30);
    const int degree = static_cast<int>(std::floor(v - 30 * n));
    // Splitting v itself is enough, since taking off whole signs changes neither minutes nor
    // seconds.
    const Dms parts = SplitValue(v);
    const auto& marks = CurrentValueTextSettings();
    return Format(degree, "00") + marks.degreeMark + Abbreviation(SignNumberOf(v)) +
           Format(parts.minutes, "00") + marks.minuteMark + Format(parts.seconds, "00") +
           marks.secondMark;
}

int SignOfLongitude(double longitude)
{
    double g = longitude + DisplayGuard;
    // Wrapping comes after the guard, so 359.9999999 passes 360 and gives sign 1 instead of 13.
    if (g < 0 || g >= 360)
        g = Norm360(g);
    return static_cast<int>(std::floor(g / 30)) + 1;
}

// Uses the rounding to the second and the sign rule of ZodiacDegMinSecText, so a sign shown alone
// agrees with that text.
int DisplayedSignOf(double longitude)
{
    return SignNumberOf(RoundForDisplay(longitude, false));
}

void SplitZodiacPosition(double longitude, int& sign, int& degree, int& minute)
{
    const double v = RoundForDisplay(longitude, true);
    sign = SignNumberOf(v);
    // Flooring makes negative longitudes count upwards within their sign: -10.25 gives degree 19
    // and minute 45 of sign 12.
    degree = static_cast<int>(std::floor(v - 30 * std::floor(v / 30)));
    minute = SplitValue(v).minutes;
}

void LongitudeToSignDegMin(double longitude, int& sign, int& degree, int& minute)
{
    SplitZodiacPosition(longitude, sign, degree, minute);
}

std::string SignedAngleText(double angle, bool withSeconds)
{
    double a = std::fabs(angle);
    if (CurrentValueTextOptions().rounding)
        a += withSeconds ? HalfSecond : HalfMinute;
    const Dms parts = SplitValue(a);
    const auto& marks = CurrentValueTextSettings();
    // The sign comes from the original angle through the pattern, because the degrees are a
    // magnitude and may be 0: -0.25 gives "-00" degrees and 15 minutes.
    std::string text = Format(parts.degrees, angle >= 0 ? "+00" : "-00") + marks.degreeMark +
                       Format(parts.minutes, "00") + marks.minuteMark;
    if (withSeconds)
        text += Format(parts.seconds, "00") + marks.secondMark;
    return text;
}

std::string CompactSignedAngleText(double angle)
{
    const Dms parts = SplitValue(std::fabs(angle));
    const char* pattern = angle >= 0 ? "+00" : "-00";
    const auto& marks = CurrentValueTextSettings();
    // With no degrees to carry it, the sign moves to the minutes.
    if (parts.degrees == 0)
        return Format(parts.minutes, pattern) + marks.minuteMark + Format(parts.seconds, "00") +
               marks.secondMark;
    if (parts.degrees <= 999)
        return Format(parts.degrees, pattern) + marks.degreeMark + Format(parts.minutes, "00") +
               marks.minuteMark;
    return Format(parts.degrees, pattern) + marks.degreeMark;
}

std::string DegMinSepText(double angle, std::string_view separator)
{
    double a = std::fabs(angle);
    // Added before the split so that a carry reaches the degrees: 7.995 becomes 8.0033 and shows 8
    // and 00.
    if (CurrentValueTextOptions().rounding)
        a += HalfMinute;
    const Dms parts = SplitValue(a);
    return Format(parts.degrees, "0") + std::string(separator) + Format(parts.minutes, "00");
}

std::string DegMinText(double angle)
{
    const auto& marks = CurrentValueTextSettings();
    return DegMinSepText(angle, marks.degreeMark) + marks.minuteMark;
}

std::string MinSecText(double angle)
{
    // Exactly 1 degree passes and shows as 60 minutes, 00 seconds.
    if (angle > 1)
        return "Error";
    const double c = angle * 60;
    const double whole = std::floor(c);
    const auto& marks = CurrentValueTextSettings();
    return Format(whole, "00") + marks.minuteMark + Format(std::floor((c - whole) * 60), "00") +
           marks.secondMark;
}

std::string FormatSignedDMS(double value, int signMode, int degreeDigits, VbBool marks,
                            VbBool minutesOnly, VbBool zeroSeconds, VbBool plus, VbBool decimal,
                            VbBool wrap)
{
    // A value no angle can have, as a damaged file may hold, gets no digits:
    // its degrees and sign number would overflow the conversions below.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0)
        return "Error";
    const auto& settings = CurrentValueTextSettings();
    std::string signText;
    // The sign is set aside and the rest works on the magnitude. With signMode 1, -10 therefore
    // shows as minus 10 Aries, not as 20 Pisces.
    if (value >= 0) {
        if (plus != 0)
            signText = "+";
    } else {
        signText = "-";
        value = std::fabs(value);
    }

    // The sign-boundary test applies even with signMode 0: with rounding on, 29.995 to the minute
    // stays 29 and 59.
    double v = RoundForDisplay(value, minutesOnly != 0);
    if (wrap != 0 && v >= WrapLimit)
        v -= 360;
    // Without a sign mode n stays 0, so d holds the full degrees instead of those within a sign.
    const double n = signMode >= 1 ? std::floor(v / 30) : 0;
    const int d = static_cast<int>(std::floor(v - 30 * n));
    const Dms parts = SplitValue(v);

    std::string degreeText;
    if (degreeDigits >= 1 && degreeDigits <= 3)
        degreeText = Format(d, std::string(static_cast<std::size_t>(degreeDigits), '0'));
    std::string minuteText = Format(parts.minutes, "00");
    std::string secondText = Format(parts.seconds, "00");
    if (marks != 0) {
        degreeText += settings.degreeMark;
        minuteText += settings.minuteMark;
        secondText += settings.secondMark;
    } else {
        // The blank belongs to the seconds, so it disappears when they are not shown.
        secondText = " " + secondText;
    }
    const int sign = static_cast<int>(ModReal(n, 12)) + 1;
    // Any non-zero marks value adds the marks above, but only VbTrue suppresses the blank below.
    if (signMode == 1)
        degreeText += SignAbbreviationText(sign);
    else if (signMode == 2)
        degreeText += settings.signGlyphs[sign - 1];
    else if (signMode == 0 && marks != VbTrue)
        degreeText += " ";

    const int secondsTest = parts.seconds > 0 ? VbTrue : zeroSeconds;
    // With minutesOnly at -1 the complement is 0 and seconds are hidden. A minutesOnly of 1 would
    // leave -1 & ~1 = -2, and non-zero seconds would still show.
    const bool showSeconds = (secondsTest & ~static_cast<int>(minutesOnly)) != 0;

    // Shows the magnitude from before rounding and wrapping; the seconds test only chooses the
    // number of decimals.
    if (decimal != 0)
        return signText + Format(value, showSeconds ? "0.0000" : "0.00");
    return signText + degreeText + minuteText + (showSeconds ? secondText : std::string());
}

void DayFractionToHMS(float dayValue, int& hours, int& minutes, int& seconds)
{
    // Floor keeps the fraction positive for negative days: -0.25 leaves 0.75, which is 18 hours.
    // Each later step passes its remainder on and truncates.
    float f = (dayValue - std::floor(dayValue)) * 24.0f;
    hours = static_cast<int>(std::floor(f));
    f = (f - static_cast<float>(hours)) * 60.0f;
    minutes = static_cast<int>(std::floor(f));
    f = (f - static_cast<float>(minutes)) * 60.0f;
    seconds = static_cast<int>(std::floor(f));
}

void DecimalToDMS(double value, int& degrees, int& minutes, int& seconds)
{
    const Dms parts = SplitValue(value);
    degrees = parts.degrees;
    minutes = parts.minutes;
    seconds = parts.seconds;
}

double RadToDeg(double radians)
{
    return radians / (Pi / 180);
}

std::string StripAngleSymbols(std::string_view text)
{
    const auto& settings = CurrentValueTextSettings();
    const std::string degreeMinute = settings.degreeMark + settings.minuteMark;
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharLength(text, i);
        const std::string_view ch = text.substr(i, n);
        // With the standard marks, 12°30'45'' becomes "1230 45" and two blanks: the degree sign
        // vanishes and each apostrophe leaves a blank.
        if (ContainsChar(settings.secondMark, ch))
            result += ' ';
        else if (!ContainsChar(degreeMinute, ch))
            result += ch;
        i += n;
    }
    return result;
}

} // namespace zn
