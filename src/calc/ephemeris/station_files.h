// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Station files: one binary file per body and century listing the moments
// when the body's motion in longitude turns, so that the stations around a
// moment are known without a search in the ephemeris.
//
// A file is a run of 16-byte records, no header, sorted by time:
//   offset 0  Julian day of the station (double, little-endian, ephemeris time)
//   offset 8  longitude in degrees (double); the sign is the kind: negative
//             where the body turns retrograde, positive where it turns direct
// Each file holds the century's own stations and, before and after them, at
// least kStationMarginRecords margin stations of the neighbouring centuries.

struct StationRecord {
    double julianDay = 0;
    double longitude = 0; // signed as above
};

constexpr int kStationRecordBytes = 16;
constexpr int kStationMarginRecords = 8;

// The century number of a moment: Int(T) + 19 with T the Julian centuries
// since 1900 January 0.5 (floor). JD 2415020.0 up to 2451545.0 (exclusive)
// gives 19; from 2451545.0 on 20; 50 years before the year 0 gives -1.
int StationCentury(double jd);
// The first Julian day of a century number (JD 2415020 + (century - 19) x 36525).
double StationCenturyStart(int century);

// The file name of a century and chart point: the system data folder, the
// point's abbreviation ("Mer" for point 5), the century's absolute value in
// two digits, "BC" for a negative century else "AD", and ".STA":
// (20, 5) -> "<data>/Mer20AD.STA", (-1, 5) -> "<data>/Mer01BC.STA".
std::string StationFileName(int century, int point);

// The bytes of a station file and back. DecodeStationRecords ignores a short
// tail (a damaged file gives the whole records it holds).
std::string EncodeStationRecords(const std::vector<StationRecord>& records);
std::vector<StationRecord> DecodeStationRecords(std::string_view bytes);

// The stations around a moment and the passes over one degree.
//
// jd is the moment (ephemeris time), point the chart point, longitude the
// degree of interest. On success the window holds 6 stations (Mercury, Venus,
// Mars and points 14-19) or 12 (every other point) in entries 1..6 or 1..12,
// and first..last delimit the stations between which the body passes the
// degree: last - first passes. first and last are 0 when the file is missing
// or cannot be opened, and when the moment or the window reaches outside the
// records of the file (the lists are then untouched).
struct StationWindow {
    std::array<double, 13> longitudes{}; // signed, 1..6 or 1..12
    std::array<double, 13> times{};      // Julian days
    std::int16_t first = 0;
    std::int16_t last = 0;
};
void ReadStationFile(double jd, int point, double longitude, StationWindow& window);

// The window size of a point: 6 for points 5-7 and 14-19, else 12.
int StationWindowSize(int point);

// The same search on records already in memory (no file).
void SearchStationRecords(const std::vector<StationRecord>& records, double jd, int point,
                          double longitude, StationWindow& window);

// The stations of a file, for readers that walk them themselves (the station
// look-up of the station criteria starts at the same guess). Empty when the
// file is missing or unreadable.
std::vector<StationRecord> ReadStationRecords(const std::string& path);

// Three-point interpolation: y1, y2, y3 at three equally spaced arguments, n
// the factor from the middle argument in units of the spacing (-1..1 in use).
// With a = y2 - y1, b = y3 - y2, c = b - a: y2 + n/2 (a + b + n c).
// (1, 2, 4, 0) = 2; (1, 2, 4, 1) = 4; (1, 2, 4, -1) = 1; (1, 2, 4, 0.5) = 2.875.
double InterpolateThreePoints(double y1, double y2, double y3, double n);

} // namespace zn
