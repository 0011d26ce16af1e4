#include "pages/render/page_painters.h"

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "pages/grid/aspect_grid.h"
#include "pages/render/page_renderer.h"
#include "pages/text/chart_text_blocks.h"

namespace zn {

void InstallChartPagePainters()
{
    PageObjectPainters& painters = InstalledPagePainters();
    painters.DrawGridPage = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                               const std::vector<int>& chartSlots, bool halfGrid) {
        GridOptions options = GridOptionsOf(ProgramSettings);
        options.pointsFolder = FolderPaths[fpPointsColors];
        return DrawGridPage(dc, kind, object, chartSlots, halfGrid, options);
    };
    painters.DrawChartDetails = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                   int slot, const std::string& caption, int mode,
                                   bool ratingAndSource) {
        DrawChartDetails(dc, kind, slot, object, caption, mode, ratingAndSource,
                         TextBlockOptionsOf(ProgramSettings));
    };
    painters.DrawComplimentsBlock = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                       int) {
        DrawComplimentsBlock(dc, kind, object, TextBlockOptionsOf(ProgramSettings));
    };
    painters.DrawPositionsList = [](DrawContext& dc, std::int32_t kind, const PageObject& object,
                                    int slot, int objectType) {
        DrawPositionsList(dc, kind, slot, object, objectType);
    };
}

} // namespace zn
