// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/date_time_record.h"

namespace zn {

// One condition of a chart or electional search. Point codes: 1..99 a chart
// point, 101..112 a house cusp (code - 100); any other code stands for
// nothing. Modifiers 0..7: 0 the point itself, 1..4 the ruler of its sign under
// rulership set 1..4, 5 its almuten, 6 its antiscion, 7 its contra-antiscion.
// Fields in criteria-file order.
struct SearchCriterion {
    std::int32_t Type = 0;             // 0..12
    std::int16_t AndWithPrevious = -1; // -1 AND, 0 OR, 1 XOR
    std::int16_t Negate = 0;           // 16-bit flag
    std::int16_t Point1 = 0;
    std::int16_t Operand = 0;
    std::int16_t Point2 = 0;
    std::int32_t Modifier1 = 0;
    std::int32_t AspectMode = 0; // 0 none, 1 applying, 2 separating, 3 applying or partile
    std::int32_t Modifier2 = 0;
    std::int32_t Comparison = 0; // 0 "<" .. 4 ">"
    std::int32_t TextMatch = 0;  // 0 contains, 1 starts with, 2 contains word
    double Value = 0;
    DateTimeRecord DateValue;
    DateTimeRecord TimeValue;
    std::string Text;          // UTF-8 in memory, Windows-1252 in files
    std::int16_t Brackets = 0; // n > 0 opens n before, -n closes n after
    std::int16_t OfRadix = 0;  // 16-bit flag
    double Modulus = 0;        // degrees; 0 reads as 360
    double Orb = 0;            // degrees
    std::array<std::uint8_t, 80> Spare{};

    friend bool operator==(const SearchCriterion&, const SearchCriterion&) = default;
};

// Criterion types.
enum SearchCriterionType : std::int32_t {
    sctInSign = 0,
    sctAspect = 1,
    sctInHouse = 2,
    sctAtPosition = 3,
    sctPattern = 4,
    sctPhase = 5,
    sctQuantity = 6,
    sctDignity = 7,
    sctChartField = 8,
    sctSky = 9,
    sctIsPoint = 10,
    sctShape = 11,
    sctMidpoint = 12,
};

// Aspect codes of types 1 and 3 below 1.
constexpr std::int16_t kAnyAspect = -1;
constexpr std::int16_t kAnySoftAspect = -2;
constexpr std::int16_t kAnyHardAspect = -3;
constexpr std::int16_t kNoAspect = -4;
constexpr std::int16_t kRadixAngle = -5;

// The conditions of one search. Criteria holds Count entries (element 0 is
// criterion 1). The need flags and the point range are worked out afresh
// before every search.
struct SearchCriteria {
    std::int16_t Count = 0;
    std::vector<SearchCriterion> Criteria;
    std::string AspectFile; // bare name, without ".asp"
    std::string PointFile;  // bare name, without ".pts"
    bool NeedPositions = false;
    bool NeedExtraCalc = false;
    bool NeedHouses = false;
    bool NeedComments = false;
    bool HasPattern = false;
    std::int16_t FirstPoint = 50;
    std::int16_t LastPoint = 1;
    bool UseRadix = false;
    std::int16_t RadixChartId = 0;
    std::int16_t RadixSlot = 0;
};

// The electional search's record: a copy of the criteria and the range and
// place of the moment charts. Times are local clock time at the place.
struct ElectionalSearchSpec : SearchCriteria {
    DateTimeRecord StartTime;
    DateTimeRecord EndTime;
    float TimeStep = 30; // days
    std::int16_t Coordinates = 1;
    std::int16_t Zodiac = 1;
    std::int16_t HouseSystem = 1;
    std::string Place;   // 20 characters
    std::string Country; // 20 characters
    float Longitude = 0; // degrees, west positive
    float Latitude = 0;
    ZoneRecord Zone;
    bool SkipAtlas = false;
    bool UserSelectedSettings = false;
    std::int16_t ZoneCode1 = -20000;
    std::int16_t ZoneCode2 = -20000;
    std::int16_t ZoneYearLimit = 0;
};

// The one criteria list of the criteria editor and the chart search, and the
// electional search's record.
extern SearchCriteria TheSearchCriteria;
extern ElectionalSearchSpec TheElectionalSearchSpec;

// Phase and number of divisions of a phase code: below 11 two divisions,
// 11..20 four (phase code - 10), 21 and above eight (phase code - 20).
// Code 3 reads as phase 3 of 2.
void PhaseOfCode(std::int16_t code, std::int16_t& phase, std::int16_t& divisions);
// The editor's list positions 1..14: 1..2 phase 1..2 of 2, 3..6 phase 1..4 of
// 4, 7..14 phase 1..8 of 8, with their codes.
void PhaseFromListIndex(std::int16_t position, std::int16_t& phase, std::int16_t& divisions,
                        std::int16_t& code);

// A pair of point codes as one number: a cusp 101..112 becomes pointCount +
// cusp, the pair first * 100 + second. False (pair 0) when a half would need a
// number above 99 (more than 87 points in use) or a code stands for nothing:
// such a pair would read back as another point. The stored number depends on
// pointCount at the time it was made.
bool PackPointPair(std::int16_t first, std::int16_t second, std::int16_t pointCount,
                   std::int16_t& pair);
// The two point codes of a pair: each half above pointCount is the cusp
// 100 + (half - pointCount).
void UnpackPointPair(std::int16_t pair, std::int16_t pointCount, std::int16_t& first,
                     std::int16_t& second);

// Longitude, right ascension and azimuth: angles that wrap at 360.
bool IsAngularQuantity(std::int32_t quantity);

// True with the pattern's id when exactly one criterion is an aspect pattern
// and it is not negated; pattern -1 otherwise.
bool SinglePatternCriterion(const SearchCriteria& criteria, std::int32_t& pattern);

// The criterion of number index (1-based) of a list, or nullptr outside it.
const SearchCriterion* CriterionAt(const SearchCriteria& criteria, int index);

void ResetSearchCriteria();

} // namespace zn
