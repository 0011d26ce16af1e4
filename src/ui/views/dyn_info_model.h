// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_event_info.h"

namespace zn {

// What the "Dynamic Item Summary" box shows for one report line: the
// interpretation text of Interps (the heading, CR LF and the text; empty
// until an interpretation reader is installed) and the summary of the
// line's transit that ReportBox prints.
struct DynInfoContent {
    std::string interps;
    DynamicTransitSummary summary;
};

// GetDynamicEventInterp's heading, CR LF and text for a report line, once
// the interpretation reader is installed here; unset, Interps stays empty.
extern std::function<std::string(DynamicReportClass& report, int line)> DynamicEventInterpText;
// The summary box's interpretation text from the interpretation files.
void InstallDynamicEventInterpText();

// The report's used marks are cleared, the line's transit grouped and
// summarised (its hit numbers set again), and for a station or an eclipse
// the aspects to the radix chart dated by the run's zone at the event.
// Nothing for a line outside the report.
DynInfoContent DynamicItemSummary(DynamicReportClass& report, int line,
                                  const DynamicSettings& dynamic, const CalcSettings& calc);

// Where aspect `index` (0-based, closest first) of the radix aspect list
// stands: three to a row, column c at (0.33 c + 0.05), its point at
// (0.33 c + 0.11) and its orb at (0.33 c + 0.17) of the box's width.
struct DynInfoAspectPlace {
    int row = 0;
    double aspectX = 0, pointX = 0, orbX = 0;
};
DynInfoAspectPlace DynInfoAspectAt(int index);

// The summary picture's height for lines `lineHeight` high: its lines, and
// under them the aspects' title, a blank line and the aspects three to a
// row, with a margin above and below.
int DynInfoSummaryHeight(const DynamicTransitSummary& summary, int lineHeight);

// The three cells of a radix aspect: the aspect and the point, as glyphs
// (to be mapped for the glyph font) when glyphs are on and a glyph set is
// loaded, else as their abbreviations; each with its colour; then the orb.
struct DynInfoAspectTexts {
    bool glyphs = false;
    std::string aspect, point, orb;
    std::int32_t aspectColour = 0, pointColour = 0;
};
DynInfoAspectTexts DynInfoAspectTextsOf(const DynamicRadixAspect& aspect, bool glyphs);

// One text of the summary picture: its box in pixels, its text, whether it
// is drawn in the glyph font and whether its glyphs are mapped for that font
// (not when no glyph set is loaded), and its colour when it is drawn in one
// (else black).
struct DynInfoSummaryCell {
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;
    bool glyphFont = false;
    bool mapGlyphs = false;
    bool coloured = false;
    std::int32_t colour = 0;
};
// The texts of the summary picture `width` wide, lines `lineHeight` high
// from 3 pixels down: the summary lines (a report line as the report's text
// form writes it, trimmed), then the aspects' title and the radix aspects
// three to a row, as the run's glyph and colour switches show them.
std::vector<DynInfoSummaryCell> DynInfoSummaryCells(DynamicReportClass& report,
                                                    const DynamicTransitSummary& summary,
                                                    const DynamicSettings& dynamic, int width,
                                                    int lineHeight);

} // namespace zn
