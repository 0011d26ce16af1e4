// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/progressed_chart.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "platform/progress.h"

namespace zn {

// Return and ingress charts: the moment a body comes back to a longitude (its
// base position or one typed by the user, optionally a harmonic of it), and
// the "Wynn Key" and "Progressed Solar" charts built from the two solar
// returns around a date. Julian days are ephemeris time.

// Request types of a return (SubsidiaryRequest.ChartType of class 4).
constexpr int kReturnSolar = 1;
constexpr int kReturnLunar = 2;
constexpr int kReturnWynnKey = 3;
constexpr int kReturnProgressedSolar = 4;
constexpr int kReturnOfPoint = 5;

// Room for the geocentric crossings of one return.
constexpr int kReturnCrossings = 5;

// The caller's part of each new chart, called as soon as it is made (before
// the next one takes a slot): retain it, list it, save it when AutoSave is on.
using KeepChartCallback = std::function<void(int slot)>;

struct ReturnRun {
    std::vector<int> slots; // the charts made, in order
    bool failed = false;    // the message (when not empty) tells why
    bool cancelled = false; // the user cancelled; no message
    SearchMessage message;  // "Cannot Find Return"
};

// How a step of the return search ended.
enum class ReturnStep { Found, Failed, Cancelled };

// The geocentric crossings of the target found for one return: one, or
// several near a station (direct, retrograde, direct ...), for the caller
// to choose from; none when no crossing lies near the estimate. Ephemeris
// time; zone: the hours the crossings are shown in.
struct ReturnCrossings {
    std::vector<double> moments;
    float zone = 0;
};

// The return search of a request (class 4) from the base slot, one return
// at a time, so that the caller can choose among the crossings of each
// before the next is searched from it. Types 1, 2 and 5 always make new
// charts, count returns in one pass; types 3 and 4 find the two solar
// returns around the request moment in two passes and make one chart, in
// targetSlot when it is not 0, when the search finishes. Each new chart
// gets the next chart id and a slot of the list and is handed to keep
// (which may be empty). A cancel or failure before a chart is made leaves
// the list, the ids and every setting as they were. `progress` hears the
// returns done of those asked for at every search step; false stops the
// run as Cancel does.
// zones: the atlas's zone look-up for the moments found (nullptr: the
// request's own zone at every moment).
class ReturnChartSearch {
  public:
    ReturnChartSearch(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                      const ProgressionSettings& settings, const CalcSettings& options,
                      KeepChartCallback keep, ProgressCallback progress = {},
                      PlaceZoneLookup* zones = nullptr);
    ~ReturnChartSearch();
    ReturnChartSearch(const ReturnChartSearch&) = delete;
    ReturnChartSearch& operator=(const ReturnChartSearch&) = delete;

    // True while a return remains to be searched.
    bool More() const;
    // The return the next step searches (1..Count()) of its pass, and
    // whether it is the first of a pass.
    int Number() const;
    int Count() const;
    bool StartsPass() const;
    // Searches the next return; Failed says why in the run's message.
    ReturnStep Next(ReturnCrossings& crossings);
    // The charts of the crossings chosen (one flag each; several crossings
    // only) of the return Next found; none chosen searches the next return
    // from beyond it.
    void Take(const std::vector<bool>& chosen);
    // The user cancelled: nothing more is searched or made.
    void Cancel();
    // The charts made and how the run ended; types 3 and 4 make their chart
    // here. A cancelled run sets SubsidiaryCancelFlag.
    ReturnRun Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole search without asking: the first crossing of each return.
ReturnRun CalcReturnChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                          const ProgressionSettings& settings, const CalcSettings& options,
                          const KeepChartCallback& keep, const ProgressCallback& progress = {},
                          PlaceZoneLookup* zones = nullptr);

// The timing uncertainty of the chart's position of body p in seconds:
// 43200 when the body moves less than the ephemeris accuracy over half a
// day, else the accuracy (arc seconds) over the speed (degrees per day) x 24.
double ReturnTimingUncertainty(const CalcChartSlot& slot, int body);

// The name of a return to a typed target: "<sign> Ingress of <body>" for a
// multiple of 30 degrees, else "<body> Transiting <position>".
std::string ReturnTargetName(int body, double target);

} // namespace zn
