// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Two-body orbits from elements, the interpolation of tabulated coordinates,
// and the asteroid element files (.ELM).
//
// A state vector is x, y, z in AU and their rates in AU per day, rectangular
// ecliptic coordinates (heliocentric unless a name says geocentric).
struct StateVector {
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;
};

StateVector AddStateVectors(const StateVector& a, const StateVector& b);

// Reduction of ecliptical orbital elements from the equinox of fromJD to the
// equinox of jd (both Julian days). inclination, perihelion (argument of
// perihelion) and node are radians, in and out. The reduction's own series are
// in millennia of 365242.2 days from JD 2415020.313; good to a fraction of an
// arc second over a few thousand years. fromJD == jd changes nothing beyond
// rounding. The inclination comes from the hypotenuse of its sine's two
// components, so an orbit in the ecliptic (i = 0) gives 0, never a NaN.
void ReduceElementsToDate(double jd, double fromJD, double& inclination, double& perihelion,
                          double& node);

// Position and velocity from elements: mean anomaly M, inclination i,
// argument of perihelion w and node (radians), semi-major axis a (AU), mean
// motion n (radians per day), eccentricity e (0 <= e < 1). Kepler's equation
// is solved by Newton's iteration until the step stops shrinking and is below
// 0.001 radian (at most 50 steps).
StateVector ElementsToVector(double M, double i, double w, double node, double a, double n,
                             double e);

// Everett's central-difference interpolation over eight values f[0..7] at
// equal steps of `step` days, between f[3] and f[4] at the fraction p (0..1):
// the value, and its rate per day in `rate`. Exact for polynomials up to the
// seventh degree.
double EverettInterpolate(const std::array<double, 8>& f, double p, double step, double& rate);

// ---- Asteroid element files (.ELM), little-endian, one asteroid a file.
//
// Header, 56 bytes:
//    0  2  text (not read)           22  2  step S between records, days
//    2  2  Int16 (not read)          24  4  epoch E, Julian day x 10
//    4 18  name, blank-padded        28  4  (not read)
//   32  1  kind: 'E' elements, 'X' coordinates; 33..55 not read
// Kind E: record k (28 bytes) at 56 + 28k, osculating at E/10 + kS, ecliptic
// and equinox J2000: M, w, node, i (degrees x 1e6), a (AU x 1e8), n (degrees a
// day x 1e8), e (x 1e7), each an Int32.
// Kind X: record j (12 bytes) at 24 + 12j for E/10 + (j - 3)S: heliocentric
// x, y, z in AU x 1e7 (Int32). Records 0 to 2 overlap the header and are never
// used: a moment that would need them gives no position.
constexpr int kElementHeaderBytes = 56;
constexpr int kElementRecordBytes = 28;
constexpr int kCoordinateRecordBytes = 12;

struct ElementFileHeader {
    std::string name; // up to 18 characters
    std::int16_t stepDays = 0;
    std::int32_t epochTimesTen = 0;
    char kind = 'E';
};
struct ElementRecord {
    double meanAnomaly = 0, perihelion = 0, node = 0, inclination = 0; // degrees
    double semiMajorAxis = 0;                                          // AU
    double meanMotion = 0;                                             // degrees a day
    double eccentricity = 0;
};

// The bytes of a file: the header then the records, each scaled and rounded
// to its integer.
std::string EncodeElementFile(const ElementFileHeader& header,
                              const std::vector<ElementRecord>& records);
// Coordinates for Julian days E/10 + (j - 3)S, j = 0, 1, ...; the first three
// are written over by the header and may be anything.
std::string EncodeCoordinateFile(const ElementFileHeader& header,
                                 const std::vector<std::array<double, 3>>& coordinates);

// The century text of a moment's element files: c = Int(T) + 19 with T Julian
// centuries since 1900 January 0.5; "15" for c <= 16, "17" for 17 and 18,
// "19" otherwise.
std::string ElementCenturyText(double jd);

// The file name of an asteroid identifier: "N" + the number in five digits
// (more when it needs them) + century text + ".ELM", or for an identifier
// beginning "U" the identifier + ".ELM". "" for a number below 1.
std::string ElementFileName(const std::string& identifier, const std::string& centuryText);

// The element file of an identifier under the asteroid folder (ending in
// '/'): the folder itself, then C<century>/UNNUM/ or C<century>/N<nnnnn>/
// (Int(n / 500) x 500 in five digits). Names are matched without regard to
// case. "" when none exists.
std::string FindElementFile(const std::string& folder, const std::string& identifier,
                            const std::string& centuryText);

// Reads the heliocentric state of the asteroid at jd (ephemeris time) from an
// element file: kind E from the nearest record (half rounds up), reduced to
// the equinox of date and moved by its mean motion; kind X interpolated from
// eight records. status -1 when the file is missing or unreadable, when its
// kind is neither E nor X, when the moment lies outside its records or when
// the record's orbit is not an ellipse (eccentricity outside 0 to below 1,
// axis or motion not above 0); 0
// when the state was read. name receives the header's name, trimmed.
void ReadElementFile(const std::string& path, double jd, std::string& name, StateVector& state,
                     int& status);

} // namespace zn
