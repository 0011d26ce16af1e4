// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/ephemeris/planet_library.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Extra points: points that are not one of a chart's 100 points, described by
// entries and positioned in a calculated chart slot.
//
// Kinds (number, second number and text fields by kind):
//   0 chart point (number)             5 asteroid (position in the .ast file;
//   1 midpoint (number, second)          label "Ceres 1" or code = asteroid)
//   2 fixed degree (fixedDegree)       6 extra body (position in the .dat file)
//   3 fixed star (position in .fst)    7 prenatal lunation point 1..6
//   4 Arabic part (position in .arp)   8 prenatal eclipse point 1..4
//                                      9 planetary node of point `number`;
//                                        second 0 north, other south
enum ExtraPointKind : std::int16_t {
    epChartPoint = 0,
    epMidpoint = 1,
    epFixedDegree = 2,
    epFixedStar = 3,
    epArabicPart = 4,
    epAsteroid = 5,
    epExtraBody = 6,
    epLunation = 7,
    epEclipse = 8,
    epPlanetNode = 9,
};

struct ExtraPointEntry {
    std::int16_t kind = 0;
    std::int16_t number = 0;
    std::int16_t secondNumber = 0;
    double fixedDegree = 0;
    std::string fileName; // 80 characters: the file's name without folder or extension
    std::string label;    // 24
    std::string code;     // 7
    std::string tag;      // 3
};

// Entries 1..count for the points of one parts (4), asteroid (5) or bodies (6)
// file; entries is sized 0..count with entry 0 empty. names and codes are
// 1-based. tag = prefix + the position, cut to 3 characters. An asteroid's
// label is its name alone when its code begins "U" and the name is not
// empty, otherwise name, a blank and code ("Ceres 1").
void BuildExtraPointEntries(int kind, const std::string& prefix, const std::string& fileName,
                            int count, const std::vector<std::string>& names,
                            const std::vector<std::string>& codes,
                            std::vector<ExtraPointEntry>& entries);

// The files of other subsystems that extra points read, handed in by the
// caller from the layer that owns them. Without them, stars, parts and
// asteroid selections give no position.
class ExtraPointFiles {
  public:
    virtual ~ExtraPointFiles() = default;
    // Star `number` (1-based) of a star file; false when the file cannot be
    // loaded or holds fewer stars.
    virtual bool FixedStar(const std::string& path, int number, StarCatalogueValues& star) = 0;
    // The parts file's part count (-1 when it cannot be loaded), a part's
    // day/night flag (0 always, 2 by night, others by day) and its position.
    virtual int ArabicPartCount(const std::string& path) = 0;
    virtual int ArabicPartDayNightFlag(int number) = 0;
    virtual bool ArabicPart(int slot, int number, PointRecord& result) = 0;
    // The identifiers and names (1-based) of an asteroid selection file.
    virtual bool AsteroidSelection(const std::string& path, std::vector<std::string>& identifiers,
                                   std::vector<std::string>& names) = 0;
    // The 24-character names of a star file's stars (1-based), the file read
    // anew; false when it cannot be loaded.
    virtual bool FixedStarNames(const std::string& path, std::vector<std::string>& names)
    {
        (void)path, (void)names;
        return false;
    }
    // The names and second texts of a parts file's parts (1-based).
    virtual bool ArabicPartNames(const std::string& path, std::vector<std::string>& names,
                                 std::vector<std::string>& secondTexts)
    {
        (void)path, (void)names, (void)secondTexts;
        return false;
    }
};

// The position of one entry in chart slot `slot` (1..114). result starts as
// longitude -1, latitude 0, distance 1, speeds 0; a longitude below 0 means
// no position. Derived charts (directed, harmonic, antiscia, Vedic, and the
// combined kinds built from two charts) compute the point in their base
// chart(s) and transform it, so extra points move with their chart. The
// entry's text fields are trimmed in place. Temporary slots taken are given
// back on every path. files: where stars, parts and asteroid selections are
// read; nullptr gives them no position.
void CalcExtraPoints(int slot, ExtraPointEntry& entry, PointRecord& result,
                     const CalcSettings& options, ExtraPointFiles* files);

// How many times a base chart was calculated for extra points (the cache is
// reused while the slot's chart is the same); tests read it.
int ExtraPointBaseCalculations();
// Forgets the cached base charts and the counter.
void ResetExtraPoints();

// The mundane position 0..360 of a point in proportion to its semi-arcs (0
// rising, 90 culminating, 180 setting, 270 at the lower meridian) at a RAMC
// and latitude (degrees). circumpolar is true (and the result 0) when
// tan(latitude) tan(declination) exceeds 1 in size.
double SemiArcPosition(double ramc, double latitude, double rightAscension, double declination,
                       bool& circumpolar);

} // namespace zn
