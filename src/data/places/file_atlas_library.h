// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/atlas_file.h"
#include "data/places/atlas_library.h"
#include "data/places/zone_history.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zn {

// The atlas library on the program's own data: the places of the atlas file
// (atlas_file.h) and the zone histories of the machine's IANA database
// (zone_history.h).
//
// - Entries (the "countries") are the states of the United States, then
//   the countries, each in name order after the blank entry 0. A country is
//   found by its name or an alias ("USA", "UK", "GB", "DR Congo"); an alias
//   of the United States stands for all its states, a name shared by a
//   country and a state ("Georgia") for both. A country typed as one of its
//   first-level divisions ("Scotland") finds the places of that division.
// - A query is split at its last comma: the country never holds one.
// - A place is found by its name, its ASCII form or (larger places) an
//   alternate name, ignoring case and accents; of several, the one with the
//   place's own name and then the largest population is taken.
// - Names outside Windows-1252 are given in their ASCII form.
// - Code A and code B of a place are both its zone code: the line of
//   resources/atlas/zone_codes.txt, which never changes once given.
// - The Illinois flag of a direct look-up is never set: the data do not say
//   where Illinois' rule on recorded birth times applied.
class FileAtlasLibrary : public AtlasLibrary {
  public:
    // path: the atlas file to use whatever folders are set; "" to look in
    // the folders handed to ZSetPathsA, then where the install script put it.
    explicit FileAtlasLibrary(std::string path = {});

    // The message of the last failed load; "" after a good one.
    const std::string& LoadError() const { return loadError_; }
    // The loaded file, or nullptr.
    const AtlasFile* File() const { return file_.get(); }

    std::optional<std::int32_t> ZSetPathsEmbeddedA(const std::string& atlasFolder,
                                                   const std::string& personalFolder,
                                                   const std::string& userFile,
                                                   const std::string& indexFile,
                                                   const std::string& timeTableFile) override;
    std::int32_t ZSetPathsA(const std::string& atlasFolder,
                            const std::string& personalFolder) override;
    std::string ZGetRevDateA() override;
    void ZSetIllinoisTreatment(std::int32_t on) override;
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
    std::string InstallProblem() const override;

  private:
    bool Use(const std::string& path);
    std::vector<std::size_t> EntriesNamed(const std::string& name) const;
    const AtlasPlaceRecord* PlaceAt(std::int32_t cityIndex) const;
    void FillData(const AtlasPlaceRecord& place, AtlasCityData& data) const;
    std::string ZoneOfCodes(std::int32_t codeA, std::int32_t codeB) const;
    const std::vector<ZoneHistoryChange>& Changes(const std::string& zone, int lastYear);

    std::string fixedPath_;
    std::shared_ptr<const AtlasFile> file_;
    std::string loadError_;
    std::unordered_map<std::string, std::vector<std::size_t>> entryByName_;
    std::unordered_map<std::string, std::vector<std::size_t>> entriesByAlias_;
    std::int32_t current_ = 0;
    std::vector<ZoneHistoryChange> built_;
    std::string cachedZone_;
    int cachedYear_ = 0;
    std::vector<ZoneHistoryChange> cached_;
};

// The name of a place as the atlas gives it: its own name when Windows-1252
// can hold it, else its ASCII form.
std::string AtlasPlaceName(const AtlasPlaceRecord& place);

} // namespace zn
