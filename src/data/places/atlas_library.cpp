// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_library.h"
#include "platform/seam.h"

namespace zn {
namespace {

// The library before one is installed: no data, every look-up fails.
class AbsentAtlasLibrary final : public AtlasLibrary {
  public:
    // Having no embedded call sends InitAtlas on to ZSetPathsA, whose -1 makes it return false.
    std::optional<std::int32_t> ZSetPathsEmbeddedA(const std::string&, const std::string&,
                                                   const std::string&, const std::string&,
                                                   const std::string&) override
    {
        return std::nullopt;
    }
    std::int32_t ZSetPathsA(const std::string&, const std::string&) override { return -1; }
    std::string ZGetRevDateA() override { return {}; }
    void ZSetIllinoisTreatment(std::int32_t) override {}
    std::int32_t ZFindCityA(const std::string&, std::string&, std::string&, std::string&,
                            AtlasCityData&) override
    {
        // Negative like every failed search, so FindAtlasCity keeps NoAtlasCode; the texts and
        // data are left untouched.
        return AtlasNotInstalled;
    }
    std::int32_t ZSetCountryByNameA(const std::string&) override { return -1; }
    void ZSetCountryByIndex(std::int32_t) override {}
    // A count of 0 makes the last index -1, so NearestAtlasPlace never enters its loop and reports
    // nothing found.
    std::int32_t ZGetCountryCount() override { return 0; }
    std::string ZGetCountryAtIndexA(std::int32_t) override { return {}; }
    std::int32_t ZGetCityCount() override { return 0; }
    void ZGetDataFields(std::int32_t, AtlasCityData& data) override { data.fill(0); }
    std::string ZGetCityAtIndexA(std::int32_t) override { return {}; }
    std::string ZGetCountyNameFromNumberA(std::int32_t) override { return {}; }
    std::int32_t ZBuildChangesTable(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t) override
    {
        return 0;
    }
    std::int32_t ZGetChangeAtIndex(std::int32_t, std::int32_t& value, std::int32_t& type) override
    {
        // Cleared although there is no entry, so a caller never reads unset values.
        // ZoneFromChangeTable answers local mean time on this result.
        value = 0;
        type = 0;
        return AtlasNoSuchChange;
    }
    std::string ZGetZoneTypeAbbreviationA(std::int32_t, std::int32_t) override { return {}; }
    std::int16_t ZACStimechangelookupA(std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                       std::int16_t, std::int32_t, std::int32_t,
                                       std::int16_t& value, std::int16_t& type,
                                       std::int16_t& illinois, std::string&) override
    {
        value = type = illinois = 0;
        // Below -1, the limit for failure, so AtlasTimeChangeAt sets Error.
        return -2;
    }
};

Seam<AtlasLibrary, AbsentAtlasLibrary> g_installed;

std::uint64_t& Generation()
{
    // Starts at 1 so that it differs from the 0 of a cache that has met no library yet.
    static std::uint64_t generation = 1;
    return generation;
}

} // namespace

void InstallAtlasLibrary(std::shared_ptr<AtlasLibrary> library)
{
    g_installed.Install(std::move(library));
    // Counted on every installation, even of the same object again, so the wrappers drop their
    // caches at their next library call. Nothing is cleared here.
    ++Generation();
}

AtlasLibrary& CurrentAtlasLibrary()
{
    // The wrappers ask for this reference anew on each call and do not store it, so an
    // installation takes effect at the next call.
    return g_installed.Current();
}

std::uint64_t AtlasLibraryGeneration()
{
    return Generation();
}
} // namespace zn
