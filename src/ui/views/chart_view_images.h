// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/output/page_windows.h"
#include "pages/render/wheel_hit.h"
#include "ui/views/chart_view_model.h"

namespace zn {

struct RenderOptions;

// What the chart page window does with its images that needs no widget:
// which image is selected, its page and charts, its dial pointer and chart
// menu, and the page view host's answers that read only the chart window
// tables. The window derives from it and supplies the list, the drawing
// and the picture.
class ChartViewImages : public PageViewHost, public WheelMouseForm {
  public:
    // Makes a page the page of the selected image and draws it again.
    void ApplyPage(const std::string& pageFile);
    // The page of the selected image ("" none).
    std::string CurrentPageFile() const;
    // Opens a page for charts (ids 1..n, element 0 unused) and shows it.
    void OpenPage(const std::string& pageFile, std::vector<std::int16_t> charts);
    // The selected image (0: none).
    int SelectedWindow() const;
    // ReDraw: draws the selected image again at the window's size.
    virtual void DoReDraw() = 0;
    // A display switch or chart option changed: the selected image is drawn
    // again when "ViewChartAutoRedraw" is on.
    void DisplayOptionRefresh();
    // Hides the window and brings its return form forward.
    virtual void Quit() = 0;
    // "S&wap": the selected image's two charts change places, in its list
    // row too, and the image is drawn again.
    void SwapCharts();
    // The text of row `index` of the side list ("" none).
    virtual std::string ChartListItemText(int index) const = 0;
    // The report window for the selected image's charts (one or two).
    void ShowReports();
    // "C&harts...": the charts of the selected image. One chart goes through
    // the chart selection window (ChartViewChooseCharts); several through the
    // multi-wheel chart selection, opened for the image's page with its
    // charts chosen.
    void ChooseCharts();
    bool RectifyAvailable() const;
    // An applied rectified chart into the selected image: its first chart,
    // the list row and the drawing; false when its page file gives no page.
    bool ShowRectifiedChart(int slot);
    // "&Animate": the window hides and the selected image's page is
    // animated for the current chart.
    void AnimateSelected();
    // The dial last worked by a press (its pointer moved) and the chart menu
    // items of the dial panel (none: hidden).
    const DialState& LastDialState() const { return dialState_; }
    const std::vector<ChartMenuItem>& ChartMenu() const { return chartMenu_; }
    // The chart menu's item i (0-based): the dial's pointer reads that chart.
    void ChooseDialChart(std::size_t item);
    // One step of the pointer of the dial last pressed (the first when none)
    // of the selected image, by PointerStepMode, through StepPointer.
    void StepDialPointer(bool forward);
    int PointerStepMode = kStepDegree;
    // The longitude the dial pointer of wheel `wheel` of the selected image
    // shows.
    double PointerLongitude(int wheel) const;

    // WheelMouseForm
    int DialPanelTag() const override { return dialTag_; }
    void SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator) override;

    // PageViewHost
    int ViewTypeOption() const override;
    void PopulatePageSizesList(const std::string& sizeList, int formatIndex) override;
    int PrinterWidth() const override;
    int PrinterHeight() const override;
    void ShowPrintStatus(const std::string& text) override;
    void ShowMultiWheel(const std::string& caption, const std::vector<std::string>& placements,
                        bool modal) override;

  protected:
    int SelectedFirstChartSlot() const;
    RenderOptions Options() const;

    // The dial whose pointer a press last moved (0 none), the wheel the dial
    // panel serves and the pointer's state between presses.
    int dragWheel_ = 0;
    int dialTag_ = 0;
    DialState dialState_;

  private:
    std::vector<ChartMenuItem> chartMenu_;
    // The page being opened, for the chart choice of a page that lacks
    // charts, and the charts to choose there first.
    std::string openingPage_;
    std::vector<std::int16_t> choosing_;
};

} // namespace zn
