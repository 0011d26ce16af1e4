#include "ui/common/file_selection_effects.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/chartlist/retained_charts.h"
#include "core/records/calc_chart_image.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/paths.h"

namespace zn {

void UiFileSelectionEffects::SetChartPointFile(int chartId, const std::string& name)
{
    const int slot = ChartSlotOfId(chartId);
    // A chart that could not be read back leaves the slot without it.
    if (slot < 1 || ChartSlot(slot).ChartId != chartId)
        return;
    ChartSlot(slot).PointFile = name.substr(0, CalcChartImage::PointFileChars);
    RetainChart(slot, 1, 1);
}

void UiFileSelectionEffects::LoadColourFile(int subkind, const std::string& path)
{
    const std::string file = ResolveCaseInsensitive(path);
    int16_t status = 0;
    switch (subkind) {
    case 0:
        zn::LoadColourFile(file, SignColours, 14, status);
        break;
    case 1:
        zn::LoadColourFile(file, SignFillColours, 12, status);
        break;
    case 2:
        zn::LoadColourFile(file, PointColours, PointCount, status);
        break;
    case 3:
        zn::LoadColourFile(file, AspectColours, 26, status);
        break;
    default:
        break; // the nakshatra colours belong to their own set
    }
}

} // namespace zn
