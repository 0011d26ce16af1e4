// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/house_systems.h"
#include "core/settings/calc_settings.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/angles.h"
#include "core/basic/numeric.h"
#include "core/tables/builtin_tables.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks cusp and angle calculation against the Swiss Ephemeris over a grid of charts, against
// equal divisions computed here, and against cases worked by hand. CalcAngles or the test itself
// first puts longitudes into a slot; CalcHouses then reads them and writes the slot's cusps and
// flags, so that order matters throughout. Polar latitudes, non-finite input and unknown codes
// have their own tests. Two things carry state from one call to the next: the messages recorded by
// the fixture, and the polar notice, which TakePolarHouseNotice reads and clears.
constexpr double kObliquity = 23.4392911; // IAU 1976 mean obliquity at J2000.0
// Used only against the library; the cases computed here hold to 1e-9 or tighter.
constexpr double kTolerance = 1e-5;       // degree

class HouseSystemTest : public test::CalcTest {};

// Measured round the circle, so neither argument needs normalising: a tropical 10 with offset
// -23.85 is -13.85, which must equal our 346.15.
double ArcDifference(double a, double b)
{
    return std::fabs(Norm180(a - b));
}

// A slot with the angles of a RAMC, latitude and offset, and a few planets
// for the systems that start from them.
CalcChartSlot AngleSlot(double ramc, double latitude, double offset)
{
    CalcChartSlot slot;
    // The offset is added to a tropical position: 137.25 with -24.1 gives 113.15.
    slot.Longitude[ptSun] = Norm360(137.25 + offset);
    slot.Longitude[ptMoon] = Norm360(301.5 + offset);
    CalcAngles(slot, ramc, kObliquity, latitude, offset, CalcOptions());
    return slot;
}

struct OracleSystem {
    int code;
    char letter; // the Swiss Ephemeris house method
    const char* name;
};

// Our systems that the Swiss Ephemeris also has: 27 Hindu Bhava is its
// Sripati, 30 "Asc in 1st" its Vehlow equal houses, 25 "MC on 10th" its equal
// houses from the MC, 10 "0° Aries" its Aries houses.
const OracleSystem kOracleSystems[] = {
    {hsCampanus, 'C', "Campanus"},
    {hsKoch, 'K', "Koch"},
    {hsMeridian, 'X', "Meridian"},
    {hsMorinus, 'M', "Morinus"},
    {hsPlacidus, 'P', "Placidus"},
    {hsPorphyry, 'O', "Porphyry"},
    {hsRegiomontanus, 'R', "Regiomontanus"},
    {hsTopocentric, 'T', "Topocentric"},
    {hsEqual, 'E', "Equal"},
    {hsZeroAries, 'N', "ZeroAries"},
    {hsMCOnTenth, 'D', "MCOnTenth"},
    {hsWholeSigns, 'W', "WholeSigns"},
    {hsHinduBhava, 'S', "HinduBhava"},
    {hsAlcabitius, 'B', "Alcabitius"},
    {hsAscInFirst, 'V', "AscInFirst"},
};

// The systems the library names as we do: our name appears in its name
// ("Meridian" in "axial rotation system/Meridian houses").
TEST_F(HouseSystemTest, SharedSystemsCarryTheLibrarysNames)
{
    InitBuiltinTables();
    // The letters of systems whose names agree. T, N, D, W, S and V are left out, as the two sides
    // name those differently or are not compared by name.
    const std::string shared = "CKXMPOREB";
    int checked = 0;
    for (const OracleSystem& system : kOracleSystems) {
        if (shared.find(system.letter) == std::string::npos)
            continue;
        // Folding both sides leaves only the spelling to compare. tolower is undefined for
        // negative char values, hence the step through unsigned char.
        auto lower = [](std::string text) {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        const std::string ours = lower(HouseSystemNames[static_cast<size_t>(system.code)]);
        const std::string library = lower(swe_house_name(system.letter));
        EXPECT_NE(library.find(ours), std::string::npos) << ours << " / " << library;
        // An empty string is found in every string, so the check above would pass for a blank
        // name.
        EXPECT_FALSE(ours.empty()) << system.letter;
        ++checked;
    }
    // Each of the nine letters must match one table row; without this, a mistyped letter or a
    // removed row would just be skipped.
    EXPECT_EQ(checked, static_cast<int>(shared.size()));
}

struct GridCase {
    OracleSystem system;
    // Degrees added to tropical longitudes; zero means the tropical zodiac.
    double offset;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GridCase. The suffix tells the two cases of one system apart.
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.system.name << (c.offset == 0 ? " tropical" : " sidereal");
}

class HouseSystemOracleTest : public test::CalcTest,
                              public ::testing::WithParamInterface<GridCase> {};

// Identical RAMC, latitude and obliquity to swe_houses_armc over the grid;
// our cusps carry the zodiac offset, the library's are tropical.
TEST_P(HouseSystemOracleTest, CuspsMatchTheSwissEphemerisOverTheGrid)
{
    const GridCase c = GetParam();
    // 24 RAMC steps by 13 latitudes make 312 charts for each case.
    for (double ramc = 0; ramc < 360; ramc += 15) {
        // Stops at 66 because 66 + 23.4392911 = 89.44 stays under the 89.99 limit; beyond it
        // quadrant systems turn into Equal and would no longer match the library.
        for (double latitude = -66; latitude <= 66; latitude += 11) {
            CalcChartSlot slot = AngleSlot(ramc, latitude, c.offset);
            CalcHouses(slot, ramc, kObliquity, latitude, c.system.code, c.offset);
            // The library numbers cusps from 1 and leaves element 0 unused, hence 13.
            double cusps[13] = {0}, ascmc[10] = {0};
            // The library takes latitude before obliquity, CalcHouses obliquity before latitude.
            // Both are doubles, so a swap would compile without complaint.
            swe_houses_armc(ramc, latitude, kObliquity, c.system.letter, cusps, ascmc);
            for (int i = 1; i <= 12; ++i)
                ASSERT_LT(ArcDifference(slot.Cusps[i], cusps[i] + c.offset), kTolerance)
                    << "cusp " << i << " RAMC " << ramc << " latitude " << latitude;
        }
    }
    EXPECT_TRUE(messages->shown.empty());
}

// Gives 15 tropical and 13 sidereal cases. Shifting the library's cusps fails for sign-based
// systems: a tropical Ascendant of 10 has its sign start at 0, shifted to 336.15, while the
// sidereal Ascendant of 346.15 has its sign start at 330.
std::vector<GridCase> GridCases()
{
    std::vector<GridCase> cases;
    for (const OracleSystem& s : kOracleSystems) {
        cases.push_back({s, 0.0});
        // 0 Aries and whole signs start from sidereal sign boundaries.
        if (s.code != hsZeroAries && s.code != hsWholeSigns)
            cases.push_back({s, -23.85});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Systems, HouseSystemOracleTest, ::testing::ValuesIn(GridCases()),
                         test::NameOfValue{});

// Ascendant, MC, Vertex, East Point, co-Ascendant and polar Ascendant
// against the library's angle values (co-Ascendant and polar Ascendant after
// Munkasey).
TEST_F(HouseSystemTest, AnglesMatchTheSwissEphemerisOverTheGrid)
{
    for (double ramc = 0; ramc < 360; ramc += 15) {
        for (double latitude = -66; latitude <= 66; latitude += 11) {
            const CalcChartSlot slot = AngleSlot(ramc, latitude, 0);
            double cusps[13] = {0}, ascmc[10] = {0};
            // Only ascmc is read here; the call fills cusps as well, so it needs the array.
            swe_houses_armc(ramc, latitude, kObliquity, 'P', cusps, ascmc);
            const std::string where =
                "RAMC " + std::to_string(ramc) + " latitude " + std::to_string(latitude);
            ASSERT_LT(ArcDifference(slot.Longitude[ptAscendant], ascmc[SE_ASC]), kTolerance)
                << where;
            ASSERT_LT(ArcDifference(slot.Longitude[ptMC], ascmc[SE_MC]), kTolerance) << where;
            ASSERT_LT(ArcDifference(slot.Longitude[ptVertex], ascmc[SE_VERTEX]), kTolerance)
                << where;
            ASSERT_LT(ArcDifference(slot.Longitude[ptEastPoint], ascmc[SE_EQUASC]), kTolerance)
                << where;
            ASSERT_LT(ArcDifference(slot.Longitude[ptCoAscendant], ascmc[SE_COASC2]), kTolerance)
                << where;
            ASSERT_LT(ArcDifference(slot.Longitude[ptPolarAscendant], ascmc[SE_POLASC]), kTolerance)
                << where;
            // The library returns no Descendant or IC, so they are checked as opposite points. The
            // sum may pass 360, which ArcDifference absorbs.
            ASSERT_LT(ArcDifference(slot.Longitude[ptDescendant], ascmc[SE_ASC] + 180), kTolerance);
            ASSERT_LT(ArcDifference(slot.Longitude[ptIC], ascmc[SE_MC] + 180), kTolerance);
        }
    }
}

// Systems the library lacks: twelve 30-degree houses from their own start.
struct EqualCase {
    const char* name;
    int code;
    int startPoint; // the point whose longitude starts house 1, 0: see start
    double add;     // added to that longitude
    bool wholeSign; // start at the beginning of that sign
};

void PrintTo(const EqualCase& c, std::ostream* os)
{
    *os << c.name;
}

class EqualKindTest : public test::CalcTest, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(EqualKindTest, TwelveHousesOfThirtyDegreesFromTheirStart)
{
    const EqualCase c = GetParam();
    // The offset and the other chart values must be the same as in the CalcHouses call below.
    CalcChartSlot slot = AngleSlot(123.4, 47.5, -24.1);
    // Steps of 17.3 degrees give each planet its own longitude, so starting from the wrong one
    // shows up in the cusps.
    for (int p = ptMercury; p <= ptPluto; ++p)
        slot.Longitude[p] = Norm360(17.3 * p + 5.5);
    slot.Longitude[ptNorthNode] = 211.7;
    CalcHouses(slot, 123.4, kObliquity, 47.5, c.code, -24.1);

    // Taken from the slot's own longitude, so this tests the houses and not the position of the
    // point. Adding 180 puts the Vertex on cusp 7, and turns the North Node at 211.7 into a South
    // Node at 31.7.
    double start = Norm360(slot.Longitude[c.startPoint] + c.add);
    // For the solar sign houses the Sun at 113.15 gives floor(3.77) = 3, so house 1 starts at 90.
    if (c.wholeSign)
        start = 30 * std::floor(start / 30);
    // The expected value may pass 360: from 113.15, cusp 12 comes to 443.15, which Norm180 treats
    // as equal to 83.15.
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR(Norm180(slot.Cusps[i] - (start + 30 * (i - 1))), 0, 1e-9) << "cusp " << i;
    EXPECT_FALSE(slot.Cusp1IsAscendant);
    EXPECT_FALSE(slot.Cusp10IsMC);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, EqualKindTest,
    ::testing::Values(EqualCase{"SolarSign", hsSolarSign, ptSun, 0, true},
                      EqualCase{"SunOnFirst", hsSunOnFirst, ptSun, 0, false},
                      EqualCase{"MoonOnFirst", hsMoonOnFirst, ptMoon, 0, false},
                      EqualCase{"MercuryOnFirst", 14, ptMercury, 0, false},
                      EqualCase{"PlutoOnFirst", 21, ptPluto, 0, false},
                      EqualCase{"NorthNodeOnFirst", hsNorthNodeOnFirst, ptNorthNode, 0, false},
                      EqualCase{"VertexOnSeventh", hsVertexOnSeventh, ptVertex, 180, false},
                      EqualCase{"EastPointOnFirst", hsEastPointOnFirst, ptEastPoint, 0, false},
                      EqualCase{"FortuneOnFirst", hsFortuneOnFirst, ptFortune, 0, false},
                      EqualCase{"WholeSignsFortune", hsWholeSignsFortune, ptFortune, 0, true},
                      EqualCase{"SouthNodeOnFirst", hsSouthNodeOnFirst, ptNorthNode, 180, false}),
    test::NameOfCase{});

// A latitude read as NaN from a damaged file used to recurse into the Equal
// fallback until the stack overflowed; the cusps now stay as they were.
TEST_F(HouseSystemTest, NonFiniteInputLeavesTheCuspsAsTheyWere)
{
    for (int code : {hsPlacidus, hsKoch, hsEqual, hsWholeSigns, hsCampanus}) {
        CalcChartSlot slot;
        // Marker values 7, 14 up to 84 are not 30 degrees apart, so a recalculation by one of the
        // equal systems could not reproduce them.
        for (int i = 1; i <= 12; ++i)
            slot.Cusps[static_cast<size_t>(i)] = 7.0 * i;
        const auto before = slot.Cusps;
        // The three calls put a non-finite value into latitude, RAMC and offset in turn. One
        // comparison after them suffices, since a NaN written to a cusp would also compare
        // unequal.
        CalcHouses(slot, 10, kObliquity, std::nan(""), code, 0);
        CalcHouses(slot, HUGE_VAL, kObliquity, 40, code, 0);
        CalcHouses(slot, 10, kObliquity, 40, code, -HUGE_VAL);
        EXPECT_EQ(slot.Cusps, before) << code;
    }
}

// Worked by hand: an Ascendant at 15.2 degrees.
TEST_F(HouseSystemTest, WholeSignsAndAscInFirstFromAnAscendantAtFifteenDegrees)
{
    CalcChartSlot slot;
    // The longitudes are set directly and need not fit the RAMC of 0, because the systems below
    // start from the slot's Ascendant or MC.
    slot.Longitude[ptAscendant] = 15.2;
    slot.Longitude[ptMC] = 280.0;
    CalcHouses(slot, 0, kObliquity, 40, hsWholeSigns, 0);
    EXPECT_DOUBLE_EQ(slot.Cusps[1], 0);
    EXPECT_DOUBLE_EQ(slot.Cusps[2], 30);
    EXPECT_DOUBLE_EQ(slot.Cusps[12], 330);
    CalcHouses(slot, 0, kObliquity, 40, hsAscInFirst, 0);
    // The Ascendant falls in the middle of house 1, so the cusp lies 15 degrees before it: 15.2 -
    // 15 = 0.2.
    EXPECT_NEAR(slot.Cusps[1], 0.2, 1e-12);
    EXPECT_NEAR(slot.Cusps[7], 180.2, 1e-12);
    CalcHouses(slot, 0, kObliquity, 40, hsMCOnTenth, 0);
    EXPECT_DOUBLE_EQ(slot.Cusps[10], 280.0);
    // Cusp 1 comes three houses after cusp 10: 280 + 90 = 370, which is 10. That is not the
    // Ascendant at 15.2, so only the MC flag is set.
    EXPECT_DOUBLE_EQ(slot.Cusps[1], 10.0);
    EXPECT_TRUE(slot.Cusp10IsMC);
    EXPECT_FALSE(slot.Cusp1IsAscendant);
}

// Porphyry: Asc 10, MC 300 -> Asc..IC (110 degrees) and MC..Asc (70) in thirds.
TEST_F(HouseSystemTest, HinduBhavaCuspsAreMidpointsOfPorphyryCusps)
{
    CalcChartSlot slot;
    slot.Longitude[ptAscendant] = 10;
    slot.Longitude[ptMC] = 300;
    CalcHouses(slot, 0, kObliquity, 40, hsPorphyry, 0);
    // Copied because the next CalcHouses overwrites the cusps.
    const auto porphyry = slot.Cusps;
    EXPECT_NEAR(porphyry[2], 10 + 110.0 / 3, 1e-12);
    EXPECT_NEAR(porphyry[11], 300 + 70.0 / 3, 1e-12);
    CalcHouses(slot, 0, kObliquity, 40, hsHinduBhava, 0);
    // Cusp 12 is 346.67 and cusp 1 is 10, so the pair straddles 0 Aries. Adding 360 gives 358.33;
    // the plain mean, 178.33, would be on the opposite side.
    EXPECT_NEAR(slot.Cusps[1], Norm360((porphyry[12] + porphyry[1] + 360) / 2), 1e-12);
    EXPECT_NEAR(slot.Cusps[2], (porphyry[1] + porphyry[2]) / 2, 1e-12);
    EXPECT_NEAR(slot.Cusps[8], Norm360(slot.Cusps[2] + 180), 1e-12);
    // The Ascendant and MC now lie inside houses 1 and 10: cusp 1 is 358.33, not 10.
    EXPECT_FALSE(slot.Cusp1IsAscendant);
    EXPECT_FALSE(slot.Cusp10IsMC);
}

struct PolarCase {
    const char* name;
    int code;
    double latitude;
    // True when Equal cusps are expected in place of the system's own.
    bool switched;
};

void PrintTo(const PolarCase& c, std::ostream* os)
{
    *os << c.name;
}

class PolarSwitchTest : public test::CalcTest, public ::testing::WithParamInterface<PolarCase> {};

// 66.6 + 23.44 = 90.04 > 89.99; 66.55 + 23.44 is exactly the limit.
TEST_P(PolarSwitchTest, QuadrantSystemsBecomeEqualBeyondTheLimit)
{
    const PolarCase c = GetParam();
    // Rounded on purpose for the limit case: with kObliquity, 66.55 would only reach 89.9892911.
    const double eps = 23.44;
    CalcChartSlot slot;
    CalcAngles(slot, 200, eps, c.latitude, 0, CalcOptions());
    const HouseStatus status = CalcHouses(slot, 200, eps, c.latitude, c.code, 0);
    // Taken before the Equal calculation below, so that call has no part in the answer.
    const bool noticeDue = TakePolarHouseNotice();
    // The copy keeps the same angles, so Equal starts from the same Ascendant and the cusps can be
    // compared without a tolerance.
    CalcChartSlot equal = slot;
    CalcHouses(equal, 200, eps, c.latitude, hsEqual, 0);
    // The calculation itself never shows a message.
    EXPECT_TRUE(messages->shown.empty());
    if (c.switched) {
        EXPECT_EQ(slot.Cusps, equal.Cusps);
        EXPECT_EQ(status, HouseStatus::PolarEqual);
        EXPECT_TRUE(noticeDue);
    } else {
        EXPECT_NE(slot.Cusps, equal.Cusps);
        EXPECT_EQ(status, HouseStatus::Calculated);
        EXPECT_FALSE(noticeDue);
    }
}

// The southern case shows that the size of the latitude counts, not its sign. Morinus keeps its
// own cusps even at 80 + 23.44 = 103.44.
INSTANTIATE_TEST_SUITE_P(
    Latitudes, PolarSwitchTest,
    ::testing::Values(PolarCase{"PlacidusBeyond", hsPlacidus, 66.6, true},
                      PolarCase{"PlacidusSouthBeyond", hsPlacidus, -66.6, true},
                      PolarCase{"PlacidusAtTheLimit", hsPlacidus, 66.55, false},
                      PolarCase{"KochBeyond", hsKoch, 70, true},
                      PolarCase{"HinduBhavaBeyond", hsHinduBhava, 70, true},
                      PolarCase{"MorinusNever", hsMorinus, 80, false}),
    test::NameOfCase{});

TEST_F(HouseSystemTest, PolarNoticeIsDueOnceUntilANonPolarCalculation)
{
    CalcChartSlot slot;
    CalcAngles(slot, 200, 23.44, 66.6, 0, CalcOptions());
    CalcHouses(slot, 200, 23.44, 66.6, hsPlacidus, 0);
    // A second polar calculation before the notice is taken must not queue a second one.
    CalcHouses(slot, 200, 23.44, 66.6, hsPlacidus, 0);
    EXPECT_TRUE(TakePolarHouseNotice());
    EXPECT_FALSE(TakePolarHouseNotice());
    CalcHouses(slot, 200, 23.44, 66.6, hsPlacidus, 0);
    EXPECT_FALSE(TakePolarHouseNotice()); // still latched
    // 40 + 23.44 = 63.44 is within the limit, which releases the latch, so the next polar
    // calculation makes the notice due again. The slot still holds the angles for 66.6, which is
    // harmless as no cusps are checked.
    CalcHouses(slot, 200, 23.44, 40, hsPlacidus, 0);
    CalcHouses(slot, 200, 23.44, 66.6, hsPlacidus, 0);
    EXPECT_TRUE(TakePolarHouseNotice());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(HouseSystemTest, UnknownCodeKeepsTheCuspsAndSaysSo)
{
    // Both must stay codes that no system uses; adding a system under one of them means choosing
    // another value here.
    for (int code : {0, 33}) {
        CalcChartSlot slot;
        for (int i = 1; i <= 12; ++i)
            slot.Cusps[i] = 7.0 * i;
        const auto before = slot.Cusps;
        CalcHouses(slot, 100, kObliquity, 40, code, 0);
        EXPECT_EQ(slot.Cusps, before);
        // Unlike the polar switch, which only leaves a notice to be taken, an unknown code shows
        // its message during the calculation.
        EXPECT_EQ(messages->Last().text, "Unrecognised house system");
        EXPECT_EQ(messages->Last().title, "Sub CalcHouses");
        EXPECT_EQ(msg::IconOf(messages->Last().style), msg::Critical);
    }
}

// With the MC east of the Ascendant the topocentric cusp 4 is the MC itself.
TEST_F(HouseSystemTest, TopocentricCuspFourIsTheMCWhenTheMCLiesEastOfTheAscendant)
{
    CalcChartSlot slot;
    CalcAngles(slot, 100, kObliquity, 50, 0, CalcOptions());
    // Exchanging the two ends of the horizon puts the Ascendant on the other side of the MC while
    // RAMC and latitude stay the same. It must follow CalcAngles, which sets both points.
    std::swap(slot.Longitude[ptAscendant], slot.Longitude[ptDescendant]);
    CalcHouses(slot, 100, kObliquity, 50, hsTopocentric, 0);
    EXPECT_NEAR(slot.Cusps[4], slot.Longitude[ptMC], 1e-9);
    // The whole axis is turned round: the MC is near 99.2, so cusp 10 lies near 279.2 and the MC
    // flag must be off.
    EXPECT_NEAR(slot.Cusps[10], Norm360(slot.Longitude[ptMC] + 180), 1e-9);
    EXPECT_FALSE(slot.Cusp10IsMC);
}

} // namespace
} // namespace zn
