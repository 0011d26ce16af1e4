// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/event_chart.h"

#include <cmath>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "ui/database/new_chart.h"
#include "ui/views/chart_view_commands.h"

namespace zn {

namespace {

// The local date, clock time and zone of a moment at the run's place.
void SetLocalMoment(double jd, ChartDetails& details)
{
    // The zone is looked up for this very moment, so two events of one run can get different
    // offsets. Its hours are subtracted: with hours = 5 the local time lies 5/24 of a day before
    // jd.
    const ZoneRecord zone = DynamicState.DynamicReportZone.ZoneAt(jd);
    const double local = jd - zone.hours / 24.0;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(local, day, month, year);
    int hours = 0, minutes = 0, seconds = 0;
    // The day number carries the clock time as its fraction: 14.75 gives 0.75 * 24 = 18 hours,
    // while the floor, 14, goes into the date.
    DecimalToDMS((day - std::floor(day)) * 24.0, hours, minutes, seconds);
    MakeDateRecord(year, month, static_cast<int>(std::floor(day)), details.DateTime);
    MakeTimeRecord(hours, minutes, seconds, details.DateTime);
    details.Zone = zone;
}

// Fills the four place fields only, so the date, time and zone that SetLocalMoment wrote into the
// same record stay as they are.
void SetPlace(const DynamicRequestBlock& request, ChartDetails& details)
{
    details.Place = request.Place;
    details.Country = request.Country;
    details.Longitude = request.Longitude;
    details.Latitude = request.Latitude;
}

} // namespace

EventChartPlan EventChartPlanOf(int type)
{
    EventChartPlan plan;
    // The range tests depend on the order of the det constants. The two ranges overlap, so a
    // transit to a progressed or directed point gets both charts.
    plan.progressed =
        (type >= detTransitToProgressed && type <= detDirectedToRadix) || type == detDynamicEvent;
    plan.transits =
        (type >= detTransitToRadix && type <= detTransitToDirected) || type == detTransitEvent;
    plan.radixFirst =
        type == detTransitToRadix || type == detProgressedToRadix || type == detDirectedToRadix;
    // Two wheels are needed when the radix leads, or when a transits chart stands beside a
    // progressed or directed one. Type 5 gives progressed, radixFirst and entry 6; type 8 gives
    // transits alone and entry 1.
    const bool two =
        plan.radixFirst || type == detTransitToProgressed || type == detTransitToDirected;
    plan.pageEntry = two ? 6 : 1;
    return plan;
}

// Finds the radix of the line, turns the line's type into a plan and collects chart ids in page
// order: radix, progressed or directed, transits. The result holds just the charts calculated
// here, so the radix is on the page but not in the result.
std::vector<std::int16_t> ShowEventChart(DynamicReportClass& report, int line)
{
    std::vector<std::int16_t> made;
    if (line < 1 || line > report.TranEvents())
        return made;
    const DynamicEvent& e = report.Event(line);
    const int settings = e.TrDynRepSettingsID;
    // Index 0 and numbers past the list give a default entry, so the code below never reads
    // outside RequestList.
    const DynamicRequestListEntry entry =
        settings >= 1 && settings < static_cast<int>(DynamicState.RequestList.size())
            ? DynamicState.RequestList[static_cast<size_t>(settings)]
            : DynamicRequestListEntry{};
    // The request's own radix comes first; if it has no id or its id yields no slot, the radix of
    // the report takes its place. Without either, nothing is made.
    int radixSlot = entry.RadixChartId > 0 ? ChartSlotOfId(entry.RadixChartId) : 0;
    if (radixSlot < 1)
        radixSlot = report.RadixDynChart();
    if (radixSlot < 1)
        return made;
    const bool converse = DynamicState.Switch(dsConverse);
    const bool precession = DynamicState.Switch(dsPrecession);
    int type = e.TrType;
    if (type == detDirectedToRadix && (DynamicState.DirectionMethod == dmPrimaryMundane ||
                                       DynamicState.DirectionMethod == dmPrimaryZodiacal)) {
        if (ShowMessage("You cannot view primary directions in a chart wheel.\r\n\r\nSelect OK to "
                        "view a TRANSITS chart for the time of the event.",
                        msg::OKCancel | msg::Information, "Cannot View") != msg::OK)
            return made;
        // Changing the type before the plan is made leaves a transits chart alone on the single
        // wheel page, without the radix.
        type = detTransitToTransit;
    }
    const EventChartPlan plan = EventChartPlanOf(type);
    const CalcSettings calc = CalcOptions();
    // The leading 0 holds a place and is no chart: the ids start at index 1, and a size of 1 means
    // there is nothing to show.
    std::vector<std::int16_t> charts{0};
    if (plan.radixFirst)
        charts.push_back(ChartSlot(radixSlot).ChartId);

    if (plan.progressed) {
        // The request record is shared by the program, so it is cleared before it is filled;
        // otherwise fields not set here would keep values from an earlier request.
        ClearSubsidiaryRequest();
        SubsidiaryRequestRecord& request = SubsidiaryRequest;
        SetLocalMoment(e.TrJulDay, request.Details);
        SetPlace(entry.Request, request.Details);
        request.Relocate = -1;
        // The converse direction travels as a flag while the details keep the event's own moment,
        // unlike the transits chart below, whose date is mirrored here.
        request.OptionFlags = static_cast<std::uint8_t>(
            (precession ? OptionPrecessionCorrected : 0) | (converse ? OptionConverse : 0));
        const bool directed = type == detTransitToDirected || type == detDirectedToRadix;
        // Directions follow the progressions in one numbering: DirectionMethod 1 becomes method 6.
        // The Van Dam method lies outside that sum and is set to 15.
        int method = directed ? entry.Request.DirectionMethod + 5 : DynamicState.ProgressionMethod;
        if (directed && DynamicState.DirectionMethod == dmPrimaryVanDam)
            method = 15;
        // Methods 6 to 8 take their rate from a code held in the thousands of RateAndModulus: a
        // value of 3090 gives code 3. Other methods use the rate stored with the entry.
        request.Rate =
            method >= 6 && method <= 8
                ? RateMultiplierOfCode(static_cast<int>(entry.Request.RateAndModulus / 1000))
                : (directed ? entry.DirectionRate : entry.ProgressionRate);
        int chartClass = 0, chartType = 0;
        // A method without a matching chart type makes no progressed chart, but the rest of the
        // plan still goes on.
        if (SubsidiaryMethodChartType(method, DynamicState.ProgAngles, chartClass, chartType)) {
            request.ChartClass = static_cast<std::uint8_t>(chartClass);
            request.ChartType = static_cast<std::uint8_t>(chartType);
            const int slot = CalcSubsidiaryChart(radixSlot, 0, request, DerivedChartOptions(calc),
                                                 [](int s) { KeepNewChart(s, 0, false); });
            if (slot >= 1) {
                charts.push_back(ChartSlot(slot).ChartId);
                made.push_back(ChartSlot(slot).ChartId);
            }
        }
    }

    if (plan.transits) {
        const CalcChartSlot& radix = ChartSlot(radixSlot);
        // A converse transit lies as far before the birth moment as the event lies after it: radix
        // 2450000 and event 2450100 give 2 * 2450000 - 2450100 = 2449900.
        const double jd =
            converse ? 2 * ChartRecordJulianDay(radix.Chart.Details) - e.TrJulDay : e.TrJulDay;
        ChartRecord record;
        InitChartRecord(record, calc);
        SetLocalMoment(jd, record.Details);
        SetPlace(entry.Request, record.Details);
        record.Details.Name = "Transits " + DateRecordText(record.Details.DateTime);
        // Houses, zodiac and coordinates follow the radix rather than the defaults from
        // InitChartRecord, so that the two wheels can be compared.
        record.HouseSystem = radix.Chart.HouseSystem;
        record.Zodiac = radix.Chart.Zodiac;
        record.Coordinates = radix.Chart.Coordinates;
        record.UserSVP = radix.Chart.UserSVP;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        if (slot >= 1) {
            KeepNewChart(slot, 0, false);
            charts.push_back(ChartSlot(slot).ChartId);
            made.push_back(ChartSlot(slot).ChartId);
        }
    }
    // With the placeholder alone no page is opened.
    if (charts.size() > 1)
        OpenChartViewPage(ProgramSettings.ViewMenu[static_cast<size_t>(plan.pageEntry)], charts);
    return made;
}

} // namespace zn
