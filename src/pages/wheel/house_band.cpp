// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/house_band.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

namespace {

bool IsAngular(int house)
{
    return house == 1 || house == 4 || house == 7 || house == 10;
}

// A `signText` of -1 asks for the drawn glyph, which is empty text when no glyph set is loaded;
// other values give the abbreviation. `sign` runs from 1 to 12.
QString SignText(int sign, int signText)
{
    if (signText == -1)
        return TheGlyphSet ? DrawnGlyphs(TheGlyphSet->Sign(static_cast<std::int16_t>(sign)))
                           : QString();
    return DrawnText(SignAbbreviations[static_cast<size_t>(sign)]);
}

int Opposite(int sign)
{
    // Keeps the result within 1 to 12: sign 4 gives 9 % 12 + 1 = 10, and sign 10 gives 15 % 12 + 1
    // = 4.
    return (sign + 5) % 12 + 1;
}

double DegreesOf(double radians)
{
    return radians * 180.0 / Pi;
}

// Draws a six-sided lozenge about each cusp, its tips on the two circles, and joins neighbouring
// lozenges with two straight lines. `phi` is read from 1 to 12, and rIn and width must be above
// zero because g divides by a.
void FrameLozenges(const WheelCanvas& w, const std::array<double, 13>& phi, double rIn, double rOut,
                   double width)
{
    const double a = rIn + 0.2 * width;
    const double b = rIn + 0.8 * width;
    // Makes the lozenge as wide at radius a as at radius b, where it reaches 3 degrees to either
    // side. With rIn 100 and width 50, a is 110, b is 140 and g about 3.82 degrees, so a * g
    // equals b * 3.
    const double g = 3 * b / a;
    auto points = [&](int k) {
        const double p = phi[static_cast<size_t>(k)];
        // Element 0 is a filler so that the corners count from 1: the inner tip, up one side to
        // the outer tip at 4, and back down the other side.
        return std::array<QPoint, 7>{QPoint(),      w.At(p, rIn),   w.At(p - g, a), w.At(p - 3, b),
                                     w.At(p, rOut), w.At(p + 3, b), w.At(p + g, a)};
    };
    // Starting from cusp 12 closes the chain: the first pass joins cusp 1 to it.
    auto previous = points(12);
    for (int k = 1; k <= 12; ++k) {
        const auto p = points(k);
        w.dc.Polyline(QPolygon({p[6], p[1], p[2], p[3], p[4], p[5], p[6]}));
        w.dc.Line(p[2], previous[6]);
        w.dc.Line(p[3], previous[5]);
        previous = p;
    }
}

// Draws a drop on each cusp: a circle of radius e, open towards the rim, closed by two straight
// lines that meet on the outer circle. Arcs through the circles' centres link one drop to the
// next. Cusps 7 to 12 are taken as opposite 1 to 6, so theta is read up to element 7 only.
void FrameDrops(const WheelCanvas& w, const std::array<double, 13>& theta, double rIn, double rOut,
                double width)
{
    const double e = width / 3;
    // gamma is the half angle a drop's circle takes up seen from the wheel's centre; the linking
    // arcs stop that far from each cusp so as not to run through the drops.
    const double gamma = DegreesOf(ASin(e / (e + rIn)));
    // The width cancels out here: with e a third of it, delta is the arcsine of 1 / sqrt(8), about
    // 20.7 degrees, for a band of any size.
    const double delta = DegreesOf(ASin(e / std::sqrt(width * width - e * e)));
    for (int k = 1; k <= 6; ++k) {
        // DrawArc knows nothing of the wheel's rotation, so it is taken off here; the tip below
        // therefore goes through AtWheelAngle and not At, which would turn it twice.
        const double t0 = theta[static_cast<size_t>(k)] - w.rotation;
        for (double t : {t0, t0 + 180}) {
            const WheelOffset c = WheelXY(t, 0, rIn + e);
            const double cx = w.centreX + c.x;
            const double cy = w.centreY + c.y;
            DrawArc(w.dc, cx, cy, e, t + 90 - delta, t - 90 + delta);
            const WheelOffset from = WheelXY(t - 90 + delta, 0, e);
            const WheelOffset to = WheelXY(t + 90 - delta, 0, e);
            // The polyline begins and ends on the same two angles as the arc above, so the curve
            // and the straight sides meet.
            w.dc.Polyline(QPolygon({QPoint(RoundEven(cx + from.x), RoundEven(cy + from.y)),
                                    w.AtWheelAngle(t, rOut),
                                    QPoint(RoundEven(cx + to.x), RoundEven(cy + to.y))}));
        }
        const double t1 = theta[static_cast<size_t>(k) + 1] - w.rotation;
        DrawArc(w.dc, w.centreX, w.centreY, rIn + e, t0 + gamma, t1 - gamma);
        DrawArc(w.dc, w.centreX, w.centreY, rIn + e, t0 + 180 + gamma, t1 + 180 - gamma);
    }
}

// Draws a pointed ogee about each cusp, each side an S made of two arcs. On the ray alpha away
// from the cusp, one circle is centred on the inner edge and one on the outer; the S passes from
// one to the other where they touch, and the two sides come together at the cusp on the outer
// circle.
void FrameOgees(const WheelCanvas& w, const std::array<double, 13>& theta, double rIn, double rOut,
                double width)
{
    // The two radii add up to the width, which is also the distance between the circles' centres,
    // so the circles just touch. With rIn 100 and rOut 150 they are 20 and 30 and touch at radius
    // 120; alpha is the arcsine of 50 / 250, about 11.5 degrees, which also makes both circles
    // tangent to the cusp's ray.
    const double rho1 = width * rIn / (rIn + rOut);
    const double rho2 = width * rOut / (rIn + rOut);
    const double alpha = DegreesOf(ASin(width / (rIn + rOut)));
    const double beta = alpha / 2;
    auto arc = [&](double centreAngle, double centreRadius, double r, double from, double to) {
        const WheelOffset c = WheelXY(centreAngle, 0, centreRadius);
        DrawArc(w.dc, w.centreX + c.x, w.centreY + c.y, r, from, to);
    };
    for (int k = 1; k <= 6; ++k) {
        for (double u : {theta[static_cast<size_t>(k)], theta[static_cast<size_t>(k)] + 180}) {
            const double t = u - w.rotation;
            arc(t - alpha, rIn, rho1, t - alpha - 90 - beta, t - alpha);
            arc(t - alpha, rOut, rho2, t + 90 - beta, t - alpha - 180);
            arc(t + alpha, rIn, rho1, t + alpha, t + alpha + 90 + beta);
            arc(t + alpha, rOut, rho2, t + alpha - 180, t - 90 - beta);
        }
    }
}

} // namespace

// Angles are in degrees from 9 o'clock, growing counter-clockwise on screen: 0 lies at (cx -
// radius, cy) and 90 at (cx, cy + radius), since y grows downwards. The arc is handed on as a
// bounding box and two points that mark its ends, rounded to whole pixels only at this last step.
void DrawArc(DrawContext& dc, double cx, double cy, double radius, double start, double end)
{
    const double s = start * Pi / 180;
    const double e = end * Pi / 180;
    const DeviceBox box{RoundEven(cx - radius), RoundEven(cy - radius), RoundEven(cx + radius),
                        RoundEven(cy + radius)};
    dc.Arc(box, QPoint(RoundEven(cx - radius * std::cos(s)), RoundEven(cy + radius * std::sin(s))),
           QPoint(RoundEven(cx - radius * std::cos(e)), RoundEven(cy + radius * std::sin(e))));
}

// Draws up to two bands of cusp texts for a ring: ticks first, then the signs, degrees and
// minutes, then the frame the text style asks for. The fonts are measured before anything is
// written, because the space the texts need decides how far the labels move from their cusps.
// Ticks and frames stay on the true cusp angles.
void DrawHouseBand(const WheelCanvas& w, const WheelDesignRecord& d, const CalcChartSlot& chart,
                   int ring, double labelOffset, bool keepPositions, const HouseDisplay& display)
{
    if (ring < 1 || ring > kMaxWheels)
        return;
    FontManager& fonts = EnsureFontManager();
    FontResetGuard reset(fonts);
    DrawContext& dc = w.dc;
    // theta says where a cusp is drawn and label what its text reads, and the two may differ: a
    // cusp at 40 with a label offset of 25 reads 15 but does not move. Both arrays count from 1.
    std::array<double, 13> theta{};
    for (int k = 1; k <= 12; ++k)
        theta[static_cast<size_t>(k)] = CuspDisplayAngle(k, chart.Cusps, display.equalHouses);
    std::array<double, 13> label{};
    for (int k = 1; k <= 12; ++k)
        label[static_cast<size_t>(k)] =
            keepPositions ? chart.Cusps[static_cast<size_t>(k)]
                          : ModReal(chart.Cusps[static_cast<size_t>(k)] - labelOffset, 360);
    const WheelCuspLinesDesign& own = d.CuspLines[WheelDesignRecord::Band(ring, 1)];
    // A ring whose own cusp lines have no circles set borrows the pens of ring 1's first band.
    const WheelCuspLinesDesign& tickPens = own.InnerCircle != 0 && own.OuterCircle != 0
                                               ? own
                                               : d.CuspLines[WheelDesignRecord::Band(1, 1)];

    for (int j = 1; j <= 2; ++j) {
        const WheelCuspTextDesign& band = d.CuspTexts[WheelDesignRecord::Band(ring, j)];
        // An unset first band ends the loop, so a second one is not looked at.
        if (band.InnerCircle == 0 || band.OuterCircle == 0)
            break;
        const double rIn = w.CircleRadius(d, band.InnerCircle);
        const double rOut = w.CircleRadius(d, band.OuterCircle);
        const double width = rOut - rIn;

        // Direction points into the band from either edge: outwards from the inner circle, inwards
        // from the outer one.
        const struct {
            double edge, length, direction;
        } edges[2] = {{rIn, band.TickLength1, 1}, {rOut, band.TickLength2, -1}};
        for (const auto& edge : edges) {
            if (edge.length <= 0)
                continue;
            // Tick lengths are fractions of the wheel's radius, not of the band's width: 0.02 on a
            // radius of 400 is 8 pixels.
            const double end = edge.edge + edge.direction * w.radius * edge.length;
            for (int k = 1; k <= 6; ++k) {
                // Cusps 1 and 4 are enough here, since the mirrored line below draws 7 and 10 with
                // the same pen.
                const bool first = k == 1 || k == 4;
                const PenSpec pen = DesignPen(first ? tickPens.PenStyle1 : tickPens.PenStyle2,
                                              first ? tickPens.PenWidth1 : tickPens.PenWidth2,
                                              first ? tickPens.Colour1 : tickPens.Colour2);
                SelectedPen selected(dc, pen);
                const int half = pen.Width / 2;
                const double a = theta[static_cast<size_t>(k)];
                // Half the pen comes off both ends to keep a wide tick within its length: with a
                // pen of 4, a tick from 100 to 108 runs from 102 to 106.
                const double r1 = edge.edge + edge.direction * half;
                const double r2 = end - edge.direction * half;
                dc.Line(w.At(a, r1), w.At(a, r2));
                dc.Line(w.Mirror(a, r1), w.Mirror(a, r2));
            }
        }

        const CuspTextLayout layout = CuspTextLayoutOf(band.TextStyle);
        double offset = layout.offset;
        const double rSign = rIn + width * layout.sign;
        const double rDeg = rIn + width * layout.degree;
        const double rMin = rIn + width * layout.minute;
        const bool showDegrees = band.ShowDegrees != 0;
        const bool showMinutes = band.ShowMinutes != 0;
        // With no sign between them the degree and minute move closer together; when just one of
        // them is shown it stands on the cusp itself.
        if (band.SignText == 0) {
            offset /= 2;
            if (!(showDegrees && showMinutes))
                offset = 0;
        }
        // The texts' inks in their fonts: the widest degree and minute, the
        // widest sign.
        auto ink = [&](float size, bool bold, bool italic, double r, const QString& sample) {
            // The font must be selected before the sample is measured, and the half height it
            // returns belongs to that font.
            const int half = SetSymbolFont(fonts, w, size, bold, italic);
            const QSizeF box = CentredInkExtent(dc, half, sample);
            return LabelInk{r, box.width(), box.height(), 0};
        };
        const std::string degreeGlyph = TheGlyphSet ? TheGlyphSet->Degree() : "\xB0";
        const std::string minuteGlyph = TheGlyphSet ? TheGlyphSet->Minute() : "'";
        LabelInk degreeInk, minuteInk, signInk;
        if (showDegrees)
            degreeInk = ink(band.DegreeFontSize, band.DegreeBold != 0, false, rDeg,
                            TwoDigitsWith(28, degreeGlyph));
        if (showMinutes)
            minuteInk = ink(band.MinuteFontSize, band.MinuteBold != 0, false, rMin,
                            TwoDigitsWith(58, minuteGlyph));
        if (band.SignText != 0)
            for (int sign = 1; sign <= 12; ++sign) {
                const LabelInk one =
                    ink(band.SignFontSize, band.SignBold != 0, band.SignItalic != 0, rSign,
                        SignText(sign, band.SignText));
                // Width and height are maximised separately, so the box has room for any sign even
                // if no single sign fills it.
                signInk = {rSign, std::max(signInk.w, one.w), std::max(signInk.h, one.h), 0};
            }
        if (showDegrees && showMinutes && offset > 0) {
            // The degree and the minute stand 2 x offset apart: at least as
            // far as their inks need, wherever the cusp lies.
            const LabelInk degree[] = {degreeInk};
            const LabelInk minute[] = {minuteInk};
            // The clearing angle is the full distance between the two texts and offset is half of
            // it, hence the division. The design's own offset is a lower bound.
            offset = std::max(offset, ClearingAngle(degree, minute, 2 * offset, 40, false) / 2);
        }
        // Each cusp's texts are a group about the cusp: the degree before it
        // and the minute after it (the other way round on the far half).
        // Groups of neighbouring cusps are spread apart as far as their inks
        // need, as the points of a ring are.
        auto group = [&](double sense) {
            // The signs of the angles must match those used when the degrees and minutes are
            // written below, or the spacing would be worked out for the wrong layout.
            LabelInk deg = degreeInk, min = minuteInk;
            deg.a = -sense * offset;
            min.a = sense * offset;
            return std::array<LabelInk, 3>{deg, min, signInk};
        };
        // Next to the line between the halves, as with cusps 6 and 7, a group of one kind stands
        // beside one of the other, so the largest spacing over the four pairings is taken.
        const std::array<LabelInk, 3> nearHalf = group(1), farHalf = group(-1);
        double spacing = 0;
        for (const auto* a : {&nearHalf, &farHalf})
            for (const auto* b : {&nearHalf, &farHalf})
                spacing = std::max(spacing, ClearingAngle(*a, *b, 0, 30, false));
        std::vector<double> cuspAngles(13, 0), labelAngles(13, 0);
        std::vector<std::int16_t> order(13, 0);
        for (int k = 1; k <= 12; ++k) {
            // Cusps 7 to 12 are derived from their opposites, as the ticks are: cusp 1 at 200 puts
            // cusp 7 at 380, which wraps to 20.
            cuspAngles[static_cast<size_t>(k)] =
                k <= 6 ? theta[static_cast<size_t>(k)]
                       : ModReal(theta[static_cast<size_t>(k - 6)] + 180, 360);
            order[static_cast<size_t>(k)] = static_cast<std::int16_t>(k);
        }
        SpreadDialPositions(spacing, 360, cuspAngles, labelAngles, order, 12);
        // Places a text relative to the spread position of cusp k, with `a` in degrees to the side
        // of it.
        auto labelAt = [&](int k, double a, double r) {
            return w.At(ModReal(labelAngles[static_cast<size_t>(k)] + a, 360), r);
        };

        if (band.SignText != 0) {
            // Measuring left another font selected, so each kind of text selects its own again
            // before it is written.
            const int half = SetSymbolFont(fonts, w, band.SignFontSize, band.SignBold != 0,
                                           band.SignItalic != 0);
            auto writeSign = [&](int sign, QPoint at, QPoint opposite) {
                WriteCentred(dc, at, half, SignText(sign, band.SignText),
                             AdjustDrawColour(SignColours[static_cast<size_t>(sign)]));
                const int o = Opposite(sign);
                WriteCentred(dc, opposite, half, SignText(o, band.SignText),
                             AdjustDrawColour(SignColours[static_cast<size_t>(o)]));
            };
            // Intercepted signs have no cusp to belong to, so they bypass labelAt and are not
            // spread. One call also writes the opposite sign across the wheel.
            if (band.InterceptedSigns != 0)
                for (const InterceptedSign& s : FindInterceptedSigns(label)) {
                    const double a = InterceptedSignAngle(s, chart.Cusps[1], display.equalHouses);
                    writeSign(s.sign, w.At(a, rSign), w.Mirror(a, rSign));
                }
            for (int k = 1; k <= 6; ++k) {
                int sign = 1, degree = 0, minute = 0;
                SplitZodiacPosition(label[static_cast<size_t>(k)], sign, degree, minute);
                // One split serves two cusps: 95 degrees is 5 degrees of sign 4, and the opposite
                // 275 is 5 degrees of sign 10, so the degree and minute passes below can reuse
                // their text for k + 6 as well.
                writeSign(sign, labelAt(k, 0, rSign), labelAt(k + 6, 0, rSign));
            }
        }
        if (showDegrees) {
            const int half =
                SetSymbolFont(fonts, w, band.DegreeFontSize, band.DegreeBold != 0, false);
            for (int k = 1; k <= 6; ++k) {
                int sign = 1, degree = 0, minute = 0;
                SplitZodiacPosition(label[static_cast<size_t>(k)], sign, degree, minute);
                const QString text = TwoDigitsWith(degree, degreeGlyph);
                // The offsets swap sides on the far half, which keeps the degree and minute in the
                // same reading order on screen.
                WriteCentred(dc, labelAt(k, -offset, rDeg), half, text, AdjustDrawColour(0));
                WriteCentred(dc, labelAt(k + 6, offset, rDeg), half, text, AdjustDrawColour(0));
            }
        }
        if (showMinutes) {
            const int half =
                SetSymbolFont(fonts, w, band.MinuteFontSize, band.MinuteBold != 0, false);
            for (int k = 1; k <= 6; ++k) {
                int sign = 1, degree = 0, minute = 0;
                SplitZodiacPosition(label[static_cast<size_t>(k)], sign, degree, minute);
                const QString text = TwoDigitsWith(minute, minuteGlyph);
                WriteCentred(dc, labelAt(k, offset, rMin), half, text, AdjustDrawColour(0));
                WriteCentred(dc, labelAt(k + 6, -offset, rMin), half, text, AdjustDrawColour(0));
            }
        }

        // The frame takes its pen width from this band's own cusp lines, without the fallback the
        // ticks have, and its colour from the band's inner circle. Circles count from 1 but the
        // colour array from 0, and a circle number out of range gives colour 0.
        const WheelCuspLinesDesign& framePen = d.CuspLines[WheelDesignRecord::Band(ring, j)];
        const std::int32_t frameColour =
            band.InnerCircle >= 1 && band.InnerCircle <= kMaxRings
                ? d.CircleColour[static_cast<size_t>(band.InnerCircle - 1)]
                : 0;
        SelectedPen pen(
            dc, SolidPen(AdjustDrawColour(frameColour), ScaledPenWidth(framePen.PenWidth1)));
        std::array<double, 13> phi{};
        for (int k = 1; k <= 6; ++k) {
            phi[static_cast<size_t>(k)] = theta[static_cast<size_t>(k)];
            phi[static_cast<size_t>(k) + 6] = theta[static_cast<size_t>(k)] + 180;
        }
        // A band from the centre has no inner edge to rest a frame on (the
        // drops would divide by zero).
        if (rIn <= 0 || width <= 0)
            continue;
        // Other text styles get no frame.
        if (band.TextStyle == 2)
            FrameLozenges(w, phi, rIn, rOut, width);
        else if (band.TextStyle == 3)
            FrameDrops(w, theta, rIn, rOut, width);
        else if (band.TextStyle == 4)
            FrameOgees(w, theta, rIn, rOut, width);
    }
}

// Draws the twelve cusp lines of up to two bands, with optional arrowheads on cusps 1 and 10.
// Under house expansion a line is cut into pieces that leave out the spaces taken by point rings.
void DrawCuspLines(const WheelCanvas& w, const WheelDesignRecord& d, const CalcChartSlot& chart,
                   int ring, const HouseDisplay& display)
{
    if (ring < 1 || ring > kMaxWheels)
        return;
    DrawContext& dc = w.dc;
    // Bounds the chart count so that the point ring arrays below are not read past kMaxWheels.
    const int charts = std::clamp<int>(d.NumCharts, 1, kMaxWheels);
    for (int j = 1; j <= 2; ++j) {
        const WheelCuspLinesDesign& b = d.CuspLines[WheelDesignRecord::Band(ring, j)];
        if (b.InnerCircle == 0 || b.OuterCircle == 0)
            return;
        const double rIn = w.CircleRadius(d, b.InnerCircle);
        const double rOut = w.CircleRadius(d, b.OuterCircle);
        const double arrow = w.radius * static_cast<double>(b.ArrowLength);
        // Turns the design's radians into the degrees that At takes.
        const double halfAngle = b.ArrowAngle / (Pi / 180);

        // Circles are numbered from the rim inwards, so o + 1 lies inside o. Testing o + 0.5 asks
        // about the space between two circles, and a ring that merely ends on one of them does not
        // count. For a band from circle 2 to 5 with a point ring between 3 and 4, the pieces left
        // are 2 to 3 and 4 to 5.
        std::vector<std::pair<double, double>> gaps;
        if (display.houseExpansion)
            for (int o = b.OuterCircle; o <= b.InnerCircle - 1; ++o) {
                bool spanned = false;
                for (int i = 1; i <= charts; ++i)
                    for (const WheelPointRingDesign* r :
                         {&d.PlanetRing[static_cast<size_t>(i - 1)],
                          &d.SecondPointRing[static_cast<size_t>(i - 1)]})
                        spanned = spanned || (r->InnerCircle > o + 0.5 && o + 0.5 > r->OuterCircle);
                if (!spanned)
                    gaps.emplace_back(w.CircleRadius(d, o), w.CircleRadius(d, o + 1));
            }

        for (int h = 1; h <= 12; ++h) {
            const bool angular = IsAngular(h);
            const std::int32_t colour = angular ? b.Colour1 : b.Colour2;
            const double a = CuspDisplayAngle(h, chart.Cusps, display.equalHouses);
            const bool arrowHere =
                (h == 10 && b.ArrowMidheaven != 0) || (h == 1 && b.ArrowAscendant != 0);
            // White stands for no line; the top byte is ignored, and an arrowhead is still drawn.
            if ((colour & 0xFFFFFF) != 0xFFFFFF) {
                const PenSpec pen = DesignPen(angular ? b.PenStyle1 : b.PenStyle2,
                                              angular ? b.PenWidth1 : b.PenWidth2, colour);
                SelectedPen selected(dc, pen);
                const int half = pen.Width / 2;
                if (display.houseExpansion) {
                    for (const auto& [outer, inner] : gaps)
                        dc.Line(w.At(a, outer + half), w.At(a, inner - half));
                } else {
                    // Under an arrowhead the line stops halfway along it, so that a wide pen does
                    // not blunt the tip. With rOut 200 and an arrow of 20 it ends at 190, past the
                    // notch at 184 and so hidden inside the head.
                    const double end = arrowHere ? rOut - 0.5 * arrow : rOut - half;
                    dc.Line(w.At(a, rIn + half), w.At(a, end));
                }
            }
            if (arrowHere) {
                SelectedBrush brush(dc, SolidBrush(AdjustDrawColour(b.Colour1)));
                // The corners run from the tip to one barb, the notch and the other barb. The
                // barbs' angle is measured at the wheel's centre, not at the tip, so the head
                // grows wider with the radius.
                dc.Polygon(
                    QPolygon({w.At(a, rOut), w.At(a + halfAngle, rOut - arrow),
                              w.At(a, rOut - 0.8 * arrow), w.At(a - halfAngle, rOut - arrow)}));
            }
        }
    }
}

// Writes the numbers 1 to 6 in the middle of their houses and 7 to 12 at the mirrored places, in
// up to two bands; an unset band ends the loop.
void DrawHouseNumbers(const WheelCanvas& w, const WheelDesignRecord& d, const CalcChartSlot& chart,
                      int ring, const HouseDisplay& display)
{
    if (ring < 1 || ring > kMaxWheels)
        return;
    FontManager& fonts = EnsureFontManager();
    FontResetGuard reset(fonts);
    const DrawColour colour = AdjustDrawColour(0);
    for (int j = 1; j <= 2; ++j) {
        const WheelHouseNumberDesign& b = d.HouseNumbers[WheelDesignRecord::Band(ring, j)];
        if (b.InnerCircle == 0 || b.OuterCircle == 0)
            break;
        const double rIn = w.CircleRadius(d, b.InnerCircle);
        // Position is a fraction of the band: 0 is the inner circle, 1 the outer.
        const double p = rIn + (w.CircleRadius(d, b.OuterCircle) - rIn) * b.Position;
        const int half = SetSymbolFont(fonts, w, b.FontSize, b.Bold != 0, false);
        for (int t = 1; t <= 6; ++t) {
            // Equal houses are counted in steps of 30 from the first cusp: with it at 350, house 2
            // has its middle at 350 + 30 + 15 = 395, which wraps to 35. Otherwise the middle lies
            // between two neighbouring cusps, and house 6 reads cusp 7.
            const double a = display.equalHouses
                                 ? ModReal(chart.Cusps[1] + (t - 1) * 30.0 + 15, 360)
                                 : MidpointLongitude(chart.Cusps[static_cast<size_t>(t)],
                                                     chart.Cusps[static_cast<size_t>(t) + 1]);
            WriteCentred(w.dc, w.At(a, p), half, QString::number(t), colour);
            WriteCentred(w.dc, w.Mirror(a, p), half, QString::number(t + 6), colour);
        }
    }
}

} // namespace zn
