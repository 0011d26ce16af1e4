// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Where the Help menu's e-mails and web commands go: the addresses the
// main settings file configures (section "Support"), else the maker's own.

enum SupportAddressKind : std::int16_t {
    kTechnicalSupportAddress = 1,
    kSuggestionsAddress = 2,
};

// What the addresses depend on, read from the main settings file at the
// moment of the command.
struct SupportSettings {
    std::string tech;        // "Tech" of "Support"
    std::string suggestions; // "Suggestions"
    std::string updates;     // "Updates": the update page
    std::string home;        // "Home": the home page
    // The default place ("Latitude" and "Longitude" of the main section), in
    // the text forms of the place entry; west positive.
    std::string latitude = "00N00";
    std::string longitude = "00W00";
};
SupportSettings ReadSupportSettings();

// The maker's addresses, kept in the program in hidden form.
std::string StoredTechAddress();
std::string StoredSuggestionsAddress();
std::string StoredWebsiteAddress();
// What goes between a configured and a default address: the configured one
// stays the recipient, the maker's gets a copy.
std::string StoredAddressSeparator();

// "OZ" for an English-speaking user whose default place lies south of 10
// degrees south and east of 80 degrees east; "EN" for everyone else,
// whatever their language. The language is the user locale's abbreviated
// language name.
std::string GetRegionCode(const SupportSettings& settings);

// Both non-empty: configured + separator + default; else whichever is not
// empty.
std::string CombineAddresses(const std::string& configured, const std::string& defaultAddress);

// The recipient list of the support (1) or suggestion (2) e-mail; empty for
// another kind. The configured address is dropped in the "OZ" region, when
// empty, and when it is the default itself.
std::string SendHelpEmail(std::int16_t kind, const SupportSettings& settings);

// The update page: "Updates" when set, else the maker's web address.
std::string GetUpdatesAddress(const SupportSettings& settings);
// The home page: the maker's web address when "Home" is empty or the default
// is asked for, else "Home".
std::string GetWebsiteAddress(const SupportSettings& settings, bool forceDefault);

} // namespace zn
