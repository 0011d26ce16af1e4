// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/calc_settings.h"
#include "core/settings/report_settings.h"

namespace zn {

struct ProgramSettingsData;

// The options that drawing a page reads, as one snapshot taken from the
// program settings (core/settings/program_settings.h, where their keys,
// defaults and ranges are declared; the fields keep the names they have
// there). The command that draws a page takes the snapshot once and hands it
// down; nothing in pages reads the program settings itself.
struct PageSettings {
    // Positions calculated while drawing (zodiac bands, point lists, extra
    // points, stations, declination motions).
    CalcSettings calc;
    // What the page tables that run a report's calculation read (the hyleg).
    ReportSettings reports;
    // How the horary considerations decide that the Moon is void of course.
    std::int32_t VoidOfCourseType = 0;
    // Whether the eclipse search gives the times of the New and Full Moons.
    bool EclipsePhaseTimes = true;

    // Section "AspectFilter".
    std::int32_t FilterAlgorithm = 0;
    std::uint8_t FilterPercent = 0;
    float FilterMaxOrb = 0;
    std::uint8_t FilterHarmonic = 0, FilterAspect = 0, FilterAspectPattern = 0, FilterPoint = 0;
    std::uint8_t FilterAppSep = 0;
    bool FilterAutoApply = false, FilterAutoReset = false;

    // Section "AspectHighlight".
    std::int32_t HighlightAlgorithm = 0;
    std::uint8_t HighlightMultiplier = 0;
    std::vector<float> HighlightMaxOrb;
    std::vector<std::uint8_t> HighlightMultipliers;
    bool HighlightDrawConjunction = false, HighlightUseAppSepLineStyle = false;

    // Section "SuperImposition".
    std::int32_t SuperType = 0;
    std::int16_t SuperPoint = 0;
    bool SuperShowImposed = false;

    // Grids and aspect lines.
    bool ShowAnglesInGrid = false, AngleInDMS = false, AngleBaseTo180 = false;
    bool UseTranOrbsForTranCharts = false;

    // Wheels and dials.
    std::array<std::string, 7> WheelFile, DialFile; // file names with extension
    std::string PointFileName, ExtraFileName, UDPFileName;
    // The current star, parts, asteroid and bodies files (names without
    // folder or extension).
    std::string StarFileName, PartsFileName, AstFileName, ElemFileName;
    double UserSVP = 0; // the SVP of user-defined points
    std::int16_t RulershipLevel = 1;
    double DialOrb = 0;
    bool VernalPointOff = false;
    bool ShowInWheels = false;
    std::int32_t StationMethod = 0;
    double StationTimeOrbDays = 0, StationAngleOrbDegs = 0;
    double StationMinAbsDailyRate = 0, StationRatioOfAvgSpeed = 0;

    // Text blocks.
    std::string CaptionDateFormat;
    bool DoCompliments = false;
    std::array<std::string, 6> Compliments;

    // The page and its output.
    float LMargin = 0, TMargin = 0, RMargin = 0, BMargin = 0; // 0..0.4 of the page
    bool MFCaptions = false, MFMonochrome = false;
    std::int32_t BackColor = 0;
    bool Reverse = false;
    std::string BackGraphic;
    std::int16_t TileBackGraphic = 0;
};

// The snapshot of the given settings.
PageSettings PageSettingsOf(const ProgramSettingsData& settings);
// The snapshot of the program settings as they stand now. Only the commands
// that draw a page (in ui) and tests call it.
PageSettings PageSettingsNow();

} // namespace zn
