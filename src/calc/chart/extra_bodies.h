// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/ephemeris/orbital_elements.h"

namespace zn {

// Bodies of the user's own, from orbital elements in a text file (".dat"),
// and asteroids from the Swiss Ephemeris or from element files.

// One body of a bodies file. Element k at time t is A + B t + C t^2 + D t^3;
// k = 0..5: semi-major axis (AU), eccentricity, inclination, longitude of
// perihelion, longitude of the ascending node, mean anomaly (degrees).
struct OrbitalBodyRecord {
    std::string name;         // 20 characters
    std::string abbreviation; // 3
    std::string code;         // 2
    double epoch = 0;         // year with fraction (Julian centuries from 1900.0)
    double equinox = 0;       // the same; the epoch when the file gives 0
    bool geocentricOrbit = false;
    bool precess = false; // angular elements referred to the equinox field
    double A[6] = {}, B[6] = {}, C[6] = {}, D[6] = {};
};

// A date number yyyymmdd.f (day with fraction) as a year with fraction:
// 1900 + 100 (JD - 2415020) / 36525; 20000101.5 gives 2000.0.
double DateNumberToYear(double x);

// Reads a bodies file: per body 32 items separated by commas or line breaks
// (quoted texts allowed): label, name, abbreviation, code; label, epoch,
// equinox, geocentric flag, precess flag; then for each element a label and
// A, B, C, D. Epochs and equinoxes above 9999 are date numbers; an equinox of
// 0 becomes the epoch. Returns false when the file cannot be opened (reported
// by the open routine) or ends inside a body or holds an item that is no
// number where a number belongs; the bodies read before stay in `bodies`.
bool ReadBodiesFile(const std::string& path, std::vector<OrbitalBodyRecord>& bodies);

// The loaded bodies file: the records, their trimmed names and abbreviations
// (1..count in the program's lists; 0-based here), a position per body.
struct LoadedBodies {
    std::string fileName;
    std::vector<OrbitalBodyRecord> bodies;
    std::vector<std::string> names, abbreviations;
    std::vector<PointRecord> positions;
};
extern LoadedBodies LoadedBodiesFile;
// Loads the file unless it is the one loaded and holds bodies; status 0 when
// it read the file, -1 when the read failed (the list then holds the bodies
// read before the fault), unchanged when it kept the loaded file.
void LoadBodiesFile(const std::string& path, int& status);

// Positions of bodies at T (Julian centuries of ephemeris time since 1900
// January 0.5), in the zodiac of zodiacOffset. coordinateCode 1 geocentric
// (the Sun's geocentric state is added; an Earth orbit is taken as it is),
// any other heliocentric (an Earth orbit is skipped and keeps its entry).
// index 0 computes every body, k >= 1 only body k (1-based); an index outside
// the list computes nothing. positions is sized to the list when shorter.
void OrbitalBodyPositions(double T, double zodiacOffset, int coordinateCode,
                          const std::vector<OrbitalBodyRecord>& bodies,
                          std::vector<PointRecord>& positions, int index);

// The Sun's geocentric position at jd (ephemeris time, zodiac offset 0),
// computed in a temporary slot and remembered for the last jd; longitude -1
// when no slot was free or the library failed.
PointRecord SunGeocentricState(double jd);

// A position as a state vector (rates from the change over one minute) and back.
StateVector StateOfPosition(const PointRecord& position);
PointRecord PositionOfState(const StateVector& state);

// Asteroid positions of a list for one moment. identifiers and names are
// 1-based (entry 0 unused), positions 0..n. slot is the chart whose points may
// serve for the seven asteroids with chart points of their own; jd in
// ephemeris time; coordinateCode 2 heliocentric, else geocentric. index 0
// computes entries 1..n, else that entry. Each entry is tried from the Swiss
// Ephemeris and from an element file in the asteroid folder, the source last
// tried first; a failed entry has longitude -1. A number below 1 gives no
// position from either source.
void AsteroidPositions(int slot, double jd, double zodiacOffset, int coordinateCode,
                       const std::vector<std::string>& identifiers, std::vector<std::string>& names,
                       std::vector<PointRecord>& positions, int index);

// One entry from its element file, or, without one, from the chart point of
// an asteroid that has one (when that point has a position; the speeds are
// copied, the distance speed is not).
void AsteroidFromElements(int slot, double jd, double zodiacOffset, int coordinateCode,
                          const std::vector<std::string>& identifiers,
                          std::vector<std::string>& names, std::vector<PointRecord>& positions,
                          int index);

// Geocentric position from an element file, with the Sun's geocentric state
// and the light-time correction of the longitude; status as ReadElementFile.
void GeocentricFromElementFile(const std::string& path, double jd, const StateVector& sun,
                               std::string& name, PointRecord& position, int& status);

// Forgets the loaded bodies file and the remembered Sun (tests).
void ResetExtraBodies();

} // namespace zn
