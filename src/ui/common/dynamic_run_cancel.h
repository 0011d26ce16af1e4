// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The Cancel buttons of the dynamic events window and the graphic ephemeris
// window (and closing the events window while a run writes into it) ask the
// dynamic or graphic ephemeris run in progress to stop. The run learns it at
// its next pause, through KeepDynamicRunGoing.
extern bool DynamicCancelRequested;

// The keepRunning answer of a dynamic report or graphic ephemeris run: lets
// the waiting window events run, so that the windows repaint and a click on
// Cancel arrives, and answers whether the run may go on (no cancel pending).
bool KeepDynamicRunGoing();

// One dynamic or graphic ephemeris run as a window starts it: no cancel is
// pending when it begins and none is left when it ends, so that a cancel
// stops only the run it was meant for. Taken while a run is active (a second
// command, which the run refuses), it leaves that run's cancel alone.
class DynamicCancelScope {
  public:
    DynamicCancelScope();
    ~DynamicCancelScope();
    DynamicCancelScope(const DynamicCancelScope&) = delete;
    DynamicCancelScope& operator=(const DynamicCancelScope&) = delete;

  private:
    bool owner_;
};

} // namespace zn
