// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

namespace zn {

// Long runs stay on the one user-interface thread and let pending window
// events run at intervals, so windows repaint and Cancel buttons work. The
// window layer installs the pump at start-up; without one (tests, tools)
// LetEventsRun does nothing.
class EventPump {
  public:
    virtual ~EventPump() = default;
    // Runs the window events that are waiting, and returns.
    virtual void RunPendingEvents() = 0;
};
// nullptr puts back the pump that does nothing.
void InstallEventPump(std::shared_ptr<EventPump> pump);
void LetEventsRun();

// Counts the times events were let run (tests).
class RecordingEventPump : public EventPump {
  public:
    void RunPendingEvents() override { ++pumped; }
    int pumped = 0;
};

} // namespace zn
