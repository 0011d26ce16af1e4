// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/report_glyphs.h"

namespace zn {

// Font kinds of report segments: ordinary text, glyph text (the report glyph
// switch on), and glyphs of extra points drawn in the standard astrological
// font.
enum ReportFontKind : std::int16_t {
    rfkText = 1,
    rfkGlyph = 2,
    rfkAstro = 3,
};

// Symbol classes of ReportAddSymbol: the glyph set's class codes.
enum ReportSymbolClass : std::int16_t {
    rscSign = 127,
    rscAspect = 141,
    rscPoint = 181,
};

// The one store every text report is written into, then drawn, printed or
// copied from. Parallel arrays indexed from 1 (index 0 is never written by a
// report); line n is segments LineStart[n] .. LineStart[n + 1] - 1. SegX is
// the start of a segment as a fraction of the usable width, negative to go
// on where the previous segment ended; the page tables store a column
// number there instead and draw what they wrote themselves.
//
// Counts are 32-bit: a long report never wraps them.
struct ReportLineBuffer {
    std::int32_t LineCount = 0;
    std::int32_t SegmentCount = 0;
    std::vector<std::int32_t> LineStart;
    std::vector<std::string> SegText;
    std::vector<std::int16_t> SegFont;
    std::vector<std::int32_t> SegColor; // RGB as 0x00BBGGRR, 0 black
    std::vector<float> SegX;
    std::vector<std::uint8_t> SegLink;
    // The three report font names (index 1..3) loaded by ReportClear.
    std::array<std::string, 4> ReportFont;
    // The glyphs the report was cleared with: its symbols were written with
    // them, and its plain text and copy read them.
    ReportGlyphs Glyphs;
    // True from ReportEnd to the next ReportClear: only a closed report is
    // read by the windows, the printer and the clipboard.
    bool Closed = false;

    // First and one past the last segment of line n (1..LineCount) of a
    // closed report.
    std::int32_t FirstSegment(std::int32_t line) const { return LineStart[line]; }
    std::int32_t EndSegment(std::int32_t line) const { return LineStart[line + 1]; }
};

ReportLineBuffer& TheReportBuffer();
// An empty store with no storage, as at start-up (tests).
void ResetReportBuffer();

// Storage for a report window: LineStart to upper bound 100 and the segment
// arrays to 200, keeping what fits.
void SizeReportBufferForWindow();

// The four report switches of the report window, handed down by the layer
// that reads the settings ("RepGlyphsOn", "RepColorsOn", "RepBoldOn",
// "RepHeaderOn") whenever they are loaded or changed.
struct ReportSwitches {
    bool glyphs = true;
    bool colors = true;
    bool bold = true;
    bool header = false;
};
const ReportSwitches& CurrentReportSwitches();
void SetReportSwitches(const ReportSwitches& switches);

// Empties the store and keeps `glyphs` for what is written into it and read
// from it until the next clear, loading the three report fonts from them.
// Every report calls it first, with the glyphs its caller handed in.
void ReportClear(const ReportGlyphs& glyphs);
// Appends one segment; a new line when newLine is set. An append that
// cannot be stored (no memory) leaves the store as it was and returns false.
bool ReportAddText(bool newLine, const std::string& text, std::int16_t fontKind, std::int32_t color,
                   float x, bool link = false);
// A new line with an empty segment in the font kind and colour of the last
// stored segment, at 0.
void ReportNewLine();
// The glyph (report glyph switch on, in glyphFont) or the abbreviation (in
// textFont) of a sign, aspect of the current aspect set, or point; extra
// points whose glyph font is the standard astrological one in kind 3 either
// way.
void ReportAddSymbol(bool newLine, std::int16_t symbolClass, std::int16_t number,
                     std::int16_t textFont, std::int16_t glyphFont, std::int32_t color, float x);
// The one-line writers the reports share: text in the text font (kind 1);
// a point in its point colour and an aspect of the current aspect set in its
// colour, each as ReportAddSymbol writes them with the glyph font of kind 2.
bool ReportAddPlainText(bool newLine, const std::string& text, float x, std::int32_t color = 0);
void ReportAddPoint(bool newLine, int point, float x);
void ReportAddAspect(bool newLine, int aspect, float x);
// An empty line, "*** END REPORT ***" and the end marker of the last line.
void ReportEnd();

// The lines of a closed report as plain text `columns` characters wide: a
// segment placed at x starts at column x * columns (one blank after the text
// before it when that reaches further), a continuing segment follows on;
// glyph codes (127 and above) of font kinds 2 and 3 become their plain text;
// trailing blanks are cut. Empty for an open report.
std::vector<std::string> ReportPlainLines(const ReportLineBuffer& buffer, int columns = 100);

} // namespace zn
