// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/ephemerides/graphic_ephemeris_hooks.h"

#include <utility>

#include "platform/program_state.h"

namespace zn {

namespace {

// Holds the one set of task hooks for the graphic ephemeris and passes a run's drawing calls on to
// its window. Installing replaces the whole set, and reporting a step does nothing while no
// recordStep is set. The forwarding sink asks for its target anew at every call, so a window that
// closes in the middle of a run just stops receiving them.
GraphicEphemerisTaskHooks& InstalledEphemerisHooks()
{
    static GraphicEphemerisTaskHooks hooks;
    return hooks;
}

} // namespace

void InstallGraphicEphemerisTaskHooks(GraphicEphemerisTaskHooks hooks)
{
    InstalledEphemerisHooks() = std::move(hooks);
}

const GraphicEphemerisTaskHooks& GraphicEphemerisHooks()
{
    return InstalledEphemerisHooks();
}

void ReportGraphicEphemerisStep(int destination)
{
    if (InstalledEphemerisHooks().recordStep)
        InstalledEphemerisHooks().recordStep(destination);
}

// A program state reset puts back the empty set, so hooks from before it are no longer called.
ZN_PROGRAM_STATE_RESET(kResetUi + 92, GraphicEphemerisTaskHooks,
                       [] { InstallGraphicEphemerisTaskHooks({}); });

// The target is asked for once and tested in the same statement; the pointer is not kept for the
// next call, by which time the window may be gone.
void ForwardingGraphSink::BeginRun()
{
    if (EphemerisGraphSink* target = target_())
        target->BeginRun();
}

void ForwardingGraphSink::PrepareGraph(const GraphState& graph, double jdStart, double jdEnd)
{
    if (EphemerisGraphSink* target = target_())
        target->PrepareGraph(graph, jdStart, jdEnd);
}

void ForwardingGraphSink::SetCaption(const std::string& caption)
{
    if (EphemerisGraphSink* target = target_())
        target->SetCaption(caption);
}

void ForwardingGraphSink::DrawTrackSegment(int point, double jd, double step, double previous,
                                           double current)
{
    if (EphemerisGraphSink* target = target_())
        target->DrawTrackSegment(point, jd, step, previous, current);
}

void ForwardingGraphSink::Refresh()
{
    if (EphemerisGraphSink* target = target_())
        target->Refresh();
}

void ForwardingGraphSink::DrawFinishedGraph(const GraphState& graph)
{
    if (EphemerisGraphSink* target = target_())
        target->DrawFinishedGraph(graph);
}

void ForwardingGraphSink::EndRun()
{
    if (EphemerisGraphSink* target = target_())
        target->EndRun();
}

void ForwardingGraphSink::ShowPrintStatus(const std::string& text)
{
    if (EphemerisGraphSink* target = target_())
        target->ShowPrintStatus(text);
}

} // namespace zn
