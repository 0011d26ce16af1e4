// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The description text of a runtime error number ("File not found" for 53).
// Numbers without a text of their own give "Application-defined or
// object-defined error".
std::string RuntimeErrorDescription(int number);

} // namespace zn
