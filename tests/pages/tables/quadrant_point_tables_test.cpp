// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/extra_point_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/quadrants_object.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "platform/record_io.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Tests the page tables that count a chart's points by quadrant and list extra ring points and
// user-defined points. A typical test calculates a chart with Chart, overwrites the angles and the
// points it cares about, then either calls a counting, drawing or filling routine directly or goes
// through the page renderer. List fillers leave their cells in the shared model behind
// CurrentPageTables, which Row and LastRow read back; drawing is checked through the calls a
// recording context has kept. The point selection, chart slots and page tables are program-wide
// state, so SetUp prepares them, TearDown resets, and a test that fills twice clears the tables in
// between.
class QuadrantPointTablesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        // The file name is appended with no separator, so ZN_RESOURCES_DIR has to end in a slash.
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
        RegisterPageTableProcedures();
        settings.calc = CalcOptions();
        // The device has the same 1200 by 900 pixels as the image and recorder in the rendering
        // test, whose frame checks multiply page fractions by those two numbers.
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        ClearPageTables();
        // The points folder has to exist before a test writes its .pte or .ptu file there.
        std::filesystem::create_directories(FolderPaths[fpPointsColors]);
        std::filesystem::create_directories(FolderPaths[fpSettings]);
    }
    void TearDown() override
    {
        // Fillers, painters and extra point files are held outside the fixture object, so they
        // would otherwise carry over into the next test.
        RemoveTableFillersAndPainters();
        ResetExtraPointFiles();
        home.reset();
        ResetProgramState();
    }

    // Calculates a radix chart for noon UT with fixed details and returns its slot number, which
    // the tests pass to ChartSlot and the table routines. Tests that depend on exact longitudes
    // overwrite them in the slot afterwards.
    static int Chart()
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 14;
        r.Details.DateTime.hour = 12;
        r.Details.Zone = MakeZoneRecord(0, "UT");
        r.Details.Latitude = 51.5f;
        r.Details.Longitude = 0.1f;
        r.HouseSystem = 1;
        return CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
    }
    // Builds an object whose class has the given object type by searching class ids 1 to 91. Ids
    // without a class are skipped, and if several classes share the type the highest id wins
    // because the loop runs on. With no match ObjectClassID keeps its default, which the rendering
    // test rules out by asserting that it is above 0.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        return object;
    }
    // Collects the texts of one table row in cell order, so an index into the result is a position
    // across all blocks: with four cells a point, index 2 is the name in the first block and index
    // 6 the name in the second. Cells are numbered from 1, and a row without cells gives an empty
    // vector.
    static std::vector<std::string> Row(int row)
    {
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row)
                texts.push_back(m.Cell(i).Text);
        return texts;
    }
    // Gives the highest row that holds a cell, or 0 for an empty model. Rows reserved by the block
    // limit but left without cells do not count, which is why it can be lower than BlockRowLimit.
    static int LastRow()
    {
        int last = 0;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            last = std::max<int>(last, m.Cell(i).Row);
        return last;
    }
    // Makes a record with a fixed longitude. The short name is the first three characters, so
    // \"Point 1\" becomes \"Poi\", and the glyph is the single byte A0, which tests search for to
    // find the glyph cell.
    static ExtraPointRecord Fixed(const std::string& name, double longitude)
    {
        ExtraPointRecord r;
        r.kind = 2;
        r.longitude = longitude;
        r.name = name;
        r.shortName = name.substr(0, 3);
        r.glyph = "\xA0";
        r.glyphColour = 0x0000C0;
        return r;
    }
    // Makes n points named \"Point 1\" onwards at 10, 20, 30 degrees and so on. The longitude is
    // stored both in the record and in the computed position, so a test can change one and see
    // which of them the table prints.
    static std::vector<ListedExtraPoint> Points(int n)
    {
        std::vector<ListedExtraPoint> points;
        for (int i = 1; i <= n; ++i)
            points.push_back({Fixed("Point " + std::to_string(i), i * 10.0), {}});
        for (int i = 0; i < n; ++i)
            points[static_cast<size_t>(i)].position.longitude = (i + 1) * 10.0;
        return points;
    }
    // Writes the encoded records one after another with nothing before or between them, so an
    // empty list produces a file of no bytes.
    static void WritePoints(const std::string& path, const std::vector<ExtraPointRecord>& records)
    {
        std::string bytes;
        for (const ExtraPointRecord& r : records)
            bytes += EncodeExtraPointRecord(r);
        WriteFileBytes(path, bytes);
    }

    // Optional so that the temporary home can be created after the base class has been set up and
    // removed before ResetProgramState runs, instead of living as long as the fixture.
    std::optional<TempHome> home;
    PageSettings settings;
};

// A chart with its Ascendant at 15 Aries and its MC at 10 Capricorn, and
// only the given points (at the given longitudes) selected.
struct Placed {
    // The same number indexes the slot's Longitude array and names the point in
    // ReportPointSelection.
    int point;
    double longitude;
};
// Changes the slot in place and returns it. The selection is cleared first, so repeated calls on
// one slot do not add up; longitudes from an earlier call stay in the slot but belong to points no
// longer selected. Only the Ascendant and MC are stored, the opposite angles following from them:
// 15 + 180 = 195 and 280 - 180 = 100.
int AnglesChart(int slot, const std::vector<Placed>& placed)
{
    CalcChartSlot& chart = ChartSlot(slot);
    chart.Longitude[ptAscendant] = 15;
    chart.Longitude[ptMC] = 280;
    for (int p = 1; p <= kMaxPoints; ++p)
        ReportPointSelection.Select(p, 1, false);
    for (const Placed& p : placed) {
        chart.Longitude[static_cast<size_t>(p.point)] = p.longitude;
        ReportPointSelection.Select(p.point, 1, true);
    }
    return slot;
}

TEST_F(QuadrantPointTablesTest, QuadrantsByHorizonAndMeridian)
{
    // The four cases lying exactly on an angle fix which side owns the boundary: going up in
    // longitude, each quadrant starts at its angle and stops short of the next. East and below
    // therefore runs from 15 up to but not including 100, west and below from 100 up to 195.
    struct Case {
        double longitude;
        bool east, below;
    };
    // Ascendant 15 Aries, Descendant 15 Libra, MC 10 Capricorn, IC 10 Cancer.
    const std::vector<Case> cases{{20, true, true},    // 20 Aries: houses 1 to 3
                                  {200, false, false}, // 20 Libra: houses 7 to 9
                                  {15, true, true},    // on the Ascendant: below
                                  {195, false, false}, // on the Descendant: above
                                  {280, true, false},  // on the MC: east
                                  {100, false, true},  // on the IC: west
                                  {290, true, false},  // houses 10 to 12
                                  {150, false, true}}; // houses 4 to 6
    const int slot = Chart();
    for (const Case& c : cases) {
        AnglesChart(slot, {{ptSun, c.longitude}});
        const QuadrantCounts counts = CountQuadrants(slot, false);
        // All four counts are compared, so a point counted in two quadrants fails as surely as one
        // counted in the wrong place.
        for (const bool east : {false, true})
            for (const bool below : {false, true})
                EXPECT_EQ(counts.At(east, below), east == c.east && below == c.below ? 1 : 0)
                    << c.longitude << " east " << east << " below " << below;
    }
}

TEST_F(QuadrantPointTablesTest, AnglesNeverCountWeightedOrNot)
{
    const int slot = Chart();
    // The Vertex at 200 would fall west and above, and the East Point at 30 would join the Sun
    // east and below, so either one being counted changes a number checked here.
    AnglesChart(slot, {{ptSun, 20}, {ptVertex, 200}, {ptEastPoint, 30}});
    // AnglesChart deselects the angles, so they are selected again here; otherwise their absence
    // from the counts would prove nothing.
    ReportPointSelection.Select(ptAscendant, 1, true);
    ReportPointSelection.Select(ptMC, 1, true);
    const QuadrantCounts plain = CountQuadrants(slot, false);
    EXPECT_EQ(plain.At(true, true), 1);
    EXPECT_EQ(plain.At(false, false) + plain.At(true, false) + plain.At(false, true), 0);
    // The default weights give the Sun 3.
    const QuadrantCounts weighted = CountQuadrants(slot, true);
    EXPECT_EQ(PointWeights[ptSun], 3);
    EXPECT_EQ(weighted.At(true, true), 3);
    EXPECT_EQ(weighted.At(false, false), 0);
    // Nothing selected: every count 0.
    AnglesChart(slot, {});
    const QuadrantCounts none = CountQuadrants(slot, false);
    for (const auto& row : none.count)
        for (const std::int16_t c : row)
            EXPECT_EQ(c, 0);
}

TEST_F(QuadrantPointTablesTest, QuadrantCirclesAndTheirNumbers)
{
    const int slot = Chart();
    // The Sun and Moon fall east and below, Mars west and above, Venus east and above, Jupiter
    // west and below. That gives quarters of 2, 1, 1 and 1, halves of 3 east and 2 west, and
    // halves of 3 below and 2 above.
    AnglesChart(slot, {{ptSun, 20}, {ptMoon, 30}, {ptMars, 200}, {ptVenus, 290}, {ptJupiter, 150}});
    PageObject object = OfType(20);
    RecordingDrawContext dc;
    DrawQuadrantsObject(dc, slot, object, {0, 0, 300, 100});
    // Height 100: centre 50, radius 45; the thirds' centres 50, 150, 250.
    const auto circles = dc.CallsNamed("Ellipse");
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].Box, (DeviceBox{5, 5, 95, 95}));
    EXPECT_EQ(circles[2].Box, (DeviceBox{205, 5, 295, 95}));
    // Quartered, halved east-west (a vertical line), halved above-below.
    EXPECT_EQ(dc.CountOf("Line"), 4);
    // Numbers stand 18 pixels from a circle's centre along each axis used, so in the first circle
    // they are at x 32 and 68. East is on the left, as on a chart wheel.
    const int d = 18; // 45 / 2.5
    struct Expected {
        int x;
        int dy; // from the centre: +d below, -d above
        const char* text;
    };
    // The order matters, since texts are compared by index: the four quarters, then east and west,
    // then below and above.
    const std::vector<Expected> expected{{50 - d, d, "2"}, {50 - d, -d, "1"}, {50 + d, -d, "1"},
                                         {50 + d, d, "1"}, {150 - d, 0, "3"}, {150 + d, 0, "2"},
                                         {250, d, "3"},    {250, -d, "2"}};
    const auto texts = dc.CallsNamed("TextOut");
    // The height depends on the font, so it is measured from the first number, which belongs at 50
    // + 18, and the other numbers must show the same lift.
    ASSERT_EQ(texts.size(), expected.size());
    // Half the font's height lifts each number's top above its place.
    const int h2 = 50 + d - texts[0].Points[0].y();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Text.toStdString(), expected[i].text) << i;
        EXPECT_EQ(texts[i].Points[0].x(), expected[i].x) << i;
        EXPECT_EQ(texts[i].Points[0].y(), 50 + expected[i].dy - h2) << i;
        EXPECT_EQ(texts[i].State.TextAlign, taCenter | taTop);
    }
    EXPECT_GT(h2, 0);
}

TEST_F(QuadrantPointTablesTest, PointListBlocksHoldAnEvenNumberOfRows)
{
    const int slot = Chart();
    PageObject object = OfType(57);
    object.HorzBlocks = 2;
    FillExtraPointsList("EXTRA CHART RING POINTS", Points(7), false, slot, 1, object);
    // Int(3.5 - 0.01) + 1 = 4 rows a block: points 1-4, then 5-7.
    EXPECT_EQ(BlockRowLimit(), 5);
    EXPECT_EQ(Row(1).size(), 1u);
    ASSERT_EQ(Row(2).size(), 8u);
    EXPECT_EQ(Row(2)[2], " Point 1");
    EXPECT_EQ(Row(2)[6], " Point 5");
    EXPECT_EQ(Row(4).size(), 8u);
    // The second block has only three points, so the last row holds just the four cells of point
    // 4.
    ASSERT_EQ(Row(5).size(), 4u);
    EXPECT_EQ(Row(5)[2], " Point 4");
    EXPECT_EQ(LastRow(), 5);
    EXPECT_EQ(CurrentPageTables().Row(1).RuleStyle, 1);

    // Five in one block: five rows raised to six, one left empty.
    ClearPageTables();
    object.HorzBlocks = 1;
    FillExtraPointsList("EXTRA CHART RING POINTS", Points(5), false, slot, 1, object);
    // Int(5 - 0.01) + 1 gives 5, raised to the even 6, and the heading makes 7. Only five points
    // have cells, so the last used row is 6.
    EXPECT_EQ(BlockRowLimit(), 7);
    EXPECT_EQ(LastRow(), 6);

    // No points: the heading alone.
    ClearPageTables();
    FillExtraPointsList("EXTRA CHART RING POINTS", {}, false, slot, 1, object);
    EXPECT_EQ(LastRow(), 1);
}

TEST_F(QuadrantPointTablesTest, PointCellsTakeTheRecordsTextsAndPositions)
{
    const int slot = Chart();
    PageObject object = OfType(57);
    std::vector<ListedExtraPoint> points = Points(2);
    // A position of -1 stands for no position. The record still says 20, so the dash shows that
    // the table reads the computed position and not the record. In the same way the first point
    // prints 45.5 although its record says 10.
    points[1].position.longitude = -1;
    points[0].position.longitude = 45.5;
    points[0].position.longitudeSpeed = -0.2;
    FillExtraPointsList("EXTRA CHART RING POINTS", points, false, slot, 1, object);
    const auto first = Row(2);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1], " Poi");
    EXPECT_EQ(first[2], " Point 1");
    const GlyphSet& g = *TheGlyphSet;
    // 45.5 is 15.5 degrees into the second sign, hence 15 degrees 30 minutes, and the negative
    // speed adds the retrograde mark.
    EXPECT_EQ(first[3], "  15" + g.Degree() + g.Sign(2) + "30 " + g.Retrograde());
    // Without a position: "  -".
    const auto second = Row(3);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[3], "   -");
    const PageTableModel& m = CurrentPageTables();
    for (int i = 1; i <= m.CellCount(); ++i)
        if (m.Cell(i).Row == 3) {
            EXPECT_EQ(m.Cell(i).Colour, 0x0000C0);
        }
}

TEST_F(QuadrantPointTablesTest, UserPointGlyphThatNeedsTheSymbolFontGetsIt)
{
    const int slot = Chart();
    PageObject object = OfType(83);
    std::vector<ListedExtraPoint> points = Points(2);
    // Both records name the same font, so the glyph is the only thing that can make the first
    // point's font differ from the second's.
    points[0].record.glyph = TheGlyphSet->SpiritGlyph();
    points[0].record.glyphFont = "Some Other Font";
    points[1].record.glyphFont = "Some Other Font";
    FillExtraPointsList("USER-DEFINED POINTS", points, true, slot, 1, object);
    const PageTableModel& m = CurrentPageTables();
    std::vector<std::string> fonts;
    // Row 1 is the heading and is left out. Exactly one cell may hold this glyph, so the font
    // found is surely that of the first point.
    for (int i = 1; i <= m.CellCount(); ++i)
        if (m.Cell(i).Row >= 2 && m.Cell(i).Text.find(points[0].record.glyph) != std::string::npos)
            fonts.push_back(TheFontManager->Catalog(m.Cell(i).Font).Name());
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0], FontManager::kForceTrueType);
    // The other point keeps the font its record names, not bold.
    for (int i = 1; i <= m.CellCount(); ++i)
        if (m.Cell(i).Row == 3 && m.Cell(i).Text.find("\xA0") != std::string::npos) {
            EXPECT_EQ(TheFontManager->Catalog(m.Cell(i).Font).Name(), "Some Other Font");
            EXPECT_FALSE(TheFontManager->Catalog(m.Cell(i).Font).Bold());
        }
}

TEST_F(QuadrantPointTablesTest, ExtraRingFileIsReadAndComputedForTheChart)
{
    const int slot = Chart();
    // The setting holds the bare name, while the file on disk carries the .pte extension.
    settings.ExtraFileName = "mine";
    WritePoints(FolderPaths[fpPointsColors] + "mine.pte",
                {Fixed("Gate", 100.25), Fixed("Well", 200.5), Fixed("Hill", 310)});
    PageObject object = OfType(57);
    DrawExtraRingPointsTable(slot, 1, object, settings);
    EXPECT_NE(Row(1).at(0).find("EXTRA CHART RING POINTS"), std::string::npos);
    const GlyphSet& g = *TheGlyphSet;
    ASSERT_EQ(Row(2).size(), 4u);
    EXPECT_EQ(Row(2)[2], " Gate");
    // 100.25 is 10.25 degrees into the fourth sign, and a quarter of a degree is 15 minutes. Row 4
    // holds the third record: 310 is 10 degrees into the eleventh sign.
    EXPECT_EQ(Row(2)[3], "  10" + g.Degree() + g.Sign(4) + "15");
    EXPECT_EQ(Row(4)[3], "  10" + g.Degree() + g.Sign(11) + "00");
    // An empty file: the heading alone.
    ClearPageTables();
    WritePoints(FolderPaths[fpPointsColors] + "none.pte", {});
    settings.ExtraFileName = "none";
    DrawExtraRingPointsTable(slot, 1, object, settings);
    EXPECT_EQ(LastRow(), 1);
}

// The three kinds through the page renderer: on the recording context every
// text inside its own frame, and on an image for a person to look at. The
// user-defined points table is drawn only when the chart has such points.
TEST_F(QuadrantPointTablesTest, EveryKindDrawsInsideItsFrame)
{
    const int slot = Chart();
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20})
        ReportPointSelection.Select(p, 1, true);
    settings.ExtraFileName = "mine";
    WritePoints(FolderPaths[fpPointsColors] + "mine.pte",
                {Fixed("Gate", 100.25), Fixed("Well", 200.5), Fixed("Hill", 310),
                 Fixed("Tower", 12), Fixed("Bridge", 77.75)});
    settings.UDPFileName = "own";
    WritePoints(FolderPaths[fpPointsColors] + "own.ptu",
                {Fixed("Sun Moon Midpoint", 0), Fixed("Vertex Antiscion", 0)});
    // Two extra points raise PointCount to 52, so the user-defined points are numbers 51 and 52.
    // The chart was calculated before this, so their longitudes are put into the slot by hand.
    SetExtraPointCount(2);
    ASSERT_EQ(PointCount, 52);
    ChartSlot(slot).Longitude[51] = 123.5;
    ChartSlot(slot).Longitude[52] = 301.25;
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    // Positions and sizes are fractions of the page. The frames leave vertical gaps of at least
    // 0.04, or 36 pixels, so a text cannot count for two of them even with the one pixel of
    // tolerance.
    struct Box {
        int type;
        float x, y, w, h;
        std::int16_t lines, blocks;
    };
    const std::vector<Box> placed{{20, 0.01f, 0.01f, 0.6f, 0.2f, 0, 1},
                                  {57, 0.01f, 0.25f, 0.6f, 0.2f, 5, 1},
                                  {83, 0.01f, 0.5f, 0.6f, 0.12f, 2, 1}};
    std::vector<PageObject> objects;
    for (const Box& b : placed) {
        PageObject o = OfType(b.type);
        ASSERT_GT(o.ObjectClassID, 0) << b.type;
        o.SetOrigin(1, b.x);
        o.SetOrigin(2, b.y);
        o.SetLength(1, b.w);
        o.SetLength(2, b.h);
        // Height over width in pixels, not in page fractions: for the first frame 0.2 * 900 / (0.6
        // * 1200) = 0.25.
        o.YRatio = b.h * 900.0f / (b.w * 1200.0f);
        o.TextLines = b.lines;
        o.HorzBlocks = b.blocks;
        o.FrameType = 1;
        o.FontSize = 14;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    QImage image(1200, 900, QImage::Format_RGB32);
    // A new QImage has undefined contents until it is filled.
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
    // The first pass matches the 52 points in use; the second reports 50, meaning no user-defined
    // points, and must leave that table's frame without text.
    for (const int userPoints : {52, 50}) {
        recorder.Clear();
        for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
            TableObjectContext context;
            context.Dc = dc;
            // The objects ask for chart number 1, so index 0 is a filler and index 1 holds the
            // real slot.
            context.Slots = {0, slot};
            context.Page = &page;
            context.Format = page.GetFormat(1).get();
            context.Settings = settings;
            context.UserPointsInUse = userPoints;
            for (const PageObject& o : objects)
                RenderTableObject(context, o);
            if (dc == &painter && userPoints == 52) {
                qp.end();
                EXPECT_TRUE(
                    image.save(QString::fromStdString(folder + "quadrant_point_tables.png")));
            }
        }
        const auto texts = recorder.CallsNamed("TextOut");
        // Tests the point a text is anchored at, not the area it covers, with one pixel to spare
        // for rounding. The first frame accepts x from 11 to 733 and y from 8 to 190.
        const auto in = [](const DrawCall& t, const Box& b) {
            const double x = t.Points[0].x(), y = t.Points[0].y();
            return x >= b.x * 1200.0 - 1 && x <= (b.x + b.w) * 1200.0 + 1 && y >= b.y * 900.0 - 1 &&
                   y <= (b.y + b.h) * 900.0 + 1;
        };
        for (const Box& b : placed) {
            const auto inside = std::count_if(texts.begin(), texts.end(),
                                              [&](const DrawCall& t) { return in(t, b); });
            if (b.type == 83 && userPoints == 50)
                EXPECT_EQ(inside, 0);
            else
                EXPECT_GE(inside, 8) << b.type;
        }
        // The counts above would not notice a stray text, so each one must also lie in some frame.
        for (const DrawCall& t : texts)
            EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [&](const Box& b) {
                return in(t, b);
            })) << t.Text.toStdString();
        if (userPoints == 52) {
            // This name occurs only in own.ptu, so finding it shows that the file was read and its
            // record reached the page.
            const bool named = std::any_of(texts.begin(), texts.end(), [](const DrawCall& t) {
                return t.Text.contains("Vertex Antiscion");
            });
            EXPECT_TRUE(named);
        }
    }
}

} // namespace
} // namespace zn::test
