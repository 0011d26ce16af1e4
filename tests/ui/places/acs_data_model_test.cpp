// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lookup.h"
#include "data/places/scripted_atlas_library.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/places/acs_data_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zn {
namespace {

// Stands in for the windows of the dialog: records each list shown and
// answers it with a scripted row (or none).
class ScriptedHost : public AtlasDialogHost {
  public:
    // A copy of what the list held when it opened, because the model's rows can change afterwards.
    struct Shown {
        std::uint8_t mode;
        std::string caption;
        std::vector<AtlasListRow> rows;
        int selected;
        int top;
    };
    std::vector<Shown> choosers;
    // Gets the list just shown and returns a row, or a negative number to cancel. The default
    // cancels, so a test without a script chooses nothing.
    std::function<int(const Shown&)> pick = [](const Shown&) { return -1; };
    std::vector<std::vector<std::string>> zoneTables;
    // What the user enters in the radius window; left empty, it stands for a cancelled search.
    std::optional<RadiusSearchRequest> radius;
    // The two coordinate texts the model offered to the radius window.
    std::pair<std::string, std::string> radiusBoxes;
    int personal = 0;

    // Plays a modal list: it is recorded, answered and closed before the call returns, so the
    // model goes on with the choice at once.
    void ShowChooser(AcsPlaceModel& model, int topRow) override
    {
        choosers.push_back(
            {AtlasChoiceMode, model.Caption(), model.Rows(), model.Selected(), topRow});
        // The row is fetched before Choose() runs. Should choosing open another list, the vector
        // would grow, and a reference to its last element would no longer hold.
        const int row = pick(choosers.back());
        if (row < 0) {
            model.Cancel();
            return;
        }
        // Choose() takes no row, so the row has to be highlighted first.
        model.Highlight(row);
        model.Choose();
    }
    void ShowZoneTable(const std::vector<std::string>& lines) override
    {
        zoneTables.push_back(lines);
    }
    std::optional<RadiusSearchRequest> ShowRadiusSearch(const std::string& lat,
                                                        const std::string& lon) override
    {
        radiusBoxes = {lat, lon};
        return radius;
    }
    void ShowPersonalPlaces() override { ++personal; }
    void SetBusy(bool) override {}
};

// Runs the model on a scripted atlas with a fixed clock, while the host member plays the windows.
// Only a model given &host can open its lists there.
class AcsDataTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // Keeps everything that depends on today's date the same in any year the tests run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 0, 0}));
        using C = ScriptedAtlasLibrary;
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        ScriptedAtlasLibrary::Country illinois{"Illinois", {}, {{1, "Sangamon"}}};
        // City 0 is blank. Springfield is the one city made with an extra last argument; the tests
        // meet it with the county Sangamon and as a duplicate name.
        illinois.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                           C::MakeCity("Chicago", 41.85, 87.65, 7, 7),
                           C::MakeCity("Springfield", 39.8, 89.64, 7, 7, 1001)};
        ScriptedAtlasLibrary::Country fiji{"Fiji", {}, {}};
        // East is negative here, so Labasa and Suva lie just west of the date line, and Eastside,
        // at 179.8 W, just across it.
        fiji.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                       C::MakeCity("Labasa", -16.43, -179.38, 9, 9),
                       C::MakeCity("Suva", -18.14, -178.44, 9, 9),
                       C::MakeCity("Eastside", -16.0, 179.8, 9, 9)};
        // Entry 0 is blank again. Missouri has no cities: it can be offered in a list, but no
        // place is found in it.
        atlas->Countries = {{"", {}, {}}, illinois, fiji, {"Missouri", {}, {}}};
        // 5400 / 900 is 6 hours, and kind 1 takes one off, hence the "CDT +5:00" in the tests.
        atlas->TimeChange = {0, 5400, 1, 0, "CDT"};
        // A moment packed into one number, from year down to minute. Each step leaves room for the
        // one below: 13 x 48000 is 624000 and 32 x 1500 is 48000, so dividing by 624000 gives the
        // year back.
        atlas->ChangeTables[{7, 7}] = {{1883 * 624000 + 11 * 48000 + 18 * 1500 + 1080, 5400, 0},
                                       {1918 * 624000 + 3 * 48000 + 31 * 1500 + 480, 5400, 1}};
        InstallAtlasLibrary(atlas);
    }
    // The atlas and the clock are installed for the whole program, so both are put back, or the
    // next test would inherit them.
    void TearDown() override
    {
        InstallAtlasLibrary(nullptr);
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }
    std::optional<test::TempHome> home;
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
    ScriptedHost host;
    ScopedRecordingMessages messages;
};

TEST(AtlasZoneText, KindsOfChange)
{
    // From 5 hours, kind 1 gives 4, kind 3 gives 3 and kind 5 gives 4:30. A kind without a text of
    // its own shows its number, as 7 does. The trailing blanks are part of the result.
    const struct {
        float hours;
        int kind;
        const char* text;
    } cases[] = {{5, 0, "+5:00    "},   {5, 1, "+4:00 D  "},        {5, 2, "+4:00 WAR"},
                 {5, 3, "+3:00 Dx2"},   {5, 4, "LMT    "},          {5, 5, "+4:30 "},
                 {5, 7, "Undefined7 "}, {5, 10, "-> US Std Table "}};
    for (const auto& c : cases)
        EXPECT_EQ(GetZoneStr(c.hours, c.kind), c.text) << c.kind;
}

TEST(AtlasRadiusSquare, WrapsAtTheDateLine)
{
    // 179.9 E is -179.9 in the program's sign; 179.8 W is 0.3 degrees away.
    EXPECT_TRUE(PlaceInSquare(-16, 179.8, -16, -179.9, 0.5f));
    // The other way round is 360 - 179.3 - 179.9 = 0.8 degrees, which is more than 0.5.
    EXPECT_FALSE(PlaceInSquare(-16, 179.3, -16, -179.9, 0.5f));
    // 30 minutes around 40N 75W.
    EXPECT_TRUE(PlaceInSquare(40.4, 75.4, 40, 75, 0.5f));
    // Exactly 0.5 off in both directions: the edge belongs to the square.
    EXPECT_TRUE(PlaceInSquare(39.5, 74.5, 40, 75, 0.5f));
    // The longitude matches, but the latitude is 0.6 off; one coordinate outside is enough.
    EXPECT_FALSE(PlaceInSquare(40.6, 75, 40, 75, 0.5f));
}

TEST(AtlasPlaceLists, BestMatchAndPatterns)
{
    const std::vector<AtlasListRow> rows = {
        {"Aachen", 1}, {"Aalen", 2}, {"Berlin", 3}, {"Bonn", 4}};
    // "B" gives the first row that begins with it, Berlin. Without a match the answer is row 0,
    // and -1 is kept for an empty list.
    EXPECT_EQ(BestMatchRow(rows, "B"), 2);
    EXPECT_EQ(BestMatchRow(rows, "Z"), 0);
    EXPECT_EQ(BestMatchRow({}, "B"), -1);
    // The bracket takes one character, the e, and the star takes the rest, "laide".
    EXPECT_TRUE(LikePattern("Adelaide", "Ad[aeiouy]*"));
    EXPECT_FALSE(LikePattern("adelaide", "Ad[aeiouy]*")); // case counts
    // A # stands for one digit, so two of them match 66.
    EXPECT_TRUE(LikePattern("Route 66", "Route ##"));
    // [!a] takes any one character but a.
    EXPECT_TRUE(LikePattern("Bonn", "B[!a]nn"));
    EXPECT_FALSE(LikePattern("Bann", "B[!a]nn"));
    EXPECT_TRUE(LikePattern("Bonn", "B?n*"));
}

TEST_F(AcsDataTest, FoundPlaceFillsTheLabelsAndTheZone)
{
    AcsDataModel model(&host);
    model.Place = "Chicago, Illinois";
    model.LDate = "1 Jul 1990";
    model.LTime = "12:00";
    // The false leaves out the check for duplicate names, which the tests of shared names turn on.
    const AtlasLookupOutcome r = model.MainLookup(false);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(model.City, "Chicago");
    EXPECT_EQ(model.State, "Illinois");
    // 0.85 x 60 is 51 and 0.65 x 60 is 39; with no seconds left over, none are shown.
    EXPECT_EQ(model.Latitude, "41°N51'");
    EXPECT_EQ(model.Longitude, "087°W39'");
    EXPECT_EQ(model.HoursToUT, "CDT +5:00");
    // The result is also left in the program-wide AtlasPlace, with its source, codes and zone,
    // besides the labels of the model.
    EXPECT_EQ(AtlasPlace.source, psAtlas);
    EXPECT_EQ(AtlasPlace.firstCode, 7);
    EXPECT_EQ(AtlasPlace.zone, MakeZoneRecord(5, "CDT"));
    EXPECT_TRUE(host.choosers.empty());
}

TEST_F(AcsDataTest, PlaceWithoutCountrySearchesTheCountriesThatHoldIt)
{
    AcsDataModel model(&host);
    model.Place = "Springfield";
    // Takes the first row offered; the model then looks the place up again in that country.
    host.pick = [](const ScriptedHost::Shown&) { return 0; };
    const AtlasLookupOutcome r = model.MainLookup(false);
    // A place typed without a country is asked for with XXX in the country's position.
    EXPECT_EQ(atlas->FindQueries.front(), "Springfield, XXX");
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].mode, AtlasChooseCountryOfPlace);
    EXPECT_EQ(host.choosers[0].caption, "Select Country or State for \"Springfield\"");
    ASSERT_EQ(host.choosers[0].rows.size(), 1u);
    EXPECT_EQ(host.choosers[0].rows[0].Text, "Springfield, Illinois (Sangamon)");
    EXPECT_TRUE(r.countryChanged);
    EXPECT_TRUE(r.found);
    // The text box takes over the chosen country, so the same look-up can be repeated without a
    // list.
    EXPECT_EQ(model.Place, "Springfield, Illinois");
    EXPECT_EQ(model.County, "Sangamon");
}

TEST_F(AcsDataTest, CountrySearchFindingNothingListsEveryCountry)
{
    AcsDataModel model(&host);
    // No country holds the place, so the full list is offered instead. The default script cancels
    // it, hence false.
    EXPECT_FALSE(model.ShowCountryList("Nowhere", "Missouri", true));
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].mode, AtlasChooseCountry);
    ASSERT_EQ(host.choosers[0].rows.size(), 3u); // the blank entry is not offered
    // The rows are Illinois, Fiji and Missouri, and the country passed in is highlighted to start
    // with.
    EXPECT_EQ(host.choosers[0].selected, 2);     // Missouri
}

TEST_F(AcsDataTest, UnrecognisedNameAndMissingAtlasAreTold)
{
    // Scripts the answer of the atlas for these exact texts.
    atlas->FindResults["?, X"] = AtlasNameNotRecognised;
    atlas->FindResults["!, X"] = AtlasNotInstalled;
    AtlasFolder = "/opt/atlas/";
    AcsDataModel model(&host);
    // Neither failure may touch the labels of the last place found, which the end of the test
    // checks.
    model.City = "kept";
    model.Place = "?, X";
    EXPECT_FALSE(model.MainLookup(false).found);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "The placename is not recognised.");
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
    model.Place = "!, X";
    model.MainLookup(false);
    EXPECT_NE(messages->Last().text.find("Atlas was not found at path: /opt/atlas/"),
              std::string::npos);
    EXPECT_EQ(model.City, "kept");
    AtlasFolder.clear();
}

TEST_F(AcsDataTest, DuplicateNameOffersThePrefixListAndTravelsWithTheResult)
{
    AcsDataModel model(&host);
    model.Place = "Springfield, Illinois";
    model.LDate = "1 Jul 1990";
    host.pick = [](const ScriptedHost::Shown&) { return -1; };
    // With the check on, a shared name is not taken at once but offered as a list. The script
    // cancels it, so the outcome is a duplicate and nothing found.
    const AtlasLookupOutcome r = model.MainLookup(true);
    EXPECT_TRUE(r.duplicate);
    EXPECT_FALSE(r.found);
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].mode, AtlasChoosePlace);
    ASSERT_EQ(host.choosers[0].rows.size(), 1u);
    // The county follows the name after a tab, which is what tells places of one name apart.
    EXPECT_EQ(host.choosers[0].rows[0].Text, "Springfield\tSangamon");
    // No leftover flag: a later zone answer still comes from the atlas.
    const ZoneRecord fallback = MakeZoneRecord(0, "UT");
    EXPECT_NE(AtlasZoneAtDate(2448074.0, 7, 7, -1, fallback, 89), fallback);
    // Without the check the place is taken.
    EXPECT_TRUE(model.MainLookup(false).found);
}

TEST_F(AcsDataTest, UnitedStatesCountrySearchLooksOnlyAtTheFirst52Entries)
{
    // Sixty more make 64 entries, so a search that went past the first 52 would show in both
    // counts.
    for (int i = 0; i < 60; ++i)
        atlas->Countries.push_back({"Country " + std::to_string(i), {}, {}});
    AcsDataModel model(&host);
    model.ShowCountryList("Nowhere", "u.s.a.", true);
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].rows.size(), 51u); // entries 1..51; 0 is blank
    EXPECT_EQ(atlas->CallCount("ZFindCityA"), 51);
}

TEST_F(AcsDataTest, RadiusSearchListsTheSquareAcrossTheDateLine)
{
    AcsDataModel model(&host);
    model.Place = "Labasa, Fiji";
    model.LDate = "1 Jan 2000";
    // The radius search starts from the place last found, so there has to be one.
    ASSERT_TRUE(model.MainLookup(false).found);
    // Labasa is 0.23 and 0.22 degrees away and is in. Eastside is 0.2 and 360 - 179.8 - 179.6 =
    // 0.6 away and is in across the line. Suva is 1.94 off in latitude and is out.
    host.radius = RadiusSearchRequest{0.7f, -16.2, -179.6};
    model.btnRadius_Click();
    EXPECT_EQ(host.radiusBoxes.first, model.Latitude);
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].caption, "Select Place in Fiji");
    std::vector<std::string> names;
    for (const AtlasListRow& row : host.choosers[0].rows)
        names.push_back(row.Text);
    // The tab stays even where a place has no county.
    EXPECT_EQ(names, (std::vector<std::string>{"Labasa\t", "Eastside\t"}));
}

TEST_F(AcsDataTest, PersonalPlaceComesFirst)
{
    PlaceEntry mine;
    mine.placeName = "Home";
    mine.country = "Illinois";
    mine.latitude = 40;
    mine.longitude = 88;
    // The user's own place carries atlas codes, so its zone still comes from the atlas change of
    // SetUp, "CDT +5:00".
    mine.firstCode = mine.secondCode = 7;
    mine.source = psAtlas;
    PersonalAtlas.push_back(mine);
    AcsDataModel model(&host);
    // Typed in lower case to show that case does not matter; the labels then keep the typed
    // spelling.
    model.Place = "home, illinois";
    model.LDate = "1 Jul 1990";
    ASSERT_TRUE(model.MainLookup(true).found);
    EXPECT_EQ(model.City, "home");
    EXPECT_EQ(model.County, "");
    EXPECT_EQ(model.State, "illinois");
    EXPECT_EQ(model.HoursToUT, "CDT +5:00");
    // The user's own entry settles the look-up, so the atlas is not searched for the city, even
    // with the duplicate check on.
    EXPECT_EQ(atlas->CallCount("ZFindCityA"), 0);
}

TEST_F(AcsDataTest, FailedZoneEmptiesTheZoneBeepsAndFindsNothing)
{
    // A result below zero makes the zone fail, although the city itself is found.
    atlas->TimeChange.Result = -2;
    // Turned on so that the beep is counted, and put back at the end.
    const bool sounds = SoundsOn();
    SetSoundsOn(true);
    AcsDataModel model(&host);
    model.LDate = "1 Jul 1990";
    // An earlier text, which must be wiped and not left standing as the zone of the new place.
    model.HoursToUT = "old";
    model.Place = "Chicago, Illinois";
    const AtlasLookupOutcome outcome = model.MainLookup(false);
    EXPECT_FALSE(outcome.found); // never a zone of +0:00 handed back as found
    // Tells the caller that the user has already had a message.
    EXPECT_TRUE(outcome.told);
    EXPECT_EQ(model.HoursToUT, "");
    EXPECT_EQ(messages->beeps, 1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("No time zone can be given for Chicago"),
              std::string::npos)
        << messages->Last().text;
    SetSoundsOn(sounds);
}

TEST_F(AcsDataTest, IllinoisRuleWarnsOnlyWhenShown)
{
    // The fourth value is 1 here where SetUp has 0, and that brings the warning up.
    atlas->TimeChange = {0, 5400, 1, 1, "CDT"};
    // Has neither a host nor Interactive set, so the warning is not raised; the second model has
    // both.
    AcsDataModel quiet;
    quiet.Place = "Chicago, Illinois";
    quiet.LDate = "1 Jul 1960";
    quiet.MainLookup(false);
    EXPECT_FALSE(quiet.IllinoisWarningDue);
    AcsDataModel shown(&host);
    shown.Interactive = true;
    shown.Place = "Chicago, Illinois";
    shown.LDate = "1 Jul 1960";
    shown.MainLookup(false);
    EXPECT_TRUE(shown.IllinoisWarningDue);
    EXPECT_TRUE(messages->shown.empty()); // the window shows it, once
}

TEST_F(AcsDataTest, ZoneChangesListTheLastPlacesTable)
{
    AcsDataModel model(&host);
    model.Place = "Chicago, Illinois";
    // The table belongs to the place last looked up, so the look-up has to come first.
    model.MainLookup(false);
    model.btnZones_Click();
    ASSERT_EQ(host.zoneTables.size(), 1u);
    ASSERT_EQ(host.zoneTables[0].size(), 2u);
    // The second change of the table: 5400 / 900 is 6 hours, and kind 1 makes that "+5:00 D  ".
    const std::string& line = host.zoneTables[0][1];
    EXPECT_NE(line.find("1918\t"), std::string::npos) << line;
    EXPECT_NE(line.find(":00\t+5:00 D  "), std::string::npos) << line;
    // Five years past the 2024 of the fixed clock.
    EXPECT_EQ(atlas->LastBuildYear, 2029);
    EXPECT_EQ(atlas->LastBuildListOnly, 0);
}

TEST_F(AcsDataTest, SearchAtlasPlacesTakesThePlaceAtTheEntrysCoordinates)
{
    PlaceEntry entry;
    entry.country = "Fiji";
    // The entry holds floats, and -18.14f is not exactly the -18.14 of the city, so the match has
    // to allow a small difference.
    entry.latitude = -18.14f;
    entry.longitude = -178.44f;
    AcsDataModel model(&host);
    ASSERT_TRUE(model.SearchAtlasPlaces(3, "S", "", 0, 0, 0, entry));
    EXPECT_TRUE(host.choosers.empty());
    EXPECT_EQ(entry.placeName, "Suva");
    EXPECT_EQ(entry.firstCode, 9);
}

// The entry windows' place look-up reaches the atlas through the dialog's
// rules, without a window.
TEST_F(AcsDataTest, PlaceLookupOfTheEntryWindowsUsesTheDialogRules)
{
    // Connects FindPlace, which the entry windows use, with the rules of the dialog.
    InstallAtlasPlaceLookup(std::make_shared<AtlasDialogPlaceLookup>());
    DateTimeRecord when;
    when.year = 1990;
    when.month = 7;
    when.day = 1;
    when.hour = 12;
    PlaceLookupOptions options;
    options.atlasInUse = true;
    PlaceEntry entry;
    ASSERT_TRUE(FindPlace("Chicago", "Illinois", when, entry, options));
    EXPECT_EQ(entry.placeName, "Chicago");
    EXPECT_EQ(entry.zone, MakeZoneRecord(5, "CDT"));
    EXPECT_EQ(entry.source, psAtlas);
    EXPECT_TRUE(host.choosers.empty());

    // A place the atlas finds elsewhere: its lists open in the installed
    // windows, and the user's choice is taken; a date the entry window left
    // empty reads without a message.
    // The dialog's look-up with its lists in the test's windows.
    class HostedLookup : public AtlasDialogPlaceLookup {
      public:
        // Swaps in the test's windows through the virtual Host(). The pointer is not owned, so the
        // host must outlive the look-up.
        explicit HostedLookup(AtlasDialogHost* host) : host_(host) {}

      protected:
        AtlasDialogHost* Host() override { return host_; }

      private:
        AtlasDialogHost* host_;
    };
    InstallAtlasPlaceLookup(std::make_shared<HostedLookup>(&host));
    host.pick = [](const ScriptedHost::Shown&) { return 0; };
    messages->Clear();
    // The atlas has no such country, so the look-up falls back to the countries that do hold the
    // place.
    ASSERT_TRUE(FindPlace("Springfield", "Narnia", DateTimeRecord{}, entry, options));
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].mode, AtlasChooseCountryOfPlace);
    EXPECT_EQ(entry.country, "Illinois"); // the user changed the country
    EXPECT_TRUE(messages->shown.empty());
    // Taken out here, as it points at the fixture's host and TearDown does not remove it.
    InstallAtlasPlaceLookup(nullptr);
}

// The whole look-up path on the real atlas: the dialog's rules, the atlas
// file and the machine's zone database.
TEST(AcsDataOnTheAtlas, NewYorkInSummer1990)
{
    // There is no fixture here, so the test resets the state and installs and removes the atlas by
    // itself.
    test::ResetProgramState();
    test::TempHome home;
    const std::string path = FindInstalledAtlasFile();
    ASSERT_FALSE(path.empty()) << "The atlas file is missing: run scripts/install-deps.sh";
    auto library = std::make_shared<FileAtlasLibrary>(path);
    // A result above zero means the atlas could be opened; otherwise its own error text is
    // printed.
    ASSERT_GT(library->ZSetPathsA("", ""), 0) << library->LoadError();
    InstallAtlasLibrary(library);
    ScriptedHost host;
    AcsDataModel model(&host);
    model.Place = "New York, USA";
    model.LDate = "1 Jul 1990";
    model.LTime = "12:00";
    // The duplicate check is on, and the name still has to be taken without a list.
    EXPECT_TRUE(model.MainLookup(true).found);
    EXPECT_EQ(model.City, "New York City");
    EXPECT_EQ(model.State, "New York");
    EXPECT_EQ(model.HoursToUT, "EDT +4:00");
    EXPECT_NEAR(AtlasPlace.latitude, 40.7128, 0.1);
    // West is positive, so New York stands at +74.
    EXPECT_NEAR(AtlasPlace.longitude, 74.0060, 0.1);
    // A name five places of the United Kingdom share offers the list.
    model.Place = "Newport, United Kingdom";
    EXPECT_TRUE(model.MainLookup(true).duplicate);
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_GE(host.choosers[0].rows.size(), 5u);
    InstallAtlasLibrary(nullptr);
}

// Lists of a country that is not one entry of the atlas: "USA" stands for all
// the states, "Georgia" for the country and the state.
TEST(AcsDataOnTheAtlas, ListsOfANameForSeveralEntriesHoldTheirPlacesOnly)
{
    test::ResetProgramState();
    test::TempHome home;
    ScopedRecordingMessages messages;
    const std::string path = FindInstalledAtlasFile();
    ASSERT_FALSE(path.empty()) << "The atlas file is missing: run scripts/install-deps.sh";
    auto library = std::make_shared<FileAtlasLibrary>(path);
    ASSERT_GT(library->ZSetPathsA("", ""), 0) << library->LoadError();
    InstallAtlasLibrary(library);
    ScriptedHost host;
    AcsDataModel model(&host);
    model.LDate = "1 Jul 1990";
    model.LTime = "12:00";
    // A list of France first: a later list must not hold its places.
    model.Place = "Xqzwville, France";
    // The default script cancels the list that opens, so nothing is found.
    EXPECT_FALSE(model.MainLookup(false).found);
    ASSERT_EQ(host.choosers.size(), 1u);
    // Emptied so that the count of lists starts again with the next call.
    host.choosers.clear();

    // Picks the row by its text, since its position depends on the contents of the atlas file.
    host.pick = [](const ScriptedHost::Shown& shown) {
        for (std::size_t i = 0; i < shown.rows.size(); ++i)
            if (shown.rows[i].Text.rfind("Springfield, Illinois", 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    // A single call lists the states that hold the name, takes the chosen one and fills the labels
    // and AtlasPlace.
    EXPECT_TRUE(model.ShowPlaceList(0, "Springfield", "USA", 0, 0, 0));
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].mode, AtlasChooseCountryOfPlace);
    ASSERT_GE(host.choosers[0].rows.size(), 10u);
    for (const AtlasListRow& row : host.choosers[0].rows)
        EXPECT_LT(row.ItemData, 52) << row.Text; // the states come first in the atlas
    EXPECT_EQ(model.State, "Illinois");
    EXPECT_NEAR(AtlasPlace.latitude, 39.80, 0.1);
    EXPECT_NEAR(AtlasPlace.longitude, 89.64, 0.1);

    // The country chosen from a list is looked up by its name: no list again.
    host.choosers.clear();
    // The part after the comma is the country's name in the atlas, which differs from the "Congo"
    // passed in below.
    host.pick = [](const ScriptedHost::Shown& shown) {
        for (std::size_t i = 0; i < shown.rows.size(); ++i)
            if (shown.rows[i].Text.find(", DR Congo (") != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    // After the choice the look-up has to go on with the name from the row; using "Congo" again
    // could open a second list.
    EXPECT_TRUE(model.ShowCountryList("Kinshasa", "Congo", true));
    EXPECT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(model.State, "DR Congo");
    EXPECT_NEAR(AtlasPlace.latitude, -4.32, 0.1);
    EXPECT_NEAR(AtlasPlace.longitude, -15.31, 0.1);

    // "Georgia": both the country and the state are offered.
    host.choosers.clear();
    host.pick = [](const ScriptedHost::Shown&) { return -1; };
    model.Place = "Xqzwville, Georgia";
    EXPECT_FALSE(model.MainLookup(false).found);
    ASSERT_EQ(host.choosers.size(), 1u);
    int georgias = 0;
    // The comparison counts as 0 or 1, so the sum is the number of rows that read exactly
    // "Georgia".
    for (const AtlasListRow& row : host.choosers[0].rows)
        georgias += row.Text == "Georgia";
    EXPECT_EQ(georgias, 2);
    InstallAtlasLibrary(nullptr);
}

} // namespace
} // namespace zn
