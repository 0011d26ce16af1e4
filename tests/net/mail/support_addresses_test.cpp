// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/support_addresses.h"

#include <gtest/gtest.h>

#include "core/files/settings_access.h"
#include "core/tables/resource_strings.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Checks which region code follows from language and coordinates, who receives help mail, and
// which web addresses apply when the settings file names none. The fixture resets program state
// around the tests and fixes the locale's language at ENU, and Place supplies settings that hold
// coordinates alone. The last test takes the whole path instead: values written to the main
// settings file are read back by ReadSupportSettings and handed to the address functions.
class SupportAddressesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // Without this the region would depend on the language of the machine that runs the test;
        // the OZ step of the mail test relies on it too.
        SetLocaleTextOverride(LocaleLanguageAbbreviation, std::string("ENU"));
    }
    void TearDown() override
    {
        SetLocaleTextOverride(LocaleLanguageAbbreviation, std::nullopt);
        test::ResetProgramState();
    }
    static SupportSettings Place(const char* latitude, const char* longitude)
    {
        SupportSettings s;
        s.latitude = latitude;
        s.longitude = longitude;
        return s;
    }
};

TEST_F(SupportAddressesTest, RegionIsOzOnlyForEnglishUsersFarSouthAndEast)
{
    struct Case {
        const char *language, *latitude, *longitude, *region;
    } cases[] = {
        {"ENU", "35S00", "150E00", "OZ"}, // Sydney's latitude and longitude
        {"ENA", "41S17", "174E46", "OZ"}, // Wellington
        {"ENU", "00N00", "00W00", "EN"},  // the defaults
        {"ENU", "35S00", "150W00", "EN"}, // west of Greenwich
        {"ENU", "35N00", "150E00", "EN"}, // north
        {"ENU", "10S00", "150E00", "EN"}, // the limit itself is not south of it
        {"ENU", "35S00", "80E00", "EN"},
        {"DED", "35S00", "150E00", "EN"}, // a user of another language, anywhere
        {"en", "35S00", "150E00", "OZ"},
        {"ENU", "rubbish", "150E00", "EN"},
    };
    for (const Case& c : cases) {
        // Replaces the override that SetUp made, and TearDown removes whichever language the last
        // case left.
        SetLocaleTextOverride(LocaleLanguageAbbreviation, std::string(c.language));
        EXPECT_EQ(GetRegionCode(Place(c.latitude, c.longitude)), c.region)
            << c.language << " " << c.latitude << " " << c.longitude;
    }
}

TEST_F(SupportAddressesTest, HelpMailGoesToTheConfiguredAddressWithTheMakerInCopy)
{
    const std::string tech = StoredTechAddress(), ideas = StoredSuggestionsAddress();
    // An empty default would make the CC check and the empty results for unknown kinds
    // meaningless.
    ASSERT_FALSE(tech.empty());
    // The two defaults must differ, or a mix-up of the two kinds of mail would go unnoticed.
    ASSERT_NE(tech, ideas);
    SupportSettings s;
    EXPECT_EQ(SendHelpEmail(kTechnicalSupportAddress, s), tech);
    EXPECT_EQ(SendHelpEmail(kSuggestionsAddress, s), ideas);
    EXPECT_EQ(SendHelpEmail(3, s), "");
    EXPECT_EQ(SendHelpEmail(0, s), "");

    s.tech = "help@dealer.example";
    s.suggestions = ideas; // the default itself is not repeated
    EXPECT_EQ(SendHelpEmail(kTechnicalSupportAddress, s), "help@dealer.example;CC:" + tech);
    EXPECT_EQ(SendHelpEmail(kSuggestionsAddress, s), ideas);
    EXPECT_EQ(SendHelpEmail(3, s), "") << "another kind ignores the configured addresses too";

    // 35S00 with 150E00 and language ENU gives OZ, where the configured dealer address is passed
    // over and the stored one stands alone, without a CC part.
    s.latitude = "35S00";
    s.longitude = "150E00";
    EXPECT_EQ(SendHelpEmail(kTechnicalSupportAddress, s), tech) << "the OZ region";

    // The ";CC:" separator may appear just when both sides hold an address.
    EXPECT_EQ(CombineAddresses("", ""), "");
    EXPECT_EQ(CombineAddresses("a@x.example", ""), "a@x.example");
    EXPECT_EQ(CombineAddresses("", "b@x.example"), "b@x.example");
}

TEST_F(SupportAddressesTest, SettingsComeFromTheMainFileAndWebAddressesFallBack)
{
    test::TempHome home;
    // The WriteIniString calls below name no file, so the main settings file has to point into the
    // temporary home first.
    MainSettingsFile = home / "Zenthra9.ini";
    SupportSettings none = ReadSupportSettings();
    EXPECT_EQ(none.latitude, "00N00");
    EXPECT_EQ(none.longitude, "00W00");
    EXPECT_EQ(GetUpdatesAddress(none), StoredWebsiteAddress());
    EXPECT_EQ(GetWebsiteAddress(none, false), StoredWebsiteAddress());
    EXPECT_EQ(StoredWebsiteAddress().rfind("https://", 0), 0u);

    WriteIniString("Support", "Tech", "help@dealer.example");
    WriteIniString("Support", "Suggestions", "ideas@dealer.example");
    WriteIniString("Support", "Updates", "https://dealer.example/updates");
    WriteIniString("Support", "Home", "https://dealer.example/");
    // The coordinates live in the program's own section, not in "Support" with the addresses.
    WriteIniString("Zenthra", "Latitude", "35S00");
    WriteIniString("Zenthra", "Longitude", "150E00");
    const SupportSettings s = ReadSupportSettings();
    EXPECT_EQ(s.tech, "help@dealer.example");
    EXPECT_EQ(s.suggestions, "ideas@dealer.example");
    EXPECT_EQ(GetRegionCode(s), "OZ");
    EXPECT_EQ(GetUpdatesAddress(s), "https://dealer.example/updates");
    EXPECT_EQ(GetWebsiteAddress(s, false), "https://dealer.example/");
    // With the flag set, the stored website wins even though "Home" is configured.
    EXPECT_EQ(GetWebsiteAddress(s, true), StoredWebsiteAddress());
}

} // namespace
} // namespace zn
