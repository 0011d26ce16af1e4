#include "core/time/date_text.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/places/location_dialog.h"
#include "ui/places/location_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zn {
namespace {

class LocationTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        DefaultPlace = PlaceEntry{};
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "UK";
        DefaultPlace.zone = MakeZoneRecord(0, "GMT");
        DefaultPlace.latitude = 51.5f;
        for (int i = 0; i < 5; ++i) {
            AnimationWheel& w = wheels.wheels[static_cast<size_t>(i)];
            w.when.year = static_cast<std::int16_t>(2000 + i);
            w.when.month = 6;
            w.when.day = 15;
            w.when.hour = 12;
            w.place = "Wheel" + std::to_string(i + 1);
            w.zone = MakeZoneRecord(5, "EST");
            w.latitude = 40;
            w.longitude = 74;
        }
    }
    void TearDown() override { test::ResetProgramState(); }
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
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(dialog.rbWheel[i]->isEnabled()) << i;
    dialog.btnCancel->click();
    wheels.inUse = 3;
    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.rbWheel[1]->isChecked());
        EXPECT_TRUE(dialog.rbWheel[2]->isEnabled());
        EXPECT_FALSE(dialog.rbWheel[3]->isEnabled());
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
    ASSERT_EQ(m.ChosenWheel(), 2);
    EXPECT_EQ(m.Placename, "London");
    m.Placename = "Paris";
    m.TimezoneEntry = "EST +5:00"; // the wheel's own zone
    m.Apply(true);
    EXPECT_TRUE(LocationApplyAgain);
    EXPECT_EQ(wheels.wheels[1].place, "Paris");
    EXPECT_FALSE(wheels.wheels[1].zoneChanged);

    m.TimezoneEntry = "CET -1";
    m.Apply(false);
    EXPECT_FALSE(LocationApplyAgain);
    EXPECT_TRUE(wheels.wheels[1].zoneChanged);
    EXPECT_FLOAT_EQ(wheels.wheels[1].zone.hours, -1.0f);
    EXPECT_DOUBLE_EQ(wheels.wheels[1].previousZoneHours, 5.0);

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
    m.Latitude = "99X";
    m.Longitude = "10E45";
    m.Apply(false);
    EXPECT_EQ(wheels.wheels[0].place, "Oslo");
    EXPECT_DOUBLE_EQ(wheels.wheels[0].latitude, 40);
    EXPECT_DOUBLE_EQ(wheels.wheels[0].longitude, -10.75);
}

TEST_F(LocationTest, NatalFillsOnlyWhileTheAnimationIsVisible)
{
    wheels.visible = false;
    LocationModel m(wheels);
    m.Placename = "Typed";
    m.Natal(true);
    EXPECT_EQ(m.Placename, "Typed");
    m.Reloc(true);
    EXPECT_EQ(m.Placename, "Wheel1");
    EXPECT_FALSE(m.NatalBold());
}

} // namespace
} // namespace zn
