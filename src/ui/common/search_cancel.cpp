// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/search_cancel.h"

#include "calc/search/search_control.h"
#include "core/messages/event_pump.h"
#include "platform/program_state.h"

namespace zn {

// Carries a stop request from the windows to the running search through one shared flag, which
// KeepSearchRunning reads and SearchCancelScope clears at both ends of a search.
bool CancelRequested = false;

bool KeepSearchRunning()
{
    // Events run first, so that a Stop click still waiting in the queue counts in this same
    // answer.
    LetEventsRun();
    return !CancelRequested;
}

// Ownership is settled once, here, so the scope must be made before its search starts running.
SearchCancelScope::SearchCancelScope() : owner_(!SearchRunning())
{
    if (owner_)
        CancelRequested = false;
}

SearchCancelScope::~SearchCancelScope()
{
    if (owner_)
        CancelRequested = false;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 61, SearchCancelRequested, [] { CancelRequested = false; });

} // namespace zn
