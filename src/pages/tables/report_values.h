// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>

namespace zn {

// The report modulus and orb ("RepModulus", "RepOrb") that table objects
// drawn since the last take left set: a midpoint report run after a page
// starts from the last drawn object's values. Pages never write the program
// settings; the command that drew the page takes these and stores them.
struct ReportValuesLeft {
    std::optional<float> modulus;
    std::optional<double> orb;
};

void LeaveReportModulus(float modulus);
void LeaveReportOrb(double orb);
// What was left since the last call, emptied.
ReportValuesLeft TakeReportValuesLeft();

} // namespace zn
