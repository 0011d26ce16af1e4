#include "ui/main/main_window.h"

#include <QToolBar>

#include "pages/wheel/display_options.h"
#include "ui/prefs/colour_scheme_dialog.h"
#include "ui/prefs/toolbar_editor_dialog.h"

// The commands that open the smaller settings windows.

namespace zn {

void MainMenu::BuildSettingsWindowHandlers()
{
    auto& h = handlers_;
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
