// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The keepRunning answer of a dynamic report or graphic ephemeris run: lets
// the waiting window events run, so that the windows repaint and a click on
// Cancel arrives, and answers whether the run may go on (no cancel pending).
bool KeepDynamicRunGoing();

} // namespace zn
