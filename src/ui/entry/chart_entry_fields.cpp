// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_fields.h"

#include <exception>

#include "core/basic/vb.h"
#include "core/time/date_input.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"

namespace zn {

// Reads the date, time, zone and coordinate boxes through one shared step, which hands the text of
// a box to its parser and collects the values in one result. The first refusal sets the error flag
// and puts the focus in that box, after which the remaining steps return at once, so the order of
// the steps decides which bad box is reported.
ChartEntryFields ReadChartEntryFields(ChartEntryFieldSource& window)
{
    ChartEntryFields f;
    // Each step reads one box; false when it refused the text.
    auto step = [&window, &f](const char* name, auto read) {
        if (f.error || !window.HasControl(name))
            return;
        VbBool error = VbFalse;
        try {
            read(window.ControlText(name), error);
        } catch (const std::exception&) {
            // The error flag stays clear, so the next box is still read and this one keeps its
            // initial zeros or whatever its parser had stored.
            return; // a run-time failure inside a parser is passed over
        }
        if (error != VbFalse) {
            f.error = true;
            window.FocusControl(name);
        }
    };
    step("ChartDate", [&f](const std::string& text, VbBool& error) {
        ParseDate(text, f.day, f.month, f.year, error, f.calendarStyle, true, 1, 0);
    });
    step("ChartTime", [&f](const std::string& text, VbBool& error) {
        ParseClockTime(text, f.hour, f.minute, f.second, error, true);
    });
    step("TimezoneEntry", [&f](const std::string& text, VbBool& error) {
        ParseTimeZone(text, f.zoneHours, f.zoneText, error, true);
    });
    step("Latitude",
         [&f](const std::string& text, VbBool& error) { ParseLatitude(text, f.latitude, error); });
    step("Longitude", [&f](const std::string& text, VbBool& error) {
        ParseLongitude(text, f.longitude, error);
    });
    return f;
}

} // namespace zn
