// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/prenatal_chart.h"
#include "calc/derived/special_chart_test_env.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"

namespace zn {
namespace {

using test::DetailsOf;
using test::kBirths;

using PrenatalTest = test::PrenatalChartTest;

// Tests the prenatal search from the choice of a preselected line to the listing of a chart. Keyed
// builds candidate lists with just a key and a time difference, which is all the preselection
// tests supply. The engine test follows the order of calls: StartPrenatalSearch accepts or refuses
// the request, FindPrenatalCandidates fills the search, and PrenatalChartMaker casts candidates
// and lists them on demand. Ids and temporary slots are checked along the way.
std::vector<PrenatalCandidate> Keyed(std::initializer_list<std::pair<int, double>> rows)
{
    std::vector<PrenatalCandidate> c;
    for (const auto& [key, difference] : rows) {
        PrenatalCandidate p;
        p.key = key;
        p.timeDifference = difference;
        c.push_back(p);
    }
    return c;
}

// The result is a line number counted from 1, with 0 for no match. A positive sign looks from the
// top for the first positive key, a negative sign from the end for the last negative one;
// neighbours with the same key win only with a smaller time difference.
TEST(BaileyPreselectionTest, AMatchInTheFirstLineStands)
{
    // The first line matches; the next positive key differs: line 1 stays.
    EXPECT_EQ(BaileyPreselection(Keyed({{2, 0.3}, {5, 0.1}}), 1), 1);
    // The same key with a smaller time difference takes its place.
    EXPECT_EQ(BaileyPreselection(Keyed({{2, 0.3}, {2, 0.1}, {4, 0.0}}), 1), 2);
    // Negative keys from the end.
    EXPECT_EQ(BaileyPreselection(Keyed({{-9, 0.2}, {-3, 0.5}, {-3, 0.4}, {1, 0}}), -1), 3);
    EXPECT_EQ(BaileyPreselection(Keyed({{-9, 0.2}, {-3, 0.5}, {-3, 0.6}, {1, 0}}), -1), 2);
    // None of the sign: 0, not line 1.
    EXPECT_EQ(BaileyPreselection(Keyed({{1, 0}, {4, 0}}), -1), 0);
    EXPECT_EQ(BaileyPreselection(Keyed({}), 1), 0);
}

TEST_F(PrenatalTest, SignedTexts)
{
    EXPECT_EQ(SignedDaysText(3), "+03");
    EXPECT_EQ(SignedDaysText(-12), "-12");
    EXPECT_EQ(SignedDaysText(0), "+00");
    EXPECT_EQ(SignedTenthsText(-0.5), "-0.5");
    EXPECT_EQ(SignedTenthsText(1.26), "+1.3");
    // The sign follows the rounded value: -0.01 becomes 0.0 and is written with a plus.
    EXPECT_EQ(SignedTenthsText(-0.01), "+0.0");
}

// The engine says why it cannot search without showing it, and finds,
// casts and lists the charts of the candidates it is asked for.
TEST_F(PrenatalTest, EngineStepsFindCastAndListWithoutAsking)
{
    const int natal = Radix(DetailsOf(kBirths[0]));
    const std::int16_t ids = ChartIdCounter;
    const PrenatalSearch refused = StartPrenatalSearch(natal, Request(22, natal), CalcOptions());
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.message.title, "Cannot Proceed");
    EXPECT_TRUE(messages->shown.empty());

    const SubsidiaryRequestRecord request = Request(31, natal);
    PrenatalSearch search = StartPrenatalSearch(natal, request, CalcOptions());
    ASSERT_FALSE(search.failed);
    EXPECT_FALSE(search.confirmSex);
    // Works on the search object in place, filling its candidates, list kind and preselection.
    FindPrenatalCandidates(search, request, CalcOptions());
    ASSERT_EQ(search.candidates.size(), 4u);
    EXPECT_EQ(search.kind, PrenatalListKind::Jayne);
    EXPECT_EQ(search.preselected, 0u);
    EXPECT_TRUE(messages->shown.empty());
    ExpectNothingLeft(ids);
    {
        // The inner block ends the maker's life before the temporary slots are checked below.
        PrenatalChartMaker maker(search);
        ASSERT_TRUE(maker.Cast(search.candidates[2], CalcOptions()));
        EXPECT_EQ(maker.made().Chart.Details.DateTime, search.candidates[2].local);
        // Casting alone takes no id; the counter moves only when List puts the chart into the
        // list.
        EXPECT_EQ(ChartIdCounter, ids);
        const int listed = maker.List();
        ASSERT_GE(listed, 1);
        EXPECT_EQ(ChartIdCounter, ids + 1);
        EXPECT_EQ(ChartSlot(listed).Chart.ChartType, 31);
        // Cast and dropped: nothing more is listed.
        ASSERT_TRUE(maker.Cast(search.candidates[3], CalcOptions()));
    }
    EXPECT_EQ(ChartIdCounter, ids + 1);
    // Covers the candidate that was cast but never listed: its temporary slot must have been given
    // back too.
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;

    PrenatalSearch birth =
        StartPrenatalSearch(natal, Request(ChartTypeBaileyBirthC, natal), CalcOptions());
    EXPECT_TRUE(birth.confirmSex);
    // The indication is only bounded here, between -1 and 1, while confirmSex must be set for this
    // type.
    EXPECT_GE(birth.sexIndication, -1);
    EXPECT_LE(birth.sexIndication, 1);
}

} // namespace
} // namespace zn
