// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/calc_settings.h"
#include "core/settings/report_glyphs.h"

namespace zn {

struct ProgramSettingsData;

// The options that text reports read, as one snapshot taken from the
// program settings (core/settings/program_settings.h declares their keys,
// defaults and ranges; the fields keep the names they have there). The
// command that makes a report takes it once and hands it down; nothing in
// reports reads the program settings or the glyph set itself. The report
// window's glyph, colour, bold and full-header switches reach the report
// writers as ReportSwitches (reports/buffer/report_line_buffer.h).
struct ReportSettings {
    // Positions calculated while a report is made (superimposition by a
    // base chart, stations, nodes).
    CalcSettings calc;

    // Section "SuperImposition": how chart B is turned onto chart A.
    std::int32_t SuperType = 0; // 0 off, 1 by whole signs, 2 by exact position
    std::int16_t SuperPoint = 22, SuperPoint2 = 22;
    bool SuperShowImposed = false; // chart B itself is shown turned
    bool SuperUseRadixPoint = false;

    // The current point selection file, without folder and ".pts".
    std::string PointFileName = "plan&ch";
    // The current asteroid selection (".ast"), extra bodies file (".dat")
    // and extra ring file (".pte"), without folder and extension.
    std::string AstFileName, ElemFileName, ExtraFileName;
    // The current Arabic parts file, without folder and ".arp".
    std::string PartsFileName = "allparts";
    // The main window's vernal point switch: midpoint and difference lists
    // take the vernal point (0 Aries) as point 0.
    bool RepVPOn = false;

    float RepModulus = 0; // degrees
    double RepOrb = 0;    // degrees
    std::int16_t RulershipLevel = 1;
    // Midpoint trees: midpoints that contain the focus point itself join
    // its tree; a tree's entries in order of signed, not absolute, orb.
    bool AllowOwnTreeMPs = false, TreeMPOrderUseSign = false;

    // The stationary rule of the chart analysis ("StationMethod" 0..3 and
    // its orbs) and the highlight of declinations out of bounds.
    std::int32_t StationMethod = 0;
    double StationTimeOrbDays = 1.0, StationAngleOrbDegs = 0.033334;
    double StationMinAbsDailyRate = 0.016667, StationRatioOfAvgSpeed = 0.03;
    bool HighlightOOBPoints = false;
    std::int32_t HighlightOOBColor = 0;

    // The fixed-star reports: the star file (without folder and ".fst"),
    // the paran kinds in use (bits 1 rising, 2 upper culmination, 4 setting,
    // 8 lower culmination), how paran moments are shown, and whether the
    // report background is dark ("Reverse", as the colour scheme's contrast
    // update judged it), which picks the grey of unused kinds.
    std::string StarFileName = "brady";
    std::int16_t ParanFlag = 15;
    bool ParansAsLST = false, ParansLSTAsTime = false;
    bool DarkBackground = false;

    // The points lists of the pages: no title line ("SkipPointsListHeader")
    // and the star file of the Chinese mansions in the system data folder.
    bool SkipPointsListHeader = false;
    std::string ChineseMansions = "ChLunMan.fst";

    // The report window's own choices, not stored settings: the caller sets
    // them before handing the snapshot down.
    std::int16_t RulershipSystem = 1; // from 1
    bool ReportZodiacSort = false;
    // The report was asked for through a chart window, which offers no
    // Ashtkoot reports: they refuse.
    bool AshtkootFromChartWindow = false;
    // The glyphs and report fonts the text reports are written with; the
    // program's come from its glyph set and font manager
    // (ProgramReportGlyphs in pages/fonts).
    ReportGlyphs glyphs;
};

// The snapshot of the given settings.
ReportSettings ReportSettingsOf(const ProgramSettingsData& settings);
// The snapshot of the program settings as they stand now. Only the commands
// that make a report (in ui) and tests call it.
ReportSettings ReportSettingsNow();

} // namespace zn
