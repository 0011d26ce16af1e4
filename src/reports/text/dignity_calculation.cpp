// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignity_calculation.h"

#include <utility>

#include "calc/chartlist/calc_chart_list.h"
#include "core/messages/messages.h"
#include "core/text/text_compare.h"
#include "platform/message_service.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/arabic_parts_file.h"

namespace zn {

namespace {

class RealDignityCalculator : public DignityCalculator {
  public:
    explicit RealDignityCalculator(std::function<CalcSettings()> options)
        : options_(std::move(options))
    {
    }

    AlmutenResult CalcAlmutens(int slot, const AlmutenType& type) override
    {
        AlmutenResult result;
        std::string error;
        if (!zn::CalcAlmutens(slot, type, DignityContext(Options()), result, error))
            ShowMessage(error, msg::Exclamation, "Zenthra");
        return result;
    }

    DignityRanking LoadDignityTables(int slot, float longitude, const AlmutenType& type) override
    {
        return zn::LoadDignityTables(slot, longitude, type, DignityContext(Options()));
    }

    PlanetaryHour PlanetaryHourRuler(int slot) override
    {
        if (slot < 1 || slot > kChartSlots)
            return {};
        return zn::PlanetaryHourRuler(ChartSlot(slot));
    }

  private:
    CalcSettings Options() const { return options_ ? options_() : CalcSettings{}; }

    std::function<CalcSettings()> options_;
};

} // namespace

AlmutenContext DignityContext(const CalcSettings& options)
{
    AlmutenContext context;
    context.options = options;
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

std::shared_ptr<DignityCalculator> MakeDignityCalculator(std::function<CalcSettings()> options)
{
    return std::make_shared<RealDignityCalculator>(std::move(options));
}

} // namespace zn
