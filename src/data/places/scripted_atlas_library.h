// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/atlas_library.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// A stand-in atlas library for tests: countries, cities and change tables are
// set up by the test, every call is logged by its name, and the answers of
// the calls that have no data behind them are scripted.
class ScriptedAtlasLibrary : public AtlasLibrary {
  public:
    struct City {
        std::string Name;
        AtlasCityData Data{}; // slots as AtlasCitySlot
    };
    struct Country {
        std::string Name;
        std::vector<City> Cities;
        std::map<std::int32_t, std::string> Counties; // county number -> name
    };
    struct Change {
        std::int32_t Key = 0;
        std::int32_t Value = 0;
        std::int32_t Type = 0;
    };
    struct TimeChangeAnswer {
        std::int16_t Result = 0;
        std::int16_t Value = 0;
        std::int16_t Type = 0;
        std::int16_t Illinois = 0;
        std::string Abbreviation;
    };

    // A city with its coordinates in degrees (west and north positive).
    static City MakeCity(const std::string& name, double latitude, double longitude,
                         std::int32_t codeA, std::int32_t codeB, std::int32_t placeCode = 0);

    std::vector<Country> Countries;
    // Change tables by (code A, code B).
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<Change>> ChangeTables;
    // Abbreviations by (value, type); missing ones are "".
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> Abbreviations;
    // Results of ZFindCityA for whole queries, before the data are searched.
    std::map<std::string, std::int32_t> FindResults;
    TimeChangeAnswer TimeChange;
    std::optional<std::int32_t> EmbeddedResult; // nullopt: the call is missing
    std::int32_t PathsResult = 1;
    std::string RevisionDate = "20240101";

    std::vector<std::string> Calls;       // names of the calls, in order
    std::vector<std::string> FindQueries; // queries of ZFindCityA
    std::int32_t CurrentCountry = -1;
    std::int32_t LastBuildYear = 0;
    std::int32_t LastBuildListOnly = 0;

    std::optional<std::int32_t> ZSetPathsEmbeddedA(const std::string& atlasFolder,
                                                   const std::string& personalFolder,
                                                   const std::string& userFile,
                                                   const std::string& indexFile,
                                                   const std::string& timeTableFile) override;
    std::int32_t ZSetPathsA(const std::string& atlasFolder,
                            const std::string& personalFolder) override;
    std::string ZGetRevDateA() override;
    void ZSetIllinoisTreatment(std::int32_t on) override;
    // Searches "place, country": the country by name (ignoring case), then
    // its cities by name; -2 / -1 when missing. A middle part names a county.
    std::int32_t ZFindCityA(const std::string& query, std::string& city, std::string& county,
                            std::string& stateOrCountry, AtlasCityData& data) override;
    std::int32_t ZSetCountryByNameA(const std::string& name) override;
    void ZSetCountryByIndex(std::int32_t index) override;
    std::int32_t ZGetCountryCount() override;
    std::string ZGetCountryAtIndexA(std::int32_t index) override;
    std::int32_t ZGetCityCount() override;
    void ZGetDataFields(std::int32_t cityIndex, AtlasCityData& data) override;
    std::string ZGetCityAtIndexA(std::int32_t cityIndex) override;
    std::string ZGetCountyNameFromNumberA(std::int32_t countyNumber) override;
    std::int32_t ZBuildChangesTable(std::int32_t codeA, std::int32_t codeB, std::int32_t lastYear,
                                    std::int32_t listOnly, std::int32_t flags) override;
    std::int32_t ZGetChangeAtIndex(std::int32_t index, std::int32_t& value,
                                   std::int32_t& type) override;
    std::string ZGetZoneTypeAbbreviationA(std::int32_t value, std::int32_t type) override;
    std::int16_t ZACStimechangelookupA(std::int16_t month, std::int16_t day, std::int16_t year,
                                       std::int16_t hour, std::int16_t minute, std::int32_t codeA,
                                       std::int32_t codeB, std::int16_t& value, std::int16_t& type,
                                       std::int16_t& illinois, std::string& abbreviation) override;

    // How many logged calls have this name.
    int CallCount(const std::string& name) const;

  private:
    const Country* Current() const;
    std::vector<Change> built_;
};

} // namespace zn
