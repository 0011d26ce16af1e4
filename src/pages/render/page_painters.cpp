// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/page_painters.h"

#include "core/files/folder_paths.h"
#include "pages/grid/aspect_grid.h"
#include "pages/render/page_renderer.h"
#include "pages/render/square_chart.h"
#include "pages/text/chart_text_blocks.h"

namespace zn {

// Fills the renderer's shared painter table with lambdas that fit the renderer's arguments to the
// drawing functions, turning page settings into the option types those functions take. It has to
// run before a page with such objects is rendered, because the renderer logs and leaves out an
// object whose painter is unset.
void InstallChartPagePainters()
{
    PageObjectPainters& painters = InstalledPagePainters();
    painters.DrawGridPage = [](DrawContext& dc, const PageObject& object,
                               const std::vector<int>& chartSlots, bool halfGrid,
                               const PageSettings& settings) {
        GridOptions options = GridOptionsOf(settings);
        // Read at the time of drawing, so a changed points folder counts from the next grid on.
        options.pointsFolder = FolderPaths[fpPointsColors];
        return DrawGridPage(dc, object, chartSlots, halfGrid, options);
    };
    painters.DrawChartDetails = [](DrawContext& dc, const PageObject& object, int slot,
                                   const std::string& caption, int mode, bool ratingAndSource,
                                   const PageSettings& settings) {
        DrawChartDetails(dc, slot, object, caption, mode, ratingAndSource,
                         TextBlockOptionsOf(settings));
    };
    // The chart slot is dropped here: the block is drawn from the object and the settings.
    painters.DrawComplimentsBlock = [](DrawContext& dc, const PageObject& object, int,
                                       const PageSettings& settings) {
        DrawComplimentsBlock(dc, object, TextBlockOptionsOf(settings));
    };
    painters.DrawPositionsList = [](DrawContext& dc, const PageObject& object, int slot,
                                    int objectType) {
        DrawPositionsList(dc, slot, object, objectType);
    };
    RegisterSquareChartPainter();
}

} // namespace zn
