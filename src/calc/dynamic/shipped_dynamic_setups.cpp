// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/shipped_dynamic_setups.h"

#include <initializer_list>

namespace zn {

namespace {

// Every shipped setup follows the chart's own place with daylight saving
// followed, and starts on the day it is chosen once date rules are read
// (rule kind 2, relative to today, no adjustment); until then on the date
// typed, the first day of 2026.
DynamicSetupRecord Base(const char* name, int period, int unit)
{
    DynamicSetupRecord r;
    r.Name = name;
    r.StartDate = "1 Jan 2026";
    r.Period = static_cast<std::int16_t>(period);
    r.PeriodUnit = static_cast<std::int16_t>(unit);
    r.Relocated = 0;
    r.NoAutoDST = 0;
    r.ProgressionMethod = 1; // secondary
    r.DirectionMethod = dmSolarArc;
    // Transits of the slow planets, which make the lasting events; the
    // planets, angles and nodes progress and receive. Extra files: none.
    r.PointFiles = {"outer", "plan&ch", "plan&ch", "standard", "standard", "", "", ""};
    r.DateRule.Kind = 2;
    r.DateRule.Year = 2026;
    r.DateRule.Month = 1;
    r.DateRule.Day = 1;
    return r;
}

DynamicSetupRecord Report(const char* name, int period, int unit, std::initializer_list<int> on,
                          int eclipses = 0)
{
    DynamicSetupRecord r = Base(name, period, unit);
    for (int n : on)
        r.Switches[static_cast<std::size_t>(n)] = 1;
    r.Switches[dsEclipsesAndVoid] = static_cast<std::int16_t>(eclipses);
    r.PackedRate = 0 * 1000 + 360; // multiplier x1
    return r;
}

DynamicSetupRecord Ephemeris(const char* name, double modulus)
{
    DynamicSetupRecord r = Base(name, 1, 3);
    r.Switches[1] = -1; // "&Transits"
    r.PackedRate = static_cast<float>(0 * 1000 + modulus);
    return r;
}

} // namespace

std::vector<DynamicSetupRecord> ShippedDynamicSetups(int kind)
{
    if (kind == dskEphemeris)
        return {Ephemeris("Outer Planets Transits", 360),
                // The 45 degree range brings the hard aspects onto one line.
                Ephemeris("Outer Planets Transits, 45 Degrees", 45)};
    if (kind != dskReport)
        return {};
    return {
        // A year of transits with the stations, ingresses and eclipses
        // that time them.
        Report("Transits to Radix", 1, 3,
               {dsTransitsToRadix, dsSignIngress, dsStations, dsEnteringLeaving},
               kEclipseCodeEclipses),
        // Progressions move about a degree a year: five years show a few
        // exact aspects.
        Report("Secondary Progressions to Radix", 5, 3,
               {dsProgsToRadix, dsProgsToProgs, dsHouseIngress, dsSignIngress}),
        Report("Solar Arc Directions to Radix", 5, 3, {dsDirectionsToRadix, dsHouseIngress}),
        Report("Transits, Progressions and Solar Arc", 1, 3,
               {dsTransitsToRadix, dsProgsToRadix, dsDirectionsToRadix, dsStations}),
    };
}

std::string ShippedDynamicSetupBytes(int kind)
{
    std::string bytes;
    for (const DynamicSetupRecord& r : ShippedDynamicSetups(kind))
        bytes += PackDynamicSetupRecord(r);
    return bytes;
}

} // namespace zn
