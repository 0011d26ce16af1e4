// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_window_mouse.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QScreen>

#include <algorithm>
#include <map>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/page_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_text.h"
#include "pages/output/object_properties.h"
#include "pages/output/page_output.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design_load.h"
#include "ui/designer/object_properties_window.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_options_rows.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/grid_settings_dialog.h"
#include "ui/views/superimpose_dialog.h"

namespace zn {

// Connects the mouse on a page window with its picture and its right click menu.
// DrawDialPointerInto and StepDialPointerIn find the wheel's layout in PageWindows, make sure the
// current device is the screen, paint into the window's buffer and refresh it.
// EditPageObjectProperties records the chosen object in shared selection variables before it opens
// the dialog. For the menu, PopChartOptionsMenu owns the QMenu, FillChartOptionsMenu gathers the
// entries and AddOptionsMenuActions turns them into actions.
void DrawDialPointerInto(WindowBuffer& buffer, int window, int position,
                         const WheelDesignRecord& design, float rotation, int slot, float pointer,
                         const PageOutputOptions& output)
{
    if (slot < 1 || slot > kChartSlots || window < 1 || window > kChartWindows || position < 1 ||
        position > kWindowCharts)
        return;
    const WheelLayoutRecord& l =
        PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(position)];
    if (CurrentPageDevice.Kind != pdkScreen)
        PrepareScreenDevice(buffer, output);
    {
        // The block ends the painter before Refresh, so the picture is no longer being painted on
        // when it is shown. The drawing context works through the painter and is therefore
        // declared after it.
        QPainter painter(&buffer.Image());
        PainterDrawContext dc(painter, CapsOfPaintDevice(buffer.Image()));
        const WheelCanvas canvas{dc, l.CentreX, l.CentreY, l.Radius, rotation};
        DrawPointer(canvas, design, slot, pointer, DialPointerOptionsOf(PageSettingsNow()));
    }
    buffer.Refresh();
}

bool StepDialPointerIn(WindowBuffer& buffer, int window, int dial, int mode, bool forward,
                       const PageOutputOptions& output)
{
    if (window < 1 || window > kChartWindows || dial < 1 || dial > kWindowCharts ||
        PageWindows.WindowWheelCount[static_cast<size_t>(window)] < dial)
        return false;
    const WheelLayoutRecord& l =
        PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(dial)];
    WheelDesignRecord design;
    // The design is read before the device or the picture is touched, so a failure here leaves
    // both as they were.
    if (!LoadLayoutWheelDesign(l, design))
        return false;
    if (CurrentPageDevice.Kind != pdkScreen)
        PrepareScreenDevice(buffer, output);
    {
        QPainter painter(&buffer.Image());
        PainterDrawContext dc(painter, CapsOfPaintDevice(buffer.Image()));
        StepPointer(dc, window, dial, mode, forward ? 1 : 0, design,
                    DialPointerOptionsOf(PageSettingsNow()));
    }
    buffer.Refresh();
    return true;
}

bool EditPageObjectProperties(QWidget& owner, int window, int object,
                              const std::function<void(ObjectPropertiesWindow&)>& shown)
{
    SelectedObjectWindow = window;
    SelectedObjectIndex = static_cast<std::int16_t>(object);
    PropertiesPlacement placement;
    const QPoint corner = owner.mapToGlobal(QPoint(0, 0));
    placement.FormLeft = corner.x();
    placement.FormTop = corner.y();
    placement.FormWidth = owner.width();
    placement.FormHeight = owner.height();
    const QRect screen = owner.screen() ? owner.screen()->availableGeometry() : QRect();
    placement.ScreenWidth = screen.width();
    placement.ScreenHeight = screen.height();
    // The dialog's size is known only once it exists, so the placement is completed here and the
    // position worked out from it; the point passed in is ignored. placement is captured by
    // reference, so this must run before the function returns.
    return ShowObjectProperties(placement, [&owner, &placement, &shown](ScreenPoint) {
        ObjectPropertiesWindow dialog(&owner);
        placement.DialogWidth = dialog.width();
        placement.DialogHeight = dialog.height();
        const ScreenPoint at = PropertiesWindowPosition(EditedObjectRecord, placement);
        dialog.move(at.X, at.Y);
        if (shown)
            shown(dialog);
        else
            dialog.exec();
    });
}

void AddOptionsMenuActions(QMenu& menu, const std::vector<ChartOptionsMenuEntry>& entries)
{
    std::map<std::string, QMenu*> submenus;
    for (const ChartOptionsMenuEntry& entry : entries) {
        QMenu* into = &menu;
        if (!entry.submenu.empty()) {
            // This refers to the map's own entry, null on first use, so a new submenu is
            // remembered for later entries. The submenu stands where its first entry came, and
            // further entries with the same submenu name join it even when others lie between.
            QMenu*& submenu = submenus[entry.submenu];
            if (!submenu)
                submenu = menu.addMenu(Q(entry.submenu));
            into = submenu;
        }
        // An empty caption stands for a separator, which goes into the submenu if one is named;
        // the entry's remaining fields are not read.
        if (entry.caption.empty()) {
            into->addSeparator();
            continue;
        }
        // Giving the menu as context ties the callback to the menu's lifetime. An entry without
        // run still gets an action, with no callback attached.
        QAction* action = entry.run ? into->addAction(Q(entry.caption), &menu, entry.run)
                                    : into->addAction(Q(entry.caption));
        action->setEnabled(entry.enabled);
        if (!entry.objectName.empty())
            action->setObjectName(Q(entry.objectName));
        if (entry.checkable) {
            action->setCheckable(true);
            action->setChecked(entry.checked);
        }
    }
}

std::string FillChartOptionsMenu(QMenu& menu, int window, QPointF position,
                                 const ChartOptionsMenuHooks& hooks)
{
    QWidget* parent = menu.parentWidget();
    ChartOptionsDialogs dialogs;
    // These callbacks are meant for when an action is chosen, after this function has returned, so
    // they capture parent by value and not by reference.
    dialogs.superimpose = [parent] {
        SuperimposeDialog dialog(parent);
        dialog.exec();
    };
    dialogs.aspectHighlighting = [parent] { ShowAspHigh(parent); };
    dialogs.gridSettings = [parent](const std::function<void()>& redraw) {
        GridSettingsDialog dialog([redraw] { redraw(); }, parent);
        dialog.exec();
    };
    std::string className;
    AddOptionsMenuActions(menu, ChartOptionsMenuEntries(window, position.x(), position.y(), hooks,
                                                        dialogs, className));
    return className;
}

std::string PopChartOptionsMenu(QWidget& parent, int window, QPoint globalPosition,
                                QPointF position, const ChartOptionsMenuHooks& hooks)
{
    QMenu menu(&parent);
    const std::string className = FillChartOptionsMenu(menu, window, position, hooks);
    if (hooks.shown)
        hooks.shown(menu);
    else if (!QApplication::platformName().startsWith("offscreen"))
        menu.exec(globalPosition);
    return className;
}

} // namespace zn
