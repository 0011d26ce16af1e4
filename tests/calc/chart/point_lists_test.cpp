// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/point_lists.h"
#include "core/settings/calc_settings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks the building of a chart's point lists and the copying of stored chart details into
// working form. The fixture fills one slot by hand with seven selected points, so no ephemeris is
// involved. Tests change a longitude, a cusp flag or a program setting, call the list builder
// again and read the slot's 1-based list and the global DisplayedPointFlags. The selection and the
// extra point count are global too, so they are set at the start and cleared at the end. The later
// tests unpack date, zone and place fields from a ChartDetails.
class PointListTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        // The selection outlives a test, so it is emptied before the seven points are added; a
        // leftover point would change the counts below.
        DisplayedPoints = PointSelection{};
        for (int p : {ptMoon, ptSun, ptMercury, ptAscendant, ptMC, ptDescendant, ptIC})
            DisplayedPoints.Select(p, 1, true);
        slot.Longitude[ptMoon] = 200;
        slot.Longitude[ptSun] = 100;
        slot.Longitude[ptMercury] = 100; // same as the Sun
        slot.Longitude[ptAscendant] = 15;
        slot.Longitude[ptDescendant] = 195;
        slot.Longitude[ptMC] = 280;
        slot.Longitude[ptIC] = 100.5; // not opposite the MC
        // Nonzero means that the angle stands on its cusp, which is what lets mode 0 hide it.
        slot.Cusp1IsAscendant = -1;
        slot.Cusp10IsMC = -1;
        // These run Moon, Mercury, Sun, unlike both the longitudes and the point numbers, so an
        // ordering by display position can be told from the others.
        slot.DisplayAngle[ptMoon] = 1;
        slot.DisplayAngle[ptSun] = 3;
        slot.DisplayAngle[ptMercury] = 2;
    }
    void TearDown() override { SetExtraPointCount(0); }

    std::vector<int> Displayed() const
    {
        // Entry 0 is not part of the list: a count of 4 gives entries 1 to 4.
        return {slot.DisplayedPoints.begin() + 1,
                slot.DisplayedPoints.begin() + 1 + slot.DisplayedPointCount};
    }

    CalcChartSlot slot;
};

TEST_F(PointListTest, SelectedPointsInLongitudeOrderKeepNumberOrderOnTies)
{
    // Sun and Mercury tie at 100 degrees, so the lower point number goes first; the IC at 100.5
    // follows them.
    EXPECT_EQ(OrderSelectedPoints(slot, false), 7);
    const std::vector<int> ordered(slot.OrderedPoints.begin() + 1, slot.OrderedPoints.begin() + 8);
    EXPECT_EQ(ordered,
              (std::vector<int>{ptAscendant, ptSun, ptMercury, ptIC, ptDescendant, ptMoon, ptMC}));
}

TEST_F(PointListTest, FiftyOnlyLeavesExtraPointsOut)
{
    // Numbers above 50 are extra points and need a count. Point 51 at 1 degree sorts ahead of the
    // Ascendant at 15, so its absence shows in both the count and the first entry.
    SetExtraPointCount(2);
    DisplayedPoints.Select(51, 1, true);
    slot.Longitude[51] = 1;
    EXPECT_EQ(OrderSelectedPoints(slot, false), 8);
    EXPECT_EQ(slot.OrderedPoints[1], 51);
    EXPECT_EQ(OrderSelectedPoints(slot, true), 7);
    EXPECT_EQ(slot.OrderedPoints[1], ptAscendant);
}

// Ascendant and MC on cusps 1 and 10 are hidden, and the Descendant with
// them when exactly opposite; the IC, half a degree off, stays.
TEST_F(PointListTest, AnglesOnCuspsAreHiddenUnlessAsked)
{
    BuildDisplayedPointList(slot, 0, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    EXPECT_EQ(Displayed(), (std::vector<int>{ptSun, ptMercury, ptIC, ptMoon}));
    EXPECT_FALSE(DisplayedPointFlags[ptAscendant]);
    EXPECT_TRUE(DisplayedPointFlags[ptIC]);

    // The Ascendant brings the Descendant back with it, 4 + 2 = 6, while the MC stays hidden by
    // its own option.
    ProgramSettings.AlwaysShowAsc = true;
    BuildDisplayedPointList(slot, 0, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    EXPECT_EQ(slot.DisplayedPointCount, 6);
    ProgramSettings.AlwaysShowAsc = false;

    // Mode 1 hides no angles, so all seven selected points are listed.
    BuildDisplayedPointList(slot, 1, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    EXPECT_EQ(slot.DisplayedPointCount, 7);
    // With the Ascendant off cusp 1 there is no reason to hide it, and the Descendant opposite it
    // returns as well.
    slot.Cusp1IsAscendant = 0;
    BuildDisplayedPointList(slot, 0, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    EXPECT_TRUE(DisplayedPointFlags[ptAscendant]);
    EXPECT_TRUE(DisplayedPointFlags[ptDescendant]);
}

TEST_F(PointListTest, FailedPointsAreNeitherShownNorCounted)
{
    // A longitude of -1.0 marks a point that could not be calculated. The four points shown in
    // mode 0 become three.
    slot.Longitude[ptMoon] = -1.0;
    BuildDisplayedPointList(slot, 0, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    EXPECT_FALSE(DisplayedPointFlags[ptMoon]);
    EXPECT_EQ(slot.DisplayedPointCount, 3);
}

TEST_F(PointListTest, ModeMinusOneOrdersByDisplayPosition)
{
    // Failing the IC shows that mode -1 drops failed points too; the other six stay, angles on
    // cusps included.
    slot.Longitude[ptIC] = -1.0;
    BuildDisplayedPointList(slot, -1, CalcOptions().alwaysShowAsc, CalcOptions().alwaysShowMC);
    // Angles have display position 0 and keep their number order.
    EXPECT_EQ(Displayed(),
              (std::vector<int>{ptAscendant, ptMC, ptDescendant, ptMoon, ptMercury, ptSun}));
}

TEST_F(PointListTest, UnpackChartDetailsWidensAndTrims)
{
    ChartDetails details;
    details.DateTime.year = -44;
    details.DateTime.month = 3;
    details.DateTime.day = 15;
    details.DateTime.hour = 11;
    details.DateTime.minute = 5;
    details.DateTime.second = 9;
    details.CalendarStyle = 2;
    details.Zone = MakeZoneRecord(-1.5f, " IST ");
    details.Latitude = 41.9f;
    details.Longitude = -12.5f;
    const UnpackedDetails u = UnpackChartDetails(details);
    EXPECT_EQ(u.year, -44);
    EXPECT_EQ(u.month, 3);
    EXPECT_EQ(u.day, 15);
    EXPECT_EQ(u.hour, 11);
    EXPECT_EQ(u.minute, 5);
    EXPECT_EQ(u.second, 9);
    EXPECT_EQ(u.calendarStyle, 2);
    EXPECT_EQ(u.zoneHours, -1.5f);
    EXPECT_EQ(u.zoneText, "IST");
    // 41.9 has no exact binary form, so the expected value is the widened float, not the double
    // 41.9. The -12.5 below is exact in both types.
    EXPECT_EQ(u.latitude, static_cast<double>(41.9f));
    EXPECT_EQ(u.longitude, -12.5);
}

// The place part as files keep it (blank padding, NULs) and as memory may
// hold it (bare or longer text); the object holds the text of the 20
// characters of each field.
struct PlaceCase {
    const char* name;
    std::string place, country;
    std::string wantPlace, wantCountry;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class MakePlaceObjectTest : public test::CalcTest,
                            public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MakePlaceObjectTest, TheFieldsTextAndTheCoordinates)
{
    const PlaceCase c = GetParam();
    ChartDetails details;
    details.Place = c.place;
    details.Country = c.country;
    details.Longitude = -8.5417f;
    details.Latitude = 47.3769f;
    const KVPlaceClass place = MakePlaceObject(details);
    EXPECT_EQ(place.Placename(), c.wantPlace);
    EXPECT_EQ(place.Country(), c.wantCountry);
    // Exact equality holds because the coordinates pass through with neither rounding nor a change
    // of sign.
    EXPECT_EQ(place.Longi(), -8.5417f);
    EXPECT_EQ(place.Lati(), 47.3769f);
}

// The strings with NULs need an explicit length, as construction from a plain literal would stop
// at the first NUL. In the last case 20 characters take 22 bytes, because each of the two umlauts
// is two bytes in UTF-8; a cut by bytes would lose "ng".
INSTANTIATE_TEST_SUITE_P(
    Fields, MakePlaceObjectTest,
    ::testing::Values(PlaceCase{"BlankPadded", "  Zurich            ", "Switzerland         ",
                                "Zurich", "Switzerland"},
                      PlaceCase{"CutAtNul", std::string("Bern\0\0junk", 10),
                                std::string("CH \0x", 5), "Bern", "CH"},
                      PlaceCase{"LongerThanTheField", "Llanfairpwllgwyngyllgogerychwyrndrobwll",
                                "Wales", "Llanfairpwllgwyngyll", "Wales"},
                      PlaceCase{"CharactersNotBytes", "Zürich Höngg Wipkingen", "Schweiz",
                                "Zürich Höngg Wipking", "Schweiz"}),
    test::NameOfCase{});

} // namespace
} // namespace zn
