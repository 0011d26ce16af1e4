// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_search.h"

#include <cmath>
#include <cstdint>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/records/chart_record.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/program_state.h"

namespace zn {

// Searches a range of dates for eclipses that pass the request's type, Saros and aspect filters,
// and fills an EclipseSet with them in time order. One cursor for solar and one for lunar eclipses
// are merged by time; each candidate is filtered, cheapest tests first, and its planet is computed
// into a temporary chart slot only when the type and Saros fit. The aspect tests work on the
// program-wide aspect set and DisplayedPoints, which are switched for the search and put back by
// SearchScope.
bool StopEclipseSearch = false;
ZN_PROGRAM_STATE_RESET(kResetCalc + 5, StopEclipseSearch, [] { StopEclipseSearch = false; });

namespace {

// The next eclipse of one kind: its record number, record and time; done
// when the kind has no further eclipse.
struct Cursor {
    long number = 0;
    // Orders the two cursors and is tested against the end of the range; Advance steps from the
    // record's own maximum instead.
    double time = 0;
    // Starts true, so a kind whose first lookup fails simply stays out of the merge.
    bool done = true;
    SolarEclipseRecord solar;
    LunarEclipseRecord lunar;
};

// The next eclipse of the kind after the cursor's, by time: record numbers
// run on only within the catalogue, the library's eclipses beyond it are
// numbered by their lunations.
void Advance(Cursor& c, int kind, bool phaseTimes)
{
    if (kind == kEclipseSolar) {
        // The lookup also accepts an eclipse at the given moment, so one day is added to get past
        // the current one. Eclipses of one kind are at least a lunation apart, so none is skipped.
        const SolarEclipseFound f =
            FindSolarEclipse(SolarRecordMaximum(c.solar) + 1, kEclipseAfter, phaseTimes);
        c.done = f.failed;
        c.number = f.number;
        c.solar = f.record;
        c.time = f.jd;
    } else {
        const LunarEclipseFound f =
            FindLunarEclipse(LunarRecordMaximum(c.lunar) + 1, kEclipseAfter, phaseTimes);
        c.done = f.failed;
        c.number = f.number;
        c.lunar = f.record;
        c.time = f.jd;
    }
}

// Puts back the base aspect set and the user's point selection on every way
// out of the search.
class SearchScope {
  public:
    // Must be built before the aspect set or DisplayedPoints is changed, because the selection is
    // copied here.
    SearchScope(bool aspects, bool points)
        : aspects_(aspects), points_(points), savedPoints_(DisplayedPoints)
    {
    }
    ~SearchScope()
    {
        if (aspects_)
            TheAspectManager.ResetAspectFile(true);
        if (points_)
            DisplayedPoints = savedPoints_;
    }
    // A copy would restore the shared state a second time, and too early.
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

  private:
    bool aspects_, points_;
    PointSelection savedPoints_;
};

// Tests under whatever aspect set is current; an aspect number of 0 means none. The point belongs
// to the first slot, the planet to the eclipse slot.
bool HasAspect(int slot, int eclipseSlot, int point, int planet)
{
    std::int16_t aspect = 0;
    float orb = 0;
    bool applying = false;
    GetChartAspect(slot, eclipseSlot, point, planet, aspect, ocNatal, false, orb, applying);
    return aspect != 0;
}

// A name of blanks alone ends up empty, which IsBareSetName then refuses.
std::string TrimRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

} // namespace

// The point selection's name is joined to a folder path, so separators and ".." would lead out of
// that folder. A name such as "a..b" is refused as well.
bool IsBareSetName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

// Returns an error text, with the set left empty, or an empty string on success. A stopped search
// also returns an empty string and keeps what it had found.
std::string SearchEclipses(const EclipseSearchRequest& request, EclipseSet& set,
                           const EclipseSearchOptions& options,
                           const EclipseSearchProgress& progress)
{
    set.Clear();
    const bool aspects = request.UseFixed || request.UseRadix;
    const std::string aspectName = StripAtNull(request.AspectsFile);
    const std::string pointName = TrimRight(StripAtNull(request.PointsFile));
    if (aspects && !IsBareSetName(aspectName))
        return "The aspect set \"" + aspectName + "\" is not a plain set name.";
    if (request.UseRadix && !IsBareSetName(pointName))
        return "The point selection \"" + pointName + "\" is not a plain set name.";
    // The range is tested before ChartSlot is called with the number.
    if (request.UseRadix && (request.RadixSlot < 1 || request.RadixSlot > kChartSlots ||
                             ChartSlot(request.RadixSlot).ChartId == 0))
        return "The radix chart is not in the list of calculated charts.";

    TempChartSlot eclipseSlot("EclipseSearch");
    TempChartSlot fixedSlot("EclipseSearchFixed");
    if (!eclipseSlot || !fixedSlot)
        return "No chart slot is free for the eclipse search.";
    // From here on every return, including the one for an unreadable point file, restores the
    // shared state.
    const SearchScope scope(aspects, request.UseRadix);
    if (aspects)
        TheAspectManager.SetTempAspects(aspectName, true);
    if (request.UseRadix) {
        std::int16_t result = 0;
        ReadPointFile(options.pointsFolder + pointName + ".pts", DisplayedPoints, true, result);
        if (result != 0)
            return "The point selection \"" + pointName + "\" cannot be read.";
    }
    // The fixed position poses as point 1 of a chart of its own, so HasAspect can treat it like a
    // radix point.
    fixedSlot.slot().Longitude[1] = request.FixedPos;

    const double start = JulianDayWithStyle(request.DateFrom.day, request.DateFrom.month,
                                            request.DateFrom.year, false);
    // The last day is searched to its end.
    const double end =
        JulianDayWithStyle(request.DateTo.day, request.DateTo.month, request.DateTo.year, false) +
        1;

    Cursor solar, lunar;
    if (const SolarEclipseFound f = FindSolarEclipse(start, kEclipseAfter, options.phaseTimes);
        !f.failed) {
        solar.number = f.number;
        solar.solar = f.record;
        solar.time = f.jd;
        solar.done = false;
    }
    if (const LunarEclipseFound f = FindLunarEclipse(start, kEclipseAfter, options.phaseTimes);
        !f.failed) {
        lunar.number = f.number;
        lunar.lunar = f.record;
        lunar.time = f.jd;
        lunar.done = false;
    }

    CalcChartSlot& slot = eclipseSlot.slot();
    slot.Chart.Coordinates = CoordinatesGeocentric;
    // DisplayedPoints keeps a selection per coordinate column; the radix chart's own system
    // decides which one counts.
    const int radixColumn = request.UseRadix && ChartSlot(request.RadixSlot).Chart.Coordinates ==
                                                    CoordinatesHeliocentric
                                ? 2
                                : 1;
    // The flag is not cleared here, so it must be false on entry or the search ends before its
    // first eclipse.
    while (!StopEclipseSearch && !(solar.done && lunar.done)) {
        // The earlier cursor goes first and a tie goes to the solar one. The done flags come first
        // because the time of a finished cursor means nothing.
        const bool isSolar = !solar.done && (lunar.done || solar.time <= lunar.time);
        Cursor& c = isSolar ? solar : lunar;
        // A copy, since Advance overwrites the cursor. Advancing before the filters lets each
        // continue below move on to the next eclipse instead of meeting the same one again.
        const Cursor current = c;
        const double T = current.time;
        Advance(c, isSolar ? kEclipseSolar : kEclipseLunar, options.phaseTimes);
        // T is the earlier of the two cursors, so the other kind has nothing left in the range
        // either.
        if (T >= end)
            break;
        if (progress) {
            const double span = end - start;
            // With a span of 200 days, an eclipse 50 days in reports 25. Values outside 0 to 100
            // are reported as 0.
            const double percent = span > 0 ? std::round((T - start) * 100 / span) : 100;
            float day = 0;
            int month = 0, year = 0;
            DateOfJulianDay(T, day, month, year);
            progress(percent >= 0 && percent <= 100 ? static_cast<int>(percent) : 0,
                     FormatDateText(static_cast<int>(std::floor(day)), month, year));
        }
        const std::uint8_t type =
            isSolar ? SolarTypeByte(current.solar.type) : LunarTypeByte(current.lunar.type);
        if (isSolar ? !request.SolarTypes.at(type) : !request.LunarTypes.at(type))
            continue;
        // The series holds ten times the Saros number: 1390 gives 139, and a last digit other than
        // 0 is dropped.
        const std::int16_t saros =
            static_cast<std::int16_t>((isSolar ? current.solar.series : current.lunar.series) / 10);
        // A requested Saros below 1 turns this filter off.
        if (request.Saros >= 1 && saros != request.Saros)
            continue;

        // Only the eclipse's own planet takes part in the position and the
        // aspect tests, so the slot computes that one alone.
        const int planet = isSolar ? 3 : 1;
        // DeltaT is added to go from UT to ephemeris time; dividing by 36525 turns days into
        // Julian centuries.
        const double Tc = JulianCenturies1900(T) + DeltaT(T) / 36525;
        ComputePoint(slot, planet, planet, Tc, ZodiacOffsetForChart(0, Tc, options.calc),
                     options.calc);
        const double position = slot.Longitude[static_cast<size_t>(planet)];
        // With both UseFixed and UseRadix set an eclipse must pass both tests, though only the
        // aspect to the fixed position is recorded below.
        if (request.UseFixed && !HasAspect(fixedSlot.number(), eclipseSlot.number(), 1, planet))
            continue;
        if (request.UseRadix) {
            // One aspect to any selected point is enough, so the loop stops at the first.
            bool found = false;
            for (int i = 1; i <= PointCount && !found; ++i)
                found = DisplayedPoints.Selected(i, radixColumn) &&
                        HasAspect(request.RadixSlot, eclipseSlot.number(), i, planet);
            if (!found)
                continue;
        }
        if (isSolar) {
            const SolarEclipseRecord& r = current.solar;
            set.AddSolarEclipse(current.number, T, type, saros, r.gamma, r.magnitude, position,
                                r.duration);
        } else {
            const LunarEclipseRecord& r = current.lunar;
            // Umbral comes before penumbral and total before partial here, the reverse of the
            // record's field order.
            set.AddLunarEclipse(current.number, T, type, saros, r.gamma, r.umbralMagnitude,
                                r.penumbralMagnitude, position, r.totalSemiDuration,
                                r.partialSemiDuration);
        }
        // Indexes count from 1, so Count() is the entry just added. The reference is used only
        // before the next add, which may move the entries.
        EclipseEntry& added = *set.Eclipse(set.Count());
        // The eclipse slot holds the entry's Sun and Moon already.
        if (request.UseFixed)
            added.FindPointAspectIn(request.FixedPos, eclipseSlot.number());
        else if (request.UseRadix)
            added.FindChartAspectsIn(request.RadixSlot, eclipseSlot.number());
    }
    return {};
}

} // namespace zn
