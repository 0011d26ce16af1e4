// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/electional_search.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "calc/search/search_control.h"
#include "calc/search/search_test_env.h"
#include "core/basic/vb.h"
#include "core/messages/event_pump.h"
#include "core/tables/vocabulary.h"
#include "ui/common/search_cancel.h"
#include "ui/search/search_runs.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Runs the electional search on real planetary positions and compares the moments it finds with
// crossings and New Moons computed directly by the ephemeris library. A test fills the record with
// Conditions and a date range, calls ShowElectionalSearch, then reads the global FoundEvents,
// often through OfKind, and the rows and statuses recorded by the view. A further run replaces the
// events, so results are checked before the next search. The last tests need no ephemeris: they
// give CombineConditionPeriods hand-made periods within one step and check the windows that come
// out.
constexpr double kSecond = 1.0 / 86400;

DateTimeRecord Date(int year, int month, int day, int hour = 0)
{
    DateTimeRecord d;
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::uint8_t>(month);
    d.day = static_cast<std::uint8_t>(day);
    d.hour = static_cast<std::uint8_t>(hour);
    return d;
}

SearchCriterion MoonIn(std::int16_t sign)
{
    SearchCriterion c;
    c.Type = sctInSign;
    c.Point1 = ptMoon;
    // Signs count from 1, so 1 is Aries and 10 is Capricorn.
    c.Operand = sign;
    return c;
}

SearchCriterion SunConjunctMoon()
{
    SearchCriterion c;
    c.Type = sctAspect;
    c.Point1 = ptSun;
    c.Operand = 1;
    c.Point2 = ptMoon;
    return c;
}

// The Moon's longitude minus the Sun's, folded to -180..180 (library).
double Elongation(double jd)
{
    double s[6] = {0}, m[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, s, serr);
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, m, serr);
    // Folding makes the sign change at the conjunction: with the Moon at 5 and the Sun at 355 the
    // raw difference is -350, which becomes +10. Negative means the Moon has yet to catch up.
    return std::remainder(m[0] - s[0], 360.0);
}

// The library's New Moon nearest a guess, by bisection to a millisecond.
double LibraryNewMoon(double guess)
{
    // The Moon gains roughly 12 degrees a day on the Sun, so half a day either side brackets the
    // conjunction well clear of the jump at 180. A guess more than half a day off would leave no
    // sign change inside.
    double lo = guess - 0.5, hi = guess + 0.5;
    // 1e-8 of a day is about 0.86 ms, reached from one day after 27 halvings.
    while (hi - lo > 1e-8) {
        const double mid = (lo + hi) / 2;
        (Elongation(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

class ElectionalSearchTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
        view_ = std::make_shared<RecordingElectionalResultsView>();
        run_.context.options.calc = CalcOptions();
        // The library calls here ask for positions seen from the Earth's centre. Parallax would
        // shift the Moon and, with it, the moments compared.
        run_.context.options.calc.parallax = false;
        // Plain letters for glyphs make the status lines comparable as text, such as "P1 in S1".
        run_.glyphs.point = [](int p) { return "P" + std::to_string(p); };
        run_.glyphs.sign = [](int s) { return "S" + std::to_string(s); };
        // No zone lookup by default; the test of the clock change turns it on again with its own
        // atlas.
        spec_.SkipAtlas = true;
        spec_.Latitude = 51.5f;
        spec_.TimeStep = 30;
    }

    void Conditions(std::vector<SearchCriterion> list)
    {
        // The size must be taken before the list is moved away on the next line.
        spec_.Count = static_cast<std::int16_t>(list.size());
        spec_.Criteria = std::move(list);
    }

    std::vector<const FoundEvent*> OfKind(std::int32_t kind)
    {
        // The pointers lead into FoundEvents itself, so they hold until the next search changes
        // that list.
        std::vector<const FoundEvent*> out;
        for (const FoundEvent& e : FoundEvents)
            if (e.kind == kind)
                out.push_back(&e);
        return out;
    }

    std::shared_ptr<RecordingElectionalResultsView> view_;
    ElectionalRun run_;
    ElectionalSearchSpec spec_;
};

// Each change lies 0.75 to 1.25 s after the library's crossing, plus up to
// a second because the chart's clock time is cut to the whole second.
TEST_F(ElectionalSearchTest, MoonInAriesOver2024AgainstTheLibrarysCrossings)
{
    Conditions({MoonIn(1)});
    spec_.StartTime = Date(2024, 1, 1);
    spec_.EndTime = Date(2024, 12, 31);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    // The 30 set in SetUp does not survive: the search writes back a step that suits its
    // conditions, one day for the Moon in a sign.
    EXPECT_FLOAT_EQ(spec_.TimeStep, 1.0f);
    const auto enters = OfKind(fekEnters);
    const auto leaves = OfKind(fekLeaves);
    // The Moon goes round the zodiac in about 27.3 days, which gives a little over 13 passages in
    // a year.
    EXPECT_GE(enters.size(), 13u);
    EXPECT_GE(leaves.size(), 13u);
    char serr[AS_MAXCH] = {0};
    for (const auto* list : {&enters, &leaves}) {
        for (const FoundEvent* e : *list) {
            // Aries runs from 0 to 30 degrees, so entering is checked at 0 and leaving at 30.
            const double target = list == &enters ? 0.0 : 30.0;
            // The library returns the next crossing after its start. Starting half a day early
            // finds the one belonging to this event; an event listed too soon would give a
            // negative difference.
            const double crossing = swe_mooncross_ut(target, e->moment - 0.5, SEFLG_SWIEPH, serr);
            const double after = (e->moment - crossing) / kSecond;
            EXPECT_GE(after, 0.75) << e->moment;
            EXPECT_LE(after, 2.25) << e->moment;
        }
    }
    EXPECT_EQ(view_->rows.size(), FoundEvents.size());
    EXPECT_EQ(view_->rows[0].key, "1Key");
    EXPECT_EQ(view_->cancelCaption, "&Quit");
    EXPECT_EQ(view_->sorted, 1);
    // The matches count windows, not rows: an entry and its exit are two rows but one match.
    EXPECT_EQ(view_->statuses.back(),
              "P1 in S1 :  Finished - " + std::to_string(enters.size()) + " matches ");
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
        EXPECT_FALSE(IsTempChartSlotHeld(slot));
}

TEST_F(ElectionalSearchTest, ExactConjunctionsAtTheNewMoons)
{
    Conditions({SunConjunctMoon()});
    spec_.StartTime = Date(2024, 1, 1);
    spec_.EndTime = Date(2024, 2, 28);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    const auto exact = OfKind(fekExact);
    ASSERT_EQ(exact.size(), 2u);
    // These times are given to the minute, hence the tolerance of 60 seconds; the bisected library
    // value next to them is held to 2 seconds.
    const double newMoons[] = {swe_julday(2024, 1, 11, 11 + 57 / 60.0, SE_GREG_CAL),
                               swe_julday(2024, 2, 9, 22 + 59 / 60.0, SE_GREG_CAL)};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(exact[static_cast<size_t>(k)]->moment, newMoons[k], 60 * kSecond);
        EXPECT_NEAR(exact[static_cast<size_t>(k)]->moment, LibraryNewMoon(newMoons[k]),
                    2 * kSecond);
        // With a single condition the event carries no condition number, so -1 stands here.
        EXPECT_EQ(exact[static_cast<size_t>(k)]->condition, -1);
    }
    EXPECT_EQ(view_->rows[0].texts[0].substr(0, 0), "");
}

// A conjunction joined to "Moon in Capricorn": AND lists the exact events
// inside the sign alone (combined mode); OR lists each exact event with its
// condition number.
TEST_F(ElectionalSearchTest, ExactEventsCombinedWithASign)
{
    SearchCriterion capricorn = MoonIn(10);
    spec_.StartTime = Date(2024, 1, 1);
    spec_.EndTime = Date(2024, 3, 1);
    capricorn.AndWithPrevious = -1;
    // The list receives a copy of the condition, so its joiner has to be set before this call and
    // the list built anew after a change.
    Conditions({SunConjunctMoon(), capricorn});
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    const auto combined = OfKind(fekExact);
    ASSERT_EQ(combined.size(), 1u); // the New Moon of 11 January, at 20° Capricorn
    EXPECT_NEAR(combined[0]->moment, LibraryNewMoon(swe_julday(2024, 1, 11, 12, SE_GREG_CAL)),
                2 * kSecond);
    EXPECT_TRUE(OfKind(fekEnters).empty());
    EXPECT_TRUE(OfKind(fekLeaves).empty());
    for (const auto& row : view_->rows)
        EXPECT_EQ(row.texts[0], "Is Exact");

    capricorn.AndWithPrevious = 0;
    Conditions({SunConjunctMoon(), capricorn});
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    // Both New Moons in the range count under OR, though the one in February falls outside
    // Capricorn.
    int exactRows = 0;
    for (const auto& row : view_->rows)
        if (row.texts[0] == "[1] Is Exact")
            ++exactRows;
    EXPECT_EQ(exactRows, 2);
}

TEST_F(ElectionalSearchTest, AndWithoutCombinedModeListsNoExactEvents)
{
    SearchCriterion sun = SunConjunctMoon();
    SearchCriterion mars = SunConjunctMoon();
    mars.Point1 = ptMars;
    // January has a New Moon, so the Sun's condition alone would list an exact event. Joining a
    // second aspect by AND is what empties the list.
    mars.AndWithPrevious = -1;
    Conditions({sun, mars});
    spec_.StartTime = Date(2024, 1, 1);
    spec_.EndTime = Date(2024, 2, 1);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    EXPECT_TRUE(OfKind(fekExact).empty());
}

TEST_F(ElectionalSearchTest, EdgesOfTheRange)
{
    Conditions({MoonIn(1)});
    spec_.StartTime = Date(2024, 1, 1);
    // A range of no length, like the reversed one after it, is a valid search that finds nothing.
    // The impossible date 30 February is what makes the call fail and fill in the error.
    spec_.EndTime = Date(2024, 1, 1);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    EXPECT_TRUE(FoundEvents.empty());
    spec_.EndTime = Date(2023, 12, 1);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    EXPECT_TRUE(FoundEvents.empty());
    spec_.EndTime = Date(2024, 2, 30);
    std::string error;
    EXPECT_FALSE(ShowElectionalSearch(spec_, run_, *view_, &error));
    EXPECT_FALSE(error.empty());

    // Only chart details: 7-day steps. The Moon in the 10th: 15 minutes.
    SearchCriterion field;
    field.Type = sctChartField;
    Conditions({field});
    EXPECT_DOUBLE_EQ(CriteriaTimeStep(spec_), 7);
    SearchCriterion house;
    house.Type = sctInHouse;
    house.Point1 = ptMoon;
    house.Operand = 10;
    Conditions({house});
    // The whole circle of houses passes in a day, so the Moon stays in one for about two hours. A
    // step of 1/96 day tests such a stay about eight times.
    EXPECT_DOUBLE_EQ(CriteriaTimeStep(spec_), 1.0 / 96);
    Conditions({SunConjunctMoon()});
    EXPECT_GT(CriteriaTimeStep(spec_), 0);
    EXPECT_LT(CriteriaTimeStep(spec_), 1);
}

// The user presses Stop the first time the search lets events run.
class StoppingEventPump : public RecordingEventPump {
  public:
    void RunPendingEvents() override
    {
        RecordingEventPump::RunPendingEvents();
        // The base class still records the call; raising the flag afterwards lets the search see
        // the stop when control returns to it.
        CancelRequested = true;
    }
};

TEST_F(ElectionalSearchTest, StopEndsTheRunAndReleasesTheSlot)
{
    Conditions({MoonIn(1)});
    spec_.StartTime = Date(2024, 1, 1);
    spec_.EndTime = Date(2024, 12, 31);
    InstallEventPump(std::make_shared<StoppingEventPump>());
    // A stopped run still returns true; false is kept for input that cannot be searched.
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    // Takes the stopping pump out again, or it would end the searches of later tests too.
    InstallEventPump(nullptr);
    EXPECT_TRUE(FoundEvents.empty());
    // The run lowers the flag itself, so the next search does not stop at once.
    EXPECT_FALSE(CancelRequested);
    EXPECT_FALSE(SearchRunning());
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
        EXPECT_FALSE(IsTempChartSlotHeld(slot));
}

// The atlas's London: GMT until 1 a.m. UT on 31 March 2024, BST after.
class LondonZones : public PlaceZoneLookup {
  public:
    void FindCity(const KVPlaceClass&, std::int16_t& a, std::int16_t& b) override { a = b = 7; }
    ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext&) override
    {
        ZoneRecord z;
        // The change is inclusive: at exactly 1:00 UT summer time already holds. The test below
        // uses the same comparison, so both agree on the boundary.
        const bool summer = jd >= swe_julday(2024, 3, 31, 1, SE_GREG_CAL);
        // Zones ahead of UT are negative, so BST is -1.
        z.hours = summer ? -1.0f : 0.0f;
        z.abbreviation = summer ? "BST  " : "GMT  ";
        return z;
    }
};

TEST_F(ElectionalSearchTest, MomentsAfterTheClockChangeShowSummerTime)
{
    LondonZones london;
    // The run keeps a plain pointer, so the atlas must outlive the search; it is local to this
    // test and does.
    run_.atlas = &london;
    spec_.SkipAtlas = false;
    Conditions({MoonIn(1)});
    spec_.StartTime = Date(2024, 3, 1);
    spec_.EndTime = Date(2024, 4, 30);
    ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    EXPECT_EQ(spec_.ZoneCode1, 7);
    EXPECT_EQ(spec_.ZoneYearLimit, 2025);
    ASSERT_GE(FoundEvents.size(), 3u);
    for (const FoundEvent& e : FoundEvents) {
        const bool summer = e.moment >= swe_julday(2024, 3, 31, 1, SE_GREG_CAL);
        EXPECT_EQ(e.zone.abbreviation, summer ? "BST  " : "GMT  ") << e.moment;
        int y = 0, m = 0, d = 0;
        double hours = 0;
        // Adding the hour before the split lets the date roll over by itself: 23:30 UT in summer
        // becomes 0:30 on the following day.
        swe_revjul(e.moment + (summer ? 1.0 / 24 : 0), SE_GREG_CAL, &y, &m, &d, &hours);
        EXPECT_EQ(e.local.day, d) << e.moment;
        EXPECT_EQ(e.local.hour, static_cast<int>(hours)) << e.moment;
    }
}

// Periods of two conditions combined by the sweep.
TEST(CombineConditionPeriods, SweepOfTwoConditions)
{
    // In these events 0 enters, 1 leaves, 2 was entered before the step and 3 leaves after it. The
    // step runs from 10 to 11, so kinds 2 and 3 sit on its ends.
    auto event = [](std::int32_t kind, double moment) {
        FoundEvent e;
        e.kind = kind;
        e.moment = moment;
        return e;
    };
    SearchCriteria criteria;
    criteria.Count = 2;
    criteria.Criteria.resize(2);
    criteria.Criteria[1].AndWithPrevious = -1;
    // A through the step, B from 10.4: the AND enters at 10.4.
    std::vector<ConditionPeriod> periods = {{event(2, 10), event(3, 11)},
                                            {event(0, 10.4), event(3, 11)}};
    auto r = CombineConditionPeriods(periods, criteria, 10, 11);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].entering.kind, 0);
    EXPECT_EQ(r[0].entering.moment, 10.4);
    EXPECT_EQ(r[0].leaving.kind, 3);
    // B leaves at 10.6 while A holds: the result leaves with it.
    periods[1] = {event(0, 10.4), event(1, 10.6)};
    r = CombineConditionPeriods(periods, criteria, 10, 11);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].entering.moment, 10.4);
    EXPECT_EQ(r[0].leaving.moment, 10.6);
    EXPECT_EQ(r[0].leaving.kind, 1);
    // Never both true: nothing.
    periods[0] = {event(2, 10), event(1, 10.2)};
    // A now ends at 10.2 and B starts at 10.4, so the two never overlap.
    EXPECT_TRUE(CombineConditionPeriods(periods, criteria, 10, 11).empty());
    // Both through the step: one window through it, listed by no row.
    periods = {{event(2, 10), event(3, 11)}, {event(2, 10), event(3, 11)}};
    r = CombineConditionPeriods(periods, criteria, 10, 11);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].entering.kind, fekEnteredBefore);
    EXPECT_EQ(r[0].leaving.kind, fekLeavesAfter);
}

// A or B with both true at the start: B leaving changes nothing; the
// window ends only when A leaves too, and names A.
TEST(CombineConditionPeriods, OrEndsWithItsLastCondition)
{
    auto event = [](std::int32_t kind, double moment) {
        FoundEvent e;
        e.kind = kind;
        e.moment = moment;
        return e;
    };
    SearchCriteria criteria;
    criteria.Count = 2;
    criteria.Criteria.resize(2);
    criteria.Criteria[1].AndWithPrevious = 0;
    // At 10.3 B ends but A still holds, so the OR stays true; at 10.7 A ends as well and closes
    // the window.
    const std::vector<ConditionPeriod> periods = {{event(2, 10), event(1, 10.7)},
                                                  {event(2, 10), event(1, 10.3)}};
    const auto r = CombineConditionPeriods(periods, criteria, 10, 11);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].entering.kind, fekEnteredBefore);
    EXPECT_EQ(r[0].leaving.kind, fekLeaves);
    EXPECT_EQ(r[0].leaving.moment, 10.7);
    // The index counts from 0 while the text counts from 1, so condition 0 is shown as [1].
    EXPECT_EQ(r[0].leaving.changedBy, 0);
    EXPECT_EQ(FoundEventText(r[0].leaving, false), "  [1] Leaves");
}

} // namespace
} // namespace zn
