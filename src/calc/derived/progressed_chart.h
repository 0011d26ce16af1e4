// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/subsidiary_request.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Progressed, directed and transit charts from a base chart and a request.
// Julian days are ephemeris time; angles degrees; intervals days.

// The options these charts read, taken once from the program settings.
struct ProgressionSettings {
    bool relocateLatOnly = false;      // "RelocateLatOnly": progress the base RAMC alone
    int progDay = 0;                   // "ProgDay": 0 standard, 1 "Bija"
    double userProgRate = 0.002737909; // "UserProgRate": ratio per day
};
ProgressionSettings ProgressionOptions(const CalcSettings& options);

// Constants of the progressions.
constexpr double kTropicalYear = 365.24219907;
constexpr double kSiderealYear = 365.25636042;
constexpr double kLunarMonth = 27.32158648147;
constexpr double kLunarMonthBija = 27.32264580745;
constexpr double kBijaDayFactor = 0.99726956633;
constexpr double kDefaultUserProgRate = 0.002737909;
constexpr double kMeanAngleRate = 0.985417; // degrees per day of motion

// Progression types of ProgressionRate: the chart class less 9 (the
// secondary rate for every type without a rate of its own).
constexpr int kProgressionSecondary = 1;
constexpr int kProgressionTertiary = 2;
constexpr int kProgressionMinor = 3;
constexpr int kProgressionUser = 4;
constexpr int kProgressionOneToOne = 12;

// Days of ephemeris motion per day of elapsed time: tertiary d / month,
// minor 27.32158648147 / 365.24219907 in both day types, user the userRate
// when above 0 (else 0.002737909), type 12 one, any other (secondary)
// d / year; d is 0.99726956633 with day type 1, else 1. The user rate is a
// parameter: no setting is changed for one calculation.
double ProgressionRate(int progressionType, int dayType, double userRate);

// Sets the RAMC of `chart` by the angle method (1 "SA in Long", 2 "SA in RA",
// 3 "Naibod in Long", 4 "Naibod in RA", 5 and any other: the RAMC given, the
// moment's own) and recomputes its angles. longitudeDifference is the base
// chart's longitude less the new place's (0 keeps the base place).
void ProgressAngles(bool placeDiffers, double longitudeDifference, double interval, double& ramc,
                    double obliquity, double latitude, double zodiacOffset,
                    const CalcChartSlot& base, CalcChartSlot& chart, int method,
                    const CalcSettings& options);

// The chart of a progression class (2, 11, 12, 13, 15), a directed chart
// (3) or a transit chart (17) of the base slot for the request's moment and
// place. targetSlot 0: the chart takes the next chart id and a slot of the
// list (CurrentChartSlot), which is returned; retaining and listing it are the
// caller's. Otherwise it is calculated into targetSlot. Returns 0, with no
// chart id taken, when the chart cannot be made (no base, an id overflow,
// the true tertiary Moon searches failing).
int CalcProgressedChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                        const ProgressionSettings& settings, const CalcSettings& options);

// The calendar date of the slot's Julian day moved by the hours between the
// chart's clock time and noon (noon flag) or midnight, scaled as a year per
// day: the date a progressed chart stands for.
DateRecord AdjustedCalculationDate(const CalcChartSlot& slot, bool noon);

} // namespace zn
