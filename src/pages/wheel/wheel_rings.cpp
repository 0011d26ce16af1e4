// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_rings.h"

#include <algorithm>
#include <vector>

#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/page_device.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

namespace {

// Design flags are 16-bit with -1 for set; any other value, 1 included, counts as not set.
bool IsSet(std::int16_t flag)
{
    return flag == -1;
}

// Circles are numbered from 1 but stored from 0. A circle number of 0 would wrap to a huge index,
// so it has to be ruled out before the call.
size_t Circle(int n)
{
    return static_cast<size_t>(n - 1);
}

// The twelve sign pies (or thirteen constellations) of band (i, j) in the
// box of circle n; the inside of radius `covered` (0: none) is painted over
// by a filled circle next, so a context may leave it out.
void PaintSectors(const WheelCanvas& w, const WheelZodiacBandDesign& band, double rn,
                  double rotation, double covered)
{
    DrawContext& dc = w.dc;
    SelectedPen pen(dc, NullPen());
    const DeviceBox box = w.Box(rn);
    // The band's rotation goes into a copy of the canvas, so the caller's canvas keeps its own.
    WheelCanvas turned = w;
    turned.rotation = static_cast<float>(rotation);
    auto pie = [&](double from, double to, std::int32_t colour) {
        SelectedBrush brush(dc, SolidBrush(colour & 0xFFFFFF));
        if (covered > 0)
            dc.Pie(box, turned.At(from, 1.2 * rn), turned.At(to, 1.2 * rn), w.Box(covered));
        else
            dc.Pie(box, turned.At(from, 1.2 * rn), turned.At(to, 1.2 * rn));
    };
    if (band.ZodiacKind != 3) {
        for (int s = 1; s <= 12; ++s)
            pie((s - 1) * 30.0, s * 30.0, SignFillColours[static_cast<size_t>(s)]);
        return;
    }
    // Boundary k - 1 is where constellation k ends, and it starts at the boundary before, wrapping
    // round: k = 1 runs from element 12 to element 0, k = 2 from element 0 to element 1.
    for (int k = 1; k <= 13; ++k) {
        if (k == 10)
            continue; // the constellation without a sign keeps what lies beneath
        const double from = ConstellationBoundaries[static_cast<size_t>((k + 11) % 13)];
        const double to = ConstellationBoundaries[static_cast<size_t>(k - 1)];
        // The colour table has no entry for the skipped k = 10, so later ones move down by one: k
        // = 11 takes colour 10 and k = 13 colour 12.
        pie(from, to, SignFillColours[static_cast<size_t>(k <= 9 ? k : k - 1)]);
    }
}

} // namespace

DrawColour DesignFillColour(std::int32_t colour)
{
    const PageDevice& d = CurrentPageDevice;
    // Only the low three bytes are compared, so white with a flag in its high byte still counts as
    // white.
    if ((colour & 0xFFFFFF) == 0xFFFFFF || !d.DeviceColourOutput)
        return (d.BackgroundColour & 0xFFFFFF) | kPaletteRelative;
    // On a dark background a light fill is turned dark, as the texts drawn
    // on it are turned light.
    return AdjustFillColour(colour & 0xFFFFFF);
}

// Works in two passes over the circles. The first goes inwards, settles fills and sectors and
// writes the changed fills back into `d`; the second only draws. `cover` carries the colour lying
// beneath the circle reached.
void DrawWheelRings(const WheelCanvas& w, WheelDesignRecord& d, const ZodiacOffsetOf& zodiacOffset)
{
    DrawContext& dc = w.dc;
    dc.SetBackMode(bkTransparent);
    const PageDevice& device = CurrentPageDevice;
    const int charts = std::clamp<int>(d.NumCharts, 0, kMaxWheels);
    const int circles = std::clamp<int>(d.NumCircles, 0, kMaxRings);
    bool segments = false;
    // One shown band with both its circles is enough to turn the sector handling on. Otherwise the
    // band circles keep the fills of the design.
    if (device.DeviceColourOutput && !device.DeviceFloodFill)
        for (int i = 1; i <= charts; ++i)
            for (int j = 1; j <= 2; ++j) {
                const WheelZodiacBandDesign& b = d.ZodiacBands[WheelDesignRecord::Band(i, j)];
                segments = segments || (b.InnerCircle != 0 && b.OuterCircle != 0 && b.Show != 0);
            }
    std::int32_t cover =
        circles >= 1 && IsSet(d.CircleFilled[0]) ? d.CircleFillColour[0] : 0xFFFFFF;

    // What each circle paints, settled before any is drawn: the sign sectors
    // are then drawn down to the next filled circle inside them only, as
    // that circle paints over the rest.
    struct Sectors {
        size_t band;
        double rotation;
    };
    struct CirclePlan {
        std::vector<Sectors> sectors;
        bool visible = false;
        bool filled = false;
    };
    // One element more than there are circles, so that the plan is indexed by circle number;
    // element 0 stays unused.
    std::vector<CirclePlan> plan(static_cast<size_t>(circles) + 1);
    for (int n = 1; n <= circles; ++n) {
        CirclePlan& c = plan[static_cast<size_t>(n)];
        // Has to come before the band steps, which may replace this white with the cover colour.
        if (!IsSet(d.CircleFilled[Circle(n)]))
            d.CircleFillColour[Circle(n)] = 0xFFFFFF;
        if (segments) {
            for (int i = 1; i <= charts; ++i) {
                const size_t b1 = WheelDesignRecord::Band(i, 1);
                const size_t b2 = WheelDesignRecord::Band(i, 2);
                // The band lying further out goes first, which matters when two bands share a
                // circle. With bands 1-2 and 2-3, circle 2 is first filled as the inner circle of
                // one, then set unfilled as the outer circle of the other. In the reverse order it
                // would end up filled, and its disc would hide the sectors of band 2-3.
                const bool secondFirst =
                    d.ZodiacBands[b1].InnerCircle > d.ZodiacBands[b2].InnerCircle;
                for (size_t b : {secondFirst ? b2 : b1, secondFirst ? b1 : b2}) {
                    const WheelZodiacBandDesign& band = d.ZodiacBands[b];
                    if (band.InnerCircle == 0 || band.Show == 0)
                        continue;
                    if (n == band.InnerCircle) {
                        d.CircleFilled[Circle(n)] = -1;
                        d.CircleFillColour[Circle(n)] = cover;
                    }
                    if (n == band.OuterCircle) {
                        // A fill that the design gives the inner circle becomes the cover here,
                        // before the walk reaches that circle. It thus gets its own colour back
                        // there, unless a filled circle in between changes the cover again.
                        if (band.InnerCircle >= 1 && band.InnerCircle <= kMaxRings &&
                            IsSet(d.CircleFilled[Circle(band.InnerCircle)]))
                            cover = d.CircleFillColour[Circle(band.InnerCircle)];
                        const double offset = zodiacOffset ? zodiacOffset(band.ZodiacKind, i) : 0.0;
                        c.sectors.push_back({b, w.rotation + offset});
                        // Sectors are drawn before their circle's own ellipse, so a filled outer
                        // circle would paint over them.
                        d.CircleFilled[Circle(n)] = 0;
                    }
                }
            }
        }
        c.visible = IsSet(d.CircleVisible[Circle(n)]);
        // Read after the band steps, so it sees their changes. A circle that is invisible, or
        // drawn without colour output, is not filled and leaves the cover as it was.
        c.filled = c.visible && IsSet(d.CircleFilled[Circle(n)]) && device.DeviceColourOutput;
        if (c.filled)
            cover = d.CircleFillColour[Circle(n)];
    }

    for (int n = 1; n <= circles; ++n) {
        const CirclePlan& c = plan[static_cast<size_t>(n)];
        const double rn = w.CircleRadius(d, n);
        int next = n + 1;
        // Finds the nearest filled circle further in. With five circles of which only 4 is filled,
        // circle 2 stops at 4, while circle 4 runs on to 6, meaning none, and its sectors reach
        // the centre.
        while (next <= circles && !plan[static_cast<size_t>(next)].filled)
            ++next;
        for (const Sectors& s : c.sectors)
            PaintSectors(w, d.ZodiacBands[s.band], rn, s.rotation,
                         next <= circles ? w.CircleRadius(d, next) : 0.0);
        // Tested after the sectors, so a band is painted even when its outer circle is invisible.
        if (!c.visible)
            continue;
        SelectedBrush brush(dc, c.filled
                                    ? SolidBrush(DesignFillColour(d.CircleFillColour[Circle(n)]))
                                    : HollowBrush());
        SelectedPen pen(dc, DesignPen(d.CirclePenStyle[Circle(n)], d.CirclePenWidth[Circle(n)],
                                      d.CircleColour[Circle(n)]));
        // The next filled circle paints over this one's middle.
        if (c.filled && next <= circles)
            dc.Ellipse(w.Box(rn), w.Box(w.CircleRadius(d, next)));
        else
            dc.Ellipse(w.Box(rn));
        // A dial gets a small centre mark, 0.5% of the wheel radius, with the brush and pen of the
        // innermost circle still selected. It is missing when that circle is invisible.
        if (d.DialDegrees != 360.0f && n == circles)
            dc.Ellipse(w.Box(0.005 * w.radius));
    }
}

void DrawCentreDisc(const WheelCanvas& w, const WheelDesignRecord& d)
{
    const int last = d.NumCircles;
    const WheelAspectDesign& a = d.AspectLines;
    // A circle count out of range ends the call here instead of being clamped as in
    // DrawWheelRings. The fill flag is read as that function left it when both get the same design
    // copy.
    if (last < 1 || last > kMaxRings || a.InnerCircle == 0 || a.OuterCircle == 0 ||
        a.InnerCircle == last || a.OuterCircle == last || !IsSet(d.CircleVisible[Circle(last)]) ||
        !IsSet(d.CircleFilled[Circle(last)]))
        return;
    DrawContext& dc = w.dc;
    // Without colour output the brush is hollow, so only the outline is drawn again and the lines
    // beneath stay visible.
    SelectedBrush brush(dc, CurrentPageDevice.DeviceColourOutput
                                ? SolidBrush(DesignFillColour(d.CircleFillColour[Circle(last)]))
                                : HollowBrush());
    SelectedPen pen(dc, DesignPen(d.CirclePenStyle[Circle(last)], d.CirclePenWidth[Circle(last)],
                                  d.CircleColour[Circle(last)]));
    dc.Ellipse(w.Box(w.CircleRadius(d, last)));
}

} // namespace zn
