// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/records/calc_chart_image.h"
#include "core/records/chart_record.h"
#include "data/chartfiles/chart_record_codec.h"

namespace zn {

// Records of the Ostrel chart-wheel program's chart files (".ost"): a
// 128-byte header, then 384-byte records holding the birth data and the
// chart's positions.
constexpr int OstrelHeaderBytes = 128;
constexpr int OstrelRecordBytes = 384;

// 24-bit numbers, most significant byte first. Signed: the top bit of the
// first byte is the sign, the other 23 bits the magnitude.
std::int32_t OstrelSigned24(std::string_view bytes3);
std::int32_t OstrelUnsigned24(std::string_view bytes3);
std::string OstrelPack24(std::int32_t value);

// Angle brought to the nearest arc-minute on later truncation: x >= 0 becomes
// (x + 1/120) mod 360, x < 0 becomes -((-x + 1/120) mod 360).
float OstrelNormalise(float x);
// The SVP in degrees for T Julian centuries since 1900 (ephemeris time).
double OstrelSVP(double t);

// House system codes between the program (1..30) and Ostrel.
int OstrelHouseCode(int houseSystem);
int HouseSystemOfOstrelCode(int code);

// Turns a 384-byte record into the 110-byte form that
// ConvertLegacyChartRecord1 then reads. Dates from 14 October 1582 to 1599
// are taken as Julian-calendar dates and turned into Gregorian ones.
void ReadOstrelRecord(std::string_view record, LegacyChartRecord1& out);

// What writing a record needs of the chart calculation, which this layer
// does not include: its caller (a command in ui) hands one in.
class OstrelCalculation {
  public:
    virtual ~OstrelCalculation() = default;
    // Delta T in days of a Julian day (UT).
    virtual double DeltaT(double julianDay) = 0;
    // The chart record calculated into a temporary slot and copied out; false
    // when it cannot be calculated.
    virtual bool CalcChart(const ChartRecord& chart, CalcChartImage& image) = 0;
};

// Builds the 384-byte record of a chart (the caller's chart is not changed)
// with the positions of `calculation`. False, with nothing built, without a
// calculation or when it fails, or when the chart's zone, latitude or
// longitude lies outside its range.
bool WriteOstrelRecord(const ChartRecord& chart, OstrelCalculation* calculation,
                       std::string& record);

} // namespace zn
