/*
 * Installs the function that draws grid pages into the shared table of painters. It reads the
 * program settings and the points folder at each drawing, so later changes to them apply without
 * installing again.
 */
#include "pages/output/page_painters.h"

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "pages/grid/aspect_grid.h"
#include "pages/output/page_renderer.h"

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
}

} // namespace zn
