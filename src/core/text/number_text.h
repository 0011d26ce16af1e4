// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The number with at least two digits ("05", "12", "-05").
std::string TwoDigitText(int n);

// The general numeric text of a value: up to 15 significant digits (7 for a
// single), a zero before a leading point, '.' in every locale, the exponent
// form for very large and small magnitudes. 0.05 -> "0.05", -0.5 -> "-0.5",
// 12 -> "12", 0.4f -> "0.4".
std::string GeneralNumberText(double value);
std::string GeneralNumberText(float value);

} // namespace zn
