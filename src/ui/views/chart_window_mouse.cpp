// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_window_mouse.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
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
#include "pages/output/page_windows.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design_load.h"
#include "ui/designer/object_properties_window.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_options_rows.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/grid_settings_dialog.h"
#include "ui/views/superimpose_dialog.h"

namespace zn {

RenderOptions ScreenRenderOptionsNow()
{
    RenderOptions options;
    options.Settings = PageSettingsNow();
    options.Output = PageOutputOptionsFrom(options.Settings);
    options.DialStyle = WheelType == 1;
    return options;
}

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

std::function<bool(const std::string& control)> RunChartOptionsCommand;

namespace {

// The rows of a table as menu items, each run through the main window's
// command of its control name.
void AddChartOptionsRows(QMenu& menu, const std::vector<ChartOptionsRow>& rows)
{
    if (!RunChartOptionsCommand)
        return;
    std::map<std::string, QMenu*> submenus;
    for (const ChartOptionsRow& row : rows) {
        QMenu* into = &menu;
        if (!row.submenu.empty()) {
            QMenu*& submenu = submenus[row.submenu];
            if (!submenu)
                submenu = menu.addMenu(Q(row.submenu));
            into = submenu;
        }
        if (row.control.empty()) {
            into->addSeparator();
            continue;
        }
        QAction* action = into->addAction(Q(row.caption), &menu, [control = row.control] {
            if (RunChartOptionsCommand)
                RunChartOptionsCommand(control);
        });
        action->setObjectName(Q(row.control));
    }
}

} // namespace

std::string FillChartOptionsMenu(QMenu& menu, int window, QPointF position,
                                 const ChartOptionsMenuHooks& hooks)
{
    std::string className;
    const int object = PageObjectAtPoint(window, static_cast<float>(position.x()),
                                         static_cast<float>(position.y()), className);
    if (object < 1)
        className.clear();
    if (object > 0 && hooks.editProperties) {
        menu.addAction(Q("Properties of " + className + "..."), &menu,
                       [edit = hooks.editProperties, object] { edit(object); });
        menu.addSeparator();
    }
    // The chart menu of a dial of several charts: the chart its pointer reads.
    if (!hooks.chartMenu.empty()) {
        for (size_t i = 0; i < hooks.chartMenu.size(); ++i) {
            QAction* item = menu.addAction(Q(hooks.chartMenu[i].caption), &menu,
                                           [choose = hooks.chooseChart, i] {
                                               if (choose)
                                                   choose(i);
                                           });
            item->setCheckable(true);
            item->setChecked(hooks.chartMenu[i].checked);
        }
        menu.addSeparator();
    }
    AddChartOptionsRows(menu, ChartOptionsFileRows());
    const std::function<void()> redraw = hooks.redraw ? hooks.redraw : [] {};
    QMenu* display = menu.addMenu("D&isplay Options");
    for (const DisplaySwitchRow& s : kDisplaySwitchRows) {
        DisplayMenuItem item{s.caption, false};
        TheDisplayOptions().MenuUpdate(item, s.param);
        QAction* action = display->addAction(Q(item.Caption));
        action->setCheckable(true);
        action->setChecked(item.Checked);
        QObject::connect(action, &QAction::triggered, &menu,
                         [redraw, item, param = s.param]() mutable {
                             TheDisplayOptions().MenuToggle(item, param);
                             redraw();
                         });
    }
    QWidget* parent = menu.parentWidget();
    display->addAction("Multiwheel &Superimposition...", &menu, [redraw, parent] {
        SuperimposeDialog dialog(parent);
        dialog.exec();
        redraw();
    });
    display->addAction("Aspect &Highlighting && Filtering...", &menu,
                       [parent] { ShowAspHigh(parent); });
    AddChartOptionsRows(menu, ChartOptionsLookRows());
    if (className == "Half Grid") {
        const std::function<void()> gridRedraw = hooks.gridRedraw ? hooks.gridRedraw : redraw;
        menu.addSeparator();
        menu.addAction("&Grid Settings", &menu, [redraw, gridRedraw, parent] {
            GridSettingsDialog dialog([redraw] { redraw(); }, parent);
            GridSettingsSaved = false;
            dialog.exec();
            if (GridSettingsSaved) {
                gridRedraw();
                GridSettingsSaved = false;
                TheDisplayOptions().UpdateForms();
            }
        });
    }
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
