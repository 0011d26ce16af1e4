// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include "pages/bitmap/shadow_creator.h"

namespace zn {
namespace {

// Alpha of the result at a device pixel (top-left origin).
int AlphaAt(const cAlphaDibSection& d, int x, int deviceRow)
{
    return d.Pixel(x, d.Height() - 1 - deviceRow)[3];
}

// A white w x h picture with one black pixel at device (x, y).
std::shared_ptr<cAlphaDibSection> Dot(int w, int h, int x, int y)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(x, y, qRgb(0, 0, 0));
    auto dib = std::make_shared<cAlphaDibSection>();
    dib->CreateFromPicture(picture);
    return dib;
}

TEST(ShadowCreator, DefaultsOfANewMaker)
{
    cDIBShadowCreator maker;
    EXPECT_EQ(maker.MatrixSize(), 3);
    EXPECT_EQ(maker.OffsetX(), 4);
    EXPECT_EQ(maker.OffsetY(), -4);
    EXPECT_EQ(maker.Opacity(), 128);
    EXPECT_EQ(maker.ShadowColor(), 8421504);
    EXPECT_EQ(maker.SourceScale(), 1);
    EXPECT_TRUE(maker.ResizeToHoldShadow());
    EXPECT_EQ(maker.TransparentColor(), 16777215);
    EXPECT_EQ(maker.ScaledSourceDib(), nullptr);
    EXPECT_FALSE(maker.CreateShadow()); // no source: no result
    EXPECT_EQ(maker.DibResult(), nullptr);
}

TEST(ShadowCreator, ScaleBelowOneIsRefusedAndKept)
{
    cDIBShadowCreator maker;
    maker.SetSourceScale(2);
    try {
        maker.SetSourceScale(0);
        FAIL() << "no error";
    } catch (const BitmapError& e) {
        EXPECT_EQ(e.Number, beInvalidArgument);
        EXPECT_STREQ(e.what(), "Scale must be greater than 0");
    }
    EXPECT_EQ(maker.SourceScale(), 2);
}

// A one-pixel dot at device (2, 2) of a 5 x 5 picture, offsets 2 and 2,
// matrix 1, opacity 255: the result is 11 x 11; the dot's shadow covers
// columns 4..6 and device rows 6..8 with alpha 255 x (255 \ 9) \ 255 = 28.
TEST(ShadowCreator, OffsetAndBlurOfAOnePixelDot)
{
    cDIBShadowCreator maker;
    maker.SetDibSource(Dot(5, 5, 2, 2));
    maker.SetOffsetX(2);
    maker.SetOffsetY(2);
    maker.SetMatrixSize(1);
    maker.SetOpacity(255);
    maker.SetShadowColor(0x0000FF); // red
    ASSERT_TRUE(maker.CreateShadow());
    const cAlphaDibSection& r = *maker.DibResult();
    ASSERT_EQ(r.Width(), 11);
    ASSERT_EQ(r.Height(), 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            int expected = 0;
            if (x == 2 && y == 2)
                expected = 255; // the dot itself, blended at (0, 0)
            else if (x >= 4 && x <= 6 && y >= 6 && y <= 8)
                expected = 28;
            EXPECT_EQ(AlphaAt(r, x, y), expected) << x << "," << y;
        }
    // The shadow is premultiplied red: 255 x 28 \ 255 = 28.
    const std::uint8_t* p = r.Pixel(5, 11 - 1 - 7);
    EXPECT_EQ(p[2], 28);
    EXPECT_EQ(p[0], 0);
    // The dot keeps its black.
    const std::uint8_t* dot = r.Pixel(2, 11 - 1 - 2);
    EXPECT_EQ(dot[0] + dot[1] + dot[2], 0);
}

TEST(ShadowCreator, NegativeOffsetsMoveTheSourceAndAllKeyGivesNothing)
{
    cDIBShadowCreator maker;
    maker.SetDibSource(Dot(5, 5, 1, 1));
    maker.SetTransparentColor(kWhite);
    maker.SetMatrixSize(0);
    maker.SetOffsetX(-3);
    maker.SetOffsetY(1);
    maker.SetOpacity(200);
    ASSERT_TRUE(maker.CreateShadow());
    const cAlphaDibSection& r = *maker.DibResult();
    EXPECT_EQ(r.Width(), 5 + 3 + 2);
    EXPECT_EQ(r.Height(), 5 + 1 + 2);
    // The source is blended 3 to the right at the top; the shadow with
    // matrix 0 keeps the dot's column and memory row, which in the taller
    // result lies 3 rows lower on the device.
    EXPECT_EQ(AlphaAt(r, 4, 1), 255);
    EXPECT_EQ(AlphaAt(r, 1, 4), 200);
    EXPECT_EQ(AlphaAt(r, 1, 1), 0);

    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    auto blank = std::make_shared<cAlphaDibSection>();
    blank->CreateFromPicture(white);
    maker.SetDibSource(blank);
    ASSERT_TRUE(maker.CreateShadow());
    const cAlphaDibSection& none = *maker.DibResult();
    for (int y = 0; y < none.Height(); ++y)
        for (int x = 0; x < none.Width(); ++x)
            EXPECT_EQ(AlphaAt(none, x, y), 0);
}

TEST(ShadowCreator, WithoutResizeTheResultKeepsTheSourceSize)
{
    cDIBShadowCreator maker;
    maker.SetDibSource(Dot(5, 5, 4, 4));
    maker.SetResizeToHoldShadow(false);
    ASSERT_TRUE(maker.CreateShadow());
    EXPECT_EQ(maker.DibResult()->Width(), 5);
    EXPECT_EQ(maker.DibResult()->Height(), 5);
}

} // namespace
} // namespace zn
