// SPDX-License-Identifier: AGPL-3.0-or-later
// Eclipses outside the shipped catalogues (1800-2400) come from the
// library's own eclipse search: checked against the library called directly.

#include "calc/eclipses/eclipse_library.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/eclipses/eclipse_search.h"

// The library itself, as the oracle (its macros after our headers).
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kLibraryMinute = 1.0 / 1440;

using EclipseLibraryTest = test::CalcTest;

struct LibraryEclipse {
    double maximum = 0;
    int bits = 0;
    int saros = 0;
};

LibraryEclipse Library(int kind, double jd, bool backward)
{
    double tret[10] = {0}, attr[20] = {0};
    char serr[AS_MAXCH] = {0};
    LibraryEclipse e;
    e.bits = kind == kEclipseSolar
                 ? swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, backward ? 1 : 0, serr)
                 : swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, backward ? 1 : 0, serr);
    e.maximum = tret[0];
    double where[10] = {0}, place[3] = {0, 0, 0};
    if (kind == kEclipseSolar)
        swe_sol_eclipse_where(e.maximum, SEFLG_SWIEPH, where, attr, serr);
    else
        swe_lun_eclipse_how(e.maximum, SEFLG_SWIEPH, place, attr, serr);
    e.saros = static_cast<int>(attr[9]);
    return e;
}

struct LookupCase {
    const char* name;
    int kind;
    int year, month, day;
    int direction;
};
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

class EclipseLookups : public EclipseLibraryTest,
                       public ::testing::WithParamInterface<LookupCase> {};

// The eclipse the program names from a date is the library's, at its minute,
// with its Saros series, and its number reads the same record back.
TEST_P(EclipseLookups, AreTheLibrarysNearestEclipse)
{
    const LookupCase& c = GetParam();
    const double jd = swe_julday(c.year, c.month, c.day, 0, SE_GREG_CAL);
    const LibraryEclipse expected = Library(c.kind, jd, c.direction == kEclipseBefore);
    ASSERT_GT(expected.bits, 0);
    const EclipseFound found = FindNextEclipse(jd, c.direction);
    double t = 0;
    long number = 0;
    int series = 0;
    if (c.kind == kEclipseSolar) {
        const SolarEclipseFound f = FindSolarEclipse(jd, c.direction);
        ASSERT_FALSE(f.failed);
        t = f.jd, number = f.number, series = f.record.series;
        SolarEclipseRecord again;
        ASSERT_TRUE(ReadSolarEclipseRecord(number, again));
        EXPECT_EQ(again.day, f.record.day);
        EXPECT_EQ(again.minute, f.record.minute);
        EXPECT_EQ(again.type, f.record.type);
    } else {
        const LunarEclipseFound f = FindLunarEclipse(jd, c.direction);
        ASSERT_FALSE(f.failed);
        t = f.jd, number = f.number, series = f.record.series;
        LunarEclipseRecord again;
        ASSERT_TRUE(ReadLunarEclipseRecord(number, again));
        EXPECT_EQ(again.day, f.record.day);
        EXPECT_EQ(again.minute, f.record.minute);
        EXPECT_EQ(again.umbralMagnitude, f.record.umbralMagnitude);
    }
    EXPECT_NEAR(t, expected.maximum, 0.5 * kLibraryMinute + 1e-5);
    EXPECT_EQ(series, expected.saros * 10);
    // Neither kind skips ahead: the nearer of the two is never farther.
    ASSERT_FALSE(found.failed);
    EXPECT_LE(std::abs(found.jd - jd), std::abs(t - jd) + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    OutsideAndAcrossTheCatalogue, EclipseLookups,
    ::testing::Values(
        LookupCase{"SolarAfter1701", kEclipseSolar, 1701, 1, 1, kEclipseAfter},
        LookupCase{"SolarBefore1703", kEclipseSolar, 1703, 1, 1, kEclipseBefore},
        LookupCase{"LunarAfter1701", kEclipseLunar, 1701, 1, 1, kEclipseAfter},
        LookupCase{"LunarBefore1703", kEclipseLunar, 1703, 1, 1, kEclipseBefore},
        LookupCase{"SolarBefore1550", kEclipseSolar, 1550, 6, 1, kEclipseBefore},
        LookupCase{"LunarAfter500BC", kEclipseLunar, -499, 1, 1, kEclipseAfter},
        LookupCase{"SolarAfter2400", kEclipseSolar, 2400, 3, 1, kEclipseAfter},
        LookupCase{"LunarBefore2450", kEclipseLunar, 2450, 1, 1, kEclipseBefore},
        LookupCase{"SolarIntoTheCatalogue", kEclipseSolar, 1799, 11, 1, kEclipseAfter},
        LookupCase{"LunarOutOfTheCatalogue", kEclipseLunar, 1800, 1, 20, kEclipseBefore},
        LookupCase{"SolarOutOfTheCatalogueEnd", kEclipseSolar, 2399, 12, 20, kEclipseAfter}),
    [](const auto& info) { return std::string(info.param.name); });

// The eclipse search lists the library's eclipses of 1795-1805 in time
// order, across the catalogue's first day, none twice and none left out.
TEST_F(EclipseLibraryTest, SearchRunsAcrossTheStartOfTheCatalogue)
{
    struct Known {
        int kind;
        double jd;
    };
    std::vector<Known> library;
    const double from = swe_julday(1795, 1, 1, 0, SE_GREG_CAL);
    const double to = swe_julday(1806, 1, 1, 0, SE_GREG_CAL);
    for (int kind : {kEclipseSolar, kEclipseLunar})
        for (double jd = from;;) {
            const LibraryEclipse e = Library(kind, jd, false);
            ASSERT_GT(e.bits, 0);
            if (e.maximum >= to)
                break;
            library.push_back({kind, e.maximum});
            jd = e.maximum + 1;
        }
    std::stable_sort(library.begin(), library.end(),
                     [](const Known& a, const Known& b) { return a.jd < b.jd; });

    EclipseSearchRequest r;
    r.SolarTypes = {true, true, true, true};
    r.LunarTypes = {true, true, true};
    r.DateFrom = {1795, 1, 1};
    r.DateTo = {1805, 12, 31};
    EclipseSearchOptions options;
    options.phaseTimes = false;
    options.calc = CalcOptions();
    EclipseSet set;
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    ASSERT_EQ(set.Count(), static_cast<int>(library.size()));
    for (int i = 1; i <= set.Count(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        EXPECT_EQ(e.EcType(), library[static_cast<size_t>(i - 1)].kind) << i;
        EXPECT_NEAR(e.EcJD(), library[static_cast<size_t>(i - 1)].jd, 0.5 * kLibraryMinute + 1e-5)
            << i;
    }
}

TEST_F(EclipseLibraryTest, NumbersNameOneLunationEach)
{
    // Lunations of the New Moon of 6 January 2000 and one synodic month on.
    EXPECT_EQ(LibraryEclipseNumber(kEclipseSolar, 2451550.26), kLibraryEclipseNumbers);
    EXPECT_EQ(LibraryEclipseNumber(kEclipseSolar, 2451579.8), kLibraryEclipseNumbers + 1);
    EXPECT_EQ(LibraryEclipseNumber(kEclipseLunar, 2451564.7), kLibraryEclipseNumbers);
    EXPECT_FALSE(IsLibraryEclipseNumber(1));
    EXPECT_TRUE(IsLibraryEclipseNumber(LibraryEclipseNumber(kEclipseSolar, 1e6)));
    // The New Moon of 6 January 2000 eclipsed nothing; that of 5 February
    // did (partial). Numbers are read from the library even inside the
    // catalogue's span.
    SolarEclipseRecord r;
    EXPECT_FALSE(ReadSolarEclipseRecord(kLibraryEclipseNumbers, r));
    ASSERT_TRUE(ReadSolarEclipseRecord(kLibraryEclipseNumbers + 1, r));
    EXPECT_EQ(r.day, static_cast<std::int32_t>(swe_julday(2000, 2, 5, 0, SE_GREG_CAL) - 0.5));
    EXPECT_EQ(r.type, EclipseType::Partial);
}

} // namespace
} // namespace zn
