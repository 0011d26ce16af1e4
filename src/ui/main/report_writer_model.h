// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// The report writer: an outside program that writes reports on one chart or
// on a pair. Its folder is the "Path" value of the registry key
// kReportWriterKey, subkey "System"; the program is "lumivar" in that folder
// and every "*.lvr" file there (any letter case) is a report.
inline constexpr char kReportWriterKey[] = "Software\\Kelvane\\Lumivar";
inline constexpr char kReportWriterProgram[] = "lumivar";
inline constexpr char kReportFileExtension[] = ".lvr";
inline constexpr char kReportStartFile[] = "Start.cht";

struct ReportWriterEntry {
    std::string fileName;
    // The report's caption ("SelectCaption", else "Caption", else "-"), a
    // blank and the file name in lower case in square brackets.
    std::string menuText;
    int charts = 1; // 2 for a synastry report
};

struct ReportWriterMenu {
    std::string folder;  // ends in '/'; "" when the report writer is missing
    std::string program; // the program file
    std::vector<ReportWriterEntry> entries;
    // Entry indexes (0-based) in menu order: by menu text, case-blind.
    std::vector<int> order;
};

// The report writer's folder from the registry and its reports.
ReportWriterMenu ListLumivarReports();
// The reports of a folder; none when the folder does not hold the program.
ReportWriterMenu ListLumivarReportsIn(const std::string& folder);

// The entry of menu item n (1-based, in menu order); nullptr for none.
const ReportWriterEntry* ReportWriterEntryAt(const ReportWriterMenu& menu, int n);

// Prepares the run of menu item n on the charts: writes "Report" under the
// start subkey, replaces "Start.cht" of the folder with a chart file holding
// the charts in order, writes "ChartFile", "ChartIndex" (and for chart i > 1
// "ChartFile" + i, "ChartIndex" + i) and "Done" = "0", and gives the command
// to start: the program and "DoStart". Empty (nothing to start) when there
// is no such item, the number of charts is not the report's, or the chart
// file cannot be written.
std::vector<std::string> PrepareLumivarReport(const ReportWriterMenu& menu, int n,
                                              const std::vector<ChartRecord>& charts);

} // namespace zn
