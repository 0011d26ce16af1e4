// SPDX-License-Identifier: AGPL-3.0-or-later
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/return_chart.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"

namespace zn {
namespace {

// The commands' door for the derived charts, without a window to ask: the
// return search takes the first crossing of each return.
int DoorWithoutWindows(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                       const DerivedChartSettings& settings, const KeepChartCallback& keep,
                       const ProgressCallback& progress, PlaceZoneLookup* zones)
{
    // Returns need a branch of their own because CalcSubsidiaryChart answers 0 for
    // ChartClassReturn, as the last test checks. Every other class goes straight to it, and then
    // progress and zones are not used.
    if (request.ChartClass != ChartClassReturn)
        return CalcSubsidiaryChart(baseSlot, targetSlot, request, settings, keep);
    const ReturnRun run = CalcReturnChart(baseSlot, targetSlot, request, settings.progression,
                                          settings.calc, keep, progress, zones);
    // A run can fill several slots; the last one stands for the whole run as the door's result.
    if (!run.slots.empty())
        return run.slots.back();
    // With no slot listed, a run that neither failed nor was cancelled still answers with its
    // target: target 70 gives 70, while target 0 gives 0, the value for no chart.
    return targetSlot != 0 && !run.failed && !run.cancelled ? targetSlot : 0;
}

// The charts the rebuild keeps, in the order they came.
struct DispatchServices {
    // Slot numbers, not copies of charts, so the tests read each chart back through ChartSlot.
    std::vector<int> kept;
};

// Makes charts from requests, then rebuilds them from their stored records and compares the two.
// Two lists are in play: the inherited kept, filled through Keeper() while the originals are made,
// and services->kept, filled by rebuilds alone.
class DispatchTest : public test::DerivedTest {
  protected:
    void SetUp() override
    {
        test::DerivedTest::SetUp();
        // Calc dereferences this pointer, so it has to be set before a test's first rebuild; a new
        // object for each test also starts the list empty.
        services = std::make_shared<DispatchServices>();
    }

    // A stored record rebuilt as the commands rebuild it, every chart made
    // kept in the order it came.
    int Calc(const ChartRecord& record, int target = 0)
    {
        // The callback captures this reference, so it appends to the list that services owns.
        std::vector<int>& kept = services->kept;
        const int slot = CalcChartRecord(
            record, "", EventList{}, "", 0, target, CalcOptions(),
            [&kept](int made) { kept.push_back(made); }, nullptr, DoorWithoutWindows);
        // The one returned is kept by the command, after the others.
        if (slot >= 1 && target == 0)
            kept.push_back(slot);
        // A failed rebuild (0) or one into a given target adds nothing here; the caller still gets
        // the slot number to check.
        return slot;
    }

    // The stored record of a chart and the chart rebuilt from it alone.
    int Rebuild(int slot, int target = 0) { return Calc(ChartSlot(slot).Chart, target); }

    std::shared_ptr<DispatchServices> services;
};

// A composite has to bring back both of its components from its own record, since Rebuild passes
// on nothing else.
TEST_F(DispatchTest, StoredCompositeRebuildsWithItsTwoComponents)
{
    const int a = Radix(test::LondonBirth());
    const int b = Radix(test::NewYorkBirth());
    SubsidiaryRequestRecord request = Request(ChartClassCombined, kCombinedMidpoints, {});
    // The ids sit at indexes 1 and 2 behind a filler 0, and the 2 after them is the number of
    // components.
    const int made =
        CalcCombinedChart({0, ChartSlot(a).ChartId, ChartSlot(b).ChartId}, 2, "Ann London",
                          "Ben York", 0, request, settings.combined, CalcOptions());
    ASSERT_GE(made, 1);
    // A copy, so the expected values stay fixed whatever the rebuilds do to the slots.
    const CalcChartSlot original = ChartSlot(made);

    // Read after the original is made, so that only the ids used by the rebuild are counted: a
    // counter of 5 here must be 8 afterwards, two components and one composite.
    const std::int16_t counter = ChartIdCounter;
    const int slot = Rebuild(made);
    ASSERT_GE(slot, 1);
    ExpectSamePositions(ChartSlot(slot), original, 1e-9);
    EXPECT_EQ(ChartSlot(slot).Chart.Details.Name, "Ann London");
    EXPECT_EQ(ChartSlot(slot).Chart.BaseDetails.Name, "Ben York");
    // Two components and the composite, each kept by its own slot.
    ASSERT_EQ(services->kept.size(), 3u);
    // The components come through the callback in the order of the record's names, and Calc
    // appends the composite last.
    EXPECT_EQ(ChartSlot(services->kept[0]).Chart.Details.Name, "Ann London");
    EXPECT_EQ(ChartSlot(services->kept[1]).Chart.Details.Name, "Ben York");
    EXPECT_EQ(ChartSlot(services->kept[0]).Saved, 0);
    EXPECT_EQ(services->kept[2], slot);
    EXPECT_EQ(ChartIdCounter, counter + 3);

    // Into a target only the composite is made there; its components are
    // never kept.
    services->kept.clear();
    // The list was cleared just before, so the empty check below speaks for this second rebuild
    // alone.
    EXPECT_EQ(Rebuild(made, 70), 70);
    EXPECT_TRUE(services->kept.empty());
    ExpectSamePositions(ChartSlot(70), original, 1e-9);
}

TEST_F(DispatchTest, StoredProgressionWithoutABaseNameTakesItsOwnName)
{
    const int natal = Radix(test::LondonBirth());
    SubsidiaryRequestRecord request =
        Request(ChartClassSecondaryProgressed, 1,
                test::DetailsOf("Ann London", 2010, 3, 1, 12, 0, 0, 0, 0.1278f, 51.5074f));
    // Request leaves the rate at its default, so a progression has to set it.
    request.Rate = 1;
    const int made = CalcSubsidiaryChart(natal, 0, request, settings, Keeper());
    ASSERT_GE(made, 1);
    EXPECT_EQ(kept, std::vector<int>{made});
    // The name is cleared in the slot itself, because Rebuild reads the record from there;
    // clearing it in the copy below would test nothing. The rebuilt chart must then show "Ann
    // London", the name in its own details, as its base name.
    ChartSlot(made).Chart.BaseDetails.Name.clear();
    const CalcChartSlot original = ChartSlot(made);

    const int slot = Rebuild(made);
    ASSERT_GE(slot, 1);
    ExpectSamePositions(ChartSlot(slot), original, 1e-9);
    EXPECT_EQ(ChartSlot(slot).Chart.BaseDetails.Name, "Ann London");
    EXPECT_EQ(ChartSlot(slot).Chart.ChartClass, ChartClassSecondaryProgressed);
}

TEST_F(DispatchTest, StoredReturnsRebuildToTheSamePositions)
{
    const int natal = Radix(test::LondonBirth());
    SubsidiaryRequestRecord request =
        Request(ChartClassReturn, 1 /* solar */,
                test::DetailsOf("Ann London", 2001, 1, 1, 0, 0, 0, 0, 0.1278f, 51.5074f));
    request.Occurrence = OccurrenceNext;
    request.NumberOfReturns = 1;
    request.TargetPosition = ReturnToBasePosition;
    // Made through the door, as CalcSubsidiaryChart makes no returns; the empty callback and the
    // null pointer leave out progress reports and the zone lookup.
    const int solar = DoorWithoutWindows(natal, 0, request, settings, Keeper(), {}, nullptr);
    ASSERT_GE(solar, 1);
    const CalcChartSlot solarChart = ChartSlot(solar);
    ExpectSameToTheSecond(ChartSlot(Rebuild(solar)), solarChart);

    // A Wynn Key chart is rebuilt from the base chart its second details hold.
    request.ChartType = 3;
    // Only the chart type differs from the solar request; occurrence, count and target position
    // carry over.
    const int key = DoorWithoutWindows(natal, 0, request, settings, Keeper(), {}, nullptr);
    ASSERT_GE(key, 1);
    const CalcChartSlot keyChart = ChartSlot(key);
    // Makes sure the record really holds a Wynn Key chart, so the rebuild below takes that path.
    EXPECT_EQ(keyChart.Chart.ChartType, ChartTypeWynnKey);
    const int again = Rebuild(key);
    ASSERT_GE(again, 1);
    ExpectSameToTheSecond(ChartSlot(again), keyChart);
}

TEST_F(DispatchTest, StoredHarmonicLocalityAndVanDamCharts)
{
    const int natal = Radix(test::LondonBirth());
    std::vector<SubsidiaryRequestRecord> requests;
    SubsidiaryRequestRecord h = Request(ChartClassHarmonic, ChartTypeChart, {});
    // The one request in the list that sets a rate; the others keep the default.
    h.Rate = 9;
    requests.push_back(h);
    requests.push_back(Request(ChartClassVedic, 57, {}));
    requests.push_back(Request(ChartClassAntiscia, ChartTypeContrascia, {}));
    // This harmonic depends on age, so it needs a second moment: from June 1985 to May 2021 is
    // about 35.9 years.
    requests.push_back(Request(ChartClassHarmonic, ChartTypeAgePlus1,
                               test::DetailsOf("Then", 2021, 5, 2, 8, 0, 0, 0, 0.1278f, 51.5f)));
    SubsidiaryRequestRecord g =
        Request(ChartClassLocality, kLocalityGeodeticRA, test::NewYorkBirth());
    requests.push_back(g);
    requests.push_back(
        Request(ChartClassLocality, kLocalityJohndroLongitude, test::NewYorkBirth()));
    requests.push_back(Request(ChartClassVanDam, ChartTypeChart,
                               test::DetailsOf("Later", 2020, 1, 1, 0, 0, 0, 0, 0.1278f, 51.5f)));
    for (const SubsidiaryRequestRecord& r : requests) {
        const int made = CalcSubsidiaryChart(natal, 0, r, settings, {});
        // The class is cast to int because an 8-bit value would be printed as a character, which
        // would not tell which request failed.
        ASSERT_GE(made, 1) << int(r.ChartClass);
        const CalcChartSlot original = ChartSlot(made);
        const int slot = Rebuild(made);
        ASSERT_GE(slot, 1) << int(r.ChartClass);
        ExpectSamePositions(ChartSlot(slot), original, 1e-6);
        // ExpectSamePositions looks at longitudes and cusps only, so class and type are compared
        // separately.
        EXPECT_EQ(ChartSlot(slot).Chart.ChartClass, original.Chart.ChartClass);
        EXPECT_EQ(ChartSlot(slot).Chart.ChartType, original.Chart.ChartType);
    }
}

TEST_F(DispatchTest, AStoredChartWithoutItsBaseIsReportedAndLeftOut)
{
    // Only the chart's own details are filled in; the base details stay at their defaults, which
    // is what the rebuild must notice.
    ChartRecord record;
    record.ChartClass = ChartClassSecondaryProgressed;
    record.ChartType = 1;
    record.Details = test::LondonBirth();
    const std::int16_t counter = ChartIdCounter;
    EXPECT_EQ(Calc(record), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, kStoredBaseMissingText);
    // An unchanged counter shows that the refusal came before any chart id was used up.
    EXPECT_EQ(ChartIdCounter, counter);
    EXPECT_TRUE(services->kept.empty());

    record.ChartClass = ChartClassCombined;
    record.ChartType = ChartTypeMidpoints;
    // Cleared so that the count of one below belongs to the combined record and not to the
    // progression before it.
    messages->Clear();
    EXPECT_EQ(Calc(record), 0);
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(ChartIdCounter, counter);
}

TEST_F(DispatchTest, NatalAndCombinedRequestsCalculateNothing)
{
    const int natal = Radix(test::LondonBirth());
    const std::int16_t counter = ChartIdCounter;
    for (int c : {ChartClassNatal, ChartClassCombined}) {
        // The result 0 comes without a message here, unlike a stored chart whose base is missing.
        EXPECT_EQ(CalcSubsidiaryChart(natal, 0, Request(c, 1, {}), settings, Keeper()), 0);
    }
    EXPECT_EQ(ChartIdCounter, counter);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(messages->shown.empty());
}

// The searches that ask the user which moments to chart run through the
// commands' door; the engines' door makes nothing for them and asks nothing.
TEST_F(DispatchTest, ListingSearchesAreLeftToTheCommandsDoor)
{
    const int natal = Radix(test::LondonBirth());
    const std::int16_t counter = ChartIdCounter;
    for (int c : {ChartClassReturn, ChartClassLunarPhase, ChartClassRiseSet, ChartClassPreNatal}) {
        SubsidiaryRequestRecord request = Request(c, 2, ChartSlot(natal).Chart.Details);
        // Set for all four classes so that one loop body serves them, though it is named for the
        // lunar phase search.
        request.LunarPhaseValue = 2;
        EXPECT_EQ(CalcSubsidiaryChart(natal, 0, request, settings, Keeper()), 0) << c;
    }
    EXPECT_EQ(ChartIdCounter, counter);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
