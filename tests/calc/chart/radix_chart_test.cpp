// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/radix_chart.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_dispatch.h"
#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// 1990 July 15, 14:30 summer time (zone -2) in Zurich, 47.3769 N 8.5417 E.
ChartRecord ZurichRecord()
{
    ChartRecord record;
    record.Details.Name = "Zurich";
    record.Details.DateTime.year = 1990;
    record.Details.DateTime.month = 7;
    record.Details.DateTime.day = 15;
    record.Details.DateTime.hour = 14;
    record.Details.DateTime.minute = 30;
    // Zone hours are added to local time to get universal time: 14:30 with -2 is 12:30, the 12.5
    // hours handed to the library in the tests below.
    record.Details.Zone = MakeZoneRecord(-2, "CEST");
    record.Details.Latitude = 47.3769f;
    // East is negative in a chart record, while the library counts east as positive; hence the
    // +8.5417 in the sidereal time check.
    record.Details.Longitude = -8.5417f;
    // The cusps of this house system are compared with the library's 'P' (Placidus) cusps.
    record.HouseSystem = 5;
    return record;
}

class RadixChartTest : public test::CalcTest {
  protected:
    // Tests here write to globals such as ProgramSettings, ChartIdCounter and
    // CombinedComponentFlag, so the program state is reset before the next one runs.
    void TearDown() override { test::ResetProgramState(); }
};

// A known birth moment end to end: positions, time, cusps, house positions
// and the ordered point list, each against the Swiss Ephemeris.
TEST_F(RadixChartTest, KnownBirthMomentEndToEnd)
{
    // The target slot 0 asks for a new chart, and the slot chosen comes back as the result. The
    // blanks around the file name are deliberate: the stored name is expected without them.
    const int slotNumber =
        CalcRadixChart(ZurichRecord(), "a comment", EventList{}, " file.zch ", 3, 0, CalcOptions());
    ASSERT_GE(slotNumber, 1);
    ASSERT_LE(slotNumber, kUserChartSlots);
    const CalcChartSlot& slot = ChartSlot(slotNumber);

    const double jd = swe_julday(1990, 7, 15, 12.5, SE_GREG_CAL);
    // The slot keeps ephemeris time, which is universal time plus delta T. The library gives delta
    // T in days and the slot holds hours, hence the factor 24 below.
    EXPECT_NEAR(slot.EphemerisJulianDay, jd + swe_deltat(jd), 1e-9);
    EXPECT_NEAR(slot.DeltaT, swe_deltat(jd) * 24, 1e-12);
    // Centuries are counted in units of 36525 days from Julian day 2415020. Here that is about
    // (2448088.02 - 2415020) / 36525 = 0.9054.
    EXPECT_NEAR(slot.Centuries, (slot.EphemerisJulianDay - 2415020) / 36525, 1e-15);

    for (int p : {ptMoon, ptSun, ptMercury, ptJupiter, ptPluto, ptChiron, ptNorthNode}) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        // This call takes universal time and adds delta T itself, so it gets jd and not the slot's
        // ephemeris day.
        swe_calc_ut(jd, SwissEphBodyOfPoint(p, true, false), SEFLG_SPEED, xx, serr);
        EXPECT_NEAR(slot.Longitude[p], xx[0], 1e-9) << "point " << p;
        EXPECT_NEAR(slot.Latitude[p], xx[1], 1e-9) << "point " << p;
    }

    // Mean sidereal time (the library's, without nutation) to 0.12 s of time.
    double nutation[6] = {0};
    char serr[AS_MAXCH] = {0};
    // With SE_ECL_NUT the library returns the true obliquity in element 0 and the mean one in
    // element 1. Unlike swe_calc_ut, this call expects ephemeris time.
    swe_calc(slot.EphemerisJulianDay, SE_ECL_NUT, 0, nutation, serr);
    EXPECT_NEAR(slot.Obliquity, nutation[1], 1e-12) << "mean obliquity";
    // A nutation of 0 gives mean sidereal time in hours; times 15 it is degrees, and the eastern
    // longitude makes it local. The tolerance of 5e-4 degree is 5e-4 / 15 * 3600 = 0.12 seconds of
    // time.
    const double ramc = Norm360(swe_sidtime0(jd, nutation[1], 0) * 15 + 8.5417f);
    EXPECT_NEAR(Norm180(slot.RAMC - ramc), 0, 5e-4);

    // The library fills cusps 1 to 12 and leaves element 0 unused, so the array needs 13 places.
    // Differences go through Norm180 because 359.999 and 0.001 degrees are close together.
    double cusps[13] = {0}, ascmc[10] = {0};
    swe_houses_armc(slot.RAMC, slot.LatitudeUsed, slot.Obliquity, 'P', cusps, ascmc);
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR(Norm180(slot.Cusps[i] - cusps[i]), 0, 1e-5) << "cusp " << i;
    EXPECT_TRUE(slot.Cusp1IsAscendant);
    EXPECT_TRUE(slot.Cusp10IsMC);

    for (int p = 1; p <= kFixedPoints; ++p) {
        // Points without an ephemeris file have longitude -1.0 and no position to place in a
        // house.
        if (slot.Longitude[p] < 0)
            continue;
        // The latitude is set to 0, so the expected house follows from the point's place on the
        // ecliptic and not from the body itself. The library returns a fraction, such as 7.8 for a
        // point well inside house 7, and the cast keeps the house number.
        double position[2] = {slot.Longitude[p], 0};
        const double house =
            swe_house_pos(slot.RAMC, slot.LatitudeUsed, slot.Obliquity, 'P', position, serr);
        EXPECT_EQ(slot.PointHouse[p], static_cast<int>(house)) << "point " << p;
    }
    EXPECT_EQ(slot.HouseSlot, slotNumber);

    // Starts at 2 because the list is 1-based and each entry is compared with the one before it.
    // Equal longitudes are allowed.
    for (int i = 2; i <= kFixedPoints; ++i)
        EXPECT_LE(slot.Longitude[slot.OrderedPoints[i - 1]], slot.Longitude[slot.OrderedPoints[i]]);

    EXPECT_EQ(slot.ChartId, 1);
    EXPECT_EQ(CurrentChartSlot, slotNumber);
    EXPECT_EQ(slot.Saved, -1);
    EXPECT_EQ(slot.SavedFile, "file.zch");
    EXPECT_EQ(slot.RecordNumber, 3);
    EXPECT_EQ(ChartSlotComment(slotNumber), "a comment");
    EXPECT_EQ(ChartListCount, 0) << "the caller lists the chart";
    // The calculation borrows temporary slots; one left held would be lost to later charts.
    for (int temp = kFirstTempSlot; temp <= kLastTempSlot; ++temp)
        EXPECT_FALSE(IsTempChartSlotHeld(temp));
    EXPECT_TRUE(messages->shown.empty());
}

// Saving a new chart is its caller's (KeepNewChart): the calculation only
// marks a component chart unsaved, whatever "AutoSave" says.
TEST_F(RadixChartTest, ComponentChartStartsUnsavedAndNothingIsListed)
{
    // AutoSave is switched on so that the result 0 below shows that the option has no say here.
    ProgramSettings.AutoSave = true;
    CombinedComponentFlag = -1;
    const int unsaved = CalcRadixChart(ZurichRecord(), "", EventList{}, "", 0, 0, CalcOptions());
    EXPECT_EQ(ChartSlot(unsaved).Saved, 0);
    // The flag is global and must be cleared before the second calculation, or that chart would
    // count as a component as well.
    CombinedComponentFlag = 0;
    const int saved = CalcRadixChart(ZurichRecord(), "", EventList{}, "", 0, 0, CalcOptions());
    EXPECT_EQ(ChartSlot(saved).Saved, -1);
    EXPECT_EQ(ChartListCount, 0);
}

TEST_F(RadixChartTest, TargetSlotIsRecalculatedInPlace)
{
    // The old id 9 must not survive. A chart calculated into a given slot gets id 0 and takes no
    // number from the counter, which stays at 0.
    ChartSlot(5).ChartId = 9;
    EXPECT_EQ(CalcRadixChart(ZurichRecord(), "", EventList{}, "", 0, 5, CalcOptions()), 5);
    EXPECT_EQ(ChartSlot(5).ChartId, 0);
    EXPECT_GT(ChartSlot(5).Longitude[ptSun], 0);
    EXPECT_EQ(ChartIdCounter, 0);
    EXPECT_EQ(ChartListCount, 0);
}

TEST_F(RadixChartTest, NoFreeTemporarySlotMeansNoChart)
{
    // Takes all the temporary slots, so the calculation cannot get one. It must then return 0
    // before it uses up a chart id.
    for (int i = kFirstTempSlot; i <= kLastTempSlot; ++i)
        TakeTempChartSlot("held");
    EXPECT_EQ(CalcRadixChart(ZurichRecord(), "", EventList{}, "", 0, 0, CalcOptions()), 0);
    EXPECT_EQ(ChartListCount, 0);
    EXPECT_EQ(ChartIdCounter, 0);
}

TEST_F(RadixChartTest, SpentChartIdCounterIsReportedAndGivesNoChart)
{
    // 32767 is the largest signed 16-bit value, so there is no next id. The temporary slots are
    // checked as well, because this failure must still give them back.
    ChartIdCounter = 32767;
    EXPECT_EQ(CalcRadixChart(ZurichRecord(), "", EventList{}, "", 0, 0, CalcOptions()), 0);
    EXPECT_EQ(messages->Last().text, "Overflow");
    EXPECT_EQ(ChartListCount, 0);
    for (int temp = kFirstTempSlot; temp <= kLastTempSlot; ++temp)
        EXPECT_FALSE(IsTempChartSlotHeld(temp));
}

// Before 1582 October 15 the Julian calendar, whatever the record asks for.
TEST_F(RadixChartTest, EarlyDatesUseTheJulianCalendar)
{
    ChartRecord record = ZurichRecord();
    record.Details.DateTime.year = 1500;
    record.Details.DateTime.month = 3;
    record.Details.DateTime.day = 1;
    record.Details.DateTime.hour = 12;
    record.Details.DateTime.minute = 0;
    record.Details.Zone = MakeZoneRecord(0, "UT");
    // Asks for the Gregorian calendar on purpose. 1 March 1500 in the Julian calendar is 11 March
    // in the Gregorian one, so obeying the record would put the Julian day 10 days off.
    record.Details.CalendarStyle = 1; // "N.S."
    CalcRadixChart(record, "", EventList{}, "", 0, 4, CalcOptions());
    const double jd = swe_julday(1500, 3, 1, 12, SE_JUL_CAL);
    EXPECT_NEAR(ChartSlot(4).EphemerisJulianDay, jd + swe_deltat(jd), 1e-9);
}

TEST_F(RadixChartTest, GeocentricLatitudeIsUsedForTheHouses)
{
    ProgramSettings.Geocentric = true;
    ChartRecord record = ZurichRecord();
    record.Details.Latitude = 45;
    CalcRadixChart(record, "", EventList{}, "", 0, 4, CalcOptions());
    const CalcChartSlot& slot = ChartSlot(4);
    // The correction at 45 degrees is about -0.19243, giving 44.80757.
    EXPECT_NEAR(slot.LatitudeUsed, 44.80757, 1e-5);
    EXPECT_TRUE(slot.GeocentricLatitude);
    double cusps[13] = {0}, ascmc[10] = {0};
    swe_houses_armc(slot.RAMC, slot.LatitudeUsed, slot.Obliquity, 'P', cusps, ascmc);
    // Cusp 2 is an intermediate cusp and moves with the latitude. The MC depends on sidereal time
    // and obliquity alone and would not show which latitude was used.
    EXPECT_NEAR(Norm180(slot.Cusps[2] - cusps[2]), 0, 1e-5);
}

// With the true obliquity the declinations and right ascensions are the
// library's equatorial coordinates of date; in a sidereal chart too.
TEST_F(RadixChartTest, EquatorialPositionsMatchTheLibraryInASiderealChart)
{
    ProgramSettings.UseTrueObliquity = true;
    ChartRecord record = ZurichRecord();
    record.Zodiac = 3;
    CalcRadixChart(record, "", EventList{}, "", 0, 4, CalcOptions());
    const CalcChartSlot& slot = ChartSlot(4);
    // Makes sure that the chart really is sidereal, its longitudes shifted by more than 23
    // degrees. Equatorial positions must come from the unshifted longitudes, or right ascension
    // would be wrong by an amount of that order.
    EXPECT_LT(slot.ZodiacOffset, -23);
    const double jd = swe_julday(1990, 7, 15, 12.5, SE_GREG_CAL);
    for (int p : {ptMoon, ptSun, ptVenus, ptSaturn}) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        // With SEFLG_EQUATORIAL the first two results are right ascension and declination instead
        // of longitude and latitude.
        swe_calc_ut(jd, SwissEphBodyOfPoint(p, true, false), SEFLG_SPEED | SEFLG_EQUATORIAL, xx,
                    serr);
        EXPECT_NEAR(Norm180(slot.RightAscension[p] - xx[0]), 0, 1e-8) << "point " << p;
        EXPECT_NEAR(slot.Declination[p], xx[1], 1e-8) << "point " << p;
    }
}

// A chart record handed straight to the calculation with a zone, latitude or
// longitude that is not a number (a damaged file read without its checks):
// the library is never handed the NaN, which crashed it; the points fail and
// the user is told once.
TEST_F(RadixChartTest, NonFiniteZoneOrPlaceIsRefusedWithAMessage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ProgramSettings.Parallax = true; // the topocentric Moon hands the place to the library
    // Spoils one field in each round: 0 the zone, 1 the latitude, 2 the longitude.
    for (int field = 0; field < 3; ++field) {
        messages->Clear();
        ChartRecord record = ZurichRecord();
        if (field == 0)
            record.Details.Zone.hours = nan;
        else if (field == 1)
            record.Details.Latitude = nan;
        else
            record.Details.Longitude = nan;
        CalcChartSlot slot;
        CalcChartIntoSlot(record, slot, 0, 0, 0, true, true, CalcOptions());
        // The zone enters the time, so without it neither Sun nor Moon can be calculated. For a
        // bad latitude or longitude the message alone is checked.
        if (field == 0) {
            EXPECT_EQ(slot.Longitude[ptSun], -1) << field;
            EXPECT_EQ(slot.Longitude[ptMoon], -1) << field;
        }
        ASSERT_EQ(messages->shown.size(), 1u) << field;
        EXPECT_EQ(messages->shown[0].text, kSwissEphNotANumberText) << field;
    }
    // Once for a run of such charts; again after a sound one.
    ChartRecord record = ZurichRecord();
    record.Details.Zone.hours = nan;
    CalcChartSlot slot;
    // The loop ended on a bad chart, so its message is already spent. A sound chart makes the next
    // bad one report again.
    CalcChartIntoSlot(ZurichRecord(), slot, 0, 0, 0, true, true, CalcOptions());
    messages->Clear();
    CalcChartIntoSlot(record, slot, 0, 0, 0, true, true, CalcOptions());
    // The second bad chart in a row adds no message. The sound chart after it is silent too but
    // ends the run, so the last bad chart brings the count to 2.
    CalcChartIntoSlot(record, slot, 0, 0, 0, true, true, CalcOptions());
    EXPECT_EQ(messages->shown.size(), 1u);
    CalcChartIntoSlot(ZurichRecord(), slot, 0, 0, 0, true, true, CalcOptions());
    EXPECT_EQ(messages->shown.size(), 1u);
    CalcChartIntoSlot(record, slot, 0, 0, 0, true, true, CalcOptions());
    EXPECT_EQ(messages->shown.size(), 2u);
}

TEST_F(RadixChartTest, ChartIntoSlotWithoutHousesKeepsCuspsAndHouses)
{
    CalcChartSlot slot;
    // Marker values, to show whether the calculation writes to the cusps and houses.
    slot.Cusps[3] = 33;
    slot.PointHouse[ptSun] = 7;
    CalcChartIntoSlot(ZurichRecord(), slot, 0, 1, 12, false, false, CalcOptions());
    EXPECT_EQ(slot.Cusps[3], 33);
    EXPECT_EQ(slot.PointHouse[ptSun], 7);
    EXPECT_GT(slot.Longitude[ptSun], 100);
    // A new slot starts with declination 0, so 0 here means that it was not calculated. The repeat
    // with both flags true must replace it and the marked cusp.
    EXPECT_EQ(slot.Declination[ptSun], 0);
    CalcChartIntoSlot(ZurichRecord(), slot, 0, 1, 12, true, true, CalcOptions());
    EXPECT_NE(slot.Cusps[3], 33);
    EXPECT_NE(slot.Declination[ptSun], 0);
}

TEST_F(RadixChartTest, ANewMomentForgetsTheCachedStations)
{
    CalcChartSlot slot;
    // Stands for stations found for an earlier moment. They do not apply to a new date, so both
    // the flags and the day must go back to 0.
    slot.StationCache[ptMercury].Flags = 7;
    slot.StationCache[ptMercury].NextStationDay = 2400000;
    CalcChartIntoSlot(ZurichRecord(), slot, 0, 1, 12, false, false, CalcOptions());
    EXPECT_EQ(slot.StationCache[ptMercury].Flags, 0);
    EXPECT_EQ(slot.StationCache[ptMercury].NextStationDay, 0);
}

TEST_F(RadixChartTest, RadixKindsAndTheDispatch)
{
    EXPECT_TRUE(IsRadixChartKind(1, 1));
    // Whether a chart is radix depends on class and kind together: class 4 counts with kind 43 but
    // not with 44, class 5 with kind 15 but not with 1.
    EXPECT_TRUE(IsRadixChartKind(4, 43));
    EXPECT_FALSE(IsRadixChartKind(4, 44));
    EXPECT_TRUE(IsRadixChartKind(5, 15));
    EXPECT_FALSE(IsRadixChartKind(5, 1));
    EXPECT_TRUE(IsRadixChartKind(16, 1));
    EXPECT_FALSE(IsRadixChartKind(2, 1));

    // A stored radix record is calculated as a new chart, neither listed nor
    // kept here; a stored derived record is rebuilt from its base details,
    // which this one lacks.
    ChartRecord progressed = ZurichRecord();
    // Class 2 is not a radix class, so the dispatch takes the derived path and returns 0 for want
    // of base details.
    progressed.ChartClass = 2;
    EXPECT_EQ(CalcChartRecord(progressed, "", EventList{}, "", 0, 0, CalcOptions()), 0);
    const int radix = CalcChartRecord(ZurichRecord(), "", EventList{}, "", 0, 0, CalcOptions());
    EXPECT_GE(radix, 1);
    // The id equals the counter, so the chart took the newest number.
    EXPECT_EQ(ChartSlot(radix).ChartId, ChartIdCounter);
    EXPECT_EQ(ChartListCount, 0);
}

TEST_F(RadixChartTest, InitChartRecordTakesTheDefaults)
{
    ProgramSettings.Ayanamsa = 3;
    ProgramSettings.Coords = 2;
    ProgramSettings.UserSVP = 334.5;
    ProgramSettings.DefaultLatitude = 51.5f;
    ProgramSettings.DefaultZoneHours = -1;
    ChartRecord record;
    // Two fields are filled beforehand to tell them apart: the class is overwritten with 1, while
    // the source text is left as it was.
    record.ChartClass = 4;
    record.Source = "kept";
    InitChartRecord(record, CalcOptions());
    EXPECT_EQ(record.ChartClass, 1);
    EXPECT_EQ(record.Zodiac, 3);
    EXPECT_EQ(record.HouseSystem, 26);
    EXPECT_EQ(record.Coordinates, 2);
    EXPECT_FLOAT_EQ(record.UserSVP, 334.5f);
    EXPECT_FLOAT_EQ(record.Details.Latitude, 51.5f);
    EXPECT_FLOAT_EQ(record.Details.Zone.hours, -1);
    EXPECT_EQ(record.Source, "kept");
}

} // namespace
} // namespace zn
