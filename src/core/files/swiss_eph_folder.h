#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zn {

// Finds the Swiss Ephemeris data folder (a folder holding "se*.se1"): the
// SE_EPHE_PATH variable, then the "SwissEphemPath" setting, then the default
// folder. Sets fpSwissEph, SwissEphFolder, SwissEphInUse and
// EphemerisFilesMissing, and hands the folder to the ephemeris library.
void GetSwissEphPath();

// The chart calculation installs what gives the folder to the ephemeris
// library (this layer does not include it). Without it nothing is called.
class SwissEphLibraryPath {
  public:
    virtual ~SwissEphLibraryPath() = default;
    virtual void SetPath(const std::string& folder) = 0;
};
// nullptr puts back the one that calls nothing.
void InstallSwissEphLibraryPath(std::shared_ptr<SwissEphLibraryPath> library);

// Records every folder handed over (tests).
class RecordingSwissEphLibraryPath : public SwissEphLibraryPath {
  public:
    void SetPath(const std::string& folder) override { folders.push_back(folder); }
    std::vector<std::string> folders;
};

} // namespace zn
