// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/extra_bodies.h"
#include "calc/ephemeris/swiss_eph.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/ephemeris/orbital_elements.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "support/case_names.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks positions of bodies calculated from files: binary element or coordinate files for
// asteroids, and a text file of orbital elements for further bodies. Many tests write a small
// file, read it back and compare the place with Swiss Ephemeris or a hand calculation. For
// asteroids, ElementsOfState turns a library state into elements, an encoder makes the file's
// bytes, ReadElementFile returns a heliocentric state, and PositionOfState turns that into
// longitude and latitude. Failure shows as a status of -1 or a negative longitude. Folder paths
// and the loaded bodies file are shared state.
constexpr double kDeg = 180 / std::numbers::pi;
constexpr double kArcsec = 1.0 / 3600;
constexpr double kGauss = 0.01720209895; // AU^1.5 per day

// The library's Ceres (or any body) with the given flags: six values.
std::array<double, 6> Library(double jd, int body, int flags)
{
    std::array<double, 6> x{};
    char serr[AS_MAXCH] = {0};
    // The library reads its elements file with the C library's number
    // parser: in classic numbers, as the program always calls it.
    const SwissEphLocaleScope classicNumbers;
    // With SEFLG_XYZ the six values are x, y, z and their daily speeds, otherwise longitude,
    // latitude, distance and their speeds. The speeds need SEFLG_SPEED.
    swe_calc(jd, body, flags, x.data(), serr);
    return x;
}

double AngleBetween(double lon1, double lat1, double lon2, double lat2)
{
    // The shift by 180 brings the difference into -180 to 180, so 359.9 and 0.1 are 0.2 apart and
    // not 359.8. The next line shrinks it by the cosine of the latitude and treats the sky as
    // flat, which holds for small separations.
    const double d = Norm360(lon1 - lon2 + 180) - 180;
    return std::hypot(d * std::cos(lat1 / kDeg), lat1 - lat2);
}

// Osculating elements (degrees, AU, degrees a day) of a heliocentric ecliptic
// state, by the two-body relations.
ElementRecord ElementsOfState(const std::array<double, 6>& s)
{
    // The Sun's gravitational parameter in AU cubed per day squared, with the body's own mass
    // neglected. The state must therefore be in AU and AU a day.
    const double mu = kGauss * kGauss;
    const double r[3] = {s[0], s[1], s[2]}, v[3] = {s[3], s[4], s[5]};
    const double rn = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // The angular momentum r x v stands upright on the orbit plane, so inclination and node both
    // follow from its direction.
    const double h[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2],
                         r[0] * v[1] - r[1] * v[0]};
    const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    // The vis-viva relation solved for the semi-major axis.
    const double a = 1 / (2 / rn - v2 / mu);
    const double rv = r[0] * v[0] + r[1] * v[1] + r[2] * v[2];
    // The eccentricity vector points from the Sun to the perihelion and has the length e. The
    // perihelion angle and the true anomaly below are both measured from it.
    double ev[3];
    for (int k = 0; k < 3; ++k)
        ev[k] = ((v2 - mu / rn) * r[k] - rv * v[k]) / mu;
    const double e = std::sqrt(ev[0] * ev[0] + ev[1] * ev[1] + ev[2] * ev[2]);
    const double i = std::acos(h[2] / hn);
    // The ascending node lies along (-h[1], h[0]), hence this order of arguments. An orbit in the
    // plane of the ecliptic has no node; the orbit of Ceres is well inclined to it.
    const double node = std::atan2(h[0], -h[1]);
    const double nvec[3] = {std::cos(node), std::sin(node), 0};
    // acos covers 0 to 180 degrees only. A perihelion south of the ecliptic, with ev[2] below 0,
    // lies in the other half of the orbit, so the angle is taken from the full circle.
    double w = std::acos((nvec[0] * ev[0] + nvec[1] * ev[1]) / e);
    if (ev[2] < 0)
        w = 2 * std::numbers::pi - w;
    // The same doubt about the half is settled by r.v: a negative value means the body is
    // approaching the Sun, so it is past aphelion and its anomaly exceeds 180 degrees.
    double nu = std::acos((ev[0] * r[0] + ev[1] * r[1] + ev[2] * r[2]) / (e * rn));
    if (rv < 0)
        nu = 2 * std::numbers::pi - nu;
    // The half-angle formula needs e below 1, that is, an ellipse. Past 180 degrees the arctangent
    // turns negative, which Norm360 puts right in the mean anomaly.
    const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
    const double M = E - e * std::sin(E);
    ElementRecord out;
    out.meanAnomaly = Norm360(M * kDeg);
    out.perihelion = Norm360(w * kDeg);
    out.node = Norm360(node * kDeg);
    out.inclination = i * kDeg;
    out.semiMajorAxis = a;
    // Kepler's third law in degrees a day: for a = 1 it gives 0.9856077.
    out.meanMotion = kGauss / (a * std::sqrt(a)) * kDeg;
    out.eccentricity = e;
    return out;
}

class ElementFileTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base fixture has to be set up by
        // hand here.
        test::CalcTest::SetUp();
        folder_ = test::MakeTempFolder("elements");
    }
    // File names are appended directly, so this path has to end with a separator for the files to
    // lie inside the folder.
    std::string folder_;
};

// Heliocentric places without light time and nutation, referred to the mean equinox: what a
// two-body orbit can be compared with directly.
constexpr int kHelioMean = SEFLG_SPEED | SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_NONUT;

TEST_F(ElementFileTest, KindEFromCeresAtJ2000PropagatesTwentyDays)
{
    const double epoch = 2451545.0;
    // The elements are made from a J2000 state, while the comparison below uses the equinox of
    // date. The reader must therefore precess its result.
    const std::array<double, 6> state =
        Library(epoch, SE_CERES, kHelioMean | SEFLG_J2000 | SEFLG_XYZ);
    ElementFileHeader header;
    header.name = "Ceres";
    header.stepDays = 100;
    // The header stores the epoch in tenths of a day: 2451545.0 becomes 24515450, which a 32-bit
    // integer holds easily.
    header.epochTimesTen = static_cast<std::int32_t>(epoch * 10);
    header.kind = 'E';
    const std::string path = folder_ + "N0000120.ELM";
    test::WriteFileBytes(path, EncodeElementFile(header, {ElementsOfState(state)}));

    const double jd = epoch + 20;
    std::string name;
    StateVector helio;
    // Starting from -1 makes sure that the 0 asked for below was written by the reader. The
    // failure tests start from 0 for the same reason.
    int status = -1;
    ReadElementFile(path, jd, name, helio, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(name, "Ceres");
    const PointRecord ours = PositionOfState(helio);
    const std::array<double, 6> lib = Library(jd, SE_CERES, kHelioMean);
    // The ellipse fits the orbit at the epoch alone. Over 20 days the pull of the planets, which
    // it ignores, has to stay within 2 arc seconds.
    EXPECT_LT(AngleBetween(ours.longitude, ours.latitude, lib[0], lib[1]), 2 * kArcsec);
    EXPECT_NEAR(ours.distance, lib[2], 1e-6);
    // The elements' motion leaves out the precession of the equinox (about
    // 0.14" a day), which the library's speed of date holds.
    EXPECT_NEAR(ours.longitudeSpeed, lib[3], 6e-5);

    // Geocentric through the Sun's state and the light time, against the
    // library's apparent Ceres.
    PointRecord geo;
    GeocentricFromElementFile(path, jd, StateOfPosition(SunGeocentricState(jd)), name, geo, status);
    ASSERT_EQ(status, 0);
    const std::array<double, 6> apparent = Library(jd, SE_CERES, SEFLG_SPEED);
    EXPECT_LT(AngleBetween(geo.longitude, geo.latitude, apparent[0], apparent[1]), 30 * kArcsec);
}

TEST_F(ElementFileTest, KindXInterpolatesTheLibrarysPositions)
{
    const double epoch = 2451500.0;
    const int step = 10;
    std::vector<std::array<double, 3>> coordinates;
    // Record 3 stands at the epoch itself and record 0 three steps before it, so the 20 records
    // run from 30 days before to 160 days after the epoch.
    for (int j = 0; j < 20; ++j) {
        const std::array<double, 6> x =
            Library(epoch + (j - 3) * step, SE_CERES, kHelioMean | SEFLG_XYZ);
        coordinates.push_back({x[0], x[1], x[2]});
    }
    ElementFileHeader header;
    header.name = "Ceres";
    header.stepDays = step;
    header.epochTimesTen = static_cast<std::int32_t>(epoch * 10);
    header.kind = 'X';
    const std::string path = folder_ + "N0000120.ELM";
    test::WriteFileBytes(path, EncodeCoordinateFile(header, coordinates));

    for (double offset : {33.7, 55.0, 61.25, 84.9}) {
        const double jd = epoch + offset;
        std::string name;
        StateVector helio;
        int status = -1;
        ReadElementFile(path, jd, name, helio, status);
        ASSERT_EQ(status, 0) << offset;
        const PointRecord ours = PositionOfState(helio);
        const std::array<double, 6> lib = Library(jd, SE_CERES, kHelioMean);
        EXPECT_LT(AngleBetween(ours.longitude, ours.latitude, lib[0], lib[1]), 0.1 * kArcsec)
            << offset;
        EXPECT_NEAR(ours.longitudeSpeed, lib[3], 1e-5) << offset;
    }
    // Records 0 to 2 lie under the header; a moment needing them, or records
    // past the end, gives no position.
    for (double offset : {5.0, 150.0}) {
        // Interpolation takes eight records, three before the step that holds the moment and four
        // after its start. Offset 5 starts at record 3 and needs 0 to 7, and offset 150 starts at
        // record 18 and needs 15 to 22, while the last one is 19. Offset 33.7 starts at record 6
        // and needs 3 to 10, the earliest set free of the header.
        std::string name;
        StateVector helio;
        int status = 0;
        ReadElementFile(path, epoch + offset, name, helio, status);
        EXPECT_EQ(status, -1) << offset;
    }
}

TEST_F(ElementFileTest, UnknownKindIsAnError)
{
    ElementFileHeader header;
    header.name = "Odd";
    header.stepDays = 40;
    header.epochTimesTen = 24515450;
    header.kind = 'Q';
    const std::string path = folder_ + "N0000120.ELM";
    test::WriteFileBytes(path, EncodeElementFile(header, {ElementRecord{}}));
    // A failed read must leave the caller's name alone, which this marker text shows.
    std::string name = "kept";
    StateVector helio;
    int status = 0;
    ReadElementFile(path, 2451545.0, name, helio, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(name, "kept");
}

TEST_F(ElementFileTest, NearestRecordRoundsHalfUp)
{
    // Two records 40 days apart; 25 days after the first uses the second.
    ElementFileHeader header;
    header.name = "Step";
    header.stepDays = 40;
    header.epochTimesTen = 24515450;
    ElementRecord first, second;
    first.semiMajorAxis = second.semiMajorAxis = 1;
    first.meanMotion = second.meanMotion = 0.9856076686;
    // The half turn between the two records makes it plain from the sign of x which one was used.
    second.meanAnomaly = 180;
    const std::string path = folder_ + "N0000120.ELM";
    test::WriteFileBytes(path, EncodeElementFile(header, {first, second}));
    std::string name;
    StateVector a, b;
    int status = -1;
    // 19.9 / 40 = 0.4975 rounds to record 0 and 25 / 40 = 0.625 to record 1. The anomalies are
    // then about 19.6 and 180 - 14.8 = 165.2 degrees, whose cosines, 0.94 and -0.97, stand clear
    // of the limits of 0.9.
    ReadElementFile(path, 2451545.0 + 19.9, name, a, status);
    ReadElementFile(path, 2451545.0 + 25, name, b, status);
    // From the first record the mean anomaly is about 20 degrees, from the
    // second about 180 - 15 degrees.
    EXPECT_GT(a.x, 0.9);
    EXPECT_LT(b.x, -0.9);
}

// A record whose orbit is no ellipse gives no position, never a NaN one.
TEST_F(ElementFileTest, ARecordThatIsNoEllipseIsAnError)
{
    ElementFileHeader header;
    header.name = "Odd";
    header.stepDays = 40;
    header.epochTimesTen = 24515450;
    // Each row breaks one condition and keeps the other two values valid: the eccentricity must be
    // at least 0 and below 1, the axis above 0, and the motion not 0.
    struct {
        const char* what;
        double eccentricity, axis, motion;
    } cases[] = {{"negative eccentricity", -1.548, 1, 0.9856},
                 {"parabola", 1, 1, 0.9856},
                 {"no axis", 0.1, 0, 0.9856},
                 {"negative axis", 0.1, -2, 0.9856},
                 {"no motion", 0.1, 1, 0}};
    for (const auto& c : cases) {
        ElementRecord record;
        record.eccentricity = c.eccentricity;
        record.semiMajorAxis = c.axis;
        record.meanMotion = c.motion;
        const std::string path = folder_ + "N0000120.ELM";
        test::WriteFileBytes(path, EncodeElementFile(header, {record}));
        StateVector helio;
        std::string name;
        int status = 0;
        ReadElementFile(path, 2451545.0, name, helio, status);
        EXPECT_EQ(status, -1) << c.what;
    }
}

struct FileNameCase {
    const char* name;
    const char* identifier;
    int year;
    const char* expected;
};
void PrintTo(const FileNameCase& c, std::ostream* os)
{
    *os << c.name;
}
class ElementFileNames : public ::testing::TestWithParam<FileNameCase> {};
TEST_P(ElementFileNames, ByNumberAndCentury)
{
    const FileNameCase& c = GetParam();
    // The middle of the year keeps the moment well away from a change of century, where a day more
    // or less could alter the file name.
    const double jd = 2415020.0 + (c.year - 1900 + 0.5) * 365.25;
    EXPECT_EQ(ElementFileName(c.identifier, ElementCenturyText(jd)), c.expected);
}
// The number is filled up to five digits and the century text follows: 1 in 1950 gives N, 00001,
// 19. A longer number stays whole, and an identifier that is no number is used as it stands,
// without a century. The century text is not simply the start of the year: 2050 still gives 19,
// and both 1650 and 1450 give 15. Zero and negative numbers give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementFileNames,
    ::testing::Values(FileNameCase{"Ceres 1950", "1", 1950, "N0000119.ELM"},
                      FileNameCase{"Ceres 1750", "1", 1750, "N0000117.ELM"},
                      FileNameCase{"Ceres 1650", "1", 1650, "N0000115.ELM"},
                      FileNameCase{"Ceres 1450", "1", 1450, "N0000115.ELM"},
                      FileNameCase{"large number", "123456", 2050, "N12345619.ELM"},
                      FileNameCase{"unnumbered", "U1997XF11", 2000, "U1997XF11.ELM"},
                      FileNameCase{"zero", "0", 2000, ""},
                      FileNameCase{"negative", "-5", 2000, ""}),
    test::NameOfCase());

TEST_F(ElementFileTest, FoundInTheCenturyAndHundredsSubfolders)
{
    const std::string sub = folder_ + "C19/N01000/";
    ASSERT_TRUE(MakeFolderPath(sub));
    // The content does not matter, since the search returns a path and does not need a valid
    // element file.
    test::WriteFileBytes(sub + "N0123419.ELM", "x");
    EXPECT_EQ(FindElementFile(folder_, "1234", "19"), sub + "N0123419.ELM");
    test::WriteFileBytes(folder_ + "N0123419.ELM", "x");
    // With a copy in both places the top folder wins over the subfolders. An asteroid without a
    // file gives an empty path.
    EXPECT_EQ(FindElementFile(folder_, "1234", "19"), folder_ + "N0123419.ELM");
    EXPECT_EQ(FindElementFile(folder_, "1235", "19"), "");
}

TEST(EverettInterpolation, ExactForACubic)
{
    // The eight samples run from x = -3 to 4, so the interval from 0 to 1 has three of them before
    // it and three after it.
    std::array<double, 8> f{};
    auto g = [](double x) { return 2 + x - 0.5 * x * x + 0.25 * x * x * x; };
    for (int k = 0; k < 8; ++k)
        f[k] = g(k - 3); // f[3] at x = 0, step 1
    double rate = 0;
    // Eight points determine a polynomial up to the seventh degree, so for a cubic just rounding
    // remains. The rate is the derivative 1 - x + 0.75 x squared, which is 0.7675 at 0.3.
    EXPECT_NEAR(EverettInterpolate(f, 0.3, 1, rate), g(0.3), 1e-12);
    EXPECT_NEAR(rate, 1 - 0.3 + 0.75 * 0.09, 1e-12);
}

// ---- Bodies files

TEST(DateNumbers, TurnIntoYears)
{
    // A date number reads as year, month, day and fraction of a day: 20000101.5 is noon on 2000
    // January 1, which is 36525 days after 1900.0 and so exactly 2000.0.
    EXPECT_DOUBLE_EQ(DateNumberToYear(20000101.5), 2000.0);
    EXPECT_DOUBLE_EQ(DateNumberToYear(18991231.5), 1900.0);
    // Years count Julian centuries from 1900.0, so 2050 January 1.5 is a
    // little past 2050.0.
    EXPECT_DOUBLE_EQ(DateNumberToYear(20500101.5), 1900 + 100 * 54788.0 / 36525);
}

class BodiesFileTest : public test::CalcTest {
  protected:
    std::string Write(const std::string& text)
    {
        const std::string path = test::MakeTempFolder("bodies") + "test.dat";
        test::WriteFileBytes(path, text);
        return path;
    }
};

TEST_F(BodiesFileTest, ShippedFileReadsEveryBody)
{
    const std::string path =
        std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/extras.dat";
    std::vector<OrbitalBodyRecord> bodies;
    ASSERT_TRUE(ReadBodiesFile(path, bodies));
    // An assertion, because bodies[0] is read next and a shorter list would make that access
    // invalid.
    ASSERT_EQ(bodies.size(), 21u);
    const OrbitalBodyRecord& cupido = bodies[0];
    // The padding blanks belong to the name as read, so a comparison has to include or trim them.
    EXPECT_EQ(cupido.name, "Cupido              ");
    EXPECT_EQ(cupido.abbreviation, "Cup");
    EXPECT_EQ(cupido.code, "U1");
    EXPECT_DOUBLE_EQ(cupido.epoch, 1900.0); // the date number 18991231.5
    EXPECT_DOUBLE_EQ(cupido.equinox, 1900.0);
    EXPECT_TRUE(cupido.precess);
    EXPECT_FALSE(cupido.geocentricOrbit);
    EXPECT_DOUBLE_EQ(cupido.A[0], 40.99837);
    // A[0] is the semi-major axis and A[3] the perihelion, in the order a, e, i, Peri, Node, M.
    // The perihelion is expected here as the sum of two angles, 301.2658 degrees.
    EXPECT_DOUBLE_EQ(cupido.A[3], 171.4333 + 129.8325);
    // Without this flag the loop would pass even if the list held no body with that abbreviation.
    bool whiteMoon = false;
    for (const OrbitalBodyRecord& b : bodies) {
        if (b.abbreviation != "Sel")
            continue;
        whiteMoon = true;
        EXPECT_TRUE(b.geocentricOrbit);
        EXPECT_FALSE(b.precess);
        EXPECT_DOUBLE_EQ(b.epoch, 2000.0);
        EXPECT_DOUBLE_EQ(b.equinox, 2000.0); // 0 in the file: the epoch
        EXPECT_DOUBLE_EQ(b.B[5], 5143.5418158);
    }
    EXPECT_TRUE(whiteMoon);
}

TEST_F(BodiesFileTest, UranianPointsFollowTheLibraryHeliocentrically)
{
    // The bodies file's own method (elements precessed by the reduction of
    // ecliptical elements) against the library's heliocentric positions of
    // the same elements: within a few arc seconds over 1800-2400.
    const std::string path =
        std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/extras.dat";
    std::vector<OrbitalBodyRecord> bodies;
    ASSERT_TRUE(ReadBodiesFile(path, bodies));
    std::vector<PointRecord> positions;
    for (double year : {1800.0, 1950.0, 2100.0, 2399.0}) {
        // T counts Julian centuries of 36525 days from JD 2415020, so 1800 gives T = -1 and JD
        // 2378495 for the library call.
        const double T = (year - 1900) / 100;
        // The arguments 2 and 0 ask for heliocentric places of the whole list. The vector comes in
        // empty, so the function has to size it before it is indexed below.
        OrbitalBodyPositions(T, 0, 2, bodies, positions, 0);
        // The first eight bodies are matched by position with the library's numbers from SE_CUPIDO
        // on, so the shipped file must keep them in that order.
        for (int k = 0; k < 8; ++k) {
            const std::array<double, 6> lib =
                Library(T * 36525 + 2415020, SE_CUPIDO + k, kHelioMean);
            EXPECT_LT(AngleBetween(positions[k].longitude, positions[k].latitude, lib[0], lib[1]),
                      5 * kArcsec)
                << year << " body " << k;
        }
    }
}

TEST_F(BodiesFileTest, KeplerRateAtOneAU)
{
    const std::string path = Write("\"Body\",\"Test\",\"Tst\",\"T1\"\r\n"
                                   "\"Epoch\",20000101.5,0,0,0\r\n"
                                   "\"a\",1,0,0,0\r\n\"e\",0,0,0,0\r\n\"i\",0,0,0,0\r\n"
                                   "\"Peri\",0,0,0,0\r\n\"Node\",0,0,0,0\r\n\"M\",10,0,0,0\r\n");
    // The M line gives 10 degrees and a rate of 0, so the motion has to come from the semi-major
    // axis. At a = 1 that is 0.9856 degrees a day.
    std::vector<OrbitalBodyRecord> bodies;
    ASSERT_TRUE(ReadBodiesFile(path, bodies));
    std::vector<PointRecord> positions;
    OrbitalBodyPositions(1.0, 0, 2, bodies, positions, 0);
    const double first = positions[0].longitude;
    // One day later, as T is in centuries of 36525 days. The epoch lies at T = 1, which is why the
    // first longitude is the 10 degrees of the M line.
    OrbitalBodyPositions(1.0 + 1.0 / 36525, 0, 2, bodies, positions, 0);
    EXPECT_NEAR(positions[0].longitude - first, 0.9856076686, 1e-9);
    EXPECT_NEAR(first, 10, 1e-9);
    EXPECT_NEAR(positions[0].longitudeSpeed, 0.9856076686, 1e-5);
}

TEST_F(BodiesFileTest, EpochAfter2000CountsMillenniaFrom2000)
{
    // The same circular orbit with its epoch at 2000.5: the time variable runs
    // from 2000 January 1.5, so at that moment the mean anomaly is A6 itself.
    const std::string path = Write("Body,Late,Lat,L1\r\nEpoch,2000.5,0,0,0\r\n"
                                   "a,1,0,0,0\r\ne,0,0,0,0\r\ni,0,0,0,0\r\nP,0,0,0,0\r\n"
                                   "N,0,0,0,0\r\nM,10,0,0,0\r\n");
    // This file also shows that the fields may stand without quotes and that the epoch may be a
    // plain year instead of a date number.
    std::vector<OrbitalBodyRecord> bodies;
    ASSERT_TRUE(ReadBodiesFile(path, bodies));
    std::vector<PointRecord> positions;
    OrbitalBodyPositions(1.0, 0, 2, bodies, positions, 0);
    EXPECT_NEAR(positions[0].longitude, 10, 1e-9);
    // Ten days at 0.9856076686 degrees a day add 9.856 to the starting 10.
    OrbitalBodyPositions(1.0 + 10.0 / 36525, 0, 2, bodies, positions, 0);
    EXPECT_NEAR(positions[0].longitude, 10 + 9.856076686, 1e-8);
}

TEST_F(BodiesFileTest, IndexAndEarthOrbitRules)
{
    const std::string body = "a,1,0,0,0\r\ne,0,0,0,0\r\ni,0,0,0,0\r\nP,0,0,0,0\r\n"
                             "N,0,0,0,0\r\nM,10,0,0,0\r\n";
    // The third number of the E line, 1 for the body Two, marks an orbit around the Earth. The
    // three bodies otherwise share the same elements.
    const std::string path =
        Write("B,One,One,O1\r\nE,1900,0,0,0\r\n" + body + "B,Two,Two,T2\r\nE,1900,0,1,0\r\n" +
              body + "B,Three,Thr,T3\r\nE,1900,0,0,0\r\n" + body);
    std::vector<OrbitalBodyRecord> bodies;
    ASSERT_TRUE(ReadBodiesFile(path, bodies));
    ASSERT_EQ(bodies.size(), 3u);
    // The longitude of -5 cannot result from a calculation, so an entry that still holds it was
    // left untouched.
    std::vector<PointRecord> positions(3, PointRecord{-5, 0, 0, 0, 0, 0});
    // The last argument counts bodies from 1: 3 calculates positions[2] alone, and 0 stands for
    // the whole list.
    OrbitalBodyPositions(1.0, 0, 2, bodies, positions, 3);
    EXPECT_EQ(positions[0].longitude, -5);
    EXPECT_EQ(positions[1].longitude, -5);
    EXPECT_GE(positions[2].longitude, 0);
    // Heliocentric: the Earth orbit keeps its entry; geocentric: computed
    // without the Sun (1 AU from the Earth).
    OrbitalBodyPositions(1.0, 0, 2, bodies, positions, 0);
    EXPECT_EQ(positions[1].longitude, -5);
    OrbitalBodyPositions(1.0, 0, 1, bodies, positions, 2);
    EXPECT_NEAR(positions[1].distance, 1, 1e-12);
    // An index past the list computes nothing.
    positions.assign(3, PointRecord{-5, 0, 0, 0, 0, 0});
    // The list ends at 3, so index 4 must leave the entries as they are instead of reaching past
    // them.
    OrbitalBodyPositions(1.0, 0, 2, bodies, positions, 4);
    EXPECT_EQ(positions[2].longitude, -5);
}

TEST_F(BodiesFileTest, DamagedFileKeepsTheBodiesBeforeTheFault)
{
    // The epoch of the second body is no number, so reading stops there with the first body
    // already complete.
    const std::string path = Write("B,One,One,O1\r\nE,1900,0,0,0\r\na,1,0,0,0\r\ne,0,0,0,0\r\n"
                                   "i,0,0,0,0\r\nP,0,0,0,0\r\nN,0,0,0,0\r\nM,10,0,0,0\r\n"
                                   "B,Two,Two,T2\r\nE,x,0,0,0\r\n");
    int status = 0;
    LoadBodiesFile(path, status);
    EXPECT_EQ(status, -1);
    // The result goes into the global LoadedBodiesFile and stays there after the call. A status of
    // -1 therefore does not mean an empty list, and the names and abbreviations must stay in step
    // with the bodies that were kept.
    ASSERT_EQ(LoadedBodiesFile.bodies.size(), 1u);
    EXPECT_EQ(LoadedBodiesFile.names[0], "One");
    EXPECT_EQ(LoadedBodiesFile.abbreviations[0], "One");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

class AsteroidPositionTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        // Points the shared asteroid folder to a fresh one, so that element files installed on the
        // machine cannot answer in place of the chart or the test's own file.
        FolderPaths[fpAsteroids] = test::MakeTempFolder("asteroids");
    }
};

TEST_F(AsteroidPositionTest, ChartPointStandsInOnlyForItsOwnAsteroid)
{
    // Astraea (5) has no library file here and no element file: its own
    // chart point 19 serves, when it has a position. Point 13 having one
    // does not stand in for it.
    CalcChartSlot& slot = ChartSlot(1);
    slot.Longitude[ptChiron] = 12.0;
    slot.Longitude[ptAstraea] = -1.0;
    // Entry 0 is a filler: identifiers, names and positions are counted from 1 and share their
    // index.
    std::vector<std::string> ids = {"", "5", "433", "-5", "0"};
    std::vector<std::string> names;
    std::vector<PointRecord> positions;
    // The first argument is the chart slot that may supply a missing position. Astraea's longitude
    // there is -1, which means no position, so the result must stay negative too.
    AsteroidPositions(1, 2451545.0, 0, 1, ids, names, positions, 0);
    EXPECT_LT(positions[1].longitude, 0);
    slot.Longitude[ptAstraea] = 123.25;
    slot.Latitude[ptAstraea] = 1.5;
    slot.LongitudeSpeed[ptAstraea] = 0.2;
    AsteroidPositions(1, 2451545.0, 0, 1, ids, names, positions, 0);
    // Exact equality is meant: the chart's longitude, latitude and speed are passed on without
    // further calculation.
    EXPECT_EQ(positions[1].longitude, 123.25);
    EXPECT_EQ(positions[1].latitude, 1.5);
    EXPECT_EQ(positions[1].longitudeSpeed, 0.2);
    EXPECT_LT(positions[2].longitude, 0); // 433: no file, no chart point
    EXPECT_LT(positions[3].longitude, 0); // negative numbers name nothing
    EXPECT_LT(positions[4].longitude, 0);
}

TEST_F(AsteroidPositionTest, LibraryFirstThenElementFile)
{
    // Ceres from the library; Eros (433) from an element file made from the
    // library's Ceres: the file answers where the library has no file.
    std::vector<std::string> ids = {"", "1"};
    std::vector<std::string> names;
    std::vector<PointRecord> positions;
    // Chart 0 is passed, so slot 1 of the test above plays no part and the position has to come
    // from the library.
    AsteroidPositions(0, 2451545.0, 0, 1, ids, names, positions, 0);
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc(2451545.0, SE_CERES, SEFLG_SPEED, xx, serr);
    EXPECT_NEAR(positions[1].longitude, xx[0], 1e-9);

    const std::array<double, 6> state =
        Library(2451545.0, SE_CERES, kHelioMean | SEFLG_J2000 | SEFLG_XYZ);
    ElementFileHeader header;
    header.name = "Eros";
    header.stepDays = 100;
    header.epochTimesTen = 24515450;
    // The name must be the one the search builds: 433 filled up to 00433, then 19, which also
    // serves for the year 2000.
    test::WriteFileBytes(FolderPaths[fpAsteroids] + "N0043319.ELM",
                         EncodeElementFile(header, {ElementsOfState(state)}));
    ids = {"", "433"};
    AsteroidPositions(0, 2451545.0 + 10, 0, 1, ids, names, positions, 0);
    ASSERT_GE(positions[1].longitude, 0);
    // The name stems from the file's header, which proves that the file supplied the position.
    EXPECT_EQ(names[1], "Eros");
    swe_calc(2451545.0 + 10, SE_CERES, SEFLG_SPEED, xx, serr);
    // The file holds an orbit of Ceres under the name Eros, so the library's apparent Ceres ten
    // days after the epoch is the right comparison.
    EXPECT_NEAR(Norm180(positions[1].longitude - xx[0]), 0, 30.0 / 3600);
}

} // namespace
} // namespace zn
