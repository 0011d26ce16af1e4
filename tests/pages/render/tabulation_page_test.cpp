// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../model/catalogue_fixture.h"
#include "pages/render/tabulation_page.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Rectangles agree to a thousandth of a pixel (the fractions are single
// precision).
void ExpectRect(const QRectF& got, const QRectF& want)
{
    EXPECT_NEAR(got.left(), want.left(), 1e-3);
    EXPECT_NEAR(got.top(), want.top(), 1e-3);
    EXPECT_NEAR(got.width(), want.width(), 1e-3);
    EXPECT_NEAR(got.height(), want.height(), 1e-3);
}

class TabulationPageTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        test::MakeStandardCatalogue();
    }
};

TEST_F(TabulationPageTest, TooTallOrTooWideObjectsShrinkInBothDirectionsAlike)
{
    // 22 lines of 20 pixels: 440 high, 880 wide at a ratio of 0.5.
    const TabulationObjectMeasure m{2, 20, 1, 0.5, 20};
    double w = 0;
    double h = 0;
    SizeTabulationObject(m, 1000, 1000, 0, w, h);
    EXPECT_EQ(w, 880);
    EXPECT_EQ(h, 440);
    SizeTabulationObject(m, 1000, 400, 0, w, h); // room 400
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 400);
    SizeTabulationObject(m, 600, 400, 0, w, h); // then the width 600
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 300);
    SizeTabulationObject(m, 1000, 800, 0.5, w, h); // room below y = 0.5 of 800
    EXPECT_EQ(h, 400);
    // In two blocks each holds half the text lines: the firdaria's 60 lines
    // stand 30 high, twice as wide as one block.
    SizeTabulationObject({0, 60, 2, 6.5, 16}, 1000, 1000, 0, w, h);
    EXPECT_EQ(h, 16 * 30);
    EXPECT_EQ(w, 295);
    // Without lines: the full width at the ratio, or the room's height.
    SizeTabulationObject({0, 0, 1, 0.2, 20}, 1000, 1000, 0, w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 200);
}

TEST_F(TabulationPageTest, AlignmentsAtZeroOrLessMeanThePageEdgeOrCentre)
{
    struct Case {
        std::int16_t alignment;
        double x;
        double origin;
    };
    for (const Case c : {Case{0, 0.3, 0.3}, Case{1, 0.44, 0.34}, Case{1, 0, 0.9},
                         Case{1, -0.5, 0.9}, Case{2, 0.25, 0.2}, Case{2, 0, 0.45}}) {
        const TabulationPlacement p =
            PlaceTabulationObject(100, 50, 1000, 500, c.x, 0.1, c.alignment);
        EXPECT_NEAR(p.OriginX, c.origin, 1e-9) << c.alignment << " " << c.x;
        EXPECT_DOUBLE_EQ(p.OriginY, 0.1);
        EXPECT_DOUBLE_EQ(p.LengthX, 0.1);
        EXPECT_DOUBLE_EQ(p.LengthY, 0.1);
    }
}

TEST_F(TabulationPageTest, ItemsArePlacedAgainstTheItemsTheyName)
{
    PageReportEntry e;
    e.Items = {InitPageReportItem(15, 0, 0.02F, 0, 2, 0, 2),     // 1 centred at the top
               InitPageReportItem(12, 1, 0.02F, 1, 2, 0, 2),     // 2 below 1, on 1's centre
               InitPageReportItem(12, 1, 0.02F, 1, 1, 0, 1),     // 3 right edge on 1's right
               InitPageReportItem(12, 0, 0.5F, 0, 2, 0, 1),      // 4 flush right, page top
               InitPageReportItem(12, 2, 0.01F, 0, 2, 0.1F, 0)}; // 5 below 2, from the page
    // Every fake object is 100 x 90: nine lines of 10 pixels at a ratio of 0.9.
    const auto fixed = [](const PageReportItem&) {
        return TabulationObjectMeasure{0, 9, 1, 0.9, 10};
    };
    const std::vector<QRectF> r = LayoutTabulation(e, QRectF(0, 0, 1000, 1000), fixed);
    ASSERT_EQ(r.size(), 5u);
    ExpectRect(r[0], QRectF(450, 20, 100, 90));
    ExpectRect(r[1], QRectF(450, 130, 100, 90));
    ExpectRect(r[2], QRectF(450, 130, 100, 90));
    ExpectRect(r[3], QRectF(900, 500, 100, 90));
    ExpectRect(r[4], QRectF(100, 230, 100, 90));
    // The area's origin moves everything with it.
    const std::vector<QRectF> moved = LayoutTabulation(e, QRectF(10, 20, 1000, 1000), fixed);
    ExpectRect(moved[4], QRectF(110, 250, 100, 90));
}

TEST_F(TabulationPageTest, ObjectsWithoutTheirTablesYetShowANoteNamingThem)
{
    BuildPageReportList();
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QRectF> rects;
    {
        QPainter painter(&image);
        rects = DrawTabulation(painter, 4, QRectF(0, 0, 900, 700), TabulationDrawing{});
    }
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(TabulationNoteText(34), "Modulus Sort Strip: could not be drawn");
    for (const QRectF& r : rects) {
        // Ink inside the frame, not only on it: the note.
        int ink = 0;
        const QRect inner = r.toRect().adjusted(3, 3, -3, -3);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(ink, 20) << r.x() << "," << r.y();
    }
    // Below the chart details, in order.
    EXPECT_GT(rects[1].top(), rects[0].bottom());
    EXPECT_GT(rects[2].top(), rects[1].bottom());
}

} // namespace
} // namespace zn
