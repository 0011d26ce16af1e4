// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_options_commands.h"

#include <cstdint>

#include "core/settings/file_kinds.h"
#include "pages/wheel/display_options.h"
#include "ui/files/chart_option_files.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_model.h"
#include "ui/views/chart_view_model.h"

namespace zn {

MenuCommandList ChartOptionsCommands(ChartMenuCommands& chart)
{
    MenuCommandList h;
    auto refreshed = [](auto choose) {
        return [choose] {
            choose();
            TheDisplayOptions().UpdateForms();
        };
    };
    struct FileCommand {
        const char* control;
        int16_t kind, subkind;
    };
    for (const FileCommand& c :
         {FileCommand{"SelectPoints", fkPoints, 0}, FileCommand{"AspectPoints", fkPoints, 1},
          FileCommand{"SelectPointTran", fkPoints, 8},
          FileCommand{"mnuUserDefinedPoints", fkUserPoints, 0},
          FileCommand{"ExtraPoints", fkExtraRingPoints, 0},
          FileCommand{"SelectStars", fkFixedStars, 0}, FileCommand{"SelectParts", fkArabicParts, 0},
          FileCommand{"SelectAst", fkAsteroids, 0}, FileCommand{"SelectExtra", fkExtraBodies, 0}})
        h[c.control] = refreshed([c] { ChooseCurrentFile(c.kind, c.subkind); });
    for (int type = 1; type <= 4; ++type)
        h[CommandKey("Aspects", type)] = refreshed([type] { ChooseAspectSetFile(type); });
    // While a style is chosen, the file manager's preview draws the kind of
    // design being chosen, whichever the chart window shows; the window's
    // own kind is back before the charts are redrawn.
    auto asType = [](int type, int16_t kind, int item) {
        return [type, kind, item] {
            const int shown = WheelType;
            WheelType = type;
            ChooseDesignFile(kind, item);
            WheelType = shown;
        };
    };
    for (int item = 1; item <= 7; ++item)
        h[CommandKey("WheelStyle", item)] = refreshed(asType(0, fkWheelDesign, item));
    for (int item = 1; item <= 6; ++item)
        h[CommandKey("DialStyle", item)] = refreshed(asType(1, fkDialDesign, item));
    // The preview popup chooses the preview wheel design, item 7.
    h["Popup2WheelStyle"] = h[CommandKey("WheelStyle", 7)];
    h["SelectPointsCur"] = refreshed([&chart] {
        int id = 0;
        if (chart.GetChartIndex(id))
            ChooseChartPointFile(id);
    });
    return h;
}

} // namespace zn
