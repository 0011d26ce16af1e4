// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/aspects/aspect_set.h"
#include "core/settings/report_settings.h"
#include "core/tables/dignity_files.h"

namespace zn {

// The hyleg found by one method.
struct HylegResult {
    // A point number 1..100, -1 the prenatal New Moon, -2 the prenatal Full
    // Moon, 0 none.
    std::int16_t point = 0;
    double longitude = 0; // degrees; the Moon's at a prenatal syzygy; 0 for none
    std::string name;     // the point's long name, "Prenatal NM", "Prenatal FM", "None"
    std::string label;    // the definition's label
    // False when the dignity files could not be read or no temporary slot was
    // free: then point and longitude are 0 and name is empty.
    bool completed = false;
};

// The hyleg of the chart in `slot` by method 0, 1 or 2, as the records of
// "hyleg.alm" describe it: record 1 with method 0, record 2 with method 1,
// records 3 (day) and 4 (night) with method 2 (`nightDefinition` is read by
// method 2 only).
//
// A day chart has (Sun - Ascendant) mod 360 above 180; the Moon waxes while
// (Moon - Sun) mod 360 is 180 or less. Houses are taken over the cusps of the
// definition's house system (its own when below 1 or the chart's), each moved
// back by the definition's angular, succedent or cadent offset. Methods 0 and
// 1 try the Sun, the Moon, then the Ascendant, the Part of Fortune and the
// prenatal syzygy in the Moon's order; a candidate other than the lights in
// method 0 must have a ruler (switched on by the definition's weights 1..7)
// in aspect under "hyleg.asp" (user Aspects folder, then the program folder;
// the current set when neither holds one), and in method 1 the lights too.
// Method 2 takes the light of the sect, then the other, in houses 1, 7, 9, 10
// or 11; then the almuten of the sect's definition with a score of 1 or more;
// then the Ascendant (waxing Moon) or the Part of Fortune (waning).
//
// The chart's Part of Fortune is recomputed for the call when the
// definition's formula differs from the settings' "DayPartOnly", and put back
// on every way out; the temporary slots are released the same way. The
// current aspect set and the aspect files are not touched: "hyleg.asp" is
// read into a set of the call's own.
HylegResult CalcHylegAndDayRulers(int slot, int method, const AlmutenType& definition,
                                  const AlmutenType& nightDefinition,
                                  const ReportSettings& settings);

// The ruler test of methods 0 and 1: true when one of the rulers of
// `longitude` switched on by the definition, other than the nodes (20, 21)
// and `excludedPoint`, aspects a point at `longitude` under `set`.
bool HylegRulerAspect(int slot, double longitude, const AlmutenType& definition,
                      const DignityTables& tables, int excludedPoint, const AspectSet& set);

// True when the point's longitude in the slot lies in an odd (masculine) sign.
bool PointInOddSign(int slot, int point);

} // namespace zn
