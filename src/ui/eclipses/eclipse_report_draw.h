// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/eclipses/eclipse_columns.h"
#include "calc/eclipses/eclipse_list.h"
#include "pages/drawing/device_wrapper.h"
#include "pages/print/print_routines.h"
#include "ui/eclipses/eclipse_report_look.h"

namespace zn {

// The eclipse report's drawing, one set of routines for the screen and the
// printer through a DeviceWrapper: column captions, eclipse rows and the
// aspect lines of an eclipse. Column bounds are in report units (pixels at
// 96 dots per inch, as EclipseColumnSet::GetBounds gives them, 1-based); the
// device's ScaleFactor turns them into its own units.
// The two caption lines of the shown columns at the current y, which moves
// down by two lines; the magnitude column's "(Umbral)" only with lunar
// eclipses.
void DrawColumnCaptions(DeviceWrapper& device, const EclipseReportLook& look);
// One eclipse at the current y: on the screen the band in blue when
// selected (white text), the position in its sign's colour with colours on;
// on the printer each cell shortened to its column with "..".
void DrawEclipseRow(DeviceWrapper& device, const EclipseEntry& entry, bool selected,
                    const EclipseReportLook& look);

// The stops of the aspect lines: aspect from stop 0 to 1, point 1 to 2,
// orb 2 to 3; fractions 0.05, 0.09, 0.14, 0.9 of the printer's page width,
// 0.1, 0.28, 0.6, 0.9 of the aspect box's width on the screen.
std::array<int, 4> AspectStops(const DeviceWrapper& device, double width);
// The aspect lines of an eclipse from the current y; on the screen none
// below `height`.
void DrawEclipseAspects(DeviceWrapper& device, const EclipseEntry& entry,
                        const std::array<int, 4>& stops, const EclipseReportLook& look,
                        double height);

// What a printed report needs besides the found set.
struct EclipsePrintJob {
    EclipseReportLook look;
    std::string header;     // the search header text, CR LF between lines
    bool aspects = false;   // the aspect lines are printed
    int screenWidth = 1;    // the report picture's width, pixels
    PrinterMargins margins; // the printer margin settings
    DeviceFonts fonts;
    bool bold = false;
};

// The "Eclipse Report" as one document of the port: page header, title, on
// the first page the search header, captions, then every eclipse (with its
// aspect lines), a new page when an eclipse's lines do not fit in five lines
// fewer than the page holds.
PrintResult PrintEclipseReport(PrinterPort& port, const EclipseSet& set, const EclipsePrintJob& job,
                               const PrintOptions& options, const PrintStatus& status = {});

} // namespace zn
