// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_event_info.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/station_files.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"

namespace zn {

namespace {

constexpr int kParallel = 25;
constexpr int kContraparallel = 26;

// Events that belong to an aspect being entered, exact or left; for these the grouping also
// compares positions.
bool IsAspectEvent(char sym)
{
    return sym == 'E' || sym == 'X' || sym == 'L';
}

// Asteroids and midpoints of the fast points are grouped over a shorter time.
bool ShortWindowPoint(const DynamicPoint& p)
{
    if (p.PType() == dpkAsteroid)
        return true;
    if (p.PType() != dpkMidpoint)
        return false;
    // The lower point number decides for the pair: a midpoint of points 12 and 6 counts as 6 and
    // gets the short window.
    const int low = std::min(p.P1(), p.P2());
    return (low >= 5 && low <= 7) || (low >= 14 && low <= 19);
}

// The aspects of a degree to the radix chart's points in use, closest first.
std::vector<DynamicRadixAspect> RadixAspectsOf(double longitude, int radixSlot)
{
    std::vector<DynamicRadixAspect> found;
    // The degree is entered as point 1 of a temporary chart, with no speed or latitude, so that
    // the ordinary chart-to-chart aspect search can be used. Without a temporary slot or a radix
    // chart the list is empty.
    TempChartSlot temp("EventInfo");
    if (!temp || radixSlot < 1)
        return found;
    CalcChartSlot& slot = temp.slot();
    slot.Longitude[1] = longitude;
    slot.LongitudeSpeed[1] = 0;
    slot.Latitude[1] = 0;
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    const int column = SelectionColumnOf(radix);
    const int orbColumn = OrbColumnByChartClass(radix.Chart.ChartClass);
    for (int p = 1; p <= PointCount; ++p) {
        if (!DisplayedPoints.Selected(p, column) ||
            radix.Longitude[static_cast<std::size_t>(p)] < 0)
            continue;
        std::int16_t aspect = 0;
        float orb = 0;
        bool applying = false;
        GetChartAspect(temp.number(), radixSlot, 1, p, aspect, orbColumn, false, orb, applying);
        if (aspect != 0)
            found.push_back({aspect, p, orb});
    }
    // Orbs are signed, so they are ranked by size: -0.5 comes before 1.2. The stable sort leaves
    // equal orbs in point order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::fabs(a.orb) < std::fabs(b.orb);
    });
    return found;
}

} // namespace

// One pass over the report lines collects the events that belong with `event`, marks them used and
// numbers exact hits as it meets them. An event below 1 returns before anything is changed, the
// summary included.
void ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show, int mode,
                          const DynamicSettings& dynamic, const CalcSettings& calc,
                          DynamicEventGroups* groups, DynamicTransitSummary* summary,
                          const std::string& localDate)
{
    if (event < 1)
        return;
    if (summary)
        *summary = DynamicTransitSummary{};
    // Without a summary to fill, the call acts as the numbering one.
    show = show && summary != nullptr;
    const DynamicEvent& line = report.Event(event);
    const DynamicPointSet& set = report.PointSet();
    const DynamicPoint* mover = set.DynP(line.TranPoint);
    const bool parallel = line.TrAspect == kParallel || line.TrAspect == kContraparallel;
    const bool plainRun = !dynamic.Switch(dsConverse) && !dynamic.Switch(dsPrecession);
    const int radixSlot = report.RadixDynChart();
    const CalcChartSlot* radix = radixSlot >= 1 ? &ChartSlot(radixSlot) : nullptr;
    // Hit numbers need all these conditions. When one fails, total stays 0 and every line of the
    // group gets hit number 0.
    const bool stationCycle = mover && mover->PType() == dpkChartPoint && radix &&
                              radix->Chart.Coordinates != 2 && radix->Chart.Zodiac != 9 &&
                              line.TrType == 1 && !parallel && plainRun;
    double window = 2000;
    if (mover && ShortWindowPoint(*mover))
        window = line.TrType >= 5 && line.TrType <= 7 ? 4000 : 250;

    int total = 0, before = 0, exactHits = 0;
    bool cycleDone = false;
    double lastExact = 0;
    StationWindow stations;
    bool groupStarted = false;
    auto print = [&](std::string text) {
        if (show)
            summary->items.push_back({0, std::move(text)});
    };

    for (int i = 1; i <= report.TranLines(); ++i) {
        // Lines are visited through the report's index rather than by event number, so groups and
        // summary keep the index order. Lines already used by an earlier group are skipped, which
        // keeps an event out of a second group.
        const int k = report.TrIndex(i);
        if (k < 1 || report.TranUsed(k))
            continue;
        const DynamicEvent& e = report.Event(k);
        bool same = e.TranPoint == line.TranPoint && e.TrRaPoint == line.TrRaPoint &&
                    e.TrType == line.TrType && e.TrAspect == line.TrAspect;
        // The same aspect can fall at two degrees, as the two trines to a point do, 120 degrees
        // apart; this keeps them separate. Norm180 handles the wrap at 0: positions 359 and 1
        // differ by 2.
        if (same && IsAspectEvent(line.TrEventSym))
            same = std::fabs(Norm180(std::fabs(e.TranPos) - std::fabs(line.TranPos))) < 30;
        // Replaces the comparison above for a pair of eclipse lines, so mode -1 joins eclipses of
        // different points and aspects. The time window below still applies to them.
        if (line.TrEventSym == 'O' && e.TrEventSym == 'O')
            same = mode == -1 || k == event;
        if (!same || !(std::fabs(e.TrJulDay - line.TrJulDay) < window))
            continue;
        report.SetTranUsed(k);
        if (e.TrEventSym == 'X') {
            ++exactHits;
            lastExact = e.TrJulDay;
            // The station data is read once, at the first exact hit of the group. The total and
            // the hits before it then serve for all later lines.
            if (!cycleDone && stationCycle) {
                cycleDone = true;
                double longitude = std::fabs(e.TranPos);
                // ReadStationFile is given a longitude with the chart's zodiac offset taken out;
                // zodiac 1 needs no such step.
                if (radix->Chart.Zodiac != 1)
                    longitude =
                        Norm360(longitude - ZodiacOffsetForChart(
                                                *radix, JulianCenturies1900(e.TrJulDay), calc));
                ReadStationFile(e.TrJulDay, mover->P1(), longitude, stations);
                if (stations.first >= 1) {
                    // The hit times stand at first + 1 to last, so first 2 and last 5 mean 3 hits.
                    total = stations.last - stations.first;
                    if (total > 0)
                        print("Total exact hits for this transit = " + std::to_string(total));
                    // This is the first exact hit among the group's lines, so any earlier time in
                    // the cycle lies before the report's lines.
                    for (int s = stations.first + 1; s <= stations.last; ++s)
                        if (stations.times.at(static_cast<std::size_t>(s)) < e.TrJulDay)
                            ++before;
                    if (before > 0)
                        print(std::to_string(before) + " exact hit(s) occurred prior to " +
                              report.StartDate());
                }
            }
        }
        if (show)
            summary->items.push_back({k, {}});
        int hitNumber = 0;
        // A total of 3 with 1 hit before the report makes the report's second hit (1 + 2) x 10 + 3
        // = 33, the third of three. A single hit is written as 11 directly.
        if (e.TrEventSym == 'X' && stationCycle && total >= 1)
            hitNumber = total == 1 ? 11 : (before + exactHits) * 10 + total;
        report.SetTrHitNo(k, hitNumber);
        if (!show && groups) {
            if (!groupStarted) {
                // Each call leaves a closing entry, which has to go before the next group's start
                // is added. With 3 events and starts 1, 4, a new group of 2 events turns the
                // starts into 1, 4, 6.
                if (!groups->starts.empty())
                    groups->starts.pop_back(); // the closing entry of the last call
                groups->starts.push_back(static_cast<int>(groups->events.size()) + 1);
                groupStarted = true;
            }
            groups->events.push_back(k);
        }
    }

    if (show && line.TrType == 1 && stations.last > 1 && !parallel && total > 0 &&
        stations.times.at(static_cast<std::size_t>(stations.last - 1)) > lastExact) {
        // What remains of the cycle: 5 hits in all, 1 before and 2 in the report leave 2 after it.
        const int after = total - before - exactHits;
        if (after > 0)
            print(std::to_string(after) + " exact hit(s) occur(s) after " + report.EndDate());
    }
    // A call that matched no line, for instance because the event was used already, leaves the
    // lists unchanged.
    if (!show && groups && groupStarted)
        groups->starts.push_back(static_cast<int>(groups->events.size()) + 1);

    // With no radix chart the title is still set and the aspect list stays empty.
    if (show && (line.TrEventSym == 'O' || line.TrEventSym == 'D' || line.TrEventSym == 'R')) {
        summary->aspectsTitle = " Aspects to Radix Chart Event of " + localDate;
        summary->aspects = RadixAspectsOf(std::fabs(line.TranPos), radixSlot);
    }
}

void DynamicEventGrouping::ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show,
                                                int flag)
{
    // The qualifier is needed because the member hides the free function of the same name. Either
    // the groups or the summary is passed, according to `show`. No date is given, so the aspects
    // title ends without one.
    zn::ShowDynamicEventInfo(report, event, show, flag, dynamic_, calc_, show ? nullptr : &groups,
                             show ? &shown : nullptr);
}

} // namespace zn
