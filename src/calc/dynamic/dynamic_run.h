// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"
#include "platform/progress.h"

namespace zn {

class ExtraPointFiles;
class PlaceZoneLookup;

// The report writer as a run uses it, in this order: InitializeReport,
// InitDynRepColumns, CreateDynamicReportHeader, ApplyHeader,
// ShowDynamicProgress after each step, MarkReportStopped when the run ends
// by cancel or error, CompleteReport. The header texts are DynamicHeaderText
// and DynamicBriefText of the settings. A run without a writer writes no
// header and marks the stopped note itself.
class DynamicReportWriterInterface {
  public:
    virtual ~DynamicReportWriterInterface() = default;
    virtual void InitializeReport() = 0;
    virtual void InitDynRepColumns() = 0;
    virtual void CreateDynamicReportHeader(int requestType, DynamicReportClass& report,
                                           const DynamicDataClass& data) = 0;
    virtual void ApplyHeader(bool merge) = 0;
    // fraction 0..1 of the whole run; false once the run is to stop.
    virtual bool ShowDynamicProgress(double fraction) = 0;
    // The report's end date becomes dateText and both header texts get the
    // note "Report was stopped at " + dateText.
    virtual void MarkReportStopped(DynamicReportClass& report, const std::string& dateText) = 0;
    virtual void CompleteReport() = 0;
};

// Where a run stands, for the window that shows it while it goes: the
// dynamic report window for runs of caller 0, the print status line for the
// others. `change` says what the run did last; the other fields hold what it
// has told so far. A run never calls a window directly.
struct DynamicRunProgress {
    enum Change {
        Begun,       // a new report: no sort chosen, the page and its columns redrawn
        Header,      // the report's header text (with the stopped note at the end)
        Technique,   // a pass of a technique began
        StepDate,    // a time step began, at stepDate
        Percent,     // the share of the pass done
        PrintStatus, // runs for another caller: "Calculating for <date>\t : <n>% Complete"
    };
    Change change = Begun;
    std::string header;
    std::string technique;
    std::string stepDate;
    int percent = 0; // of the pass, 0..100
    std::string printStatus;
};

// What the caller of a run hands in from the layers above the engine.
struct DynamicRunContext {
    DynamicRunContext(DynamicSettings& settings, const CalcSettings& calcSettings)
        : dynamic(settings), calc(calcSettings)
    {
    }

    DynamicSettings& dynamic;
    const CalcSettings& calc;
    DynamicReportWriterInterface* writer = nullptr;
    // Told each change of where the run stands; empty: nothing is shown.
    std::function<void(const DynamicRunProgress& progress)> showProgress;
    // Called at every step with the run's progress in thousandths; false
    // asks the run to stop (as the Cancel buttons do).
    ProgressCallback progress;
    // Called where the run pauses between its searches: the window lets its
    // waiting events run (repaints, a click on Cancel) and answers false when
    // the run is to stop. Empty: the run never pauses, and only `progress`
    // stops it.
    std::function<bool()> keepRunning;
    // Stars, parts and asteroid selections of extra point groups.
    ExtraPointFiles* extraFiles = nullptr;
    // The user-defined points file ("UDPFileName", without ".ptu"), whose
    // points move with the run when the moving point lists select them.
    std::string userPointFile;
    // The folder of the point selection files, ending in "/".
    std::string selectionFolder;
    // The entry form's chosen charts (radix id, position id or 0) when the
    // caller names none.
    std::function<void(int& radixId, int& positionId)> chartsFromForm;
    // The atlas that finds the zones of the report place when daylight
    // saving is followed; none: the zone of the request stays.
    PlaceZoneLookup* zones = nullptr;
    // Primary directions of a pass (methods 5 and 8): the hits and the
    // ingresses of the period into the report; none: the program's primary
    // directions object (RunPrimaryDirections).
    std::function<void(DynamicReportClass& report, bool enterLeave, bool signIngress,
                       bool houseIngress)>
        primaryDirections;
    // Glyph texts of chart points and midpoints for the point lists.
    std::function<std::string(int point)> pointGlyph;
    std::function<std::string(int a, int b)> midpointGlyph;
    bool moonParallax = false; // the Moon parallax correction preference
    bool fullHeaderOn = true;  // "DynFullHeaderOn"
};

// What a run did, for its caller to tell the user: whether it ran at all,
// how it ended and what it found. The run shows no message itself.
struct DynamicRunRecord {
    bool started = false;   // false: nothing ran
    bool noChart = false;   // refused because no chart was chosen
    bool cancelled = false; // stopped by Cancel; the hits found stay
    int events = 0;         // transit events in the report afterwards
    // The error that ended the run early (the report is truncated); empty
    // when none.
    std::string error;
    // The report's completion failed, with this error text.
    bool completionFailed = false;
    std::string completionError;
    // Named extra point files that gave the run no points (missing, empty
    // or without positions); the run went on without them.
    std::vector<std::string> filesWithoutPoints;
};

// Runs the dynamic techniques of request type `requestType` for the chart
// `radixChartId` (the chart that moves) and `positionChartId` (the chart
// that gives the radix positions; 0 the same): the point lists, the header,
// the passes and the completion. Cancel or an error keeps the hits found,
// notes "Report was stopped at " and the date in both header texts, and
// frees every slot the run took. A run with no chart is refused (started
// false).
DynamicRunRecord CalcDynamic(int requestType, int radixChartId, int positionChartId, bool merge,
                             DynamicRunContext& context);

// The note a stopped run adds to both header texts: CR LF CR LF "Report
// was stopped at " and the date of the last step begun.
std::string StoppedNote(const std::string& dateText);

} // namespace zn
