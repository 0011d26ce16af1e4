// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/animate_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../entry/entry_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/stationary_points.h"
#include "core/basic/numeric.h"
#include "core/files/settings_access.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "data/places/scripted_atlas_library.h"
#include "pages/model/page_class.h"
#include "pages/model/page_format.h"
#include "support/case_names.h"
#include "ui/common/animated_charts.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/new_chart.h"
#include "ui/views/event_sel_model.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

// Builds the expected and starting moments of the tests. The date call and the time call fill the
// same record, so each supplies its own half; leaving out the time gives midnight.
DateTimeRecord At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    DateTimeRecord r;
    MakeDateRecord(y, mo, d, r);
    MakeTimeRecord(h, mi, s, r);
    return r;
}

// Turns a moment into text so that a failed comparison prints both moments readably. Only the six
// calendar and clock fields count, down to whole seconds, and other fields of the record cannot
// make two moments differ.
std::string Text(const DateTimeRecord& r)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day,
                  r.hour, r.minute, r.second);
    return buffer;
}

// ---- Stepping ---------------------------------------------------------

struct StepCase {
    const char* name;
    DateTimeRecord from;
    int unit;
    // Signed and fractional: -3 with asuMonths goes three months back.
    double amount;
    DateTimeRecord to;
};

class SteppedMomentTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedMomentTest, MovesTheMoment)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(Text(SteppedMoment(c.from, c.unit, c.amount)), Text(c.to));
}

// Month and year steps keep the day and clock time unless the target month is too short, when the
// day drops to its last: 31 January plus one month is 29 February in 2024 but 28 February in 2023.
// Fifteen months back from March 2024 passes two year ends' worth of months and lands in December
// 2022. Names must be unique and made of letters, digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Steps, SteppedMomentTest,
    ::testing::Values(
        StepCase{"MonthFrom31JanLeap", At(2024, 1, 31, 10), asuMonths, 1, At(2024, 2, 29, 10)},
        StepCase{"MonthFrom31JanCommon", At(2023, 1, 31, 10), asuMonths, 1, At(2023, 2, 28, 10)},
        StepCase{"ThreeMonthsBack", At(2024, 3, 15, 8, 20), asuMonths, -3, At(2023, 12, 15, 8, 20)},
        StepCase{"FifteenMonthsBack", At(2024, 3, 15), asuMonths, -15, At(2022, 12, 15)},
        StepCase{"TwelveMonthsOn", At(2024, 3, 15), asuMonths, 12, At(2025, 3, 15)},
        StepCase{"LeapDayYearOn", At(2024, 2, 29, 12), asuYears, 1, At(2025, 2, 28, 12)},
        StepCase{"LeapDayFourYearsOn", At(2024, 2, 29, 12), asuYears, 4, At(2028, 2, 29, 12)},
        StepCase{"HoursAcrossMidnight", At(2024, 5, 1, 22, 30), asuHours, 3, At(2024, 5, 2, 1, 30)},
        StepCase{"HoursAcrossYearEnd", At(2023, 12, 31, 23), asuHours, 2, At(2024, 1, 1, 1)},
        StepCase{"HoursBackAcrossYearEnd", At(2024, 1, 1, 1), asuHours, -2, At(2023, 12, 31, 23)},
        StepCase{"MinutesOn", At(2024, 5, 1, 12, 59), asuMinutes, 2, At(2024, 5, 1, 13, 1)},
        StepCase{"WeeksOn", At(2024, 2, 26, 6), asuWeeks, 1, At(2024, 3, 4, 6)},
        StepCase{"DaysBack", At(2024, 3, 1), asuDays, -1, At(2024, 2, 29)},
        StepCase{"SecondAtMidnight", At(2024, 5, 1, 23, 59, 59), asuSeconds, 1, At(2024, 5, 2)}),
    NameOfCase());

// Day number plus the clock time as a fraction of a day, with the zone left out. Callers compare
// two of these results, so the hour at which a day number begins cancels out. To compare universal
// times, add the zone's hours divided by 24 first.
double JulianDayOf(const DateTimeRecord& r)
{
    return JulianDayOfDate(r.day, r.month, r.year) +
           (r.hour + r.minute / 60.0 + r.second / 3600.0) / 24.0;
}

// Whole months and years follow the calendar, but a fraction has no calendar day to land on, so it
// is turned into days. 1.5 months are 1.5 * 365.24219907 / 12, about 45.655 days, and half a year
// is about 182.621 days. The tolerance is one and a half seconds, since a record holds whole
// seconds.
TEST(AnimateSteps, FractionalMonthsAndYearsMoveByTheTropicalYear)
{
    const DateTimeRecord from = At(2024, 3, 15, 12);
    const DateTimeRecord months = SteppedMoment(from, asuMonths, 1.5);
    EXPECT_NEAR(JulianDayOf(months) - JulianDayOf(from), 1.5 * 365.24219907 / 12, 1.5 / 86400);
    const DateTimeRecord years = SteppedMoment(from, asuYears, 0.5);
    EXPECT_NEAR(JulianDayOf(years) - JulianDayOf(from), 0.5 * 365.24219907, 1.5 / 86400);
}

// Each step starts from the rounded record the last one returned, so an error too small to see in
// one step would pile up over 3600 of them. The second start also carries the clock over a year
// end, from 1850-12-31 23:30 to 1851-01-01 00:30.
TEST(AnimateSteps, ThirtySixHundredSecondsAreOneHourExactly)
{
    for (const DateTimeRecord start : {At(2024, 5, 1, 12), At(1850, 12, 31, 23, 30)}) {
        DateTimeRecord t = start;
        for (int i = 0; i < 3600; ++i)
            t = SteppedMoment(t, asuSeconds, 1);
        EXPECT_EQ(Text(t), Text(SteppedMoment(start, asuHours, 1))) << Text(start);
        // These two checks do not depend on the hour step being right: after a full hour the
        // minute is back where it began and the second is 0.
        EXPECT_EQ(t.minute, start.minute);
        EXPECT_EQ(t.second, 0);
    }
}

struct ShiftCase {
    const char* name;
    // The difference to take off the clock, counted positive to the west: 5 turns 02:15 into 21:15
    // of the day before, and -9.5 turns 12:00 into 21:30.
    float hours;
    // Adds the hours instead of taking them off, which undoes a shift: 02:15 with 5 becomes 07:15.
    bool negate;
    DateTimeRecord from;
    DateTimeRecord to;
};

class ShiftByZoneTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftByZoneTest, KeepsUniversalTime)
{
    const ShiftCase& c = GetParam();
    // Starts as a default record, so both the date and the time compared below have to come from
    // the call.
    DateTimeRecord target;
    ShiftDateTimeByZone(c.hours, c.from, target, c.negate);
    EXPECT_EQ(Text(target), Text(c.to));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ShiftByZoneTest,
    ::testing::Values(
        ShiftCase{"NoChange", 0, false, At(2024, 5, 1, 12, 34, 56), At(2024, 5, 1, 12, 34, 56)},
        // London (0) to Berlin (-1): the clock reads one hour later.
        ShiftCase{"EastwardOneHour", -1, false, At(2024, 5, 1, 23, 30), At(2024, 5, 2, 0, 30)},
        ShiftCase{"WestwardAcrossYear", 5, false, At(2024, 1, 1, 2, 15), At(2023, 12, 31, 21, 15)},
        ShiftCase{"Negated", 5, true, At(2024, 1, 1, 2, 15), At(2024, 1, 1, 7, 15)},
        ShiftCase{"HalfHour", -9.5f, false, At(2024, 5, 1, 12), At(2024, 5, 1, 21, 30)}),
    NameOfCase());

// The four slider positions fit a curve of 20 * 10^(position / 500) milliseconds: 100 gives 31.7,
// rounded to 32, and 500 gives 200. Equal slider movements therefore multiply the interval by
// equal factors. The tooltip shows seconds with at most two decimals here, so 32 ms reads 0.03s.
TEST(AnimateControls, SliderStepCountAndToolTip)
{
    EXPECT_EQ(TimerIntervalOfSlider(0), 20);
    EXPECT_EQ(TimerIntervalOfSlider(100), 32);
    EXPECT_EQ(TimerIntervalOfSlider(500), 200);
    EXPECT_EQ(TimerIntervalOfSlider(1000), 2000);
    EXPECT_EQ(SpeedToolTip(20), "0.02s");
    EXPECT_EQ(SpeedToolTip(2000), "2s");
    EXPECT_EQ(SpeedToolTip(32), "0.03s");
    // A count of 0 would leave the animation standing still, so it becomes 1, as does text that is
    // not a number. Negative and fractional counts pass through unchanged.
    EXPECT_EQ(StepCountOfText("0"), 1);
    EXPECT_EQ(StepCountOfText("days"), 1);
    EXPECT_EQ(StepCountOfText("-2"), -2);
    EXPECT_EQ(StepCountOfText("1.5"), 1.5);
}

// On a wide screen the height is limited to the width less 95 pixels, so a 700 x 700 window
// becomes 605 high.
TEST(AnimateControls, TheDrawingAreaIsNeverHigherThanWideOnAWideScreen)
{
    // Width, height, screen width and height: the height the window takes.
    EXPECT_EQ(AnimateWindowHeight(700, 700, 1920, 1080), 700 - 95);
    EXPECT_EQ(AnimateWindowHeight(1000, 600, 1920, 1080), 600);
    // Exactly at the limit, 1000 - 95 = 905, so the height stays.
    EXPECT_EQ(AnimateWindowHeight(1000, 905, 1920, 1080), 905);
    // A screen higher than wide leaves the window as it is.
    EXPECT_EQ(AnimateWindowHeight(700, 900, 1080, 1920), 900);
}

// A page of formats, each width x height pixels and for the printer or not.
PageClass PageOfFormats(std::initializer_list<std::tuple<int, int, bool>> formats)
{
    PageClass page;
    for (const auto& [width, height, printer] : formats) {
        // A new object for each format, because the page is handed a shared pointer; reusing one
        // object would give all entries the last size. The order of adding matters too, since the
        // tests expect format numbers counted from 1 in this order.
        auto format = std::make_shared<PageFormat>();
        format->XPixels = static_cast<std::int16_t>(width);
        format->YPixels = static_cast<std::int16_t>(height);
        format->ForPrinter = printer;
        page.AddFormat(format);
    }
    return page;
}

TEST(AnimateControls, TheAreaTakesTheScreenFormatNearestItsSize)
{
    // An output of the call. It starts true here so that the check for false shows the call really
    // sets it.
    bool printerOnly = true;
    // A printer format of the area's very size loses to a screen format.
    const PageClass mixed =
        PageOfFormats({{1000, 700, true}, {640, 480, false}, {1024, 768, false}});
    // Format 3 is 1024 x 768, off by 24 and 68 pixels, against 360 and 220 for 640 x 480. The
    // result counts from 1 and includes the printer format that was passed over.
    EXPECT_EQ(ChooseAnimationFormat(mixed, 1000, 700, printerOnly), 3);
    EXPECT_FALSE(printerOnly);
    EXPECT_EQ(ChooseAnimationFormat(mixed, 600, 450, printerOnly), 2);
    // Printer formats alone: the nearest of them; one without a size never.
    const PageClass printed = PageOfFormats({{0, 0, true}, {2400, 3300, true}, {3300, 2400, true}});
    // The format of 0 x 0 lies closest to 800 x 600 by plain numbers, so it has to be skipped
    // explicitly. For the other two the differences in width and height both add up to 4300
    // pixels; by the sum of squares the third is nearer, with 9.49 against 9.85 million.
    EXPECT_EQ(ChooseAnimationFormat(printed, 800, 600, printerOnly), 3);
    EXPECT_TRUE(printerOnly);
}

// The tighter side sets the scale and the other side is centred. For 2400 x 3300 in 800 x 600 the
// height limits: the width is 600 * 2400 / 3300 = 436 and the left margin (800 - 436) / 2 = 182.
// In the second case the width limits: the height is 291 and the top margin of 154.5 becomes 154.
TEST(AnimateControls, APrinterFormatIsCentredAtItsShape)
{
    // Format width and height, area width and height: where the picture goes.
    EXPECT_EQ(FitFormatInArea(2400, 3300, 800, 600), (AnimationPictureBox{182, 0, 436, 600}));
    EXPECT_EQ(FitFormatInArea(3300, 2400, 400, 600), (AnimationPictureBox{0, 154, 400, 291}));
    EXPECT_EQ(FitFormatInArea(800, 600, 800, 600), (AnimationPictureBox{0, 0, 800, 600}));
    // A format without a width has no shape to keep, and the division by it must not happen; the
    // picture takes the whole area.
    EXPECT_EQ(FitFormatInArea(0, 600, 800, 600), (AnimationPictureBox{0, 0, 800, 600}));
}

// ---- The window's charts --------------------------------------------------

ChartDetails Person(const std::string& name, int year, float zone, float longitude, float latitude,
                    const std::string& place, const std::string& country)
{
    ChartDetails d;
    d.Name = name;
    d.Place = place;
    d.Country = country;
    // Day and time are the same for each person, 14 June at 09:30, so the tests can write down
    // expected moments from the year alone.
    d.DateTime = At(year, 6, 14, 9, 30);
    // Hours and longitudes count positive to the west: Berlin is zone -1 and longitude -13.4.
    // Local time plus the zone's hours is therefore universal time.
    d.Zone = MakeZoneRecord(zone, zone == 0 ? "GMT" : "LT");
    d.Longitude = longitude;
    d.Latitude = latitude;
    return d;
}

// Gives each test a fresh model on top of the entry tests' environment. The model works on shared
// global state, namely the AnimatedCharts entries, the chart slots, ProgramSettings and the chart
// list, so a test that looks at an entry must first fill it through the model or by hand.
class AnimateModelTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Must come before the two assignments below, because loading fills ProgramSettings from
        // the stored settings and would overwrite them.
        LoadSettings();
        ProgramSettings.ACSAtlas = true;
        ProgramSettings.DefaultZoneHours = 0;
        // Lets a test check that its own actions showed no message, whatever the setup produced.
        messages->Clear();
    }
    // A chart of the list; its id.
    int AddChart(const ChartDetails& details, int chartClass = ChartClassNatal,
                 int eventType = EventTypeUnspecified)
    {
        // Calculates the chart into a slot, adjusts its class there and puts it into the chart
        // list. Callers get the list id, not the slot number, and find the slot again with
        // ChartSlotOfId.
        ChartRecord record;
        record.Details = details;
        record.EventType = static_cast<std::uint8_t>(eventType);
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not
        // compile in a function that returns an int.
        EXPECT_GE(slot, 1);
        // Set after the calculation, so the positions stay those of an ordinary radix and only the
        // class differs. It has to happen before the chart is kept, so that the list receives the
        // changed class.
        ChartSlot(slot).Chart.ChartClass = static_cast<std::uint8_t>(chartClass);
        KeepNewChart(slot, 0, false);
        return ChartSlot(slot).ChartId;
    }
    // The Sun's longitude in degrees, asked directly of the Swiss Ephemeris as an independent
    // reference for the model's charts. The library writes six values and an error text of up to
    // 256 characters, and returns a negative number on failure.
    static double SwissSun(double jdUT)
    {
        double xx[6];
        char serr[256];
        EXPECT_GE(swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, xx, serr), 0) << serr;
        return xx[0];
    }

    AnimateModel model;
};

// A date typed without month and year takes those of the last date typed;
// text that is no date or time keeps the moment.
TEST_F(AnimateModelTest, TypedDatesCarryTheLastMonthAndYear)
{
    AnimateModel m;
    int redraws = 0;
    m.Services.Redraw = [&redraws](bool) { ++redraws; };
    // The 09:30 is there to be preserved: typing a date replaces the date part alone.
    m.Moment = At(2000, 1, 1, 9, 30);
    ASSERT_TRUE(m.TypeDate("3 Mar 1991"));
    ASSERT_TRUE(m.TypeDate("20"));
    EXPECT_EQ(DateRecordText(m.Moment), DateRecordText(At(1991, 3, 20, 9, 30)));
    EXPECT_FALSE(m.TypeDate("31 Foo"));
    EXPECT_FALSE(m.TypeTime("25:99"));
    EXPECT_EQ(DateRecordText(m.Moment), DateRecordText(At(1991, 3, 20, 9, 30)));
    ASSERT_TRUE(m.TypeTime("18:45"));
    EXPECT_EQ(m.Moment.hour, 18);
    EXPECT_EQ(m.Moment.minute, 45);
    // One redraw for each accepted entry: two dates and one time. The two refused texts cause
    // none.
    EXPECT_EQ(redraws, 3);
}

TEST_F(AnimateModelTest, TransitsWithoutChartAreNamedTransitsAndKeepTheName)
{
    // The model's calls build on each other: choose the charts, set the moment, assign slots, make
    // the name, prepare the records, then recalculate or step.
    model.SetTransitsOnly();
    model.Moment = At(2024, 5, 1, 12);
    model.AssignChartSlots();
    // Moving charts are calculated in slots above the user's own, counting down: entry 1 uses 114
    // and entry 2 uses 113.
    EXPECT_EQ(model.Slots[1], 114);
    model.MakeEventName();
    model.PrepareAnimatedCharts();
    const ChartRecord& r = AnimatedCharts[1].Chart;
    EXPECT_EQ(r.Details.Name, "Transits");
    EXPECT_EQ(r.EventType, kTransitEventType);
    model.StepUnit = asuDays;
    // Moves the moment by ten days, to 11 May at 12:00, and recalculates the chart in its slot as
    // well, so no separate RecalcCharts call is needed.
    model.StepAnimation(10);
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Name, "Transits");
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "Transits");
    // The library's Sun ten days on, at the default place (zone 0).
    const double jd = swe_julday(2024, 5, 11, 12.0, SE_GREG_CAL);
    // Norm180 brings the difference into the half circle around zero, so 359.999 and 0.001 degrees
    // count as close. The tolerance is one second of arc.
    EXPECT_NEAR(Norm180(ChartSlot(114).Longitude[ptSun] - SwissSun(jd)), 0, 1 / 3600.0);
    // The user's slots are untouched.
    for (int slot = 1; slot <= kUserChartSlots; ++slot)
        EXPECT_NE(ChartSlot(slot).Chart.Details.Name, "Transits") << slot;
}

// The station marks' records kept from step to step are the ones a fresh
// calculation finds, also across Mercury's station of 2024 April 1.
TEST_F(AnimateModelTest, StationsKeptAcrossStepsAreTheOnesFoundAfresh)
{
    model.SetTransitsOnly();
    model.Moment = At(2024, 3, 24, 12);
    model.AssignChartSlots();
    model.PrepareAnimatedCharts();
    model.RecalcCharts(false);
    model.StepUnit = asuDays;
    const CalcSettings options = CalcOptions();
    bool crossed = false;
    double firstNext = 0;
    // Sixteen steps of a day cover 25 March to 9 April at noon, which puts the station well inside
    // the loop.
    for (int day = 0; day < 16; ++day) {
        model.StepAnimation(1);
        // A reference into the slot, so what one step finds is still there at the next. The fresh
        // record below starts empty each time.
        StationCacheRecord& kept = ChartSlot(114).StationCache[ptMercury];
        FillPointStationData(114, ptMercury, kept, true, options);
        // Slot 113 serves as scratch space for the same chart; it is free because this animation
        // has one entry only, in slot 114.
        CalcChartRecord(ChartSlot(114).Chart, "", EventList{}, "", 0, 113, options);
        StationCacheRecord fresh;
        FillPointStationData(113, ptMercury, fresh, true, options);
        EXPECT_NEAR(kept.PrevStationDay, fresh.PrevStationDay, 1e-6) << day;
        EXPECT_NEAR(kept.NextStationDay, fresh.NextStationDay, 1e-6) << day;
        if (day == 0)
            firstNext = kept.NextStationDay;
        // Once the station is passed, the one that lay ahead on the first day must be the one
        // behind. The exact comparison of doubles works because the kept value is carried over.
        // Without this flag the loop could pass without meeting a station at all.
        crossed = crossed || kept.PrevStationDay == firstNext;
    }
    EXPECT_TRUE(crossed);
}

TEST_F(AnimateModelTest, ASingleChartMovesFromItsOwnMomentUnderItsName)
{
    const int id = AddChart(Person("Ann Lee", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    // The ids count from 1, with an unused 0 in front. The next arguments are the number of charts
    // selected and the number of positions on the page.
    model.FillFromSelection({0, static_cast<std::int16_t>(id)}, 1, 1);
    EXPECT_FALSE(AnimatedCharts[1].Fixed);
    // Method -1 marks a chart that itself moves through time, as opposed to 0 for a fixed chart or
    // a positive number for a progression, direction or the transits wheel.
    EXPECT_EQ(AnimatedCharts[1].Method, -1);
    model.AssignChartSlots();
    model.MakeEventName();
    model.PrepareAnimatedCharts();
    EXPECT_EQ(Text(model.Moment), Text(At(1985, 6, 14, 9, 30)));
    EXPECT_EQ(model.MovingName, "Ann Lee");
    model.RecalcCharts(false);
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "Ann Lee");
    EXPECT_EQ(ChartSlot(114).Chart.EventType, kTransitEventType);
    // A step renames the moving chart by its moment.
    model.StepUnit = asuHours;
    // One hour on from 09:30 is still 14 June, so the new name carries the same date as the birth.
    model.StepAnimation(1);
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "Event of " + DateRecordText(At(1985, 6, 14)));
    // A step of nothing recalculates without renaming.
    model.MovingName = "kept";
    model.StepAnimation(0);
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "kept");
}

TEST_F(AnimateModelTest, SelectionKeepsOnlyTheFirstOfSeveralFixed)
{
    const int natal = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    const int transit = AddChart(Person("Transits of May", 2024, 0, 0.1f, 51.5f, "London", "UK"),
                                 ChartClassNatal, kTransitEventType);
    const int other = AddChart(Person("Bob", 1990, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    const std::int16_t a = static_cast<std::int16_t>(natal);
    const std::int16_t t = static_cast<std::int16_t>(transit);
    const std::int16_t b = static_cast<std::int16_t>(other);

    // The first chart becomes the fixed one and the second moves, although both are natal. The
    // result is false because two charts fill the two positions.
    EXPECT_FALSE(model.FillFromSelection({0, a, b}, 2, 2));
    EXPECT_TRUE(AnimatedCharts[1].Fixed);
    EXPECT_EQ(AnimatedCharts[1].Method, 0);
    EXPECT_FALSE(AnimatedCharts[2].Fixed);
    EXPECT_EQ(AnimatedCharts[2].Method, -1);

    // A chart stored with the transit event type moves even in first place, where a natal chart
    // would be fixed.
    model.FillFromSelection({0, t, a}, 2, 2);
    EXPECT_FALSE(AnimatedCharts[1].Fixed);
    EXPECT_EQ(AnimatedCharts[1].Method, -1);

    // Fewer charts than the page's positions, or a 0 among them.
    EXPECT_TRUE(model.FillFromSelection({0, a, b}, 2, 3));
    EXPECT_TRUE(model.FillFromSelection({0, a, 0}, 2, 2));
}

TEST_F(AnimateModelTest, DerivedBasesBecomeNatalAndNonNatalProgressionsStayDefault)
{
    for (const int chartClass :
         {ChartClassCombined, ChartClassHarmonic, ChartClassAntiscia, ChartClassVedic}) {
        const int id =
            AddChart(Person("Derived", 1985, 0, 0.1f, 51.5f, "London", "UK"), chartClass);
        // Method -1 animates the chart itself, which needs a plain radix to recalculate for each
        // moment, so the entry's class and type are reset whatever the base was.
        model.InitializeToSingleChart(id, -1);
        EXPECT_EQ(AnimatedCharts[1].Chart.ChartClass, ChartClassNatal) << chartClass;
        EXPECT_EQ(AnimatedCharts[1].Chart.ChartType, ChartTypeChart) << chartClass;
    }
    // A progression over a chart that is not natal: a default chart, quietly.
    const int combined =
        AddChart(Person("Composite", 1985, 0, 0.1f, 51.5f, "London", "UK"), ChartClassCombined);
    model.InitializeToSingleChart(combined, 1);
    // Built the way the program starts an empty chart, so the comparison holds whatever the
    // default name and class are.
    ChartRecord fresh;
    InitChartRecord(fresh, CalcOptions());
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Name, fresh.Details.Name);
    EXPECT_EQ(AnimatedCharts[1].Chart.ChartClass, fresh.ChartClass);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AnimateModelTest, SecondaryProgressionTenYearsOnIsTheRadixAtTheProgressedMoment)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    // One divided by 365.2422: each day lived moves the progressed chart by this fraction of a
    // day, which makes a year count as a day.
    ProgramSettings.UserProgRate = 0.002737909;
    model.ClearAnimCharts();
    AnimatedCharts[1] = AnimWheelRecord{};
    AnimatedCharts[1].InUse = true;
    AnimatedCharts[1].Fixed = true;
    AnimatedCharts[1].BaseChartId = static_cast<std::int16_t>(id);
    AnimatedCharts[2] = AnimWheelRecord{};
    AnimatedCharts[2].InUse = true;
    AnimatedCharts[2].Method = 1;
    AnimatedCharts[2].BaseChartId = static_cast<std::int16_t>(id);
    model.Moment = At(1995, 6, 14, 9, 30);
    model.AssignChartSlots();
    // A fixed chart is shown straight from its own slot in the list, while the progression gets a
    // slot of its own. Both entries refer to the same base chart.
    EXPECT_EQ(model.Slots[1], ChartSlotOfId(id));
    EXPECT_EQ(model.Slots[2], 113);
    model.MakeEventName();
    model.PrepareAnimatedCharts();
    model.RecalcCharts(false);
    EXPECT_EQ(ChartSlot(113).Chart.ChartClass, ChartClassSecondaryProgressed);
    const double birth = swe_julday(1985, 6, 14, 9.5, SE_GREG_CAL);
    const double now = swe_julday(1995, 6, 14, 9.5, SE_GREG_CAL);
    // The two dates are 3652 days apart, which gives about 9.9988 days after birth: the progressed
    // Sun is that of 24 June 1985, shortly before 09:30.
    const double progressed = birth + (now - birth) / 365.24219907;
    EXPECT_NEAR(Norm180(ChartSlot(113).Longitude[ptSun] - SwissSun(progressed)), 0, 1 / 3600.0);
}

TEST_F(AnimateModelTest, TheRequestTakesEachMethodsRate)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    // Three values that differ from each other and from the multipliers and constants below, so a
    // rate taken from the wrong setting shows up.
    ProgramSettings.UserProgRate = 0.0025;
    ProgramSettings.UserDirRate = 1.5;
    ProgramSettings.UserDirArc = 12.25;
    struct Rate {
        int method;
        double multiplier;
        double rate;
    };
    // Methods 6 to 8 take the entry's multiplier, with 0 read as 1.0; 9 and 10 take the user's
    // direction rate and arc; 11 uses a constant 30; 1 and 4 take the user's progression rate.
    for (const Rate r :
         {Rate{6, 0, 1.0}, Rate{7, -2, -2}, Rate{8, 0.5, 0.5}, Rate{9, 1, 1.5}, Rate{10, 1, 12.25},
          Rate{11, 1, 30.0}, Rate{1, 1, 0.0025}, Rate{4, 1, 0.0025}}) {
        model.InitializeToSingleChart(id, r.method);
        // Has to be set between the two calls: the first fills the entry anew, and the second
        // builds the request from it.
        AnimatedCharts[1].Multiplier = r.multiplier;
        model.PrepareAnimatedCharts();
        EXPECT_DOUBLE_EQ(SubsidiaryRequest.Rate, r.rate) << r.method;
        EXPECT_EQ(SubsidiaryRequest.Details.Place, "London") << r.method;
    }
    // A direction rate of 0 is 1.0 from its first use on.
    EXPECT_EQ(AnimatedCharts[1].Multiplier, 1);
}

TEST_F(AnimateModelTest, LocationChangeOfAFixedChartKeepsItsUniversalTime)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    model.SetTransitsToBaseChart(id);
    model.Moment = At(2024, 5, 1, 12);
    model.Zone = 0;
    model.AssignChartSlots();
    model.PrepareAnimatedCharts();
    // Local time plus zone hours gives universal time, the quantity that must survive the move.
    const double ut = JulianDayOf(AnimatedCharts[1].Chart.Details.DateTime) +
                      AnimatedCharts[1].Chart.Details.Zone.hours / 24.0;
    // The picker moves both to Berlin (one hour east).
    for (int n : {1, 2}) {
        AnimWheelRecord& e = AnimatedCharts[static_cast<size_t>(n)];
        // The old zone is saved before it is overwritten, because the shift is worked out from old
        // and new together. The flag tells ApplyLocationChanges which entries to move.
        e.PreviousZone = e.Chart.Details.Zone.hours;
        e.Chart.Details.Zone = MakeZoneRecord(-1, "CET");
        e.Chart.Details.Place = "Berlin";
        e.ZoneChanged = true;
    }
    // For the fixed chart 09:30 in zone 0 becomes 10:30 in zone -1, and 10:30 - 1 hour is again
    // 09:30 universal time.
    model.ApplyLocationChanges();
    const ChartDetails& fixed = AnimatedCharts[1].Chart.Details;
    EXPECT_EQ(Text(fixed.DateTime), Text(At(1985, 6, 14, 10, 30)));
    EXPECT_NEAR(JulianDayOf(fixed.DateTime) + fixed.Zone.hours / 24.0, ut, 1e-6);
    // The moving chart brings the animation to the same moment in Berlin.
    EXPECT_EQ(Text(model.Moment), Text(At(2024, 5, 1, 13)));
    EXPECT_EQ(model.Zone, -1);
    model.RecalcCharts(false);
    // Recalculating uses up the flag, so a later change does not shift the same chart twice.
    EXPECT_FALSE(AnimatedCharts[1].ZoneChanged);
    // The user's own chart stays as the list holds it.
    EXPECT_EQ(Text(ChartSlot(ChartSlotOfId(id)).Chart.Details.DateTime),
              Text(At(1985, 6, 14, 9, 30)));
    // Once its place has changed, the fixed chart is calculated in the slot of a moving one, which
    // leaves the chart in the user's list alone.
    EXPECT_EQ(Text(ChartSlot(MovingSlotOf(1)).Chart.Details.DateTime),
              Text(At(1985, 6, 14, 10, 30)));
}

TEST_F(AnimateModelTest, SavingAddsOnlyTheMovingCharts)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    model.SetTransitsToBaseChart(id);
    model.Moment = At(2024, 5, 1, 12);
    model.AssignChartSlots();
    model.MakeEventName();
    model.PrepareAnimatedCharts();
    int kept = 0;
    // Stands in for the window's own way of keeping a chart: it counts the calls but still adds to
    // the real list, so the list's length can be checked too.
    model.Services.KeepNewChart = [&kept](int slot) {
        ++kept;
        KeepNewChart(slot, 1, false);
    };
    const int listed = ChartListCount;
    int added = 0;
    const std::vector<std::int16_t> ids = model.SaveAnimatedCharts(added);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ChartListCount, listed + 1);
    // Entry 0 is unused, entry 1 is the fixed chart under its existing id, and entry 2 is the id
    // of the chart just added.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1], id);
    const int slot = ChartSlotOfId(ids[2]);
    EXPECT_EQ(Text(ChartSlot(slot).Chart.Details.DateTime), Text(At(2024, 5, 1, 12)));
    EXPECT_EQ(AnimateModel::AddedChartsMessage(1),
              "1 chart has been added to the list of calculated charts.");
    EXPECT_EQ(AnimateModel::AddedChartsMessage(2),
              "2 charts have been added to the list of calculated charts.");
}

TEST_F(AnimateModelTest, AnEventMovesTheMovingChartsAndTheMomentOnly)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    EventList events;
    EventRecord wedding;
    wedding.Details = Person("Wedding", 2010, -1, -13.4f, 52.5f, "Berlin", "Germany");
    events.Events.push_back(wedding);
    // Only a fixed chart in use: no record changes, the moment moves.
    model.ClearAnimCharts();
    AnimatedCharts[1] = AnimWheelRecord{};
    AnimatedCharts[1].InUse = true;
    AnimatedCharts[1].Fixed = true;
    AnimatedCharts[1].BaseChartId = static_cast<std::int16_t>(id);
    model.AssignChartSlots();
    const ChartRecord before = AnimatedCharts[1].Chart;
    // Events are numbered from 1, so with one event in the list both 0 and 2 are refused.
    EXPECT_FALSE(model.SetAnimEvent(events, 0));
    EXPECT_FALSE(model.SetAnimEvent(events, 2));
    ASSERT_TRUE(model.SetAnimEvent(events, 1));
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Name, before.Details.Name);
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Place, before.Details.Place);
    EXPECT_EQ(Text(model.Moment), Text(At(2010, 6, 14, 9, 30)));
    EXPECT_EQ(model.Zone, -1);
    EXPECT_EQ(model.MovingName, "Wedding");
    // A moving entry takes the event's place and zone.
    model.SetTransitsToBaseChart(id);
    // The entries were filled anew by the line above, so slots and records have to be set up again
    // before an event can be applied.
    model.AssignChartSlots();
    model.PrepareAnimatedCharts();
    ASSERT_TRUE(model.SetAnimEvent(events, 1));
    EXPECT_EQ(AnimatedCharts[2].Chart.Details.Place, "Berlin");
    EXPECT_EQ(AnimatedCharts[2].Chart.Details.Zone.hours, -1);
    // A fixed chart is referred to by its list id and a moving one by its slot number made
    // negative, so the sign tells the two apart.
    EXPECT_EQ(model.ChartMenuReference(1), id);
    EXPECT_EQ(model.ChartMenuReference(2), -113);
}

TEST_F(AnimateModelTest, TheFourAnimateCommandsFillTheirWheels)
{
    const int id = AddChart(Person("Ann", 1985, 0, 0.1f, 51.5f, "London", "United Kingdom"));
    struct Row {
        int item;
        std::vector<std::pair<int, bool>> wheels; // method, fixed
        int page;
    };
    // Each command adds a wheel: the base chart alone and moving, then fixed with a method 12
    // wheel outside it, then with method 1 between them, and last with method 6 as well. The page
    // numbers index ProgramSettings.ViewMenu.
    const std::vector<Row> rows = {
        {1, {{-1, false}}, 0},
        {2, {{0, true}, {12, false}}, 5},
        {3, {{0, true}, {1, false}, {12, false}}, 6},
        {4, {{0, true}, {1, false}, {6, false}, {12, false}}, 7},
    };
    for (const Row& row : rows) {
        std::string page;
        ASSERT_TRUE(FillAnimateWheels(row.item, id, "", page));
        EXPECT_EQ(page, ProgramSettings.ViewMenu[static_cast<size_t>(row.page)]);
        for (size_t w = 0; w < row.wheels.size(); ++w) {
            const AnimWheelRecord& e = AnimatedCharts[w + 1];
            EXPECT_TRUE(e.InUse);
            EXPECT_EQ(e.Method, row.wheels[w].first) << row.item << " " << w;
            EXPECT_EQ(e.Fixed, row.wheels[w].second) << row.item << " " << w;
            EXPECT_EQ(e.BaseChartId, id);
        }
        // The entry after the last wheel must be out of use, or the page would be given a chart
        // too many.
        EXPECT_FALSE(AnimatedCharts[row.wheels.size() + 1].InUse);
    }
    // The current page when it needs that many charts: the bi-wheel page for
    // item 2, not for item 3.
    std::string page;
    FillAnimateWheels(2, id, ProgramSettings.ViewMenu[5], page);
    EXPECT_EQ(page, ProgramSettings.ViewMenu[5]);
    FillAnimateWheels(3, id, ProgramSettings.ViewMenu[5], page);
    EXPECT_EQ(page, ProgramSettings.ViewMenu[6]);
    // There is no fifth command, so nothing is chosen and the call reports false.
    EXPECT_FALSE(FillAnimateWheels(5, id, "", page));
}

// ---- Auto DST against a scripted atlas ------------------------------------

// Berlin's zone by the local clock: CET, and CEST from 2024-03-31 02:00 to
// 2024-10-27 03:00.
class BerlinAtlas : public ScriptedAtlasLibrary {
  public:
    std::int16_t ZACStimechangelookupA(std::int16_t month, std::int16_t day, std::int16_t year,
                                       std::int16_t hour, std::int16_t minute, std::int32_t codeA,
                                       std::int32_t codeB, std::int16_t& value, std::int16_t& type,
                                       std::int16_t& illinois, std::string& abbreviation) override
    {
        Calls.push_back("ZACStimechangelookupA");
        (void)minute;
        (void)codeA;
        (void)codeB;
        // Packs year, month, day and hour into one number that sorts in time order: 31 March 2024
        // at 02:00 is 2024033102. It stays below the limit of a 32-bit long. The minute can be
        // left out because both changes fall on a full hour.
        const long key = (year * 100L + month) * 100L * 100L + day * 100L + hour;
        // The start belongs to summer time and the end does not, so on 27 October the hour from
        // 02:00, which the clock shows twice, counts as summer.
        const bool summer = key >= 2024033102L && key < 2024102703L;
        // The same value in summer and winter; the type alone tells the caller to add the hour,
        // which takes the zone from -1 to -2.
        value = -900;
        type = summer ? 1 : 0;
        illinois = 0;
        abbreviation = summer ? "CEST" : "CET";
        return 0;
    }
};

class AnimateDstTest : public AnimateModelTest {
  protected:
    void SetUp() override
    {
        AnimateModelTest::SetUp();
        // The test keeps its own pointer to the library it installs, so it can read the recorded
        // calls and queries afterwards.
        berlin = std::make_shared<BerlinAtlas>();
        using C = ScriptedAtlasLibrary;
        ScriptedAtlasLibrary::Country germany{"Germany", {}, {}};
        // The blank first city, like the blank first country below, fills index 0, so that the
        // real entries count from 1.
        germany.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                          C::MakeCity("Berlin", 52.52, -13.405, 61, 61),
                          // Two places named Neustadt: a duplicate code.
                          C::MakeCity("Neustadt", 49.35, -8.14, 62, 62, 1005)};
        berlin->Countries = {{"", {}, {}}, germany};
        InstallAtlasLibrary(berlin);
    }
    void MovingChartIn(const std::string& place)
    {
        const int id = AddChart(Person("Ann", 1985, -1, -13.4f, 52.5f, place, "Germany"));
        model.InitializeToSingleChart(id, -1);
        // Noon two days before the change to summer time, close enough for a few steps to cross
        // it. It is set after the entry is filled, since the chart's own date is in 1985.
        model.Moment = At(2024, 3, 29, 12);
        model.AutoDST = true;
    }
    std::shared_ptr<BerlinAtlas> berlin;
};

TEST_F(AnimateDstTest, BerlinGainsTheHourAtTheDayStepOnly)
{
    MovingChartIn("Berlin");
    model.StepUnit = asuDays;
    // Lands on 30 March at 12:00, still a day before the change.
    model.StepAnimation(1);
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Zone.hours, -1);
    // Hour steps over the change keep the zone the last day step found.
    model.StepUnit = asuHours;
    for (int i = 0; i < 48; ++i)
        model.StepAnimation(1);
    // 48 hours from 30 March pass the change on 31 March, yet the zone is still -1: looking it up
    // at each small step would be wasteful and make the clock jump in the middle of a run.
    EXPECT_EQ(Text(model.Moment), Text(At(2024, 4, 1, 12)));
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Zone.hours, -1);
    model.StepUnit = asuDays;
    model.StepAnimation(1);
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Zone.hours, -2);
    EXPECT_EQ(TrimBlanks(AnimatedCharts[1].Chart.Details.Zone.abbreviation), "CEST");
    // The chart in its slot is the one of that zone: 12:00 CEST is 10:00 UT.
    const double jd = swe_julday(2024, 4, 2, 10.0, SE_GREG_CAL);
    EXPECT_NEAR(Norm180(ChartSlot(114).Longitude[ptSun] - SwissSun(jd)), 0, 1 / 3600.0);
    // The place was searched once for all these steps.
    EXPECT_EQ(berlin->FindQueries.size(), 1u);
}

TEST_F(AnimateDstTest, ADuplicatePlaceIsAskedOnceOverManyTicks)
{
    MovingChartIn("Neustadt");
    int asked = 0;
    // Plays the user's answer to the question of which Neustadt is meant. It fills in the atlas
    // codes as well, which the later zone lookups need, and returns true for a choice made.
    model.Services.PickDuplicatePlace = [&asked](const std::string& place, const std::string&,
                                                 PlaceEntry& picked) {
        ++asked;
        picked.placeName = place;
        picked.country = "Germany";
        picked.latitude = 49.35f;
        picked.longitude = -8.14f;
        picked.source = psAtlas;
        picked.firstCode = 62;
        picked.secondCode = 62;
        return true;
    };
    model.StepUnit = asuDays;
    for (int i = 0; i < 100; ++i)
        model.StepAnimation(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model.DuplicateQuestions(), 1);
    // A hundred days after 29 March is 7 July, well inside summer time.
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Zone.hours, -2);
    // Without Auto DST nothing is looked up.
    model.AutoDST = false;
    // The count is taken just before the step, so any further call to the atlas would show.
    const size_t calls = berlin->Calls.size();
    model.StepAnimation(1);
    EXPECT_EQ(berlin->Calls.size(), calls);
}

// ---- Event selection ------------------------------------------------------

class EventSelTest : public AnimateModelTest {
  protected:
    void SetUp() override
    {
        AnimateModelTest::SetUp();
        for (const char* name : {"Wedding", "Move", "Graduation"}) {
            EventRecord e;
            e.Details = Person(name, 2001, 0, 0, 51, "London", "UK");
            CurrentEventList.Events.push_back(e);
        }
        sel.CallingFormName = "frmAnimate";
        // Notes the number of the event chosen at each apply, in order, so the tests can check
        // both how often and with what the animation was called.
        sel.applyEvent = [this] { applied.push_back(SelectedEventIndex); };
    }
    EventSelModel sel;
    std::vector<int> applied;
};

TEST_F(EventSelTest, AutoApplyMovesAtEachClickAndOkCloses)
{
    // Beyond the three events of the list, as could be left over from a longer one.
    SelectedEventIndex = 9;
    sel.SetChartName("  Ann Lee ");
    sel.Form_Load();
    EXPECT_EQ(sel.Caption, "Event Selection - Ann Lee");
    ASSERT_EQ(sel.Lines.size(), 3u);
    EXPECT_EQ(sel.Lines[1].substr(0, 5), "Move\t");
    // A number outside the list chooses the first event.
    EXPECT_EQ(sel.Selected, 0);
    EXPECT_TRUE(sel.AutoApply);
    sel.lstEvents_Click(2);
    sel.lstEvents_Click(1);
    EXPECT_EQ(applied, (std::vector<int>{3, 2}));
    sel.AutoApply = false;
    sel.lstEvents_Click(0);
    EXPECT_EQ(applied.size(), 2u);
    // Applies the chosen event even with automatic applying switched off, then hides the dialog.
    sel.btnSelect_Click();
    EXPECT_EQ(applied.back(), 1);
    EXPECT_FALSE(sel.Visible);
    EXPECT_FALSE(EventEditCancelled);
    // Another caller's dialog applies nothing to the animation.
    sel.CallingFormName = "frmOther";
    sel.btnApply_Click();
    EXPECT_EQ(applied.size(), 3u);
}

TEST_F(EventSelTest, EditCancelChangesNothingAndAnEmptyListDisablesTheButtons)
{
    sel.Form_Load();
    const std::vector<std::string> lines = sel.Lines;
    int stored = 0;
    sel.storeEvents = [&stored](int) { ++stored; };
    // Clears the list it was handed and then reports a cancel. The current list still has its
    // three events afterwards, so the editor must be working on a copy that is taken over only
    // when it returns true.
    sel.editor = [](EventList& events, const std::string&, int) {
        events.Events.clear();
        return false;
    };
    sel.btnEventsEdit_Click();
    EXPECT_EQ(CurrentEventList.Count(), 3);
    EXPECT_EQ(sel.Lines, lines);
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(EventEditCancelled);
    // An accepted edit is stored and shown.
    sel.editor = [](EventList& events, const std::string&, int) {
        events.Events.resize(1);
        return true;
    };
    sel.btnEventsEdit_Click();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(sel.Lines.size(), 1u);

    CurrentEventList = EventList{};
    sel.Form_Load();
    EXPECT_TRUE(sel.Lines.empty());
    EXPECT_FALSE(sel.SelectEnabled);
    EXPECT_FALSE(sel.ApplyEnabled);
    // With no events there is nothing to apply at a click, so the option goes off together with
    // the buttons.
    EXPECT_FALSE(sel.AutoApply);
}

// ---- Settings -------------------------------------------------------------

TEST_F(AnimateModelTest, AnimationSettingsFallBackIntoTheirRanges)
{
    struct Stored {
        const char* key;
        const char* value;
    };
    // Each value lies outside its range. The interval is moved to the nearest limit, 0.001 at the
    // bottom and 1000 at the top, while the step unit and the speed fall back to 0.
    for (const Stored s : {Stored{"Interval", "0"}, Stored{"StepBy", "9"}, Stored{"Speed", "5000"}})
        WriteIniString("Animation", s.key, s.value);
    LoadSettings();
    EXPECT_FLOAT_EQ(ProgramSettings.AnimationInterval, 0.001f);
    EXPECT_EQ(ProgramSettings.AnimationStepBy, 0);
    EXPECT_EQ(ProgramSettings.AnimationSpeed, 0);
    WriteIniString("Animation", "Interval", "5000");
    WriteIniString("Animation", "StepBy", "4");
    LoadSettings();
    EXPECT_FLOAT_EQ(ProgramSettings.AnimationInterval, 1000);
    EXPECT_EQ(ProgramSettings.AnimationStepBy, 4);
    // Nothing stored: the defaults.
    WriteIniString("Animation", "", "");
    LoadSettings();
    // The defaults differ from the fallbacks above: a missing speed is 100 and a missing step unit
    // 3, where values out of range gave 0.
    EXPECT_EQ(ProgramSettings.AnimationSpeed, 100);
    EXPECT_EQ(ProgramSettings.AnimationStepBy, 3);
    EXPECT_FLOAT_EQ(ProgramSettings.AnimationInterval, 1);
    EXPECT_TRUE(ProgramSettings.AnimateAutoDST);
}

} // namespace
} // namespace zn::test
