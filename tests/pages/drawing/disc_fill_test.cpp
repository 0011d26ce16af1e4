// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pages/drawing/disc_fill.h"
#include "pages/drawing/painter_draw_context.h"

namespace zn::test {
namespace {

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The same disc filled by the raster engine's antialiased fill (the oracle)
// and straight into the pixels: the same inside and outside exactly, the
// edge within what the engine's curve approximation (the circle drawn as
// four Bezier curves) moves it, for whole and half-pixel centres, discs
// partly off the image, and both image formats.
TEST(DiscFill, MatchesTheRasterEnginesAntialiasedFill)
{
    const struct {
        QPointF centre;
        double radius;
        QImage::Format format;
    } cases[] = {{{400, 400}, 399.5, QImage::Format_RGB32},
                 {{400, 400}, 152, QImage::Format_RGB32},
                 {{200.5, 300.5}, 61.25, QImage::Format_RGB32},
                 {{30, 700}, 120, QImage::Format_RGB32},
                 {{400, 400}, 12, QImage::Format_RGB32},
                 {{400, 400}, 358.5, QImage::Format_ARGB32_Premultiplied},
                 {{-50.5, 420.25}, 200, QImage::Format_ARGB32_Premultiplied}};
    const QColor colour(20, 110, 220);
    for (const auto& c : cases) {
        QImage engine(800, 800, c.format);
        engine.fill(c.format == QImage::Format_RGB32 ? QColor(Qt::white) : QColor(Qt::transparent));
        QImage direct = engine.copy();
        {
            QPainter painter(&engine);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(c.centre, c.radius, c.radius);
        }
        ASSERT_TRUE(FillDiscOnImage(direct, c.centre, c.radius, colour.rgba()));
        int worst = 0, insideOrOutside = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 800; ++x) {
                const int e = ChannelDistance(engine.pixel(x, y), direct.pixel(x, y));
                const double off =
                    std::hypot(x + 0.5 - c.centre.x(), y + 0.5 - c.centre.y()) - c.radius;
                if (std::fabs(off) > 1.0 + 3e-4 * c.radius)
                    insideOrOutside += e != 0;
                worst = std::max(worst, e);
            }
        EXPECT_EQ(insideOrOutside, 0) << "radius " << c.radius;
        EXPECT_LE(worst, 40) << "radius " << c.radius;
    }
}

// Pixels wholly inside the hole keep what they had; the rest of the disc is
// as without the hole, so a fill that covers the hole next gives the same
// picture as two whole discs.
TEST(DiscFill, AHoleLeavesItsInsideAndCoveringItGivesTheWholeDisc)
{
    const QPointF centre(300, 300);
    const QRgb outer = qRgb(200, 40, 40), inner = qRgb(30, 30, 160), marker = qRgb(0, 255, 0);
    QImage whole(600, 600, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QImage holed = whole.copy();
    holed.fill(marker);
    whole.fill(marker);
    FillDiscOnImage(whole, centre, 250, outer);
    FillDiscOnImage(holed, centre, 250, outer, 180);
    int kept = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            // The pixel's corner farthest from the centre.
            const double far = std::hypot(std::max(std::fabs(x - 300.0), std::fabs(x + 1 - 300.0)),
                                          std::max(std::fabs(y - 300.0), std::fabs(y + 1 - 300.0)));
            if (far <= 180) {
                ASSERT_EQ(holed.pixel(x, y), marker) << x << "," << y;
                ++kept;
            } else {
                ASSERT_EQ(holed.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(kept, 90'000);
    FillDiscOnImage(whole, centre, 180, inner);
    FillDiscOnImage(holed, centre, 180, inner);
    EXPECT_EQ(whole, holed);
}

// Every pixel blended by its own share of the disc, worked out here pixel
// by pixel from the square's share: the rows below a whole or half-pixel
// centre and the columns right of it (which take their shares from their
// twins above and to the left) as much as the rest, for centres between
// pixels, discs cut by each side of the image and a hole.
TEST(DiscFill, EachPixelIsBlendedByItsOwnShare)
{
    const struct {
        QPointF centre;
        double radius, hole;
    } cases[] = {{{150, 150}, 100, 0},      {{150.5, 149.5}, 97.25, 0}, {{150, 150.5}, 80, 60},
                 {{150.25, 150.75}, 90, 0}, {{20, 280.5}, 75, 0},       {{280.5, 20}, 75, 30},
                 {{150, 150}, 149.5, 148}};
    const QRgb colour = qRgb(30, 140, 210);
    for (const auto& c : cases) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                image.setPixel(x, y, qPremultiply(qRgba(x & 255, y & 255, (x * y) & 255, 200)));
        const QImage before = image.copy();
        ASSERT_TRUE(FillDiscOnImage(image, c.centre, c.radius, colour, c.hole));
        int wrong = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                const double dx = x + 0.5 - c.centre.x(), dy = y + 0.5 - c.centre.y();
                const double ax = std::fabs(dx) * (1 / c.radius),
                             ay = std::fabs(dy) * (1 / c.radius);
                const double d = (dx * dx + dy * dy - c.radius * c.radius) * (0.5 / c.radius);
                const double share = SquareShareInside(d, std::max(ax, ay), std::min(ax, ay));
                const int coverage = static_cast<int>(std::min(255.0, share * 256));
                const double corner = std::hypot(
                    std::max(std::fabs(x - c.centre.x()), std::fabs(x + 1 - c.centre.x())),
                    std::max(std::fabs(y - c.centre.y()), std::fabs(y + 1 - c.centre.y())));
                QRgb expected = before.pixel(x, y);
                if (c.hole > 0 && corner <= c.hole) {
                    // wholly inside the hole: left as it was
                } else if (corner <= c.radius || coverage >= 255) {
                    expected = colour;
                } else if (coverage > 0) {
                    auto channel = [&](int shift) {
                        auto mul = [](std::uint32_t v, std::uint32_t a) {
                            const std::uint32_t t = v * a;
                            return (t + (t >> 8) + 0x80) >> 8;
                        };
                        return (mul((colour >> shift) & 0xFF, coverage) +
                                mul((expected >> shift) & 0xFF, 255 - coverage))
                               << shift;
                    };
                    expected = channel(0) | channel(8) | channel(16) | channel(24);
                }
                wrong += image.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << c.centre.x() << "," << c.centre.y() << " r " << c.radius;
    }
}

TEST(DiscFill, RefusesWhatItCannotBlendAsTheEngineDoes)
{
    const struct {
        QImage::Format format;
        QRgb colour;
        double radius;
    } cases[] = {{QImage::Format_ARGB32, qRgb(10, 20, 30), 100},
                 {QImage::Format_RGB32, qRgba(10, 20, 30, 128), 100},
                 {QImage::Format_RGB32, qRgb(10, 20, 30), 11.5},
                 {QImage::Format_RGB32, qRgb(10, 20, 30), std::nan("")},
                 {QImage::Format_Grayscale8, qRgb(10, 20, 30), 100}};
    for (const auto& c : cases) {
        QImage image(300, 300, c.format);
        image.fill(Qt::white);
        const QImage before = image.copy();
        EXPECT_FALSE(FillDiscOnImage(image, {150, 150}, c.radius, c.colour));
        EXPECT_EQ(image, before);
    }
}

// The share of a unit square inside a straight edge: published areas of a
// square cut by a line (half at the centre; a corner triangle; a strip).
TEST(DiscFill, SquareShareOfStraightEdges)
{
    const double h = std::sqrt(0.5);
    const struct {
        double d, a, b, share;
    } cases[] = {{0, 1, 0, 0.5}, {-0.25, 1, 0, 0.75},   {0.5, 1, 0, 0},        {-0.5, 1, 0, 1},
                 {0, h, h, 0.5}, {h / 2, h, h, 0.125},  {-h / 2, h, h, 0.875}, {h, h, h, 0},
                 {-h, h, h, 1},  {0.1, 0.8, 0.6, 0.375}};
    for (const auto& c : cases)
        EXPECT_NEAR(SquareShareInside(c.d, c.a, c.b), c.share, 1e-9)
            << c.d << " " << c.a << " " << c.b;
    for (double d = -1; d <= 1; d += 0.03125)
        EXPECT_NEAR(SquareShareInside(d, 0.8, 0.6) + SquareShareInside(-d, 0.8, 0.6), 1, 1e-9);
}

// A context draws a filled circle whose middle the next filled circle
// covers as the two whole circles would come out, for each kind of pen, on
// an image and on a layer with a transparent ground; on a device it cannot
// write straight (a clip) the same picture comes from the painter.
TEST(DiscFill, ACoveredCircleOnAContextLooksAsTheWholeCircle)
{
    const struct {
        PenSpec pen;
    } pens[] = {{SolidPen(0x303030, 3)}, {SolidPen(0x303030, 1)}, {NullPen()}};
    for (const auto& p : pens)
        for (const bool clipped : {false, true}) {
            auto draw = [&](bool covered) {
                ImageDrawContext dc(400, 400);
                if (clipped)
                    dc.IntersectClip(DeviceBox{0, 0, 399, 399});
                dc.SelectPen(p.pen);
                dc.SelectBrush(SolidBrush(0xF4F0EE));
                const DeviceBox outer{10, 10, 390, 390}, inner{80, 80, 320, 320};
                if (covered)
                    dc.Ellipse(outer, inner);
                else
                    dc.Ellipse(outer);
                dc.SelectBrush(SolidBrush(0xFFFFFF));
                dc.Ellipse(inner);
                return dc.Finish();
            };
            EXPECT_EQ(draw(true), draw(false))
                << "pen width " << p.pen.Width << " clipped " << clipped;
        }
}

} // namespace
} // namespace zn::test
