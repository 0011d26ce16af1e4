// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/wheel/house_band.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

struct CalcChartSlot;

// What the point rings take from the settings and the chart analyses.
struct PointRingOptions {
    HouseDisplay houses;
    // Labels show the chart's own positions, not the turned ones.
    bool showSuperimposedPositions = false;
    // Stations are marked ("ShowInWheels"), by this test of a chart's point.
    bool showStations = true;
    std::function<bool(const CalcChartSlot& chart, int point)> isStationary;
};

// The look of one point of a point ring: a chart point (kind 0, coloured by
// its point colour) or another point with its own colour. Texts are as the
// point files keep them: an abbreviation of up to 7 characters, glyph bytes
// (up to 3) and the name of their font ("" the glyph font).
struct RingPointLook {
    std::int16_t kind = 0;
    std::int16_t number = 0;
    std::string abbreviation;
    std::string glyph;
    std::string glyphFont;
    std::int32_t colour = 0;
};

// The entries of a point ring: each with the index of its look, its
// longitude, its spread angle, whether it is retrograde and its house
// (1..12) in the house chart; `order` lists the entries in drawing order.
struct PointRingEntry {
    int look = 0;
    double longitude = 0;
    double angle = 0;
    bool retrograde = false;
    int house = 1;
};

// The points of chart ring `ring` (1..5) in PlanetRing(ring): glyphs at
// their spread angles, connector lines from their true places, sign,
// degree and minute labels, retrograde and station marks, and with house
// expansion the cusps inside the ring, jogging where the spreading moved
// them. Reads the chart's displayed point list, display angles, retrograde
// flags and cusp displacements; the cusps are those of `houseChart`.
// `turnAngle` is the angle the driver turned the chart by (0: none).
void DrawPlanetRing(const WheelCanvas& w, const WheelDesignRecord& design, int ring,
                    const CalcChartSlot& chart, const CalcChartSlot& houseChart, double turnAngle,
                    const PointRingOptions& options);

// The same for points handed over as entries, with the settings of
// SecondPointRing(ring): the extra ring points, and on a dial the chart's
// own points. An entry whose look has no abbreviation while abbreviations
// are drawn gets the point's short name stored into its look.
void DrawPointRing(const WheelCanvas& w, const WheelDesignRecord& design, int ring,
                   std::vector<RingPointLook>& looks, const std::vector<PointRingEntry>& entries,
                   const std::vector<int>& order, const std::array<double, 13>& cusps,
                   const std::array<float, 13>& cuspDisplacement, double turnAngle,
                   const PointRingOptions& options);

// The angle (degrees) that neighbouring points of a ring need between them
// so that none of their labels (glyph, sign, degree, minute and mark rows,
// each at its radius in its font) runs into its neighbour's: the chord
// between two labels at least their ink's diagonal. `planetRing` picks
// PlanetRing(ring), else SecondPointRing(ring). 0 for a ring not drawn.
double PointRingLabelSpacing(const WheelCanvas& w, const WheelDesignRecord& design, int ring,
                             bool planetRing);

} // namespace zn
