#include "ui/main/chart_command_line.h"

#include <QDir>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chart/radix_chart.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/paths.h"
#include "ui/main/main_window.h"

namespace zn {

bool LoadChartsListFlag = false;

namespace {

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

constexpr int kMostChartsFromCommandLine = 100;

} // namespace

ChartCommandWords ParseChartCommandWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    ChartCommandWords result;
    size_t fileIndex = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string upper = Upper(words[i]);
        if (upper == "LOAD" || upper == "LIST") {
            result.list = result.list || upper == "LIST";
            fileIndex = i + 1;
        }
        if (upper.find("/V") != std::string::npos)
            result.select = true;
    }
    if (fileIndex < words.size())
        result.chartFile = words[fileIndex];
    if (fileIndex + 1 < words.size())
        result.record = std::strtol(words[fileIndex + 1].c_str(), nullptr, 10);
    return result;
}

std::string FindCommandLineChartFile(const std::string& name)
{
    if (name.empty())
        return {};
    std::vector<std::string> candidates;
    const std::string slashed = ToSlashes(name);
    if (!slashed.empty() && slashed.front() == '/') {
        candidates.push_back(slashed);
    } else {
        candidates.push_back(WithTrailingSlash(QDir::currentPath().toStdString()) + slashed);
        candidates.push_back(FolderPaths[fpCharts] + slashed);
    }
    for (const std::string& candidate : candidates) {
        const std::string found = ResolveCaseInsensitive(candidate);
        if (DataFileExists(found))
            return found;
    }
    return {};
}

int LoadChartsFromCommandLine(const std::string& text)
{
    const ChartCommandWords words = ParseChartCommandWords(text);
    LoadChartsListFlag = words.list;
    const std::string path = FindCommandLineChartFile(words.chartFile);
    if (path.empty() || words.list)
        return 0; // the chart database window opens the file with LIST
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file == 0)
        return 0;
    const int kind = CurrentChartFileKind;
    std::int32_t first = 1, last = std::min<std::int32_t>(count, kMostChartsFromCommandLine);
    if (words.record > 0) {
        first = last = static_cast<std::int32_t>(std::min<long>(words.record, count));
        if (words.record > count)
            first = last + 1;
    }
    const int listedBefore = ChartListCount;
    int loaded = 0;
    for (std::int32_t n = first; n <= last; ++n) {
        ChartRecord chart;
        if (!ReadChartFileRecord(kind, file, n, chart))
            break;
        EventList events;
        ReadChartEvents(kind, file, n, events);
        CalcChartRecord(chart, std::string(), events, path, n, 0);
        ++loaded;
    }
    CloseChartFile(kind, file);
    auto* main = dynamic_cast<MainMenu*>(CurrentChartListWindows());
    if (words.select && main && ChartListCount > listedBefore) {
        main->ClearChartSelection();
        for (int position = listedBefore + 1; position <= ChartListCount; ++position)
            if (QTreeWidgetItem* item = main->lvCharts->topLevelItem(position - 1))
                item->setSelected(true);
    }
    return loaded;
}

} // namespace zn
