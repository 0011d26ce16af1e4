// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "data/places/zone_history.h"

#include <date/tz.h>

#include <gtest/gtest.h>

#include <algorithm>

// The typed change tables against the date/tz library's own reading of the
// machine's IANA database: whatever type a change gets, the hours in force
// (value / 900 plus the type's correction) must be the database's offset,
// to the 2 seconds that a unit of 4 seconds allows (Madras time was
// +5:21:10).

namespace zn {
namespace {

class ZoneHistoryOracle : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoneHistoryOracle, HoursInForceEqualTheDatabaseOffset)
{
    const std::vector<ZoneHistoryChange> changes = ZoneChanges(GetParam(), 2037);
    ASSERT_FALSE(changes.empty());
    const date::time_zone* zone = date::locate_zone(GetParam());
    int checked = 0;
    for (int year = 1850; year <= 2037; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            const date::sys_seconds t =
                date::sys_days{date::year{year} / date::month{month} / 15} + std::chrono::hours{12};
            const std::int64_t s = t.time_since_epoch().count();
            auto it = std::upper_bound(
                changes.begin(), changes.end(), s,
                [](std::int64_t v, const ZoneHistoryChange& c) { return v < c.Begin; });
            if (it == changes.begin())
                continue; // local mean time, taken from the place's longitude
            const ZoneHistoryChange& c = *(it - 1);
            const double hours = c.Value / 900.0 + ZoneTypeCorrection(c.Type);
            const double expected = -static_cast<double>(zone->get_info(t).offset.count()) / 3600.0;
            ASSERT_NEAR(hours, expected, 2.001 / 3600) << GetParam() << " " << year << "-" << month;
            ++checked;
        }
    }
    EXPECT_GT(checked, 12 * 100);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneHistoryOracle,
                         ::testing::Values("America/New_York", "Europe/London", "Europe/Dublin",
                                           "Australia/Lord_Howe", "Asia/Kolkata",
                                           "Australia/Sydney", "Europe/Paris", "Europe/Moscow",
                                           "America/Sao_Paulo", "Asia/Kathmandu", "Pacific/Chatham",
                                           "Africa/Casablanca", "America/St_Johns",
                                           "Antarctica/Troll"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The kind of time of a moment: the offset and the saving as the tz
// database's rules give them (the standard offset of the zone line in force,
// the saving of its rule), in hours east of Greenwich. Savings whose
// standard offset moved with them, and moments after the compiled
// database's last change (2037), which follow the zone's rules.
struct KindCase {
    const char* name;
    const char* zone;
    int year, month, day; // noon Universal Time
    double offset;        // hours east in force
    int type;             // AtlasZoneType
    double standard;      // hours east under the saving
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZoneHistoryKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ZoneHistoryKinds, OffsetAndKindOfTheRules)
{
    const KindCase& c = GetParam();
    const std::vector<ZoneHistoryChange> changes = ZoneChanges(c.zone, 2399);
    const std::int64_t t =
        std::int64_t{
            date::sys_days{date::year{c.year} / c.month / c.day}.time_since_epoch().count()} *
            86400 +
        std::int64_t{12} * 3600;
    auto it =
        std::upper_bound(changes.begin(), changes.end(), t,
                         [](std::int64_t v, const ZoneHistoryChange& ch) { return v < ch.Begin; });
    ASSERT_NE(it, changes.begin());
    const ZoneHistoryChange& ch = *(it - 1);
    EXPECT_EQ(ch.Offset, static_cast<std::int32_t>(c.offset * 3600));
    EXPECT_EQ(ch.Type, c.type);
    EXPECT_NEAR(-ch.Value / 900.0, c.standard, 2.001 / 3600); // to the 4-second unit
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ZoneHistoryKinds,
    ::testing::Values(
        // Samoa moved across the date line on daylight time: +14 over +13.
        KindCase{"Apia2012", "Pacific/Apia", 2012, 1, 15, 14, AtlasDaylightTime, 13},
        // Moscow summer time of 1919 over the new standard time +3.
        KindCase{"Moscow1919", "Europe/Moscow", 1919, 7, 15, 4, AtlasDaylightTime, 3},
        KindCase{"MoscowDouble1919", "Europe/Moscow", 1919, 6, 15, 16279.0 / 3600,
                 AtlasDoubleSummerTime, 9079.0 / 3600},
        // Vincennes, Indiana, moved to Central time in 2006 and kept daylight time.
        KindCase{"Vincennes2006", "America/Indiana/Vincennes", 2006, 7, 1, -5, AtlasDaylightTime,
                 -6},
        // Argentina's standard time was -4 under the saving of 1999-2000.
        KindCase{"BuenosAires1999", "America/Argentina/Buenos_Aires", 1999, 12, 1, -3,
                 AtlasDaylightTime, -4},
        // Paris after the liberation: Western European double summer time.
        KindCase{"Paris1944Double", "Europe/Paris", 1944, 9, 1, 2, AtlasDoubleSummerTime, 0},
        KindCase{"Paris1944Summer", "Europe/Paris", 1944, 10, 15, 1, AtlasDaylightTime, 0},
        // After 2037: the zone's rules, to the end of the ephemeris.
        KindCase{"NewYork2040", "America/New_York", 2040, 7, 1, -4, AtlasDaylightTime, -5},
        KindCase{"NewYork2040Winter", "America/New_York", 2040, 12, 1, -5, AtlasStandardTime, -5},
        KindCase{"Paris2150", "Europe/Paris", 2150, 7, 1, 2, AtlasDaylightTime, 1},
        KindCase{"Sydney2100", "Australia/Sydney", 2100, 1, 15, 11, AtlasDaylightTime, 10},
        KindCase{"Chatham2399", "Pacific/Chatham", 2399, 1, 15, 13.75, AtlasDaylightTime, 12.75},
        KindCase{"Kolkata2300", "Asia/Kolkata", 2300, 7, 1, 5.5, AtlasStandardTime, 5.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneHistory, UnknownZoneHasNoChanges)
{
    EXPECT_TRUE(ZoneChanges("Nowhere/Atlantis", 2030).empty());
}

} // namespace
} // namespace zn
