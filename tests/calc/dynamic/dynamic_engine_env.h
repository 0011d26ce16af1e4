// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_positions.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/numeric.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"

// The library itself, the tests' oracle; after the program's headers, whose
// names its macros would otherwise replace.
#include "support/swiss_ephemeris.h"

namespace zn::test {

constexpr double kSecond = 1.0 / 86400;

inline double UT(int year, int month, int day, double hour = 0)
{
    return swe_julday(year, month, day, hour, SE_GREG_CAL);
}

// One body by the library at a UT moment: longitude, speed, declination.
struct LibraryPosition {
    double longitude = 0, speed = 0, latitude = 0, declination = 0;
};
inline LibraryPosition LibraryAt(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, SEFLG_SPEED, x, serr);
    LibraryPosition p;
    p.longitude = x[0];
    p.speed = x[3];
    p.latitude = x[1];
    swe_calc_ut(ut, body, SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
    p.declination = x[1];
    return p;
}

// The zero of f in [a, b] (f(a) and f(b) of opposite signs) by plain
// bisection to a millisecond: the tests' own search, independent of the
// engine's.
inline double Bisect(const std::function<double(double)>& f, double a, double b)
{
    double fa = f(a);
    for (int i = 0; i < 80 && b - a > 1e-8; ++i) {
        const double m = (a + b) / 2;
        const double fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

// A dynamic run set up by hand: a radix chart of 2000-01-01 12:00 UT at
// Greenwich in a chart slot, the dynamic report store with the given
// transiting chart points as dynamic points 1..n, run data for transits.
class DynamicEngineTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // Declinations on the true equator, as the library gives them.
        ProgramSettings.UseTrueObliquity = true;
        calc = CalcOptions();
        ChartRecord record;
        record.Details.Name = "Radix";
        record.Details.DateTime.year = 2000;
        record.Details.DateTime.month = 1;
        record.Details.DateTime.day = 1;
        record.Details.DateTime.hour = 12;
        record.Details.Latitude = 51.4779f;
        record.HouseSystem = 5;
        radixSlot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        ASSERT_GT(radixSlot, 0);
        ASSERT_NE(ChartSlot(radixSlot).ChartId, 0);
        report = DynamicReport.get();
        int pos = 0;
        report->SetCharts(ChartSlot(radixSlot).ChartId, pos);
        ASSERT_EQ(report->RadixDynChart(), radixSlot);
        data = std::make_unique<DynamicDataClass>(DynamicState, calc);
    }

    // Dynamic points (chart points, or midpoints as {a, b}) and the run data
    // of a pass of `method` over them.
    void UsePoints(const std::vector<std::vector<int>>& points, int method = dmTransits)
    {
        DynamicPointSet& set = report->PointSet();
        set.Clear();
        for (const auto& p : points) {
            if (p.size() == 1)
                set.AddDynamicUserPoint(dpkChartPoint, p[0], 0, 0, 0, 0, 0, "", "", "");
            else
                set.AddDynamicUserPoint(dpkMidpoint, p[0], p[1], 0, 0, 0, 0, "", "", "");
        }
        const int n = static_cast<int>(points.size());
        set.SetNumDPs(n);
        set.SetPositionCount(n);
        data = std::make_unique<DynamicDataClass>(DynamicState, calc);
        data->SetLocation(51.4779, 0);
        if (method == dmTransits)
            data->SetPointRanges(1, n, 0);
        else
            data->SetPointRanges(1, 0, n);
        data->SetJulDayBase(ChartSlot(radixSlot).EphemerisJulianDay);
        data->ComputeFirstAndLastChartPoints(set, PointCount);
        data->InitializeRadixPosition(radixSlot, false);
        data->SetMethod(method);
    }

    // The report's period: `days` days from 0h UT of the date.
    void Range(int year, int month, int day, int days)
    {
        DynamicRequestBlock& b = DynamicState.Blocks[drtReport];
        b.StartDate.year = static_cast<std::int16_t>(year);
        b.StartDate.month = static_cast<std::uint8_t>(month);
        b.StartDate.day = static_cast<std::uint8_t>(day);
        b.Period = static_cast<std::int16_t>(days);
        b.PeriodCode = dpuDays;
        report->SetDatesFromDynRequest(DynamicState.Blocks[drtReport]);
    }

    // Positions at jd into a row.
    void At(double jd, int row)
    {
        ASSERT_EQ(CalcDynamicPositions(report->PointSet(), jd, *data, radixSlot, row),
                  DynamicPositionsResult::Done);
    }

    const DynamicPointPos& Pos(int row, int i) { return *report->PointSet().DynPos(row, i); }

    CalcSettings calc;
    int radixSlot = 0;
    DynamicReportClass* report = nullptr;
    std::unique_ptr<DynamicDataClass> data;
};

} // namespace zn::test
