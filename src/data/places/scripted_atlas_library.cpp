// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/scripted_atlas_library.h"

#include "core/text/entry_text.h"
#include "core/text/text_compare.h"

#include <algorithm>
#include <cmath>

namespace zn {

// Answers atlas calls from tables held in memory, so callers can run without a real atlas. Each Z
// call first logs its own name, then reads the tables or returns a scripted value. Two pieces of
// state link the calls: the current country, read by the calls for cities, data fields and county
// names, and the change table last built, read by the call for a single change. So a country must
// be set before its cities are asked for, and a table built before its changes.
ScriptedAtlasLibrary::City ScriptedAtlasLibrary::MakeCity(const std::string& name, double latitude,
                                                          double longitude, std::int32_t codeA,
                                                          std::int32_t codeB,
                                                          std::int32_t placeCode)
{
    City c;
    c.Name = name;
    c.Data[AtlasPlaceCodeSlot] = placeCode;
    // Degrees become whole seconds of arc, so 34.5 is stored as 124200. Rounding matters because a
    // product that lands just under a whole number would otherwise lose a second.
    c.Data[AtlasLatitudeSlot] = static_cast<std::int32_t>(std::lround(latitude * 3600));
    c.Data[AtlasLongitudeSlot] = static_cast<std::int32_t>(std::lround(longitude * 3600));
    c.Data[AtlasCodeBSlot] = codeB;
    c.Data[AtlasCodeASlot] = codeA;
    return c;
}

std::optional<std::int32_t>
ScriptedAtlasLibrary::ZSetPathsEmbeddedA(const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&)
{
    Calls.push_back("ZSetPathsEmbeddedA");
    return EmbeddedResult;
}

std::int32_t ScriptedAtlasLibrary::ZSetPathsA(const std::string&, const std::string&)
{
    Calls.push_back("ZSetPathsA");
    return PathsResult;
}

std::string ScriptedAtlasLibrary::ZGetRevDateA()
{
    Calls.push_back("ZGetRevDateA");
    return RevisionDate;
}

void ScriptedAtlasLibrary::ZSetIllinoisTreatment(std::int32_t)
{
    Calls.push_back("ZSetIllinoisTreatment");
}

std::int32_t ScriptedAtlasLibrary::ZFindCityA(const std::string& query, std::string& city,
                                              std::string& county, std::string& stateOrCountry,
                                              AtlasCityData& data)
{
    Calls.push_back("ZFindCityA");
    FindQueries.push_back(query);
    // A scripted answer wins over the data. The key is the whole query as given, case and blanks
    // included, and the output arguments stay as they were.
    if (auto it = FindResults.find(query); it != FindResults.end())
        return it->second;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = query.find(',', start);
        // After the last comma the count becomes huge and substr cuts it at the end of the text,
        // so "Paris, France" gives "Paris" and "France".
        parts.push_back(TrimBlanks(query.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.front().empty())
        return AtlasNameNotRecognised;
    const std::string& countryName = parts.back();
    for (const Country& country : Countries) {
        if (CompareTextNoCase(country.Name, countryName) != 0)
            continue;
        for (std::size_t i = 0; i < country.Cities.size(); ++i) {
            const City& c = country.Cities[i];
            if (CompareTextNoCase(c.Name, parts.front()) != 0)
                continue;
            std::string countyName;
            // The last three decimal digits of the place code are the county number: 12045 looks
            // up county 45. A number without a name leaves the county empty.
            if (auto it = country.Counties.find(c.Data[AtlasPlaceCodeSlot] % 1000);
                it != country.Counties.end())
                countyName = it->second;
            // A county that differs only skips this city, so a later city of the same name in
            // another county can still match.
            if (parts.size() > 2 && CompareTextNoCase(countyName, parts[1]) != 0)
                continue;
            city = c.Name;
            county = countyName;
            stateOrCountry = country.Name;
            std::copy(c.Data.begin(), c.Data.begin() + 5, data.begin());
            // The index is the position in this country's city list. The search does not make the
            // country current, so a caller must set it before passing the index to ZGetDataFields.
            return static_cast<std::int32_t>(i);
        }
        // The first country of that name settles the answer. With a middle part in the query, a
        // missing city is also reported as a missing county.
        return parts.size() > 2 ? AtlasCountyNotFound : AtlasCityNotFound;
    }
    return AtlasCountryNotFound;
}

std::int32_t ScriptedAtlasLibrary::ZSetCountryByNameA(const std::string& name)
{
    Calls.push_back("ZSetCountryByNameA");
    for (std::size_t i = 0; i < Countries.size(); ++i) {
        if (CompareTextNoCase(Countries[i].Name, TrimBlanks(name)) == 0) {
            CurrentCountry = static_cast<std::int32_t>(i);
            return CurrentCountry;
        }
    }
    // An unknown name leaves the current country as it was.
    return -1;
}

void ScriptedAtlasLibrary::ZSetCountryByIndex(std::int32_t index)
{
    Calls.push_back("ZSetCountryByIndex");
    // The index is stored unchecked; Current() tests its range at each use.
    CurrentCountry = index;
}

std::int32_t ScriptedAtlasLibrary::ZGetCountryCount()
{
    Calls.push_back("ZGetCountryCount");
    return static_cast<std::int32_t>(Countries.size());
}

std::string ScriptedAtlasLibrary::ZGetCountryAtIndexA(std::int32_t index)
{
    Calls.push_back("ZGetCountryAtIndexA");
    if (index < 0 || index >= static_cast<std::int32_t>(Countries.size()))
        return {};
    return Countries[static_cast<std::size_t>(index)].Name;
}

// Null when no country is selected (the initial -1) or the index is out of range. The pointer
// refers into Countries and is valid only while that vector is unchanged.
const ScriptedAtlasLibrary::Country* ScriptedAtlasLibrary::Current() const
{
    if (CurrentCountry < 0 || CurrentCountry >= static_cast<std::int32_t>(Countries.size()))
        return nullptr;
    return &Countries[static_cast<std::size_t>(CurrentCountry)];
}

std::int32_t ScriptedAtlasLibrary::ZGetCityCount()
{
    Calls.push_back("ZGetCityCount");
    const Country* c = Current();
    return c ? static_cast<std::int32_t>(c->Cities.size()) : 0;
}

void ScriptedAtlasLibrary::ZGetDataFields(std::int32_t cityIndex, AtlasCityData& data)
{
    Calls.push_back("ZGetDataFields");
    const Country* c = Current();
    if (!c || cityIndex < 0 || cityIndex >= static_cast<std::int32_t>(c->Cities.size())) {
        // Zeros replace whatever the caller's five slots held, so data of an earlier city cannot
        // be mistaken for an answer.
        std::fill(data.begin(), data.begin() + 5, 0);
        return;
    }
    const AtlasCityData& d = c->Cities[static_cast<std::size_t>(cityIndex)].Data;
    std::copy(d.begin(), d.begin() + 5, data.begin());
}

std::string ScriptedAtlasLibrary::ZGetCityAtIndexA(std::int32_t cityIndex)
{
    Calls.push_back("ZGetCityAtIndexA");
    const Country* c = Current();
    if (!c || cityIndex < 0 || cityIndex >= static_cast<std::int32_t>(c->Cities.size()))
        return {};
    return c->Cities[static_cast<std::size_t>(cityIndex)].Name;
}

std::string ScriptedAtlasLibrary::ZGetCountyNameFromNumberA(std::int32_t countyNumber)
{
    Calls.push_back("ZGetCountyNameFromNumberA");
    const Country* c = Current();
    if (!c)
        return {};
    auto it = c->Counties.find(countyNumber);
    return it == c->Counties.end() ? std::string() : it->second;
}

std::int32_t ScriptedAtlasLibrary::ZBuildChangesTable(std::int32_t codeA, std::int32_t codeB,
                                                      std::int32_t lastYear, std::int32_t listOnly,
                                                      std::int32_t)
{
    Calls.push_back("ZBuildChangesTable");
    LastBuildYear = lastYear;
    LastBuildListOnly = listOnly;
    auto it = ChangeTables.find({codeA, codeB});
    // The table is copied, so later edits of ChangeTables show only after another build. An
    // unknown pair of codes empties the table and returns 0. The last year is recorded but does
    // not shorten the table.
    built_ = it == ChangeTables.end() ? std::vector<Change>{} : it->second;
    return static_cast<std::int32_t>(built_.size());
}

std::int32_t ScriptedAtlasLibrary::ZGetChangeAtIndex(std::int32_t index, std::int32_t& value,
                                                     std::int32_t& type)
{
    Calls.push_back("ZGetChangeAtIndex");
    // An index outside the built table leaves value and type untouched.
    if (index < 0 || index >= static_cast<std::int32_t>(built_.size()))
        return AtlasNoSuchChange;
    const Change& c = built_[static_cast<std::size_t>(index)];
    value = c.Value;
    type = c.Type;
    return c.Key;
}

std::string ScriptedAtlasLibrary::ZGetZoneTypeAbbreviationA(std::int32_t value, std::int32_t type)
{
    Calls.push_back("ZGetZoneTypeAbbreviationA");
    auto it = Abbreviations.find({value, type});
    return it == Abbreviations.end() ? std::string() : it->second;
}

std::int16_t ScriptedAtlasLibrary::ZACStimechangelookupA(std::int16_t, std::int16_t, std::int16_t,
                                                         std::int16_t, std::int16_t, std::int32_t,
                                                         std::int32_t, std::int16_t& value,
                                                         std::int16_t& type, std::int16_t& illinois,
                                                         std::string& abbreviation)
{
    Calls.push_back("ZACStimechangelookupA");
    // The date, time and codes play no part: each call returns the one scripted answer.
    value = TimeChange.Value;
    type = TimeChange.Type;
    illinois = TimeChange.Illinois;
    abbreviation = TimeChange.Abbreviation;
    return TimeChange.Result;
}

int ScriptedAtlasLibrary::CallCount(const std::string& name) const
{
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), name));
}

} // namespace zn
