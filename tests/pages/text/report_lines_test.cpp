// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

#include "pages/drawing/glyph_map.h"
#include "pages/text/report_lines.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/program_state.h"

namespace zn {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 200;

class ReportLinesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        style = MakeReportLineStyle("Default", 9, false, "Default", 96);
        style.Width = kWidth;
    }

    QImage Paint(int firstLine, int count, std::uint32_t fill = 0xFFFFFFFF) const
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(fill);
        QPainter painter(&image);
        PaintReportLines(painter, TheReportBuffer(), firstLine, count, 0, style);
        return image;
    }

    // The first column with ink in a band of rows, -1 when there is none.
    static int FirstInk(const QImage& image, int top, int bottom, std::uint32_t back = 0xFFFFFFFF)
    {
        for (int x = 0; x < image.width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (image.pixel(x, y) != back)
                    return x;
        return -1;
    }

    ReportLineStyle style;
};

TEST_F(ReportLinesTest, SegmentsStartAtTheirFractionOrGoOnAfterThePrevious)
{
    ReportClear({});
    ReportAddText(true, "Midheaven", rfkText, 0, 0.5F);
    ReportAddText(true, "Sun", rfkText, 0, 0.1F);
    ReportAddText(false, " in Leo", rfkText, 0, -1);
    ReportEnd();
    const QImage split = Paint(1, 2);
    const int line = static_cast<int>(style.LineHeight);
    EXPECT_NEAR(FirstInk(split, 0, line), kWidth * 0.5, 2);

    ReportClear({});
    ReportAddText(true, "Midheaven", rfkText, 0, 0.5F);
    ReportAddText(true, "Sun in Leo", rfkText, 0, 0.1F);
    ReportEnd();
    EXPECT_EQ(split, Paint(1, 2));
}

TEST_F(ReportLinesTest, AnOpenReportPaintsNothing)
{
    ReportClear({});
    ReportAddText(true, "Not yet closed", rfkText, 0, 0.02F);
    QImage blank(kWidth, kHeight, QImage::Format_RGB32);
    blank.fill(0xFFFFFFFF);
    EXPECT_EQ(Paint(1, 5), blank);
}

// A glyph of the astrological font is drawn raised in a larger font; the
// text after it, on the first line as on any other, stands where it would
// stand without the glyph.
TEST_F(ReportLinesTest, TextAfterAGlyphKeepsItsLinePositionOnEveryLine)
{
    ReportClear({});
    for (int n = 0; n < 2; ++n) {
        ReportAddText(true, "\x81", rfkAstro, 0, 0.02F);
        ReportAddText(false, "Taurus", rfkText, 0, 0.5F);
    }
    ReportAddText(true, "Taurus", rfkText, 0, 0.5F);
    ReportEnd();
    const QImage image = Paint(1, 3);
    const int h = static_cast<int>(style.LineHeight);
    const QImage right1 = image.copy(kWidth / 2 - 2, 0, kWidth / 2, h);
    const QImage right2 = image.copy(kWidth / 2 - 2, h, kWidth / 2, h);
    const QImage right3 = image.copy(kWidth / 2 - 2, 2 * h, kWidth / 2, h);
    EXPECT_EQ(right1, right3);
    EXPECT_EQ(right2, right3);
    EXPECT_GE(FirstInk(image, 0, h), 0);
}

TEST_F(ReportLinesTest, ColoursFollowTheSwitchAndTheBackground)
{
    ReportClear({});
    ReportAddText(true, "RED RED RED", rfkText, 0x0000FF, 0.02F);
    ReportAddText(true, "BLACK BLACK", rfkText, 0, 0.02F);
    ReportEnd();
    const int h = static_cast<int>(style.LineHeight);
    auto reddest = [](const QImage& image, int top, int bottom) {
        int best = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                best = std::max(best, c.red() - c.green());
            }
        return best;
    };
    style.Colours = true;
    EXPECT_GT(reddest(Paint(1, 2), 0, h), 150);
    style.Colours = false;
    EXPECT_EQ(reddest(Paint(1, 2), 0, h), 0);

    // Black on a dark background is drawn white.
    style.Colours = true;
    style.BackColour = 0x202020;
    const QImage dark = Paint(1, 2, 0xFF202020);
    int brightest = 0;
    for (int y = h; y < 2 * h; ++y)
        for (int x = 0; x < kWidth; ++x)
            brightest = std::max(brightest, qGray(dark.pixel(x, y)));
    EXPECT_GT(brightest, 200);
}

// Each form of a symbol with options is drawn as its own shape, in either
// glyph kind: the two Capricorns (Unicode has one; the second, code 250, is
// drawn in the typeface the glyph map names for it) and the two Part of
// Spirit forms, each apart from the other and from the Part of Fortune.
TEST_F(ReportLinesTest, EachFormOfASymbolIsDrawnAsItsOwnShape)
{
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {{"\x89", "\xFA"}, {"\xAF", "\xDA"}, {"\xCF", "\xAF"}, {"\xCF", "\xDA"}};
    for (const std::int16_t kind : {rfkAstro, rfkGlyph})
        for (const auto& pair : pairs) {
            auto paint = [&](const char* glyph) {
                ReportClear({});
                ReportAddText(true, glyph, kind, 0, 0.02F);
                ReportEnd();
                return Paint(1, 1);
            };
            const QImage first = paint(pair.first);
            const QImage second = paint(pair.second);
            int differing = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    differing +=
                        std::abs(qGray(first.pixel(x, y)) - qGray(second.pixel(x, y))) > 64;
            EXPECT_GT(differing, 10)
                << "kind " << kind << " codes " << static_cast<int>(pair.first[0] & 0xFF) << " "
                << static_cast<int>(pair.second[0] & 0xFF);
        }
}

TEST_F(ReportLinesTest, GlyphCodesAreDrawnThroughTheGlyphMapOnlyInGlyphKinds)
{
    EXPECT_EQ(ReportSegmentText("\x80", rfkGlyph), QString(QChar(0x2648)));
    EXPECT_EQ(ReportSegmentText("\x80", rfkAstro), QString(QChar(0x2648)));
    EXPECT_EQ(ReportSegmentText("12\xC2\xB0", rfkText), QString("12\u00B0"));
}

} // namespace
} // namespace zn
