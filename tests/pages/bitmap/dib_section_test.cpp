// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>

#include "pages/bitmap/alpha_dib_section.h"
#include "pages/bitmap/dib_section.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

using Bgra = std::array<int, 4>;

// Checks the 24-bit and 32-bit picture classes down to single bytes: creation, exchange with Qt,
// saving, transparency, blending and resampling. Most tests fill a tiny picture by hand, call one
// operation and compare the result with values worked out on paper. Pixels are four numbers in
// memory order, blue, green, red, alpha, while qRgb takes red first. Rows are counted as they lie
// in memory, from the bottom up, so row 0 is the lowest row shown; mixing up the two orders is the
// easiest way to get an expected value wrong.
Bgra At(const cAlphaDibSection& d, int x, int memoryRow)
{
    const std::uint8_t* p = d.Pixel(x, memoryRow);
    return {p[0], p[1], p[2], p[3]};
}

// The counterpart of At. The values are stored as bytes just as given, with no premultiplication,
// so a test can also set up colours that are larger than their alpha.
void Put(cAlphaDibSection& d, int x, int memoryRow, Bgra v)
{
    std::uint8_t* p = d.Pixel(x, memoryRow);
    for (int c = 0; c < 4; ++c)
        p[c] = static_cast<std::uint8_t>(v[static_cast<size_t>(c)]);
}

TEST(DibSection, SizesAndRowPaddingOfThe24BitPicture)
{
    cDIBSection d;
    ASSERT_TRUE(d.Create(5, 3));
    EXPECT_EQ(d.BytesPerScanLine(), 16); // 15 rounded up to 16
    d.ClearUp();
    EXPECT_FALSE(d.hdc());
    EXPECT_EQ(d.Width(), 5); // the header keeps reporting the size
    EXPECT_FALSE(d.Create(0, 4));
    // 2^20 x 2^20 pixels of 3 bytes are 3 x 2^40 bytes, far beyond 32 bits, so the size has to be
    // checked before it is used.
    EXPECT_FALSE(d.Create(1 << 20, 1 << 20)); // refused before any memory is asked for
    // A failed Create leaves no bits behind, neither new ones nor those of the earlier picture.
    EXPECT_EQ(d.DIBSectionBitsPtr(), nullptr);
}

TEST(DibSection, PictureCopiedInIsBottomUpAndShowsTheSameWay)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    // Two different colours in opposite corners, so that a flip in either direction or swapped
    // channels would show.
    picture.setPixel(0, 0, qRgb(10, 20, 30));   // top left
    picture.setPixel(2, 1, qRgb(200, 100, 50)); // bottom right
    cDIBSection d;
    d.CreateFromPicture(picture);
    ASSERT_TRUE(d.hdc());
    // Memory row 1 is the top row: blue, green, red.
    EXPECT_EQ(d.Pixel(0, 1)[0], 30);
    EXPECT_EQ(d.Pixel(0, 1)[2], 10);
    EXPECT_EQ(d.Pixel(2, 0)[0], 50);
    EXPECT_EQ(d.Pixel(2, 0)[2], 200);
    const QImage shown = d.ToImage();
    // Going out turns the rows round again: with a height of 2, shown row y is memory row 1 - y.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(200, 100, 50));

    QImage target(5, 4, QImage::Format_RGB32);
    // The 3 x 2 picture painted at (2, 1) covers x 2 to 4 and y 1 to 2, so (4, 2) is its last
    // pixel and (1, 1) lies just outside and must stay white.
    target.fill(Qt::white);
    QPainter painter(&target);
    d.PaintPicture(painter, 2, 1); // whole size
    painter.end();
    EXPECT_EQ(target.pixel(2, 1), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(4, 2), qRgb(200, 100, 50));
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(DibSection, CopyToClipboardHandsOverThePictureEitherWay)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    cDIBSection d;
    d.CreateFromPicture(picture);
    for (const bool asDib : {true, false}) {
        // Cleared before each pass, or the second one could read back the picture of the first.
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(d.CopyToClipboard(asDib));
        const QImage back = QGuiApplication::clipboard()->image();
        ASSERT_EQ(back.size(), QSize(4, 3)) << asDib;
        // The mask drops the alpha byte, which may come back different from the clipboard.
        EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
    }
}

TEST(DibSection, ResampleCopiesAtTheSameSizeAndTakesHeightFirst)
{
    cDIBSection d;
    ASSERT_TRUE(d.Create(3, 2));
    d.RandomiseBits(false);
    // The height comes first: 2, 3 is the present size of this picture, 3 wide and 2 high. In that
    // case the pixels must come back unmixed.
    auto same = d.Resample(2, 3);
    ASSERT_TRUE(same);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(same->Pixel(x, y)[c], d.Pixel(x, y)[c]);
    auto tall = d.Resample(100, 50);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->Width(), 50);
    EXPECT_EQ(tall->Height(), 100);
}

// A 2 x 2 picture enlarged to 4 x 4: steps 0.25; pixel (1, 1) mixes the four
// sources by 0.75 / 0.25 in each direction, rounded after each direction.
TEST(DibSection, BilinearEnlargementAgainstHandComputedPixel)
{
    cDIBSection d;
    ASSERT_TRUE(d.Create(2, 2));
    const int blue[2][2] = {{0, 100}, {200, 40}}; // [row][column]
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            d.Pixel(x, y)[0] = static_cast<std::uint8_t>(blue[y][x]);
    auto big = d.Resample(4, 4);
    ASSERT_TRUE(big);
    // left = round(0.75*0 + 0.25*200) = 50, right = round(0.75*100 + 0.25*40) = 85,
    // value = round(0.75*50 + 0.25*85) = round(58.75) = 59.
    EXPECT_EQ(big->Pixel(1, 1)[0], 59);
    // This pixel falls exactly on source pixel (0, 0), whose blue is 0, so nothing of its
    // neighbours may be mixed in.
    EXPECT_EQ(big->Pixel(0, 0)[0], 0);
}

TEST(DibSection, OnePixelWideSourceReadsNothingOutside)
{
    cDIBSection d;
    ASSERT_TRUE(d.Create(1, 3));
    // Green is 0, 60 and 120 from memory row 0 up, the same across the whole width as there is
    // only one column.
    for (int y = 0; y < 3; ++y)
        d.Pixel(0, y)[1] = static_cast<std::uint8_t>(60 * y);
    // Three high and four wide: the height stays and only the width grows. With one source column
    // there is no right-hand neighbour to mix with, so row 0 must be 0 at every x; a byte read
    // from beside the picture could show up as another value.
    auto wide = d.Resample(3, 4);
    ASSERT_TRUE(wide);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(wide->Pixel(x, 0)[1], 0);
}

TEST(AlphaDibSection, SavedBmpIsReadBackByQtPixelIdentical)
{
    test::TempHome home;
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(3, 2));
    // Opaque pixels: Qt reads a 32-bit BI_RGB file as opaque colours.
    Put(d, 0, 0, {10, 20, 30, 255});
    Put(d, 1, 0, {0, 0, 255, 255});
    Put(d, 2, 0, {255, 255, 255, 255});
    Put(d, 0, 1, {1, 2, 3, 255});
    Put(d, 1, 1, {0, 128, 0, 255});
    Put(d, 2, 1, {200, 100, 50, 255});
    const std::string path = home / "picture.bmp";
    ASSERT_TRUE(d.SavePicture(path));

    const std::string bytes = test::ReadFileBytes(path);
    // The header part is 58 bytes and the pixels are 3 x 2 x 4 = 24. Rows of 4-byte pixels need no
    // padding.
    ASSERT_EQ(bytes.size(), 58u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // In a BMP file the file size starts at byte 2, the offset of the pixels at byte 10 and the
    // bits per pixel at byte 28, lowest byte first. The values here fit in one byte, so the first
    // one is enough: 58 + 24 = 82.
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 82);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 58);
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 32);

    QImage back;
    ASSERT_TRUE(back.load(QString::fromStdString(path), "BMP"));
    ASSERT_EQ(back.size(), QSize(3, 2));
    const QImage shown = d.ToImage();
    // Both images count rows from the top, so the same x and y can be compared. The colours are
    // rebuilt through qRgb to leave alpha out.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(
                qRgb(qRed(back.pixel(x, y)), qGreen(back.pixel(x, y)), qBlue(back.pixel(x, y))),
                qRgb(qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)), qBlue(shown.pixel(x, y))))
                << x << "," << y;
    // Top-left as shown is memory row 1.
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, qRgb(3, 2, 1) & 0xFFFFFF);
}

TEST(AlphaDibSection, TwoByOnePictureFileIs66Bytes)
{
    test::TempHome home;
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(2, 1));
    ASSERT_TRUE(d.SavePicture(home / "two.bmp"));
    const std::string bytes = test::ReadFileBytes(home / "two.bmp");
    // 58 bytes before the pixels and 2 x 1 x 4 = 8 of pixels.
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 66);
}

TEST(AlphaDibSection, SaveIntoAMissingFolderRaisesFileError)
{
    test::TempHome home;
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(2, 1));
    try {
        d.SavePicture(home / "no/such/folder/x.bmp");
        // Reached only if nothing was thrown; without it a silent return would pass.
        FAIL() << "no error";
    } catch (const BitmapError& e) {
        // The kind of error counts, not just that one is raised, which is why the exception is
        // caught and looked into.
        EXPECT_EQ(e.Number, beFile);
    }
}

TEST(AlphaDibSection, PremultiplicationAndAlphaSetting)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(2, 1));
    // A new picture starts with alpha 0 everywhere.
    EXPECT_TRUE(d.AreAllAlphaBytesZero());
    // Premultiplying gives colour x alpha / 255: 200 x 128 / 255 = 100.4, 100 gives 50.2 and 50
    // gives 25.1, hence 100, 50 and 25 below.
    Put(d, 0, 0, {200, 100, 50, 128});
    Put(d, 1, 0, {255, 255, 255, 7});
    d.PreMultiplyAlpha();
    EXPECT_EQ(At(d, 0, 0), (Bgra{100, 50, 25, 128}));
    EXPECT_FALSE(d.AreAllAlphaBytesZero());
    // Sets the full colours again before the next step. SetAlpha replaces the 9 by 128 and
    // premultiplies with the new value: 255 x 128 / 255 = 128.
    Put(d, 1, 0, {255, 255, 255, 9});
    d.SetAlpha(128);
    EXPECT_EQ(At(d, 1, 0), (Bgra{128, 128, 128, 128}));
}

TEST(AlphaDibSection, ColourTransparency)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(3, 1));
    // Pure white, a different colour, and a near miss that is only 5 off in blue.
    Put(d, 0, 0, {255, 255, 255, 0});
    Put(d, 1, 0, {100, 51, 0, 0});
    Put(d, 2, 0, {250, 255, 255, 0});
    // The exact form: white loses colour and alpha, while the near miss counts as another colour.
    // At alpha 255 premultiplying leaves the other colours as they are.
    d.SetColourTransparent(kWhite, 255, true);
    EXPECT_EQ(At(d, 0, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(At(d, 1, 0), (Bgra{100, 51, 0, 255}));
    EXPECT_EQ(At(d, 2, 0), (Bgra{250, 255, 255, 255}));

    // Alpha 0 for the others: only the key colour changes.
    Put(d, 0, 0, {255, 255, 255, 9});
    d.SetColourTransparent(kWhite, 0, false);
    // Without premultiplication the key colour keeps its colour bytes and loses only its alpha.
    EXPECT_EQ(At(d, 0, 0), (Bgra{255, 255, 255, 0}));
    EXPECT_EQ(At(d, 1, 0), (Bgra{100, 51, 0, 255}));

    // Half alpha, premultiplied with rounding: 51 x 128 / 255 = 25.6 -> 26.
    Put(d, 1, 0, {100, 51, 0, 0});
    d.SetColourTransparentTolerance(kWhite, 5, 128, true);
    // The blue of 250 is off by exactly the tolerance of 5, so the limit itself still counts as a
    // match.
    EXPECT_EQ(At(d, 2, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(At(d, 1, 0), (Bgra{50, 26, 0, 128}));

    Put(d, 1, 0, {100, 51, 0, 0});
    // Alpha runs from 0 to 255. The value is refused before any pixel is touched, as the next line
    // checks.
    EXPECT_THROW(d.SetColourTransparent(kWhite, 256, true), BitmapError);
    EXPECT_EQ(At(d, 1, 0), (Bgra{100, 51, 0, 0})); // nothing changed
}

// Source over: target = source + target x (255 - source alpha) / 255.
TEST(AlphaDibSection, AlphaBlendAgainstHandComputedPixels)
{
    cAlphaDibSection s;
    ASSERT_TRUE(s.Create(2, 1));
    // The colours must already be premultiplied for blending: full red at alpha 128 is stored as
    // 128.
    Put(s, 0, 0, {0, 0, 128, 128}); // half-transparent red
    Put(s, 1, 0, {0, 0, 0, 0});     // transparent
    QImage target(2, 1, QImage::Format_RGB32);
    target.setPixel(0, 0, qRgb(0, 0, 200));
    target.setPixel(1, 0, qRgb(10, 20, 30));
    QPainter painter(&target);
    s.AlphaPaintPicture(painter, 0, 0);
    // The painter must be finished before the target's pixels are read.
    painter.end();
    // red 128 + 0, blue 200 x 127 / 255 = 99.6 -> 100
    EXPECT_NEAR(qRed(target.pixel(0, 0)), 128, 1);
    EXPECT_NEAR(qBlue(target.pixel(0, 0)), 100, 1);
    EXPECT_EQ(target.pixel(1, 0), qRgb(10, 20, 30));

    // Onto another picture: rows stay in memory order.
    cAlphaDibSection t;
    ASSERT_TRUE(t.Create(2, 2));
    // Only the left pixel of the top row has a colour; the rest of the target stays at zero.
    Put(t, 0, 1, {200, 0, 0, 255});
    s.AlphaPaintPicture(t, 0, 0); // device top row = memory row 1
    EXPECT_NEAR(At(t, 0, 1)[0], 100, 1);
    EXPECT_NEAR(At(t, 0, 1)[2], 128, 1);
    // Alpha is blended by the same rule: 128 + 255 x 127 / 255 = 255, so an opaque target stays
    // opaque.
    EXPECT_NEAR(At(t, 0, 1)[3], 255, 1);
    // The source is one row high, so the lower row must not be touched.
    EXPECT_EQ(At(t, 0, 0), (Bgra{0, 0, 0, 0}));
}

TEST(AlphaDibSection, CloneIsDeepAndExtractDropsAlpha)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(1, 1));
    Put(d, 0, 0, {1, 2, 3, 4});
    auto c = d.Clone();
    ASSERT_TRUE(c);
    // Changes the original after cloning: shared bits would show the 9s in the clone.
    Put(d, 0, 0, {9, 9, 9, 9});
    EXPECT_EQ(At(*c, 0, 0), (Bgra{1, 2, 3, 4}));
    // qRgb has full alpha, so this also says that the low alpha of 4 neither darkens the colour
    // nor survives.
    EXPECT_EQ(c->ExtractHBmp().pixel(0, 0), qRgb(3, 2, 1));
}

struct ResampleCase {
    const char* name;
    int width, height, newWidth, newHeight;
};

TEST(AlphaResample, SameWidthPremultipliesAndClearsTransparent)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(2, 1));
    Put(d, 0, 0, {200, 100, 50, 128});
    Put(d, 1, 0, {200, 100, 50, 0});
    // Only the width is given; the height follows from the proportions. At the same width nothing
    // is averaged, but the result is still premultiplied, so colour at alpha 0 becomes 0.
    auto r = d.AlphaResample(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(At(*r, 0, 0), (Bgra{100, 50, 25, 128}));
    EXPECT_EQ(At(*r, 1, 0), (Bgra{0, 0, 0, 0}));
}

TEST(AlphaResample, BlockAverageOfTwoByTwoBlocks)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(4, 2));
    for (int x = 0; x < 4; ++x) {
        // Each 2 x 2 block gets two opaque white pixels and two fully transparent ones whose
        // colour must not count.
        Put(d, x, 0, {255, 255, 255, 255});
        Put(d, x, 1, {10, 20, 30, 0});
    }
    auto r = d.AlphaResample(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Width(), 2);
    EXPECT_EQ(r->Height(), 1);
    // Alpha is the mean of the block, (255 + 255 + 0 + 0) / 4 = 127.5, cut to 127. The colour
    // stays pure white; a plain mean would mix in the hidden colours, giving about 132 for blue.
    EXPECT_EQ(At(*r, 0, 0), (Bgra{255, 255, 255, 127}));
    EXPECT_EQ(At(*r, 1, 0), (Bgra{255, 255, 255, 127}));
}

// 3 x 3 to width 2: s = 2/3; the middle column of pixels is split half and
// half between the two destination columns. An opaque picture of value 90:
// destination (0, 0) receives 1 + 0.5 + 0.5 + 0.25 = 2.25 pixels' worth
// (rounded per share), and (sum x 2 \ 3) x 2 \ 3 gives its mean.
TEST(AlphaResample, CoverageDownscaleOfThreeByThree)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            Put(d, x, y, {90, 90, 90, 255});
    auto r = d.AlphaResample(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Width(), 2);
    EXPECT_EQ(r->Height(), 2);
    // Shares of the value 90: corner 90, edge pixels about 0.5 -> 45 each,
    // the centre about 0.25 -> 22: 90 + 45 + 45 + 22 = 202;
    // (202 x 2 \ 3) x 2 \ 3 = 134 x 2 \ 3 = 89. The weights are single
    // precision, so a share just under a half rounds down: within 1.
    EXPECT_NEAR(At(*r, 0, 0)[0], 89, 1);
    EXPECT_NEAR(At(*r, 0, 0)[3], 255, 1);
    EXPECT_NEAR(At(*r, 1, 1)[0], 90, 1);
}

TEST(AlphaResample, PartlyCoveredLastRowWhenHeightRoundsUp)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(3, 4));
    // All pixels are opaque, so a lower alpha in the result can come only from missing coverage.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            Put(d, x, y, {255, 255, 255, 255});
    auto r = d.AlphaResample(2);
    ASSERT_TRUE(r);
    // 4 x 2 / 3 = 2.67, rounded up to 3 rows.
    EXPECT_EQ(r->Height(), 3);
    // The last row is covered for only 0.67 of its height, so its alpha is about 255 x 2 / 3 =
    // 170. The bounds leave room for rounding but exclude both a full row and an empty one.
    const int lastAlpha = At(*r, 0, 2)[3];
    EXPECT_GT(lastAlpha, 140);
    EXPECT_LT(lastAlpha, 200); // about two thirds
    EXPECT_NEAR(At(*r, 0, 0)[3], 255, 1);
}

TEST(AlphaResample, ZeroWidthMakesNothing)
{
    cAlphaDibSection d;
    ASSERT_TRUE(d.Create(3, 3));
    // No picture at all is returned rather than one of size zero, so callers have to check the
    // result.
    EXPECT_EQ(d.AlphaResample(0), nullptr);
}

} // namespace
} // namespace zn
