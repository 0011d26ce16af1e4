// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_reading_settings.h"

#include "calc/chart/coordinates.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"

namespace zn {

// Gathers the settings into one object that no longer depends on ProgramSettings.
ChartReadOverrides CurrentChartReadOverrides()
{
    const ProgramSettingsData& s = ProgramSettings;
    ChartReadOverrides overrides;
    overrides.zodiac = s.OverrideZodiac;
    overrides.zodiacCode = s.Ayanamsa;
    overrides.coords = s.OverrideCoords;
    overrides.coordsCode = s.Coords;
    overrides.houses = s.OverrideHouses;
    overrides.userSVP = static_cast<float>(s.UserSVP);
    // The calculation settings are copied into the function object, so it stays valid and
    // unchanged after this call, whatever happens to the program settings.
    overrides.houseSystemFor = [options = CalcSettingsOf(s)](int zodiac) {
        return DefaultHouseSystemFor(zodiac, options);
    };
    return overrides;
}

// Passes everything on to the overload with a seventh argument, taking the overrides anew for each
// read.
void ReadChartRecord(const std::string& path, std::int32_t recordNumber, ChartRecord& record,
                     std::string& comment, EventList& events, std::int16_t& status)
{
    ReadChartRecord(path, recordNumber, record, comment, events, status,
                    CurrentChartReadOverrides());
}

} // namespace zn
