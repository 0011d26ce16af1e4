// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/time/timezone_list.h"
#include "data/places/atlas_interface.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "data/places/scripted_atlas_library.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/personal_places_dialog.h"
#include "ui/places/place_add_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zn {
namespace {

// Exercises the list of personal places and the form that adds to it, using a small scripted
// atlas, a fixed clock and recorded messages. A new place travels from PlaceAddTemplate into the
// add model, which searches the atlas while it is being constructed, and Add then stores it in
// PersonalAtlas and in the file. Template and list are globals, so a test fills them before it
// builds the dialog or model that reads them. The clock matters as well, since an atlas place is
// shown with the zone in force at the present moment.
class PersonalPlacesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpPlaces]);
        // 1 July 2024 lies between the March and November changes below, so the scripted New York
        // zone is on daylight time.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 7, 1, 12, 0, 0}));
        using C = ScriptedAtlasLibrary;
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        ScriptedAtlasLibrary::Country ny{"New York", {}, {}};
        // Index 0 is a blank entry without codes and the real cities start at 1; the country list
        // below is laid out the same way.
        ny.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                     C::MakeCity("Albany", 42.65, 73.76, 171, 171),
                     C::MakeCity("New York City", 40.71, 74.01, 171, 171)};
        ScriptedAtlasLibrary::Country nj{"New Jersey", {}, {}};
        nj.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                     C::MakeCity("Hoboken", 40.744, 74.032, 171, 171)};
        atlas->Countries = {{"", {}, {}}, nj, ny};
        // New York: standard 5 h, daylight from 2024-03-10 07:00 UT.
        atlas->ChangeTables[{171, 171}] = {{1883 * 624000 + 11 * 48000 + 18 * 1500 + 1020, 4500, 0},
                                           {2024 * 624000 + 3 * 48000 + 10 * 1500 + 420, 4500, 1},
                                           {2024 * 624000 + 11 * 48000 + 3 * 1500 + 360, 4500, 0}};
        // The key repeats the last two values of a change row, so the row with flag 1 is named EDT
        // and the rows with flag 0 EST.
        atlas->Abbreviations[{4500, 1}] = "EDT";
        atlas->Abbreviations[{4500, 0}] = "EST";
        InstallAtlasLibrary(atlas);
        LoadStandardZoneListFrom(std::string(ZN_RESOURCES_DIR) + "TIMEZONE.FIL");
        DefaultPlace = PlaceEntry{};
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "UK";
        DefaultPlace.zone = MakeZoneRecord(-1, "BST");
    }
    void TearDown() override
    {
        // The atlas and the clock are installed globally, so both are put back before the next
        // test starts.
        InstallAtlasLibrary(nullptr);
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }
    // Builds a place at fixed coordinates with the same code in both code fields. A code above
    // zero marks it as an atlas place, anything else as typed.
    static PlaceEntry Entry(const char* place, const char* country, std::int16_t code)
    {
        PlaceEntry e;
        e.placeName = place;
        e.country = country;
        e.latitude = 40.72f;
        e.longitude = 74.0f;
        e.firstCode = e.secondCode = code;
        e.source = code > 0 ? psAtlas : psTyped;
        // A zone that the scripted atlas never yields, so "XX +3:00" on screen proves that the
        // stored zone was used.
        e.zone = MakeZoneRecord(3, "XX");
        return e;
    }
    std::string SavedFile() const
    {
        return test::ReadFileBytes(FolderPaths[fpPlaces] + PersonalAtlasFileName);
    }
    std::optional<test::TempHome> home;
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
    // A member rather than a local, so it is already recording when SetUp runs.
    ScopedRecordingMessages messages;
};

TEST_F(PersonalPlacesTest, EmptyAtlasStartsAddingFromTheDefaultPlace)
{
    PersonalPlacesDialog dialog;
    EXPECT_EQ(dialog.lstPlaces->count(), 0);
    EXPECT_FALSE(dialog.btnDel->isEnabled());
    // With nothing selected, the template falls back to DefaultPlace.
    dialog.Model().PrepareAdd();
    EXPECT_EQ(PlaceAddTemplate.placeName, "London");
}

TEST_F(PersonalPlacesTest, AtlasCodedPlaceShowsItsPresentZone)
{
    PersonalAtlas = {Entry("Home", "USA", 171), Entry("Cabin", "USA", NoAtlasCode)};
    PersonalPlacesDialog dialog;
    ASSERT_EQ(dialog.lstPlaces->count(), 2);
    EXPECT_EQ(dialog.lstPlaces->item(0)->text(), "Home, USA");
    // 40.72 degrees is 40 degrees and 43.2 minutes, hence 43'12''. The zone comes from the table
    // for code 171, not from the stored XX.
    EXPECT_EQ(dialog.lblLatLong->text().toStdString(), "40°N43'12'', 074°W00', EDT +4:00");
    dialog.lstPlaces->setCurrentRow(1);
    // Without an atlas code there is no table to ask, so the stored zone is shown.
    EXPECT_EQ(dialog.lblLatLong->text().toStdString(), "40°N43'12'', 074°W00', XX +3:00");
    // Add New starts from the selected place.
    dialog.Model().PrepareAdd();
    EXPECT_EQ(PlaceAddTemplate.placeName, "Cabin");
}

TEST_F(PersonalPlacesTest, DeletingTheLastPlaceSavesAnEmptyFile)
{
    PersonalAtlas = {Entry("Home", "USA", 171)};
    // Saving first guarantees a file with content, so the empty file at the end is the work of the
    // deletion.
    ASSERT_TRUE(SavePersonalAtlas());
    ASSERT_FALSE(SavedFile().empty());
    PersonalPlacesDialog dialog;
    QTest::mouseClick(dialog.btnDel, Qt::LeftButton);
    EXPECT_TRUE(PersonalAtlas.empty());
    EXPECT_EQ(dialog.lstPlaces->count(), 0);
    EXPECT_FALSE(dialog.btnDel->isEnabled());
    EXPECT_EQ(SavedFile(), "");
}

TEST_F(PersonalPlacesTest, AddPlaceFindsTheNearestAtlasPlaceInTheWholeAtlas)
{
    // 40N43 74W00 with "USA", which names no atlas country.
    PlaceAddTemplate = Entry("Home", "USA", 0);
    // 40N43 is about 40.717, which is nearer to New York City (40.71, 74.01) than to Hoboken
    // (40.744, 74.032).
    PlaceAddTemplate.latitude = 40 + 43 / 60.0f;
    PlaceAddDialog dialog;
    EXPECT_EQ(dialog.PlacenameTZ->text(), "New York City, New York");
    EXPECT_EQ(dialog.TimezoneEntry->text(), "EDT +4:00");
    EXPECT_EQ(dialog.Model().Entry().firstCode, 171);
    EXPECT_EQ(dialog.Model().Entry().source, psAtlas);
    // While the nearest-place option is in force, the atlas name and the zone are results, so
    // neither can be edited.
    EXPECT_FALSE(dialog.PlacenameTZ->isEnabled());
    EXPECT_FALSE(dialog.btnZone->isEnabled());
    EXPECT_TRUE(dialog.optTZ[0]->font().bold());
}

TEST_F(PersonalPlacesTest, AddPlaceSearchesAgainOnlyWhenACoordinateChanged)
{
    PlaceAddTemplate = Entry("Home", "USA", 0);
    PlaceAddModel model;
    // The constructor makes the first search itself.
    EXPECT_EQ(model.NearestSearches, 1);
    EXPECT_TRUE(model.LeaveLatitude()); // unchanged text
    EXPECT_EQ(model.NearestSearches, 1);
    // 40 44 30 N is 40 + 44/60 + 30/3600, about 40.742, which makes Hoboken at 40.744 the nearest
    // place.
    model.Latitude = "40 44 30 N";
    EXPECT_TRUE(model.LeaveLatitude());
    EXPECT_EQ(model.NearestSearches, 2);
    EXPECT_EQ(model.PlacenameTZ, "Hoboken, New Jersey");
}

TEST_F(PersonalPlacesTest, NamedPlaceTheAtlasLacksIsToldAndLosesItsCodes)
{
    PlaceAddTemplate = Entry("Home", "USA", 0);
    PlaceAddModel model;
    model.PlacenameTZ = "Atlantis, Ocean";
    // Option 1 looks the name up as soon as it is chosen, so the text must be set before this
    // call.
    model.ChooseOption(1);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().text, "\"Atlantis, Ocean\" was not found in the ACS Atlas. Please "
                                     "specify a place which is already in the ACS Atlas.");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
    // A failed look-up must not leave the codes of the earlier nearest place behind.
    EXPECT_EQ(model.Entry().firstCode, NoAtlasCode);
    EXPECT_EQ(model.Entry().secondCode, NoAtlasCode);
    EXPECT_EQ(model.Entry().source, psTyped);
    // The box stays open so that the name can be corrected; leaving it then looks up the new text.
    EXPECT_TRUE(model.PlacenameTZEnabled());
    model.PlacenameTZ = "Albany, New York";
    model.LeavePlacenameTZ();
    EXPECT_EQ(model.Entry().firstCode, 171);
}

TEST_F(PersonalPlacesTest, FixedZoneIsReadWhenThePlaceIsAdded)
{
    PlaceAddTemplate = Entry("Hut", "USA", 0);
    PlaceAddModel model;
    model.TimezoneEntry = "EST";
    // Option 2 reads the zone box at once: "EST" without hours gives 5, and the atlas codes are
    // dropped.
    model.ChooseOption(2);
    EXPECT_EQ(model.Entry().zone, MakeZoneRecord(5, "EST"));
    EXPECT_EQ(model.Entry().firstCode, NoAtlasCode);
    EXPECT_FALSE(model.PlacenameTZEnabled());
    EXPECT_TRUE(model.ZoneButtonEnabled());
    // A zone picked after the option was chosen is the one stored.
    model.TimezoneEntry = "CST 6:00";
    // Add reads the zone box again, so the six hours of CST replace the EST stored when the option
    // was chosen.
    model.Add();
    ASSERT_EQ(PersonalAtlas.size(), 1u);
    EXPECT_EQ(PersonalAtlas[0].zone, MakeZoneRecord(6, "CST"));
    EXPECT_NE(SavedFile().find("Hut"), std::string::npos);
}

TEST_F(PersonalPlacesTest, ZoneBoxTakesLocalMeanTimeInAnyCase)
{
    // 75 degrees west: five hours behind Greenwich.
    PlaceAddTemplate = Entry("Hut", "USA", 0);
    PlaceAddTemplate.longitude = 75;
    // Hours typed after LMT are ignored: "lmt+4" and " LMT -3 " also give 75 / 15 = 5 hours.
    for (const char* typed : {"LMT", "lmt", "Lmt", "lmt+4", " LMT -3 "}) {
        // A new model for each spelling, so that no rewritten text carries over.
        PlaceAddModel model;
        model.TimezoneEntry = typed;
        EXPECT_TRUE(model.LeaveTimezoneEntry()) << typed;
        EXPECT_EQ(model.TimezoneEntry, "LMT +5:00:00") << typed;
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PersonalPlacesTest, AddingAPlaceOfTheSameNameAsksFirst)
{
    PersonalAtlas = {Entry("Home", "USA", 171)};
    // Name and country differ from the stored entry only in case, which still counts as the same
    // place.
    PlaceAddTemplate = Entry("home", "usa", 0);
    PlaceAddTemplate.latitude = 42.65f;
    PlaceAddTemplate.longitude = 73.76f;
    PlaceAddModel model;
    // Drops anything recorded while the model was built, so the count below covers Add alone.
    messages->Clear();
    messages->Answer(msg::Cancel);
    model.Add();
    ASSERT_EQ(messages->shown.size(), 1u);
    // Cancel leaves the old entry untouched, and the same model can try again.
    EXPECT_EQ(PersonalAtlas[0].placeName, "Home");
    messages->Answer(msg::OK);
    model.Add();
    // OK replaces the entry instead of adding a second one, so the size stays at 1 and the new
    // spelling and coordinates are found there.
    ASSERT_EQ(PersonalAtlas.size(), 1u);
    EXPECT_EQ(PersonalAtlas[0].placeName, "home");
    EXPECT_FLOAT_EQ(PersonalAtlas[0].latitude, 42.65f);
}

} // namespace
} // namespace zn
