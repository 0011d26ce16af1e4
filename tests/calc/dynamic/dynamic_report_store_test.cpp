// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/program_dynamic_state.h"
#include "core/basic/vb.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"

namespace zn {
namespace {

// Exercises the event table of a dynamic report: storing, sorting, filtering, deleting, copying,
// its upper limit and the dates of a request. Events keep the number under which they were stored,
// and sorting only builds a separate list of lines that point to event numbers, with blank lines
// between groups. Filter and delete marks belong to the events, so a sort has to follow before the
// lines reflect them. The fixture gives the store a report zone, which decides on which local day
// an event falls.
class DynamicStoreTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        store.Zone = &zone;
    }

    // The lines as event numbers, blanks as 0.
    std::vector<int> Lines() const
    {
        std::vector<int> lines;
        // A blank line has a negative index, which is turned into 0 so that the expected lists can
        // be written with plain event numbers.
        for (int line = 1; line <= store.TranLines(); ++line)
            lines.push_back(store.TrIndex(line) < 0 ? 0 : store.TrIndex(line));
        return lines;
    }

    // Takes the arguments in a shorter order than StoreTransits and fixes the rest, so both points
    // are stored with the same flags and house 1 throughout.
    void Store(int point, const char* sym, int aspect, int raPoint, double pos, double raPos,
               double jd, int type)
    {
        store.StoreTransits(point, aspect, raPoint, sym, pos, false, true, raPos, false, true, 1, 1,
                            jd, type);
    }

    // Storing `count` exact hits at the given Julian days.
    void StoreAt(const std::vector<double>& days)
    {
        for (const double jd : days)
            Store(1, "X", 1, 1, 10, 20, jd, detTransitToTransit);
    }

    // Declared before the store, which points to it, so that it is destroyed after the store.
    DynamicReportZoneRecord zone;
    DynamicReportClass store;
};

// An event carries the number of the last request of the settings its
// report is made over; a report over none tags its events 0.
TEST_F(DynamicStoreTest, EventsCarryTheLastRequestOfTheReportsSettings)
{
    DynamicSettings settings;
    // The number is the size of the list less one: three entries give 2 and two give 1. Shrinking
    // the list leaves the number of an event already stored as it was.
    settings.RequestList.resize(3);
    store.Settings = &settings;
    StoreAt({10});
    settings.RequestList.resize(2);
    StoreAt({11});
    EXPECT_EQ(store.TrDynRepSettingsID(1), 2);
    EXPECT_EQ(store.TrDynRepSettingsID(2), 1);
    // The program's own settings are untouched, so the numbers above can only come from the
    // report's settings.
    EXPECT_EQ(DynamicState.RequestCount(), 0);

    store.Settings = nullptr;
    StoreAt({12});
    EXPECT_EQ(store.TrDynRepSettingsID(3), 0);
    EXPECT_EQ(MakeProgramDynamicReport()->Settings, &DynamicState);
}

// Seven events over two lists of points:
//   dynamic 1 Sun, 2 Moon, 3 Sun/Moon, 4 asteroid 2; radix 1 Mercury, 2 Venus.
TEST_F(DynamicStoreTest, TheNineSortsOrderOneEventTable)
{
    DynamicPointSet& set = store.PointSet();
    set.AddDynamicUserPoint(dpkChartPoint, 3, 0, 0, 0, 0, 0, "", "", "");
    set.AddDynamicUserPoint(dpkChartPoint, 1, 0, 0, 0, 0, 0, "", "", "");
    set.AddDynamicUserPoint(dpkMidpoint, 3, 1, 0, 0, 0, 0, "", "", "");
    set.AddDynamicUserPoint(dpkAsteroid, 2, 0, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkChartPoint, 5, 0, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkChartPoint, 6, 0, 0, 0, 0, 0, "", "", "");
    Store(1, "X", 3, 2, 100, -50, 10, detTransitToRadix);            // e1
    Store(2, "E", 1, 1, 20, 30, 9, detTransitToRadix);               // e2
    Store(1, "X", 3, 2, 101, 50, 12, detTransitToRadix);             // e3
    Store(4, "S", 1, 203, 60, 60, 11, detTransitEvent);              // e4
    Store(3, "R", -1, 0, -5, kNoSecondPosition, 8, detTransitEvent); // e5
    Store(2, "X", 2, 3, 200, 20, 13, detTransitToTransit);           // e6
    Store(1, "X", 3, 2, 102, 50, 7, detTransitToRadix);              // e7
    EXPECT_EQ(store.TrWeight(5), 1.0f);

    struct Case {
        int sort;
        std::vector<int> lines;
    };
    // Ties fall back to date order. The transit sort keeps the three passes of one contact
    // together (7, 1, 3) and places the group by its first date. Position sorts ignore the sign:
    // e1 at -50 stands with the 50s, and e5, without a second position, comes last. Moving points
    // go by kind and chart number, not by place in the list, so the Moon's 2 and 6 precede the
    // Sun. The unknown sort 9 leaves the order of storing.
    const Case cases[] = {
        {dsoDate, {7, 5, 2, 1, 4, 3, 6}},
        {dsoTransit, {7, 1, 3, 5, 2, 4, 6}},
        {dsoMovingPoint, {2, 6, 7, 1, 3, 5, 4}},
        {dsoSecondPoint, {5, 6, 2, 7, 1, 3, 4}},
        {dsoKind, {7, 2, 1, 3, 6, 5, 4}},
        {dsoAspect, {5, 2, 4, 6, 7, 1, 3}},
        {dsoMovingPosition, {5, 2, 4, 1, 3, 7, 6}},
        {dsoSecondPosition, {6, 2, 7, 1, 3, 4, 5}},
        {9, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        store.Sort(c.sort, 7, dpuDays);
        EXPECT_EQ(Lines(), c.lines) << "sort " << c.sort;
    }

    // By weight: ascending, date order within equal weights.
    store.Sort(dsoWeight, 7, dpuDays);
    const std::vector<int> lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    // The weights are not spelled out here, so the order is checked as a property of neighbouring
    // lines.
    for (size_t i = 1; i < lines.size(); ++i) {
        const float a = store.TrWeight(lines[i - 1]), b = store.TrWeight(lines[i]);
        EXPECT_LE(a, b);
        if (a == b) {
            EXPECT_LT(store.TrJulDay(lines[i - 1]), store.TrJulDay(lines[i]));
        }
    }
}

TEST_F(DynamicStoreTest, BlankLinesByCalendarPeriodAndGap)
{
    const double jan1 = JulianDayOfDate(1, 1, 2024);
    const double feb1 = JulianDayOfDate(1, 2, 2024);
    std::vector<double> days;
    // Two groups of ten events on two successive days, spaced a hundredth of a day so that each
    // group stays within its own day.
    for (int i = 0; i < 10; ++i)
        days.push_back(jan1 + 0.01 + i * 0.01);
    for (int i = 0; i < 10; ++i)
        days.push_back(jan1 + 1.01 + i * 0.01);
    StoreAt(days);
    store.Sort(dsoDate, 7, dpuDays);
    EXPECT_EQ(store.TranLines(), 20); // 20 events: never a blank line

    store.Clear();
    days.push_back(feb1 + 0.5); // the same day number a month later: the gap counts
    StoreAt(days);
    store.Sort(dsoDate, 7, dpuDays);
    std::vector<int> expected;
    for (int e = 1; e <= 21; ++e) {
        expected.push_back(e);
        // With the twenty-first event the table is long enough for blank lines: one where the day
        // changes after event 10, one at the long gap after event 20.
        if (e == 10 || e == 20)
            expected.push_back(0);
    }
    EXPECT_EQ(Lines(), expected);

    // The report zone decides the local day: ten hours east moves the first
    // group's late events (after 14:00 UT) into the next local day.
    store.Clear();
    days.assign(21, 0);
    for (int i = 0; i < 21; ++i)
        days[static_cast<size_t>(i)] = jan1 + 0.5 + i * 0.02; // 12:00 .. 21:36 UT
    StoreAt(days);
    // Hours count positive to the west, so -10 is ten hours east and local midnight falls at 14:00
    // UT. Event 5 at 13:55 UT is still on the first day, event 6 at 14:24 on the next.
    zone.Zone.hours = -10;
    store.Sort(dsoDate, 7, dpuDays);
    // 14:00 UT = jan1 + 0.5833: events 1..5 before, 6.. after.
    expected.clear();
    for (int e = 1; e <= 21; ++e) {
        expected.push_back(e);
        if (e == 5)
            expected.push_back(0);
    }
    EXPECT_EQ(Lines(), expected);
    // A change of zone inside the report (daylight saving) is followed.
    zone.ZoneHoursAt = [jan1](double jd) { return jd < jan1 + 0.69 ? 0.0f : -10.0f; };
    store.Sort(dsoDate, 7, dpuDays);
    expected.clear();
    for (int e = 1; e <= 21; ++e) {
        expected.push_back(e);
        if (e == 10)
            expected.push_back(0); // 0.5 + 9 * 0.02 = 0.68 is the last before the change
    }
    EXPECT_EQ(Lines(), expected);
}

TEST_F(DynamicStoreTest, YearAndDecadeGrouping)
{
    struct Case {
        int duration, dmy;
        std::vector<int> years;
        std::vector<int> blanksAfter;
    };
    // The length of the report chooses the unit that separates groups: a report of 1827 days is
    // split by year, one of five years still by month, and one of 5480 days by decade.
    const Case cases[] = {
        {1827, dpuDays, {2024, 2025}, {10}},
        {5, dpuYears, {2024, 2025}, {10}},   // 1825 days: by month, gap over 32
        {5480, dpuDays, {2021, 2029}, {}},   // one decade, 8 years apart
        {5480, dpuDays, {2019, 2021}, {10}}, // two decades
    };
    for (const Case& c : cases) {
        store.Clear();
        std::vector<double> days;
        // The first ten events fall on 1 to 10 June of the first year, the other eleven on 1 to 11
        // June of the second. The total of 21 is needed because 20 events get no blank lines.
        for (int i = 0; i < 21; ++i)
            days.push_back(
                JulianDayOfDate(1 + (i < 10 ? i : i - 10), 6, i < 10 ? c.years[0] : c.years[1]));
        StoreAt(days);
        store.Sort(dsoDate, c.duration, c.dmy);
        std::vector<int> expected;
        for (int e = 1; e <= 21; ++e) {
            expected.push_back(e);
            for (const int after : c.blanksAfter)
                if (e == after)
                    expected.push_back(0);
        }
        EXPECT_EQ(Lines(), expected) << c.duration << " " << c.years[0];
    }
}

TEST_F(DynamicStoreTest, FilterBoundsAndDeletedLinesSurviveGrowth)
{
    StoreAt({10, 11, 12, 13});
    store.Sort(dsoDate, 30, dpuDays);
    // The date range includes its first bound and excludes its second. The last argument, true,
    // clears earlier marks before filtering.
    store.FilterDynamicRep(11, 13, "", 0, 0, true);
    EXPECT_FALSE(store.TrFiltered(2)); // exactly at the first bound
    EXPECT_TRUE(store.TrFiltered(4));  // exactly at the second bound
    EXPECT_TRUE(store.TrFiltered(1));
    // The text lists the symbols let through, and "X" is among them. With false as the last
    // argument new marks are added to the old ones.
    store.FilterDynamicRep(0, 12, "XE", 0, 0, false); // one Julian day 0: no date filter
    EXPECT_TRUE(store.TrFiltered(1));                 // earlier marks stay
    EXPECT_FALSE(store.TrFiltered(3));
    store.FilterDynamicRep(0, 0, "", 0, 0, true);
    EXPECT_FALSE(store.TrFiltered(1));

    // Deleted and filtered marks stay when the arrays grow.
    store.Sort(dsoDate, 30, dpuDays);
    store.DeleteLine(2);
    EXPECT_TRUE(store.TrDeleted(2));
    store.FilterDynamicRep(0, 0, "", 0, 5, false); // aspect 5: all hidden
    store.FilterDynamicRep(0, 0, "", 0, 0, true);
    // The stored events are transits to transits, so asking for transits to the radix hides the
    // four of them.
    store.FilterDynamicRep(0, 0, "", detTransitToRadix, 0, false);
    EXPECT_TRUE(store.TrFiltered(1));
    std::vector<double> more(40, 20.0);
    StoreAt(more);
    EXPECT_TRUE(store.TrDeleted(2));
    EXPECT_TRUE(store.TrFiltered(3));
    // The added events start unmarked, although the earlier ones around them are hidden.
    EXPECT_FALSE(store.TrFiltered(44));
    store.Sort(9, 30, dpuDays);
    // Of 44 events one is deleted and three are filtered, which leaves 40 lines, the first of them
    // event 5.
    EXPECT_EQ(store.TranLines(), 40);
    EXPECT_EQ(store.TrIndex(1), 5);

    // Line numbers run from 1 to the number of lines. One outside that range throws and leaves the
    // list as it was.
    EXPECT_THROW(store.DeleteLine(0), VbError);
    EXPECT_THROW(store.DeleteLine(41), VbError);
    EXPECT_EQ(store.TranLines(), 40);
}

TEST_F(DynamicStoreTest, BlankLineDeletionAndCopies)
{
    std::vector<double> days;
    for (int i = 0; i < 21; ++i)
        days.push_back(JulianDayOfDate(1, 1, 2024) + (i < 10 ? 0.1 : 2.1));
    StoreAt(days);
    store.Sort(dsoDate, 7, dpuDays);
    ASSERT_EQ(store.TrIndex(11), -1);
    store.DeleteLine(11);
    EXPECT_EQ(store.TranLines(), 21);
    // Deleting a blank line takes only the line away: 22 lines become 21 and no event may be
    // marked as deleted.
    for (int e = 1; e <= 21; ++e)
        EXPECT_FALSE(store.TrDeleted(e));

    DynamicReportClass copy;
    store.SetTrHitNo(4, 2);
    copy.CopyFrom(store);
    EXPECT_EQ(copy.TranEvents(), 21);
    EXPECT_EQ(copy.TranLines(), 21);
    EXPECT_EQ(copy.TrHitNo(4), 2);
    EXPECT_EQ(copy.TrIndex(21), 21);
}

TEST_F(DynamicStoreTest, TheStoreHoldsAtMost30001Events)
{
    for (int e = 1; e <= kMaxDynamicEvents; ++e)
        store.StoreTransits(1, 1, 1, "X", 0, false, true, 0, false, true, 0, 0, e, 2);
    EXPECT_EQ(store.TranEvents(), kMaxDynamicEvents);
    // Caught by hand and not with EXPECT_THROW, because both the error code and the message are
    // examined.
    try {
        store.StoreTransits(1, 1, 1, "X", 0, false, true, 0, false, true, 0, 0, 1, 2);
        ADD_FAILURE() << "the 30,002nd event was stored";
    } catch (const VbError& e) {
        // The user is told the table is full, not a bare "Overflow".
        EXPECT_EQ(e.code(), VbError::Overflow);
        EXPECT_NE(std::string(e.what()).find("at most 30,001 events"), std::string::npos);
    }
    // The refused event must leave neither counter raised.
    EXPECT_EQ(store.TranEvents(), kMaxDynamicEvents);
    EXPECT_EQ(store.TranLines(), kMaxDynamicEvents);
}

TEST_F(DynamicStoreTest, AnEventWithoutAWeightIsNotStored)
{
    // Moving and second point of order 0, no aspect: the weight's
    // denominator is 0.
    DynamicPointSet& set = store.PointSet();
    set.AddDynamicUserPoint(dpkChartPoint, 99, 0, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkChartPoint, 98, 0, 0, 0, 0, 0, "", "", "");
    EXPECT_THROW(store.StoreTransits(1, 0, 1, "X", 0, false, true, 0, false, true, 0, 0, 5, 1),
                 VbError);
    // The error has to come before the event is counted, or the table would hold a half-written
    // entry.
    EXPECT_EQ(store.TranEvents(), 0);
    EXPECT_EQ(store.TranLines(), 0);
}

TEST_F(DynamicStoreTest, DatesOfARequest)
{
    struct Case {
        int day, month, year, period, unit;
        int endDay, endMonth, endYear;
    };
    // The period is added to the day, month or year as a plain number, and a date that does not
    // exist runs on: 31 January 2023 plus a month is 31 February, three days past the 28th, so 3
    // March. In the leap year 2024 it is 2 March, and 29 February plus a year becomes 1 March.
    const Case cases[] = {
        {31, 1, 2023, 1, dpuMonths, 3, 3, 2023}, // 31 February runs on
        {31, 1, 2024, 1, dpuMonths, 2, 3, 2024}, // leap year
        {15, 11, 2024, 3, dpuMonths, 15, 2, 2025}, {15, 12, 2024, 12, dpuMonths, 15, 12, 2025},
        {1, 3, 2024, 10, dpuDays, 11, 3, 2024},    {29, 2, 2024, 1, dpuYears, 1, 3, 2025},
    };
    for (const Case& c : cases) {
        DynamicRequestBlock& b = DynamicState.Blocks[drtReport];
        // The request block keeps its dates in narrow integers, hence the casts; the values of the
        // cases fit them.
        b.StartDate.day = static_cast<std::uint8_t>(c.day);
        b.StartDate.month = static_cast<std::uint8_t>(c.month);
        b.StartDate.year = static_cast<std::int16_t>(c.year);
        b.Period = static_cast<std::int16_t>(c.period);
        b.PeriodCode = PackPeriodCode(c.unit, 0);
        store.SetDatesFromDynRequest(DynamicState.Blocks[drtReport]);
        EXPECT_EQ(store.JulDayStart(), JulianDayOfDate(c.day, c.month, c.year));
        EXPECT_EQ(store.JulDayEnd(), JulianDayOfDate(c.endDay, c.endMonth, c.endYear))
            << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(store.EndDate(), FormatDateText(c.endDay, c.endMonth, c.endYear));
        EXPECT_EQ(store.EndMonth(), c.endMonth);
    }
    store.ApplyTimeZone(0.25);
    EXPECT_EQ(store.JulDayTrOffSet(), 0.25);
    // The shift is applied to the dates of the last case, which starts on 29 February 2024, and is
    // also kept as the offset.
    EXPECT_EQ(store.JulDayStart(), JulianDayOfDate(29, 2, 2024) + 0.25);
}

} // namespace
} // namespace zn
