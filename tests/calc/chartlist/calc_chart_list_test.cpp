// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/calc_chart_list.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"

namespace zn {
namespace {

// Checks the chart slots and the list that hands them out. The first tests work on a local slot:
// point records, rotation, midpoints, declination limits and the image kept in files. The later
// ones use the shared list, where a slot's comment and events are stored beside it and must follow
// it when it is cleared or copied. Their expected numbers count from an unused list, so each test
// needs the list and its counters back at the start.
class ChartSlotTest : public test::CalcTest {};

TEST_F(ChartSlotTest, OppositePointNegatesLatitudeAndKeepsSpeed)
{
    CalcChartSlot slot;
    // The values are longitude, latitude, distance, then the speeds of the three in the same
    // order.
    SetPointRecord(slot, 22, PointRecord{200, 1.5, 2.5, 0.9, -0.1, 0.01});
    SetOppositePoint(slot, 22, 39);
    const PointRecord opposite = GetPointRecord(slot, 39);
    // 200 + 180 = 380, which wraps to 20.
    EXPECT_DOUBLE_EQ(opposite.longitude, 20);
    EXPECT_EQ(opposite.latitude, -1.5);
    EXPECT_EQ(opposite.latitudeSpeed, 0.1);
    EXPECT_EQ(opposite.longitudeSpeed, 0.9);
    EXPECT_EQ(opposite.distance, 2.5);
    EXPECT_EQ(opposite.distanceSpeed, 0.01);
}

TEST_F(ChartSlotTest, ClearRotateAndLookUpPointsAndCusps)
{
    CalcChartSlot slot;
    // The declination is not part of the point record, so it is set by itself and has to outlive
    // the clearing.
    slot.Declination[5] = 12;
    SetPointRecord(slot, 5, PointRecord{10, 1, 2, 3, 4, 5});
    ClearPoint(slot, 5);
    EXPECT_EQ(slot.Longitude[5], 0);
    EXPECT_EQ(slot.DistanceSpeed[5], 0);
    EXPECT_EQ(slot.Declination[5], 12) << "declination untouched";

    slot.Longitude[1] = 350;
    slot.Cusps[1] = 355;
    slot.Cusps[12] = 10;
    // Rotation by 20 with 50 points: 350 becomes 370 and wraps to 10, and cusp 1 goes from 355 to
    // 15. Had point 60 been turned too, it would read 20.
    RotateChartLongitudes(slot, 20, 50);
    EXPECT_DOUBLE_EQ(slot.Longitude[1], 10);
    EXPECT_DOUBLE_EQ(slot.Cusps[1], 15);
    EXPECT_DOUBLE_EQ(slot.Cusps[12], 30);
    EXPECT_DOUBLE_EQ(slot.Longitude[60], 0) << "beyond the point count";

    // Numbers up to the point count are points and 101 to 112 are cusps 1 to 12; 51 and 113 fall
    // just outside these ranges and give 0.
    EXPECT_EQ(PointOrCuspLongitude(slot, 1, 50), 10);
    EXPECT_EQ(PointOrCuspLongitude(slot, 101, 50), 15);
    EXPECT_EQ(PointOrCuspLongitude(slot, 113, 50), 0);
    EXPECT_EQ(PointOrCuspLongitude(slot, 51, 50), 0);
}

TEST_F(ChartSlotTest, MidpointRecordTakesTheShorterArc)
{
    CalcChartSlot slot;
    SetPointRecord(slot, 1, PointRecord{350, 2, 1, 13, 0.2, 0});
    SetPointRecord(slot, 3, PointRecord{10, -4, 3, 1, 0, 0.02});
    const PointRecord m = MidpointRecord(slot, 1, 3);
    // The plain mean of 350 and 10 is 180, on the longer arc; the midpoint wanted is 0. The other
    // fields are plain means, such as (2 - 4) / 2 = -1 for the latitude.
    EXPECT_NEAR(m.longitude, 0, 1e-12);
    EXPECT_EQ(m.latitude, -1);
    EXPECT_EQ(m.distance, 2);
    EXPECT_EQ(m.longitudeSpeed, 7);
    EXPECT_EQ(m.latitudeSpeed, 0.1);
    EXPECT_EQ(m.distanceSpeed, 0.01);
}

TEST_F(ChartSlotTest, OutOfBoundsHasHalfAnArcSecondOfSlack)
{
    CalcChartSlot slot;
    slot.Obliquity = 23.44;
    // One degree has 3600 arc seconds, so 1/7200 is half of one. The limit itself still counts as
    // within bounds.
    EXPECT_FALSE(IsOutOfBounds(slot, 23.44 + 1.0 / 7200));
    EXPECT_TRUE(IsOutOfBounds(slot, 23.44 + 1.0 / 7200 + 1e-9));
    EXPECT_TRUE(IsOutOfBounds(slot, -23.5));
    // The last colour replaces the first one only when the declination is out of bounds and the
    // switch is on; the sign of the declination does not matter.
    EXPECT_EQ(OutOfBoundsColor(slot, 24, 0x111111, true, 0xFF00FF), 0xFF00FFu);
    EXPECT_EQ(OutOfBoundsColor(slot, 24, 0x111111, false, 0xFF00FF), 0x111111u);
    EXPECT_EQ(OutOfBoundsColor(slot, 20, 0x111111, true, 0xFF00FF), 0x111111u);
    EXPECT_EQ(OutOfBoundsColor(slot, -24, 0x111111, true, 0x00FF00), 0x00FF00u);
    EXPECT_EQ(OutOfBoundsColor(slot, -24, 0x111111, false, 0x00FF00), 0x111111u);
}

// The slot as retained-chart files keep it and back: nothing is lost.
TEST_F(ChartSlotTest, ImageRoundTripKeepsEveryField)
{
    CalcChartSlot slot;
    slot.Chart.Details.Name = "Round Trip";
    slot.NodeType = -1;
    slot.EphemerisJulianDay = 2451545.5;
    slot.Cusps[1] = 11;
    slot.Cusps[12] = 12;
    slot.Longitude[1] = 1.5;
    slot.Longitude[100] = 100.5;
    slot.Retrograde[7] = -1;
    slot.DisplayedPoints[1] = 3;
    // The entries at 1 and 100 are the two ends of the block, where a shift by one record would
    // show.
    slot.StationCache[1] = StationCacheRecord{7, -1, 1, 2, 3, 4, 5};
    slot.StationCache[100] = StationCacheRecord{2, 0, 6, 7, 8, 9, 0};
    slot.OrderedPoints[100] = 42;
    slot.ZodiacOffset = -24.1;
    slot.ChartId = 77;
    slot.SavedFile = "/charts/a.zch";
    slot.RecordNumber = 9;
    const CalcChartImage image = SlotToImage(slot);
    // The image arrays count from 0 and the slot's from 1, so point 1 is at index 0 and cusp 12 at
    // index 11.
    EXPECT_EQ(image.Longitude[0], 1.5);
    EXPECT_EQ(image.Cusps[11], 12);
    EXPECT_EQ(image.StationBlock.size(), static_cast<size_t>(CalcChartImage::StationBlockBytes));
    CalcChartSlot back;
    SlotFromImage(image, back);
    EXPECT_EQ(back.Longitude, slot.Longitude);
    EXPECT_EQ(back.Cusps, slot.Cusps);
    EXPECT_EQ(back.Retrograde, slot.Retrograde);
    EXPECT_EQ(back.DisplayedPoints, slot.DisplayedPoints);
    EXPECT_EQ(back.OrderedPoints, slot.OrderedPoints);
    EXPECT_EQ(back.StationCache[1].CanStation, -1);
    EXPECT_EQ(back.StationCache[1].MeanMotion, 5);
    EXPECT_EQ(back.StationCache[100].Flags, 2);
    EXPECT_EQ(back.StationCache[100].NextStationLong, 9);
    // Point n's 44-byte record starts at (n - 1) x 44: Flags, CanStation, then
    // the five Doubles.
    EXPECT_EQ(image.StationBlock[size_t{99} * 44], 2);
    // Flags takes bytes 0 and 1, so CanStation begins at byte 2, and -1 has 0xFF as its low byte.
    // The record is 2 + 2 + 5 x 8 = 44 bytes.
    EXPECT_EQ(static_cast<unsigned char>(image.StationBlock[2]), 0xFF);
    EXPECT_EQ(back.ZodiacOffset, slot.ZodiacOffset);
    EXPECT_EQ(back.Chart.Details.Name, "Round Trip");
    EXPECT_EQ(back.SavedFile, slot.SavedFile);
    EXPECT_EQ(back.RecordNumber, 9);
    // Comparing the whole block again also covers the cache fields not checked one by one above.
    EXPECT_EQ(SlotToImage(back).StationBlock, image.StationBlock);
}

TEST_F(ChartSlotTest, SlotNumbersOutsideTheListAreAnError)
{
    EXPECT_THROW(ChartSlot(0), std::out_of_range);
    EXPECT_THROW(ChartSlot(115), std::out_of_range);
    EXPECT_NO_THROW(ChartSlot(114));
}

// All seven temporary slots held: the next request gets 0 and no slot in use
// is handed out twice; a released slot comes back.
TEST_F(ChartSlotTest, TemporarySlotsAreNeverHandedOutTwice)
{
    int held[7];
    for (int& slot : held) {
        slot = TakeTempChartSlot("test");
        EXPECT_GE(slot, kFirstTempSlot);
        EXPECT_LE(slot, kLastTempSlot);
    }
    EXPECT_EQ(TakeTempChartSlot("one too many"), 0);
    {
        // With all slots held the guard gets none and must test as false; leaving the scope then
        // must not free a slot held by others.
        TempChartSlot none("guard");
        EXPECT_FALSE(none);
    }
    ChartSlot(held[3]).ChartId = 5;
    // Releasing sets the caller's variable to -1, so a copy is released and held[3] still tells
    // which slot to look at.
    int released = held[3];
    ReleaseTempChartSlot(released);
    EXPECT_EQ(released, -1);
    EXPECT_EQ(ChartSlot(held[3]).ChartId, 0);
    EXPECT_EQ(TakeTempChartSlot("again"), held[3]);
    int user = 5;
    ReleaseTempChartSlot(user);
    EXPECT_EQ(user, 5) << "other numbers are left alone";
}

TEST_F(ChartSlotTest, ChartSlotsRotateAndAreClearedOnReuse)
{
    for (int i = 1; i <= kUserChartSlots; ++i) {
        const int slot = TakeChartSlot();
        EXPECT_EQ(slot, i);
        ChartSlot(slot).ChartId = static_cast<std::int16_t>(i);
        ChartSlotComment(slot) = "kept";
    }
    // The ring is full, so the next request starts over at slot 1 and drops the chart there.
    EXPECT_EQ(TakeChartSlot(), 1);
    EXPECT_EQ(ChartSlot(1).ChartId, 0);
    EXPECT_EQ(ChartSlotComment(1), "");
    EXPECT_EQ(ChartSlot(2).ChartId, 2) << "only the slot handed out is cleared";
}

TEST_F(ChartSlotTest, CopyChartSlotClearsRetainedAndPointFile)
{
    CalcChartSlot& from = ChartSlot(3);
    from.Retained = -1;
    from.PointFile = "own.pnt";
    from.SavedFile = "/charts/a.zch";
    from.RecordNumber = 4;
    from.Longitude[5] = 55;
    ChartSlotComment(3) = "comment";
    ChartSlotEvents(3).Events.push_back(EventRecord{});

    CopyChartSlot(3, 7, true, true);
    EXPECT_EQ(ChartSlot(7).Longitude[5], 55);
    EXPECT_EQ(ChartSlot(7).Retained, 0);
    EXPECT_EQ(ChartSlot(7).PointFile, "");
    EXPECT_EQ(ChartSlot(7).RecordNumber, 4);
    EXPECT_EQ(ChartSlotComment(7), "comment");
    EXPECT_EQ(ChartSlotEvents(7).Count(), 1);

    // With both flags off the copy loses its link to the saved file, its record number, its
    // comment and its events.
    CopyChartSlot(3, 8, false, false);
    EXPECT_EQ(ChartSlot(8).SavedFile, "");
    EXPECT_EQ(ChartSlot(8).RecordNumber, 0);
    EXPECT_EQ(ChartSlotComment(8), "");
    EXPECT_EQ(ChartSlotEvents(8).Count(), 0);
    EXPECT_EQ(ChartSlot(3).Retained, -1) << "the source keeps its flag";
}

// A slot copied onto itself takes the copy's changes: the retained flag and
// point file go, and with the flags off its comment, events and file too.
TEST_F(ChartSlotTest, CopyChartSlotOntoItself)
{
    // The reference stays bound to slot 4 of the list, so the checks below see what the copy does
    // in place.
    CalcChartSlot& slot = ChartSlot(4);
    slot.ChartId = 9;
    slot.Retained = -1;
    slot.PointFile = "own.pnt";
    slot.SavedFile = "/charts/a.ZNcht";
    slot.RecordNumber = 2;
    ChartSlotComment(4) = "comment";
    ChartSlotEvents(4).Events.push_back(EventRecord{});
    CopyChartSlot(4, 4, true, true);
    EXPECT_EQ(slot.ChartId, 9);
    EXPECT_EQ(slot.Retained, 0);
    EXPECT_EQ(slot.PointFile, "");
    EXPECT_EQ(slot.SavedFile, "/charts/a.ZNcht");
    EXPECT_EQ(ChartSlotComment(4), "comment");
    EXPECT_EQ(ChartSlotEvents(4).Count(), 1);
    CopyChartSlot(4, 4, false, false);
    EXPECT_EQ(slot.SavedFile, "");
    EXPECT_EQ(slot.RecordNumber, 0);
    EXPECT_EQ(ChartSlotComment(4), "");
    EXPECT_EQ(ChartSlotEvents(4).Count(), 0);
}

// The rotation's named state: the slot handed out last and how many are in
// use, which stops at 101.
TEST_F(ChartSlotTest, RotationStateByName)
{
    EXPECT_EQ(LastChartSlot, 0);
    EXPECT_EQ(ChartSlotsInUse, 0);
    TakeChartSlot();
    TakeChartSlot();
    EXPECT_EQ(LastChartSlot, 2);
    EXPECT_EQ(ChartSlotsInUse, 2);
    // 2 + 104 = 106 requests; 106 - 101 = 5 is the slot handed out last, while the count in use
    // stays at 101.
    for (int i = 0; i < kUserChartSlots + 3; ++i)
        TakeChartSlot();
    EXPECT_EQ(LastChartSlot, 5) << "106 slots taken: the ring has wrapped once";
    EXPECT_EQ(ChartSlotsInUse, kUserChartSlots);
    const int temp = TakeTempChartSlot("state");
    // The table of taken slots counts from 0, so the first temporary slot number is subtracted.
    EXPECT_TRUE(TempSlotTaken[static_cast<size_t>(temp - kFirstTempSlot)]);
}

TEST_F(ChartSlotTest, ChartIdCounterOverflows)
{
    // Ids are 16-bit signed numbers: 32767 is the last that fits, and the step after it raises an
    // error instead of turning negative.
    ChartIdCounter = 32766;
    EXPECT_EQ(NextChartId(), 32767);
    EXPECT_THROW(NextChartId(), VbError);
}

} // namespace
} // namespace zn
