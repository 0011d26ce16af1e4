// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The pending request of a chart derived from a base chart in the
// calculated chart list (progressed, directed, transit, return, harmonic,
// lunar phase ...). The caller clears it, fills it, fills the place from each
// base chart when Relocate is false, tests the base with CheckSubsidiaryBase,
// and only then asks for the chart.
struct SubsidiaryRequestRecord {
    std::uint8_t ChartClass = 0; // the class to calculate (ChartClassCode)
    std::uint8_t ChartType = 0;  // the type within the class
    // Moment and place of the derived chart: the progressed or transit date,
    // the date from which a return is searched, the place of a relocation.
    ChartDetails Details;
    std::int16_t Relocate = 0;           // -1: keep Details' place for every base
    std::uint8_t ProgressionDayType = 0; // 0 standard, 1 "Bija" (sidereal constants)
    std::uint8_t ParamA = 0;             // returns: the body; harmonic pairs: value / 100
    std::uint8_t ParamB = 0;             // harmonic pairs: value mod 100; returns: 0
    std::uint8_t OptionFlags = 0;        // OptionPrecessionCorrected, OptionConverse
    std::uint8_t ParamC = 0;             // returns: the harmonic (1 the full return)
    std::uint8_t Spare = 0;
    double Rate = 0; // by class and type: progression rate, arc multiplier, arc ...
    std::array<std::uint8_t, 60> Reserved{};
    float LunarPhaseValue = 0;    // how many lunar-phase moments to find
    std::uint8_t Occurrence = 0;  // 0 current, 1 nearest, 2 next
    std::uint8_t Alternative = 0; // pre-natal: 1 female; rise/set: 1 "Visual"
    double TargetPosition = 0;    // returns: -1.0 the body's base position, else degrees
    std::uint8_t NumberOfReturns = 0;
};

extern SubsidiaryRequestRecord SubsidiaryRequest;

// Set when the user cancels the return selection during a run; the
// subsidiary entry window closes itself after a run only when it is false.
extern bool SubsidiaryCancelFlag;

// Sets the whole request to zero.
void ClearSubsidiaryRequest();

// Occurrence values of the request.
constexpr std::uint8_t OccurrenceCurrent = 0;
constexpr std::uint8_t OccurrenceNearest = 1;
constexpr std::uint8_t OccurrenceNext = 2;

// Target position of a return that means the body's own base position.
constexpr double ReturnToBasePosition = -1.0;

// The class and type of a row (1..15) of the progression and direction method
// list; rows 1..5 take the progressed-angles method (the ProgAngles setting,
// 1..5) as their type. False, with nothing set, outside 1..15.
bool SubsidiaryMethodChartType(int method, int progressedAngles, int& chartClass, int& chartType);

// True when the chart in the base slot may serve for a chart of the class
// and type; otherwise false with the reason in `text`, which the caller
// shows ("Zenthra", exclamation) before it stops.
bool CheckSubsidiaryBase(const CalcChartSlot& base, int chartClass, int chartType,
                         std::string& text);
bool CheckSubsidiaryBase(int baseSlot, int chartClass, int chartType, std::string& text);

// The chart record of a derived chart from the request: class, type and
// details from the request, event type 3, rating and source empty, house
// system, zodiac, SVP and coordinates of a new chart, the request's
// parameter and option bytes; the record's other fields keep what they held.
void ChartRecordFromRequest(const SubsidiaryRequestRecord& request, ChartRecord& record,
                            const CalcSettings& options);

// Default titles of a chart made from the charts ids[1..count] (element 0
// unused; 1 to 15 charts): up to two charts "title - class" each; more than
// two, title1 the surnames joined by "/" and title2 the first chart's class
// name as the table holds it.
void SubsidiaryChartTitle(const std::vector<std::int16_t>& ids, int count, std::string& title1,
                          std::string& title2);

// Every program-wide value of this file back to its start (tests).
void ResetSubsidiaryRequest();

} // namespace zn
