// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pages/drawing/glyph_map.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/drawing/wmf_player.h"
#include "pages/drawing/wmf_writer.h"
#include "pages/fonts/font_manager.h"
#include "pages/output/page_output.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Metafile words are unsigned.
std::uint16_t WordAt(const std::string& b, size_t at)
{
    return static_cast<std::uint16_t>(I16At(b, at));
}

PageFormat Format(int x, int y, int dpi, bool printer = false)
{
    PageFormat f;
    f.InitNewFormat();
    f.XPixels = static_cast<std::int16_t>(x);
    f.YPixels = static_cast<std::int16_t>(y);
    f.LogPixels = static_cast<std::int16_t>(dpi);
    f.ForPrinter = printer;
    return f;
}

class PageDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

struct ColourCase {
    std::string name;
    std::int32_t colour;
    std::int32_t background;
    bool colourOutput;
    std::int32_t draw; // expected, without the palette flag
    std::int32_t fill;
};
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColourTable : public PageDeviceTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTable, AdjustsToBackgroundAndOutput)
{
    const ColourCase& c = GetParam();
    CurrentPageDevice.DeviceColourOutput = c.colourOutput;
    EXPECT_EQ(AdjustDrawColour(c.colour, c.background), c.draw | kPaletteRelative);
    const std::int32_t fill = AdjustFillColour(c.colour, c.background);
    EXPECT_EQ(fill & 0xFFFFFF, c.fill);
}

// Dark background 0x202020 (brightest 32); InvertBrightness of 0x000080:
// 128 x 127 / 128 = 127; a fill on a dark background is InvertColour, 255
// minus each component.
INSTANTIATE_TEST_SUITE_P(
    PageDevice, ColourTable,
    ::testing::Values(
        ColourCase{"BlackOnWhite", 0, 0xFFFFFF, true, 0, 0},
        ColourCase{"BlackOnDark", 0, 0x202020, true, 0xFFFFFF, 0xFFFFFF},
        ColourCase{"WhiteBecomesBackground", 0xFFFFFF, 0x202020, true, 0x202020, 0x000000},
        ColourCase{"DarkBrightenedOnDark", 0x000080, 0x202020, true, 0x00007F, 0xFFFF7F},
        ColourCase{"BrightStaysOnDark", 0x00C0FF, 0x202020, true, 0x00C0FF, 0xFF3F00},
        ColourCase{"ColourStaysOnWhite", 0x123456, 0xFFFFFF, true, 0x123456, 0x123456},
        ColourCase{"NoColourOnWhite", 0x123456, 0xFFFFFF, false, 0, 0xFFFFFF},
        ColourCase{"NoColourOnDark", 0x123456, 0x202020, false, 0xFFFFFF, 0xFFFFFF},
        ColourCase{"PaletteFlagIgnored", 0x123456 | kPaletteRelative, 0xFFFFFF, true, 0x123456,
                   0x123456},
        // A system colour is resolved before it is masked: window text is
        // black, not the colour 8.
        ColourCase{"SystemWindowTextOnDark", SystemColour(scWindowText), 0x202020, true, 0xFFFFFF,
                   0xFFFFFF}),
    NameOfCase());

// A colour component runs 0..255: inverting black gives white and white
// black, every component is its own mirror about 127.5, the flag bits above
// the colour are dropped, and inverting twice gives the colour back.
TEST_F(PageDeviceTest, InvertColourMirrorsEachComponentWithinItsByte)
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0x000000, 0xFFFFFF},
        {0xFFFFFF, 0x000000},
        {0x80FF00, 0x7F00FF},
        {0x010203, 0xFEFDFC},
        {0x123456 | kPaletteRelative, 0xEDCBA9},
    };
    for (const auto& [colour, inverted] : cases) {
        EXPECT_EQ(InvertColour(colour), inverted) << std::hex << colour;
        EXPECT_EQ(InvertColour(InvertColour(colour)), colour & 0xFFFFFF) << std::hex << colour;
    }
}

TEST_F(PageDeviceTest, PenWidthsAndMargins)
{
    CurrentPageDevice.PenScale = 2.5f;
    EXPECT_EQ(ScaledPenWidth(1), 2); // 2.5 to even
    EXPECT_EQ(ScaledPenWidth(3), 8); // 7.5 to even
    EXPECT_EQ(ScaledPenWidth(0), 1);
    CurrentPageDevice.PenScale = 0.1f;
    EXPECT_EQ(ScaledPenWidth(2), 1);
    CurrentPageDevice.MarginLeft = 0.05f;
    CurrentPageDevice.MarginRight = 0.05f;
    CurrentPageDevice.MarginTop = 0.1f;
    CurrentPageDevice.MarginBottom = 0.0f;
    std::int32_t l = 0, t = 0, w = 0, h = 0;
    GetMarginArea(1000, 700, l, t, w, h);
    EXPECT_EQ(l, 50);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(t, 70);
    EXPECT_EQ(h, 630);
    // High-resolution pages stay in range: 32-bit units do not wrap.
    GetMarginArea(40000, 60000, l, t, w, h);
    EXPECT_EQ(w, 36000);
    EXPECT_EQ(h, 54000);
}

TEST_F(PageDeviceTest, MetafilePageScalesTheDesignToTheArea)
{
    PageOutputOptions options;
    options.MarginLeft = options.MarginRight = 0.1f;
    options.MarginTop = options.MarginBottom = 0.0f;
    const PageFormat f = Format(1002, 702, 100);
    PageTarget target;
    RecordingDrawContext dc(CapsForSize(1002, 702, 100, 100));
    target.Context = &dc;
    {
        auto page = BeginPageOutput(pdkMetafileFile, 2, target, f, "", options);
        // Area kind 2: the settings' margins, 100 .. 902 across.
        EXPECT_EQ(CurrentPageDevice.Left, 100);
        EXPECT_EQ(CurrentPageDevice.Width, 802);
        EXPECT_EQ(CurrentPageDevice.Height, 702);
        EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceScale, 802.0f / 1000.0f);
        EXPECT_EQ(CurrentPageDevice.DevicePixelsPerInch, 100);
        EXPECT_FALSE(CurrentPageDevice.DeviceFloodFill);
        EXPECT_EQ(dc.TextAlign(), static_cast<std::uint32_t>(taCenter | taTop));
        EXPECT_EQ(dc.Brush(), HollowBrush());
        EXPECT_EQ(CurrentPageDevice.Kind, pdkMetafileFile);
        EndPageOutput(*page, true);
    }
    EXPECT_THROW(BeginPageOutput(7, 0, target, f, "", options), DrawError);
    EXPECT_THROW(BeginPageOutput(pdkMetafileFile, 0, target, Format(2, 500, 96), "", options),
                 DrawError);
}

// A context handed in takes the traits of the device the page is opened for,
// whatever it was made with: the painters read them, never the kind.
TEST_F(PageDeviceTest, HandedInContextTakesTheTraitsOfThePageDevice)
{
    PageOutputOptions options;
    const PageFormat f = Format(1002, 702, 100);
    PageTarget target;
    RecordingDrawContext dc(CapsForSize(1002, 702, 100, 100));
    target.Context = &dc;
    auto open = [&](std::int32_t kind, bool enhanced) {
        options.EnhancedMetafile = enhanced;
        auto page = BeginPageOutput(kind, 0, target, f, "", options);
        const DeviceTraits traits = dc.Traits();
        EndPageOutput(*page, false);
        return traits;
    };
    const DeviceTraits screen = open(pdkScreen, false);
    EXPECT_EQ(screen, DeviceTraits{});
    EXPECT_TRUE(screen.Interactive && screen.ScreenFonts && screen.ClipsTableRows);

    const DeviceTraits printer = open(pdkPrinter, false);
    EXPECT_FALSE(printer.Interactive || printer.ScreenFonts || printer.PageCopy);
    EXPECT_TRUE(printer.PointSizedText && printer.ShowsPrintProgress && printer.ClipsTableRows);

    const DeviceTraits saved = open(pdkMetafileFile, false);
    EXPECT_TRUE(saved.PageCopy && saved.FixedPenWidths);
    EXPECT_FALSE(saved.WidePenPatterns || saved.ClipsTableRows || saved.PointSizedText);
    const DeviceTraits copied = open(pdkMetafileClipboard, false);
    EXPECT_TRUE(copied.PageCopy);
    EXPECT_FALSE(copied.FixedPenWidths || copied.WidePenPatterns);
    // The scalable vector form keeps patterned wide pens.
    EXPECT_TRUE(open(pdkMetafileClipboard, true).WidePenPatterns);
}

TEST_F(PageDeviceTest, PrinterFormatOnScreenIsConvertedOnACopy)
{
    PageOutputOptions options;
    const PageFormat f = Format(2400, 3000, 300, true);
    WindowBuffer window(600, 750, 96);
    PageTarget target;
    target.Window = &window;
    auto page = BeginPageOutput(pdkScreen, 1, target, f, "", options);
    // 2400 / (300 / 96) = 768, 3000 / 3.125 = 960.
    EXPECT_EQ(page->Format().XPixels, 768);
    EXPECT_EQ(page->Format().YPixels, 960);
    EXPECT_EQ(f.XPixels, 2400); // the design keeps its sizes
    EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceScale, std::min(600.0f / 766, 750.0f / 958));
    EXPECT_TRUE(CurrentPageDevice.DeviceFloodFill);
    EXPECT_TRUE(EndPageOutput(*page, true));
    EXPECT_EQ(window.RefreshCount(), 1);
}

TEST_F(PageDeviceTest, FormatMarginsNarrowTheArea)
{
    CurrentPageDevice.Left = 10;
    CurrentPageDevice.Top = 20;
    CurrentPageDevice.Width = 1000;
    CurrentPageDevice.Height = 500;
    PageFormat f = Format(800, 600, 96);
    f.SetMargin(1, 1, 0.1f);
    f.SetMargin(1, 2, 0.2f);
    f.SetMargin(2, 1, 0.05f);
    f.SetMargin(2, 2, 0.05f);
    ApplyPageMargins(f);
    EXPECT_EQ(CurrentPageDevice.Left, 110);
    EXPECT_EQ(CurrentPageDevice.Top, 45);
    EXPECT_EQ(CurrentPageDevice.Width, 700);
    EXPECT_EQ(CurrentPageDevice.Height, 450);
}

// The test scene: shapes, a clip and texts in two fonts.
void DrawScene(DrawContext& dc)
{
    dc.SetBackMode(bkTransparent);
    dc.SelectPen(SolidPen(0x0000C0, 3));
    dc.SelectBrush(SolidBrush(0xC0FFC0));
    dc.Rectangle({20, 20, 180, 120});
    dc.SelectBrush(HollowBrush());
    dc.Ellipse(CircleBox(QPoint(300, 150), 100));
    dc.SelectPen(NullPen());
    dc.SelectBrush(SolidBrush(0xFF8000));
    dc.Pie(CircleBox(QPoint(300, 150), 60), QPoint(400, 150), QPoint(300, 0));
    dc.SelectPen(SolidPen(0, 1));
    dc.Arc(CircleBox(QPoint(300, 150), 80), QPoint(200, 150), QPoint(300, 300));
    dc.Polygon(QPolygon({QPoint(50, 200), QPoint(150, 200), QPoint(100, 280)}));
    dc.Polyline(QPolygon({QPoint(450, 20), QPoint(550, 120), QPoint(450, 220)}));
    {
        const DrawStateGuard state(dc);
        dc.IntersectClip({400, 240, 500, 290});
        dc.SelectBrush(SolidBrush(0x800080));
        dc.Rectangle({380, 220, 560, 310});
    }
    dc.FillRectangle({520, 240, 580, 290}, 0x00A0A0);
    // A picture of four coloured quarters, drawn twice its size.
    QImage picture(20, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(
                x, y, x < 10 ? (y < 8 ? 0xFF0000 : 0x00FF00) : (y < 8 ? 0x0000FF : 0xFFFF00));
    dc.DrawImage({520, 20, 560, 52}, picture);
    FontRequest font;
    font.Face = "Default";
    font.Height = 24;
    dc.SelectFont(font);
    dc.SetTextColour(0x800000);
    dc.SetTextAlign(taCenter | taTop);
    dc.TextOut(QPoint(300, 262), "Page 1");
    FontRequest glyphs;
    glyphs.Face = "VU Vozade 3";
    glyphs.Height = 28;
    dc.SelectFont(glyphs);
    dc.SetTextAlign(taLeft | taBaseline);
    dc.TextOut(QPoint(20, 330), TheGlyphMap().ToDrawable("\x80\x81\x82"));
    dc.SelectFont(DeviceDefaultFont());
}

double ShareOfDifferentPixels(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                60)
                ++differ;
        }
    return static_cast<double>(differ) / (a.width() * a.height());
}

class MetafileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(MetafileTest, PlaceableHeaderHoldsKeyBoxResolutionAndChecksum)
{
    WmfDrawContext wmf(600, 350, 120);
    DrawScene(wmf);
    const std::string bytes = wmf.FinishPlaceable();
    ASSERT_GE(bytes.size(), 40u);
    // Ruler: key(0..3) handle(4) left(6) top(8) right(10) bottom(12) inch(14)
    // reserved(16..19) checksum(20)
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xD7);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 0xCD);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]), 0xC6);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[3]), 0x9A);
    EXPECT_EQ(WordAt(bytes, 10), 600); // the window extent
    EXPECT_EQ(WordAt(bytes, 12), 350);
    EXPECT_EQ(WordAt(bytes, 14), 120); // an inch is the page's pixels per inch
    std::uint16_t x = 0;
    for (size_t i = 0; i < 22; i += 2)
        x ^= WordAt(bytes, i);
    EXPECT_EQ(x, 0); // the checksum makes the first eleven words XOR to 0
    WmfInfo info;
    ASSERT_TRUE(ReadWmfInfo(bytes, info));
    EXPECT_TRUE(info.ChecksumOk);
    EXPECT_EQ(info.WindowExtent, QSize(600, 350));
    EXPECT_EQ(info.SizeWords * 2, bytes.size() - 22);
}

TEST_F(MetafileTest, PlayedBackItRendersLikeTheDirectDrawing)
{
    ImageDrawContext direct(600, 350);
    DrawScene(direct);
    const QImage expected = direct.Finish();
    WmfDrawContext wmf(600, 350, 96);
    DrawScene(wmf);
    const std::string bytes = wmf.FinishPlaceable();
    ImageDrawContext played(600, 350);
    ASSERT_TRUE(PlayWmf(bytes, played, {0, 0, 600, 350}));
    EXPECT_EQ(played.SaveDepth(), 0);
    const QImage actual = played.Finish();
    const std::string folder = MakeTempFolder("wmf");
    expected.save(QString::fromStdString(folder + "direct.png"));
    actual.save(QString::fromStdString(folder + "played.png"));
    RecordProperty("played", folder + "played.png");
    EXPECT_LT(ShareOfDifferentPixels(expected, actual), 0.005);
    // Probes: the filled rectangle, the clipped box inside and outside its
    // clip, the text colour somewhere in the caption.
    EXPECT_EQ(actual.pixelColor(100, 70), QColorOf(0xC0FFC0));
    EXPECT_EQ(actual.pixelColor(450, 265), QColorOf(0x800080));
    EXPECT_EQ(actual.pixelColor(390, 265), QColor(Qt::white));
    EXPECT_EQ(actual.pixelColor(550, 265), QColorOf(0x00A0A0));
    EXPECT_EQ(actual.pixelColor(525, 25), QColor(255, 0, 0));
    EXPECT_EQ(actual.pixelColor(555, 48), QColor(255, 255, 0));
}

// Another program reads a metafile as drawn: libwmf's converter finds the
// place name spelt out in the text family the glyph fonts draw letters with,
// the glyph run as the Unicode symbols themselves in a family that has them,
// and a circle as round as it was drawn.
TEST_F(MetafileTest, LibwmfReadsTextsSymbolsAndCirclesAsDrawn)
{
    const QString tool = QStandardPaths::findExecutable("wmf2svg");
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    WmfDrawContext wmf(600, 350, 96);
    FontRequest text;
    text.Face = "Default";
    text.Height = 24;
    wmf.SelectFont(text);
    wmf.SetTextAlign(taLeft | taTop);
    wmf.TextOut(QPoint(20, 40), "London 1948");
    FontRequest glyphs;
    glyphs.Face = "VU Vozade 3";
    glyphs.Height = 28;
    wmf.SelectFont(glyphs);
    // Aries and the opposition.
    wmf.TextOut(QPoint(20, 120), TheGlyphMap().ToDrawable("\x80\x8F"));
    wmf.Ellipse({300, 50, 500, 250});
    const std::string bytes = wmf.FinishPlaceable();
    const std::string folder = MakeTempFolder("libwmf");
    WriteFileBytes(folder + "page.wmf", bytes);
    QProcess convert;
    convert.start(tool, {"-o", QString::fromStdString(folder + "page.svg"),
                         QString::fromStdString(folder + "page.wmf")});
    ASSERT_TRUE(convert.waitForFinished(30000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QFile svgFile(QString::fromStdString(folder + "page.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    auto styleOf = [&svg](const QString& shown) {
        const qsizetype at = svg.indexOf(">" + shown + "<");
        const qsizetype open = svg.lastIndexOf("<text", at);
        return at < 0 || open < 0 ? QString() : svg.mid(open, at - open);
    };
    // The place name spelt out, in the sans family libwmf makes of the
    // record's text family (a face it did not know would come out as Times).
    const QString place = styleOf("London 1948");
    ASSERT_FALSE(place.isEmpty()) << svg.toStdString();
    EXPECT_FALSE(place.contains("Times")) << place.toStdString();
    const QString symbols = styleOf(QString::fromUcs4(U"\u2648\u260D"));
    ASSERT_FALSE(symbols.isEmpty()) << svg.toStdString();
    EXPECT_FALSE(symbols.contains("Times")) << symbols.toStdString();
    EXPECT_EQ(svg.count("<text"), 2) << svg.toStdString();
    const QRegularExpression ellipse(R"re(<ellipse[^>]*rx="([0-9.]+)"[^>]*ry="([0-9.]+)")re");
    const QRegularExpressionMatch circle = ellipse.match(svg);
    ASSERT_TRUE(circle.hasMatch()) << svg.toStdString();
    EXPECT_NEAR(circle.captured(1).toDouble() / circle.captured(2).toDouble(), 1.0, 0.01)
        << svg.toStdString();
    EXPECT_NEAR(circle.captured(1).toDouble(), 100.0, 1.0);
}

TEST_F(MetafileTest, ObjectsAreDeletedOnlyWhenNotSelected)
{
    WmfDrawContext wmf(600, 350, 96);
    DrawScene(wmf);
    const std::string bytes = wmf.Finish();
    // Walk the records: which object each kind selects, and every deletion.
    std::map<int, int> kindOf;   // object index -> 0 pen, 1 brush, 2 font
    std::map<int, int> selected; // kind -> index
    std::vector<std::map<int, int>> saved;
    int created = 0, deleted = 0;
    auto freeIndex = [&kindOf]() {
        int i = 0;
        while (kindOf.count(i))
            ++i;
        return i;
    };
    for (size_t at = 18; at + 6 <= bytes.size();) {
        const auto words = static_cast<std::uint32_t>(I32At(bytes, at));
        const std::uint16_t f = WordAt(bytes, at + 4);
        if (f == wmfCreatePenIndirect || f == wmfCreateBrushIndirect ||
            f == wmfCreateFontIndirect) {
            kindOf[freeIndex()] = f == wmfCreatePenIndirect     ? 0
                                  : f == wmfCreateBrushIndirect ? 1
                                                                : 2;
            ++created;
        } else if (f == wmfSelectObject) {
            const int index = WordAt(bytes, at + 6);
            ASSERT_TRUE(kindOf.count(index)) << "selects a deleted object";
            selected[kindOf[index]] = index;
        } else if (f == wmfSaveDC) {
            saved.push_back(selected);
        } else if (f == wmfRestoreDC) {
            ASSERT_FALSE(saved.empty());
            selected = saved.back();
            saved.pop_back();
            for (const auto& [kind, index] : selected)
                ASSERT_TRUE(kindOf.count(index)) << "the saved state names a deleted object";
        } else if (f == wmfDeleteObject) {
            const int index = WordAt(bytes, at + 6);
            ASSERT_TRUE(kindOf.count(index));
            EXPECT_NE(selected[kindOf[index]], index) << "deletes the selected object";
            kindOf.erase(index);
            ++deleted;
        }
        if (f == wmfEof)
            break;
        at += size_t{2} * words;
    }
    EXPECT_GT(created, 6);
    // Only the three objects selected at the end are left to the player.
    EXPECT_EQ(created - deleted, static_cast<int>(kindOf.size()));
    EXPECT_LE(kindOf.size(), 3u);
}

TEST_F(MetafileTest, CoordinatesBeyondSixteenBitsAreHeldNotWrapped)
{
    WmfDrawContext wmf(600, 350, 96);
    wmf.Line(QPoint(10, 10), QPoint(70000, 10));
    RecordingDrawContext dc;
    ASSERT_TRUE(PlayWmf(wmf.Finish(), dc, {0, 0, 600, 350}));
    const auto lines = dc.CallsNamed("Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points[1], QPoint(32767, 10)); // 70000 would wrap to 4464
}

// The records of a metafile as the player walks them: (offset, function).
std::vector<std::pair<size_t, std::uint16_t>> RecordsOf(const std::string& bytes)
{
    std::vector<std::pair<size_t, std::uint16_t>> records;
    const size_t start = WordAt(bytes, 0) == 0xCDD7 ? 22 : 0;
    for (size_t at = start + 18; at + 6 <= bytes.size();) {
        const std::uint32_t words =
            WordAt(bytes, at) | (std::uint32_t{WordAt(bytes, at + 2)} << 16);
        records.push_back({at, WordAt(bytes, at + 4)});
        if (words < 3)
            break;
        at += 2 * static_cast<size_t>(words);
    }
    return records;
}

void PutWordAt(std::string& bytes, size_t at, std::uint16_t word)
{
    bytes[at] = static_cast<char>(word & 0xFF);
    bytes[at + 1] = static_cast<char>(word >> 8);
}

// Sizes and rectangles a damaged metafile states are never taken as they
// stand: a record of 0x80000000 words (twice that is 0 in 32 bits) ends the
// walk instead of repeating the record for ever; a source rectangle of
// 32767 x 32767 is cut to the picture instead of asking gigabytes; a
// bitmap width near 2^31 is refused.
TEST_F(MetafileTest, DamagedSizesEndThePlayInsteadOfRunningAway)
{
    WmfDrawContext wmf(600, 350, 96);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    wmf.DrawImage({10, 10, 110, 90}, picture);
    const std::string good = wmf.FinishPlaceable();
    const auto records = RecordsOf(good);
    const auto dib = std::find_if(records.begin(), records.end(),
                                  [](const auto& r) { return r.second == wmfStretchDib; });
    ASSERT_NE(dib, records.end());

    std::string endless = good;
    PutWordAt(endless, records.front().first, 0);
    PutWordAt(endless, records.front().first + 2, 0x8000);
    WmfInfo info;
    EXPECT_FALSE(ReadWmfInfo(endless, info));
    RecordingDrawContext dc;
    EXPECT_FALSE(PlayWmf(endless, dc, {0, 0, 600, 350}));

    std::string huge = good;
    PutWordAt(huge, dib->first + 6 + size_t{2} * 3, 32767); // source height
    PutWordAt(huge, dib->first + 6 + size_t{2} * 4, 32767); // source width
    RecordingDrawContext drawn;
    ASSERT_TRUE(PlayWmf(huge, drawn, {0, 0, 600, 350}));
    EXPECT_EQ(drawn.CallsNamed("DrawImage").size(), 1u);

    // The bitmap starts after the eleven parameter words: its width at 4.
    std::string wide = good;
    const size_t bitmap = dib->first + 6 + size_t{2} * 11;
    PutWordAt(wide, bitmap + 4, 0xFFFF);
    PutWordAt(wide, bitmap + 6, 0x7FFF);
    EXPECT_TRUE(DecodeDib(wide.substr(bitmap)).isNull());
    RecordingDrawContext none;
    ASSERT_TRUE(PlayWmf(wide, none, {0, 0, 600, 350}));
    EXPECT_TRUE(none.CallsNamed("DrawImage").empty());
}

TEST_F(MetafileTest, SavedPageReplacesTheFileOnlyWhenComplete)
{
    const std::string folder = MakeTempFolder("mf");
    const std::string user = folder + "chart.wmf";
    WriteFileBytes(user, "the user's older picture");
    const PageFormat f = Format(400, 300, 96);
    PageOutputOptions options;
    PageTarget target;
    // A page that fails leaves the user's file as it was.
    CurrentPageDevice.OutputFile = user;
    {
        auto page = BeginPageOutput(pdkMetafileFile, 0, target, f, "", options);
        page->Dc().Ellipse({10, 10, 100, 100});
        EXPECT_FALSE(EndPageOutput(*page, false));
    }
    EXPECT_EQ(ReadFileBytes(user), "the user's older picture");
    EXPECT_TRUE(CurrentPageDevice.OutputFile.empty());
    // A complete page replaces it, and the name is cleared afterwards.
    CurrentPageDevice.OutputFile = user;
    auto page = BeginPageOutput(pdkMetafileFile, 0, target, f, "", options);
    page->Dc().Ellipse({10, 10, 100, 100});
    EXPECT_TRUE(EndPageOutput(*page, true));
    const std::string written = ReadFileBytes(user);
    EXPECT_EQ(written, page->MetafileBytes());
    EXPECT_EQ(WordAt(written, 0), 0xCDD7);
    EXPECT_TRUE(CurrentPageDevice.OutputFile.empty());
    // A later page with no name asked for goes nowhere: nothing overwritten.
    auto later = BeginPageOutput(pdkMetafileFile, 0, target, f, "", options);
    later->Dc().Rectangle({0, 0, 50, 50});
    EXPECT_FALSE(EndPageOutput(*later, true));
    EXPECT_EQ(ReadFileBytes(user), written);
}

} // namespace
} // namespace zn::test
