// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/lunar_phase_chart.h"

#include <algorithm>
#include <cmath>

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

// Turns a request for lunar phases, eclipses or single new and full Moons into moments, and the
// picked moments into charts. FindLunarPhaseMoments checks the request, has StartSearch fill a
// Search with the moment and the Moon's elongation, and hands that to the list, eclipse or syzygy
// finder, which appends to the result. The caller then passes the result and its picks to
// MakeLunarPhaseCharts. Both stages depend on CurrentPlaceZoneContext, set by the first and read
// by LunarPhaseLocalTime, so the search must come first, with no other search in between.
// CalcEclipseChart charts one eclipse record on its own.
constexpr double kFamilySpacing = 9.25; // lunations
constexpr double kEclipseListLead = 365.25;
constexpr double kNextEclipseGap = 10;
constexpr int kNameChars = 50;
constexpr const char* kCannotCalculate = "Cannot Calculate";

// The index is folded into 0 to 7 and the table is read from entry 1, so 9 gives entry 2, the same
// as 1.
std::string PhaseName(int i)
{
    return LunarPhaseNames[static_cast<size_t>(ModReal(i, 8)) + 1];
}

// "Full", "3rd Q", "New", "1st Q".
std::string QuarterName(int i)
{
    // The order starts at the full Moon, so an elongation of 0 has index 2. Items count from 1:
    // index 5 folds to 1 and reads item 2, the third quarter.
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

std::string EclipseText(const EclipseFound& e)
{
    // The type text call fills the suffix, so it runs in a statement of its own before the parts
    // are joined.
    std::string suffix;
    const std::string type = e.kind == kEclipseSolar ? SolarEclipseTypeText(e.solar.type, suffix)
                                                     : LunarEclipseTypeText(e.lunar.type, suffix);
    return type + " Eclipse" + suffix;
}

// What the finders need to know of the request. StartSearch fills it once and the finders only
// read it.
struct Search {
    int type = 0;
    PhasePlace place;
    double baseJD = 0, rate = 1; // type 1: the progression
    double natalPhase = 0;       // type 3
    double jd = 0;               // the request moment, universal time
    double jde = 0;              // the request moment (type 1: progressed), ephemeris time
    double elongation = 0;       // Moon - Sun at jde
    int occurrence = 0;
};

// The moment shown and charted: a progressed moment turned into the real
// one.
double RealMoment(const Search& s, double g)
{
    // Undoes the scaling of StartSearch. At a rate of 0.01, a progressed moment 30 days after the
    // base stands for a real one 3000 days after it.
    if (s.type == kPhaseProgressed)
        return s.baseJD + (g - s.baseJD) / s.rate;
    return g;
}

// Moments already in the list are left alone here; a finder that must return nothing clears them
// itself.
void Fail(LunarPhaseMoments& found, const std::string& text, int style, const std::string& title)
{
    found.failed = true;
    found.message = {text, style, title};
}

void FailCannotCalculate(LunarPhaseMoments& found, const std::string& text)
{
    Fail(found, text, msg::Critical, kCannotCalculate);
}

// The list of types 1 to 6: `count` moments from day S on, each the next
// multiple of `step` degrees of elongation, n to a lunation (the families:
// one each kFamilySpacing lunations).
struct ListPlan {
    double step = 360, S = 0;
    int n = 1, count = 0;
};

// Sets where the list starts, counted back from the request moment at the mean speed of 360
// degrees of elongation a synodic month. The starts are estimates, which SettleElongation later
// refines. firstName changes only for the types whose names follow from the phase.
ListPlan PlanOfList(const Search& s, int count, int& firstName)
{
    ListPlan p;
    p.count = count;
    p.S = s.jde;
    const double E = s.elongation;
    switch (s.type) {
    case kPhaseProgressed:
        // The list opens one phase before the latest one. With E = 100 the latest phase was at 90;
        // S goes back 10 + 45 = 55 degrees to 45, and firstName is 55 / 45 cut to 1, the phase at
        // 45.
        p.step = 45;
        p.n = 8;
        firstName = static_cast<int>(ModReal(E - 45, 360) / 45);
        p.S = s.jde - (ModReal(E, 45) + 45) / 360 * kSynodicMonthDays;
        break;
    case kPhaseTransiting:
        p.step = 90;
        // The list opens three quarters before the latest one. With E = 100, S goes back 10 + 270
        // = 280 degrees, to a full Moon. firstName is 280 / 90 cut to 3, and ChartName adds 1,
        // which folds to index 0, "Full".
        p.n = 4;
        firstName = static_cast<int>(ModReal(E + 180, 360) / 90);
        p.S = s.jde - (ModReal(E, 90) + 270) / 360 * kSynodicMonthDays;
        break;
    case kPhaseReturns:
        // Starts a month early, so that the list can open with a return before the request moment.
        p.S = s.jde - kSynodicMonthDays;
        break;
    case kPhaseFamilyNew: {
        p.step = 90;
        p.n = 4;
        // A family opens with its new Moon, index 2. Each further member lies 9.25 lunations on,
        // and the quarter left over moves the phase by 90 degrees: new, first quarter, full, third
        // quarter.
        firstName = 2;
        const double F = s.occurrence == OccurrenceCurrent   ? 0
                         : s.occurrence == OccurrenceNearest ? (E < 180 ? 0 : 360)
                                                             : 360;
        // F picks the new Moon that opens the family. With E = 200 the current one lies 200
        // degrees back (F = 0), while the nearest and the next lie 160 degrees ahead (F = 360).
        p.S = s.jde - (E - F) / 360 * kSynodicMonthDays;
        // A family has four members whatever count was asked for.
        p.count = 4;
        break;
    }
    case kPhaseFamilyInProgress: {
        p.step = 90;
        p.n = 4;
        firstName = 2;
        // Q chooses between the latest quarter (0) and the coming one (90). For the nearest, 45
        // degrees past a quarter is the turning point.
        const double Q = s.occurrence == OccurrenceCurrent   ? 0
                         : s.occurrence == OccurrenceNearest ? (ModReal(E, 90) < 45 ? 0 : 90)
                                                             : 90;
        // k is the place of the chosen quarter in its family, 0 for the new Moon. With E = 100 and
        // Q = 0, 280 / 90 gives 3, and (3 + 2) % 4 = 1, the first quarter. S then goes back 10
        // degrees to that quarter and one family spacing more to the new Moon.
        const int k = (static_cast<int>(ModReal(E + 180 + Q, 360) / 90) + 2) % 4;
        p.S = s.jde - (ModReal(E, 90) - Q) / 360 * kSynodicMonthDays -
              k * kFamilySpacing * kSynodicMonthDays;
        p.count = 4;
        break;
    }
    case kPhaseEclipseList:
        // The list opens with eclipses of the year before the request moment.
        p.S = s.jde - kEclipseListLead;
        break;
    default:
        break;
    }
    return p;
}

// Types 1 to 6. A phase that does not settle ends the search with its
// message; the eclipse list ends where the catalogue does.
void FindListedMoments(const Search& s, const ListPlan& p, CalcChartSlot& work,
                       LunarPhaseMoments& found)
{
    double next = p.S - DeltaT(p.S); // the eclipse catalogue is universal time
    for (int j = 0; j < p.count; ++j) {
        LunarPhaseMoment m;
        if (s.type == kPhaseEclipseList) {
            const EclipseFound e = FindNextEclipse(next, kEclipseAfter);
            // Running out of eclipses is no failure: those already found are kept.
            if (e.failed)
                break;
            m.jd = e.jd;
            m.universal = true;
            m.description = EclipseText(e);
            // The next search starts ten days on, so it cannot find the same eclipse again. A
            // solar and a lunar eclipse can follow each other in about two weeks, so a much longer
            // gap could skip one.
            next = e.jd + kNextEclipseGap;
        } else {
            const bool family = s.type == kPhaseFamilyNew || s.type == kPhaseFamilyInProgress;
            // Both guesses are counted from S and not from the moment settled before, so the
            // uneven speed of the Moon does not add up along the list.
            const double g = family ? p.S + j * kFamilySpacing * kSynodicMonthDays
                                    : p.S + j * kSynodicMonthDays / p.n;
            // Moon - Sun (less the natal phase for returns) a multiple of step.
            LunarPhaseResult settled;
            SettleElongation(work, g, s.type == kPhaseReturns ? s.natalPhase : 0, p.step, s.place,
                             settled);
            if (settled.failed) {
                FailCannotCalculate(found, "Unable to find lunar phase due to non-convergence of "
                                           "iteration.");
                // Later moments take their names from their place in the list, so a list with a
                // gap is not returned: one failure empties it.
                found.moments.clear();
                return;
            }
            // For type 1 the phase was settled in progressed time, and the list needs the real
            // date. The other types pass through unchanged.
            m.jd = RealMoment(s, settled.phaseJD);
            m.moonLongitude = settled.moonLongitude;
        }
        found.moments.push_back(m);
    }
}

// Brings the three searches to one result type. Just the record that matches kind is filled, so
// readers must test failed first and then kind.
EclipseFound FindEclipseOfKind(int type, double from, int direction)
{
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
}

// Types 7 to 9: the eclipse before, after or nearest the request moment.
void FindSingleEclipse(const Search& s, LunarPhaseMoments& found)
{
    // For these types jde is jd plus DeltaT(jd), so this gives back the universal time the
    // catalogue is searched in.
    const double ut = s.jde - DeltaT(s.jd);
    EclipseFound e;
    if (s.occurrence == OccurrenceCurrent) {
        e = FindEclipseOfKind(s.type, ut, kEclipseBefore);
    } else if (s.occurrence == OccurrenceNext) {
        e = FindEclipseOfKind(s.type, ut, kEclipseAfter);
    } else {
        // A side without an eclipse gives way to the other; if both fail, the failed result is
        // carried on to the message below. At equal distance the earlier eclipse is taken.
        const EclipseFound before = FindEclipseOfKind(s.type, ut, kEclipseBefore);
        const EclipseFound after = FindEclipseOfKind(s.type, ut, kEclipseAfter);
        if (before.failed)
            e = after;
        else if (after.failed)
            e = before;
        else
            e = (after.jd - ut) < (ut - before.jd) ? after : before;
    }
    if (e.failed) {
        Fail(found, "No eclipse found.", msg::Exclamation, "No Eclipse");
        return;
    }
    LunarPhaseMoment m;
    m.jd = e.jd;
    m.universal = true;
    m.description = EclipseText(e);
    found.moments.push_back(m);
}

// Types 10 to 12: the new Moon, full Moon or either, before, after or
// nearest the request moment.
void FindSingleSyzygy(const Search& s, const CalcSettings& options, LunarPhaseMoments& found)
{
    const double E = s.elongation;
    double target = 0;
    int mode = 0;
    bool forwards = false;
    // First the direction of the nearest one. With E = 200 the new Moon is 160 degrees ahead and
    // 200 behind, so the search goes forwards; for either kind, E = 100 has the full Moon 80 ahead
    // and the new Moon 100 behind. The comma in the full Moon branch keeps both assignments under
    // its condition.
    if (s.type == kPhaseNewMoon)
        forwards = E >= 180;
    else if (s.type == kPhaseFullMoon)
        forwards = E <= 180, target = 180;
    else
        forwards = ModReal(E, 180) > 90, mode = 1;
    // Current and next overrule the nearest direction; any other occurrence leaves it as it is.
    if (s.occurrence == OccurrenceCurrent)
        forwards = false;
    else if (s.occurrence == OccurrenceNext)
        forwards = true;
    const LunarPhaseResult r = FindLunarPhase(s.jde, s.place.latitude, s.place.longitude, E, target,
                                              forwards ? 1 : -1, mode, options);
    if (r.failed) {
        FailCannotCalculate(found,
                            "Unable to find lunar phase due to non-convergence of iteration.");
        return;
    }
    LunarPhaseMoment m;
    m.jd = r.phaseJD;
    m.moonLongitude = r.moonLongitude;
    // A search for either kind does not say which it found, so the longitudes decide. The
    // difference is folded to -180 to 180 first: Sun less Moon of 359.95 becomes -0.05 and counts
    // as new, where a plain comparison with 0 would miss it.
    if (s.type == kPhaseNewMoon)
        m.description = NewMoonText();
    else if (s.type == kPhaseFullMoon)
        m.description = FullMoonText();
    else
        m.description = std::fabs(ModReal(r.sunLongitude - r.moonLongitude + 180, 360) - 180) < 0.1
                            ? NewMoonText()
                            : FullMoonText();
    found.moments.push_back(m);
}

// The request moment (progressed for type 1), the natal phase of type 3 and
// the elongation at the moment; false when the request cannot be searched.
bool StartSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                 const ProgressionSettings& settings, const CalcSettings& options,
                 CalcChartSlot& work, Search& s, LunarPhaseMoments& found)
{
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    s.type = request.ChartType;
    s.occurrence = request.Occurrence;
    s.place = {options.parallax, u.latitude, u.longitude};
    // Zone hours are added to clock time to reach universal time. At 20:00 with a zone of 5 the
    // sum is 25 hours, which runs into the next day by itself.
    s.jd = JulianDayOfDate(u.day, u.month, u.year) +
           (u.hour + u.minute / 60.0 + u.second / 3600.0 + u.zoneHours) / 24;
    s.jde = s.jd + DeltaT(s.jd);
    if (s.type == kPhaseProgressed) {
        s.baseJD = ChartSlot(baseSlot).EphemerisJulianDay;
        s.rate = ProgressionRate(1, settings.progDay, settings.userProgRate);
        // RealMoment divides by the rate later. Written this way, the test turns away zero,
        // negative and undefined rates alike.
        if (!(s.rate > 0))
            return false;
        // From here on jde is progressed time, so the elongation and the list plan are worked out
        // there.
        s.jde = s.baseJD + (s.jde - s.baseJD) * s.rate;
    } else if (s.type == kPhaseReturns) {
        const CalcChartSlot& base = ChartSlot(baseSlot);
        s.natalPhase = ModReal(base.Longitude[ptMoon] - base.Longitude[ptSun], 360);
    }
    PositionMoonAndSun(work, s.jde, s.place);
    // A negative longitude marks a position that could not be calculated. It must be caught before
    // the subtraction, whose folded result would look like a real elongation.
    if (work.Longitude[ptMoon] < 0 || work.Longitude[ptSun] < 0) {
        FailCannotCalculate(found, "Date for calculation is outside the range of the ephemeris.");
        return false;
    }
    s.elongation = ModReal(work.Longitude[ptMoon] - work.Longitude[ptSun], 360);
    return true;
}

// The base slot is checked and read for these types alone; for the others it may be any number.
bool NeedsBase(int type)
{
    return type == kPhaseProgressed || type == kPhaseReturns;
}

// The name of the chart of moment l.
std::string ChartName(const LunarPhaseMoments& found, size_t l, const std::string& dateText)
{
    const int li = static_cast<int>(l);
    const int type = found.type;
    // Type 2 needs one more than the families because PlanOfList counts its first name from the
    // quarter before.
    if (type == kPhaseTransiting)
        return LunarQuarterName(found.firstName + li + 1) + " Moon " + dateText;
    if (type == kPhaseReturns)
        return found.baseName;
    if (type == kPhaseFamilyNew || type == kPhaseFamilyInProgress)
        return LunarQuarterName(found.firstName + li) + " Moon " + dateText;
    // The quarters and returns have left by now, so this takes the eclipse types, whose names
    // carry no date. Progressed charts get their names in MakeLunarPhaseCharts.
    if (type <= kPhaseEclipseLunar)
        return found.moments[l].description;
    return found.moments[l].description + " " + dateText;
}

} // namespace

std::string LunarPhaseName(int i)
{
    return PhaseName(i);
}

std::string LunarQuarterName(int i)
{
    return QuarterName(i);
}

// The zone is looked up by universal time, so delta T comes off the phase moments first; eclipse
// moments are universal already. The zone goes back to the caller, who stores it with the date.
DateTimeRecord LunarPhaseLocalTime(const LunarPhaseMoment& m, ZoneRecord& zone)
{
    const double deltaT = m.universal ? 0 : DeltaT(m.jd);
    zone = ZoneAtDateOfContext(m.jd - deltaT, CurrentPlaceZoneContext);
    return LocalDateTimeOfJulianDay(m.jd, zone.hours, deltaT);
}

LunarPhaseMoments FindLunarPhaseMoments(int baseSlot, const SubsidiaryRequestRecord& request,
                                        const ProgressionSettings& settings,
                                        const CalcSettings& options, PlaceZoneLookup* zones)
{
    LunarPhaseMoments found;
    found.type = request.ChartType;
    const int type = found.type;
    if (type < kPhaseProgressed || type > kPhaseSyzygy ||
        (NeedsBase(type) && (baseSlot < 1 || baseSlot > kChartSlots))) {
        found.failed = true;
        return found;
    }
    // Set before the searches and left in place afterwards for LunarPhaseLocalTime.
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);
    TempChartSlot temp("CalcLunarPhaseChart");
    if (!temp) {
        found.failed = true;
        return found;
    }
    CalcChartSlot& work = temp.slot();
    work = CalcChartSlot{};
    work.Chart.Coordinates = 1;
    if (NeedsBase(type))
        found.baseName = TrimBlanks(StripAtNull(ChartSlot(baseSlot).Chart.Details.Name));

    Search s;
    if (!StartSearch(baseSlot, request, settings, options, work, s, found)) {
        found.failed = true;
        return found;
    }
    if (type <= kPhaseEclipseList) {
        // A negative count becomes 0, which gives an empty list and no failure.
        const int count = std::max(0, static_cast<int>(std::lround(request.LunarPhaseValue)));
        FindListedMoments(s, PlanOfList(s, count, found.firstName), work, found);
    } else if (type <= kPhaseEclipseLunar) {
        FindSingleEclipse(s, found);
    } else {
        FindSingleSyzygy(s, options, found);
    }
    return found;
}

SpecialChartRun MakeLunarPhaseCharts(int baseSlot, const SubsidiaryRequestRecord& requestIn,
                                     const LunarPhaseMoments& found,
                                     const std::vector<bool>& picked,
                                     const ProgressionSettings& settings,
                                     const CalcSettings& options, const SpecialChartKeep& keep)
{
    SpecialChartRun run;
    // A working copy: its date, zone, class and type are overwritten for each chart. The branches
    // below therefore test the type of the search result and not the one in the request.
    SubsidiaryRequestRecord request = requestIn;
    const int type = found.type;
    for (size_t l = 0; l < found.moments.size(); ++l) {
        // A moment without a flag counts as not picked. The index stays that of the full list, so
        // names remain right when moments are skipped.
        if (l >= picked.size() || !picked[l])
            continue;
        ZoneRecord zone;
        const DateTimeRecord t = LunarPhaseLocalTime(found.moments[l], zone);
        request.Details.DateTime = t;
        request.Details.Zone = zone;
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
                    ("Lunar Phase: " + PhaseName(found.firstName + static_cast<int>(l)))
                        .substr(0, kNameChars);
        } else {
            request.ChartClass = ChartClassNatal;
            request.ChartType = ChartTypeChart;
            if (type == kPhaseReturns) {
                request.ChartClass = ChartClassReturn;
                request.ChartType = ChartTypeAdvanced;
                request.ParamA = ptMoon;
                request.ParamB = ptSun;
                request.ParamC = 1;
            }
            const std::string dateText = DateRecordText(t, request.Details.CalendarStyle);
            request.Details.Name = ChartName(found, l, dateText).substr(0, kNameChars);
            ChartRecord record;
            InitChartRecord(record, options);
            ChartRecordFromRequest(request, record, options);
            slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, options);
            if (slot > 0)
                ChartSlot(slot).Saved = 0;
        }
        // Charts made before the failure stay in the run and have already been handed to keep.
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
    // An empty record (day 0) is no eclipse.
    if ((kind == kEclipseSolar ? solar.day : lunar.day) <= 0 || !(moment > 0))
        return 0;
    ChartRecord record;
    InitChartRecord(record, options);
    // An id that is not in the list falls back to the default place, as no id does.
    if (chartId > 0) {
        const int slot = ChartSlotOfId(chartId);
        if (slot > 0)
            record.Details = ChartSlot(slot).Chart.Details;
    }
    // The moment is universal time, so delta T is 0. The zone is the one in the record and is not
    // looked up again for the eclipse date.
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
