// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/direction_report.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"

// The library, the tests' oracle; after the program's headers, whose names
// its macros would otherwise replace.
#include "support/swiss_ephemeris.h"

namespace zn::test {

// Charts at 52 N (a morning in June 1990, near Greenwich) and 35 S (a
// November evening in 1985, east of Greenwich), by UT.
struct DirectionChart {
    const char* name;
    int year, month, day, hour, minute;
    float latitude, longitude; // north, west positive
};
inline const DirectionChart kNorthChart{"North", 1990, 6, 15, 8, 30, 52.0f, 0.1f};
inline const DirectionChart kSouthChart{"South", 1985, 11, 3, 22, 10, -35.0f, -150.0f};

class PrimaryDirectionsTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The true obliquity, as the library's coordinate changes use it.
        ProgramSettings.UseTrueObliquity = true;
        calc = CalcOptions();
    }

    int Chart(const DirectionChart& c)
    {
        ChartRecord record;
        record.Details.Name = c.name;
        record.Details.DateTime.year = static_cast<std::int16_t>(c.year);
        record.Details.DateTime.month = static_cast<std::uint8_t>(c.month);
        record.Details.DateTime.day = static_cast<std::uint8_t>(c.day);
        record.Details.DateTime.hour = static_cast<std::uint8_t>(c.hour);
        record.Details.DateTime.minute = static_cast<std::uint8_t>(c.minute);
        record.Details.Latitude = c.latitude;
        record.Details.Longitude = c.longitude;
        record.HouseSystem = 5;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        EXPECT_GT(slot, 0);
        return slot;
    }

    CalcSettings calc;
};

// Library house position (0 rising, 90 lower meridian, 180 setting, 270
// upper meridian; 30 degrees a house) of an ecliptic place at a RAMC.
inline double HousePosition(char system, double armc, double latitude, double obliquity, double lon,
                            double lat)
{
    double xpin[2] = {lon, lat};
    char serr[256] = {};
    return (swe_house_pos(armc, latitude, obliquity, system, xpin, serr) - 1) * 30;
}

// Right ascension and declination of an ecliptic place, by the library.
inline void Equatorial(double lon, double lat, double obliquity, double& ra, double& decl)
{
    double in[3] = {lon, lat, 1}, out[3] = {};
    swe_cotrans(in, out, -obliquity);
    ra = out[0];
    decl = out[1];
}

// A report that records the lines it is given; StoreTransits throws once
// `failAfter` lines are held (negative: never).
struct RecordedLine {
    int trPoint, aspect, raPoint;
    std::string sym;
    double trPos;
    bool trRetro, trShowSign;
    double raPos;
    bool raRetro, raShowSign;
    int trHouse, raHouse;
    double julDay;
    int trTyp;
};

class RecordingDirectionReport : public PrimaryDirectionReport {
  public:
    double JulDayStart() const override { return start; }
    double JulDayEnd() const override { return end; }
    void PushWriteTime(bool value) override
    {
        kept = writeTime;
        writeTime = value;
    }
    void PopWriteTime() override { writeTime = kept; }
    int RadixPointCount() const override { return static_cast<int>(radix.size()); }
    int DirectedPointCount() const override { return static_cast<int>(directed.size()); }
    DirectionSearchPoint RadixPoint(int i) const override
    {
        return radix.at(static_cast<std::size_t>(i - 1));
    }
    DirectionSearchPoint DirectedPoint(int i) const override
    {
        return directed.at(static_cast<std::size_t>(i - 1));
    }
    void StoreTransits(int trPoint, int aspect, int raPoint, const std::string& eventSym,
                       double trPos, bool trRetro, bool trShowSign, double raPos, bool raRetro,
                       bool raShowSign, int trHouse, int raHouse, double julDay, int trTyp) override
    {
        if (failAfter >= 0 && static_cast<int>(lines.size()) >= failAfter)
            throw std::overflow_error("report full");
        lines.push_back({trPoint, aspect, raPoint, eventSym, trPos, trRetro, trShowSign, raPos,
                         raRetro, raShowSign, trHouse, raHouse, julDay, trTyp});
    }

    double start = 0, end = 0;
    bool writeTime = false, kept = false;
    int failAfter = -1;
    std::vector<DirectionSearchPoint> radix, directed;
    std::vector<RecordedLine> lines;
};

} // namespace zn::test
