// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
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
#include "pages/output/page_output.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/points_list.h"
#include "pages/tables/points_list_cells.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_points.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

// Checks the points-list tables against a real calculated radix chart, from single cells up to
// whole rendered pages. SetUp fills the program's global tables and leaves the chart in slot_.
// From there some tests build a context and a row and call PointsListCell directly, while others
// select points, run DrawPointsList and read back the global page table model and the pending
// cells. Those globals outlive a single draw, so a test that draws again calls ClearPageTables
// first. The last two tests render whole page areas to an image and check where the text or ink
// lands.
class PointsListTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        // The folder paths have to be set before the two LoadColourFile calls below, which build
        // their file names from fpPointsColors. The retrograde case later compares a cell with
        // SignColours[13].
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(FolderPaths[fpPointsColors] + "elements.csg", SignColours, 14, status);
        LoadColourFile(FolderPaths[fpPointsColors] + "tradit.cpt", PointColours, 100, status);
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        // Zones and longitudes count west as positive here. CEST, two hours ahead of UTC, is
        // therefore -2, and an eastern longitude of about 8.54 degrees is written as -8.5417.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        r.HouseSystem = 1;
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        ASSERT_GE(slot_, 1);
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        CurrentPageDevice.PageFontScale = 1;
        // The tests change this copy of the report settings and hand it to the code under test, so
        // ProgramSettings itself stays as it was.
        settings_ = ReportSettingsOf(ProgramSettings);
        ClearPageTables();
        // Clearing comes last, so that messages raised during the set-up do not count in tests
        // that check how many were shown.
        messages->Clear();
    }
    void TearDown() override { ResetProgramState(); }

    // Looks up a class id by object type in the catalogue built by SetUp. The loop does not stop
    // at a match, so the highest matching id wins. Without a match the object keeps its default
    // class id, which is why the page test asserts that the id is above 0.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        return object;
    }
    // Builds a list object with the given column codes, placed from column 1 upwards. Entry 64 of
    // the same array is not a column but holds the code of the column to sort by. List({3, 5}, 5),
    // for instance, shows columns 3 and 5 and sorts by 5.
    static PageObject List(const std::vector<int>& codes, int sort = 0, int type = 10)
    {
        PageObject o = OfType(type);
        for (size_t i = 0; i < codes.size(); ++i)
            o.SetPL_Columns(static_cast<std::int16_t>(i + 1), static_cast<std::uint8_t>(codes[i]));
        o.SetPL_Columns(64, static_cast<std::uint8_t>(sort));
        o.TextLines = 40;
        o.HorzBlocks = 1;
        return o;
    }
    // Selects the first `count` points of the chart that have a position.
    int Select(int count)
    {
        // Starts from an empty selection, so repeated calls do not add up.
        ReportPointSelection = PointSelection{};
        int selected = 0;
        // A negative longitude marks a point without a position. Such points and unnamed ones are
        // passed over, so fewer than count points may be selected. Callers that depend on the
        // exact number assert the return value.
        for (int p = 1; p <= PointCount && selected < count; ++p)
            if (ChartSlot(slot_).Longitude[static_cast<size_t>(p)] >= 0 &&
                !PointNames[static_cast<size_t>(p)].empty()) {
                ReportPointSelection.Select(p, 1, true);
                ++selected;
            }
        return selected;
    }
    // The texts of the body rows: row -> texts by column.
    static std::vector<std::string> RowTexts(int row)
    {
        // Rows are numbered over the whole page, with title and heading included, so row 1 is the
        // title if there is one and otherwise the heading. Texts come back in cell order with
        // their blanks trimmed.
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row)
                texts.push_back(TrimBlanks(m.Cell(i).Text));
        return texts;
    }
    // Supplies by hand what PointsListCell needs to know about the list. Settings points to
    // settings_, not to a copy, so a later change to settings_ also shows through an existing
    // context.
    PointsListContext Context()
    {
        PointsListContext list;
        list.Slot = slot_;
        list.Settings = &settings_;
        list.TextFont = 1;
        list.SymbolFont = 2;
        list.BoldSymbolFont = 3;
        const CalcChartSlot& chart = ChartSlot(slot_);
        // The sines and cosines are taken from slot_ at this moment. A test that switches the
        // context to a chart with another latitude has to set the latitude pair again, or slot
        // number and horizon no longer belong together.
        list.SinLatitude = SinDeg(chart.LatitudeUsed);
        list.CosLatitude = CosDeg(chart.LatitudeUsed);
        list.SinObliquity = SinDeg(chart.Obliquity);
        list.CosObliquity = CosDeg(chart.Obliquity);
        return list;
    }
    // Fills a row with the chart's own values for point p. Station and ModulusKey are left at
    // their defaults, and the cases that depend on them set them afterwards.
    PointsListRow RowOf(int p)
    {
        const CalcChartSlot& chart = ChartSlot(slot_);
        PointsListRow row;
        row.Number = p;
        row.Position = GetPointRecord(chart, p);
        row.RightAscension = chart.RightAscension[static_cast<size_t>(p)];
        row.Declination = chart.Declination[static_cast<size_t>(p)];
        return row;
    }

    int slot_ = 0;
    ReportSettings settings_;
};

TEST_F(PointsListTest, ColumnCatalogueEndsAfter63)
{
    int listed = 0;
    // Counts upwards until an entry no longer carries its own code. Code 64 yields an entry with
    // code 0, which ends the loop at 63.
    while (PointTableColumn(static_cast<std::int16_t>(listed + 1)).code == listed + 1)
        ++listed;
    EXPECT_EQ(listed, 63);
    // Codes outside the catalogue, below as well as above it, give an empty entry with code 0,
    // width 0 and the heading "-".
    for (int code : {0, 64, -1}) {
        const TableColumnInfo info = PointTableColumn(static_cast<std::int16_t>(code));
        EXPECT_EQ(info.code, 0);
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.shortHeading, "-");
    }
    EXPECT_EQ(PointTableColumn(63).heading, "Temprature");
    EXPECT_EQ(PointTableColumn(28).shortHeading, PointTableColumn(3).shortHeading);
}

// One sign on each cusp from Aries (modern rulers): Venus rules the 2nd and
// 7th, the Sun the 5th, Chiron nothing; with Gemini on the 2nd cusp Taurus
// is intercepted in the 1st.
TEST_F(PointsListTest, RuledHousesNameEachHouseOnce)
{
    UseBuiltinRulerships();
    PointsListContext list = Context();
    list.Rulership = 1;
    auto& cusps = ChartSlot(slot_).Cusps;
    // Cusp h lies at 30 * (h - 1) degrees: the 2nd at 30 (Taurus), the 5th at 120 (Leo) and the
    // 7th at 180 (Libra).
    for (int h = 1; h <= 12; ++h)
        cusps[static_cast<size_t>(h)] = 30.0 * (h - 1);
    struct Case {
        int point;
        const char* text;
        float sort;
    };
    // The sort value is the first house in the text, so "2, 7" sorts as 2. A point that rules no
    // house shows "-" and sorts as 0.
    for (const Case& c : {Case{ptVenus, "2, 7", 2}, Case{ptSun, "5", 5}, Case{ptChiron, "-", 0}}) {
        const PendingCellEntry cell = PointsListCell(13, list, RowOf(c.point));
        EXPECT_EQ(cell.Text, c.text) << c.point;
        EXPECT_EQ(cell.SortValue, c.sort) << c.point;
    }
    // At 75 degrees the 2nd cusp is in Gemini, and the 1st house, from 0 to 75, holds the whole of
    // Taurus from 30 to 60. Venus loses the 2nd cusp, and the intercepted house follows in
    // brackets after the ruled one.
    cusps[2] = 75;
    EXPECT_EQ(PointsListCell(13, list, RowOf(ptVenus)).Text, "7, (1)");
}

TEST_F(PointsListTest, CellsOfTheCodes)
{
    // Set before any cell is made, because the out-of-bounds case expects exactly this colour.
    settings_.HighlightOOBPoints = true;
    settings_.HighlightOOBColor = 0x123456;
    const PointsListContext base = Context();
    // A copy of the chart whose horizon the cases set.
    const int equator = TakeChartSlot();
    // The cases work on copies in further slots, because several others still need the unchanged
    // chart in slot_.
    ChartSlot(equator) = ChartSlot(slot_);
    ChartSlot(equator).RAMC = 100;
    ChartSlot(equator).LatitudeUsed = 0;
    const int polar = TakeChartSlot();
    ChartSlot(polar) = ChartSlot(slot_);
    // At latitude 70 a point with declination -30 never rises: tan 70 * tan 30 is about 1.59, and
    // above 1 there is no rising or setting.
    ChartSlot(polar).LatitudeUsed = 70;
    const int helio = TakeChartSlot();
    ChartSlot(helio) = ChartSlot(slot_);
    ChartSlot(helio).Chart.Coordinates = CoordinatesHeliocentric;

    // One cell to check: set adjusts the row and context taken from the chart, and the remaining
    // fields are the expected results. A sort value of -999 means that it is not compared. For a
    // longitude cell the text is only the mark "~", and the angle itself is in the sort value.
    struct Case {
        const char* what;
        int code;
        int slot;
        int point;
        std::function<void(PointsListRow&, PointsListContext&)> set;
        std::string text; // "~" a longitude cell
        float sort;
        std::int32_t colour = -1; // -1: not checked
        bool retrograde = false, minutesOnly = true;
    };
    const auto at = [](double lon) {
        return [lon](PointsListRow& r, PointsListContext&) {
            r.Position.longitude = lon;
            r.Position.longitudeSpeed = 1;
        };
    };
    const auto diurnal = [](double ra, double decl) {
        return [ra, decl](PointsListRow& r, PointsListContext&) {
            r.RightAscension = ra;
            r.Declination = decl;
        };
    };
    // With a mean motion of 1 the speed equals its ratio to the mean, so 1.5 must show as 150.0%.
    const auto speed = [](double ratio) {
        return [ratio](PointsListRow& r, PointsListContext&) {
            r.Station.MeanMotion = 1;
            r.Position.longitudeSpeed = ratio;
        };
    };
    const auto none = [](PointsListRow&, PointsListContext&) {};
    const double moon = ChartSlot(slot_).Longitude[1];
    // For the sector cases RAMC is 100 at latitude 0, so a point with declination 0 rises at right
    // ascension 190. At 95 it is 190 - 95 = 95 degrees past rising, which is sector 10 in steps of
    // ten degrees. At -75, the same as 285, it is 265 degrees past rising, which is sector 27.
    // Antiscia mirror 10 degrees to 180 - 10 = 170 and 360 - 10 = 350. Mansions are 360 / 28
    // degrees wide, so longitude 100 falls in the 8th.
    const std::vector<Case> cases{
        {"Moon with seconds", 4, slot_, 1, at(moon), "~", static_cast<float>(moon), -1, false,
         false},
        {"retrograde Mercury", 4, slot_, 5,
         [](PointsListRow& r, PointsListContext&) { r.Position.longitudeSpeed = -0.5; }, "~",
         static_cast<float>(ChartSlot(slot_).Longitude[5]), -1, true, true},
        {"antiscion", 21, slot_, 3, at(10), "~", 170},
        {"contra-antiscion", 22, slot_, 3, at(10), "~", 350},
        {"sector 10", 24, equator, 3, diurnal(95, 0), "10", 95},
        {"plus zone", 25, equator, 3, diurnal(95, 0), "+", 95},
        {"sector 27", 24, equator, 3, diurnal(-75, 0), "27", 265},
        {"no plus zone", 25, equator, 3, diurnal(-75, 0), ".", 265},
        {"mundoscope", 39, equator, 3, diurnal(100, 0),
         "270\xC2\xB0"
         "00'",
         270},
        {"never rises", 29, polar, 3, diurnal(10, -30), "-", -1},
        {"no co-rising", 34, polar, 3, diurnal(10, -30), "      -", 0},
        {"no sector", 24, polar, 3, diurnal(10, -30), "", 0},
        {"helio RA", 7, helio, 3, none, "-", -999},
        {"helio decl", 8, helio, 3, none, "-", -999},
        {"helio azimuth", 9, helio, 3, none, "-", -999},
        {"helio altitude", 10, helio, 3, none, "-", -999},
        {"helio prime vertical", 40, helio, 3, none, "-", -999},
        {"helio amplitude", 41, helio, 3, none, "-", -999},
        {"tropical mansion", 43, slot_, 3, at(100), " 8 Al Nathrah", 8},
        {"no mansion stars", 46, slot_, 3, none, "-", 0},
        {"fast", 53, slot_, 5, speed(1.5), "150.0%", 1.5},
        {"fast word", 54, slot_, 5, speed(1.5), "Fast", 1.5, 65280},
        {"slow word", 54, slot_, 5, speed(0.5), "Slow", 0.5, 33023},
        {"retro", 53, slot_, 5, speed(-0.2), "-20.0%", -0.2f},
        {"retro word", 54, slot_, 5, speed(-0.2), "Retro", -0.2f, SignColours[13]},
        {"no mean motion", 54, slot_, 5, none, "", 0},
        {"out of bounds", 8, slot_, 3, diurnal(10, 30),
         "+30\xC2\xB0"
         "00'",
         30, 0x123456},
        {"within bounds", 8, slot_, 3, diurnal(10, 20),
         "+20\xC2\xB0"
         "00'",
         20, 0},
        {"half-degree modulus", 16, slot_, 3,
         [](PointsListRow& r, PointsListContext& l) {
             l.ModulusDigits = 0;
             r.ModulusKey = 0.25f;
         },
         "15'", 0.25f},
        {"not a points list column", 61, slot_, 3, none, "!", 0},
        {"no node file", 17, slot_, 3, none, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointsListContext list = base;
        list.Slot = c.slot;
        // The base context still holds the latitude of slot_, so both values are taken again from
        // the slot of the case. The copies share its obliquity, so that pair can stay.
        list.SinLatitude = SinDeg(ChartSlot(c.slot).LatitudeUsed);
        list.CosLatitude = CosDeg(ChartSlot(c.slot).LatitudeUsed);
        PointsListRow row = RowOf(c.point);
        // Runs after RowOf and the slot change, so that the values of the case replace those of
        // the chart.
        c.set(row, list);
        const PendingCellEntry cell = PointsListCell(c.code, list, row);
        EXPECT_EQ(cell.Text, c.text);
        if (c.sort != -999) {
            EXPECT_NEAR(cell.SortValue, c.sort, 1e-3);
        }
        if (c.colour >= 0) {
            EXPECT_EQ(cell.Colour, c.colour);
        }
        // The retrograde flag belongs to the longitude cell. The speed cells with a ratio of -0.2
        // are expected without it, since their text already tells the direction.
        EXPECT_EQ(cell.Retrograde, c.retrograde);
        EXPECT_EQ(cell.MinutesOnly, c.minutesOnly);
    }
    // A heliocentric chart keeps its latitudes.
    PointsListContext list = base;
    list.Slot = helio;
    EXPECT_NE(PointsListCell(6, list, RowOf(3)).Text, "-");
}

TEST_F(PointsListTest, AzimuthAndAltitudeAgreeWithTheLibrary)
{
    const PointsListContext list = Context();
    const CalcChartSlot& chart = ChartSlot(slot_);
    // DeltaT is in hours, hence the division by 24. Taking it off the ephemeris time gives the
    // universal time that the library functions expect.
    const double jdUt = chart.EphemerisJulianDay - chart.DeltaT / 24;
    // The library counts eastern longitudes as positive, so the sign of the chart's longitude is
    // turned round.
    double geopos[3] = {-chart.Chart.Details.Longitude, chart.LatitudeUsed, 0};
    // The RAMC the library has for that moment and place.
    const double ramc = swe_sidtime(jdUt) * 15 + geopos[0];
    // Makes sure that both sides use the same sidereal time. Otherwise a difference in azimuth or
    // altitude could come from the moment or place rather than from the cell's own formula.
    ASSERT_LT(std::fabs(Norm180(ramc - chart.RAMC)), 0.01);
    for (int p : {1, 3, 5, 6, 7, 8, 9}) {
        const PointsListRow row = RowOf(p);
        double xin[3] = {row.RightAscension, row.Declination, 1};
        double xaz[3] = {};
        swe_azalt(jdUt, SE_EQU2HOR, geopos, 0, 10, xin, xaz);
        const float azimuth = PointsListCell(9, list, row).SortValue;
        const float altitude = PointsListCell(10, list, row).SortValue;
        // The library measures azimuth from south towards west, so 180 degrees are added to count
        // it from north. The difference is wrapped, so that 359.999 and 0.001 count as close
        // together.
        EXPECT_LT(std::fabs(Norm180(azimuth - ModReal(xaz[0] + 180, 360))), 0.01) << p;
        // xaz[1] is the true altitude. The apparent one, with refraction, would be in xaz[2].
        EXPECT_NEAR(altitude, xaz[1], 0.01) << p;
    }
}

TEST_F(PointsListTest, ColumnsRepeatInEveryBlockWithTheirRules)
{
    Select(10);
    PageObject o = List({1, 4, 5});
    o.HorzBlocks = 2;
    DrawPointsList(slot_, o, false, settings_);
    const PageTableModel& m = CurrentPageTables();
    ASSERT_EQ(m.TableCount(), 3);
    const PageTableEntry& heading = m.Table(2);
    const PageTableEntry& body = m.Table(3);
    // Three columns in two blocks make six table columns. Heading and body are separate tables,
    // and both have to repeat the same set.
    ASSERT_EQ(heading.ColumnCount, 6);
    std::vector<int> separators, headingAlign, bodyAlign;
    for (int c = 0; c < 6; ++c) {
        separators.push_back(m.Column(heading.FirstColumn + c).Separator);
        headingAlign.push_back(m.Column(heading.FirstColumn + c).Alignment);
        bodyAlign.push_back(m.Column(body.FirstColumn + c).Alignment);
    }
    // The last column of each block, at index 2 and 5, has its own separator value, which sets the
    // blocks apart.
    EXPECT_EQ(separators, (std::vector<int>{1, 1, 2, 1, 1, 2}));
    EXPECT_EQ(headingAlign, (std::vector<int>{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(bodyAlign, (std::vector<int>{2, 0, 2, 2, 0, 2}));
}

TEST_F(PointsListTest, RowsSpreadOverTheBlocksAndStopAtTheLineLimit)
{
    ASSERT_EQ(Select(20), 20);
    struct Case {
        std::int16_t blocks, lines;
        bool title;
        int rows, limit;
    };
    // The row limit is the number of rows per block, rounded up, plus one for the heading and one
    // for a title. Twenty rows in 3 blocks give 7 + 2 = 9, in 2 blocks 10 + 2 = 12, or 11 without
    // a title. With 8 text lines the list is cut to 14 rows, the continuation row included, and 14
    // + 1 = 15.
    for (const Case c : {Case{3, 40, true, 20, 9}, Case{2, 40, true, 20, 12},
                         Case{2, 40, false, 20, 11}, Case{1, 8, false, 14, 15}}) {
        SCOPED_TRACE(std::to_string(c.blocks) + " blocks " + std::to_string(c.lines));
        ClearPageTables();
        PageObject o = List({3, 5});
        o.HorzBlocks = c.blocks;
        o.TextLines = c.lines;
        o.SetPointsFile(1, c.title ? "plan&ch" : "");
        EXPECT_EQ(DrawPointsList(slot_, o, false, settings_), c.rows);
        EXPECT_EQ(BlockRowLimit(), c.limit);
    }
    // The continuation row shows " v " in every column and stays last when
    // the list is sorted by a number.
    ClearPageTables();
    PageObject o = List({3, 5}, 5);
    o.TextLines = 8;
    ASSERT_EQ(DrawPointsList(slot_, o, false, settings_), 14);
    EXPECT_EQ(RowTexts(15), (std::vector<std::string>{"v", "v"}));
    // The rows above it by speed, the slowest first.
    const auto& pending = PendingCells();
    std::vector<float> speeds;
    // Row 1 is the heading and row 15 the continuation, which leaves 13 points. The page gives the
    // order of the names, while the speeds are looked up by name in the pending cells, which come
    // in pairs of name and speed.
    for (int row = 2; row <= 14; ++row) {
        const std::string name = RowTexts(row).at(0);
        for (size_t i = 0; i + 1 < pending.size(); i += 2)
            if (TrimBlanks(pending[i].Text) == name)
                speeds.push_back(pending[i + 1].SortValue);
    }
    EXPECT_EQ(speeds.size(), 13u);
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
}

TEST_F(PointsListTest, NamesSortWithoutRegardToCaseAndTheTitleCanBeSkipped)
{
    Select(12);
    // One name in lower case still sorts among the others.
    PointNames[5] = "mercury";
    PageObject o = List({3}, 3);
    o.SetPointsFile(1, "plan&ch");
    DrawPointsList(slot_, o, false, settings_);
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"plan&ch.pts"}));
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"Name"}));
    std::vector<std::string> names;
    // The title takes row 1 and the heading row 2, so the twelve names fill rows 3 to 14.
    for (int row = 3; row <= 14; ++row)
        names.push_back(RowTexts(row).at(0));
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](std::string a, std::string b) {
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        return a < b;
    });
    EXPECT_EQ(names, sorted);
    EXPECT_NE(std::find(names.begin(), names.end(), "mercury"), names.end());

    ClearPageTables();
    // With the title skipped the heading moves up to row 1 and the first name to row 2, although
    // the object still names a points file.
    settings_.SkipPointsListHeader = true;
    DrawPointsList(slot_, o, false, settings_);
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"Name"}));
    EXPECT_EQ(RowTexts(2).size(), 1u);
    EXPECT_EQ(CurrentPageTables().Row(1).RuleStyle, 1);
}

TEST_F(PointsListTest, MeasuringCountsTheRowsAndOpensNoFile)
{
    ASSERT_EQ(Select(30), 30);
    // A mansion file that does not exist makes any attempt to open it visible as a message.
    settings_.ChineseMansions = "NoSuchMansions.fst";
    PageObject o = List({3, 17, 46});
    o.TextLines = 14;
    // The third argument asks for measuring only. It must give the same 24 rows as the real
    // drawing below, or the space reserved for the list would not fit it.
    EXPECT_EQ(DrawPointsList(slot_, o, true, settings_), 24);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(PendingCells().size(), 0u);
    // Drawing the list looks for the mansion stars, and says once that they
    // are missing; every mansion cell shows "-".
    for (int redraw = 0; redraw < 2; ++redraw) {
        ClearPageTables();
        EXPECT_EQ(DrawPointsList(slot_, o, false, settings_), 24);
    }
    EXPECT_EQ(messages->shown.size(), 1u);
    // Each row has three cells and the mansion is the third, so the loop starts at 2 and goes in
    // steps of 3. The last three cells are the continuation row and are left out.
    for (size_t i = 2; i < PendingCells().size() - 3; i += 3)
        EXPECT_EQ(PendingCells()[i].Text, "-") << i;
}

TEST_F(PointsListTest, NodeColumnsReadTheShippedParameters)
{
    Select(12);
    PageObject o = List({3, 17, 18, 19, 20});
    DrawPointsList(slot_, o, false, settings_);
    const auto& cells = PendingCells();
    int withNodes = 0;
    // Five cells make a row: the name, then columns 17 to 20. Columns 17 and 19 are longitude
    // cells marked "~" and must be known or unknown together, and column 18 has text exactly when
    // they are known.
    for (size_t i = 0; i + 4 < cells.size(); i += 5) {
        const bool known = cells[i + 1].Text == "~";
        withNodes += known ? 1 : 0;
        EXPECT_EQ(cells[i + 3].Text == "~", known) << cells[i].Text;
        EXPECT_EQ(cells[i + 2].Text.empty(), !known) << cells[i].Text;
        // The Moon and the Sun have no parameters in the shipped file.
        if (cells[i].Text == " " + PointNames[1] || cells[i].Text == " " + PointNames[3]) {
            EXPECT_FALSE(known) << cells[i].Text;
        }
    }
    EXPECT_GE(withNodes, 8); // Mercury to Pluto at least
}

TEST_F(PointsListTest, AStarListSortedByItsModulusKeepsEachStarsPosition)
{
    PageObject o = List({3, 16, 4}, 0, 62);
    o.GenericFile = "brady";
    o.Modulus = 30;
    // Enough lines that the list is not cut off, since the number of rows is compared with the
    // number of stars in the file.
    o.TextLines = 200;
    const int rows = DrawPointsList(slot_, o, false, settings_);
    ASSERT_GT(rows, 20);
    ASSERT_EQ(FixedStars.StarCount, rows);
    const CalcChartSlot& chart = ChartSlot(slot_);
    const auto& cells = PendingCells();
    float previous = -1;
    for (int t = 0; t < rows; ++t) {
        // Name, key and longitude are the three cells of a row. The name cell starts with a blank,
        // which substr(1) takes off so that it can be compared with the catalogue.
        const std::string name = cells[static_cast<size_t>(t) * 3].Text.substr(1);
        const float key = cells[static_cast<size_t>(t) * 3 + 1].SortValue;
        const float lon = cells[static_cast<size_t>(t) * 3 + 2].SortValue;
        EXPECT_GE(key, previous);
        previous = key;
        int star = 0;
        for (int i = 1; i <= FixedStars.StarCount; ++i)
            if (TrimBlanks(FixedStars.StarRecord[static_cast<size_t>(i)].StarName) == name)
                star = i;
        ASSERT_GT(star, 0) << name;
        const StarCatalogueValues& s = FixedStars.StarRecord[static_cast<size_t>(star)].StarData;
        double ra = 0, decl = 0, l = 0, b = 0;
        // The position is calculated again from the catalogue entry found by name. If sorting
        // moved the keys without moving the other values along, name and longitude would no longer
        // match here.
        CalcStarPos(s.rightAscension, s.declination, s.properMotionRA, s.properMotionDeclination,
                    s.parallax, chart.EphemerisJulianDay, chart.Longitude[3], ra, decl, l, b);
        EXPECT_NEAR(lon, ModReal(l + chart.ZodiacOffset, 360), 1e-3) << name;
        // The key is the longitude modulo 30, so 95 degrees sorts as 5.
        EXPECT_NEAR(key, ModReal(lon, 30), 1e-3) << name;
    }
    // The symbols of a star list are *1, *2, ... in black.
    ClearPageTables();
    o = List({1, 53, 54}, 0, 62);
    o.GenericFile = "brady";
    DrawPointsList(slot_, o, false, settings_);
    EXPECT_EQ(PendingCells()[0].Text, "*1");
    EXPECT_EQ(PendingCells()[0].Colour, 0);
    EXPECT_EQ(PendingCells()[1].Text, "");
    EXPECT_EQ(PendingCells()[2].Text, "");
}

// Every points-list kind on one page, drawn as the page renderer draws it:
// each object's texts start inside its frame. The pictures are kept.
TEST_F(PointsListTest, EveryListKindDrawsInsideItsFrameOnAPage)
{
    // The fillers and painters are registered for the whole program, so the test takes them out
    // again at its end.
    RegisterPageTableProcedures();
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    // The frame position and size are fractions of the page, which is 1200 by 900 pixels here.
    struct Placed {
        int type;
        std::vector<int> codes;
        const char* file;
        float x, y, w, h;
        std::int16_t lines, blocks;
    };
    const std::vector<Placed> placed{
        {10,
         {1, 3, 4, 5, 6, 8, 11, 12, 13, 14, 24, 25, 29, 43, 46, 54},
         "",
         0.02f,
         0.02f,
         0.96f,
         0.30f,
         12,
         1},
        {60, {1, 3, 4, 5, 8}, "standard", 0.02f, 0.34f, 0.46f, 0.20f, 8, 1},
        {61, {1, 3, 42, 12}, "allparts", 0.52f, 0.34f, 0.46f, 0.20f, 8, 1},
        {62, {1, 3, 16, 4, 7, 8, 9, 10}, "brady", 0.02f, 0.56f, 0.46f, 0.42f, 16, 1},
        {63, {1, 2, 4, 5, 33}, "extras", 0.52f, 0.56f, 0.46f, 0.20f, 8, 1},
        {64, {1, 3, 4, 21, 22}, "standard", 0.52f, 0.78f, 0.46f, 0.20f, 8, 1},
    };
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = List(p.codes, 0, p.type);
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.GenericFile = p.file;
        o.Modulus = 30;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels, not in page fractions. The first list has 0.30 * 900 /
        // (0.96 * 1200) = 270 / 1152, about 0.23.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    for (const std::int32_t kind : {pdkScreen, pdkPrinter}) {
        CurrentPageDevice.Kind = kind;
        QImage image(1200, 900, QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before anything is painted on it.
        image.fill(Qt::white);
        QPainter qp(&image);
        PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
        painter.PreparePainter();
        RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
        // The same objects are drawn twice: the painter makes the picture that is kept, and the
        // recorder notes the calls, from which the text positions can be read.
        for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
            dc->SetTraits(TraitsOfPageDevice(kind));
            TableObjectContext context;
            context.Dc = dc;
            // Chart numbers start at 1, so entry 0 is only a filler and chart 1 leads to slot_.
            context.Slots = {0, slot_};
            context.Page = &page;
            context.Format = page.GetFormat(1).get();
            for (const PageObject& o : objects)
                RenderTableObject(context, o);
        }
        const auto texts = recorder.CallsNamed("TextOut");
        std::set<int> objectsWithText;
        for (const DrawCall& t : texts) {
            const double x = t.Points[0].x();
            const double y = t.Points[0].y();
            int inside = -1;
            for (size_t i = 0; i < placed.size(); ++i) {
                const Placed& p = placed[i];
                // Only the starting point of a text is tested, with one pixel of tolerance for
                // rounding, so a text may still run on past the right edge of its frame.
                if (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 &&
                    y >= p.y * 900.0 - 1 && y <= (p.y + p.h) * 900.0 + 1)
                    inside = static_cast<int>(i);
            }
            EXPECT_GE(inside, 0) << t.Text.toStdString() << " at " << x << "," << y;
            objectsWithText.insert(inside);
        }
        // The chart's points, the parts, the stars, the bodies and the ring.
        for (int i : {0, 2, 3, 4, 5})
            EXPECT_TRUE(objectsWithText.count(i)) << placed[static_cast<size_t>(i)].type;
        // The painter has to finish before the image it paints on is saved.
        qp.end();
        EXPECT_TRUE(image.save(
            QString::fromStdString(folder + (kind == pdkScreen ? "points_lists_screen.png"
                                                               : "points_lists_printed.png"))));
    }
    RemoveTableFillersAndPainters();
}

// The shipped "Chart Tables" design as a chart window shows it: every table
// of the page has ink in its place.
TEST_F(PointsListTest, ShippedChartTablesDesignDrawsEveryTable)
{
    RegisterPageTableProcedures();
    FolderPaths[fpTemporary] = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(FolderPaths[fpTemporary]));
    std::int16_t read = 0;
    // Loads the points that the design is to display, which has to happen before the page is
    // rendered.
    ReadPointFile(FolderPaths[fpPointsColors] + "plan&ch.pts", DisplayedPoints, false, read);
    ChartSlot(slot_).ChartId = NextChartId();
    WindowBuffer window(1200, 900);
    PageTarget target;
    target.Window = &window;
    bool selected = false;
    // The chart gets a fresh id above and the page finds it through this list. As with the slots,
    // entry 0 is a filler, so that chart 1 is at index 1.
    const std::vector<std::int16_t> ids{0, ChartSlot(slot_).ChartId};
    RenderOptions options;
    options.Settings = PageSettingsNow();
    const std::string file = std::string(ZN_RESOURCES_DIR) + "chartables.pag";
    ASSERT_FALSE(
        RenderPage({pdkScreen, target, 2, file, 0, ids, selected, true, 0, options}).Failed);
    const QImage& image = window.Image();
    ASSERT_TRUE(
        image.save(QString::fromStdString(FolderPaths[fpTemporary] + "chart_tables_design.png")));
    struct Area {
        const char* what;
        float x, y, w, h;
    };
    for (const Area a :
         {Area{"details", 0.02f, 0.06f, 0.4f, 0.1f}, Area{"legend", 0.75f, 0.01f, 0.2f, 0.08f},
          Area{"points", 0.02f, 0.22f, 0.55f, 0.25f}, Area{"stars", 0.62f, 0.33f, 0.16f, 0.15f},
          Area{"astrodynes", 0.02f, 0.53f, 0.9f, 0.2f},
          Area{"temperaments", 0.81f, 0.78f, 0.17f, 0.2f}}) {
        // Looks at every second pixel in both directions and counts the ones that are not pure
        // white. An area of 0.4 by 0.1 of the page gives roughly 240 * 45 = 10800 samples, so more
        // than 50 is a low bar that a blank area still misses.
        int ink = 0;
        for (int y = static_cast<int>(a.y * 900); y < static_cast<int>((a.y + a.h) * 900); y += 2)
            for (int x = static_cast<int>(a.x * 1200); x < static_cast<int>((a.x + a.w) * 1200);
                 x += 2)
                ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(ink, 50) << a.what;
    }
    RemoveTableFillersAndPainters();
}

} // namespace
} // namespace zn::test
