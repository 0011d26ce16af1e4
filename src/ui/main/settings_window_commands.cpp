// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QToolBar>

#include "pages/wheel/display_options.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/prefs/colour_scheme_dialog.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/prefs/toolbar_editor_dialog.h"

// The commands that open the smaller settings windows.

namespace zn {

void MainMenu::BuildSettingsWindowHandlers()
{
    auto& h = handlers_;
    // The preferences open on the tab last shown, or on the one a caller put
    // into PrefsLastTag. Afterwards the window shows the settings again and
    // makes the current chart current once more, so its menu items and panel
    // follow the new settings.
    h["mnuPrefs"] = [this] {
        ShowPreferences({}, this);
        PanelTickCount = kPanelFullUpdateCount;
        Form_Activate();
        update();
        // The Current Settings panel shows the zodiac, atlas and other
        // choices just made, before any chart is cast.
        if (auto* panel = findChild<QWidget*>("Info"))
            panel->update();
        bool found = false;
        const int chart = GetChartIndex(found);
        if (found)
            OnChartClick(chart);
    };
    h["mnuToolbar"] = [this] {
        ToolbarEditorDialog editor(
            *Toolbar1, [this](const std::string& layout) { LoadButtonImages(layout); }, this);
        editor.exec();
    };
    h["ColorsScheme"] = [this] {
        RunColourSchemeDialog(0, this);
        TheDisplayOptions().UpdateForms();
    };
    // The settings grid's two colour cells.
    for (const auto& [command, device] :
         {std::pair{"ScreenColours", 0}, std::pair{"PrinterColours", 1}})
        h[command] = [this, device = device] {
            RunColourSchemeDialog(device, this);
            update();
        };
}

} // namespace zn
