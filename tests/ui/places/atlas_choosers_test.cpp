// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/time/timezone_list.h"
#include "data/places/scripted_atlas_library.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/acs_place_dialog.h"
#include "ui/places/search_ll_dialog.h"
#include "ui/places/tabbed_list.h"
#include "ui/places/time_zones_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zn {
namespace {

// Drives the country and place chooser, the radius search and the time zone picker, both through
// their models and through the dialogs built on them. A test calls the model or sends keys and
// clicks to the dialog, then reads the outcome from program-wide state such as AtlasChosenIndex,
// from the dialog's Request or from the caller's edit box. That state outlives a window, so both
// fixtures reset it before a test. The chooser fixture also installs a scripted atlas as the
// current library and removes it afterwards.
class AtlasChooserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        using C = ScriptedAtlasLibrary;
        ScriptedAtlasLibrary::Country germany{"Germany", {}, {{3, "Bavaria"}}};
        // The blank first city keeps index 0 free, so Aachen is 1 and Munich 2, the same numbers
        // the rows carry in the tests below. The final 3 on Munich is the code that Bavaria has in
        // the county list.
        germany.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                          C::MakeCity("Aachen", 50.7766, -6.0834, 5, 5),
                          C::MakeCity("Munich", 48.1374, -11.5755, 5, 5, 3)};
        atlas->Countries = {{"", {}, {}}, germany, {"Ghana", {}, {}}};
        // Index 1 is Germany, because the country list also begins with a blank entry.
        atlas->CurrentCountry = 1;
        InstallAtlasLibrary(atlas);
    }
    void TearDown() override { InstallAtlasLibrary(nullptr); }
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
};

TEST_F(AtlasChooserTest, CaptionsAndStateButtonByMode)
{
    // One model serves all three cases, so the caption and the button must follow AtlasChoiceMode
    // as it is when they are asked for, not as it was at construction.
    AcsPlaceModel model({}, -1);
    AtlasChoiceCountry = "Germany";
    AtlasChoicePlace = "Springfield";
    const struct {
        std::uint8_t mode;
        const char* caption;
        bool state;
    } cases[] = {{AtlasChooseCountry, "Select Country or State", false},
                 {AtlasChoosePlace, "Select Place in Germany", true},
                 {AtlasChooseCountryOfPlace, "Select Country or State for \"Springfield\"", false}};
    for (const auto& c : cases) {
        AtlasChoiceMode = c.mode;
        EXPECT_EQ(model.Caption(), c.caption);
        EXPECT_EQ(model.StateButtonVisible(), c.state);
        AcsPlaceDialog dialog(model, 0);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
        // The dialog is not shown here, so isVisible would be false in each case; isVisibleTo asks
        // whether the button would appear if the dialog did.
        EXPECT_EQ(dialog.btnState->isVisibleTo(&dialog), c.state);
    }
}

TEST_F(AtlasChooserTest, PlaceDetailsWithAndWithoutCounty)
{
    AtlasChoiceMode = AtlasChoosePlace;
    AcsPlaceModel model({{"Aachen\t", 1}, {"Munich\tBavaria", 2}}, 0);
    // East longitudes are negative in the atlas. 50.7766 gives 46.596 minutes, hence 46'36'',
    // while 6.0834 gives 5.004 minutes, which rounds to no seconds, and the seconds are then left
    // out.
    EXPECT_EQ(model.Highlight(0), "Aachen\n50°N46'36''  006°E05'");
    EXPECT_EQ(model.Highlight(1), "Munich, Bavaria\n48°N08'15''  011°E34'32''");
    AtlasChoiceMode = AtlasChooseCountry;
    AcsPlaceModel countries({{"Germany", 1}, {"Ghana", 2}}, -1);
    EXPECT_EQ(countries.Highlight(1), "Ghana");
}

TEST_F(AtlasChooserTest, EscapeAfterAChoiceChoosesNothing)
{
    AtlasChoiceMode = AtlasChooseCountryOfPlace;
    AcsPlaceModel model({{"Springfield, Germany (Bavaria)", 1}, {"Springfield, Ghana ()", 2}}, 1);
    AcsPlaceDialog first(model, 0);
    first.show();
    QTest::mouseClick(first.btnOK, Qt::LeftButton);
    // Row 1 was preselected and its pair carries index 2, so the result is the row's own number
    // and not its position.
    EXPECT_EQ(AtlasChosenIndex, 2);
    // The whole row text becomes the country; the index names it.
    EXPECT_EQ(AtlasChoiceCountry, "Springfield, Ghana ()");

    AcsPlaceDialog second(model, 0);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    // The first dialog left 2 here, so Escape has to write 0; merely closing would hand the caller
    // the old choice.
    EXPECT_EQ(AtlasChosenIndex, 0);
    EXPECT_EQ(second.result(), QDialog::Rejected);
}

TEST_F(AtlasChooserTest, EmptyListAndChangeStateChooseNothing)
{
    AtlasChoiceMode = AtlasChoosePlace;
    // Seeding 7 proves that Choose writes the 0 itself. The model is given row 0 of a list without
    // rows, so it must not read that row.
    AtlasChosenIndex = 7;
    AcsPlaceModel empty({}, 0);
    empty.Choose();
    EXPECT_EQ(AtlasChosenIndex, 0);

    AtlasChosenIndex = 7;
    AcsPlaceModel model({{"Aachen\t", 1}}, 0);
    AcsPlaceDialog dialog(model, 0);
    dialog.show();
    QTest::mouseClick(dialog.btnState, Qt::LeftButton);
    EXPECT_EQ(AtlasChosenIndex, 0);
    // Index 0 alone looks the same as a cancel; this flag is what tells the caller that the state
    // list was asked for.
    EXPECT_TRUE(model.StateRequested());
}

TEST(RadiusSearchModel, DistanceClampsAndIsKept)
{
    test::ResetProgramState();
    SearchLLModel model("40N00", "75W00");
    EXPECT_EQ(model.Distance, "5");
    // Numbers are held between 1 and 5400, but text that gives no usable number becomes 0 and is
    // not raised to 1. An overflowing 1e999 therefore shows 0, not 5400.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"-5", "1"},      {"6000", "5400"}, {"abc", "0"},
                 {"12.5", "12.5"}, {"30", "30"},     {"1e999", "0"}, // no number a double holds
                 {"-1e999", "0"}};
    for (const auto& c : cases) {
        model.Distance = c.typed;
        model.LeaveDistance();
        EXPECT_EQ(model.Distance, c.shown) << c.typed;
    }
    model.Distance = "12";
    const RadiusSearchRequest request = model.Start();
    // The distance is divided by 60 to give degrees: 12 / 60 = 0.2. West longitude comes out
    // positive, so 75W00 is 75.0.
    EXPECT_FLOAT_EQ(request.Radius, 0.2f);
    EXPECT_DOUBLE_EQ(request.Latitude, 40.0);
    EXPECT_DOUBLE_EQ(request.Longitude, 75.0);
    // Start stored the distance program-wide, so a new model opens with 12 instead of the initial
    // 5. The reset that follows stops it from reaching later tests.
    EXPECT_EQ(SearchLLModel("", "").Distance, "12");
    test::ResetProgramState();
}

TEST(RadiusSearchModel, BadCoordinatesKeepTheFocus)
{
    ScopedRecordingMessages messages;
    SearchLLModel model("95N00", "10e30");
    // False means the field keeps the focus: 95 degrees is beyond the pole. A valid longitude
    // returns true and is rewritten in the full form.
    EXPECT_FALSE(model.LeaveLatD());
    EXPECT_EQ(messages->Last().title, "Error in Latitude");
    EXPECT_TRUE(model.LeaveLonD());
    EXPECT_EQ(model.LonD, "010°E30'");
}

TEST(RadiusSearchDialog, EscapeSearchesNothing)
{
    test::ResetProgramState();
    SearchLLModel model("40°N00'", "075°W00'");
    SearchLLDialog dialog(model);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.Request().has_value());
    EXPECT_EQ(SearchRadiusDegrees, 0.0f);

    SearchLLDialog again(model);
    again.show();
    // The text is set on the edit box only, so OK has to carry it into the request: 30 / 60 = 0.5
    // degrees.
    again.Distance->setText("30");
    QTest::mouseClick(again.btnOK, Qt::LeftButton);
    ASSERT_TRUE(again.Request().has_value());
    EXPECT_FLOAT_EQ(again.Request()->Radius, 0.5f);
    test::ResetProgramState();
}

class ZonePickerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        LoadStandardZoneListFrom(std::string(ZN_RESOURCES_DIR) + "TIMEZONE.FIL");
        // A fatal failure in SetUp skips the test body, so no test goes on to index an empty zone
        // list.
        ASSERT_GT(StandardZoneList.size(), 50u);
    }
    void TearDown() override { test::ResetProgramState(); }
};

TEST_F(ZonePickerTest, SameResultInEveryLayout)
{
    ZonePickerZone = "EST 5:00";
    TimeZonesModel model;
    ASSERT_GE(model.SelectedRow(), 0);
    EXPECT_EQ(model.Result(), "EST 5:00");
    // The list scrolls so that up to nine rows stand above the selection: row 30 gives top row 21,
    // and row 4 gives 0.
    EXPECT_EQ(model.TopRow(), std::max(0, model.SelectedRow() - 9));
    // Layout 0 comes last because the tab stops checked next belong to it.
    for (int layout : {1, 2, 0}) {
        model.SetLayout(layout);
        EXPECT_EQ(model.Result(), "EST 5:00") << layout;
    }
    // The extra brackets keep the commas of the array type and its values from splitting the
    // macro's arguments.
    EXPECT_EQ((model.TabStops()), (std::array<int, 2>{150, 200}));
    model.SetLayout(2);
    EXPECT_EQ((model.TabStops()), (std::array<int, 2>{40, 80}));
}

TEST_F(ZonePickerTest, LayoutIsKeptBetweenOpenings)
{
    TimeZonesModel first;
    EXPECT_EQ(first.Layout(), 0);
    first.SetLayout(2);
    TimeZonesModel second;
    EXPECT_EQ(second.Layout(), 2);
    // In this layout the abbreviation leads the row, filled with blanks to five characters before
    // the tab.
    EXPECT_EQ(second.Rows().front().Text.substr(0, 6), "GMT  \t");
}

TEST_F(ZonePickerTest, UnknownZoneKeepsTheLastChoice)
{
    ZonePickerZone = "IST";
    TimeZonesModel first;
    EXPECT_EQ(first.Result(), "IST -5:30");
    // No zone matches XYZ, so the second model falls back on the choice the first one left in
    // program state.
    ZonePickerZone = "XYZ";
    TimeZonesModel second;
    EXPECT_EQ(second.Result(), "IST -5:30");
    // A click makes that zone the current one, whatever the layout.
    second.SetLayout(1);
    second.Click(0);
    const std::string chosen = second.Result();
    second.SetLayout(2);
    // The result text is compared rather than the row number, since a zone may stand at another
    // row in another layout.
    EXPECT_EQ(second.Result(), chosen);
}

TEST_F(ZonePickerTest, SelectFillsTheCallersZoneBoxAndEscapeLeavesIt)
{
    test::TempHome home(test::MakeTempFolder("program"));
    QWidget caller;
    caller.setObjectName("ChartEntry");
    auto* box = new QLineEdit("AEST -10:00", &caller);
    box->setObjectName("TimezoneEntry");
    ZonePickerZone = box->text().left(4).trimmed().toStdString();

    TimeZonesDialog picker;
    // The key press is queued before ShowFor, which does not return until the picker closes; a key
    // sent after the call would come too late.
    QTimer::singleShot(0, &picker, [&] { QTest::keyClick(&picker, Qt::Key_Escape); });
    picker.ShowFor(&caller);
    EXPECT_EQ(box->text(), "AEST -10:00");
    EXPECT_FALSE(picker.chkTZLookup->isVisibleTo(&picker));

    // The same picker is used again, so ShowFor must look up the zone afresh each time it opens.
    ZonePickerZone = "CEST";
    QTimer::singleShot(0, &picker, [&] { QTest::mouseClick(picker.OKButton, Qt::LeftButton); });
    picker.ShowFor(&caller);
    EXPECT_EQ(box->text(), "CEST -2:00");
}

} // namespace
} // namespace zn
