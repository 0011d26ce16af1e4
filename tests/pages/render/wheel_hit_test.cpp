// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_file.h"
#include "pages/output/page_output.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "pages/render/wheel_hit.h"
#include "pages/wheel/wheel_canvas.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// What a page command draws with: the settings as they stand.
RenderOptions HitSettings()
{
    RenderOptions options;
    options.Settings = PageSettingsNow();
    return options;
}

using test::kShippedColours;
using test::kShippedDesigns;

// Records what the press asks of the window.
class RecordingForm final : public WheelMouseForm {
  public:
    int DialPanelTag() const override { return tag; }
    bool DialPanelVisible() const override { return visible; }
    void ShowDialPanel(int, int position) override
    {
        tag = position;
        visible = true;
    }
    void HideDialPanel() override
    {
        tag = 0;
        visible = false;
    }
    void SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator) override
    {
        menu = items;
        menuSeparator = separator;
        ++menuSets;
    }
    void DrawDialPointer(int, int, const WheelDesignRecord&, float, int slot, float at) override
    {
        pointerSlot = slot;
        pointer = at;
        ++pointerDraws;
    }
    int tag = 0;
    bool visible = false;
    std::vector<ChartMenuItem> menu;
    bool menuSeparator = false;
    int menuSets = 0;
    int pointerSlot = 0;
    float pointer = -1;
    int pointerDraws = 0;
};

// The pixel at longitude `lon` and radius r of a wheel at (cx, cy) whose
// rotation is `rotation` (the longitude at 9 o'clock).
QPointF At(double cx, double cy, double lon, double r, double rotation = 0)
{
    const double d = (lon - rotation) * std::numbers::pi / 180;
    return {cx - r * std::cos(d), cy + r * std::sin(d)};
}

// A constructed wheel: circles at 100, 80, 60 and 30 pixels of a wheel of
// radius 100 centred at (200, 200) in window 3, fixed rotation 0 (longitude
// 0 at 9 o'clock); cusp texts between circles 1 and 2, the planet ring
// between circles 2 and 3 with its glyphs in the middle (70) and a glyph
// size of 15 (5 pixels either side). One chart with equal cusps 30 apart
// from 0 and points 1, 2 and 3 at glyph longitudes 100, 101 and 1.
class WheelHitTable : public ::testing::Test {
  protected:
    static constexpr int kWindow = 3;
    void SetUp() override
    {
        ResetProgramState();
        folder_ = MakeTempFolder("wheelhit");
        options_.design.folder = folder_;
        WriteDesign("hit.wh1", 360);
        WriteDesign("hitdial.wh1", 90);

        slot_ = 5;
        CalcChartSlot& c = ChartSlot(slot_);
        c.ChartId = NextChartId();
        c.Chart.Details.Name = "Constructed";
        for (int h = 1; h <= 12; ++h)
            c.Cusps[static_cast<size_t>(h)] = (h - 1) * 30.0;
        const double glyphs[] = {100, 101, 1};
        c.DisplayedPointCount = 3;
        for (int i = 1; i <= 3; ++i) {
            c.DisplayedPoints[static_cast<size_t>(i)] = static_cast<std::int16_t>(i);
            c.DisplayAngle[static_cast<size_t>(i)] = glyphs[i - 1];
            c.Longitude[static_cast<size_t>(i)] = glyphs[i - 1] + 0.5;
            c.PointHouse[static_cast<size_t>(i)] =
                static_cast<std::int16_t>(static_cast<int>(glyphs[i - 1]) / 30 + 1);
        }
        c.HouseSlot = static_cast<std::int16_t>(slot_);

        PageWindows.WindowChartIds[kWindow][1] = c.ChartId;
        PageWindows.WindowWheelCount[kWindow] = 1;
        WheelLayoutRecord& l = PageWindows.WindowWheelLayout[kWindow][1];
        l.CentreX = 200;
        l.CentreY = 200;
        l.Radius = 100;
        l.OuterCircleRadius = 30;
        l.NumCharts = 1;
        l.ChartNums[1] = 1;
        l.WheelFile = "hit";
    }
    void TearDown() override { ResetProgramState(); }

    void WriteDesign(const std::string& name, float modulus)
    {
        WheelDesignRecord d;
        d.Version = 2;
        d.NumCircles = 4;
        d.NumCharts = 1;
        d.DesignRadius = 221;
        d.RotationChart = 1;
        d.CircleRadius = {1.0f, 0.8f, 0.6f, 0.3f};
        for (int k = 0; k < 4; ++k)
            d.CircleVisible[static_cast<size_t>(k)] = -1;
        d.CuspTexts[WheelDesignRecord::Band(1, 1)].InnerCircle = 2;
        d.CuspTexts[WheelDesignRecord::Band(1, 1)].OuterCircle = 1;
        WheelPointRingDesign& ring = d.PlanetRing[0];
        ring.InnerCircle = 2;
        ring.OuterCircle = 3;
        ring.Position[0] = 0.5f;
        ring.GlyphFontSize = 15;
        d.ZodiacBands[WheelDesignRecord::Band(1, 1)].Style = 1;
        d.DialDegrees = modulus;
        d.FixedRotation = -1;
        d.RotationAngle = 0;
        ASSERT_TRUE(WriteWheelDesignFile(folder_ + name, d));
    }

    WheelHit Press(QPointF at, int window = kWindow)
    {
        WheelHit hit;
        hit.kind = 99;
        HandleWheelMouse(form_, window, static_cast<float>(at.x()), static_cast<float>(at.y()), 6,
                         5, options_, hit, dial_);
        return hit;
    }

    std::string folder_;
    int slot_ = 0;
    WheelMouseOptions options_;
    RecordingForm form_;
    DialState dial_;
};

struct PressCase {
    const char* name;
    double lon;
    double r;
    int kind;
    int point;
    int house;
};

class WheelPressTable : public WheelHitTable, public ::testing::WithParamInterface<PressCase> {};

TEST_P(WheelPressTable, FindsWhatLiesUnderThePress)
{
    const PressCase& c = GetParam();
    const WheelHit hit = Press(At(200, 200, c.lon, c.r));
    EXPECT_EQ(hit.kind, c.kind);
    if (c.point) {
        EXPECT_EQ(hit.point1, c.point);
    }
    if (c.house) {
        EXPECT_EQ(hit.house, c.house);
    }
    if (c.kind != whNothing) {
        EXPECT_EQ(hit.slot1, slot_);
    }
    EXPECT_EQ(LastWheelPosition, c.r <= 100 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(WheelHit, WheelPressTable,
                         ::testing::Values(
                             // Points: within 3 degrees of the glyph; on its circle (70 +- 5
                             // pixels) a glyph, off it the point's direction.
                             PressCase{"PointNearItsGlyph", 98, 70, whPoint, 1, 4},
                             PressCase{"PointFarFromItsGlyph", 96, 70, whHouse, 0, 4},
                             PressCase{"FirstOfTwoCloseOnesWins", 100.6, 70, whPoint, 1, 0},
                             PressCase{"OffTheGlyphCircle", 100, 62, whDirection, 1, 0},
                             PressCase{"LongitudeFoldsOver360", 359, 70, whPoint, 3, 1},
                             PressCase{"PointBandInnerEdge", 180, 60, whHouse, 0, 7},
                             // Cusps: 3 and 8 degrees; from house 12 the next cusp is cusp 1.
                             PressCase{"CuspWithinHalfTolerance", 31, 90, whCuspNear, 0, 2},
                             PressCase{"CuspWithinTheWideTolerance", 37.5, 90, whCuspWide, 0, 2},
                             PressCase{"CuspBeyondTheWideTolerance", 38.5, 90, whHouse, 0, 2},
                             PressCase{"FirstCuspFromHouse12", 358, 90, whCuspNear, 0, 1},
                             PressCase{"FirstCuspFromHouse1", 2, 90, whCuspNear, 0, 1},
                             // Band edges: the outer circle is the wheel's edge; a radius
                             // shared by two bands belongs to the first tested (the cusps).
                             PressCase{"OuterCircleHitsTheWheel", 0, 100, whCuspNear, 0, 1},
                             PressCase{"SharedEdgeGoesToTheCusps", 180, 80, whCuspNear, 0, 7},
                             // Inside the planet ring, outside the wheel.
                             PressCase{"CentreOfAWheelHitsNothing", 100, 20, whNothing, 0, 0},
                             PressCase{"OutsideEveryWheel", 100, 101, whNothing, 0, 0}),
                         NameOfCase());

// Presses at 9 o'clock (longitude 0 exactly) against glyphs and cusps put at
// exact distances: 2.9 degrees hits a glyph, 3.0 does not; a cusp 7.9
// degrees away is near (kind 4), 8.0 is not (kind 5); 2.9 is within half
// the first tolerance (kind 3), 3.0 is not.
TEST_F(WheelHitTable, TolerancesAreStrict)
{
    CalcChartSlot& c = ChartSlot(slot_);
    c.DisplayAngle[2] = 200;
    c.DisplayAngle[3] = 200;
    struct Case {
        double glyph;
        int kind;
    };
    for (const Case& k :
         {Case{2.9, whPoint}, Case{3.0, whHouse}, Case{357.1, whPoint}, Case{357.0, whHouse}}) {
        c.DisplayAngle[1] = k.glyph;
        EXPECT_EQ(Press(QPointF(130, 200)).kind, k.kind) << k.glyph;
    }
    c.Cusps[2] = 60;
    for (const Case& k : {Case{352.1, whCuspWide}, Case{352.0, whHouse}, Case{357.1, whCuspNear},
                          Case{357.0, whCuspWide}}) {
        c.Cusps[1] = k.glyph;
        const WheelHit hit = Press(QPointF(110, 200));
        EXPECT_EQ(hit.kind, k.kind) << k.glyph;
        EXPECT_EQ(hit.house, 1) << k.glyph;
        EXPECT_FLOAT_EQ(hit.longitude, static_cast<float>(k.glyph));
        EXPECT_EQ(hit.sign, 12);
    }
}

TEST_F(WheelHitTable, TableIndexesOutOfRangeHitNothing)
{
    const QPointF glyph = At(200, 200, 100, 70);
    EXPECT_EQ(Press(glyph).kind, whPoint);
    for (int window : {0, -1, kChartWindows + 1})
        EXPECT_EQ(Press(glyph, window).kind, whNothing) << window;
    WheelLayoutRecord& l = PageWindows.WindowWheelLayout[kWindow][1];
    for (int chartNumber : {0, -3, kWindowCharts + 1}) {
        l.ChartNums[1] = static_cast<std::int16_t>(chartNumber);
        EXPECT_EQ(Press(glyph).kind, whNothing) << chartNumber;
    }
    l.ChartNums[1] = 1;
    // A displayed point number outside 1..100 is passed over.
    CalcChartSlot& c = ChartSlot(slot_);
    c.DisplayedPoints[1] = 101;
    c.DisplayAngle[2] = 200;
    EXPECT_EQ(Press(glyph).kind, whHouse);
    c.DisplayedPointCount = 500;
    EXPECT_EQ(Press(glyph).kind, whHouse);
    // A wheel count above the table's size reads the twelve entries only.
    PageWindows.WindowWheelCount[kWindow] = 400;
    EXPECT_EQ(Press(glyph).kind, whHouse);
    // A chart id never issued hits nothing.
    PageWindows.WindowChartIds[kWindow][1] = 30000;
    EXPECT_EQ(Press(glyph).kind, whNothing);
}

TEST_F(WheelHitTable, DialCentreShowsThePanelFirstThenMovesThePointer)
{
    PageWindows.WindowWheelLayout[kWindow][1].WheelFile = "hitdial";
    // First press in the centre: the panel, and no chart menu item for a
    // one-chart dial; the pointer stays.
    WheelHit hit = Press(At(200, 200, 200, 20));
    EXPECT_EQ(hit.kind, whNothing);
    EXPECT_TRUE(form_.visible);
    EXPECT_EQ(form_.tag, 1);
    EXPECT_TRUE(form_.menu.empty());
    EXPECT_FALSE(form_.menuSeparator);
    EXPECT_EQ(form_.pointerDraws, 0);
    EXPECT_EQ(dial_.moved, 0);
    // Second press at mouse longitude 200 on a 90-degree dial: 50.
    hit = Press(At(200, 200, 200, 20));
    EXPECT_EQ(hit.kind, whNothing);
    EXPECT_EQ(form_.pointerDraws, 1);
    EXPECT_NEAR(form_.pointer, 50, 1e-3);
    EXPECT_EQ(form_.pointerSlot, slot_);
    EXPECT_NEAR(PageWindows.WindowWheelLayout[kWindow][1].PointerPosition, 50, 1e-3);
    EXPECT_EQ(dial_.moved, -1);
    EXPECT_EQ(dial_.window, kWindow);
    EXPECT_EQ(dial_.position, 1);
    EXPECT_EQ(dial_.chartId, ChartSlot(slot_).ChartId);
    // A press on the dial outside its centre hides the panel.
    Press(At(200, 200, 10, 70));
    EXPECT_FALSE(form_.visible);
    EXPECT_EQ(form_.tag, 0);
}

TEST_F(WheelHitTable, TwoChartDialNamesBothChartsInItsMenu)
{
    const int other = 6;
    ChartSlot(other) = ChartSlot(slot_);
    ChartSlot(other).ChartId = NextChartId();
    ChartSlot(other).Chart.Details.Name = std::string("Second\0junk", 11);
    PageWindows.WindowChartIds[kWindow][2] = ChartSlot(other).ChartId;
    WheelLayoutRecord& l = PageWindows.WindowWheelLayout[kWindow][1];
    l.WheelFile = "hitdial";
    l.NumCharts = 2;
    l.ChartNums[2] = 2;
    l.PointerChartRef = ChartSlot(other).ChartId;
    // A two-chart design file of the same shape.
    WheelDesignRecord d;
    std::int16_t status = 0;
    LoadWheelDesign("hitdial", 1, d, status, true, options_.design);
    ASSERT_EQ(status, 0);
    d.NumCharts = 2;
    ASSERT_TRUE(WriteWheelDesignFile(folder_ + "hitdial.wh2", d));

    Press(At(200, 200, 0, 10));
    ASSERT_EQ(form_.menu.size(), 2u);
    EXPECT_TRUE(form_.menuSeparator);
    EXPECT_EQ(form_.menu[0].caption,
              "&" + std::to_string(ChartSlot(slot_).ChartId) + " Constructed");
    EXPECT_FALSE(form_.menu[0].checked);
    EXPECT_EQ(form_.menu[1].caption, "&" + std::to_string(ChartSlot(other).ChartId) + " Second");
    EXPECT_TRUE(form_.menu[1].checked);
    Press(At(200, 200, 0, 10));
    EXPECT_EQ(form_.pointerSlot, other);
}

// Grids: a full grid of two charts (columns: chart 1's points 11, 12, 13;
// rows: chart 2's points 21, 22) and a half grid of one chart (points 1..4:
// five columns, four rows), cells 20 pixels square.
class GridHitTable : public WheelHitTable {
  protected:
    void SetUp() override
    {
        WheelHitTable::SetUp();
        PageWindows.WindowWheelCount[kWindow] = 0;
        second_ = 6;
        ChartSlot(second_).ChartId = NextChartId();
        PageWindows.WindowChartIds[kWindow][2] = ChartSlot(second_).ChartId;
        GridLayoutRecord& full = PageWindows.WindowGridLayout[kWindow][1];
        full = {};
        full.Left = 100;
        full.Top = 100;
        full.Columns = 3;
        full.Rows = 2;
        full.Width = 60;
        full.Height = 40;
        full.FullGrid = true;
        full.NumCharts = 2;
        full.ChartNums = {0, 1, 2};
        full.AxisPoints[1] = {11, 12, 13};
        full.AxisPoints[2] = {21, 22};
        PageWindows.WindowGridCount[kWindow] = 1;
    }
    void UseHalfGrid()
    {
        GridLayoutRecord& half = PageWindows.WindowGridLayout[kWindow][1];
        half = {};
        half.Left = 100;
        half.Top = 100;
        half.Columns = 5;
        half.Rows = 4;
        half.Width = 100;
        half.Height = 80;
        half.FullGrid = false;
        half.NumCharts = 1;
        half.ChartNums = {0, 1, 0};
        half.AxisPoints[1] = {1, 2, 3, 4};
    }
    // The middle of cell (column, row), 0 being the header before the first.
    WheelHit Cell(int column, int row)
    {
        return Press(QPointF(100 + (column - 0.5) * 20, 100 + (row - 0.5) * 20));
    }
    int second_ = 0;
};

TEST_F(GridHitTable, FullGridOfTwoChartsHeadersAndCells)
{
    // Header row above column 3: chart 1's third point.
    WheelHit hit = Cell(3, 0);
    EXPECT_EQ(hit.kind, whPoint);
    EXPECT_EQ(hit.point1, 13);
    EXPECT_EQ(hit.slot1, slot_);
    // Row 2, column 3: chart 2's second point against chart 1's third.
    hit = Cell(3, 2);
    EXPECT_EQ(hit.kind, whGridCell);
    EXPECT_EQ(hit.slot1, second_);
    EXPECT_EQ(hit.point1, 22);
    EXPECT_EQ(hit.slot2, slot_);
    EXPECT_EQ(hit.point2, 13);
    // Header column left of row 1: the row's point, chart 2.
    hit = Cell(0, 1);
    EXPECT_EQ(hit.kind, whPoint);
    EXPECT_EQ(hit.point1, 21);
    EXPECT_EQ(hit.slot1, second_);
    // Below the last row and beyond the margin of one cell: nothing.
    EXPECT_EQ(Cell(2, 3).kind, whNothing);
    EXPECT_EQ(Cell(5, 1).kind, whNothing);
    EXPECT_EQ(Cell(-1, 1).kind, whNothing);
}

TEST_F(GridHitTable, HalfGridDiagonalAndBeyond)
{
    UseHalfGrid();
    // One header cell left of the first column: the row's point (row + 1).
    WheelHit hit = Cell(0, 2);
    EXPECT_EQ(hit.kind, whPoint);
    EXPECT_EQ(hit.point1, 3);
    // Below the diagonal: the aspect of column point 1 and row point 3.
    hit = Cell(1, 2);
    EXPECT_EQ(hit.kind, whGridCell);
    EXPECT_EQ(hit.point1, 1);
    EXPECT_EQ(hit.point2, 3);
    // On the diagonal (column = row + 1): the point itself.
    hit = Cell(3, 2);
    EXPECT_EQ(hit.kind, whPoint);
    EXPECT_EQ(hit.point1, 3);
    // Right of the diagonal: nothing.
    EXPECT_EQ(Cell(4, 2).kind, whNothing);
}

TEST_F(GridHitTable, AxisShorterThanTheGridNamesNoPoint)
{
    PageWindows.WindowGridLayout[kWindow][1].AxisPoints[1] = {11};
    EXPECT_EQ(Cell(3, 0).kind, whNothing);
    EXPECT_EQ(Cell(3, 2).kind, whNothing);
    PageWindows.WindowGridCount[kWindow] = 99;
    EXPECT_EQ(Cell(1, 1).kind, whGridCell);
}

TEST(WheelAngleTest, DifferencesFoldAbove270AndTheMouseRunsCounterClockwise)
{
    EXPECT_DOUBLE_EQ(WheelAngleDifference(359, 1), 2);
    EXPECT_DOUBLE_EQ(WheelAngleDifference(1, 359), 2);
    EXPECT_DOUBLE_EQ(WheelAngleDifference(10, 200), 190);
    EXPECT_NEAR(MouseLongitude(-10, 0, 0), 0, 1e-9);    // 9 o'clock
    EXPECT_NEAR(MouseLongitude(0, 10, 0), 90, 1e-9);    // below the centre
    EXPECT_NEAR(MouseLongitude(10, 0, 0), 180, 1e-9);   // 3 o'clock
    EXPECT_NEAR(MouseLongitude(0, -10, 30), 300, 1e-9); // above, turned
}

// The renderer's wheel as a user clicks it: a natal chart drawn on a page
// with the shipped two-ring design; a press where each glyph was drawn
// finds that point.
class RenderedWheelHit : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        MakeStandardCatalogue();
        folder_ = MakeTempFolder("wheelhitpage");
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        FolderPaths[fpTemporary] = folder_;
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
        r.Details.Name = "Click test";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        r.HouseSystem = 1;
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        ASSERT_GE(slot_, 1);
        ChartSlot(slot_).ChartId = NextChartId();

        PageClass page;
        page.InitNewPage();
        page.Description = "Natal Chart";
        page.Title = "Natal";
        PageFormat& f = *page.GetFormat(1);
        f.XPixels = 800;
        f.YPixels = 800;
        f.LogPixels = 96;
        f.SetAllMargins(0.01f);
        f.SetNumObjects(0, false);
        auto wheel = std::make_shared<PageObject>();
        wheel->ObjectClassID = 2; // a wheel of one chart
        wheel->SetOrigin(1, 0.5f);
        wheel->SetOrigin(2, 0.5f);
        wheel->SetLength(1, 0.95f);
        wheel->SetLength(2, 0.95f);
        wheel->WheelFile = "uni2";
        wheel->NumCharts = 1;
        f.AddObject(wheel);
        file_ = folder_ + "natal.pag";
        ASSERT_TRUE(WritePageFile(file_, page));
    }
    void TearDown() override { ResetProgramState(); }
    std::string folder_, file_;
    int slot_ = 0;
};

TEST_F(RenderedWheelHit, PressAtEveryDrawnGlyphFindsItsPoint)
{
    const std::vector<std::int16_t> ids{0, ChartSlot(slot_).ChartId};
    bool selected = false;
    // Where the renderer writes each text, then the same page in window 2,
    // which records the wheel's layout.
    RecordingDrawContext dc(CapsForSize(800, 800, 96, 96));
    PageTarget recorded;
    recorded.Context = &dc;
    ASSERT_FALSE(
        RenderPage({pdkScreen, recorded, 0, file_, 0, ids, selected, true, 0, HitSettings()})
            .Failed);
    WindowBuffer window(800, 800);
    PageTarget target;
    target.Window = &window;
    ASSERT_FALSE(
        RenderPage({pdkScreen, target, 2, file_, 0, ids, selected, true, 0, HitSettings()}).Failed);
    window.Image().save(QString::fromStdString(folder_ + "clicked_wheel.png"));
    ASSERT_EQ(PageWindows.WindowWheelCount[2], 1);
    const WheelLayoutRecord& l = PageWindows.WindowWheelLayout[2][1];

    const CalcChartSlot& chart = ChartSlot(slot_);
    ASSERT_GE(chart.DisplayedPointCount, 10);
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    WheelMouseOptions options;
    options.design = WheelDesignOptionsOf(PageSettingsNow(), false);
    RecordingForm form;
    int pressed = 0;
    for (int i = 1; i <= chart.DisplayedPointCount; ++i) {
        const int p = chart.DisplayedPoints[static_cast<size_t>(i)];
        const QString glyph = DrawnGlyphs(TheGlyphSet->Point(static_cast<std::int16_t>(p)));
        // The text of this glyph drawn nearest the point's ray.
        const double wanted = chart.DisplayAngle[static_cast<size_t>(p)];
        const DrawCall* best = nullptr;
        double bestGap = 360;
        for (const DrawCall& t : texts) {
            if (t.Text != glyph)
                continue;
            const double x = t.Points[0].x();
            const double y = t.Points[0].y() + t.State.Font.Height / 2.0;
            const double gap = WheelAngleDifference(
                MouseLongitude(x - l.CentreX, y - l.CentreY, chart.Cusps[1]), wanted);
            if (gap < bestGap) {
                bestGap = gap;
                best = &t;
            }
        }
        ASSERT_NE(best, nullptr) << "no glyph drawn for point " << p;
        const auto x = static_cast<float>(best->Points[0].x());
        const auto y = static_cast<float>(best->Points[0].y() + best->State.Font.Height / 2.0);
        WheelHit hit;
        DialState dial;
        HandleWheelMouse(form, 2, x, y, 6, 5, options, hit, dial);
        EXPECT_EQ(hit.kind, whPoint) << "point " << p << " at " << x << "," << y;
        EXPECT_EQ(hit.point1, p) << "at " << x << "," << y;
        EXPECT_EQ(hit.slot1, slot_);
        EXPECT_NEAR(hit.longitude, chart.Longitude[static_cast<size_t>(p)], 1e-4);
        ++pressed;
    }
    EXPECT_EQ(pressed, chart.DisplayedPointCount);
}

} // namespace
} // namespace zn::test
