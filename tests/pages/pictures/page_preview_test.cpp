// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/pictures/image_cache.h"
#include "pages/pictures/page_preview.h"
#include "pages/tables/table_objects.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Checks the page layout preview by drawing it into a recording context and reading back the
// calls, boxes, pens and brushes, so no screen is needed. The tests build a PageFormat from
// hand-made objects whose places are fractions of the margin box, and derive the expected pixels
// from those fractions. The catalogue of object kinds is shared program state, so the fixture
// fills it before a test runs and resets it afterwards. The last test also draws into a real
// image, which it saves for viewing.
RectClass Rect(int l, int t, int w, int h)
{
    RectClass r;
    r.InitTo(l, t, w, h);
    return r;
}

// Class IDs count from 1, which leaves 0 free to mean that no class has this type. The caller must
// test for 0 before using the result as an ID.
int16_t ClassOfType(int objectType)
{
    for (int16_t id = 1; id <= PageObjectKinds->Count(); ++id)
        if (PageObjectKinds->Class(id)->ObjectType == objectType)
            return id;
    return 0;
}

// Index 1 is the horizontal and index 2 the vertical direction, both as fractions of the margin
// box: a length of 0.5 in a 160 pixel box gives 80 pixels.
PageObjectPtr Object(int16_t classId, float ox, float oy, float lx, float ly)
{
    auto o = std::make_shared<PageObject>();
    o->ObjectClassID = classId;
    o->SetOrigin(1, ox);
    o->SetOrigin(2, oy);
    o->SetLength(1, lx);
    o->SetLength(2, ly);
    o->FrameType = 0;
    return o;
}

// The catalogue must exist before a test asks PageObjectKinds for a class. The margins are set to
// a tenth here because the expected pixels depend on them.
class PagePreviewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::MakeStandardCatalogue();
        format.InitNewFormat();
        format.SetAllMargins(0.1f);
    }
    void TearDown() override { test::ResetProgramState(); }
    PageFormat format;
};

TEST_F(PagePreviewTest, SheetFitsTheAreaAndMarginsTakeTenPercent)
{
    format.YRatio = 1.414f; // portrait in a square: full height, centred across
    // YRatio is height over width, so the full height of 200 gives a width of 200 / 1.414 = 141.4,
    // cut to 141.
    RectClass page = PreviewPageRect(Rect(0, 0, 200, 200), format);
    EXPECT_EQ(page.Height, 200);
    EXPECT_EQ(page.Width, 141);
    EXPECT_EQ(page.Left, 30); // (200 - 141) / 2 = 29.5 -> 30 (half to even)
    EXPECT_EQ(page.Top, 0);
    format.YRatio = 0.707f; // landscape: full width
    // The full width now gives a height of 200 * 0.707 = 141.4. The area starts at 10, and the
    // sheet must keep that offset.
    page = PreviewPageRect(Rect(10, 20, 200, 200), format);
    EXPECT_EQ(page.Width, 200);
    EXPECT_EQ(page.Height, 141);
    EXPECT_EQ(page.Left, 10);
    // Margins are taken from each side's own length: 20 off the left and right of 200 leaves 160,
    // and 10 off the top and bottom of 100 leaves 80.
    const RectClass margins = PreviewMarginRect(Rect(0, 0, 200, 100), format);
    EXPECT_EQ(margins.Left, 20);
    EXPECT_EQ(margins.Top, 10);
    EXPECT_EQ(margins.Width, 160);
    EXPECT_EQ(margins.Height, 80);
}

TEST_F(PagePreviewTest, GreyOutlinesOfWheelTableAndTriangle)
{
    format.YRatio = 1.0f;
    const int16_t triWheel = 4, halfGrid = 8, details = 9;
    // The IDs are fixed positions in the standard catalogue. Stopping here when the wheel or
    // triangle class has moved avoids misleading failures in the drawing checks below.
    ASSERT_EQ(PageObjectKinds->Class(triWheel)->NumCharts, 3);
    ASSERT_EQ(PageObjectKinds->Class(halfGrid)->Shape, shapeTriangle);
    format.AddObject(Object(triWheel, 0.5f, 0.5f, 0.5f, 0.5f));
    auto table = Object(details, 0.0f, 0.0f, 0.5f, 0.25f);
    table->HorzBlocks = 3;
    table->TextLines = 12;
    format.AddObject(table);
    format.AddObject(Object(halfGrid, 0.6f, 0.75f, 0.3f, 0.2f));

    RecordingDrawContext dc(CapsForSize(200, 200, 96, 96));
    // Empty on entry, so the first preview has to fill it; the grey preview further down is given
    // the filled rectangle.
    std::optional<RectClass> area;
    DrawPagePreview(dc, area, format, false, nullptr, false);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->Width, 200); // made from the context and handed back

    // The sheet: white with a black outline.
    const auto rects = dc.CallsNamed("Rectangle");
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[0].Box, (DeviceBox{0, 0, 200, 200}));
    EXPECT_EQ(rects[0].State.Brush.Colour, kPreviewSheetFill);
    EXPECT_EQ(rects[0].State.Pen.Colour, kPreviewSheetOutline);

    // The wheel: half of the 160-pixel margin box, r = 40; frame circle, rings at
    // 0.767, 0.533 and 0.3 of r, and the centre disc, all on the page colour.
    const auto circles = dc.CallsNamed("Ellipse");
    ASSERT_EQ(circles.size(), 6u) << dc.Listing();
    // Radii in drawing order, rounded to whole pixels: 0.767 * 40 = 30.7 gives 31, 0.533 * 40 =
    // 21.3 gives 21, and 0.3 * 40 = 12.
    const int expected[] = {40, 40, 31, 21, 12, 12};
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(circles[i].Box.Width(), 2 * expected[i]) << i;
        EXPECT_EQ(circles[i].State.Brush.Colour, kPreviewWheelFill);
        EXPECT_EQ(circles[i].State.Pen.Colour, kPreviewObjectOutline);
    }

    // The table: 2 column and BlockLines - 1 row dividers inside its box.
    const int rows = table->BlockLines();
    // HorzBlocks is 3, so two lines divide the columns. The row count is asked of the table
    // itself, because the expected number of lines must follow its own layout.
    EXPECT_EQ(dc.CountOf("Line"), 2 + (rows - 1));
    EXPECT_EQ(rects[1].State.Brush.Colour, kPreviewObjectFill);
    EXPECT_EQ(rects[1].State.Pen.Colour, kPreviewObjectOutline);

    // The triangle: right angle at the bottom left.
    const auto triangles = dc.CallsNamed("Polygon");
    ASSERT_EQ(triangles.size(), 2u);
    const auto& corners = triangles[0].Points;
    ASSERT_EQ(corners.size(), 3u);
    // The first two corners share the left edge and the last two share the bottom edge, which puts
    // the right angle at the middle corner.
    EXPECT_EQ(corners[0].x(), corners[1].x());
    EXPECT_EQ(corners[1].y(), corners[2].y());
    EXPECT_GT(corners[2].x(), corners[1].x());

    // A page that does not suit the chart count is grey, its wheels too.
    dc.Clear();
    // The recorder was emptied first, so index 0 below is the sheet of this drawing and not of the
    // earlier one.
    DrawPagePreview(dc, area, format, false, nullptr, true);
    EXPECT_EQ(dc.CallsNamed("Rectangle")[0].State.Brush.Colour, kPreviewUnsuitableFill);
    EXPECT_EQ(dc.CallsNamed("Rectangle")[0].State.Pen.Colour, kPreviewUnsuitableOutline);
    EXPECT_EQ(dc.CallsNamed("Ellipse")[0].State.Brush.Colour, kPreviewUnsuitableFill);
}

TEST_F(PagePreviewTest, GraphicShowsItsCachedPictureOrItsOutline)
{
    test::TempHome home;
    test::MakeStandardCatalogue();
    const int16_t graphic = ClassOfType(potGraphic);
    ASSERT_GT(graphic, 0);
    format.YRatio = 1.0f;
    std::filesystem::create_directories(FolderPaths[fpPages]);
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(qRgb(200, 40, 40));
    ASSERT_TRUE(logo.save(QString::fromStdString(FolderPaths[fpPages] + "logo.png")));
    auto object = Object(graphic, 0.1f, 0.1f, 0.5f, 0.5f);
    object->GenericFile = "logo.png"; // no folder: the Pages folder
    format.AddObject(object);

    ImageCache cache;
    ASSERT_TRUE(cache.PrepareForCaching());
    RecordingDrawContext dc(CapsForSize(200, 200, 96, 96));
    std::optional<RectClass> area;
    DrawPagePreview(dc, area, format, true, &cache, false);
    ASSERT_EQ(dc.CountOf("DrawImage"), 1) << dc.Listing();
    const DeviceBox box = dc.CallsNamed("DrawImage")[0].Box;
    // The cache is asked by full path and drawn size, so the box must come from the recorded call.
    // Finding the entry also shows that the bare file name was resolved to the Pages folder.
    EXPECT_TRUE(cache.Contains(FolderPaths[fpPages] + "logo.png", box.Width(), box.Height()));

    dc.Clear();
    DrawPagePreview(dc, area, format, false, &cache, false); // Show Images off
    EXPECT_EQ(dc.CountOf("DrawImage"), 0);
    // One rectangle is the sheet and the other is the object's outline, which stands in for the
    // picture.
    EXPECT_EQ(dc.CountOf("Rectangle"), 2);

    dc.Clear();
    // The format shares this object, so the new name reaches the layout without adding the object
    // again.
    object->GenericFile = "missing.png";
    DrawPagePreview(dc, area, format, true, &cache, false);
    EXPECT_EQ(dc.CountOf("DrawImage"), 0);
    EXPECT_EQ(dc.CountOf("Rectangle"), 2);

    // A picture of the preview for a person to look at.
    object->GenericFile = "logo.png";
    format.AddObject(Object(4, 0.7f, 0.7f, 0.4f, 0.4f));
    auto table = Object(9, 0.0f, 0.75f, 0.5f, 0.25f);
    table->HorzBlocks = 3;
    table->TextLines = 12;
    format.AddObject(table);
    format.AddObject(Object(8, 0.55f, 0.0f, 0.4f, 0.35f));
    format.YRatio = 1.3f;
    ImageDrawContext image(240, 240);
    // The earlier area still holds the rectangle made for the 200 pixel context, so this 240 pixel
    // picture starts from an empty one.
    std::optional<RectClass> whole;
    DrawPagePreview(image, whole, format, true, &cache, false);
    const QImage shown = image.Finish();
    // The build folder is joined without a separator, so the macro has to end in a slash.
    const std::string folder = std::string(ZN_BUILD_DIR) + "preview_artifacts/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shown.save(QString::fromStdString(folder + "page_layout_preview.png")));
    // A sheet 240 high is about 240 / 1.3 = 185 wide, which leaves some 27 pixels on either side;
    // column 2 lies well inside that strip.
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white)); // beside the narrower sheet
}

} // namespace
} // namespace zn
