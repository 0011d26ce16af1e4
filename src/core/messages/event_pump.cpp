#include "core/messages/event_pump.h"

#include <utility>

namespace zn {

namespace {

class NoEventPump : public EventPump {
  public:
    void RunPendingEvents() override {}
};

std::shared_ptr<EventPump>& Pump()
{
    static std::shared_ptr<EventPump> pump = std::make_shared<NoEventPump>();
    return pump;
}
bool g_running = false;

} // namespace

void InstallEventPump(std::shared_ptr<EventPump> pump)
{
    Pump() = pump ? std::move(pump) : std::make_shared<NoEventPump>();
}

void LetEventsRun()
{
    // A handler that itself lets events run must not pump recursively.
    if (g_running)
        return;
    g_running = true;
    Pump()->RunPendingEvents();
    g_running = false;
}

} // namespace zn
