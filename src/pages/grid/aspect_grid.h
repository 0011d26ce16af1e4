// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/drawing/draw_context.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/aspect_filter.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

class PageObject;
struct PageSettings;

// The settings a grid is drawn with, taken once.
struct GridOptions {
    AspectFilterRule filter;
    bool showAnglesInGrid = false; // "ShowAnglesInGrid"
    bool angleInDMS = false;       // "AngleInDMS": angle fractions as minutes and seconds
    bool angleBaseTo180 = false;   // "AngleBaseTo180": arcs folded to 0..180
    bool useTranOrbsForTranCharts = true;
    bool useTrueObliquity = false; // "UseTrueObliquity": of declination motions
    SuperimpositionOptions superimposition;
    std::string pointsFolder;                 // with its trailing '/'
    std::string generalPointFile = "plan&ch"; // the displayed points, without ".pts"
    // The printer's progress line (devices that show print progress); empty:
    // not shown.
    std::function<void(const std::string&)> printStatus;
};
GridOptions GridOptionsOf(const PageSettings& settings);

// The cells of a grid as DrawGridCells fills them: positions in device
// units (reals), the charts and the point lists of the two axes.
struct GridCellLayout {
    bool halfGrid = false;
    int slot1 = 0, slot2 = 0;
    int numCharts = 1;
    double left = 0, top = 0; // the grid square's left; its top (full) or the triangle's top (half)
    double cw = 0, ch = 0;    // cell width and height
    double fontSize = 0;      // base font size F, points
    std::vector<int> columnPoints; // the points of axis 1 in display order
    std::vector<int> rowPoints;    // axis 2 (the half grid uses axis 1 for both)
};

// One cell as the first pass found it, for tests and the glyph pass.
struct GridCell {
    int column = 0, row = 0; // points
    int aspect = 0;
    double x = 0, y = 0; // centre of the cell's glyph column and row line
};

// Fills the cells of a drawn grid in two passes: pass 1 searches the
// aspects, writes their orbs ("2A15": degrees, A applying or S separating,
// minutes) and, in a half grid with angles on, the arc of every pair;
// pass 2 writes the aspect glyphs of the cells pass 1 found. In a full grid
// of one chart the cells above the diagonal show parallels and
// contraparallels, which the display filter does not touch. Returns the
// cells that hold an aspect.
std::vector<GridCell> DrawGridCells(DrawContext& dc, const GridCellLayout& layout,
                                    const AspectFilterPrep& prep, const GridOptions& options);

// Draws an aspect grid page object: the half grid (the triangle of one
// chart's points) when halfGrid is set and the object shows one chart, else
// the full grid of one chart or the synastry grid of two. chartList[c] is
// the slot of page chart c. The second chart is turned for superimposition
// on a temporary copy; the aspect set the object names is current only
// while the grid is drawn; the object's point files are read into a
// selection of the grid's own. The page device's scales are restored.
GridLayoutRecord DrawGridPage(DrawContext& dc, const PageObject& object,
                              const std::vector<int>& chartList, bool halfGrid,
                              const GridOptions& options);

} // namespace zn
