// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/search/place_zone.h"
#include "core/records/date_time_record.h"

namespace zn {

// Switch numbers of DynamicSwitches and a block (1..16). In report mode 13
// is a code (1 eclipses, +2 void-of-course Moon); the others are -1 on, 0 off.
enum DynamicSwitch : int {
    dsTransitsToRadix = 1,
    dsTransitsToTransits = 2,
    dsTransitsToProgs = 3,
    dsTransitsToDirections = 4,
    dsProgsToRadix = 5,
    dsProgsToProgs = 6,
    dsDirectionsToRadix = 7,
    dsHouseIngress = 8,
    dsSignIngress = 9,
    dsParallelsOfDeclination = 10,
    dsParallelsOfLatitude = 11,
    dsStations = 12,
    dsEclipsesAndVoid = 13,
    dsEnteringLeaving = 14,
    dsPrecession = 15,
    dsConverse = 16,
};
constexpr int kEclipseCodeEclipses = 1;
constexpr int kEclipseCodeVoidOfCourse = 2;

// Progression methods that scale the radix by the age (chart class 2).
constexpr int kProgressionAgeHarmonic = 13;
constexpr int kProgressionAgePlusOneHarmonic = 14;
// Direction methods (1..8).
enum DirectionMethodCode : int {
    dmSolarArc = 1,
    dmAscendantArc = 2,
    dmVertexArc = 3,
    dmUserRate = 4,
    dmPrimaryMundane = 5,
    dmProfections = 6,
    dmPrimaryVanDam = 7,
    dmPrimaryZodiacal = 8,
};

// Who started a dynamic run.
enum DynamicCaller : int {
    dcReportWindow = 0,
    dcPrintQueue = 1,
    dcCalendar = 3,
};

// The time zone of a report's place. The atlas lives above this layer: the
// caller that sets the zone hands in Lookup (the atlas, with the two codes of
// the place), or ZoneHoursAt, the hours (west positive) in force at a Julian
// day in universal time; without either the fixed zone is used.
struct DynamicReportZoneRecord {
    std::int32_t AtlasCode1 = -20000;
    std::int32_t AtlasCode2 = -20000;
    bool FixedZone = true;
    std::int16_t YearBound = 0;
    double Longitude = 0;
    ZoneRecord Zone;
    std::function<float(double jdUT)> ZoneHoursAt;
    PlaceZoneLookup* Lookup = nullptr;

    // The zone in force at a Julian day in universal time: the atlas's
    // answer for a known place followed with daylight saving, else Zone.
    ZoneRecord ZoneAt(double jdUT) const;
    float HoursAt(double jdUT) const
    {
        return ZoneHoursAt ? ZoneHoursAt(jdUT) : ZoneAt(jdUT).hours;
    }
};

// The program-wide settings and state of the dynamic engine, one owner with
// one reset. The entry form, task replay and the calendar fill it; the run
// drivers hand it (with the calculation settings snapshot) to the engine.
struct DynamicSettings {
    // The three request blocks by request type (report, ephemeris, calendar).
    std::array<DynamicRequestBlock, 3> Blocks;
    // The requests of the current run, 1-based (element 0 unused).
    std::vector<DynamicRequestListEntry> RequestList{1};

    std::array<std::string, kDynamicPointFileCount> DynamicPointFiles;
    std::array<std::int16_t, kDynamicSwitchCount + 1> DynamicSwitches{}; // 1..16
    std::int16_t DynamicEntryMode = 0;
    std::int16_t ProgressionMethod = 1;
    std::int16_t DirectionMethod = 1;
    bool DynamicAutoDST = false;
    bool RunUsesTransits = false;
    bool RunUsesDynamicCharts = false;
    bool RunUsesRadix = false;
    // Glyphs, colours, bold ("DynGlyphsOn", "DynColorsOn", "DynBoldOn") and
    // the sort order ("DynSort", 0..8).
    std::int16_t DynGlyphsOn = -1;
    std::int16_t DynColorsOn = -1;
    std::int16_t DynBoldOn = -1;
    std::int16_t DynSort = 0;
    // Graphic ephemeris switches: radix positions, radix aspects, degree grid
    // lines, back shading, date grid lines, sign labels, second sign labels,
    // lunations.
    std::array<std::int16_t, 8> EphemerisSwitches{};

    // Settings the progressed and directed charts read.
    int ProgDay = 0;                   // "ProgDay" 0 or 1
    int ProgAngles = 1;                // "ProgAngles" 1..5
    double UserProgRate = 0.002737909; // "UserProgRate"
    double UserDirRate = 1.0;          // "UserDirRate", degrees per year
    bool RelocateLatOnly = false;      // "RelocateLatOnly"
    int VoidOfCourseType = 0;          // "VoidOfCourseType" 0 modern, 1 traditional, 2 Lilly
    bool DynFullAccuracyOn = true;     // "DynMaxAccuracy"
    double ArcRateMultiplier = 1.0;

    // Run state.
    int DynamicRunCaller = dcReportWindow;
    bool DynamicRunActive = false;
    bool DynamicRunStopped = false;
    bool DynamicIterationAborted = false;
    DynamicReportZoneRecord DynamicReportZone;
    std::string DynamicHeaderText;
    std::string DynamicBriefText;
    DynamicColumnLayout DynamicReportColumns;

    bool Switch(int n) const { return n >= 1 && n <= kDynamicSwitchCount && DynamicSwitches[n]; }
    int RequestCount() const { return static_cast<int>(RequestList.size()) - 1; }
};

// The program's settings, kept with the program's report stores and writer
// (calc/dynamic/program_dynamic_state).
extern DynamicSettings DynamicState;
void ResetDynamicSettings();

// The graphic ephemeris options as the entry window's seven boxes
// ("chkEph0".."chkEph6") give them, into EphemerisSwitches and the request
// switches 8, 9, 12, 13 and 14 (a bit code) that carry them in a block,
// as 1 ticked and 0 not. The second box counts only with the first.
void SetEphemerisSwitches(DynamicSettings& s, const std::array<bool, 7>& boxes);

// Puts a kept block back into the program-wide settings.
void ApplyDynamicSettingsRecord(DynamicRequestBlock& block, DynamicSettings& settings);

} // namespace zn
