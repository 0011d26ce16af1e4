// Writes the solar and lunar eclipse catalogues SEclipse.bin and LEclipse.bin
// from the Swiss Ephemeris, over the span of the shipped ephemeris files:
//
//     zn_gen_eclipse_catalogues <ephemeris folder> <output folder>
//
// The output depends only on the library and its files: the same inputs give
// the same bytes, and the shipped files are never edited by hand.
//
// What each field holds:
//  - day, hour, minute: greatest eclipse in UT rounded to the minute, the
//    carry going into the day (day = Julian day of 0h UT less 0.5);
//  - type: from the library's type bits;
//  - series: the van den Bergh Saros series (attr[9]) times 10;
//  - gamma: the least distance of the shadow axis from the Earth's centre
//    (solar) or of the Moon's centre from the axis of the Earth's shadow
//    (lunar), in equatorial Earth radii, positive north; from the geometric
//    geocentric equatorial positions of Sun and Moon at greatest eclipse;
//  - solar magnitude: the library's magnitude at greatest eclipse (attr[8],
//    the ratio of the diameters for central eclipses);
//  - solar duration: seconds from the 2nd to the 3rd contact at the point of
//    greatest eclipse, 0 for partial eclipses;
//  - lunar magnitudes: the library's umbral and penumbral magnitudes. For a
//    penumbral eclipse the library gives an umbral magnitude of 0 where
//    canons print a negative one; the catalogue keeps the library's 0;
//  - lunar semi-durations: half the partial and the total phase, in minutes,
//    rounded;
//  - the bytes the program does not read are 0.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <swephexp.h>

#include "calc/eclipses/eclipse_records.h"
#include "platform/record_io.h"

namespace {

using zn::EclipseCatalogueHeader;
using zn::EclipseType;
using zn::LunarEclipseRecord;
using zn::SolarEclipseRecord;

constexpr double kEarthRadiusKm = 6378.137;
constexpr double kAstronomicalUnitKm = 149597870.7;

// The span of the ephemeris files 1800-2400 AD, in Julian days at 0h UT.
const double kFirstJD = swe_julday(1800, 1, 1, 0, SE_GREG_CAL);
const double kLastJD = swe_julday(2400, 1, 1, 0, SE_GREG_CAL);

struct Minute {
    int day = 0, hour = 0, minute = 0;
};

Minute RoundToMinute(double jdUT)
{
    // Whole minutes from the day number's origin, so the carry from 23:59.5
    // goes into the next day.
    const double fromOrigin = jdUT - 0.5;
    const long long minutes = std::llround(fromOrigin * 1440.0);
    Minute m;
    long long day = minutes / 1440;
    long long rest = minutes % 1440;
    if (rest < 0) {
        rest += 1440;
        --day;
    }
    m.day = static_cast<int>(day);
    m.hour = static_cast<int>(rest / 60);
    m.minute = static_cast<int>(rest % 60);
    return m;
}

struct Vector {
    double x = 0, y = 0, z = 0;
};

double Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Geometric(double jdET, int body)
{
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(jdET, body,
             SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_NOABERR | SEFLG_NOGDEFL, xx, serr);
    const double scale = kAstronomicalUnitKm / kEarthRadiusKm;
    return {xx[0] * scale, xx[1] * scale, xx[2] * scale};
}

// The signed distance (Earth radii, north positive) from the Earth's centre
// to the line through `through` in direction `axis`, measured at its nearest
// point: the solar shadow axis passes through the Moon, the Earth's shadow
// axis through the Earth's centre (then the distance is the Moon's).
double Gamma(double jdUT, bool lunar)
{
    const double jdET = jdUT + swe_deltat_ex(jdUT, SEFLG_SWIEPH, nullptr);
    const Vector sun = Geometric(jdET, SE_SUN);
    const Vector moon = Geometric(jdET, SE_MOON);
    if (lunar) {
        // Moon's centre from the anti-solar axis through the Earth.
        const double n = std::sqrt(Dot(sun, sun));
        const Vector u{-sun.x / n, -sun.y / n, -sun.z / n};
        const double along = Dot(moon, u);
        const Vector d{moon.x - along * u.x, moon.y - along * u.y, moon.z - along * u.z};
        const double g = std::sqrt(Dot(d, d));
        return d.z < 0 ? -g : g;
    }
    const Vector axis{moon.x - sun.x, moon.y - sun.y, moon.z - sun.z};
    const double n = std::sqrt(Dot(axis, axis));
    const Vector u{axis.x / n, axis.y / n, axis.z / n};
    const double along = Dot(moon, u);
    const Vector c{moon.x - along * u.x, moon.y - along * u.y, moon.z - along * u.z};
    const double g = std::sqrt(Dot(c, c));
    return c.z < 0 ? -g : g;
}

std::int16_t SarosField(double series)
{
    if (!std::isfinite(series) || series <= 0 || series >= 1000)
        return 0;
    return static_cast<std::int16_t>(std::lround(series) * 10);
}

EclipseType SolarType(int bits)
{
    if (bits & SE_ECL_ANNULAR_TOTAL)
        return EclipseType::Hybrid;
    if (bits & SE_ECL_TOTAL)
        return EclipseType::Total;
    if (bits & SE_ECL_ANNULAR)
        return EclipseType::Annular;
    return EclipseType::Partial;
}

EclipseType LunarType(int bits)
{
    if (bits & SE_ECL_TOTAL)
        return EclipseType::Total;
    if (bits & SE_ECL_PARTIAL)
        return EclipseType::Partial;
    return EclipseType::Penumbral;
}

// Seconds from the 2nd to the 3rd contact at the place of greatest eclipse.
std::int16_t CentralDuration(double maximumUT, const double where[2])
{
    double geopos[3] = {where[0], where[1], 0};
    double tret[10] = {0}, attr[20] = {0};
    char serr[AS_MAXCH] = {0};
    const int bits =
        swe_sol_eclipse_when_loc(maximumUT - 1, SEFLG_SWIEPH, geopos, tret, attr, 0, serr);
    if (bits <= 0 || std::fabs(tret[0] - maximumUT) > 0.1 || tret[2] <= 0 || tret[3] <= tret[2])
        return 0;
    // tret[2] is the 2nd contact, tret[3] the 3rd (tret[0] the maximum).
    return static_cast<std::int16_t>(std::lround((tret[3] - tret[2]) * 86400.0));
}

bool SolarEclipses(std::vector<SolarEclipseRecord>& records)
{
    double jd = kFirstJD;
    for (;;) {
        double tret[10] = {0};
        char serr[AS_MAXCH] = {0};
        const int bits = swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, serr);
        if (bits < 0) {
            std::fprintf(stderr, "solar eclipse search: %s\n", serr);
            return false;
        }
        const double maximum = tret[0];
        if (maximum >= kLastJD)
            return true;
        double where[10] = {0}, attr[20] = {0};
        if (swe_sol_eclipse_where(maximum, SEFLG_SWIEPH, where, attr, serr) < 0) {
            std::fprintf(stderr, "solar eclipse place: %s\n", serr);
            return false;
        }
        SolarEclipseRecord r;
        const Minute m = RoundToMinute(maximum);
        r.day = m.day;
        r.hour = static_cast<std::uint8_t>(m.hour);
        r.minute = static_cast<std::uint8_t>(m.minute);
        r.type = SolarType(bits);
        r.series = SarosField(attr[9]);
        r.gamma = static_cast<float>(Gamma(maximum, false));
        r.magnitude = static_cast<float>(attr[8]);
        if (r.type != EclipseType::Partial)
            r.duration = CentralDuration(maximum, where);
        records.push_back(r);
        jd = maximum + 1;
    }
}

bool LunarEclipses(std::vector<LunarEclipseRecord>& records)
{
    double jd = kFirstJD;
    for (;;) {
        double tret[10] = {0};
        char serr[AS_MAXCH] = {0};
        const int bits = swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, serr);
        if (bits < 0) {
            std::fprintf(stderr, "lunar eclipse search: %s\n", serr);
            return false;
        }
        const double maximum = tret[0];
        if (maximum >= kLastJD)
            return true;
        double attr[20] = {0};
        double place[3] = {0, 0, 0};
        if (swe_lun_eclipse_how(maximum, SEFLG_SWIEPH, place, attr, serr) < 0) {
            std::fprintf(stderr, "lunar eclipse magnitudes: %s\n", serr);
            return false;
        }
        LunarEclipseRecord r;
        const Minute m = RoundToMinute(maximum);
        r.day = m.day;
        r.hour = static_cast<std::uint8_t>(m.hour);
        r.minute = static_cast<std::uint8_t>(m.minute);
        r.type = LunarType(bits);
        r.series = SarosField(attr[9]);
        r.gamma = static_cast<float>(Gamma(maximum, true));
        r.umbralMagnitude = static_cast<float>(std::max(0.0, attr[0]));
        r.penumbralMagnitude = static_cast<float>(attr[1]);
        // tret[2], tret[3]: partial phase; tret[4], tret[5]: totality.
        if (tret[2] > 0 && tret[3] > tret[2])
            r.partialSemiDuration =
                static_cast<std::int16_t>(std::lround((tret[3] - tret[2]) * 720.0));
        if (tret[4] > 0 && tret[5] > tret[4])
            r.totalSemiDuration =
                static_cast<std::int16_t>(std::lround((tret[5] - tret[4]) * 720.0));
        records.push_back(r);
        jd = maximum + 1;
    }
}

EclipseCatalogueHeader HeaderOf(std::size_t count)
{
    EclipseCatalogueHeader h;
    h.count = static_cast<std::int32_t>(count);
    h.firstDay = static_cast<std::int32_t>(std::lround(kFirstJD - 0.5));
    h.lastDay = static_cast<std::int32_t>(std::lround(kLastJD - 0.5));
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <ephemeris folder> <output folder>\n", argv[0]);
        return 2;
    }
    std::string ephe = argv[1];
    swe_set_ephe_path(ephe.data());
    std::string out = argv[2];
    if (!out.empty() && out.back() != '/')
        out += '/';
    std::vector<SolarEclipseRecord> solar;
    std::vector<LunarEclipseRecord> lunar;
    if (!SolarEclipses(solar) || !LunarEclipses(lunar))
        return 1;
    swe_close();
    std::string error;
    if (!zn::WriteFileAtomically(out + "SEclipse.bin",
                                 zn::EncodeSolarCatalogue(HeaderOf(solar.size()), solar), &error) ||
        !zn::WriteFileAtomically(out + "LEclipse.bin",
                                 zn::EncodeLunarCatalogue(HeaderOf(lunar.size()), lunar), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu solar, %zu lunar eclipses\n", solar.size(), lunar.size());
    return 0;
}
