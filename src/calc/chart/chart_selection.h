#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// The chart selection window of the searches that find several moments
// (lunar phases, eclipses, rising and setting, prenatal epochs), as the
// calculation sees it. The window lives in a layer above and is installed
// there; the tests install a scripted stand-in.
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
// What a run of the special-chart searches made: the slots of the new
// charts in order (named charts, not slots, so that Qt's keywords do not
// touch the windows that read it), and how it ended.
struct SpecialChartRun {
    std::vector<int> charts;
    bool failed = false;    // a message has told why
    bool cancelled = false; // the user cancelled; no message
};

// The caller's part of each new chart, called as soon as it is made: retain
// it, list it, save it when AutoSave is on.
using SpecialChartKeep = std::function<void(int chartSlot)>;

// nullptr takes the window away: the preselected lines are then taken.
void InstallChartSelection(std::shared_ptr<ChartSelection> selection);

// Beeps when sounds are on and asks the installed window; false when the
// user cancelled. `selected` always ends with one flag per line.
bool ChooseChartLines(ChartSelectionList& list);

} // namespace zn
