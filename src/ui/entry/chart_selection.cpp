// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_selection.h"

#include <algorithm>

#include "core/messages/messages.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Without a window the preselected lines are taken.
class TakePreselection : public ChartSelection {
  public:
    bool ChooseCharts(ChartSelectionList&) override { return true; }
};

Seam<ChartSelection, TakePreselection> g_selection;

// Without a window nothing is shown and the first crossing of each return
// is calculated.
class NoReturnSelection : public ReturnSelection {
  public:
    bool Available() override { return false; }
    void ShowProgress(const std::string&, const std::string&) override {}
    // Leaves the flags untouched, so the first crossing is taken only because the caller has
    // preselected it.
    bool ChooseReturns(const std::vector<std::string>&, std::vector<bool>&) override
    {
        return true;
    }
    void Hide() override {}
};

Seam<ReturnSelection, NoReturnSelection> g_returnSelection;

} // namespace

void InstallChartSelection(std::shared_ptr<ChartSelection> selection)
{
    g_selection.Install(std::move(selection));
}

void InstallReturnSelection(std::shared_ptr<ReturnSelection> selection)
{
    g_returnSelection.Install(std::move(selection));
}

ReturnSelection& CurrentReturnSelection()
{
    return g_returnSelection.Current();
}

bool ChooseChartLines(ChartSelectionList& list)
{
    // Gives the chooser one flag per line: three lines with the flags {true} become {true, false,
    // false}, and surplus flags are cut. It is repeated after the choice because the chooser may
    // replace the flags with another number of them.
    list.selected.resize(list.lines.size(), false);
    BeepIfSoundsOn();
    const bool chosen = g_selection.Current().ChooseCharts(list);
    list.selected.resize(list.lines.size(), false);
    return chosen;
}

std::string SelectionLabelText(const std::string& text)
{
    std::string label;
    label.reserve(text.size());
    // Drops a carriage return only directly before a line feed: "a\r\nb" becomes "a\nb", while
    // "a\rb" keeps its return.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n')
            label += text[i];
    return label;
}

std::vector<std::string> SelectionLineFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        // For the last field tab is npos, and the huge count is cut by substr to the rest of the
        // line. A trailing tab gives an empty last field, and an empty line gives one empty field.
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos)
            break;
        from = tab + 1;
    }
    return fields;
}

int SelectionColumns(const std::vector<std::string>& lines)
{
    // Starts at 1 so that an empty list still has a column.
    int columns = 1;
    for (const std::string& line : lines)
        columns = std::max(columns, static_cast<int>(SelectionLineFields(line).size()));
    return columns;
}

std::vector<int> SelectionTabSpans(const std::vector<int>& tabStops, int columns)
{
    std::vector<int> spans;
    int previous = 0;
    for (int c = 0; c + 1 < columns; ++c) {
        // Stops are positions from the left edge and spans are the distances between them. Stops
        // {60, 100} with four columns give 60, 40 and, from the assumed stop at 140, another 40;
        // the last column gets no span.
        const int stop = c < static_cast<int>(tabStops.size()) ? tabStops[static_cast<size_t>(c)]
                                                               : previous + 40;
        spans.push_back(stop - previous);
        previous = stop;
    }
    return spans;
}

ChartSelectionList ReturnSelectionList(const std::vector<std::string>& lines,
                                       const std::vector<bool>& selected)
{
    ChartSelectionList list;
    list.caption = "Return Selection";
    list.lines = lines;
    list.selected = selected;
    list.helpContext = 1000001872;
    return list;
}

} // namespace zn
