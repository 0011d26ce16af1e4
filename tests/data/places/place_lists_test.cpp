// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "core/files/settings_access.h"
#include "data/places/place_entry.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

#include <cstring>

namespace zn {
namespace {

// Hours count west of Greenwich as positive, so the default of -9.5 is nine and a half hours east.
// The coordinates keep their default values; tests that need them set them afterwards.
PlaceEntry Place(const std::string& name, const std::string& country = "SA", float hours = -9.5f)
{
    PlaceEntry e;
    e.placeName = name;
    e.country = country;
    e.zone = MakeZoneRecord(hours, "ACST");
    return e;
}

// Copies the value just as memory holds it, so the float fields built with it follow the byte
// order of the machine that runs the test.
std::string RawBytes(const void* p, size_t n)
{
    return std::string(static_cast<const char*>(p), n);
}

TEST(PlaceEntryRecord, HandBuiltSixtySixBytesRoundTrip)
{
    // 0 name(20) | 20 country(20) | 40 lon f32 | 44 lat f32 | 48 hours f32 |
    // 52 abbreviation(5) | 57 source | 58 code1 i16 | 60 code2 i16 | 62 table i32
    const float lon = -138.6f, lat = -34.9333f, hours = -9.5f;
    // Both names are padded to 20 characters: 8 + 12 for the place and 2 + 18 for the country.
    std::string b = std::string("Adelaide") + std::string(12, ' ') + "SA" + std::string(18, ' ');
    b += RawBytes(&lon, 4) + RawBytes(&lat, 4) + RawBytes(&hours, 4) + "ACST ";
    // The lengths are passed to std::string because the table number contains zero bytes, at which
    // a plain C string would end. The codes are little endian and signed: 34 12 gives 0x1234 and
    // FE FF gives -2.
    b += std::string("\x01", 1) + std::string("\x34\x12", 2) + std::string("\xFE\xFF", 2);
    b += std::string("\x07\x00\x00\x00", 4);
    ASSERT_EQ(b.size(), 66u);
    const PlaceEntry e = DecodePlaceEntry(b);
    EXPECT_EQ(e.placeName, "Adelaide");
    EXPECT_EQ(e.country, "SA");
    // Exact comparison of floats works here because the bytes are copied without any arithmetic.
    EXPECT_EQ(e.longitude, lon);
    EXPECT_EQ(e.latitude, lat);
    EXPECT_EQ(e.zone, MakeZoneRecord(-9.5f, "ACST"));
    EXPECT_EQ(e.source, psPlaceFile);
    EXPECT_EQ(e.firstCode, 0x1234);
    EXPECT_EQ(e.secondCode, -2);
    EXPECT_EQ(e.zoneTable, 7);
    EXPECT_EQ(EncodePlaceEntry(e), b);
}

// The lists before and after one AddToPlaceList, each list written top first
// as the place names; favourites | recent.
struct AddCase {
    const char* name;
    std::vector<std::string> favourites, recent;
    std::string place;
    // The position counts from 1: 1 puts the place on top, 2 directly below the first entry.
    int list, position;
    std::vector<std::string> favouritesAfter, recentAfter;
};

// GoogleTest finds this function by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddToPlaceListRules : public ::testing::TestWithParam<AddCase> {
  protected:
    // The lists are global, so entries left by one case would otherwise change the next.
    void SetUp() override { test::ResetProgramState(); }
    static std::vector<std::string> Names(int list)
    {
        std::vector<std::string> names;
        for (const PlaceEntry& e : PlaceLists[static_cast<size_t>(list)])
            names.push_back(e.placeName);
        return names;
    }
};

TEST_P(AddToPlaceListRules, Apply)
{
    const AddCase& c = GetParam();
    // The starting lists are filled directly, past the rules under test, so they are exactly as
    // the case states. All places share one country, which leaves the name to tell them apart.
    for (const auto& n : c.favourites)
        PlaceLists[plFavourites].push_back(Place(n));
    for (const auto& n : c.recent)
        PlaceLists[plRecent].push_back(Place(n));
    AddToPlaceList(Place(c.place), c.list, c.position);
    EXPECT_EQ(Names(plFavourites), c.favouritesAfter);
    EXPECT_EQ(Names(plRecent), c.recentAfter);
}

// Each list holds five places, and a place stands in one list at a time. A sixth recent place
// pushes the oldest out for good, but a sixth favourite moves the last one to the top of the
// recent places: adding n to p q r s t leaves n p q r s, and t goes before a b. A place that is
// already listed is moved, not doubled. Names alone cannot show that the first entry takes new
// data; the next test checks that.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddToPlaceListRules,
    ::testing::Values(
        AddCase{"SixthRecentDropsTheOldest",
                {},
                {"a", "b", "c", "d", "e"},
                "f",
                plRecent,
                1,
                {},
                {"f", "a", "b", "c", "d"}},
        AddCase{"ThirdRecentMovesToTheTop",
                {},
                {"a", "b", "c", "d"},
                "c",
                plRecent,
                1,
                {},
                {"c", "a", "b", "d"}},
        AddCase{"FirstRecentIsReplacedInPlace", {}, {"a", "b"}, "a", plRecent, 1, {}, {"a", "b"}},
        AddCase{"FavouriteIsNotAddedToRecent", {"x"}, {"a"}, "x", plRecent, 1, {"x"}, {"a"}},
        AddCase{"NewFavouriteLeavesTheRecentList",
                {"x"},
                {"a", "b"},
                "b",
                plFavourites,
                1,
                {"b", "x"},
                {"a"}},
        AddCase{"FullFavouritesPushTheFifthToTheRecentTop",
                {"p", "q", "r", "s", "t"},
                {"a", "b"},
                "n",
                plFavourites,
                1,
                {"n", "p", "q", "r", "s"},
                {"t", "a", "b"}},
        AddCase{"SecondPositionKeepsTheDefaultOnTop",
                {"home", "p"},
                {},
                "n",
                plFavourites,
                2,
                {"home", "n", "p"},
                {}},
        AddCase{"ListedFavouriteMovesToPositionTwo",
                {"home", "p", "q"},
                {},
                "q",
                plFavourites,
                2,
                {"home", "q", "p"},
                {}}),
    test::NameOfCase{});

TEST(PlaceLists, FirstEntryTakesTheNewDataAndOtherCountriesAreOtherPlaces)
{
    test::ResetProgramState();
    AddToPlaceList(Place("Perth", "WA", -8), plRecent, 1);
    AddToPlaceList(Place("Perth", "Scotland", 0), plRecent, 1);
    ASSERT_EQ(PlaceLists[plRecent].size(), 2u);
    // Name and country together identify a place, so this matches the Perth on top and not the one
    // in WA. The size stays 2 while the hours change from 0 to -1.
    AddToPlaceList(Place("Perth", "Scotland", -1), plRecent, 1);
    ASSERT_EQ(PlaceLists[plRecent].size(), 2u);
    EXPECT_EQ(PlaceLists[plRecent][0].zone.hours, -1.0f);
    EXPECT_EQ(PlaceLists[plRecent][1].country, "WA");
}

TEST(PlaceLists, CombinedListShowsFavouritesThenRecentPlaces)
{
    test::ResetProgramState();
    PlaceLists[plFavourites] = {Place("Adelaide"), Place("Sydney", "NSW")};
    PlaceLists[plRecent] = {Place("Perth", "WA")};
    EXPECT_EQ(PlaceComboItems(), (std::vector<std::string>{"Adelaide", "Sydney", "Perth"}));
    // The numbering starts at 1 and runs on from the favourites into the recent places: with two
    // favourites, 3 is the first recent place. A number past the end gives an empty entry, not an
    // error.
    EXPECT_EQ(GetPlaceListEntry(2).placeName, "Sydney");
    EXPECT_EQ(GetPlaceListEntry(3).placeName, "Perth");
    EXPECT_EQ(GetPlaceListEntry(4).placeName, "");
}

TEST(PlaceLists, FilesSaveAndLoadAtMostFiveWholeRecords)
{
    ScopedRecordingMessages messages;
    test::ResetProgramState();
    const std::string folder = test::MakeTempFolder("lists");
    PlaceLists[plRecent] = {Place("Zürich", "Switzerland", -1), Place("Perth", "WA", -8)};
    // The second argument chooses the direction: true writes the file, false reads it. The list
    // number is part of the file name, Place0.fil for favourites and Place1.fil for recent places.
    ASSERT_TRUE(ReadWritePlaceList(plRecent, true, folder));
    const std::string bytes = test::ReadFileBytes(folder + "Place1.fil");
    // Two records of 66 bytes each, with no header or count before them.
    ASSERT_EQ(bytes.size(), 132u);
    EXPECT_EQ(bytes.substr(0, 6), "Z\xFCrich");
    ASSERT_TRUE(ReadWritePlaceList(plRecent, false, folder));
    EXPECT_EQ(PlaceLists[plRecent][0], Place("Zürich", "Switzerland", -1));

    // Seven records and a partial one: the first five are loaded.
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += EncodePlaceEntry(Place("P" + std::to_string(i)));
    // The file has 7 * 66 + 3 = 465 bytes. The sixth and seventh records are left out without a
    // message of their own; the single message is about the 3 stray bytes.
    test::WriteFileBytes(folder + "Place0.fil", seven + "xyz");
    ASSERT_TRUE(ReadWritePlaceList(plFavourites, false, folder));
    ASSERT_EQ(PlaceLists[plFavourites].size(), 5u);
    EXPECT_EQ(PlaceLists[plFavourites][4].placeName, "P4");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("3 bytes"), std::string::npos);
    messages->Clear();

    // An empty list saves an empty file; a missing file loads empty.
    ClearPlaceList(plRecent);
    // The file held two records before, so saving has to shorten it and not just skip an empty
    // list.
    ASSERT_TRUE(ReadWritePlaceList(plRecent, true, folder));
    EXPECT_EQ(test::ReadFileBytes(folder + "Place1.fil"), "");
    const std::string empty = test::MakeTempFolder("nolists");
    // The favourites still hold five places from the step above, so a missing file must clear the
    // list. It counts as success and raises no message.
    ASSERT_TRUE(ReadWritePlaceList(plFavourites, false, empty));
    EXPECT_TRUE(PlaceLists[plFavourites].empty());
    EXPECT_TRUE(messages->shown.empty());
}

TEST(PlaceLists, DamagedRecordsAreDroppedWithANote)
{
    ScopedRecordingMessages messages;
    test::ResetProgramState();
    const std::string folder = test::MakeTempFolder("lists");
    // Each bad entry is wrong in a single field, so each check has to work on its own: a control
    // character in the name, an impossible zone, a latitude beyond 90 and a longitude that is not
    // a number.
    PlaceEntry control = Place("Par\x01is", "France", -1);
    PlaceEntry farZone = Place("Lyon", "France", 0);
    farZone.zone.hours = 5.96e25f;
    PlaceEntry farNorth = Place("Nice", "France", -1);
    farNorth.latitude = 836;
    PlaceEntry notANumber = Place("Metz", "France", -1);
    // NaN compares false with both limits, so a test for "too small or too large" alone would let
    // it through.
    notANumber.longitude = std::nanf("");
    const PlaceEntry good = Place("Tours", "France", -1);
    // The good record stands between bad ones, which shows that a dropped record does not end the
    // reading or shift the records after it.
    test::WriteFileBytes(folder + "Place0.fil", EncodePlaceEntry(control) + EncodePlaceEntry(good) +
                                                    EncodePlaceEntry(farZone) +
                                                    EncodePlaceEntry(farNorth) +
                                                    EncodePlaceEntry(notANumber));
    ASSERT_TRUE(ReadWritePlaceList(plFavourites, false, folder));
    ASSERT_EQ(PlaceLists[plFavourites].size(), 1u);
    EXPECT_EQ(PlaceLists[plFavourites][0], good);
    // All four dropped records are counted in one message.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("4 records that are not places"), std::string::npos)
        << messages->Last().text;
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(DefaultPlace, SavedToTheMainSectionInOrder)
{
    test::ResetProgramState();
    MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
    DefaultPlace = Place("Adelaide", "Australia", -9.5f);
    DefaultPlace.latitude = -34.9333f;
    DefaultPlace.longitude = -138.6f;
    SaveDefaultPlace();
    // South and east are negative in memory and become letters in the file. The minutes are
    // rounded: 0.9333 * 60 = 55.998 is written as 56, and 0.6 * 60 as 36. The literal is split
    // after \xB0 because the E that follows is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile),
              "[Zenthra]\r\nPlace=Adelaide\r\nCountry=Australia\r\nTimeZone=ACST -9:30\r\n"
              "Longitude=138\xB0"
              "E36'\r\nLatitude=34\xB0S56'\r\n"); // the degree sign is byte 176
    // There is no fixture here to clean up, so the reset keeps later tests from using this
    // settings file and default place.
    test::ResetProgramState();
}

} // namespace
} // namespace zn
