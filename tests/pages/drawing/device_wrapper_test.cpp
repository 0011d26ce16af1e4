// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "pages/drawing/device_wrapper.h"

namespace zn::test {
namespace {

// Runs DeviceWrapper against a text buffer in which a character measures one unit, a QPainter on
// an image, and a PDF writer used as the printer. The painter or printer, where there is one, is
// handed over together with the fonts; then the target is prepared, the box or position set, and
// text printed or measured. Screen output is checked mostly through the cursor position and the
// inked pixels of the fixture's image, text and printer output through the wrapper's own getters.
TEST(DeviceWrapperText, CollectsStringsAndLineEndsAndCountsCharacters)
{
    DeviceWrapper device;
    EXPECT_EQ(device.DeviceType(), 0);
    EXPECT_TRUE(device.ApplyScreenClipping());
    device.PrepareToWriteTo(0);
    device.PrintString("ab", -1);
    device.PrintString("cd", -1);
    device.PrintLine();
    EXPECT_EQ(device.TextOutput(), "abcd\r\n");
    EXPECT_EQ(device.TextWidth("abc"), 3);
    // The degree sign is one character, not two bytes.
    EXPECT_EQ(device.TextWidth("12\u00B0Ar"), 5);
    EXPECT_EQ(device.TextHeight("abc"), 1);
    EXPECT_EQ(device.CurrentX(), 0);
    EXPECT_EQ(device.ScaleFactor(), 1);
    // A text device started again begins empty.
    device.PrepareToWriteTo(3);
    EXPECT_EQ(device.TextOutput(), "");
}

// The box is 6 wide and a character counts as 1, so "abcdefgh" keeps four letters when two dots
// must fit as well (4 + 2 = 6) and six without dots. In a box of width 1 the two dots alone are
// too wide, so the result is empty.
TEST(DeviceWrapperText, TrimToFitBoxKeepsTheLongestStartThatFits)
{
    DeviceWrapper device;
    device.PrepareToWriteTo(0);
    device.SetDrawingBox(0, 0, 6, 1);
    EXPECT_EQ(device.TrimToFitBox("abcdef", true), "abcdef");
    EXPECT_EQ(device.TrimToFitBox("abcdefgh", true), "abcd..");
    EXPECT_EQ(device.TrimToFitBox("abcdefgh", false), "abcdef");
    // A cut never splits a UTF-8 character.
    EXPECT_EQ(device.TrimToFitBox("12\u00B0Ar30'", true), "12\u00B0A..");
    device.SetDrawingBox(0, 0, 1, 1);
    EXPECT_EQ(device.TrimToFitBox("abc", true), "");
    EXPECT_EQ(device.TrimToFitBox("abc", false), "a");
}

class DeviceWrapperScreen : public ::testing::Test {
  protected:
    void SetUp() override
    {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        ScreenPicture picture;
        picture.Painter = &painter_;
        picture.ScaleWidth = image_.width();
        picture.ScaleHeight = image_.height();
        // Half the 15 twips of a pixel at 96 dots per inch; the alignment test expects a scale
        // factor of 2 with it.
        picture.TwipsPerPixel = 7.5;
        // The picture refers to painter_ by address, so the painter is begun on the image before
        // the device gets it.
        device_.SetScreenControl(picture);
        DeviceFonts fonts;
        fonts.ScreenFont = fonts.StdScreenFont = "DejaVu Sans";
        fonts.ScreenPoints = 14;
        device_.SetFonts(fonts);
        device_.PrepareToWriteTo(DeviceWrapper::kScreen);
        device_.SetFont(true, "");
    }
    void TearDown() override { painter_.end(); }

    // The columns of the image holding a pixel darker than light grey.
    std::pair<int, int> InkColumns()
    {
        // Ending the painter completes its drawing before the pixels are read. The begin() further
        // down resets the painter's pen, font and clip to defaults, so settings made on it before
        // this call do not survive.
        painter_.end();
        int first = -1, last = -1;
        // Columns run left to right and a column is left at its first dark pixel, so last ends on
        // the rightmost inked column. An image without ink gives {-1, -1}.
        for (int x = 0; x < image_.width(); ++x)
            for (int y = 0; y < image_.height(); ++y)
                if (qGray(image_.pixel(x, y)) < 160) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        painter_.begin(&image_);
        return {first, last};
    }

    // The order of these members matters: they are destroyed in reverse, so the device goes before
    // the painter it uses, and the painter before its image.
    QImage image_{200, 40, QImage::Format_RGB32};
    QPainter painter_;
    DeviceWrapper device_;
};

// With a text width of 10 in a box of 101, centring gives (101 - 10) / 2 = 45 after dropping the
// half, and right alignment gives 101 - 10 = 91. The unlisted value 5 behaves as left, which shows
// because the position was first moved to 30.
TEST_F(DeviceWrapperScreen, SetAlignmentPlacesTextInTheBox)
{
    device_.SetDrawingBox(0, 0, 101, 20);
    device_.SetAlignment(2, 10);
    EXPECT_EQ(device_.CurrentX(), 45);
    device_.SetAlignment(1, 10);
    EXPECT_EQ(device_.CurrentX(), 91);
    device_.SetAlignment(0, 10);
    EXPECT_EQ(device_.CurrentX(), 0);
    device_.SetCurrentX(30);
    device_.SetAlignment(5, 10);
    EXPECT_EQ(device_.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(device_.ScaleFactor(), 2);
}

TEST_F(DeviceWrapperScreen, ClipKeepsTextInsideTheBoxUntilReleased)
{
    device_.ReleaseClip(); // nothing prepared: nothing happens
    device_.SetDrawingBox(10, 0, 40, 40);
    device_.PrepareClip();
    device_.SetCurrentY(5);
    device_.PrintString("WWWWWWWWWWWW", 0);
    device_.ReleaseClip();
    const auto [first, last] = InkColumns();
    EXPECT_GE(first, 10);
    EXPECT_LE(last, 39);
    // Without this lower bound the test would also pass if nothing, or just a letter or two, had
    // been drawn.
    EXPECT_GT(last, 30);

    // Released: the same text now runs past the box.
    device_.SetCurrentX(10);
    device_.PrintString("WWWWWWWWWWWW", -1);
    EXPECT_GT(InkColumns().second, 60);
}

TEST_F(DeviceWrapperScreen, PrintStringMovesAlongAndPrintLineDown)
{
    device_.SetCurrentY(0);
    device_.PrintString("ab", -1);
    const int afterText = device_.CurrentX();
    // The position is held here as a whole number while the width may have a fraction, hence the
    // tolerance of 1.
    EXPECT_NEAR(afterText, device_.TextWidth("ab"), 1);
    device_.PrintLine();
    EXPECT_EQ(device_.CurrentX(), 0);
    EXPECT_EQ(device_.CurrentY(), static_cast<int>(std::lround(device_.TextHeight("X"))));
}

TEST_F(DeviceWrapperScreen, ForeColourIsAdjustedOnlyWithColours)
{
    device_.SetForeColor(true, 0x0000FF); // red, 0x00BBGGRR
    EXPECT_EQ(painter_.pen().color(), QColor(255, 0, 0));
    device_.SetForeColor(false, 0x0000FF);
    EXPECT_EQ(painter_.pen().color(), QColor(0, 0, 0));
}

TEST(DeviceWrapperPrinter, MeasuresThePageInsideTheMarginsAndTrimsToTheBox)
{
    // Declared before the writer, so the writer is destroyed first and the directory with its file
    // is removed afterwards.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("p.pdf"));
    pdf.setResolution(300);
    DeviceWrapper device;
    DeviceFonts fonts;
    fonts.PrinterFont = fonts.StdTTFont = "DejaVu Sans";
    fonts.PrinterPoints = 10;
    device.SetFonts(fonts);
    EXPECT_FALSE(device.PrinterWorking());
    device.SetPrinter(&pdf, nullptr);
    EXPECT_TRUE(device.PrinterWorking());
    device.PrepareToWriteTo(DeviceWrapper::kPrinter);
    PrinterMargins margins;
    margins.Left = 0.1;
    margins.Top = 0.05;
    device.PreparePrinter(true, margins);
    const double W = pdf.width(), H = pdf.height();
    // Margins are shares of the page, and a further 0.005 is taken off at both ends. For a page
    // 1000 dots wide, 1000 - 105 - 5 = 890 remain.
    EXPECT_NEAR(device.PrinterPageWidth(), W - W * 0.105 - W * 0.005, 1e-6);
    EXPECT_NEAR(device.PrinterPageHeight(), H - H * 0.055 - H * 0.005, 1e-6);
    // 10 points at 300 dots per inch are about 42 dots; a line is higher.
    EXPECT_GT(device.PrinterLineHeight(), 42);
    EXPECT_LT(device.PrinterLineHeight(), 70);
    EXPECT_EQ(device.PrinterLinesPerPage(),
              static_cast<int>(device.PrinterPageHeight() / device.PrinterLineHeight()));

    // On the printer a clipped text is cut to the box, not clipped.
    device.SetFont(false, "");
    // The width is cut to a whole number and the box made one dot wider, so "abc" just fits and a
    // fourth letter does not.
    const int wide = static_cast<int>(device.TextWidth("abc"));
    device.SetDrawingBox(0, 0, wide + 1, 50);
    EXPECT_EQ(device.TrimToFitBox("abcdefgh", false), "abc");
    device.SetCurrentX(7);
    device.SetAlignment(1, 10);
    EXPECT_EQ(device.CurrentX(), wide + 1 - 10);
}

// No printer and no fonts are handed over here: preparing must neither throw nor divide by a line
// height of zero.
TEST(DeviceWrapperPrinter, AnUnusablePrinterLeavesTheMetricsZero)
{
    DeviceWrapper device;
    device.PrepareToWriteTo(DeviceWrapper::kPrinter);
    device.PreparePrinter(true, {});
    EXPECT_EQ(device.PrinterLinesPerPage(), 0);
    EXPECT_EQ(device.PrinterPageWidth(), 0);
    EXPECT_FALSE(device.PrinterWorking());
}

} // namespace
} // namespace zn::test
