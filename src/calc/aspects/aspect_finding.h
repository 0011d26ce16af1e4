// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// The settings the aspect test reads, taken as one snapshot: the partile rule
// ("PartileType" 0 same whole degree of the signs, 1 within "PartileOrb"
// degrees) and the nodal-opposition display switch.
struct AspectTestOptions {
    std::int32_t PartileType = 0;
    double PartileOrb = 1.0;
    bool NodalOpposition = false;
    // "UseTranOrbsForTranCharts": an aspect matrix against an event or
    // transit chart uses the transit orbs.
    bool UseTranOrbsForTranCharts = true;
};
const AspectTestOptions& CurrentAspectTestOptions();
void SetAspectTestOptions(const AspectTestOptions& options);

// What a caller asks of the aspect test besides the two points.
struct AspectTest {
    bool sameChart = false;
    int point1 = 0;
    int point2 = 0;
    int column = ocNatal;         // orb column 1 natal, 2 progressed, 3 transit
    bool firstFixed = false;      // point 1 does not move when deciding applying
    bool includeDisabled = false; // test disabled aspects as well
    bool allowSelf = false;       // within one chart a point may aspect itself
    int onlyAspect = 0;           // 0 all; otherwise only this record position
    double offset = 0;            // degrees added to the second longitude first
};

// What it finds. With no aspect, aspect is 0 and the other fields hold the
// values of the last candidate tested; exact is left as the caller set it
// unless an aspect is found under a partile rule.
struct AspectFound {
    std::int16_t aspect = 0; // record position in the set, 0 none
    float arc = 0;           // (longitude 2 - longitude 1) in [0, 360), or the 3-D distance
    float signedOrb = 0;     // distance from exactness; negative on the far side of 180
    float allowedOrb = 0;    // the orb applied (30 in sign mode)
    bool exact = false;      // partile
    bool applying = false;
};

// The aspect between two points under a set (degrees, daily speeds). Points
// of one chart never aspect themselves (unless allowSelf) or the other end of
// their axis; the nodes only while the nodal opposition is shown. Orb modes
// 0/4 luminary and other orbs, 1/5 planet orb ratios, 2 by signs alone; 4
// and 5 drop an aspect whose signs disagree. Any other mode finds exact
// aspects only.
void GetAspectOfPoints(const AspectSet& set, const AspectTest& test, const PointRecord& record1,
                       const PointRecord& record2, AspectFound& found,
                       const AspectTestOptions& options = CurrentAspectTestOptions());

// The same with the points of two chart slots (sameChart when slot1 equals slot2).
void GetChartAspectInSet(const AspectSet& set, int slot1, int slot2, AspectTest test,
                         AspectFound& found);
// With CurrentAspectSet and no offset.
void GetChartAspectEx(int slot1, int slot2, int point1, int point2, int column, bool firstFixed,
                      bool includeDisabled, bool allowSelf, int onlyAspect, AspectFound& found);
void GetChartAspect(int slot1, int slot2, int point1, int point2, std::int16_t& aspect, int column,
                    bool firstFixed, float& signedOrb, bool& applying);

// Parallel (same side of the equator or ecliptic) or contraparallel between
// two chart points, in declination or in latitude; aspect is the record
// position Count-1 or Count of the set, 0 when out of orb or disabled.
// distance = | |x1| - |x2| |. Declination motions take the true obliquity
// when useTrueObliquity (the option of that name), else the mean.
void GetAspectByOrbModeInSet(const AspectSet& set, int slot1, int slot2, int point1, int point2,
                             std::int16_t& aspect, int column, bool firstFixed, float& distance,
                             bool& applying, bool useDeclination, bool useTrueObliquity);
void GetAspectByOrbMode(int slot1, int slot2, int point1, int point2, std::int16_t& aspect,
                        int column, bool firstFixed, float& distance, bool& applying,
                        bool useDeclination, bool useTrueObliquity);

} // namespace zn
