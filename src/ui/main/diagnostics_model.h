// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/common/control_table.h"

namespace zn {

// The rules of the developers' diagnostics window, without a window.

// The window's controls in their tab order: the tests down the left column,
// the output picture across the right (rows 0..10 of column 1).
std::span<const ControlCell> DiagnosticsControls();

// "2014.01.09" (year, month and day split at the first two dots; the day may
// carry a fraction) as a Julian day; false for a text without two dots.
bool DiagnosticsJulianDayOfText(const std::string& text, double& jd);
// The Julian day as the window writes it: a plain number text.
std::string DiagnosticsJulianDayText(double jd);
// A Julian day back as the date text: year and month as plain number texts
// with their leading blank, the day as "##.###" (" 2014. 1.9.").
std::string DiagnosticsDateText(double jd);

// One entry of the glyph table: extra point n's abbreviation between textLeft
// and textRight, its glyph between textRight and glyphRight, from top to
// top + 30 (pixels of the output area).
struct GlyphTableCell {
    int extra = 0;
    int textLeft = 0, textRight = 0, glyphRight = 0, top = 0;
};
// Columns of a fifth of the width, rows 33 pixels apart while they fit the
// height; the entries beyond the fifth column are not laid out.
std::vector<GlyphTableCell> GlyphTableLayout(int count, int width, int height);

// The three probes of "Registry Check": key and value name.
struct RegistryProbe {
    const char* key;
    const char* value;
};
extern const RegistryProbe kRegistryProbes[3];
// What the registry check writes: for each probe, what it looks for and what
// it found.
std::vector<std::string> RegistryCheckLines();

// The fixed line of "Test Speech".
extern const char* const kSpeechTestText;

} // namespace zn
