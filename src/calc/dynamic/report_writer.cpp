// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/report_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/slot_value_text.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/search/place_zone.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Composes the text printed above a dynamic report and tracks what the run's window shows.
// CreateDynamicReportHeader gathers charts, points, aspects, events and period into header_, with
// a shorter brief_, and on the way writes the arc rate multiplier and the report zone back into
// the shared settings. ApplyHeader then publishes both texts into those settings, where
// MarkReportStopped later adds its note, so these three have to run in that order. Progress passes
// through Changed, which remembers a request to stop until InitializeReport begins another run.
constexpr const char* kCRLF = "\r\n";
// A line break and the blank that indents the chart details.
constexpr const char* kBreak = "\r\n ";

template <std::size_t N> const std::string& Entry(const std::array<std::string, N>& table, int i)
{
    // The negative test comes first because the cast would turn -1 into a huge index. Codes count
    // from 0.
    if (i < 0 || static_cast<std::size_t>(i) >= N)
        throw VbError(VbError::SubscriptOutOfRange);
    return table[static_cast<std::size_t>(i)];
}

std::string DateLine(const ChartDetails& d)
{
    return DateRecordText(d.DateTime, d.CalendarStyle) + ", " + TimeRecordText(d.DateTime);
}

std::string PlaceLine(const ChartDetails& d)
{
    // The outer trim removes the joining blank when the country is empty, so the comma follows the
    // place name directly.
    return TrimTrailingBlanks(TrimTrailingBlanks(d.Place) + " " + TrimTrailingBlanks(d.Country)) +
           ", " + LatitudeText(d.Latitude) + ", " + LongitudeText(d.Longitude);
}

std::vector<std::string> PointAbbreviationList()
{
    return {PointAbbreviations.begin(), PointAbbreviations.end()};
}

// The 4-character abbreviation field of an aspect, blank padding kept.
std::string AbbreviationField(const std::string& abbreviation)
{
    std::string field = abbreviation.substr(0, 4);
    field.resize(4, ' ');
    return field;
}

} // namespace

// Only a reference is kept, so the settings must outlive the writer.
ReportWriter::ReportWriter(DynamicSettings& settings) : settings_(settings) {}

void ReportWriter::NL()
{
    header_ += kCRLF;
}

void ReportWriter::Append(const std::string& message)
{
    header_ += message;
}

void ReportWriter::Clear()
{
    header_.clear();
}

void ReportWriter::AddChart(const char* title, int chartId)
{
    // The title brings the opening bracket and the id closes it, as in "Dynamic Chart (7):". If
    // the id leads to no valid slot, the call below throws with this title already in the header.
    header_ += std::string(title) + CStr(chartId) + "):";
    DescribeChartDetails(ChartSlotOfId(chartId), 0, header_);
    header_ += kCRLF;
}

void ReportWriter::AddDynamicChart(int chartId)
{
    AddChart("Dynamic Chart (", chartId);
}

void ReportWriter::AddRadixChart(int chartId)
{
    AddChart("Radix Positions Chart (", chartId);
}

void ReportWriter::DescribeChartDetails(int slot, int mode, std::string& text) const
{
    // Checked before anything is appended, so a bad slot leaves the text unchanged. A bad name
    // code further down throws after part of the description has been added.
    if (slot < 1 || slot > kChartSlots)
        throw VbError(VbError::SubscriptOutOfRange);
    const CalcChartSlot& chart = ChartSlot(slot);
    const ChartRecord& record = chart.Chart;
    const int chartClass = record.ChartClass;
    const int chartType = record.ChartType;

    // The base chart's name comes first, then the chart's own. Each gets its own line, or none
    // when empty, and the chart type follows on the line of the last name.
    const std::string secondName = StripAtNull(record.BaseDetails.Name);
    if (!secondName.empty())
        text += kBreak + secondName;
    const std::string name = StripAtNull(record.Details.Name);
    if (!name.empty())
        text += kBreak + name;
    text += " - " + ChartTypeDescription(record);
    const bool converse = IsConverseChart(slot);
    const bool precessed = IsPrecessionCorrected(slot);
    if (converse || precessed) {
        text += kBreak;
        if (converse)
            text += "Converse ";
        if (precessed)
            text += "Precession Corrected";
    }
    // A combined chart has a date line only for type 15, while its place line below is dropped
    // only for type 2. Type 15 therefore shows both, type 2 neither, and other combined types just
    // the place.
    if (chartClass != ChartClassCombined || chartType == 15) {
        text += kBreak + DateLine(record.Details);
        // Trimming the blank together with the text leaves nothing behind when the slot has no
        // such text.
        if (chartClass == ChartClassReturn)
            text += TrimTrailingBlanks(" " + PlusMinusTimeText(slot));
        text += ", " + TimeZoneRecordText(record.Details.Zone);
    }
    if (chartClass != ChartClassCombined || chartType != 2)
        text += kBreak + PlaceLine(record.Details);
    // Base details appear only for charts derived from another one, and only in mode 1. The report
    // header describes its charts in mode 0 and so leaves them out.
    if (mode == 1 && !IsRadixChartKind(chartClass, chartType) && chartClass != ChartClassCombined &&
        chartClass != ChartClassHarmonic && chartClass != ChartClassAntiscia &&
        chartClass != ChartClassVedic) {
        const ChartDetails& base = record.BaseDetails;
        text += std::string(kBreak) + "Base Details:" + " " + DateLine(base) + ", " +
                TimeZoneRecordText(base.Zone);
        text += kBreak + PlaceLine(base);
    }
    text += kBreak + Entry(CoordinateSystemNames, record.Coordinates) + " " +
            Entry(ZodiacNames, record.Zodiac) + " Zodiac";
    if (mode == 0) {
        text += kBreak + Entry(HouseSystemNames, record.HouseSystem) + " Houses, " +
                (chart.NodeType ? " True Node" : " Mean Node");
        if (chart.MoonParallax)
            text += ", Parallax Moon";
    }
}

void ReportWriter::AddAspectRec()
{
    int enabled = 0;
    for (int n = 1; n <= CurrentLongitudeAspectCount; ++n) {
        AspectRecord record;
        GetAspectRecord(n, record);
        if (!record.Enabled)
            continue;
        ++enabled;
        // The break comes before the 16th, 32nd and so on enabled aspect, which is why the first
        // line holds one fewer. Disabled aspects do not advance the count.
        if (enabled > 1 && enabled % 16 == 0)
            header_ += kCRLF;
        header_ += " " + AbbreviationField(record.Abbreviation);
    }
}

void ReportWriter::CreateDynamicReportHeader(int requestType, DynamicReportClass& report,
                                             const DynamicDataClass& data)
{
    const DynamicRequestClass request(settings_, requestType);
    // A read-only view of the same object as settings_, so the ArcRateMultiplier assigned below is
    // also what s returns later.
    const DynamicSettings& s = settings_;

    header_.clear();
    AddDynamicChart(report.RadixDynChartID());
    bool dynamicTechnique = false;
    // Relies on the technique switches being numbered without gaps between these two.
    for (int n = dsTransitsToProgs; n <= dsDirectionsToRadix; ++n)
        dynamicTechnique = dynamicTechnique || s.Switch(n);
    // The second chart is described only if a technique is on and it sits in a different slot;
    // otherwise the same chart would appear twice.
    if (dynamicTechnique && report.RadixDynChart() != report.RadixPosChart()) {
        header_ += kCRLF;
        AddRadixChart(report.RadixPosChartID());
    }
    // Taken at this point because header_ holds just the charts so far; moving it down would pull
    // the point and aspect lists into the brief text.
    brief_ = header_ + kCRLF + "Selection: " + request.SettingsDesc();
    // Must be set before the direction lines, which print the multiplier.
    settings_.ArcRateMultiplier = RateMultiplierOfCode(
        static_cast<int>(std::nearbyint(RateCodeOfItemData(request.ModAng()))));

    const std::vector<std::string> abbreviations = PointAbbreviationList();
    DynamicPointSet& points = report.PointSet();
    // The count guards back(), which is undefined on an empty list. The last request supplies the
    // radix range: a first point of 5 and a count of 3 list 5, 6 and 7.
    if (s.RunUsesRadix && s.RequestCount() > 0) {
        const DynamicRequestListEntry& entry = s.RequestList.back();
        header_ += std::string(kCRLF) + "Radix Points:" + kCRLF;
        const int first = entry.FirstRadixPoint;
        for (int i = first; i < first + entry.RadixPointCount; ++i)
            header_ += " " + points.DynPntHdrTxt(i, first, true, abbreviations);
    }
    // Collected over transiting and progressing points alike; one point that uses an angle is
    // enough to have the report location printed at the end.
    bool usesAngle = false;
    auto dynamicPoints = [&](const char* title, int from, int to) {
        header_ += std::string(kCRLF) + title + kCRLF;
        for (int i = from; i <= to; ++i) {
            header_ += " " + points.DynPntHdrTxt(i, from, false, abbreviations);
            const DynamicPoint* point = points.DynP(i);
            usesAngle = usesAngle || (point && point->UsesAngle());
        }
    };
    if (s.RunUsesTransits)
        dynamicPoints("Transiting Points:", data.FromTP(), data.ToTP());
    if (s.RunUsesDynamicCharts)
        dynamicPoints("Progressing Points:", data.FromPP(), data.ToPP());
    header_ += kCRLF;

    auto aspects = [&](DynamicPointFileRole role, const char* title) {
        // The aspect file has to be loaded first, since AddAspectRec lists whatever set is
        // current. Transits and progressions may name different files.
        TheAspectManager.SetTempAspects(
            TrimBlanks(s.DynamicPointFiles[static_cast<std::size_t>(PointFileIndex(role))]), true);
        header_ += std::string(kCRLF) + title + kCRLF;
        AddAspectRec();
    };
    if (s.RunUsesTransits)
        aspects(DynamicPointFileRole::TransitAspects, "Transiting Aspects:");
    if (s.RunUsesDynamicCharts)
        aspects(DynamicPointFileRole::ProgressedAspects, "Progressing Aspects:");

    header_ += std::string(kCRLF) + kCRLF + "Selected Events:" + kCRLF;
    for (int n = 1; n <= kDynamicSwitchCount; ++n) {
        // This switch holds a bit code rather than a plain yes or no, so it can yield two lines,
        // one line or none, and it bypasses the name table.
        if (n == dsEclipsesAndVoid) {
            const int code = s.DynamicSwitches[dsEclipsesAndVoid];
            if (code & kEclipseCodeEclipses)
                header_ += std::string(" ") + "Solar & Lunar Eclipses" +
                           (options_.EclipseExactLunarPhase ? "     (Exact Lunar Phase)"
                                                            : "     (Maximum Eclipse Time)") +
                           kCRLF;
            if (code & kEclipseCodeVoidOfCourse)
                header_ += std::string(" Void of Course Moon") + kCRLF;
        } else if (s.Switch(n)) {
            header_ += " " + Entry(DynamicEventNames, n) + kCRLF;
        }
    }
    if (s.Switch(dsTransitsToProgs) || s.Switch(dsProgsToRadix) || s.Switch(dsProgsToProgs)) {
        header_ += " Progression Type: " + Entry(ProgressionNames, s.ProgressionMethod);
        // The rate is named only for methods 1 to 4. The quotient label counts down: a ProgDay of
        // 1 prints Q1 and 0 prints Q2.
        if (s.ProgressionMethod >= 1 && s.ProgressionMethod <= 4)
            header_ += " Q" + CStr(2 - s.ProgDay) + " " + Entry(ProgressionRateNames, s.ProgAngles);
        header_ += kCRLF;
    }
    if (s.Switch(dsTransitsToDirections) || s.Switch(dsDirectionsToRadix)) {
        header_ +=
            std::string(" ") + "Direction Type: " + Entry(DirectionTypeNames, s.DirectionMethod);
        if (s.DirectionMethod == dmPrimaryMundane || s.DirectionMethod == dmPrimaryZodiacal)
            header_ += ", " + options_.PrimaryMethodName + ", Rate = " + options_.PrimaryRateName;
        if (s.DirectionMethod == dmUserRate)
            header_ += ": " +
                       FormatSignedDMS(s.UserDirRate + 0.00007, 0, 1, VbTrue, VbFalse, VbFalse,
                                       VbFalse, VbFalse, VbFalse) +
                       "/yr";
        // The tolerance keeps a multiplier of practically 1 out of the text.
        if (std::fabs(s.ArcRateMultiplier - 1) > 0.01)
            header_ += " x" + CStr(s.ArcRateMultiplier);
        header_ += kCRLF;
    }
    if (s.Switch(dsDirectionsToRadix) && s.Switch(dsConverse))
        header_ += "  (" + options_.ConverseMethodName + ")" + kCRLF;

    KVPlaceClass place;
    ZoneRecord zone;
    // Place and zone come from the same source, either the chart or the request, so the printed
    // location and the zone belong together.
    if (request.UseNatal()) {
        const ChartDetails& details = ChartSlot(report.RadixDynChart()).Chart.Details;
        place = MakePlaceObject(details);
        zone = details.Zone;
    } else {
        place = request.GetPlace();
        zone = MakeZoneRecord(request.TimeZone(), request.TimeZoneMnemonic());
    }
    // TimeZoneText reads this record, so all of its fields are filled before the report period
    // line is composed.
    DynamicReportZoneRecord& reportZone = settings_.DynamicReportZone;
    reportZone.YearBound = static_cast<std::int16_t>(report.endyear() + 1);
    reportZone.FixedZone = !request.AutoDST();
    reportZone.Longitude = place.Longi();
    reportZone.Zone = zone;
    reportZone.Lookup = options_.Zones;
    // Both codes start as unknown and stay so without an atlas or with a fixed zone, which makes
    // TimeZoneText fall back to its "(Fixed)" form.
    std::int16_t codeA = kNoAtlasPlaceCode;
    std::int16_t codeB = kNoAtlasPlaceCode;
    if (options_.Zones && !reportZone.FixedZone)
        options_.Zones->FindCity(place, codeA, codeB);
    reportZone.AtlasCode1 = codeA;
    reportZone.AtlasCode2 = codeB;

    header_ += std::string(kCRLF) + "Report Period: " + report.StartDate() + " to " +
               report.EndDate() + ", Time Zone " +
               TimeZoneText(report.JulDayStart() - report.JulDayTrOffSet(), report.endyear());
    // The place matters to the reader only when some listed point depends on an angle.
    if (usesAngle)
        header_ += std::string(kCRLF) + "Report Location:  " + StripAtNull(place.Placename()) +
                   " " + StripAtNull(place.Country()) + ", " + LatitudeText(place.Lati()) + " " +
                   LongitudeText(place.Longi());
}

std::string ReportWriter::TimeZoneText(double julDay, int maxYear)
{
    DynamicReportZoneRecord& zone = settings_.DynamicReportZone;
    std::string text = TimeZoneRecordText(zone.Zone) + " (Fixed)";
    if (zone.AtlasCode2 != kNoAtlasPlaceCode && !zone.FixedZone && zone.Lookup) {
        // The atlas answers up to the end of its tables; the report's year
        // bound only keeps the old look-up short.
        (void)maxYear;
        // The zone hours shift the moment before the look-up: 6 hours add 0.25 day. The result
        // replaces the stored zone, so a second call starts from the hours found by the first.
        zone.Zone = zone.ZoneAt(julDay + zone.Zone.hours / 24.0);
        text = TimeZoneRecordText(zone.Zone) + " (Auto DST)";
    }
    return text;
}

void ReportWriter::ApplyHeader(bool merging)
{
    // Merging keeps the text of the earlier report and adds this one below it; otherwise the
    // earlier text is lost, including a note that it was stopped. The writer's own texts are not
    // cleared.
    if (merging) {
        const std::string merged = std::string(kCRLF) + kCRLF + "Merged Report:" + kCRLF;
        settings_.DynamicHeaderText += merged + header_;
        settings_.DynamicBriefText += merged + brief_;
    } else {
        settings_.DynamicHeaderText = header_;
        settings_.DynamicBriefText = brief_;
    }
}

void ReportWriter::Changed(int done)
{
    // The flag is only ever raised here, so a later answer to go on does not cancel an earlier
    // stop.
    if (!ReportProgress(options_.Progress, done, 100))
        stopAsked_ = true;
}

void ReportWriter::InitializeReport()
{
    // Cleared before Changed(0) below, because that first call may already bring a stop, which
    // ShowDynamicProgress then returns.
    stopAsked_ = false; // a new run
    switch (settings_.DynamicRunCaller) {
    case dcReportWindow:
        display_.Percent = 0;
        display_.ProgressVisible = true;
        display_.Status = "Initialising";
        display_.ControlsEnabled = false;
        display_.PrintEnabled = false;
        display_.CancelEnabled = true;
        display_.ReportBoxCleared = true;
        break;
    case dcCalendar:
        display_.ProgressDialogShown = true;
        display_.Percent = 0;
        break;
    default:
        break;
    }
    Changed(0);
}

bool ReportWriter::ShowDynamicProgress(double ratioDone)
{
    const double ratio = std::clamp(ratioDone, 0.0, 1.0);
    // Rounding down means 100 appears only at a ratio of 1 or more; 0.999 still shows 99.
    const int percent = static_cast<int>(std::floor(ratio * 100));
    // Only the calendar has its percentage written into the display at each step; other callers
    // receive it through the callback.
    if (settings_.DynamicRunCaller == dcCalendar) {
        display_.ProgressDialogShown = true;
        display_.Percent = percent;
    }
    // A stop asked once stays for the run to see.
    Changed(percent);
    return !stopAsked_;
}

void ReportWriter::MarkReportStopped(DynamicReportClass& report, const std::string& dateText)
{
    report.SetEarlyExitDate(dateText);
    // The note goes to the published texts, not to header_ and brief_, so calling ApplyHeader
    // without merging afterwards would erase it.
    const std::string note = std::string(kCRLF) + kCRLF + "Report was stopped at " + dateText;
    settings_.DynamicHeaderText += note;
    settings_.DynamicBriefText += note;
}

void ReportWriter::CompleteReport()
{
    // The display takes its final state before the callback runs, so a window that repaints on
    // that call shows the finished run.
    switch (settings_.DynamicRunCaller) {
    case dcReportWindow:
        display_.Percent = 100;
        display_.Status = "Finished";
        display_.SortIndex = settings_.DynSort;
        display_.ControlsEnabled = true;
        display_.PrintEnabled = options_.PrinterAvailable;
        display_.CancelEnabled = false;
        display_.SelectedLine = 0;
        break;
    case dcCalendar:
        display_.ProgressDialogShown = false;
        break;
    default:
        display_.Status = "Sorting report by date...";
        break;
    }
    // The run is over: an answer of stop has nothing left to stop.
    ReportProgress(options_.Progress, 100, 100);
}

void ReportWriter::InitDynRepColumns()
{
    InitDynRepColumns(DynamicColumnsFile());
}

void ReportWriter::InitDynRepColumns(const std::string& iniFile)
{
    // The zn:: prefix is required: inside the class the member overloads hide the free function of
    // the same name. The columns follow from the request list, so that list must be complete by
    // now.
    settings_.DynamicReportColumns = zn::InitDynRepColumns(settings_.RequestList, iniFile);
}

} // namespace zn
