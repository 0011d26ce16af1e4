// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/graphic_ephemeris_tasks.h"

#include "pages/print/print_state.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/print/print_wait_model.h"
#include "ui/tasks/task_output_graphic.h"

namespace zn {

// Hands the task list a set of functions that work on the graphic ephemeris window, and the window
// the functions that record its steps.
void InstallGraphicEphemerisTasks(QWidget* parent)
{
    InstallGraphicEphemerisTaskHooks({RecordGraphicEphemerisStep, MarkGraphicEphemerisQuit});
    TaskGraphicWindow window;
    // `parent` is held as a plain pointer, so it must live until RemoveGraphicEphemerisTasks takes
    // this function out.
    window.show = [parent] { return GraphicEphemerisSink(parent); };
    window.copy = [](int code, const std::string& path, std::string& error) {
        // Looked up at each call, as the window may have closed since. A missing one is reported
        // through `error`, not created.
        GraphicEphemerisWindow* graph = LoadedGraphicEphemeris();
        if (!graph) {
            error = "the graphic ephemeris window is not open";
            return false;
        }
        return graph->CopyGraph(code, path, error);
    };
    window.print = [](PrinterPort& port, std::string& error) {
        GraphicEphemerisWindow* graph = LoadedGraphicEphemeris();
        if (!graph || !graph->HasGraph()) {
            error = "there is no graphic ephemeris to print";
            return false;
        }
        return graph->PrintRequest().PrintCopy(port, PrintColourCount, error);
    };
    window.hide = [] {
        // Without a window there is nothing to hide, and that is no error.
        if (GraphicEphemerisWindow* graph = LoadedGraphicEphemeris())
            graph->hide();
    };
    InstallTaskGraphicWindow(std::move(window));
}

void RemoveGraphicEphemerisTasks()
{
    // Empty values replace both sets of functions.
    InstallGraphicEphemerisTaskHooks({});
    InstallTaskGraphicWindow({});
}

} // namespace zn
