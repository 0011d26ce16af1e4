// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <filesystem>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/settings_access.h"
#include "core/files/settings_first_run.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/shell/teacher_settings.h"
#include "data/places/place_lookup.h"
#include "pages/drawing/draw_context.h"
#include "pages/output/recent_pages.h"
#include "pages/print/print_queue.h"
#include "pages/wheel/display_options.h"
#include "platform/single_instance.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/window_placement.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/menu_item_commands.h"
#include "ui/main/program_close.h"
#include "ui/main/retained_chart_commands.h"
#include "ui/main/window_services.h"
#include "ui/print/queue_run.h"
#include "ui/tasks/task_startup.h"
#include "ui/views/chart_view.h"
#include "ui/views/preview_window.h"

// A second start's hand-over, the settings the menus show, the window's
// placement and the program's shut-down.

namespace zn {

using namespace main_window_parts;

void MainMenu::SetHandOver(SingleInstance* instance)
{
    handOver_ = instance;
}

void MainMenu::SetCommandLineLoader(std::function<void(const std::string&)> loader)
{
    loader_ = std::move(loader);
}

void MainMenu::TakeHandOver()
{
    if (!handOver_ || CalcRunBusy)
        return;
    const HandOverRequest handed = TakeHandOverRequest(*handOver_);
    if (handed.lines.empty() && !handed.activate)
        return;
    // A second start wants this window: bring it forward as the system allows.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (loader_)
        for (const std::string& line : handed.lines)
            loader_(line);
}

void MainMenu::UpdateDisplaySwitchItems()
{
    ShowDisplaySwitchItems(*this);
}

void MainMenu::ApplySettingsToMenus()
{
    ShowSettingsInMenus(*this);
    if (area_)
        area_->update();
}

void MainMenu::StorePlacement()
{
    StoreWindowPlacement(*this, kForm);
}

void MainMenu::RestorePlacement()
{
    RestoreWindowPlacement(*this, kForm, 2);
}

bool MainMenu::Unload(bool mayCancel)
{
    if (unloaded_)
        return true;
    QApplication::processEvents();
    // Unsaved charts: the unsaved-charts window may cancel the close, unless
    // the program is being stopped.
    const bool unsaved = UnsavedChartsListed();
    if (mayCancel && unsaved && UnsavedChartsCancelClose && UnsavedChartsCancelClose())
        return false;
    if (mayCancel && !MayDropPrintQueue())
        return false;
    unloaded_ = true;
    Timer1->stop();
    SaveProgramAtClose(!unsaved || (mayCancel && UnsavedChartsCancelClose));
    StorePlacement();
    WritePanelViews(kForm, PanelViews);
    for (QWidget* form : {static_cast<QWidget*>(SubsidEntry), static_cast<QWidget*>(DynamicEntry),
                          static_cast<QWidget*>(MultiWheel), static_cast<QWidget*>(ChartView)})
        form->close();
    for (PreviewWindow* preview : OpenPreviewWindows())
        preview->close();
    // The chart page window hides when the user closes it; the program's end
    // closes it for good (storing its placement), and every other window with
    // it, so that no window keeps the program running.
    if (zn::ChartView* view = LoadedChartView())
        view->Unload();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
    return true;
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    if (Unload())
        event->accept();
    else
        event->ignore();
}

} // namespace zn
