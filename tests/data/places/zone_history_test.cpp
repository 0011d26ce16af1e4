#include "data/places/atlas_interface.h"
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
            const double expected = -zone->get_info(t).offset.count() / 3600.0;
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

TEST(ZoneHistory, UnknownZoneHasNoChanges)
{
    EXPECT_TRUE(ZoneChanges("Nowhere/Atlantis", 2030).empty());
}

} // namespace
} // namespace zn
