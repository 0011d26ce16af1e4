// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignity_calculation.h"

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/messages/messages.h"
#include "core/text/text_compare.h"
#include "platform/message_service.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/arabic_parts_file.h"

namespace zn {

// Binds the dignity calculations to the Arabic parts tables and to one set of calculation
// settings. DignityContext makes the three part callbacks, and ChartAlmutens and
// ChartDignityRanking pass a fresh context with every call. The day/night callback reads the
// global ArabicParts, so its answers depend on the parts file loaded last. ChartPlanetaryHour
// needs no context.
AlmutenContext DignityContext(const CalcSettings& options)
{
    AlmutenContext context;
    context.options = options;
    // The path is compared after loading because ArabicParts is shared: if it holds another file's
    // parts, the answer is 0 and not that file's count.
    context.parts.load = [](const std::string& path) {
        LoadArabicPartsFile(path);
        return CompareTextNoCase(ArabicParts.loadedPath, path) == 0
                   ? static_cast<int>(ArabicParts.count)
                   : 0;
    };
    context.parts.dayNight = [](int part) {
        return part >= 1 && part <= ArabicParts.count
                   ? static_cast<int>(ArabicParts.parts[static_cast<std::size_t>(part)].dayNight)
                   : 0;
    };
    // The settings are captured by value, so the callback stays valid after this function returns.
    context.parts.longitude = [options](int slot, int part, int rulership, double& longitude,
                                        std::string& error) {
        const ArabicPartResult r = CalcArabicPart(slot, part, rulership, options);
        if (r.fault != apfNone) {
            error = r.text;
            return false;
        }
        longitude = r.longitude;
        return true;
    };
    return context;
}

AlmutenResult ChartAlmutens(int slot, const AlmutenType& type, const CalcSettings& options)
{
    AlmutenResult result;
    std::string error;
    if (!CalcAlmutens(slot, type, DignityContext(options), result, error))
        ShowMessage(error, msg::Exclamation, "Zenthra");
    return result;
}

DignityRanking ChartDignityRanking(int slot, float longitude, const AlmutenType& type,
                                   const CalcSettings& options)
{
    return LoadDignityTables(slot, longitude, type, DignityContext(options));
}

PlanetaryHour ChartPlanetaryHour(int slot)
{
    // The range is tested before ChartSlot is indexed.
    if (slot < 1 || slot > kChartSlots)
        return {};
    return PlanetaryHourRuler(ChartSlot(slot));
}

} // namespace zn
