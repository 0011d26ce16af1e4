// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include <tuple>
#include <vector>

#include "core/settings/program_settings.h"
#include "pages/drawing/page_device.h"
#include "support/program_state.h"
#include "ui/common/control_helpers.h"
#include "ui/common/form_frames.h"

namespace zn {
namespace {

// Records every line and text; twips unless the test switches it.
class RecordingSurface : public FrameSurface {
  public:
    struct Drawn {
        double x1, y1, x2, y2;
        std::int32_t colour;
        bool operator==(const Drawn&) const = default;
    };
    void Line(double x1, double y1, double x2, double y2, std::int32_t colour) override
    {
        lines.push_back({x1, y1, x2, y2, colour});
        // Runs parallel to lines: modes[i] is the scale in force when lines[i] was drawn.
        modes.push_back(mode);
    }
    std::int32_t ScaleMode() const override { return mode; }
    void SetScaleMode(std::int32_t m) override { mode = m; }
    // Made-up metrics, 100 per character and 240 high, let the expected caption positions be
    // worked out by hand without a font.
    double TextWidth(const std::string& text) override { return 100.0 * text.size(); }
    double TextHeight(const std::string&) override { return 240; }
    void PrintOpaque(double x, double y, const std::string& text) override
    {
        printed.push_back({x, y, text});
    }
    std::vector<Drawn> lines;
    std::vector<std::int32_t> modes;
    std::vector<std::tuple<double, double, std::string>> printed;
    std::int32_t mode = kScaleTwips;
};

using L = RecordingSurface::Drawn;

TEST(FormFramesTest, ControlFrameDrawsOneLinePerSide20Outside)
{
    RecordingSurface s;
    // Takes left, top, width and height, so the right edge is 100 + 300 + 20 = 420 and the bottom
    // 100 + 200 + 20 = 320. Shadow on the left and top with highlight on the right and bottom
    // gives the sunken look.
    DrawControlFrame(s, 100, 100, 300, 200);
    EXPECT_EQ(s.lines, (std::vector<L>{{80, 80, 80, 320, kSysButtonShadow},
                                       {420, 80, 420, 320, kSys3DHighlight},
                                       {80, 80, 420, 80, kSysButtonShadow},
                                       {80, 320, 420, 320, kSys3DHighlight}}));
}

TEST(FormFramesTest, ThicknessesZeroAndFiftyGiveOneSideLineAndTwoTopLines)
{
    RecordingSurface s;
    // Side thickness 0 is raised to 20, enough for one line. Thickness 50 holds lines at 20 and 40
    // but not at 60. That makes two side lines and four along top and bottom, six in all.
    FrameRect r{0, 0, 100, 100, 0, 50, 1, 2};
    DrawSunkenFrame(s, r);
    ASSERT_EQ(s.lines.size(), 6u);
    EXPECT_EQ(s.lines[0], (L{-20, -20, -20, 120, 1}));
    EXPECT_EQ(s.lines[2], (L{-20, -20, 120, -20, 1}));
    EXPECT_EQ(s.lines[4], (L{-40, -40, 140, -40, 1}));
    // The raised value is written back into the caller's rectangle.
    EXPECT_EQ(r.sideThickness, 20);
}

TEST(FormFramesTest, RectFrameOnAPixelSurfaceDrawsInTwipsAndLeavesBothAsTheyWere)
{
    RecordingSurface s;
    s.mode = kScalePixels;
    FrameRect r{10, 20, 30, 40, 7, 8, 9, 10};
    // The frame is drawn in twips, so the copy serves to show that the caller's pixel coordinates
    // come back unchanged.
    const FrameRect before = r;
    DrawRectFrame(s, r);
    ASSERT_EQ(s.lines.size(), 4u);
    EXPECT_EQ(s.lines[0], (L{130, 280, 130, 620, kSysButtonShadow})); // 10 px = 150 twips - 20
    EXPECT_EQ(s.modes[0], kScaleTwips);
    // The surface must return to pixels, or whatever is drawn next would be scaled wrongly.
    EXPECT_EQ(s.mode, kScalePixels);
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom, r.sideThickness),
              std::tie(before.left, before.top, before.right, before.bottom, before.sideThickness));
}

TEST(FormFramesTest, CentredCaptionSitsMidwayBetweenTheEdges)
{
    RecordingSurface s;
    // The caption gets a space on each side before it is measured, and the last argument, 2,
    // centres it.
    DrawCaptionedFrame(s, FrameRect{1000, 500, 5000, 3000}, "Ab", 2);
    ASSERT_EQ(s.printed.size(), 1u);
    // " Ab " is 400 wide: (4000 - 400) / 2 from the left edge.
    EXPECT_EQ(s.printed[0], std::make_tuple(2800.0, 515.0, std::string(" Ab ")));
    EXPECT_EQ(s.lines.size(), 8u);
    // The side starts level with a quarter of the caption's height, 500 + 15 + 60 = 575, and ends
    // at 3000 - 15 = 2985.
    EXPECT_EQ(s.lines[4], (L{1000, 575, 1000, 2985, kSysButtonShadow})); // top + 15 + 240 / 4
}

TEST(FormFramesTest, ControlFrameOnAnImageLandsOnThePixelsOutsideTheControl)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPalette palette;
    // Dark and Light supply the shadow and highlight colours. Two unlike colours show which side
    // got which.
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::Light, Qt::red);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        PainterFrameSurface surface(painter, palette);
        DrawControlFrame(surface, 150, 150, 450, 300); // pixels 10,10 30 x 20, in twips
    }
    // 20 twips outside falls on the pixel before the control's edge.
    EXPECT_EQ(image.pixelColor(8, 20), QColor(Qt::black));
    // At 15 twips to the pixel, the right line lies at 150 + 450 + 20 = 620 twips, or 41.3, and
    // lands on pixel 41. The left one at 130 twips, or 8.7, lands on 8, so fractions are cut off
    // and not rounded.
    EXPECT_EQ(image.pixelColor(41, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 31), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

TEST(ControlHelpersTest, TheHelpersCases)
{
    test::ResetProgramState();
    QLineEdit box("abc  ");
    // Trailing spaces stay outside the selection.
    SelectAllText(box);
    EXPECT_EQ(box.selectedText(), "abc");

    QComboBox combo;
    FillComboFromValueList({1.5, -999, 2}, combo, 0);
    FillComboFromValueList({-999, 30}, combo, 1);
    FillComboFromValueList({-999, 45}, combo, 2);
    // The value -999 marks a gap and is skipped, while the later calls add to the list: 2 + 1 + 1
    // entries.
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "1.5");
    EXPECT_EQ(combo.itemText(1), "2");

    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    const QFontMetrics m(font);
    EXPECT_EQ(FitTextToWidth("fits", 200, m), "fits");
    // Even with no room, the first character is kept before the dots. A text of one character is
    // left whole.
    EXPECT_EQ(FitTextToWidth("Longer text", 0, m), "L...");
    EXPECT_EQ(FitTextToWidth("L", 0, m), "L");
    // The limit is exactly as wide as the expected result, so a text that just fits is accepted.
    // Measuring with the same metrics keeps this independent of the font.
    const std::string cut =
        FitTextToWidth("A long name of a chart", m.horizontalAdvance("A long..."), m);
    EXPECT_EQ(cut, "A long...");

    ShrinkRectangle r{10, 10, 20, 20};
    // A negative amount enlarges: each edge moves outwards by 5.
    EXPECT_EQ(ShrinkRect(r, -5), (ShrinkRectangle{5, 5, 25, 25}));

    EXPECT_EQ(InvertColour(0x000000), 0xFFFFFF);
    // Colours hold blue in the high byte and red in the low one. The brightest component, 64,
    // becomes 255 - 64 = 191 and the hue stays.
    EXPECT_EQ(InvertBrightness(0x400000), 0xBF0000); // RGB(0, 0, 64) -> RGB(0, 0, 191)
    EXPECT_EQ(InvertBrightness(0x0080FF), 0);        // RGB(255, 128, 0) -> black
    EXPECT_EQ(MaxColourComponent(0x123456), 0x56);

    ProgramSettings.BackColor = 0x808080;
    UpdateContrastColor();
    EXPECT_TRUE(DarkBackground);
    EXPECT_EQ(ContrastColour, 0xFFFFFF);
    // One component at 129 makes the background light, although 128 in all three was still dark,
    // so the sum of the components does not decide.
    ProgramSettings.BackColor = 0x000081; // RGB(129, 0, 0)
    UpdateContrastColor();
    EXPECT_FALSE(DarkBackground);
    EXPECT_EQ(ContrastColour, 0);

    // Two to the power of 32 does not fit a 32-bit integer, but a float holds it exactly. Zero
    // bits give 0, not 1.
    EXPECT_EQ(DeviceColorCount(32, 1), 4294967296.0f);
    EXPECT_EQ(DeviceColorCount(0, 1), 0.0f);
}

TEST(ControlHelpersTest, LabelAtAnUnknownPositionPrintsNothing)
{
    QWidget parent;
    QLineEdit field(&parent);
    // Leaves at least 40 pixels free on every side of the field within the image, so a label has
    // room to show.
    field.setGeometry(40, 40, 50, 20);
    // Position 0 is the counter-check: it must leave ink, which shows that the blank image for
    // position 4 is not due to the drawing setup.
    for (int position : {0, 4}) {
        QImage image(140, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            PrintControlLabel(painter, field, "Name", position);
        }
        bool inked = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked = inked || image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(inked, position == 0) << position;
    }
}

} // namespace
} // namespace zn
