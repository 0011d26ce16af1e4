// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_model.h"

#include <algorithm>
#include <filesystem>

#include "core/text/text_case.h"

namespace zn {

// Turns a task step's stored numbers into what the output code needs: a drawing mode, an image
// code, a page file path, and chart ids grouped by page. The functions keep no state and change
// none of their inputs. For a page, TaskStepChartIds first resolves the step's chart numbers
// through the pass's table, and TaskPageChartSets then cuts the resulting ids into one set per
// drawing.
int TaskPageOutputMode(int destination)
{
    switch (destination) {
    case DestView:
        return tpmView;
    case DestPrint:
        return tpmPrint;
    case DestClipboardWmf:
        return tpmMetafileClipboard;
    case DestDiskWmf:
    case DestDiskPdf:
        return tpmMetafileFile;
    default:
        return tpmOffScreen;
    }
}

int TaskImageOutputCode(int destination)
{
    switch (destination) {
    case DestClipboardBmp:
        return 1;
    case DestDiskBmp:
        return 3;
    case DestDiskWmf:
        return 4;
    case DestDiskJpg:
        return 5;
    case DestDiskGif:
        return 7;
    case DestDiskPdf:
        return 9;
    // View, print and the clipboard metafile land here too, so 0 does not mean that a step has no
    // output.
    default:
        return 0;
    }
}

bool TaskDestinationAsksFile(int destination)
{
    return destination == DestDiskBmp || destination == DestDiskWmf || destination == DestDiskJpg ||
           destination == DestDiskGif || destination == DestDiskPdf;
}

bool MetafileIsSvg(const std::string& path, bool setting)
{
    // Only the last extension counts: "a.wmf.SVG" gives ".svg" and true, while "chart" gives an
    // empty extension and falls back to the setting.
    const std::string extension = LowerCaseAscii(std::filesystem::path(path).extension().string());
    if (extension == ".svg" || extension == ".wmf")
        return extension == ".svg";
    return setting;
}

bool IsTaskOutputStep(int kind)
{
    return kind == TaskPage || kind == TaskReport || kind == TaskDynamicReport ||
           kind == TaskTimemap || kind == TaskGraphicEphemeris;
}

std::string TaskPageFilePath(const TaskStep& step, const std::string& pagesFolder,
                             const std::string& systemFolder)
{
    return (step.ParamA == 1 ? systemFolder : pagesFolder) + TaskText(step.ItemName) + ".pag";
}

std::vector<std::int16_t> TaskStepChartIds(const TaskStep& step, const TaskChartTable& charts)
{
    std::vector<std::int16_t> ids;
    // The clamp keeps a damaged count from reading past the step's chart array; a negative count
    // gives an empty list.
    const int count = std::clamp<int>(step.ChartCount, 0, kTaskMaxCharts);
    for (int i = 0; i < count; ++i) {
        const int n = step.Charts[static_cast<std::size_t>(i)];
        // An unusable number still adds a 0, so entry i of the result keeps matching Charts[i] and
        // callers can name the chart that failed.
        ids.push_back(n >= 1 && n <= kTaskMaxCharts ? charts[static_cast<std::size_t>(n)]
                                                    : std::int16_t{0});
    }
    return ids;
}

std::vector<std::vector<std::int16_t>> TaskPageChartSets(const std::vector<std::int16_t>& ids,
                                                         int perPage)
{
    std::vector<std::vector<std::int16_t>> sets;
    // This also keeps the loop below from running forever, since a step of 0 would never advance
    // the offset.
    if (perPage <= 0)
        return {{0}};
    const auto n = static_cast<std::size_t>(perPage);
    // With ids {5, 6, 7} and perPage 2, offset 0 gives {0, 5, 6}; at offset 2 the test 4 <= 3
    // fails and 7 is dropped.
    for (std::size_t offset = 0; offset + n <= ids.size(); offset += n) {
        std::vector<std::int16_t> set{0};
        set.insert(set.end(), ids.begin() + static_cast<long>(offset),
                   ids.begin() + static_cast<long>(offset + n));
        sets.push_back(std::move(set));
    }
    return sets;
}

} // namespace zn
