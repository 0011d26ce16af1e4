// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

class QPushButton;

namespace zn {

// The arc multiplier menu of the entry windows' "Mult" button: six rates,
// the current one ticked; `chosen` gets the index of the rate picked.
void ShowArcMultiplierMenu(QPushButton& button, int current,
                           const std::function<void(int)>& chosen);

} // namespace zn
