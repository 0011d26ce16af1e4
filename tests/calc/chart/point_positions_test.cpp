// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/point_positions.h"
#include "core/settings/calc_settings.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/ephemeris/ephemeris_time.h"
#include "core/files/settings_access.h"
#include "support/case_names.h"
#include "support/test_env.h"

#include "calc/calc_test_env.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kJ2000 = 2451545.0; // 2000 January 1, 12h

class PointPositionTest : public test::CalcTest {
  protected:
    // A radix chart for 2000 January 1, 12h UT at Greenwich, through the whole
    // radix calculation into slot 1.
    CalcChartSlot& RadixAtJ2000(int coordinates = 1)
    {
        ChartRecord record;
        record.Details.DateTime.year = 2000;
        record.Details.DateTime.month = 1;
        record.Details.DateTime.day = 1;
        record.Details.DateTime.hour = 12;
        record.Details.Latitude = 51.4769f;
        record.Details.Longitude = 0.0005f;
        record.HouseSystem = 5;
        record.Coordinates = static_cast<std::uint8_t>(coordinates);
        EXPECT_EQ(CalcRadixChart(record, "", EventList{}, "", 0, 1, CalcOptions()), 1);
        return ChartSlot(1);
    }
};

// The library's own answer for a body at a universal-time Julian day.
PointRecord Oracle(double jdUT, int body, int flags)
{
    const SwissEphLocaleScope classicNumbers;
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    if (swe_calc_ut(jdUT, body, flags, xx, serr) < 0)
        return PointRecord{-1, 0, 0, 0, 0, 0};
    return PointRecord{xx[0], xx[1], xx[2], xx[3], xx[4], xx[5]};
}

// The fictitious bodies of a geocentric chart are the program's own work on
// the library's elements (calc/ephemeris/fictitious_bodies.h): they agree with
// the library to 0.001" in position, 0.000005 degree a day in speed (the
// White Moon's 0.0002); every other point is the library's own number.
void ExpectPosition(const CalcChartSlot& slot, int p, const PointRecord& want)
{
    SCOPED_TRACE("point " + std::to_string(p));
    if (want.longitude < 0) {
        EXPECT_EQ(slot.Longitude[p], -1.0);
        return;
    }
    const bool own = slot.Chart.Coordinates != 2 &&
                     (p == ptVulcan || (p >= ptCupido && p <= ptTranspluto) || p == ptSelena);
    const double position = own ? 0.001 / 3600 : 1e-9;
    const double speed = !own ? 1e-9 : p == ptSelena ? 2e-4 : 5e-6;
    EXPECT_NEAR(slot.Longitude[p], want.longitude, position);
    EXPECT_NEAR(slot.Latitude[p], want.latitude, position);
    EXPECT_NEAR(slot.Distance[p], want.distance, own ? 1e-8 * want.distance : 1e-9);
    EXPECT_NEAR(slot.LongitudeSpeed[p], want.longitudeSpeed, speed);
    EXPECT_NEAR(slot.LatitudeSpeed[p], want.latitudeSpeed, speed);
    EXPECT_NEAR(slot.DistanceSpeed[p], want.distanceSpeed, own ? 1e-5 : 1e-9);
}

// Every point 1-50 with a body of its own, through the radix calculation.
// The Debian data has no files for Hygeia, Astraea, Sedna and Eris: those
// four come back -1.0 like the library's own call.
TEST_F(PointPositionTest, GeocentricPointsAtJ2000MatchTheSwissEphemeris)
{
    const CalcChartSlot& slot = RadixAtJ2000();
    EXPECT_NEAR(slot.EphemerisJulianDay, kJ2000 + swe_deltat(kJ2000), 1e-12);
    for (int p = 1; p <= kFixedPoints; ++p) {
        const int body = SwissEphBodyOfPoint(p, true, false);
        if (body != kSweNoBody)
            ExpectPosition(slot, p, Oracle(kJ2000, body, SEFLG_SPEED));
    }
    EXPECT_EQ(SwissEphBodyOfPoint(ptNorthNode, true, false), SE_TRUE_NODE);
    EXPECT_EQ(SwissEphBodyOfPoint(ptBlackMoon, false, false), SE_MEAN_APOG);
    EXPECT_EQ(SwissEphBodyOfPoint(ptEris, false, false), SE_AST_OFFSET + 136199);
    EXPECT_NEAR(slot.Longitude[ptEarth], Norm360(slot.Longitude[ptSun] + 180), 1e-12);
    EXPECT_EQ(slot.Latitude[ptEarth], -slot.Latitude[ptSun]);
    EXPECT_NEAR(slot.Longitude[ptSouthNode], Norm360(slot.Longitude[ptNorthNode] + 180), 1e-12);
    EXPECT_EQ(slot.Retrograde[ptSouthNode], slot.Retrograde[ptNorthNode]);
    for (int p : {ptHygeia, ptAstraea, ptSedna, ptEris})
        EXPECT_EQ(slot.Longitude[p], -1.0) << "point " << p;
    EXPECT_TRUE(messages->shown.empty()) << "reported once, at the start-up test run";
}

TEST_F(PointPositionTest, HeliocentricChartKeepsTheMoonAndSunGeocentric)
{
    const CalcChartSlot& slot = RadixAtJ2000(2);
    ExpectPosition(slot, ptMoon, Oracle(kJ2000, SE_MOON, SEFLG_SPEED));
    ExpectPosition(slot, ptSun, Oracle(kJ2000, SE_SUN, SEFLG_SPEED));
    EXPECT_NEAR(slot.Longitude[ptEarth], Norm360(slot.Longitude[ptSun] + 180), 1e-12);
    for (int p : {ptMercury, ptMars, ptPluto, ptChiron, ptCeres, ptCupido, ptTranspluto})
        ExpectPosition(
            slot, p,
            Oracle(kJ2000, SwissEphBodyOfPoint(p, true, false), SEFLG_SPEED | SEFLG_HELCTR));
}

TEST_F(PointPositionTest, ParallaxGivesTheTopocentricMoon)
{
    ProgramSettings.Parallax = true;
    const CalcChartSlot& slot = RadixAtJ2000();
    swe_set_topo(-0.0005f, 51.4769f, 0);
    ExpectPosition(slot, ptMoon, Oracle(kJ2000, SE_MOON, SEFLG_SPEED | SEFLG_TOPOCTR));
    const PointRecord geocentric = Oracle(kJ2000, SE_MOON, SEFLG_SPEED);
    // The parallax in longitude is a sizeable part of a degree here.
    EXPECT_GT(std::fabs(Norm180(slot.Longitude[ptMoon] - geocentric.longitude)), 0.1);
    EXPECT_TRUE(slot.MoonParallax);
}

// With the geocentric-latitude option the radix calculation hands the
// corrected latitude to the topocentric Moon, so the Moon is seen from the
// latitude the houses use (about 0.19 degrees south of the geographic one
// here, some arc seconds on the Moon).
TEST_F(PointPositionTest, ParallaxWithGeocentricLatitudeUsesTheCorrectedLatitude)
{
    ProgramSettings.Parallax = true;
    ProgramSettings.Geocentric = true;
    const CalcChartSlot& slot = RadixAtJ2000();
    const double geographic = 51.4769f;
    const double corrected = geographic + GeocentricLatitudeCorrection(geographic);
    EXPECT_NEAR(slot.LatitudeUsed, corrected, 1e-12);
    swe_set_topo(-0.0005f, corrected, 0);
    const PointRecord want = Oracle(kJ2000, SE_MOON, SEFLG_SPEED | SEFLG_TOPOCTR);
    ExpectPosition(slot, ptMoon, want);
    swe_set_topo(-0.0005f, geographic, 0);
    const PointRecord uncorrected = Oracle(kJ2000, SE_MOON, SEFLG_SPEED | SEFLG_TOPOCTR);
    EXPECT_GT(std::fabs(want.latitude - uncorrected.latitude), 1e-4)
        << "the two latitudes must give Moons that the check tells apart";
}

// The chart's node type comes from the TrueNode option and picks the true or
// the mean node for point 20; TrueBlackMoon picks the osculating or the mean
// apogee for point 36.
struct NodeCase {
    const char* name;
    bool trueNode, trueBlackMoon;
    int nodeBody, apogeeBody;
};

void PrintTo(const NodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class NodeChoiceTest : public PointPositionTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeChoiceTest, OptionsPickTheLibrarysBodies)
{
    const NodeCase c = GetParam();
    ProgramSettings.TrueNode = c.trueNode;
    ProgramSettings.TrueBlackMoon = c.trueBlackMoon;
    const CalcChartSlot& slot = RadixAtJ2000();
    EXPECT_EQ(slot.NodeType != 0, c.trueNode);
    ExpectPosition(slot, ptNorthNode, Oracle(kJ2000, c.nodeBody, SEFLG_SPEED));
    ExpectPosition(slot, ptBlackMoon, Oracle(kJ2000, c.apogeeBody, SEFLG_SPEED));
    EXPECT_NEAR(slot.Longitude[ptSouthNode], Norm360(slot.Longitude[ptNorthNode] + 180), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Options, NodeChoiceTest,
    ::testing::Values(NodeCase{"MeanNodeMeanApogee", false, false, SE_MEAN_NODE, SE_MEAN_APOG},
                      NodeCase{"TrueNodeOsculatingApogee", true, true, SE_TRUE_NODE, SE_OSCU_APOG}),
    test::NameOfCase{});

// The library reads the elements of its fictitious bodies from a text file.
// Under a locale with a decimal comma (the program adopts the user's) it
// misread them: Cupido 3.5 degrees off, Selena failed. The oracle runs under
// the "C" locale of the whole process.
TEST_F(PointPositionTest, FictitiousBodiesDoNotDependOnTheUsersLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const int points[] = {ptVulcan, ptCupido, ptPoseidon, ptTranspluto, ptSelena};
    std::vector<PointRecord> want;
    for (int p : points) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        ASSERT_GE(swe_calc_ut(kJ2000, SwissEphBodyOfPoint(p, true, false), SEFLG_SPEED, xx, serr),
                  0);
        want.push_back(PointRecord{xx[0], xx[1], xx[2], xx[3], xx[4], xx[5]});
    }
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no German locale on this machine";
    }
    const CalcChartSlot& slot = RadixAtJ2000();
    std::setlocale(LC_ALL, saved.c_str());
    for (size_t i = 0; i < std::size(points); ++i)
        ExpectPosition(slot, points[i], want[i]);
}

// Hygeia, Astraea, Sedna and Eris have files of their own that the packaged
// ephemeris lacks: their points are left out without a word, so a new user's
// first start greets nobody with a warning; everything else is calculated.
TEST_F(PointPositionTest, OptionalAsteroidsWithoutFilesAreLeftOutQuietly)
{
    ResetSwissEphRunCompleted();
    CalcChartSlot slot;
    ComputePoint(slot, 0, 0, (kJ2000 - 2415020) / 36525, 0, CalcOptions());
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    for (int p : {ptHygeia, ptAstraea, ptSedna, ptEris})
        EXPECT_EQ(slot.Longitude[p], -1.0);
    for (int p : {ptChiron, ptCeres, ptNorthNode, ptCupido, ptTranspluto, ptBlackMoon, ptSelena})
        EXPECT_GE(slot.Longitude[p], 0.0) << "point " << p;
    EXPECT_TRUE(SwissEphRunCompleted());
}

// The memory the window layer keeps in the main settings file, kept here in a
// field that outlives the "starts" of the test.
class RecordingNoticeMemory : public SwissEphNoticeMemory {
  public:
    std::string notice;
    std::string LastNotice() override { return notice; }
    void Remember(const std::string& text) override { notice = text; }
};

// Files the calculation does need (here an ephemeris folder without the main
// asteroid file) are told once, naming the points left out; not at every
// start.
TEST_F(PointPositionTest, MissingFilesAreToldOnceNotAtEveryStart)
{
    const std::string folder = test::MakeTempFolder("planets-only");
    for (const char* file : {"sepl_18.se1", "semo_18.se1", "seorbel.txt"})
        std::filesystem::copy_file(test::EphemerisFolder() + "/" + file, folder + file);
    SetSwissEphPath(folder, CalcOptions());
    messages->Clear();
    const auto memory = std::make_shared<RecordingNoticeMemory>();
    InstallSwissEphNoticeMemory(memory);
    // The names the start-up reads from the string table.
    for (auto [p, name] : {std::pair{ptMoon, "Moon"}, std::pair{ptChiron, "Chiron"},
                           std::pair{ptCeres, "Ceres"}, std::pair{ptHygeia, "Hygeia"}})
        PointNames[static_cast<size_t>(p)] = name;
    CalcChartSlot slot;
    for (int start = 0; start < 2; ++start) {
        ResetSwissEphRunCompleted();
        ComputePoint(slot, 0, 0, (kJ2000 - 2415020) / 36525, 0, CalcOptions());
    }
    SetSwissEphPath(test::EphemerisFolder(), CalcOptions());
    ASSERT_EQ(messages->shown.size(), 1u);
    const std::string& told = messages->shown[0].text;
    EXPECT_EQ(told.rfind(kSwissEphMissingText, 0), 0u) << told;
    EXPECT_NE(memory->notice.find("seas_18.se1"), std::string::npos) << memory->notice;
    EXPECT_NE(told.find("These points are not calculated, as their files are missing: "),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Chiron"), std::string::npos) << told;
    EXPECT_NE(told.find("Ceres"), std::string::npos) << told;
    EXPECT_EQ(told.find("Moon"), std::string::npos) << told;
    EXPECT_EQ(told.find("Hygeia"), std::string::npos) << "the optional ones stay quiet: " << told;
    EXPECT_NE(told.find("Everything else is calculated."), std::string::npos);
    EXPECT_GE(slot.Longitude[ptMoon], 0.0);
    EXPECT_EQ(slot.Longitude[ptChiron], -1.0);
}

// Which points a range touches: the Sun and Earth always, point 21 through
// point 20, and nothing else.
struct RangeCase {
    const char* name;
    int first, last;
    std::vector<int> changed;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PointRangeTest : public test::CalcTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PointRangeTest, OnlyTheRangeAndTheSunChange)
{
    const RangeCase c = GetParam();
    CalcChartSlot slot;
    slot.NodeType = -1;
    for (int p = 1; p <= kFixedPoints; ++p) {
        slot.Longitude[p] = 500;
        slot.Latitude[p] = 500;
        slot.Distance[p] = 500;
    }
    ComputePoint(slot, c.first, c.last, 0.9, 0, CalcOptions());
    for (int p = 1; p <= kFixedPoints; ++p) {
        const bool expected = std::find(c.changed.begin(), c.changed.end(), p) != c.changed.end();
        EXPECT_EQ(slot.Longitude[p] != 500, expected) << "point " << p;
    }
    if (c.first == ptSouthNode) {
        EXPECT_EQ(slot.Latitude[ptSouthNode], 500);
        EXPECT_EQ(slot.Distance[ptSouthNode], 500);
    }
    EXPECT_EQ(slot.Distance[ptEarth], 500) << "Earth's distance is not written";
}

INSTANTIATE_TEST_SUITE_P(Ranges, PointRangeTest,
                         ::testing::Values(RangeCase{"MoonOnly", 1, 1, {1}},
                                           RangeCase{"SunOnly", 3, 3, {2, 3}},
                                           RangeCase{"Uranus", 10, 10, {2, 3, 10}},
                                           RangeCase{"SouthNode", 21, 21, {2, 3, 20, 21}}),
                         test::NameOfCase{});

struct VulcanCase {
    const char* name;
    double elongation; // Mercury - Sun
    double expectedFromMercury;
    bool onTheSun;
    int coordinates;
};

void PrintTo(const VulcanCase& c, std::ostream* os)
{
    *os << c.name;
}

class VulcanTest : public test::CalcTest, public ::testing::WithParamInterface<VulcanCase> {};

TEST_P(VulcanTest, VulcanFollowsMercury)
{
    const VulcanCase c = GetParam();
    CalcChartSlot slot;
    slot.Chart.Coordinates = static_cast<std::uint8_t>(c.coordinates);
    slot.Longitude[ptSun] = 358;
    slot.Latitude[ptSun] = 0.0001;
    slot.Longitude[ptMercury] = Norm360(358 + c.elongation);
    slot.Latitude[ptMercury] = 1.5;
    slot.LongitudeSpeed[ptMercury] = -0.4;
    slot.Retrograde[ptMercury] = -1;
    slot.Distance[ptVulcan] = 0.3;
    VulcanNearMercury(slot);
    if (c.onTheSun) {
        EXPECT_EQ(slot.Longitude[ptVulcan], slot.Longitude[ptSun]);
        EXPECT_EQ(slot.Latitude[ptVulcan], slot.Latitude[ptSun]);
    } else {
        EXPECT_NEAR(Norm180(slot.Longitude[ptVulcan] - slot.Longitude[ptMercury]),
                    c.expectedFromMercury, 1e-9);
        EXPECT_EQ(slot.Latitude[ptVulcan], slot.Latitude[ptMercury]);
    }
    EXPECT_EQ(slot.LongitudeSpeed[ptVulcan], -0.4);
    EXPECT_EQ(slot.Retrograde[ptVulcan], -1);
    EXPECT_EQ(slot.Distance[ptVulcan], 0.3);
}

INSTANTIATE_TEST_SUITE_P(Elongations, VulcanTest,
                         ::testing::Values(VulcanCase{"Within3", 2, 0, true, 1},
                                           VulcanCase{"East10", 10, -3, false, 1},
                                           VulcanCase{"West10", -10, 3, false, 1},
                                           VulcanCase{"Heliocentric", 2, 0, false, 2}),
                         test::NameOfCase{});

TEST_F(PointPositionTest, VulcanCalcTwoRebuildsPointFourInAFullRun)
{
    ProgramSettings.VulcanCalc = 2;
    CalcChartSlot slot;
    ComputePoint(slot, 0, 0, 0.9, 0, CalcOptions());
    CalcChartSlot rebuilt = slot;
    VulcanNearMercury(rebuilt);
    EXPECT_EQ(slot.Longitude[ptVulcan], rebuilt.Longitude[ptVulcan]);
    EXPECT_EQ(slot.LongitudeSpeed[ptVulcan], slot.LongitudeSpeed[ptMercury]);
}

TEST_F(PointPositionTest, VulcanIsNotRebuiltWhenTheRangeStartsAtMercury)
{
    ProgramSettings.VulcanCalc = 2;
    CalcChartSlot slot;
    slot.Longitude[ptVulcan] = 123;
    ComputePoint(slot, 5, 5, 0.9, 0, CalcOptions());
    EXPECT_EQ(slot.Longitude[ptVulcan], 123);
}

// Daily motions against central differences of the positions themselves.
TEST_F(PointPositionTest, DailyMotionsMatchFiniteDifferences)
{
    const double T = 0.87654, h = 0.01; // h in days
    CalcChartSlot now, before, after;
    ComputePoint(now, 0, 0, T, 0, CalcOptions());
    ComputePoint(before, 0, 0, T - h / 36525, 0, CalcOptions());
    ComputePoint(after, 0, 0, T + h / 36525, 0, CalcOptions());
    for (int p : {ptMoon, ptSun, ptMercury, ptMars, ptPluto, ptChiron, ptNorthNode, ptBlackMoon}) {
        const double rate = Norm180(after.Longitude[p] - before.Longitude[p]) / (2 * h);
        EXPECT_NEAR(now.LongitudeSpeed[p], rate, 1e-4 * std::max(1.0, std::fabs(rate)))
            << "point " << p;
        EXPECT_EQ(now.Retrograde[p] != 0, now.LongitudeSpeed[p] < 0 && p >= ptVulcan);
    }
}

TEST(ComputeNutationTest, SeriesAtJ2000AgreesWithTheSwissEphemeris)
{
    double dpsi, deps;
    ComputeNutation(0, dpsi, deps);
    EXPECT_NEAR(dpsi * 3600, -14.03, 0.01);
    EXPECT_NEAR(deps * 3600, -5.76, 0.01);
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(kJ2000, SE_ECL_NUT, 0, xx, serr);
    EXPECT_NEAR(dpsi, xx[2], 0.5 / 3600);
    EXPECT_NEAR(deps, xx[3], 0.5 / 3600);
}

TEST_F(PointPositionTest, SunAndMoonHelpersUseATemporarySlotAndGiveItBack)
{
    double longitude, distance, latitude;
    SunLongitudeDistance(0.5, 0, longitude, distance);
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(0.5 * 36525 + 2415020, SE_SUN, SEFLG_SPEED, xx, serr);
    EXPECT_NEAR(longitude, xx[0], 1e-12);
    EXPECT_NEAR(distance, xx[2], 1e-12);
    MoonLongitudeLatitude(0.5, -20, longitude, latitude);
    swe_calc(0.5 * 36525 + 2415020, SE_MOON, SEFLG_SPEED, xx, serr);
    EXPECT_NEAR(longitude, Norm360(xx[0] - 20), 1e-12);
    EXPECT_NEAR(latitude, xx[1], 1e-12);
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
        EXPECT_FALSE(IsTempChartSlotHeld(slot));
}

} // namespace
} // namespace zn
