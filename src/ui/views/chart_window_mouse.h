// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pages/render/wheel_hit.h"
#include "ui/views/chart_options_rows.h"
#include "ui/views/chart_window_tables.h"
#include "ui/views/wheel_click.h"

class QMenu;
class QPoint;
class QPointF;
class QWidget;
namespace zn {
class ObjectPropertiesWindow;
class WindowBuffer;
struct PageOutputOptions;
struct RenderOptions;
struct WheelLayoutRecord;
} // namespace zn

namespace zn {

// What the chart windows that show pages (the chart page window and the
// animated chart window) share for the mouse: the interpretation of a wheel
// click, the dial pointer drawn and stepped on a window's picture and the
// "Chart &Options" menu of a right click. Each takes the window's number in
// the chart window tables.

// The pointer of wheel `position` of `window` drawn at `pointer` (dial
// degrees) for the chart in `slot` into the window's picture.
void DrawDialPointerInto(WindowBuffer& buffer, int window, int position,
                         const WheelDesignRecord& design, float rotation, int slot, float pointer,
                         const PageOutputOptions& output);
// One step of the pointer of dial `dial` of `window` by `mode` (kStepDegree,
// kStepMinute, kStepPlanet; -1 draws it again where it stands). False when
// the window has no such dial or its design cannot be read.
bool StepDialPointerIn(WindowBuffer& buffer, int window, int dial, int mode, bool forward,
                       const PageOutputOptions& output);

// "Properties of ...": the properties window of drawn object `object` of a
// window, placed beside `owner`; saved properties go into the page file.
// Tests answer the window through `shown`. True when they were saved (the
// caller draws again).
bool EditPageObjectProperties(QWidget& owner, int window, int object,
                              const std::function<void(ObjectPropertiesWindow&)>& shown);

// The entries of a menu as its actions and submenus.
void AddOptionsMenuActions(QMenu& menu, const std::vector<ChartOptionsMenuEntry>& entries);
// The menu for a right click at `position` (picture pixels) of `window`:
// "Properties of " + the class name of the page object under the mouse, the
// chart menu, the point, aspect set, file and design choices, the display
// options, colours and fonts, and "&Grid Settings" over a "Half Grid".
// Returns that class name ("" none).
std::string FillChartOptionsMenu(QMenu& menu, int window, QPointF position,
                                 const ChartOptionsMenuHooks& hooks);
// The same menu popped up at `globalPosition` (not under the offscreen
// platform, where tests read the filled menu).
std::string PopChartOptionsMenu(QWidget& parent, int window, QPoint globalPosition,
                                QPointF position, const ChartOptionsMenuHooks& hooks);

} // namespace zn
