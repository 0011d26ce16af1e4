// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

struct DynamicRunRecord;

// Tells the user what a dynamic run's record says, in the order the run met
// it: no chart chosen, extra point files that gave no points, the error that
// truncated the report, the error of its completion. A run that went well,
// or did not start for want of a request, shows nothing.
void ShowDynamicRunMessages(const DynamicRunRecord& record);

} // namespace zn
