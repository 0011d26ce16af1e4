// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// Program-wide tables whose contents are fixed in the program, filled at
// every start by the start-up state. Arrays are indexed as the program counts
// them: element 0 is unused unless said otherwise (ConstellationNames and
// ModifierNames use it).

// From the string table (element k holds string group + k).
extern std::array<std::string, 6> EventTypeNames;       // group 200: "Unspecified" ... "Horary"
extern std::array<std::string, 33> HouseSystemNames;    // group 630: "Campanus" ... "S Node on 1st"
extern std::array<std::string, 19> ChartClassNames;     // group 470: "Natal" ... "van Dam"
extern std::array<std::string, 81> ChartTypeNames;      // group 490
extern std::array<std::string, 6> ProgressionRateNames; // group 600
extern std::array<std::string, 9> DirectionTypeNames;   // group 610

// The orb column (1 or 2) of an aspect set that aspects to a chart of each
// class 1..18 use: 2 for the progressed and directed classes.
extern std::array<int16_t, 19> OrbColumnOfClass;

// One row of a method list of the subsidiary chart window: the chart class and
// chart type the row makes (type 0: none).
struct MethodRow {
    int16_t chartClass = 0;
    int16_t chartType = 0;
};
extern std::array<MethodRow, 16> ProgressionMethodRows; // rows 1..15
extern std::array<MethodRow, 8> LocalityMethodRows;     // rows 1..7
extern std::array<MethodRow, 6> ReturnMethodRows;       // rows 1..5
extern std::array<MethodRow, 18> HarmonicMethodRows;    // rows 1..17
extern std::array<MethodRow, 22> VedicMethodRows;       // rows 1..21
extern std::array<MethodRow, 6> CombinedMethodRows;     // rows 1..5

extern double DefaultHarmonic; // 2, the harmonic offered first

extern std::array<std::string, 17> DynamicEventNames; // 1..16
extern std::array<std::string, 15> ProgressionNames;  // 1..14; 5..12 empty
extern int16_t ReportCount;                           // 21: the reports of the menus
extern std::array<std::string, 24> ReportNames;       // 1..23; 22, 23 beyond ReportCount
// 0 "?", 1..88 the IAU constellations by Latin name, alphabetical, ASCII.
extern std::array<std::string, 89> ConstellationNames;
// 0 "[No Modifier]", 1..4 rulership system n + " Ruler of" (only for loaded
// systems), 5 "Almuten of", 6 "Antiscia of", 7 "Contra-antiscia of".
extern std::array<std::string, 8> ModifierNames;

// Rays: colour of each ray 1..7 (red in the low byte) and the ray of each
// point 1..100 (0: none).
extern std::array<int32_t, 8> RayColours;
extern std::array<int16_t, 101> PointRays;

// The string-table name tables, orb columns, method rows, harmonic, dynamic
// event, progression, report and constellation names, in that order.
void InitBuiltinTables();

// ModifierNames from the rulership system names loaded now.
void InitModifierNames();

// RayColours, PointRays and the built-in rays of the signs, then the rays file
// over them (LoadRaysTable).
void InitRaysDefaults();

// Every table above back to empty / zero.
void ResetBuiltinTables();

} // namespace zn
