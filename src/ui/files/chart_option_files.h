// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The Chart Options commands that choose a current file: each opens the
// file manager on the file its setting names, and Select in the file
// manager makes the chosen file current (and loads it). Cancel changes
// nothing.

// The current file of a kind and subkind as its setting names it, without
// folder and extension ("" for a kind without such a setting).
std::string CurrentFileOfKind(int16_t kind, int16_t subkind);

// Point selections (kind 0, subkinds 0, 1 and 8), user-defined and extra
// ring points, fixed stars, Arabic parts, asteroids and extra bodies.
void ChooseCurrentFile(int16_t kind, int16_t subkind);

// The aspect set of a type, 1 planets to 4 asteroids and others; the type
// is current only while the file manager is open.
void ChooseAspectSetFile(int type);

// The wheel (kind 3, items 1-7) or dial (kind 4, items 1-6) design of an
// item of the design menus.
void ChooseDesignFile(int16_t kind, int item);

// The point selection of one chart: choosing the general displayed-points
// file gives the chart back to the general selection; any other file
// becomes the chart's own and leaves the general selection as it was.
void ChooseChartPointFile(int chartId);

} // namespace zn
