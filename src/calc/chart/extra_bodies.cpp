// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/extra_bodies.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/program_state.h"

namespace zn {

LoadedBodies LoadedBodiesFile;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadians = kPi / 180;
// The Gaussian gravitational constant in degrees a day (the mean motion at a = 1 AU).
constexpr double kGaussDegreesPerDay = 0.9856076686;
// Light time of one AU in days.
constexpr double kLightDaysPerAU = 0.0057755183;

struct RememberedSun {
    double jd = -1e300;
    PointRecord position{-1.0, 0, 0, 0, 0, 0};
};
RememberedSun g_sun;

// The items of a bodies file, one after another: separated by commas or line
// ends, a quoted item kept as written, blanks around others dropped.
class ItemReader {
  public:
    explicit ItemReader(int16_t file) : file_(file) {}
    bool Next(std::string& item)
    {
        while (pos_ >= items_.size()) {
            std::string line;
            if (!DataFileOf(file_)->ReadLine(line))
                return false;
            Split(line);
        }
        item = items_[pos_++];
        return true;
    }

  private:
    void Split(const std::string& line)
    {
        items_.clear();
        pos_ = 0;
        if (TrimBlanks(line).empty())
            return;
        std::string current;
        bool quoted = false, wasQuoted = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
                wasQuoted = true;
            } else if (c == ',' && !quoted) {
                items_.push_back(wasQuoted ? current : TrimBlanks(current));
                current.clear();
                wasQuoted = false;
            } else {
                current += c;
            }
        }
        items_.push_back(wasQuoted ? current : TrimBlanks(current));
    }

    int16_t file_;
    std::vector<std::string> items_;
    size_t pos_ = 0;
};

std::string Field(const std::string& text, size_t width)
{
    std::string out = text.substr(0, std::min(width, text.size()));
    out.resize(width, ' ');
    return out;
}

// A number item; false for text that is not a number.
bool Number(const std::string& item, double& value)
{
    return ParseNumber(item, value);
}

} // namespace

double DateNumberToYear(double x)
{
    const int year = static_cast<int>(std::floor(x / 10000));
    const int month = static_cast<int>(std::floor(x / 100)) % 100;
    const double day = x - 100 * std::floor(x / 100);
    const double jd = JulianDayWithStyle(static_cast<float>(day), month, year, false);
    return 1900 + 100 * (jd - 2415020) / 36525;
}

bool ReadBodiesFile(const std::string& path, std::vector<OrbitalBodyRecord>& bodies)
{
    bodies.clear();
    int16_t file = OpenDataFile(path, dfInput);
    if (file == 0)
        return false;
    ItemReader items(file);
    bool ok = true;
    std::string item;
    while (items.Next(item)) {
        OrbitalBodyRecord body;
        std::string texts[3];
        double numbers[4];
        bool complete = true;
        for (std::string& text : texts)
            complete = complete && items.Next(text);
        body.name = Field(texts[0], 20);
        body.abbreviation = Field(texts[1], 3);
        body.code = Field(texts[2], 2);
        complete = complete && items.Next(item); // label
        for (double& n : numbers) {
            std::string value;
            complete = complete && items.Next(value) && Number(value, n);
        }
        for (int k = 0; complete && k < 6; ++k) {
            std::string value;
            complete = items.Next(item); // label
            double* terms[4] = {&body.A[k], &body.B[k], &body.C[k], &body.D[k]};
            for (double* term : terms)
                complete = complete && items.Next(value) && Number(value, *term);
        }
        if (!complete) {
            ok = false;
            break;
        }
        body.epoch = numbers[0] > 9999 ? DateNumberToYear(numbers[0]) : numbers[0];
        body.equinox = numbers[1] > 9999 ? DateNumberToYear(numbers[1]) : numbers[1];
        if (body.equinox == 0)
            body.equinox = body.epoch;
        body.geocentricOrbit = static_cast<int>(numbers[2]) != 0;
        body.precess = static_cast<int>(numbers[3]) != 0;
        bodies.push_back(body);
    }
    CloseDataFile(file);
    return ok;
}

void LoadBodiesFile(const std::string& path, int& status)
{
    LoadedBodies& loaded = LoadedBodiesFile;
    if (path == loaded.fileName && !loaded.bodies.empty())
        return;
    const bool ok = ReadBodiesFile(path, loaded.bodies);
    loaded.names.clear();
    loaded.abbreviations.clear();
    for (const OrbitalBodyRecord& body : loaded.bodies) {
        loaded.names.push_back(TrimBlanks(body.name));
        loaded.abbreviations.push_back(TrimBlanks(body.abbreviation));
    }
    loaded.positions.assign(loaded.bodies.size(), PointRecord{});
    loaded.fileName = ok ? path : std::string();
    status = ok ? 0 : -1;
}

StateVector StateOfPosition(const PointRecord& p)
{
    const RectangularMotion r = SphericalToRectangular(
        {p.longitude, p.latitude, p.distance, p.longitudeSpeed, p.latitudeSpeed, p.distanceSpeed});
    return {r.x, r.y, r.z, r.xSpeed, r.ySpeed, r.zSpeed};
}

PointRecord PositionOfState(const StateVector& s)
{
    const SphericalMotion p = RectangularToSpherical({s.x, s.y, s.z, s.vx, s.vy, s.vz});
    return {p.lambda, p.beta, p.r, p.lambdaSpeed, p.betaSpeed, p.rSpeed};
}

PointRecord SunGeocentricState(double jd)
{
    if (jd == g_sun.jd)
        return g_sun.position;
    PointRecord sun{-1.0, 0, 0, 0, 0, 0};
    {
        TempChartSlot temp("SunGeocentricState");
        if (!temp)
            return sun;
        CalcChartSlot& slot = temp.slot();
        slot.Chart.Coordinates = 1;
        // The Sun reads no calculation option.
        ComputePoint(slot, ptSun, ptSun, JulianCenturies1900(jd), 0, CalcSettings{});
        sun = GetPointRecord(slot, ptSun);
    }
    if (sun.longitude >= 0) {
        g_sun.jd = jd;
        g_sun.position = sun;
    }
    return sun;
}

void OrbitalBodyPositions(double T, double zodiacOffset, int coordinateCode,
                          const std::vector<OrbitalBodyRecord>& bodies,
                          std::vector<PointRecord>& positions, int index)
{
    const int count = static_cast<int>(bodies.size());
    if (index < 0 || index > count)
        return;
    if (positions.size() < bodies.size())
        positions.resize(bodies.size());
    const double jd = T * 36525 + 2415020;
    StateVector sun;
    if (coordinateCode == 1) {
        const PointRecord s = SunGeocentricState(jd);
        if (s.longitude < 0)
            return;
        sun = StateOfPosition(s);
    }
    double lastEpoch = -999, lastEquinox = -999, t = 0, dayFactor = 36525;
    const int first = index == 0 ? 1 : index;
    const int last = index == 0 ? count : index;
    for (int k = first; k <= last; ++k) {
        const OrbitalBodyRecord& b = bodies[static_cast<size_t>(k - 1)];
        if (coordinateCode != 1 && b.geocentricOrbit)
            continue;
        if (b.epoch != lastEpoch || b.equinox != lastEquinox) {
            if (b.epoch > 2000) {
                t = (T - 1) / 10;
                dayFactor = 365250;
            } else {
                t = T - (b.epoch - 1900) / 100;
                dayFactor = 36525;
            }
            lastEpoch = b.epoch;
            lastEquinox = b.equinox;
        }
        double E[6];
        for (int e = 0; e < 6; ++e)
            E[e] = b.A[e] + b.B[e] * t + b.C[e] * t * t + b.D[e] * t * t * t;
        for (int e = 2; e < 6; ++e)
            E[e] = ModReal(E[e], 360) * kRadians;
        const double a = E[0];
        double n = (b.B[5] + 2 * b.C[5] * t + 3 * b.D[5] * t * t) * kRadians / dayFactor;
        if (n == 0) {
            // A zero or negative axis has no mean motion: the body gets no position.
            if (!(a > 0))
                continue;
            n = kGaussDegreesPerDay * kRadians / (a * std::sqrt(a));
            E[5] = ModReal(E[5] + n * t * dayFactor, 2 * kPi);
        }
        double inclination = E[2], node = E[4];
        double perihelion = E[3] - E[4];
        if (b.precess) {
            const double fromJD = (b.equinox - 2000) * 365.25 + 2451545;
            ReduceElementsToDate(jd, fromJD, inclination, perihelion, node);
        }
        StateVector v = ElementsToVector(E[5], inclination, perihelion, node, a, n, E[1]);
        if (coordinateCode == 1 && !b.geocentricOrbit)
            v = AddStateVectors(v, sun);
        PointRecord p = PositionOfState(v);
        p.longitude = Norm360(zodiacOffset + p.longitude);
        positions[static_cast<size_t>(k - 1)] = p;
    }
}

void GeocentricFromElementFile(const std::string& path, double jd, const StateVector& sun,
                               std::string& name, PointRecord& position, int& status)
{
    StateVector helio;
    ReadElementFile(path, jd, name, helio, status);
    if (status != 0)
        return;
    position = PositionOfState(AddStateVectors(helio, sun));
    position.longitude = ModReal(
        position.longitude - position.longitudeSpeed * position.distance * kLightDaysPerAU, 360);
}

namespace {

struct RememberedMoment {
    double jd = -1e300;
    std::string centuryText;
    StateVector sun;
    bool sunKnown = false;
};
RememberedMoment g_moment;

} // namespace

void AsteroidFromElements(int slot, double jd, double zodiacOffset, int coordinateCode,
                          const std::vector<std::string>& identifiers,
                          std::vector<std::string>& names, std::vector<PointRecord>& positions,
                          int index)
{
    if (jd != g_moment.jd) {
        g_moment.jd = jd;
        g_moment.centuryText = ElementCenturyText(jd);
        g_moment.sunKnown = false;
    }
    if (coordinateCode == 1 && !g_moment.sunKnown) {
        const PointRecord sun = SunGeocentricState(jd);
        g_moment.sunKnown = sun.longitude >= 0;
        g_moment.sun = StateOfPosition(sun);
    }
    const size_t i = static_cast<size_t>(index);
    PointRecord& target = positions.at(i);
    target.longitude = -1.0;
    const std::string& identifier = identifiers.at(i);
    const std::string path =
        FindElementFile(FolderPaths[fpAsteroids], identifier, g_moment.centuryText);
    if (!path.empty()) {
        std::string name;
        int status = -1;
        PointRecord p{-1.0, 0, 0, 0, 0, 0};
        if (coordinateCode == 2) {
            StateVector helio;
            ReadElementFile(path, jd, name, helio, status);
            if (status == 0)
                p = PositionOfState(helio);
        } else if (g_moment.sunKnown) {
            GeocentricFromElementFile(path, jd, g_moment.sun, name, p, status);
        }
        if (status == 0) {
            p.longitude = ModReal(p.longitude + zodiacOffset, 360);
            target = p;
            if (i < names.size())
                names[i] = TrimBlanks(name);
        }
        return;
    }
    const double number = ValOr(identifier, 0);
    const int point =
        number >= 1 && number <= 1e9 ? AsteroidPointNumber(static_cast<int>(number)) : 0;
    if (point <= 0 || slot < 1)
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    // The asteroid's own point must have a position to stand in for it.
    if (chart.Longitude[static_cast<size_t>(point)] < 0)
        return;
    target.longitude = chart.Longitude[static_cast<size_t>(point)];
    target.latitude = chart.Latitude[static_cast<size_t>(point)];
    target.distance = chart.Distance[static_cast<size_t>(point)];
    target.longitudeSpeed = chart.LongitudeSpeed[static_cast<size_t>(point)];
    target.latitudeSpeed = chart.LatitudeSpeed[static_cast<size_t>(point)];
    if (i < names.size())
        names[i] = TrimBlanks(PointNames[static_cast<size_t>(point)]);
}

void AsteroidPositions(int slot, double jd, double zodiacOffset, int coordinateCode,
                       const std::vector<std::string>& identifiers, std::vector<std::string>& names,
                       std::vector<PointRecord>& positions, int index)
{
    const int n = static_cast<int>(identifiers.size()) - 1;
    if (positions.size() < identifiers.size())
        positions.resize(identifiers.size());
    if (names.size() < identifiers.size())
        names.resize(identifiers.size());
    const int first = index == 0 ? 1 : index;
    const int last = index == 0 ? n : index;
    bool swissFirst = true;
    for (int k = first; k <= last && k >= 1; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (ValOr(identifiers[i], 0) < 1 && (identifiers[i].empty() || identifiers[i][0] != 'U')) {
            positions[i].longitude = -1.0;
            continue;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (swissFirst)
                SwissEphAsteroidPosition(jd, zodiacOffset, coordinateCode, identifiers, positions,
                                         k);
            else
                AsteroidFromElements(slot, jd, zodiacOffset, coordinateCode, identifiers, names,
                                     positions, k);
            if (positions[i].longitude >= 0)
                break;
            swissFirst = !swissFirst;
        }
    }
}

void ResetExtraBodies()
{
    LoadedBodiesFile = LoadedBodies{};
    g_sun = RememberedSun{};
    g_moment = RememberedMoment{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 18, ExtraBodies, ResetExtraBodies);

} // namespace zn
