// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/messages/event_pump.h"
#include "platform/program_state.h"
#include "platform/seam.h"

#include <utility>

namespace zn {

namespace {

class NoEventPump : public EventPump {
  public:
    void RunPendingEvents() override {}
};

Seam<EventPump, NoEventPump> g_pump;
bool g_running = false;

} // namespace

void InstallEventPump(std::shared_ptr<EventPump> pump)
{
    g_pump.Install(std::move(pump));
}

void LetEventsRun()
{
    // A handler that itself lets events run must not pump recursively.
    if (g_running)
        return;
    g_running = true;
    g_pump.Current().RunPendingEvents();
    g_running = false;
}

ZN_PROGRAM_STATE_RESET(kResetCore + 5, EventPump, [] { InstallEventPump(nullptr); });

} // namespace zn
