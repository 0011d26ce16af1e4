// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>

#include <cstdint>
#include <string>

#include "reports/buffer/report_line_buffer.h"

class QPainter;

namespace zn {

// How the lines of a closed text report are painted on one device: the
// screen's report page and the printer use the same routine with their own
// measures. Lengths are in the device's pixels.
struct ReportLineStyle {
    // The report font (glyph codes of kinds 2 and 3 are drawn through the
    // glyph map in it) and the glyph font of kind-3 segments, already sized
    // for the device.
    QFont Font;
    QFont GlyphFont;
    // x = Left + Width * the segment's fraction.
    double Left = 0;
    double Width = 0;
    // Height of one report line, the drop from one line's top to the next.
    double LineHeight = 0;
    // How far a kind-3 glyph is raised above the line (5 screen pixels at 96
    // dots per inch, scaled to the device).
    double GlyphRaise = 5;
    // Colours on: each segment in its own colour, adjusted to the
    // background; off: every segment in the text colour. RGB as 0x00BBGGRR.
    bool Colours = true;
    std::int32_t TextColour = 0;
    std::int32_t BackColour = 0xFFFFFF;
};

// A report style for a device of `dotsPerInch` (screen pixels times the
// pixel ratio, or the printer's resolution): the report font of that name at
// `pointSize` (bold when asked), the glyph font four points larger and never
// bold, the line height of "X" in the report font, and the glyph raise.
ReportLineStyle MakeReportLineStyle(const std::string& fontName, double pointSize, bool bold,
                                    const std::string& glyphFontName, double dotsPerInch);

// The colour a segment is drawn in: its own (low 24 bits) adjusted to the
// background when colours are on, else the text colour.
std::int32_t ReportSegmentColour(const ReportLineStyle& style, std::int32_t segmentColour);

// Paints report lines firstLine .. firstLine + count - 1 (1-based; lines
// beyond the report are skipped) with the first line's top at `top`. A
// segment placed at a fraction starts there, one with a negative position
// goes on where the previous one ended. Nothing is painted from a report
// that is not closed.
void PaintReportLines(QPainter& painter, const ReportLineBuffer& buffer, int firstLine, int count,
                      double top, const ReportLineStyle& style);

// The drawable text of a segment: report text as it is (UTF-8), glyph codes
// of the glyph font kinds through the glyph map.
QString ReportSegmentText(const std::string& text, std::int16_t fontKind);

} // namespace zn
