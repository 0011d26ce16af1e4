#include "calc/derived/return_chart.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "calc/search/point_motion.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/error_text.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Without a window nothing is shown and the first crossing of each return
// is calculated.
class NoReturnSelection : public ReturnSelection {
  public:
    bool Available() override { return false; }
    void ShowProgress(const std::string&, const std::string&) override {}
    bool ChooseReturns(const std::vector<std::string>&, std::vector<bool>&) override
    {
        return true;
    }
    void Hide() override {}
};

Seam<ReturnSelection, NoReturnSelection> g_selection;

constexpr double kOneSecond = 0.000011574074074074073; // days
constexpr const char* kCannotFindTitle = "Cannot Find Return";

void ShowProgress(const std::string& text)
{
    g_selection.Current().ShowProgress("Return Selection", text);
}

void HideSelection()
{
    g_selection.Current().Hide();
}

// Sidereal time, obliquity, RAMC, points, angles, houses of a chart at
// Julian day jd (TT) whose UT date and hour give the sidereal time.
void CastChartAt(CalcChartSlot& chart, int slotNumber, double jd, double latitude, double longitude,
                 bool parallax, const CalcSettings& options)
{
    const double deltaTDays = DeltaT(jd);
    const double ut = jd - deltaTDays;
    const double jd0 = std::floor(ut - 0.5) + 0.5;
    const double utHours = (ut - jd0) * 24;
    const double T = JulianCenturies1900(jd);
    chart.EphemerisJulianDay = jd;
    chart.Centuries = T;
    chart.DeltaT = deltaTDays * 24;
    chart.SiderealTime = SiderealTimeAtHour(SiderealTimeAt0h(jd0), utHours);
    chart.Obliquity = ObliquityAt(T, options);
    chart.RAMC = RAMCFromSiderealTime(chart.SiderealTime, longitude);
    chart.ZodiacOffset = ZodiacOffsetForChart(chart, T, options);
    const double z = chart.ZodiacOffset;
    ComputePoint(chart, 0, 0, T, z, options);
    if (parallax)
        ApplyMoonParallax(chart, T, z, latitude, longitude);
    CalcAngles(chart, chart.RAMC, chart.Obliquity, latitude, z, options);
    CalcEquatorialPositions(chart, chart.Obliquity, z, 0);
    CalcHouses(chart, chart.RAMC, chart.Obliquity, latitude, chart.Chart.HouseSystem, z);
    OrderSelectedPoints(chart, false);
    AssignHousePositions(chart, chart, slotNumber);
}

struct ReturnSearch {
    bool add = false;
    int mode = 1; // 0 the target is given, 1 the body's base position
    int body = ptSun;
    double target = 0;
    int harmonic = 1;
    int count = 1;
    bool precessed = false;
    bool converse = false;
    int occurrence = 0; // -1 current, 0 nearest, 1 next
    double latitude = 0, longitude = 0;
    bool parallax = false;
    ProgressCallback progress; // the caller's, told the returns done of count
};

// The returns of one request into the work slot, or with `add` each into a
// new chart handed to keep.
void FindReturns(ReturnSearch& s, int& baseSlot, CalcChartSlot& work, const CalcSettings& options,
                 const KeepChartCallback& keep, ReturnRun& run)
{
    const double S = 360.0 / s.harmonic;
    CalcChartSlot base = ChartSlot(baseSlot);
    const bool precessed = s.precessed && base.Chart.Zodiac == kTropicalZodiac;
    const bool geocentricBase = base.Chart.Coordinates != CoordinatesHeliocentric;
    double uBase = ReturnTimingUncertainty(base, s.body);
    double target = s.target;
    if (s.count > 1)
        ShowProgress("");

    for (int r = 1; r <= s.count; ++r) {
        ShowProgress("Calculating Return " + std::to_string(r) + " of " + std::to_string(s.count) +
                     "\r\nPlease Wait...");
        double J = work.EphemerisJulianDay;
        int b = 1;
        if (s.converse) {
            J = 2 * base.EphemerisJulianDay - J;
            b = -1;
        }
        double z0 = 0;
        if (base.Chart.Zodiac == kTropicalZodiac && precessed)
            z0 = ZodiacOffset(kFaganAllenZodiac, base.EphemerisJulianDay, false, options);
        else if (base.Chart.Zodiac != kTropicalZodiac)
            z0 = ZodiacOffsetForChart(base, base.Centuries, options);

        if (s.mode == 0) {
            uBase = 0;
        } else if (r == 1) {
            double zp = precessed ? z0 : 0;
            double baseLongitude = base.Longitude[s.body];
            if (s.body >= ptJupiter && s.body <= ptUranus) {
                // A fresh position, in a scratch copy: the base chart stays as it is.
                CalcChartSlot scratch = base;
                ComputePoint(scratch, s.body, s.body, base.Centuries, z0, options);
                baseLongitude = scratch.Longitude[s.body];
                zp = 0;
            }
            target = ModReal(baseLongitude + zp, S);
        }

        work.Chart.Coordinates = CoordinatesHeliocentric;
        int w = s.body;
        if (geocentricBase && (w == ptVulcan || w == ptMercury || w == ptVenus))
            w = ptSun;
        ComputePoint(work, w, w, JulianCenturies1900(J), z0, options);
        if (work.Longitude[w] < 0) {
            ShowMessage("Unable to find return because date is out of range of the ephemeris.",
                        msg::Critical, kCannotFindTitle);
            HideSelection();
            run.failed = true;
            return;
        }
        const double L0 = work.Longitude[w];
        const double P = MeanPeriodDays(w);
        double goal = ModReal((std::floor(L0 / S) + 1) * b * S + target, 360);
        double D = ModReal(goal - L0, S);
        switch (s.occurrence) {
        case -1:
            D = s.converse ? D + (D < 0.1 ? S : 0) : D - S;
            break;
        case 0:
            D = ModReal(D + S / 2, S) - S / 2;
            break;
        default:
            if (s.converse)
                D = r == 1 ? D - S : D - 2 * S;
            else if (r == 1)
                D += D < 0.1 ? S : 0;
            else
                D += D < S / 2 ? S : 0;
            break;
        }
        goal = ModReal(L0 + D, 360);

        const double tolerance = geocentricBase ? 100 : 0;
        // Every step of this return's searches tells the caller r - 1 of
        // count returns are done.
        const ProgressCallback stepProgress = [&s, r](std::int64_t, std::int64_t) {
            return ReportProgress(s.progress, r - 1, s.count);
        };
        const SearchOutcome outcome =
            SearchPointLongitude(work, w, J, D, P, work.LongitudeSpeed[w], goal, tolerance,
                                 precessed, options, stepProgress);
        if (outcome == SearchOutcome::Cancelled) {
            run.cancelled = true;
            HideSelection();
            return;
        }
        if (outcome == SearchOutcome::Failed) {
            ShowMessage("Unable to find return due to non-convergence of iteration.", msg::Critical,
                        kCannotFindTitle);
            HideSelection();
            run.failed = true;
            return;
        }

        std::vector<double> moments;
        if (geocentricBase) {
            work.Chart.Coordinates = CoordinatesGeocentric;
            const LongitudeReturns crossings =
                FindLongitudeReturns(J, s.body, goal, work, precessed, s.latitude, s.longitude,
                                     kReturnCrossings, options, stepProgress);
            if (crossings.cancelled) {
                run.cancelled = true;
                HideSelection();
                return;
            }
            moments = crossings.times;
            if (moments.size() >= 2) {
                std::vector<std::string> lines;
                const float zone = work.Chart.Details.Zone.hours;
                for (size_t i = 0; i < moments.size(); ++i) {
                    const DateTimeRecord local = LocalDateTimeOfJulianDay(moments[i], zone, 0);
                    lines.push_back(DateRecordText(local) + "\t" +
                                    (i % 2 == 0 ? "Direct" : "Retrograde"));
                }
                std::vector<bool> selected(moments.size(), false);
                selected[0] = true;
                if (ReturnSelection& window = g_selection.Current(); window.Available()) {
                    HideSelection();
                    BeepIfSoundsOn();
                    if (!window.ChooseReturns(lines, selected)) {
                        run.cancelled = true;
                        HideSelection();
                        return;
                    }
                }
                std::vector<double> chosen;
                for (size_t i = 0; i < moments.size() && i < selected.size(); ++i)
                    if (selected[i])
                        chosen.push_back(moments[i]);
                moments = chosen;
            }
        } else {
            moments.push_back(J);
        }
        if (moments.empty()) {
            // No geocentric crossing near the estimate: no chart for this
            // return, and the next one is searched from beyond it.
            work.EphemerisJulianDay = s.converse ? 2 * base.EphemerisJulianDay - J : J;
            s.occurrence = 1;
            continue;
        }

        for (double t : moments) {
            t += kOneSecond;
            work.Chart.ChartClass = ChartClassReturn;
            const ZoneRecord zone = ZoneAtDateOfContext(t - DeltaT(t), CurrentPlaceZoneContext);
            work.Chart.Details.Zone = zone;
            int slotNumber = 0;
            CalcChartSlot* chart = &work;
            if (s.add) {
                const DateTimeRecord local = LocalDateTimeOfJulianDay(t, zone.hours, DeltaT(t));
                work.Chart.Details.DateTime = local;
                slotNumber = TakeNewChartSlot(baseSlot);
                if (slotNumber < 1) {
                    run.failed = true;
                    HideSelection();
                    return;
                }
                ChartSlot(slotNumber) = work;
                ChartSlotComment(slotNumber).clear();
                ChartSlotEvents(slotNumber) = EventList{};
                chart = &ChartSlot(slotNumber);
                chart->ChartId = ChartIdCounter;
                chart->Saved = 0;
                chart->Retained = 0;
                chart->SavedFile.clear();
                chart->RecordNumber = 0;
            }
            CastChartAt(*chart, slotNumber, t, s.latitude, s.longitude, s.parallax, options);
            chart->Chart.TypeValue = (uBase + ReturnTimingUncertainty(*chart, s.body)) / 2;
            if (s.add) {
                CurrentChartSlot = static_cast<std::int16_t>(slotNumber);
                run.slots.push_back(slotNumber);
                if (keep)
                    keep(slotNumber);
            }
            if (r < s.count) {
                s.occurrence = 1;
                if (s.add) {
                    baseSlot = slotNumber;
                    base = ChartSlot(baseSlot);
                    const std::int16_t workId = work.ChartId;
                    work = *chart;
                    work.ChartId = workId;
                }
            }
        }
    }
    if (s.add)
        HideSelection();
}

} // namespace

void InstallReturnSelection(std::shared_ptr<ReturnSelection> selection)
{
    g_selection.Install(std::move(selection));
}

double ReturnTimingUncertainty(const CalcChartSlot& slot, int body)
{
    const float a = EphemerisAccuracy(body, slot.Chart.Details.DateTime.year);
    const float v = static_cast<float>(std::fabs(slot.LongitudeSpeed[body]));
    if (a / 1800 >= v)
        return 43200;
    return a * 24.0 / v;
}

std::string ReturnTargetName(int body, double target)
{
    const std::string bodyName = TrimTrailingBlanks(PointNames[static_cast<size_t>(body)]);
    if (std::fmod(target, 30) == 0) {
        const int sign = static_cast<int>(std::floor(target / 30)) % 12 + 1;
        return TrimTrailingBlanks(SignNames[static_cast<size_t>(sign)]) + " Ingress of " + bodyName;
    }
    return bodyName + " Transiting " +
           FormatSignedDMS(target, 1, 2, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

namespace {

ReturnRun ReturnCharts(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                       const ProgressionSettings& settings, const CalcSettings& options,
                       const KeepChartCallback& keep, const ProgressCallback& progress,
                       PlaceZoneLookup* zones)
{
    ReturnRun run;
    SearchRunGuard guard;
    if (!guard.Held() || baseSlot < 1) {
        run.failed = true;
        return run;
    }
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);
    TempChartSlot temp("CalcReturnChart");
    if (!temp) {
        run.failed = true;
        return run;
    }
    const CalcChartSlot base = ChartSlot(baseSlot);
    CalcChartSlot& work = temp.slot();
    work = CalcChartSlot{};
    work.ChartId = ChartIdCounter;
    work.Saved = 0;

    const double ut0 = (u.hour + u.minute / 60.0 + u.second / 3600.0 + u.zoneHours) / 24 +
                       JulianDayOfDate(u.day, u.month, u.year);
    const double requestJD = ut0 + DeltaT(ut0);
    work.EphemerisJulianDay = requestJD;
    work.Chart = base.Chart;
    work.Chart.Details = request.Details;
    work.Chart.BaseDetails = request.Details;
    const int type = request.ChartType;
    const std::string baseName = TrimBlanks(StripAtNull(base.Chart.Details.Name));
    if (type != kReturnWynnKey && type != kReturnProgressedSolar)
        work.Chart.Details.Name = baseName;

    double latitude = u.latitude;
    work.GeocentricLatitude = options.geocentric ? -1 : 0;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    work.LatitudeUsed = latitude;
    work.NodeType = options.trueNode ? -1 : 0;
    work.MoonParallax = options.parallax ? -1 : 0;
    work.Chart.ChartClass = ChartClassReturn;
    work.Chart.TypeParam1 = request.ParamA;
    work.Chart.TypeParam2 = request.ParamB;
    work.Chart.OptionBits = request.OptionFlags;
    work.Chart.TypeParam3 = request.ParamC;

    ReturnSearch s;
    s.progress = progress;
    s.latitude = latitude;
    s.longitude = u.longitude;
    s.parallax = options.parallax;
    s.precessed = (request.OptionFlags & OptionPrecessionCorrected) != 0;
    s.converse = (request.OptionFlags & OptionConverse) != 0;
    s.occurrence = request.Occurrence - 1;

    if (type == kReturnSolar || type == kReturnLunar || type == kReturnOfPoint) {
        s.add = true;
        if (type == kReturnOfPoint) {
            s.body = request.ParamA;
            s.harmonic = std::max<int>(1, request.ParamC);
            s.count = std::max<int>(1, request.NumberOfReturns);
            if (request.TargetPosition < 0) {
                s.mode = 1;
            } else {
                s.mode = 0;
                s.target = request.TargetPosition;
                work.Chart.Details.Name = ReturnTargetName(s.body, s.target);
            }
            work.Chart.ChartType =
                static_cast<std::uint8_t>(s.body == ptMoon  ? ChartTypeLunar
                                          : s.body == ptSun ? ChartTypeSolar
                                                            : ChartTypePointReturn);
        } else {
            s.body = type == kReturnSolar ? ptSun : ptMoon;
            work.Chart.ChartType = type == kReturnSolar ? ChartTypeSolar : ChartTypeLunar;
            work.Chart.TypeParam2 = 0;
        }
        work.Chart.TypeParam1 = static_cast<std::uint8_t>(s.body);
        work.Chart.TypeParam3 = static_cast<std::uint8_t>(s.harmonic);
        if (s.body < 1 || s.body > kFixedPoints) {
            run.failed = true;
            return run;
        }
        int baseRef = baseSlot;
        FindReturns(s, baseRef, work, options, keep, run);
        return run;
    }

    if (type != kReturnWynnKey && type != kReturnProgressedSolar) {
        run.failed = true;
        return run;
    }
    // The two solar returns around the request moment.
    const int sign = s.converse ? -1 : 1;
    s.body = ptSun;
    s.occurrence = 1;
    int baseRef = baseSlot;
    FindReturns(s, baseRef, work, options, keep, run);
    if (run.failed || run.cancelled)
        return run;
    const double R1 = work.EphemerisJulianDay, RA1 = work.RightAscension[ptMC];
    work.EphemerisJulianDay = requestJD;
    s.occurrence = -1;
    FindReturns(s, baseRef, work, options, keep, run);
    if (run.failed || run.cancelled)
        return run;
    const double R0 = work.EphemerisJulianDay, RA0 = work.RightAscension[ptMC];
    if (R1 == R0) {
        run.failed = true;
        return run;
    }

    const int slot = targetSlot != 0 ? targetSlot : TakeNewChartSlot(baseRef);
    if (slot < 1)
        return run;
    const std::int16_t id = ChartIdCounter;
    ChartSlot(slot) = work;
    CalcChartSlot& chart = ChartSlot(slot);
    chart.ChartId = id;
    chart.Chart.ChartType = type == kReturnWynnKey ? ChartTypeWynnKey : ChartTypeProgressedSolar;
    chart.Chart.TypeParam1 = ptSun;
    chart.Chart.BaseDetails = base.Chart.Details;
    chart.Chart.BaseDetails.Name = baseName;
    chart.Chart.Details = request.Details;
    const double M = s.converse ? 2 * base.EphemerisJulianDay - requestJD : requestJD;
    const double k0 = ModReal(sign * (RA1 - RA0), 360);
    double planetsAt = M, k = sign * k0;
    if (type == kReturnProgressedSolar) {
        const double rate =
            ProgressionRate(kProgressionSecondary, settings.progDay, settings.userProgRate);
        planetsAt = R0 + rate * (M - R0);
        k = sign * (k0 + 360);
    }
    const double T = JulianCenturies1900(M);
    chart.EphemerisJulianDay = M;
    chart.Centuries = T;
    chart.ZodiacOffset = ZodiacOffsetForChart(chart, T, options);
    const double z = chart.ZodiacOffset;
    const double Tp = JulianCenturies1900(planetsAt);
    ComputePoint(chart, 0, 0, Tp, z, options);
    if (s.parallax)
        ApplyMoonParallax(chart, Tp, z, latitude, u.longitude);
    chart.RAMC = ModReal(RA0 + (M - R0) * k / (R1 - R0), 360);
    chart.Obliquity = ObliquityAt(T, options);
    chart.DeltaT = DeltaT(M) * 24;
    chart.SiderealTime = ModReal(u.longitude + chart.RAMC, 360) / 15;
    CalcAngles(chart, chart.RAMC, chart.Obliquity, latitude, z, options);
    CalcEquatorialPositions(chart, chart.Obliquity, z, 0);
    CalcHouses(chart, chart.RAMC, chart.Obliquity, latitude, chart.Chart.HouseSystem, z);
    OrderSelectedPoints(chart, false);
    AssignHousePositions(chart, chart, slot);
    chart.Chart.TypeValue = 0;
    if (targetSlot == 0) {
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        run.slots.push_back(slot);
        if (keep)
            keep(slot);
    }
    HideSelection();
    return run;
}

} // namespace

ReturnRun CalcReturnChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                          const ProgressionSettings& settings, const CalcSettings& options,
                          const KeepChartCallback& keep, const ProgressCallback& progress,
                          PlaceZoneLookup* zones)
{
    ReturnRun run =
        ReturnCharts(baseSlot, targetSlot, request, settings, options, keep, progress, zones);
    if (run.cancelled)
        SubsidiaryCancelFlag = true;
    return run;
}

} // namespace zn
