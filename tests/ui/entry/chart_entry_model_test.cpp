// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/places/atlas_interface.h"
#include "data/places/place_lookup.h"
#include "data/tasks/task_list.h"
#include "entry_test_env.h"
#include "support/case_names.h"
#include "ui/database/chart_saving.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/entry/comment_model.h"
#include "ui/places/place_fields_model.h"

namespace zn {
namespace {

using F = ChartEntryField;

// The user moving through the window: the box gets the focus, is typed into
// and is left for the named control.
void Type(ChartEntryModel& m, F field, const std::string& text, const std::string& to)
{
    // Three boxes have a focus handler to call here. For the name box it matters: a GotFocus and
    // LostFocus pair with no typing between them counts as an unchanged name, so it must run
    // before the text goes in.
    switch (field) {
    case F::ChartName:
        m.ChartName_GotFocus();
        break;
    case F::ChartDate:
        m.ChartDate_GotFocus();
        break;
    case F::Placename:
        m.Placename_GotFocus();
        break;
    default:
        break;
    }
    // Typing has effects of its own before the box is left. The look-up rows further down call
    // TypeText alone and find LookupPending already changed.
    m.TypeText(field, text);
    // The handlers act on the name in "to", so a test must give the control the user really goes
    // to. Leaving Placename for "Country" puts the look-up off, while leaving a bad date for
    // "NowButton" shows no message. A field without a case here is typed into and not left.
    switch (field) {
    case F::ChartName:
        m.ChartName_LostFocus(to);
        break;
    case F::ChartDate:
        m.ChartDate_LostFocus(to);
        break;
    case F::ChartTime:
        m.ChartTime_LostFocus(to);
        break;
    case F::Placename:
        m.Placename_LostFocus(to);
        break;
    case F::Country:
        m.Country_LostFocus(to);
        break;
    case F::TimezoneEntry:
        m.TimezoneEntry_LostFocus(to);
        break;
    case F::Latitude:
        m.Latitude_LostFocus(to);
        break;
    case F::Longitude:
        m.Longitude_LostFocus(to);
        break;
    default:
        break;
    }
}

// The window model with a recording host in place of the real form. Tests read the boxes from the
// model, hides, focus moves and look-up successes from the host, and message boxes from the
// environment's messages.
class ChartEntryModelTest : public test::EntryTest {
  protected:
    void SetUp() override
    {
        // The base set-up comes first because Form_Load already needs the environment, and
        // messages are cleared last so that a test sees just those it caused itself.
        test::EntryTest::SetUp();
        model.Form_Load();
        messages->Clear();
    }

    // Name, date and time typed, then the place and the country.
    void TypeParisBirth()
    {
        // The date goes in before the place because the zone found depends on it: Paris on 12 Mar
        // 1961 gives CET -1:00, not summer time. Leaving Placename for Country postpones the
        // look-up, and leaving Country for the zone box runs it with both names known.
        Type(model, F::ChartName, "Jeanne Martin", "ChartDate");
        Type(model, F::ChartDate, "12 Mar 1961", "ChartTime");
        Type(model, F::ChartTime, "8:30 pm", "Placename");
        Type(model, F::Placename, "Paris", "Country");
        Type(model, F::Country, "France", "TimezoneEntry");
    }

    // The host is declared before the model because the model is built with its address. Members
    // are destroyed in reverse order, so the host also outlives the model.
    test::RecordingEntryHost host;
    ChartEntryModel model{&host};
};

TEST_F(ChartEntryModelTest, FreshWindowShowsThePresentMomentAsATransitChart)
{
    // These constants hold while the program's clock stands at noon on 1 May 2024. The row with
    // the Now button relies on the same start when it moves the clock to 12:01.
    EXPECT_EQ(model.Text(F::ChartDate), "1 May 2024");
    EXPECT_EQ(model.Text(F::ChartTime), "12:00 pm");
    EXPECT_EQ(model.Text(F::ChartName), "Transits 1 May 2024");
    // Event types are zero-based list indexes: 0 is "Unspecified" and 3 is "Event", which the next
    // lines confirm. Later tests compare with the bare numbers, so a reordered list would break
    // them.
    EXPECT_EQ(model.ListIndex(F::EventType), 3);
    EXPECT_EQ(model.EventTypeList.at(3), "Event");
    EXPECT_EQ(model.EventTypeList.front(), "Unspecified");
    EXPECT_EQ(model.Text(F::Placename), "London");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "GMT +0:00");
    EXPECT_EQ(model.ChartTypeList.front(), "Natal/Event");
    EXPECT_EQ(model.ChartTypeData.size(), 23u);
    EXPECT_EQ(model.ChartTypeData[2], 8016);
    EXPECT_EQ(model.RatingList.front(), "AA - From birth record");
    EXPECT_EQ(model.HouseList.size(), 32u);
    EXPECT_EQ(model.ZodiacList.size(), 17u);
    EXPECT_TRUE(model.LookupPending); // a fresh showing looks the place up again
}

// A birth typed as a user types it: the boxes are rewritten in the standard
// forms, the place is looked up when the country is left, and OK lists a
// chart whose positions are those of that moment and place.
TEST_F(ChartEntryModelTest, BirthTypedAsAUserTypesItGivesTheChart)
{
    TypeParisBirth();
    EXPECT_EQ(model.Text(F::ChartDate), "12 Mar 1961");
    EXPECT_EQ(model.Text(F::ChartTime), "8:30 pm");
    // The window opened with type 3 for its transit name. "Jeanne Martin" holds neither a question
    // mark nor the word transit, so the type falls back to 0.
    EXPECT_EQ(model.ListIndex(F::EventType), 0); // a changed name is "Unspecified"
    // 48°51'24'' is 48.8567 degrees and 2°21'08'' is 2.3522. The chart checks below compare with
    // 48.85 and -2.35 within 0.01, which leaves room for the seconds; east longitude is stored as
    // negative.
    EXPECT_EQ(model.Text(F::Latitude), "48°N51'24''");
    EXPECT_EQ(model.Text(F::Longitude), "002°E21'08''");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "CET -1:00");
    // One successful look-up in all: the host counts it when the country is left, and the single
    // atlas query below shows that the place box did not ask as well.
    EXPECT_EQ(host.successes, 1);
    EXPECT_EQ(atlas->FindQueries.size(), 1u); // leaving the place for the country: no look-up
    EXPECT_FALSE(model.LookupPending);

    model.OK_Command_Click();
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_EQ(ChartListCount, 1);
    // ChartListIds is read from index 1, so the first listed chart is entry 1. An entry holds a
    // chart id, not a slot number, and has to go through ChartSlotOfId before the slot can be
    // read.
    const int slot = ChartSlotOfId(ChartListIds[1]);
    const CalcChartSlot& chart = ChartSlot(slot);
    EXPECT_EQ(StripAtNull(chart.Chart.Details.Name), "Jeanne Martin");
    EXPECT_EQ(chart.Chart.Details.DateTime.year, 1961);
    EXPECT_EQ(chart.Chart.Details.DateTime.month, 3);
    EXPECT_EQ(chart.Chart.Details.DateTime.day, 12);
    // 8:30 pm is kept as clock time, 20:30. The zone is stored beside it and not worked into the
    // hour.
    EXPECT_EQ(chart.Chart.Details.DateTime.hour, 20);
    EXPECT_EQ(chart.Chart.Details.DateTime.minute, 30);
    EXPECT_FLOAT_EQ(chart.Chart.Details.Zone.hours, -1);
    EXPECT_NEAR(chart.Chart.Details.Latitude, 48.85, 0.01);
    EXPECT_NEAR(chart.Chart.Details.Longitude, -2.35, 0.01);
    // Saved uses 0 for no and -1 for yes. This test does not turn automatic saving on, so the
    // chart is listed but not in a file.
    EXPECT_EQ(chart.Saved, 0);
    EXPECT_EQ(host.hides, 1);

    // The Moon, the Sun and Mercury at 19:30 UT, from the library itself.
    const double jd = JulianDayOfDateTime(12, 3, 1961, 19.5);
    // The zone gives the hours to add to clock time, so 20:30 with -1 is 19:30 Universal Time, the
    // 19.5 passed above. A zone applied with the wrong sign would give 21:30 and fail here.
    for (int point : {1, 3, 4}) {
        PointRecord position;
        std::string error;
        const int body = SwissEphBodyOfPoint(point, false, false);
        // Swiss Ephemeris takes ephemeris time, so Delta T is added to the Universal Time day
        // number. A negative return means an error, with the reason in the error string.
        ASSERT_GE(SwissEphCalc(jd + DeltaT(jd), body, kSweFlagsSpeed, position, error), 0) << error;
        // The Moon moves about half a degree an hour, so 0.01 degree is roughly one minute of
        // time. An hour's mistake in the zone would show at once in the Moon and also in the Sun,
        // which moves about 0.04 degree an hour.
        EXPECT_NEAR(chart.Longitude[static_cast<size_t>(point)], position.longitude, 0.01) << point;
    }
}

// "lmt" typed into the zone box follows the longitude: the entry window's
// form leaves zero seconds out, the dialogs' form always writes them.
struct LmtCase {
    const char* name;
    // Degrees with west positive, so 75 W is 75 and 2°30' E is -2.5.
    double longitude;
    const char* entry;
    const char* dialog;
};
// GoogleTest finds this overload by argument type and prints the row's name in a failure. Without
// it the struct would be shown as raw bytes.
void PrintTo(const LmtCase& c, std::ostream* os)
{
    *os << c.name;
}
class LocalMeanTime : public ::testing::TestWithParam<LmtCase> {};

TEST_P(LocalMeanTime, TwoForms)
{
    const LmtCase& c = GetParam();
    // The offset is the longitude divided by 15, in hours: 75 gives +5:00, and -2.5 gives ten
    // minutes, written -0:10. The sign follows the longitude, so eastern places are negative.
    EXPECT_EQ(LmtZoneText(c.longitude, ZoneFieldStyle::Entry), c.entry);
    EXPECT_EQ(LmtZoneText(c.longitude, ZoneFieldStyle::Dialog), c.dialog);
}

INSTANTIATE_TEST_SUITE_P(Longitudes, LocalMeanTime,
                         ::testing::Values(LmtCase{"75 W", 75, "LMT +5:00", "LMT +5:00:00"},
                                           LmtCase{"2 30 E", -2.5, "LMT -0:10", "LMT -0:10:00"},
                                           LmtCase{"Greenwich", 0, "LMT +0:00", "LMT +0:00:00"},
                                           // 9 min 24.5 s: rounded to the second, and cut to it.
                                           LmtCase{"Paris", -2.352222, "LMT -0:09:25",
                                                   "LMT -0:09:24"},
                                           LmtCase{"179 59 59 E", -(179 + 59 / 60.0 + 59 / 3600.0),
                                                   "LMT -12:00", "LMT -12:00:00"}),
                         test::NameOfCase());

TEST_F(ChartEntryModelTest, LocalMeanTimeFollowsTheLongitudeOnly)
{
    // The longitude goes in before "lmt" because the zone text is worked out from it when the zone
    // box is left: 75 / 15 is +5:00.
    Type(model, F::Longitude, "75w", "TimezoneEntry");
    Type(model, F::TimezoneEntry, "lmt", "Latitude");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "LMT +5:00");
    // The letter stands where the degree sign would, so "2e30" is 2°30' east, or -2.5 degrees.
    // Leaving the box rewrites the text and also moves the LMT zone to -0:10.
    Type(model, F::Longitude, "2e30", "ChartName");
    EXPECT_EQ(model.Text(F::Longitude), "002°E30'");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "LMT -0:10");
    // A date change leaves local mean time alone.
    Type(model, F::ChartDate, "1 Jan 1900", "ChartTime");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "LMT -0:10");
    // A named zone does not follow the longitude.
    Type(model, F::TimezoneEntry, "est +5", "Latitude");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "EST +5:00");
    // At 75 W local mean time would be +5:00 as well, so the hours alone prove nothing here. The
    // EST in the expected text is what shows that the typed zone was kept.
    Type(model, F::Longitude, "75w", "ChartName");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "EST +5:00");
}

TEST_F(ChartEntryModelTest, LocalApparentTimeFollowsDateTimeAndLongitude)
{
    // Greenwich on 3 November: the Sun runs about 16 minutes 24 seconds ahead
    // of the clock, so apparent time lies 16 minutes east.
    Type(model, F::Longitude, "0w", "ChartDate");
    Type(model, F::ChartDate, "3 Nov 2000", "ChartTime");
    Type(model, F::ChartTime, "12:00", "TimezoneEntry");
    // Date, time and longitude are set first because all three enter into apparent time. At
    // longitude 0 the offset is the equation of time alone.
    Type(model, F::TimezoneEntry, "lat", "Latitude");
    // Eight characters reach as far as the tens of minutes, so "LAT -0:1" accepts any offset from
    // 10 to 19 minutes east. The exact minute and second are left open.
    EXPECT_EQ(model.Text(F::TimezoneEntry).substr(0, 8), "LAT -0:1");
    const std::string november = model.Text(F::TimezoneEntry);
    // In mid-February the Sun lags about 14 minutes: west.
    Type(model, F::ChartDate, "12 Feb 2000", "ChartTime");
    EXPECT_EQ(model.Text(F::TimezoneEntry).substr(0, 8), "LAT +0:1");
    EXPECT_NE(model.Text(F::TimezoneEntry), november);
    // The year spinner keeps it in step.
    model.udDate_Click(2, 1);
    // The spinner steps the year and keeps day and month. The same day a year later has nearly the
    // same equation of time, so the zone must still lie 10 to 19 minutes west.
    EXPECT_EQ(model.Text(F::ChartDate), "12 Feb 2001");
    EXPECT_EQ(model.Text(F::TimezoneEntry).substr(0, 8), "LAT +0:1");
}

// When a place look-up is due. Every row starts from a window whose place
// was just restored (nothing due) and does one thing.
class RestoredPlace : public test::EntryTest {
  protected:
    // A fresh window has a look-up pending, so the place must be restored before a row starts;
    // otherwise the rows that expect true would pass without doing anything.
    void SetUp() override
    {
        test::EntryTest::SetUp();
        model.Form_Load();
        // A place has to be in the list before the window is activated, since the row "listed
        // place chosen" clicks entry 0.
        AddToPlaceList(DefaultPlace, plFavourites, 1);
        model.RefreshOnActivate = true;
        model.Form_Activate();
        model.btnRestore_Click();
        // A fatal failure in SetUp keeps the test body from running, so no row is judged from a
        // wrong starting state.
        ASSERT_FALSE(model.LookupPending);
    }

    test::RecordingEntryHost host;
    ChartEntryModel model{&host};
};

// One field typed into.
struct TypedCase {
    const char* name;
    F field;
    const char* text;
    // The value LookupPending must have after the typing, starting from false.
    bool pending;
};
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}
// WithParamInterface adds GetParam to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base.
class PlaceChangedByTyping : public RestoredPlace,
                             public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PlaceChangedByTyping, Table)
{
    // No focus or leaving handler is called, so the change in the flag comes from the typing
    // itself.
    model.TypeText(GetParam().field, GetParam().text);
    EXPECT_EQ(model.LookupPending, GetParam().pending);
}

// Date and time make a look-up due although the place is the same, because the zone in force
// depends on the moment. A typed latitude leaves the flag alone, so that a look-up does not
// replace what the user entered.
INSTANTIATE_TEST_SUITE_P(Steps, PlaceChangedByTyping,
                         ::testing::Values(TypedCase{"date typed", F::ChartDate, "2", true},
                                           TypedCase{"time typed", F::ChartTime, "9", true},
                                           TypedCase{"place typed", F::Placename, "Pa", true},
                                           TypedCase{"country typed", F::Country, "Fr", true},
                                           TypedCase{"latitude typed", F::Latitude, "1n", false}),
                         test::NameOfCase());

// Rows that do more than type into one field.
struct PendingCase {
    const char* name;
    // The rows are built when the tests are registered, before a fixture exists. The steps
    // therefore capture nothing and get the fixture's model as an argument.
    std::function<void(ChartEntryModel&)> act;
    bool pending;
};
void PrintTo(const PendingCase& c, std::ostream* os)
{
    *os << c.name;
}
class PlaceChangedState : public RestoredPlace,
                          public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PlaceChangedState, Table)
{
    GetParam().act(model);
    EXPECT_EQ(model.LookupPending, GetParam().pending);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlaceChangedState,
    ::testing::Values(
        PendingCase{"place then zone typed",
                    [](ChartEntryModel& m) {
                        m.TypeText(F::Placename, "Paris");
                        // The place makes a look-up due and the zone typed after it cancels that,
                        // since the atlas would otherwise overwrite the user's own zone. In the
                        // opposite order the look-up would be due.
                        m.TypeText(F::TimezoneEntry, "CET");
                    },
                    false},
        PendingCase{"place typed then restored",
                    [](ChartEntryModel& m) {
                        m.TypeText(F::Placename, "Paris");
                        m.btnRestore_Click();
                    },
                    false},
        PendingCase{"listed place chosen",
                    [](ChartEntryModel& m) {
                        m.TypeText(F::Placename, "Pa");
                        // A listed place brings its own coordinates and zone, so the look-up that
                        // typing "Pa" made due is dropped.
                        m.Placename_Click(0);
                    },
                    false},
        PendingCase{"now button a minute later",
                    [](ChartEntryModel& m) {
                        // The clock moves from 12:00 to 12:01 so that the button writes a time
                        // different from the one shown, and a changed time makes the look-up due
                        // again.
                        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 1, 0}));
                        m.NowButton_Click();
                    },
                    true},
        PendingCase{"fresh showing",
                    [](ChartEntryModel& m) {
                        // Cancel followed by activation is how a test hides the window and shows
                        // it again. It puts even a restored place back to being looked up.
                        m.CancelButton_Click();
                        m.Form_Activate();
                    },
                    true},
        PendingCase{"place left for the country",
                    [](ChartEntryModel& m) {
                        m.TypeText(F::Placename, "Paris");
                        // The user is about to give the country, so the look-up waits and stays
                        // due. In the next row another control takes the focus, the look-up runs
                        // at once and the flag is cleared.
                        m.Placename_LostFocus("Country");
                    },
                    true},
        PendingCase{"place left elsewhere",
                    [](ChartEntryModel& m) {
                        m.TypeText(F::Placename, "Paris");
                        m.Placename_LostFocus("ChartName");
                    },
                    false}),
    test::NameOfCase());

TEST_F(ChartEntryModelTest, AutoLookupOffNeverLooksUp)
{
    model.CheckAuto = false;
    // These lines go through both ways of starting a look-up: leaving the country, and leaving the
    // place for a control other than the country. The empty query list shows that neither reached
    // the atlas.
    Type(model, F::Placename, "Paris", "Country");
    Type(model, F::Country, "France", "TimezoneEntry");
    Type(model, F::Placename, "Paris", "ChartName");
    EXPECT_TRUE(atlas->FindQueries.empty());
    EXPECT_EQ(model.Text(F::TimezoneEntry), "GMT +0:00");
}

TEST_F(ChartEntryModelTest, ChosenListedPlaceTakesItsZoneAtTheDate)
{
    // The stored zone is summer time on purpose. For 12 March the test expects CET -1:00, which
    // can come only from working out the zone again for the typed date, not from copying this
    // record.
    PlaceEntry paris;
    paris.placeName = "Paris";
    paris.country = "France";
    paris.latitude = 48.85f;
    paris.longitude = -2.35f;
    paris.zone = MakeZoneRecord(-2, "CEST");
    paris.source = psAtlas;
    paris.firstCode = 31;
    paris.secondCode = 31;
    AddToPlaceList(paris, plFavourites, 1);
    model.Form_Activate();
    // Hiding and showing the window again makes it a fresh showing, after which the list must hold
    // the place added above. The assertion guards the click on entry 0.
    model.CancelButton_Click();
    model.Form_Activate();
    ASSERT_EQ(model.PlaceList.front(), "Paris");
    // The date is typed before the place is chosen, because the choice takes its zone for the date
    // then in the box.
    Type(model, F::ChartDate, "12 Mar 1961", "ChartTime");
    model.Placename_Click(0);
    EXPECT_EQ(model.Text(F::TimezoneEntry), "CET -1:00");
    EXPECT_EQ(model.Text(F::Country), "France");
    EXPECT_EQ(host.successes, 1);
    // OK right after: the listed place is applied again with the date, and
    // the chart is calculated at once.
    model.OK_Command_Click();
    EXPECT_EQ(ChartListCount, 1);
    // A listed place already has its coordinates and atlas codes, so neither the click nor OK may
    // search the atlas by name.
    EXPECT_TRUE(atlas->FindQueries.empty());
}

TEST_F(ChartEntryModelTest, NameDecidesTheEventTypeWhenItChanged)
{
    // "Transit or not?" fits both rules and gives 4, so the question mark wins over the word.
    // "Saturn TRANSIT" shows that the case of the letters does not matter. Each name differs from
    // the one before, so leaving the box counts as a change each time.
    const struct {
        const char* name;
        int type;
    } cases[] = {{"Will it rain?", 4}, {"Saturn TRANSIT", 3}, {"Transit or not?", 4}, {"Anna", 0}};
    for (const auto& c : cases) {
        Type(model, F::ChartName, c.name, "ChartDate");
        EXPECT_EQ(model.ListIndex(F::EventType), c.type) << c.name;
    }
    // A name left unchanged keeps a type set by hand.
    model.SetListIndex(F::EventType, 2);
    // The handlers are called directly because Type would put text in the box. Taking the focus
    // and leaving again with nothing typed must not work out the type afresh, or the 2 set by hand
    // would be lost.
    model.ChartName_GotFocus();
    model.ChartName_LostFocus("ChartDate");
    EXPECT_EQ(model.ListIndex(F::EventType), 2);
    // A blank name is told, and the name box takes the focus back.
    Type(model, F::ChartName, "  ", "ChartDate");
    EXPECT_EQ(messages->Last().title, "Error in Name");
    EXPECT_EQ(host.focused.back(), F::ChartName);
}

TEST_F(ChartEntryModelTest, BadFieldStopsTheAcceptAtThatField)
{
    Type(model, F::ChartName, "Someone", "ChartDate");
    // Typing a zone cancels the look-up a fresh window has pending, so OK judges this text and not
    // one from the atlas.
    model.TypeText(F::TimezoneEntry, "XYZ+99");
    // Latitude is out of range too, being above 90. The message names the zone, which shows that
    // the zone is checked first and that the checks end at the first bad field.
    model.TypeText(F::Latitude, "99N");
    model.OK_Command_Click();
    EXPECT_EQ(ChartListCount, 0);
    EXPECT_EQ(messages->Last().title, "Error in Time Zone");
    EXPECT_EQ(host.focused.back(), F::TimezoneEntry);
    // The window stays open, so the user can correct the box that has the focus.
    EXPECT_EQ(host.hides, 0);
}

// A place that is not found: the first OK stops; a second OK with the
// previous place's coordinates still shown asks before it calculates.
TEST_F(ChartEntryModelTest, SecondOkAfterPlaceNotFoundAsksUnlessTheCoordinatesChanged)
{
    Type(model, F::ChartName, "Someone", "ChartDate");
    // The boxes are typed into but not left, so no look-up has run yet and the first OK has to do
    // it.
    model.TypeText(F::Placename, "Atlantis");
    model.TypeText(F::Country, "France");
    model.OK_Command_Click();
    EXPECT_EQ(ChartListCount, 0);
    // The count of messages so far is kept, as the first OK may show more than one. The next OK
    // must add exactly one question to it.
    const size_t told = messages->shown.size();
    ASSERT_GE(told, 1u);

    // The answer is set before the click because the message box is answered inside
    // OK_Command_Click.
    messages->Answer(msg::Cancel);
    model.OK_Command_Click();
    ASSERT_EQ(messages->shown.size(), told + 1);
    EXPECT_EQ(messages->Last().title, "Place Not Found");
    EXPECT_EQ(ChartListCount, 0);

    messages->Answer(msg::OK);
    model.OK_Command_Click();
    EXPECT_EQ(ChartListCount, 1);

    // New coordinates typed for the unknown place: no question.
    Type(model, F::Placename, "Atlantis", "ChartName");
    // Leaving the place for the name box looks it up at once, and a failed look-up by itself lists
    // no chart.
    EXPECT_EQ(ChartListCount, 1);
    // Both coordinates now differ from those of the previous place. The user has clearly supplied
    // them for the unknown one, so OK calculates with no further message.
    model.TypeText(F::Latitude, "10n");
    model.TypeText(F::Longitude, "20w");
    const size_t before = messages->shown.size();
    model.OK_Command_Click();
    EXPECT_EQ(ChartListCount, 2);
    EXPECT_EQ(messages->shown.size(), before);
}

TEST_F(ChartEntryModelTest, OkMoreStartsTheNextChartWithoutCommentOrEvents)
{
    // What the host will give back as the result of the events editor. The two events are empty,
    // as just their number matters here.
    host.editedEvents = std::make_unique<EventList>();
    host.editedEvents->Events.resize(2);
    model.btnEvents_Click();
    EXPECT_EQ(model.EventsLabel, "2 Events");
    model.SetText(F::Comment, "first\r\nsecond");
    TypeParisBirth();
    // Unlike OK, this button lists the chart and leaves the window showing, which host.visible
    // confirms below.
    model.btnApply_Click();
    ASSERT_EQ(ChartListCount, 1);
    const int first = ChartSlotOfId(ChartListIds[1]);
    EXPECT_EQ(ChartSlotComment(first), "first\r\nsecond");
    EXPECT_EQ(ChartSlotEvents(first).Count(), 2);
    EXPECT_TRUE(host.visible);

    // The comment and events belong to the chart just made and are emptied on the next activation.
    // The other boxes keep their text, so typing a new name is enough for a second chart.
    model.Form_Activate();
    EXPECT_EQ(model.Text(F::Comment), "");
    EXPECT_EQ(model.EventsLabel, "0 Events");
    Type(model, F::ChartName, "Second", "ChartDate");
    model.btnApply_Click();
    ASSERT_EQ(ChartListCount, 2);
    // Entry 2 is the second chart, as the list is counted from 1. Its empty comment and zero
    // events show that nothing was carried over from the first.
    const int second = ChartSlotOfId(ChartListIds[2]);
    EXPECT_EQ(ChartSlotComment(second), "");
    EXPECT_EQ(ChartSlotEvents(second).Count(), 0);
}

TEST_F(ChartEntryModelTest, SavingDefaultsStopsAtTheFirstBadField)
{
    model.TypeText(F::Placename, "Paris");
    model.TypeText(F::Country, "France");
    // Place, country and zone are valid and the latitude is not. With the zone typed after the
    // place no look-up is due, so the typed values are the ones saved.
    model.TypeText(F::TimezoneEntry, "CET -1");
    model.TypeText(F::Latitude, "95N");
    model.TypeText(F::Longitude, "2E21");
    // The stored value is read beforehand, with "none" standing for a missing key, so the
    // comparison works whether or not the settings already had a place.
    const std::string placeBefore = ReadIniString(kMainSection, "Place", "none");
    messages->Answer(msg::OK);
    model.SaveButton_Click();
    EXPECT_EQ(messages->Last().title, "Error in Latitude");
    // Saving is all or nothing: the good fields before the latitude must reach neither
    // DefaultPlace nor the settings file.
    EXPECT_EQ(DefaultPlace.placeName, "London");
    EXPECT_FLOAT_EQ(DefaultPlace.zone.hours, 0);
    EXPECT_EQ(ReadIniString(kMainSection, "Place", "none"), placeBefore);

    // 48N51 is 48 + 51/60 = 48.85 degrees.
    model.TypeText(F::Latitude, "48N51");
    messages->Answer(msg::OK);
    model.SaveButton_Click();
    EXPECT_EQ(DefaultPlace.placeName, "Paris");
    EXPECT_FLOAT_EQ(DefaultPlace.zone.hours, -1);
    EXPECT_NEAR(DefaultPlace.latitude, 48.85, 0.001);
    EXPECT_EQ(ReadIniString(kMainSection, "Place", "none"), "Paris");
    // The new default place also heads the list of places without the window being shown again.
    EXPECT_EQ(model.PlaceList.front(), "Paris");
}

// Editing a chart that is saved in a chart file, with automatic saving on:
// its record is rewritten, no second copy is appended.
TEST_F(ChartEntryModelTest, EditingASavedChartRewritesItsRecord)
{
    // CurrentChartFilePath is used after name and extension are set, so the file created here is
    // the one automatic saving writes to.
    ProgramSettings.ChartFileName = "Mine";
    ProgramSettings.ChartFileExt = ".ZNcht";
    ProgramSettings.AutoSave = true;
    // It starts at a failing value, so the check for 0 passes only if CreateChartFile reports
    // success itself.
    int status = -1;
    CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Mine", status);
    ASSERT_EQ(status, 0);
    TypeParisBirth();
    model.OK_Command_Click();
    ASSERT_EQ(ChartListCount, 1);
    const int slot = ChartSlotOfId(ChartListIds[1]);
    ASSERT_EQ(ChartSlot(slot).Saved, -1) << (messages->shown.empty() ? "" : messages->Last().text);
    // Records in a chart file are numbered from 1, and this is the first one written.
    ASSERT_EQ(ChartSlot(slot).RecordNumber, 1);
    const std::int16_t id = ChartSlot(slot).ChartId;

    // A slot number other than 0 here makes the next OK an edit of that chart and not a new one.
    // It has to be set before OK, and OK puts it back to 0, so the chart typed after this one is
    // new again.
    EditChartSlot = static_cast<std::int16_t>(slot);
    ShowChartRecordInForm(model, ChartSlot(slot).Chart, ChartSlotComment(slot),
                          ChartSlotEvents(slot));
    model.TypeText(F::ChartName, "Jeanne Martin-Roy");
    model.TypeText(F::ChartTime, "8:40 pm");
    model.OK_Command_Click();

    EXPECT_EQ(EditChartSlot, 0);
    EXPECT_EQ(ChartListCount, 1);
    // The chart keeps its id through the edit, so whatever refers to it by id still finds it.
    EXPECT_EQ(ChartSlot(slot).ChartId, id);
    EXPECT_EQ(ChartSlot(slot).Saved, -1);
    std::int32_t count = 0;
    int file = OpenChartFile(CurrentChartFilePath(), count);
    // One record means the old one was rewritten; an appended copy would make it two.
    EXPECT_EQ(count, 1);
    ChartRecord stored;
    ASSERT_TRUE(ReadChartFileRecord(CurrentChartFileKind, file, 1, stored));
    CloseChartFile(CurrentChartFileKind, file);
    // "Jeanne Martin-Roy" has 17 characters. What may follow in the stored name is left out of the
    // comparison.
    EXPECT_EQ(StripAtNull(stored.Details.Name).substr(0, 17), "Jeanne Martin-Roy");
    EXPECT_EQ(stored.Details.DateTime.minute, 40);
}

// The chart database's edit of a stored chart: ticked, the chart replaces
// its record; unticked, it becomes a new chart and the database hides.
TEST_F(ChartEntryModelTest, ReplaceChartInFile)
{
    ProgramSettings.ChartFileName = "Mine";
    ProgramSettings.ChartFileExt = ".ZNcht";
    int status = -1;
    CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Mine", status);
    ASSERT_EQ(status, 0);
    TypeParisBirth();
    model.OK_Command_Click();
    ASSERT_EQ(ChartListCount, 1);
    std::int16_t askForFile = 0, replace = 0;
    // This test does not turn automatic saving on, so the chart is put into the file by hand to
    // become record 1.
    SaveChart(askForFile, replace);
    // A copy and not a reference: the later edits must start from the chart as first stored,
    // whatever happens to the slot.
    const ChartRecord stored = ChartSlot(CurrentChartSlot).Chart;

    // Sets up the window as the database's edit does. It is called before each of the two accepts
    // because an accept clears ReplaceVisible.
    auto openFromDatabase = [&] {
        ShowChartRecordInForm(model, stored, "", EventList{});
        model.ReplaceVisible = true;
        model.ReplaceFile = CurrentChartFilePath();
        model.ReplaceRecord = 1;
        // The details as they stood when the chart was opened, before anything is typed over them.
        model.ReplaceDetails = stored.Details;
        model.ApplyEnabled = false;
    };
    openFromDatabase();
    model.ReplaceChecked = true;
    model.TypeText(F::ChartName, "Jeanne Martin-Roy");
    model.OK_Command_Click();
    EXPECT_FALSE(model.ReplaceVisible);
    EXPECT_EQ(ChartListCount, 1); // replaced in its file, not listed again
    EXPECT_EQ(host.databaseHides, 0);

    openFromDatabase();
    model.ReplaceChecked = false;
    model.TypeText(F::ChartName, "Copy of Jeanne");
    model.OK_Command_Click();
    // The unticked chart is listed beside the first, and the database window hides; the ticked
    // case above did neither.
    EXPECT_EQ(ChartListCount, 2);
    EXPECT_EQ(host.databaseHides, 1);

    std::int32_t count = 0;
    int file = OpenChartFile(CurrentChartFilePath(), count);
    ChartRecord first;
    ASSERT_TRUE(ReadChartFileRecord(CurrentChartFileKind, file, 1, first));
    CloseChartFile(CurrentChartFileKind, file);
    // Still a single record, with the name from the ticked edit: "Copy of Jeanne" went into the
    // list and not into the file.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(StripAtNull(first.Details.Name).substr(0, 17), "Jeanne Martin-Roy");
}

// A calculated chart's comment edited from the main window goes into its
// chart file at once.
TEST_F(ChartEntryModelTest, CommentOfASavedChartIsWrittenToItsFile)
{
    ProgramSettings.ChartFileName = "Mine";
    ProgramSettings.ChartFileExt = ".ZNcht";
    ProgramSettings.AutoSave = true;
    int status = -1;
    CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Mine", status);
    ASSERT_EQ(status, 0);
    TypeParisBirth();
    model.OK_Command_Click();
    ASSERT_EQ(ChartListCount, 1);
    const int slot = ChartSlotOfId(ChartListIds[1]);
    ASSERT_EQ(ChartSlot(slot).RecordNumber, 1);

    CommentModel editor;
    // The editor is told which chart to show by its id as text, not by its slot. The tag must be
    // set before Form_Activate, which fills the name and the comment.
    editor.Tag = std::to_string(ChartListIds[1]);
    editor.Form_Activate();
    // The name and the separator make 16 characters; the rest of the caption is not checked.
    EXPECT_EQ(editor.lblName.substr(0, 16), "Jeanne Martin - ");
    EXPECT_EQ(editor.Memo, "");
    editor.Memo = "Born at home.\r\nTwins.";
    messages->Answer(msg::Cancel);
    // False means the window may not close. The memo was changed but not saved, so the question
    // appears and Cancel holds the editor open with the text still there.
    EXPECT_FALSE(editor.Form_QueryUnload()); // changed: Cancel keeps it open
    EXPECT_EQ(messages->Last().title, "Exit Without Saving?");
    messages->Clear();
    editor.btnSave_Click();
    // After saving, the memo counts as unchanged, so closing is allowed without a question.
    EXPECT_TRUE(editor.Form_QueryUnload());
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ChartSlotComment(slot), "Born at home.\r\nTwins.");

    std::int32_t count = 0;
    int file = OpenChartFile(CurrentChartFilePath(), count);
    ChartRecord stored;
    ASSERT_TRUE(ReadChartFileRecord(CurrentChartFileKind, file, 1, stored));
    CloseChartFile(CurrentChartFileKind, file);
    // The comment is not inside the record, which holds just a link to it. The record is therefore
    // read after the save, to get the link that leads to the new text.
    EXPECT_EQ(ReadChartComment(CurrentChartFileKind, CurrentChartFilePath(), stored.CommentLink),
              "Born at home.\r\nTwins.");
}

TEST_F(ChartEntryModelTest, DateBoxCompletesAndSkipsAsTheUserMeans)
{
    // A day alone takes the month and year the box showed.
    Type(model, F::ChartDate, "17", "ChartTime");
    // The box showed 1 May 2024, so "17" becomes 17 May 2024. The name is still the automatic
    // transit name and follows the new date.
    EXPECT_EQ(model.Text(F::ChartDate), "17 May 2024");
    EXPECT_EQ(model.Text(F::ChartName), "Transits 17 May 2024");
    // Leaving a bad date for the Now button asks nothing; Now fills a date.
    Type(model, F::ChartDate, "31 Smarch", "NowButton");
    EXPECT_TRUE(messages->shown.empty());
    model.NowButton_Click();
    EXPECT_EQ(model.Text(F::ChartDate), "1 May 2024");
    // Anywhere else the bad date is told and keeps the focus.
    Type(model, F::ChartDate, "31 Smarch", "ChartTime");
    EXPECT_EQ(messages->Last().title, "Error in Date");
    EXPECT_EQ(host.focused.back(), F::ChartDate);
    // The wrong text stays as typed, so the user can correct it and need not enter it again.
    EXPECT_EQ(model.Text(F::ChartDate), "31 Smarch");
}

TEST_F(ChartEntryModelTest, QuitKeepsEverythingTyped)
{
    TypeParisBirth();
    model.CancelButton_Click();
    EXPECT_EQ(host.hides, 1);
    // Showing the window again makes a look-up due, but the boxes must come back as they were
    // left, and quitting has listed no chart.
    model.Form_Activate();
    EXPECT_EQ(model.Text(F::ChartName), "Jeanne Martin");
    EXPECT_EQ(model.Text(F::TimezoneEntry), "CET -1:00");
    EXPECT_EQ(ChartListCount, 0);
}

// The real atlas: the zone in force at the birth, saving kinds included.
struct AtlasBirthCase {
    const char* name;
    const char* place;
    const char* country;
    const char* date;
    // Hours to add to clock time for Universal Time, so places east of Greenwich are negative.
    float hours;
};
void PrintTo(const AtlasBirthCase& c, std::ostream* os)
{
    *os << c.name;
}
class ChartEntryOnTheAtlas : public test::EntryTest,
                             public ::testing::WithParamInterface<AtlasBirthCase> {};

TEST_P(ChartEntryOnTheAtlas, ZoneInForceAtTheBirth)
{
    const std::string path = FindInstalledAtlasFile();
    // A missing atlas fails the test with a hint and does not skip it.
    ASSERT_FALSE(path.empty()) << "The atlas file is missing: run scripts/install-deps.sh";
    auto library = std::make_shared<FileAtlasLibrary>(path);
    ASSERT_GT(library->ZSetPathsA("", ""), 0) << library->LoadError();
    // The real atlas replaces the test one before the model is made and loaded, so the look-ups
    // below go to the file.
    InstallAtlasLibrary(library);
    test::RecordingEntryHost host;
    ChartEntryModel model(&host);
    model.Form_Load();
    const AtlasBirthCase& c = GetParam();
    Type(model, F::ChartName, c.name, "ChartDate");
    Type(model, F::ChartDate, c.date, "ChartTime");
    Type(model, F::ChartTime, "12:00", "Placename");
    Type(model, F::Placename, c.place, "Country");
    Type(model, F::Country, c.country, "TimezoneEntry");
    model.OK_Command_Click();
    ASSERT_EQ(ChartListCount, 1) << (messages->shown.empty() ? "" : messages->Last().text);
    const ChartRecord& chart = ChartSlot(ChartSlotOfId(ChartListIds[1])).Chart;
    // New York in July 1943 is 5 - 1 = 4. The message shows the text of the zone box, which helps
    // to tell a wrong rule from a place not found.
    EXPECT_FLOAT_EQ(chart.Details.Zone.hours, c.hours) << model.Text(F::TimezoneEntry);
}

INSTANTIATE_TEST_SUITE_P(
    Births, ChartEntryOnTheAtlas,
    ::testing::Values(
        // United States war time, 1942-1945: Eastern standard time less an hour.
        AtlasBirthCase{"New York war time", "New York", "USA", "1 Jul 1943", 4},
        // British double summer time: two hours ahead of Greenwich.
        AtlasBirthCase{"London double summer time", "London", "United Kingdom", "6 Jun 1944", -2},
        AtlasBirthCase{"Paris 1961", "Paris", "France", "12 Mar 1961", -1}),
    test::NameOfCase());

// The real atlas through the entry window, as a user types a place: the place
// found (its published centre within 0.1 degree; latitude north, longitude
// west positive) and the zone in force at noon of the date, written as the
// tz database's rules give it (hours added to clock time to give Universal
// Time, and the abbreviation that tells the kind of time).
struct TypedPlaceCase {
    const char* name;
    const char* place;
    const char* country;
    const char* date;
    double latitude, longitude;
    // Text as the box shows it. Some zones have no abbreviation, just a signed offset such as
    // "-3:30".
    const char* zone; // the zone box after the look-up
};
void PrintTo(const TypedPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartEntryOnTheRealAtlas : public test::EntryTest,
                                 public ::testing::WithParamInterface<TypedPlaceCase> {
  protected:
    void SetUp() override
    {
        test::EntryTest::SetUp();
        const std::string path = FindInstalledAtlasFile();
        ASSERT_FALSE(path.empty()) << "The atlas file is missing: run scripts/install-deps.sh";
        library = std::make_shared<FileAtlasLibrary>(path);
        ASSERT_GT(library->ZSetPathsA("", ""), 0) << library->LoadError();
        InstallAtlasLibrary(library);
    }

    // Types a birth at noon and accepts it; the chart made, or nullptr.
    const ChartRecord* Enter(const std::string& place, const std::string& country,
                             const std::string& date)
    {
        // Loading the form again gives each call fresh boxes, so a test may call this more than
        // once with the same model.
        entry.Form_Load();
        Type(entry, F::ChartName, "Typed place", "ChartDate");
        Type(entry, F::ChartDate, date, "ChartTime");
        Type(entry, F::ChartTime, "12:00", "Placename");
        Type(entry, F::Placename, place, "Country");
        Type(entry, F::Country, country, "TimezoneEntry");
        entry.OK_Command_Click();
        if (ChartListCount < 1)
            return nullptr;
        // The newest chart is the last entry, as the list is counted from 1. The pointer leads
        // into the program's own slot, so the caller must not delete it.
        return &ChartSlot(ChartSlotOfId(ChartListIds[ChartListCount])).Chart;
    }

    std::shared_ptr<FileAtlasLibrary> library;
    test::RecordingEntryHost entryHost;
    ChartEntryModel entry{&entryHost};
};

TEST_P(ChartEntryOnTheRealAtlas, PlaceAndZoneAtTheDate)
{
    const TypedPlaceCase& c = GetParam();
    const ChartRecord* chart = Enter(c.place, c.country, c.date);
    ASSERT_NE(chart, nullptr) << (messages->shown.empty() ? "" : messages->Last().text);
    EXPECT_NEAR(chart->Details.Latitude, c.latitude, 0.1);
    EXPECT_NEAR(chart->Details.Longitude, c.longitude, 0.1);
    EXPECT_EQ(entry.Text(F::TimezoneEntry), c.zone);
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    // The expected hours come from the expected text through the program's own parser, so each row
    // gives its zone once. "-3:30" becomes -3.5.
    ParseTimeZone(c.zone, hours, abbreviation, error, false);
    EXPECT_FLOAT_EQ(chart->Details.Zone.hours, hours);
}

// In the row for 50 BC, -0:49:56 is 49.93 minutes, or 12.48 degrees at four minutes a degree. That
// is the atlas's own longitude, a little off the 12.51 given here but inside the 0.1 degree
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Queries, ChartEntryOnTheRealAtlas,
    ::testing::Values(
        // Beyond the compiled database's last change (2037): the zone's rules.
        TypedPlaceCase{"NewYork2040", "New York", "USA", "1 Jul 2040", 40.71, 74.01, "EDT +4:00"},
        TypedPlaceCase{"NewYork2040Winter", "New York", "USA", "1 Dec 2040", 40.71, 74.01,
                       "EST +5:00"},
        TypedPlaceCase{"Paris2100", "Paris", "France", "1 Jul 2100", 48.86, -2.35, "CEST -2:00"},
        TypedPlaceCase{"Paris2150", "Paris", "France", "1 Jul 2150", 48.86, -2.35, "CEST -2:00"},
        TypedPlaceCase{"Sydney2399", "Sydney", "Australia", "15 Jan 2399", -33.87, -151.21,
                       "AEDT -11:00"},
        // Before any zone: local mean time of the place's own longitude.
        TypedPlaceCase{"Rome50BC", "Rome", "Italy", "1 Jul 50 BC", 41.89, -12.51, "LMT -0:49:56"},
        // Samoa crossed the date line while on daylight time: +14.
        TypedPlaceCase{"Apia2012", "Apia", "Samoa", "15 Jan 2012", -13.83, 171.77, "-14:00"},
        // Blanks inside a name are one blank.
        TypedPlaceCase{"DoubleBlank", "new  york", "New York", "1 Jul 1990", 40.71, 74.01,
                       "EDT +4:00"},
        // A country that shares its name with a US state: both are searched.
        TypedPlaceCase{"Tbilisi", "Tbilisi", "Georgia", "15 Jan 2000", 41.69, -44.83, "-4:00"},
        TypedPlaceCase{"Atlanta", "Atlanta", "Georgia", "15 Jan 2000", 33.75, 84.39, "EST +5:00"},
        // The nations of the United Kingdom.
        TypedPlaceCase{"Edinburgh", "Edinburgh", "Scotland", "1 Jul 1990", 55.95, 3.19,
                       "BST -1:00"},
        TypedPlaceCase{"Cardiff", "Cardiff", "Wales", "1 Jul 1990", 51.48, 3.18, "BST -1:00"},
        TypedPlaceCase{"Belfast", "Belfast", "Northern Ireland", "1 Jul 1990", 54.60, 5.93,
                       "BST -1:00"},
        TypedPlaceCase{"London", "London", "England", "15 Jan 2000", 51.51, 0.13, "GMT +0:00"},
        // Countries as users name them.
        TypedPlaceCase{"DRCongo", "Kinshasa", "DR Congo", "15 Jan 2000", -4.32, -15.31,
                       "WAT -1:00"},
        TypedPlaceCase{"DemocraticRepublic", "Kinshasa", "Democratic Republic of the Congo",
                       "15 Jan 2000", -4.32, -15.31, "WAT -1:00"},
        TypedPlaceCase{"CongoKinshasa", "Kinshasa", "Congo-Kinshasa", "15 Jan 2000", -4.32, -15.31,
                       "WAT -1:00"},
        TypedPlaceCase{"USVirginIslands", "Charlotte Amalie", "US Virgin Islands", "15 Jan 2000",
                       18.34, 64.93, "AST +4:00"},
        TypedPlaceCase{"BritishVirginIslands", "Road Town", "British Virgin Islands", "15 Jan 2000",
                       18.43, 64.62, "AST +4:00"},
        TypedPlaceCase{"SouthKorea", "Seoul", "South Korea", "15 Jan 2000", 37.57, -126.98,
                       "KST -9:00"},
        TypedPlaceCase{"NorthKorea", "Pyongyang", "North Korea", "15 Jan 2000", 39.03, -125.75,
                       "KST -9:00"},
        TypedPlaceCase{"Iran", "Tehran", "Iran", "15 Jan 2000", 35.69, -51.39, "-3:30"},
        TypedPlaceCase{"Russia", "Moscow", "Russia", "15 Jan 2000", 55.76, -37.62, "MSK -3:00"},
        TypedPlaceCase{"Syria", "Damascus", "Syria", "15 Jan 2000", 33.51, -36.29, "EET -2:00"},
        TypedPlaceCase{"Vietnam", "Hanoi", "Vietnam", "15 Jan 2000", 21.03, -105.85, "-7:00"},
        TypedPlaceCase{"Bolivia", "La Paz", "Bolivia", "15 Jan 2000", -16.50, 68.15, "+4:00"},
        TypedPlaceCase{"Venezuela", "Caracas", "Venezuela", "15 Jan 2000", 10.49, 66.88, "+4:00"},
        TypedPlaceCase{"Tanzania", "Dodoma", "Tanzania", "15 Jan 2000", -6.17, -35.74, "EAT -3:00"},
        TypedPlaceCase{"Taiwan", "Taipei", "Taiwan", "15 Jan 2000", 25.05, -121.53, "CST -8:00"},
        TypedPlaceCase{"Moldova", "Chisinau", "Moldova", "15 Jan 2000", 47.01, -28.86, "EET -2:00"},
        TypedPlaceCase{"Laos", "Vientiane", "Laos", "15 Jan 2000", 17.97, -102.60, "-7:00"},
        TypedPlaceCase{"Czechia", "Prague", "Czechia", "15 Jan 2000", 50.09, -14.42, "CET -1:00"},
        TypedPlaceCase{"CzechRepublic", "Prague", "Czech Republic", "15 Jan 2000", 50.09, -14.42,
                       "CET -1:00"},
        TypedPlaceCase{"Turkey", "Ankara", "Turkey", "15 Jan 2000", 39.93, -32.86, "EET -2:00"},
        TypedPlaceCase{"Turkiye", "Ankara", "Türkiye", "15 Jan 2000", 39.93, -32.86, "EET -2:00"}),
    test::NameOfCase());

TEST_F(ChartEntryOnTheRealAtlas, BeyondTheEphemerisNoZoneIsGivenAsFound)
{
    // The look-up says why; the window then asks before it keeps the
    // previous place's zone, and the user declines.
    messages->Answer(msg::Cancel);
    EXPECT_EQ(Enter("Paris", "France", "1 Jul 2450"), nullptr);
    ASSERT_FALSE(messages->shown.empty());
    // The first message must name the last year covered, so the user learns that the date is the
    // trouble.
    EXPECT_NE(messages->shown.front().text.find("2399"), std::string::npos)
        << messages->shown.front().text;
    // No success may be reported, and no message may blame the place, because Paris is in the
    // atlas and only the zone for 2450 cannot be given.
    EXPECT_EQ(entryHost.successes, 0);
    for (const auto& m : messages->shown)
        EXPECT_EQ(m.text.find("was not found in the atlas"), std::string::npos) << m.text;
}

TEST_F(ChartEntryOnTheRealAtlas, PersonalPlaceKeepsItsFixedZoneAcrossARestart)
{
    PlaceEntry hut;
    hut.placeName = "Base Hut";
    hut.country = "Antarctica";
    hut.latitude = -77.85f;
    hut.longitude = -166.67f;
    hut.source = psTyped;
    hut.firstCode = hut.secondCode = NoAtlasCode;
    // New Zealand has summer time in January, so -12 for 15 Jan 2000 can be right only if the
    // place keeps its own fixed zone and no daylight rule is applied.
    hut.zone = MakeZoneRecord(-12, "NZST");
    ASSERT_TRUE(AddPersonalAtlasPlace(hut));
    // Without this the reload at the end of the loop would find no file to read the place back
    // from.
    ASSERT_TRUE(SavePersonalAtlas());
    // The first pass uses the place as held in memory. The end of that pass empties the personal
    // atlas and reads it from its file, so the second pass tests what was written.
    for (const char* when : {"this session", "after a restart"}) {
        SCOPED_TRACE(when);
        const ChartRecord* chart = Enter("Base Hut", "Antarctica", "15 Jan 2000");
        ASSERT_NE(chart, nullptr) << (messages->shown.empty() ? "" : messages->Last().text);
        EXPECT_FLOAT_EQ(chart->Details.Zone.hours, -12);
        EXPECT_EQ(entry.Text(F::TimezoneEntry), "NZST -12:00");
        EXPECT_NEAR(chart->Details.Latitude, -77.85, 0.01);
        // The restart: the personal atlas read again from its file.
        ResetPersonalAtlas();
        LoadPersonalAtlas();
        // One entry means the place was neither lost nor doubled by the reload.
        ASSERT_EQ(PersonalAtlas.size(), 1u);
    }
}

TEST_F(ChartEntryOnTheRealAtlas, DamagedAtlasSaysWhatIsWrongAndHowToMendItOnce)
{
    const std::string folder = test::MakeTempFolder("atlas");
    const std::string damaged = folder + std::string(AtlasFileName);
    {
        // The block closes the stream, and so writes everything out, before the library opens the
        // file.
        std::ofstream out(damaged, std::ios::binary);
        out << "ZNATLAS" << std::string(80, '\x01');
    }
    auto broken = std::make_shared<FileAtlasLibrary>(damaged);
    bool builtIn = false;
    // The comma operator installs the library first and then tests the result of InitAtlas. The
    // extra parentheses keep the macro from taking the commas as separate arguments.
    EXPECT_FALSE((InstallAtlasLibrary(broken), InitAtlas(builtIn, AtlasPaths{})));
    const std::string problem = AtlasInstallProblem();
    // The message must give the full path of the damaged file and the script to run, so the user
    // can mend it from the message alone.
    EXPECT_NE(problem.find(damaged), std::string::npos) << problem;
    EXPECT_NE(problem.find("scripts/run.sh"), std::string::npos) << problem;
    messages->Clear();
    messages->Answer(msg::Cancel);
    EXPECT_EQ(Enter("Paris", "France", "15 Jan 2000"), nullptr);
    ASSERT_FALSE(messages->shown.empty());
    // The first look-up shows the problem before any other message. The second attempt below may
    // show others, but not this one again.
    EXPECT_EQ(messages->shown[0].text, problem);
    messages->Clear();
    Enter("Paris", "France", "15 Jan 2000");
    for (const auto& m : messages->shown)
        EXPECT_NE(m.text, problem);
}

// While the user's actions are recorded, a chart typed in becomes a Cast
// chart step that holds it; an edited chart is no new action.
TEST_F(ChartEntryModelTest, NewChartIsRecordedAsACastStepAndAnEditIsNot)
{
    // Recording starts before the chart is typed, as the step is made when OK accepts it.
    StartRecording();
    TypeParisBirth();
    model.OK_Command_Click();
    ASSERT_EQ(ChartListCount, 1);
    const int slot = ChartSlotOfId(ChartListIds[1]);
    // A reference, so the count after the edit is read from the live list and not from an old
    // copy.
    const TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 1);
    // Steps are counted from 1.
    const TaskStep& step = list.Step(1);
    EXPECT_EQ(step.Kind, TaskCastChart);
    EXPECT_EQ(step.NewChart, ChartSlot(slot).ChartId);
    EXPECT_EQ(step.Rule.base, kDateRuleFixed);
    EXPECT_EQ(step.Rule.dateTime, ChartSlot(slot).Chart.Details.DateTime);
    // The step holds the whole chart in encoded form. Decoding it shows that name, time and place
    // survive, so the step does not depend on the listed chart.
    const ChartRecord recorded = DecodeTaskChartRecord(step.ChartRec);
    EXPECT_EQ(recorded.Details.Name, "Jeanne Martin");
    EXPECT_EQ(recorded.Details.DateTime.hour, 20);
    EXPECT_FLOAT_EQ(recorded.Details.Latitude, ChartSlot(slot).Chart.Details.Latitude);

    EditChartSlot = static_cast<std::int16_t>(slot);
    ShowChartRecordInForm(model, ChartSlot(slot).Chart, "", EventList{});
    model.TypeText(F::ChartTime, "8:40 pm");
    model.OK_Command_Click();
    // The edit went through OK as well, but with EditChartSlot set it adds no step.
    EXPECT_EQ(list.StepCount(), 1);
    StopRecording();
}

} // namespace
} // namespace zn
