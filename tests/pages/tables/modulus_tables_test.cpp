// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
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
#include "pages/tables/balance_tables.h"
#include "pages/tables/midpoint_tree_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/report_values.h"
#include "pages/tables/strip_diagrams.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"

namespace zn::test {
namespace {

// These tests check the element, mode and ray tables, the midpoint trees and the modulus,
// declination and latitude strips by the cells, graphics and drawing calls they produce. Most put
// invented positions straight into one chart slot, call a drawing function, and read the result
// back from the shared page-table model or from a recording context. The slot, the point selection
// and the model are program-wide state, so a test that draws tables more than once clears the
// model in between. The last test instead calculates a real chart and sends several objects
// through the common renderer, to an image and to a recorder.
constexpr int kModulusSlot = 5;

class ModulusTablesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        InitRaysDefaults();
        MakeStandardCatalogue();
        // Both folder paths have to be set before the colour files are loaded, since the two load
        // calls below build their file names from the second one.
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(FolderPaths[fpPointsColors] + "elements.csg", SignColours, 14, status);
        LoadColourFile(FolderPaths[fpPointsColors] + "tradit.cpt", PointColours, 100, status);
        RegisterPageTableProcedures();
        ChartSlot(kModulusSlot).Chart.ChartClass = ChartClassNatal;
        ChartSlot(kModulusSlot).Chart.Coordinates = 1;
        CurrentPageDevice.Kind = pdkScreen;
        // The closing test depends on this size: it converts frame fractions to pixels with 1200
        // and 900 and makes its image and contexts equally large.
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // Writes a position directly into the slot, without calculating a chart, and selects the point
    // in list 1. Selections add up over calls, so a test that runs several cases has to assign a
    // fresh PointSelection or earlier points may still be counted.
    static void Place(int point, double longitude, double declination = 0, double latitude = 0)
    {
        CalcChartSlot& s = ChartSlot(kModulusSlot);
        s.Longitude[point] = longitude;
        s.Declination[point] = declination;
        s.Latitude[point] = latitude;
        ReportPointSelection.Select(point, 1, true);
    }
    // Finds the class id for an object type by trying ids 1 to 91. The last match wins, and
    // without a match the id keeps its default, which is why the closing test asserts that it is
    // above 0. The 40 lines and one block are only starting values for tests to override.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        object.TextLines = 40;
        object.HorzBlocks = 1;
        return object;
    }
    // Goes through the whole cell list because the cells of a row need not be stored together: a
    // second block returns to rows that the first has already filled. The pointers lead into the
    // model, so use them before it is cleared or filled again.
    static std::vector<const PageTableCell*> CellsOfRow(int row)
    {
        std::vector<const PageTableCell*> cells;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row)
                cells.push_back(&m.Cell(i));
        return cells;
    }
    static std::string TextAt(int row, int column)
    {
        for (const PageTableCell* c : CellsOfRow(row))
            if (static_cast<int>(c->Column) == column)
                return c->Text;
        return "<none>";
    }
    static bool HasText(const std::string& text)
    {
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Text == text)
                return true;
        return false;
    }
    // Copies the graphics out of the model, so the result stays usable after the tables are
    // cleared.
    static std::vector<PageTableGraphic> Graphics()
    {
        std::vector<PageTableGraphic> g;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.GraphicCount(); ++i)
            g.push_back(m.Graphic(i));
        return g;
    }
    static std::string Glyph(int point)
    {
        return TheGlyphSet->Point(static_cast<std::int16_t>(point));
    }

    // Held as an optional so that the home can be created in SetUp after the base class has run,
    // and destroyed in TearDown before the program state is reset.
    std::optional<TempHome> home;
    ReportSettings reports;
};

// ---- Balances ----

TEST_F(ModulusTablesTest, BalancesWithNothingSelectedShowZerosAndEmptyBars)
{
    PageObject counts = OfType(21);
    DrawElementsModesTable(kModulusSlot, 1, counts);
    CloseTableRows();
    EXPECT_EQ(TextAt(1, 1), "ELEM");
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(TextAt(row, 2), "0") << row;
    ClearPageTables();
    PageObject graph = OfType(24);
    DrawElementsModesTable(kModulusSlot, 1, graph);
    EXPECT_EQ(TextAt(1, 1), "ELEMENTS");
    // One bar for each of the four elements. The largest count is 0 here, and the share still has
    // to come out as 0: a division of 0 by 0 would give NaN, which the comparison below rejects.
    ASSERT_EQ(Graphics().size(), 4u);
    for (const PageTableGraphic& g : Graphics()) {
        EXPECT_EQ(g.Kind, 1);
        EXPECT_EQ(g.Value, 0.0f);
    }
}

TEST_F(ModulusTablesTest, WeightedElementsCountTheDefaultWeights)
{
    // Every point from the Moon to the Midheaven in Aries: fire takes the
    // sum of their default weights.
    LoadRulershipTables(); // as at start-up: the weights with the rulerships
    // Longitude 10 lies in the first 30 degrees, so every point falls in Aries and the other three
    // elements get nothing.
    for (int p = ptMoon; p <= ptMC; ++p)
        Place(p, 10);
    PageObject o = OfType(21);
    o.Weighted = true;
    DrawElementsModesTable(kModulusSlot, 1, o);
    EXPECT_EQ(TextAt(1, 1), "ELEM*");
    // Moon, Earth, Sun, Ascendant, MC 3; Mercury, Venus, Mars 2;
    // Jupiter to Pluto 1; the rest 0.
    EXPECT_EQ(TextAt(2, 2), std::to_string(5 * 3 + 3 * 2 + 5 * 1));
    EXPECT_EQ(TextAt(3, 2), "0");
}

TEST_F(ModulusTablesTest, GroupsFillTheBlocksInTurn)
{
    Place(ptSun, 5);    // Aries: fire
    Place(ptMoon, 35);  // Taurus: earth
    Place(ptVenus, 65); // Gemini: air
    Place(ptMars, 95);  // Cancer: water
    // 125 lies in Leo (120 to 150), a second fire sign, so fire counts 2 while each of the other
    // elements counts 1.
    Place(ptJupiter, 125);
    PageObject o = OfType(21);
    o.HorzBlocks = 2;
    DrawElementsModesTable(kModulusSlot, 1, o);
    // Four elements in two blocks make two rows a block, and the title row brings the limit to 3.
    // A block is two columns wide, name and count, so elements 3 and 4 start again at row 2 in
    // column 3.
    EXPECT_EQ(BlockRowLimit(), 3);
    EXPECT_EQ(TextAt(2, 1), ElementNames[1]);
    EXPECT_EQ(TextAt(2, 2), "2");
    EXPECT_EQ(TextAt(3, 1), ElementNames[2]);
    EXPECT_EQ(TextAt(2, 3), ElementNames[3]);
    EXPECT_EQ(TextAt(3, 3), ElementNames[4]);
    EXPECT_EQ(TextAt(3, 4), "1");

    ClearPageTables();
    PageObject rays = OfType(23);
    rays.HorzBlocks = 3;
    rays.TitleOn = false;
    DrawElementsModesTable(kModulusSlot, 1, rays);
    // Seven rays in three blocks need three rows, rounded up, and there is no title row to add.
    // The blocks hold rays 1 to 3, 4 to 6 and 7 alone, so ray 7 stands at row 1, column 5 with no
    // cell beneath it.
    EXPECT_EQ(BlockRowLimit(), 3);
    EXPECT_EQ(TextAt(1, 1), RayNames[1]);
    EXPECT_EQ(TextAt(3, 3), RayNames[6]);
    EXPECT_EQ(TextAt(1, 5), RayNames[7]);
    EXPECT_EQ(TextAt(2, 5), "<none>");
}

TEST_F(ModulusTablesTest, RaysCountEveryRayOfTheSign)
{
    // Sagittarius has rays 6, 5 and 4, Aries 1 and 7 (the program's own).
    Place(ptSun, 245);
    Place(ptMoon, 250);
    Place(ptMercury, 255);
    Place(ptVenus, 5);
    PageObject o = OfType(23);
    // Each of the three points in Sagittarius adds one to rays 4, 5 and 6, and the one in Aries
    // adds one to rays 1 and 7. The counts therefore sum to 11 although only four points are
    // placed.
    DrawElementsModesTable(kModulusSlot, 1, o);
    std::vector<std::string> counts;
    for (int row = 2; row <= 8; ++row)
        counts.push_back(TextAt(row, 2));
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "0", "0", "3", "3", "3", "1"}));
    ClearPageTables();
    PageObject graph = OfType(26);
    DrawElementsModesTable(kModulusSlot, 1, graph);
    const std::vector<PageTableGraphic> g = Graphics();
    ASSERT_EQ(g.size(), 7u);
    // The largest count is 3, so ray 1 with a count of 1 gets a third of the full bar and ray 4
    // the whole of it. The vector starts at 0 and the rays at 1, hence g[3] for ray 4.
    EXPECT_FLOAT_EQ(g[0].Value, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(g[3].Value, 1.0f);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(g[static_cast<size_t>(r - 1)].Colour, RayColours[static_cast<size_t>(r)]);
}

TEST_F(ModulusTablesTest, RayCountsRoundAfterEveryAddition)
{
    // Aries gives half its count to ray 1, Taurus all of it.
    SignRaysTable[1] = SignRays{1, {0, 1, 0, 0}, {0, 0.5f, 0, 0}};
    // The ray number and its share stand at index 1 of their arrays; index 0 is left at zero.
    SignRaysTable[2] = SignRays{1, {0, 1, 0, 0}, {0, 1.0f, 0, 0}};
    struct Case {
        std::vector<double> longitudes; // in point order
        const char* ray1;
    };
    // Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2. The last
    // case shows that rounding happens at each step: 1, then 1.5 to 2, then 3, whereas rounding
    // only the final sum of 2.5 would give 2.
    const std::vector<Case> cases{
        {{5}, "0"},         // 0 + 0.5 rounds to 0
        {{35, 5}, "2"},     // 1 + 0.5 rounds to 2
        {{35, 5, 5}, "2"},  // 2 + 0.5 rounds to 2
        {{35, 35, 5}, "2"}, // 2 + 0.5 rounds to 2
        {{35, 5, 35}, "3"}, // 2, then + 1
    };
    for (const Case& c : cases) {
        ReportPointSelection = PointSelection{};
        ClearPageTables();
        // The points take consecutive numbers from Mercury on, so the order of the longitudes is
        // the order in which their shares are added.
        int p = ptMercury;
        for (double l : c.longitudes)
            Place(p++, l);
        PageObject o = OfType(23);
        DrawElementsModesTable(kModulusSlot, 1, o);
        EXPECT_EQ(TextAt(2, 2), c.ray1) << c.longitudes.size();
    }
}

TEST_F(ModulusTablesTest, BarsAreSharesOfTheLargestCount)
{
    Place(ptSun, 5);
    Place(ptMoon, 15);
    Place(ptMercury, 25);
    Place(ptVenus, 40);
    PageObject o = OfType(25); // modes: Aries cardinal, Taurus fixed
    DrawElementsModesTable(kModulusSlot, 1, o);
    EXPECT_EQ(TextAt(1, 1), "MODES");
    // Three points in Aries and one in Taurus give the counts 3, 1 and 0, and each bar is its
    // count divided by 3.
    const std::vector<PageTableGraphic> g = Graphics();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FLOAT_EQ(g[0].Value, 1.0f);
    EXPECT_FLOAT_EQ(g[1].Value, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(g[2].Value, 0.0f);
    EXPECT_EQ(g[0].Colour, 0x0000FF);
    EXPECT_EQ(g[1].Colour, 0x00FF00);
}

// ---- Midpoint trees ----

TEST_F(ModulusTablesTest, TreesWithoutItemsOrLinesSayWhy)
{
    PageObject o = OfType(29);
    o.Modulus = 90;
    o.Orb = 1.5f;
    o.HorzBlocks = 3;
    DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
    EXPECT_EQ(TextAt(1, 1).substr(0, 6), "Mod 90");
    EXPECT_EQ(TextAt(1, 1).find("Orb"), std::string::npos); // one block: the short form
    EXPECT_EQ(TextAt(2, 1), " *No items found*");

    // Seven points two degrees apart: the five inner ones are foci of
    // several pairs, the outer two of the pairs around them as well.
    for (int i = 0; i < 7; ++i)
        Place(ptMercury + i, 100 + 2 * i);
    ClearPageTables();
    o.Modulus = 360;
    o.Orb = 0.5f;
    // The seven points give five trees, so three blocks put two in the fullest one. The smallest
    // tree takes three rows, which makes 6 lines, one more than the object has.
    o.TextLines = 5;
    DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
    EXPECT_EQ(TextAt(2, 1), " *Insufficient lines*");
}

TEST_F(ModulusTablesTest, TreeConnectorsAndContinuation)
{
    // Moon at the midpoint of Sun/Mercury and of Venus/Mars; Venus at the
    // midpoint of Sun/Moon.
    Place(ptSun, 0);
    Place(ptVenus, 5);
    Place(ptMoon, 10);
    Place(ptMars, 15);
    Place(ptMercury, 20);
    // Mars at 15 is in turn the midpoint of Moon at 10 and Mercury at 20. That makes three trees
    // in all: the Moon's with two pairs, those of Venus and Mars with one each.
    PageObject o = OfType(29);
    o.Modulus = 360;
    o.Orb = 0.5f;
    DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
    CloseTableRows();
    // Find the Moon's tree by its focal glyph.
    const PageTableModel& m = CurrentPageTables();
    // Rows are numbered from 1, so 0 means not found. The column has to be tested as well as the
    // glyph, because the Moon is also a member of the Venus and Mars trees.
    int moonHeader = 0;
    for (int i = 1; i <= m.CellCount(); ++i)
        if (m.Cell(i).Text == Glyph(ptMoon) && static_cast<int>(m.Cell(i).Column) == 2)
            moonHeader = m.Cell(i).Row;
    ASSERT_GT(moonHeader, 0);
    std::vector<int> moonKinds, venusKinds;
    for (const PageTableGraphic& g : Graphics()) {
        if (g.Row == moonHeader + 1 || g.Row == moonHeader + 2)
            moonKinds.push_back(g.Kind);
    }
    // A tree with several members opens with kind 10, whose vertical line runs on to the bottom of
    // the row, and ends with kind 12, whose line comes from the top and stops at the middle. Two
    // pairs need just these two.
    EXPECT_EQ(moonKinds, (std::vector<int>{10, 12}));
    EXPECT_EQ(TextAt(moonHeader, 4), " Orb");
    // Sun at 0 and Mercury at 20 meet at exactly 10, so the orb begins with 0; the leading space
    // is the padding of the cell.
    EXPECT_EQ(TextAt(moonHeader + 1, 4).substr(0, 2), " 0");

    // Three trees in one block, nine lines: one member a tree, then "--".
    ClearPageTables();
    o.TextLines = 9;
    DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
    CloseTableRows();
    // Only the Moon's tree has more members than its one line can hold, which gives one
    // continuation mark, kind 14. Kind 12 must be absent, as it closes a tree of several members
    // shown in full, while a tree with a single member uses kind 13.
    int continuations = 0, singles = 0;
    for (const PageTableGraphic& g : Graphics()) {
        continuations += g.Kind == 14;
        singles += g.Kind == 13;
        EXPECT_NE(g.Kind, 12);
    }
    EXPECT_EQ(continuations, 1);
    EXPECT_GE(singles, 1);
    // Every tree takes L + 2 = 3 rows; the object always has Z + 1 rows.
    EXPECT_EQ(m.RowCount(), 3 * 3 + 1);
}

TEST_F(ModulusTablesTest, TreeRowsStandUnderEachOtherInTheBlocks)
{
    // The points stand at 100, 102 and so on to 112. Those from 102 to 110 are midpoints of one,
    // two, three, two and one pairs, and the two outermost have no points on both sides. That
    // makes five trees, three in the first block and two in the second.
    for (int i = 0; i < 7; ++i)
        Place(ptMercury + i, 100 + 2 * i);
    PageObject o = OfType(29);
    o.Modulus = 360;
    o.Orb = 0.5f;
    o.HorzBlocks = 2;
    o.TextLines = 60;
    DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
    CloseTableRows();
    const PageTableModel& m = CurrentPageTables();
    // Focal glyphs are the bold ones: column 2 in block 1, 7 in block 2.
    std::vector<int> left, right;
    // The orb headings mark where each tree begins. They stand in column 4 of the first block, and
    // with two blocks any other column belongs to the second.
    for (int i = 1; i <= m.CellCount(); ++i) {
        const PageTableCell& c = m.Cell(i);
        if (c.Text == " Orb" || c.Text == "Orb") {
            (static_cast<int>(c.Column) == 4 ? left : right).push_back(c.Row);
        }
    }
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 2u);
    // A tree takes its member lines plus two rows, so this difference gives the line count. With 3
    // lines, for example, the headings stand in rows 2, 7 and 12, the rules lie under rows 1 and
    // 6, and there are 16 rows in all.
    const int lines = left[1] - left[0] - 2;
    EXPECT_EQ(left[0], 2);
    EXPECT_EQ(left[1], lines + 4);
    EXPECT_EQ(left[2], 2 * lines + 6);
    EXPECT_EQ(right[0], 2);
    EXPECT_EQ(right[1], lines + 4);
    EXPECT_EQ(m.Row(1).RuleStyle, 1);
    EXPECT_EQ(m.Row(lines + 3).RuleStyle, 1);
    EXPECT_EQ(m.RowCount(), 3 * (lines + 2) + 1);
}

TEST_F(ModulusTablesTest, OppositeNodesShareTheTreesOnlyWhenTheModulusDividesHalfACircle)
{
    struct Case {
        float modulus;
        bool southNodeShown;
    };
    // 180 / 45 is a whole number, so both nodes fall on one place and the south one is left out.
    // 180 / 40 is 4.5: the Sun/South Node midpoint at 140 reduces to 20, where the North Node
    // stands, and so it appears in a tree. Modulus 0 counts as 360, where no midpoint of these
    // three points comes within the orb of 1.
    for (const Case c : {Case{45, false}, Case{40, true}, Case{0, false}}) {
        ReportPointSelection = PointSelection{};
        ClearPageTables();
        Place(ptSun, 0);
        Place(ptNorthNode, 100);
        Place(ptSouthNode, 280);
        // Kept for comparison, because leaving a node out of the trees must not change the
        // selection itself.
        const PointSelection before = ReportPointSelection;
        PageObject o = OfType(29);
        o.Modulus = c.modulus;
        o.Orb = 1;
        DrawMidpointTreesTable(kModulusSlot, 1, o, reports);
        EXPECT_EQ(HasText(Glyph(ptSouthNode)), c.southNodeShown) << c.modulus;
        EXPECT_EQ(ReportPointSelection.flags, before.flags) << c.modulus;
        EXPECT_EQ(ReportPointSelection.count, before.count) << c.modulus;
        const ReportValuesLeft left = TakeReportValuesLeft();
        // Asserted first, since the lines below dereference both optionals.
        ASSERT_TRUE(left.modulus && left.orb);
        EXPECT_EQ(*left.modulus, c.modulus > 0 ? c.modulus : 360.0f);
        EXPECT_EQ(*left.orb, 1.0);
    }
}

// ---- Strips ----

class StripTest : public ModulusTablesTest {
  protected:
    // Clears the recorder first, so later counts cover only the latest drawing. It returns just
    // the texts; a test gets the lines of the same drawing from the recorder.
    std::vector<DrawCall> Draw(int kind, float modulus)
    {
        recorder.Clear();
        PageObject o = OfType(kind);
        o.Modulus = modulus;
        o.FontSize = 9;
        if (kind == 28)
            DrawModulusStripObject(recorder, kModulusSlot, o, box);
        else
            DrawDeclinationLatitudeStrip(recorder, kModulusSlot, o, box, kind);
        return recorder.CallsNamed("TextOut");
    }
    // Picks out the scale labels by their closing degree sign, which drops the point glyphs. The
    // sign goes through the glyph map first, because the recorded texts are already in their
    // drawable form.
    static std::vector<QString> Labels(const std::vector<DrawCall>& texts)
    {
        std::vector<QString> labels;
        const QString degree = TheGlyphMap().ToDrawable(TheGlyphSet->Degree());
        for (const DrawCall& t : texts)
            if (t.Text.endsWith(degree))
                labels.push_back(t.Text);
        return labels;
    }
    static std::vector<QString> Expected(int from, int step, int to)
    {
        std::vector<QString> labels;
        for (int v = from; v <= to; v += step)
            labels.push_back(TheGlyphMap().ToDrawable(std::to_string(v) + TheGlyphSet->Degree()));
        return labels;
    }
    // The glyph texts of a point, in drawing order.
    std::vector<DrawCall> GlyphsOf(const std::vector<DrawCall>& texts, int point) const
    {
        std::vector<DrawCall> found;
        for (const DrawCall& t : texts)
            if (t.Text == TheGlyphMap().ToDrawable(Glyph(point)))
                found.push_back(t);
        return found;
    }
    RecordingDrawContext recorder{CapsForSize(800, 600, 96, 96)};
    // An upright box for the declination and latitude strips. Tests of the horizontal modulus
    // strip replace it before drawing, and as each test gets its own fixture the change does not
    // carry over.
    DeviceBox box{100, 50, 300, 450};
};

TEST_F(StripTest, ScaleLabelsFollowTheModulus)
{
    EXPECT_EQ(Labels(Draw(68, 30)), Expected(0, 5, 30));
    EXPECT_EQ(Labels(Draw(69, 90)), Expected(0, 15, 90));
    // The last label is the highest multiple of the step within the modulus: steps of 10 end at
    // 70, and 75 itself gets no label.
    EXPECT_EQ(Labels(Draw(68, 75)), Expected(0, 10, 70));
    box = {50, 100, 750, 200};
    EXPECT_EQ(Labels(Draw(28, 360)), Expected(0, 30, 360));
    EXPECT_EQ(Labels(Draw(28, 0)), Expected(0, 30, 360));
    // No point is placed in this test, so there are no leaders to add to the count.
    EXPECT_EQ(recorder.CountOf("Line"), 3 + 37 + 0);
    EXPECT_EQ(*TakeReportValuesLeft().modulus, 360.0f);
}

TEST_F(StripTest, DeclinationsSitOnTheirSideAndBeyondTheTopJustAboveIt)
{
    Place(ptSun, 0, 23.44);
    Place(ptMoon, 0, -28);
    // The same value as the Sun's declination, so the Sun's leader and the obliquity marks start
    // at one height and the pen style has to tell them apart below.
    ChartSlot(kModulusSlot).Obliquity = 23.44;
    const std::vector<DrawCall> texts = Draw(68, 25);
    const int h = box.Height();
    const int y0 = RoundEven(box.Bottom - 0.03 * h);
    const int y1 = RoundEven(box.Top + 0.03 * h);
    const int a = RoundEven(box.Left + 0.575 * box.Width());
    // y1 is the smaller pixel value, so the factor is negative and larger declinations lie higher
    // up.
    const auto yOf = [&](double v) { return RoundEven(y0 + (y1 - y0) * v / 25); };
    std::vector<DrawCall> lines = recorder.CallsNamed("Line");
    // The leaders start on the scale at the true value.
    bool sunLeader = false, moonLeader = false;
    // Positive declinations lead off to the left of the axis and negative ones to the right. The
    // Moon's 28 exceeds the modulus of 25, so it is drawn at 25.125, half a percent of the scale
    // above the top.
    for (const DrawCall& l : lines) {
        const int shortHalf = RoundEven(0.025 * box.Width());
        sunLeader =
            sunLeader || (l.Points[0] == QPoint(a - shortHalf, yOf(23.44)) && l.Points[1].x() < a);
        moonLeader = moonLeader ||
                     (l.Points[0] == QPoint(a + shortHalf, yOf(25.125)) && l.Points[1].x() > a);
    }
    EXPECT_TRUE(sunLeader);
    EXPECT_TRUE(moonLeader) << recorder.Listing();
    ASSERT_EQ(GlyphsOf(texts, ptSun).size(), 1u);
    EXPECT_LT(GlyphsOf(texts, ptSun)[0].Points[0].x(), a);
    ASSERT_EQ(GlyphsOf(texts, ptMoon).size(), 1u);
    EXPECT_GT(GlyphsOf(texts, ptMoon)[0].Points[0].x(), a);
    // The obliquity's dotted marks at 23.44.
    int dotted = 0;
    for (const DrawCall& l : lines)
        dotted += l.State.Pen.Style == psDot && l.Points[0].y() == yOf(23.44);
    EXPECT_EQ(dotted, 2);
    EXPECT_EQ(*TakeReportValuesLeft().modulus, 25.0f);
}

TEST_F(StripTest, LatitudeStripLeavesOutPointsOnTheEclipticAndPushesGlyphsApart)
{
    // Its latitude is 0, so the strip leaves it out despite the declination of 10. The three
    // points after it are 0.1 apart on a scale of 10, or one percent of its length, much less than
    // a line of text.
    Place(ptSun, 0, 10, 0);
    Place(ptMoon, 0, 0, 2.0);
    Place(ptMercury, 0, 0, 2.1);
    Place(ptVenus, 0, 0, 2.2);
    const std::vector<DrawCall> texts = Draw(69, 10);
    EXPECT_TRUE(GlyphsOf(texts, ptSun).empty());
    std::vector<int> ys;
    for (int p : {ptMoon, ptMercury, ptVenus}) {
        ASSERT_EQ(GlyphsOf(texts, p).size(), 1u) << p;
        ys.push_back(GlyphsOf(texts, p)[0].Points[0].y());
    }
    // Pushed up the scale (smaller y) in their order, a whole line apart so
    // that no glyph covers its neighbour.
    TheFontManager->SetFont(&recorder, 3, 9 * 0.8f, true, false, 0, 1.0f, "");
    // The height is read while the font is still set. The 9 in the size above is the FontSize that
    // Draw gives the object, so the two have to change together.
    const int line = TheFontManager->LastFontHeight();
    TheFontManager->ResetFont();
    EXPECT_GE(ys[0] - ys[1], line - 1);
    EXPECT_GE(ys[1] - ys[2], line - 1);
    // Kind 69 draws no obliquity mark.
    for (const DrawCall& l : recorder.CallsNamed("Line"))
        EXPECT_NE(l.State.Pen.Style, psDot);
}

TEST_F(StripTest, ModulusStripSpreadsEqualPositionsAndKeepsTheEnds)
{
    box = {0, 0, 800, 100};
    Place(ptSun, 10);
    Place(ptMoon, 100); // 10 in the modulus
    Place(ptMercury, 0.1);
    const std::vector<DrawCall> texts = Draw(28, 90);
    // The axis runs from x0 = 24 to 776, a length of 752. That puts 10 at pixel 108, Mercury's
    // shifted place of 1.125 at 33, and the Sun's shifted place of 12.25 at 126.
    const int x0 = RoundEven(0.03 * 800);
    const int length = RoundEven(800 - 0.03 * 800) - x0;
    const auto xOf = [&](double v) { return RoundEven(x0 + length * (v / 90)); };
    ASSERT_EQ(GlyphsOf(texts, ptSun).size(), 1u);
    ASSERT_EQ(GlyphsOf(texts, ptMoon).size(), 1u);
    ASSERT_EQ(GlyphsOf(texts, ptMercury).size(), 1u);
    // Mercury near the left end is moved to 1.25%; of the two at 10 the
    // Moon (point 1, first in order) keeps its place, the Sun goes 2.5% on.
    EXPECT_EQ(GlyphsOf(texts, ptMercury)[0].Points[0].x(), xOf(0.0125 * 90));
    EXPECT_EQ(GlyphsOf(texts, ptMoon)[0].Points[0].x(), xOf(10));
    EXPECT_EQ(GlyphsOf(texts, ptSun)[0].Points[0].x(), xOf(10 + 0.025 * 90));
    // Both leaders start at the same place on the axis.
    int fromTen = 0;
    // Both leaders first rise 8 pixels from the middle of the box at the true position; only after
    // that may they part towards their separate glyphs.
    for (const DrawCall& l : recorder.CallsNamed("Line"))
        fromTen += l.Points[0] == QPoint(xOf(10), 50) && l.Points[1] == QPoint(xOf(10), 50 - 8);
    EXPECT_EQ(fromTen, 2);
}

TEST_F(StripTest, ModulusStripDropsTheSouthNodeOnlyInADivisorOfHalfACircle)
{
    box = {0, 0, 800, 100};
    Place(ptNorthNode, 100);
    Place(ptSouthNode, 280);
    EXPECT_TRUE(GlyphsOf(Draw(28, 45), ptSouthNode).empty());
    // The South Node was left out of the drawing alone and is still selected, so the next strip
    // can show it. In modulus 40 the nodes fall on 20 and 0, two different places.
    EXPECT_TRUE(ReportPointSelection.Selected(ptSouthNode, 1));
    const std::vector<DrawCall> texts = Draw(28, 40);
    ASSERT_EQ(GlyphsOf(texts, ptSouthNode).size(), 1u);
    ASSERT_EQ(GlyphsOf(texts, ptNorthNode).size(), 1u);
}

TEST_F(StripTest, EveryStripAndTableDrawsInsideItsFrame)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Anna Example";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    // The zone is what is added to local time to reach UTC, so CEST, two hours ahead, is -2.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    ASSERT_GE(slot, 1);
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        float x, y, w, h;
        std::int16_t lines, blocks;
        float modulus, orb;
    };
    // Positions and sizes are fractions of the page. The frames do not overlap and stand further
    // apart than the one-pixel tolerance below, so a recorded point can belong to one frame at
    // most.
    const std::vector<Placed> placed{
        {21, 0.01f, 0.01f, 0.15f, 0.14f, 4, 1, 0, 0},
        {25, 0.18f, 0.01f, 0.25f, 0.14f, 3, 1, 0, 0},
        {26, 0.45f, 0.01f, 0.54f, 0.14f, 7, 2, 0, 0},
        {29, 0.01f, 0.17f, 0.70f, 0.45f, 140, 6, 45, 0.5f},
        {68, 0.73f, 0.17f, 0.12f, 0.45f, 0, 1, 30, 0},
        {69, 0.87f, 0.17f, 0.12f, 0.45f, 0, 1, 10, 0},
        {28, 0.01f, 0.65f, 0.98f, 0.20f, 0, 1, 45, 0},
    };
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = OfType(p.type);
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels, not in page fractions: the first object is 126 by 180
        // pixels, a ratio of 0.7.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.Modulus = p.modulus;
        o.Orb = p.orb;
        o.FontSize = 10;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    // Saving an image does not create its folder, so the folder is made beforehand.
    QDir().mkpath(QString::fromStdString(folder));
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext all(CapsForSize(1200, 900, 96, 96));
    // The same objects are drawn twice, once into the image for a person to look at and once into
    // the recorder, whose calls the checks below can examine.
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &all}) {
        TableObjectContext context;
        context.Dc = dc;
        // Chart numbers start at 1, so index 0 is only a filler and the calculated slot answers to
        // the chart number 1 set on each object.
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        context.Settings.reports = ReportSettingsOf(ProgramSettings);
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    // The painter has to let go of the image before it is saved.
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "modulus_tables_screen.png")));
    // Collects the indices of the frames that received text; as a set it counts each frame once,
    // however many texts it holds. It must end as large as the list, so an object that draws no
    // text fails the test.
    std::set<size_t> withText;
    for (const std::string& name : {std::string("TextOut"), std::string("Line")})
        for (const DrawCall& t : all.CallsNamed(name)) {
            for (const QPoint& pt : t.Points) {
                bool inside = false;
                for (size_t i = 0; i < placed.size(); ++i) {
                    const Placed& p = placed[i];
                    if (pt.x() >= p.x * 1200.0 - 1 && pt.x() <= (p.x + p.w) * 1200.0 + 1 &&
                        pt.y() >= p.y * 900.0 - 1 && pt.y() <= (p.y + p.h) * 900.0 + 1) {
                        inside = true;
                        if (name == "TextOut")
                            withText.insert(i);
                    }
                }
                EXPECT_TRUE(inside)
                    << name << " " << t.Text.toStdString() << " at " << pt.x() << "," << pt.y();
            }
        }
    EXPECT_EQ(withText.size(), placed.size());
}

} // namespace
} // namespace zn::test
