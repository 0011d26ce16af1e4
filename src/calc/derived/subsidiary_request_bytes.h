// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "calc/derived/subsidiary_request.h"

namespace zn {

// The derived-chart request as a recorded task step holds it: 196 bytes,
// each field at its natural alignment. Class 0, type 1, two bytes not ours
// (2, 3), the chart details (4, 124 bytes: the new chart's date-time at 104,
// its place at 56 and zone at 112), Relocate Int16 128, progression day type
// 130, ParamA 131, ParamB 132, option flags 133, ParamC 134, Rate Double
// 136, the first 30 reserved bytes at 144, lunar-phase value Single 176,
// occurrence 180, alternative 181, target position Double 184, number of
// returns 192. Fillers are written zero.
constexpr int kTaskSubsidiaryRequestBytes = 196;

std::string EncodeTaskSubsidiaryRequest(const SubsidiaryRequestRecord& request);
// Shorter input gives a cleared request.
SubsidiaryRequestRecord DecodeTaskSubsidiaryRequest(std::string_view bytes);

} // namespace zn
