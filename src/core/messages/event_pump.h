#pragma once

#include <functional>

namespace zn {

// Long runs stay on the one user-interface thread and let pending window
// events run at intervals, so windows repaint and Cancel buttons work. The
// window layer installs the pump at start-up; without one (tests, tools)
// LetEventsRun does nothing.
void InstallEventPump(std::function<void()> pump);
void LetEventsRun();

} // namespace zn
