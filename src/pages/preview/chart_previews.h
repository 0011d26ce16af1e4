// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pages/drawing/draw_context.h"
#include "pages/output/page_output.h"
#include "pages/text/chart_text_blocks.h"
#include "pages/wheel/wheel_design_load.h"
#include "pages/wheel/wheel_page.h"

namespace zn {

class WindowBuffer;

// The chart window whose first wheel layout a preview stores, so that the
// pointer and mouse handling work on the preview like on a chart window.
inline constexpr int kPreviewWindow = 17;

// True once a preview stored its wheel in the preview window's layout; the
// preview window clears it, and until then later previews leave the layout.
extern bool PreviewLayoutStored;

// What the previews need of the settings, taken once by the caller: the
// screen colours, the design files and folder, the wheel drawing switches
// and the user-defined point file ("UDPFileName").
struct ChartPreviewOptions {
    PageOutputOptions output;
    WheelDesignOptions designs;
    WheelDrawOptions wheel;
    TextBlockOptions text;
    std::string userPointFile = "none";
    float userSVP = 0; // "UserSVP": the SVP of charts of the oldest file kind
};
// The preview options of a settings snapshot.
ChartPreviewOptions ChartPreviewOptionsOf(const PageSettings& settings);

// Modes of DrawChartPreview: 0 the wheel and the chart data; other modes the
// chart data only (2 with its comment box).
enum ChartPreviewMode : std::int16_t { cpmWheel = 0, cpmData = 1, cpmDataAndComment = 2 };

// A chart drawn as a single wheel (or dial, when allowed) on a context of
// width x height pixels, without a page: the wheel fills a rectangle at
// (0.53, 0.55) of 0.92 x 0.88 of the picture, and the chart data over the
// whole picture. Nothing of the wheel is drawn when its design (not even the
// type's default) can be read. The page device must describe the picture
// (PrepareScreenDevice), as the picture box forms below do.
void DrawChartPreview(DrawContext& dc, int width, int height, int slot,
                      const std::string& wheelFile, std::int16_t mode, double fontSize,
                      bool allowDial, const ChartPreviewOptions& options);
// The same on a picture box: cleared to the screen background, drawn,
// refreshed.
void DrawChartPreview(WindowBuffer& box, int slot, const std::string& wheelFile, std::int16_t mode,
                      double fontSize, bool allowDial, const ChartPreviewOptions& options);

// One to five charts (slots) in one wheel of the object kind for that count
// (2, 3, 4, 5, 80), centred and 0.95 of the picture, with the chart data
// when showData is set; blank only clears.
void DrawMultiChartPreview(DrawContext& dc, int width, int height, std::span<const int> charts,
                           const std::string& wheelFile, bool blank, double fontSize, bool showData,
                           const ChartPreviewOptions& options);
void DrawMultiChartPreview(WindowBuffer& box, std::span<const int> charts,
                           const std::string& wheelFile, bool blank, double fontSize, bool showData,
                           const ChartPreviewOptions& options);

// Reads record `recordNumber` of a chart file, calculates it into a
// temporary slot and previews it as a wheel (never a dial). status -1, with
// the picture left as it was, when nothing could be shown.
void PreviewChartFromFile(WindowBuffer& box, const std::string& chartFile,
                          std::int32_t recordNumber, const std::string& wheelFile,
                          std::int16_t& status, const ChartPreviewOptions& options);

void ResetChartPreviews();

} // namespace zn
