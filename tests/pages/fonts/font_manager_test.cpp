// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <stdexcept>
#include <string>

#include "core/files/settings_access.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/qt_font.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_fixture.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Checks how a font manager turns point sizes, faces, rotation and strategy into concrete font
// requests, and how it keeps track of them afterwards. A table of rows covers single requests;
// further tests cover the stack that saves and restores the font of a drawing context, and the
// catalogue that shares fonts and makes handles for a device. The last tests read point colours,
// names and report glyphs through the global managers. The fixture resets the program state around
// each test, because the page device, settings and global managers are shared, and it points the
// settings file at a temporary folder so that a stored strategy stays there.
class FontManagerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        MainSettingsFile = MakeTempFolder("fonts") + "Zenthra9.ini";
    }
    void TearDown() override { ResetProgramState(); }
    FontManager manager_;
};

// One font request and the font it must give.
struct SpecRow {
    // Also used as the test's name and in failure messages.
    const char* name;
    int strategy;
    // Compared with pdkScreen only; another value counts as the printer.
    int device; // 1 screen, 2 printer
    int dpi;
    float size;
    // In degrees. The request holds tenths of a degree, so 90 becomes 900 and -45 becomes -450.
    float rotation;
    // A ratio other than 1 gives the request an explicit width: height 12 with ratio 1.5 gives 18.
    // Turned rows get a width too, equal to the height at ratio 1; the remaining rows keep 0.
    float widthRatio;
    const char* font;
    bool forced;
    const char* face;
    int height;
    int width;
    int escapement;
    // What LastFontHeight reports after the call. In these rows it is the requested height times
    // 1.1, rounded: 12 gives 13, 19 gives 21 and 98 gives 108.
    int lastHeight;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const SpecRow& c, std::ostream* os)
{
    *os << c.name;
}

class FontSpecTable : public FontManagerTest, public ::testing::WithParamInterface<SpecRow> {};

TEST_P(FontSpecTable, CreateFont)
{
    const SpecRow& r = GetParam();
    // The strategy and the resolution must be in place before CreateFont, which takes neither as
    // an argument.
    manager_.FontStrategy(static_cast<std::int16_t>(r.strategy));
    CurrentPageDevice.DevicePixelsPerInch = static_cast<std::int16_t>(r.dpi);
    const FontRequest request = manager_.CreateFont(r.device == pdkScreen, r.size, false, false,
                                                    r.rotation, r.widthRatio, r.font, r.forced);
    EXPECT_EQ(request.Face, r.face);
    EXPECT_EQ(request.Height, r.height);
    EXPECT_EQ(request.Width, r.width);
    EXPECT_EQ(request.Escapement, r.escapement);
    EXPECT_EQ(manager_.LastFontHeight(), r.lastHeight);
}

// Pixel height starts as size * dpi / 72: 9 pt at 96 dpi is 12, 6 pt is 8, and 10 pt at 600 dpi is
// 83. The 12 pt row at 600 dpi comes to 100 and is requested as 98. The same 9 pt request is
// repeated with one condition changed at a time (printer, rotation, forced, strategy), and each
// change alone turns the bitmap twin back into the outline face.
INSTANTIATE_TEST_SUITE_P(Strategies, FontSpecTable,
                         ::testing::Values(
                             // 9 pt at 96 dpi wants 12 px: the bitmap twin snaps it to 13.
                             SpecRow{"ClassicScreen9", 1, 1, 96, 9, 0, 1, "VU Vozade 3", false,
                                     "KV Sans Serif 3", 13, 0, 0, 14},
                             // 16 pt is on the window's bound: outline, 21 px less 2.
                             SpecRow{"ClassicScreen16", 1, 1, 96, 16, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 19, 0, 0, 21},
                             SpecRow{"ClassicPrinter9", 1, 2, 96, 9, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 12, 0, 0, 13},
                             SpecRow{"ClassicRotated9", 1, 1, 96, 9, 90, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 12, 12, 900, 13},
                             SpecRow{"ClassicForced9", 1, 1, 96, 9, 0, 1, "VU Vozade 3", true,
                                     "VU Vozade 3", 12, 0, 0, 13},
                             SpecRow{"OutlineScreen9", 2, 1, 96, 9, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 12, 0, 0, 13},
                             SpecRow{"OutlineScreen16", 2, 1, 96, 16, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 19, 0, 0, 21},
                             SpecRow{"ForcedTwinScreen9", 3, 1, 96, 9, 0, 1, "KV Sans Serif 3",
                                     false, "VU Vozade 3", 12, 0, 0, 13},
                             SpecRow{"ForcedPrinter16Turned", 3, 2, 96, 16, -45, 1, "VU Vozade 3",
                                     false, "VU Vozade 3", 19, 19, -450, 21},
                             SpecRow{"Printer600At12", 1, 2, 600, 12, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 98, 0, 0, 108},
                             SpecRow{"Printer600At10", 1, 2, 600, 10, 0, 1, "VU Vozade 3", false,
                                     "VU Vozade 3", 83, 0, 0, 91},
                             SpecRow{"OtherFontWidened", 1, 1, 96, 9, 0, 1.5f, "DejaVu Serif",
                                     false, "DejaVu Serif", 12, 18, 0, 13},
                             SpecRow{"DefaultOnScreen", 1, 1, 96, 9, 0, 1, "Default", false,
                                     "KV Sans Serif 3", 13, 0, 0, 14},
                             SpecRow{"TwinOutsideWindow", 1, 1, 96, 6, 0, 1, "KV Sans Serif 3",
                                     false, "VU Vozade 3", 8, 0, 0, 9}),
                         test::NameOfCase{});

TEST(FontManagerSnap, BitmapPixelHeights)
{
    // The steps are not plain rounding: 14.9 still gives 13 while 15 jumps to 16, and 5 goes up to
    // 6 while 6.9 goes down to it.
    const std::pair<float, int> rows[] = {{4.4f, 4}, {5, 6},      {6.9f, 6},   {7, 7},     {8, 9},
                                          {10, 11},  {12, 13},    {14.9f, 13}, {15, 16},   {18, 18},
                                          {20, 20},  {21.9f, 20}, {22, 22},    {24.5f, 24}};
    for (const auto& [x, expected] : rows)
        EXPECT_EQ(FontManager::SnapBitmapPixelHeight(x), expected) << x;
    // The catalogue has its own thresholds, and the upper bound belongs to the lower step: 9 stays
    // 9 but 9.1 gives 11, and 11.5 gives 11 but 11.6 gives 13.
    const std::pair<float, int> catalogue[] = {{9, 9},      {9.1f, 11},  {11.5f, 11}, {11.6f, 13},
                                               {13.5f, 13}, {16.5f, 16}, {19, 18},    {19.1f, 20}};
    for (const auto& [x, expected] : catalogue)
        EXPECT_EQ(FontManager::BitmapFontSizeForCatalog(x), expected) << x;
}

TEST_F(FontManagerTest, StrategyIsStoredAndRead)
{
    manager_.FontStrategy(3);
    EXPECT_EQ(ReadIniString(kMainSection, "ScreenFontStrategy"), "3");
    // A second manager that shares only the settings file, so the strategy can reach it only by
    // being read back in InitAll.
    FontManager other;
    other.InitAll();
    EXPECT_TRUE(other.ForceTruetype());
    EXPECT_FALSE(other.ClassicFonts());
}

TEST_F(FontManagerTest, FontStackOnAContextPutsTheOwnFontBack)
{
    RecordingDrawContext dc;
    // Selected before the manager touches the context; this is the font that ResetFont must put
    // back at the end.
    FontRequest own;
    own.Face = "DejaVu Serif";
    own.Height = 7;
    dc.SelectFont(own);
    manager_.PushFont(); // nothing current: nothing happens
    manager_.PopFont();  // empty stack: nothing happens
    EXPECT_EQ(manager_.StackDepth(), 0);
    dc.SetTraits(TraitsOfPageDevice(pdkPrinter));
    manager_.SetFont(&dc, 3, 9, false, false, 0, 1, "");
    // Copied, because the current font is cleared and replaced below.
    const FontRequest first = *manager_.CurrentFont();
    EXPECT_EQ(dc.Font().Height, first.Height);
    // Saves the current font and leaves none current, so the next SetFont starts afresh.
    manager_.PushFont();
    EXPECT_FALSE(manager_.CurrentFont());
    manager_.SetFont(&dc, 3, 20, true, false, 0, 1, "");
    EXPECT_EQ(dc.Font().Height, 25);
    // Brings the saved font back as the current one and also selects it on the context again.
    manager_.PopFont();
    EXPECT_EQ(*manager_.CurrentFont(), first);
    EXPECT_EQ(dc.Font().Height, first.Height);
    manager_.ResetFont();
    // The second call finds no font current and must leave the context's own font alone.
    manager_.ResetFont();
    EXPECT_EQ(dc.Font(), own);
    EXPECT_FALSE(manager_.CurrentFont());
}

TEST_F(FontManagerTest, AContextThatGoesAwayIsLetGo)
{
    CreateFontManager();
    {
        RecordingDrawContext dc;
        // The context lives only in this block, while the manager outlives it.
        TheFontManager->SetFont(&dc, 3, 9, false, false, 0, 1, "");
        ASSERT_TRUE(TheFontManager->CurrentFont());
    }
    // The manager no longer holds the context: nothing is selected on it.
    EXPECT_FALSE(TheFontManager->CurrentFont());
    // Must not reach for the context, which is already destroyed.
    TheFontManager->ResetFont();
}

TEST_F(FontManagerTest, CatalogueSharesEqualFontsAndGrowsBy20)
{
    // Fonts are shared only when name, size and style match exactly: the case of the name counts,
    // and so does a size difference of 0.0001. The four different requests here leave four
    // entries.
    const auto a = manager_.CatalogFont("Arial", 10, true, false);
    EXPECT_EQ(manager_.CatalogFont("Arial", 10, true, false), a);
    EXPECT_NE(manager_.CatalogFont("arial", 10, true, false), a);
    EXPECT_NE(manager_.CatalogFont("Arial", 10.0001f, true, false), a);
    EXPECT_NE(manager_.CatalogFont("Arial", 10, false, false), a);
    EXPECT_EQ(manager_.CatalogCapacity(), 20);
    // Sixteen new names on top of the four entries fill the catalogue to exactly 20, which must
    // not make it grow yet.
    for (int i = 0; i < 16; ++i)
        manager_.CatalogFont("F" + std::to_string(i), 8, false, false);
    EXPECT_EQ(manager_.CatalogCount(), 20);
    EXPECT_EQ(manager_.CatalogCapacity(), 20);
    manager_.CatalogFont("The21st", 8, false, false);
    EXPECT_EQ(manager_.CatalogCapacity(), 40);
    // A number past the end gives the first font instead of throwing, unlike PrepareHandle.
    EXPECT_EQ(manager_.Catalog(99).Name(), "Arial");
    manager_.ClearCatalog();
    EXPECT_EQ(manager_.CatalogCount(), 0);
    // Clearing goes back to the starting capacity, not to zero.
    EXPECT_EQ(manager_.CatalogCapacity(), 20);
}

TEST_F(FontManagerTest, CatalogueScalesToItsLargestFont)
{
    // An empty catalogue has no largest font to scale by.
    EXPECT_THROW(manager_.ScaleCatalogToMaxSize(20), std::domain_error);
    manager_.CatalogFont("A", 10, false, false);
    manager_.CatalogFont("A", 20, false, false);
    manager_.CatalogFont("A", 40, false, false);
    // The largest size, 40, becomes 20, so each size is halved. Catalogue numbers start at 1.
    manager_.ScaleCatalogToMaxSize(20);
    EXPECT_FLOAT_EQ(manager_.Catalog(1).FSize(), 5);
    EXPECT_FLOAT_EQ(manager_.Catalog(2).FSize(), 10);
    EXPECT_FLOAT_EQ(manager_.Catalog(3).FSize(), 20);
}

TEST_F(FontManagerTest, CatalogueHandlesFollowTheDevice)
{
    // Doubles catalogue sizes on the way to a request, so size 10 becomes height 20.
    CurrentPageDevice.PageFontScale = 2;
    const auto arial = manager_.CatalogFont("Arial", 10, false, false);
    // Differs from the font above only in the last argument, which keeps the width at 0 where the
    // other gets 8.
    const auto natural = manager_.CatalogFont("Arial", 10, false, true);
    const auto asteroid = manager_.CatalogFont("KV Asteroid 1a", 10, false, false);
    // This name stands for a face chosen by the manager; the request carries the outline face
    // instead.
    const auto forced = manager_.CatalogFont("KvForceTrueType", 9, false, false);
    const auto twin = manager_.CatalogFont("KV Sans Serif 3", 6, false, false);
    manager_.PrepareAllHandles(true);
    EXPECT_EQ(manager_.Catalog(arial).Request().Height, 20);
    EXPECT_EQ(manager_.Catalog(arial).Request().Width, 8);
    EXPECT_EQ(manager_.Catalog(natural).Request().Width, 0);
    EXPECT_EQ(manager_.Catalog(asteroid).Request().Width, 0);
    EXPECT_EQ(manager_.Catalog(forced).Request().Face, "VU Vozade 3");
    // 12 catalogue units on the screen: inside the window, the twin at 13.
    EXPECT_EQ(manager_.Catalog(twin).Request().Face, "KV Sans Serif 3");
    EXPECT_EQ(manager_.Catalog(twin).Request().Height, 13);
    // The handle is kept while the device stays the same, and made anew when the request changes
    // from screen to printer.
    const auto h1 = manager_.PrepareHandle(true, arial);
    EXPECT_EQ(manager_.PrepareHandle(true, arial), h1);
    const auto h2 = manager_.PrepareHandle(false, arial);
    EXPECT_NE(h2, h1);
    manager_.ReleaseAllHandles();
    EXPECT_EQ(manager_.Catalog(arial).FontHandle(), 0);
    // 21 lies beyond the capacity of 20. Number 6 is within it, but only five fonts were added, so
    // that slot is unused and gives a different error.
    EXPECT_THROW(manager_.PrepareHandle(true, 21), std::out_of_range);
    EXPECT_THROW(manager_.PrepareHandle(true, 6), std::logic_error);
}

TEST_F(FontManagerTest, TurnedTextIsDrawnClockwiseInQt)
{
    // Turned 90 degrees counter-clockwise about its top centre, a run of
    // text reads upwards and its glyphs hang to the right of the anchor.
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        p.setPen(Qt::black);
        FontRequest request;
        request.Face = "VU Vozade 3";
        request.Height = 30;
        request.Escapement = 900;
        DrawFontText(p, request, 100, 100, "IIIIII");
    }
    // Counts dark pixels on either side of the anchor's row. Ink on both sides shows that the run
    // is centred on the anchor and does not start there.
    int above = 0, below = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (y < 100 ? above : below) += 1;
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0); // centred along the run
    int right = 0, left = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (x < 100 ? left : right) += 1;
    // The few pixels that may spill over to the left are tolerated. With none there, max still
    // asks for more than 5 on the right.
    EXPECT_GT(right, 5 * std::max(left, 1));
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// User-defined points 51..100 have colours and names like the others: the
// look-ups that tables and lists make for them no longer throw.
TEST_F(FontManagerTest, PointInfoReachesTheUserDefinedPoints)
{
    CreateFontManager();
    // 75 lies inside the user-defined range; 101, checked last, is the first number past it.
    PointColours[75] = 0x123456;
    PointNames[75] = "My Point";
    EXPECT_EQ(TheFontManager->GetPointColor(75), 0x123456);
    std::int32_t colour = 0;
    // The font starts as "x" so that the check below shows the call overwrites it.
    std::string text, font = "x";
    TheFontManager->GetPointInfo(75, false, colour, text, font);
    EXPECT_EQ(colour, 0x123456);
    EXPECT_EQ(text, "My Point");
    EXPECT_EQ(font, "");
    EXPECT_THROW(TheFontManager->GetPointColor(101), std::out_of_range);
}

// The glyphs a command hands to a text report answer from the glyph set and
// font manager as they stand at each call: nothing before they are made, and
// a glyph or printer font changed after the value was taken shows at once.
TEST_F(GlyphSetTest, ProgramReportGlyphsReadTheManagersAtEachCall)
{
    // Taken before the managers exist and never taken again, so the later answers must come from
    // look-ups made at call time.
    const ReportGlyphs glyphs = ProgramReportGlyphs();
    std::string glyph, abbreviation, font;
    EXPECT_EQ(glyphs.point(3), "");
    EXPECT_EQ(glyphs.sign(3), "");
    EXPECT_EQ(glyphs.glyphText(184), "");
    EXPECT_EQ(glyphs.font(rfkText), "");
    EXPECT_FALSE(glyphs.extraPoint(1, glyph, abbreviation, font));

    Init();
    CreateFontManager();
    EXPECT_EQ(glyphs.point(3), C(184));
    // The signs start at code 128, so sign 3 is 130.
    EXPECT_EQ(glyphs.sign(3), C(130));
    EXPECT_EQ(glyphs.glyphText(184), "Sun");
    // Changes both managers behind the value already taken; the next two checks must see the new
    // glyph and the new font.
    TheGlyphSet->SetPoint(3, C(200));
    TheFontManager->PrinterFont("DejaVu Serif");
    EXPECT_EQ(glyphs.point(3), C(200));
    EXPECT_EQ(glyphs.font(rfkText), "DejaVu Serif");
}

} // namespace
} // namespace zn::test
