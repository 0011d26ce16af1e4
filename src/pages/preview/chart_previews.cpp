// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/preview/chart_previews.h"

#include <QPainter>

#include <memory>
#include <stdexcept>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_dispatch.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "core/text/entry_text.h"
#include "data/chartfiles/chart_reading.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/wheel_design.h"
#include "platform/program_state.h"

namespace zn {

// Draws charts as wheels with their data text without needing a page: it builds temporary page
// objects in memory and hands them to the ordinary wheel and text drawing code. The picture box
// forms clear and prepare the box, then call the context forms, and the file form first calculates
// a record into a temporary slot. The first wheel drawn successfully also leaves its geometry in
// the preview window's layout, and this flag blocks later ones until it is cleared.
bool PreviewLayoutStored = false;

namespace {

// Object kinds of the page object catalogue.
constexpr std::int16_t kUniWheelClass = 2;
constexpr std::int16_t kFiveWheelClass = 80;
constexpr std::int16_t kChartDataClass = 10;

// One to four charts map to classes 2 to 5 by adding one, but five charts break the sequence and
// need class 80.
std::int16_t WheelClassFor(int charts)
{
    return charts >= 5 ? kFiveWheelClass : static_cast<std::int16_t>(charts + 1);
}

// Builds a page object that exists only for this drawing. Its chart numbers 1 to 5 are positions
// in the chart list passed along with it, not slots, so the same object works for whichever charts
// are previewed. Origin and length are fractions of the picture.
PageObject PreviewWheelObject(std::int16_t classId, int charts, float ox, float oy, float lx,
                              float ly, const std::string& wheelFile)
{
    PageObject object;
    object.ObjectClassID = classId;
    object.NumCharts = static_cast<std::int16_t>(charts);
    for (int k = 1; k <= 5; ++k)
        object.SetChartNum(static_cast<std::int16_t>(k), static_cast<std::int16_t>(k));
    object.SetOrigin(1, ox);
    object.SetOrigin(2, oy);
    object.SetLength(1, lx);
    object.SetLength(2, ly);
    object.WheelFile = wheelFile;
    for (int k = 1; k <= 5; ++k)
        object.SetPointsFile(static_cast<std::int16_t>(k), "");
    object.AspectsFile.clear();
    return object;
}

// Loads the object's design and draws the wheel; the placement, radius 0
// when the design could not be read (then nothing is drawn) or the driver
// refused the charts.
WheelPlacement DrawPreviewWheel(DrawContext& dc, const PageObject& object,
                                std::span<const int> chartList, int width, int height,
                                bool allowDial, const ChartPreviewOptions& options,
                                WheelDesignRecord& design)
{
    const int type = object.IsSmallWheel() ? 6 : object.NumCharts;
    std::int16_t status = 0;
    LoadWheelDesign(object.WheelFile, type, design, status, allowDial, options.designs);
    // The empty placement has radius 0, which StoreLayout takes as nothing to store. The design is
    // filled through the caller's reference because StoreLayout needs its circles after the
    // drawing.
    if (status != 0)
        return {};
    // Only out_of_range is turned into an empty placement; other exceptions pass on to the caller.
    try {
        return DrawWheelPage(dc, design, object, chartList, {0, 0, width, height}, options.wheel);
    } catch (const std::out_of_range&) {
        return {};
    }
}

// Copies where the wheel landed into the first wheel entry of the preview window. A failed wheel
// leaves the flag unset, so a later preview can still fill the layout.
void StoreLayout(const WheelPlacement& placed, const WheelDesignRecord& design,
                 const PageObject& object, const std::string& wheelFile, int pointerChart)
{
    if (PreviewLayoutStored || placed.radius <= 0)
        return;
    PageWindows.WindowWheelCount[kPreviewWindow] = 1;
    WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    layout.CentreX = placed.centreX;
    layout.CentreY = placed.centreY;
    layout.Radius = placed.radius;
    // Circle radii are fractions of the wheel radius in a zero-based array, so the last one sits
    // at NumCircles - 1. A wheel of radius 200 whose last circle is 0.9 stores 180; a design
    // without circles stores the full radius.
    const float outer = design.NumCircles >= 1
                            ? design.CircleRadius[static_cast<size_t>(design.NumCircles - 1)]
                            : 1.0f;
    layout.OuterCircleRadius = CLng(placed.radius * static_cast<double>(outer));
    layout.NumCharts = object.NumCharts;
    for (int k = 1; k <= object.NumCharts && k <= 5; ++k)
        layout.ChartNums[static_cast<size_t>(k)] = object.ChartNum(static_cast<std::int16_t>(k));
    layout.WheelFile = wheelFile;
    layout.SmallWheel = object.IsSmallWheel() ? -1 : 0;
    layout.PointerPosition = 0;
    // Here the slot itself is stored, negated: slot 3 becomes -3. ChartNums above holds list
    // positions instead.
    layout.PointerChartRef = static_cast<std::int16_t>(-pointerChart);
    PreviewLayoutStored = true;
}

// The data block covers nearly the whole picture. Only the first two chart numbers are set, even
// when the count is higher.
PageObject PreviewDataObject(int charts, double fontSize)
{
    PageObject object;
    object.ObjectClassID = kChartDataClass;
    object.NumCharts = static_cast<std::int16_t>(charts);
    object.SetChartNum(1, 1);
    object.SetChartNum(2, 2);
    object.SetOrigin(1, 0.005f);
    object.SetOrigin(2, 0.005f);
    object.SetLength(1, 0.98f);
    object.SetLength(2, 0.995f);
    object.FontSize = static_cast<float>(fontSize);
    object.TextJustify = 0;
    return object;
}

// The slots are cleared before the calculation so that points from an earlier point file cannot
// remain in them. The calculation's result then supplies the glyphs, so this must run before the
// chart is drawn.
void UserPointsOf(std::span<const int> charts, const ChartPreviewOptions& options)
{
    const std::vector<int> chartSlots(charts.begin(), charts.end());
    ClearUserPoints(chartSlots);
    TakeUserPointGlyphs(CalcUserDefinedPoints(chartSlots, options.userPointFile));
}

} // namespace

ChartPreviewOptions ChartPreviewOptionsOf(const PageSettings& settings)
{
    ChartPreviewOptions o;
    o.output = PageOutputOptionsFrom(settings);
    o.designs = WheelDesignOptionsOf(settings, false);
    o.wheel = WheelDrawOptionsOf(settings);
    o.text = TextBlockOptionsOf(settings);
    o.userPointFile = settings.UDPFileName;
    o.userSVP = static_cast<float>(settings.UserSVP);
    return o;
}

void DrawChartPreview(DrawContext& dc, int width, int height, int slot,
                      const std::string& wheelFile, std::int16_t mode, double fontSize,
                      bool allowDial, const ChartPreviewOptions& options)
{
    const int one[] = {slot};
    UserPointsOf(one, options);
    if (mode == cpmWheel) {
        const std::string name = TrimBlanks(wheelFile);
        const PageObject object =
            PreviewWheelObject(kUniWheelClass, 1, 0.53f, 0.55f, 0.92f, 0.88f, name);
        // Entry 0 is unused because the object's chart numbers start at 1; the slot therefore goes
        // into entry 1.
        const std::vector<int> chartList = {0, slot, 0, 0, 0, 0};
        WheelDesignRecord design;
        const WheelPlacement placed =
            DrawPreviewWheel(dc, object, chartList, width, height, allowDial, options, design);
        StoreLayout(placed, design, object, name, slot);
    }
    // Runs in every mode and whether or not a wheel was drawn, so a chart with an unreadable
    // design still shows its data. Coming after the wheel, the text lies on top of it.
    DrawPreviewChartData(dc, slot, 0, PreviewDataObject(1, fontSize), mode, options.text);
}

void DrawMultiChartPreview(DrawContext& dc, int width, int height, std::span<const int> charts,
                           const std::string& wheelFile, bool blank, double fontSize, bool showData,
                           const ChartPreviewOptions& options)
{
    // Outside one to five charts there is no wheel class to use and no room in the six-entry list,
    // so nothing is drawn. In the picture box form the cleared background is all that remains.
    const int count = static_cast<int>(charts.size());
    if (blank || count < 1 || count > 5)
        return;
    const PageObject object = PreviewWheelObject(WheelClassFor(count), count, 0.5f, 0.5f, 0.95f,
                                                 0.95f, TrimBlanks(wheelFile));
    std::vector<int> chartList(6, 0);
    for (int k = 1; k <= count; ++k)
        chartList[static_cast<size_t>(k)] = charts[static_cast<size_t>(k - 1)];
    WheelDesignRecord design;
    const WheelPlacement placed =
        DrawPreviewWheel(dc, object, chartList, width, height, true, options, design);
    // The first chart becomes the pointer chart of the stored layout.
    StoreLayout(placed, design, object, wheelFile, charts[0]);
    // The text takes at most two slots, with 0 standing for no second chart, so the third to fifth
    // charts appear in the wheel only.
    if (showData)
        DrawPreviewChartData(dc, charts[0], count >= 2 ? charts[1] : 0,
                             PreviewDataObject(count, fontSize), 1, options.text);
}

void DrawChartPreview(WindowBuffer& box, int slot, const std::string& wheelFile, std::int16_t mode,
                      double fontSize, bool allowDial, const ChartPreviewOptions& options)
{
    box.Cls(options.output.ScreenBackColour);
    // The wheel and text code measure against the page device, so it must describe this box before
    // drawing starts.
    PrepareScreenDevice(box, options.output);
    {
        // The block ends the painter before Refresh, so the image is no longer being painted on
        // when it is shown.
        QPainter painter(&box.Image());
        PainterDrawContext dc(painter, CapsOfPaintDevice(box.Image()));
        dc.SetTextAlign(taCenter | taTop);
        // A picture box writes its texts without a background.
        dc.SetBackMode(bkTransparent);
        DrawChartPreview(dc, box.ScaleWidth(), box.ScaleHeight(), slot, wheelFile, mode, fontSize,
                         allowDial, options);
    }
    box.Refresh();
}

void DrawMultiChartPreview(WindowBuffer& box, std::span<const int> charts,
                           const std::string& wheelFile, bool blank, double fontSize, bool showData,
                           const ChartPreviewOptions& options)
{
    box.Cls(options.output.ScreenBackColour);
    PrepareScreenDevice(box, options.output);
    {
        QPainter painter(&box.Image());
        PainterDrawContext dc(painter, CapsOfPaintDevice(box.Image()));
        dc.SetTextAlign(taCenter | taTop);
        // A picture box writes its texts without a background.
        dc.SetBackMode(bkTransparent);
        DrawMultiChartPreview(dc, box.ScaleWidth(), box.ScaleHeight(), charts, wheelFile, blank,
                              fontSize, showData, options);
    }
    box.Refresh();
}

void PreviewChartFromFile(WindowBuffer& box, const std::string& chartFile,
                          std::int32_t recordNumber, const std::string& wheelFile,
                          std::int16_t& status, const ChartPreviewOptions& options)
{
    // Failure is assumed from the start, so the early return for record 0 already reports it. The
    // box is not touched until reading and calculation have both succeeded, which keeps the old
    // picture on failure.
    status = -1;
    if (recordNumber == 0)
        return;
    ChartRecord record;
    std::string comment;
    EventList events;
    ChartReadOverrides asStored; // the chart as the file holds it
    asStored.userSVP = options.userSVP;
    ReadChartRecord(chartFile, recordNumber, record, comment, events, status, asStored);
    if (status == -1)
        return;
    // The slot object must outlive the drawing below, which reads the chart by its slot number.
    // Calculation is not attempted without a slot, and counts as successful only when it returns
    // that same number.
    TempChartSlot temp("Preview");
    if (!temp || CalcChartRecord(record, comment, events, chartFile, recordNumber, temp.number(),
                                 options.wheel.calc) != temp.number()) {
        status = -1;
        return;
    }
    DrawChartPreview(box, temp.number(), wheelFile, cpmWheel, 8.25, false, options);
}

// Clears only the flag; the stored layout keeps its values until the next successful wheel
// overwrites them.
void ResetChartPreviews()
{
    PreviewLayoutStored = false;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 1, ChartPreviews, ResetChartPreviews);

} // namespace zn
