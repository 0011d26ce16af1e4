// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/ephemerides/ephemeris_graph.h"
#include "data/tasks/task_step.h"
#include "ui/tasks/task_output_model.h"

namespace zn {

class PrinterPort;

// The graphic ephemeris window as a replayed step reaches it, installed by
// the main window: shown (the sink a run draws through), its graph copied
// by a copy code (1 clipboard bitmap, 2 clipboard metafile, 3 bitmap, 4
// metafile, 5 JPEG, 7 GIF, 9 PDF, with the file of the last five), printed
// on a port, hidden. Unset, a step that needs the window fails.
struct TaskGraphicWindow {
    std::function<std::shared_ptr<EphemerisGraphSink>()> show;
    std::function<bool(int copyCode, const std::string& path, std::string& error)> copy;
    std::function<bool(PrinterPort& port, std::string& error)> print;
    std::function<void()> hide;
};
void InstallTaskGraphicWindow(TaskGraphicWindow window);

// While recording: a Graphic Ephemeris step of the graph as it stands (the
// ephemeris request block, its radix chart) with the destination.
void RecordGraphicEphemerisStep(int destination);
// While recording: the window's Quit marks a last Graphic Ephemeris step to
// hide the window after it.
void MarkGraphicEphemerisQuit();

// Replays a Graphic Ephemeris step: the step's request becomes the
// ephemeris request (its start from the step's date rule, counted from
// baseDate, the moment the pass gives the rule), the run is made
// on the step's task chart into the window, and the graph goes to the
// step's destination (a file asked for where it goes to a file; a cancel
// skips the copy). ParamC hides the window afterwards. False, with the
// reason, ends the pass.
bool PerformGraphicEphemerisStep(const TaskStep& step, const TaskChartTable& charts,
                                 const DateTimeRecord& baseDate, std::string& error);

} // namespace zn
