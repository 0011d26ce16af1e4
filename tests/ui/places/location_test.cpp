// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/location_dialog.h"
#include "ui/places/location_model.h"
#include "ui/ui_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zn {
namespace {

// Drives the location dialog and its model against a set of five animation wheels and a two-record
// place file in a temporary home folder. SetUp builds this state afresh for each test, so exact
// box texts, wheel values and messages can be expected. The Apply and Cancel tests call Load and
// Activate first, then write the model's text fields directly. The dialog tests go through focus
// changes, key presses and clicks instead. Both routes end in the shared wheels object, where the
// stored place, zone and coordinates are checked.
class LocationTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpPlaces]);
        ProgramSettings.ACSAtlas = false;
        ProgramSettings.PlaceFileName = "test";
        // Place file records: name 20, country 20, zone 14, latitude 8,
        // longitude 9, zone table Int16.
        auto record = [](const char* name, const char* country, const char* lat,
                         const char* lon) -> std::string {
            // Each field has a fixed width, so a record is 20 + 20 + 14 + 8 + 9 + 2 = 73 bytes and
            // two of them can simply be joined.
            return test::Bytes()
                .Text(name, 20)
                .Text(country, 20)
                .Text("CET -1", 14)
                .Text(lat, 8)
                .Text(lon, 9)
                .I16(0);
        };
        // The file name has to agree with PlaceFileName above, which holds it without the
        // extension.
        test::WriteFileBytes(FolderPaths[fpPlaces] + "test.plc",
                             record("Oslo", "Norway", "59N55", "10E45") +
                                 record("Paris", "France", "48N51", "2E21"));
        DefaultPlace = PlaceEntry{};
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "UK";
        DefaultPlace.zone = MakeZoneRecord(0, "GMT");
        DefaultPlace.latitude = 51.5f;
        for (int i = 0; i < 5; ++i) {
            AnimationWheel& w = wheels.wheels[static_cast<size_t>(i)];
            // Years run from 2000 to 2004 and names from Wheel1 to Wheel5, so a mix-up of wheels
            // shows in the date as well as the place.
            w.when.year = static_cast<std::int16_t>(2000 + i);
            w.when.month = 6;
            w.when.day = 15;
            w.when.hour = 12;
            w.place = "Wheel" + std::to_string(i + 1);
            w.zone = MakeZoneRecord(5, "EST");
            w.latitude = 40;
            // Longitudes and zone hours both count west as positive: 74 goes with EST at 5, while
            // 10E45 is stored as -10.75 further down.
            w.longitude = 74;
        }
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }
    std::optional<test::TempHome> home;
    // Belongs to the fixture, so it outlasts the dialog or model that a test declares locally and
    // can be inspected after either has written to it.
    RecordingAnimationWheels wheels;
};

TEST_F(LocationTest, WheelsInUseDecideTheChoiceAtEachShowing)
{
    wheels.inUse = 1;
    LocationDialog dialog(wheels);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.rbWheel[0]->isEnabled());
    EXPECT_TRUE(dialog.rbWheel[0]->isChecked());
    // With one wheel in use only the first button can be chosen; the other four stay disabled.
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(dialog.rbWheel[i]->isEnabled()) << i;
    dialog.btnCancel->click();
    // Changed while the same dialog is closed, so the new count can only be noticed when it is
    // shown again.
    wheels.inUse = 3;
    // The first round ends by choosing wheel 0 and pressing OK. The second round then proves that
    // this choice is not remembered: wheel 1 is checked again.
    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.rbWheel[1]->isChecked());
        EXPECT_TRUE(dialog.rbWheel[2]->isEnabled());
        EXPECT_FALSE(dialog.rbWheel[3]->isEnabled());
        // The date box follows the checked wheel, here index 1, whose date is 15 June 2001.
        EXPECT_EQ(dialog.ChartDate->text().toStdString(), DateRecordText(wheels.wheels[1].when));
        dialog.rbWheel[0]->setChecked(true);
        dialog.btnOK->click();
    }
}

TEST_F(LocationTest, ApplyOkAndCancel)
{
    wheels.inUse = 2;
    LocationModel m(wheels);
    m.Load();
    m.Activate();
    // ChosenWheel counts from 1, so 2 means wheels[1], the element checked below.
    ASSERT_EQ(m.ChosenWheel(), 2);
    // The boxes start from DefaultPlace, not from the chosen wheel, whose place is still "Wheel2".
    EXPECT_EQ(m.Placename, "London");
    m.Placename = "Paris";
    m.TimezoneEntry = "EST +5:00"; // the wheel's own zone
    // The argument ends up in LocationApplyAgain: true sets it, false clears it.
    m.Apply(true);
    EXPECT_TRUE(LocationApplyAgain);
    EXPECT_EQ(wheels.wheels[1].place, "Paris");
    EXPECT_FALSE(wheels.wheels[1].zoneChanged);

    m.TimezoneEntry = "CET -1";
    m.Apply(false);
    EXPECT_FALSE(LocationApplyAgain);
    EXPECT_TRUE(wheels.wheels[1].zoneChanged);
    EXPECT_FLOAT_EQ(wheels.wheels[1].zone.hours, -1.0f);
    // The hours held before the change are kept beside the new zone: 5 is the old EST, -1 the new
    // CET, one hour east.
    EXPECT_DOUBLE_EQ(wheels.wheels[1].previousZoneHours, 5.0);

    // Set by hand so that the clearing done by Cancel can be seen. "Rome" is typed but never
    // applied, so the wheel keeps "Paris".
    LocationApplyAgain = true;
    m.Placename = "Rome";
    m.Cancel();
    EXPECT_FALSE(LocationApplyAgain);
    EXPECT_EQ(wheels.wheels[1].place, "Paris");
}

TEST_F(LocationTest, AnUnreadableLatitudeKeepsTheWheelsAndStoresTheRest)
{
    ScopedRecordingMessages messages;
    wheels.inUse = 1;
    LocationModel m(wheels);
    m.Load();
    m.Activate();
    m.Placename = "Oslo";
    // Written straight into the field, so the unreadable text reaches Apply without the check made
    // on leaving a box.
    m.Latitude = "99X";
    m.Longitude = "10E45";
    m.Apply(false);
    EXPECT_EQ(wheels.wheels[0].place, "Oslo");
    EXPECT_DOUBLE_EQ(wheels.wheels[0].latitude, 40);
    // Each value is stored on its own: the latitude stays at SetUp's 40, while 10E45 becomes -(10
    // + 45/60) = -10.75.
    EXPECT_DOUBLE_EQ(wheels.wheels[0].longitude, -10.75);
}

TEST_F(LocationTest, NatalFillsOnlyWhileTheAnimationIsVisible)
{
    wheels.visible = false;
    LocationModel m(wheels);
    m.Placename = "Typed";
    m.Natal(true);
    EXPECT_EQ(m.Placename, "Typed");
    // Unlike Natal, Reloc takes the first wheel's place even while the animation is hidden.
    m.Reloc(true);
    EXPECT_EQ(m.Placename, "Wheel1");
    EXPECT_FALSE(m.NatalBold());
}

// The place boxes: Enter checks a box at once and presses no button; a bad
// coordinate keeps the focus; a listed place fills the boxes and is not
// looked up again; a typed place is looked up in the place file when left.
TEST_F(LocationTest, PlaceBoxesCheckOnEnterAndLookUpOnlyATypedPlace)
{
    PlaceEntry paris;
    paris.placeName = "Paris";
    paris.country = "France";
    paris.longitude = -2.35f;
    paris.latitude = 48.85f;
    paris.zone = MakeZoneRecord(-1, "CET");
    // Must come before the dialog is built and shown, because the test later searches the place
    // box for this favourite.
    AddToPlaceList(paris, plFavourites, 1);
    wheels.inUse = 2;
    ScopedRecordingMessages messages;
    LocationDialog dialog(wheels);
    dialog.show();
    // Qt gives a widget the keyboard focus only in the active window, and the checks on leaving a
    // box depend on focus changes.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.Model().PlaceChanged());

    dialog.Latitude->setFocus();
    dialog.Latitude->setText("40n30");
    QTest::keyClick(dialog.Latitude, Qt::Key_Return);
    // 40n30 is 40 + 30/60 = 40.5 degrees, and the box is rewritten in the standard form.
    EXPECT_EQ(dialog.Latitude->text().toStdString(), LatitudeText(40.5));
    EXPECT_TRUE(dialog.isVisible());
    dialog.Longitude->setText("75w");
    dialog.TimezoneEntry->setText("lmt");
    QTest::keyClick(dialog.TimezoneEntry, Qt::Key_Return);
    // Local mean time is the longitude divided by 15: 75 / 15 gives five hours.
    EXPECT_EQ(dialog.TimezoneEntry->text(), "LMT +5:00:00");
    // A longitude changed under LMT takes the zone along.
    dialog.Longitude->setText("0e00");
    QTest::keyClick(dialog.Longitude, Qt::Key_Return);
    EXPECT_EQ(dialog.TimezoneEntry->text(), "LMT +0:00:00");
    EXPECT_TRUE(messages->shown.empty());

    // A bad latitude: the parser's message, and the focus stays (also when
    // the user moves on), unless the move is to Cancel.
    dialog.Latitude->setText("99Q");
    // Latitude has to hold the focus first, otherwise moving to Country would not count as leaving
    // it.
    dialog.Latitude->setFocus();
    dialog.Country->setFocus();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Latitude");
    EXPECT_TRUE(dialog.Latitude->hasFocus());
    dialog.btnCancel->setFocus();
    EXPECT_EQ(messages->shown.size(), 1u);
    dialog.Latitude->setText("40n30");
    messages->shown.clear();

    const int row = dialog.Placename->findText("Paris");
    ASSERT_GE(row, 0);
    dialog.Placename->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test emits it itself.
    Q_EMIT dialog.Placename->activated(row);
    EXPECT_EQ(dialog.Country->text().toStdString(), "France");
    EXPECT_EQ(dialog.Latitude->text().toStdString(), LatitudeText(paris.latitude));
    EXPECT_EQ(dialog.TimezoneEntry->text().toStdString(), "CET -1:00");
    EXPECT_FALSE(dialog.Model().PlaceChanged());
    // A place without a zone table is told "Time Zone Uncertain" by the
    // place look-up; the place is not looked up again when the box is left.
    auto lookUps = [&] {
        // Counts look-ups by the message each one leaves. Both records in test.plc have table
        // number 0, so a successful look-up is counted too.
        int n = 0;
        for (const auto& m : messages->shown)
            n += m.title == "Time Zone Uncertain" || m.title == "Place Not Found" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lookUps(), 1);
    dialog.Placename->setFocus();
    dialog.Latitude->setFocus();
    EXPECT_EQ(lookUps(), 1);

    dialog.Placename->setFocus();
    dialog.Placename->lineEdit()->selectAll();
    // Real key strokes are sent so that the box sees an edit by the user, which marks the place as
    // changed.
    QTest::keyClicks(dialog.Placename->lineEdit(), "oslo");
    EXPECT_TRUE(dialog.Model().PlaceChanged());
    dialog.Country->setFocus(); // the other box of the pair: no look-up yet
    EXPECT_EQ(dialog.Country->text().toStdString(), "France");
    dialog.Latitude->setFocus();
    EXPECT_EQ(lookUps(), 2);
    EXPECT_TRUE(dialog.Fields().Found());
    // The look-up ignores case and takes the file's spelling. The leftover "France" does not
    // hinder it and is replaced by "Norway".
    EXPECT_EQ(dialog.Placename->currentText(), "Oslo");
    EXPECT_EQ(dialog.Country->text(), "Norway");
    EXPECT_EQ(dialog.Longitude->text().toStdString(), LongitudeText(-10.75));
    EXPECT_FALSE(dialog.Model().PlaceChanged());

    dialog.btnOK->click();
    EXPECT_EQ(wheels.wheels[1].place.substr(0, 4), "Oslo");
    // 59N55 is 59 + 55/60, about 59.917 degrees. It lands in wheels[1] because two wheels are in
    // use.
    EXPECT_NEAR(wheels.wheels[1].latitude, 59 + 55 / 60.0, 1e-9);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LocationTest, Picture)
{
    wheels.inUse = 3;
    LocationDialog dialog(wheels);
    dialog.show();
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is only saved for viewing; it is not compared with a reference image.
    EXPECT_TRUE(shot.save(QString::fromStdString(test::ArtifactPath("location_dialog.png"))));
    dialog.hide();
}

} // namespace
} // namespace zn
