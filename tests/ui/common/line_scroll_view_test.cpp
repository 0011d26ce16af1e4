// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "ui/common/line_scroll_view.h"

namespace zn {
namespace {

// Checks a view that scrolls numbered lines by moving the picture it has already drawn and
// painting the rows this uncovers. The first tables test the arithmetic without a window: the
// scroll plan, the page limits and the step from logical to device pixels. The later tests show a
// real view, mostly through ScrollFixture, whose line painter records the line numbers it was
// asked for, so that a scrolled picture can be held against a full redraw pixel by pixel. Keys,
// wheel events and a text shorter than a page come last.
struct PlanCase {
    const char* name;
    int drawnTop, newTop, linesPerPage;
    // In the order of the braces below: how many rows the picture moves, whether the whole page is
    // painted anew, the first row to paint and the number of rows to paint.
    LineScrollPlan expected;
};

class LineScrollPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LineScrollPlanTest, MovesThePictureAndPaintsTheUncoveredRows)
{
    const PlanCase& c = GetParam();
    EXPECT_EQ(PlanLineScroll(c.drawnTop, c.newTop, c.linesPerPage), c.expected);
}

// With 30 lines a page, going from 10 to 39 keeps one old line at row 0, so rows 1 to 29 are
// painted. Going from 10 to 40 keeps none, so the plan is a full page without a move. A page of
// zero lines asks for nothing, although the top line changes.
INSTANTIATE_TEST_SUITE_P(
    Moves, LineScrollPlanTest,
    ::testing::Values(PlanCase{"None", 10, 10, 30, {0, false, 0, 0}},
                      PlanCase{"DownOne", 10, 11, 30, {1, false, 29, 1}},
                      PlanCase{"UpOne", 10, 9, 30, {-1, false, 0, 1}},
                      PlanCase{"DownAlmostAPage", 10, 39, 30, {29, false, 1, 29}},
                      PlanCase{"UpAlmostAPage", 40, 11, 30, {-29, false, 0, 29}},
                      PlanCase{"DownAPage", 10, 40, 30, {0, true, 0, 30}},
                      PlanCase{"UpBeyondAPage", 500, 3, 30, {0, true, 0, 30}},
                      PlanCase{"EmptyPage", 0, 5, 0, {0, false, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineScrollPlanTest, PageAndRangeLimits)
{
    EXPECT_EQ(WholeLinesPerPage(600, 16), 37);
    EXPECT_EQ(WholeLinesPerPage(15, 16), 0);
    // A line height of zero must not end in a division by zero; the result is the one a height of
    // 1 would give.
    EXPECT_EQ(WholeLinesPerPage(10, 0), 10);
    // With the flag set the last line may stand at the top of the page, giving 99 for 100 lines.
    // Without it the last page stays full, giving 100 - 30 = 70. Short and empty texts stop at 0
    // instead of going negative.
    EXPECT_EQ(MaxTopLine(100, 30, true), 99);
    EXPECT_EQ(MaxTopLine(100, 30, false), 70);
    EXPECT_EQ(MaxTopLine(10, 30, false), 0);
    EXPECT_EQ(MaxTopLine(0, 30, true), 0);
}

struct GeometryCase {
    const char* name;
    // A forced ratio of 0 leaves the screen's ratio in force.
    double forced, screen;
    int logicalLine, width, height;
    int deviceLine, pictureWidth, pictureHeight, linesPerPage;
    double y;
    int row;
};

class LineScrollGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// A page's device line height, picture and whole lines at whole and
// fractional ratios, and the row under a logical y.
TEST_P(LineScrollGeometryTest, FollowsTheRatioAndTheLineHeight)
{
    const GeometryCase& c = GetParam();
    LineScrollGeometry g;
    g.ForceRatio(c.forced);
    g.SetLineHeight(c.logicalLine);
    const LineScrollGeometry::DeviceSize size = g.Resize(c.screen, c.width, c.height);
    EXPECT_EQ(g.DeviceLineHeight(), c.deviceLine);
    EXPECT_EQ(size.width, c.pictureWidth);
    EXPECT_EQ(size.height, c.pictureHeight);
    EXPECT_EQ(g.LinesPerPage(), c.linesPerPage);
    EXPECT_EQ(g.RowAt(c.y), c.row);
}

// The line height rounds to the nearest pixel, the picture size rounds up and the line count
// rounds down: at 1.25 a line of 17 gives 21.25, so 21, a width of 401 gives 501.25, so 502, and
// 375 / 21 gives 17 lines. Rows are counted in device pixels: at 1.5 a y of 15.4 becomes 23.1,
// just past the first line of 23, so row 1.
INSTANTIATE_TEST_SUITE_P(
    Ratios, LineScrollGeometryTest,
    ::testing::Values(GeometryCase{"Screen1", 0, 1, 17, 400, 300, 17, 400, 300, 17, 34, 2},
                      GeometryCase{"Screen2", 0, 2, 17, 400, 300, 34, 800, 600, 17, 16.9, 0},
                      GeometryCase{"Forced125", 1.25, 2, 17, 401, 300, 21, 502, 375, 17, 17, 1},
                      GeometryCase{"Forced15", 1.5, 1, 15, 10, 7, 23, 15, 11, 0, 15.4, 1},
                      GeometryCase{"EmptyPage", 0, 1, 16, 0, 0, 16, 1, 1, 0, -1, -1},
                      GeometryCase{"NoScreenRatio", 0, 0, 16, 100, 100, 1, 1, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line: its number as text and a bar whose length and colour follow the
// number, so a line in the wrong row or a row left stale shows in the pixels.
void PaintNumberedLines(QPainter& painter, int first, int count, int y, int lineHeight,
                        std::vector<int>* painted)
{
    for (int i = 0; i < count; ++i) {
        const int line = first + i;
        const int top = y + i * lineHeight;
        if (painted)
            painted->push_back(line);
        painter.fillRect(QRect(60, top + 2, 5 + (line * 7) % 300, lineHeight - 4),
                         QColor::fromHsv((line * 37) % 360, 200, 220));
        painter.setPen(Qt::black);
        painter.drawText(QRect(2, top, 56, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(line + 1));
    }
}

struct ScrollFixture {
    explicit ScrollFixture(double ratio)
    {
        view.resize(400, 300);
        view.show();
        view.SetDevicePixelRatio(ratio);
        view.SetLineHeight(17);
        // The painter captures this, so the fixture has to stay where it was built. The line
        // height is read at each call because it depends on the ratio in force.
        view.SetLinePainter([this](QPainter& p, int first, int count, int y) {
            PaintNumberedLines(p, first, count, y, view.DeviceLineHeight(), &painted);
        });
        view.SetLineCount(500);
        view.Redraw(true);
    }
    QImage FullRedraw()
    {
        view.Redraw(false);
        return view.Picture().copy();
    }
    LineScrollView view;
    std::vector<int> painted;
};

class LineScrollRatioTest : public ::testing::TestWithParam<double> {};

TEST_P(LineScrollRatioTest, ScrolledPictureEqualsAFullRedraw)
{
    ScrollFixture f(GetParam());
    const int page = f.view.LinesPerPage();
    ASSERT_GT(page, 5);
    for (int move : {0, 1, -1, page - 1, -(page - 1), page, -page, page + 7, -(page + 7), 3}) {
        f.view.SetTopLine(200);
        // Placing the top line may paint as well, so the record is emptied just before the move
        // under test.
        f.painted.clear();
        f.view.ScrollBy(move);
        EXPECT_EQ(f.view.TopLine(), 200 + move);
        const QImage scrolled = f.view.Picture().copy();
        // Counted before FullRedraw, which runs the same painter and adds its own lines to the
        // record.
        const int paintedLines = static_cast<int>(f.painted.size());
        // Only the uncovered lines are painted, at most a page.
        EXPECT_EQ(paintedLines, std::min(std::abs(move), page)) << "move " << move;
        EXPECT_TRUE(scrolled == f.FullRedraw()) << "move " << move;
    }
}

TEST_P(LineScrollRatioTest, LastLinesAndPictureSizeFollowTheRatio)
{
    ScrollFixture f(GetParam());
    const double ratio = GetParam();
    EXPECT_EQ(f.view.Picture().width(),
              static_cast<int>(std::ceil(f.view.Page()->width() * ratio)));
    EXPECT_EQ(f.view.DeviceLineHeight(), static_cast<int>(std::lround(17 * ratio)));
    // At the end the page holds the last line on top and background below;
    // scrolling back from there still matches a redraw.
    f.view.SetTopLine(10000);
    // The request is cut to the last of the 500 lines, which counts from 0.
    EXPECT_EQ(f.view.TopLine(), 499);
    EXPECT_TRUE(f.view.Picture() == f.FullRedraw());
    f.view.ScrollBy(-2);
    EXPECT_TRUE(f.view.Picture() == f.FullRedraw());
}

INSTANTIATE_TEST_SUITE_P(Ratios, LineScrollRatioTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& info) {
                             // Test names may not hold a point, so 1.5 becomes Ratio15.
                             return "Ratio" + std::to_string(static_cast<int>(info.param * 10));
                         });

TEST(LineScrollViewTest, KeysAndWheelScroll)
{
    ScrollFixture f(1.0);
    const int step = f.view.ScrollBar()->pageStep();
    // A page step is one line short of a page, so one line stays in sight as a landmark.
    EXPECT_EQ(step, f.view.LinesPerPage() - 1);
    auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(f.view.Page(), &press);
    };
    key(Qt::Key_PageDown);
    EXPECT_EQ(f.view.TopLine(), step);
    key(Qt::Key_Down);
    EXPECT_EQ(f.view.TopLine(), step + 1);
    key(Qt::Key_Up);
    key(Qt::Key_PageUp);
    EXPECT_EQ(f.view.TopLine(), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(f.view.TopLine(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(f.view.TopLine(), 499);
    key(Qt::Key_Home);
    EXPECT_EQ(f.view.TopLine(), 0);

    const QPointF at(10, 10);
    // An angle delta of 120 is one wheel notch; a negative one scrolls towards the end.
    QWheelEvent down(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.Page(), &down);
    EXPECT_EQ(f.view.TopLine(), QApplication::wheelScrollLines());
    // Half a notch waits for the other half.
    QWheelEvent half(at, at, QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.Page(), &half);
    EXPECT_EQ(f.view.TopLine(), QApplication::wheelScrollLines());
    QApplication::sendEvent(f.view.Page(), &half);
    EXPECT_EQ(f.view.TopLine(), 0);
}

TEST(LineScrollViewTest, FewerLinesThanAPageLeaveTheRestEmpty)
{
    LineScrollView view;
    view.resize(300, 200);
    view.show();
    view.SetLineHeight(20);
    std::vector<int> painted;
    view.SetLinePainter([&](QPainter& p, int first, int count, int y) {
        PaintNumberedLines(p, first, count, y, view.DeviceLineHeight(), &painted);
    });
    view.SetLineCount(3);
    view.Redraw(true);
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view.ScrollBar()->maximum(), 2);
    const QImage& picture = view.Picture();
    // Three lines of 20 pixels end at y 59, so y 65 lies in the first row without a line.
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, 3 * 20 + 5), QColor(Qt::white));
    EXPECT_EQ(view.RowAt(45), 2);
    EXPECT_EQ(view.RowAt(-1), -1);
}

} // namespace
} // namespace zn
