// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointF>

#include <functional>
#include <string>
#include <vector>

#include "pages/output/page_output.h"
#include "pages/render/page_renderer.h"
#include "pages/render/wheel_hit.h"
#include "ui/views/chart_window_tables.h"
#include "ui/views/wheel_click.h"

class QMenu;
namespace zn {
class ObjectPropertiesWindow;
struct WheelLayoutRecord;
} // namespace zn
class QWidget;

namespace zn {

// What the chart windows that show pages (the chart page window and the
// animated chart window) share for the mouse: the interpretation of a wheel
// click, the dial pointer drawn and stepped on a window's picture and the
// "Chart &Options" menu of a right click. Each takes the window's number in
// the chart window tables.

// What a page is drawn on the screen with: the settings as they stand, their
// output options and the dial style.
RenderOptions ScreenRenderOptionsNow();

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

// What the "Chart &Options" menu does in its window.
struct ChartOptionsMenuHooks {
    // Draws the window again (display switches, superimposition).
    std::function<void()> redraw;
    // After the grid settings changed: the window's own redraw with the page
    // read again (redraw when unset).
    std::function<void()> gridRedraw;
    // "Properties of ...": the properties window of drawn object n.
    std::function<void(int object)> editProperties;
    // The chart menu of a dial of several charts, with what choosing item i
    // (0-based) does; empty: no chart menu in this menu.
    std::vector<ChartMenuItem> chartMenu;
    std::function<void(size_t item)> chooseChart;
    // Tests answer the filled menu through it instead of its popping up.
    std::function<void(QMenu&)> shown;
};
// The commands of the "Chart &Options" family that choose files, designs,
// colours and fonts, run by their control names ("SelectPoints",
// "Aspects_2", "ColorsScheme", ...); the main window installs
// the runner, which answers false for a name it does not know. Each command
// redraws the chart windows itself.
extern std::function<bool(const std::string& control)> RunChartOptionsCommand;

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
