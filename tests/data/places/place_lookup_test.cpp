// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/atlas_library.h"
#include "data/places/country_index.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "data/places/scripted_atlas_library.h"
#include "data/places/zone_tables.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

#include <filesystem>

namespace zn {
namespace {

// A table number above 0 replaces the zone argument with the text that names the table. All
// records share the coordinates 48N52 2E21, so tests must tell places apart by name, country or
// zone.
PlaceRecord Record(const std::string& name, const std::string& country, const std::string& zone,
                   std::int16_t table = 0)
{
    PlaceRecord r;
    r.placeName = name;
    r.country = country;
    r.zoneText = table > 0 ? UsesTableText(table) : zone;
    r.latitudeText = "48N52";
    r.longitudeText = "2E21";
    r.zoneTable = table;
    return r;
}

void WritePlaces(const std::string& path, const std::vector<PlaceRecord>& records)
{
    std::string bytes;
    for (const auto& r : records)
        bytes += EncodePlaceRecord(r);
    test::WriteFileBytes(path, bytes);
}

// The values are narrowed without a check, so they must fit the fields. Noon as the default hour
// keeps dates clear of zone changes at 02:00 or 03:00.
DateTimeRecord When(int year, int month, int day, int hour = 12)
{
    DateTimeRecord d;
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::uint8_t>(month);
    d.day = static_cast<std::uint8_t>(day);
    d.hour = static_cast<std::uint8_t>(hour);
    return d;
}

// Places folder:
//   current.plc  Paris Plage / France (CET -1), Paris / France (table 1),
//                Adelaide / SA (ACST -9:30)
//   other.plc    Lyon / France (table 1), Boston / USA (EST +5), Bostonia / USA
//   third.plc    Denver / United States (MST +7)
//   State.INI    USA -> United States
//   table 1      Paris: CET from 1911-03-11, CEST from 1985-03-31 02:00,
//                CET from 1985-09-29 03:00; complete.
class PlaceLookup : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // Set after the reset. Places without a zone table would otherwise raise a warning and
        // upset the tests that expect no messages.
        WarnNoZoneTable = false;
        root = test::MakeTempFolder("lookup");
        // The places folder lies inside root, so a test can put a file next to it that is outside
        // the folder but really exists.
        folder = root + "Places/";
        std::filesystem::create_directories(folder);
        // Paris Plage stands before Paris, so a search that took the first name beginning with
        // "paris" would return the wrong place.
        WritePlaces(folder + "current.plc",
                    {Record("Paris Plage", "France", "CET -1"), Record("Paris", "France", "", 1),
                     Record("Adelaide", "SA", "ACST -9:30")});
        WritePlaces(folder + "other.plc",
                    {Record("Lyon", "France", "", 1), Record("Boston", "USA", "EST +5"),
                     Record("Bostonia", "USA", "PST +8")});
        WritePlaces(folder + "third.plc", {Record("Denver", "United States", "MST +7")});
        test::WriteFileBytes(folder + "State.INI", "[Alternates]\r\nUSA=United States\r\n");
        ZoneTable paris;
        paris.header = {1, 0, 3, "Paris"};
        // Each change starts with the number of the zone that begins then. The date is month * 100
        // + day and the time hour * 100 + minute: 331 and 200 mean 31 March at 02:00. Zone values
        // count 900 to the hour, so -900 is one hour east and -1800 two.
        paris.changes = {{1, 1911, 311, 0}, {2, 1985, 331, 200}, {1, 1985, 929, 300}};
        ASSERT_TRUE(WriteZoneTableFiles(folder, {paris}, {{1, -900, "CET"}, {2, -1800, "CEST"}}));
        // The index is built last because it is made from the place files, which must already be
        // in the folder.
        ASSERT_TRUE(RebuildCountryIndex(true, folder));
        options.placeFileName = "current";
    }
    // The default date, 1 July 1985, falls in the summer time of table 1, so Paris gives CEST
    // unless a test passes another date.
    bool Find(const std::string& place, const std::string& country, PlaceEntry& entry,
              DateTimeRecord when = When(1985, 7, 1))
    {
        return FindPlace(place, country, when, entry, options, folder);
    }

    std::string root, folder;
    PlaceLookupOptions options;
    ScopedRecordingMessages messages;
};

TEST_F(PlaceLookup, AnEqualNameWinsOverALongerOne)
{
    PlaceEntry e;
    ASSERT_TRUE(Find("paris", "France", e));
    EXPECT_EQ(e.placeName, "Paris");
    EXPECT_EQ(e.source, psPlaceFile);
    EXPECT_EQ(e.zoneTable, 1);
    // 1 July lies between the changes of 31 March and 29 September, so zone 2 applies: -1800 / 900
    // = -2 hours. The record itself has no hours of its own, just the name of the table.
    EXPECT_EQ(e.zone, MakeZoneRecord(-2.0f, "CEST")); // from the table at the date
    // 48N52 is 48 + 52/60 = 48.866667. 2E21 is 2 + 21/60 = 2.35, negative because it is east.
    EXPECT_FLOAT_EQ(e.latitude, 48.866667f);
    EXPECT_FLOAT_EQ(e.longitude, -2.35f);
    EXPECT_EQ(PlaceFile.PlaceRecordBuffer.placeName, "Paris");

    // No name equals "Paris P", so the first name that begins with it is taken.
    ASSERT_TRUE(Find("Paris P", "France", e));
    EXPECT_EQ(e.placeName, "Paris Plage");
    // An empty country does not limit the search, and letter case is ignored.
    ASSERT_TRUE(Find("adel", "", e));
    EXPECT_EQ(e.placeName, "Adelaide");
    EXPECT_EQ(e.zone, MakeZoneRecord(-9.5f, "ACST"));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PlaceLookup, OtherFilesOfTheCountryAndItsAlternatesAreSearched)
{
    PlaceEntry e;
    // Lyon is not in the current file and is reached through the index entry for France. On 1
    // December the change of 29 September has passed, so the table gives CET.
    ASSERT_TRUE(Find("Lyon", "France", e, When(1985, 12, 1)));
    EXPECT_EQ(e.zoneTable, 1);
    EXPECT_EQ(e.zone, MakeZoneRecord(-1.0f, "CET"));
    ASSERT_TRUE(Find("boston", "usa", e));
    EXPECT_EQ(e.placeName, "Boston");
    EXPECT_EQ(e.zone, MakeZoneRecord(5.0f, "EST"));
    // USA has no Denver of its own. State.INI names United States as its other name, which leads
    // to third.plc, and the entry keeps the country as that file spells it.
    ASSERT_TRUE(Find("Denver", "USA", e));
    EXPECT_EQ(e.country, "United States");
    EXPECT_EQ(e.zone, MakeZoneRecord(7.0f, "MST"));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PlaceLookup, NotFoundAnywhereIsTold)
{
    PlaceEntry e;
    // Denver does exist in third.plc, but under United States, so this fails because of the
    // country.
    EXPECT_FALSE(Find("Denver", "Canada", e));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "The place name 'Denver' was not found in any place file.");
    EXPECT_EQ(messages->Last().title, "Place Not Found");
    messages->Clear();
    EXPECT_FALSE(Find("  ", "France", e)); // no name, no search
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PlaceLookup, IndexEntriesOutsideTheFolderOrGoneAreSkippedNotCreated)
{
    // The place really exists in this file, so not finding it proves that the file was not
    // searched.
    WritePlaces(root + "outside.plc", {Record("Evilton", "Evil", "+1")});
    // This replaces the index that SetUp built. Its status section names the three place files the
    // folder does hold, while the Evil section leads outside by a relative path, outside by a full
    // path, and to a file that does not exist.
    test::WriteFileBytes(folder + "Country.INI",
                         "[Status]\r\nNumFiles=3\r\nFile1=current.plc\r\nFile2=other.plc\r\n"
                         "File3=third.plc\r\n[Evil]\r\nFiles=3\r\nFile1=../outside.plc\r\n"
                         "File2=" +
                             root + "outside.plc\r\nFile3=missing.plc\r\n");
    PlaceEntry e;
    EXPECT_FALSE(Find("Evilton", "Evil", e));
    // Opening a missing file in a mode that creates it would leave an empty place file behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "missing.plc"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Place Not Found");
}

TEST_F(PlaceLookup, ASavedPlaceIsFoundFromAnotherCurrentFile)
{
    PlaceFile.fileName = "current";
    ASSERT_TRUE(LoadPlaceFile(folder));
    PlaceFile.PlaceIsNew = true;
    messages->Answer(msg::OK);
    ASSERT_EQ(SavePlaceRecord({"Lima", "Peru", "-5", "12S03", "77W03"}, folder),
              PlaceSaveResult::Saved);
    ResetPlaceFile();
    // With other.plc current, Lima can be reached only through the index, which had no Peru when
    // SetUp built it. The save marks the index stale, and it has to be brought up to date before
    // this search can succeed.
    options.placeFileName = "other";
    PlaceEntry e;
    ASSERT_TRUE(Find("Lima", "Peru", e));
    EXPECT_EQ(e.zone.hours, -5.0f);
}

TEST_F(PlaceLookup, NoTableWarningStopsAfterCancel)
{
    WarnNoZoneTable = true;
    PlaceEntry e;
    // Cancel answers the warning, not the lookup: the place is still found with the zone from its
    // record. What it turns off is WarnNoZoneTable, so the second lookup adds no message and the
    // count stays at 1.
    messages->Answer(msg::Cancel);
    ASSERT_TRUE(Find("Adelaide", "SA", e));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Time Zone Uncertain");
    EXPECT_FALSE(WarnNoZoneTable);
    ASSERT_TRUE(Find("Adelaide", "SA", e));
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(e.zone, MakeZoneRecord(-9.5f, "ACST"));
}

// Stands in for the atlas: it keeps a copy of each request and returns the prepared answer, which
// a test can change between lookups.
class RecordingAtlasLookup : public AtlasPlaceLookup {
  public:
    AtlasPlaceAnswer Lookup(const AtlasPlaceRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::vector<AtlasPlaceRequest> requests;
    AtlasPlaceAnswer answer;
};

TEST_F(PlaceLookup, AtlasWayKeepsTheTypedStateAndCallsUtGmtInTheUk)
{
    // The test keeps its own pointer so that it can change the answer and read the requests after
    // the lookup has been installed.
    auto atlas = std::make_shared<RecordingAtlasLookup>();
    InstallAtlasPlaceLookup(atlas);
    options.atlasInUse = true;
    atlas->answer.found = true;
    atlas->answer.place.placeName = "Sydney";
    // The length of 14 keeps the zero byte and the text after it: 9 + 1 + 4 characters. The
    // country has to be read up to the zero byte.
    atlas->answer.place.country = std::string("Australia\0junk", 14);
    atlas->answer.place.zone = MakeZoneRecord(-10, "AEST");
    atlas->answer.place.source = psAtlas;
    PlaceEntry e;
    ASSERT_TRUE(Find("Sydney", "NSW", e));
    // The atlas is asked for the country and not the state, so the typed NSW goes out as
    // Australia. The result still shows NSW, because the answer does not report a changed country.
    EXPECT_EQ(atlas->requests.back().placeText, "Sydney, Australia");
    EXPECT_TRUE(atlas->requests.back().checkDuplicates);
    EXPECT_EQ(e.country, "NSW");

    atlas->answer.place.country = "United Kingdom";
    atlas->answer.place.zone = MakeZoneRecord(0, "UT");
    // With this flag set, the country from the answer replaces the typed one, so England becomes
    // United Kingdom.
    atlas->answer.countryChanged = true;
    ASSERT_TRUE(Find("London", "England", e));
    EXPECT_EQ(e.country, "United Kingdom");
    EXPECT_EQ(e.zone, MakeZoneRecord(0, "GMT"));
    // Whether WA is turned into Australia depends on the second argument. The lower-case "vic"
    // comes back unchanged even when that argument is true.
    EXPECT_EQ(AtlasRegionName("WA", false), "WA");
    EXPECT_EQ(AtlasRegionName("WA", true), "Australia");
    EXPECT_EQ(AtlasRegionName("vic", true), "vic");
}

TEST_F(PlaceLookup, ZoneAtAnotherDateBySource)
{
    ZoneRecord zone;
    std::string message;
    // 1: a place-file place with a zone table takes the table's zone.
    PlaceEntry paris;
    ASSERT_TRUE(Find("Paris", "France", paris));
    // The result tells whether there is a message for the user, so false is the normal outcome.
    // The zone comes back through its own argument: Paris was found with summer time, and the
    // December date gives CET.
    EXPECT_FALSE(ZoneOfPlaceAtDate(paris, When(1985, 12, 1), zone, message, options, folder));
    EXPECT_EQ(zone, MakeZoneRecord(-1.0f, "CET"));

    // 1 without a table: read again from the files, its own zone at any date.
    PlaceEntry boston;
    ASSERT_TRUE(Find("Boston", "USA", boston));
    // Without a table the date has no effect, so even a date in 1943 gives the plain EST of the
    // record.
    EXPECT_FALSE(ZoneOfPlaceAtDate(boston, When(1943, 7, 1), zone, message, options, folder));
    EXPECT_EQ(zone, MakeZoneRecord(5.0f, "EST"));

    // 0: looked up again in the place files.
    PlaceEntry typed;
    typed.placeName = "Paris";
    typed.country = "France";
    // The typed entry starts with source 0. The lookup fills in the caller's entry as well as the
    // zone, which is why its source is psPlaceFile afterwards.
    EXPECT_FALSE(ZoneOfPlaceAtDate(typed, When(1985, 7, 1), zone, message, options, folder));
    EXPECT_EQ(typed.source, psPlaceFile);
    EXPECT_EQ(zone, MakeZoneRecord(-2.0f, "CEST"));

    // 2: the atlas's time-change tables; type 1 is daylight saving, one hour
    // less than the zone value 4500 (5 h).
    auto library = std::make_shared<ScriptedAtlasLibrary>();
    library->TimeChange = {0, 4500, 1, 0, "EDT"};
    InstallAtlasLibrary(library);
    PlaceEntry atlas;
    atlas.source = psAtlas;
    atlas.firstCode = 11;
    atlas.secondCode = 22;
    atlas.longitude = 71.06f;
    EXPECT_FALSE(ZoneOfPlaceAtDate(atlas, When(2000, 7, 1), zone, message, options, folder));
    EXPECT_EQ(zone, MakeZoneRecord(4.0f, "EDT"));
    // A negative first value makes the atlas lookup fail. The result is then true and the message
    // holds the text for the user.
    library->TimeChange = {-2, 0, 0, 0, ""};
    EXPECT_TRUE(ZoneOfPlaceAtDate(atlas, When(2000, 7, 1), zone, message, options, folder));
    EXPECT_EQ(message, "Unable to find required timezone table data entry. You may need to "
                       "check the timezone.");
    // The library is installed globally, so it is taken out again before it can affect other
    // tests.
    InstallAtlasLibrary(nullptr);

    // Any other source leaves the zone as the caller set it.
    PlaceEntry odd;
    odd.source = 9;
    // No branch handles source 9, so this made-up zone must come back unchanged, without a
    // message.
    zone = MakeZoneRecord(3, "XYZ");
    EXPECT_FALSE(ZoneOfPlaceAtDate(odd, When(2000, 1, 1), zone, message, options, folder));
    EXPECT_EQ(zone, MakeZoneRecord(3, "XYZ"));
}

TEST_F(PlaceLookup, FormLookUpFillsTheBoxesAndTopsTheRecentPlaces)
{
    PlaceFields fields;
    // The form passes date and time as text. They have to be read before the search, because the
    // zone of Paris depends on them.
    ASSERT_TRUE(
        LookupPlaceOnForm({"paris", "France", "1 July 1985", "12:00"}, fields, options, folder));
    EXPECT_EQ(fields.Placename, "Paris");
    EXPECT_EQ(fields.TimezoneEntry, "CEST -2:00");
    EXPECT_EQ(fields.Latitude, "48°N52'");
    // Degrees of longitude are shown with three digits, so the stored 2E21 becomes 002°E21'.
    EXPECT_EQ(fields.Longitude, "002°E21'");
    ASSERT_EQ(PlaceLists[plRecent].size(), 1u);
    EXPECT_EQ(PlaceLists[plRecent][0].placeName, "Paris");

    // The listed place at a winter date: its zone is looked up again.
    PlaceListChoice choice = ApplyPlaceListEntry(0, When(1985, 12, 1), options, folder);
    EXPECT_TRUE(choice.zoneAtDate);
    EXPECT_EQ(choice.fields.Country, "France");
    EXPECT_EQ(choice.fields.TimezoneEntry, "CET -1:00");
    // Without a date the listed zone stays.
    choice = ApplyPlaceListEntry(0, DateTimeRecord{}, options, folder);
    EXPECT_FALSE(choice.zoneAtDate);
    EXPECT_EQ(choice.fields.TimezoneEntry, "CEST -2:00");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(PlacesAtStartUp, ListsAtlasAndIndexAreReadAndTheListsSavedAgain)
{
    ScopedRecordingMessages messages;
    test::ResetProgramState();
    const std::string folder = test::MakeTempFolder("startup");
    PlaceEntry home;
    home.placeName = "Adelaide";
    home.country = "Australia";
    // One place file is enough for the start to build a country index, whose file is checked
    // below.
    test::WriteFileBytes(folder + "a.plc", EncodePlaceRecord(Record("Paris", "France", "-1")));
    StartPlaces(home, folder);
    ASSERT_EQ(PlaceLists[plFavourites].size(), 1u);
    EXPECT_EQ(PlaceLists[plFavourites][0].placeName, "Adelaide");
    EXPECT_TRUE(std::filesystem::exists(folder + "Country.INI"));

    PlaceEntry paris;
    paris.placeName = "Paris";
    paris.country = "France";
    AddToPlaceList(paris, plRecent, 1);
    // The lists go to the folder after Paris has been added, so the second start can find both
    // Adelaide and Paris there.
    SavePlaceLists(folder);
    ResetPlaceLookup();
    PlaceEntry other;
    other.placeName = "Perth";
    StartPlaces(other, folder); // the default place goes first among the favourites
    // Perth was not in the saved list, so it is added on top and Adelaide moves down to second
    // place.
    ASSERT_EQ(PlaceLists[plFavourites].size(), 2u);
    EXPECT_EQ(PlaceLists[plFavourites][0].placeName, "Perth");
    EXPECT_EQ(PlaceLists[plFavourites][1].placeName, "Adelaide");
    ASSERT_EQ(PlaceLists[plRecent].size(), 1u);
    EXPECT_EQ(PlaceLists[plRecent][0].placeName, "Paris");
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// The shipped place files, index, State.INI and zone tables together.
TEST(ShippedPlaces, FoundWithTheirZoneAtTheDate)
{
    ScopedRecordingMessages messages;
    test::ResetProgramState();
    WarnNoZoneTable = false;
    // The folder name is joined on directly, so ZN_RESOURCES_DIR has to end with a slash.
    const std::string shipped = std::string(ZN_RESOURCES_DIR) + "User Files/Places/";
    const std::string folder = test::MakeTempFolder("shipped");
    // Working on a copy keeps index files and other writes away from the shipped folder. copy_file
    // works on single files, so a subfolder in there would make the test fail.
    for (const auto& file : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(file.path(), folder + file.path().filename().string());
    PlaceLookupOptions options;
    // The same file stays current for all three cases, although they lie in different countries.
    options.placeFileName = "australi";
    struct Case {
        const char* place;
        const char* country;
        DateTimeRecord when;
        const char* foundCountry;
        ZoneRecord zone;
    };
    // The dates fall in summer or war time, one or two hours east of the standard zone: ACST -9.5
    // becomes -10.5, London's 0 becomes -2 and EST 5 becomes 4. The countries are typed under
    // another name than the one the place files use, so the alternates are needed too.
    for (const Case& c :
         {Case{"Adelaide", "Australia", When(2020, 1, 15), "SA", MakeZoneRecord(-10.5f, "ACDT")},
          Case{"London", "England", When(1944, 6, 6), "United Kingdom", MakeZoneRecord(-2, "BDST")},
          Case{"New York City", "United States", When(1943, 7, 1), "USA",
               MakeZoneRecord(4, "EWT")}}) {
        // The loaded file is cleared before each search, so the outcome does not depend on the
        // case before it.
        ResetPlaceFile();
        PlaceEntry e;
        ASSERT_TRUE(FindPlace(c.place, c.country, c.when, e, options, folder)) << c.place;
        EXPECT_EQ(e.country, c.foundCountry);
        EXPECT_EQ(e.zone, c.zone) << c.place;
    }
    // With the world file current, the London of the typed country's other
    // name wins over the London of Canada that sorts first.
    ResetPlaceFile();
    options.placeFileName = "world";
    PlaceEntry london;
    // Neither London is listed under England. The alternate name has to be tried before a London
    // of some other country is accepted.
    ASSERT_TRUE(FindPlace("London", "England", When(2000, 1, 1), london, options, folder));
    EXPECT_EQ(london.country, "United Kingdom");
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
