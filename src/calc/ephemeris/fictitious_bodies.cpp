// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/fictitious_bodies.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "platform/program_state.h"

namespace zn {

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>; // rows

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180;
constexpr double kJ2000 = 2451545.0;
constexpr double kJ1900 = 2415020.0;
constexpr double kB1950 = 2433282.42345905;
// The library's constants (its header of internal definitions).
constexpr double kAU = 1.49597870700e+11;          // metres
constexpr double kLight = 2.99792458e+8;           // metres a second
constexpr double kSunGM = 1.32712440017987e+20;    // m^3 / s^2
constexpr double kGauss = 0.01720209895;           // AU^1.5 a day
constexpr double kGaussEarth = 0.0000298122353216; // the same for the Earth alone
constexpr double kSunEarthMassRatio = 332946.050895;
constexpr double kGaussDegrees = 0.9856076686; // degrees a day at 1 AU

Vec Add(const Vec& a, const Vec& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Scale(const Vec& a, double f)
{
    return {a[0] * f, a[1] * f, a[2] * f};
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Norm(const Vec& a)
{
    return std::sqrt(Dot(a, a));
}
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Times(const Mat& m, const Vec& v)
{
    return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}
Vec TransposeTimes(const Mat& m, const Vec& v)
{
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
            m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}
Vec Position(const PointRecord& p)
{
    return {p.longitude, p.latitude, p.distance};
}
Vec Velocity(const PointRecord& p)
{
    return {p.longitudeSpeed, p.latitudeSpeed, p.distanceSpeed};
}

// The orthonormal triad of two directions, as the rows of a matrix.
Mat Triad(const Vec& a, const Vec& b)
{
    const Vec u = Scale(a, 1 / Norm(a));
    Vec w = Cross(a, b);
    w = Scale(w, 1 / Norm(w));
    return {u, Cross(w, u), w};
}

// One element as the library writes it: a sum of terms, each a product of
// numbers and powers of T (Julian centuries from the epoch): "12.5 + 0.3 * T".
// Parsed once; numbers are written with '.' whatever the user's locale.
struct Element {
    struct Term {
        double factor = 0;
        int power = 0;
    };
    std::vector<Term> terms;
    bool hasTerms = false; // a '+' or '-' anywhere, as the library decides it

    void Parse(const std::string& text)
    {
        hasTerms = text.find_first_of("+-") != std::string::npos;
        terms.clear();
        Term term{1, 0};
        int parts = 0;
        const char* p = text.c_str();
        const char* const end = p + text.size();
        for (;;) {
            while (*p == ' ' || *p == '\t')
                ++p;
            if (*p == '+' || *p == '-' || *p == '\0') {
                if (parts > 0)
                    terms.push_back(term);
                if (*p == '\0')
                    return;
                term = Term{*p == '-' ? -1.0 : 1.0, 0};
                parts = 0;
                ++p;
                continue;
            }
            while (*p == '*' || *p == ' ' || *p == '\t')
                ++p;
            if (*p == 'T' || *p == 't') {
                ++p;
                const int power = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : 1;
                term.power += power == 0 ? 1 : power;
                while (*p != '\0' && std::strchr("0123456789.", *p))
                    ++p;
            } else if (*p != '\0') {
                // A factor as the library's atof reads it ("4.6e-3" is
                // 0.0046); a character that begins no number changes nothing
                // and is passed over, so every turn moves on.
                double factor = 0;
                const size_t used =
                    ReadNumber(std::string_view(p, static_cast<size_t>(end - p)), factor);
                if (used == 0) {
                    ++p;
                    continue;
                }
                term.factor *= factor;
                p += used;
            }
            ++parts;
        }
    }
    double At(double T) const
    {
        double sum = 0;
        for (const Term& t : terms)
            sum += t.factor * (t.power == 0 ? 1 : std::pow(T, t.power));
        return sum;
    }
};

struct ElementSet {
    double epoch = 0;
    bool equinoxOfDate = false;
    double equinox = 0;
    Element meanAnomaly, axis, eccentricity, perihelion, node, inclination;
    bool geocentric = false;
};

// The frames of one moment, measured on the library's Sun and Moon.
struct Frames {
    double jd = 0;
    Mat toDate{};     // J2000 equator -> true ecliptic of date (rows)
    Vec rate{};       // the rotation rate of that frame, radians a day, in the date frame
    Mat toMeanDate{}; // J2000 equator -> mean ecliptic of date
    Vec earth{}, earthSpeed{}, sun{}, sunSpeed{}; // barycentric, J2000 equator
};

struct State {
    std::string folder; // the library's folder the elements came from
    bool loaded = false;
    bool available = false;
    std::vector<ElementSet> sets;
    std::map<double, Mat> equinoxFrames; // fixed equinoxes -> J2000 equator to mean ecliptic
    Frames frames;
    bool framesValid = false;
};
State g_state;

bool Library(double jd, int body, int flags, PointRecord& out)
{
    std::string text;
    return SwissEphCalc(jd, body, flags, out, text) != kSweError;
}

std::vector<std::string> SplitComma(const std::string& line)
{
    std::vector<std::string> items;
    std::string current;
    for (char c : line) {
        if (c == ',') {
            items.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    items.push_back(current);
    return items;
}

bool ParseDate(const std::string& item, double& jd, bool& ofDate)
{
    const std::string t = LowerCaseAscii(TrimBlanksAndTabs(item));
    ofDate = false;
    if (t.rfind("j2000", 0) == 0)
        jd = kJ2000;
    else if (t.rfind("b1950", 0) == 0)
        jd = kB1950;
    else if (t.rfind("j1900", 0) == 0)
        jd = kJ1900;
    else if (t.rfind("jdate", 0) == 0)
        ofDate = true;
    else if (!t.empty() && (t[0] == 'j' || t[0] == 'b'))
        return false;
    else {
        ReadNumber(t, jd);
    }
    return true;
}

void Load()
{
    g_state.loaded = true;
    g_state.available = false;
    std::ifstream file(SwissEphFictitiousFile());
    if (!file)
        return;
    std::string line;
    while (std::getline(file, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line[start] == '\r')
            continue;
        line = line.substr(start);
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        const std::vector<std::string> f = SplitComma(line);
        if (f.size() < 9)
            return;
        ElementSet set;
        bool epochOfDate = false;
        if (!ParseDate(f[0], set.epoch, epochOfDate) || epochOfDate ||
            !ParseDate(f[1], set.equinox, set.equinoxOfDate))
            return;
        Element* elements[6] = {&set.meanAnomaly, &set.axis, &set.eccentricity,
                                &set.perihelion,  &set.node, &set.inclination};
        for (int k = 0; k < 6; ++k)
            elements[k]->Parse(f[static_cast<size_t>(k) + 2]);
        set.geocentric = f.size() > 9 && LowerCaseAscii(f[9]).find("geo") != std::string::npos;
        g_state.sets.push_back(set);
    }
    g_state.available = g_state.sets.size() > static_cast<size_t>(kSweWhiteMoon - kSweCupido);
}

// J2000 equator -> an ecliptic frame of the library, measured on two bodies'
// apparent places given both ways; with the frame's rotation rate.
bool MeasureFrame(double jd, int dateFlags, Mat& frame, Vec* rate)
{
    // The Sun and two planets: their apparent places follow the same steps
    // as the bodies here (the Moon's speed is found another way).
    const int bodies[3] = {kSweSun, kSweMars, kSweJupiter};
    PointRecord j2000[3], date[3];
    int chosen[2] = {0, 1};
    for (int k = 0; k < 2; ++k)
        if (!Library(jd, bodies[k], kSweFlagsJ2000EquatorialXYZ, j2000[k]) ||
            !Library(jd, bodies[k], dateFlags, date[k]))
            return false;
    // Two directions too close together measure the frame badly: use Jupiter.
    const Vec a = Position(j2000[0]), b = Position(j2000[1]);
    if (Norm(Cross(a, b)) < 0.1 * Norm(a) * Norm(b)) {
        if (!Library(jd, bodies[2], kSweFlagsJ2000EquatorialXYZ, j2000[2]) ||
            !Library(jd, bodies[2], dateFlags, date[2]))
            return false;
        chosen[1] = 2;
    }
    const Vec x1 = Position(j2000[chosen[0]]), x2 = Position(j2000[chosen[1]]);
    const Vec y1 = Position(date[chosen[0]]), y2 = Position(date[chosen[1]]);
    const Mat from = Triad(x1, x2), to = Triad(y1, y2);
    // frame = to^T * from
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            frame[i][j] = to[0][i] * from[0][j] + to[1][i] * from[1][j] + to[2][i] * from[2][j];
    if (rate) {
        // v_date = frame v_j2000 + w x y: two bodies give the rotation rate w.
        const Vec d1 = Sub(Velocity(date[chosen[0]]), Times(frame, Velocity(j2000[chosen[0]])));
        const Vec d2 = Sub(Velocity(date[chosen[1]]), Times(frame, Velocity(j2000[chosen[1]])));
        const double scale = Dot(d1, y2);
        *rate = scale == 0 ? Vec{0, 0, 0} : Scale(Cross(d1, d2), 1 / scale);
    }
    return true;
}

bool FramesAt(double jd)
{
    if (g_state.framesValid && g_state.frames.jd == jd)
        return true;
    g_state.framesValid = false;
    Frames f;
    f.jd = jd;
    PointRecord earth, sun;
    if (!MeasureFrame(jd, kSweFlagsDateXYZ, f.toDate, &f.rate) ||
        !Library(jd, kSweEarth, kSweFlagsBarycentricICRS, earth) ||
        !Library(jd, kSweSun, kSweFlagsBarycentricICRS, sun))
        return false;
    f.earth = Position(earth);
    f.earthSpeed = Velocity(earth);
    f.sun = Position(sun);
    f.sunSpeed = Velocity(sun);
    bool meanNeeded = false;
    for (int body : {kSweVulcan, kSweWhiteMoon})
        meanNeeded =
            meanNeeded || g_state.sets[static_cast<size_t>(body - kSweCupido)].equinoxOfDate;
    if (meanNeeded && !MeasureFrame(jd, kSweFlagsMeanDateXYZ, f.toMeanDate, nullptr))
        return false;
    g_state.frames = f;
    g_state.framesValid = true;
    return true;
}

bool EquinoxFrame(double equinox, Mat& frame)
{
    const auto found = g_state.equinoxFrames.find(equinox);
    if (found != g_state.equinoxFrames.end()) {
        frame = found->second;
        return true;
    }
    if (!MeasureFrame(equinox, kSweFlagsMeanDateXYZ, frame, nullptr))
        return false;
    g_state.equinoxFrames[equinox] = frame;
    return true;
}

double Norm2Pi(double x)
{
    x = std::fmod(x, 2 * kPi);
    return x < 0 ? x + 2 * kPi : x;
}
double NormDegrees(double x)
{
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360 : x;
}

// Barycentric position and velocity (J2000 equator, AU and AU a day) of an
// element set at tjd; sun and earth are the barycentric Sun and Earth then.
bool OrbitAt(const ElementSet& set, double tjd, const Vec& sun, const Vec& sunSpeed,
             const Vec& earth, const Vec& earthSpeed, const Mat* meanDateFrame, Vec& x, Vec& v)
{
    const double T = (tjd - set.epoch) / 36525;
    double epoch = set.epoch;
    double M = NormDegrees(set.meanAnomaly.At(T));
    if (set.meanAnomaly.hasTerms)
        epoch = tjd; // the terms carry the motion
    M *= kDegToRad;
    const double a = set.axis.At(T);
    const double e = set.eccentricity.At(T);
    const double w = NormDegrees(set.perihelion.At(T)) * kDegToRad;
    const double node = NormDegrees(set.node.At(T)) * kDegToRad;
    const double i = NormDegrees(set.inclination.At(T)) * kDegToRad;
    if (!(a > 0) || e < 0 || e >= 0.975)
        return false;
    double motion = kGaussDegrees * kDegToRad / a / std::sqrt(a);
    if (set.geocentric)
        motion /= std::sqrt(kSunEarthMassRatio);
    M = Norm2Pi(M + (tjd - epoch) * motion);
    double E = M;
    for (int step = 0; step < 60; ++step) {
        const double dE = (M - E + e * std::sin(E)) / (1 - e * std::cos(E));
        E += dE;
        if (std::fabs(dE) < 1e-15)
            break;
    }
    const double K = (set.geocentric ? kGaussEarth : kGauss) / std::sqrt(a);
    const double cosE = std::cos(E), sinE = std::sin(E);
    const double fac = std::sqrt((1 - e) * (1 + e));
    const double rho = 1 - e * cosE;
    const double px = a * (cosE - e), py = a * fac * sinE;
    const double vx = -K * sinE / rho, vy = K * fac * cosE / rho;
    const double cn = std::cos(node), sn = std::sin(node), ci = std::cos(i), si = std::sin(i);
    const double cw = std::cos(w), sw = std::sin(w);
    const Vec P = {cw * cn - sw * ci * sn, cw * sn + sw * ci * cn, sw * si};
    const Vec Q = {-sw * cn - cw * ci * sn, -sw * sn + cw * ci * cn, cw * si};
    const Vec ecl = Add(Scale(P, px), Scale(Q, py));
    const Vec eclSpeed = Add(Scale(P, vx), Scale(Q, vy));
    Mat frame{};
    if (set.equinoxOfDate) {
        if (!meanDateFrame)
            return false;
        frame = *meanDateFrame;
    } else if (!EquinoxFrame(set.equinox, frame)) {
        return false;
    }
    x = TransposeTimes(frame, ecl);
    v = TransposeTimes(frame, eclSpeed);
    x = Add(x, set.geocentric ? earth : sun);
    v = Add(v, set.geocentric ? earthSpeed : sunSpeed);
    return true;
}

double LightDays(const Vec& x)
{
    return Norm(x) * kAU / kLight / 86400.0;
}

// The Sun's light deflection of a geocentric vector u, with e the Earth's
// and q the body's position from the Sun (the library's formula, the Sun as a
// point mass).
Vec Deflect(const Vec& u0, const Vec& e0, const Vec& q0)
{
    const double ru = Norm(u0), rq = Norm(q0), re = Norm(e0);
    const Vec u = Scale(u0, 1 / ru), q = Scale(q0, 1 / rq), e = Scale(e0, 1 / re);
    const double uq = Dot(u, q), ue = Dot(u, e), qe = Dot(q, e);
    const double g1 = 2.0 * kSunGM / kLight / kLight / kAU / re;
    const double g2 = 1.0 + qe;
    return Scale(Add(u, Scale(Sub(Scale(e, uq), Scale(q, ue)), g1 / g2)), ru);
}

Vec Aberrate(const Vec& x, const Vec& earthSpeed)
{
    const double ru = Norm(x);
    const Vec v = Scale(earthSpeed, 1.0 / 24.0 / 3600.0 / kLight * kAU);
    const double b1 = std::sqrt(1 - Dot(v, v));
    const double f1 = Dot(x, v) / ru;
    const double f2 = 1.0 + f1 / (1.0 + b1);
    return Scale(Add(Scale(x, b1), Scale(v, f2 * ru)), 1 / (1.0 + f1));
}

} // namespace

bool IsOwnFictitiousBody(int body)
{
    return body == kSweVulcan || body == kSweWhiteMoon || (body >= kSweCupido && body <= kSweIsis);
}

bool FictitiousBodyPosition(double jd, int body, PointRecord& position)
{
    if (!IsOwnFictitiousBody(body))
        return false;
    if (g_state.loaded && g_state.folder != CurrentSwissEphPath())
        g_state = State{};
    if (!g_state.loaded) {
        g_state.folder = CurrentSwissEphPath();
        Load();
    }
    if (!g_state.available || !FramesAt(jd))
        return false;
    const Frames& f = g_state.frames;
    const ElementSet& set = g_state.sets[static_cast<size_t>(body - kSweCupido)];
    const Mat* meanFrame = set.equinoxOfDate ? &f.toMeanDate : nullptr;
    Vec x, v;
    if (!OrbitAt(set, jd, f.sun, f.sunSpeed, f.earth, f.earthSpeed, meanFrame, x, v))
        return false;

    // Light time, twice, on the linear motion; then the orbit itself at t - dt.
    // The light time a day earlier gives the part of the apparent motion that
    // comes from the changing light time.
    Vec xx = Sub(x, v);
    double dt = 0;
    for (int j = 0; j <= 1; ++j) {
        dt = LightDays(Sub(xx, Sub(f.earth, f.earthSpeed)));
        xx = Sub(Sub(x, v), Scale(v, dt));
    }
    const Vec lightTimeMotion = Scale(v, dt); // dt of the day before, times v
    xx = x;
    for (int j = 0; j <= 1; ++j) {
        dt = LightDays(Sub(xx, f.earth));
        xx = Sub(x, Scale(v, dt));
    }
    const Vec lightTimeChange = Sub(Scale(v, dt), lightTimeMotion);
    const double tThen = jd - dt;
    const Vec sunThen = Sub(f.sun, Scale(f.sunSpeed, dt));
    const Vec earthThen = Sub(f.earth, Scale(f.earthSpeed, dt));
    Vec vThen;
    if (!OrbitAt(set, tThen, sunThen, f.sunSpeed, earthThen, f.earthSpeed, meanFrame, xx, vThen))
        return false;
    Vec geo = Sub(xx, f.earth);
    Vec geoSpeed = Sub(Sub(vThen, f.earthSpeed), lightTimeChange);
    {
        // The deflection, and its change over a short step of the motion.
        constexpr double kStep = -0.0000005; // days
        const Vec e0 = Sub(f.earth, f.sun);
        const Vec deflected = Deflect(geo, e0, Sub(Add(geo, f.earth), sunThen));
        const Vec relative = Sub(f.earthSpeed, f.sunSpeed);
        const Vec u1 = Sub(geo, Scale(geoSpeed, kStep));
        const Vec e1 = Sub(e0, Scale(relative, kStep));
        const Vec q1 = Sub(Sub(Add(u1, f.earth), sunThen), Scale(relative, kStep));
        const Vec deflected1 = Deflect(u1, e1, q1);
        geoSpeed = Add(geoSpeed, Scale(Sub(Sub(deflected, geo), Sub(deflected1, u1)), 1 / kStep));
        geo = deflected;
    }
    // Aberration, and the change of the aberration over the body's motion.
    constexpr double kInterval = 0.0001; // days
    const Vec before = Sub(geo, Scale(geoSpeed, kInterval));
    const Vec aberrated = Aberrate(geo, f.earthSpeed);
    const Vec aberratedBefore = Aberrate(before, f.earthSpeed);
    geoSpeed =
        Add(geoSpeed, Scale(Sub(Sub(aberrated, geo), Sub(aberratedBefore, before)), 1 / kInterval));
    geo = aberrated;
    // The Earth's velocity at t - dt: its velocity less its acceleration by
    // the Sun over dt.
    const Vec fromSun = Sub(f.earth, f.sun);
    const double d = Norm(fromSun);
    const Vec earthAcceleration = Scale(fromSun, -kGauss * kGauss / (d * d * d));
    geoSpeed = Add(geoSpeed, Scale(earthAcceleration, dt));
    const Vec inDate = Times(f.toDate, geo);
    // Turned into the date frame, plus the frame's own turning.
    const Vec speed = Add(Times(f.toDate, geoSpeed), Cross(f.rate, inDate));

    const double r = Norm(inDate);
    const double rxy2 = inDate[0] * inDate[0] + inDate[1] * inDate[1];
    double lon = std::atan2(inDate[1], inDate[0]) / kDegToRad;
    if (lon < 0)
        lon += 360;
    const double lat = std::asin(inDate[2] / r) / kDegToRad;
    const double lonSpeed = (inDate[0] * speed[1] - inDate[1] * speed[0]) / rxy2 / kDegToRad;
    const double rSpeed = Dot(inDate, speed) / r;
    const double latSpeed = (speed[2] * r - inDate[2] * rSpeed) / (r * std::sqrt(rxy2)) / kDegToRad;
    position = PointRecord{lon, lat, r, lonSpeed, latSpeed, rSpeed};
    return true;
}

void ResetFictitiousBodies()
{
    g_state = State{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 20, FictitiousBodies, ResetFictitiousBodies);

} // namespace zn
