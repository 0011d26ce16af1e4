// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/search_control.h"

#include "platform/program_state.h"

namespace zn {

namespace {
// A single flag lets one long search run at a time: the guard that finds it clear sets it and
// clears it again on destruction.
bool g_searchRunning = false;
}

bool SearchStepCancelled(const ProgressCallback& progress, std::int64_t done, std::int64_t total)
{
    return !ReportProgress(progress, done, total);
}

SearchRunGuard::SearchRunGuard() : held_(!g_searchRunning)
{
    if (held_)
        g_searchRunning = true;
}

SearchRunGuard::~SearchRunGuard()
{
    // A refused guard leaves the flag alone, or it would end the hold of the running search.
    if (held_)
        g_searchRunning = false;
}

bool SearchRunning()
{
    return g_searchRunning;
}

void ResetSearchControl()
{
    g_searchRunning = false;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 13, SearchControl, ResetSearchControl);

} // namespace zn
