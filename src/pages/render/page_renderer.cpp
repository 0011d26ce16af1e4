// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/page_renderer.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <span>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/colour_files.h"
#include "core/text/entry_text.h"
#include "core/values/chart_points.h"
#include "data/chartfiles/chart_names.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/model/page_file.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/recent_pages.h"
#include "pages/tables/table_objects.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/wheel_design_load.h"
#include "pages/wheel/wheel_page.h"

namespace zn {

// Draws a page of charts onto a window, printer or file. ShowPageInChartView checks that the
// placements have charts, takes a window entry and passes a request to RenderPage, which chooses a
// format, resolves chart ids to slots, opens the output and draws the objects in turn. DrawObject
// guards the shared state around an object and hands it to the wheel code, an installed painter or
// the table renderer. CurrentPageDevice and PageWindows are shared by these steps, so order
// matters: output and margins must be set up before an object reads the drawing area.
std::int16_t MultiWheelChartCount = 0;
std::array<std::int16_t, 13> MultiWheelCharts{};
bool MultiWheelAltMode = false;

// The table is created on the first call and handed out by reference, so an installer and the
// renderer work on the same one whichever asks first.
PageObjectPainters& InstalledPagePainters()
{
    static PageObjectPainters painters;
    return painters;
}

namespace {

constexpr int kMessageCritical = 16;

// Swaps the page colours for an object with forced line colours and puts
// them (and the colour scheme in force) back when the object is done.
class ForcedColoursGuard {
  public:
    // Force 1 gives black on white with scheme entry 2, and force 2 gives white on black with
    // entry 3. With other values the guard does nothing, here and in the destructor.
    explicit ForcedColoursGuard(int force) : force_(force)
    {
        if (force_ != 1 && force_ != 2)
            return;
        PageDevice& d = CurrentPageDevice;
        back_ = d.BackgroundColour;
        fore_ = d.ForegroundColour;
        d.BackgroundColour = force_ == 1 ? 0xFFFFFF : 0;
        d.ForegroundColour = force_ == 1 ? 0 : 0xFFFFFF;
        Apply(ColourSchemeTable[force_ == 1 ? 2 : 3]);
    }
    ~ForcedColoursGuard()
    {
        if (force_ != 1 && force_ != 2)
            return;
        CurrentPageDevice.BackgroundColour = back_;
        CurrentPageDevice.ForegroundColour = fore_;
        // The scheme is loaded again from the slot last applied, not from a saved copy. The clamp
        // keeps the index within entries 0 to 3, so a slot of -1 reads entry 0.
        const int slot = std::clamp(LastAppliedSchemeSlot, 0, 3);
        Apply(ColourSchemeTable[static_cast<size_t>(slot)]);
    }
    ForcedColoursGuard(const ForcedColoursGuard&) = delete;
    ForcedColoursGuard& operator=(const ForcedColoursGuard&) = delete;

  private:
    static void Apply(const ColourSchemeRecord& scheme)
    {
        // An entry without a name leaves the loaded colours as they are; the plain background and
        // foreground are still swapped by the constructor.
        if (scheme.Name.empty())
            return;
        LoadSchemeColourFiles(scheme, ReadNakshatraColourFile);
        TakeSchemeAspectColours(AspectColours);
    }
    int force_;
    std::int32_t back_ = 0, fore_ = 0;
};

// Restores device fields a painter may change for one object.
class DeviceFieldsGuard {
  public:
    // The whole device is copied, but the destructor puts back just the scale, aspect, flood fill
    // and font scale fields. A painter's change to another field, such as the page area, stays in
    // force unless that field is added there.
    DeviceFieldsGuard() : saved_(CurrentPageDevice) {}
    ~DeviceFieldsGuard()
    {
        PageDevice& d = CurrentPageDevice;
        d.DeviceScale = saved_.DeviceScale;
        d.PenScale = saved_.PenScale;
        d.PixelAspect = saved_.PixelAspect;
        d.DeviceFloodFill = saved_.DeviceFloodFill;
        d.PageFontScale = saved_.PageFontScale;
        d.DeviceFontScale = saved_.DeviceFontScale;
    }
    DeviceFieldsGuard(const DeviceFieldsGuard&) = delete;
    DeviceFieldsGuard& operator=(const DeviceFieldsGuard&) = delete;

  private:
    PageDevice saved_;
};

void NotBuilt(const char* painter, int type)
{
    qDebug().noquote() << "page renderer:" << painter << "is not built; object type" << type
                       << "draws nothing";
}

// Placements count from 1 and entry 0 is a filler. With three entries, placement 2 is the last
// that can give a slot; 0, 3 or a negative placement gives 0, meaning no chart.
int SlotOf(const std::vector<int>& chartSlots, int placement)
{
    return placement >= 1 && placement < static_cast<int>(chartSlots.size())
               ? chartSlots[static_cast<size_t>(placement)]
               : 0;
}

// What the objects of one page share while they are drawn. The page, format, file name and options
// are references, so a run must not outlive the RenderPage call that built it. The wheel and grid
// counters number those objects for the window tables.
struct PageRun {
    int window;
    const std::string& pageFile;
    const PageClass& page;
    const PageFormat& format;
    std::vector<int> chartSlots;
    bool newWindow;
    bool drawCaptions;
    const RenderOptions& options;
    int wheels = 0;
    int grids = 0;
};

// Builds the window's record of a drawn object from its edges, not from a position and size. File
// names are cut to 80 bytes.
DrawnWheelRecord EntryOf(const PageObject& o, std::int32_t l, std::int32_t t, std::int32_t r,
                         std::int32_t b, bool wheel)
{
    DrawnWheelRecord e;
    e.ObjectClassID = o.ObjectClassID;
    e.Length1 = o.Length(1);
    e.Length2 = o.Length(2);
    e.Left = l;
    e.Top = t;
    e.Right = r;
    e.Bottom = b;
    if (wheel)
        e.WheelFile = o.WheelFile.substr(0, 80);
    // A wheel record takes four points files and another object two. The object numbers them from
    // 1, the record from 0.
    const std::int16_t files = wheel ? 4 : 2;
    for (std::int16_t i = 1; i <= files; ++i)
        e.PointsFile[static_cast<size_t>(i - 1)] = o.PointsFile(i).substr(0, 80);
    e.AspectsFile = o.AspectsFile.substr(0, 80);
    return e;
}

// A wheel object; false when its design cannot be loaded (the page ends).
bool DrawWheelObject(PageRun& run, DrawContext& dc, const PageObject& object)
{
    // A small wheel asks for design kind 6 whatever its chart count; other wheels use the count
    // itself as the kind.
    const int designKind = object.IsSmallWheel() ? 6 : object.NumCharts;
    WheelDesignRecord design;
    std::int16_t status = 0;
    LoadWheelDesign(object.WheelFile, designKind, design, status, true,
                    WheelDesignOptionsOf(run.options.Settings, run.options.DialStyle));
    if (status != 0)
        return false;
    // The wheel's number on the page, from 1. The run's counter is raised after drawing, so a
    // wheel whose design fails to load is not counted.
    const int n = run.wheels + 1;
    const bool screen = dc.Traits().Interactive && run.window >= 1 && run.window <= kChartWindows;
    WheelLayoutRecord layout;
    if (screen) {
        // The stored layout is read back before drawing so that the pointer survives a redraw. In
        // a new window the entry may still describe an earlier page, hence the reset of the
        // pointer below.
        layout = PageWindows.WindowWheelLayout[static_cast<size_t>(run.window)]
                                              [static_cast<size_t>(std::min(n, kWindowCharts))];
        if (run.newWindow) {
            layout.PointerPosition = 0;
            layout.PointerChartRef = 0;
        }
    }
    // Six entries let placements 1 to 5 be used as indexes directly. Placements the page does not
    // have stay 0.
    std::vector<int> chartList(6, 0);
    for (int c = 1; c <= 5 && c < static_cast<int>(run.chartSlots.size()); ++c)
        chartList[static_cast<size_t>(c)] = run.chartSlots[static_cast<size_t>(c)];
    WheelArea area{CurrentPageDevice.Left, CurrentPageDevice.Top, CurrentPageDevice.Width,
                   CurrentPageDevice.Height};
    WheelDrawOptions wheelOptions = WheelDrawOptionsOf(run.options.Settings);
    // A dial's pointer stands where the window last left it.
    const double pointerAt = layout.PointerPosition;
    const DialPointerOptions pointer = DialPointerOptionsOf(run.options.Settings);
    // The position and options are captured by value, so the callback does not depend on the
    // layout record, which is rewritten after the wheel is drawn.
    wheelOptions.dialPointer = [pointerAt, pointer](const WheelCanvas& w,
                                                    const WheelDesignRecord& d,
                                                    const CalcChartSlot& chart) {
        DrawPointerOfChart(w, d, chart, pointerAt, pointer);
    };
    // A white-on-black wheel whose inner disc is filled keeps its colours
    // only when that disc is the innermost circle.
    std::optional<ForcedColoursGuard> blackOnWhite;
    if (object.ForceLineColor == 2) {
        // The first filled circle decides and the search ends there. With four circles and just
        // circle 4 filled, that fill is dropped and the wheel stays white on black. With circle 2
        // filled, a second guard turns the wheel black on white; being local to this function, it
        // is undone before the guard in DrawObject.
        for (int c = 1; c <= design.NumCircles; ++c) {
            if (!design.CircleFilled[static_cast<size_t>(c - 1)])
                continue;
            if (c == design.NumCircles)
                design.CircleFilled[static_cast<size_t>(c - 1)] = 0;
            else
                blackOnWhite.emplace(1);
            break;
        }
    }
    if (run.options.PrintPreview) {
        // The preview shows the wheel as the page's device draws it.
        DrawContext& preview = *run.options.PrintPreview;
        const DrawStateGuard state(preview);
        preview.SetTraits(dc.Traits());
        // The placement returned here is dropped; the layout kept for the window comes from the
        // drawing on the page's own context below.
        DrawWheelPage(preview, design, object, chartList, area, wheelOptions);
    }
    const WheelPlacement placed = DrawWheelPage(dc, design, object, chartList, area, wheelOptions);
    ++run.wheels;
    if (screen) {
        // The record holds the square around the wheel: centre 300, 200 with radius 150 gives 150,
        // 50, 450, 350.
        AddDrawnObject(run.window,
                       EntryOf(object, placed.centreX - placed.radius,
                               placed.centreY - placed.radius, placed.centreX + placed.radius,
                               placed.centreY + placed.radius, true));
        layout.CentreX = placed.centreX;
        layout.CentreY = placed.centreY;
        layout.Radius = placed.radius;
        // The design gives circle radii as shares of the wheel's radius. A placed radius of 200
        // and a last circle of 0.75 store 150; a design without circles uses the full radius.
        const float outer = design.NumCircles >= 1
                                ? design.CircleRadius[static_cast<size_t>(design.NumCircles - 1)]
                                : 1.0f;
        layout.OuterCircleRadius =
            static_cast<std::int32_t>(std::nearbyint(static_cast<float>(placed.radius) * outer));
        layout.NumCharts = object.NumCharts;
        for (std::int16_t i = 1; i <= object.NumCharts && i <= 5; ++i)
            layout.ChartNums[static_cast<size_t>(i)] = object.ChartNum(i);
        layout.WheelFile = TrimBlanks(object.WheelFile);
        layout.SmallWheel = object.IsSmallWheel() ? -1 : 0;
        // The pointer follows the wheel's first chart until the user picks
        // another: its id, so that a step finds the chart after list changes.
        // A chart outside the user's slots (a moving chart of the animated
        // window) has no id of the list: its slot is named, negated.
        const int placement = object.ChartNum(1);
        if (layout.PointerChartRef == 0 && placement >= 1 &&
            placement < static_cast<int>(chartList.size()) &&
            chartList[static_cast<size_t>(placement)] >= 1) {
            const int slot = chartList[static_cast<size_t>(placement)];
            layout.PointerChartRef =
                slot > kUserChartSlots ? static_cast<std::int16_t>(-slot) : ChartSlot(slot).ChartId;
        }
        // Wheels beyond kWindowCharts are drawn but leave the tables alone, so the stored count
        // does not pass the number of layouts held.
        if (n <= kWindowCharts) {
            PageWindows.WindowWheelCount[static_cast<size_t>(run.window)] =
                static_cast<std::int16_t>(n);
            PageWindows.WindowWheelLayout[static_cast<size_t>(run.window)][static_cast<size_t>(n)] =
                layout;
        }
    }
    return true;
}

// One object; false when the page must end (a wheel design failed).
bool DrawObject(PageRun& run, DrawContext& dc, const PageObject& object)
{
    const PageObjectClassPtr& kind = object.POClass();
    const int type = kind ? kind->ObjectType : -1;
    const bool screen = run.window >= 1 && run.window <= kChartWindows;
    // The guards unwind in reverse order on a normal return and on an exception: fonts, draw
    // state, device fields, then colours. What an object changes in them therefore does not reach
    // the next object.
    const ForcedColoursGuard colours(object.ForceLineColor);
    const DeviceFieldsGuard fields;
    const DrawStateGuard state(dc);
    // The font guard below dereferences the manager, so it has to exist first.
    if (!TheFontManager)
        CreateFontManager();
    const FontResetGuard fonts(*TheFontManager);
    TableObjectContext table{&dc,
                             run.window,
                             run.chartSlots,
                             &run.page,
                             &run.format,
                             run.pageFile,
                             run.options.Output.CopyIncludeCaptions,
                             PointCount,
                             run.options.Settings};
    const int firstSlot = SlotOf(run.chartSlots, object.ChartNum(1));
    PageObjectPainters& painters = InstalledPagePainters();
    switch (type) {
    case potCaption:
        // The record is added before the caption test, so the window's table has an entry for this
        // object even when captions are left out.
        if (screen)
            AddViewWheelRecord(run.window);
        if (!run.drawCaptions)
            break;
        if (!object.UserCaption.empty()) {
            RenderTableObject(table, object);
        } else {
            // The title is drawn from a copy, so whatever the call changes in the object stays out
            // of the page, which the caller may hold and draw again.
            auto copy = object.Clone();
            DrawCaptionLine(dc, *copy, run.page.Title);
        }
        break;
    case potWheel:
        return DrawWheelObject(run, dc, object);
    case potGrid:
    case potGridVariant: {
        // A missing painter is logged and the object left out. It is not counted as a grid, and
        // the page goes on without failing.
        if (!painters.DrawGridPage) {
            NotBuilt("DrawGridPage", type);
            break;
        }
        const GridLayoutRecord grid = painters.DrawGridPage(
            dc, object, run.chartSlots, type == potGridVariant, run.options.Settings);
        ++run.grids;
        if (dc.Traits().Interactive && screen) {
            PageWindows.WindowGridCount[static_cast<size_t>(run.window)] =
                static_cast<std::int16_t>(run.grids);
            // The stored count goes on past kWindowCharts while layouts do not, so it can be
            // larger than the number of layouts held.
            if (run.grids <= kWindowCharts)
                PageWindows.WindowGridLayout[static_cast<size_t>(run.window)]
                                            [static_cast<size_t>(run.grids)] = grid;
            // The grid reports a position and size, and the record wants edges: left 40 with width
            // 200 gives right 240.
            AddDrawnObject(run.window, EntryOf(object, grid.Left, grid.Top, grid.Left + grid.Width,
                                               grid.Top + grid.Height, false));
        }
        break;
    }
    case potChartDetails:
    case potChartDetailsShort:
    case potChartDetailsLong:
    case potChartDetailsRated: {
        if (screen)
            AddViewWheelRecord(run.window);
        if (!run.drawCaptions)
            break;
        // Short details give -1, long ones 1, and both the plain and the rated type 0; the rated
        // type differs by the flag passed to the painter.
        const int mode = type == potChartDetailsShort ? -1 : type == potChartDetailsLong ? 1 : 0;
        // The range test keeps an object without a valid first placement from asking the page for
        // a description; its caption is then empty.
        const std::string caption = object.ChartNum(1) >= 1 && object.ChartNum(1) <= kPagePlacements
                                        ? run.page.ChartPlacementDesc(object.ChartNum(1))
                                        : std::string();
        if (painters.DrawChartDetails)
            painters.DrawChartDetails(dc, object, firstSlot, caption, mode,
                                      type == potChartDetailsRated, run.options.Settings);
        else
            NotBuilt("DrawChartDetails", type);
        break;
    }
    case potCompliments:
        if (screen)
            AddViewWheelRecord(run.window);
        if (!run.drawCaptions)
            break;
        if (painters.DrawComplimentsBlock)
            painters.DrawComplimentsBlock(dc, object, firstSlot, run.options.Settings);
        else
            NotBuilt("DrawComplimentsBlock", type);
        break;
    case potPositionsList:
    case potHouseCusps:
        // Unlike captions and detail blocks, these lists do not test drawCaptions, so they also
        // appear on a copy made without captions.
        if (screen)
            AddViewWheelRecord(run.window);
        if (painters.DrawPositionsList)
            painters.DrawPositionsList(dc, object, firstSlot, type);
        else
            NotBuilt("DrawPositionsList", type);
        break;
    default:
        // Types without a case of their own end here, and so does an object without a class, whose
        // type was set to -1.
        RenderTableObject(table, object);
        break;
    }
    return true;
}

void ReportAndClose(const std::string& pageFile, int number)
{
    ReportDrawError(pageFile, number);
}

} // namespace

// Rates how badly a format fits the target; lower is better. Differences in size weigh 10 and in
// shape 100. On an 800 by 600 view, a format of 800 by 600 scores 0, one of 1600 by 1200 scores 10
// because just the size is off, and one of 400 by 600 scores 60: 10 for the width and 50 for the
// shape.
float FormatFitScore(std::int32_t kind, const PageFormat& format)
{
    double penalty = 0;
    double width = format.XPixels;
    double height = format.YPixels;
    PageViewHost* host = CurrentPageViewHost();
    if (kind == pdkScreen) {
        // The penalty of 10000 sets formats meant for the other medium far behind, yet still lets
        // one win when nothing better exists.
        penalty = format.ForPrinter ? 10000 : 0;
        width = host ? host->ViewAreaWidth() : 800;
        height = host ? host->ViewAreaHeight() : 600;
    } else if (kind == pdkPrinter) {
        penalty = format.ForPrinter ? 0 : 10000;
        width = host && host->PrinterWidth() > 0 ? host->PrinterWidth() : 4676;
        height = host && host->PrinterHeight() > 0 ? host->PrinterHeight() : 6815;
        // A format wider than it is high is compared with the sheet turned round: the fallback
        // 4676 by 6815 becomes 6815 by 4676.
        if (format.XPixels > format.YPixels)
            std::swap(width, height);
    } else {
        // For other kinds the size compared with is the format's own, so both ratios are 1 and the
        // penalty alone counts. A height of 1000 scores 10 and one of 2000 scores 5, so the
        // tallest format wins.
        penalty = format.YPixels != 0 ? 10000.0 / format.YPixels : 10000.0;
    }
    // This keeps the divisions below from a zero size. The score equals the starting best in
    // ChooseFormat, which asks for a strictly smaller one, so such a format is not picked by
    // score.
    if (format.XPixels == 0 || format.YPixels == 0)
        return 999999.0f;
    const double rx = width / format.XPixels;
    const double ry = height / format.YPixels;
    return static_cast<float>(penalty + (std::fabs(1 - rx) + std::fabs(1 - ry)) * 10 +
                              std::fabs(1 - ry / rx) * 100);
}

int ChooseFormat(std::int32_t kind, const PageClass& page, int preferredFormat, int viewType,
                 std::string& sizeList, bool& printerOnly, bool& screenOnly)
{
    // Both flags start true and are cleared by a format of the other medium. A page with both
    // sorts ends with both false, and one without formats keeps both true.
    printerOnly = true;
    screenOnly = true;
    for (std::int16_t j = 1; j <= page.NumFormats(); ++j) {
        if (page.GetFormat(j)->ForPrinter)
            screenOnly = false;
        else
            printerOnly = false;
    }
    // When the page has printer formats alone, or a view type other than 0 is set, the formats are
    // compared with the printer's sheet even for a screen target.
    const std::int32_t scoring = printerOnly || viewType != 0 ? pdkPrinter : kind;
    sizeList.clear();
    float best = 999999.0f;
    int choice = 1;
    for (std::int16_t j = 1; j <= page.NumFormats(); ++j) {
        const PageFormat& f = *page.GetFormat(j);
        if (!f.ForPrinter) {
            if (j > 1)
                sizeList += "\t";
            // The listed size is the format's plus fixed amounts: 545 by 461 is listed as 640x480.
            // Printer formats are not listed.
            sizeList += std::to_string(f.XPixels + 95) + "x" + std::to_string(f.YPixels + 19);
        }
        const float score = FormatFitScore(scoring, f);
        // On equal scores the earlier format is kept, and format 1 stands when no score is below
        // the starting value.
        if (score < best) {
            best = score;
            choice = j;
        }
    }
    // A preferred format within range overrules the scores; 0 or a number past the last format
    // leaves the best fit. The loop above is needed either way, as it builds the size list.
    if (preferredFormat >= 1 && preferredFormat <= page.NumFormats())
        choice = preferredFormat;
    return choice;
}

void RecordWindowPage(const std::string& pageFile, const PageClass& page, int window,
                      const std::vector<std::int16_t>& chartIds, bool selected)
{
    if (window < 1 || window > kChartWindows)
        return;
    PageWindowTables& t = PageWindows;
    const auto w = static_cast<size_t>(window);
    // Each window keeps its own caption: redrawing an older window rewrites
    // that caption only, and a window taken again in rotation replaces the
    // caption of the page it showed before.
    const size_t captionAt = w;
    t.WindowChartCount[w] = page.NumCharts;
    // Ids are kept by placement, from 1. A placement the caller gave no id for is stored as 0, so
    // an id from the window's earlier page does not linger there.
    for (int i = 1; i <= page.NumCharts && i <= kWindowCharts; ++i)
        t.WindowChartIds[w][static_cast<size_t>(i)] = i < static_cast<int>(chartIds.size())
                                                          ? chartIds[static_cast<size_t>(i)]
                                                          : std::int16_t{0};
    t.WindowPageFile[w] = pageFile;
    std::string caption = TrimBlanks(page.Description) + ": ";
    for (int j = 1; j <= page.NumCharts; ++j) {
        // The separator is written before the chart is looked up, so a missing chart leaves a
        // visible gap: with the second of three missing, the names read A//C.
        if (j > 1)
            caption += "/";
        const std::int16_t id = j < static_cast<int>(chartIds.size())
                                    ? chartIds[static_cast<size_t>(j)]
                                    : std::int16_t{0};
        const int slot = id > 0 ? ChartSlotOfId(id) : 0;
        if (slot < 1)
            continue;
        const ChartRecord& chart = ChartSlot(slot).Chart;
        caption += ChartDisplayName(chart);
        if (!IsRadixChartKind(chart.ChartClass, chart.ChartType))
            caption +=
                " (" + ChartTypeShortName(chart.ChartClass, chart.ChartType, chart.EventType) + ")";
    }
    t.WindowCaption[captionAt] = caption;
    // The list line is the page's abbreviation followed by the chart ids, with 0 for a missing
    // one: abbreviation ab with charts 3 and 7 gives "ab 3 7".
    std::string listText = page.ListAbbreviation;
    for (int j = 1; j <= page.NumCharts; ++j)
        listText += " " + std::to_string(j < static_cast<int>(chartIds.size())
                                             ? chartIds[static_cast<size_t>(j)]
                                             : 0);
    if (PageViewHost* host = CurrentPageViewHost()) {
        // A selected window already has its line in the list, so that line is rewritten. Otherwise
        // a line is added and made current; list positions count from 1 and the host's index from
        // 0, hence the -1.
        if (selected) {
            host->SetChartListItem(host->ChartListIndex(), listText);
        } else {
            host->AddChartListItem(listText);
            host->SetChartListIndex(ListPosOfImageWindow(window) - 1);
        }
        host->SetCaption(caption);
    }
    // The page's first chart becomes the current chart, unless it has no id or its id no longer
    // leads to a slot.
    if (t.WindowChartIds[w][1] > 0) {
        const int slot = ChartSlotOfId(t.WindowChartIds[w][1]);
        if (slot >= 1)
            CurrentChartSlot = static_cast<std::int16_t>(slot);
    }
    t.LastRecordedWindow = window;
}

RenderResult RenderPage(const RenderRequest& request)
{
    RenderResult result;
    result.Selected = request.Selected;
    const std::int32_t kind = request.Kind;
    const int window = request.Window;
    const std::string& pageFile = request.PageFile;
    const std::vector<std::int16_t>& chartIds = request.ChartIds;
    const RenderOptions& options = request.Options;
    // These refer into the result, so an early return hands back whatever has been set so far.
    bool& selected = result.Selected;
    bool& failed = result.Failed;
    PageViewHost* host = CurrentPageViewHost();
    const bool screenWindow = kind == pdkScreen && window >= 1 && window <= kChartWindows;
    // A request with OwnWindow still draws as a screen window and fills its drawn-object tables,
    // but leaves the host's list, caption and view type alone.
    const bool viewWindow = screenWindow && !request.Options.OwnWindow;
    // A page handed over in the options takes precedence over the file, which is then not read. An
    // empty file name gives no page at all.
    const PagePtr page = request.Options.Page ? request.Options.Page
                         : pageFile.empty()   ? nullptr
                                              : ReadPageFile(pageFile, -1, true);
    if (!page) {
        // A file that is there but cannot be read has had its "Open Error";
        // only a name left empty or a missing file is a draw error.
        if (pageFile.empty() || !DataFileExists(pageFile))
            ReportAndClose(pageFile, pageFile.empty() ? 31 : 53);
        failed = true;
        return result;
    }
    // A redraw relies on the chart ids recorded last time. If one chart was recorded and the page
    // now holds two, the second placement has no recorded id, so the redraw is refused.
    if (window > 0 && selected && window <= kChartWindows &&
        PageWindows.WindowChartCount[static_cast<size_t>(window)] < page->NumCharts) {
        ShowMessage("This image cannot be redrawn because the number of charts on the page has "
                    "increased since it was last drawn.",
                    kMessageCritical, "Cannot Redraw");
        failed = true;
        return result;
    }
    std::string tempName = FolderPaths[fpTemporary] + "tmp" + CurrentPageDevice.MetafileExtension;
    ApplyPageOutputOptions(options.Output);
    if (kind == pdkMetafileFile) {
        // Built again because the output options have been applied since, so the name takes the
        // extension in force now.
        tempName = FolderPaths[fpTemporary] + "tmp" + CurrentPageDevice.MetafileExtension;
        // The user is asked for a name only when none is set. Cancelling, or having no host to
        // ask, fails the request before window tables or output are touched.
        if (CurrentPageDevice.OutputFile.empty()) {
            const std::string ext = CurrentPageDevice.MetafileExtension;
            std::string chosen;
            if (!host || !host->AskMetafileName(
                             "Copy Image to MetaFile As...", "mfile1" + ext,
                             "Metafiles (*" + ext + ")|*" + ext + "|All Files (*.*)|*.*", chosen)) {
                failed = true;
                return result;
            }
            CurrentPageDevice.OutputFile = chosen;
        }
    }
    WindowBuffer* buffer = request.Target.Window;
    if (viewWindow && host) {
        const auto w = static_cast<size_t>(window);
        // A fresh window hides the previous one and starts in view type 0. A window that exists
        // already is brought forward instead, with its list line and first chart made current.
        if (request.NewWindow && !selected) {
            host->HideLastChartWindow();
            host->ShowChartView(false);
            PageWindows.WindowViewType[w] = 0;
        } else {
            if (!selected) {
                host->SetChartListIndex(ListPosOfImageWindow(window) - 1);
                host->ShowChartView(true);
                if (PageWindows.WindowChartIds[w][1] > 0) {
                    const int slot = ChartSlotOfId(PageWindows.WindowChartIds[w][1]);
                    if (slot >= 1)
                        CurrentChartSlot = static_cast<std::int16_t>(slot);
                }
                // Set before RecordWindowPage runs, which then rewrites the window's list line
                // rather than adding a second one.
                selected = true;
            }
            PageWindows.WindowViewType[w] = host->ViewTypeOption();
        }
        bool printerOnly = false, screenOnly = false;
        const int chosen =
            ChooseFormat(kind, *page, request.PreferredFormat, PageWindows.WindowViewType[w],
                         PageWindows.WindowSizeList[w], printerOnly, screenOnly);
        PageWindows.WindowPrinterOnly[w] = printerOnly;
        // A page with printer formats alone cannot stay in view type 0 and is moved to 1 before
        // the window is fitted.
        if (printerOnly && PageWindows.WindowViewType[w] == 0)
            PageWindows.WindowViewType[w] = 1;
        host->FitPageToChartView(window, *page->GetFormat(static_cast<std::int16_t>(chosen)),
                                 PageWindows.WindowViewType[w], printerOnly, screenOnly);
        // A buffer given with the request wins. The size is read after the page has been fitted to
        // the view, so the stored picture size is the fitted one.
        if (!buffer)
            buffer = host->ChartWindow(window);
        if (buffer) {
            PageWindows.WindowPictureSize[w] = buffer->ScaleWidth();
            // Widths and heights share one array: the width sits at the window's number and the
            // height kChartWindows entries further on.
            PageWindows.WindowPictureSize[w + kChartWindows] = buffer->ScaleHeight();
        }
    }
    if (viewWindow)
        RecordWindowPage(pageFile, *page, window, chartIds, selected);
    // A format kind of 0 means the target's own kind. Another value picks the format as for that
    // medium while the output still goes to the requested kind.
    const std::int32_t areaKind = request.FormatKind == 0 ? kind : request.FormatKind;
    const int viewType = screenWindow ? PageWindows.WindowViewType[static_cast<size_t>(window)] : 0;
    bool printerOnly = false, screenOnly = false;
    // Chosen anew rather than taken from the fitting step above, because the view type may have
    // changed there and the format kind can differ from the target.
    const int formatIndex = ChooseFormat(areaKind, *page, request.PreferredFormat, viewType,
                                         result.SizeList, printerOnly, screenOnly);
    const PageFormatPtr& format = page->GetFormat(static_cast<std::int16_t>(formatIndex));
    if (screenWindow) {
        if (host && viewWindow)
            host->PopulatePageSizesList(result.SizeList, formatIndex);
        PageWindowRecord& record = PageWindows.WindowDrawnObjects[static_cast<size_t>(window)];
        // Emptied before drawing, since wheels and grids add their records as they are drawn and a
        // redraw would otherwise list them twice.
        record = PageWindowRecord{};
        record.PageFile = pageFile;
        record.FormatIndex = static_cast<std::int16_t>(formatIndex);
    }
    std::vector<int> chartSlots;
    bool badChart = false;
    ResolveChartSlots(chartIds, chartSlots, page->NumCharts, badChart);
    // Checked before the output is opened, so a bad chart leaves no begun output behind.
    if (badChart) {
        ReportAndClose(pageFile, 9);
        failed = true;
        return result;
    }
    {
        // Placements without a chart have slot 0 and are left out. The user-defined points are
        // calculated for the rest before the first object is drawn.
        std::vector<int> listed;
        for (int j = 1; j < static_cast<int>(chartSlots.size()); ++j)
            if (chartSlots[static_cast<size_t>(j)] >= 1)
                listed.push_back(chartSlots[static_cast<size_t>(j)]);
        TakeUserPointGlyphs(CalcUserDefinedPoints(listed, options.UserPointFile));
    }
    PageTarget localTarget = request.Target;
    localTarget.Window = buffer;
    std::unique_ptr<PageOutput> output;
    try {
        output = BeginPageOutput(kind, areaKind, localTarget, *format, tempName, options.Output);
        ApplyPageMargins(*format);
    } catch (const DrawError& e) {
        // Without TrapErrors the exception goes on to the caller, who then gets no result. With
        // it, the error is reported and the result marked as failed.
        if (!options.TrapErrors)
            throw;
        ReportAndClose(pageFile, e.Number);
        failed = true;
        return result;
    }
    DrawContext& dc = output->Dc();
    // Captions are dropped in one case: the context is a page copy and the options do not ask for
    // captions in copies.
    PageRun run{window,
                pageFile,
                *page,
                output->Format(),
                chartSlots,
                request.NewWindow,
                !dc.Traits().PageCopy || options.Output.CopyIncludeCaptions,
                options};
    // The counts restart, so a page without wheels or grids does not keep those of the page
    // before. The layouts stay, as DrawWheelObject reads the pointer position from them.
    if (screenWindow) {
        PageWindows.WindowWheelCount[static_cast<size_t>(window)] = 0;
        PageWindows.WindowGridCount[static_cast<size_t>(window)] = 0;
    }
    bool completed = true;
    try {
        // Objects are drawn in the format's order, so a later one paints over an earlier one.
        for (std::int16_t i = 1; i <= format->NumObjects(); ++i) {
            const PageObjectPtr& object = format->Object(i);
            if (!object)
                continue;
            PageWindows.DrawingObjectIndex = i;
            const bool drawn = DrawObject(run, dc, *object);
            PageWindows.DrawingObjectIndex = 0;
            if (!drawn) {
                // A design that cannot be loaded ends the page as a failure.
                ReportAndClose(pageFile, 53);
                completed = false;
                break;
            }
            // The window is refreshed after objects other than wheels, so the page can show up
            // piece by piece.
            if (dc.Traits().Interactive && buffer && object->POClass() &&
                object->POClass()->ObjectType != potWheel)
                buffer->Refresh();
        }
    } catch (const DrawError& e) {
        if (!options.TrapErrors)
            throw;
        ReportAndClose(pageFile, e.Number);
        completed = false;
    } catch (const std::exception&) {
        // An exception without a draw error number of its own is reported under 5.
        if (!options.TrapErrors)
            throw;
        ReportAndClose(pageFile, 5);
        completed = false;
    }
    // An exception skips the reset inside the loop, so the index is cleared here too; 0 means that
    // no object is being drawn.
    PageWindows.DrawingObjectIndex = 0;
    // Remembered after a complete drawing alone, so a page that failed does not become the last
    // single-chart page.
    if (completed && page->NumCharts == 1)
        LastUniPage = pageFile;
    dc.SetTextAlign(taLeft | taTop);
    if (dc.Traits().ShowsPrintProgress && host)
        host->ShowPrintStatus("Sending to printer...");
    // A page that broke off under TrapErrors still ends its output here, with completed false to
    // tell the two cases apart.
    const bool delivered = EndPageOutput(*output, completed);
    // An output that was not delivered counts as a failure for printers and files, but not for the
    // screen.
    failed = !completed || (!delivered && kind != pdkScreen);
    return result;
}

void ShowMultiWheelSelection(const PageClass& page, bool modal)
{
    std::vector<std::string> rows;
    for (std::int16_t i = 1; i <= page.NumCharts; ++i)
        rows.push_back(page.ChartPlacementDesc(i) + "\t");
    // Cleared before the selection is shown, so charts picked for an earlier page do not carry
    // over. This happens even when there is no host to show it.
    MultiWheelCharts.fill(0);
    MultiWheelChartCount = page.NumCharts;
    MultiWheelAltMode = false;
    if (PageViewHost* host = CurrentPageViewHost())
        host->ShowMultiWheel(page.Description, rows, modal);
}

void ShowPageInChartView(std::int32_t kind, const std::string& pageFile,
                         std::vector<std::int16_t>& charts, bool& incomplete,
                         std::int32_t formatKind, const RenderOptions& options)
{
    const PagePtr page = ReadPageFile(pageFile, -1, true);
    incomplete = false;
    if (!page)
        return;
    const int n = page->NumCharts;
    // Entry 0 is a filler, so a page with two charts needs three entries. A shorter list is
    // replaced as a whole: 0, 5 becomes 0, 0, 0, and the id 5 is lost to the caller as well.
    if (static_cast<int>(charts.size()) - 1 < n) {
        incomplete = true;
        charts.assign(static_cast<size_t>(n) + 1, 0);
    } else {
        for (int i = 1; i <= n; ++i)
            incomplete = incomplete || charts[static_cast<size_t>(i)] == 0;
    }
    // With a chart missing, nothing is drawn: the selection is opened without the modal flag, and
    // the caller learns of it through incomplete.
    if (incomplete) {
        ShowMultiWheelSelection(*page, false);
        return;
    }
    bool isNew = false;
    // A window entry is taken for the screen alone. For other targets the window is 0, which makes
    // RenderPage pass over its window steps.
    const int window = kind == pdkScreen ? GetPageWindowEntry(pageFile, n, charts, isNew) : 0;
    RenderRequest request;
    if (PageViewHost* host = CurrentPageViewHost(); host && window > 0)
        request.Target.Window = host->ChartWindow(window);
    request.Kind = kind;
    request.Window = window;
    request.PageFile = pageFile;
    request.ChartIds = charts;
    request.NewWindow = isNew;
    request.FormatKind = formatKind;
    request.Options = options;
    RenderPage(request);
}

} // namespace zn
