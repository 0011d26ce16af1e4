// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calc/chart/chart_recalculation.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/text/regional_settings.h"
#include "core/text/text_cleaning.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Checks how charts are found, listed, classified and recalculated through the slot list. Slots
// are reused in a ring, so callers refer to a chart by its id, and a chart whose slot was reused
// has to be read back from its retained file. The list, the id counter and the tables are
// program-wide state, so the fixture resets them before and after each test and works in a
// temporary home. From that fresh start the first charts made get equal slot numbers and ids,
// which many expectations use.
class ChartListTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first, since the tables, the home and the folder are set up on top of
        // the fresh state.
        test::ResetProgramState();
        InitBuiltinTables();
        home.emplace();
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpAppDataLocal]));
    }
    void TearDown() override
    {
        // The home goes before the last reset, so the next test starts with neither its files nor
        // its state.
        home.reset();
        test::ResetProgramState();
    }

    // A natal chart with a new id in the next slot of the rotation.
    int NewChart(const std::string& name)
    {
        const int slot = TakeChartSlot();
        CalcChartSlot& s = ChartSlot(slot);
        s.ChartId = NextChartId();
        s.Chart.Details.Name = name;
        return slot;
    }

    // Optional, so that the home is made in SetUp after the reset and not together with the
    // fixture.
    std::optional<test::TempHome> home;
};

TEST_F(ChartListTest, SlotRingWrapsAndAChartLosingItsSlotIsReadBack)
{
    int first = 0;
    // 101 charts fill the ring exactly, so chart i sits in slot i with id i. Chart 1 alone is
    // retained.
    for (int i = 1; i <= 101; ++i) {
        const int slot = NewChart("Chart " + std::to_string(i));
        if (i == 1) {
            first = slot;
            ChartSlot(slot).Longitude[3] = 123.25;
            ChartSlotComment(slot) = "kept\r\naside";
            // The file is written at this call, so the longitude and the comment have to be set
            // before it. The line break in the comment must survive the file too.
            RetainChart(slot, 1, 1);
        }
    }
    EXPECT_EQ(first, 1);
    const int reused = TakeChartSlot(); // the 102nd
    EXPECT_EQ(reused, 1);
    EXPECT_EQ(ChartSlot(1).ChartId, 0) << "the reused slot is cleared";

    // Chart 1 comes back from its own retained file into the next slot.
    EXPECT_EQ(ChartSlotOfId(1), 2);
    // Reading chart 1 back into slot 2 displaces chart 2, which was not retained. This is why the
    // lookup of id 2 at the end finds nothing.
    EXPECT_EQ(ChartSlot(2).ChartId, 1);
    EXPECT_EQ(StripAtNull(ChartSlot(2).Chart.Details.Name).substr(0, 7), "Chart 1");
    EXPECT_DOUBLE_EQ(ChartSlot(2).Longitude[3], 123.25);
    EXPECT_EQ(ChartSlotComment(2), "kept\r\naside");

    // A chart still in its slot takes no slot of the rotation.
    EXPECT_EQ(ChartSlotOfId(57), 57);
    EXPECT_EQ(StripAtNull(ChartSlot(57).Chart.Details.Name).substr(0, 8), "Chart 57");
    EXPECT_EQ(TakeChartSlot(), 3);

    // A chart without a retained file gets a cleared slot.
    EXPECT_EQ(ChartSlotOfId(2), 4);
    // The lookup still uses up a slot: 1, 2 and 3 went to the requests before it, so this one is
    // 4.
    EXPECT_EQ(ChartSlot(4).ChartId, 0);
}

TEST_F(ChartListTest, ChartHeldInTwoSlotsResolvesToTheLower)
{
    NewChart("A");
    const int second = NewChart("B");
    // Both slots now carry id 1, and the search by id has to settle on slot 1.
    ChartSlot(second).ChartId = 1;
    EXPECT_EQ(ChartSlotOfId(1), 1);
    // A negative reference is a slot number with its sign changed, a positive one a chart id. So
    // -2 reaches slot 2 directly, although its id now also belongs to slot 1.
    EXPECT_EQ(ResolveChartRef(-second), second);
    EXPECT_EQ(ResolveChartRef(1), 1);
}

TEST_F(ChartListTest, ResolveChartSlotsUsesAnimationEntriesAndRejectsUnknownIds)
{
    NewChart("A");
    NewChart("B");
    std::vector<int> slots;
    bool bad = true;
    // Entry 0 of the list is unused. A reference of 0 stands for an animation chart: without a
    // table entry, entry 1 gets slot 114 and entry 2 slot 113.
    ResolveChartSlots({0, 0, 0}, slots, 2, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(slots[1], 114);
    EXPECT_EQ(slots[2], 113);

    // With this row set, a 0 in entry 2 leads to slot 2 and no longer to 113.
    AnimationChartTable[2] = {true, true, 2};
    ResolveChartSlots({0, 1, 0}, slots, 2, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(slots[1], 1);
    EXPECT_EQ(slots[2], 2);

    // The filler -7 shows which entries are written. No chart has id 3, so the work stops at entry
    // 2, and the valid id 2 after it is not resolved.
    slots.assign(4, -7);
    ResolveChartSlots({0, 1, 3, 2}, slots, 3, bad);
    EXPECT_TRUE(bad);
    EXPECT_EQ(slots[1], 1);
    EXPECT_EQ(slots[3], -7) << "entries after the bad id stay untouched";
}

TEST_F(ChartListTest, SeventhTemporarySlotIsTheLastAndAnEighthIsRefused)
{
    std::vector<int> taken;
    for (int i = 0; i < 7; ++i)
        taken.push_back(TakeTempChartSlot("test"));
    EXPECT_EQ(taken.front(), 102);
    EXPECT_EQ(taken.back(), 108);
    EXPECT_EQ(TakeTempChartSlot("test"), 0) << "no slot in use is handed out twice";
    for (int slot : taken)
        EXPECT_TRUE(IsTempChartSlotHeld(slot));
    // 104 becomes the one free slot among 102 to 108, so the next request must return it.
    int mine = 104;
    ReleaseTempChartSlot(mine);
    EXPECT_EQ(mine, -1);
    EXPECT_EQ(TakeTempChartSlot("test"), 104);
    // 50 belongs to the rotation, so the release leaves the variable as it is.
    int other = 50;
    ReleaseTempChartSlot(other);
    EXPECT_EQ(other, 50);
}

// Weekday names in the user's language.
class FrenchDays : public RegionalSettings {
  public:
    bool MonthFirstDates() const override { return false; }
    bool Clock24Hour() const override { return true; }
    std::string WeekdayName(int weekday, bool) const override
    {
        static const char* const names[] = {"dimanche", "lundi",    "mardi", "mercredi",
                                            "jeudi",    "vendredi", "samedi"};
        // Weekdays count from 0 for Sunday; a number outside 0 to 6 gives an empty name instead of
        // reading past the table.
        return weekday >= 0 && weekday < 7 ? names[weekday] : "";
    }
};

// Column 18 speaks the user's language; column 17 is the comment kept with
// the slot and kinds beyond 18 are empty (the main window reads both from
// the chart files).
TEST_F(ChartListTest, CommentWeekdayAndUnknownColumns)
{
    const int slot = NewChart("Weekday");
    DateRecord& date = ChartSlot(slot).Chart.Details.DateTime;
    date.year = 2000;
    date.month = 1;
    date.day = 1; // a Saturday
    ChartSlotComment(slot) = "kept with the slot";
    ScopedRegionalSettings french(std::make_shared<FrenchDays>());
    // Saturday is weekday 6, the last name in the table.
    EXPECT_EQ(ChartListColumnText(18, slot), "samedi");
    EXPECT_EQ(ChartListColumnText(17, slot), "kept with the slot");
    EXPECT_EQ(ChartListColumnText(25, slot), "");
    EXPECT_EQ(ChartListColumnText(-1, slot), "");
}

TEST_F(ChartListTest, EntryTextOfCombinedChartJoinsSurnames)
{
    const int slot = NewChart("Jane Smith");
    ChartSlot(slot).Chart.ChartClass = 5;
    ChartSlot(slot).Chart.ChartType = 15;
    ChartSlot(slot).Chart.BaseDetails.Name = "John Brown";
    std::string text, plain;
    ChartListEntryText(slot, text, plain);
    // The surname is the last word of each name, the chart's own first and the base chart's after
    // it. The list text has a tab after the kind where the plain text has a space.
    EXPECT_EQ(text, "Davison\t1 Smith/Brown");
    EXPECT_EQ(plain, "Davison 1 Smith/Brown");
    // Without a second name there is nothing to join, so the full name is shown.
    ChartSlot(slot).Chart.BaseDetails.Name.clear();
    ChartListEntryText(slot, text, plain);
    EXPECT_EQ(text, "Davison\t1 Jane Smith");
}

TEST_F(ChartListTest, HouseOfLongitudeAcrossAries)
{
    const int slot = NewChart("Houses");
    auto& cusps = ChartSlot(slot).Cusps;
    for (int h = 1; h <= 12; ++h)
        cusps[static_cast<size_t>(h)] = std::fmod(10.0 + 30.0 * (h - 1), 360.0);
    // The loop puts cusp 12 at 340; moved to 350, house 12 runs from 350 over 0 to cusp 1 at 10,
    // so 355 and 5 both belong to it.
    cusps[12] = 350;
    EXPECT_EQ(HouseOfLongitudeInChart(355, slot), 12);
    EXPECT_EQ(HouseOfLongitudeInChart(5, slot), 12);
    EXPECT_EQ(HouseOfLongitudeInChart(10, slot), 1) << "a cusp begins its house";
    EXPECT_EQ(HouseOfLongitudeInChart(40, slot), 2);
    cusps = {};
    // With all cusps at 0 no house contains the longitude, and the result is 13, one past the last
    // house.
    EXPECT_EQ(HouseOfLongitudeInChart(40, slot), 13);
}

TEST_F(ChartListTest, ImageWindowsRotateAndMapBothWays)
{
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(NextImageWindow(), i);
    EXPECT_EQ(ImageWindowOfListPos(4), 4);
    // Five more requests reuse windows 1 to 5, so list position 1 is window 6, position 10 is
    // window 15 and position 11 is window 1.
    for (int i = 0; i < 5; ++i)
        NextImageWindow();
    EXPECT_EQ(ChartWindowStart, 5);
    EXPECT_EQ(ImageWindowOfListPos(1), 6) << "the oldest window follows the last one handed out";
    // The two mappings must undo each other for each window, also across the wrap.
    for (int w = 1; w <= 15; ++w)
        EXPECT_EQ(ImageWindowOfListPos(ListPosOfImageWindow(w)), w);
}

TEST_F(ChartListTest, ChartKindQuestions)
{
    const int slot = NewChart("Q");
    CalcChartSlot& s = ChartSlot(slot);
    // Within class 5 the type decides: 3 and 14 have no chart data of their own, 15 has.
    s.Chart.ChartClass = 5;
    s.Chart.ChartType = 3;
    EXPECT_FALSE(HasOwnChartData(5, 3));
    EXPECT_FALSE(HasOwnChartData(5, 14));
    EXPECT_TRUE(HasOwnChartData(5, 15));
    EXPECT_FALSE(ChartNeedsSaving(slot, false));
    EXPECT_FALSE(ToggleChartCoords(slot, CalcOptions())) << "a composite is not recalculated";
    EXPECT_FALSE(ToggleChartNode(slot, CalcOptions()));
    s.Chart.ChartClass = 1;
    EXPECT_TRUE(ChartNeedsSaving(slot, false));
    // The same chart no longer needs saving once the second argument is true.
    EXPECT_FALSE(ChartNeedsSaving(slot, true));
    s.Chart.Zodiac = 9;
    EXPECT_FALSE(ToggleChartZodiac(slot, CalcOptions())) << "a draconic chart keeps its zodiac";
    // The assignment replaces all option bits, so converse is the one set and precession
    // correction is off.
    s.Chart.OptionBits = OptionConverse;
    EXPECT_TRUE(IsConverseChart(slot));
    EXPECT_FALSE(IsPrecessionCorrected(slot));
}

// Charts for the interpretation kind: natal, progressed, directed, transits.
TEST_F(ChartListTest, ClassifyChartPairOrdersEventAndNatalCharts)
{
    const int natal = NewChart("Natal");
    const int progressed = NewChart("Progressed");
    ChartSlot(progressed).Chart.ChartClass = 2;
    const int directed = NewChart("Directed");
    ChartSlot(directed).Chart.ChartClass = 3;
    const int transits = NewChart("Transits 1 Jan");
    ChartSlot(transits).Chart.ChartClass = 17;

    // The pair is passed by reference and put in order: the event chart ends up in a and the natal
    // chart in b. The numbers ca and cb change places with them, so ca becomes 2.
    int a = natal, b = transits, ca = 1, cb = 2;
    EXPECT_EQ(ClassifyChartPair(a, b, ca, cb), 7);
    EXPECT_EQ(a, transits);
    EXPECT_EQ(ca, 2);

    // This pair is already in order and must not be swapped.
    a = progressed, b = natal;
    EXPECT_EQ(ClassifyChartPair(a, b, ca, cb), 8);
    EXPECT_EQ(a, progressed);

    a = natal, b = directed;
    EXPECT_EQ(ClassifyChartPair(a, b, ca, cb), 9);
    EXPECT_EQ(a, directed);
    EXPECT_EQ(b, natal);

    // The same chart on both sides is a valid pair, and two progressed charts have a kind of their
    // own.
    a = b = progressed;
    EXPECT_EQ(ClassifyChartPair(a, b, ca, cb), 2);
    a = progressed, b = directed;
    EXPECT_EQ(ClassifyChartPair(a, b, ca, cb), 6);
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST_F(ChartListTest, ToggledCoordinatesRecalculateInPlaceKeepingIdentity)
{
    const int slot = NewChart("Toggle");
    CalcChartSlot& s = ChartSlot(slot);
    s.Chart.Details.DateTime.year = 1990;
    s.Chart.Details.DateTime.month = 6;
    s.Chart.Details.DateTime.day = 15;
    s.Chart.Details.DateTime.hour = 12;
    s.Chart.Coordinates = 0;
    // Recalculation refills the slot, so the id, the saved flag and the retained flag have to be
    // carried over it. The 5 shows that any nonzero retained value comes back as VbTrue.
    s.Saved = VbTrue;
    s.Retained = 5;
    ASSERT_TRUE(ToggleChartCoords(slot, CalcOptions()));
    EXPECT_EQ(ChartSlot(slot).Chart.Coordinates, 1);
    EXPECT_EQ(ChartSlot(slot).ChartId, 1);
    EXPECT_EQ(ChartSlot(slot).Saved, VbTrue);
    EXPECT_EQ(ChartSlot(slot).Retained, VbTrue) << "kept as a Boolean";
    EXPECT_NE(ChartSlot(slot).Longitude[3], 0) << "the chart was calculated";
    // A second call moves on from 1 to 2 and not back to 0: the setting has more than two states.
    ASSERT_TRUE(ToggleChartCoords(slot, CalcOptions()));
    EXPECT_EQ(ChartSlot(slot).Chart.Coordinates, 2);
}

} // namespace
} // namespace zn

#include "core/tables/rulers.h"

namespace zn {
namespace {

TEST_F(ChartListTest, HousesRuledByAPointWithAnInterceptedSign)
{
    UseBuiltinRulerships();
    const int slot = NewChart("Rulers");
    auto& cusps = ChartSlot(slot).Cusps;
    for (int h = 1; h <= 12; ++h)
        cusps[static_cast<size_t>(h)] = 30.0 * (h - 1);
    // House 1 now reaches from 0 to 75 and holds all of Taurus, 30 to 60, without a cusp in it.
    cusps[2] = 75; // Gemini on the second cusp: Taurus is intercepted in house 1
    std::vector<int> houses;
    // Both start at -1, so a call that leaves them unwritten fails the checks.
    int intercepted = -1, count = -1;
    const int mars = SignRulers[1][1]; // the ruler of Aries
    HousesRuledBy(slot, mars, houses, intercepted, count, 1);
    // Stops the test before houses[1] is read from a list that may be too short; the houses count
    // from 1.
    ASSERT_GE(count, 1);
    EXPECT_EQ(houses[1], 1);
    EXPECT_EQ(intercepted, 0);

    const int venus = SignRulers[1][2]; // the ruler of Taurus
    HousesRuledBy(slot, venus, houses, intercepted, count, 1);
    // No cusp lies in Taurus, so house 1 is reported through this separate value; for the ruler of
    // Aries, which has a cusp, it was 0.
    EXPECT_EQ(intercepted, 1);
    for (int i = 1; i <= count; ++i)
        EXPECT_NE(houses[static_cast<size_t>(i)], 2) << "the second cusp is in Gemini";
}

} // namespace
} // namespace zn
