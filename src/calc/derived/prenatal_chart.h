// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "core/records/chart_record.h"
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

// How the candidates of a type are shown: a list to pick from (the Bailey
// and Jayne types) or the one quickening candidate to confirm.
enum class PrenatalListKind { Bailey, Quickening, Jayne };

// A prenatal search of the pending request (class 8) from the base slot, as
// far as it has gone. Started, it holds what every chart of the run starts
// from, and for the Bailey birth search (type 18, confirmSex) the sex the
// base chart indicates (-1 female, else male) for the user to confirm first;
// found, the candidates in list order and the line preselected.
struct PrenatalSearch {
    int type = 0;
    bool failed = false;
    SearchMessage message; // "Cannot Proceed", "No Chart Found"
    PrenatalListKind kind = PrenatalListKind::Bailey;
    bool confirmSex = false; // type 18
    int sexIndication = 0;
    CalcChartSlot base; // a copy of the base chart
    ChartRecord record; // the chart record every chart starts from
    double birthDay = 0;
    double latitude = 0, longitude = 0;
    float zone = 0;
    std::vector<PrenatalCandidate> candidates;
    size_t preselected = 0;
};

// Checks the request and its base and takes what the candidates are found
// from; failed (with or without a message) when there is nothing to search.
// zones: the atlas's zone look-up at the request's place (nullptr: unknown).
PrenatalSearch StartPrenatalSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                                   const CalcSettings& options, PlaceZoneLookup* zones = nullptr);

// The candidates of a started search; none is a failure with its message.
void FindPrenatalCandidates(PrenatalSearch& search, const SubsidiaryRequestRecord& request,
                            const CalcSettings& options);

// The charts of the candidates picked, one at a time: Cast calculates one in
// a temporary slot (made()), List gives it the next chart id and a slot of
// the list and returns that slot (0 when the ids have run out). What is cast
// and not listed is dropped with the maker.
class PrenatalChartMaker {
  public:
    explicit PrenatalChartMaker(const PrenatalSearch& search);
    bool Ready() const { return static_cast<bool>(temp_); }
    bool Cast(const PrenatalCandidate& candidate, const CalcSettings& options);
    const CalcChartSlot& made() const { return temp_.slot(); }
    int List();

  private:
    const PrenatalSearch& search_;
    TempChartSlot temp_;
};

// The line (1..count) the Bailey list preselects among candidates sorted by
// key: expectedSign +1 looks for keys of 0 and above from the start, -1 for
// negative keys from the end; 0 when no key has that sign.
int BaileyPreselection(const std::vector<PrenatalCandidate>& sorted, int expectedSign);

// "+03", "-12", "+00".
std::string SignedDaysText(int days);
// "+0.5", "-1.3".
std::string SignedTenthsText(double value);

} // namespace zn
