// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/eclipses/eclipse_columns.h"

namespace zn {

// What the eclipse report is drawn with, on the screen and the printer.
struct EclipseReportLook {
    const EclipseColumnSet* columns = nullptr;
    std::vector<int> bounds; // 1..count + 1, element 0 unused
    bool glyphs = false, colours = false;
    bool hasSolar = false, hasLunar = false;
    int found = 0;             // eclipses found; 0 draws no captions
    int rowWidth = 0;          // screen: the width of a row's band, pixels
    int rowHeight = 1;         // screen: the height of a row
    int screenHeight = 100000; // screen: rows below it are not drawn
    double fixedPosition = 0;  // the fixed position of an aspect to point 0
    // The decimal mark the reader's desktop shows gamma and the magnitudes
    // with; the window sets it from the locale.
    std::string decimalMark = ".";
};

inline constexpr std::int32_t kSelectedRowColour = 0xFF0000; // blue, 0x00BBGGRR

// The look of the report as the switches and the last search leave it: the
// columns and their bounds, glyphs and colours, the kinds and the count
// found, the fixed position; the screen's measures are the window's to add.
EclipseReportLook ReportLookOf(const std::vector<int>& bounds, bool hasSolar, bool hasLunar,
                               int found, double fixedPosition);

} // namespace zn
