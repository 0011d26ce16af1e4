// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "pages/model/page_object.h"

namespace zn::bench {

// The program as a window bench needs it: messages recorded, default
// settings, an empty chart list, the ephemeris, the program and colour
// folders under `resources`, the glyphs and fonts, and the traditional sign
// and point colours. Later calls do nothing.
void SetUpBenchDisplay(const std::string& resources);

// A page object holding the first chart's wheel over the whole page.
PageObject WholePageWheelObject();

} // namespace zn::bench
