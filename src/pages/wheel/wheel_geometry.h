// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The geometry of chart wheels and dials, free of any drawing: where cusps,
// signs and points go, how crowded points are spread apart, which signs a
// house intercepts. Angles are degrees measured like ecliptic longitudes;
// the drawing turns them with the wheel's rotation (the longitude at
// 9 o'clock) and lets them grow counter-clockwise on the screen.
//
// Arrays that the chart slots index by point number or house keep element 0
// unused: cusps[1..12], longitudes[1..100].

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zn {

struct CalcChartSlot;

// A ring or band is drawn only when both of its circles are set (> 0).
bool RingDefined(int innerCircle, int outerCircle);

// The offset from the wheel centre of the point at `angle` and `radius`,
// `rotation` at 9 o'clock: (-r cos d, r sin d), d = angle - rotation, with
// the device's y growing downwards. 0 at 9 o'clock, 90 at 6 o'clock.
struct WheelOffset {
    double x = 0;
    double y = 0;
};
WheelOffset WheelXY(double angle, double rotation, double radius);

// True for the half of the wheel from 6 o'clock through 3 to 12 o'clock:
// (angle - rotation - 90) mod 360 below 180. angle = rotation + 90 (6
// o'clock) is in it, rotation + 270 (12 o'clock) is not.
bool IsInRightHalf(double angle, double rotation);

// The drawn angle of cusp h (1..12): with the equal-house display cusp 1 +
// (h - 1) x 30 reduced to 0..360, otherwise the cusp itself.
double CuspDisplayAngle(int house, const std::array<double, 13>& cusps, bool equalHouses);

// The angle of a longitude on a wheel whose houses are all drawn 30 degrees
// wide from cusp 1, keeping its proportional place inside house h (1..12):
// start of h + 30 x (distance from cusp h / width of h). Lies in [0, 390):
// house 12 may run past 360. On cusp h it gives the start; a house crossing
// 0 degrees (350 to 20) is 30 wide; with cusps already 30 apart it gives the
// longitude (mod 360). A house of zero width (equal cusps) puts every point
// at its start. A house outside 1..12 throws std::out_of_range.
double ExpandedHouseAngle(int house, double longitude, const std::array<double, 13>& cusps);
double ExpandedHouseAngle(int house, double longitude, int houseSlot);
// The same for point p (1..100) of a chart, with the house stored for it
// against the house chart (PointHouse). Slots 1..114.
double ExpandedPointAngle(int pointSlot, int point, int houseSlot);

// A label's ink as the wheel places it: centred on a point at radius r and
// at `a` degrees from the angle of the label's group, w x h device units
// (the screen box of the text, which stays upright wherever it stands).
struct LabelInk {
    double r = 0, w = 0, h = 0, a = 0;
};
// The radii of one group's labels on the ray at screen angle d (degrees, 0
// at 9 o'clock, 90 at 6 o'clock): each label keeps its own radius unless
// the box of one nearer the centre reaches it along the ray, then it moves
// out until two units are left between them (one of paper, one for
// rounding); the stack's growth is then shared out equally inwards and
// outwards, and the stack moved to keep the inks inside the band from
// `inner` to `outer` where they fit; where they do not, it is centred on the
// band, but no ink passes `limit` (the wheel's edge). At 9 or 3 o'clock the
// widths part the labels, at 12 or 6 o'clock the heights. Labels with no ink
// (w or h 0) keep their radius and part nothing.
std::vector<double> StackedRadii(std::span<const LabelInk> inks, double d, double inner,
                                 double outer, double limit);
// The smallest angle (degrees, in half-degree steps from `from`, at most
// `most`) by which a second group of labels must stand from a first, all
// round the wheel, for no label of the second to touch one of the first:
// the second group at angle + delta against the first at angle, for every
// angle in 2-degree steps, with two units between inks. With
// `stacked` the radii are those StackedRadii gives at each angle for the
// band from `inner` to `outer` and the edge `limit`.
double ClearingAngle(std::span<const LabelInk> first, std::span<const LabelInk> second, double from,
                     double most, bool stacked, double inner = 0, double outer = 0,
                     double limit = 0);

// Dial angles of points pushed apart: angle(i) = (longitude(i) x 360 /
// dialDegrees) mod 360 for every i of the lists (element 0 unused); then
// the entries order[1..count] are sorted by angle, runs of neighbours closer
// than the spacing are laid out evenly about their mean (their order kept),
// and pass by pass every neighbouring pair (the last followed by the first)
// still closer than 0.99 x spacing is pushed apart symmetrically until a
// pass moves nothing (at most 100 passes; order is left in angle order). The spacing is cut to 360
// / count - 1 when larger. Fewer than two entries are only mapped. True when the spreading settled.
// A dial of 0 degrees or less maps nothing and gives false.
bool SpreadDialPositions(double spacing, double dialDegrees, std::span<const double> longitudes,
                         std::span<double> angles, std::span<std::int16_t> order, int count);

// What house expansion decides for one chart: displayed angles of its
// points and, per cusp 1..12, the angle by which the spreading moved the
// cusp line where it crosses the planet ring (0 = not moved).
struct HouseSpreadInput {
    double spacing = 6; // degrees wanted between neighbouring glyphs
    bool equalHouses = false;
    bool houseExpansion = false; // cusps make way for crowded points
};

// Spreads the displayed points of a wheel: each point's DisplayAngle starts
// at its longitude (with the equal-house display at its expanded angle) and
// points are pushed apart to at least M = min(spacing, 360 / count - 1)
// degrees, first inside their own houses wherever a house has room for
// them, then across the wheel. displayed[1..count] are point numbers,
// houses[] their houses (1..12) in `cusps`. cuspDisplacement[1..12] is
// cleared, and with house expansion a point whose glyph reaches over the
// start of its house (angle - M / 2) or of the next house (angle + M / 2)
// by more than 0.2 M moves that cusp by the overreach, the largest
// overreach of each side winning. No displayed points: nothing changes.
void ExpandHousesForDisplay(const HouseSpreadInput& input, std::span<const double> longitudes,
                            std::span<double> displayAngles,
                            std::span<const std::int16_t> displayed,
                            std::span<const std::int16_t> houses, int count,
                            const std::array<double, 13>& cusps,
                            std::array<float, 13>& cuspDisplacement);

// One sign that lies wholly inside a house of the first six (and its
// opposite inside the opposite house): the house, its place m among the n
// signs that house spans (1..n-1), and the sign 1..12.
struct InterceptedSign {
    int house = 0;
    int m = 0;
    int n = 0;
    int sign = 0;
};
// Signs intercepted in houses 1..6: with s1 the sign of cusp h and s2 that
// of cusp h + 1, n = (s2 - s1 + 12) mod 12; n >= 2 intercepts the n - 1
// signs after s1. labelCusps are the cusps as written (element 0 unused).
std::vector<InterceptedSign> FindInterceptedSigns(const std::array<double, 13>& labelCusps);

// Where an intercepted sign is written: with the equal-house display spread
// evenly across the 30-degree house from the equal cusp, otherwise in the
// middle of the sign.
double InterceptedSignAngle(const InterceptedSign& s, double cusp1, bool equalHouses);

// The three radial places (fractions of the band width from the inner
// circle) and the angular offset (degrees) of the cusp texts of a house band
// in text style 1..4; style 1 for anything else.
struct CuspTextLayout {
    double sign = 0.5, degree = 0.5, minute = 0.5;
    double offset = 5;
};
CuspTextLayout CuspTextLayoutOf(int textStyle);

// Where a wheel object lies on the drawing area: its centre and radius in
// device units. The radius is half the object's width or height, whichever
// is smaller, and the circle is moved back inside the area. Values are
// rounded half to even.
struct WheelPlacement {
    int centreX = 0, centreY = 0, radius = 0;
};
WheelPlacement PlaceWheel(double originX, double originY, double lengthX, double lengthY, int left,
                          int top, int width, int height);

// The scale of the drawing devices for a wheel of `radius` device units
// from a design of `designRadius`: radius / designRadius x 207 / 221.
// Throws std::domain_error for a design radius of 0 or less.
double WheelDeviceScale(int radius, int designRadius);

// The angle by which a chart is turned against the wheel's reference chart
// when charts are superimposed: type 1 by whole signs of the chosen point
// ((sign difference + 12) mod 12 x 30), type 2 by the exact difference of
// the chosen point (1..100) or cusp (101..112), reduced to 0..360; 0 when
// the type is 0, a chart is its own reference or either position is not
// calculated (negative).
struct SuperimpositionOptions {
    int type = 0; // 0 off, 1 by sign, 2 by position
    int point = 22;
    bool showSuperimposedPositions = false;
};
double ChartRotationAngle(const CalcChartSlot& slot, const CalcChartSlot& reference,
                          const SuperimpositionOptions& options);

} // namespace zn
