// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/node_parameters.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

class NodeParameterTest : public CalcTest {
  protected:
    // A file of two records: point 1 with the series, point 2 with a = 0.
    std::string WriteFile(const PlanetNodeSeries& first)
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / "zn_planparm_test.fil").string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << EncodeNodeParameters(first) << EncodeNodeParameters(PlanetNodeSeries{});
        return path;
    }
    struct Nodes {
        double ascending = -1, descending = -1, ascendingSpeed = -1, descendingSpeed = -1;
        std::int16_t found = 0;
    };
    static Nodes Calc(int point, int coordinates, const PlanetNodeSeries& series, double sun,
                      double sunDistance)
    {
        Nodes n;
        const double T = 1.0;
        CalcPlanetaryNodes(point, coordinates, T, T + 1.1408e-6, 0, sun, sunDistance, sun,
                           sunDistance, series, n.ascending, n.descending, n.ascendingSpeed,
                           n.descendingSpeed, n.found);
        return n;
    }
};

TEST_F(NodeParameterTest, RecordsReadBackAndMissingOnesAreEmpty)
{
    PlanetNodeSeries series{};
    series[0] = 1;   // a
    series[9] = 100; // node longitude, constant
    const std::string path = WriteFile(series);
    NodeParameterFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Read(1), series);
    EXPECT_EQ(file.Read(2), PlanetNodeSeries{});
    EXPECT_EQ(file.Read(3), PlanetNodeSeries{}); // past the end
    EXPECT_EQ(file.Read(0), PlanetNodeSeries{});

    // Heliocentric: the node and its opposite, standing still.
    const Nodes helio = Calc(1, 2, file.Read(1), 0, 1);
    ASSERT_EQ(helio.found, -1);
    EXPECT_NEAR(helio.ascending, 100, 1e-9);
    EXPECT_NEAR(helio.descending, 280, 1e-9);
    EXPECT_NEAR(helio.ascendingSpeed, 0, 1e-9);
    EXPECT_NEAR(helio.descendingSpeed, 0, 1e-9);
    // a = 0 and a record past the end give no nodes.
    EXPECT_EQ(Calc(1, 2, file.Read(2), 0, 1).found, 0);
    EXPECT_EQ(Calc(1, 2, file.Read(3), 0, 1).found, 0);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(1), PlanetNodeSeries{});
    std::filesystem::remove(path);
}

TEST_F(NodeParameterTest, GeocentricNodesAreSeenFromTheEarth)
{
    // Sun at 0 degrees 1 AU away, a circular orbit of 1 AU, node at 90: the
    // node points are 1 AU from the Sun at 90 and 270, seen at 45 and 315.
    PlanetNodeSeries series{};
    series[0] = 1;
    series[9] = 90;
    const Nodes geo = Calc(1, 1, series, 0, 1);
    ASSERT_EQ(geo.found, -1);
    EXPECT_NEAR(geo.ascending, 45, 1e-9);
    EXPECT_NEAR(geo.descending, 315, 1e-9);
}

TEST_F(NodeParameterTest, ShippedMarsRecordMatchesTheLibraryMeanNode)
{
    NodeParameterFile file;
    ASSERT_TRUE(file.Open(std::string(ZN_RESOURCES_DIR) + kNodeParameterFileName));
    for (int point : {1, 2, 3, 4, 13})
        EXPECT_EQ(file.Read(point)[0], 0) << point;
    for (int point = 5; point <= 12; ++point)
        EXPECT_GT(file.Read(point)[0], 0.3) << point;
    for (double jd : {2451545.0, 2415020.0, 2469807.5}) {
        const PlanetNodeSeries mars = file.Read(7);
        const double T = JulianCenturies1900(jd);
        const double node = mars[9] + mars[10] * T + mars[11] * T * T + mars[12] * T * T * T;
        double ascending[6] = {}, descending[6] = {}, perihelion[6] = {}, aphelion[6] = {};
        char serr[256] = {};
        ASSERT_GE(swe_nod_aps(jd, SE_MARS, SEFLG_SWIEPH | SEFLG_HELCTR, SE_NODBIT_MEAN, ascending,
                              descending, perihelion, aphelion, serr),
                  0)
            << serr;
        EXPECT_LT(std::fabs(Norm180(node - ascending[0])), 0.5) << jd;
        // The argument of perihelion puts perihelion where the library has it.
        const double w = mars[5] + mars[6] * T + mars[7] * T * T + mars[8] * T * T * T;
        EXPECT_LT(std::fabs(Norm180(node + w - perihelion[0])), 0.5) << jd;
    }
}

} // namespace
} // namespace zn::test
