// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QWidget;

namespace zn {

// The firdaria interpretations of the chart in `slot` (range 0 the current
// period, 1 with its neighbours, 2 the whole life; variant 0 normal, 1 nodal
// variation): written whole to the reports folder as "firdaria" + the report
// extension and opened in the word processor only once written. Nothing
// happens for a slot below 1.
void ShowFirdariaInterps(int slot, int variant, int range);

// The midpoint interpretations of the chart in `slot` (kind 0 planets to
// midpoints with the modulus and orb in degrees, 1 the general texts of
// every pair), written whole as "Midpoint" + the report extension and
// opened in the word processor.
void ShowMidpointInterps(int slot, int kind, float modulus, double orb);

// The synastry interpretation of two chart slots made ready: the pair put in
// the order the interpretation type wants (slots exchanged when needed), both
// charts' points ordered, the lunar phase of the first chart, the type's file
// opened and the names and genders of the two charts set for the texts.
// False, with nothing shown, for a slot out of range, the same slot twice or
// a file that cannot be opened.
bool PrepareSynastryInterps(int& slot1, int& slot2);
// Interps > Synastry Report on two slots: prepared as above, then the report
// dialog ("Select Text for Report") in view mode, modal.
void ShowSynastryInterps(QWidget* parent, int slot1, int slot2);

// The one chart of the full report made ready the same way (no second chart).
bool PrepareFullInterps(int slot);

} // namespace zn
