// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/dynamic/dynamic_columns.h"

namespace zn {

class DrawContext;

class DynamicReportClass;

// Where a dynamic report line goes: text only (cells joined by a blank),
// drawn on the target's context (the report window's picture box or a
// printed page, as the context's traits say), or text for the clipboard
// (cells joined by a tab).
enum DynamicLineDevice : int {
    dldText = 0,
    dldDrawn = 1,
    dldTabbedText = 4,
};

// The surface a line is drawn on. Lines are written at the context's current
// position, top-aligned, and end by moving to the start of the next line.
// Column edges are report units (one screen pixel at 96 dots per inch). On a
// window (a context whose traits are interactive) they are scaled by the
// context's pixels per inch over 96; on paper so that the report box's width
// spans the printable width. The report font is the screen font on a device
// with screen fonts, else the printer font.
struct DynamicLineTarget {
    DrawContext* Context = nullptr;
    // The report box's width in report units (its ScaleWidth); on the
    // printer also the width the columns are scaled from.
    int BoxWidth = 0;
    // The printer: its printable width in the context's units.
    int PrinterWidth = 0;
    // A window: a line that would start below this height (device pixels)
    // is not drawn. 0: no limit.
    int ScreenHeight = 0;
    // The text height in points; the font is the report font of the device
    // or the glyph font.
    float FontPoints = 9;
    // The print settings' colour count: colours are printed only above 2.
    int PrinterColourValue = 256;
    // Bold text (the report window's "Bold Text" switch).
    bool Bold = false;
    // Glyph cells as text whatever the glyph switch says (a copy for the
    // clipboard, which has no glyph font).
    bool GlyphsOff = false;
};

// One cell of a line: `text` (UTF-8; glyphs already in their drawn form)
// between the left edge and the next column's left edge, placed by the
// column's alignment, in `colour` (0x00BBGGRR) when colourOn, in `fontName`
// (empty: the glyph font when glyphFont is set, else the device's report
// font). On a window: with clip the text is clipped to the cell, and the
// colour is fitted to the background. On paper: a text wider than the cell
// is cut to fit with "..". The text modes append the text to textLine. A
// column number outside 1..25 throws VbError(SubscriptOutOfRange).
void PrintReportCell(int lineDevice, const DynamicLineTarget& target, bool colourOn, bool glyphFont,
                     std::int32_t colour, int column, const DynamicColumnLayout& columns,
                     const std::string& text, int left, int right, std::string& textLine,
                     const std::string& fontName, bool clip);

// Writes the line of event `eventNumber` of the report cell by cell in the
// columns; -1 is a blank line (an empty line when drawn, nothing
// in the text), 0 draws nothing. textLine is emptied first and receives the
// cells for the text kinds. The request entry of the event, the report
// zone and the display switches (DynGlyphsOn, DynColorsOn) come from the
// report's settings. Failures (a column kind outside 0..23, more than 24
// columns, a sign outside 1..13, a chart slot outside 1..114, a method of 0)
// throw, leaving the line drawn as far as it got.
void DrawDynamicReport(DynamicReportClass& report, int lineDevice, const DynamicLineTarget& target,
                       int xOffset, int eventNumber, std::string& textLine,
                       const DynamicColumnLayout& columns, bool clip);

} // namespace zn
