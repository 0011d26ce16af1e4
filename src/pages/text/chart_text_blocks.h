// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/drawing/draw_context.h"
#include "pages/tables/chart_data_tables.h" // PlaceWithCountry

namespace zn {

class PageObject;
struct PageSettings;

// The settings the text blocks of a page read, taken once.
struct TextBlockOptions {
    std::string captionDateFormat = "D MMM Y, W"; // "CaptionDateFormat"
    bool doCompliments = true;                    // "DoCompliments"
    std::array<std::string, 6> compliments;       // "Compliments1".."Compliments6"
    // The defaults a preview dims its settings against.
    int defaultCoordinates = 1;
    int defaultZodiac = 1;
    bool defaultTrueNode = false;
    bool defaultParallax = false;
    int defaultHouseSystem = 5; // the house system of a new chart in the default zodiac
};
TextBlockOptions TextBlockOptionsOf(const PageSettings& settings);

// Writes one line of a text block at (x, y) with the context's alignment and
// moves y on by lineHeight / 1.1, rounded half to even (11 -> 10, 12 -> 11,
// -11 -> -10). A negative height grows the block upwards.
void DrawTextLine(DrawContext& dc, std::int32_t x, std::int32_t& y, std::int32_t lineHeight,
                  const QString& text);

// One line of a chart text block and the font it is written in: the size
// as a factor of the block's base size.
struct TextBlockLine {
    std::string text;
    double sizeFactor = 1.0;
    bool bold = false;
    bool italic = false;
    bool dim = false;         // previews: a setting equal to the program's default
    bool advanceOnly = false; // previews: an empty line that still takes its room
    bool operator==(const TextBlockLine&) const = default;
};

// The lines of the chart details block of a chart slot: the caption, the
// heading (second name, name), the chart type and its modifiers; with mode
// -1 nothing more; then the date and time, the place and coordinates; with
// any mode but 1 the settings, and on request the rating and source.
std::vector<TextBlockLine> ChartDetailsLines(int slot, const std::string& caption, int mode,
                                             bool ratingAndSource, const TextBlockOptions& options);
void DrawChartDetails(DrawContext& dc, int slot, const PageObject& object,
                      const std::string& caption, int mode, bool ratingAndSource,
                      const TextBlockOptions& options);

// The corner blocks of a chart preview's data text. chart1 and chart2 are
// slots (chart2 read only for two charts); the texts of each corner in order.
struct PreviewCorners {
    std::vector<TextBlockLine> topLeft, bottomLeft, topRight;
    std::string comment; // mode 2: the comment box's text
    bool commentDim = false;
};
PreviewCorners PreviewChartLines(int chart1, int chart2, int numCharts, int mode,
                                 const TextBlockOptions& options);
// Draws them in the preview object's rectangle, the comment in a frame below
// with mode 2.
void DrawPreviewChartData(DrawContext& dc, int chart1, int chart2, const PageObject& object,
                          int mode, const TextBlockOptions& options);

// The compliments block: the six lines of the user's own text that are
// not empty, in order; nothing when "DoCompliments" is off.
void DrawComplimentsBlock(DrawContext& dc, const PageObject& object,
                          const TextBlockOptions& options);

// The positions list of a chart: objectType 7 one line per selected point
// (glyph, position, retrograde mark), 8 one per house cusp; any other type
// writes nothing. The lines as drawable text.
std::vector<QString> PositionsListLines(int slot, int objectType);
void DrawPositionsList(DrawContext& dc, int slot, const PageObject& object, int objectType);
// The symbol font size of a positions list for a number of selected points.
float PositionsListFontSize(int selectedPoints);

} // namespace zn
