// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/radix_chart.h"

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/error_text.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

std::int16_t CombinedComponentFlag = 0;

namespace {

RadixMoment MomentOf(const UnpackedDetails& u)
{
    return RadixMoment{u.day,    u.month,     u.year,     u.hour,     u.minute,
                       u.second, u.zoneHours, u.latitude, u.longitude};
}

// Steps shared by the radix calculation and CalcChartIntoSlot: time, zodiac,
// obliquity and RAMC into the slot. Returns the UT hours of the moment.
void SetChartTime(CalcChartSlot& slot, const RadixMoment& m, const CalcSettings& options)
{
    const double hours = m.hour + m.minute / 60.0 + m.second / 3600.0 + m.zoneHours;
    const double jd = JulianDayOfDateTime(m.day, m.month, m.year, hours);
    slot.DeltaT = DeltaT(jd) * 24;
    slot.EphemerisJulianDay = jd + slot.DeltaT / 24;
    slot.SiderealTime =
        SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(m.day, m.month, m.year)), hours);
    slot.Centuries = JulianCenturies1900(slot.EphemerisJulianDay);
    slot.NodeType = options.trueNode ? -1 : 0;
    slot.MoonParallax = options.parallax ? -1 : 0;
    slot.ZodiacOffset = ZodiacOffsetForChart(slot, slot.Centuries, options);
    slot.Obliquity = ObliquityAt(slot.Centuries, options);
    slot.RAMC = RAMCFromSiderealTime(slot.SiderealTime, m.longitude);
}

// The chart latitude, made geocentric when the option asks for it.
double LatitudeUsed(CalcChartSlot& slot, double latitude, const CalcSettings& options)
{
    slot.GeocentricLatitude = options.geocentric ? -1 : 0;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    slot.LatitudeUsed = latitude;
    return latitude;
}

// The step both chart calculations share: the slot's time for the moment,
// points firstPoint..lastPoint, the Moon seen from parallaxLatitude when
// "Parallax" is on, and the angles at `latitude` (degrees north).
void CalcMomentPointsAndAngles(CalcChartSlot& slot, const RadixMoment& moment,
                               const CalcSettings& options, int firstPoint, int lastPoint,
                               double latitude, double parallaxLatitude)
{
    SetChartTime(slot, moment, options);
    // Cached stations belong to the moment the slot held before.
    slot.StationCache = {};
    const double T = slot.Centuries, offset = slot.ZodiacOffset;
    ComputePoint(slot, firstPoint, lastPoint, T, offset, options);
    if (options.parallax)
        ApplyMoonParallax(slot, T, offset, parallaxLatitude, moment.longitude);
    CalcAngles(slot, slot.RAMC, slot.Obliquity, latitude, offset, options);
}

} // namespace

void CalcRadixPositions(const RadixMoment& moment, int houseCode, CalcChartSlot& slot,
                        int slotNumber, const CalcSettings& options)
{
    const double latitude = LatitudeUsed(slot, moment.latitude, options);
    slot.PointFile.clear();
    // The radix Moon is seen from the latitude the chart uses (geocentric when set).
    CalcMomentPointsAndAngles(slot, moment, options, 0, 0, latitude, latitude);
    const double offset = slot.ZodiacOffset;
    CalcEquatorialPositions(slot, slot.Obliquity, offset, 0);
    CalcHouses(slot, slot.RAMC, slot.Obliquity, latitude, houseCode, offset);
    OrderSelectedPoints(slot, false);
    AssignHousePositions(slot, slot, slotNumber);
}

void CalcRadixPositions(const RadixMoment& moment, int houseCode, int slot,
                        const CalcSettings& options)
{
    CalcRadixPositions(moment, houseCode, ChartSlot(slot), slot, options);
}

void CalcChartIntoSlot(const ChartRecord& record, CalcChartSlot& slot, int slotNumber,
                       int firstPoint, int lastPoint, bool withEquatorial, bool withHouses,
                       const CalcSettings& options)
{
    slot.Chart = record;
    const RadixMoment moment = MomentOf(UnpackChartDetails(record.Details));
    const double latitude = LatitudeUsed(slot, moment.latitude, options);
    // This Moon is seen from the latitude as entered, not the one the chart uses.
    CalcMomentPointsAndAngles(slot, moment, options, firstPoint, lastPoint, latitude,
                              moment.latitude);
    const double offset = slot.ZodiacOffset;
    if (withEquatorial)
        CalcEquatorialPositions(slot, slot.Obliquity, offset, 0);
    if (withHouses) {
        CalcHouses(slot, slot.RAMC, slot.Obliquity, latitude, record.HouseSystem, offset);
        AssignHousePositions(slot, slot, slotNumber);
    }
}

int CalcRadixChart(const ChartRecord& record, const std::string& comment, const EventList& events,
                   const std::string& savedPath, std::int32_t recordNumber, int target,
                   const CalcSettings& options)
{
    const RadixMoment moment = MomentOf(UnpackChartDetails(record.Details));
    const int slot = target >= 1 ? target : TakeTempChartSlot("CalcRadixChart");
    if (slot == 0)
        return 0;
    ClearChartSlot(slot);
    CalcChartSlot& chart = ChartSlot(slot);
    chart.Chart = record;
    chart.Saved = CombinedComponentFlag ? 0 : -1;
    CalcRadixPositions(moment, record.HouseSystem, chart, slot, options);
    ChartSlotComment(slot) = comment;
    chart.CommentLength = static_cast<std::int32_t>(comment.size());
    ChartSlotEvents(slot) = events;
    chart.SavedFile = StripAtNull(savedPath);
    chart.RecordNumber = recordNumber;
    if (target >= 1)
        return target;

    if (ChartIdCounter == INT16_MAX) {
        // The 32,768th new chart of a run: the counter's overflow is reported
        // here and the temporary slot given back, rather than thrown.
        int temp = slot;
        if (target == 0)
            ReleaseTempChartSlot(temp);
        ShowMessage(RuntimeErrorDescription(VbError::Overflow), msg::Critical, "Zenthra");
        return 0;
    }
    chart.ChartId = NextChartId();
    const int listed = TakeChartSlot();
    CopyChartSlot(slot, listed, true, true);
    // The chart was placed in its own houses: name its own slot, not the
    // temporary one that is given back below.
    ChartSlot(listed).HouseSlot = static_cast<std::int16_t>(listed);
    int temp = slot;
    if (target == 0)
        ReleaseTempChartSlot(temp);
    CurrentChartSlot = static_cast<std::int16_t>(listed);
    return listed;
}

void InitChartRecord(ChartRecord& record, const CalcSettings& options)
{
    record.ChartClass = ChartClassNatal;
    record.ChartType = ChartTypeChart;
    record.Details.Place = options.place;
    record.Details.Country = options.country;
    record.Details.Longitude = options.defaultLongitude;
    record.Details.Latitude = options.defaultLatitude;
    record.Details.Zone =
        MakeZoneRecord(static_cast<float>(options.defaultZoneHours), options.defaultZoneAbbrev);
    record.Zodiac = static_cast<std::uint8_t>(options.ayanamsa);
    record.HouseSystem =
        static_cast<std::uint8_t>(DefaultHouseSystemFor(options.ayanamsa, options));
    record.Coordinates = static_cast<std::uint8_t>(options.coords);
    record.UserSVP = static_cast<float>(options.userSVP);
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 16, CombinedComponentFlag, [] { CombinedComponentFlag = 0; });

} // namespace zn
