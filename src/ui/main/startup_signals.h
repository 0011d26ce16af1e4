// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The session's end and a terminal's Ctrl+C reach a Linux program as the
// signals TERM, HUP and INT. They are turned into an orderly close: the main
// window, when loaded, is closed as if by the user (so its shut-down runs),
// then every other window; the event loop ends with the last one. Call once
// the application object exists.
void InstallStopSignals();

// True once such a signal arrived; a start still in progress then closes
// its main window instead of running the event loop.
bool StopRequested();

} // namespace zn
