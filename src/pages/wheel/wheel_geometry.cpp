// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/sorting.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Signed distance from b to a in (-180, 180].
double SignedArc(double a, double b)
{
    // The raw difference wraps into one turn first, and the upper half then becomes negative: a =
    // 350, b = 10 gives 340, hence -20.
    double d = ModReal(a - b, 360);
    if (d > 180)
        d -= 360;
    return d;
}

// One pass of the neighbour push: the entries are put in angle order, then
// every neighbouring pair (the last followed by the first) closer than 0.99
// x spacing is moved apart by half the shortfall each. True when something
// moved. The entries are sorted anew in every pass, so the gap of a pair is
// always the forward arc between them: a crowd never reads the wide arc
// behind it as two points that crossed, which would pull it together.
bool PushNeighbours(std::span<double> angles, std::span<std::int16_t> order, int n, double spacing)
{
    // Entries are numbered from 1 and order[0] is unused. Callers pass at least two entries, since
    // with one the pair below would be an entry and itself.
    SortIndexByDoubles(angles, order, static_cast<std::int16_t>(n), VbFalse, 1);
    bool moved = false;
    for (int k = 1; k <= n; ++k) {
        const int a = order[static_cast<size_t>(k)];
        // For k = n the index wraps to 1, which closes the circle.
        const int b = order[static_cast<size_t>(k % n + 1)];
        const double d =
            ModReal(angles[static_cast<size_t>(b)] - angles[static_cast<size_t>(a)], 360);
        // The one percent of slack lets the passes come to rest instead of chasing ever smaller
        // shortfalls. With spacing 10, angles 20 and 24 have a gap of 4, so each moves by 3 to 17
        // and 27. A later pair in the same pass already sees the moved angle.
        if (spacing * 0.99 > d) {
            const double h = (spacing - d) * 0.5;
            angles[static_cast<size_t>(a)] = ModReal(angles[static_cast<size_t>(a)] - h, 360);
            angles[static_cast<size_t>(b)] = ModReal(angles[static_cast<size_t>(b)] + h, 360);
            moved = true;
        }
    }
    return moved;
}

// Groups of neighbours closer than `gap` laid out evenly about their mean,
// on positions in ascending order; groups that then touch merge.
void SpreadGroups(std::vector<double>& at, double gap)
{
    // A run of labels held as the sum of its wanted positions and their count. Laying the run out
    // evenly about the mean keeps the total displacement of its members at zero.
    struct Group {
        double sum = 0;
        int count = 0;
        double Start(double g) const { return sum / count - (count - 1) * g / 2; }
        double End(double g) const { return sum / count + (count - 1) * g / 2; }
    };
    std::vector<Group> groups;
    for (double a : at) {
        groups.push_back({a, 1});
        // A merge widens the group on both sides, so it may now touch the one before it; the loop
        // goes back until the gap holds. With gap 10, positions 0, 4 and 30 become a pair about 2,
        // laid out at -3 and 7, while 30 stays alone.
        while (groups.size() > 1) {
            Group& last = groups.back();
            Group& prev = groups[groups.size() - 2];
            if (last.Start(gap) - prev.End(gap) >= gap)
                break;
            prev.sum += last.sum;
            prev.count += last.count;
            groups.pop_back();
        }
    }
    size_t i = 0;
    for (const Group& g : groups)
        for (int k = 0; k < g.count; ++k)
            at[i++] = g.Start(gap) + k * gap;
}

// The entries order[1..n] spread round the circle: cut at the widest gap,
// spread as groups, then neighbour passes for what the cut could not settle.
bool SpreadAround(std::span<double> angles, std::span<std::int16_t> order, int n, double gap,
                  int passes)
{
    SortIndexByDoubles(angles, order, static_cast<std::int16_t>(n), VbFalse, 1);
    auto angleOf = [&](int k) {
        return angles[static_cast<size_t>(order[static_cast<size_t>(k)])];
    };
    // The circle is cut behind its widest gap, where spreading along a line is least likely to
    // make the two ends collide.
    int first = 1;
    double widest = -1;
    for (int k = 1; k <= n; ++k) {
        const double d = ModReal(angleOf(k % n + 1) - angleOf(k), 360);
        if (d > widest) {
            widest = d;
            first = k % n + 1;
        }
    }
    std::vector<double> at;
    // Positions are unrolled from the entry after the cut and may pass 360, which gives
    // SpreadGroups the ascending order it needs. For 5, 100 and 350 the widest gap is the 250
    // after 100, so the line reads 350, 365, 460.
    const double base = angleOf(first);
    for (int j = 0; j < n; ++j)
        at.push_back(base + ModReal(angleOf((first - 1 + j) % n + 1) - base, 360));
    // The slots in cut order, so that each result on the line goes back to the entry it came from.
    std::vector<std::int16_t> members;
    for (int j = 0; j < n; ++j)
        members.push_back(order[static_cast<size_t>((first - 1 + j) % n + 1)]);
    SpreadGroups(at, gap);
    for (int j = 0; j < n; ++j)
        angles[static_cast<size_t>(members[static_cast<size_t>(j)])] =
            ModReal(at[static_cast<size_t>(j)], 360);
    // SpreadGroups knows nothing of the cut, so the first and last groups may have grown into each
    // other there. A pass that moves nothing ends the work with true; running out of passes gives
    // false and leaves the angles as far as they got.
    for (int pass = 0; pass < passes; ++pass)
        if (!PushNeighbours(angles, order, n, gap))
            return true;
    return false;
}

// Points of one interval [0, width] (positions relative to its start, in
// ascending order) spread to `gap` apart: neighbours closer than that form
// groups laid out evenly about their mean, then the layout is held inside
// [gap / 2, width - gap / 2]. Needs (count - 1) x gap <= width - gap.
void SpreadInside(std::vector<double>& at, double width, double gap)
{
    SpreadGroups(at, gap);
    // Half a gap stays free at each end, so that the outermost points of two adjoining intervals
    // are still a full gap apart.
    const double low = gap / 2;
    const double high = width - gap / 2;
    // The upward sweep enforces the lower limit and the spacing, the downward one the upper limit.
    // The precondition is what keeps the second from pushing the first point below the lower
    // limit. With width 30 and gap 10, points 1, 2, 3 are grouped at -8, 2, 12, and the upward
    // sweep makes them 5, 15, 25.
    for (size_t k = 0; k < at.size(); ++k)
        at[k] = std::max(at[k], k == 0 ? low : at[k - 1] + gap);
    for (size_t k = at.size(); k-- > 0;)
        at[k] = std::min(at[k], k + 1 == at.size() ? high : at[k + 1] - gap);
}

} // namespace

// Zero or a negative number for either circle leaves the ring undefined.
bool RingDefined(int innerCircle, int outerCircle)
{
    return innerCircle > 0 && outerCircle > 0;
}

// Gives an offset from the wheel centre, not a device position. An angle equal to `rotation` lands
// at (-radius, 0); one 90 degrees further lands at (0, radius), below the centre when y grows
// downwards.
WheelOffset WheelXY(double angle, double rotation, double radius)
{
    const double d = (angle - rotation) * Pi / 180.0;
    return {-radius * std::cos(d), radius * std::sin(d)};
}

// The right half begins 90 degrees past `rotation`, at the bottom, and ends just before 270 at the
// top, so the bottom point counts as right and the top point as left.
bool IsInRightHalf(double angle, double rotation)
{
    return ModReal(angle - rotation - 90, 360) < 180;
}

// Cusps are indexed from 1. With equal houses only cusp 1 matters: at 320, house 3 starts at 380,
// which wraps to 20. Otherwise the stored cusp is returned as it is.
double CuspDisplayAngle(int house, const std::array<double, 13>& cusps, bool equalHouses)
{
    if (house < 1 || house > 12)
        throw std::out_of_range("Subscript out of range");
    return equalHouses ? ModReal(cusps[1] + (house - 1) * 30.0, 360) : cusps[house];
}

// Maps a longitude to the same fraction of a house drawn 30 degrees wide. With cusps 1 and 2 at
// 100 and 140, longitude 110 is a quarter of the way through house 1 and comes out at 107.5. The
// result isn't wrapped and may reach 360 or more, so a caller that needs one turn must reduce it.
double ExpandedHouseAngle(int house, double longitude, const std::array<double, 13>& cusps)
{
    if (house < 1 || house > 12)
        throw std::out_of_range("Subscript out of range");
    const int next = house % 12 + 1;
    const double width = ModReal(cusps[next] - cusps[house], 360);
    // A house of no width puts its points at its start instead of dividing by zero.
    const double fraction = width > 0 ? ModReal(longitude - cusps[house], 360) / width : 0.0;
    const double start = ModReal(30.0 * (house - 1) + cusps[1], 360);
    return fraction * 30 + start;
}

double ExpandedHouseAngle(int house, double longitude, int houseSlot)
{
    return ExpandedHouseAngle(house, longitude, ChartSlot(houseSlot).Cusps);
}

double ExpandedPointAngle(int pointSlot, int point, int houseSlot)
{
    const CalcChartSlot& slot = ChartSlot(pointSlot);
    // The check must come before the array accesses below, which use the number as it is.
    if (point < 1 || point > kMaxPoints)
        throw std::out_of_range("Subscript out of range");
    return ExpandedHouseAngle(slot.PointHouse[static_cast<size_t>(point)],
                              slot.Longitude[static_cast<size_t>(point)], houseSlot);
}

// Scales longitudes to the dial and spreads the result, so `spacing` is in degrees on the drawn
// circle, not in longitude. On a 90 degree dial the factor is 4, and longitude 100 goes to 400,
// drawn at 40. A dial size of zero or less returns false with the angles untouched; otherwise the
// result tells whether the spread came to rest.
bool SpreadDialPositions(double spacing, double dialDegrees, std::span<const double> longitudes,
                         std::span<double> angles, std::span<std::int16_t> order, int count)
{
    if (dialDegrees <= 0)
        return false;
    const double f = 360.0 / dialDegrees;
    for (size_t i = 1; i < angles.size() && i < longitudes.size(); ++i)
        angles[i] = ModReal(f * longitudes[i], 360);
    // Slot 0 of `order` is unused, so it holds one entry fewer than its size.
    const int n = std::min<int>(count, static_cast<int>(order.size()) - 1);
    if (n < 2)
        return true;
    // More than 360 / n can't fit on the circle; the degree taken off leaves slack for the passes
    // to settle. For 40 points the limit is 8.
    if (spacing > 360.0 / n - 1)
        spacing = 360.0 / n - 1;
    return SpreadAround(angles, order, n, spacing, 100);
}

// Works in stages: undisturbed angles first, then spreading within each house, then round the
// whole wheel, and last the shifts of the cusps that points have crowded over. Each stage reads
// the angles the one before left in `displayAngles`. That array, `longitudes` and `houses` are
// indexed by point number, while `displayed` lists the points from index 1.
void ExpandHousesForDisplay(const HouseSpreadInput& input, std::span<const double> longitudes,
                            std::span<double> displayAngles,
                            std::span<const std::int16_t> displayed,
                            std::span<const std::int16_t> houses, int count,
                            const std::array<double, 13>& cusps,
                            std::array<float, 13>& cuspDisplacement)
{
    cuspDisplacement.fill(0);
    const int n = std::min<int>(count, static_cast<int>(displayed.size()) - 1);
    if (n < 1)
        return;
    const double gap = std::min(input.spacing, 360.0 / n - 1);
    auto houseOf = [&](int p) {
        const int h = houses[static_cast<size_t>(p)];
        // A house number outside 1 to 12 is treated as house 1, which keeps the cusp lookups in
        // range.
        return h >= 1 && h <= 12 ? h : 1;
    };
    auto houseStart = [&](int h) { return CuspDisplayAngle(h, cusps, input.equalHouses); };
    auto houseWidth = [&](int h) {
        return input.equalHouses ? 30.0 : ModReal(cusps[h % 12 + 1] - cusps[h], 360);
    };

    for (int i = 1; i <= n; ++i) {
        const int p = displayed[static_cast<size_t>(i)];
        const double lon = longitudes[static_cast<size_t>(p)];
        displayAngles[static_cast<size_t>(p)] =
            input.equalHouses ? ModReal(ExpandedHouseAngle(houseOf(p), lon, cusps), 360) : lon;
    }

    // Inside each house that has room for its points.
    for (int h = 1; h <= 12; ++h) {
        std::vector<int> members;
        for (int i = 1; i <= n; ++i)
            if (houseOf(displayed[static_cast<size_t>(i)]) == h)
                members.push_back(displayed[static_cast<size_t>(i)]);
        const double width = houseWidth(h);
        // This is the precondition of SpreadInside: n points need n gaps, counting the half gap at
        // each end. Houses that are too full keep their angles for the pass across the wheel.
        if (members.empty() || width <= 0 || static_cast<double>(members.size()) * gap > width)
            continue;
        const double start = houseStart(h);
        auto rel = [&](int p) {
            const double r = ModReal(displayAngles[static_cast<size_t>(p)] - start, 360);
            return r <= width ? r : 0.0; // a point outside its house sits at the start
        };
        // SpreadInside needs ascending positions, and they must be relative to the house start,
        // because a house may run across 0 degrees.
        std::sort(members.begin(), members.end(), [&](int a, int b) { return rel(a) < rel(b); });
        std::vector<double> at;
        for (int p : members)
            at.push_back(rel(p));
        SpreadInside(at, width, gap);
        for (size_t k = 0; k < members.size(); ++k)
            displayAngles[static_cast<size_t>(members[k])] = ModReal(start + at[k], 360);
    }

    // Then across the wheel, for crowds that no house could hold.
    std::vector<std::int16_t> order(static_cast<size_t>(n) + 1, 0);
    // A copy, since the spreading sorts its order array and `displayed` is read again below.
    for (int i = 1; i <= n; ++i)
        order[static_cast<size_t>(i)] = displayed[static_cast<size_t>(i)];
    if (n >= 2)
        SpreadAround(displayAngles, order, n, gap, 200);

    if (!input.houseExpansion)
        return;
    for (int i = 1; i <= n; ++i) {
        const int p = displayed[static_cast<size_t>(i)];
        const int h = houseOf(p);
        const int next = h % 12 + 1;
        const double a = displayAngles[static_cast<size_t>(p)];
        // Each point claims half a gap on either side; d1 is where its near edge lies from its own
        // cusp, d2 where its far edge lies from the next one. With gap 6, a cusp at 100 and a
        // point at 101, the near edge is 98 and d1 is -2.
        const double d1 = SignedArc(a - gap / 2, houseStart(h));
        const double d2 = SignedArc(a + gap / 2, houseStart(next));
        // Overlaps of up to a fifth of the gap leave the cusp in place; -2 against a limit of 1.2
        // moves it.
        if (std::fabs(d1) > 0.2 * gap && d1 < cuspDisplacement[static_cast<size_t>(h)])
            cuspDisplacement[static_cast<size_t>(h)] = static_cast<float>(d1);
        if (std::fabs(d2) > 0.2 * gap && d2 > cuspDisplacement[static_cast<size_t>(next)])
            cuspDisplacement[static_cast<size_t>(next)] = static_cast<float>(d2);
    }
}

std::vector<InterceptedSign> FindInterceptedSigns(const std::array<double, 13>& labelCusps)
{
    std::vector<InterceptedSign> found;
    // Only six houses are searched: where opposite cusps lie 180 degrees apart, the other six
    // enclose the opposite signs.
    for (int h = 1; h <= 6; ++h) {
        const int s1 = SignOfLongitude(labelCusps[static_cast<size_t>(h)]);
        const int s2 = SignOfLongitude(labelCusps[static_cast<size_t>(h + 1)]);
        // The number of sign steps from one cusp to the next, across the end of the zodiac too.
        // Signs 12 and 2 give n = 2 and one enclosed sign, 1; cusps in the same or in adjoining
        // signs give none.
        const int n = (s2 - s1 + 12) % 12;
        for (int m = 1; m <= n - 1; ++m)
            found.push_back({h, m, n, (s1 + m - 1) % 12 + 1});
    }
    return found;
}

// With equal houses the enclosed signs divide the 30 degrees evenly: for n = 3 they stand 10 and
// 20 degrees into the house, and the sum may pass 360. Otherwise the angle is the middle of the
// sign itself, 45 for sign 2.
double InterceptedSignAngle(const InterceptedSign& s, double cusp1, bool equalHouses)
{
    if (equalHouses)
        return ModReal(cusp1 + (s.house - 1) * 30.0, 360) + s.m * 30.0 / s.n;
    return (s.sign - 1) * 30.0 + 15;
}

CuspTextLayout CuspTextLayoutOf(int textStyle)
{
    // Every style without a case of its own takes the default layout.
    switch (textStyle) {
    case 2:
        return {0.5, 0.75, 0.25, 0};
    case 3:
        return {0.4, 0.65, 0.15, 0};
    case 4:
        return {0.2, 0.2, 0.2, 5};
    default:
        return {0.5, 0.5, 0.5, 5};
    }
}

// Origins and lengths are fractions of the given rectangle, the lengths being diameters. In 1000
// by 600 with both lengths 0.8 the radii would be 400 and 240; the smaller wins, so the wheel
// stays round and fits both ways.
WheelPlacement PlaceWheel(double originX, double originY, double lengthX, double lengthY, int left,
                          int top, int width, int height)
{
    WheelPlacement w;
    w.centreX = RoundEven(left + originX * width);
    w.centreY = RoundEven(top + originY * height);
    w.radius = RoundEven(lengthX * width / 2);
    const int alt = RoundEven(lengthY * height / 2);
    if (alt < w.radius)
        w.radius = alt;
    // The centre is moved inwards until the wheel no longer crosses an edge; the radius stays. If
    // the wheel is larger than the rectangle, the later checks win and it is aligned to the right
    // and bottom edges.
    if (w.centreX - w.radius < left)
        w.centreX = left + w.radius;
    if (w.centreX + w.radius > left + width)
        w.centreX = left + width - w.radius;
    if (w.centreY - w.radius < top)
        w.centreY = top + w.radius;
    if (w.centreY + w.radius > top + height)
        w.centreY = top + height - w.radius;
    return w;
}

double WheelDeviceScale(int radius, int designRadius)
{
    if (designRadius <= 0)
        throw std::domain_error("design radius");
    // The cast comes first so that the division isn't done in integers. A radius of 221 for a
    // design radius of 207 gives a scale of 1.
    return static_cast<double>(radius) / designRadius * 207.0 / 221.0;
}

// The angle to add to a chart so that its chosen point meets that of the reference. With the
// points at 50 and 100, type 1 turns by whole signs, from sign 2 to sign 4, hence 60; other
// nonzero types turn by the exact 50.
double ChartRotationAngle(const CalcChartSlot& slot, const CalcChartSlot& reference,
                          const SuperimpositionOptions& options)
{
    // The reference is recognised by its address, so another slot with equal contents still goes
    // through the calculation.
    if (options.type == 0 || &slot == &reference)
        return 0;
    const double own = PointOrCuspLongitude(slot, options.point, kMaxPoints);
    const double ref = PointOrCuspLongitude(reference, options.point, kMaxPoints);
    // A negative longitude marks a point without a position, and the chart is then left unturned.
    if (own < 0 || ref < 0)
        return 0;
    if (options.type == 1)
        return ((SignOfLongitude(ref) - SignOfLongitude(own) + 12) % 12) * 30.0;
    return ModReal(ref - own, 360);
}

namespace {

// Device units kept between two labels' inks: one of paper, one for the
// rounding of both places to whole units.
constexpr double kPaper = 2;

} // namespace

// Moves labels along a ray at angle `d` until their upright boxes no longer overlap, then shifts
// the whole stack back towards its designed place. Results are in the order of `inks`. A label
// without width or height keeps its radius and pushes nothing.
std::vector<double> StackedRadii(std::span<const LabelInk> inks, double d, double inner,
                                 double outer, double limit)
{
    const size_t n = inks.size();
    std::vector<double> radii(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        radii[i] = inks[i].r;
        order[i] = i;
    }
    // Working outwards means each label only has to clear those already placed; the stable sort
    // keeps labels of equal radius in their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t i, size_t j) { return inks[i].r < inks[j].r; });
    const double c = std::fabs(std::cos(d * Pi / 180));
    const double s = std::fabs(std::sin(d * Pi / 180));
    auto inked = [&](size_t i) { return inks[i].w > 0 && inks[i].h > 0; };
    // The distance along the ray at which two boxes just keep one unit apart.
    auto need = [&](size_t i, size_t j) {
        const double x = (inks[i].w + inks[j].w) / 2 + kPaper;
        const double y = (inks[i].h + inks[j].h) / 2 + kPaper;
        // Boxes are apart as soon as one axis separates them, so the shorter distance is enough.
        // At d = 0, widths 10 and 14 need 12 + 2 = 14 units. An axis at right angles to the ray
        // can never separate them and counts as infinite.
        return std::min(c > 1e-9 ? x / c : HUGE_VAL, s > 1e-9 ? y / s : HUGE_VAL);
    };
    double first = HUGE_VAL, last = -HUGE_VAL, firstDesign = HUGE_VAL, lastDesign = -HUGE_VAL;
    for (size_t k = 0; k < n; ++k) {
        const size_t j = order[k];
        if (!inked(j))
            continue;
        // Every inner label is tested, not just the nearest, because a wide one further in can
        // still reach past a small one between them.
        for (size_t m = 0; m < k; ++m) {
            const size_t i = order[m];
            if (inked(i))
                radii[j] = std::max(radii[j], radii[i] + need(i, j));
        }
        first = std::min(first, radii[j]);
        last = std::max(last, radii[j]);
        firstDesign = std::min(firstDesign, inks[j].r);
        lastDesign = std::max(lastDesign, inks[j].r);
    }
    // How much longer the stack is than designed. Radii 100 and 105 that need 14 units become 100
    // and 114, a growth of 9, and the shift starts at -4.5 to share it between both ends.
    const double growth = (last - first) - (lastDesign - firstDesign);
    if (growth <= 0)
        return radii;
    // Shared out, but kept inside the band when the band has room for the
    // inks (their reach along the ray); else centred on the band, never
    // past `limit`.
    double shift = -growth / 2;
    // How far a box extends from its centre along the ray, up to whichever side the ray leaves
    // through first.
    auto reach = [&](size_t i) {
        return std::min(c > 1e-9 ? inks[i].w / 2 / c : HUGE_VAL,
                        s > 1e-9 ? inks[i].h / 2 / s : HUGE_VAL);
    };
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (size_t i = 0; i < n; ++i)
        if (inked(i)) {
            low = std::min(low, radii[i] + shift - reach(i));
            high = std::max(high, radii[i] + shift + reach(i));
        }
    // In the same example the stack spans 90.5 to 116.5. In a band from 80 to 110 its 26 units
    // fit, so it moves in by a further 6.5 and the labels end at 89 and 103.
    if (high - low <= outer - inner) {
        if (high > outer)
            shift -= high - outer;
        else if (low < inner)
            shift += inner - low;
    } else {
        shift += (inner + outer) / 2 - (low + high) / 2;
        // The limit applies to the outer edge after centring, hence the same correction is added
        // to `high` here.
        const double over = high + (inner + outer) / 2 - (low + high) / 2 - limit;
        if (over > 0)
            shift -= over;
    }
    // One shift for the whole stack keeps the distances found above.
    for (size_t i = 0; i < n; ++i)
        if (inked(i))
            radii[i] += shift;
    return radii;
}

// Finds the angle between two sets of labels at which they don't overlap in any tested direction
// of the wheel. It tries `from`, or 0 if that is negative, then steps of half a degree: with
// overlaps at 3 and 3.5 but not at 4, the answer is 4. If nothing below `most` is clear, `most`
// itself is returned untested.
double ClearingAngle(std::span<const LabelInk> first, std::span<const LabelInk> second, double from,
                     double most, bool stacked, double inner, double outer, double limit)
{
    // The answer depends on the inks only, and wheels drawn alike ask for
    // it again and again: it is kept.
    std::vector<double> key = {from, most, stacked ? 1.0 : 0.0, inner, outer, limit};
    for (const auto* inks : {&first, &second}) {
        // The sizes mark where one set ends and the next begins; without them, moving a label from
        // one set to the other could give the same key.
        key.push_back(static_cast<double>(inks->size()));
        for (const LabelInk& i : *inks)
            key.insert(key.end(), {i.r, i.w, i.h, i.a});
    }
    static std::map<std::vector<double>, double> known;
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    // Emptying the table bounds its memory and costs only a repeated search.
    if (known.size() >= 256)
        known.clear();
    auto radii = [&](std::span<const LabelInk> inks, double d) {
        if (stacked)
            return StackedRadii(inks, d, inner, outer, limit);
        std::vector<double> r;
        for (const LabelInk& i : inks)
            r.push_back(i.r);
        return r;
    };
    auto clear = [&](double delta) {
        // The boxes stay upright while the ray turns, so the same angle may clear at the side of
        // the wheel and overlap at the top. Hence the test goes all the way round, in steps of 2
        // degrees.
        for (int step = 0; step < 180; ++step) {
            const double a = step * 2.0;
            const double b = a + delta;
            const std::vector<double> rp = radii(first, a);
            const std::vector<double> rq = radii(second, b);
            for (size_t i = 0; i < first.size(); ++i) {
                const LabelInk& p = first[i];
                if (p.w <= 0 || p.h <= 0)
                    continue;
                // Each label may stand off its ray by its own angle `a`, which is added to the
                // direction before its centre is placed.
                const double ap = (a + p.a) * Pi / 180;
                for (size_t j = 0; j < second.size(); ++j) {
                    const LabelInk& q = second[j];
                    if (q.w <= 0 || q.h <= 0)
                        continue;
                    const double aq = (b + q.a) * Pi / 180;
                    const double dx = std::fabs(rp[i] * std::cos(ap) - rq[j] * std::cos(aq));
                    const double dy = std::fabs(rp[i] * std::sin(ap) - rq[j] * std::sin(aq));
                    // Two boxes collide only when they are too close on both axes.
                    if (dx < (p.w + q.w) / 2 + kPaper && dy < (p.h + q.h) / 2 + kPaper)
                        return false;
                }
            }
        }
        return true;
    };
    double delta = std::max(0.0, from);
    while (delta < most && !clear(delta))
        delta += 0.5;
    delta = std::min(delta, most);
    known[key] = delta;
    return delta;
}

} // namespace zn
