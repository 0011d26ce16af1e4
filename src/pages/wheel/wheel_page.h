// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "pages/wheel/aspect_lines.h"
#include "pages/wheel/point_rings.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

class PageObject;
struct CalcChartSlot;

// The settings a wheel is drawn with, as one snapshot, and the painters of
// other parts of the page that the driver calls at their place.
struct WheelDrawOptions {
    SuperimpositionOptions superimposition; // "SuperImposition" section
    bool proportionalHouses = true;         // display option
    bool houseExpansion = true;             // display option
    bool showStations = true;               // "ShowInWheels"
    // Whether point p of the chart in a slot is stationary; empty: none is.
    std::function<bool(int slot, int point)> isStationary;
    int sidAyanamsa = 1;  // "SidAyanamsa": zodiac of bands of kind 2
    CalcSettings calc;    // the calculation options of positions drawn (zodiacs, point lists)
    int rulershipSet = 1; // in force unless the object names one
    std::string generalPointFile = "plan&ch"; // "PointFileName", without ".pts"
    // The aspect lines of a wheel between the two charts of its aspect area
    // (their drawn, possibly turned, forms) and the dial pointer of a dial;
    // empty: not drawn.
    std::function<void(const WheelCanvas&, const WheelDesignRecord&, const CalcChartSlot& chart1,
                       const CalcChartSlot& chart2, const CalcChartSlot& reference)>
        aspectLines;
    std::function<void(const WheelCanvas&, const WheelDesignRecord&, const CalcChartSlot& chart)>
        dialPointer;
    // The printer's progress line: the driver says which stage it draws
    // on a device that shows print progress; empty: not shown.
    std::function<void(const std::string& text)> printStatus;
    // The extra ring: its file when the object names none ("ExtraFileName",
    // without ".pte"), in the "Points & Colors" folder; or, when set, a
    // supplier of the points of a chart (slot: its place in the chart list)
    // with their positions in that slot, a longitude below 0 for none. The
    // driver turns the positions with the chart.
    std::string defaultExtraRingFile = "standard";
    std::string pointsFolder;
    std::function<std::vector<std::pair<RingPointLook, PointRecord>>(const CalcChartSlot& chart,
                                                                     int slot)>
        extraRingPoints;
};
// The wheel options of a settings snapshot, with the display options as they
// stand now.
WheelDrawOptions WheelDrawOptionsOf(const PageSettings& settings);

// The drawing area of the page in device units.
struct WheelArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The angle the last chart drawn was turned by against the reference chart.
extern double SuperimpositionAngle;

// A chart turned by `angle` degrees for superimposition, as a copy: only
// calculated longitudes and cusps (0 or more) turn, reduced to 0..360; a
// point without a position stays without one.
CalcChartSlot TurnedChartCopy(const CalcChartSlot& slot, double angle);

// The degrees to add to a chart's longitudes to show them in the zodiac of a
// band of kind 1 (tropical), 2 (the sidereal zodiac of the settings) or 3
// (the constellations, fixed at 1979); 0 for kind 0. With superimposition on
// and superimposed positions not shown, less the chart's turn against the
// reference chart.
double ChartZodiacOffset(int kind, const CalcChartSlot& chart, const CalcChartSlot& reference,
                         const WheelDrawOptions& options);

// The look of chart point n (0..100) as a point ring draws it: kind 0, its
// abbreviation, its glyph in the glyph font and its point colour.
RingPointLook MakeChartPointRecord(int point);

// Draws one wheel or dial page object: places the wheel in the object's
// rectangle, scales the device to the design, and paints circles and
// sectors, the zodiac frame, per chart its houses and points (spread on a
// wheel, mapped and spread on a dial), then the aspect lines or the dial
// pointer and the centre disc. chartList[c] is the calculated chart slot
// (1..114) of page chart c (1..5; element 0 unused). The design is the
// loaded one and is not changed: the painters work on a copy.
//
// Nothing is drawn, and the placement has radius 0, for a design that
// cannot be drawn (no radius, no charts, no dial degrees). A chart number
// of the object, a ring number of the design or a slot outside its range
// throws std::out_of_range before anything is drawn; the page renderer
// reports it. The chart list is never left turned; the device scales, the
// flood-fill switch and the point selection are as they were afterwards.
WheelPlacement DrawWheelPage(DrawContext& dc, const WheelDesignRecord& design,
                             const PageObject& object, std::span<const int> chartList,
                             const WheelArea& area, const WheelDrawOptions& options);

} // namespace zn
