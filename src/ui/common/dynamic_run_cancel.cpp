// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/dynamic_run_cancel.h"

#include "calc/dynamic/dynamic_settings.h"
#include "core/messages/event_pump.h"
#include "platform/program_state.h"

namespace zn {

// Carries a cancel request from a window to the active run through one shared flag, which the run
// polls with KeepDynamicRunGoing and DynamicCancelScope clears at both ends.
bool DynamicCancelRequested = false;

bool KeepDynamicRunGoing()
{
    // Events run before the test, so a Cancel click still waiting in the queue counts in this
    // answer.
    LetEventsRun();
    return !DynamicCancelRequested;
}

// Ownership is settled here once, so the scope must be created before the run sets
// DynamicRunActive.
DynamicCancelScope::DynamicCancelScope() : owner_(!DynamicState.DynamicRunActive)
{
    if (owner_)
        DynamicCancelRequested = false;
}

DynamicCancelScope::~DynamicCancelScope()
{
    if (owner_)
        DynamicCancelRequested = false;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 60, DynamicCancelRequested,
                       [] { DynamicCancelRequested = false; });

} // namespace zn
