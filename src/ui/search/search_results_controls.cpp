// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_results_controls.h"

namespace zn {

namespace {

// Holds the two command tables of the results windows and hands them out as spans. The two helpers
// fill a cell's name, kind, text and tool tip, and leave its other members at their defaults. The
// spans point straight at the constant arrays, so nothing is copied and they stay valid while the
// program runs.
ControlCell ResultsButton(const char* text, const char* toolTip = "")
{
    return {.name = "", .kind = ControlKind::Button, .text = text, .toolTip = toolTip};
}

ControlCell ResultsCheck(const char* name, const char* text)
{
    return {.name = name, .kind = ControlKind::CheckBox, .text = text};
}

const ControlCell kFoundChartsCommands[] = {
    ResultsCheck("chkPreview", "&Preview"),
    ResultsButton("&Open", "Calculate selected charts"),
    ResultsButton("&Copy...", "Copy selected charts to a chart file"),
    ResultsButton("&Email...", "Send selected charts by email"),
    ResultsButton("&Print...", "Print details of selected charts"),
    ResultsButton("&Quit"),
};

// The preview box comes sixth here but first in the found-charts table, so code that picks a
// command by its position can't share indexes between the two.
const ControlCell kElectionalResultsCommands[] = {
    ResultsButton("&Open", "Calculate chart for selected event"),
    ResultsButton("&Animate", "View this event in the animation module"),
    ResultsButton("&Refine...", "Run new search within selected time window"),
    ResultsButton("&Copy", "Copy results to clipboard as text"),
    ResultsButton("&Quit", "Stop search or quit"),
    ResultsCheck("chkPreview", "&Preview"),
    ResultsCheck("", "&Dial"),
};

} // namespace

std::span<const ControlCell> FoundChartsCommands()
{
    return kFoundChartsCommands;
}

std::span<const ControlCell> ElectionalResultsCommands()
{
    return kElectionalResultsCommands;
}

} // namespace zn
