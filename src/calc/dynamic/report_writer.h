// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "calc/dynamic/dynamic_run.h"
#include "platform/progress.h"

namespace zn {

class DynamicReportClass;
class DynamicDataClass;
class PlaceZoneLookup;
struct DynamicSettings;

// What a window showing a dynamic run displays while the run goes on. The
// writer keeps it up to date and tells through the progress callback when it
// changed; the dynamic report window (caller 0), the progress dialog of the
// astro-calendar (caller 3) or the print wait window (other callers) paint
// it. A run started without a window just leaves it.
struct DynamicRunDisplay {
    // Caller 0: the status box ("Initialising", "Finished"), caller 1 the
    // print status line ("Sorting report by date...").
    std::string Status;
    int Percent = 0; // progress bar, 0..100
    bool ProgressVisible = false;
    // The report window's Copy, Map, Export, View, Info, New and Quit buttons,
    // its sort list, scroll bar and report box.
    bool ControlsEnabled = true;
    bool PrintEnabled = true;
    bool CancelEnabled = false;
    int SortIndex = -1;   // the sort list's entry once the run is complete
    int SelectedLine = 0; // 0: none
    bool ReportBoxCleared = false;
    // Caller 3: the progress dialog is shown.
    bool ProgressDialogShown = false;
};

// The settings the header reads beyond the dynamic settings, taken once by
// the caller: the eclipse timing choice, the names of the current primary
// direction method, rate and converse method, whether a printer answers, and
// the atlas that finds the report place's zones (none: every place unknown,
// its zone fixed).
struct ReportWriterOptions {
    bool EclipseExactLunarPhase = false;
    std::string PrimaryMethodName;
    std::string PrimaryRateName;
    std::string ConverseMethodName;
    bool PrinterAvailable = false;
    PlaceZoneLookup* Zones = nullptr;
    // Told the progress of a run (done of 100) and every change of the
    // display; false asks the run to stop (as the Cancel buttons do).
    ProgressCallback Progress;
};

// The text above a dynamic report: the full header (charts, points and
// aspects followed, selected events, methods, report period with its zone,
// report location) and the brief header (charts and the settings' name);
// the report zone, the run display and the column layout. It works on the
// dynamic settings it is given.
//
// A run calls, in this order: InitializeReport, InitDynRepColumns,
// CreateDynamicReportHeader, ApplyHeader, ShowDynamicProgress after each
// step, MarkReportStopped when it ends by cancel or error, CompleteReport.
// Failures (a chart slot outside 1..114, a name code out of its table) throw
// VbError(SubscriptOutOfRange) with the header kept as far as it was built;
// nothing is shown.
class ReportWriter : public DynamicReportWriterInterface {
  public:
    explicit ReportWriter(DynamicSettings& settings);

    const ReportWriterOptions& Options() const { return options_; }
    void SetOptions(ReportWriterOptions options) { options_ = std::move(options); }
    const DynamicRunDisplay& Display() const { return display_; }

    const std::string& Header() const { return header_; }
    const std::string& Brief() const { return brief_; }
    void NL();
    void Append(const std::string& message);
    void Clear();

    // "Dynamic Chart (" + id + "):" (or "Radix Positions Chart ("), the
    // details of the chart with that id, CR LF.
    void AddDynamicChart(int chartId);
    void AddRadixChart(int chartId);
    // Appends the description of the chart in `slot` (mode 0: with houses
    // and node; mode 1: with the base chart's details when the chart has no
    // data of its own).
    void DescribeChartDetails(int slot, int mode, std::string& text) const;
    // The 4-character abbreviations of the enabled aspects of the current
    // aspect set (parallels excepted), 15 on the first line and 16 on each
    // further one.
    void AddAspectRec();

    // Builds Header and Brief for the run of `requestType` and fixes the
    // report zone (settings.DynamicReportZone) and settings.ArcRateMultiplier.
    void CreateDynamicReportHeader(int requestType, DynamicReportClass& report,
                                   const DynamicDataClass& data) override;
    // The report zone as text: its zone + " (Fixed)", or, for a place the
    // atlas knows with daylight saving followed, the zone in force at
    // julDay + zone hours / 24 (which becomes the report zone) + " (Auto DST)".
    std::string TimeZoneText(double julDay, int maxYear);
    // Publishes Header and Brief as DynamicHeaderText and DynamicBriefText,
    // or appends them after "Merged Report:".
    void ApplyHeader(bool merging) override;

    // The run display at the start and end of a run, by DynamicRunCaller.
    void InitializeReport() override;
    void CompleteReport() override;
    // ratioDone 0..1 (above 1 counts as 1) as a percentage to the display and
    // the progress callback. Once the callback has answered stop (here or in
    // InitializeReport), false for the rest of the run; true while the run
    // may go on.
    bool ShowDynamicProgress(double ratioDone) override;
    // A run ended by cancel or error: the report's end date becomes
    // `dateText` (the date of the last step begun, "" when none was), and both
    // DynamicHeaderText and DynamicBriefText get CR LF CR LF + "Report was
    // stopped at " + dateText, so a truncated report never looks complete.
    void MarkReportStopped(DynamicReportClass& report, const std::string& dateText) override;

    // Loads settings.DynamicReportColumns for settings.RequestList from
    // "dyncols.ini", or from iniFile.
    void InitDynRepColumns() override;
    void InitDynRepColumns(const std::string& iniFile);

  private:
    void AddChart(const char* title, int chartId);
    void Changed(int done);

    DynamicSettings& settings_;
    ReportWriterOptions options_;
    DynamicRunDisplay display_;
    std::string header_;
    std::string brief_;
    bool stopAsked_ = false; // the progress callback answered stop this run
};

// The program's one writer, created on first use over the program's dynamic
// settings (calc/dynamic/program_dynamic_state).
ReportWriter& DynamicReportWriter();
void ResetDynamicReportWriter();

} // namespace zn
