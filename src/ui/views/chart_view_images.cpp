// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_view_images.h"

#include <utility>

#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "data/tasks/task_step.h"
#include "pages/render/page_renderer.h"
#include "ui/views/chart_image_commands.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/chart_window_tables.h"

namespace zn {

// Carries out the chart page window's image commands without touching a widget. Most of them turn
// the selected list row into an image window number, read or change the chart window tables for
// it, and end in DoReDraw, which the derived window supplies. The function hooks start empty, so
// ShowMultiWheel tests its hook before calling it. Opening a page and choosing its charts share
// openingPage_ and choosing_, which ShowMultiWheel later hands on.
std::function<void()> ChartViewChooseCharts;
std::function<void()> ChartViewShowTransits;
std::function<void(int mode)> ChartViewAnimate;
ShowMultiWheelFunction ChartViewShowMultiWheel;

RenderOptions ChartViewImages::Options() const
{
    return ScreenRenderOptionsNow();
}

void ChartViewImages::ApplyPage(const std::string& pageFile)
{
    const int w = SelectedWindow();
    if (w < 1 || pageFile.empty())
        return;
    // The table entry has to change before the redraw, and the step is recorded last, with the new
    // page already in place.
    PageWindows.WindowPageFile[static_cast<size_t>(w)] = pageFile;
    DoReDraw();
    RecordChartWindowPageStep(DestView, w);
}

void ChartViewImages::DisplayOptionRefresh()
{
    if (ProgramSettings.ViewChartAutoRedraw)
        DoReDraw();
}

std::string ChartViewImages::CurrentPageFile() const
{
    const int w = SelectedWindow();
    return w >= 1 ? PageWindows.WindowPageFile[static_cast<size_t>(w)] : std::string();
}

void ChartViewImages::OpenPage(const std::string& pageFile, std::vector<std::int16_t> charts)
{
    // Both members are set before the call because ShowMultiWheel takes no page file and reads
    // them instead; clearing choosing_ keeps charts of an earlier choice from being preselected.
    openingPage_ = pageFile;
    choosing_.clear();
    ShowPageForCharts(pageFile, charts, Options(), [this] { return SelectedWindow(); });
}

int ChartViewImages::SelectedWindow() const
{
    const int row = ChartListIndex();
    // List rows count from 0 but list positions from 1, so row 0 asks for position 1; with no row
    // selected (-1) the result is 0, which callers treat as no image.
    return row >= 0 ? ImageWindowOfListPos(row + 1) : 0;
}

void ChartViewImages::SwapCharts()
{
    if (!SwapChartsOfImage(SelectedWindow()))
        return;
    if (const int row = ChartListIndex(); row >= 0)
        SetChartListItem(row, SwappedChartRow(ChartListItemText(row)));
    DoReDraw();
}

void ChartViewImages::ShowReports()
{
    ShowImageReports(SelectedWindow());
}

int ChartViewImages::SelectedFirstChartSlot() const
{
    return FirstChartSlotOfImage(SelectedWindow());
}

bool ChartViewImages::RectifyAvailable() const
{
    return RectifyAvailableForImage(SelectedWindow());
}

bool ChartViewImages::ShowRectifiedChart(int slot)
{
    const int w = SelectedWindow();
    if (w < 1)
        return false;
    std::string row;
    if (!RectifiedImageRow(w, slot, row))
        return false;
    // A window of 1 or more implies a selected row, so the index is valid here.
    SetChartListItem(ChartListIndex(), row);
    DoReDraw();
    return true;
}

double ChartViewImages::PointerLongitude(int wheel) const
{
    return ImagePointerLongitude(SelectedWindow(), wheel);
}

void ChartViewImages::SetChartMenu(const std::vector<ChartMenuItem>& items, bool)
{
    chartMenu_ = items;
}

void ChartViewImages::ChooseDialChart(size_t item)
{
    if (ChooseImageDialChart(SelectedWindow(), dialTag_, chartMenu_, item))
        DoReDraw();
}

void ChartViewImages::StepDialPointer(bool forward)
{
    const int w = SelectedWindow();
    // With no dial pressed yet dragWheel_ is 0, and the step goes to dial 1.
    const int dial = dragWheel_ >= 1 ? dragWheel_ : 1;
    if (WindowBuffer* buffer = w >= 1 ? ChartWindow(w) : nullptr)
        StepDialPointerIn(*buffer, w, dial, PointerStepMode, forward, Options().Output);
}

int ChartViewImages::ViewTypeOption() const
{
    const int w = SelectedWindow();
    return w >= 1 ? PageWindows.WindowViewType[static_cast<size_t>(w)] : 0;
}

void ChartViewImages::PopulatePageSizesList(const std::string&, int) {}

int ChartViewImages::PrinterWidth() const
{
    return 0;
}

int ChartViewImages::PrinterHeight() const
{
    return 0;
}

void ChartViewImages::ShowPrintStatus(const std::string&) {}

void ChartViewImages::ShowMultiWheel(const std::string& caption,
                                     const std::vector<std::string>& placements, bool modal)
{
    if (ChartViewShowMultiWheel)
        ChartViewShowMultiWheel(caption, placements, openingPage_, modal, choosing_);
}

void ChartViewImages::ChooseCharts()
{
    std::string pageFile;
    std::vector<std::int16_t> charts;
    const PagePtr page = ImageChartsToChoose(SelectedWindow(), pageFile, charts);
    if (!page)
        return;
    openingPage_ = pageFile;
    choosing_ = std::move(charts);
    ShowMultiWheelSelection(*page, false);
    // The hook gets choosing_ by reference and it is emptied here, so a receiver that needs the
    // charts after returning must copy them.
    choosing_.clear();
}

void ChartViewImages::AnimateSelected()
{
    // The page name is copied before Quit, so the animation doesn't depend on the selection once
    // the window is hidden.
    const std::string page = CurrentPageFile();
    Quit();
    AnimateImagePage(page);
}

} // namespace zn
