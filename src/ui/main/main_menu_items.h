// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/shell/chart_command_state.h"
#include "ui/main/main_window_model.h"

namespace zn {

// The main window as its menu commands see it: the chart list, the menu
// items by control name and index (CommandKey) and the commands by key.
// What a command decides is written against this, so it needs no widget.
class MainMenuItems : public ChartCommandHost, public MainMenuHost {
  public:
    // False for an item the menus do not have.
    virtual bool ItemChecked(const std::string& control, int index) const = 0;
    // The mark changes without the item's command running; an item the menus
    // do not have is left alone, as in the setters below.
    virtual void SetItemChecked(const std::string& control, int index, bool checked) = 0;
    // Empty for an item the menus do not have.
    virtual std::string ItemText(const std::string& control, int index) const = 0;
    virtual void SetItemText(const std::string& control, int index, const std::string& text) = 0;
    virtual void SetItemVisible(const std::string& control, int index, bool visible) = 0;
    // Runs the command registered under the key; false when there is none.
    virtual bool RunCommand(const std::string& key) = 0;
    // The window paints itself again, with the current settings.
    virtual void Repaint() = 0;
    // Its background is painted again (another picture, or another tiling).
    virtual void RepaintBackground() = 0;
};

// The Chart Options menu's item for the current chart's points, captioned
// for the chart the menu would act on.
void ShowCurrentChartPointsItem(MainMenuItems& window, ChartMenuCommands& chart,
                                bool mainWindowActive);
// The chart menu's items that the chart list's popup does not offer are
// hidden (false) while it shows, and shown again after.
void ShowPopupHiddenChartItems(MainMenuItems& window, bool visible);
// A click on the current chart's saved-chart label: the chart's record in the
// chart database (`show`), when the chart was saved and its file is still
// there; a file since gone is told.
using ShowSavedChartFunction = std::function<void(const std::string& path, std::int32_t record)>;
void OpenSavedCurrentChart(ChartMenuCommands& chart, const ShowSavedChartFunction& show);

} // namespace zn
