// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "core/basic/numeric.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Compares the program's wrappers with direct calls to the Swiss Ephemeris library, which serves
// as the oracle for positions, nodes, obliquity and eclipses. The remaining tests cover what the
// wrappers add: cleaning the folder path, turning library text into messages, adding a zodiac
// offset and refusing values that are not finite. Some wrappers take a Julian day and others take
// T, centuries of 36525 days from 2415020, so T = 1.0 and day 2451545.0 are the same moment.
// Warnings are read from the fixture's recorded messages.
class SwissEphTest : public test::CalcTest {
  protected:
    // The ephemeris folder is shared by the whole process, so a test that moved it would leave
    // later ones without their files.
    void TearDown() override { SetSwissEphPath(test::EphemerisFolder(), CalcOptions()); }
};

TEST_F(SwissEphTest, OneTrailingBackslashIsRemovedFromTheFolder)
{
    SetSwissEphPath(test::EphemerisFolder() + "\\", CalcOptions());
    EXPECT_EQ(CurrentSwissEphPath(), test::EphemerisFolder());
    // The literal holds two backslashes and only the last is cut; a trailing forward slash, as in
    // the next case, stays.
    SetSwissEphPath("/nowhere\\\\", CalcOptions());
    EXPECT_EQ(CurrentSwissEphPath(), "/nowhere\\");
    SetSwissEphPath("/nowhere/", CalcOptions());
    EXPECT_EQ(CurrentSwissEphPath(), "/nowhere/");
}

TEST_F(SwissEphTest, AnyLibraryTextCountsAsAnError)
{
    EXPECT_FALSE(CheckSwissEphError(0, "", false));
    // The result 260 is not negative, yet the text alone makes it an error. The last argument
    // keeps the message from being shown but does not change the return value.
    EXPECT_TRUE(CheckSwissEphError(260, "using Moshier eph.", true));
    EXPECT_TRUE(messages->shown.empty()) << "quiet";
    // The explicit length of 7 keeps the embedded zero in the string. What follows the zero is
    // dropped and the blanks are trimmed, so nothing is left to add after the standard text.
    EXPECT_TRUE(CheckSwissEphError(-1, std::string("  \0junk", 7), false));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, std::string(kSwissEphMissingText) + "\r\n\r\n");
    EXPECT_TRUE(CheckSwissEphError(0, "file x not found", false));
    EXPECT_EQ(messages->Last().text,
              std::string(kSwissEphMissingText) + "\r\n\r\nfile x not found");
}

// An empty folder: the planets fall back to the analytic method (kept, and
// noted), the bodies that need files fail; one warning for the whole run.
TEST_F(SwissEphTest, EmptyFolderWarnsOnceAndKeepsTheFallbackPositions)
{
    // The warning is held back once a run has completed, so a run finished by an earlier test
    // would otherwise silence it here.
    ResetSwissEphRunCompleted();
    // Setting the folder is enough to raise the warning; no position has been asked for yet.
    SetSwissEphPath(test::MakeTempFolder("ephe"), CalcOptions());
    ASSERT_EQ(messages->shown.size(), 1u);
    const std::string& text = messages->Last().text;
    EXPECT_NE(text.find("sepl_18.se1"), std::string::npos);
    EXPECT_NE(text.find("seas_18.se1"), std::string::npos);
    // The first and last occurrence being the same place proves that the file name appears exactly
    // once.
    EXPECT_EQ(text.find("sepl_18.se1"), text.rfind("sepl_18.se1")) << "each text once";

    CalcChartSlot slot;
    ComputePoint(slot, 0, 0, 1.0, 0, CalcOptions());
    EXPECT_EQ(messages->shown.size(), 1u) << "not again after a complete run";
    // A longitude of -1 marks a point that could not be computed, so a value from 0 up shows that
    // the fallback result was kept.
    EXPECT_GE(slot.Longitude[ptSun], 0);
    EXPECT_GE(slot.Longitude[ptMars], 0);
    EXPECT_EQ(slot.Longitude[ptChiron], -1.0);
}

TEST_F(SwissEphTest, AsteroidPositionsByNumberText)
{
    // Covers a zero, a name in place of a number, numbers the library can compute, a number
    // without a file, and a fraction.
    const std::vector<std::string> numbers = {"0", "Ceres", "1", "5", "2060", "4.4"};
    std::vector<PointRecord> positions(numbers.size());
    const double jd = 2451545.0;
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        // A marker value: where a text is refused, it shows that only the longitude was written.
        positions[i].latitude = 77;
        SwissEphAsteroidPosition(jd, -20, 1, numbers, positions, i);
    }
    // Gives the longitude without an offset. The checks below add the -20 themselves and bring the
    // sum back into 0 to 360, so 10 would become 350.
    auto library = [jd](int body) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        swe_calc(jd, body, SEFLG_SPEED, xx, serr);
        return xx[0];
    };
    EXPECT_EQ(positions[0].longitude, -1.0);
    EXPECT_EQ(positions[0].latitude, 77) << "nothing else touched";
    EXPECT_EQ(positions[1].longitude, -1.0);
    EXPECT_NEAR(positions[2].longitude, Norm360(library(SE_CERES) - 20), 1e-12);
    EXPECT_EQ(positions[3].longitude, -1.0) << "asteroid 5 has no file here";
    EXPECT_NEAR(positions[4].longitude, Norm360(library(SE_CHIRON) - 20), 1e-12);
    EXPECT_NEAR(positions[5].longitude, Norm360(library(SE_VESTA) - 20), 1e-12) << "4.4 -> 4";
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(SwissEphTest, AsteroidNamesComeFromTheLibrary)
{
    EXPECT_EQ(SwissEphAsteroidName(1), "Ceres");
    EXPECT_EQ(SwissEphAsteroidName(433), "Eros");
}

TEST_F(SwissEphTest, PlanetNodesForPlanetsOnly)
{
    // One object serves all the calls in this test, so ok has to be written each time; the last
    // call must turn it back to false after Mars set it to true.
    PlanetNodes nodes;
    for (int point : {ptMoon, ptNorthNode, ptBlackMoon, ptAscendant}) {
        SwissEphPlanetNodes(point, 1, 1.0, 0, nodes);
        EXPECT_FALSE(nodes.ok) << point;
    }
    // The 2 asks for heliocentric nodes, matching SEFLG_HELCTR in the library call below, and -24
    // is the offset added to both longitudes.
    SwissEphPlanetNodes(ptMars, 2, 1.0, -24, nodes);
    ASSERT_TRUE(nodes.ok);
    double asc[6], desc[6], peri[6], aphe[6];
    char serr[AS_MAXCH] = {0};
    swe_nod_aps(36525 + 2415020, SE_MARS, SEFLG_SPEED | SEFLG_HELCTR,
                SE_NODBIT_MEAN | SE_NODBIT_OSCU_BAR, asc, desc, peri, aphe, serr);
    EXPECT_NEAR(nodes.ascendingLongitude, Norm360(asc[0] - 24), 1e-12);
    EXPECT_NEAR(nodes.descendingLongitude, Norm360(desc[0] - 24), 1e-12);
    // A constant offset does not change a rate of motion, so the speed is compared unaltered.
    EXPECT_EQ(nodes.ascendingSpeed, asc[3]);
    SwissEphPlanetNodes(ptHygeia, 1, 1.0, 0, nodes);
    EXPECT_FALSE(nodes.ok) << "no file: quietly not ok";
    EXPECT_TRUE(messages->shown.empty());
}

// Every call refuses a moment or place that is not finite before the
// library sees it (a NaN Julian day crashes the library's nutation).
TEST_F(SwissEphTest, NonFiniteMomentsNeverReachTheLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double jd : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        // Filled with nonzero values so that the 0 checked below can only come from the refused
        // call clearing the record.
        PointRecord position{1, 2, 3, 4, 5, 6};
        std::string errorText;
        EXPECT_EQ(SwissEphCalc(jd, kSweSun, kSweFlagsSpeed, position, errorText), kSweError);
        EXPECT_EQ(errorText, kSwissEphNotANumberText);
        EXPECT_EQ(position.longitude, 0);
        EXPECT_TRUE(std::isnan(DeltaT(jd)));
        EXPECT_TRUE(std::isnan(SwissEphObliquity(jd, true)));
        // Both start as ordinary numbers, so finding NaN afterwards proves that the refusal wrote
        // to them.
        double nutation = 0, obliquity = 0;
        SwissEphNutation(jd, nutation, obliquity);
        EXPECT_TRUE(std::isnan(nutation) && std::isnan(obliquity));
        PlanetNodes nodes;
        SwissEphPlanetNodes(ptMars, 1, jd, 0, nodes);
        EXPECT_FALSE(nodes.ok);
        SwissEphEclipse eclipse;
        EXPECT_FALSE(SwissEphSolarEclipse(jd, false, eclipse, false));
        EXPECT_FALSE(SwissEphLunarEclipse(jd, true, eclipse, false));
        PointRecord moon;
        EXPECT_FALSE(SwissEphTopocentricMoon(1.0, 0, jd, 0, moon));
    }
    EXPECT_FALSE(CheckSwissEphError(0, "", false));
    CheckSwissEphError(kSweError, kSwissEphNotANumberText, false);
    EXPECT_EQ(messages->Last().text, kSwissEphNotANumberText) << "without the files' text";
}

TEST_F(SwissEphTest, ObliquityTrueOrMean)
{
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(2451545.0, SE_ECL_NUT, 0, xx, serr);
    // Works out to exactly 1.0, which converts back to the same Julian day without rounding and so
    // allows the exact comparisons below.
    const double T = (2451545.0 - 2415020) / 36525;
    EXPECT_EQ(SwissEphObliquity(T, true), xx[0]);
    EXPECT_EQ(SwissEphObliquity(T, false), xx[1]);
    EXPECT_NEAR(xx[1], 84381.406 / 3600, 1e-7); // IAU 2006 mean obliquity at J2000.0
    // DeltaT takes the Julian day itself, unlike SwissEphObliquity, which takes T.
    EXPECT_EQ(DeltaT(2451545.0), swe_deltat(2451545.0));
}

// The last eclipse before a moment: published maxima (universal time) and the
// library's own search as the oracle, with and without the total-only filter.
TEST_F(SwissEphTest, EclipseBeforeFindsThePublishedMaxima)
{
    struct Case {
        const char* name;
        double before; // Julian day, universal time
        bool lunar, totalOnly;
        double published; // the eclipse's maximum
    };
    // The last two rows share a starting day: without the filter the search stops at the partial
    // eclipse of September 2024, and with it the search goes on about 680 days further back to a
    // total one.
    const Case cases[] = {
        {"TotalSolar2024Apr08", 2460410.5, false, false, 2460409.2620},
        {"TotalSolar2024Apr08TotalOnly", 2460410.5, false, true, 2460409.2620},
        {"TotalLunar2025Mar14", 2460754.5, true, false, 2460748.7908},
        {"PartialLunar2024Sep18", 2460580.5, true, false, 2460571.6141},
        {"TotalLunarBeforeThePartialOne", 2460580.5, true, true, 2459891.9580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double found = 0;
        ASSERT_TRUE(SwissEphEclipseBefore(c.before, c.lunar, c.totalOnly, found));
        // Five minutes, in days, is the margin allowed against the published time.
        EXPECT_NEAR(found, c.published, 5.0 / 1440);
        double times[10] = {0};
        char serr[AS_MAXCH] = {0};
        // Zero leaves the type open, so the library accepts any eclipse.
        const int type = c.totalOnly ? SE_ECL_TOTAL : 0;
        // The 1 before serr makes the library search backwards in time, matching the wrapper's
        // search for the last eclipse before a moment.
        const int result =
            c.lunar ? swe_lun_eclipse_when(c.before, SEFLG_SWIEPH, type, times, 1, serr)
                    : swe_sol_eclipse_when_glob(c.before, SEFLG_SWIEPH, type, times, 1, serr);
        ASSERT_GT(result, 0) << serr;
        // The library puts the time of maximum eclipse in the first element, and that is the value
        // the wrapper hands back.
        EXPECT_DOUBLE_EQ(found, times[0]);
    }
}

} // namespace
} // namespace zn
