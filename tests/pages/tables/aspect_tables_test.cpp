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

#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/kind_definition_files.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/page_output.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/aspect_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/report_values.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "reports/text/report_points.h"

namespace zn::test {
namespace {

// Checks the tables that list a chart's aspects, both as rows of cells in the shared page table
// model and as text and graphics drawn on a page. Most tests put a few points at chosen longitudes
// into fixed chart slots, build a page object of one kind, call its filler and read back the
// cells, rules and bars. The slots, the point selection, the aspect set and the table model are
// global, so the fixture sets them up before each test and resets them after it. A test that fills
// tables more than once and reads rows by number has to clear the model in between. The last test
// calculates a real chart and renders four tables at once.
constexpr int kSlot = 5;
constexpr int kOther = 6;

// Holds no data of its own: its helpers are static and work on the global chart slots, point
// selection and table model, so what one helper writes the next one reads.
class AspectTablesTest : public CalcTest {
  protected:
    // The base class goes first and the steps here build on it. The folder paths are set before
    // the colour files that are looked up through them, and the table model is cleared last so
    // that a test starts at row 1.
    void SetUp() override
    {
        CalcTest::SetUp();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(FolderPaths[fpPointsColors] + "elements.csg", SignColours, 14, status);
        LoadColourFile(FolderPaths[fpPointsColors] + "tradit.cpt", PointColours, 100, status);
        RegisterPageTableProcedures();
        // No chart is calculated for these two slots, so the class and coordinates that a
        // calculation would give them are filled in by hand.
        for (int slot : {kSlot, kOther}) {
            ChartSlot(slot).Chart.ChartClass = ChartClassNatal;
            ChartSlot(slot).Chart.Coordinates = 1;
        }
        // Most tests call the fillers directly, without a page renderer to describe the device, so
        // a 1200 by 900 pixel screen at font scale 1 is set here.
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        ResetProgramState();
    }

    // Gives a point its position and speed and also selects it for the reports, in column 1 for
    // the first chart or 2 for the second. Selections add up within a test. Declination is set to
    // 0 so that no value left in the slot plays a part.
    static void Place(int slot, int point, double longitude, double speed, int column = 1)
    {
        CalcChartSlot& s = ChartSlot(slot);
        s.Longitude[point] = longitude;
        s.LongitudeSpeed[point] = speed;
        s.Declination[point] = 0;
        ReportPointSelection.Select(point, column, true);
    }
    // Finds the kind by its object type, since class ids and types are numbered separately. The
    // search does not stop at a match, so the highest matching id wins; with no match the id keeps
    // its default, which a caller has to check for itself.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        // Defaults for tests that don't care: twelve lines in one block and a largest orb of 10
        // degrees. Tests about the size of the table or its orb limit overwrite them.
        object.TextLines = 12;
        object.HorzBlocks = 1;
        object.Orb = 10;
        return object;
    }
    // Makes an object of type 27 whose columns are given as codes, in order. Table columns count
    // from 1, so codes[0] goes to column 1; a code of 0 stands for no column.
    static PageObject Flexible(const std::vector<int>& codes)
    {
        PageObject o = OfType(27);
        for (size_t i = 0; i < codes.size(); ++i)
            o.SetPL_Columns(static_cast<std::int16_t>(i + 1), static_cast<std::uint8_t>(codes[i]));
        return o;
    }
    // Returns the cells of a row in the order they were added, not by column number, so an index
    // into the result skips columns that got no cell. One leading blank is dropped, trailing
    // blanks stay, and a cell holding a single blank is left as it is.
    static std::vector<std::string> RowTexts(int row)
    {
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row) {
                // Left-aligned cells carry a leading blank.
                const std::string& t = m.Cell(i).Text;
                texts.push_back(t.size() > 1 && t[0] == ' ' ? t.substr(1) : t);
            }
        return texts;
    }
    // Judges by cells, so a row without cells is not counted and an empty model gives 0.
    static int LastRow()
    {
        int last = 0;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            last = std::max<int>(last, m.Cell(i).Row);
        return last;
    }
    // Compares the stored text as it is: unlike RowTexts it does not drop a leading blank.
    static bool Has(const std::string& text)
    {
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Text == text)
                return true;
        return false;
    }
};

// The column codes run from 1 without gaps and end at an entry with code 0. Callers walk the list
// until they meet it, so codes outside the range, negative ones included, have to return that same
// entry.
TEST(AspectTableColumnsTest, FourteenCodesThenTheEnd)
{
    int walked = 0;
    while (AspectTableColumn(static_cast<std::int16_t>(walked + 1)).code != 0)
        ++walked;
    EXPECT_EQ(walked, 14);
    for (const std::int16_t code : std::vector<std::int16_t>{0, -3, 15}) {
        const TableColumnInfo info = AspectTableColumn(code);
        EXPECT_EQ(info.code, 0);
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.shortHeading, "-");
    }
    // Column 12 is told apart by its long heading; its short one is the same as the full heading
    // of column 9.
    EXPECT_EQ(AspectTableColumn(12).shortHeading, AspectTableColumn(9).heading);
    EXPECT_EQ(AspectTableColumn(4).heading, "Angle");
    EXPECT_EQ(AspectTableColumn(4).shortHeading, "Angle");
    const std::vector<std::string> lines = ColumnDefinitionLines(AspectTableColumn);
    ASSERT_EQ(lines.size(), 14u);
    // A definition line is the code, the width, the quoted heading and a flag, joined by commas
    // without blanks.
    EXPECT_EQ(lines.front(), "1,5,\"Aspect's Symbol\",-1");
    EXPECT_EQ(lines.back(), "14,20,\"Deviation (Graph)\",0");
}

// The sign change is measured to the nearer sign boundary. 44°59' is 14°59' past the start of sign
// 2 and separates from it; 45°00' is equally far from both boundaries, and the tie goes to sign 3,
// which lies 15°00' ahead and applies.
TEST_F(AspectTablesTest, MoonSignChangeAtHalfASign)
{
    // The Moon alone and outside the selection: only its sign change shows.
    struct Case {
        double longitude;
        std::string orb;
        std::int16_t sign;
    };
    for (const Case& c : {Case{44 + 59 / 60.0, "14°59' S", 2}, Case{45.0, "15°00' A", 3}}) {
        ClearPageTables();
        // Written straight into the slot rather than through Place, which would also select the
        // Moon.
        ChartSlot(kSlot).Longitude[ptMoon] = c.longitude;
        PageObject moon = OfType(32);
        DrawAspectsTable(kSlot, kSlot, 1, moon);
        const std::vector<std::string> row = RowTexts(2);
        ASSERT_EQ(row.size(), 4u) << c.longitude;
        EXPECT_EQ(row[0], TheGlyphSet->Point(ptMoon));
        EXPECT_EQ(row[2], TheGlyphSet->Sign(c.sign));
        EXPECT_EQ(row[3], c.orb);
        // Row 1 is the title, so a last row of 2 means a single entry.
        EXPECT_EQ(LastRow(), 2);
        EXPECT_EQ(RowTexts(1).front(), "MOON ASPECTS");
    }
}

TEST_F(AspectTablesTest, MoonWindowCentredOnTheFirstApplyingAspect)
{
    // Conjunctions 4, 3, 2 and 1 degrees past (separating) and 1.5 and 2.5
    // ahead (applying); the sign change 14°59' past sorts first.
    const double moon = 44 + 59 / 60.0;
    // The Moon moves 13 degrees a day against 0.5 for the others, so points behind it are
    // separating and points ahead of it are applying.
    Place(kSlot, ptMoon, moon, 13);
    const std::vector<std::pair<int, double>> others{{ptSun, -4},      {ptMercury, -3},
                                                     {ptVenus, -2},    {ptMars, -1},
                                                     {ptJupiter, 1.5}, {ptSaturn, 2.5}};
    for (const auto& [point, offset] : others)
        Place(kSlot, point, moon + offset, 0.5);
    // Returns the orbs shown for a given number of lines, rounded to a tenth so that they compare
    // exactly with the expected values; the sign change at 14°59' becomes 15. A minus sign marks a
    // separating entry.
    const auto orbsShown = [](int lines, float orb) {
        PageObject o = OfType(32);
        o.TextLines = static_cast<std::int16_t>(lines);
        o.Orb = orb;
        std::vector<float> keys;
        for (const AspectTableEntry& e : AspectTableEntries(kSlot, kSlot, o))
            keys.push_back(std::round(e.orb * 10) / 10);
        // The rows of one block hold the first TextLines entries.
        keys.resize(std::min(keys.size(), static_cast<size_t>(lines)));
        return keys;
    };
    // With room to spare all seven entries are listed, from the longest past to the furthest
    // ahead. The sign change is there although its 15 degrees exceed the object's orb of 10.
    EXPECT_EQ(orbsShown(20, 10), (std::vector<float>{-15.0f, -4, -3, -2, -1, 1.5f, 2.5f}));
    // The first applying aspect is entry 6 of 7. Three lines show entries 4 to 6 and four lines
    // show 4 to 7, so both start two entries before it.
    EXPECT_EQ(orbsShown(3, 10), (std::vector<float>{-2, -1, 1.5f}));
    EXPECT_EQ(orbsShown(4, 10), (std::vector<float>{-2, -1, 1.5f, 2.5f}));
    // Five lines would run past the end from entry 4: the window moves back.
    EXPECT_EQ(orbsShown(5, 10), (std::vector<float>{-3, -2, -1, 1.5f, 2.5f}));
    // The object's largest orb leaves the wider aspects out.
    EXPECT_EQ(orbsShown(20, 2.2f), (std::vector<float>{-15.0f, -2, -1, 1.5f}));

    // The rule lies under the last separating aspect and nowhere else.
    PageObject o = OfType(32);
    o.TextLines = 20;
    DrawAspectsTable(kSlot, kSlot, 1, o);
    // The rule styles below are read after the rows have been closed.
    CloseTableRows();
    const PageTableModel& m = CurrentPageTables();
    // Row 1 has the rule under the title. The seven entries fill rows 2 to 8, so the separating
    // aspect of 1 degree, entry 5, stands in row 6 and the first applying one in row 7.
    EXPECT_EQ(m.Row(1).RuleStyle, 1);
    for (int r = 2; r <= 8; ++r)
        EXPECT_EQ(m.Row(r).RuleStyle, r == 6 ? 1 : 0) << r;
    EXPECT_EQ(RowTexts(6)[3], "1°00' S");
    EXPECT_EQ(RowTexts(7)[3], "1°30' A");
}

// Sun at 0 and Mars at 92 form a square with an orb of 2 degrees. Within one chart that is a
// single pair, with no point set against itself; between two charts with the same positions there
// are 2 x 2 = 4 pairs.
TEST_F(AspectTablesTest, OneChartListsPairsOnceTwoChartsCrossPairs)
{
    Place(kSlot, ptSun, 0, 1);
    Place(kSlot, ptMars, 92, 0.5);
    Place(kOther, ptSun, 0, 1, 2);
    Place(kOther, ptMars, 92, 0.5, 2);
    PageObject nearest = OfType(19);
    const auto one = AspectTableEntries(kSlot, kSlot, nearest);
    ASSERT_EQ(one.size(), 1u);
    // The aspect number can carry a sign, so its absolute value is compared.
    EXPECT_EQ(std::abs(one[0].aspect), static_cast<int>(aspSquare));

    // The second chart has to be announced on the object as well as passed as a different slot.
    nearest.NumCharts = 2;
    const auto two = AspectTableEntries(kSlot, kOther, nearest);
    // Sun-Sun and Mars-Mars conjunct first, then the square from both sides.
    ASSERT_EQ(two.size(), 4u);
    // The pairs are ordered, so Sun with Mars and Mars with Sun count as two; four different pairs
    // show that none is listed twice.
    std::set<std::pair<int, int>> pairs;
    for (const AspectTableEntry& e : two)
        pairs.insert({e.pointA, e.pointB});
    EXPECT_EQ(pairs.size(), 4u);
    DrawAspectsTable(kSlot, kOther, 2, nearest);
    EXPECT_EQ(RowTexts(1).front().rfind("SYNASTRY", 0), 0u) << RowTexts(1).front();
    // Entry 0 is in row 2, below the title. The row names the entry's second point first and its
    // first point in the third cell.
    for (int r = 2; r <= 5; ++r) {
        const AspectTableEntry& e = two[static_cast<size_t>(r - 2)];
        EXPECT_EQ(RowTexts(r)[0], TheGlyphSet->Point(e.pointB));
        EXPECT_EQ(RowTexts(r)[2], TheGlyphSet->Point(e.pointA));
    }
}

// The Moon at 91 is 1 degree past its square to the Sun, and being faster it separates. Mars at
// 213 is 122 degrees ahead, so the trine has an orb of 2 that is still shrinking and applies.
TEST_F(AspectTablesTest, NearestAspectsPassTheWheelsDisplayFilterAndTheMoonsDoNot)
{
    // Moon-Sun square (1 degree), Moon-Mars trine (2); Sun and Mars 147
    // degrees apart.
    Place(kSlot, ptMoon, 91, 13);
    Place(kSlot, ptSun, 0, 1);
    Place(kSlot, ptMars, 213, 0.5);
    PageObject nearest = OfType(19);
    // Both aspects have to be there without a filter, or the cases below would prove nothing.
    ASSERT_EQ(AspectTableEntries(kSlot, kSlot, nearest).size(), 2u);
    struct Case {
        AspectFilterRule rule;
        std::vector<int> aspects; // what stays, closest first
    };
    AspectFilterRule square;
    square.Algorithm = afOneAspect;
    square.Aspect = aspSquare;
    AspectFilterRule tight;
    tight.Algorithm = afAbsoluteOrb;
    // Lies between the two orbs of 1 and 2 degrees, so the square passes and the trine does not.
    tight.MaxOrb = 1.5f;
    AspectFilterRule mars;
    mars.Algorithm = afChartPoint;
    mars.Point = ptMars;
    AspectFilterRule applying; // the square separates, the trine applies
    applying.Algorithm = afAppSep;
    applying.AppSep = asApplyingOnly;
    // The last case is a default rule, which lets both aspects through, closest first.
    for (const Case& c :
         {Case{square, {aspSquare}}, Case{tight, {aspSquare}}, Case{mars, {aspTrine}},
          Case{applying, {aspTrine}}, Case{AspectFilterRule{}, {aspSquare, aspTrine}}}) {
        std::vector<int> shown;
        for (const AspectTableEntry& e : AspectTableEntries(kSlot, kSlot, nearest, c.rule))
            shown.push_back(std::abs(e.aspect));
        EXPECT_EQ(shown, c.aspects) << c.rule.Algorithm;
    }
    // The Moon's list shows all the Moon's aspects whatever the filter.
    PageObject moon = OfType(32);
    // The Moon's list also contains its sign change, which is no aspect and is left out of the
    // count.
    int moonAspects = 0;
    for (const AspectTableEntry& e : AspectTableEntries(kSlot, kSlot, moon, square))
        moonAspects += e.signChange ? 0 : 1;
    EXPECT_EQ(moonAspects, 2);
}

TEST_F(AspectTablesTest, NearestAspectsFillTheBlocksClosestFirst)
{
    // Six conjunctions to the Sun with orbs 0.5 .. 3 (and more among the
    // others); two blocks of two rows show the four closest, column by column.
    Place(kSlot, ptSun, 100, 1);
    // Besides the conjunctions, Saturn at 260 and Uranus at 350 are exactly 90 degrees apart. The
    // closest entries therefore need not involve the Sun, and the expected texts are taken from
    // the sorted list instead of being written out.
    const std::vector<std::pair<int, double>> others{{ptMercury, 3},  {ptVenus, -2.5},
                                                     {ptMars, 0.5},   {ptJupiter, -1.5},
                                                     {ptSaturn, 160}, {ptUranus, 250}};
    for (const auto& [point, offset] : others)
        Place(kSlot, point, 100 + offset, 0.5);
    PageObject nearest = OfType(19);
    // The lines are shared out among the blocks: 4 lines over 2 blocks give 2 rows each, which
    // with the heading row makes the limit of 3 checked below.
    nearest.TextLines = 4;
    nearest.HorzBlocks = 2;
    const auto all = AspectTableEntries(kSlot, kSlot, nearest);
    ASSERT_GT(all.size(), 4u);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].orb, all[i].orb);
    DrawAspectsTable(kSlot, kSlot, 1, nearest);
    EXPECT_EQ(BlockRowLimit(), 3);
    EXPECT_EQ(LastRow(), 3);
    const PageTableModel& m = CurrentPageTables();
    std::vector<std::string> orbs;
    // Goes down one block before moving to the next, the order in which the entries are laid out.
    // A block is four columns wide with the orb in its last, so the orbs are in columns 4 and 8.
    for (int block = 0; block < 2; ++block)
        for (int row = 2; row <= 3; ++row)
            for (int i = 1; i <= m.CellCount(); ++i)
                if (m.Cell(i).Row == row && m.Cell(i).Column == static_cast<float>(block * 4 + 4))
                    orbs.push_back(m.Cell(i).Text.substr(0, m.Cell(i).Text.size() - 2));
    std::vector<std::string> closest;
    for (size_t i = 0; i < 4; ++i)
        closest.push_back(DegMinText(all[i].orb));
    EXPECT_EQ(orbs, closest);
}

// A point is selected, so the result is empty because of the missing columns and not for want of
// data.
TEST_F(AspectTablesTest, FlexibleTableWithoutColumnsAddsNothing)
{
    Place(kSlot, ptSun, 0, 1);
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({0, 0, 0}));
    EXPECT_EQ(CurrentPageTables().TableCount(), 0);
    EXPECT_EQ(CurrentPageTables().CellCount(), 0);
}

// A modulus of 45 is passed on to later reports as it is, while 0 is passed on as the full circle
// of 360. The table leaves no orb behind.
TEST_F(AspectTablesTest, FlexibleTableLeavesTheReportModulusAtItsOwn)
{
    for (const auto& [modulus, left] : std::vector<std::pair<float, float>>{{45, 45}, {0, 360}}) {
        PageObject o = Flexible({1, 3});
        o.Modulus = modulus;
        DrawAspectsFlexibleTable(kSlot, kSlot, o);
        const ReportValuesLeft values = TakeReportValuesLeft();
        ASSERT_TRUE(values.modulus);
        EXPECT_EQ(*values.modulus, left);
        EXPECT_FALSE(values.orb);
    }
}

// With orbs by planet ratio the two orbs for the other points have no single value and read
// "Varies", while the basic applying orb still shows something definite. The 14 letters of the
// name are cut to 11 plus two dots, and the trailing blank is part of the cell.
TEST_F(AspectTablesTest, FlexiblePlanetOrbsAndLongNames)
{
    CurrentAspectSet.OrbMode = omPlanetRatios;
    CurrentAspectSet.Record(aspConjunction).Name = "SesquiQuintile";
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({3, 5, 6, 7, 8}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"Name", "Bas-A", "Bas-S", "Oth-A", "Oth-S"}));
    const std::vector<std::string> first = RowTexts(2);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], "SesquiQuint.. ");
    EXPECT_EQ(first[3], "Varies");
    EXPECT_EQ(first[4], "Varies");
    EXPECT_NE(first[1], "Varies");
}

// When orbs go by sign, only the aspects numbered in the list below may get a row, and of these
// only the enabled ones. The expected names are read from the aspect set, with the trailing blank
// that the cells carry.
TEST_F(AspectTablesTest, FlexibleSignOrbsListOnlySignMultiples)
{
    CurrentAspectSet.OrbMode = omBySign;
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({3}));
    std::set<std::string> names;
    for (int r = 2; r <= LastRow(); ++r)
        names.insert(RowTexts(r).front());
    std::set<std::string> expected;
    for (int k : {1, 2, 3, 4, 5, 8, 9})
        if (CurrentAspectSet.Record(k).Enabled)
            expected.insert(CurrentAspectSet.Record(k).Name + " ");
    // Without this, a set with none of these aspects enabled would pass by comparing two empty
    // lists.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(names, expected);
}

// The last two records of the aspect set are the parallels, and both the rows drawn and the rows
// reserved have to treat them alike. With 5 ordinary aspects enabled, the three cases end at row 8
// (heading, 5 aspects, 2 parallels), row 6 (no parallels) and row 7 (no parallels, but a totals
// row).
TEST_F(AspectTablesTest, FlexibleDeclinationRowsFollowOneCondition)
{
    const int count = CurrentAspectSet.Count;
    // Both parallels are switched on so that their absence further down can't come from being
    // disabled.
    CurrentAspectSet.Record(count - 1).Enabled = true;
    CurrentAspectSet.Record(count).Enabled = true;
    CurrentAspectSet.TrueBody = false;
    int ordinary = 0;
    for (int k = 1; k <= count - 2; ++k)
        ordinary += CurrentAspectSet.Record(k).Enabled ? 1 : 0;
    ASSERT_GT(ordinary, 0);
    // Orb columns only: the two parallels get rows, and the block holds them.
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({1, 5}));
    EXPECT_EQ(LastRow(), ordinary + 3);
    EXPECT_EQ(BlockRowLimit(), ordinary + 3);
    // Under the 3D switch they get neither rows nor room.
    ClearPageTables();
    CurrentAspectSet.TrueBody = true;
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({1, 5}));
    EXPECT_EQ(LastRow(), ordinary + 1);
    EXPECT_EQ(BlockRowLimit(), ordinary + 1);
    // With a count column the totals row closes the table instead.
    ClearPageTables();
    CurrentAspectSet.TrueBody = false;
    Place(kSlot, ptSun, 0, 1);
    Place(kSlot, ptMars, 92, 0.5);
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({1, 5, 9}));
    EXPECT_EQ(LastRow(), ordinary + 2);
    EXPECT_EQ(BlockRowLimit(), ordinary + 2);
    EXPECT_EQ(RowTexts(LastRow()).front(), "All");
    // The square of Sun and Mars is the one aspect found. Its total is the second cell of the row,
    // because the orb column gets no cell there.
    EXPECT_EQ(RowTexts(LastRow())[1], "1");
    CloseTableRows();
    // The rule separates the last aspect row from the totals row.
    EXPECT_EQ(CurrentPageTables().Row(ordinary + 1).RuleStyle, 1);
}

// Sun to Mars is a square with an orb of 2, while the other two distances, 160 and 108 degrees,
// give no aspect. One kind is thus found more often than expected and the rest fall short.
TEST_F(AspectTablesTest, FlexibleDeviationBars)
{
    // One square among three points: the aspects with none found fall 100%
    // short and draw a light red bar of -1 (the left half of the cell).
    Place(kSlot, ptSun, 0, 1);
    Place(kSlot, ptMars, 92, 0.5);
    Place(kSlot, ptJupiter, 200, 0.1);
    DrawAspectsFlexibleTable(kSlot, kSlot, Flexible({1, 11, 14}));
    const PageTableModel& m = CurrentPageTables();
    int fullShort = 0, positive = 0;
    for (int g = 1; g <= m.GraphicCount(); ++g) {
        const PageTableGraphic& item = m.Graphic(g);
        EXPECT_EQ(item.Kind, 2);
        // A bar value is a share of half the cell, with its sign giving the side, so -1 fills the
        // left half.
        if (item.Colour == 0x7F7FFF && item.Value == -1.0f)
            ++fullShort;
        if (item.Colour == 0x00FF00) {
            ++positive;
            // A surplus draws a green bar to the right, and its value has to stay within 1 to
            // remain inside the cell.
            EXPECT_GT(item.Value, 0);
            EXPECT_LE(item.Value, 1);
        }
    }
    EXPECT_GT(fullShort, 0);
    EXPECT_GT(positive, 0);
    EXPECT_TRUE(Has("-100%"));
}

// Renders four tables through the page code twice, once to an image and once to a recorder, and
// then checks that each text starts inside one of the frames and that no frame stays without text.
TEST_F(AspectTablesTest, EveryKindDrawnInsideItsFrame)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Anna Example";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    // Zones count west as positive, so CEST, two hours ahead of universal time, is -2; the eastern
    // longitude below is negative in the same way.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    // The calculation chooses the slot itself, so the returned number is used from here on instead
    // of the fixed ones.
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    ASSERT_GE(slot, 1);
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        std::vector<int> codes;
        float x, y, w, h;
        std::int16_t lines, blocks;
    };
    // Origins and sizes are fractions of the page: the first frame runs from x 12 to 372 and y 9
    // to 414 on 1200 by 900 pixels. The frames don't overlap, so a text can be assigned to its
    // table by position alone.
    const std::vector<Placed> placed{
        {19, {}, 0.01f, 0.01f, 0.30f, 0.45f, 12, 1},
        {32, {}, 0.33f, 0.01f, 0.15f, 0.45f, 12, 1},
        {27, {1, 3, 4, 5, 6, 7, 8}, 0.50f, 0.01f, 0.49f, 0.35f, 0, 1},
        {27, {1, 9, 10, 11, 12, 13, 14}, 0.01f, 0.50f, 0.98f, 0.25f, 0, 2},
    };
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = p.codes.empty() ? OfType(p.type) : Flexible(p.codes);
        // Catches a type that the catalogue doesn't hold, for which OfType returns an object
        // without a class.
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels, not in page fractions: the first frame gives 405 / 360 =
        // 1.125.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    // Has the same size and resolution as the painter, so that the recorded positions also hold
    // for the saved image.
    RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
        TableObjectContext context;
        context.Dc = dc;
        // Charts are numbered from 1, so entry 0 is a filler and the objects' chart 1 leads to the
        // calculated slot.
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        context.Settings.reports = ReportSettingsOf(ProgramSettings);
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    // The painter has to let go of the image before it is saved.
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "aspect_tables_screen.png")));
    const auto texts = recorder.CallsNamed("TextOut");
    std::set<size_t> withText;
    for (const DrawCall& t : texts) {
        // The test looks at the point where a text begins, not at its full extent, and allows one
        // pixel for rounding at the edges.
        const double x = t.Points[0].x();
        const double y = t.Points[0].y();
        bool inside = false;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            if (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 && y >= p.y * 900.0 - 1 &&
                y <= (p.y + p.h) * 900.0 + 1) {
                inside = true;
                withText.insert(i);
            }
        }
        EXPECT_TRUE(inside) << t.Text.toStdString() << " at " << x << "," << y;
    }
    // Texts inside the frames alone would not reveal a table that drew nothing, so each frame must
    // have received at least one.
    EXPECT_EQ(withText.size(), placed.size());
    EXPECT_FALSE(recorder.CallsNamed("Rectangle").empty());
}

} // namespace
} // namespace zn::test
