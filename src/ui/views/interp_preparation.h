// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The synastry interpretation of two chart slots made ready: the pair put in
// the order the interpretation type wants (slots exchanged when needed), both
// charts' points ordered, the lunar phase of the first chart, the type's file
// opened and the names and genders of the two charts set for the texts.
// False, with nothing shown, for a slot out of range, the same slot twice or
// a file that cannot be opened.
bool PrepareSynastryInterps(int& slot1, int& slot2);
// The one chart of the full report made ready the same way (no second chart).
bool PrepareFullInterps(int slot);

} // namespace zn
