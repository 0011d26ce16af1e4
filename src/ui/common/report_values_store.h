// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Stores the report modulus and orb that the page objects drawn since the
// last call left set into the program settings ("RepModulus", "RepOrb"),
// so a midpoint report run next starts from the last drawn object's values.
// Every command that draws a page calls it when the page is done.
void StoreReportValuesLeftByPage();

} // namespace zn
