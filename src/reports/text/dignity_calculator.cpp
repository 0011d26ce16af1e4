// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignity_calculator.h"

#include <utility>

#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

class NoDignityCalculator : public DignityCalculator {
  public:
    bool Available() override { return false; }
    AlmutenResult CalcAlmutens(int /*slot*/, const AlmutenType& /*type*/) override { return {}; }
    DignityRanking LoadDignityTables(int /*slot*/, float /*longitude*/,
                                     const AlmutenType& /*type*/) override
    {
        return {};
    }
    PlanetaryHour PlanetaryHourRuler(int /*slot*/) override { return {}; }
};

Seam<DignityCalculator, NoDignityCalculator> g_calculator;

} // namespace

void InstallDignityCalculator(std::shared_ptr<DignityCalculator> calculator)
{
    g_calculator.Install(std::move(calculator));
}

DignityCalculator& CurrentDignityCalculator()
{
    return g_calculator.Current();
}

// A program state reset passes null, so a calculator installed earlier does not outlive it.
ZN_PROGRAM_STATE_RESET(kResetReports + 5, DignityCalculator,
                       [] { InstallDignityCalculator(nullptr); });

} // namespace zn
