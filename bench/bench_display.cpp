// SPDX-License-Identifier: AGPL-3.0-or-later
#include "bench_display.h"

#include <cstdint>
#include <memory>

#include "bench_support.h"

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"

namespace zn::bench {

void SetUpBenchDisplay(const std::string& resources)
{
    // A second run would empty the chart list again, and with it the slots that benches already
    // hold, so the work is done once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramSettings();
    ResetCalcChartList();
    OpenBenchEphemeris();
    // The folder is joined by plain concatenation here and below, so `resources` must end in a
    // slash.
    const std::string colours = resources + "User Files/Points & Colors/";
    FolderPaths[fpProgram] = resources;
    FolderPaths[fpPointsColors] = colours;
    FolderPaths[fpWheelsDials] = resources + "User Files/Wheels & Dials/";
    UseGlyphMapFile(resources + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    std::int16_t status = 0;
    LoadColourFile(colours + "elements.csg", SignColours, 14, status);
    LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
}

PageObject WholePageWheelObject()
{
    // Origins and lengths are fractions of the page, the origin being the middle: 0.5 with a
    // length of 1 spans 0 to 1 on both axes.
    PageObject object;
    object.SetOrigin(1, 0.5f);
    object.SetOrigin(2, 0.5f);
    object.SetLength(1, 1);
    object.SetLength(2, 1);
    object.NumCharts = 1;
    object.SetChartNum(1, 1);
    return object;
}

} // namespace zn::bench
