// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/settings/page_settings.h"
#include "pages/drawing/draw_context.h"

namespace zn {

class PageClass;
class PageObject;

// The twelve description lines of a chart slot (entry 0 unused): name,
// second name, type, converse and precession marks, date, time and zone,
// house system, place, coordinates, coordinate system and zodiac, and the
// node or parallax line. Lines not used stay empty. The date is written in
// the caption date format of the page's settings.
std::array<std::string, 13> ChartDescriptionLines(int slot, const std::string& dateFormat);

// "Adelaide, Australia": place and country trimmed; the place alone when the
// country is empty or the two with ", " would pass 24 characters.
std::string PlaceWithCountry(const std::string& place, const std::string& country);

// Chart details boxed (type 11), chart name (12), chart placement (13).
void DrawChartDataTable(int slot, const PageClass& page, const PageObject& object,
                        const PageSettings& settings);

// The chart's comment, word-wrapped into the box (reduced by one pixel on
// each side) with an ellipsis where it does not fit.
void DrawChartCommentObject(int slot, DrawContext& dc, const PageObject& object, DeviceBox box);

// The glyphs and names of the twelve signs, spread over the object's blocks.
void DrawSignLegendTable(int slot, const PageObject& object);

// The warnings against judging a horary chart, and the Moon's speed.
void DrawConsiderationsTable(int slot, int chartsOnPage, const PageObject& object,
                             const PageSettings& settings);

// The Moon's daily motion from which it counts as fast.
inline constexpr double kFastMoonSpeed = 13.176389;

} // namespace zn
