// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/dynamic_commands.h"

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "platform/program_state.h"
#include "ui/views/animate_commands.h"

namespace zn {

// Prepares a real-time clock before its window is shown, and words two texts of the Dynamic menu.
// StartClockWheel is the entry: it counts the clock, looks the chart up in the user slots, lets
// FillClockWheel set up wheel 1 and picks the page. The current chart slot, the animated charts
// and the page file are shared program state, so a new clock overwrites what the last one left
// there.
int ClockCounter = 0;
ZN_PROGRAM_STATE_RESET(kResetUi, ClockCounter, [] { ClockCounter = 0; });

std::string RealTimeClockCaption(int counter)
{
    return "Real Time Clock " + std::to_string(counter);
}

// Writes only place, zone, house system, zodiac and coordinates into the chart record. Other
// fields, the moment among them, keep what the wheel held before.
void FillClockWheel(AnimWheelRecord& wheel, const CalcChartSlot* chart, const CalcSettings& options)
{
    wheel.InUse = true;
    wheel.Fixed = false;
    wheel.Method = -1;
    wheel.BaseChartId = 0;
    ChartRecord& record = wheel.Chart;
    if (chart) {
        const ChartRecord& from = chart->Chart;
        record.HouseSystem = from.HouseSystem;
        record.Zodiac = from.Zodiac;
        record.Coordinates = from.Coordinates;
        record.Details.Place = from.Details.Place;
        record.Details.Country = from.Details.Country;
        record.Details.Longitude = from.Details.Longitude;
        record.Details.Latitude = from.Details.Latitude;
        record.Details.Zone = from.Details.Zone;
        // A chart supplies all of these values, so the defaults below must not overwrite them.
        return;
    }
    record.Zodiac = static_cast<std::uint8_t>(options.ayanamsa);
    // The default house system depends on the default zodiac, so both are taken from the same
    // ayanamsa.
    record.HouseSystem =
        static_cast<std::uint8_t>(DefaultHouseSystemFor(options.ayanamsa, options));
    record.Coordinates = static_cast<std::uint8_t>(options.coords);
    record.Details.Place = options.place;
    record.Details.Country = options.country;
    record.Details.Longitude = options.defaultLongitude;
    record.Details.Latitude = options.defaultLatitude;
    record.Details.Zone.hours = static_cast<float>(options.defaultZoneHours);
    record.Details.Zone.abbreviation = options.defaultZoneAbbrev;
}

std::string MaxAccuracyMessage(bool on)
{
    return std::string("With Maximum Accuracy switched ON, all event hits in dynamic reports and "
                       "calendars are calculated to maximum possible accuracy ie. to the nearest "
                       "second of time.\r\n\r\nWith Maximum Accuracy switched OFF, event times "
                       "are slightly less accurate - typically still accurate to within several "
                       "seconds of time, but the calculation is much quicker.\r\n\r\nThis option "
                       "is now switched: ") +
           (on ? "ON" : "OFF");
}

const CalcChartSlot* StartClockWheel(int chartId)
{
    ++ClockCounter;
    // The chart selected in the list gives the clock its place and settings.
    CurrentChartSlot = -1;
    // Stays null for id 0 and for an id found in no user slot. The current slot is then left at -1
    // and the wheel gets the defaults.
    const CalcChartSlot* chart = nullptr;
    // Id 0 skips the search, so a slot whose id is 0 cannot pass for a selected chart.
    if (chartId != 0)
        for (int slot = 1; slot <= kUserChartSlots; ++slot)
            if (ChartSlot(slot).ChartId == chartId) {
                CurrentChartSlot = static_cast<std::int16_t>(slot);
                // Points into the slot table and is no copy: the caller sees whatever the slot
                // holds later.
                chart = &ChartSlot(slot);
                break;
            }
    FillClockWheel(AnimatedCharts[1], chart, CalcOptions());
    AnimationPageFile = ProgramSettings.ViewMenu[0];
    return chart;
}

} // namespace zn
