// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/basic/vb.h"

#include <string>
#include <string_view>

namespace zn {

// Angles, latitudes and longitudes typed by the user, and latitudes and
// longitudes as text. Degrees throughout; latitudes north positive,
// longitudes west positive (east negative).
//
// The parsers fill the value and a 16-bit error flag (0 accepted, -1
// refused). A refused text shows one message box ("Error in Angle", "Error in
// Latitude", "Error in Longitude", critical icon) and the caller keeps the
// focus on the field; callers test the flag and never the value of a refused
// text.

// Decimal degrees (27.5), degrees minutes seconds with or without marks
// (10 11 59, 10°11'59"), a sign abbreviation or name (of three letters or
// more) anywhere (16Ar25 = 16.416667, 27 PISCES = 357), a minus sign anywhere
// (10-30 = -10.5). No limit on the degrees; minutes and seconds below 60;
// further numbers are ignored; an empty text is 0. After a refusal the value
// is 0.
void ParseAngle(std::string_view text, double& value, VbBool& error);

// ParseAngle's value in single precision; 0 after a refused text (whose
// message has been shown).
float AngleTextValue(std::string_view text);

// A signed decimal number from -90 to 90, or degrees, minutes and seconds with
// a hemisphere letter N or S anywhere (35S55, 35 55 S, N35 55, 35:55:30N,
// 35.5N = 35 deg 5 min). Degrees up to 90, minutes and seconds up to 59, none
// above 0 at the pole.
void ParseLatitude(std::string_view text, double& value, VbBool& error);

// As ParseLatitude with E (east, negative) and W, up to 180 degrees; a text
// holding E is never read as a plain number (1E2 is 1 deg 2 min east).
void ParseLongitude(std::string_view text, double& value, VbBool& error);

// "33°S52'" ("35°N55'30''" when there are seconds). A third of an arc second
// is added first, so 33.99999 shows as 34°N00'.
std::string LatitudeText(double latitude);

// "138°E34'", "000°W00'": as LatitudeText with three degree digits and W for
// zero and west, E for east.
std::string LongitudeText(double longitude);

// A chart's latitude as LatitudeText, with "G" appended when the chart uses
// the geocentric latitude (33°S52'G).
std::string ChartLatitudeText(double latitude, bool geocentricLatitude);

} // namespace zn
