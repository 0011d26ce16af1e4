#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/prenatal_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"

namespace zn {
namespace {

struct Birth {
    const char* name;
    int year, month, day, hour, minute;
    float longitude, latitude, zone;
};

ChartDetails DetailsOf(const Birth& b)
{
    ChartDetails d;
    d.Name = b.name;
    d.Place = "Birthplace";
    d.DateTime.year = static_cast<std::int16_t>(b.year);
    d.DateTime.month = static_cast<std::uint8_t>(b.month);
    d.DateTime.day = static_cast<std::uint8_t>(b.day);
    d.DateTime.hour = static_cast<std::uint8_t>(b.hour);
    d.DateTime.minute = static_cast<std::uint8_t>(b.minute);
    d.Zone = MakeZoneRecord(b.zone, "TST");
    d.Longitude = b.longitude;
    d.Latitude = b.latitude;
    return d;
}

const Birth kBirths[] = {
    {"London1948", 1948, 11, 14, 21, 14, 0.1f, 51.5f, 0},
    {"NewYork1970", 1970, 3, 7, 6, 30, 74.0f, 40.7f, 5},
    {"Sydney1985", 1985, 7, 23, 15, 45, -151.2f, -33.9f, -10},
    {"Delhi2001", 2001, 1, 2, 3, 5, -77.2f, 28.6f, -5.5f},
};

class PrenatalTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
    }

    int Radix(const ChartDetails& d)
    {
        ChartRecord record;
        record.Details = d;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        return slot;
    }

    SubsidiaryRequestRecord Request(int type, int baseSlot, int cycles = 10, int female = 0)
    {
        SubsidiaryRequestRecord r;
        r.ChartClass = ChartClassPreNatal;
        r.ChartType = static_cast<std::uint8_t>(type);
        r.Details = ChartSlot(baseSlot).Chart.Details;
        r.ParamC = static_cast<std::uint8_t>(cycles);
        r.Alternative = static_cast<std::uint8_t>(female);
        return r;
    }

    void ExpectNothingLeft(std::int16_t ids)
    {
        EXPECT_EQ(ChartIdCounter, ids);
        EXPECT_TRUE(kept.empty());
        EXPECT_FALSE(CancelRequested);
        for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
            EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
    }

    std::vector<int> kept;
};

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
    FindPrenatalCandidates(search, request, CalcOptions());
    ASSERT_EQ(search.candidates.size(), 4u);
    EXPECT_EQ(search.kind, PrenatalListKind::Jayne);
    EXPECT_EQ(search.preselected, 0u);
    EXPECT_TRUE(messages->shown.empty());
    ExpectNothingLeft(ids);
    {
        PrenatalChartMaker maker(search);
        ASSERT_TRUE(maker.Cast(search.candidates[2], CalcOptions()));
        EXPECT_EQ(maker.made().Chart.Details.DateTime, search.candidates[2].local);
        EXPECT_EQ(ChartIdCounter, ids);
        const int listed = maker.List();
        ASSERT_GE(listed, 1);
        EXPECT_EQ(ChartIdCounter, ids + 1);
        EXPECT_EQ(ChartSlot(listed).Chart.ChartType, 31);
        // Cast and dropped: nothing more is listed.
        ASSERT_TRUE(maker.Cast(search.candidates[3], CalcOptions()));
    }
    EXPECT_EQ(ChartIdCounter, ids + 1);
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;

    PrenatalSearch birth =
        StartPrenatalSearch(natal, Request(ChartTypeBaileyBirthC, natal), CalcOptions());
    EXPECT_TRUE(birth.confirmSex);
    EXPECT_GE(birth.sexIndication, -1);
    EXPECT_LE(birth.sexIndication, 1);
}

} // namespace
} // namespace zn
