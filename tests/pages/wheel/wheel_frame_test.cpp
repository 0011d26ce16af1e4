// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/wheel/wheel_frame.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Draws wheel frames through DrawWheelFrame and checks what lands on the device. Except for the
// last test, which paints into an image, the tests build a WheelDesignRecord, send it to a
// recording context and reduce the calls to lists of lines and texts. The helper functions then
// turn device points back into longitudes and radii, so expectations are written in degrees and
// ring fractions. The fixture fills program-wide tables and managers before each test and resets
// them afterwards, since the frame code works with that shared state.
constexpr int kFrameCentre = 300;
// With the centre at 300 this leaves 20 pixels on each side of the 600-pixel image. The design's
// rings then lie at 280, 224, 140 and 112 pixels.
constexpr int kFrameRadius = 280;

struct RecordedLine {
    QPoint from, to;
    std::int32_t colour;
};
struct RecordedText {
    QPoint at;
    FontRequest font;
    QString text;
    std::int32_t colour;
};

// The frame's lines, texts and fills as a recording context lists them.
struct RecordingCanvas {
    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    int fills = 0;
};

// Keeps the calls in the order they were made, which lets the tests pick a division's line or
// label by index. Colours are resolved here, so they compare directly with the table values.
// Polygons are only counted, and calls of any other name are dropped.
RecordingCanvas CanvasOf(const RecordingDrawContext& dc)
{
    RecordingCanvas c;
    for (const DrawCall& call : dc.Calls()) {
        if (call.Name == "Line")
            c.lines.push_back(
                {call.Points[0], call.Points[1], ResolveColour(call.State.Pen.Colour)});
        else if (call.Name == "TextOut")
            c.texts.push_back(
                {call.Points[0], call.State.Font, call.Text, ResolveColour(call.State.TextColour)});
        else if (call.Name == "Polygon")
            ++c.fills;
    }
    return c;
}

// Longitude of a device point with `reference` at 9 o'clock.
double LongitudeOf(QPointF p, double reference)
{
    // Negating x puts zero at 9 o'clock, and since device y grows downwards, angles grow
    // counter-clockwise: a point straight below the centre gives atan2(r, 0) = 90.
    const double d = std::atan2(p.y() - kFrameCentre, -(p.x() - kFrameCentre)) * 180 / M_PI;
    // std::fmod keeps the sign of its first argument, so 720 is added to keep the result from
    // going negative. With reference 0, a point at the top has d = -90, and 630 mod 360 gives 270.
    return std::fmod(reference + d + 720, 360);
}

double RadiusOf(QPointF p)
{
    return std::hypot(p.x() - kFrameCentre, p.y() - kFrameCentre);
}

// Closest distance between two longitudes, degrees.
double Apart(double a, double b)
{
    // Plain subtraction fails across 0 Aries: 359.8 and 0.1 differ by 359.7, which the next line
    // turns into 0.3.
    const double d = std::fmod(std::fabs(a - b), 360);
    return std::min(d, 360 - d);
}

class WheelFrameTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset must come first, because everything below writes into the same program-wide
        // state.
        ResetProgramState();
        MainSettingsFile = MakeTempFolder("frame") + "Zenthra9.ini";
        FolderPaths[fpPointsColors] = MakeTempFolder("colours");
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        WriteFileBytes(FolderPaths[fpPointsColors] + "AstGlyphs2.dat", "");
        // Slot 0 is a blank filler so that signs can be indexed by their number, 1 to 12.
        const char* signs[] = {"",   "Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                               "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
        for (int s = 1; s <= 12; ++s) {
            SignAbbreviations[static_cast<size_t>(s)] = signs[s];
            // Gives each sign a colour of its own. The middle byte is 20 * s, at most 240 for sign
            // 12, so it never carries into the upper byte; sign 1 gets 0x01140A.
            SignColours[static_cast<size_t>(s)] = 0x010000 * s + 0x0100 * (20 * s) + 10;
            SignFillColours[static_cast<size_t>(s)] = kFills[s];
        }
        for (int p = 0; p <= 50; ++p)
            PointAbbreviations[static_cast<size_t>(p)] = "P" + std::to_string(p);
        ConstellationBoundaries = {28.39722,  53.12805,  89.85194,  117.70083, 137.75194,
                                   173.88806, 217.81222, 241.05083, 247.66583, 266.24889,
                                   299.68556, 327.65694, 351.56806};
        MakeStandardAspectSet(CurrentAspectSet);
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        TheNakshatraMgr = std::make_unique<NakshatraMgr>();
        TheNakshatraMgr->ReadDataFile(std::string(ZN_RESOURCES_DIR) +
                                      "User Files/Points & Colors/NakGlyphs.dat");
    }
    void TearDown() override { ResetProgramState(); }

    // One wheel, rings 1 (outer) and 2 (inner), one band between them.
    static WheelDesignRecord Design(float modulus, int width, int labelKind)
    {
        // Ring numbers in the band count from 1 while CircleRadius counts from 0, so rings 2 and 1
        // are the entries 0.8 and 1.0 and the band is 56 pixels wide. No tick lengths are set
        // here; a test that wants visible ticks sets them itself.
        WheelDesignRecord d;
        d.Version = 2;
        d.NumCircles = 4;
        d.NumCharts = 1;
        d.DesignRadius = kFrameRadius;
        d.DialDegrees = modulus;
        d.CircleRadius = {1.0f, 0.8f, 0.5f, 0.4f};
        WheelZodiacBandDesign& z = d.ZodiacBands[0];
        z.InnerCircle = 2;
        z.OuterCircle = 1;
        z.Style = static_cast<std::int16_t>(labelKind);
        z.Position1 = 0.5f;
        z.FontSize = 14;
        z.Scale = 1;
        z.Divisions = static_cast<std::int16_t>(width);
        z.TickWidth = 1;
        z.Flag3 = -1;
        z.BandColour = 0x000000;
        z.Interval1 = 90;
        z.Interval2 = 30;
        z.Interval3 = 2;
        return d;
    }

    // Lines of positive length (ticks of length 0 are left out).
    static std::vector<RecordedLine> Drawn(const RecordingCanvas& c)
    {
        std::vector<RecordedLine> out;
        for (const auto& l : c.lines)
            if (l.from != l.to)
                out.push_back(l);
        return out;
    }

    // Uses a fresh context for each call, so two drawings in one test don't mix. Every recorded
    // drawing also checks that saves and restores balance and that the default font is selected
    // again. These are EXPECTs because a fatal ASSERT can't be used in a function that returns a
    // value.
    RecordingCanvas Draw(const WheelDesignRecord& d, float reference = 0,
                         WheelFrameContext context = {})
    {
        RecordingDrawContext dc;
        DrawWheelFrame(dc, d, kFrameRadius, kFrameCentre, kFrameCentre, reference, context);
        EXPECT_EQ(dc.SaveDepth(), 0);
        EXPECT_EQ(dc.Font(), DeviceDefaultFont());
        return CanvasOf(dc);
    }

    // Indexed by sign number, with slot 0 as filler. The twelve colours differ from one another
    // and from white and black, so a probed pixel identifies its sign.
    static constexpr std::int32_t kFills[13] = {0,        0x8080FF, 0x80FF80, 0xFF8080, 0x80FFFF,
                                                0xFF80FF, 0xFFFF80, 0x4040C0, 0x40C040, 0xC04040,
                                                0x40C0C0, 0xC040C0, 0xC0C040};
};

TEST_F(WheelFrameTest, SignsWithGlyphsInTheirColours)
{
    const RecordingCanvas c = Draw(Design(360, 30, zlSignGlyph), 0);
    const auto lines = Drawn(c);
    ASSERT_EQ(lines.size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(Apart(LongitudeOf(lines[k].from, 0), 30.0 * k), 0, 0.5) << k;
        // Lines reach 2 pixels past both rings.
        EXPECT_NEAR(RadiusOf(lines[k].from), 0.8 * kFrameRadius - 2, 1.0);
        EXPECT_NEAR(RadiusOf(lines[k].to), kFrameRadius + 2, 1.0);
    }
    ASSERT_EQ(c.texts.size(), 12u);
    for (int s = 1; s <= 12; ++s) {
        const RecordedText& t = c.texts[static_cast<size_t>(s - 1)];
        // The zodiac characters are consecutive in Unicode, from U+2648 for Aries to U+2653 for
        // Pisces.
        EXPECT_EQ(t.text, QString(QChar(0x2648 + s - 1))) << s;
        EXPECT_EQ(t.colour, SignColours[static_cast<size_t>(s)]);
        // Centred on the label radius: the top lies half a line above it.
        const QPointF middle(t.at.x(), t.at.y() + TheFontManager->LastFontHeight() / 2.0);
        // Sign s has its middle at 30 * s - 15, so 15 for Aries and 345 for Pisces. At the label
        // radius of 252 pixels one degree is about 4.4 pixels, so the tolerance allows for
        // rounding to whole pixels.
        EXPECT_NEAR(Apart(LongitudeOf(middle, 0), 30.0 * s - 15), 0, 1.5) << s;
    }
    EXPECT_FALSE(CurrentPageDevice.HousesExpanded);
}

TEST_F(WheelFrameTest, ReferenceAndZodiacOffsetTurnTheFrame)
{
    WheelFrameContext context;
    // Answers 10 only for kind 0 on wheel 1. Together with the reference of 100 this puts 110
    // degrees at 9 o'clock.
    context.zodiacOffset = [](int kind, int wheel) { return kind == 0 && wheel == 1 ? 10.0 : 0; };
    const auto lines = Drawn(Draw(Design(360, 30, zlNone), 100, context));
    ASSERT_EQ(lines.size(), 12u);
    // 0 Aries lies 110 degrees before 9 o'clock: clockwise, over the top.
    EXPECT_NEAR(Apart(LongitudeOf(lines[0].to, 110), 0), 0, 0.5);
    // 0 Aries is at -110 degrees from 9 o'clock, which is about 0.94 of the radius above the
    // centre and 0.34 to the right of it.
    EXPECT_LT(lines[0].to.y(), kFrameCentre);
    EXPECT_GT(lines[0].to.x(), kFrameCentre);
}

TEST_F(WheelFrameTest, DialOf90DegreesWithExtensionLines)
{
    // A 90-degree dial in steps of 5 has 18 divisions, and each dial degree covers 4 degrees of
    // the circle.
    WheelDesignRecord d = Design(90, 5, zlNone);
    EXPECT_EQ(Drawn(Draw(d)).size(), 18u);
    d.CuspLines[0].InnerCircle = 3;
    d.CuspLines[0].OuterCircle = 4;
    const auto lines = Drawn(Draw(d));
    // Each division now gives its band line followed by its extension, so index 3 is the extension
    // of the second division, the one at unit 5.
    ASSERT_EQ(lines.size(), 36u);
    // Unit 5 lies at 20 degrees of the circle; its extension runs between
    // the link block's rings.
    EXPECT_NEAR(Apart(LongitudeOf(lines[3].from, 0), 20), 0, 0.5);
    EXPECT_NEAR(RadiusOf(lines[3].from), 0.5 * kFrameRadius, 1);
    EXPECT_NEAR(RadiusOf(lines[3].to), 0.4 * kFrameRadius, 1);
}

TEST_F(WheelFrameTest, NakshatrasAtExactBoundariesAndNumberedLabels)
{
    const RecordingCanvas c = Draw(Design(360, 13, zlNakshatraAbbr));
    const auto lines = Drawn(c);
    // A width of 13 stands for 27 equal parts of 13.33 degrees, not for steps of 13: the last line
    // is expected at 346.67, where whole steps would put it at 338.
    ASSERT_EQ(lines.size(), 27u);
    for (size_t n = 0; n < 27; ++n)
        EXPECT_NEAR(Apart(LongitudeOf(lines[n].to, 0), n * 360.0 / 27), 0, 0.3) << n;
    ASSERT_EQ(c.texts.size(), 27u);
    EXPECT_EQ(c.texts[0].text, "Ash");
    EXPECT_EQ(c.texts[26].text, "Rev");
    // Middles of the first five nakshatras in whole degrees; the exact values are 6.67, 20, 33.33,
    // 46.67 and 60, all well within the tolerance below.
    const int units[] = {7, 20, 33, 47, 60};
    for (size_t k = 0; k < 5; ++k) {
        const QPointF middle(c.texts[k].at.x(),
                             c.texts[k].at.y() + TheFontManager->LastFontHeight() / 2.0);
        EXPECT_NEAR(Apart(LongitudeOf(middle, 0), units[k]), 0, 1.5) << k;
    }
}

TEST_F(WheelFrameTest, DegreeTableColumnMakesUnequalDivisions)
{
    // Ruler 4 everywhere makes the rest of the circle, from 30 degrees on, a single division. The
    // five rulers written over Aries don't include 4, so a boundary remains at 30.
    for (auto& record : DegreeDignities)
        record = {4, 4, 0, 0, 0};
    // The first column changes at 6, 14, 21 and 26 degrees of Aries and at 30.
    const int edges[] = {0, 6, 14, 21, 26, 30};
    const std::uint8_t rulers[] = {8, 6, 5, 7, 9};
    for (int k = 0; k < 5; ++k)
        for (int deg = edges[k]; deg < edges[k + 1]; ++deg)
            DegreeDignities[static_cast<size_t>(deg)][0] = rulers[k];
    const RecordingCanvas c = Draw(Design(360, 351, zlRulerAbbr));
    const auto lines = Drawn(c);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(Apart(LongitudeOf(lines[k].to, 0), edges[k]), 0, 0.3) << k;
    // Five labels belong to Aries and the sixth to the long division after it; the loop below
    // checks only the first five.
    ASSERT_EQ(c.texts.size(), 6u);
    // The halves are dropped: 14 to 21 has its middle at 17.5 and 21 to 26 at 23.5.
    const int middles[] = {3, 10, 17, 23, 28};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(c.texts[k].text, QString::fromStdString("P" + std::to_string(rulers[k])));
        const QPointF middle(c.texts[k].at.x(),
                             c.texts[k].at.y() + TheFontManager->LastFontHeight() / 2.0);
        EXPECT_NEAR(Apart(LongitudeOf(middle, 0), middles[k]), 0, 1.5) << k;
    }
}

TEST_F(WheelFrameTest, MajorMinorAndFineTicks)
{
    WheelDesignRecord d = Design(360, 360, zlNone);
    WheelZodiacBandDesign& z = d.ZodiacBands[0];
    z.TickWidth = 0;
    z.Interval1 = 10;
    z.Interval2 = 5;
    z.Length1 = 0.5f;
    z.Length2 = 0.25f;
    z.Length3 = 0.1f;
    const auto lines = Drawn(Draw(d));
    int major = 0, minor = 0, fine = 0, other = 0;
    // The band is 56 pixels wide, so the three tick lengths are 28, 14 and 5.6 pixels, too far
    // apart for the 1.5 pixel tolerances to overlap.
    const double width = 0.2 * kFrameRadius;
    for (const auto& l : lines) {
        const double length = std::hypot(l.to.x() - l.from.x(), l.to.y() - l.from.y());
        // Ticks start at the inner ring and run outwards.
        EXPECT_NEAR(RadiusOf(l.from), 0.8 * kFrameRadius, 1);
        if (std::fabs(length - 0.5 * width) < 1.5)
            ++major;
        else if (std::fabs(length - 0.25 * width) < 1.5)
            ++minor;
        else if (std::fabs(length - 0.1 * width) < 1.5)
            ++fine;
        else
            ++other;
    }
    EXPECT_EQ(major, 36);
    // There are 72 multiples of 5 on the dial, but 36 of them are also multiples of 10 and count
    // as major ticks.
    EXPECT_EQ(minor, 36);
    EXPECT_EQ(fine, 360);
    EXPECT_EQ(other, 0);
}

TEST_F(WheelFrameTest, ThirteenConstellations)
{
    WheelDesignRecord d = Design(360, 30, zlSignAbbr);
    d.ZodiacBands[0].ZodiacKind = 3;
    const RecordingCanvas c = Draw(d);
    const auto lines = Drawn(c);
    ASSERT_EQ(lines.size(), 13u);
    for (size_t k = 0; k < 13; ++k)
        EXPECT_NEAR(Apart(LongitudeOf(lines[k].to, 0), ConstellationBoundaries[k]), 0, 0.3);
    // Thirteen divisions share twelve sign labels. The ninth, from 247.67 to 266.25, gets none,
    // and the loop checks that no label lies inside it, with one degree of margin at each end.
    ASSERT_EQ(c.texts.size(), 12u);
    for (const auto& t : c.texts) {
        const QPointF middle(t.at.x(), t.at.y() + TheFontManager->LastFontHeight() / 2.0);
        const double at = LongitudeOf(middle, 0);
        EXPECT_FALSE(at > ConstellationBoundaries[8] + 1 && at < ConstellationBoundaries[9] - 1)
            << t.text.toStdString();
    }
    // Sagittarius sits in the middle of the tenth constellation.
    EXPECT_EQ(c.texts[8].text, "Sg");
}

TEST_F(WheelFrameTest, TurnedLabelsFollowTheirLongitude)
{
    // The expected turn is the label's longitude minus the reference plus 90, in tenths of a
    // degree: 15 - 105 + 90 = 0 for Aries and 285 - 105 + 90 = 270 for Capricorn.
    const RecordingCanvas c = Draw(Design(360, 30, zlSignAbbrTurned), 105);
    ASSERT_EQ(c.texts.size(), 12u);
    // Aries' middle (15) lies 90 degrees before the reference: at the top of
    // the wheel, unturned.
    EXPECT_EQ(c.texts[0].font.Escapement, 0);
    // Capricorn's middle (285) gives a turn of 270 degrees.
    EXPECT_EQ(c.texts[9].font.Escapement, 2700);
    const RecordingCanvas numbers = Draw(Design(360, 30, zlUnitNumberTurned), 90);
    ASSERT_EQ(numbers.texts.size(), 12u);
    EXPECT_EQ(numbers.texts[0].font.Escapement, 0); // 0.01 degree rounds to 0 tenths
    EXPECT_EQ(numbers.texts[0].text, "0");
    // The number is the degree at which the division starts, here 3 * 30.
    EXPECT_EQ(numbers.texts[3].text, "90");
}

TEST_F(WheelFrameTest, BandWithoutRingsEndsTheWheel)
{
    WheelDesignRecord d = Design(360, 30, zlNone);
    // The copy must be taken before band 0 loses its inner ring. This leaves a drawable second
    // band, so an empty line list shows that drawing stopped at the first band instead of skipping
    // it.
    d.ZodiacBands[WheelDesignRecord::Band(1, 2)] = d.ZodiacBands[0];
    d.ZodiacBands[0].InnerCircle = 0;
    WheelFrameContext context;
    context.proportionalHouses = false;
    EXPECT_TRUE(Draw(d, 0, context).lines.empty());
    EXPECT_TRUE(CurrentPageDevice.HousesExpanded);
}

// The frame rendered without antialiasing: every sign's division is filled
// with its fill colour, probed in the middle of the band, and the labels are
// black. The image is kept as zodiac_frame.png in the test's folder.
TEST_F(WheelFrameTest, FilledFrameProbedByPixels)
{
    WheelDesignRecord d = Design(360, 30, zlSignGlyph);
    WheelZodiacBandDesign& z = d.ZodiacBands[0];
    z.Show = -1;
    z.Position1 = 0.5f;
    z.Interval1 = 10;
    z.Interval2 = 5;
    z.Length1 = 0.3f;
    z.Length2 = 0.15f;
    z.Length3 = 0.07f;
    z.Interval3 = 2;
    // Copies the finished first band, so the settings below only name what differs in the
    // nakshatra band between rings 4 and 3.
    d.ZodiacBands[WheelDesignRecord::Band(1, 2)] = d.ZodiacBands[0];
    WheelZodiacBandDesign& n = d.ZodiacBands[WheelDesignRecord::Band(1, 2)];
    n.InnerCircle = 4;
    n.OuterCircle = 3;
    n.Divisions = 13;
    n.Style = zlNakshatraAbbrTurned;
    n.Show = 0;
    n.FontSize = 8;
    n.Scale = 0.45f;
    n.Position1 = 0.3f;
    n.Interval1 = 90;
    n.Interval2 = 30;
    n.Length1 = 0;
    n.Length2 = 0;
    n.Length3 = 0;
    QImage image(2 * kFrameCentre, 2 * kFrameCentre, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the image is saved and probed. Shapes are
        // drawn without antialiasing because the probes compare exact colours.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        PainterDrawContext dc(p, CapsOfPaintDevice(image));
        DrawWheelFrame(dc, d, kFrameRadius, kFrameCentre, kFrameCentre, 0, {});
        // The ring circles, drawn by the wheel page after the frame here so
        // that a person looking at the image sees the bands' edges.
        p.setPen(Qt::black);
        // With a brush set, the ellipses would be filled and cover the divisions that are probed
        // below.
        p.setBrush(Qt::NoBrush);
        for (float ring : d.CircleRadius)
            if (ring > 0)
                p.drawEllipse(QPointF(kFrameCentre, kFrameCentre), ring * kFrameRadius,
                              ring * kFrameRadius);
    }
    const std::string png = MakeTempFolder("png") + "zodiac_frame.png";
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    RecordProperty("image", png);
    std::printf("zodiac frame: %s\n", png.c_str());
    for (int s = 1; s <= 12; ++s) {
        // Inside the band, 5 degrees into the sign: away from lines and glyph.
        float x = 0, y = 0;
        // Radius 252 is halfway between the rings at 224 and 280. The longest tick, 0.3 of the
        // band, ends near 241, and the glyph's middle is 10 degrees away, about 44 pixels.
        AngleToWheelXY(30.0f * static_cast<float>(s - 1) + 5, 0, 0.9f * kFrameRadius, x, y);
        const QColor c = image.pixelColor(kFrameCentre + static_cast<int>(x),
                                          kFrameCentre + static_cast<int>(y));
        EXPECT_EQ(c, QColorOf(kFills[s])) << "sign " << s;
    }
    // Outside the band nothing was filled.
    EXPECT_EQ(image.pixelColor(kFrameCentre, kFrameCentre), QColor(Qt::white));
    // This corner pixel is about 417 pixels from the centre, well beyond the outer ring at 280.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

} // namespace
} // namespace zn::test
