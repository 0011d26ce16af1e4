#pragma once

#include <functional>
#include <string>

namespace zn {

// Finds the Swiss Ephemeris data folder (a folder holding "se*.se1"): the
// SE_EPHE_PATH variable, then the "SwissEphemPath" setting, then the default
// folder. Sets fpSwissEph, SwissEphFolder, SwissEphInUse and
// EphemerisFilesMissing, and hands the folder to the ephemeris library.
void GetSwissEphPath();

// The chart calculation installs the call that gives the folder to the
// ephemeris library (this layer does not include it). Empty: nothing is called.
void SetSwissEphPathHandler(std::function<void(const std::string& folder)> handler);

} // namespace zn
