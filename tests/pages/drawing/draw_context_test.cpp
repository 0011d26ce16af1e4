// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QImage>
#include <QPainter>

#include <stdexcept>

#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"

namespace zn::test {
namespace {

// Tests the drawing contexts in two ways. RecordingDrawContext keeps a list of calls with the
// state they were made in, which serves to check selections, guards, clips, text positions and
// device coordinates without pixels. ImageDrawContext draws for real: a test selects pen, brush or
// font, draws, takes the image with Finish() and looks at chosen pixels, or compares the whole
// image with a reference drawn another way. The helpers at the top compare a pixel with a
// DrawColour, exactly or loosely, and find the extent of the ink.
bool IsColour(const QImage& image, int x, int y, DrawColour colour)
{
    return image.pixelColor(x, y) == QColorOf(colour);
}

// Curves are antialiased: a pixel on one is mostly, not wholly, the pen's.
bool IsNearColour(const QImage& image, int x, int y, DrawColour colour)
{
    // The differences of the three channels are added up. Against a black pen a grey of 53 still
    // passes (3 x 53 = 159), a grey of 54 does not (162).
    const QColor a = image.pixelColor(x, y), b = QColorOf(colour);
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           160;
}

// Bounding box of the pixels that are not white.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle, which united() ignores, so the first inked pixel alone sets the
    // box. A wholly white image returns it still null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Setters return what they replace, so a caller can select, draw and select the old object again.
// The first call on a new context therefore reveals the default, here a default-constructed
// PenSpec and BrushSpec, the device's default font, left and top alignment, black text, an opaque
// background and position (0, 0).
TEST(DrawContextTest, SelectionsGiveThePreviousObjectBack)
{
    RecordingDrawContext dc;
    const PenSpec red = SolidPen(0x0000FF, 3);
    const PenSpec first = dc.SelectPen(red);
    EXPECT_EQ(first, PenSpec{});
    EXPECT_EQ(dc.SelectPen(first), red);
    const BrushSpec brush = dc.SelectBrush(HollowBrush());
    EXPECT_EQ(brush, BrushSpec{});
    FontRequest f;
    f.Face = "Default";
    f.Height = 20;
    EXPECT_EQ(dc.SelectFont(f), DeviceDefaultFont());
    EXPECT_EQ(dc.SetTextAlign(taCenter | taTop), static_cast<std::uint32_t>(taLeft | taTop));
    EXPECT_EQ(dc.SetTextColour(0x123456), kBlack);
    EXPECT_EQ(dc.SetBackMode(bkTransparent), bkOpaque);
    EXPECT_EQ(dc.MoveTo(QPoint(5, 6)), QPoint());
    EXPECT_EQ(dc.CurrentPosition(), QPoint(5, 6));
}

TEST(DrawContextTest, GuardsPutTheStateBackAlsoWhenDrawingThrows)
{
    RecordingDrawContext dc;
    const PenSpec before = dc.Pen();
    try {
        // Declared first and so destroyed last: the pen and brush guards put their objects back
        // before this one restores the state as a whole.
        const DrawStateGuard state(dc);
        const SelectedPen pen(dc, SolidPen(0xFF, 4));
        const SelectedBrush brush(dc, SolidBrush(0xFF00));
        dc.IntersectClip({0, 0, 10, 10});
        dc.SetTextAlign(taRight | taBottom);
        // This extra level is still on the stack when the exception leaves the block, so the state
        // guard has to unwind to the depth it found, not just pop one level. Otherwise the depth
        // would stay above 0 and the clip would remain.
        dc.Save(); // a painter that saves and never restores
        dc.SelectPen(SolidPen(0xFF00, 7));
        throw std::runtime_error("painter failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(dc.Pen(), before);
    EXPECT_EQ(dc.Brush(), BrushSpec{});
    EXPECT_FALSE(dc.State().Clip);
    EXPECT_EQ(dc.TextAlign(), static_cast<std::uint32_t>(taLeft | taTop));
    EXPECT_EQ(dc.SaveDepth(), 0);
    dc.Restore(); // an empty stack: nothing happens
    EXPECT_EQ(dc.SaveDepth(), 0);
}

TEST(DrawContextTest, ClipsIntersect)
{
    RecordingDrawContext dc;
    dc.IntersectClip({0, 0, 100, 100});
    dc.IntersectClip({50, -10, 150, 60});
    // The larger of the left and top edges and the smaller of the right and bottom ones: left
    // max(0, 50) = 50, top max(0, -10) = 0, right min(100, 150) = 100, bottom min(100, 60) = 60.
    EXPECT_EQ(*dc.State().Clip, (DeviceBox{50, 0, 100, 60}));
    dc.IntersectClip({200, 200, 300, 300}); // disjoint: empty
    // The clip is still set, with no width. That differs from having no clip, which is what
    // ResetClip() brings back below.
    EXPECT_EQ(dc.State().Clip->Width(), 0);
    dc.ResetClip();
    EXPECT_FALSE(dc.State().Clip);
}

TEST(DrawContextTest, RecorderListsCallsWithTheirStateInDeviceUnits)
{
    RecordingDrawContext dc;
    dc.SelectPen(SolidPen(0x0000FF, 2));
    dc.MoveTo(QPoint(10, 20));
    dc.LineTo(QPoint(30, 40));
    // Centre 100 and radius 50 give a box from 50 to 150 in both directions, as checked below.
    dc.Ellipse(CircleBox(QPoint(100, 100), 50));
    dc.Pie({0, 0, 20, 20}, QPoint(20, 10), QPoint(10, 0));
    dc.TextOut(QPoint(7, 8), "Asc");
    const auto lines = dc.CallsNamed("Line");
    // Fatal on a mismatch, because the next lines index into the list.
    ASSERT_EQ(lines.size(), 1u) << dc.Listing();
    // MoveTo only sets the start; the line is recorded once, by LineTo, with both its ends, and
    // leaves the position at its end.
    EXPECT_EQ(lines[0].Points, (std::vector<QPoint>{QPoint(10, 20), QPoint(30, 40)}));
    EXPECT_EQ(lines[0].State.Pen.Colour, 0x0000FF);
    EXPECT_EQ(dc.CurrentPosition(), QPoint(30, 40));
    const auto ellipses = dc.CallsNamed("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].Box, (DeviceBox{50, 50, 150, 150}));
    EXPECT_EQ(dc.CallsNamed("Pie")[0].Points[1], QPoint(10, 0));
    EXPECT_EQ(dc.CallsNamed("TextOut")[0].Text, "Asc");
    EXPECT_EQ(dc.CountOf("SelectPen"), 1);
    EXPECT_EQ(dc.Calls().front().Name, "SelectPen");
}

// With taUpdateCP the text starts at the current position and the point passed in is ignored, so
// (500, 500) has no effect. Left-aligned text moves the position right by its width w, from 10 to
// 10 + w; right-aligned text moves it back by w to 10; centred text leaves it where it is.
TEST(DrawContextTest, TextAtTheCurrentPositionMovesIt)
{
    RecordingDrawContext dc;
    dc.SetTextAlign(taLeft | taTop | taUpdateCP);
    dc.MoveTo(QPoint(10, 10));
    dc.TextOut(QPoint(500, 500), "MMM");
    const int w = dc.TextExtent("MMM").width();
    ASSERT_GT(w, 0);
    EXPECT_EQ(dc.CallsNamed("TextOut")[0].Points[0], QPoint(10, 10));
    EXPECT_EQ(dc.CurrentPosition(), QPoint(10 + w, 10));
    dc.SetTextAlign(taRight | taUpdateCP);
    dc.TextOut(QPoint(), "MMM");
    EXPECT_EQ(dc.CurrentPosition(), QPoint(10, 10));
    dc.SetTextAlign(taCenter | taUpdateCP);
    dc.TextOut(QPoint(), "MMM");
    EXPECT_EQ(dc.CurrentPosition(), QPoint(10, 10));
}

TEST(DrawContextTest, SystemColoursAreResolvedBeforeMasking)
{
    // Window background and window text of the default scheme.
    EXPECT_EQ(ResolveColour(SystemColour(scWindow)), 0xFFFFFF);
    EXPECT_EQ(ResolveColour(SystemColour(scWindowText)), 0x000000);
    EXPECT_EQ(ResolveColour(SystemColour(scButtonFace)), 0xF0F0F0);
    // Masking first would have made window text of 0x80000008 the colour 8.
    EXPECT_NE(ResolveColour(SystemColour(scWindow)), SystemColour(scWindow) & 0xFFFFFF);
    // The flag bit is dropped and the plain colour below it is kept.
    EXPECT_EQ(ResolveColour(0x012345 | kPaletteRelative), 0x012345);
    EXPECT_EQ(QColorOf(0x0000FF | kPaletteRelative), QColor(255, 0, 0));
}

TEST(ImageDrawContextTest, ShapesLandOnTheirPixels)
{
    ImageDrawContext dc(200, 200);
    dc.SelectPen(SolidPen(kBlack));
    dc.SelectBrush(SolidBrush(0x00FF00));
    dc.Rectangle({10, 10, 50, 40}); // edges on 10 and 49, 10 and 39
    dc.SelectBrush(HollowBrush());
    dc.Ellipse(CircleBox(QPoint(120, 120), 40));
    dc.SelectPen(NullPen());
    dc.SelectBrush(SolidBrush(0xFF0000));
    // A quarter from 3 o'clock counter-clockwise to 12 o'clock.
    dc.Pie(CircleBox(QPoint(120, 120), 30), QPoint(200, 120), QPoint(120, 0));
    dc.FillRectangle({150, 10, 160, 20}, 0x0000FF | kPaletteRelative);
    const QImage image = dc.Finish();
    EXPECT_TRUE(IsColour(image, 10, 25, kBlack));
    EXPECT_TRUE(IsColour(image, 49, 25, kBlack));
    EXPECT_TRUE(IsColour(image, 30, 39, kBlack));
    EXPECT_TRUE(IsColour(image, 30, 25, 0x00FF00));
    EXPECT_TRUE(IsColour(image, 50, 25, kWhite));
    // Circle of radius 40 around (120, 120): its top and right edges.
    EXPECT_TRUE(IsNearColour(image, 120, 80, kBlack));
    // The box runs from 80 to 160 with its right edge excluded, so the outline falls on column 159
    // or, through antialiasing, on its neighbour.
    EXPECT_TRUE(IsNearColour(image, 158, 120, kBlack) || IsNearColour(image, 159, 120, kBlack));
    EXPECT_TRUE(IsColour(image, 161, 120, kWhite));
    // About 28 from the centre, so inside both circles: the hollow brush left it white, and it
    // lies in the upper left quarter, which the pie does not cover.
    EXPECT_TRUE(IsColour(image, 100, 100, kWhite)); // not filled (outside the pie)
    // The pie fills the upper right quarter only.
    EXPECT_TRUE(IsColour(image, 135, 105, 0xFF0000));
    EXPECT_TRUE(IsColour(image, 105, 105, kWhite));
    EXPECT_TRUE(IsColour(image, 135, 135, kWhite));
    EXPECT_TRUE(IsColour(image, 155, 15, 0x0000FF));
}

TEST(ImageDrawContextTest, TextFollowsTheAlignment)
{
    FontRequest font;
    font.Face = "Default";
    font.Height = 30;
    // A fresh image for each alignment, so the ink box holds just this one text. The anchor stays
    // at (150, 100), and the box shows on which side of it the text lies.
    auto inkOf = [&](std::uint32_t align) {
        ImageDrawContext dc(300, 200);
        dc.SelectFont(font);
        dc.SetBackMode(bkTransparent);
        dc.SetTextAlign(align);
        dc.TextOut(QPoint(150, 100), "HHH");
        return InkBox(dc.Finish());
    };
    const QRect centreTop = inkOf(taCenter | taTop);
    EXPECT_NEAR(centreTop.center().x(), 150, 2);
    EXPECT_GE(centreTop.top(), 100);
    EXPECT_LT(centreTop.top(), 110);
    const QRect rightBottom = inkOf(taRight | taBottom);
    EXPECT_NEAR(rightBottom.right(), 150, 5); // the advance includes the side bearing
    EXPECT_LE(rightBottom.bottom(), 100);
    const QRect leftBaseline = inkOf(taLeft | taBaseline);
    EXPECT_NEAR(leftBaseline.left(), 150, 3);
    EXPECT_NEAR(leftBaseline.bottom(), 99, 1); // "H" sits on the baseline
}

// Texts are kept laid out between drawings: one drawn again from what was
// kept, after the same words in other sizes, weights, slants and turns,
// looks as when it is drawn with nothing kept.
TEST(ImageDrawContextTest, ATextDrawnAgainLooksAsWhenFirstDrawn)
{
    struct Case {
        int height, weight, escapement;
        bool italic;
        QString text;
    };
    // The second to fifth cases differ from the first in one property each: height, weight,
    // escapement or slant. The last has another height and another text. A kept layout looked up
    // without one of these properties would be drawn for the wrong case.
    const Case cases[] = {
        {30, 400, 0, false, "Mars 12\u00B0"}, {14, 400, 0, false, "Mars 12\u00B0"},
        {30, 700, 0, false, "Mars 12\u00B0"}, {30, 400, 900, false, "Mars 12\u00B0"},
        {30, 400, 0, true, "Mars 12\u00B0"},  {24, 400, 0, false, "\u2642"}};
    auto draw = [](const Case& c) {
        ImageDrawContext dc(240, 240);
        FontRequest font;
        font.Face = "Default";
        font.Height = c.height;
        font.Weight = c.weight;
        font.Escapement = c.escapement;
        font.Italic = c.italic;
        dc.SelectFont(font);
        dc.SetBackMode(bkTransparent);
        dc.SetTextAlign(taCenter | taBaseline);
        dc.TextOut(QPoint(120, 120), c.text);
        return dc.Finish();
    };
    std::vector<QImage> fresh;
    for (const Case& c : cases) {
        // Nothing is kept when a reference picture is drawn, so it cannot itself come from a
        // wrongly reused layout.
        ForgetLaidOutTexts();
        fresh.push_back(draw(c));
    }
    // After the loop above only the last case can still be kept. Round 0 therefore meets the other
    // texts anew, with differing neighbours already laid out, and round 1 meets them again after
    // the whole set has been drawn.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(draw(cases[i]), fresh[i]) << "case " << i << " round " << round;
    // Makes sure the properties have a visible effect; if they were ignored, the comparisons above
    // would pass with identical pictures.
    for (size_t i = 1; i < std::size(cases); ++i)
        EXPECT_NE(fresh[i], fresh[0]) << "case " << i;
}

TEST(ImageDrawContextTest, MappingScalesLogicalUnits)
{
    ImageDrawContext dc(400, 200);
    // 200 x 100 logical units are spread over 400 x 200 pixels, a factor of 2. The box from (100,
    // 50) to (110, 60) becomes (200, 100) to (220, 120); the checks stay a pixel or two away from
    // its edges.
    dc.SetMapping({QSize(200, 100), QSize(400, 200), QPoint(0, 0)});
    dc.FillRectangle({100, 50, 110, 60}, kBlack);
    const QImage image = dc.Finish();
    EXPECT_TRUE(IsColour(image, 201, 101, kBlack));
    EXPECT_TRUE(IsColour(image, 218, 118, kBlack));
    EXPECT_TRUE(IsColour(image, 222, 101, kWhite));
}

TEST(ImageDrawContextTest, ClipKeepsDrawingInsideTheBox)
{
    ImageDrawContext dc(100, 100);
    {
        const DrawStateGuard state(dc);
        // The right edge is excluded: column 49 is the last one filled, and column 50 stays white.
        dc.IntersectClip({0, 0, 50, 100});
        dc.FillRectangle({0, 0, 100, 100}, kBlack);
    }
    dc.FillRectangle({90, 90, 100, 100}, 0xFF);
    const QImage image = dc.Finish();
    EXPECT_TRUE(IsColour(image, 49, 50, kBlack));
    EXPECT_TRUE(IsColour(image, 50, 50, kWhite));
    EXPECT_TRUE(IsColour(image, 95, 95, 0xFF)); // the clip went with the state
}

TEST(ImageDrawContextTest, FloodFillStopsAtTheBorderColour)
{
    ImageDrawContext dc(100, 100);
    dc.SelectPen(SolidPen(0x0000FF));
    dc.SelectBrush(HollowBrush());
    dc.Ellipse(CircleBox(QPoint(50, 50), 30));
    dc.SelectBrush(SolidBrush(0x00FF00));
    // The fill uses the selected brush and spreads from the point until it meets the colour passed
    // in, which is that of the pen that drew the circle. The white pixel at (5, 5) shows that it
    // did not leak through the outline.
    EXPECT_TRUE(dc.FloodFill(QPoint(50, 50), 0x0000FF));
    const QImage image = dc.Finish();
    EXPECT_TRUE(IsColour(image, 50, 50, 0x00FF00));
    EXPECT_TRUE(IsColour(image, 50, 75, 0x00FF00));
    EXPECT_TRUE(IsNearColour(image, 50, 20, 0x0000FF)); // on the antialiased circle
    EXPECT_TRUE(IsColour(image, 5, 5, kWhite));
    // A context that draws nothing reports that nothing was filled.
    EXPECT_FALSE(NullDrawContext().FloodFill(QPoint(1, 1), 0));
}

TEST(ImageDrawContextTest, CapsDescribeTheImage)
{
    // 600 pixels at 150 per inch are 4 inches, or 101.6 mm, which rounds to 102.
    ImageDrawContext dc(600, 300, 150);
    const DeviceCaps caps = dc.Caps();
    EXPECT_EQ(caps.PixelsPerInchX, 150);
    EXPECT_EQ(caps.HorzRes, 600);
    EXPECT_EQ(caps.VertRes, 300);
    EXPECT_EQ(caps.HorzSizeMm, 102); // 4 inches
    EXPECT_EQ(DeviceColourCount(caps), 1 << 24);
}

// Wide outlines of filled circles and wide lines are drawn by the context's
// quick ways: the picture is the one Qt's own stroker draws (round ends,
// outline centred on the edge), but for the shading of edge pixels.
TEST(ImageDrawContextTest, WideCirclesAndLinesLookAsTheStrokerDrawsThem)
{
    ImageDrawContext dc(300, 300);
    const DrawColour pen = 0x483C3C, fill = 0xE6F5FA;
    dc.SelectPen(SolidPen(pen, 3));
    dc.SelectBrush(SolidBrush(fill));
    // Drawn before the lines, which run from radius 60 to 100 and so lie wholly on the fill of
    // this circle of radius 120.
    dc.Ellipse(CircleBox(QPoint(150, 150), 120));
    dc.SelectPen(SolidPen(pen, 2));
    for (int k = 0; k < 36; ++k) {
        const double a = k * 10 * 3.14159265358979 / 180;
        // Casting to int cuts off the fraction. The reference below uses the same expressions, so
        // both pictures have identical end points.
        dc.Line(QPoint(150 + static_cast<int>(60 * std::cos(a)),
                       150 + static_cast<int>(60 * std::sin(a))),
                QPoint(150 + static_cast<int>(100 * std::cos(a)),
                       150 + static_cast<int>(100 * std::sin(a))));
    }
    const QImage quick = dc.Finish();

    QImage stroked(300, 300, QImage::Format_RGB32);
    stroked.fill(Qt::white);
    QPainter p(&stroked);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves whole coordinates to the middle of their pixels, the convention the context's output
    // is compared under.
    p.translate(0.5, 0.5);
    QPen wide(QColorOf(pen), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(wide);
    p.setBrush(QColorOf(fill));
    const DeviceBox box = CircleBox(QPoint(150, 150), 120);
    // The box excludes its right and bottom edges: it runs from 30 to 270, but the curve ends on
    // 269, hence a width of 239 instead of 240.
    p.drawEllipse(QRectF(box.Left, box.Top, box.Width() - 1, box.Height() - 1));
    wide.setWidth(2);
    p.setPen(wide);
    for (int k = 0; k < 36; ++k) {
        const double a = k * 10 * 3.14159265358979 / 180;
        p.drawLine(QPoint(150 + static_cast<int>(60 * std::cos(a)),
                          150 + static_cast<int>(60 * std::sin(a))),
                   QPoint(150 + static_cast<int>(100 * std::cos(a)),
                          150 + static_cast<int>(100 * std::sin(a))));
    }
    p.end();

    double total = 0;
    int worst = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb a = quick.pixel(x, y), b = stroked.pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    // The sum covers 300 x 300 pixels with three channels, 270,000 values, so it must stay below
    // 135,000. The mean catches a shifted or missing shape, the worst value a single badly wrong
    // pixel.
    EXPECT_LT(total / (300.0 * 300 * 3), 0.5); // on average: no difference
    EXPECT_LE(worst, 80);                      // an edge pixel shaded a little otherwise
}

// Sign sectors drawn as ring pieces down to the filled circle that covers
// their inside: the picture is that of whole pies painted over by the
// circle, but for the shading of edge pixels.
TEST(ImageDrawContextTest, PiesLeftOpenUnderACoveringCircleLookAsWholePies)
{
    const QPoint centre(150, 150);
    const DeviceBox outer = CircleBox(centre, 130), inner = CircleBox(centre, 100);
    auto draw = [&](bool open) {
        ImageDrawContext dc(300, 300);
        dc.SelectPen(NullPen());
        for (int s = 0; s < 12; ++s) {
            // The offset of 7 degrees keeps the sector borders off the horizontal and vertical
            // axes, so slanted edges are compared.
            const double a = (s * 30 + 7) * 3.14159265358979 / 180;
            const double b = (s * 30 + 37) * 3.14159265358979 / 180;
            // At distance 200 the points lie outside the circle of radius 130 and serve as
            // directions only. The sine is subtracted because device rows grow downwards, which
            // makes the sectors run counter-clockwise.
            const QPoint from(centre.x() + static_cast<int>(200 * std::cos(a)),
                              centre.y() - static_cast<int>(200 * std::sin(a)));
            const QPoint to(centre.x() + static_cast<int>(200 * std::cos(b)),
                            centre.y() - static_cast<int>(200 * std::sin(b)));
            // Three colours in turn; 12 is a multiple of 3, so the last sector also differs from
            // the first one beside it.
            dc.SelectBrush(SolidBrush(s % 3 == 0 ? 0x2020C0 : s % 3 == 1 ? 0x20A020 : 0xC02020));
            // Passing the inner box allows the pie to leave out what that circle will hide. This
            // holds only if the circle really is drawn afterwards, filled, as it is below.
            if (open)
                dc.Pie(outer, from, to, inner);
            else
                dc.Pie(outer, from, to);
        }
        dc.SelectPen(SolidPen(0x303030, 2));
        dc.SelectBrush(SolidBrush(0xF0F0F0));
        dc.Ellipse(inner);
        return dc.Finish();
    };
    const QImage whole = draw(false);
    const QImage open = draw(true);
    double total = 0;
    int worst = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb a = open.pixel(x, y), b = whole.pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    // Stricter than for the stroker comparison: over the 270,000 channel values the differences
    // may add up to less than 27,000.
    EXPECT_LT(total / (300.0 * 300 * 3), 0.1);
    EXPECT_LE(worst, 40);
}

} // namespace
} // namespace zn::test
