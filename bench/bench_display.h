#pragma once

#include <string>

namespace zn::bench {

// The program as a window bench needs it: messages recorded, default
// settings, an empty chart list, the ephemeris, the program and colour
// folders under `resources`, the glyphs and fonts, and the traditional sign
// and point colours. Later calls do nothing.
void SetUpBenchDisplay(const std::string& resources);

} // namespace zn::bench
