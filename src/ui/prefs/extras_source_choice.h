// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Shows the file selection window for the source file of a point kind read
// from a file (3 fixed stars, 4 Arabic parts, 5 asteroids, 6 extra bodies),
// opened on `current`. The window makes its choice the program's current
// file of the kind; the editor takes it, and the program gets its own file
// and selection state back. What was chosen, as the program's setting read.
std::string AskExtrasSourceFile(int kind, const std::string& current);

} // namespace zn
