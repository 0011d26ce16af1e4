#include "ui/main/main_window.h"

#include <QToolBar>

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
}

} // namespace zn
