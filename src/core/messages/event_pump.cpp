#include "core/messages/event_pump.h"

#include <utility>

namespace zn {

namespace {
std::function<void()>& Pump()
{
    static std::function<void()> pump;
    return pump;
}
bool g_running = false;
} // namespace

void InstallEventPump(std::function<void()> pump)
{
    Pump() = std::move(pump);
}

void LetEventsRun()
{
    // A handler that itself lets events run must not pump recursively.
    if (!Pump() || g_running)
        return;
    g_running = true;
    Pump()();
    g_running = false;
}

} // namespace zn
