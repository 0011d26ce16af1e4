// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Finds the Swiss Ephemeris data folder (a folder holding "se*.se1"): the
// SE_EPHE_PATH variable, then the "SwissEphemPath" setting, then the default
// folder. Sets fpSwissEph, SwissEphFolder, SwissEphInUse and
// EphemerisFilesMissing. The ephemeris library is the calculation's: the
// start-up hands it the folder found (SetSwissEphPath) once the vocabulary
// set-up, which looks again, is done.
void GetSwissEphPath();

} // namespace zn
