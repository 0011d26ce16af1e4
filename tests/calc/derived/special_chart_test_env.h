// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/search/search_control.h"
#include "core/records/chart_codes.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"

// What the searched charts (returns, lunar phases, rising and setting,
// prenatal epochs) are tested with, both where the engines find them and
// where the commands ask the user about them.
namespace zn::test {

// A calendar date and clock time.
inline DateTimeRecord DateTimeAt(int year, int month, int day, int hour, int minute, int second)
{
    DateTimeRecord t;
    t.year = static_cast<std::int16_t>(year);
    t.month = static_cast<std::uint8_t>(month);
    t.day = static_cast<std::uint8_t>(day);
    t.hour = static_cast<std::uint8_t>(hour);
    t.minute = static_cast<std::uint8_t>(minute);
    t.second = static_cast<std::uint8_t>(second);
    return t;
}

// Details at Greenwich unless told otherwise: clock time in a zone (hours
// west positive), place west longitude and north latitude.
inline ChartDetails DetailsAt(int year, int month, int day, int hour, int minute, int second,
                              float longitude = 0, float latitude = 51.4779f, float zone = 0)
{
    ChartDetails d;
    d.Name = "Greenwich Test";
    d.Place = "Greenwich";
    d.DateTime = DateTimeAt(year, month, day, hour, minute, second);
    d.Zone = MakeZoneRecord(zone, "GMT");
    d.Longitude = longitude;
    d.Latitude = latitude;
    return d;
}

// The calendar date and time (UT) of a Julian day in universal time.
inline ChartDetails DetailsOfUT(double ut)
{
    const DateTimeRecord t = DateTimeOfJulianDay(ut + 0.5 / 86400);
    return DetailsAt(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// The universal time of a slot's chart record.
inline double RecordUT(const CalcChartSlot& slot)
{
    return ChartRecordJulianDay(slot.Chart.Details);
}

// A request for body on a local date at a place (longitude west positive).
inline SubsidiaryRequestRecord RiseSetRequest(int body, int year, int month, int day,
                                              float longitude, float latitude, float zone,
                                              int alternative)
{
    SubsidiaryRequestRecord r;
    r.ChartClass = ChartClassRiseSet;
    r.ChartType = static_cast<std::uint8_t>(body);
    r.Alternative = static_cast<std::uint8_t>(alternative);
    r.Details.Name = "Rise test";
    r.Details.Place = "Test place";
    r.Details.DateTime.year = static_cast<std::int16_t>(year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = 12;
    r.Details.Zone = MakeZoneRecord(zone, "TST");
    r.Details.Longitude = longitude;
    r.Details.Latitude = latitude;
    return r;
}

// Births spread over the hemispheres and the zones, for the prenatal epochs.
struct Birth {
    const char* name;
    int year, month, day, hour, minute;
    float longitude, latitude, zone;
};
inline void PrintTo(const Birth& b, std::ostream* os)
{
    *os << b.name;
}

inline ChartDetails DetailsOf(const Birth& b)
{
    ChartDetails d;
    d.Name = b.name;
    d.Place = "Birthplace";
    d.DateTime = DateTimeAt(b.year, b.month, b.day, b.hour, b.minute, 0);
    d.Zone = MakeZoneRecord(b.zone, "TST");
    d.Longitude = b.longitude;
    d.Latitude = b.latitude;
    return d;
}

inline constexpr Birth kBirths[] = {
    {"London1948", 1948, 11, 14, 21, 14, 0.1f, 51.5f, 0},
    {"NewYork1970", 1970, 3, 7, 6, 30, 74.0f, 40.7f, 5},
    {"Sydney1985", 1985, 7, 23, 15, 45, -151.2f, -33.9f, -10},
    {"Delhi2001", 2001, 1, 2, 3, 5, -77.2f, 28.6f, -5.5f},
};

// Fresh program state with the name tables and no subsidiary request; the
// charts a run hands to keep.
class SpecialChartTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        ClearSubsidiaryRequest();
    }

    // A radix chart of the record; its slot.
    static int RadixOf(const ChartRecord& record)
    {
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        return slot;
    }

    // A radix chart of the details in the record's own house system and zodiac.
    static int Radix(const ChartDetails& details)
    {
        ChartRecord record;
        record.Details = details;
        return RadixOf(record);
    }

    // The charts handed to keep, in order.
    KeepChartCallback Keeper()
    {
        return [this](int slot) { kept.push_back(slot); };
    }

    // Nothing made and no temporary slot held.
    void ExpectNothingLeft(int idsBefore)
    {
        EXPECT_EQ(ChartIdCounter, idsBefore);
        EXPECT_TRUE(kept.empty());
        for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
            EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
        EXPECT_FALSE(SearchRunning());
    }

    std::vector<int> kept;
};

// Lunar phase charts of a type from a moment, count phases at a time; the
// eclipse catalogue a test installs is taken away after it.
class LunarPhaseChartTest : public SpecialChartTest {
  protected:
    void TearDown() override { InstallEclipseCatalogue(nullptr); }

    static SubsidiaryRequestRecord Request(int type, const ChartDetails& when, float count = 4)
    {
        SubsidiaryRequestRecord request;
        request.ChartClass = ChartClassLunarPhase;
        request.ChartType = static_cast<std::uint8_t>(type);
        request.Details = when;
        request.LunarPhaseValue = count;
        return request;
    }
};

// Prenatal epochs of a type for the birth in a slot.
class PrenatalChartTest : public SpecialChartTest {
  protected:
    static SubsidiaryRequestRecord Request(int type, int baseSlot, int cycles = 10, int female = 0)
    {
        SubsidiaryRequestRecord r;
        r.ChartClass = ChartClassPreNatal;
        r.ChartType = static_cast<std::uint8_t>(type);
        r.Details = ChartSlot(baseSlot).Chart.Details;
        r.ParamC = static_cast<std::uint8_t>(cycles);
        r.Alternative = static_cast<std::uint8_t>(female);
        return r;
    }
};

} // namespace zn::test
