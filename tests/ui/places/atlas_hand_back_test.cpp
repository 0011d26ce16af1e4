// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/text/trim.h"
#include "data/places/place_lists.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/atlas_hand_back.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace zn {
namespace {

// Checks where the result of a place look-up goes once the atlas dialog has it. Each test sets
// LookupCallerName, passes the filled dialog model to DeliverAtlasLookup, and then inspects the
// caller's boxes, DefaultPlace, the settings file or the favourites list. The name decides the
// route, and the return value tells the dialog whether it may close. This window supplies the
// named edit boxes that delivery looks for and counts the success notes it receives.
class EntryWindow : public QWidget, public PlaceLookupTarget {
  public:
    explicit EntryWindow(const char* name, bool withDate)
    {
        setObjectName(name);
        for (const char* box : {"ChartDate", "ChartTime", "Placename", "Country", "TimezoneEntry",
                                "Latitude", "Longitude"}) {
            // Only the date box is left out; the time box and the place boxes are still made.
            if (!withDate && std::string(box) == "ChartDate")
                continue;
            auto* edit = new QLineEdit(this);
            edit->setObjectName(box);
        }
    }
    void ShowLookupSuccess() override { ++successes; }
    // The search result is used without a null check, so ask only for a box that exists as a line
    // edit. Among equal names Qt returns the one nearest the window, so the window's own box wins
    // over one in a child dialog.
    QString Box(const char* name) const { return findChild<QLineEdit*>(name)->text(); }
    int successes = 0;
};

class AtlasHandBackTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // Delivery to the main window writes settings, so the file is placed in a temporary folder
        // before any test runs.
        MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
        dialog.LDate = "1 Jul 1990";
        dialog.LTime = "12:00";
        // The trailing blank is deliberate test data: the boxes and the default place are expected
        // without it.
        dialog.City = "New York City ";
        dialog.State = "New York";
        dialog.HoursToUT = "EDT +4:00";
        dialog.Latitude = "40°N42'51''";
        dialog.Longitude = "074°W00'21''";
        AtlasPlace.placeName = "New York City";
        AtlasPlace.country = "New York";
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }
    std::optional<test::TempHome> home;
    AcsDataModel dialog;
};

TEST_F(AtlasHandBackTest, EntryWindowGetsEveryBoxAndItsSuccessNote)
{
    EntryWindow chart("ChartEntry", true);
    // Trailing blanks in the caller's name are ignored, so this still counts as ChartEntry.
    LookupCallerName = "ChartEntry  ";
    EXPECT_TRUE(DeliverAtlasLookup(dialog, &chart));
    EXPECT_EQ(chart.Box("ChartDate"), "1 Jul 1990");
    EXPECT_EQ(chart.Box("Placename"), "New York City");
    EXPECT_EQ(chart.Box("TimezoneEntry"), "EDT +4:00");
    EXPECT_EQ(chart.Box("Longitude"), "074°W00'21''");
    EXPECT_EQ(chart.successes, 1);
}

TEST_F(AtlasHandBackTest, WindowWithoutADateBoxStillGetsThePlace)
{
    EntryWindow location("frmLocation", false);
    LookupCallerName = "frmLocation";
    EXPECT_TRUE(DeliverAtlasLookup(dialog, &location));
    EXPECT_EQ(location.Box("Country"), "New York");
    EXPECT_EQ(location.Box("Latitude"), "40°N42'51''");
    // The window implements PlaceLookupTarget and its boxes were filled, yet it gets no note;
    // having the interface is not enough.
    EXPECT_EQ(location.successes, 0);
}

// The place database, once shown over an entry window, stays its child
// window; its boxes have the entry window's names, and its place is a line
// edit where the entry window's is a combo box. The look-up's result goes
// to the entry window's own boxes only.
TEST_F(AtlasHandBackTest, APickerLeftOverTheWindowKeepsItsBoxes)
{
    EntryWindow chart("ChartEntry", true);
    // With this edit gone, the only line edit called Placename under the window is the picker's. A
    // search through all descendants by type and name would therefore fill the wrong box.
    delete chart.findChild<QLineEdit*>("Placename");
    auto* place = new QComboBox(&chart);
    place->setObjectName("Placename");
    // The combo box has no items, so it can show a delivered name only if it is editable.
    place->setEditable(true);
    auto* picker = new QDialog(&chart);
    for (const char* name : {"Placename", "Country", "TimezoneEntry"}) {
        auto* box = new QLineEdit(picker);
        box->setObjectName(name);
    }
    LookupCallerName = "ChartEntry";
    EXPECT_TRUE(DeliverAtlasLookup(dialog, &chart));
    EXPECT_EQ(place->currentText(), "New York City");
    EXPECT_EQ(chart.Box("Country"), "New York");
    for (QLineEdit* box : picker->findChildren<QLineEdit*>()) {
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
}

TEST_F(AtlasHandBackTest, MainWindowNeedsAPlaceAndTakesItAsDefault)
{
    LookupCallerName = "MainMenu";
    AcsDataModel nothing;
    // False keeps the dialog open because no place was found. The main window route uses no target
    // window, so null is accepted.
    EXPECT_FALSE(DeliverAtlasLookup(nothing, nullptr));
    EXPECT_TRUE(DeliverAtlasLookup(dialog, nullptr));
    EXPECT_EQ(DefaultPlace.placeName, "New York City");
    // The zone text EDT +4:00 is split into its hours and its abbreviation.
    EXPECT_EQ(DefaultPlace.zone, MakeZoneRecord(4, "EDT"));
    // 74 degrees and 21 seconds is 74 + 21 / 3600 = 74.00583, positive for west.
    EXPECT_NEAR(DefaultPlace.longitude, 74.00583, 1e-4);
    EXPECT_EQ(ReadIniString(kMainSection, "Place"), "New York City");
    // The new default also joins the favourites. The check must be fatal, as the next line reads
    // the first entry.
    ASSERT_FALSE(PlaceLists[plFavourites].empty());
    EXPECT_EQ(PlaceLists[plFavourites][0].placeName, "New York City");
}

TEST_F(AtlasHandBackTest, CallerNamesAndDefaultPlaceEdgeCases)
{
    // The name is compared exactly: lower case fills nothing, and the
    // dialog is told to close.
    EntryWindow chart("ChartEntry", true);
    LookupCallerName = "chartentry";
    EXPECT_TRUE(DeliverAtlasLookup(dialog, &chart));
    EXPECT_EQ(chart.Box("Placename"), "");
    EXPECT_EQ(chart.successes, 0);

    // An empty place keeps the default place and the file as they were.
    LookupCallerName = "MainMenu";
    const PlaceEntry before = DefaultPlace;
    AcsDataModel blank = dialog;
    // A city of blanks counts as no place, although the other fields are still filled in.
    blank.City = "   ";
    EXPECT_FALSE(DeliverAtlasLookup(blank, nullptr));
    EXPECT_EQ(DefaultPlace.placeName, before.placeName);
    EXPECT_EQ(DefaultPlace.longitude, before.longitude);
    // Nothing has been written to this test's settings file yet, so an empty string shows that the
    // refused delivery did not touch it.
    EXPECT_EQ(ReadIniString(kMainSection, "Place"), "");

    // A place name of 30 characters becomes its first 20.
    AcsDataModel longName = dialog;
    longName.City = "Llanfairpwllgwyngyllgogerychwy";
    ASSERT_EQ(longName.City.size(), 30u);
    EXPECT_TRUE(DeliverAtlasLookup(longName, nullptr));
    // The name follows City, not AtlasPlace, which still holds New York City. Trimming first
    // leaves any padding out of the comparison.
    EXPECT_EQ(TrimTrailingBlanks(DefaultPlace.placeName), "Llanfairpwllgwyngyll");
    EXPECT_EQ(ReadIniString(kMainSection, "Place"), "Llanfairpwllgwyngyll");
}

TEST_F(AtlasHandBackTest, PreferencesGetASecondFavourite)
{
    PlaceEntry first;
    first.placeName = "London";
    first.country = "UK";
    AddToPlaceList(first, plFavourites, 1);
    LookupCallerName = "frmPrefs";
    EXPECT_TRUE(DeliverAtlasLookup(dialog, nullptr));
    ASSERT_EQ(PlaceLists[plFavourites].size(), 2u);
    // The look-up is added behind London and does not replace it.
    EXPECT_EQ(PlaceLists[plFavourites][1].placeName, "New York City");
}

} // namespace
} // namespace zn
