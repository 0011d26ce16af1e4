// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "core/settings/report_settings.h"
#include "reports/interpretations/interp_topics.h"
#include "reports/interpretations/rtf_text.h"

namespace zn {

// The eight sections of the full interpretations report, in the order of
// the print dialog's boxes ("TextCats" bit n - 1 for box n).
enum InterpReportSection : int {
    irsIntroduction = 0,
    irsBalances = 1,
    irsHouseCusps = 2,
    irsChartPoints = 3,
    irsRulerships = 4,
    irsAspects = 5,
    irsRays = 6,
    irsDegrees = 7,
};
constexpr int kInterpReportSections = 8;

// What the full report takes from its caller: the output mode and page,
// the window's mode (general: title and introduction only; chart mode: the
// topics' chart variants), the eight section switches and the topic options
// (folders, extra point names).
struct FullInterpReportOptions {
    bool rtf = true;
    int paperWidth = kA4WidthTwips;
    int paperHeight = kA4HeightTwips;
    bool generalMode = false;
    std::array<bool, kInterpReportSections> sections{};
    InterpTopicOptions topic;
};

// The sections as "TextCats" holds them and back (bit n - 1 = box n).
std::array<bool, kInterpReportSections> InterpSectionsOfBits(int bits);
int InterpBitsOfSections(const std::array<bool, kInterpReportSections>& sections);

// The document of the full interpretations report of chart `slot` (and of
// InterpTopic.InterpChart2 when it is set and differs: synastry). The
// interpretation file of InterpType must be open. The topic items and the
// info type are put back afterwards.
std::string FullInterpReportText(int slot, const FullInterpReportOptions& options);

// Writes the report to `path` through a temporary file renamed over it once
// the document is complete. Nothing is written when no interpretation file
// can be opened (false) or when the report fails on the way ("Report Error"
// shown, false). A file that cannot be written is reported. With beep the
// system beep sounds after a written report.
bool BuildFullInterpReport(int slot, const std::string& path,
                           const FullInterpReportOptions& options, bool beep);

// Firdaria interpretations report. The present moment is the clock's local
// time made universal by the zone of the default place (hours, west
// positive: UT = local + zoneHours); birth is the chart's clock time made
// universal by its own zone.
struct FirdariaReportOptions {
    bool rtf = true;
    int paperWidth = kA4WidthTwips;
    int paperHeight = kA4HeightTwips;
    double defaultZoneHours = 0;
};

// The text of a firdaria period: category 15 of the "firdaria" file for the
// ruler alone when both rulers are the same, else category 19 for (major
// ruler, the file's conjunction, subperiod ruler). Makes type 11 the current
// interpretation type. True when a text was found; otherwise the text holds
// the no-text text, or is left as it was when the file cannot be opened.
// The text is left as read (format tags and all).
bool FirdariaPairText(int ruler, int subRuler, std::string& text);

// Range 0 the period that holds the present, 1 it and its neighbours, 2 all
// 79 rows; variant 0 or 1 as CalcFirdariaPeriods. True when built.
bool BuildFirdariaInterpReport(int slot, int variant, int range,
                               const FirdariaReportOptions& options, std::string& text);

// Midpoint interpretations report from the "midpoints" file, for the
// chart's selected points (points 1..50; one of each opposite pair left out
// when the modulus divides 180): kind 0 "PLANETS TO MIDPOINTS", the chart's
// midpoint trees within `orb` (degrees) in the modulus (degrees; 0 counts as
// 1), each midpoint with its point-to-midpoint text; kind 1 "GENERAL
// MIDPOINTS", the general text of every pair. False when the file cannot be
// opened. Makes type 12 the current type.
bool BuildMidpointInterpReport(int slot, int kind, float modulus, double orb,
                               const ReportSettings& settings, const FirdariaReportOptions& output,
                               std::string& text);

} // namespace zn
