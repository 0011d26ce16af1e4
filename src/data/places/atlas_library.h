// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zn {

// The world atlas library: places by name and country, their coordinates and
// the history of their time zone. This is the one door to it; the program's
// wrappers (atlas_interface.h) are its only callers. The calls keep the
// atlas library's names and its calling contract:
//
// - Texts in and out are UTF-8. Returned texts may end in NUL characters or
//   blanks; callers cut them at the first NUL and trim them.
// - Coordinates are whole seconds of arc, latitude north positive, longitude
//   WEST positive (degrees = seconds / 3600).
// - Zone values count 1/900 hour (4 seconds) in the program's sign: the hours
//   added to local clock time to give Universal Time, positive west of
//   Greenwich. A value is the STANDARD offset of its entry; the entry's type
//   says which saving is added on top (AtlasZoneType).
// - Moments of change entries are minute keys (AtlasDateKey): year x 624000
//   + month x 48000 + day x 1500 + hour x 60 + minute, in Universal Time.
// - Every place carries two time-table codes, A and B; NoAtlasCode (-20000)
//   in either means that there is no atlas place.
// - Index 0 of the country list and of every city list is a blank entry that
//   names no place, so every real entry has an index above 0 (the dialogs
//   read a chosen index of 0 as no choice).
// - The library holds state between calls (the current country, the change
//   table built last): it is used on the user-interface thread only.

// Either time-table code of a place that is not in the atlas.
constexpr std::int16_t NoAtlasCode = -20000;

// Results of ZFindCityA: 0 or more is found.
enum AtlasFindResult : std::int32_t {
    AtlasCityNotFound = -1,
    AtlasCountryNotFound = -2,
    AtlasNameNotRecognised = -3,
    AtlasCountyNotFound = -4,
    AtlasNotInstalled = -5,
};

// What kind of time a change entry holds. Hours in force = value / 900 plus
// the correction of the type (ZoneTypeCorrection).
enum AtlasZoneType : std::int32_t {
    AtlasStandardTime = 0,
    AtlasDaylightTime = 1,     // one hour ahead of the standard offset
    AtlasWarTime = 2,          // one hour ahead, declared for a war
    AtlasDoubleSummerTime = 3, // two hours ahead
    AtlasLocalMeanTime = 4,    // the place's own longitude / 15
    AtlasHalfHourSaving = 5,   // half an hour ahead
};

// A type the atlas may report for local mean time in a change list; read as
// AtlasLocalMeanTime.
constexpr std::int32_t AtlasLocalMeanTypeCode = 30000;
// ZGetChangeAtIndex past the last entry.
constexpr std::int32_t AtlasNoSuchChange = -3;
// The minute key that marks the end of time.
constexpr std::int32_t AtlasEndKey = 2147483647;
// Zone values per hour.
constexpr int AtlasZoneUnitsPerHour = 900;
// The last year a zone is given for: the end of the ephemeris range. Earlier
// moments have no limit (before a zone's first change it is local mean time).
constexpr int AtlasLastZoneYear = 2399;

// City data, slots 0 to 4 (ZFindCityA is given six; the sixth is spare):
// place code (county number + 1000 x duplicate marker), latitude seconds
// (north +), longitude seconds (west +), code B, code A.
using AtlasCityData = std::array<std::int32_t, 6>;
enum AtlasCitySlot : int {
    AtlasPlaceCodeSlot = 0,
    AtlasLatitudeSlot = 1,
    AtlasLongitudeSlot = 2,
    AtlasCodeBSlot = 3,
    AtlasCodeASlot = 4,
};

class AtlasLibrary {
  public:
    virtual ~AtlasLibrary() = default;

    // Data folders. Greater than 0: accepted; -1 (or 0) refused. The embedded
    // form names the program's own copies of the three data files; nullopt
    // when the library has no such call.
    virtual std::optional<std::int32_t> ZSetPathsEmbeddedA(const std::string& atlasFolder,
                                                           const std::string& personalFolder,
                                                           const std::string& userFile,
                                                           const std::string& indexFile,
                                                           const std::string& timeTableFile) = 0;
    virtual std::int32_t ZSetPathsA(const std::string& atlasFolder,
                                    const std::string& personalFolder) = 0;
    // The revision date of the data, beginning with a number (yyyymmdd).
    virtual std::string ZGetRevDateA() = 0;
    virtual void ZSetIllinoisTreatment(std::int32_t on) = 0;

    // query: "place, country" (or "place, county, country"). 0 or more: found;
    // the three names and the city data are filled. Else an AtlasFindResult.
    virtual std::int32_t ZFindCityA(const std::string& query, std::string& city,
                                    std::string& county, std::string& stateOrCountry,
                                    AtlasCityData& data) = 0;

    // The current country for the city calls. Index 0 or more, or negative
    // when the atlas has no such name.
    virtual std::int32_t ZSetCountryByNameA(const std::string& name) = 0;
    virtual void ZSetCountryByIndex(std::int32_t index) = 0;
    virtual std::int32_t ZGetCountryCount() = 0;
    virtual std::string ZGetCountryAtIndexA(std::int32_t index) = 0;

    // Cities of the current country, indices 0 to count - 1.
    virtual std::int32_t ZGetCityCount() = 0;
    virtual void ZGetDataFields(std::int32_t cityIndex, AtlasCityData& data) = 0;
    virtual std::string ZGetCityAtIndexA(std::int32_t cityIndex) = 0;
    // "" when the city has no county (county number 0).
    virtual std::string ZGetCountyNameFromNumberA(std::int32_t countyNumber) = 0;

    // Builds the change table of a place up to the end of lastYear; returns
    // the number of entries. The last two arguments are passed through (1, 1
    // for zone answers; 0, 1 for a list the user reads).
    virtual std::int32_t ZBuildChangesTable(std::int32_t codeA, std::int32_t codeB,
                                            std::int32_t lastYear, std::int32_t listOnly,
                                            std::int32_t flags) = 0;
    // Entry index of the table built last: its start key, or AtlasNoSuchChange.
    virtual std::int32_t ZGetChangeAtIndex(std::int32_t index, std::int32_t& value,
                                           std::int32_t& type) = 0;
    virtual std::string ZGetZoneTypeAbbreviationA(std::int32_t value, std::int32_t type) = 0;

    // The zone in force at a LOCAL clock moment. Below -1 on failure; else
    // value, type, the Illinois flag (non-zero when the Illinois rule on
    // recorded birth times applies) and the abbreviation are filled.
    virtual std::int16_t ZACStimechangelookupA(std::int16_t month, std::int16_t day,
                                               std::int16_t year, std::int16_t hour,
                                               std::int16_t minute, std::int32_t codeA,
                                               std::int32_t codeB, std::int16_t& value,
                                               std::int16_t& type, std::int16_t& illinois,
                                               std::string& abbreviation) = 0;

    // What keeps the atlas from being used and how to mend it, after its
    // folders were refused; "" when the library cannot tell.
    virtual std::string InstallProblem() const { return {}; }
};

// Installs the atlas library the program uses (start-up: the file atlas;
// tests: a scripted stand-in). The wrappers of atlas_interface.h forget
// their caches when they meet another library.
void InstallAtlasLibrary(std::shared_ptr<AtlasLibrary> library);
// The installed library, or one that refuses its folders and finds nothing
// (result AtlasNotInstalled).
AtlasLibrary& CurrentAtlasLibrary();
// Counts installations, so that caches can tell another library.
std::uint64_t AtlasLibraryGeneration();

} // namespace zn
