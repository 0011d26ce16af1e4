#include "calc/search/search_control.h"

#include "core/messages/event_pump.h"

namespace zn {

bool CancelRequested = false;

namespace {
bool g_searchRunning = false;
}

bool SearchStepCancelled()
{
    LetEventsRun();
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
    if (held_)
        g_searchRunning = false;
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

} // namespace zn
