#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/progressed_chart.h"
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

// The return selection window, as the search sees it. The window lives in a
// layer above and is installed there; the scripted stand-in of the tests
// implements the same.
class ReturnSelection {
  public:
    virtual ~ReturnSelection() = default;
    // False for the stand-in without a window, which asks nothing.
    virtual bool Available() { return true; }
    // The caption and a progress text, shown without blocking.
    virtual void ShowProgress(const std::string& caption, const std::string& text) = 0;
    // Several crossings of one return: one line each ("date<TAB>Direct" or
    // "Retrograde"), the first selected. Shown modally; false on Cancel, else
    // `selected` (one flag per line) holds the lines to calculate.
    virtual bool ChooseReturns(const std::vector<std::string>& lines,
                               std::vector<bool>& selected) = 0;
    virtual void Hide() = 0;
};
// Without a window the first crossing of each return is calculated.
void InstallReturnSelection(std::shared_ptr<ReturnSelection> selection);

// The caller's part of each new chart, called as soon as it is made (before
// the next one takes a slot): retain it, list it, save it when AutoSave is on.
using KeepChartCallback = std::function<void(int slot)>;

struct ReturnRun {
    std::vector<int> slots; // the charts made, in order
    bool failed = false;    // a message has told why
    bool cancelled = false; // the user cancelled; no message
};

// The charts of the request (class 4) from the base slot. Types 1, 2 and 5
// always make new charts; types 3 and 4 make one, in targetSlot when it is
// not 0. Each new chart gets the next chart id and a slot of the list and is
// handed to keep (which may be empty). A cancel or failure before a chart is
// made leaves the list, the ids and every setting as they were. `progress`
// hears the returns done of those asked for at every search step; false
// stops the run as Cancel does.
// zones: the atlas's zone look-up for the moments found (nullptr: the
// request's own zone at every moment).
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
