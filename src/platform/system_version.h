// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// One line describing the operating system the program runs on: its name and
// version (from /etc/os-release), the kernel release and the machine.
std::string WindowsVersionText();

} // namespace zn
