// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/eclipse_search_opening.h"

#include <QPointer>

#include "core/settings/program_settings.h"
#include "ui/common/form_services.h"
#include "ui/eclipses/eclipse_find_window.h"
#include "ui/views/chart_view.h"
#include "ui/views/dynamic_view.h"

namespace zn {

// Opens the eclipse search window and, when it is newly loaded, gives it the callbacks through
// which it reaches the chart, main and dynamic report windows.
void OpenEclipseSearch(QWidget& mainWindow, const std::function<DynamicView*()>& dynamicView)
{
    // Read before the window is fetched, so that only a new one is wired; an open one keeps its
    // callbacks.
    const bool fresh = !IsEclipseFindLoaded();
    EclFind& window = TheEclipseFindWindow();
    if (fresh) {
        // Turns null when the main window is destroyed, and showMainWindow then does nothing more.
        QPointer<QWidget> main(&mainWindow);
        window.showChart = [](int chartId, QWidget* returnForm) {
            ChartView& view = TheChartView();
            view.SetReturnForm(returnForm);
            view.OpenPage(ProgramSettings.ViewMenu[0], {0, static_cast<std::int16_t>(chartId)});
        };
        window.showMainWindow = [main](bool restoreReturn) {
            if (restoreReturn)
                TheChartView().SetReturnForm(nullptr);
            if (!main)
                return;
            main->show();
            main->raise();
            main->activateWindow();
        };
        // Captures its own copy of the function, as the reference may not outlive this call, and
        // asks for the view at each notice.
        window.notifyDynamicView = [dynamicView] {
            DynamicView* view = dynamicView ? dynamicView() : nullptr;
            if (view != nullptr && view->isVisible())
                view->NotifyCheckboxChange();
        };
    }
    ShowOrActivateForm(window);
}

void NotifyEclipseSearchOfSwitches()
{
    if (IsEclipseFindLoaded())
        TheEclipseFindWindow().NotifyCheckboxChange();
}

} // namespace zn
