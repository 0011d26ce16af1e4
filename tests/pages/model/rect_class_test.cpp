// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "pages/model/rect_class.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks a rectangle's edges, centres, growth, unit conversion, hit tests and drawing. The surface
// writes each drawing call down as a short string, so a test can compare the calls, their order
// and their coordinates without painting. Hit tests run as a table of cases against one 100 x 50
// box.
struct RecordingSurface : ShapeSurface {
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        calls.push_back("L" + std::to_string(x1) + "," + std::to_string(y1) + "," +
                        std::to_string(x2) + "," + std::to_string(y2));
    }
    void Box(int32_t l, int32_t t, int32_t r, int32_t b) override
    {
        calls.push_back("B" + std::to_string(l) + "," + std::to_string(t) + "," +
                        std::to_string(r) + "," + std::to_string(b));
    }
    void Circle(int32_t cx, int32_t cy, int32_t r) override
    {
        calls.push_back("C" + std::to_string(cx) + "," + std::to_string(cy) + "," +
                        std::to_string(r));
    }
    std::vector<std::string> calls;
};

TEST(RectClassTest, EmptinessEdgesAndCentres)
{
    // A zero in either size is enough to make a rectangle empty.
    EXPECT_TRUE(MakeRect(0, 0, 0, 5)->IsEmpty());
    EXPECT_TRUE(MakeRect(0, 0, 5, 0)->IsEmpty());
    EXPECT_FALSE(MakeRect(0, 0, 1, 1)->IsEmpty());

    const RectPtr r = MakeRect(10, 20, 100, 50);
    // Right and bottom are left + width and top + height: 10 + 100 = 110, 20 + 50 = 70. Both count
    // as inside, so 111 is the first x outside.
    EXPECT_EQ(r->ToString(), "(10,20)-(110,70)");
    EXPECT_TRUE(r->Contains(110, 70));
    EXPECT_TRUE(r->Contains(10, 20));
    EXPECT_FALSE(r->Contains(111, 70));
    EXPECT_EQ(MakeRect(-10, -20, 5, 5)->ToString(), "(-10,-20)-(-5,-15)");

    EXPECT_EQ(MakeRect(0, 0, 5, 1)->CenterX(), 2);
    // The half goes towards zero on both sides: -2.5 gives -2, where rounding down would give -3.
    EXPECT_EQ(MakeRect(0, 0, -5, 1)->CenterX(), -2);
    // The radius is half the shorter side with the fraction dropped: 7 / 2 = 3.
    EXPECT_EQ(MakeRect(0, 0, 7, 10)->CircleRadius(), 3);
}

TEST(RectClassTest, CloneIsIndependentAndMoveKeepsSize)
{
    const RectPtr r = MakeRect(1, 2, 3, 4);
    const RectPtr c = r->Clone();
    // Only the copy moves; a clone sharing its fields with the original would change r too.
    c->Move(10, 20);
    EXPECT_EQ(r->ToString(), "(1,2)-(4,6)");
    EXPECT_EQ(c->ToString(), "(11,22)-(14,26)");
}

TEST(RectClassTest, GrowByShrinksToOneUnitAtLeast)
{
    const RectPtr r = MakeRect(0, 0, 15, 15);
    // Each side moves in by 10, so the width would be 15 - 20 = -5 and is held at 1, while Left
    // still moves the full 10.
    r->GrowBy(-10);
    EXPECT_EQ(r->Left, 10);
    EXPECT_EQ(r->Top, 10);
    EXPECT_EQ(r->Width, 1);
    EXPECT_EQ(r->Height, 1);
    // Growing adds 2 on each side: 10 - 2 = 8, and the size becomes 1 + 4 = 5, hence 13.
    r->GrowBy(2);
    EXPECT_EQ(r->ToString(), "(8,8)-(13,13)");
}

TEST(RectClassTest, ConvertToPixelsRoundsEachFieldHalfToEven)
{
    const RectPtr r = MakeRect(15 * 3 + 7, 15 * 4 + 8, 15 * 10, 45);
    // An argument of 0 leaves the values alone, so the next call still starts from 52.
    r->ConvertToPixels(0);
    EXPECT_EQ(r->Left, 52);
    r->ConvertToPixels(1);
    // 52 / 15 = 3.47 -> 3; 68 / 15 = 4.53 -> 5; 150 / 15 = 10; 45 / 15 = 3.
    EXPECT_EQ(r->Left, 3);
    EXPECT_EQ(r->Top, 5);
    EXPECT_EQ(r->Width, 10);
    EXPECT_EQ(r->Height, 3);
    const RectPtr half = MakeRect(30, 90, 15, 15);
    half->ConvertToPixels(1, 20, 20); // 1.5 -> 2, 4.5 -> 4
    EXPECT_EQ(half->Left, 2);
    EXPECT_EQ(half->Top, 4);
}

struct HitCase {
    const char* name;
    int16_t shape;
    float x, y;
    bool hit;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class RectHitTest : public ::testing::TestWithParam<HitCase> {};

// A 100 x 50 box at (10, 20): right 110, bottom 70, centre (60, 45), radius 25.
TEST_P(RectHitTest, PointInShape)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(MakeRect(10, 20, 100, 50)->HitTestShape(c.shape, c.x, c.y), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RectHitTest,
                         ::testing::Values(HitCase{"BoxCorner", 0, 110, 70, true},
                                           HitCase{"BoxOutside", 0, 111, 70, false},
                                           HitCase{"CircleCentre", 1, 60, 45, true},
                                           HitCase{"CircleCorner", 1, 10, 20, false},
                                           HitCase{"CircleRimExcluded", 1, 60, 20, false},
                                           HitCase{"CircleJustInside", 1, 60, 20.5f, true},
                                           HitCase{"TriangleTopRight", 2, 110, 20, false},
                                           HitCase{"TriangleBottomLeft", 2, 10, 70, true},
                                           HitCase{"TriangleOnDiagonal", 2, 60, 45, true},
                                           HitCase{"UnknownShape", 5, 60, 45, false}),
                         test::NameOfCase{});

TEST(RectClassTest, DrawShapeByCode)
{
    const RectPtr r = MakeRect(10, 20, 100, 50);
    RecordingSurface s;
    r->DrawShape(s);
    r->DrawShape(s, 1);
    r->DrawShape(s, 2);
    // An unknown code draws nothing, so four draws leave five strings: one box, one circle and the
    // triangle's three lines.
    r->DrawShape(s, 5);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"B10,20,110,70", "C60,45,25", "L10,20,110,70",
                                                 "L110,70,10,70", "L10,70,10,20"}));
}

} // namespace
} // namespace zn
