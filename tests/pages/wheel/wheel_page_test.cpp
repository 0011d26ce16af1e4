// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_font.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/wheel/extra_ring.h"
#include "pages/wheel/frame_layer.h"
#include "pages/wheel/house_band.h"
#include "pages/wheel/point_rings.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_load.h"
#include "pages/wheel/wheel_geometry.h"
#include "pages/wheel/wheel_page.h"
#include "pages/wheel/wheel_rings.h"
#include "reports/text/extra_point_files.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// A text is placed by its top; its centre lies half a line (1.1 font heights)
// lower, in whole pixels as the wheel computes it.
int HalfTextHeight(int fontHeight)
{
    // Integer division works left to right, so the factor 11 has to come before the division by
    // 10. A height of 13 gives 143, then 14, then 7; writing 11 / 10 first would turn the factor
    // into 1.
    return fontHeight * 11 / 10 / 2;
}

// Lines stop short of a circle by half their width, in whole pixels.
int HalfPenWidth(int width)
{
    // A pen of width 1 gives 0, so a hairline ends on the circle itself, while a pen of width 2
    // stops 1 pixel short.
    return width / 2;
}

using test::kShippedColours;
using test::kShippedDesigns;

// Where the rendered wheels are kept for a person to look at: the folder
// "wheel_artifacts" of the build tree.
std::string ArtifactPath(const std::string& name)
{
    // The folder name is appended without a separator, so ZN_BUILD_DIR has to end in a slash.
    // mkpath also succeeds when the folder already exists, so each test can ask for a path without
    // caring which one ran first.
    const std::string folder = std::string(ZN_BUILD_DIR) + "wheel_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    return folder + name;
}

// The expected device point of a longitude on a wheel, by the formula:
// centre + (-r cos d, r sin d), d = longitude - rotation, rounded half even.
QPoint Expected(double cx, double cy, double longitude, double rotation, double r)
{
    // Device y grows downwards. With d = 0 the point is (cx - r, cy), at 9 o'clock; with d = 90 it
    // is (cx, cy + r), straight below the centre. Growing longitude therefore runs anticlockwise
    // on the page, and the longitude equal to the rotation always lies on the left.
    const double d = (longitude - rotation) * Pi / 180;
    return {static_cast<int>(std::nearbyint(cx - r * std::cos(d))),
            static_cast<int>(std::nearbyint(cy + r * std::sin(d)))};
}

// How far a point lies from the ray from (cx, cy) at a longitude, and how
// far out along it: labels sit on their point's ray, at a radius that the
// stacking of the point's rows may move from the design's.
struct RayPlace {
    // across is an absolute distance in pixels and does not tell the side of the ray. along keeps
    // its sign: it is negative for a point on the far side of the centre, so a test of along
    // against a ring's inner radius also rejects labels diametrically opposite.
    double across = 0, along = 0;
};
RayPlace PlaceOnRay(QPointF p, double cx, double cy, double longitude, double rotation)
{
    const double d = (longitude - rotation) * Pi / 180;
    const double ux = -std::cos(d), uy = std::sin(d);
    const double x = p.x() - cx, y = p.y() - cy;
    // The cross product with the unit vector gives the distance from the ray, the dot product the
    // distance along it. With the centre at (400, 400) and d = 0 the vector is (-1, 0); a point at
    // (300, 403) then has x = -100 and y = 3, which gives across = 3 and along = 100.
    return {std::fabs(x * uy - y * ux), x * ux + y * uy};
}

// 1990 July 15, 14:30 CEST in Zurich, and a second moment for the outer
// ring and the dial: 2001 March 3, 9:00 UT at the same place.
ChartRecord Record(int year, int month, int day, int hour, float zone)
{
    // The caller picks only the date, the hour and the zone. Place, house system and minute are
    // the same for every record, and since the minute is fixed at 30, an hour of 14 means 14:30.
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Wheel test";
    r.Details.DateTime.year = static_cast<std::int16_t>(year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
    r.Details.DateTime.minute = 30;
    // East counts as negative, for the zone as for the longitude below: CEST, two hours ahead of
    // UT, is passed as -2, and Zurich, at about 8.54 degrees east, as -8.5417. Both signs have to
    // follow the same convention, or the moment and the place no longer belong together.
    r.Details.Zone = MakeZoneRecord(zone, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

// Gives each test two calculated charts, in slots 1 and 2, and colour, glyph and point tables that
// are the same every time. Much of this lives in global state that the tests also change freely
// (page device, colours, abbreviations), so the state is reset after every test and a new global
// dependency belongs in SetUp.
class WheelPageTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        // The sign table holds more than the twelve signs: entry 13 is what the tests below expect
        // as the colour of retrograde points.
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        // The sign tables count from 1 and kPastels from 0, hence the shift: sign 1 takes
        // kPastels[0] and sign 12 takes kPastels[11].
        for (int s = 1; s <= 12; ++s)
            SignFillColours[static_cast<size_t>(s)] = kPastels[static_cast<size_t>(s - 1)];
        const char* signs[] = {"",   "Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                               "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
        for (int s = 1; s <= 12; ++s)
            SignAbbreviations[static_cast<size_t>(s)] = signs[s];
        // Thirteen boundaries in rising order. Each constellation runs from one entry to the next,
        // and the one that begins at the last entry, 351.65694, passes 0 and ends at the first,
        // 28.39722. The constellation test repeats several of these numbers, so the two have to
        // change together.
        ConstellationBoundaries = {28.39722,  53.12805,  89.85194,  117.70083, 137.75194,
                                   173.56583, 217.52694, 240.43361, 247.35556, 265.95583,
                                   299.36278, 327.19528, 351.65694};
        // The points a new user sees: planets, nodes, Chiron and the angles.
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        // The last number but one of the arguments asks for a slot, and the call returns the slot
        // it filled. The assertions below compare the two; a fatal failure in SetUp keeps
        // GoogleTest from running the test body on a chart that is not there.
        radix_ =
            CalcRadixChart(Record(1990, 7, 15, 14, -2), "", EventList{}, "", 0, 1, CalcOptions());
        transit_ =
            CalcRadixChart(Record(2001, 3, 3, 9, 0), "", EventList{}, "", 0, 2, CalcOptions());
        ASSERT_EQ(radix_, 1);
        ASSERT_EQ(transit_, 2);
        // Several tests require that drawing shows no message. Whatever loading and calculating
        // may have reported is dropped here, so that messages->shown holds only what the test body
        // caused.
        messages->Clear();
    }
    void TearDown() override { ResetProgramState(); }

    static WheelDesignRecord Shipped(const std::string& name)
    {
        WheelDesignRecord d;
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // record. A failed read is therefore reported with the file name, and the test goes on
        // with whatever the record holds.
        EXPECT_TRUE(ReadWheelDesignFile(kShippedDesigns + name, d)) << name;
        return d;
    }

    // The origin 0.5, 0.5 and the lengths of 1 are fractions of the page. On an 800 by 800 page
    // the wheel is centred at (400, 400) with a radius of 400, which are the numbers the page
    // tests calculate with.
    static PageObject WheelObject(int charts)
    {
        PageObject o;
        o.SetOrigin(1, 0.5f);
        o.SetOrigin(2, 0.5f);
        o.SetLength(1, 1);
        o.SetLength(2, 1);
        o.NumCharts = static_cast<std::int16_t>(charts);
        // Ring c shows page chart c, so the ring number is also the index into the chart list
        // given to DrawWheelPage. All five numbers are set whatever the count is, which lets one
        // object serve designs of one to five charts.
        for (int c = 1; c <= 5; ++c)
            o.SetChartNum(static_cast<std::int16_t>(c), static_cast<std::int16_t>(c));
        return o;
    }

    static WheelDrawOptions Options()
    {
        WheelDrawOptions o;
        o.proportionalHouses = true;
        o.houseExpansion = true;
        return o;
    }

    // Renders a design with the radix (and transit) chart into an image of
    // `size` pixels without antialiased shapes.
    QImage Render(const WheelDesignRecord& design, int charts, int size,
                  const WheelDrawOptions& options)
    {
        ImageDrawContext dc(size, size);
        // Entry 0 is a filler, because page charts count from 1. A 0 further on marks a page chart
        // without a slot; with the object above, rings 1 and 2 get the radix and the transit
        // chart.
        const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
        DrawWheelPage(dc, design, WheelObject(charts), list, {0, 0, size, size}, options);
        return dc.Finish();
    }

    // Colours keep red in the lowest byte: 0xD8DEF6 is red F6, green DE, blue D8. The four tints
    // repeat, so signs 1, 5 and 9 look alike, and a pixel probe can tell neighbouring signs apart
    // but not signs four places from each other.
    static constexpr std::array<std::int32_t, 12> kPastels = {
        0xD8DEF6, 0xD6EAD9, 0xCCF0F7, 0xF3E3D5, 0xD8DEF6, 0xD6EAD9,
        0xCCF0F7, 0xF3E3D5, 0xD8DEF6, 0xD6EAD9, 0xCCF0F7, 0xF3E3D5};
    int radix_ = 0;
    int transit_ = 0;
};

// The shipped single wheel, for the painters one by one.
WheelDesignRecord SmallDesign()
{
    WheelDesignRecord d;
    EXPECT_TRUE(ReadWheelDesignFile(kShippedDesigns + "uni2.wh1", d));
    return d;
}

// Calls the cusp line painter alone on a recorder and compares both ends of every line with the
// formula. The canvas centre has different x and y values, so exchanged coordinates cannot pass by
// chance.
TEST_F(WheelPageTest, TwelveCuspLinesEndWhereTheFormulaPutsThem)
{
    WheelDesignRecord d = SmallDesign();
    WheelCuspLinesDesign& lines = d.CuspLines[0];
    lines.ArrowMidheaven = lines.ArrowAscendant =
        0; // no arrowheads: every line runs to the outer circle
    RecordingDrawContext dc;
    const CalcChartSlot& chart = ChartSlot(radix_);
    // The canvas takes the rotation as a float. Passing the same rounded value to Expected keeps
    // both sides on one angle; the unrounded cusp could put an expected point one pixel off where
    // the rounding is close.
    const float rotation = static_cast<float>(chart.Cusps[1]);
    const WheelCanvas w{dc, 400, 300, 250, rotation};
    // The first flag asks for equal houses, the second for house expansion. With both off the
    // lines follow the chart's own cusps and run through from circle to circle.
    DrawCuspLines(w, d, chart, 1, {false, false});
    const std::vector<DrawCall> drawn = dc.CallsNamed("Line");
    ASSERT_EQ(drawn.size(), 12u) << dc.Listing();
    // Circle numbers in a design count from 1 while CircleRadius counts from 0, and the radii are
    // fractions of the wheel's radius. Circle 3 of a wheel of radius 250 thus has the radius 250 *
    // CircleRadius[2]. The same conversion recurs in most tests below.
    const double rIn = 250.0 * d.CircleRadius[static_cast<size_t>(lines.InnerCircle - 1)];
    const double rOut = 250.0 * d.CircleRadius[static_cast<size_t>(lines.OuterCircle - 1)];
    for (int h = 1; h <= 12; ++h) {
        const DrawCall& line = drawn[static_cast<size_t>(h - 1)];
        const int half = line.State.Pen.Width / 2;
        // Both ends are drawn in by half the pen, away from their circles. Only the four angles,
        // with a pen of 2, really move, by 1 pixel; for the other houses half is 0.
        EXPECT_EQ(line.Points[0], Expected(400, 300, chart.Cusps[h], rotation, rIn + half)) << h;
        EXPECT_EQ(line.Points[1], Expected(400, 300, chart.Cusps[h], rotation, rOut - half)) << h;
        EXPECT_EQ(line.State.Pen.Width, (h == 1 || h == 4 || h == 7 || h == 10) ? 2 : 1);
    }
    // The Ascendant lies at 9 o'clock: its line is horizontal, left of centre.
    EXPECT_EQ(drawn[0].Points[1].y(), 300);
    // The line ends 1 pixel inside rOut because of its pen of 2, and rounding to whole pixels adds
    // up to 0.5, which makes the tolerance 1.5.
    EXPECT_NEAR(drawn[0].Points[1].x(), 400 - rOut, 1.5);
}

TEST_F(WheelPageTest, ArrowheadsSitOnTheAscendantAndMidheavenLines)
{
    WheelDesignRecord d = SmallDesign();
    const WheelCuspLinesDesign& lines = d.CuspLines[0];
    ASSERT_NE(lines.ArrowMidheaven, 0);
    ASSERT_NE(lines.ArrowAscendant, 0);
    RecordingDrawContext dc;
    const CalcChartSlot& chart = ChartSlot(radix_);
    const float rotation = static_cast<float>(chart.Cusps[1]);
    const WheelCanvas w{dc, 400, 300, 250, rotation};
    DrawCuspLines(w, d, chart, 1, {false, false});
    const std::vector<DrawCall> heads = dc.CallsNamed("Polygon");
    ASSERT_EQ(heads.size(), 2u);
    const double rOut = 250 * d.CircleRadius[static_cast<size_t>(lines.OuterCircle - 1)];
    const double length = 250 * static_cast<double>(lines.ArrowLength);
    // The design keeps the arrow angle in radians while Expected works in degrees. The converted
    // angle is laid off on either side of the cusp as seen from the wheel's centre, not from the
    // arrow's tip.
    const double half = lines.ArrowAngle * 180 / Pi;
    int k = 0;
    for (int h : {1, 10}) {
        const double a = chart.Cusps[h];
        // The corners are the tip, one barb, the notch on the axis and the other barb. With rOut =
        // 200 and a length of 10 they lie at the radii 200, 190, 192 and 190. The vectors are
        // compared as a whole, so the order of the corners counts too.
        const std::vector<QPoint> expected = {
            Expected(400, 300, a, rotation, rOut),
            Expected(400, 300, a + half, rotation, rOut - length),
            Expected(400, 300, a, rotation, rOut - 0.8 * length),
            Expected(400, 300, a - half, rotation, rOut - length)};
        EXPECT_EQ(heads[static_cast<size_t>(k)].Points, expected) << h;
        // The mask leaves only the three colour bytes, so that a flag in the top byte of a colour
        // does not decide the comparison.
        EXPECT_EQ(heads[static_cast<size_t>(k)].State.Brush.Colour & 0xFFFFFF,
                  AdjustDrawColour(lines.Colour1) & 0xFFFFFF);
        ++k;
    }
    // The lines that carry an arrowhead stop half its length short of the tip.
    const std::vector<DrawCall> drawn = dc.CallsNamed("Line");
    // With rOut = 200 and a length of 10 the line ends at 195, between the notch at 192 and the
    // tip at 200. It thus ends under the filled head: no gap shows at the notch and no blunt line
    // end covers the tip.
    EXPECT_EQ(drawn[0].Points[1],
              Expected(400, 300, chart.Cusps[1], rotation, rOut - 0.5 * length));
}

TEST_F(WheelPageTest, HouseExpansionBreaksCuspLinesAtThePlanetRing)
{
    const WheelDesignRecord d = SmallDesign();
    RecordingDrawContext dc;
    const CalcChartSlot& chart = ChartSlot(radix_);
    const WheelCanvas w{dc, 400, 300, 250, static_cast<float>(chart.Cusps[1])};
    DrawCuspLines(w, d, chart, 1, {false, true});
    // Circles 5..3: the gap 3-4 holds the planet ring, only 4-5 is drawn.
    const std::vector<DrawCall> drawn = dc.CallsNamed("Line");
    ASSERT_EQ(drawn.size(), 12u);
    const double r4 = 250 * d.CircleRadius[3];
    const double r5 = 250 * d.CircleRadius[4];
    const int half = drawn[1].State.Pen.Width / 2;
    // Index 1 is the cusp of house 2, which carries no arrowhead, so its ends depend on the
    // circles and the pen alone. Twelve lines in all means one remaining piece for each cusp.
    EXPECT_EQ(drawn[1].Points[0], Expected(400, 300, chart.Cusps[2], chart.Cusps[1], r4 + half));
    EXPECT_EQ(drawn[1].Points[1], Expected(400, 300, chart.Cusps[2], chart.Cusps[1], r5 - half));
}

// One layout of the cusp labels. sign, degree and minute are fractions of the band's width,
// measured from its inner circle. offset is in degrees of the wheel, subtracted for the degree
// label and added for the minute label; 0 puts all three on the cusp's own ray.
struct CuspTextCase {
    const char* name;
    int style;
    double sign, degree, minute, offset;
    int frameCalls; // polylines and lines, or arcs
};

// GoogleTest finds this overload through the type's namespace and prints the case by name in its
// reports; without it a failure would show the bytes of the struct.
void PrintTo(const CuspTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class CuspTextStyles : public WheelPageTest, public ::testing::WithParamInterface<CuspTextCase> {};

// Sign, degree and minute of each cusp at the radii and angular offsets of
// the style's layout; the opposite cusp mirrored through the centre.
TEST_P(CuspTextStyles, TextsSitWhereTheLayoutPutsThem)
{
    const CuspTextCase& c = GetParam();
    WheelDesignRecord d = SmallDesign();
    WheelCuspTextDesign& band = d.CuspTexts[0];
    band.TextStyle = static_cast<std::int16_t>(c.style);
    // Intercepted signs are written before the cusp labels and would shift every index used below.
    band.InterceptedSigns = 0; // no intercepted signs here
    RecordingDrawContext dc;
    const CalcChartSlot& chart = ChartSlot(radix_);
    const float rotation = static_cast<float>(chart.Cusps[1]);
    const WheelCanvas w{dc, 400, 300, 250, rotation};
    DrawHouseBand(w, d, chart, 1, 0, false, {false, false});
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    // Three texts for each of twelve cusps, grouped by kind: signs at 0 to 11, degrees at 12 to
    // 23, minutes at 24 to 35. Within a group each cusp is followed by its opposite, so cusp 3 has
    // its texts at 4, 16 and 28.
    ASSERT_EQ(texts.size(), 36u) << dc.Listing();
    const double rIn = 250 * d.CircleRadius[static_cast<size_t>(band.InnerCircle - 1)];
    const double width = 250 * d.CircleRadius[static_cast<size_t>(band.OuterCircle - 1)] - rIn;
    // Text tops lie half a font height above the point; compare the centres.
    auto centre = [](const DrawCall& t) {
        // Adding 1 before halving rounds the half line up: a font height of 14 gives a line of 15
        // and a half of 8. This differs by up to a pixel from HalfTextHeight, and the comparison
        // below allows that pixel in y but none in x.
        return QPoint(t.Points[0].x(), t.Points[0].y() + (t.State.Font.Height * 11 / 10 + 1) / 2);
    };
    auto near = [&](const DrawCall& t, QPoint p) {
        return std::abs(centre(t).x() - p.x()) <= 0 && std::abs(centre(t).y() - p.y()) <= 1;
    };
    for (int k = 1; k <= 6; ++k) {
        const double a = chart.Cusps[k];
        int sign = 0, degree = 0, minute = 0;
        SplitZodiacPosition(a, sign, degree, minute);
        const DrawCall& s = texts[2 * static_cast<size_t>(k - 1)];
        // With rIn = 200 and a band 40 wide, a fraction of 0.75 means the radius 230. The loop
        // covers cusps 1 to 6; their opposites stand at the odd indices that it steps over.
        EXPECT_TRUE(near(s, Expected(400, 300, a, rotation, rIn + width * c.sign))) << k;
        const DrawCall& deg = texts[12 + 2 * static_cast<size_t>(k - 1)];
        EXPECT_TRUE(near(deg, Expected(400, 300, a - c.offset, rotation, rIn + width * c.degree)))
            << k;
        EXPECT_EQ(deg.Text.left(2), QString::asprintf("%02d", degree));
        const DrawCall& min = texts[24 + 2 * static_cast<size_t>(k - 1)];
        EXPECT_TRUE(near(min, Expected(400, 300, a + c.offset, rotation, rIn + width * c.minute)))
            << k;
        EXPECT_EQ(min.Text.left(2), QString::asprintf("%02d", minute));
        // Two digits and one more character, the minute mark. Comparing only the first two
        // characters above leaves the choice of that mark to the glyph tables.
        EXPECT_EQ(min.Text.size(), 3);
    }
    // Arcs, polylines and lines are added up because the styles build their frames from different
    // calls. The 24 tick lines, two for each cusp, are drawn whatever the style, so the first case
    // comes out at 0. Lozenges and drops both give 36; the label radii tell those two apart.
    const int frame = dc.CountOf("Polyline") + dc.CountOf("Arc") +
                      static_cast<int>(dc.CallsNamed("Line").size()) - 24; // less the ticks
    EXPECT_EQ(frame, c.frameCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, CuspTextStyles,
    ::testing::Values(CuspTextCase{"beside the cusp", 1, 0.5, 0.5, 0.5, 5, 0},
                      CuspTextCase{"lozenges", 2, 0.5, 0.75, 0.25, 0, 12 * 3},
                      CuspTextCase{"drops", 3, 0.4, 0.65, 0.15, 0, 12 * 2 + 12},
                      CuspTextCase{"ogee arches", 4, 0.2, 0.2, 0.2, 5, 12 * 4}),
    NameOfCase{});

TEST_F(WheelPageTest, InterceptedTaurusIsWrittenInTheMiddleOfItsSign)
{
    WheelDesignRecord d = SmallDesign();
    CalcChartSlot chart = ChartSlot(radix_);
    // Works on a copy of the slot, so the calculated chart stays as it was. House 1 runs from 10
    // to 70 and holds all of sign 2 (30 to 60) without a cusp in it; house 7, from 190 to 250,
    // holds sign 8 (210 to 240) in the same way. Entry 0 is unused.
    chart.Cusps = {0, 10, 70, 95, 125, 155, 185, 190, 250, 275, 305, 335, 5};
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 10};
    DrawHouseBand(w, d, chart, 1, 0, false, {false, false});
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    const WheelCuspTextDesign& band = d.CuspTexts[0];
    const double rIn = 250 * d.CircleRadius[static_cast<size_t>(band.InnerCircle - 1)];
    const double rSign =
        rIn + (250 * d.CircleRadius[static_cast<size_t>(band.OuterCircle - 1)] - rIn) * 0.5;
    // Written first: Taurus at 45 degrees, Scorpio opposite.
    const QString taurus = TheGlyphMap().ToDrawable(TheGlyphSet->Sign(2));
    const QString scorpio = TheGlyphMap().ToDrawable(TheGlyphSet->Sign(8));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, taurus);
    EXPECT_EQ(texts[1].Text, scorpio);
    const int lift = texts[0].State.Font.Height * 11 / 10 / 2;
    // The middle of sign 2 is (30 + 60) / 2 = 45 degrees, and its opposite is 45 + 180 = 225. The
    // canvas rotation of 10 equals the Ascendant set above.
    const QPoint at = Expected(400, 300, 45, 10, rSign);
    EXPECT_NEAR(texts[0].Points[0].x(), at.x(), 0);
    EXPECT_NEAR(texts[0].Points[0].y() + lift, at.y(), 1);
    const QPoint opposite = Expected(400, 300, 225, 10, rSign);
    EXPECT_NEAR(texts[1].Points[0].x(), opposite.x(), 1);
    EXPECT_EQ(texts[0].State.TextColour & 0xFFFFFF, AdjustDrawColour(SignColours[2]) & 0xFFFFFF);
}

// Glyphs at their spread angles, connectors from the true place to the
// glyph, bent at a third and two thirds of their length.
TEST_F(WheelPageTest, PlanetGlyphsAndConnectorsFollowTheSpreadAngles)
{
    const WheelDesignRecord d = SmallDesign();
    CalcChartSlot chart = ChartSlot(radix_);
    // The copied chart is cut down to three points, which fixes the number of texts and lines. The
    // display angles spread 100, 101 and 102 to 95, 101 and 107: the middle point stays in place,
    // and the connectors of the outer two have to bend to opposite sides.
    chart.DisplayedPointCount = 3;
    chart.DisplayedPoints[1] = 3; // Sun, Mercury, Venus bunched together
    chart.DisplayedPoints[2] = 5;
    chart.DisplayedPoints[3] = 6;
    chart.Longitude[3] = 100;
    chart.Longitude[5] = 101;
    chart.Longitude[6] = 102;
    chart.DisplayAngle[3] = 95;
    chart.DisplayAngle[5] = 101;
    chart.DisplayAngle[6] = 107;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 40};
    DrawPlanetRing(w, d, 1, chart, chart, 0, {});
    const WheelPointRingDesign& ring = d.PlanetRing[0];
    const double ri = 250 * d.CircleRadius[static_cast<size_t>(ring.InnerCircle - 1)];
    const double ro = 250 * d.CircleRadius[static_cast<size_t>(ring.OuterCircle - 1)];
    const double rg = ri + (ro - ri) * ring.Position[0];
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    const std::vector<DrawCall> lines = dc.CallsNamed("Line");
    ASSERT_EQ(lines.size(), 9u); // three bent connectors from the outer circle
    // Negative because the connector runs inwards from the outer circle. With ro = 200, ri = 150
    // and a Connector2Length of 0.3 the length is -15, and the corners lie at the radii 200, 195,
    // 190 and 185.
    const double length = -(ro - ri) * ring.Connector2Length;
    for (int i = 0; i < 3; ++i) {
        const int p = chart.DisplayedPoints[static_cast<size_t>(i) + 1];
        const DrawCall& glyph = texts[static_cast<size_t>(i)];
        EXPECT_EQ(glyph.Text,
                  TheGlyphMap().ToDrawable(TheGlyphSet->Point(static_cast<std::int16_t>(p))));
        const QPoint at = Expected(400, 300, chart.DisplayAngle[p], 40, rg);
        EXPECT_EQ(glyph.Points[0].x(), at.x());
        EXPECT_NEAR(glyph.Points[0].y() + HalfTextHeight(glyph.State.Font.Height), at.y(), 1);
        const DrawCall* seg = &lines[3 * static_cast<size_t>(i)];
        // The outer third keeps the true longitude and the inner third the spread angle; the whole
        // change of angle falls in the middle segment. For point 3 this means 100 degrees at the
        // first two corners and 95 at the last two.
        EXPECT_EQ(seg[0].Points[0], Expected(400, 300, chart.Longitude[p], 40, ro));
        EXPECT_EQ(seg[0].Points[1], Expected(400, 300, chart.Longitude[p], 40, ro + length / 3));
        EXPECT_EQ(seg[1].Points[1],
                  Expected(400, 300, chart.DisplayAngle[p], 40, ro + 2 * length / 3));
        EXPECT_EQ(seg[2].Points[1], Expected(400, 300, chart.DisplayAngle[p], 40, ro + length));
        EXPECT_EQ(seg[0].State.Pen.Colour & 0xFFFFFF,
                  AdjustDrawColour(PointColours[static_cast<size_t>(p)]) & 0xFFFFFF);
    }
}

TEST_F(WheelPageTest, RetrogradePointsTakeTheMarkOrTheRetrogradeColour)
{
    WheelDesignRecord d = SmallDesign();
    CalcChartSlot chart = ChartSlot(radix_);
    chart.DisplayedPointCount = 1;
    chart.DisplayedPoints[1] = 9;
    chart.Retrograde[9] = -1;
    // Setting the display angle to the true longitude leaves the single point unspread.
    chart.DisplayAngle[9] = chart.Longitude[9];
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    DrawPlanetRing(w, d, 1, chart, chart, 0, {});
    const QString mark = TheGlyphMap().ToDrawable(TheGlyphSet->Retrograde());
    int marks = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Text == mark) {
            ++marks;
            EXPECT_EQ(t.State.TextColour & 0xFFFFFF, AdjustDrawColour(SignColours[13]) & 0xFFFFFF);
        }
    EXPECT_EQ(marks, 1);
    // Without a place for marks the degree label turns the retrograde colour.
    d.PlanetRing[0].Position[4] = 0;
    dc.Clear();
    DrawPlanetRing(w, d, 1, chart, chart, 0, {});
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    // The count shows that no fifth text was written for the mark. The order by kind makes index 2
    // the degree label, the one that has to take over the retrograde colour.
    ASSERT_EQ(texts.size(), 4u); // glyph, sign, degree, minute
    EXPECT_EQ(texts[2].State.TextColour & 0xFFFFFF, AdjustDrawColour(SignColours[13]) & 0xFFFFFF);
}

// Pixel probes on an image drawn without antialiasing.
TEST_F(WheelPageTest, SectorsAndTheAscendantSignShowInThePixels)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    for (WheelZodiacBandDesign& b : d.ZodiacBands)
        if (b.InnerCircle != 0)
            b.Show = -1;                       // coloured sign sectors
    CurrentPageDevice.DeviceFloodFill = false; // painted as pies by the ring painter
    const int size = 800;
    const QImage image = Render(d, 1, size, Options());
    image.save(QString::fromStdString(ArtifactPath("sectors.png")));
    const CalcChartSlot& chart = ChartSlot(radix_);
    const double rotation = chart.Cusps[1];
    const double radius = 400;
    // The probes below sit at 0.85 of the band's width and 7.5 degrees into each sign: 7.5 for
    // sign 1, 37.5 for sign 2. The colours are compared exactly, so each probe has to meet bare
    // fill; a lettering or line moved onto these places in the design would make it fail.
    const WheelZodiacBandDesign& band = d.ZodiacBands[0];
    const double rIn = radius * d.CircleRadius[static_cast<size_t>(band.InnerCircle - 1)];
    const double rOut = radius * d.CircleRadius[static_cast<size_t>(band.OuterCircle - 1)];
    auto fillAt = [&](double longitude, double fraction) {
        const QPoint p = Expected(400, 400, longitude, rotation, rIn + (rOut - rIn) * fraction);
        const QRgb c = image.pixel(p);
        // QRgb has red in its high colour byte and the colour tables have it in the lowest, so the
        // channels are packed again: red F6, green DE and blue D8 become 0xD8DEF6.
        return static_cast<std::int32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    };
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(fillAt((s - 1) * 30 + 7.5, 0.85), SignFillColours[static_cast<size_t>(s)]) << s;
    // Left of centre, at 9 o'clock: the Ascendant's sign.
    const int ascSign = SignOfLongitude(rotation);
    // At 9 o'clock the longitude equals the rotation, so no sine or cosine is needed here. This
    // checks the turning of the wheel independently of the formula behind the other probes.
    const QPoint left(static_cast<int>(400 - (rIn + (rOut - rIn) * 0.85)), 400);
    const QRgb c = image.pixel(left);
    EXPECT_EQ(static_cast<std::int32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)),
              SignFillColours[static_cast<size_t>(ascSign)]);
}

TEST_F(WheelPageTest, WholeUniWheelIsRenderedForAPersonToLookAt)
{
    const QImage image = Render(Shipped("uni2.wh1"), 1, 800, Options());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString(ArtifactPath("uni2.png"))));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(WheelPageTest, BiWheelAndDialOfTheSameChartPair)
{
    const WheelDesignRecord bi = Shipped("bi2.wh2");
    const WheelDesignRecord dial = Shipped("dial90.di2");
    EXPECT_TRUE(
        Render(bi, 2, 800, Options()).save(QString::fromStdString(ArtifactPath("bi2.png"))));
    EXPECT_TRUE(
        Render(dial, 2, 800, Options()).save(QString::fromStdString(ArtifactPath("dial90_2.png"))));

    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    // Bi-wheel: the outer chart's glyphs lie in the outer ring.
    RecordingDrawContext wheel(CapsForSize(800, 800, 96, 96));
    DrawWheelPage(wheel, bi, WheelObject(2), list, {0, 0, 800, 800}, Options());
    const WheelPointRingDesign& outer = bi.PlanetRing[1];
    const double ri = 400 * bi.CircleRadius[static_cast<size_t>(outer.InnerCircle - 1)];
    const double ro = 400 * bi.CircleRadius[static_cast<size_t>(outer.OuterCircle - 1)];
    const CalcChartSlot& second = ChartSlot(transit_);
    // Both rings turn with the first chart's Ascendant, so the outer chart's points are placed
    // with the radix cusp too and not with their own chart's.
    const double rotation = ChartSlot(radix_).Cusps[1];
    int found = 0;
    for (int i = 1; i <= second.DisplayedPointCount; ++i) {
        const int p = second.DisplayedPoints[static_cast<size_t>(i)];
        const QString glyph =
            TheGlyphMap().ToDrawable(TheGlyphSet->Point(static_cast<std::int16_t>(p)));
        for (const DrawCall& t : wheel.CallsNamed("TextOut")) {
            const QPointF centre(t.Points[0].x(),
                                 t.Points[0].y() + HalfTextHeight(t.State.Font.Height));
            const RayPlace place =
                PlaceOnRay(centre, 400, 400, second.DisplayAngle[static_cast<size_t>(p)], rotation);
            // The inner ring may show the same glyphs, so the text alone proves nothing. It also
            // has to lie within 1.5 pixels of the point's ray and strictly between the circles of
            // the outer ring. The total must match the point count, so a glyph drawn twice fails
            // as well as a missing one.
            if (t.Text == glyph && place.across <= 1.5 && place.along > ri && place.along < ro)
                ++found;
        }
    }
    EXPECT_EQ(found, second.DisplayedPointCount);

    // Dial: no houses, each point near 4 x its longitude, cusps untouched.
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    // Drawing writes the spread angles into the chart slots. From here on DisplayAngle holds dial
    // places, so the bi-wheel check above has to be finished first.
    DrawWheelPage(dc, dial, WheelObject(2), list, {0, 0, 800, 800}, Options());
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        EXPECT_NE(t.Text, "12");
    const CalcChartSlot& first = ChartSlot(radix_);
    // Makes sure that the loop below has points to look at, since it would pass on an empty list.
    ASSERT_GT(first.DisplayedPointCount, 5);
    for (int i = 1; i <= first.DisplayedPointCount; ++i) {
        const int p = first.DisplayedPoints[static_cast<size_t>(i)];
        // The 90 degree dial opens a quarter of the zodiac to the full circle: longitude 100
        // becomes 400 and so 40. Norm180 below takes the difference the short way round, so that
        // 359 and 1 count as 2 apart.
        const double mapped = ModReal(4 * first.Longitude[static_cast<size_t>(p)], 360);
        const double apart =
            std::fabs(Norm180(first.DisplayAngle[static_cast<size_t>(p)] - mapped));
        EXPECT_LT(apart, 30) << p; // spread, but near its dial place
    }
}

TEST_F(WheelPageTest, SuperimposedChartIsTurnedOnACopyOnly)
{
    // A reference to the live slot, while the record two lines below is a copy. Comparing them
    // after drawing shows whether the turning reached the stored chart.
    CalcChartSlot& outer = ChartSlot(transit_);
    outer.Longitude[30] = -1; // a point without a position
    const CalcChartSlot before = outer;
    WheelDrawOptions options = Options();
    // Turns ring 2 until its point 22 lies on point 22 of the first chart. If that point is at 40
    // in the radix and at 310 in the other chart, the turn is 90: 310 + 90 = 400, which is 40
    // again.
    options.superimposition = {2, 22, false};
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    DrawWheelPage(dc, Shipped("bi2.wh2"), WheelObject(2), list, {0, 0, 800, 800}, options);
    EXPECT_EQ(outer.Longitude, before.Longitude);
    EXPECT_EQ(outer.Cusps, before.Cusps);
    const double turn = ModReal(ChartSlot(radix_).Longitude[22] - before.Longitude[22], 360);
    EXPECT_NEAR(SuperimpositionAngle, turn, 1e-9);
    // The drawn angles follow the turned positions.
    EXPECT_NEAR(Norm180(outer.DisplayAngle[3] - ModReal(before.Longitude[3] + turn, 360)), 0, 12);

    // A longitude of -1 means that the point has no position and must survive the turn unchanged;
    // plain arithmetic would make it -31, or 329, and the point would appear on the wheel.
    const CalcChartSlot turned = TurnedChartCopy(before, -30);
    EXPECT_EQ(turned.Longitude[30], -1);
    EXPECT_NEAR(turned.Longitude[3], ModReal(before.Longitude[3] - 30, 360), 1e-9);
}

TEST_F(WheelPageTest, DesignWithoutRadiusDrawsNothingAndTheCallersDesignIsKept)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    // Comparing the encoded text covers every field that goes into a design file at once, without
    // listing them here.
    const std::string original = EncodeWheelDesign(d);
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    const WheelPlacement drawn =
        DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, Options());
    EXPECT_EQ(drawn.radius, 400);
    EXPECT_EQ(EncodeWheelDesign(d), original) << "the painters work on a copy";
    EXPECT_GT(dc.Calls().size(), 100u);

    // A design radius of 0 is answered with a placement of radius 0 and an empty recording;
    // nothing is thrown.
    d.DesignRadius = 0;
    dc.Clear();
    EXPECT_EQ(DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, Options()).radius, 0);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(WheelPageTest, ChartNumbersOutsideTheirRangeStopBeforeDrawing)
{
    const WheelDesignRecord d = Shipped("bi2.wh2");
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    PageObject object = WheelObject(2);
    // A list of four entries has the indices 0 to 3, so page chart 4 is the first one outside. The
    // second case passes that step and fails on the slot number 200 instead.
    object.SetChartNum(2, 4); // page chart 4 has no entry in a list of three
    const std::vector<int> shortList = {0, radix_, transit_, 0};
    EXPECT_THROW(DrawWheelPage(dc, d, object, shortList, {0, 0, 800, 800}, Options()),
                 std::out_of_range);
    const std::vector<int> badSlot = {0, radix_, 200, 0, 0, 0};
    EXPECT_THROW(DrawWheelPage(dc, d, WheelObject(2), badSlot, {0, 0, 800, 800}, Options()),
                 std::out_of_range);
    EXPECT_TRUE(dc.Calls().empty());
    // The font scale of the page device is global. A call that ends in an exception has to leave
    // it at 1, or every later text would come out in the wrong size.
    EXPECT_EQ(CurrentPageDevice.DeviceFontScale, 1.0f);
}

TEST_F(WheelPageTest, FramesOfABandFromTheCentreAreSkipped)
{
    WheelDesignRecord d = SmallDesign();
    // Index 1 is circle 2. Style 3 is chosen because it normally draws arcs, as the style cases
    // show, so counts of 0 mean that the frames were left out and not that the style has none.
    d.CircleRadius[1] = 0; // the band's inner circle at the centre
    WheelCuspTextDesign& band = d.CuspTexts[0];
    band.InnerCircle = 2;
    band.OuterCircle = 1;
    band.TextStyle = 3;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    DrawHouseBand(w, d, ChartSlot(radix_), 1, 0, false, {false, false});
    EXPECT_EQ(dc.CountOf("Arc"), 0);
    EXPECT_EQ(dc.CountOf("Polyline"), 0);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// Every shipped design draws its charts without a message; the pictures are
// kept for a person to look at.
TEST_F(WheelPageTest, EveryShippedDesignDraws)
{
    // All five places are filled, the two charts taking turns, because the designs ask for up to
    // five charts.
    const std::vector<int> list = {0, radix_, transit_, radix_, transit_, radix_};
    for (const char* name :
         {"uni2.wh1", "bi2.wh2", "tri2.wh3", "quad1.wh4", "quin1.wh5", "dial90b.di1", "dial90.di2",
          "dial90.di3", "dial90.di4", "dial90.di5"}) {
        SCOPED_TRACE(name);
        const WheelDesignRecord d = Shipped(name);
        ImageDrawContext dc(800, 800);
        const WheelPlacement drawn =
            DrawWheelPage(dc, d, WheelObject(d.NumCharts), list, {0, 0, 800, 800}, Options());
        EXPECT_EQ(drawn.radius, 400);
        std::string file = name;
        // Replacing the dot keeps the design's extension in the picture's name: dial90.di2 and
        // dial90.di3 become dial90_di2.png and dial90_di3.png and do not overwrite each other.
        // Every name in the list needs a dot for this.
        file[file.find('.')] = '_';
        EXPECT_TRUE(dc.Finish().save(QString::fromStdString(ArtifactPath(file + ".png"))));
    }
    EXPECT_TRUE(messages->shown.empty());
}

// With the equal-house display every cusp line lies 30 degrees on from the
// Ascendant and the house numbers sit at its + 15, + 45 ... degrees.
TEST_F(WheelPageTest, EqualHousesAreDrawnThirtyDegreesApart)
{
    const WheelDesignRecord d = SmallDesign();
    RecordingDrawContext dc;
    const CalcChartSlot& chart = ChartSlot(radix_);
    const float rotation = static_cast<float>(chart.Cusps[1]);
    const WheelCanvas w{dc, 400, 300, 250, rotation};
    DrawCuspLines(w, d, chart, 1, {true, false});
    DrawHouseNumbers(w, d, chart, 1, {true, false});
    const std::vector<DrawCall> lines = dc.CallsNamed("Line");
    ASSERT_EQ(lines.size(), 12u);
    const double rOut = 250.0 * d.CircleRadius[static_cast<size_t>(d.CuspLines[0].OuterCircle - 1)];
    // Starts at 2 because the Ascendant's line stops short of an arrowhead, as the tenth does.
    // House 3 is expected at the Ascendant + 60.
    for (int h = 2; h <= 12; ++h) {
        if (h == 10)
            continue; // stops short of its arrowhead
        const double a = ModReal(chart.Cusps[1] + (h - 1) * 30.0, 360);
        EXPECT_EQ(lines[static_cast<size_t>(h - 1)].Points[1],
                  Expected(400, 300, a, rotation,
                           rOut - HalfPenWidth(lines[static_cast<size_t>(h - 1)].State.Pen.Width)))
            << h;
    }
    const std::vector<DrawCall> numbers = dc.CallsNamed("TextOut");
    ASSERT_EQ(numbers.size(), 12u);
    // Each house number is followed by its opposite: 1, 7, 2, 8, 3, 9 and so on. House h of the
    // first six therefore stands at index 2 * (h - 1), which puts the 3 at index 4.
    EXPECT_EQ(numbers[0].Text, "1");
    EXPECT_EQ(numbers[1].Text, "7");
    const WheelHouseNumberDesign& band = d.HouseNumbers[0];
    const double rIn = 250.0 * d.CircleRadius[static_cast<size_t>(band.InnerCircle - 1)];
    const double p =
        rIn +
        (250.0 * d.CircleRadius[static_cast<size_t>(band.OuterCircle - 1)] - rIn) * band.Position;
    // The third house begins 60 degrees from the Ascendant, and its middle lies 15 further on,
    // which makes 75.
    const QPoint three = Expected(400, 300, chart.Cusps[1] + 75, rotation, p);
    EXPECT_EQ(numbers[4].Text, "3");
    EXPECT_EQ(numbers[4].Points[0].x(), three.x());
}

// Colour output off: outlines only, no sector and no disc filled.
TEST_F(WheelPageTest, BlackAndWhiteDrawsOutlinesOnly)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    d.ZodiacBands[0].Show = -1;
    CurrentPageDevice.DeviceColourOutput = false;
    CurrentPageDevice.DeviceFloodFill = false;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    DrawWheelRings(w, d, {});
    EXPECT_EQ(dc.CountOf("Pie"), 0);
    for (const DrawCall& e : dc.CallsNamed("Ellipse"))
        EXPECT_EQ(e.State.Brush.Style, bsHollow);
    // In colour, the band's twelve sectors are pies under the next disc.
    CurrentPageDevice.DeviceColourOutput = true;
    // Called directly, the ring painter changes the design it is given, so the second drawing
    // starts from a freshly read one. DrawWheelPage shields its callers by working on a copy.
    WheelDesignRecord again = Shipped("uni2.wh1");
    again.ZodiacBands[0].Show = -1;
    dc.Clear();
    DrawWheelRings(w, again, {});
    ASSERT_EQ(dc.CountOf("Pie"), 12);
    EXPECT_EQ(dc.CallsNamed("Pie")[0].State.Brush.Colour, SignFillColours[1]);
    // The painter leaves the fill flag of the band's outer circle at 0. A disc filled out to that
    // circle after the pies would cover all twelve of them.
    EXPECT_EQ(again.CircleFilled[static_cast<size_t>(again.ZodiacBands[0].OuterCircle - 1)], 0);
}

TEST_F(WheelPageTest, ConstellationSectorsLeaveTheTenthUnpainted)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    d.ZodiacBands[0].Show = -1;
    d.ZodiacBands[0].ZodiacKind = 3;
    CurrentPageDevice.DeviceFloodFill = false;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    DrawWheelRings(w, d, {});
    const std::vector<DrawCall> pies = dc.CallsNamed("Pie");
    // Thirteen constellations less the tenth, from 247.35556 to 265.95583. The pies stay in order,
    // so from index 9 on each belongs to the constellation two numbers higher than its index.
    ASSERT_EQ(pies.size(), 12u);
    // The first runs from 351.65694 to 28.39722 in the colour of sign 1.
    const double r = 250.0 * d.CircleRadius[static_cast<size_t>(d.ZodiacBands[0].OuterCircle - 1)];
    // The two points only give the directions of the pie's edges and lie at 1.2 times the circle's
    // radius, outside the arc. This sector passes 0 degrees and is 8.34306 + 28.39722 = 36.74028
    // degrees wide.
    EXPECT_EQ(pies[0].Points[0], Expected(400, 300, 351.65694, 0, 1.2 * r));
    EXPECT_EQ(pies[0].Points[1], Expected(400, 300, 28.39722, 0, 1.2 * r));
    EXPECT_EQ(pies[0].State.Brush.Colour, SignFillColours[1]);
    // The colour numbers close up after the gap: the pie at index 9 takes fill 10 although it
    // shows the eleventh constellation, so the twelve fills are enough.
    EXPECT_EQ(pies[9].State.Brush.Colour, SignFillColours[10]); // the eleventh constellation
    EXPECT_EQ(pies[9].Points[0], Expected(400, 300, 265.95583, 0, 1.2 * r));
}

TEST_F(WheelPageTest, DialGetsACentreDotAndTheCentreDiscWaitsForTheAspects)
{
    const WheelDesignRecord dial = Shipped("dial90b.di1");
    WheelDesignRecord d = dial;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 200, 0};
    DrawWheelRings(w, d, {});
    const std::vector<DrawCall> ellipses = dc.CallsNamed("Ellipse");
    // One ellipse for each circle and one more for the dot. The dot has to be the last, since a
    // filled disc drawn after it would hide it; its box reaches 1 unit to each side of the centre
    // (400, 300).
    ASSERT_EQ(ellipses.size(), static_cast<size_t>(d.NumCircles) + 1);
    EXPECT_EQ(ellipses.back().Box, (DeviceBox{399, 299, 401, 301}));

    // The aspect area reaches the innermost circle of uni2: no centre disc.
    WheelDesignRecord wheel = Shipped("uni2.wh1");
    dc.Clear();
    DrawCentreDisc(w, wheel);
    EXPECT_EQ(dc.CountOf("Ellipse"), 0);
    // Moves the aspect area out by one circle, so that it ends before the innermost one. The disc
    // left over in the middle then has to be drawn by DrawCentreDisc.
    wheel.AspectLines.InnerCircle = wheel.AspectLines.OuterCircle =
        static_cast<std::int16_t>(wheel.NumCircles - 1);
    DrawCentreDisc(w, wheel);
    EXPECT_EQ(dc.CountOf("Ellipse"), 1);
}

TEST_F(WheelPageTest, PointRingAbbreviationsAndGlyphSizes)
{
    WheelDesignRecord d = SmallDesign();
    d.SecondPointRing[0] = d.PlanetRing[0];
    WheelPointRingDesign& ring = d.SecondPointRing[0];
    ring.AbbreviatePoints = -1; // abbreviations
    PointAbbreviations[3] = "Su";
    // The first look is chart point 3 without an abbreviation, the second a point of another kind
    // with its own colour and glyph. Drawing fills in the missing abbreviations in this very
    // vector, which the checks below rely on.
    std::vector<RingPointLook> looks(2);
    looks[0].kind = 0;
    looks[0].number = 3;
    looks[1].kind = 2;
    looks[1].number = 7;
    looks[1].colour = 0x123456;
    looks[1].glyph = "ABCD";
    const std::vector<PointRingEntry> entries = {{0, 100, 100, false, 1}, {1, 200, 200, true, 4}};
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    std::array<double, 13> cusps{};
    std::array<float, 13> none{};
    DrawPointRing(w, d, 1, looks, entries, {0, 1}, cusps, none, 0, {});
    EXPECT_EQ(looks[0].abbreviation, PointAbbreviations[3]) << "the caller's look keeps it";
    EXPECT_FALSE(looks[1].abbreviation.empty());
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    EXPECT_EQ(texts[0].Text, DrawnText(PointAbbreviations[3]));
    EXPECT_EQ(texts[1].State.TextColour & 0xFFFFFF, AdjustDrawColour(0x123456) & 0xFFFFFF);
    // With abbreviations the length of the glyph text plays no part: the look with the
    // four-character glyph keeps the same font as its neighbour.
    EXPECT_EQ(texts[0].State.Font, texts[1].State.Font) << "abbreviations in the ring's font";

    // Glyph texts of 2, 3 and 4 characters shrink to 0.75, 0.667 and 0.5.
    ring.AbbreviatePoints = 0;
    std::vector<int> heights;
    for (const char* glyph : {"A", "AB", "ABC", "ABCD"}) {
        looks[1].glyph = glyph;
        dc.Clear();
        DrawPointRing(w, d, 1, looks, entries, {1}, cusps, none, 0, {});
        // Only the second look is drawn, so the first text is its glyph. A one-character height of
        // 24 would lead to 18, 16 and 12; the tolerance takes up the rounding to whole pixels.
        heights.push_back(dc.CallsNamed("TextOut")[0].State.Font.Height);
    }
    EXPECT_NEAR(heights[1], heights[0] * 0.75, 1.5);
    EXPECT_NEAR(heights[2], heights[0] * 0.667, 1.5);
    EXPECT_NEAR(heights[3], heights[0] * 0.5, 1.5);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// Extra ring points come from the owner of the extra point files; the ring
// draws those with a position at their spread angles, in their own colours.
TEST_F(WheelPageTest, ExtraRingDrawsThePointsWithAPosition)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    WheelPointRingDesign& extra = d.SecondPointRing[0];
    // The shipped design's planet ring serves as a pattern, so fonts and label positions are
    // usable at once, and only the circles are replaced. extra is a reference into d, so each
    // change reaches the design that is drawn.
    extra = d.PlanetRing[0];
    extra.InnerCircle = 2; // the band of the cusp positions
    extra.OuterCircle = 1;
    extra.Connector2Length = 0;
    WheelDrawOptions options = Options();
    // The callback stands in for the extra point files and returns the same star twice, once at
    // 123.5 and once with longitude -1. Finding exactly one star shows that the point without a
    // position is dropped rather than drawn at the start of the zodiac.
    options.extraRingPoints = [](const CalcChartSlot&, int) {
        RingPointLook star;
        star.kind = 3;
        star.glyph = "*";
        star.colour = 0x0000C0;
        PointRecord at;
        at.longitude = 123.5;
        PointRecord none;
        none.longitude = -1;
        return std::vector<std::pair<RingPointLook, PointRecord>>{{star, at}, {star, none}};
    };
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, options);
    const double ri = 400.0 * d.CircleRadius[1];
    const double ro = 400.0 * d.CircleRadius[0];
    const QPoint at =
        Expected(400, 400, 123.5, ChartSlot(radix_).Cusps[1], ri + (ro - ri) * extra.Position[0]);
    int stars = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Text == "*") {
            ++stars;
            // Its house keeps it half a label spacing clear of the cusp.
            EXPECT_NEAR(t.Points[0].x(), at.x(), 3);
            EXPECT_EQ(t.State.TextColour & 0xFFFFFF, AdjustDrawColour(0x0000C0) & 0xFFFFFF);
        }
    EXPECT_EQ(stars, 1);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

TEST_F(WheelPageTest, PrinterHearsEachStageOfTheWheel)
{
    std::vector<std::string> stages;
    WheelDrawOptions options = Options();
    options.printStatus = [&](const std::string& text) { stages.push_back(text); };
    // A painter that does nothing is enough here, because the test follows the order of the stages
    // and not the lines themselves.
    options.aspectLines = [](const WheelCanvas&, const WheelDesignRecord&, const CalcChartSlot&,
                             const CalcChartSlot&, const CalcChartSlot&) {};
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    NullDrawContext dc(CapsForSize(800, 800, 96, 96));
    DrawWheelPage(dc, Shipped("uni2.wh1"), WheelObject(1), list, {0, 0, 800, 800}, options);
    EXPECT_TRUE(stages.empty()) << "the screen shows no progress";
    // The same context now passes for a printer, and nothing else differs between the two
    // drawings. The list is still empty at this point, so the final comparison sees the stages of
    // the second drawing alone.
    dc.SetTraits(TraitsOfPageDevice(pdkPrinter));
    DrawWheelPage(dc, Shipped("uni2.wh1"), WheelObject(1), list, {0, 0, 800, 800}, options);
    EXPECT_EQ(stages, (std::vector<std::string>{"Drawing wheel frame...", "Drawing houses...",
                                                "Drawing planets...", "Drawing aspect lines..."}));
}

// With the right-half swap, a point right of the vertical shows its minute
// where the degree would be, and the other way round; on the left nothing
// moves.
TEST_F(WheelPageTest, RightHalfLabelsSwapDegreesAndMinutes)
{
    WheelDesignRecord d = SmallDesign();
    d.SwapRightHalfLabels = -1;
    CalcChartSlot chart = ChartSlot(radix_);
    chart.DisplayedPointCount = 2;
    chart.DisplayedPoints[1] = 3;
    chart.DisplayedPoints[2] = 5;
    chart.DisplayAngle[3] = 180; // 3 o'clock with the rotation at 0
    chart.DisplayAngle[5] = 10;  // just below 9 o'clock
    // Retrograde marks would add texts, so the flags are cleared to keep the total at eight.
    chart.Retrograde[3] = chart.Retrograde[5] = 0;
    RecordingDrawContext dc;
    const WheelCanvas w{dc, 400, 300, 250, 0};
    DrawPlanetRing(w, d, 1, chart, chart, 0, {});
    const WheelPointRingDesign& ring = d.PlanetRing[0];
    const double ri = 250.0 * d.CircleRadius[static_cast<size_t>(ring.InnerCircle - 1)];
    const double ro = 250.0 * d.CircleRadius[static_cast<size_t>(ring.OuterCircle - 1)];
    auto radiusOf = [&](int k) {
        // k counts from 1 as the design's positions do: 2 is the degree's place, Position[1], and
        // 4 the minute's, Position[3].
        return ri + (ro - ri) * ring.Position[static_cast<size_t>(k - 1)];
    };
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 2u * 4); // glyph, sign, degree, minute of each
    // Degrees are texts 4 and 5, minutes 6 and 7 (within the few units by
    // which stacking may part the rows).
    EXPECT_NEAR(texts[4].Points[0].x(), Expected(400, 300, 180, 0, radiusOf(4)).x(), 3);
    EXPECT_NEAR(texts[6].Points[0].x(), Expected(400, 300, 180, 0, radiusOf(2)).x(), 3);
    EXPECT_NEAR(texts[5].Points[0].x(), Expected(400, 300, 10, 0, radiusOf(2)).x(), 3);
    EXPECT_NEAR(texts[7].Points[0].x(), Expected(400, 300, 10, 0, radiusOf(4)).x(), 3);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

TEST_F(WheelPageTest, ChartPointRecordCarriesTheGlyphAndColourOfThePoint)
{
    PointAbbreviations[8] = "Ju";
    const RingPointLook jupiter = MakeChartPointRecord(8);
    EXPECT_EQ(jupiter.kind, 0);
    EXPECT_EQ(jupiter.number, 8);
    EXPECT_EQ(jupiter.abbreviation, "Ju");
    EXPECT_EQ(jupiter.glyph, TheGlyphSet->Point(8));
    EXPECT_EQ(jupiter.glyphFont, FontManager::kStdTTFont);
    EXPECT_EQ(jupiter.colour, PointColours[8]);
    EXPECT_EQ(MakeChartPointRecord(101).number, 0) << "no point past 100";
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

TEST(ExtraRingFilePath, ObjectFileOrTheDefaultInThePointsFolder)
{
    EXPECT_EQ(ExtraRingFilePath("", "standard", "/pc/"), "/pc/standard.pte");
    // A name that begins with a zero byte counts as empty, whatever follows it. The length has to
    // be given here, because a string built from the bare literal would end at that zero byte and
    // repeat the case above.
    EXPECT_EQ(ExtraRingFilePath(std::string("\0old", 4), "standard", "/pc/"), "/pc/standard.pte");
    // Blanks around a name are removed before folder and extension are added. A name with a full
    // path, as in the next case, keeps its own folder and only gains the extension.
    EXPECT_EQ(ExtraRingFilePath(" stars ", "standard", "/pc/"), "/pc/stars.pte");
    EXPECT_EQ(ExtraRingFilePath("/home/me/ring", "standard", "/pc/"), "/home/me/ring.pte");
}

// The object's extra ring file is read and its points drawn in the second
// point ring: a fixed degree point at its longitude, turned with its chart.
TEST_F(WheelPageTest, ExtraRingFileOfTheObjectIsDrawn)
{
    const std::string folder = MakeTempFolder("ring");
    ExtraPointRecord fixed;
    fixed.kind = 2;
    fixed.longitude = 200.25;
    fixed.name = "Fixed";
    fixed.shortName = "Fx";
    fixed.glyph = "#";
    fixed.glyphColour = 0x008000;
    // The file is written in the program's own record format to a temporary folder, so the whole
    // way from the file to the drawn text is covered and no shipped point file is needed.
    WriteFileBytes(folder + "ring.pte", EncodeExtraPointRecord(fixed));

    WheelDesignRecord d = Shipped("uni2.wh1");
    WheelPointRingDesign& extra = d.SecondPointRing[0];
    extra = d.PlanetRing[0];
    extra.InnerCircle = 2;
    extra.OuterCircle = 1;
    PageObject object = WheelObject(1);
    // The object names the file without its extension, which is added when the path is built. The
    // absolute path keeps the points folder out of the search.
    object.GenericFile = folder + "ring";
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    DrawWheelPage(dc, d, object, list, {0, 0, 800, 800}, Options());
    const double ri = 400.0 * d.CircleRadius[1];
    const double ro = 400.0 * d.CircleRadius[0];
    int found = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Text == "#") {
            ++found;
            // On the ray of its longitude, inside its ring.
            const RayPlace place = PlaceOnRay(
                QPointF(t.Points[0].x(), t.Points[0].y() + HalfTextHeight(t.State.Font.Height)),
                400, 400, 200.25, ChartSlot(radix_).Cusps[1]);
            EXPECT_LE(place.across, 1.5);
            EXPECT_GT(place.along, ri);
            EXPECT_LT(place.along, ro);
            EXPECT_EQ(t.State.TextColour & 0xFFFFFF, AdjustDrawColour(0x008000) & 0xFFFFFF);
        }
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// A stationary point shows the station glyph in place of the retrograde
// mark: black when direct; with stations not shown in wheels, nothing.
TEST_F(WheelPageTest, StationaryPointsGetTheStationGlyph)
{
    WheelDrawOptions options = Options();
    // Answers yes for one point of one slot only, so exactly one station glyph may appear however
    // many points the wheel shows.
    options.isStationary = [this](int slot, int point) { return slot == radix_ && point == 3; };
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    const QString station = TheGlyphMap().ToDrawable(TheGlyphSet->Station());
    // Draws the whole wheel afresh with the options it is given and returns the texts that equal
    // the station glyph, so both runs differ only in those options.
    auto stations = [&](const WheelDrawOptions& o) {
        RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
        DrawWheelPage(dc, Shipped("uni2.wh1"), WheelObject(1), list, {0, 0, 800, 800}, o);
        std::vector<DrawCall> found;
        for (const DrawCall& t : dc.CallsNamed("TextOut"))
            if (t.Text == station)
                found.push_back(t);
        return found;
    };
    const std::vector<DrawCall> shown = stations(options);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].State.TextColour & 0xFFFFFF, AdjustDrawColour(0) & 0xFFFFFF);
    // The callback still calls the point stationary; the display option alone has to suppress the
    // glyph.
    options.showStations = false;
    EXPECT_TRUE(stations(options).empty());
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

TEST_F(WheelPageTest, UniWheelWithItsAspectLinesIsRenderedForAPersonToLookAt)
{
    std::int16_t read = 0;
    // SetUp fills only the list of displayed points. The aspects have their own list, and it has
    // to be filled before the wheel is drawn with aspect lines.
    ReadPointFile(kShippedColours + "plan&ch.pts", AspectedPoints, false, read);
    WheelDrawOptions options = Options();
    // Only the aspect painter is taken over from the page settings; houses and the other options
    // stay as the fixture sets them. The assertion below rules out an empty function, with which
    // the wheel would simply have no aspect lines.
    options.aspectLines = WheelDrawOptionsOf(PageSettingsNow()).aspectLines;
    ASSERT_TRUE(options.aspectLines);
    const QImage image = Render(Shipped("uni2.wh1"), 1, 800, options);
    EXPECT_TRUE(image.save(QString::fromStdString(ArtifactPath("uni2_aspects.png"))));
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    DrawWheelPage(dc, Shipped("uni2.wh1"), WheelObject(1), list, {0, 0, 800, 800}, options);
    int coloured = 0;
    // Red sits in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    for (const DrawCall& c : dc.CallsNamed("Line"))
        if ((c.State.Pen.Colour & 0xFFFFFF) == 0x0000FF ||
            (c.State.Pen.Colour & 0xFFFFFF) == 0xFF0000)
            ++coloured;
    EXPECT_GT(coloured, 4); // red and blue aspect lines of the chart
    EXPECT_TRUE(messages->shown.empty());

    const QImage bi = Render(Shipped("bi2.wh2"), 2, 800, options);
    EXPECT_TRUE(bi.save(QString::fromStdString(ArtifactPath("bi2_aspects.png"))));

    // A dial gets its pointer where a wheel gets its aspect lines.
    options.dialPointer = WheelDrawOptionsOf(PageSettingsNow()).dialPointer;
    const QImage dial = Render(Shipped("dial90.di2"), 1, 800, options);
    EXPECT_TRUE(dial.save(QString::fromStdString(ArtifactPath("dial90_pointer.png"))));
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

TEST_F(WheelPageTest, ExtraRingPointsTakePartInTheAspectLines)
{
    std::int16_t read = 0;
    ReadPointFile(kShippedColours + "plan&ch.pts", AspectedPoints, false, read);
    WheelDesignRecord d = Shipped("uni2.wh1");
    WheelPointRingDesign& extra = d.SecondPointRing[0];
    extra = d.PlanetRing[0];
    extra.InnerCircle = 2;
    extra.OuterCircle = 1;
    // A point of the extra ring exactly opposite the Sun.
    const double opposite = ModReal(ChartSlot(radix_).Longitude[ptSun] + 180, 360);
    WheelDrawOptions options = Options();
    // opposite is captured by value, so the callback does not depend on the chart slot while the
    // wheel is being drawn. With the Sun at 113, for example, the star stands at 293.
    options.extraRingPoints = [opposite](const CalcChartSlot&, int) {
        RingPointLook star;
        star.kind = 3;
        star.glyph = "*";
        star.colour = 0x0000C0;
        PointRecord at;
        at.longitude = opposite;
        return std::vector<std::pair<RingPointLook, PointRecord>>{{star, at}};
    };
    options.aspectLines = WheelDrawOptionsOf(PageSettingsNow()).aspectLines;
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, options);
    const WheelAspectDesign& area = d.AspectLines;
    // Aspect lines end where the marks on the aspect circle end, at the circle's radius less the
    // mark length, both fractions of 400. A circle of 0.5 with marks of 0.02 gives 200 - 8 = 192.
    const double end = 400.0 * d.CircleRadius[static_cast<size_t>(area.InnerCircle - 1)] -
                       400.0 * area.MarkLength1;
    const double rotation = ChartSlot(radix_).Cusps[1];
    const QPoint star = Expected(400, 400, opposite, rotation, end);
    const DrawColour opposition = CurrentAspectSet.Record(aspOpposition).Colour & 0xFFFFFF;
    int ends = 0;
    // Either end of a line may be the star's, since the test does not prescribe which of the two
    // points a line starts from. Colour and exact end point together single out the opposition to
    // the star.
    for (const DrawCall& c : dc.CallsNamed("Line"))
        if ((c.State.Pen.Colour & 0xFFFFFF) == opposition &&
            (c.Points[0] == star || c.Points[1] == star))
            ++ends;
    EXPECT_GE(ends, 1);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// On a dark screen background the house numbers stand out from the ring they
// are written on, as on a light one: the light ring fills are darkened as
// the texts on them are lightened.
TEST_F(WheelPageTest, HouseNumbersStandOutOnADarkBackground)
{
    CurrentPageDevice.BackgroundColour = 0; // the dark scheme's background
    const WheelDesignRecord d = Shipped("uni2.wh1");
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    // The wheel is drawn twice with the same size and options: the recorder tells where each
    // number was written and in which font, the image below supplies the pixels at those places.
    RecordingDrawContext recorded(CapsForSize(800, 800, 96, 96));
    DrawWheelPage(recorded, d, WheelObject(1), list, {0, 0, 800, 800}, Options());
    ImageDrawContext dc(800, 800, 96, 0);
    DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, Options());
    const QImage image = dc.Finish();
    EXPECT_TRUE(image.save(QString::fromStdString(ArtifactPath("uni2_dark.png"))));
    int numbers = 0;
    for (const DrawCall& t : recorded.CallsNamed("TextOut")) {
        bool isNumber = false;
        const int n = t.Text.toInt(&isNumber);
        // Keeps plain whole numbers from 1 to 12. Degrees and minutes carry a mark after their
        // digits and do not convert. The final count of 12 guards against a filter that lets too
        // many or too few texts through.
        if (!isNumber || n < 1 || n > 12 || t.Text.size() > 2)
            continue;
        const QFontMetricsF metrics(ContextFont(t.State.Font));
        // The recorded point is the middle of the text's top edge. Half the advance to the left
        // and one ascent down leads to the start of the baseline, from which Qt measures the
        // bounding box; toAlignedRect then rounds outwards to whole pixels.
        const QRect ink = metrics.tightBoundingRect(t.Text)
                              .translated(t.Points[0].x() - metrics.horizontalAdvance(t.Text) / 2,
                                          t.Points[0].y() + metrics.ascent())
                              .toAlignedRect();
        // The limits start reversed, so the first pixel sets both. The box contains ink and ground
        // alike, and the difference of the two greys, on a scale of 0 to 255, measures how well
        // the number stands out.
        int lo = 255, hi = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const int g = qGray(image.pixel(x, y));
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        EXPECT_GT(hi - lo, 120) << "house " << n << " at " << t.Points[0].x() << ","
                                << t.Points[0].y();
        ++numbers;
    }
    EXPECT_EQ(numbers, 12);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// Wheel fonts are sized at 0.95 of the drawing scale: the Sun's glyph is
// 0.95 x its design size in points at the wheel's scale, in pixels (in a
// planet ring wide enough for its labels, whose fonts are kept).
TEST_F(WheelPageTest, WheelFontsAreSizedAtNinetyFivePercentOfTheScale)
{
    WheelDesignRecord d = Shipped("uni2.wh1");
    WheelPointRingDesign& ring = d.PlanetRing[0];
    // Labels too large for a ring have their fonts reduced to fit, which would change the size
    // measured here. Tiny labels and a wide spacing of the positions leave the glyph font at its
    // design size.
    ring.DegreeFontSize = ring.MinuteFontSize = ring.SignFontSize = 4;
    ring.Position = {0.7f, 0.2f, 0, 0, 0};
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    const std::vector<int> list = {0, radix_, 0, 0, 0, 0};
    const WheelPlacement placed =
        DrawWheelPage(dc, d, WheelObject(1), list, {0, 0, 800, 800}, Options());
    const double scale = WheelDeviceScale(placed.radius, d.DesignRadius);
    const QString sun = TheGlyphMap().ToDrawable(TheGlyphSet->Point(ptSun));
    const double size = d.PlanetRing[0].GlyphFontSize;
    // Points become pixels by 96 / 72 at 96 dots per inch. A design size of 20 at scale 1 gives 20
    // * 0.95 * 96 / 72 = 25.33, and less the 2 taken off below 23.33.
    double pixels = size * 0.95 * scale * 96.0 / 72.0;
    if (size > 10)
        pixels -= 2; // the outline glyph font above 10 points
    int found = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Text == sun) {
            EXPECT_NEAR(t.State.Font.Height, pixels, 1.0) << "size " << size << " scale " << scale;
            ++found;
        }
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// The ink of a recorded text: its tight bounding box where the context puts
// it for the text's alignment (turned texts are taken unturned).
QRectF InkOfText(const DrawCall& call)
{
    const QFontMetricsF metrics(ContextFont(call.State.Font));
    const double advance = metrics.horizontalAdvance(call.Text) * FontWidthScale(call.State.Font);
    const std::uint32_t align = call.State.TextAlign;
    // Starts from a text placed by the left end of its top edge, where the baseline lies one
    // ascent lower. The branches below change this only for the other alignments.
    double dx = 0, dy = metrics.ascent();
    if ((align & kTaHorizontalMask) == taCenter)
        dx = -advance / 2;
    else if ((align & kTaHorizontalMask) == taRight)
        dx = -advance;
    if ((align & kTaVerticalMask) == taBaseline)
        dy = 0;
    else if ((align & kTaVerticalMask) == taBottom)
        dy = -metrics.descent();
    QRectF ink = metrics.tightBoundingRect(call.Text);
    // The width scale stretches a font sideways only, so left edge and width are multiplied while
    // top and height stay. The advance above is scaled in the same way, which keeps centred texts
    // centred.
    ink = QRectF(ink.left() * FontWidthScale(call.State.Font), ink.top(),
                 ink.width() * FontWidthScale(call.State.Font), ink.height());
    return ink.translated(call.Points[0].x() + dx, call.Points[0].y() + dy);
}

// One crowded or ordinary chart on one design at one size. The date, hour and zone go to Record,
// which supplies place and minute, and the second ring of a two-chart design shows the fixture's
// transit chart.
struct OverlapCase {
    const char* name;
    const char* design;
    int year, month, day, hour;
    float zone;
    bool squeezed; // eight bodies moved within 17 degrees
    int size;
};
void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.name;
}

class WheelLabelsTest : public WheelPageTest, public ::testing::WithParamInterface<OverlapCase> {};

// Labels are spread as their points are, far enough for their ink: no two
// texts of a wheel overlap, however crowded the chart, at any size.
TEST_P(WheelLabelsTest, NoTwoTextsOverlap)
{
    const OverlapCase& c = GetParam();
    // Slot 3 leaves the two charts of the fixture in place; the transit chart in slot 2 is still
    // needed for the outer ring.
    const int slot = CalcRadixChart(Record(c.year, c.month, c.day, c.hour, c.zone), "", EventList{},
                                    "", 0, 3, CalcOptions());
    ASSERT_EQ(slot, 3);
    if (c.squeezed) {
        // Eight bodies between 100 and 117, with gaps of 1.5 to 3 degrees. Only the longitudes are
        // overwritten, after the calculation, so cusps and everything else remain those of the
        // chart's real moment.
        const std::pair<int, double> at[] = {{ptMoon, 100},    {ptSun, 102.5}, {ptMercury, 104},
                                             {ptVenus, 106.5}, {ptMars, 109},  {ptJupiter, 111},
                                             {ptSaturn, 114},  {ptUranus, 117}};
        for (const auto& [p, longitude] : at)
            ChartSlot(slot).Longitude[static_cast<size_t>(p)] = longitude;
    }
    std::int16_t read = 0;
    ReadPointFile(kShippedColours + "plan&ch.pts", AspectedPoints, false, read);
    WheelDrawOptions options = Options();
    options.aspectLines = WheelDrawOptionsOf(PageSettingsNow()).aspectLines;
    const WheelDesignRecord d = Shipped(c.design);
    const std::vector<int> list = {0, slot, transit_, 0, 0, 0};
    RecordingDrawContext dc(CapsForSize(c.size, c.size, 96, 96));
    DrawWheelPage(dc, d, WheelObject(d.NumCharts), list, {0, 0, c.size, c.size}, options);
    std::vector<DrawCall> texts;
    for (const DrawCall& call : dc.CallsNamed("TextOut"))
        if (!call.Text.trimmed().isEmpty())
            texts.push_back(call);
    // With too few texts the search for overlaps would prove nothing, so a nearly empty wheel
    // stops the test here.
    ASSERT_GT(texts.size(), 30u);
    int overlaps = 0;
    std::string listing;
    // Starting j after i compares each pair once and no text with itself; 30 texts make 435 pairs.
    // Boxes that only touch at an edge do not count, as QRectF asks for a shared area.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (InkOfText(texts[i]).intersects(InkOfText(texts[j]))) {
                ++overlaps;
                listing +=
                    texts[i].Text.toStdString() + " at " + std::to_string(texts[i].Points[0].x()) +
                    "," + std::to_string(texts[i].Points[0].y()) + " / " +
                    texts[j].Text.toStdString() + " at " + std::to_string(texts[j].Points[0].x()) +
                    "," + std::to_string(texts[j].Points[0].y()) + "\n";
            }
    EXPECT_EQ(overlaps, 0) << listing;
    ImageDrawContext image(c.size, c.size);
    DrawWheelPage(image, d, WheelObject(d.NumCharts), list, {0, 0, c.size, c.size}, options);
    EXPECT_TRUE(image.Finish().save(
        QString::fromStdString(ArtifactPath(std::string("labels_") + c.name + ".png"))));
}

// 1948 November 14, 21:14 in London; the seven bodies in Aquarius of 1962
// February 5; eight bodies moved within 17 degrees.
INSTANTIATE_TEST_SUITE_P(
    Charts, WheelLabelsTest,
    ::testing::Values(
        OverlapCase{"Uni1948At800", "uni2.wh1", 1948, 11, 14, 21, 0, false, 800},
        OverlapCase{"Uni1948At2400", "uni2.wh1", 1948, 11, 14, 21, 0, false, 2400},
        OverlapCase{"UniStelliumAt800", "uni2.wh1", 1962, 2, 5, 6, 0, false, 800},
        OverlapCase{"UniStelliumAt2400", "uni2.wh1", 1962, 2, 5, 6, 0, false, 2400},
        OverlapCase{"UniEightIn17At800", "uni2.wh1", 1990, 7, 15, 14, -2, true, 800},
        OverlapCase{"UniEightIn17At2400", "uni2.wh1", 1990, 7, 15, 14, -2, true, 2400},
        OverlapCase{"Bi1948At800", "bi2.wh2", 1948, 11, 14, 21, 0, false, 800},
        OverlapCase{"Bi1948At2400", "bi2.wh2", 1948, 11, 14, 21, 0, false, 2400},
        OverlapCase{"BiStelliumAt800", "bi2.wh2", 1962, 2, 5, 6, 0, false, 800},
        OverlapCase{"BiStelliumAt2400", "bi2.wh2", 1962, 2, 5, 6, 0, false, 2400},
        OverlapCase{"BiEightIn17At800", "bi2.wh2", 1990, 7, 15, 14, -2, true, 800},
        OverlapCase{"Dial1948At800", "dial90.di2", 1948, 11, 14, 21, 0, false, 800},
        OverlapCase{"DialEightIn17At800", "dial90.di2", 1990, 7, 15, 14, -2, true, 800}),
    NameOfCase{});

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

struct PixelDifference {
    double mean = 0; // over every channel of every pixel
    int largest = 0;
};
PixelDifference Compare(const QImage& a, const QImage& b)
{
    PixelDifference d;
    // Both pictures are brought to one format without alpha first, so only visible colour is
    // compared. The loops run over the size of the first picture, so both need the same size.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            for (int e : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) {
                sum += e;
                d.largest = std::max(d.largest, e);
            }
        }
    // Three channels for each pixel: an 800 by 800 picture has 1,920,000 values, so a mean below
    // 0.01 allows a total difference of less than 19,200 over the whole page. largest catches a
    // single strong deviation that such a mean would hide.
    d.mean = sum / (3.0 * x.width() * x.height());
    return d;
}

struct FrameLayerCase {
    const char* name;
    const char* design;
    int charts;
};

class FrameLayerTest : public WheelPageTest,
                       public ::testing::WithParamInterface<FrameLayerCase> {};

// Draws the same page three times: the first draws the frame straight onto the page, the second
// draws it into an image that is kept, and the third takes that image. Each way has to raise its
// own counter exactly once and give nearly the same pixels.
TEST_P(FrameLayerTest, RedrawnPagePaintsItsFrameFromTheKeptImageWithTheSamePixels)
{
    const FrameLayerCase& c = GetParam();
    const WheelDesignRecord design = Shipped(c.design);
    for (int size : {800, 2400}) {
        // Clears the kept images and the counters with them, so that every size starts from
        // nothing and the counts of 1 hold in each round.
        ClearFrameLayers();
        const QImage first = Render(design, c.charts, size, Options());
        const QImage second = Render(design, c.charts, size, Options());
        const QImage third = Render(design, c.charts, size, Options());
        const FrameLayerCounts n = FrameLayerCountsNow();
        EXPECT_EQ(n.direct, 1) << size;
        EXPECT_EQ(n.drawn, 1) << size;
        EXPECT_EQ(n.reused, 1) << size;
        for (const QImage* again : {&second, &third}) {
            // Both later drawings are compared with the first, the direct one, and not with each
            // other; otherwise an error common to both layer drawings would go unnoticed.
            const PixelDifference d = Compare(first, *again);
            // Shapes come out alike to a unit; the edges of large glyphs are
            // blended a little differently onto a clear layer than onto the
            // page (under 0.1% of the pixels, by at most a sixth).
            EXPECT_LT(d.mean, 0.01) << size;
            EXPECT_LE(d.largest, 40) << size;
        }
        if (size == 800)
            third.save(QString::fromStdString(
                ArtifactPath(std::string("frame_layer_") + c.name + ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedDesigns, FrameLayerTest,
                         ::testing::Values(FrameLayerCase{"uni", "uni2.wh1", 1},
                                           FrameLayerCase{"bi", "bi2.wh2", 2},
                                           FrameLayerCase{"dial", "dial90b.di1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelPageTest, ChangedFrameIsDrawnAfreshNotFromTheKeptImage)
{
    const WheelDesignRecord design = Shipped("uni2.wh1");
    ClearFrameLayers();
    Render(design, 1, 800, Options());
    Render(design, 1, 800, Options()); // kept from here on
    // Whatever defines the frame but is not handed in: a sign's colour, the
    // chart that turns the wheel, the size.
    const std::vector<std::function<void()>> changes = {
        [] { SignColours[1] = 0x00FF00; },
        [this] { std::swap(radix_, transit_); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // Read anew in every round, because clearing the layers further down also resets the
        // counters.
        const int reusedBefore = FrameLayerCountsNow().reused;
        const QImage redrawn = Render(design, 1, 800, Options());
        EXPECT_EQ(FrameLayerCountsNow().reused, reusedBefore) << i;
        ClearFrameLayers();
        const QImage cold = Render(design, 1, 800, Options());
        // No tolerance here: both pictures come from frames drawn straight onto the page, so they
        // have to agree exactly. Any difference means that something of the old frame was used.
        EXPECT_EQ(Compare(redrawn, cold).largest, 0) << i;
        // The second drawing after the clearing, which makes the layer for the present state. The
        // next change then has a kept image it could wrongly reuse, and after the last round the
        // 800 pixel frame is ready for the size check.
        Render(design, 1, 800, Options());
    }
    // A new size must not stretch the kept frame, and it must not displace it either: frames of
    // more than one size are kept side by side, so the return to 800 raises the counter by 1 at
    // once.
    const int reusedBefore = FrameLayerCountsNow().reused;
    Render(design, 1, 640, Options());
    EXPECT_EQ(FrameLayerCountsNow().reused, reusedBefore);
    Render(design, 1, 800, Options()); // and back: the 800 px frame is still kept
    EXPECT_EQ(FrameLayerCountsNow().reused, reusedBefore + 1);
}

// A wheel turning at every draw (an animation) is not recorded just to be
// drawn a second time; once it stands still it is found and kept again.
TEST_F(WheelPageTest, FrameNewAtEveryDrawIsSeldomRecorded)
{
    const WheelDesignRecord design = Shipped("uni2.wh1");
    ClearFrameLayers();
    constexpr int kTurning = 16;
    // Sixteen sizes from 600 to 750 stand in for a turning wheel, as each makes a frame not seen
    // before. None of them is 800, the size used afterwards, so nothing kept here can serve the
    // standing wheel.
    for (int i = 0; i < kTurning; ++i)
        Render(design, 1, 600 + 10 * i, Options());
    FrameLayerCounts n = FrameLayerCountsNow();
    EXPECT_EQ(n.direct, kTurning);
    // Recording a frame costs extra work that pays only if the frame comes again. At most 8 of the
    // 16 drawings may have been recorded, although all 16 count as direct.
    EXPECT_LE(n.recorded, kTurning / 2);

    const QImage first = Render(design, 1, 800, Options());
    QImage last;
    // Looked for again within two rounds of straight draws: kept, then found.
    for (int i = 0; i < 23; ++i)
        last = Render(design, 1, 800, Options());
    n = FrameLayerCountsNow();
    // However often the standing wheel is drawn, its layer is made once. Of the 24 drawings at 800
    // pixels at least 3 have to come from it, which leaves room for the ones that pass before the
    // frame is looked for again.
    EXPECT_EQ(n.drawn, 1);
    EXPECT_GE(n.reused, 3);
    ClearFrameLayers();
    const PixelDifference d = Compare(first, last);
    EXPECT_LT(d.mean, 0.01);
    EXPECT_LE(d.largest, 40);
}

TEST_F(WheelPageTest, FrameOnARecorderIsAlwaysDrawnCallByCall)
{
    const WheelDesignRecord design = Shipped("uni2.wh1");
    ClearFrameLayers();
    const std::vector<int> list = {0, radix_, transit_, 0, 0, 0};
    size_t calls = 0;
    for (int i = 0; i < 3; ++i) {
        RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
        DrawWheelPage(dc, design, WheelObject(1), list, {0, 0, 800, 800}, Options());
        // A kept frame would reach the context as one image. A recorder has to receive the
        // separate lines and texts instead, since the other tests read positions and colours from
        // them.
        EXPECT_EQ(dc.CountOf("DrawImage"), 0);
        // The first draw also selects the fonts it catalogues on the way.
        if (i > 1) {
            // Compares the third drawing with the second; the count of the first is stored but
            // replaced before it could be compared. An equal number of calls shows that repeating
            // a page does not shorten the recording.
            EXPECT_EQ(dc.Calls().size(), calls);
        }
        calls = dc.Calls().size();
    }
    // All three drawings count as direct, although the same frame comes three times and an image
    // context would have kept it by the second.
    EXPECT_EQ(FrameLayerCountsNow().direct, 3);
}

} // namespace
} // namespace zn::test
