// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace zn {

// A printed list of charts: one framed entry per chart at three levels of
// detail (0 and 1 one line; 2 a second line with coordinates, zodiac, houses
// and place; 3 also the chart's comment, wrapped to the printable width and
// carried on to the next pages). Drawn on any paged device: the printer the
// windows make, or a PDF file.

// One chart of the listing as its caller read it.
struct ChartListingEntry {
    int Position = 0; // in the list the user sees, from 1
    ChartRecord Chart;
    std::string Comment; // printed at level 3 when the chart's link is above 0
};

struct ChartListingJob {
    int Level = 1;
    std::string Subtitle;  // centred under the title; "" none
    std::string ChartFile; // name and extension of the current chart file
    std::string FontName;  // the printer font
    double FontSize = 10;  // points, the report font size
    // The printer margins, fractions of the page (left, top, right, bottom).
    double Margins[4] = {0, 0, 0, 0};
    // The page header's texts: today's date and the product line.
    std::string Date, Product;
};

// Prints the entries on the device, page after page. `status` (may be empty)
// is told "Printing page n..." as each page begins. An entry is never split
// across pages; a comment goes on at the top of the next page, broken at a
// blank, tab or line break.
void PrintChartListing(QPagedPaintDevice& device, const ChartListingJob& job,
                       const std::vector<ChartListingEntry>& entries,
                       const std::function<void(const std::string&)>& status = {});

// Draws the longest leading part of `text` that fits into `height` device
// units in the width of `area` (word wrap), ending before a blank, tab or
// line feed; the rest begins with that character. On return `height` is the
// height drawn and `cut` the 0-based position where the rest begins (the
// text's length when all of it was drawn). When no such part fits, nothing
// is drawn (height 0, cut 0), unless splitAnywhere: then the longest leading
// part of any length that fits is drawn, so a text without breaks still
// never runs past the bottom.
void FitTextInHeight(QPainter& painter, const std::string& text, const QRectF& area, double& height,
                     std::size_t& cut, bool splitAnywhere = false);

} // namespace zn
