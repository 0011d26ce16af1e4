// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/output/page_output.h"
#include "pages/render/page_painters.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_procedures.h"
#include "platform/message_service.h"
#include "support/temp_home.h"

namespace zn::test {
namespace {

// Renders page files from the resources folder through RenderPage into a window buffer and judges
// the resulting pixels. SetUp fills the global tables, colours, folder paths and displayed points
// that this drawing depends on, and TearDown removes them again. DrawShipped calculates one fixed
// chart, renders a page for it and returns the image. Two tests hand that image to ExpectInk,
// which looks for non-white pixels in named areas; the last compares images drawn at pixel ratios
// 1 and 2.
class ShippedTablePagesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitRaysDefaults();
        InitVocabulary();
        LoadRulershipTables();
        MakeStandardCatalogue();
        RegisterPageTableProcedures();
        InstallChartPagePainters();
        // Each folder path ends in a slash, because file names are appended to it directly, as in
        // the colour file loads below.
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        FolderPaths[fpAspects] = std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/";
        FolderPaths[fpWheelsDials] = std::string(ZN_RESOURCES_DIR) + "User Files/Wheels & Dials/";
        FolderPaths[fpTemporary] = std::string(ZN_BUILD_DIR) + "table_artifacts/";
        // DrawShipped saves its images here, and QImage::save does not create folders; mkpath also
        // succeeds when the folder already exists.
        QDir().mkpath(QString::fromStdString(FolderPaths[fpTemporary]));
        std::int16_t status = 0;
        LoadColourFile(FolderPaths[fpPointsColors] + "elements.csg", SignColours, 14, status);
        LoadColourFile(FolderPaths[fpPointsColors] + "tradit.cpt", PointColours, 100, status);
        ReadPointFile(FolderPaths[fpPointsColors] + "plan&ch.pts", DisplayedPoints, false, status);
    }
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // Draws a shipped page for a 1990 chart into a 1200 x 900 window (at a
    // device pixel ratio: that many times the pixels and the dots per inch)
    // and saves it; the image.
    QImage DrawShipped(const std::string& page, int ratio = 1)
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        // East counts as negative, for the zone as for the longitude: CEST is two hours ahead of
        // UT, so -2 turns 14:30 into 12:30 UT.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        r.HouseSystem = 1;
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        // The page is given its charts by id, not by slot, so the slot needs an id before the list
        // below is built.
        ChartSlot(slot).ChartId = NextChartId();
        // Pixels and dots per inch grow together: ratio 2 gives 2400 x 1800 at 192 dpi, still 12.5
        // inches wide.
        WindowBuffer window(1200 * ratio, 900 * ratio, 96 * ratio);
        PageTarget target;
        target.Window = &window;
        bool selected = false;
        // Index 0 is a filler; the page's first chart stands at index 1.
        const std::vector<std::int16_t> ids{0, ChartSlot(slot).ChartId};
        RenderOptions options;
        options.Settings = PageSettingsNow();
        const ScopedRecordingMessages messages;
        const std::string file = std::string(ZN_RESOURCES_DIR) + page + ".pag";
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed render is
        // recorded and the image is still returned.
        EXPECT_FALSE(
            RenderPage({pdkScreen, target, 2, file, 0, ids, selected, true, 0, options}).Failed);
        QImage image = window.Image();
        EXPECT_TRUE(image.save(
            QString::fromStdString(FolderPaths[fpTemporary] + page + "_design" +
                                   (ratio == 1 ? "" : "@" + std::to_string(ratio)) + ".png")));
        return image;
    }

    struct Area {
        const char* what;
        float x, y, w, h;
    };
    // Areas are fractions of a 1200 x 900 image, so this fits images drawn at ratio 1 only. Every
    // second pixel is sampled in both directions: the "elements" area, 0.1 by 0.1, gives about 60
    // by 45 samples, of which more than 50 must differ from white.
    static void ExpectInk(const QImage& image, const std::vector<Area>& areas)
    {
        for (const Area& a : areas) {
            int ink = 0;
            for (int y = static_cast<int>(a.y * 900); y < static_cast<int>((a.y + a.h) * 900);
                 y += 2)
                for (int x = static_cast<int>(a.x * 1200); x < static_cast<int>((a.x + a.w) * 1200);
                     x += 2)
                    ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
            EXPECT_GT(ink, 50) << a.what;
        }
    }

    // Optional, so that SetUp and TearDown decide when the temporary home appears and disappears,
    // not the fixture's own construction.
    std::optional<TempHome> home;
};

TEST_F(ShippedTablePagesTest, BalancesAndStripsDrawEveryObject)
{
    const QImage image = DrawShipped("balances");
    ExpectInk(image, {{"elements", 0.01f, 0.06f, 0.1f, 0.1f},
                      {"modes", 0.14f, 0.06f, 0.1f, 0.1f},
                      {"rays", 0.27f, 0.06f, 0.12f, 0.1f},
                      {"element bars", 0.42f, 0.06f, 0.17f, 0.1f},
                      {"mode bars", 0.62f, 0.06f, 0.17f, 0.1f},
                      {"ray bars", 0.82f, 0.06f, 0.17f, 0.1f},
                      {"trees", 0.01f, 0.22f, 0.7f, 0.45f},
                      {"declination", 0.76f, 0.22f, 0.1f, 0.48f},
                      {"latitude", 0.89f, 0.22f, 0.1f, 0.48f},
                      {"modulus strip", 0.01f, 0.76f, 0.98f, 0.18f}});
}

TEST_F(ShippedTablePagesTest, BodyAspectsDrawEveryObject)
{
    const QImage image = DrawShipped("bodyasp");
    ExpectInk(image, {{"stars", 0.01f, 0.06f, 0.23f, 0.5f},
                      {"parts", 0.26f, 0.06f, 0.23f, 0.5f},
                      {"asteroids", 0.51f, 0.06f, 0.23f, 0.3f},
                      {"bodies", 0.76f, 0.06f, 0.23f, 0.3f}});
}

// A screen at twice the pixel density shows the same page at twice the
// pixels: the heading, the wheel and the tables keep their sizes and places
// relative to one another (a heading drawn twice too large would change
// hundreds of cells). Both pictures brought down to one eighth of the
// ratio-1 size, each small cell keeps its share of ink but for the glyphs'
// own hinting.
TEST_F(ShippedTablePagesTest, PagesAtPixelRatioTwoAreThePageAtTwiceThePixels)
{
    for (const char* page : {"uni", "grid", "dignities"}) {
        SCOPED_TRACE(page);
        const QImage one = DrawShipped(page, 1);
        const QImage two = DrawShipped(page, 2);
        ASSERT_EQ(two.size(), one.size() * 2);
        // 1200 x 900 becomes 150 x 113 cells, since QSize division rounds 112.5 to the nearest
        // integer.
        const QSize cells = one.size() / 8;
        const QImage a = one.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = two.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int inked = 0, apart = 0;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                // A cell counts as inked when the darker of its two greys is below 250, and as
                // apart when the greys differ by more than 48 of 255.
                const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
                inked += std::min(ga, gb) < 250 ? 1 : 0;
                apart += std::abs(ga - gb) > 48 ? 1 : 0;
            }
        // Guards the next check against nearly blank pages. With 1000 inked cells, fewer than 40
        // may differ.
        ASSERT_GT(inked, 200);
        EXPECT_LT(apart, inked / 25) << apart << " of " << inked << " inked cells differ";
    }
}

} // namespace
} // namespace zn::test
