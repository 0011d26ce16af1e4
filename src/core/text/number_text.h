#pragma once

#include <string>

namespace zn {

// The number with at least two digits ("05", "12", "-05").
std::string TwoDigitText(int n);

} // namespace zn
