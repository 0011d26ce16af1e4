#pragma once

#include <string>
#include <vector>

#include "calc/chart/chart_selection.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "core/records/date_time_record.h"

namespace zn {

// Prenatal charts (chart class 8): an epoch before birth in a fixed relation
// to the birth chart (Bailey conception, quickening, the Jayne periods), or a
// birth found forwards from such an epoch to rectify the birth time. Julian
// days are ephemeris time.

constexpr double kSiderealMonthDays = 27.32158648147;
constexpr double kTenSiderealMonths = 273.2158648;
constexpr double kQuickeningMonthDays = 27.3252;
constexpr double kBaileyDayStep = 1.002738;
constexpr double kBaileyFirstDeviation = 5.0;
constexpr double kBaileyMaximumDeviation = 7.5;

// One candidate moment. For the Bailey method also the targets the epoch was
// cast for, the MC found for its Ascendant, its sort key (days from ten
// sidereal months) and the rectified birth time.
struct PrenatalCandidate {
    double jd = 0;              // the moment, ephemeris time
    DateTimeRecord local;       // its local date and clock time
    double targetAscendant = 0; // Bailey
    double targetMoon = 0;      // Bailey: the Moon's target (modulo 180)
    double mc = 0;              // Bailey: the MC of the Ascendant found
    double moon = 0;            // the Moon's longitude at the moment
    int key = 0;                // Bailey
    std::string rectifiedTime;  // Bailey
    double timeDifference = 0;  // Bailey: |base - rectified birth|, days
    double keptMoon = 0;        // Jayne methods 1 and 3: the Moon at the phase
    double deviation = 0;       // Jayne: the Moon deviation shown
    double days = 0;            // Jayne: start - the candidate's day
};

struct PrenatalRun : SpecialChartRun {
    std::vector<PrenatalCandidate> candidates; // in list order
};

// The charts of the pending request (class 8) from the base slot: the
// candidates are listed in the chart selection window (Bailey and Jayne
// types), and each picked candidate becomes a chart handed to keep; a single
// candidate (and a single pick) is confirmed first. Cancel at any question
// ends the run; charts already made stay.
// zones: the atlas's zone look-up at the request's place (nullptr: unknown).
PrenatalRun CalcPrenatalChart(int baseSlot, const SubsidiaryRequestRecord& request,
                              const CalcSettings& options, const SpecialChartKeep& keep,
                              PlaceZoneLookup* zones = nullptr);

// The line (1..count) the Bailey list preselects among candidates sorted by
// key: expectedSign +1 looks for keys of 0 and above from the start, -1 for
// negative keys from the end; 0 when no key has that sign.
int BaileyPreselection(const std::vector<PrenatalCandidate>& sorted, int expectedSign);

// "+03", "-12", "+00".
std::string SignedDaysText(int days);
// "+0.5", "-1.3".
std::string SignedTenthsText(double value);

} // namespace zn
