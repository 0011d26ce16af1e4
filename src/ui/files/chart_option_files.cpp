// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/chart_option_files.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Turns a kind of option file into the name its setting holds, opens the file manager on that
// name, and tidies up afterwards where the choice needs it. Most commands go through
// CurrentFileOfKind; aspect sets and a single chart's points take their own path because they
// depend on the aspect manager or a chart slot. A chart's own file name is cut at the first NUL
// and trimmed, so a field of blanks counts as no own file.
std::string OwnPointFile(const CalcChartSlot& slot)
{
    std::string name = slot.PointFile;
    if (const size_t nul = name.find('\0'); nul != std::string::npos)
        name.erase(nul);
    return TrimBlanks(name);
}

} // namespace

std::string CurrentFileOfKind(int16_t kind, int16_t subkind)
{
    const ProgramSettingsData& s = ProgramSettings;
    switch (kind) {
    case fkPoints:
        // Any subkind other than 1 and 8 falls back to the general displayed points file.
        return subkind == 1   ? s.AspPntFileName
               : subkind == 8 ? s.WheelTransitFileName
                              : s.PointFileName;
    case fkUserPoints:
        return s.UDPFileName;
    case fkExtraRingPoints:
        return s.ExtraFileName;
    case fkFixedStars:
        return s.StarFileName;
    case fkArabicParts:
        return s.PartsFileName;
    case fkAsteroids:
        return s.AstFileName;
    case fkExtraBodies:
        return s.ElemFileName;
    case fkWheelDesign:
    case fkDialDesign: {
        const auto& files = kind == fkWheelDesign ? s.WheelFile : s.DialFile;
        // Subkinds count from 1 while the array counts from 0: subkind 1 reads files[0], and 0 or
        // a number past the last entry gives "".
        if (subkind < 1 || subkind > static_cast<int16_t>(files.size()))
            return {};
        return NameWithoutExtension(FileNameOf(files[static_cast<size_t>(subkind - 1)]));
    }
    default:
        return {};
    }
}

void ChooseCurrentFile(int16_t kind, int16_t subkind)
{
    OpenFileManagerFor(kind, TrimBlanks(CurrentFileOfKind(kind, subkind)), subkind);
}

void ChooseAspectSetFile(int type)
{
    if (type < aftBase || type > aftAsteroids)
        return;
    // The type has to be current before AspectFile is asked for its name, and is reset once the
    // file manager returns. The subkind is one less than the type, so type 4 opens subkind 3.
    TheAspectManager.SetCurrentFileType(type, false);
    OpenFileManagerFor(fkAspectSet, TheAspectManager.AspectFile(), static_cast<int16_t>(type - 1));
    TheAspectManager.ResetAspectFile(false);
}

void ChooseDesignFile(int16_t kind, int item)
{
    // Any kind but the wheel gets the limit 6 here, so the next test must still turn away kinds
    // that are neither wheel nor dial.
    const int last = kind == fkWheelDesign ? 7 : 6;
    if ((kind != fkWheelDesign && kind != fkDialDesign) || item < 1 || item > last)
        return;
    ChooseCurrentFile(kind, static_cast<int16_t>(item));
}

void ChooseChartPointFile(int chartId)
{
    if (chartId < 1)
        return;
    const int slot = ChartSlotOfId(chartId);
    if (slot < 1)
        return;
    const std::string general = ProgramSettings.PointFileName;
    const std::string own = OwnPointFile(ChartSlot(slot));
    // The negated id marks the choice as belonging to one chart: chart 12 passes -12, which cannot
    // be confused with subkinds 0, 1 and 8.
    OpenFileManagerFor(fkPoints, own.empty() ? general : own, static_cast<int16_t>(-chartId));
    if (FileManagerChoice.empty())
        return;
    // Select has made the file the chart's own; the general file itself
    // means the chart follows the general selection again.
    const int now = ChartSlotOfId(chartId);
    // The slot is looked up again because the chart list may have changed while the file manager
    // was open, and its id is compared before anything is written. The general name was taken
    // before opening, so the comparison uses the earlier setting.
    if (FileSelectionState.currentName == general && now >= 1 &&
        ChartSlot(now).ChartId == chartId) {
        // An empty name is what makes the chart follow the general selection; the chart is
        // retained after the change, so it includes the cleared name.
        ChartSlot(now).PointFile.clear();
        RetainChart(now, 1, 1);
    }
}

} // namespace zn
