// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/report_values_store.h"

#include "core/settings/program_settings.h"
#include "pages/tables/report_values.h"

namespace zn {

// Moves the modulus and orb left by drawn pages into ProgramSettings; a value that was not left
// keeps its setting unchanged.
void StoreReportValuesLeftByPage()
{
    const ReportValuesLeft left = TakeReportValuesLeft();
    if (left.modulus)
        ProgramSettings.RepModulus = *left.modulus;
    if (left.orb)
        ProgramSettings.RepOrb = *left.orb;
}

} // namespace zn
