// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/shell/startup_command_line.h"

namespace zn {

// How a start ended: handed over to the running copy; stopped by the path
// repair or by missing ephemeris files (no window opened); or running with
// the main window open (or the splash waiting for its OK button).
enum class StartupOutcome { HandedOver, RepairFailed, EphemerisMissing, Running, WaitingForOk };

// The two messages that stop the start are plain boxes, not the program's
// message routine (no beep, no cursor handling).
void ShowStopMessage(const std::string& text);

// The start's work on folders and files once it is the running copy: the
// file services, the folders and the user tree brought up to date, the
// settings file adopted, copied on the first run and repaired, the language,
// the calculation services, the ephemeris files found (or recovered) and the
// vocabulary and standard aspect sets. Returns Running when the start goes
// on, otherwise the outcome that stopped it (already told).
StartupOutcome PrepareStartupFiles(const StartupCommandLine& cmd);

// The objects made once the settings folder and the vocabulary are in place
// (the glyph set, fonts, report switches, page painters, nakshatra set),
// with what the lower layers need of them installed, and the atlas opened; a
// missing or damaged atlas is told with how to mend it.
void CreateStartupObjects();

} // namespace zn
