// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <istream>
#include <string>

namespace zn {

// The next line of a text: up to the next LF, without the LF and without one
// CR just before it (or at the very end of the text), so that CR LF and LF
// files read alike. False, with `line` empty, when nothing is left. A last
// line without an LF is still a line; an LF at the very end opens none.
// "a\r\nb" gives "a", "b"; "a\n\n" gives "a", ""; "a\r\r\n" gives "a\r".
bool ReadTextLine(std::istream& in, std::string& line);

} // namespace zn
