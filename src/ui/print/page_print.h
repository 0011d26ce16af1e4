// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/render/page_renderer.h"

namespace zn {

class PrinterPort;

// The options a page is printed with as the settings stand now, the wheel
// or dial style of the chart windows included.
RenderOptions PagePrintOptionsNow(bool dialStyle);

// One copy of a page design with its charts (chart ids, element 0 unused)
// as one document of the port's printer, through the page renderer; false
// with the reason when the page could not be drawn (the renderer has shown
// its draw error then).
bool PrintPageCopy(PrinterPort& port, const std::string& pageFile,
                   const std::vector<std::int16_t>& chartIds, RenderOptions options,
                   float colourCount, std::string& error);

// One document painted by `paint` on the port's printer, which it opens
// and closes itself; false with the reason when the port cannot hand the
// printer over.
bool PrintOnWholeDevice(PrinterPort& port, const std::string& documentName,
                        const std::function<void(QPagedPaintDevice&)>& paint, std::string& error);

} // namespace zn
