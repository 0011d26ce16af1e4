// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The sensitive points listing: every zodiac place that a selected point of
// chart A aspects with an enabled longitude aspect of the current aspect
// set (its longitude minus and plus the aspect's angle; the conjunction and
// the opposition once), in zodiacal order; in synastry chart B's selected
// points mixed in, marked "B", so that those falling on chart A's places
// stand next to them.
void SensitivePointsReport(const ReportSettings& settings);

} // namespace zn
