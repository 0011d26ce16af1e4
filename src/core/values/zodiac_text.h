// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/basic/vb.h"

#include <string>
#include <string_view>

namespace zn {

// Zodiac positions and angles as text.
//
// Positions, arcs, orbs and declinations are doubles in degrees; a zodiac
// longitude runs from 0 Aries, sign n (1 Aries .. 12 Pisces) covering
// 30(n-1)..30n. Every value is split by floors (degrees = floor(v), minutes =
// floor(frac x 60), seconds = floor((frac - m/60) x 3600)); rounding happens
// only through RoundForDisplay, before the split. The marks come from
// CurrentValueTextSettings(), the sign abbreviations from the vocabulary and
// the "Rounding" switch from CurrentValueTextOptions(), the snapshot that the
// settings hand in whenever they are loaded; each is read at every call, so a
// new snapshot shows in the next text. Nothing here fails on a finite value.

// The longitude as it is shown. With "Rounding" off: longitude + 2.78e-7 (a
// thousandth of an arc second, so 29.9999999 shows as 0 Taurus). With it on:
// longitude + half a minute (0.00833333) or half a second (0.000138888), but
// the unchanged longitude when that would carry it into the next sign, so
// 29 deg 59.7' Aries shows as 29 Ar 59, never 0 Ta 00.
double RoundForDisplay(double longitude, bool toMinute);

// "15°Ta30'": degrees in sign, degree mark, sign abbreviation, minutes, minute
// mark. Any longitude: -10 gives 20°Pi00', 370 gives 10°Ar00'.
std::string ZodiacDegMinText(double longitude);
// "15°Ta30'45''": the same rounded to the second, with seconds.
std::string ZodiacDegMinSecText(double longitude);

// Sign number 1..12 of a longitude (any value, wrapped into 0..360), with the
// 2.78e-7 guard but no display rounding.
int SignOfLongitude(double longitude);
// Sign number 1..12 of the position as shown to the second.
int DisplayedSignOf(double longitude);

// Sign 1..12, degree 0..29 in the sign and minute 0..59 of the position as
// shown to the minute. LongitudeToSignDegMin is the same routine.
void SplitZodiacPosition(double longitude, int& sign, int& degree, int& minute);
void LongitudeToSignDegMin(double longitude, int& sign, int& degree, int& minute);

// "+12°30'" or "-03°15'" (with seconds "+12°30'00''"): signed arcs and
// declinations. Rounding, when on, has no sign-boundary test here.
std::string SignedAngleText(double angle, bool withSeconds);

// Precision by size, no rounding: below 1 degree "+45'30''"; 1..999 degrees
// "-12°15'"; from 1000 degrees "+1234°".
std::string CompactSignedAngleText(double angle);

// |angle| as degrees, separator, minutes: (7.5, ":") gives "7:30".
std::string DegMinSepText(double angle, std::string_view separator);
// |angle| as "7°30'".
std::string DegMinText(double angle);
// An angle of at most 1 degree as "30'00''"; "Error" above 1 degree.
std::string MinSecText(double angle);

// The general signed degrees-minutes-seconds formatter.
//   signMode      0 none (a blank after the degrees unless marks is -1),
//                 1 sign abbreviation, 2 sign glyph after the degrees
//   degreeDigits  1, 2 or 3 digits of degrees; any other count shows none
//   marks         degree, minute and second marks; else a blank before the
//                 seconds
//   minutesOnly   round to and show minutes only
//   zeroSeconds   show seconds also when they are 0
//   plus          "+" before zero and positive values
//   decimal       the unrounded magnitude as "0.0000" (with seconds) or "0.00"
//   wrap          take 360 off from 360.0084 on
// The flags are 16-bit Booleans; the seconds test combines zeroSeconds and
// minutesOnly as bit patterns, so callers pass true as -1. NaN, an infinity
// or a magnitude of 2^31 - 1 degrees or more gives "Error".
std::string FormatSignedDMS(double value, int signMode, int degreeDigits, VbBool marks,
                            VbBool minutesOnly, VbBool zeroSeconds, VbBool plus, VbBool decimal,
                            VbBool wrap);

// Hours, minutes and seconds of a day's fraction, in single precision: 0.75
// gives 18, 0, 0.
void DayFractionToHMS(float dayValue, int& hours, int& minutes, int& seconds);

// Degrees (or hours), minutes and seconds of a decimal value; a negative value
// gives a negative whole part and positive minutes and seconds (-1.5 gives
// -2, 30, 0). NaN, infinity and values beyond the int range give 0, 0, 0.
void DecimalToDMS(double value, int& degrees, int& minutes, int& seconds);

double RadToDeg(double radians);

// The text with the degree and minute marks removed and every character of the
// second mark turned into a blank (checked first, so an apostrophe becomes a
// blank when the second mark is made of apostrophes).
std::string StripAngleSymbols(std::string_view text);

} // namespace zn
