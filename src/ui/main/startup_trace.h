// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Start-up milestones for timing a start from outside the process. When the
// environment variable ZN_STARTUP_TRACE names a file, each milestone appends
// one line to it, "<wall clock seconds> <milestone>" (CLOCK_REALTIME), so a
// script can subtract the moment it started the program; otherwise nothing
// is written. A milestone is written once per run.
void TraceStartup(const char* milestone);

} // namespace zn
