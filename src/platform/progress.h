// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace zn {

// How a long run (a calculation engine, a search, a download) tells its
// caller how far it has come and learns whether the user asked to stop.
//
// The run calls it at intervals with the work done so far and the whole, in
// the run's own unit (bytes, days, charts; total 0 when the whole is not
// known). The callback returns true to go on and false to stop: the run then
// stops at once, leaves nothing half-written, and reports that it was
// cancelled. The window that shows progress (and its Cancel button, through
// the event pump) only wires the callback up; an empty callback reports
// nothing and never stops.
using ProgressCallback = std::function<bool(std::int64_t done, std::int64_t total)>;

// Calls `progress` when it is set; true (go on) when it is empty.
inline bool ReportProgress(const ProgressCallback& progress, std::int64_t done, std::int64_t total)
{
    return !progress || progress(done, total);
}

} // namespace zn
