// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/fictitious_bodies.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

class FictitiousBodyTest : public test::CalcTest {};

// Every fictitious body of a chart against the library's own apparent place
// on a grid over 1800-2400 (about every 7 years, at varied times of year).
TEST_F(FictitiousBodyTest, AgreeWithTheLibraryOver1800To2400)
{
    const int bodies[] = {kSweVulcan, 40, 41, 42, 43, 44, 45, 46, 47, kSweIsis, kSweWhiteMoon};
    double worst = 0, worstSpeed = 0;
    for (double jd = 2378497.0; jd < 2597640.0; jd += 2617.37) {
        for (int body : bodies) {
            PointRecord ours;
            ASSERT_TRUE(FictitiousBodyPosition(jd, body, ours)) << body << " " << jd;
            double xx[6];
            char serr[AS_MAXCH] = {0};
            {
                const SwissEphLocaleScope classicNumbers;
                ASSERT_GE(swe_calc(jd, body, SEFLG_SPEED, xx, serr), 0) << serr;
            }
            const double dLon = Norm180(ours.longitude - xx[0]) * 3600;
            const double dLat = (ours.latitude - xx[1]) * 3600;
            const double arc = std::hypot(dLon * std::cos(xx[1] * Pi / 180), dLat);
            worst = std::max(worst, arc);
            EXPECT_LT(arc, 0.001) << "body " << body << " JD " << jd;
            EXPECT_NEAR(ours.distance / xx[2], 1, 1e-8) << "body " << body << " JD " << jd;
            // The White Moon's speed, on an orbit around the Earth referred to
            // the equinox of date, differs by about 0.0001 degree a day.
            const bool whiteMoon = body == kSweWhiteMoon;
            const double speedTolerance = whiteMoon ? 2e-4 : 5e-6;
            if (!whiteMoon)
                worstSpeed = std::max(worstSpeed, std::fabs(ours.longitudeSpeed - xx[3]));
            EXPECT_NEAR(ours.longitudeSpeed, xx[3], speedTolerance)
                << "body " << body << " JD " << jd;
            EXPECT_NEAR(ours.latitudeSpeed, xx[4], speedTolerance)
                << "body " << body << " JD " << jd;
        }
    }
    RecordProperty("worst_arcsec", std::to_string(worst));
    RecordProperty("worst_speed", std::to_string(worstSpeed));
    std::printf("worst %.3g arcsec, speed %.3g deg/day\n", worst, worstSpeed);
}

TEST_F(FictitiousBodyTest, OtherBodiesAndAMissingFileAreLeftToTheLibrary)
{
    PointRecord p{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(FictitiousBodyPosition(2451545.0, kSweSun, p));
    EXPECT_EQ(p.longitude, 1);
    SwissEphSetPath(test::MakeTempFolder("noephe"));
    ResetFictitiousBodies();
    EXPECT_FALSE(FictitiousBodyPosition(2451545.0, 40, p));
    EXPECT_EQ(p.longitude, 1);
}

// Elements written with an exponent ("4.6e-3") read as the number they
// write: Cupido's eccentricity so written moves it exactly as 0.00460 does
// (the reading once stopped at the 'e' and never went on).
TEST_F(FictitiousBodyTest, ElementsWithAnExponentReadAsTheirNumber)
{
    const std::string shipped = SwissEphFictitiousFile();
    const std::string ephe = shipped.substr(0, shipped.rfind('/') + 1);
    std::string text = test::ReadFileBytes(shipped);
    const size_t cupido = text.find("0.00460, 171.4333");
    ASSERT_NE(cupido, std::string::npos);
    const std::string folder = test::MakeTempFolder("exponent");
    for (const auto& entry : std::filesystem::directory_iterator(ephe))
        if (entry.path().filename() != "seorbel.txt")
            std::filesystem::create_symlink(entry.path(),
                                            folder + entry.path().filename().string());
    PointRecord plain, exponent;
    SwissEphSetPath(folder);
    test::WriteFileBytes(folder + "seorbel.txt", text);
    ResetFictitiousBodies();
    ASSERT_TRUE(FictitiousBodyPosition(2451545.0, 40, plain));
    test::WriteFileBytes(folder + "seorbel.txt", text.replace(cupido, 7, "4.6e-3"));
    ResetFictitiousBodies();
    ASSERT_TRUE(FictitiousBodyPosition(2451545.0, 40, exponent));
    EXPECT_EQ(exponent.longitude, plain.longitude);
    EXPECT_EQ(exponent.distance, plain.distance);
    SwissEphSetPath(ephe);
    ResetFictitiousBodies();
}

} // namespace
} // namespace zn
