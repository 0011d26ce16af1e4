// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_window_tables.h"

#include <algorithm>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "data/tasks/page_task_step.h"
#include "data/tasks/task_list.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "pages/wheel/wheel_design_load.h"
#include "ui/views/chart_view_model.h"

namespace zn {

// Reads and updates the tables in PageWindows that hold each chart window's page file, chart ids
// and wheel layouts, with windows, charts and wheels numbered from 1. DragDialPointer turns a
// mouse position into a stored pointer longitude by way of DialDegreesOf and
// LoadLayoutWheelDesign; it paints nothing, and ImageDialPointer and ImagePointerLongitude read
// the value back. WindowChartIdList supplies the ids that RecordChartWindowPageStep puts into a
// recorded task.
RenderOptions ScreenRenderOptionsNow()
{
    RenderOptions options;
    options.Settings = PageSettingsNow();
    options.Output = PageOutputOptionsFrom(options.Settings);
    options.DialStyle = WheelType == 1;
    return options;
}

std::vector<std::int16_t> WindowChartIdList(int window)
{
    std::vector<std::int16_t> ids{0};
    if (window < 1 || window > kChartWindows)
        return ids;
    const auto w = static_cast<size_t>(window);
    // A stored count of 0 is raised to 1, so a valid window yields at least the unused element and
    // one id, while an invalid window yields the unused element alone.
    const int count = std::clamp<int>(PageWindows.WindowChartCount[w], 1, kWindowCharts);
    for (int i = 1; i <= count; ++i)
        ids.push_back(PageWindows.WindowChartIds[w][static_cast<size_t>(i)]);
    return ids;
}

int FirstChartSlotOfImage(int window)
{
    if (window < 1 || window > kChartWindows)
        return 0;
    const std::int16_t id = PageWindows.WindowChartIds[static_cast<size_t>(window)][1];
    return id > 0 ? ChartSlotOfId(id) : 0;
}

bool LoadLayoutWheelDesign(const WheelLayoutRecord& layout, WheelDesignRecord& design)
{
    std::int16_t status = 0;
    // A small wheel asks for 6 whatever its chart count; otherwise a layout with NumCharts 0 is
    // loaded as one for a single chart.
    LoadWheelDesign(layout.WheelFile,
                    layout.SmallWheel != 0 ? 6 : std::max<int>(1, layout.NumCharts), design, status,
                    true, WheelDesignOptionsOf(PageSettingsNow(), true));
    return status == 0;
}

// The caller must have checked window and wheel, as DragDialPointer does. The design is loaded
// again on each call, and 90 is used when it cannot be read or has no positive degrees, so
// DragLongitude does not get a modulus of 0.
double DialDegreesOf(int window, int wheel)
{
    const WheelLayoutRecord& l =
        PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(wheel)];
    WheelDesignRecord design;
    return LoadLayoutWheelDesign(l, design) && design.DialDegrees > 0 ? design.DialDegrees : 90.0;
}

int CommonWheelStyle(int window, std::string& name)
{
    name.clear();
    if (window < 1 || window > kChartWindows)
        return 0;
    const auto w = static_cast<size_t>(window);
    const int count = std::min<int>(PageWindows.WindowWheelCount[w], kWindowCharts);
    int common = 0;
    for (int n = 1; n <= count; ++n) {
        const WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[w][static_cast<size_t>(n)];
        const int style = layout.SmallWheel != 0 ? 6 : std::clamp<int>(layout.NumCharts, 1, 5);
        // Wheels are compared by style number, not by design file: charts 2 and 2 give 2, while 2
        // and then 3 give -1. On -1, name keeps the file of the last wheel that agreed.
        if (common != 0 && style != common)
            return -1;
        common = style;
        // The name ends at the first NUL; without one, find returns npos and the whole text is
        // kept.
        name = layout.WheelFile.substr(0, layout.WheelFile.find('\0'));
    }
    return common;
}

double ImagePointerLongitude(int window, int wheel)
{
    if (window < 1 || window > kChartWindows || wheel < 1 || wheel > kWindowCharts)
        return 0;
    return PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(wheel)]
        .PointerPosition;
}

void ImageDialPointer(int window, int wheel, float& angle, std::int16_t& chart)
{
    // For a wheel the window does not have, angle and chart keep the caller's values, so they need
    // to be set beforehand.
    if (window < 1 || window > kChartWindows || wheel < 1 || wheel > kWindowCharts ||
        wheel > PageWindows.WindowWheelCount[static_cast<std::size_t>(window)])
        return;
    const WheelLayoutRecord& l =
        PageWindows
            .WindowWheelLayout[static_cast<std::size_t>(window)][static_cast<std::size_t>(wheel)];
    angle = l.PointerPosition;
    chart = l.PointerChartRef;
}

void DragDialPointer(int window, int wheel, double x, double y, double rotation)
{
    if (window < 1 || window > kChartWindows || wheel < 1 || wheel > kWindowCharts)
        return;
    WheelLayoutRecord& l =
        PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(wheel)];
    l.PointerPosition = static_cast<float>(
        DragLongitude(x - l.CentreX, y - l.CentreY, rotation, DialDegreesOf(window, wheel)));
}

bool RectifiedImageRow(int window, int slot, std::string& row)
{
    if (window < 1 || window > kChartWindows)
        return false;
    const auto w = static_cast<size_t>(window);
    // The new id is stored before the page is read, so it stays in the table even when the page
    // cannot be read and false is returned; row is then unchanged.
    PageWindows.WindowChartIds[w][1] = ChartSlot(slot).ChartId;
    const PagePtr page = ReadPageFile(PageWindows.WindowPageFile[w], 0, true);
    if (!page)
        return false;
    row = ChartListRowOfImage(page->Description, PageWindows.WindowChartIds[w], page->NumCharts);
    return true;
}

void RecordChartWindowPageStep(int destination, int window)
{
    if (!TaskRecording || window < 1 || window > kChartWindows)
        return;
    RecordPageTaskStep(destination, PageWindows.WindowPageFile[static_cast<size_t>(window)],
                       FolderPaths[fpPages], ProgramSettings.MFCaptions, WheelType == 1,
                       WindowChartIdList(window));
}

void ClearImageWindowTables(std::size_t windows)
{
    for (size_t w = 1; w <= windows && w <= static_cast<size_t>(kChartWindows); ++w) {
        PageWindows.WindowCaption[w].clear();
        PageWindows.WindowPageFile[w].clear();
        PageWindows.WindowChartCount[w] = 0;
        PageWindows.WindowChartIds[w] = {};
        PageWindows.WindowSizeList[w].clear();
        PageWindows.WindowViewType[w] = 0;
        PageWindows.WindowPictureSize[w] = 0;
        // The size table has a second entry for each window, kChartWindows further on, which has
        // to be cleared with the first.
        PageWindows.WindowPictureSize[w + kChartWindows] = 0;
        PageWindows.WindowWheelCount[w] = 0;
        PageWindows.WindowGridCount[w] = 0;
        PageWindows.WindowDrawnObjects[w] = {};
    }
    // Both are reset whatever number of windows was asked for, even when some tables above were
    // left as they were.
    ChartWindowCount = 0;
    ChartWindowStart = 0;
}

} // namespace zn
