// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/report_writer_model.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "core/files/settings_access.h"
#include "core/text/sorting.h"
#include "core/text/text_case.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/folder_listing.h"
#include "platform/helper_libs.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Finds the reports of the outside report writer and prepares the run of one. ListLumivarReportsIn
// scans the program's folder, reads the caption and chart count of each report file and works out
// a sorted menu order; ListLumivarReports does so for the folder named in the registry.
// ReportWriterEntryAt turns a menu position back into its entry through that order, and
// PrepareLumivarReport uses it to check the number of charts, write the start file and leave the
// run's details in the registry. The caller gets the command and does the starting.
bool EndsWithCaseBlind(const std::string& text, const std::string& tail)
{
    // The text must be longer than the tail, so a file named just ".lvr" is no report, and the
    // subtraction below cannot wrap around.
    return text.size() > tail.size() &&
           LowerCaseAscii(text.substr(text.size() - tail.size())) == LowerCaseAscii(tail);
}

} // namespace

ReportWriterMenu ListLumivarReports()
{
    return ListLumivarReportsIn(GetRegValue(kReportWriterKey, "System", "Path"));
}

ReportWriterMenu ListLumivarReportsIn(const std::string& folder)
{
    ReportWriterMenu menu;
    if (folder.empty())
        return menu;
    const std::string base = WithTrailingSlash(ToSlashes(folder));
    const std::string program = base + kReportWriterProgram;
    if (!std::filesystem::is_regular_file(program))
        return menu;
    // Set only once the program has been found, so an empty folder in the result means there is no
    // report writer.
    menu.folder = base;
    menu.program = program;
    for (const std::string& file : ListFolder(base).files) {
        if (!EndsWithCaseBlind(file, kReportFileExtension))
            continue;
        const std::string path = base + file;
        std::string caption = ReadIniString("Report", "SelectCaption", "", path);
        if (caption.empty())
            caption = ReadIniString("Report", "Caption", "-", path);
        ReportWriterEntry entry;
        entry.fileName = file;
        entry.menuText = caption + " [" + LowerCaseAscii(file) + "]";
        // Only the value 1 makes a report for a pair; a missing key counts as 0 and gives one
        // chart.
        entry.charts = ReadIniValue("Report", "Synastry", 0.0, path) == 1 ? 2 : 1;
        menu.entries.push_back(entry);
    }
    // Sorted through a 1-based index of 16-bit entry numbers.
    const auto n = static_cast<std::int16_t>(std::min<size_t>(menu.entries.size(), 32000));
    std::vector<std::string> keys(static_cast<size_t>(n) + 1);
    std::vector<std::int16_t> index(static_cast<size_t>(n) + 1, 0);
    // The cap of 32000 keeps i below the 16-bit limit of 32767, so the loop can end. Place 0 of
    // both arrays stays unused.
    for (std::int16_t i = 1; i <= n; ++i) {
        keys[static_cast<size_t>(i)] = menu.entries[static_cast<size_t>(i - 1)].menuText;
        index[static_cast<size_t>(i)] = i;
    }
    InsertionSortIndexByStrings(keys, index, n, 0);
    // Back to 0-based: with "Natal [n.lvr]" as entry 0 and "Career [c.lvr]" as entry 1, the index
    // is sorted to 0, 2, 1 and order becomes 1, 0.
    for (std::int16_t i = 1; i <= n; ++i)
        menu.order.push_back(index[static_cast<size_t>(i)] - 1);
    return menu;
}

const ReportWriterEntry* ReportWriterEntryAt(const ReportWriterMenu& menu, int n)
{
    if (n < 1 || static_cast<size_t>(n) > menu.order.size())
        return nullptr;
    const int e = menu.order[static_cast<size_t>(n - 1)];
    if (e < 0 || static_cast<size_t>(e) >= menu.entries.size())
        return nullptr;
    // Points into menu, so it is valid only while menu exists and its entries are not changed.
    return &menu.entries[static_cast<size_t>(e)];
}

std::vector<std::string> PrepareLumivarReport(const ReportWriterMenu& menu, int n,
                                              const std::vector<ChartRecord>& charts)
{
    const ReportWriterEntry* entry = ReportWriterEntryAt(menu, n);
    // Checked before anything is written, so a wrong number of charts leaves the registry and the
    // old start file alone.
    if (!entry || static_cast<int>(charts.size()) != entry->charts)
        return {};
    SetRegValue(kReportWriterKey, "Start", "Report", entry->fileName);
    const std::string path = menu.folder + kReportStartFile;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    int status = 0;
    CreateChartFile(path, ChartFileV5, "ZN5 Charts", status);
    if (status != 0)
        return {};
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file == 0)
        return {};
    bool written = true;
    for (size_t i = 0; i < charts.size() && written; ++i) {
        const auto number = static_cast<std::int32_t>(i + 1);
        written = WriteChartFileRecord(ChartFileV5, file, number, charts[i]);
        // The first chart's values have no number: a pair gives "ChartIndex" = "1" and
        // "ChartIndex2" = "2", with the same path in "ChartFile" and "ChartFile2".
        const std::string suffix = i == 0 ? "" : std::to_string(number);
        SetRegValue(kReportWriterKey, "Start", "ChartFile" + suffix, path);
        SetRegValue(kReportWriterKey, "Start", "ChartIndex" + suffix, std::to_string(number));
    }
    CloseChartFile(ChartFileV5, file);
    if (!written)
        return {};
    // Written last, when the chart file is complete and closed; a failed write returns before
    // this.
    SetRegValue(kReportWriterKey, "Start", "Done", "0");
    return {menu.program, "DoStart"};
}

} // namespace zn
