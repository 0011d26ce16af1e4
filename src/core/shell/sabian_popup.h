// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "platform/clock.h"
#include <string>

namespace zn {

// "YYYY/MM/d" of a date; the Sabian symbol window opens when its switch is on
// and the date stored last (today when none) differs from today.
std::string SabianDateText(const LocalTime& day);
bool SabianPopupDue(bool popupOn, const std::string& lastPopupDate, const LocalTime& today);

} // namespace zn
