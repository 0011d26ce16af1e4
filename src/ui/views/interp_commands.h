#pragma once

namespace zn {

// The firdaria interpretations of the chart in `slot` (range 0 the current
// period, 1 with its neighbours, 2 the whole life; variant 0 normal, 1 nodal
// variation): written whole to the reports folder as "firdaria" + the report
// extension and opened in the word processor only once written. Nothing
// happens for a slot below 1.
void ShowFirdariaInterps(int slot, int variant, int range);

} // namespace zn
