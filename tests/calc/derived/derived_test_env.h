// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/special_chart_test_env.h"
#include "core/basic/numeric.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"

namespace zn::test {

// Details of a chart: clock time in a zone (hours west positive), place west
// longitude and north latitude.
inline ChartDetails DetailsOf(const std::string& name, int year, int month, int day, int hour,
                              int minute, int second, float zoneHours, float longitude,
                              float latitude)
{
    // Fields not set here keep the defaults of ChartDetails.
    ChartDetails d;
    d.Name = name;
    d.Place = name + " Place";
    d.Country = "Land";
    d.DateTime = DateTimeAt(year, month, day, hour, minute, second);
    // West is positive, so universal time is clock time plus zone: London's 9:30 at -1 is 8:30,
    // and New York's 22:15 at 5 is 3:15 the next day. The label is GMT only for a zone of exactly
    // 0.
    d.Zone = MakeZoneRecord(zoneHours, zoneHours == 0 ? "GMT" : "LT");
    d.Longitude = longitude;
    d.Latitude = latitude;
    return d;
}

// A London birth and a New York birth used throughout.
inline ChartDetails LondonBirth()
{
    return DetailsOf("Ann London", 1985, 6, 14, 9, 30, 0, -1, 0.1278f, 51.5074f);
}
inline ChartDetails NewYorkBirth()
{
    return DetailsOf("Ben York", 1982, 11, 3, 22, 15, 0, 5, 74.006f, 40.7128f);
}

// Shared base for the derived chart tests: it makes base charts, fills in requests and compares
// finished slots.
class DerivedTest : public SpecialChartTest {
  protected:
    void SetUp() override
    {
        SpecialChartTest::SetUp();
        // Read after the base SetUp, so the settings follow the options as that leaves them.
        settings = DerivedChartOptions(CalcOptions());
    }

    static int Radix(const ChartDetails& details, int houseSystem = hsPlacidus, int zodiac = 1)
    {
        ChartRecord record;
        record.Details = details;
        record.HouseSystem = static_cast<std::uint8_t>(houseSystem);
        record.Zodiac = static_cast<std::uint8_t>(zodiac);
        return RadixOf(record);
    }

    // Sets class, type and details only; a test that needs a rate, an occurrence or a number of
    // returns sets it on the result.
    SubsidiaryRequestRecord Request(int chartClass, int chartType, const ChartDetails& details)
    {
        SubsidiaryRequestRecord request;
        request.ChartClass = static_cast<std::uint8_t>(chartClass);
        request.ChartType = static_cast<std::uint8_t>(chartType);
        request.Details = details;
        return request;
    }

    // The tolerance is in degrees. A point is skipped only when its longitude is negative in both
    // charts; if just one has it, the comparison still runs, and -1 against 120 fails.
    static void ExpectSamePositions(const CalcChartSlot& a, const CalcChartSlot& b,
                                    double tolerance, bool withCusps = true)
    {
        for (int p = 1; p <= kFixedPoints; ++p) {
            if (a.Longitude[p] >= 0 || b.Longitude[p] >= 0) {
                // The difference is folded around zero, so 359.9999 and 0.0001 count as 0.0002
                // apart instead of nearly 360.
                EXPECT_NEAR(Norm180(a.Longitude[p] - b.Longitude[p]), 0, tolerance)
                    << "point " << p;
            }
        }
        if (!withCusps)
            return;
        for (int h = 1; h <= 12; ++h)
            EXPECT_NEAR(Norm180(a.Cusps[h] - b.Cusps[h]), 0, tolerance) << "cusp " << h;
    }

    // Charts whose records keep their moment to the whole second: the bodies
    // within a second of the Moon's motion, angles and cusps within a second
    // of the RAMC's (0.0042 degree).
    static void ExpectSameToTheSecond(const CalcChartSlot& a, const CalcChartSlot& b)
    {
        for (int p = 1; p <= kFixedPoints; ++p) {
            // Angles turn with the sky, about 361 degrees a day or 0.0042 a second, hence 0.005.
            // The Moon's fastest, some 15.4 degrees a day, is 0.00018 a second, hence 2e-4.
            // Fortune goes with the angles because it is reckoned from the Ascendant.
            const bool angle = (p >= ptAscendant && p <= ptFortune) || p >= ptCoAscendant;
            if (a.Longitude[p] >= 0 || b.Longitude[p] >= 0) {
                EXPECT_NEAR(Norm180(a.Longitude[p] - b.Longitude[p]), 0, angle ? 0.005 : 2e-4)
                    << "point " << p;
            }
        }
        for (int h = 1; h <= 12; ++h)
            EXPECT_NEAR(Norm180(a.Cusps[h] - b.Cusps[h]), 0, 0.005) << "cusp " << h;
    }

    DerivedChartSettings settings;
};

// Progressions, directions and returns: requests at a rate of one.
class DirectedChartTest : public DerivedTest {
  protected:
    // Hides the base version instead of overriding it, so the rate of one applies to calls made
    // from this class and those derived from it.
    SubsidiaryRequestRecord Request(int chartClass, int chartType, const ChartDetails& when)
    {
        SubsidiaryRequestRecord request = DerivedTest::Request(chartClass, chartType, when);
        request.Rate = 1.0;
        return request;
    }
};

} // namespace zn::test
