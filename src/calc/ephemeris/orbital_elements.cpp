// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/orbital_elements.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Turns stored orbital elements or tabulated coordinates into a position and velocity at a Julian
// day, and writes both kinds of file. ReadElementFile branches on the kind byte: 'E' records pass
// through ReduceElementsToDate and ElementsToVector, 'X' rows through EverettInterpolate. The
// encoders share WriteHeader, and their field order and scales must stay in step with what the
// reader expects. FindElementFile supplies the path, built from the identifier and a century text.
constexpr double kHalfTurn = std::numbers::pi;
constexpr double kRadians = kHalfTurn / 180;

} // namespace

StateVector AddStateVectors(const StateVector& a, const StateVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.vx + b.vx, a.vy + b.vy, a.vz + b.vz};
}

// Re-refers the three angles, in radians and in place, from the ecliptic and equinox of fromJD to
// those of jd. Size, shape and mean anomaly do not depend on the frame, so they are not passed.
void ReduceElementsToDate(double jd, double fromJD, double& inclination, double& perihelion,
                          double& node)
{
    // Time runs in units of 365242.2 days, a thousand tropical years: fromJD 2451545.0 gives T0 =
    // 0.1.
    const double T0 = (fromJD - 2415020.313) / 365242.2;
    const double t = (jd - 2415020.313) / 365242.2 - T0;
    // eta is the angle between the two ecliptics, Pi the longitude of the line where they cross,
    // and phi that same line counted from the new equinox. The polynomials are in arc seconds,
    // apart from the leading 173.950833 degrees in Pi. With jd equal to fromJD, t and eta are 0
    // and phi equals Pi, so the orbit does not turn.
    const double eta = ((471.07 - 6.75 * T0 + 0.57 * T0 * T0) * t + (0.57 * T0 - 3.37) * t * t +
                        0.05 * t * t * t) /
                       3600 * kRadians;
    const double Pi =
        (173.950833 + (32869 * T0 + 56 * T0 * T0 - (8694 + 55 * T0) * t + 3 * t * t) / 3600) *
        kRadians;
    const double phi = Pi + ((50256.41 + 222.29 * T0 + 0.26 * T0 * T0) * t +
                             (111.15 + 0.26 * T0) * t * t + 0.1 * t * t * t) /
                                3600 * kRadians;
    const double D = node - Pi;
    const double y = std::sin(inclination) * std::sin(D);
    const double x =
        std::cos(eta) * std::sin(inclination) * std::cos(D) - std::sin(eta) * std::cos(inclination);
    const double A = std::atan2(y, x);
    const double newInclination = std::asin(std::min(1.0, std::hypot(x, y)));
    // Both arguments carry the sine of the new inclination as a common factor; atan2 cancels it
    // and keeps the quadrant.
    const double dw = std::atan2(-std::sin(eta) * std::sin(D),
                                 std::cos(eta) * std::sin(inclination) -
                                     std::sin(eta) * std::cos(inclination) * std::cos(D));
    inclination = newInclination;
    node = ModReal(A + phi, 2 * kHalfTurn);
    perihelion = ModReal(perihelion + dw, 2 * kHalfTurn);
}

// Solves Kepler's equation for E, places the body in the plane of its orbit and turns that plane
// into space. Angles are radians and n is radians a day, so the speeds come out in units of a per
// day. Needs 0 <= e < 1; the caller checks this.
StateVector ElementsToVector(double M, double i, double w, double node, double a, double n,
                             double e)
{
    // A start correct to the second order in e: M = 1, e = 0.1 gives 1.0887, where the root is
    // 1.0886.
    double E = M + e * std::sin(M) * (1 + e * std::cos(M));
    double previous = HUGE_VAL;
    for (int step = 0; step < 50; ++step) {
        const double dE = (M - E + e * std::sin(E)) / (1 - e * std::cos(E));
        E += dE;
        const double size = std::fabs(dE);
        // Newton's steps go on while they shrink or still exceed 0.001. A small step that no
        // longer shrinks is rounding noise and ends the loop, as does a NaN; HUGE_VAL lets the
        // first finite step pass.
        if (!(size < previous || size > 0.001))
            break;
        previous = size;
    }
    const double cw = std::cos(w), sw = std::sin(w);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(i), si = std::sin(i);
    // P points to the perihelion, and Q lies 90 degrees ahead of it in the orbit plane.
    const double P[3] = {cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    const double Q[3] = {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
    const double root = std::sqrt(1 - e * e);
    const double cE = std::cos(E), sE = std::sin(E);
    const double p1 = a * (cE - e), q1 = a * root * sE;
    // The speed of E, from differentiating Kepler's equation: with e = 0.5 at perihelion it is n /
    // 0.5 = 2n.
    const double rate = n / (1 - e * cE);
    const double p2 = -a * sE * rate, q2 = a * root * cE * rate;
    return {p1 * P[0] + q1 * Q[0], p1 * P[1] + q1 * Q[1], p1 * P[2] + q1 * Q[2],
            p2 * P[0] + q2 * Q[0], p2 * P[1] + q2 * Q[1], p2 * P[2] + q2 * Q[2]};
}

// Everett's formula on eight equally spaced values, for a place p (0 to 1) between f[3] and f[4].
// At p = 0 the result is f[3], at p = 1 it is f[4]. rate is the derivative per unit of step.
double EverettInterpolate(const std::array<double, 8>& f, double p, double step, double& rate)
{
    // Each round of differences loses a value at both ends, so eight values just reach the sixth
    // differences at 3 and 4.
    std::array<double, 8> d2{}, d4{}, d6{};
    for (int k = 1; k <= 6; ++k)
        d2[k] = f[k + 1] - 2 * f[k] + f[k - 1];
    for (int k = 2; k <= 5; ++k)
        d4[k] = d2[k + 1] - 2 * d2[k] + d2[k - 1];
    for (int k = 3; k <= 4; ++k)
        d6[k] = d4[k + 1] - 2 * d4[k] + d4[k - 1];
    const double q = 1 - p;
    auto F2 = [](double u) { return u * (u * u - 1) / 6; };
    auto F4 = [&](double u) { return F2(u) * (u * u - 4) / 20; };
    auto F6 = [&](double u) { return F4(u) * (u * u - 9) / 42; };
    // R2, R4 and R6 are the derivatives of F2, F4 and F6; change them together.
    auto R2 = [](double u) { return (3 * u * u - 1) / 6; };
    auto R4 = [](double u) { return (5 * std::pow(u, 4) - 15 * u * u + 4) / 120; };
    auto R6 = [](double u) {
        return (7 * std::pow(u, 6) - 70 * std::pow(u, 4) + 147 * u * u - 36) / 5040;
    };
    // q falls as p rises, which gives the q terms their minus sign.
    rate = ((f[4] - f[3]) + R2(p) * d2[4] + R4(p) * d4[4] + R6(p) * d6[4] - R2(q) * d2[3] -
            R4(q) * d4[3] - R6(q) * d6[3]) /
           step;
    return q * f[3] + F2(q) * d2[3] + F4(q) * d4[3] + F6(q) * d6[3] + p * f[4] + F2(p) * d2[4] +
           F4(p) * d4[4] + F6(p) * d6[4];
}

namespace {

// The field widths fix the offsets the reader seeks to: name at 4, step at 22, epoch at 24, kind
// at 32. They add up to 56 bytes.
void WriteHeader(RecordWriter& writer, const ElementFileHeader& header)
{
    writer.FixedText("", 2);
    writer.Int16(0);
    writer.FixedText(header.name, 18);
    writer.Int16(header.stepDays);
    writer.Int32(header.epochTimesTen);
    writer.Int32(0);
    writer.Byte(static_cast<std::uint8_t>(header.kind));
    writer.FixedText("", 3);
    writer.Int32(0);
    for (int k = 0; k < 8; ++k)
        writer.Int16(0);
}

// Rounds to the nearest unit. The product must fit 32 bits: at a scale of 1e8 that means values
// below about 21.47.
std::int32_t Scaled(double value, double scale)
{
    return static_cast<std::int32_t>(std::llround(value * scale));
}

} // namespace

std::string EncodeElementFile(const ElementFileHeader& header,
                              const std::vector<ElementRecord>& records)
{
    RecordWriter writer;
    WriteHeader(writer, header);
    for (const ElementRecord& r : records) {
        writer.Int32(Scaled(r.meanAnomaly, 1e6));
        writer.Int32(Scaled(r.perihelion, 1e6));
        writer.Int32(Scaled(r.node, 1e6));
        writer.Int32(Scaled(r.inclination, 1e6));
        writer.Int32(Scaled(r.semiMajorAxis, 1e8));
        writer.Int32(Scaled(r.meanMotion, 1e8));
        writer.Int32(Scaled(r.eccentricity, 1e7));
    }
    return writer.Bytes();
}

// Rows of three numbers start at byte 24, inside the header's 56 bytes, so the header written last
// covers rows 0 and 1 and part of row 2. Row 3, at byte 24 + 36 = 60, is the first left whole.
std::string EncodeCoordinateFile(const ElementFileHeader& header,
                                 const std::vector<std::array<double, 3>>& coordinates)
{
    RecordWriter body;
    for (const auto& c : coordinates)
        for (double v : c)
            body.Int32(Scaled(v, 1e7));
    std::string bytes(24, '\0');
    bytes += body.Bytes();
    RecordWriter head;
    WriteHeader(head, header);
    if (bytes.size() < kElementHeaderBytes)
        bytes.resize(kElementHeaderBytes, '\0');
    bytes.replace(0, kElementHeaderBytes, head.Bytes());
    return bytes;
}

std::string ElementCenturyText(double jd)
{
    // floor matters before 1900: a date in 1850 is about -0.5 centuries, which gives -1 + 19 = 18
    // and so "17". Truncation would give 19.
    const int c = static_cast<int>(std::floor(JulianCenturies1900(jd))) + 19;
    if (c <= 16)
        return "15";
    if (c <= 18)
        return "17";
    return "19";
}

// An identifier starting with 'U' is used as it stands; a number is padded to five digits, so
// "433" with "19" gives "N0043319.ELM".
std::string ElementFileName(const std::string& identifier, const std::string& centuryText)
{
    if (!identifier.empty() && identifier[0] == 'U')
        return identifier + ".ELM";
    const double value = ValOr(identifier, 0);
    // Written as a negated range so that a NaN is refused too.
    if (!(value >= 1 && value <= 1e9))
        return {};
    char digits[24];
    std::snprintf(digits, sizeof digits, "%05lld", static_cast<long long>(value));
    return "N" + std::string(digits) + centuryText + ".ELM";
}

// Looks in the folder itself, then in its century subfolder. The folder must end with a separator,
// since names are appended directly.
std::string FindElementFile(const std::string& folder, const std::string& identifier,
                            const std::string& centuryText)
{
    const std::string name = ElementFileName(identifier, centuryText);
    if (name.empty() || folder.empty())
        return {};
    std::string path = ResolveCaseInsensitive(folder + name);
    if (DataFileExists(path))
        return path;
    std::string sub = "C" + centuryText + "/";
    if (identifier[0] == 'U') {
        sub += "UNNUM/";
    } else {
        char digits[24];
        const double value = ValOr(identifier, 0);
        const long long n = value >= 0 && value <= 1e9 ? static_cast<long long>(value) : 0;
        // Numbered files are grouped by 500: 1234 / 500 * 500 = 1000 gives "N01000/".
        std::snprintf(digits, sizeof digits, "N%05lld/", n / 500 * 500);
        sub += digits;
    }
    path = ResolveCaseInsensitive(folder + sub + name);
    return DataFileExists(path) ? path : std::string();
}

// status stays -1 until the whole calculation is done, and a failed read leaves name and state as
// they were.
void ReadElementFile(const std::string& path, double jd, std::string& name, StateVector& state,
                     int& status)
{
    status = -1;
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes) || bytes.size() < kElementHeaderBytes)
        return;
    try {
        RecordReader header(bytes);
        header.Seek(4);
        const std::string headerName = header.FixedText(18);
        const int step = header.Int16();
        const double epoch = header.Int32() / 10.0;
        header.Seek(32);
        const char kind = static_cast<char>(header.Byte());
        if ((kind != 'E' && kind != 'X') || step == 0)
            return;
        if (kind == 'E') {
            // Takes the record nearest to jd: with a step of 10, a day 27 after the epoch gives
            // floor(3.2) = 3, and the motion then runs back 3 days from that record.
            const double k = std::floor((jd - epoch) / step + 0.5);
            // Kept as a double so that a far-off jd cannot overflow before the size check.
            const double offset = kElementHeaderBytes + kElementRecordBytes * k;
            if (k < 0 || offset + kElementRecordBytes > static_cast<double>(bytes.size()))
                return;
            RecordReader record(bytes, static_cast<size_t>(offset));
            const double M0 = record.Int32() / 1e6;
            double w = record.Int32() / 1e6 * kRadians;
            double node = record.Int32() / 1e6 * kRadians;
            double i = record.Int32() / 1e6 * kRadians;
            const double a = record.Int32() / 1e8;
            const double n = record.Int32() / 1e8;
            const double e = record.Int32() / 1e7;
            // An elliptic orbit: eccentricity from 0 to below 1, axis and
            // motion above 0; other values give no position, not a NaN one.
            if (!(e >= 0 && e < 1 && a > 0 && n > 0))
                return;
            const double recordEpoch = epoch + k * step;
            // The stored angles refer to J2000, whatever the record's own epoch.
            ReduceElementsToDate(jd, 2451545.0, i, w, node);
            const double M = ModReal((jd - recordEpoch) * n + M0, 360);
            state = ElementsToVector(M * kRadians, i, w, node, a, n * kRadians, e);
        } else {
            const double w = (jd - epoch) / step;
            const double t = std::floor(w);
            const double p = w - t;
            // Eight rows from t are read, and the result lies between the fourth and fifth: 10.25
            // steps after the epoch reads rows 10 to 17 and interpolates a quarter of the way from
            // row 13 to 14. Below t = 3 the rows would overlap the header.
            const double last = 24 + kCoordinateRecordBytes * (t + 8);
            if (t < 3 || last > static_cast<double>(bytes.size()))
                return;
            std::array<std::array<double, 8>, 3> f{};
            RecordReader records(bytes, static_cast<size_t>(24 + kCoordinateRecordBytes * t));
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 3; ++c)
                    f[c][r] = records.Int32() / 1e7;
            state.x = EverettInterpolate(f[0], p, step, state.vx);
            state.y = EverettInterpolate(f[1], p, step, state.vy);
            state.z = EverettInterpolate(f[2], p, step, state.vz);
        }
        name = headerName;
        status = 0;
    } catch (const ShortRecordError&) {
        status = -1;
    }
}

} // namespace zn
