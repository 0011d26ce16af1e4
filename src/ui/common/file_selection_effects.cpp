// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/file_selection_effects.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/chartlist/retained_charts.h"
#include "core/records/calc_chart_image.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/paths.h"
#include "reports/interpretations/interp_file.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/fixed_star_files.h"

namespace zn {

// Carries a file choice through to the data that depends on it: a chart's slot, the shared colour
// tables, the point selections, the aspect manager, the interpretation file names and the loaded
// star and part tables. The integer codes pick the target, and a colour, point or interpretation
// code without one changes nothing here. Colour and point files are read at once, after their path
// is matched regardless of case, while stars and parts are only marked as not loaded.
void UiFileSelectionEffects::SetChartPointFile(int chartId, const std::string& name)
{
    const int slot = ChartSlotOfId(chartId);
    // A chart that could not be read back leaves the slot without it.
    if (slot < 1 || ChartSlot(slot).ChartId != chartId)
        return;
    // The name must be in the slot before RetainChart writes the slot out, or the retained file
    // would keep the old choice.
    ChartSlot(slot).PointFile = name.substr(0, CalcChartImage::PointFileChars);
    RetainChart(slot, 1, 1);
}

void UiFileSelectionEffects::LoadColourFile(int subkind, const std::string& path)
{
    const std::string file = ResolveCaseInsensitive(path);
    int16_t status = 0;
    switch (subkind) {
    case 0:
        // The zn:: is needed: inside this method the plain name finds the method itself and hides
        // the free function.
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
        // The aspects of the set in use take their new colours at once.
        TakeSchemeAspectColours(AspectColours);
        break;
    default:
        break; // the nakshatra colours belong to their own set
    }
}

void UiFileSelectionEffects::ReadPointFile(int which, const std::string& path)
{
    // Only codes 0, 1 and 8 have a selection; another code gives nullptr and the method returns
    // before it reads a file.
    PointSelection* selection = which == 0   ? &DisplayedPoints
                                : which == 1 ? &AspectedPoints
                                : which == 8 ? &TransitingPoints
                                             : nullptr;
    if (!selection)
        return;
    std::int16_t result = 0;
    zn::ReadPointFile(ResolveCaseInsensitive(path), *selection, true, result);
}

void UiFileSelectionEffects::SetAspectFile(const std::string& name, int type, bool readNow)
{
    TheAspectManager.SetAspectFile(name, type, readNow);
}

void UiFileSelectionEffects::SetInterpretationFile(int type, const std::string& name)
{
    if (type < 1 || type > kInterpTypeCount)
        return;
    // The type is the index itself, counted from 1, so the range check above must come first.
    InterpFiles.Choice.names[static_cast<size_t>(type)] = name;
    // The path is worked out again only for the type in use; a name for another type just waits in
    // the table.
    if (type == InterpFiles.InterpType)
        SetInterpFilePath();
}

void UiFileSelectionEffects::ForgetLoadedCount(int kind)
{
    // The next user reads the newly chosen file instead of the tables held.
    if (kind == fkFixedStars) {
        FixedStars.StarCount = 0;
        FixedStars.LoadedStarFile.clear();
    } else if (kind == fkArabicParts) {
        ArabicParts.count = 0;
        ArabicParts.loadedPath.clear();
    }
}

} // namespace zn
