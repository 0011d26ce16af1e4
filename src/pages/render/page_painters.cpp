#include "pages/render/page_painters.h"

#include "core/files/folder_paths.h"
#include "pages/grid/aspect_grid.h"
#include "pages/render/page_renderer.h"
#include "pages/text/chart_text_blocks.h"

namespace zn {

void InstallChartPagePainters()
{
    PageObjectPainters& painters = InstalledPagePainters();
    painters.DrawGridPage = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                               const std::vector<int>& chartSlots, bool halfGrid,
                               const PageSettings& settings) {
        GridOptions options = GridOptionsOf(settings);
        options.pointsFolder = FolderPaths[fpPointsColors];
        return DrawGridPage(dc, kind, object, chartSlots, halfGrid, options);
    };
    painters.DrawChartDetails = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                   int slot, const std::string& caption, int mode,
                                   bool ratingAndSource, const PageSettings& settings) {
        DrawChartDetails(dc, kind, slot, object, caption, mode, ratingAndSource,
                         TextBlockOptionsOf(settings));
    };
    painters.DrawComplimentsBlock = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                       int, const PageSettings& settings) {
        DrawComplimentsBlock(dc, kind, object, TextBlockOptionsOf(settings));
    };
    painters.DrawPositionsList = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                    int slot, int objectType) {
        DrawPositionsList(dc, kind, slot, object, objectType);
    };
}

} // namespace zn
