// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The rules of the place, coordinate and zone fields that every entry window
// shares ("ChartDate", "ChartTime", "Placename", "Country", "TimezoneEntry",
// "Latitude", "Longitude"): each box is checked when it loses the focus, is
// rewritten in the standard form, and keeps the focus while it does not read.
// Windows pass their texts in and write back what comes out; the messages of
// refused texts are shown by the parsers.

// How a window writes its local mean time zone.
enum class ZoneFieldStyle {
    // The chart entry window and the life events editor: "LMT " + the zone
    // hours text (seconds only when not zero: "LMT +5:00"); "LAT" texts are
    // local apparent time, worked out for the date, time and longitude.
    Entry,
    // The derived-chart, dynamic, location and search windows: "LMT " with
    // hours, minutes and seconds always written ("LMT +5:00:00"); "LAT" is no
    // form of theirs and reads as an ordinary zone.
    Dialog,
};

// The boxes a zone is worked out from.
struct ZoneFieldInputs {
    std::string TimezoneEntry;
    std::string Longitude;
    std::string ChartDate;
    std::string ChartTime;
};

// What leaving the zone box gives: the new zone text, and whether the text
// did not read (the parser's message has been shown; Entry windows put the
// focus back, the dialogs leave it where it went).
struct ZoneFieldResult {
    std::string text;
    bool error = false;
};

// Leaving "TimezoneEntry": "LMT" (any case) from the longitude, "LAT" (Entry
// style) from the date, time and longitude, anything else through the zone
// parser, rewritten as abbreviation, blank and hours text (left-trimmed)
// whether or not it read. A longitude, date or time that does not read is
// reported and the value its parser left is used.
ZoneFieldResult LeaveZoneField(const ZoneFieldInputs& fields, ZoneFieldStyle style);

// The local mean time zone of a longitude (degrees, west positive) in the
// window's style: 75 W gives "LMT +5:00" (Entry) or "LMT +5:00:00" (Dialog);
// 2 deg 30 min E gives "LMT -0:10" and "LMT -0:10:00"; longitude 0 is "+".
std::string LmtZoneText(double longitude, ZoneFieldStyle style);

// The local apparent time zone at a local clock moment read as local mean
// time, for a longitude (degrees west positive): "LAT " + hours text of
// longitude / 15 less the equation of time.
std::string LatZoneText(int day, int month, int year, int hour, int minute, int second,
                        double longitude);

// Whether the zone text is recomputed when the longitude changes (LMT, and
// LAT in Entry style) and when the date or time changes (LAT, Entry style).
bool ZoneFollowsLongitude(const std::string& zoneText, ZoneFieldStyle style);
bool ZoneFollowsMoment(const std::string& zoneText, ZoneFieldStyle style);

// Leaving a coordinate box: true and the text rewritten ("40°N43'",
// "074°W00'") when it reads, else false with the parser's message shown and
// the text kept.
bool LeaveLatitudeField(std::string& text);
bool LeaveLongitudeField(std::string& text);

// The date box getting the focus: its date read without messages, its month
// and year kept as the defaults of a date typed with fewer parts.
void EnterDateField(const std::string& text);
// Leaving the date box: read with those defaults (messages on); true and the
// text rewritten in the standard date form when it reads.
bool LeaveDateField(std::string& text);
// Leaving the time box: true and the text rewritten in the standard time form
// when it reads ("8:30 pm").
bool LeaveTimeField(std::string& text);

// The boxes whose check a move of the focus skips.
enum class PlaceFieldKind { Date, Time, Latitude, Longitude, Zone };
// Whether moving the focus from a box to the named control skips its check:
// the cancel and now buttons for date and time, cancel and place for the
// coordinates, cancel, zone and place for the zone. `name` is the chart entry
// window's control name ("CancelButton", "NowButton", "PlaceButton",
// "ZoneButton").
bool SkipsFieldCheck(PlaceFieldKind field, const std::string& receivingControl);

// The place-changed mark of a window with these fields: set by typing in
// "Placename" or "Country", cleared by choosing a listed place and after each
// automatic look-up. Leaving the place boxes looks the place up only while
// it is set, so a place filled in by the program is never looked up again.
class PlaceChangeMark {
  public:
    bool PlaceChanged() const { return placeChanged_; }
    void MarkPlaceChanged() { placeChanged_ = true; }
    void ClearPlaceChanged() { placeChanged_ = false; }

  private:
    bool placeChanged_ = false;
};

} // namespace zn
