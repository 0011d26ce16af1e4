// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Which window asked for printing: set by the window before it shows the
// print dialog ("ReportView", "MainMenu", "ChartView", ...).
extern std::string PrintSourceName;

// The colour depth printing assumes: 2 black only, 16 colour or greyscale,
// 256 when the printer could not be read. Above 2 the routines print colours.
extern float PrintColourCount;

// The print dialog's Cancel during a queue run: the run halts before its
// next copy, and a dynamic or ephemeris calculation under way stops early.
// The queue run clears it at its start.
extern bool CancelRequest;

} // namespace zn
