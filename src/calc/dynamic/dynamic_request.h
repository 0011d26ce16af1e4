// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/aspects/extra_point_selection.h"
#include "core/records/date_time_record.h"

namespace zn {

// The settings of one dynamic run, as the entry form, task steps, queued
// jobs and stored setups keep them. Texts are held trimmed; in files they are
// fixed fields of Windows-1252 bytes, blank-padded (widths below).
constexpr int kDynamicPlaceChars = 20;
constexpr int kDynamicZoneChars = 5;
constexpr int kDynamicPointFileChars = 80;
constexpr int kDynamicPointFileCount = 8;
constexpr int kDynamicSwitchCount = 16;
constexpr int kDynamicDescriptionChars = 40;
// Packed size of a block in files: see WriteDynamicRequestBlock.
constexpr int kDynamicRequestBlockBytes = 795;

// The eight point files of a run by their position in DynamicPointFiles and
// in a block (position 0 first). Some readers count them from 1: use
// PointFileNumber for those.
enum class DynamicPointFileRole : int {
    TransitPoints = 0,         // ".trp"
    ProgressedPoints = 1,      // ".prp"
    RadixPoints = 2,           // ".pts"
    TransitAspects = 3,        // aspect set of the transit passes
    ProgressedAspects = 4,     // aspect set of the progression and direction passes
    TransitExtraPoints = 5,    // ".etp"
    ProgressedExtraPoints = 6, // ".epp"
    RadixExtraPoints = 7,      // ".erp"
};
constexpr int PointFileIndex(DynamicPointFileRole role)
{
    return static_cast<int>(role);
}
constexpr int PointFileNumber(DynamicPointFileRole role)
{
    return static_cast<int>(role) + 1;
}

// Period units of the low four bits of a period code.
enum DynamicPeriodUnit : std::uint8_t { dpuDays = 0, dpuMonths = 1, dpuYears = 2 };

// Mode byte: 0 dynamic report, 1 ephemeris run, +4 daylight saving followed.
constexpr std::uint8_t kDynamicModeReport = 0;
constexpr std::uint8_t kDynamicModeEphemeris = 1;
constexpr std::uint8_t kDynamicModeAutoDST = 4;

struct DynamicRequestBlock {
    DateTimeRecord StartDate;
    std::int16_t Period = 0;
    std::uint8_t PeriodCode = 0; // PackPeriodCode(unit, natal flag)
    std::string Place;
    std::string Country;
    float Longitude = 0;  // degrees, west positive
    float Latitude = 0;   // degrees, north positive
    float ZoneOffset = 0; // hours, west positive (UT = clock + hours)
    std::string ZoneAbbreviation;
    std::array<std::string, kDynamicPointFileCount> PointFiles;
    std::array<std::int16_t, kDynamicSwitchCount + 1> Switches{}; // 1..16; element 0 unused
    std::uint8_t ProgressionMethod = 0;
    std::uint8_t DirectionMethod = 0;
    std::string Description;
    std::uint8_t Mode = 0;
    std::int16_t GlyphsOn = 0;
    std::int16_t ColorsOn = 0;
    std::int16_t BoldOn = 0;
    std::int16_t SortOrder = 0;
    float RateAndModulus = 0; // rate code x 1000 + modulus degrees

    friend bool operator==(const DynamicRequestBlock&, const DynamicRequestBlock&) = default;
};

// The block as 795 packed little-endian bytes, fields in declaration order:
//   0 date (8)  8 period  10 code  11 place (20)  31 country (20)
//  51 longitude  55 latitude  59 zone (single)  63 zone text (5)
//  68 point files (8 x 80)  708 switches 1..16 (16 x Int16)
// 740 progression method  741 direction method  742 description (40)
// 782 mode  783 glyphs  785 colours  787 bold  789 sort  791 rate (single)
std::string WriteDynamicRequestBlock(const DynamicRequestBlock& block);
// Reads a block at `offset`; false (block untouched) when the bytes end early.
bool ReadDynamicRequestBlock(std::string_view bytes, std::size_t offset,
                             DynamicRequestBlock& block);

// One request of a dynamic run as the run driver appends it.
struct DynamicRequestListEntry {
    DynamicRequestBlock Request;
    std::int16_t PosChartId = 0;
    std::string PosChartName;
    std::int16_t RadixChartId = 0;
    std::string RadixChartName;
    std::int16_t PrimaryRateKey = 0;
    double DirectionRate = 1.0;
    std::int16_t ProgDay = 0;
    std::int16_t ProgAngles = 0;
    double ProgressionRate = 0.002737909;
    std::int16_t RadixPointCount = 0;
    std::int16_t FirstRadixPoint = 1;
    std::int16_t TransitPointCount = 0;
    std::int16_t ProgressedPointCount = 0;
    std::int16_t FirstDynamicPoint = 1;
};

// Period codes: unit in the low four bits, flag (1 natal place) in the high
// four. PackPeriodCode(2, 1) = 18; a sum above 255 throws VbError(Overflow).
std::uint8_t PackPeriodCode(int unit, int flag);
void SplitPeriodCode(std::uint8_t code, std::uint8_t& unit, std::uint8_t& second);
// The unit of a period code without its natal flag (18 -> dpuYears); a unit
// beyond years gives dpuDays.
int PeriodUnitOfCode(std::uint8_t code);

// Rate codes 0..5: x1, x2, x0.5, x-1, x-2, x-0.5; any other code 0.
double RateMultiplierOfCode(int code);
// The code whose multiplier equals `multiplier` exactly; any other value 0.
double RateCodeOfMultiplier(double multiplier);
// A packed rate (code x 1000 + modulus): 3045 -> code 3, modulus 45. A value
// outside 0..6000 (NaN included) is no packed rate: code 0.
double RateCodeOfItemData(double value);
double ModulusOfItemData(double value);

} // namespace zn
