#include "calc/derived/lunar_phase_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/chart_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

namespace {

constexpr double kFamilySpacing = 9.25; // lunations
constexpr double kEclipseListLead = 365.25;
constexpr double kNextEclipseGap = 10;
constexpr int kNameChars = 50;
constexpr const char* kCannotCalculate = "Cannot Calculate";

std::string PhaseName(int i)
{
    return LunarPhaseNames[static_cast<size_t>(ModReal(i, 8)) + 1];
}

// "Full", "3rd Q", "New", "1st Q".
std::string QuarterName(int i)
{
    return GetResourceText(1350, static_cast<int>(ModReal(i, 4)) + 1);
}

std::string NewMoonText()
{
    return QuarterName(2) + " Moon";
}
std::string FullMoonText()
{
    return QuarterName(0) + " Moon";
}

std::string MoonPositionText(double longitude)
{
    return FormatSignedDMS(longitude, 1, 2, VbFalse, VbTrue, VbFalse, VbFalse, VbFalse, VbTrue);
}

std::string EclipseText(const EclipseFound& e)
{
    std::string suffix;
    const std::string type = e.kind == kEclipseSolar ? SolarEclipseTypeText(e.solar.type, suffix)
                                                     : LunarEclipseTypeText(e.lunar.type, suffix);
    return type + " Eclipse" + suffix;
}

// One found moment: ephemeris time for the phases, universal time for the
// eclipses (universal true).
struct Moment {
    double jd = 0;
    double moonLongitude = 0;
    bool universal = false;
    std::string description;
};

struct Search {
    int type = 0;
    PhasePlace place;
    double baseJD = 0, rate = 1; // type 1: the progression
    double natalPhase = 0;       // type 3
};

// The moment shown and charted: a progressed moment turned into the real
// one.
double RealMoment(const Search& s, double g)
{
    if (s.type == kPhaseProgressed)
        return s.baseJD + (g - s.baseJD) / s.rate;
    return g;
}

// The zone at the moment and the local date and time in it.
DateTimeRecord LocalTimeOf(const Moment& m, ZoneRecord& zone)
{
    const double deltaT = m.universal ? 0 : DeltaT(m.jd);
    zone = ZoneAtDateOfContext(m.jd - deltaT, CurrentPlaceZoneContext);
    return LocalDateTimeOfJulianDay(m.jd, zone.hours, deltaT);
}

std::string FailureReported(const std::string& text)
{
    ShowMessage(text, msg::Critical, kCannotCalculate);
    return text;
}

} // namespace

SpecialChartRun CalcLunarPhaseChart(int baseSlot, const SubsidiaryRequestRecord& requestIn,
                                    const ProgressionSettings& settings,
                                    const CalcSettings& options, const SpecialChartKeep& keep,
                                    PlaceZoneLookup* zones)
{
    SpecialChartRun run;
    SubsidiaryRequestRecord request = requestIn;
    const int type = request.ChartType;
    if (type < kPhaseProgressed || type > kPhaseSyzygy) {
        run.failed = true;
        return run;
    }
    const bool needsBase = type == kPhaseProgressed || type == kPhaseReturns;
    if (needsBase && (baseSlot < 1 || baseSlot > kChartSlots)) {
        run.failed = true;
        return run;
    }
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);
    TempChartSlot temp("CalcLunarPhaseChart");
    if (!temp) {
        run.failed = true;
        return run;
    }
    CalcChartSlot& work = temp.slot();
    work = CalcChartSlot{};
    work.Chart.Coordinates = 1;

    Search s;
    s.type = type;
    s.place = {options.parallax, u.latitude, u.longitude};
    const std::string baseName =
        needsBase ? TrimBlanks(StripAtNull(ChartSlot(baseSlot).Chart.Details.Name)) : std::string();

    const double jd = JulianDayOfDate(u.day, u.month, u.year) +
                      (u.hour + u.minute / 60.0 + u.second / 3600.0 + u.zoneHours) / 24;
    double jde = jd + DeltaT(jd);
    if (type == kPhaseProgressed) {
        s.baseJD = ChartSlot(baseSlot).EphemerisJulianDay;
        s.rate = ProgressionRate(1, settings.progDay, settings.userProgRate);
        if (!(s.rate > 0)) {
            run.failed = true;
            return run;
        }
        jde = s.baseJD + (jde - s.baseJD) * s.rate;
    } else if (type == kPhaseReturns) {
        const CalcChartSlot& base = ChartSlot(baseSlot);
        s.natalPhase = ModReal(base.Longitude[ptMoon] - base.Longitude[ptSun], 360);
    }
    PositionMoonAndSun(work, jde, s.place);
    if (work.Longitude[ptMoon] < 0 || work.Longitude[ptSun] < 0) {
        FailureReported("Date for calculation is outside the range of the ephemeris.");
        run.failed = true;
        return run;
    }
    const double E = ModReal(work.Longitude[ptMoon] - work.Longitude[ptSun], 360);

    ChartSelectionList list;
    list.caption = "Chart Selection";
    list.helpContext = 1000001952;
    std::vector<Moment> moments;
    int count = std::max(0, static_cast<int>(std::lround(request.LunarPhaseValue)));
    double step = 360, S = jde;
    int n = 1, i0 = 0;
    const int occurrence = request.Occurrence;

    switch (type) {
    case kPhaseProgressed:
        step = 45;
        n = 8;
        i0 = static_cast<int>(ModReal(E - 45, 360) / 45);
        S = jde - (ModReal(E, 45) + 45) / 360 * kSynodicMonthDays;
        list.tabStops = {60, 120};
        list.label = "Progressed Lunar Phases\r\n" + baseName;
        break;
    case kPhaseTransiting:
        step = 90;
        n = 4;
        i0 = static_cast<int>(ModReal(E + 180, 360) / 90);
        S = jde - (ModReal(E, 90) + 270) / 360 * kSynodicMonthDays;
        list.tabStops = {30, 80, 110};
        list.label = "Lunar Phases - " + TrimBlanks(StripAtNull(request.Details.Place));
        break;
    case kPhaseReturns:
        S = jde - kSynodicMonthDays;
        list.tabStops = {80, 120};
        list.label = "Lunar Phase Returns\r\n" + baseName;
        break;
    case kPhaseFamilyNew: {
        step = 90;
        n = 4;
        i0 = 2;
        const double F = occurrence == OccurrenceCurrent   ? 0
                         : occurrence == OccurrenceNearest ? (E < 180 ? 0 : 360)
                                                           : 360;
        S = jde - (E - F) / 360 * kSynodicMonthDays;
        count = 4;
        list.tabStops = {30, 80, 130};
        list.label = "Lunar Phase Family";
        break;
    }
    case kPhaseFamilyInProgress: {
        step = 90;
        n = 4;
        i0 = 2;
        const double Q = occurrence == OccurrenceCurrent   ? 0
                         : occurrence == OccurrenceNearest ? (ModReal(E, 90) < 45 ? 0 : 90)
                                                           : 90;
        const int k = (static_cast<int>(ModReal(E + 180 + Q, 360) / 90) + 2) % 4;
        S = jde - (ModReal(E, 90) - Q) / 360 * kSynodicMonthDays -
            k * kFamilySpacing * kSynodicMonthDays;
        count = 4;
        list.tabStops = {30, 80, 130};
        list.label = "Lunar Phase Family";
        break;
    }
    case kPhaseEclipseList:
        S = jde - kEclipseListLead;
        list.tabStops = {80, 120};
        list.label = "Eclipses - " + TrimBlanks(StripAtNull(request.Details.Place));
        break;
    default:
        count = 1;
        break;
    }

    if (type <= kPhaseEclipseList) {
        double next = S - DeltaT(S); // the eclipse catalogue is universal time
        for (int j = 0; j < count; ++j) {
            Moment m;
            if (type == kPhaseEclipseList) {
                const EclipseFound e = FindNextEclipse(next, kEclipseAfter);
                if (e.failed)
                    break;
                m.jd = e.jd;
                m.universal = true;
                m.description = EclipseText(e);
                next = e.jd + kNextEclipseGap;
            } else {
                const bool family = type == kPhaseFamilyNew || type == kPhaseFamilyInProgress;
                const double g = family ? S + j * kFamilySpacing * kSynodicMonthDays
                                        : S + j * kSynodicMonthDays / n;
                // Moon - Sun (less the natal phase for returns) a multiple of step.
                LunarPhaseResult settled;
                SettleElongation(work, g, s.type == kPhaseReturns ? s.natalPhase : 0, step, s.place,
                                 settled);
                if (settled.failed) {
                    FailureReported("Unable to find lunar phase due to non-convergence of "
                                    "iteration.");
                    run.failed = true;
                    return run;
                }
                m.jd = RealMoment(s, settled.phaseJD);
                m.moonLongitude = settled.moonLongitude;
            }
            moments.push_back(m);
        }
        for (size_t j = 0; j < moments.size(); ++j) {
            ZoneRecord zone;
            const DateTimeRecord t = LocalTimeOf(moments[j], zone);
            const std::string date =
                FormatDateText(t.day, t.month, t.year, request.Details.CalendarStyle);
            const std::string time = FormatTimeText(t.hour, t.minute, t.second);
            const std::string position = MoonPositionText(moments[j].moonLongitude);
            const int jj = static_cast<int>(j);
            switch (type) {
            case kPhaseProgressed:
                list.lines.push_back(PhaseName(i0 + jj) + "  \t" + date + "\t" + position);
                break;
            case kPhaseTransiting:
                list.lines.push_back(QuarterName(i0 + jj + 1) + "\t" + date + "\t" + time + "\t" +
                                     position);
                break;
            case kPhaseReturns:
                list.lines.push_back(date + "\t" + time);
                break;
            case kPhaseEclipseList:
                list.lines.push_back(date + "\t" + moments[j].description);
                break;
            default:
                list.lines.push_back(QuarterName(i0 + jj) + "\t" + date + "\t" + time + "\t" +
                                     position);
                break;
            }
        }
    } else {
        Moment m;
        if (type <= kPhaseEclipseLunar) {
            const double ut = jde - DeltaT(jd);
            auto find = [type](double from, int direction) {
                if (type == kPhaseEclipseAny)
                    return FindNextEclipse(from, direction);
                EclipseFound e;
                if (type == kPhaseEclipseSolar) {
                    const SolarEclipseFound f = FindSolarEclipse(from, direction);
                    e.failed = f.failed;
                    e.jd = f.jd;
                    e.kind = kEclipseSolar;
                    e.solar = f.record;
                } else {
                    const LunarEclipseFound f = FindLunarEclipse(from, direction);
                    e.failed = f.failed;
                    e.jd = f.jd;
                    e.kind = kEclipseLunar;
                    e.lunar = f.record;
                }
                return e;
            };
            EclipseFound e;
            if (occurrence == OccurrenceCurrent) {
                e = find(ut, kEclipseBefore);
            } else if (occurrence == OccurrenceNext) {
                e = find(ut, kEclipseAfter);
            } else {
                const EclipseFound before = find(ut, kEclipseBefore);
                const EclipseFound after = find(ut, kEclipseAfter);
                if (before.failed)
                    e = after;
                else if (after.failed)
                    e = before;
                else
                    e = (after.jd - ut) < (ut - before.jd) ? after : before;
            }
            if (e.failed) {
                ShowMessage("No eclipse found.", msg::Exclamation, "No Eclipse");
                run.failed = true;
                return run;
            }
            m.jd = e.jd;
            m.universal = true;
            m.description = EclipseText(e);
        } else {
            double target = 0;
            int mode = 0;
            bool forwards = false;
            if (type == kPhaseNewMoon)
                forwards = E >= 180;
            else if (type == kPhaseFullMoon)
                forwards = E <= 180, target = 180;
            else
                forwards = ModReal(E, 180) > 90, mode = 1;
            if (occurrence == OccurrenceCurrent)
                forwards = false;
            else if (occurrence == OccurrenceNext)
                forwards = true;
            const LunarPhaseResult r = FindLunarPhase(jde, s.place.latitude, s.place.longitude, E,
                                                      target, forwards ? 1 : -1, mode, options);
            if (r.failed) {
                FailureReported("Unable to find lunar phase due to non-convergence of iteration.");
                run.failed = true;
                return run;
            }
            m.jd = r.phaseJD;
            m.moonLongitude = r.moonLongitude;
            if (type == kPhaseNewMoon)
                m.description = NewMoonText();
            else if (type == kPhaseFullMoon)
                m.description = FullMoonText();
            else
                m.description =
                    std::fabs(ModReal(r.sunLongitude - r.moonLongitude + 180, 360) - 180) < 0.1
                        ? NewMoonText()
                        : FullMoonText();
        }
        moments.push_back(m);
        list.lines.push_back(" ");
    }

    list.selected.assign(list.lines.size(), false);
    if (!list.selected.empty())
        list.selected[0] = true;
    if (!ChooseChartLines(list)) {
        run.cancelled = true;
        CancelRequested = false;
        SubsidiaryCancelFlag = true;
        return run;
    }

    for (size_t l = 0; l < moments.size(); ++l) {
        if (!list.selected[l])
            continue;
        ZoneRecord zone;
        const DateTimeRecord t = LocalTimeOf(moments[l], zone);
        request.Details.DateTime = t;
        request.Details.Zone = zone;
        const int li = static_cast<int>(l);
        const std::string dateText = DateRecordText(t, request.Details.CalendarStyle);
        int slot = 0;
        if (type == kPhaseProgressed) {
            int chartClass = 0, chartType = 0;
            request.ProgressionDayType = static_cast<std::uint8_t>(settings.progDay);
            SubsidiaryMethodChartType(1, options.progAngles, chartClass, chartType);
            request.ChartClass = static_cast<std::uint8_t>(chartClass);
            request.ChartType = static_cast<std::uint8_t>(chartType);
            slot = CalcProgressedChart(baseSlot, 0, request, settings, options);
            if (slot > 0)
                ChartSlot(slot).Chart.Details.Name =
                    ("Lunar Phase: " + PhaseName(i0 + li)).substr(0, kNameChars);
        } else {
            request.ChartClass = ChartClassNatal;
            request.ChartType = ChartTypeChart;
            std::string name;
            if (type == kPhaseTransiting) {
                name = QuarterName(i0 + li + 1) + " Moon " + dateText;
            } else if (type == kPhaseReturns) {
                request.ChartClass = ChartClassReturn;
                request.ChartType = ChartTypeAdvanced;
                request.ParamA = ptMoon;
                request.ParamB = ptSun;
                request.ParamC = 1;
                name = baseName;
            } else if (type == kPhaseFamilyNew || type == kPhaseFamilyInProgress) {
                name = QuarterName(i0 + li) + " Moon " + dateText;
            } else if (type <= kPhaseEclipseLunar) {
                name = moments[l].description;
            } else {
                name = moments[l].description + " " + dateText;
            }
            request.Details.Name = name.substr(0, kNameChars);
            ChartRecord record;
            InitChartRecord(record, options);
            ChartRecordFromRequest(request, record, options);
            slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, options);
            if (slot > 0)
                ChartSlot(slot).Saved = 0;
        }
        if (slot < 1) {
            run.failed = true;
            return run;
        }
        run.charts.push_back(slot);
        if (keep)
            keep(slot);
    }
    return run;
}

int CalcEclipseChart(int kind, const SolarEclipseRecord& solar, const LunarEclipseRecord& lunar,
                     int chartId, const CalcSettings& options)
{
    std::string suffix, typeText;
    double moment = 0;
    if (kind == kEclipseSolar) {
        typeText = SolarEclipseTypeText(solar.type, suffix);
        moment = SolarEclipseTime(solar);
    } else if (kind == kEclipseLunar) {
        typeText = LunarEclipseTypeText(lunar.type, suffix);
        moment = LunarEclipseTime(lunar);
    } else {
        // No eclipse of a known kind: no chart at a moment of 0.
        return 0;
    }
    if (!(moment > 0))
        return 0;
    ChartRecord record;
    InitChartRecord(record, options);
    if (chartId > 0) {
        const int slot = ChartSlotOfId(chartId);
        if (slot > 0)
            record.Details = ChartSlot(slot).Chart.Details;
    }
    record.Details.DateTime = LocalDateTimeOfJulianDay(moment, record.Details.Zone.hours, 0);
    record.Details.Name =
        (typeText + " " + GetResourceText(1300, 10) + suffix).substr(0, kNameChars);
    const std::string comment = EclipseDescriptionText(kind, solar, lunar);
    const int slot = CalcRadixChart(record, comment, EventList{}, "", 0, 0, options);
    if (slot > 0)
        ChartSlot(slot).Saved = 0;
    return slot;
}

} // namespace zn
