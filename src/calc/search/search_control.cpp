// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/search_control.h"

#include "core/messages/event_pump.h"
#include "platform/program_state.h"

namespace zn {

bool CancelRequested = false;

namespace {
bool g_searchRunning = false;
}

bool SearchStepCancelled(const ProgressCallback& progress, std::int64_t done, std::int64_t total)
{
    LetEventsRun();
    if (!ReportProgress(progress, done, total))
        CancelRequested = true;
    return CancelRequested;
}

SearchRunGuard::SearchRunGuard() : held_(!g_searchRunning)
{
    if (held_) {
        g_searchRunning = true;
        CancelRequested = false;
    }
}

SearchRunGuard::~SearchRunGuard()
{
    if (held_) {
        g_searchRunning = false;
        CancelRequested = false;
    }
}

bool SearchRunning()
{
    return g_searchRunning;
}

void ResetSearchControl()
{
    CancelRequested = false;
    g_searchRunning = false;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 13, SearchControl, ResetSearchControl);

} // namespace zn
