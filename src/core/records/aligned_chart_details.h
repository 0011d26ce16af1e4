// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/records/chart_record.h"

namespace zn {

// The chart details as records that hold them with natural alignment keep
// them (task steps and the derived-chart request inside them), unlike the
// packed 115 bytes of the chart files: name 50 characters at 0, two filler
// bytes, place 20 at 52, country 20 at 72, longitude and latitude Single at
// 92 and 96, the date-time at 100, zone hours Single at 108, abbreviation 5
// at 112, three filler bytes, the calendar byte at 120, three filler bytes.
// Texts are written blank-padded in Windows-1252; fillers are written zero.
constexpr int kAlignedChartDetailsBytes = 124;

std::string EncodeAlignedChartDetails(const ChartDetails& details);
// Reads kAlignedChartDetailsBytes from the start of `bytes`; shorter input
// gives empty details. Texts are cut at their first NUL and trimmed.
ChartDetails DecodeAlignedChartDetails(std::string_view bytes);

} // namespace zn
