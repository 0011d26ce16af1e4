#pragma once

#include <string>

namespace zn {

// Set by the word "LIST": the chart file opens in the chart database window
// instead of being loaded. Start-up clears it before its one call.
extern bool LoadChartsListFlag;

// What a command line asks of the chart loader: words separated by blanks or
// commas; "LOAD" or "LIST" (any case) marks the next word as the chart file
// and the one after it as the record number; without a marker the first word
// is the chart file; a word containing "/V" selects the loaded charts.
struct ChartCommandWords {
    std::string chartFile;
    long record = 0; // 0: every chart of the file, at most 100
    bool list = false;
    bool select = false;
};
ChartCommandWords ParseChartCommandWords(const std::string& text);

// The chart file a command line names: the path as given when it exists,
// else found without regard to letter case (the start-up upper-cases its
// command line), relative names in the working folder, then the Charts folder.
// Empty when there is no such file.
std::string FindCommandLineChartFile(const std::string& name);

// Loads the charts a command line names into the calculated chart list; a
// missing file does nothing and reports nothing. Returns the charts loaded.
int LoadChartsFromCommandLine(const std::string& text);

} // namespace zn
