// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tasks/task_step.h"

namespace zn {

// Task charts 1..15 of one replay pass (entry 0 unused), as the pass hands
// them to a step.
using TaskChartTable = std::array<std::int16_t, kTaskMaxCharts + 1>;

// How a replayed Page step draws its page, by the step's destination.
enum TaskPageMode {
    tpmOffScreen = 0,        // an off-screen picture (then exported, or nothing)
    tpmView = 1,             // a chart window of the chart page window
    tpmPrint = 2,            // the printer
    tpmMetafileFile = 3,     // a metafile (or PDF) file
    tpmMetafileClipboard = 4 // a metafile on the clipboard
};

// 7 View -> 1, 8 Print -> 2, 2 clipboard metafile -> 4, 4 metafile file and
// 10 PDF -> 3, every other destination (the pictures, none) -> 0.
int TaskPageOutputMode(int destination);

// The image output code a destination asks its file with and converts by
// (1 clipboard bitmap, 3 bitmap, 4 metafile, 5 JPEG, 7 GIF, 9 PDF); 0 for a
// destination that writes no picture file or clipboard bitmap.
int TaskImageOutputCode(int destination);

// The destinations that ask the user for a file: 3, 4, 5, 9 and 10.
bool TaskDestinationAsksFile(int destination);

// Whether a metafile written to `path` is SVG: ".svg" (any case) says yes
// and ".wmf" no, whatever the setting; any other name keeps `setting`.
bool MetafileIsSvg(const std::string& path, bool setting);

// Output steps: Page, Report, Dynamic Report, Timemap, Graphic Ephemeris.
bool IsTaskOutputStep(int kind);

// The page file of a Page step: the user's Pages folder (ParamA 0) or the
// system data folder (1), then the item name and ".pag". Both folders end
// in "/".
std::string TaskPageFilePath(const TaskStep& step, const std::string& pagesFolder,
                             const std::string& systemFolder);

// The chart ids the step uses, in order: entry i is the pass's task chart
// named by Charts[i]; a task chart outside 1..15 reads as 0.
std::vector<std::int16_t> TaskStepChartIds(const TaskStep& step, const TaskChartTable& charts);

// The page is drawn once for every `perPage` charts taken in turn; each set
// is 1-based (element 0 unused) as the renderer takes it. A page of no
// charts is one set; ids left over after the last whole set are not used;
// fewer ids than one page needs give no set at all.
std::vector<std::vector<std::int16_t>> TaskPageChartSets(const std::vector<std::int16_t>& ids,
                                                         int perPage);

} // namespace zn
