// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/tasks/page_task_step.h"

#include <algorithm>
#include <filesystem>

#include "data/tasks/task_list.h"

namespace zn {

namespace {

// Keeps a page that was drawn as a step of the task being recorded. RecordPageTaskStep appends a
// new Page step, has FillPageTaskStep write the fields into it and then lets CheckRecordedStep
// judge it, which may take it out again; the check reads the charts, so it has to follow the
// filling. Folders are compared as normalised path text, without asking the disk.
std::filesystem::path FolderOf(const std::string& folder)
{
    std::filesystem::path p = std::filesystem::path(folder).lexically_normal();
    // "a/b/" and "a/b" name the same folder.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
        p = p.parent_path();
    return p;
}

} // namespace

void FillPageTaskStep(TaskStep& step, int destination, const std::string& pageFile,
                      const std::string& pagesFolder, bool captions, bool dialStyle,
                      const std::vector<std::int16_t>& chartIds)
{
    const std::filesystem::path page(pageFile);
    step.Destination = static_cast<std::uint8_t>(destination);
    SetTaskText(step.ItemName, page.stem().string());
    step.ParamA = FolderOf(page.parent_path().string()) == FolderOf(pagesFolder) ? 0 : 1;
    step.ParamB = captions ? 1 : 0;
    step.ParamC = dialStyle ? 1 : 0;
    const int count = chartIds.empty() ? 0 : static_cast<int>(chartIds.size()) - 1;
    // The count is stored even above kTaskMaxCharts, though only the first ids are copied, so that
    // CheckRecordedStep can refuse the step. Without the cap, 65537 ids would wrap to 1 and pass.
    step.ChartCount = static_cast<std::int16_t>(std::min(count, 32767));
    step.Charts.fill(0);
    for (int i = 0; i < std::min(count, kTaskMaxCharts); ++i)
        step.Charts[static_cast<std::size_t>(i)] = chartIds[static_cast<std::size_t>(i) + 1];
}

int RecordPageTaskStep(int destination, const std::string& pageFile, const std::string& pagesFolder,
                       bool captions, bool dialStyle, const std::vector<std::int16_t>& chartIds)
{
    if (!TaskRecording)
        return 0;
    const int n = RecordTaskStep(TaskPage);
    if (n < 1)
        return 0;
    FillPageTaskStep(CurrentTaskList().Step(n), destination, pageFile, pagesFolder, captions,
                     dialStyle, chartIds);
    return CheckRecordedStep(n) ? n : 0;
}

} // namespace zn
