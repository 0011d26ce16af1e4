// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/records/found_chart_entry.h"

namespace zn {

// What the search windows reach of windows that live beside them (the chart
// database, the preview and animation windows, the column chooser, printing
// and mail of charts, the aspect pattern window). The main window installs
// the program's; until then each says that its window is missing.
class SearchWindowDoors {
  public:
    virtual ~SearchWindowDoors() = default;
    // Lists a chart file in the chart database window with the chart
    // selected; false when the file did not open there.
    virtual bool OpenInChartDatabase(const std::string& folder, const std::string& fileName,
                                     int chartNumber) = 0;
    // Adds a stored chart to the calculated chart list.
    virtual bool AddToChartList(const FoundChartEntry& entry) = 0;
    // The preview window: a chart of a chart file, or the chart in a slot
    // (with the radix slot beside it when radixSlot is above 0) in a wheel
    // or dial design of that number. The aspect highlight follows pattern
    // (the position of a pattern among the definitions; -1 the user's own
    // filter) for this one drawing.
    virtual void PreviewChartFile(const std::string& path, int chartNumber, int pattern) = 0;
    virtual void PreviewSlot(int slot, int radixSlot, bool dial, int design, int pattern) = 0;
    virtual bool PreviewVisible() = 0;
    virtual void ClosePreview() = 0;
    // The program's wheel type: 0 wheel, 1 dial.
    virtual int WheelType() = 0;
    virtual void SetWheelType(int type) = 0;
    // The animation window on one calculated chart.
    virtual void AnimateChart(int chartId) = 0;
    // The column chooser of a chart list: the types and widths in order;
    // false when cancelled.
    virtual bool ChooseColumns(std::vector<int>& types, std::vector<int>& widths) = 0;
    virtual void EmailCharts(const std::vector<FoundChartEntry>& charts) = 0;
    // The shared print dialog with a listing source ("ChartSearch1".."3"):
    // the charts in list order, each with its position in the list (from 1).
    virtual void PrintListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                              const std::vector<int>& positions, const std::string& question) = 0;
    // The aspect pattern window, modal, on a pattern's position.
    virtual void ShowPatterns(int patternIndex) = 0;
};

void InstallSearchWindowDoors(std::shared_ptr<SearchWindowDoors> doors);
SearchWindowDoors& CurrentSearchWindowDoors();

// The message of a door whose window this build lacks.
void ShowNotAvailableYet(const std::string& what);

} // namespace zn
