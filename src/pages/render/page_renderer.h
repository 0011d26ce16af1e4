// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/page_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/model/page_class.h"
#include "pages/output/page_target.h"
#include "pages/output/page_windows.h"

namespace zn {

// The painters of page objects that other parts of the page drawing own and
// install: aspect grids, chart detail and compliment blocks, positions
// lists. Each draws on the context it is handed, by that context's traits.
// One that is not installed draws nothing and says so in the debug log.
// Wheels are drawn by the wheel page driver itself.
struct PageObjectPainters {
    std::function<GridLayoutRecord(DrawContext&, const PageObject&, const std::vector<int>& slots,
                                   bool variant, const PageSettings& settings)>
        DrawGridPage;
    std::function<void(DrawContext&, const PageObject&, int slot, const std::string& caption,
                       int mode, bool ratingAndSource, const PageSettings& settings)>
        DrawChartDetails;
    std::function<void(DrawContext&, const PageObject&, int slot, const PageSettings& settings)>
        DrawComplimentsBlock;
    std::function<void(DrawContext&, const PageObject&, int slot, int objectType)>
        DrawPositionsList;
};
PageObjectPainters& InstalledPagePainters();

// What a page is drawn with besides the page file and its charts.
struct RenderOptions {
    // The settings the whole page is drawn with, taken once by the command
    // that draws it (PageSettingsNow()).
    PageSettings Settings;
    PageOutputOptions Output;
    // A second context the wheels are drawn on first (the print dialog's
    // picture); null for none.
    DrawContext* PrintPreview = nullptr;
    bool DialStyle = false;
    // The user-defined point file ("UDPFileName", without ".ptu"): its points
    // are calculated for the page's charts before drawing.
    std::string UserPointFile = "none";
    // Error trapping on: failures are reported and end the page; off: they
    // pass to the caller.
    bool TrapErrors = true;
    // The page as its caller read it last (the animated window keeps its
    // page between steps); null reads the request's page file.
    PagePtr Page;
    // A window that shows its page itself (the animated chart window): the
    // chart page window's list, caption and fitting stay as they are; the
    // drawn objects and wheel layouts are recorded all the same.
    bool OwnWindow = false;
};

// One page design to draw with its charts.
struct RenderRequest {
    std::int32_t Kind = pdkScreen; // the device (page_device.h)
    PageTarget Target;             // what it draws on; a chart window's own buffer when empty
    int Window = 0;                // the chart window 1..17, 0 for none
    std::string PageFile;
    int PreferredFormat = 0;            // 1-based; 0 lets the device choose
    std::vector<std::int16_t> ChartIds; // one chart id per placement, element 0 unused
    bool Selected = false;              // the chart window is the selected one already
    bool NewWindow = false;             // the chart window was opened for this page
    std::int32_t FormatKind = 0;        // the device whose formats are chosen from; 0: Kind
    RenderOptions Options;
};

// What drawing a page came to.
struct RenderResult {
    bool Failed = false;   // the page could not be read or drawn, or a design failed to load
    bool Selected = false; // the chart window is the selected one now
    std::string SizeList;  // the page's screen sizes, tab-separated
};

// Draws one page design with its charts on the screen (a chart window, or
// none), the printer or a metafile: chooses the format, opens the device,
// hands each object to its painter in order and closes the device. On the
// screen the window's caption, chart list entry, wheel and grid layouts and
// drawn-object list are recorded.
RenderResult RenderPage(const RenderRequest& request);

// The format that fits a device best (1-based), with the screen sizes of
// the page (tab-separated) and whether it has printer or screen formats only.
int ChooseFormat(std::int32_t kind, const PageClass& page, int preferredFormat, int viewType,
                 std::string& sizeList, bool& printerOnly, bool& screenOnly);
// Smaller is better.
float FormatFitScore(std::int32_t kind, const PageFormat& format);

// Writes the chart window's caption and chart list entry for a page.
void RecordWindowPage(const std::string& pageFile, const PageClass& page, int window,
                      const std::vector<std::int16_t>& chartIds, bool selected);

// Opens a page for charts in a chart window, or, when charts are missing,
// the chart selection window. `charts` is made 1..n with zeros when it is
// shorter than the page needs; incomplete tells whether charts were missing.
void ShowPageInChartView(std::int32_t kind, const std::string& pageFile,
                         std::vector<std::int16_t>& charts, bool& incomplete,
                         std::int32_t formatKind, const RenderOptions& options);
// The chart selection window's state for a page.
void ShowMultiWheelSelection(const PageClass& page, bool modal);
extern std::int16_t MultiWheelChartCount;
extern std::array<std::int16_t, 13> MultiWheelCharts; // 1..12
extern bool MultiWheelAltMode;

} // namespace zn
