// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <stdexcept>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/subsidiary_request.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Harmonic, antiscia and Vedic charts: a copy of the base chart whose point
// longitudes are transformed point by point (degrees, 0..360 in the chart's
// zodiac; a negative longitude stays the mark of a failed point).

// The options these charts read, taken once.
struct HarmonicSettings {
    int sidAyanamsa = 3; // "SidAyanamsa": the zodiac of the Vedic natal chart
};
HarmonicSettings HarmonicOptions(const CalcSettings& options);

// A Vedic type without a divisional rule; number 0x80040001, source
// "CalcHarmonic", text "Unknown method".
class UnknownMethodError : public std::runtime_error {
  public:
    UnknownMethodError() : std::runtime_error("Unknown method") {}
    static constexpr long kNumber = 0x80040001L;
    static constexpr const char* kSource = "CalcHarmonic";
};

// The new longitude of one point of the divisional chart type 50..69 (D2
// Hora .. D11 Iyers): D9 of 100 gives 180, D3 of 45 gives 165, D30 of 3
// gives 0.00003, D11 Iyers of 5 and of 35 give 355. Other types give the
// longitude back.
double DivisionalLongitude(int chartType, double longitude);

// The derived chart of the request (class 6 "Harmonic", 7 "Antiscia" or 16
// "Vedic") from the base slot. targetSlot 0: the chart takes the next chart
// id and a slot of the list, which is returned (retaining and listing are
// the caller's); otherwise it is calculated into targetSlot. The Vedic natal
// chart (class 16 type 1) of a chart in another zodiac is the base record
// calculated afresh in the zodiac of sidAyanamsa. A Vedic type with no rule
// throws UnknownMethodError after the slot has taken the untransformed copy.
int CalcHarmonic(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                 const HarmonicSettings& settings, const CalcSettings& options);

} // namespace zn
