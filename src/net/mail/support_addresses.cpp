// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/support_addresses.h"

#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/tables/resource_strings.h"
#include "core/text/scramble.h"
#include "core/text/text_case.h"
#include "core/values/angle_text.h"

namespace zn {

namespace {

constexpr std::uint8_t kAddressKey = 90;
constexpr char kHiddenTech[] = "HJEEDGIt@:AK6C:b:M6BEA:";
constexpr char kHiddenSuggestions[] = "HJ<<:HI>DCHt@:AK6C:b:M6BEA:";
constexpr char kHiddenWebsite[] = "=IIEHnccLLLb@:AK6C:b:M6BEA:c";
constexpr char kHiddenSeparator[] = "owwn";

// The region around Australia and New Zealand: south of 10 degrees south,
// east of 80 degrees east (longitudes west positive).
constexpr double kRegionLatitudeLimit = -10;
constexpr double kRegionLongitudeLimit = -80;

double PlaceNumber(const std::string& text, bool latitude)
{
    double value = 0;
    VbBool error = 0;
    if (latitude)
        ParseLatitude(text, value, error);
    else
        ParseLongitude(text, value, error);
    return error ? 0 : value;
}

} // namespace

SupportSettings ReadSupportSettings()
{
    SupportSettings s;
    s.tech = ReadSetting(kSupportTechKey);
    s.suggestions = ReadSetting(kSupportSuggestionsKey);
    s.updates = ReadSetting(kSupportUpdatesKey);
    s.home = ReadSetting(kSupportHomeKey);
    s.latitude = ReadIniString(kMainSection, "Latitude", "00N00");
    s.longitude = ReadIniString(kMainSection, "Longitude", "00W00");
    return s;
}

std::string StoredTechAddress()
{
    return UnscrambleText(kHiddenTech, kAddressKey);
}
std::string StoredSuggestionsAddress()
{
    return UnscrambleText(kHiddenSuggestions, kAddressKey);
}
std::string StoredWebsiteAddress()
{
    return UnscrambleText(kHiddenWebsite, kAddressKey);
}
std::string StoredAddressSeparator()
{
    return UnscrambleText(kHiddenSeparator, kAddressKey);
}

std::string GetRegionCode(const SupportSettings& settings)
{
    const std::string language = UpperCaseAscii(GetLocaleText(LocaleLanguageAbbreviation));
    if (language.substr(0, 2) != "EN")
        return "EN";
    const double latitude = PlaceNumber(settings.latitude, true);
    const double longitude = PlaceNumber(settings.longitude, false);
    return latitude < kRegionLatitudeLimit && longitude < kRegionLongitudeLimit ? "OZ" : "EN";
}

std::string CombineAddresses(const std::string& configured, const std::string& defaultAddress)
{
    if (!configured.empty() && !defaultAddress.empty())
        return configured + StoredAddressSeparator() + defaultAddress;
    return configured.empty() ? defaultAddress : configured;
}

std::string SendHelpEmail(std::int16_t kind, const SupportSettings& settings)
{
    std::string defaultAddress, configured;
    if (kind == kTechnicalSupportAddress) {
        defaultAddress = StoredTechAddress();
        configured = settings.tech;
    } else if (kind == kSuggestionsAddress) {
        defaultAddress = StoredSuggestionsAddress();
        configured = settings.suggestions;
    }
    if (configured.empty() || configured == defaultAddress || GetRegionCode(settings) == "OZ")
        configured.clear();
    return CombineAddresses(configured, defaultAddress);
}

std::string GetUpdatesAddress(const SupportSettings& settings)
{
    return settings.updates.empty() ? StoredWebsiteAddress() : settings.updates;
}

std::string GetWebsiteAddress(const SupportSettings& settings, bool forceDefault)
{
    return settings.home.empty() || forceDefault ? StoredWebsiteAddress() : settings.home;
}

} // namespace zn
