// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/wheel_design_load.h"
#include "support/test_env.h"
#include "ui/main/chart_preview.h"
#include "ui/main/main_window_model.h"

namespace zn::test {
namespace {

using test::kShippedColours;
using test::kShippedDesigns;

// Counts the pixels of an area whose lightness is below 160 on the scale of 0 to 255. Both loops
// include their end values, because bottom() and right() of a QRect are the last row and column
// inside it. The area must lie within the image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 160 ? 1 : 0;
    return dark;
}

// The main window's preview of a real chart, drawn as the page previews
// draw it.
class MainChartPreviewTest : public CalcTest {
  protected:
    void SetUp() override
    {
        // The chart list, the page device, the page windows, the stored preview and the loaded
        // design are shared by the whole program. They are reset before the paths, glyphs, fonts
        // and colours are set up, and the chart is calculated last.
        CalcTest::SetUp();
        ResetChartListManagement();
        ResetPageDevice();
        ResetPageWindows();
        ResetChartPreviews();
        ResetLoadedDesign();
        MakeStandardCatalogue();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Preview Person";
        r.Details.DateTime.year = 1984;
        r.Details.DateTime.month = 6;
        r.Details.DateTime.day = 21;
        r.Details.DateTime.hour = 9;
        r.Details.Zone = MakeZoneRecord(0, "UT");
        r.Details.Latitude = 51.5f;
        r.Details.Longitude = 0.1f;
        r.HouseSystem = 1;
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        // Slots count from 1, so a lower number means there is no chart to draw. A fatal failure
        // here also keeps the test body from running.
        ASSERT_GE(slot_, 1);
        // Messages raised during the set-up are dropped, so a later check for an empty list speaks
        // of the drawing alone.
        messages->Clear();
    }
    void TearDown() override
    {
        ResetGlyphSet();
        ResetFontManager();
        ResetPageDevice();
        ResetPageWindows();
        ResetChartPreviews();
        PageObjectKinds.reset();
    }
    QImage Draw(int option, const std::string& name)
    {
        QImage image(320, 320, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. Qt::gray has a lightness of 162, just above the
        // limit in DarkPixels, so untouched background never counts as dark.
        image.fill(Qt::gray);
        {
            // The inner block ends the painter before the image is saved and returned.
            QPainter painter(&image);
            DrawChartPreview(painter, QRectF(0, 0, 320, 320),
                             PreviewContentOf(slot_, option, 10, "uni2"));
        }
        image.save(QString::fromStdString(ArtifactPath(name)));
        return image;
    }
    int slot_ = 0;
};

TEST_F(MainChartPreviewTest, TheWheelIsThePagePreviewsWheel)
{
    const QImage image = Draw(0, "main_preview_wheel.png");
    // The page preview stored its wheel: centred at (0.53, 0.55) of the
    // picture, half of min(0.92, 0.88) x 320 in radius.
    ASSERT_TRUE(PreviewLayoutStored);
    const WheelLayoutRecord& wheel = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    // In numbers the centre is expected near (169.6, 176) and the radius near 140.8.
    EXPECT_NEAR(wheel.CentreX, 0.53 * 320, 2);
    EXPECT_NEAR(wheel.CentreY, 0.55 * 320, 2);
    EXPECT_NEAR(wheel.Radius, 0.88 * 320 / 2, 1);
    // Its outer circle is drawn where the layout says, and the chart data
    // stands in the top left corner.
    const int outer = wheel.OuterCircleRadius;
    // A square of 5 by 5 pixels around the leftmost point of the outer circle, which leaves two
    // pixels of play on each side.
    EXPECT_GT(DarkPixels(image, QRect(wheel.CentreX - outer - 2, wheel.CentreY - 2, 5, 5)), 0);
    EXPECT_GT(DarkPixels(image, QRect(2, 2, 80, 30)), 20);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(MainChartPreviewTest, DetailsLeaveTheWheelOut)
{
    const QImage image = Draw(1, "main_preview_details.png");
    EXPECT_FALSE(PreviewLayoutStored);
    EXPECT_GT(DarkPixels(image, QRect(2, 2, 80, 30)), 20);
    // Nothing where the wheel's rim would be.
    EXPECT_EQ(DarkPixels(image, QRect(170 - 142, 176 - 2, 8, 5)), 0);
}

TEST_F(MainChartPreviewTest, DataAndCommentShowTheChartsOwnComment)
{
    const QImage without = Draw(2, "main_preview_no_comment.png");
    // The comment is written straight into the chart's slot, so the next Draw reads it. The
    // picture without a comment therefore has to be drawn first.
    ChartSlotComment(slot_) = "Born during a thunderstorm, first of three children";
    const QImage with = Draw(2, "main_preview_comment.png");
    // QImage compares the picture contents, so a single different pixel is enough here. The count
    // below ties the difference to the place of the comment.
    EXPECT_NE(with, without) << "the chart's comment replaces \"No comments\"";
    // The comment's words stand inside its frame, below the chart data.
    EXPECT_GT(DarkPixels(with, QRect(10, 121, 200, 12)), 20);
}

} // namespace
} // namespace zn::test
