// SPDX-License-Identifier: AGPL-3.0-or-later
#include "../ui_pictures.h"
#include "calc/chart/coordinates.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/values/angle_text.h"
#include "data/places/place_lists.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/search_settings_dialog.h"
#include "ui/places/search_settings_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zn {
namespace {

// Runs the search settings model and dialog against one stored record and checks what reaches that
// record. SetUp gives the program one default place, London, and the fixture's own record another,
// Sydney, so a value read back shows which source it came from. A test copies own into a local
// record, hands that to the model or dialog, edits, and compares the record afterwards. The model
// works on a copy, so the record changes only when OK succeeds. Load must run before the model's
// fields are read; the dialog needs no such call from the test.
class SearchSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpPlaces]);
        // A fixed noon keeps results that read the clock independent of the day the tests run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 7, 1, 12, 0, 0}));
        // The default option is expected to show this value as its zodiac; own.zodiac is 1, so the
        // two cannot be confused.
        ProgramSettings.Ayanamsa = 2;
        DefaultPlace = PlaceEntry{};
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "UK";
        // West is positive here: 0.1 is just west of Greenwich and Sydney's 151.2 east is stored
        // as -151.2. Zone hours follow the same rule, so ten hours east is -10.
        DefaultPlace.longitude = 0.1f;
        DefaultPlace.latitude = 51.5f;
        DefaultPlace.zone = MakeZoneRecord(0, "GMT");
        own.coords = 2;
        own.zodiac = 1;
        own.houseSystem = 5;
        // A marker value: the tests expect it to pass through Load and OK unchanged.
        own.reserved = 77;
        own.place = "Sydney";
        own.country = "Australia";
        own.longitude = -151.2f;
        own.latitude = -33.85f;
        own.zone = MakeZoneRecord(-10, "AEST");
        own.UseFixedTimeZone = true;
        own.UserSelectedSettings = true;
        own.extra = std::string("\x01\x02\x03", 3);
    }
    void TearDown() override
    {
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }
    std::optional<test::TempHome> home;
    SearchBaseSettings own;
};

TEST_F(SearchSettingsTest, DefaultOptionShowsTheDefaultsLockedAndDiscardsTypedValues)
{
    SearchBaseSettings record = own;
    // With this flag off the model opens on option 0, although the record still holds Sydney.
    record.UserSelectedSettings = false;
    SearchSettingsModel m(record);
    m.Load();
    EXPECT_EQ(m.Option(), 0);
    EXPECT_FALSE(m.FieldsEnabled());
    EXPECT_EQ(m.Placename, "London");
    EXPECT_EQ(m.TimezoneEntry, "GMT +0:00");
    // AutoDST is the inverse of UseFixedTimeZone. The record has that flag set, so true here comes
    // from the defaults and not from the record.
    EXPECT_TRUE(m.AutoDST());
    EXPECT_EQ(m.Copy().zodiac, 2);
    EXPECT_EQ(m.Copy().houseSystem, DefaultHouseSystemFor(2, CalcSettingsOf(ProgramSettings)));
    EXPECT_EQ(m.Copy().coords, 1);
    EXPECT_EQ(m.Copy().reserved, 77);

    // Switching to own settings unlocks the fields but keeps the defaults as starting values;
    // Sydney does not come back.
    m.ChooseOption(1);
    EXPECT_TRUE(m.FieldsEnabled());
    EXPECT_EQ(m.Placename, "London");
    m.Placename = "Typed";
    m.SetZodiac(5);
    m.ChooseOption(0);
    EXPECT_EQ(m.Placename, "London");
    EXPECT_EQ(m.Copy().zodiac, 2);

    // "Auto DST" cleared under the defaults survives OK.
    m.SetAutoDST(false);
    // OK returns an empty string on success, otherwise the name of the field that failed.
    ASSERT_EQ(m.OK(), "");
    EXPECT_EQ(record.place, "London");
    EXPECT_TRUE(record.UseFixedTimeZone);
    EXPECT_FALSE(record.UserSelectedSettings);
    EXPECT_EQ(record.extra, own.extra);
}

TEST_F(SearchSettingsTest, OwnSettingsAreStoredOnlyByAGoodOK)
{
    SearchBaseSettings record = own;
    {
        SearchSettingsModel m(record);
        m.Load();
        EXPECT_TRUE(m.FieldsEnabled());
        EXPECT_FALSE(m.AutoDST());
        EXPECT_FALSE(m.PlaceChanged());
        // The typed 120 east is stored as -120, west being positive.
        m.Longitude = "120E";
        ASSERT_EQ(m.OK(), "");
        EXPECT_FLOAT_EQ(record.longitude, -120.0f);
        EXPECT_EQ(record.place, "Sydney");
        EXPECT_EQ(record.reserved, 77);
    }
    // Taken after the first OK has changed the longitude, so the comparison below is with the last
    // good state.
    const SearchBaseSettings before = record;
    ScopedRecordingMessages messages;
    SearchSettingsModel m(record);
    m.Load();
    m.Placename = "Elsewhere";
    // The bad latitude blocks the whole store: the new place name, though readable, must not reach
    // the record either.
    m.Latitude = "99Q";
    EXPECT_EQ(m.OK(), "Latitude");
    EXPECT_EQ(record, before);
    EXPECT_FALSE(messages->shown.empty());
}

TEST_F(SearchSettingsTest, TabbingThroughTheDialogKeepsTheStoredPlace)
{
    SearchBaseSettings record = own;
    const SearchBaseSettings before = record;
    ScopedRecordingMessages messages;
    {
        SearchSettingsDialog dialog(record);
        dialog.show();
        QApplication::processEvents();
        // Moving the focus makes each box run its leaving check. The walk ends on the OK button so
        // that the last text box is left too.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.Placename, dialog.Country,
                                                          dialog.Latitude, dialog.Longitude,
                                                          dialog.TimezoneEntry, dialog.btnOK}) {
            w->setFocus();
            QApplication::processEvents();
        }
        EXPECT_EQ(dialog.Latitude->text().toStdString(), dialog.Model().Latitude);
        dialog.btnCancel->click();
    }
    EXPECT_EQ(record, before);
    {
        SearchSettingsDialog dialog(record);
        dialog.show();
        QApplication::processEvents();
        dialog.Placename->setFocus();
        dialog.Country->setFocus();
        dialog.Latitude->setFocus();
        QApplication::processEvents();
        dialog.btnOK->click();
    }
    // No look-up ran (it would have said "Place Not Found") and OK stored
    // what was shown.
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(record.place, before.place);
    // The coordinates have been through their text form, so they may differ by up to one minute of
    // arc, 1/60 degree.
    EXPECT_NEAR(record.latitude, before.latitude, 1.0 / 60);
    EXPECT_NEAR(record.longitude, before.longitude, 1.0 / 60);
    EXPECT_FLOAT_EQ(record.zone.hours, -10.0f);
}

// Enter in a field checks and rewrites it as leaving it does, without
// pressing OK; a favourite chosen from the "Placename" list fills the place
// and is not looked up again when the box is left.
TEST_F(SearchSettingsTest, EnterChecksAFieldAndAListedPlaceFillsTheFields)
{
    PlaceEntry paris;
    paris.placeName = "Paris";
    paris.country = "France";
    paris.longitude = -2.35f;
    paris.latitude = 48.85f;
    paris.zone = MakeZoneRecord(-1, "CET");
    // Added before the dialog is built, so that its list contains Paris.
    AddToPlaceList(paris, plFavourites, 1);
    SearchBaseSettings record = own;
    const SearchBaseSettings before = record;
    ScopedRecordingMessages messages;
    SearchSettingsDialog dialog(record);
    dialog.show();
    QApplication::processEvents();
    test::KeepRender(dialog.grab().toImage(), "search_settings.png");

    // 40 degrees 30 minutes north is 40.5, so the box must be rewritten as LatitudeText(40.5).
    dialog.Latitude->setText("40n30");
    QTest::keyClick(dialog.Latitude, Qt::Key_Return);
    EXPECT_EQ(dialog.Latitude->text().toStdString(), LatitudeText(40.5));
    EXPECT_TRUE(dialog.isVisible());
    dialog.Latitude->setText("99Q");
    QTest::keyClick(dialog.Latitude, Qt::Key_Return);
    EXPECT_FALSE(messages->shown.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(record, before);
    messages->shown.clear();

    const int row = dialog.Placename->findText("Paris", Qt::MatchStartsWith);
    ASSERT_GE(row, 0);
    dialog.Placename->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    Q_EMIT dialog.Placename->activated(row);
    EXPECT_EQ(dialog.Country->text().trimmed().toStdString(), "France");
    EXPECT_EQ(dialog.Latitude->text().toStdString(), LatitudeText(paris.latitude));
    EXPECT_EQ(dialog.Longitude->text().toStdString(), LongitudeText(paris.longitude));
    // The filled place counts as unchanged, which is why leaving the boxes below starts no
    // look-up.
    EXPECT_FALSE(dialog.Model().PlaceChanged());
    dialog.Country->setFocus();
    dialog.Latitude->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty());
    dialog.btnOK->click();
    EXPECT_EQ(record.place.substr(0, 5), "Paris");
    EXPECT_NEAR(record.latitude, paris.latitude, 1.0 / 60);
}

} // namespace
} // namespace zn
