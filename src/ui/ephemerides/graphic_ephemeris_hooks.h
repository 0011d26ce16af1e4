// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "calc/ephemerides/ephemeris_graph.h"

namespace zn {

// What the window tells a task recording: a run shown or a copy made, with
// the task destination it stands for (7 a run shown; 1 to 5, 9 and 10 the
// copies), and its Quit button. Installed by the main window.
struct GraphicEphemerisTaskHooks {
    std::function<void(int destination)> recordStep;
    std::function<void()> markQuit;
};
void InstallGraphicEphemerisTaskHooks(GraphicEphemerisTaskHooks hooks);
// The hooks installed; empty before any.
const GraphicEphemerisTaskHooks& GraphicEphemerisHooks();
// Tells the installed recording of that step, if there is one.
void ReportGraphicEphemerisStep(int destination);

// Forwards a run's calls to whatever `target` answers at the call, and drops
// them once it answers null: a run holds its sink weakly, but the window it
// draws in may close under it.
class ForwardingGraphSink : public EphemerisGraphSink {
  public:
    explicit ForwardingGraphSink(std::function<EphemerisGraphSink*()> target)
        : target_(std::move(target))
    {
    }
    void BeginRun() override;
    void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd) override;
    void SetCaption(const std::string& caption) override;
    void DrawTrackSegment(int point, double jd, double step, double previous,
                          double current) override;
    void Refresh() override;
    void DrawFinishedGraph(const GraphState& graph) override;
    void EndRun() override;
    void ShowPrintStatus(const std::string& text) override;

  private:
    std::function<EphemerisGraphSink*()> target_;
};

} // namespace zn
