// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/progress.h"

namespace zn {

// The chart selection window of the searches that find several moments
// (lunar phases, eclipses, rising and setting, prenatal epochs), as their
// commands see it: the engines return the moments, the command lists them
// here and asks the engines for the charts of the lines picked. The Qt
// window is installed at start-up; the tests install a scripted stand-in.
struct ChartSelectionList {
    std::string caption;       // "Chart Selection", "Prenatal Selection"
    std::string label;         // the text above the list
    std::vector<int> tabStops; // dialog units
    std::vector<std::string> lines;
    std::vector<bool> selected; // one flag per line: in, the preselection; out, the choice
    int helpContext = 0;
};

class ChartSelection {
  public:
    virtual ~ChartSelection() = default;
    // Shown modally with several selections allowed; false on Cancel.
    virtual bool ChooseCharts(ChartSelectionList& list) = 0;
};

// The fields of a list line, split at its tabs (one field for a line with
// none); the list's columns, the most fields of one line and at least one;
// and the widths of the columns before the last in dialog units, from one
// tab stop to the next, the stops the list lacks each 40 units on.
std::vector<std::string> SelectionLineFields(const std::string& line);
int SelectionColumns(const std::vector<std::string>& lines);
std::vector<int> SelectionTabSpans(const std::vector<int>& tabStops, int columns);

// The caller's text above the list, its CR LF line ends as plain line feeds.
std::string SelectionLabelText(const std::string& text);

// The list of the return selection window: its crossings, the first ones
// preselected as given.
ChartSelectionList ReturnSelectionList(const std::vector<std::string>& lines,
                                       const std::vector<bool>& selected);

// nullptr takes the window away: the preselected lines are then taken.
void InstallChartSelection(std::shared_ptr<ChartSelection> selection);

// Beeps when sounds are on and asks the installed window; false when the
// user cancelled. `selected` always ends with one flag per line.
bool ChooseChartLines(ChartSelectionList& list);

// The return selection window, as the return command sees it: the progress
// of the search, and the choice among the crossings of one return.
class ReturnSelection {
  public:
    virtual ~ReturnSelection() = default;
    // False for the stand-in without a window, which asks nothing.
    virtual bool Available() { return true; }
    // The caption and a progress text, shown without blocking.
    virtual void ShowProgress(const std::string& caption, const std::string& text) = 0;
    // Several crossings of one return: one line each ("date<TAB>Direct" or
    // "Retrograde"), the first selected. Shown modally; false on Cancel, else
    // `selected` (one flag per line) holds the lines to calculate.
    virtual bool ChooseReturns(const std::vector<std::string>& lines,
                               std::vector<bool>& selected) = 0;
    virtual void Hide() = 0;
};
// Without a window the first crossing of each return is calculated.
void InstallReturnSelection(std::shared_ptr<ReturnSelection> selection);
ReturnSelection& CurrentReturnSelection();

// The searches' progress callback while the return selection window shows
// progress: lets pending window events run and answers false once Cancel was
// pressed.
ProgressCallback ReturnSelectProgress();

} // namespace zn
