// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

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
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/output/page_windows.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/wheel_design_load.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

using test::kShippedColours;
using test::kShippedDesigns;

// Rendered previews are kept in the build tree's "preview_artifacts".
std::string ArtifactPath(const std::string& name)
{
    // Joined without a separator, so ZN_BUILD_DIR must end in a slash. An existing folder is no
    // error for mkpath, so each test can ask for its path independently.
    const std::string folder = std::string(ZN_BUILD_DIR) + "preview_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    return folder + name;
}

// The record is initialised first and then overwritten, so fields not named here keep the values
// InitChartRecord gives them. The wheel test searches the drawn text for this very name.
ChartRecord Record(int year, int month, int day, int hour)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Preview test";
    r.Details.DateTime.year = static_cast<std::int16_t>(year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
    r.Details.Zone = MakeZoneRecord(0, "UT");
    r.Details.Latitude = 51.5f;
    r.Details.Longitude = 0.1f;
    r.HouseSystem = 1;
    return r;
}

// Prepares what a preview draws from: catalogue, folders, glyphs, fonts, colours, points and three
// calculated charts. Much of this is program-wide state, so TearDown resets it for the next test.
class ChartPreviewTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        MakeStandardCatalogue();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        // Gives three distinct charts: 10 March 1980 at 6:00, 10 April 1990 at 10:00 and 10 May
        // 2000 at 14:00. They go to list places 1 to 3.
        for (int k = 0; k < 3; ++k)
            charts_[k] = CalcRadixChart(Record(1980 + 10 * k, 3 + k, 10, 6 + 4 * k), "",
                                        EventList{}, "", 0, k + 1, CalcOptions());
        // The three-chart test expects the number 3 in the stored layout, which holds only if the
        // charts were numbered from 1. A failure here keeps the test body from running.
        ASSERT_EQ(charts_[2], 3);
        // The design file names come from the program settings, but the folder is the shipped one,
        // so the designs a user may have do not affect the results.
        options_.designs.wheelFiles = ProgramSettings.WheelFile;
        options_.designs.dialFiles = ProgramSettings.DialFile;
        options_.designs.folder = kShippedDesigns;
        options_.wheel = WheelDrawOptionsOf(PageSettingsNow());
        // Drops messages left by the loading above, so a test starts with an empty list.
        messages->Clear();
    }
    void TearDown() override { ResetProgramState(); }
    // The page device describing a picture of that size, as a picture box
    // preview prepares it.
    void Prepare(int width, int height)
    {
        // The buffer serves to describe a size and is gone when this returns; the drawing itself
        // goes to the context the test makes. Call this again whenever the preview size changes,
        // since the description stays in force until then.
        WindowBuffer picture(width, height);
        PrepareScreenDevice(picture, options_.output);
    }
    int charts_[3] = {};
    ChartPreviewOptions options_;
};

TEST_F(ChartPreviewTest, OneChartIsAWheelAndStoresTheLayoutOnce)
{
    Prepare(300, 300);
    RecordingDrawContext dc(CapsForSize(300, 300, 96, 96));
    DrawChartPreview(dc, 300, 300, charts_[0], "uni2", cpmWheel, 8.25, true, options_);
    EXPECT_GT(dc.CountOf("Ellipse"), 2) << dc.Listing();
    // The name may be in any of the text calls, so all of them are searched instead of relying on
    // a position.
    bool named = false;
    for (const DrawCall& call : dc.CallsNamed("TextOut"))
        named = named || call.Text == "Preview test";
    EXPECT_TRUE(named);                   // the chart data names the chart
    EXPECT_GT(dc.CountOf("TextOut"), 10); // glyphs and degrees
    EXPECT_EQ(LoadedDesignType, 1);

    ASSERT_TRUE(PreviewLayoutStored);
    EXPECT_EQ(PageWindows.WindowWheelCount[kPreviewWindow], 1);
    // Taken by value, so later previews cannot alter what is checked here. The wheels of a window
    // count from 1.
    const WheelLayoutRecord first = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    // The wheel lies in the rectangle at (0.53, 0.55), 0.92 x 0.88 of 300.
    EXPECT_NEAR(first.CentreX, 159, 2);
    EXPECT_NEAR(first.CentreY, 165, 2);
    EXPECT_EQ(first.Radius, 132); // half of min(276, 264)
    // The reference is the negated chart number, so chart 1 is stored as -1.
    EXPECT_EQ(first.PointerChartRef, -charts_[0]);
    EXPECT_EQ(first.NumCharts, 1);
    EXPECT_EQ(first.WheelFile, "uni2");

    // A second preview leaves the stored layout until the window clears it.
    dc.Clear();
    Prepare(200, 200);
    DrawChartPreview(dc, 200, 200, charts_[1], "uni2", cpmWheel, 8.25, true, options_);
    // Had this preview been stored, the radius would be half of min(184, 176), which is 88.
    // Finding 132 shows that the layout of the 300 pixel drawing was kept.
    EXPECT_EQ(PageWindows.WindowWheelLayout[kPreviewWindow][1].Radius, 132);
    // Clearing the flag is what permits the next preview to store its layout; the same call as
    // before now replaces chart and radius.
    PreviewLayoutStored = false;
    DrawChartPreview(dc, 200, 200, charts_[1], "uni2", cpmWheel, 8.25, true, options_);
    EXPECT_EQ(PageWindows.WindowWheelLayout[kPreviewWindow][1].PointerChartRef, -charts_[1]);
    EXPECT_LT(PageWindows.WindowWheelLayout[kPreviewWindow][1].Radius, 132);

    // The page device still describes 200 pixels, so it has to be set back before the larger image
    // is drawn.
    Prepare(300, 300);
    ImageDrawContext image(300, 300);
    DrawChartPreview(image, 300, 300, charts_[0], "uni2", cpmWheel, 8.25, true, options_);
    const QImage shown = image.Finish();
    ASSERT_TRUE(shown.save(QString::fromStdString(ArtifactPath("chart_preview_one.png"))));
}

TEST_F(ChartPreviewTest, DataModesDrawNoWheel)
{
    Prepare(300, 300);
    RecordingDrawContext dc(CapsForSize(300, 300, 96, 96));
    DrawChartPreview(dc, 300, 300, charts_[0], "uni2", cpmData, 8.25, true, options_);
    EXPECT_EQ(dc.CountOf("Ellipse"), 0);
    EXPECT_GT(dc.CountOf("TextOut"), 2);
    // No wheel means no layout to store. The check needs the flag to be false when the test
    // starts, as nothing in the test clears it.
    EXPECT_FALSE(PreviewLayoutStored);
}

TEST_F(ChartPreviewTest, ThreeChartsTakeTheTriWheelDesign)
{
    Prepare(400, 400);
    RecordingDrawContext dc(CapsForSize(400, 400, 96, 96));
    const int three[] = {charts_[0], charts_[1], charts_[2]};
    DrawMultiChartPreview(dc, 400, 400, three, "tri2", false, 8.25, false, options_);
    // The loaded design type follows the number of charts: 3 here, against 1 for the single wheel.
    EXPECT_EQ(LoadedDesignType, 3);
    EXPECT_GT(dc.CountOf("Ellipse"), 3);
    const WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    EXPECT_EQ(layout.NumCharts, 3);
    // ChartNums counts from 1, so index 3 is the last of the three charts, and its number in the
    // list is also 3.
    EXPECT_EQ(layout.ChartNums[3], 3);
    EXPECT_EQ(layout.PointerChartRef, -charts_[0]);
    EXPECT_EQ(layout.Radius, 190); // 0.95 x 400 / 2
    EXPECT_EQ(layout.CentreX, 200);

    // Without this the calls of the first drawing would still be listed, and the check for an
    // empty list could not succeed.
    dc.Clear();
    DrawMultiChartPreview(dc, 400, 400, three, "tri2", true, 8.25, false, options_);
    EXPECT_TRUE(dc.Calls().empty()); // blank: only cleared

    ImageDrawContext image(400, 400);
    DrawMultiChartPreview(image, 400, 400, three, "tri2", false, 8.25, true, options_);
    ASSERT_TRUE(
        image.Finish().save(QString::fromStdString(ArtifactPath("chart_preview_three.png"))));
}

TEST_F(ChartPreviewTest, UnreadableDesignDrawsNothing)
{
    TempHome home;
    options_.designs.folder = home / "empty/";
    // The folder exists but holds no design, so the failure comes from the missing file and not
    // from a missing folder.
    QDir().mkpath(QString::fromStdString(options_.designs.folder));
    Prepare(300, 300);
    RecordingDrawContext dc(CapsForSize(300, 300, 96, 96));
    DrawChartPreview(dc, 300, 300, charts_[0], "none", cpmWheel, 8.25, false, options_);
    EXPECT_EQ(dc.CountOf("Ellipse"), 0);
    EXPECT_EQ(dc.CountOf("Line"), 0);
    // A failed load must leave the flag alone; otherwise a layout that was not drawn would count
    // as the stored one.
    EXPECT_FALSE(PreviewLayoutStored);
}

TEST_F(ChartPreviewTest, PictureBoxIsClearedDrawnAndRefreshed)
{
    WindowBuffer box(240, 240);
    // Colours hold red in the lowest byte: 0xF0E0D0 is red 0xD0, green 0xE0 and blue 0xF0, which
    // is why the QColor below lists the bytes in reverse.
    options_.output.ScreenBackColour = 0xF0E0D0;
    DrawChartPreview(box, charts_[0], "uni2", cpmWheel, 8.25, false, options_);
    EXPECT_EQ(box.RefreshCount(), 1);
    // The wheel's centre is near (127, 132) with a radius of about 105, so this corner lies
    // outside it and shows the background.
    EXPECT_EQ(box.Image().pixelColor(1, 1), QColor(0xD0, 0xE0, 0xF0));
    std::int16_t status = 0;
    // The status starts at 0, so the -1 must come from this call. A file that cannot be read must
    // neither clear nor refresh the box.
    PreviewChartFromFile(box, "/no/such/file.chr", 1, "uni2", status, options_);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(box.RefreshCount(), 1); // left as it was
}

} // namespace
} // namespace zn::test
