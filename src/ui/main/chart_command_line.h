// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// Set by the word "LIST": the chart file opens in the chart database window
// instead of being loaded. Start-up clears it before its one call.
extern bool LoadChartsListFlag;

// What a command line asks of the chart loader: words separated by blanks or
// commas, a word in double quotes kept whole (blanks and commas included);
// "LOAD" or "LIST" (any case; the last one counts) marks the next word as the
// chart file and the one after it as the record number; without a marker the
// first word is the chart file; a word containing "/V" selects the loaded
// chart. Words keep their letter case.
struct ChartCommandWords {
    std::string chartFile;
    long record = 0; // rounded to a whole number; 0 or less: every chart, at most 100
    bool list = false;
    bool select = false;
    // Further chart files after the first, as a file manager hands several
    // selected files to one start ("zenthra a.ZNcht b.ZNcht"): each is loaded
    // whole into the chart list after the first.
    std::vector<std::string> moreFiles;
};
ChartCommandWords ParseChartCommandWords(const std::string& text);

// The chart file a command line names: the path as given when it exists,
// else with its file name in the program's case (NormaliseChartFileNameCase),
// else found without regard to letter case; relative names in the working
// folder, then the Charts folder. Empty when there is no such file.
std::string FindCommandLineChartFile(const std::string& name);

// What loading needs of other windows and subsystems. Without installed
// services a chart is calculated into the calculated chart list and the main
// list, and the window requests do nothing.
class ChartCommandLineServices {
  public:
    virtual ~ChartCommandLineServices() = default;
    // Calculates a stored chart into the calculated chart list and the main list.
    virtual void Calculate(const ChartRecord& record, const std::string& comment,
                           const EventList& events, const std::string& path, std::int32_t n) = 0;
    // Opens the chart database window for a purpose (0: open charts); false
    // when there is no such window to open.
    virtual bool LaunchChartDatabase(int purpose) = 0;
    // Shows the main list's selected charts on the first page of the view menu.
    virtual void OpenPageForSelectedCharts() = 0;
};
// The stored chart into the calculated chart list and the main list, as the
// services without windows calculate it.
void CalculateStoredChart(const ChartRecord& record, const std::string& comment,
                          const EventList& events, const std::string& path, std::int32_t n);
// nullptr puts back the chart calculation.
void InstallChartCommandLineServices(std::shared_ptr<ChartCommandLineServices> services);
ChartCommandLineServices& CurrentChartCommandLineServices();

// Records every request; a calculated chart is only noted, and adds one to
// ChartListCount as a listed chart would (tests).
class RecordingChartCommandLineServices : public ChartCommandLineServices {
  public:
    void Calculate(const ChartRecord& record, const std::string& comment, const EventList& events,
                   const std::string& path, std::int32_t n) override;
    bool LaunchChartDatabase(int purpose) override
    {
        launches.push_back(purpose);
        return databaseOpens;
    }
    void OpenPageForSelectedCharts() override { ++pages; }

    // The name, comment, file and record number of each calculated chart.
    std::vector<std::string> names, comments, paths;
    std::vector<std::int32_t> records;
    std::vector<int> launches;
    bool databaseOpens = true; // what LaunchChartDatabase answers
    int pages = 0;
};

// Loads the charts a command line names into the calculated chart list, or
// with "LIST" makes the file the current chart file and opens the chart
// database window. While there is no chart database window to open, "LIST"
// loads the charts as "LOAD" does and says so ("Chart File Listed"). A
// missing file does nothing and reports nothing. Returns the charts loaded.
int LoadChartsFromCommandLine(const std::string& text);

} // namespace zn
