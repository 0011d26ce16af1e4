// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The Ashtkoot compatibility of the partners in AshtkootRecord into the
// report buffer: mode 0 the summary (koota, meaning, maximum and score),
// mode 1 the detailed report (the two partners' qualities per koota), from a
// cleared state to its end. Refusals also leave a closed buffer: asked for
// through a chart window (a message, the partners emptied), one chart
// chosen (a line saying two are needed), a partner not entered or no longer
// in the chart list (nothing written). The partners' Moons are read again
// from their charts with settings.calc, so the report follows the chart and
// the sidereal zodiac as they are now; a partner whose Moon cannot be read
// shows "cannot compute" for the total. Another mode writes the charts'
// headings only.
void AshtkootReport(int mode, const ReportSettings& settings);

} // namespace zn
