// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class DynamicEntryDialog;

// Dynamic report and graphic ephemeris jobs of the print queue: the entry
// window's fields taken when a job is queued and put back while it prints;
// one copy collects the window's settings (refused ones print nothing: the
// job is corrupt), runs the report or the graph unseen (CancelRequest stops
// the calculation, and then nothing is printed) and prints it. Installed by the main window with
// its entry window, which outlives every queue run.
void InstallQueueDynamicJobs(DynamicEntryDialog& entry);

} // namespace zn
