// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_fields_model.h"

#include "calc/chart/point_positions.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/settings/calc_settings.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"

#include <cmath>
#include <cstdio>

namespace zn {

namespace {

// Turns the raw texts of the date, time, coordinate and zone boxes into values and writes them
// back in standard form. The Leave functions for dates, times and coordinates rewrite the text in
// place or return false and leave it alone, while the zone function returns a new text in either
// case. EnterDateField and LeaveDateField work as a pair through LastEntryMonth and LastEntryYear,
// so the first must run before the second. LMT and LAT zones are worked out from the longitude,
// west positive, at 15 degrees to the hour.
std::string Upper3(const std::string& text)
{
    return UpperCaseAscii(TrimBlanks(text).substr(0, 3));
}

// The error flag is dropped, so for a text that does not read the caller gets whatever the parser
// left in a value that started at 0.
double LongitudeOf(const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLongitude(text, value, error);
    return value;
}

} // namespace

std::string LmtZoneText(double longitude, ZoneFieldStyle style)
{
    const double hours = longitude / 15;
    if (style == ZoneFieldStyle::Entry)
        return "LMT " + ZoneHoursText(static_cast<float>(hours));
    // A ten-thousandth of an hour is added so that 4.9999999 hours does not
    // show as 4:59:59.
    int whole = 0, minutes = 0, seconds = 0;
    // The size is split without its sign, which is written separately below. For 2 deg 30 min E
    // the hours are -0.1667, whose whole part is 0 and could not carry the minus: 0.1667 + 0.0001
    // splits into 0, 10 and 0, giving "LMT -0:10:00".
    DecimalToDMS(std::fabs(hours) + 0.0001, whole, minutes, seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "LMT %s%d:%02d:%02d", longitude >= 0 ? "+" : "-", whole,
                  minutes, seconds);
    return buffer;
}

std::string LatZoneText(int day, int month, int year, int hour, int minute, int second,
                        double longitude)
{
    // West longitudes are positive, so adding longitude / 15 turns local mean time into universal
    // time: 12:00 at 75 W gives 17. The sum may pass 24 or fall below 0 (22:00 at 75 W gives 27)
    // and goes on with the day unchanged.
    const double universal = hour + minute / 60.0 + second / 3600.0 + longitude / 15;
    double jd = JulianDayOfDateTime(day, month, year, universal);
    // The offset is worked out for ephemeris time, so Delta T, taken at the universal time day, is
    // added first.
    jd += DeltaT(jd);
    return "LAT " + ZoneHoursText(static_cast<float>(
                        LocalApparentTimeOffset(jd, longitude, CalcOptions().useTrueObliquity)));
}

bool ZoneFollowsLongitude(const std::string& zoneText, ZoneFieldStyle style)
{
    // Only the first three characters count, so a full text such as "lmt +5:00" matches as well as
    // a bare "LMT".
    const std::string head = Upper3(zoneText);
    return head == "LMT" || (style == ZoneFieldStyle::Entry && head == "LAT");
}

bool ZoneFollowsMoment(const std::string& zoneText, ZoneFieldStyle style)
{
    return style == ZoneFieldStyle::Entry && Upper3(zoneText) == "LAT";
}

ZoneFieldResult LeaveZoneField(const ZoneFieldInputs& fields, ZoneFieldStyle style)
{
    const std::string text = TrimBlanks(fields.TimezoneEntry);
    const std::string head = Upper3(text);
    // Any offset typed after "LMT" is ignored and worked out anew, so running this again after a
    // change of longitude brings the zone up to date.
    if (head == "LMT")
        return {LmtZoneText(LongitudeOf(fields.Longitude), style), false};
    if (head == "LAT" && style == ZoneFieldStyle::Entry) {
        const double longitude = LongitudeOf(fields.Longitude);
        int day = 0, month = 0, year = 0, calendar = 0;
        VbBool error = VbFalse;
        // A date with missing parts falls back on month 1 and year 0 here, not on the month and
        // year remembered by EnterDateField.
        ParseDate(fields.ChartDate, day, month, year, error, calendar, true, 1, 0);
        int hour = 0, minute = 0, second = 0;
        ParseClockTime(fields.ChartTime, hour, minute, second, error, true);
        return {LatZoneText(day, month, year, hour, minute, second, longitude), false};
    }
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(text, hours, abbreviation, error, true);
    return {TimeZoneText(abbreviation, hours), error != VbFalse};
}

bool LeaveLatitudeField(std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(text, value, error);
    if (error != VbFalse)
        return false;
    text = LatitudeText(value);
    return true;
}

bool LeaveLongitudeField(std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLongitude(text, value, error);
    if (error != VbFalse)
        return false;
    text = LongitudeText(value);
    return true;
}

void EnterDateField(const std::string& text)
{
    int day = 0, month = 0, year = 0, calendar = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, calendar, false, 1, 0);
    // These two are not kept per box: the date box entered last sets the defaults. After entering
    // a box that holds a date in March 1990, LeaveDateField hands 3 and 1990 to the parser.
    LastEntryMonth = month;
    LastEntryYear = year;
}

bool LeaveDateField(std::string& text)
{
    int day = 0, month = 0, year = 0, calendar = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, calendar, true, LastEntryMonth, LastEntryYear);
    if (error != VbFalse)
        return false;
    text = FormatDateText(day, month, year, calendar);
    return true;
}

bool LeaveTimeField(std::string& text)
{
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(text, hour, minute, second, error, true);
    if (error != VbFalse)
        return false;
    text = FormatTimeText(hour, minute, second);
    return true;
}

bool SkipsFieldCheck(PlaceFieldKind field, const std::string& receivingControl)
{
    const std::string& to = receivingControl;
    // Cancel is tested before the kind of box, so a window can be left while any of its boxes
    // holds a text that does not read.
    if (to == "CancelButton")
        return true;
    switch (field) {
    case PlaceFieldKind::Date:
    case PlaceFieldKind::Time:
        return to == "NowButton";
    case PlaceFieldKind::Latitude:
    case PlaceFieldKind::Longitude:
        return to == "PlaceButton";
    case PlaceFieldKind::Zone:
        return to == "ZoneButton" || to == "PlaceButton";
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enumeration.
    return false;
}

} // namespace zn
