// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "platform/clock.h"
#include <string>

namespace zn {

// "d-mmm-yyyy h:Nn:Ss am/pm", e.g. "5-Mar-2026 3:07:09 pm".
std::string LastSessionBeginText(const LocalTime& now);

// The message that ends the start when the path repair fails (result code
// above 0), and the one when no Swiss Ephemeris data is found (with the note
// on SE_EPHE_PATH when that variable is set).
std::string RepairFailureText(int code);
std::string EphemerisMissingText();

} // namespace zn
