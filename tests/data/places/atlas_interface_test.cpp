// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_interface.h"
#include "data/places/scripted_atlas_library.h"

#include "core/time/julian_day.h"
#include "platform/clock.h"
#include "support/case_names.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Checks the atlas interface against a scripted library in place of a real atlas. A test first
// sets the library's results, places or change tables, then calls the interface, and reads both
// the answer and the record of calls, which shows when a remembered answer was used. The fixture
// keeps a pointer to the installed library so that a test can alter its script between calls. Each
// test gets a new library and a clock fixed in 2024, and both are replaced afterwards. The date
// key, duplicate code and display name tests need none of this.
class AtlasInterfaceTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        InstallAtlasLibrary(atlas);
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 0, 0}));
    }
    void TearDown() override
    {
        InstallAtlasLibrary(nullptr);
        InstallClock(std::make_shared<SystemClock>());
    }
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
};

TEST(AtlasDateKeyTest, PacksToTheMinuteAndUnpacks)
{
    DateTimeRecord when;
    when.year = 1900;
    when.month = 3;
    when.day = 15;
    when.hour = 2;
    when.second = 30;
    std::int32_t key = AtlasDateKey(when);
    // A minute counts 1, an hour 60, a day 1500, a month 48000 and a year 624000. A day thus has
    // room for 25 hours, a month for 32 days and a year for 13 months, so the parts never run into
    // each other and keys sort by time. Here 2 hours give the 120, and the 30 seconds are lost.
    EXPECT_EQ(key, 1900 * 624000 + 3 * 48000 + 15 * 1500 + 120);
    // The key is passed by reference and used up as the parts are taken out, so a caller that
    // still needs it must keep a copy.
    const DateTimeRecord back = AtlasDateKeyToRecord(key);
    EXPECT_EQ(back.year, 1900);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 15);
    EXPECT_EQ(back.hour, 2);
    EXPECT_EQ(back.minute, 0);
    EXPECT_EQ(back.second, 0);
    EXPECT_EQ(key, 0); // the minutes are left in the key
}

TEST(AtlasDateKeyTest, EndMarkerZeroAndOverflow)
{
    const DateTimeRecord end = DecodeAtlasChangeMoment(AtlasEndKey);
    // The end marker decodes to a year beyond real table entries, with month and day 0, so it is
    // no calendar date.
    EXPECT_EQ(end.year, 9999);
    EXPECT_EQ(end.month, 0);
    EXPECT_EQ(end.day, 0);
    const DateTimeRecord zero = DecodeAtlasChangeMoment(0);
    EXPECT_EQ(zero.year, 1);
    EXPECT_EQ(zero.month, 1);
    EXPECT_EQ(zero.day, 1);
    EXPECT_EQ(zero.hour, 0);
    DateTimeRecord far;
    far.year = 4000; // 4000 x 624000 does not fit 32 bits
    far.month = 1;
    far.day = 1;
    // The product is 2,496,000,000, above the limit of 2,147,483,647. The answer is 0 and not a
    // wrapped key that would look like some other date.
    EXPECT_EQ(AtlasDateKey(far), 0);
}

TEST(AtlasDuplicateCodeTest, ThousandsOfOneOrTwo)
{
    EXPECT_TRUE(IsAtlasDuplicateCode(1005));
    EXPECT_TRUE(IsAtlasDuplicateCode(2999));
    EXPECT_FALSE(IsAtlasDuplicateCode(999));
    EXPECT_FALSE(IsAtlasDuplicateCode(3000));
    // The sign counts: a code of the right size but below zero is no duplicate code.
    EXPECT_FALSE(IsAtlasDuplicateCode(-1500));
}

TEST(AtlasDisplayNameTest, TextAfterTheMarker)
{
    EXPECT_EQ(AtlasDisplayName("Greater London > Camden"), "Camden");
    EXPECT_EQ(AtlasDisplayName("Paris"), "Paris");
    // The comparison covers the full length, so the buffer must hold 61 NUL characters and not
    // merely begin with one.
    EXPECT_EQ(AtlasTextBuffer(), std::string(61, '\0'));
}

TEST_F(AtlasInterfaceTest, InitAtlasRunsOncePerMode)
{
    AtlasPaths paths;
    paths.SystemDataFolder = "/data/sys";
    paths.SystemHasTimeTables = true;
    // The mode is passed by reference and may be changed by the call, so it has to be a variable.
    bool mode = true;
    EXPECT_TRUE(InitAtlas(mode, paths));
    EXPECT_TRUE(InitAtlas(mode, paths));
    EXPECT_EQ(atlas->CallCount("ZSetPathsA"), 1);
    EXPECT_EQ(atlas->CallCount("ZSetPathsEmbeddedA"), 1);
    // The folder was given without its closing slash; the session adds it.
    EXPECT_EQ(CurrentAtlasSession().Folder, "/data/sys/");
    EXPECT_EQ(CurrentAtlasSession().RevisionDate, "20240101");
    EXPECT_EQ(atlas->CallCount("ZSetIllinoisTreatment"), 1);
}

TEST_F(AtlasInterfaceTest, InitAtlasWithoutTimeTablesTurnsModeOff)
{
    AtlasPaths paths;
    paths.SeparateFolder = "/opt/atlas";
    bool mode = true;
    atlas->PathsResult = 3;
    EXPECT_TRUE(InitAtlas(mode, paths));
    EXPECT_FALSE(mode);
    EXPECT_EQ(CurrentAtlasSession().Folder, "/opt/atlas/");
    EXPECT_EQ(atlas->CallCount("ZSetPathsEmbeddedA"), 0);
    // From here a real initialisation would fail, so success in the next call can only come from
    // memory.
    atlas->PathsResult = 0;
    // What is remembered is the mode asked for, true, and not the false that the first call handed
    // back.
    bool same = true; // the mode asked for last time: the remembered answer
    EXPECT_TRUE(InitAtlas(same, paths));
    bool other = false; // the other mode initialises again
    EXPECT_FALSE(InitAtlas(other, paths));
    EXPECT_EQ(atlas->CallCount("ZSetPathsA"), 2);
}

TEST_F(AtlasInterfaceTest, EmbeddedRefusalFallsBackToPlainFolders)
{
    AtlasPaths paths;
    paths.SystemDataFolder = "/data/sys/";
    paths.SystemHasTimeTables = true;
    // A negative answer to the embedded call does not end the initialisation; the 2 from the plain
    // folders makes it succeed.
    atlas->EmbeddedResult = -1;
    atlas->PathsResult = 2;
    bool mode = true;
    EXPECT_TRUE(InitAtlas(mode, paths));
    EXPECT_EQ(atlas->CallCount("ZSetPathsA"), 1);
}

TEST_F(AtlasInterfaceTest, FindAtlasCityGivesCodesOrNone)
{
    atlas->Countries.push_back(
        {"France", {ScriptedAtlasLibrary::MakeCity("Paris", 48.85, -2.35, 12, 34)}, {}});
    KVPlaceClass paris;
    // Initialize takes longitude before latitude, the reverse of MakeCity above. West is positive,
    // so Paris, east of Greenwich, has -2.35.
    paris.Initialize("Paris", "France", -2.35f, 48.85f);
    std::int16_t a = 0, b = 0;
    FindAtlasCity(paris, a, b, false);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    EXPECT_EQ(atlas->FindQueries.back(), "Paris, France");
    // The codes 12 and 34 from the last call must be overwritten, though the atlas does hold the
    // place.
    FindAtlasCity(paris, a, b, true);
    EXPECT_EQ(a, NoAtlasCode);
    EXPECT_EQ(b, NoAtlasCode);
    KVPlaceClass nowhere;
    nowhere.Initialize("Nowhere", "France", 0, 0);
    FindAtlasCity(nowhere, a, b, false);
    EXPECT_EQ(a, NoAtlasCode);
}

// A table of New York's kind: standard 5 h from 1883-11-18, daylight from
// 1990-04-01. Entry 0 is of type 1 to show that local mean time before it
// carries no saving.
TEST_F(AtlasInterfaceTest, ZoneFromChangeTableWalksToTheEntryInForce)
{
    // Uses the units of AtlasDateKey. The hours fit universal time: 2 am local is 7 h under the 5
    // h standard offset and 6 h under daylight time.
    auto key = [](int y, int m, int d, int h) {
        return y * 624000 + m * 48000 + d * 1500 + h * 60;
    };
    // The offsets count 900 to the hour, so 4500 is 5 h. The pair {7, 7} must match the two codes
    // passed to AtlasZoneAtDate below.
    atlas->ChangeTables[{7, 7}] = {{key(1883, 11, 18, 17), 4500, 1},
                                   {key(1990, 4, 1, 7), 4500, 1},
                                   {key(1990, 10, 28, 6), 4500, 0}};
    atlas->Abbreviations[{4500, 1}] = "EDT";
    atlas->Abbreviations[{4500, 0}] = "EST";
    const ZoneRecord fallback = MakeZoneRecord(1, "X");

    const ZoneRecord lmt =
        AtlasZoneAtDate(JulianDayOfDateTime(1, 1, 1880, 12), 7, 7, -1, fallback, 75);
    // Before the first entry the longitude decides: 75 / 15 = 5 h. Applying the saving of entry 0
    // would give 4.
    EXPECT_FLOAT_EQ(lmt.hours, 5.0f);
    EXPECT_EQ(lmt.abbreviation, "LMT  ");

    // The day comes before the month here: this is 1 July, between the April and October entries,
    // so the answer is 5 - 1 = 4 h.
    const ZoneRecord summer =
        AtlasZoneAtDate(JulianDayOfDateTime(1, 7, 1990, 12), 7, 7, -1, fallback, 75);
    EXPECT_FLOAT_EQ(summer.hours, 4.0f);
    EXPECT_EQ(summer.abbreviation, "EDT  ");
    const ZoneRecord winter =
        AtlasZoneAtDate(JulianDayOfDateTime(1, 12, 1990, 12), 7, 7, -1, fallback, 75);
    EXPECT_FLOAT_EQ(winter.hours, 5.0f);

    // Three answers from one table: built once, to the end of the ephemeris.
    EXPECT_EQ(atlas->CallCount("ZBuildChangesTable"), 1);
    EXPECT_EQ(atlas->LastBuildYear, 2399);
}

TEST_F(AtlasInterfaceTest, NoCodeGivesTheFallbackWithoutAsking)
{
    const ZoneRecord fallback = MakeZoneRecord(-1, "CET");
    EXPECT_EQ(AtlasZoneAtDate(2451545.0, NoAtlasCode, 3, -1, fallback, 0), fallback);
    EXPECT_EQ(AtlasZoneAtDate(2451545.0, 3, NoAtlasCode, -1, fallback, 0), fallback);
    // One missing code is enough to skip the library, whichever of the two it is.
    EXPECT_TRUE(atlas->Calls.empty());
}

struct TimeChangeCase {
    const char* name;
    std::int16_t type;
    double longitude;
    float hours;
    const char* abbreviation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print raw bytes.
void PrintTo(const TimeChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class AtlasTimeChangeTypes : public AtlasInterfaceTest,
                             public ::testing::WithParamInterface<TimeChangeCase> {};

TEST_P(AtlasTimeChangeTypes, CorrectionOfTheType)
{
    const TimeChangeCase& c = GetParam();
    atlas->TimeChange = {0, 4500, c.type, 0, "ABC"};
    const AtlasTimeChange r = AtlasTimeChangeAt(1950, 7, 1, 12, 0, 1, 1, c.longitude);
    EXPECT_FALSE(r.Error);
    EXPECT_NEAR(r.Hours, c.hours, 1e-4);
    EXPECT_EQ(r.Abbreviation, c.abbreviation);
}

// All cases start from 4500, or 5 h. Types 1 and 2 take off one hour, type 3 two and type 5 half
// an hour, while an unknown type counts as standard. Type 4 ignores the offset and uses the
// longitude, 87.65 / 15 = 5.8433, with its own abbreviation.
INSTANTIATE_TEST_SUITE_P(Types, AtlasTimeChangeTypes,
                         ::testing::Values(TimeChangeCase{"Standard", 0, 0, 5.0f, "ABC"},
                                           TimeChangeCase{"Daylight", 1, 0, 4.0f, "ABC"},
                                           TimeChangeCase{"War", 2, 0, 4.0f, "ABC"},
                                           TimeChangeCase{"DoubleSummer", 3, 0, 3.0f, "ABC"},
                                           TimeChangeCase{"LocalMean", 4, 87.65, 5.843333f, "LMT"},
                                           TimeChangeCase{"HalfHour", 5, 0, 4.5f, "ABC"},
                                           TimeChangeCase{"Unknown", 7, 0, 5.0f, "ABC"}),
                         test::NameOfCase{});

TEST_F(AtlasInterfaceTest, TimeChangeFailureNumberAbbreviationAndIllinois)
{
    // A negative result is an error, and the hours are 0 even though the record holds a usable
    // offset.
    atlas->TimeChange = {-2, 4500, 1, 0, "EDT"};
    AtlasTimeChange r = AtlasTimeChangeAt(1950, 7, 1, 12, 0, 1, 1, 0);
    EXPECT_TRUE(r.Error);
    EXPECT_EQ(r.Hours, 0.0f);

    // An abbreviation that is only a number is dropped, spaces around it or not.
    atlas->TimeChange = {0, 4500, 0, 0, " 123 "};
    r = AtlasTimeChangeAt(1950, 7, 1, 12, 0, 1, 1, 0);
    EXPECT_EQ(r.Abbreviation, "");

    // The flag travels with the answer; nothing is shown here.
    atlas->TimeChange = {0, 5400, 1, 1, "CDT"};
    r = AtlasTimeChangeAt(1960, 7, 1, 12, 0, 1, 1, 0);
    EXPECT_TRUE(r.Illinois);
    EXPECT_FLOAT_EQ(r.Hours, 5.0f);
    // The library's flag is still 1, but with type 0 the answer does not carry it.
    atlas->TimeChange = {0, 5400, 0, 1, "CST"};
    EXPECT_FALSE(AtlasTimeChangeAt(1960, 1, 1, 12, 0, 1, 1, 0).Illinois);
}

TEST_F(AtlasInterfaceTest, NearestPlaceTiesAndUnknownCountry)
{
    using C = ScriptedAtlasLibrary;
    atlas->Countries.push_back({"", {}, {}});
    atlas->Countries.push_back(
        {"Alpha", {C::MakeCity("A1", 10, 10, 1, 1), C::MakeCity("A2", 0, 1, 2, 2)}, {}});
    atlas->Countries.push_back({"Beta", {C::MakeCity("B1", 0, -1, 3, 3)}, {}});
    std::int16_t a = 0, b = 0;
    std::string place, country;
    // (0, 0) is 1 degree from A2 and from B1: the lower country index wins.
    ASSERT_TRUE(NearestAtlasPlace(0, 0, "", "Nowhere", a, b, place, country));
    EXPECT_EQ(place, "A2");
    EXPECT_EQ(country, "Alpha");
    // A known country limits the search, so B1 wins although A2 is just as near.
    ASSERT_TRUE(NearestAtlasPlace(0, 0, "", "Beta", a, b, place, country));
    EXPECT_EQ(place, "B1");
    EXPECT_EQ(a, 3);
}

} // namespace
} // namespace zn
